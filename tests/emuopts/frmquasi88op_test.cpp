// frmQuasi88Op and its DIP-switch dialog frmQuasi88Op2: where every slot's
// control stands, what the factory record shows, what each kind of control
// stores, the number boxes' key filters, up-downs, store rules and
// fallbacks, the live labels, the default and reset buttons, values the
// dialog cannot show, the DIP switches through the dialog's own work array
// (on any record of the family, two dialogs apart), and the QUASI88.INI
// text that comes of what was set through the controls.
#include "emuopts_testing.h"

#include "emuopts/frmJ80Op.h"
#include "emuopts/frmQuasi88Op.h"
#include "launch/q88ini.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include <map>
#include <set>

using namespace emuopts;

namespace {

// The page of each slot's control: slots 0-14 on "リセット", 15-23 "CPU",
// 24-33 "画面", 34-44 "音・音量", 45-54 "キー", 55-57 "マウス".
int pageOfSlot(int slot)
{
    for (auto [last, page] : {std::pair{14, 0}, {23, 1}, {33, 2}, {44, 3}, {54, 4}, {57, 5}})
        if (slot <= last)
            return page;
    return -1;
}

// Every name a slot's control could have.
QStringList slotNames(int slot)
{
    return {QStringLiteral("chkQ88_1Op(%1)").arg(slot), QStringLiteral("optQ88_1%1Op(0)").arg(slot),
            QStringLiteral("cbxQ88_1Op(%1)").arg(slot), QStringLiteral("txtQ88_1Op(%1)").arg(slot),
            QStringLiteral("sldQ88_1Op(%1)").arg(slot)};
}

FieldRef slotField(int slot)
{
    return field(&EmuOpt88Rec::Q88Val, size_t(slot));
}

// A value of the defaults in Cfg, whatever its type.
double stored(const FieldRef& f)
{
    return WorkCopy(Family::PC88, RecordToBytes(Cfg.DefEmuOpt88)).number(f);
}

void put(EmuOpt88Rec& r, const FieldRef& f, double v)
{
    WorkCopy w(Family::PC88, RecordToBytes(r));
    w.setNumber(f, v);
    RecordFromBytes(r, w.image());
}

// Half-width cells of a text (a full-width character takes two).
int cells(const QString& s)
{
    int n = 0;
    for (QChar c : s)
        n += (c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F)) ? 1 : 2;
    return n;
}

QString optionText(const QWidget* d, const QString& name)
{
    return ctl<QAbstractButton>(d, name)->text();
}

QString labelText(const QWidget* d, const QString& name)
{
    return ctl<QLabel>(d, name)->text();
}

} // namespace

class FrmQuasi88OpTest : public QObject {
    Q_OBJECT

    DialogFixture<frmQuasi88Op> f;

    frmQuasi88Op* open(u8 mode = 0) { return f.open(mode); }
    QLineEdit* box(const QString& name) const { return ctl<QLineEdit>(f.dialog.get(), name); }
    // Shows the page that holds `control`.
    void turnTo(const QString& control)
    {
        QWidget* w = ctl<QWidget>(f.dialog.get(), control);
        for (int k = 0; k < 6; ++k)
            if (ctl<QWidget>(f.dialog.get(), QStringLiteral("fraOp(%1)").arg(k))->isAncestorOf(w))
                ctl<QTabBar>(f.dialog.get(), QStringLiteral("tbsOptions"))->setCurrentIndex(k);
    }
    // Opens the DIP-switch dialog with the dialog's button and runs `inside`
    // on it; false when it did not appear.
    bool withDipSwitches(const std::function<void(frmQuasi88Op2*)>& inside, frmQuasi88Op* d = nullptr)
    {
        bool seen = false;
        whenModal<frmQuasi88Op2>(inside, &seen);
        click(d ? d : f.dialog.get(), QStringLiteral("cmdQ88_2Op"));
        return seen;
    }

private Q_SLOTS:
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    void everySlotHasOneControlOnItsPage()
    {
        frmQuasi88Op* d = open();
        for (int slot = 0; slot < 60; ++slot) {
            QStringList found;
            for (const QString& name : slotNames(slot))
                if (d->findChild<QWidget*>(name))
                    found << name;
            if (slot >= 58) {
                QVERIFY2(found.isEmpty(), qPrintable(found.join(u' ')));
                continue;
            }
            QCOMPARE(found.size(), 1);
            QWidget* page = ctl<QWidget>(d, QStringLiteral("fraOp(%1)").arg(pageOfSlot(slot)));
            QVERIFY2(page->isAncestorOf(ctl<QWidget>(d, found.first())), qPrintable(found.first()));
        }
        for (auto [name, page] : {std::pair{"txtQ88_3Op(0)", 1}, {"txtQ88_3Op(1)", 1}, {"txtQ88_4Op(0)", 1},
                                  {"txtQ88_4Op(1)", 1}, {"txtQ88_4Op(2)", 1}, {"txtQ88_4Op(3)", 1},
                                  {"txtQ88_3Op(2)", 2}, {"txtQ88_3Op(3)", 2}, {"txtQ88_5Op(0)", 3},
                                  {"cmdQ88_2Op", 0}, {"cmdQ88_1Op", 3}, {"cmdQ88Op", 4}, {"chkQ88Op", 4}}) {
            QWidget* page_ = ctl<QWidget>(d, QStringLiteral("fraOp(%1)").arg(page));
            QVERIFY2(page_->isAncestorOf(ctl<QWidget>(d, QLatin1String(name))), name);
        }
        // The option groups have exactly their buttons.
        for (auto [group, count] : {std::pair{"optQ88_10Op", 4}, {"optQ88_11Op", 2}, {"optQ88_115Op", 4},
                                    {"optQ88_128Op", 2}, {"optQ88_134Op", 3}, {"optQ88_135Op", 2},
                                    {"optQ88_136Op", 5}, {"optQ88_145Op", 3}, {"optQ88_155Op", 5}}) {
            QVERIFY(d->findChild<QRadioButton*>(QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(count - 1)));
            QVERIFY(!d->findChild<QRadioButton*>(QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(count)));
        }
    }

    void captions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("BASIC mode 1") << "optQ88_10Op(1)" << "N88 V1S";
        QTest::newRow("clock") << "optQ88_11Op(1)" << "8MHz";
        QTest::newRow("start-up 10") << "chkQ88_1Op(10)" << "メニューを英語表記にする（English）";
        QTest::newRow("start-up 14") << "chkQ88_1Op(14)" << "内蔵時計を1985/1/1 00:00:00で固定";
        QTest::newRow("-exchange") << "chkQ88_1Op(22)" << "ディスクの疑似入替有効　（-exhange）";
        QTest::newRow("-autoskip") << "chkQ88_1Op(25)" << "オートフレームスキップを有効にする　（-autoskip）";
        QTest::newRow("sound board II") << "optQ88_134Op(2)" << "サウンドボードＩＩ　（OPNA）";
        QTest::newRow("direct rate") << "optQ88_136Op(0)" << "直指定";
        QTest::newRow("-joyswap") << "chkQ88_1Op(56)" << "ジョイスティックボタンを入れ替え　　（-joyswap）";
        QTest::newRow("DIP button") << "cmdQ88_2Op" << "ディップスイッチ設定";
        QTest::newRow("sound reset") << "cmdQ88_1Op" << "音関係を全Default";
        QTest::newRow("4 MHz") << "cmdQ88_40Op(0)" << "4MHzに設定";
        QTest::newRow("8 MHz") << "cmdQ88_40Op(1)" << "8MHzに設定";
        QTest::newRow("CPU sync") << "cmdQ88_4Op(1)" << "CPU同期";
        QTest::newRow("load default") << "cmdQ88_3Op(0)" << "default";
        QTest::newRow("wait default") << "cmdQ88_4Op(3)" << "default";
        QTest::newRow("soft keyboard") << "cmdQ88Op" << "設定";
        QTest::newRow("mode line") << "lblQ88_1(0)" << "現在のモード　　→";
        QTest::newRow("ROM ver") << "lblQ88_1(2)" << "/    ROM ver";
        QTest::newRow("boards") << "lblQ88_1Op(4)" << "ボード枚数";
        QTest::newRow("frame skip") << "Label48" << "（-frameskip";
    }
    void captions()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        frmQuasi88Op* d = open();
        QWidget* w = ctl<QWidget>(d, control);
        if (auto* l = qobject_cast<QLabel*>(w))
            QCOMPARE(l->text(), text);
        else
            QCOMPARE(ctl<QAbstractButton>(d, control)->text(), text);
    }

    void captionsInColumnsLineUp_data()
    {
        // The controls of one group, the parts of each caption, and what
        // the caption begins with.
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QList<QStringList>>("parts");
        QTest::addColumn<QString>("lead");
        QTest::newRow("-cpu") << QStringList{"optQ88_115Op(0)", "optQ88_115Op(1)", "optQ88_115Op(2)", "optQ88_115Op(3)"}
                              << QList<QStringList>{{"0", "フラグチェック時に切り替え", "（-cpu 0）"},
                                                    {"1", "PIOアクセスから一定期間、交互処理", "（-cpu 1）"},
                                                    {"2", "同サイクル処理毎に切り替え", "（-cpu 2）"},
                                                    {"3", "同サイクル処理毎と、連続送受信時に切り替え", "（-cpu 3）"}}
                              << QString();
        QTest::newRow("screen size") << QStringList{"optQ88_128Op(0)", "optQ88_128Op(1)"}
                                     << QList<QStringList>{{"標準サイズ", "（-full）"}, {"半分サイズ", "（-half）"}}
                                     << QString();
        QTest::newRow("screen switches")
            << QStringList{"chkQ88_1Op(29)", "chkQ88_1Op(30)", "chkQ88_1Op(31)", "chkQ88_1Op(32)", "chkQ88_1Op(33)"}
            << QList<QStringList>{{"マウスを表示しない", "（-hide_mouse）"},
                                  {"モニタ周波数を15kに設定", "（-15k）"},
                                  {"デジタルモニタに設定", "（-digital）"},
                                  {"半分サイズ時に縮小補間しない", "（-nointerp）"},
                                  {"インターレース表示する", "（-interlace）"}}
            << QString();
        QTest::newRow("key switches") << QStringList{"chkQ88_1Op(51)", "chkQ88_1Op(52)", "chkQ88_1Op(53)"}
                                      << QList<QStringList>{{"数字入力をキーテンキーに割り当てる", "（-tenkey）"},
                                                            {"カーソルキーをテンキーに割り当てる", "（-cursor）"},
                                                            {"ソフトウェア NUM Lock をオンにする", "（-numlock）"}}
                                      << QString();
        QTest::newRow("mouse") << QStringList{"optQ88_155Op(0)", "optQ88_155Op(1)", "optQ88_155Op(2)",
                                              "optQ88_155Op(3)", "optQ88_155Op(4)"}
                               << QList<QStringList>{{"マウスなし", "（-nomouse）"},
                                                     {"マウスあり", "（-mouse）"},
                                                     {"マウスを JOYSTICモード で使用", "（-joymouse）"},
                                                     {"ジョイスティックあり", "（-joystick）", "対応時のみ"},
                                                     {"ジョイスティックをキーに割り当て", "（-joykey）", "対応時のみ"}}
                               << QStringLiteral("　");
    }
    void captionsInColumnsLineUp()
    {
        QFETCH(QStringList, controls);
        QFETCH(QList<QStringList>, parts);
        QFETCH(QString, lead);
        frmQuasi88Op* d = open();
        std::map<int, std::set<int>> columns; // part → cells before it, per caption
        for (int i = 0; i < controls.size(); ++i) {
            const QString caption = optionText(d, controls[i]);
            QVERIFY2(caption.startsWith(lead + parts[i].first()), qPrintable(caption));
            int at = int(lead.size());
            for (int j = 0; j < parts[i].size(); ++j) {
                const QString& part = parts[i][j];
                QCOMPARE(caption.mid(at, part.size()), part);
                columns[j].insert(cells(caption.left(at)));
                at += int(part.size());
                if (j + 1 == parts[i].size()) {
                    QCOMPARE(at, int(caption.size()));
                    break;
                }
                // Full-width blanks, at least one, up to the next part.
                const int blanks = at;
                while (at < caption.size() && caption[at] == QChar(0x3000))
                    ++at;
                QVERIFY2(at > blanks, qPrintable(caption));
            }
        }
        // Each column begins at the same place (within half a character).
        for (const auto& [j, starts] : columns)
            QVERIFY2(*starts.rbegin() - *starts.begin() <= 1, qPrintable(QStringLiteral("column %1").arg(j)));
    }

    void theListsHoldTheirItems()
    {
        frmQuasi88Op* d = open();
        const auto items = [d](const char* name) {
            auto* l = ctl<QComboBox>(d, QLatin1String(name));
            QStringList out;
            for (int i = 0; i < l->count(); ++i)
                out << l->itemText(i);
            return out;
        };
        QCOMPARE(items("cbxQ88_1Op(7)"), (QStringList{"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"}));
        QCOMPARE(items("cbxQ88_1Op(24)"),
                 (QStringList{"1  - 60 fps", "2  - 30 fps", "3  - 20 fps", "4  - 15 fps", "5  - 12 fps", "6  - 10 fps",
                              "10 -  6 fps", "12 -  5 fps", "15 -  4 fps", "20 -  3 fps", "30 -  2 fps",
                              "60 -  1 fps"}));
        QCOMPARE(items("cbxQ88_1Op(37)"), (QStringList{"512", "1024", "2048", "4096", "8192"}));
        QCOMPARE(items("cbxQ88_1Op(54)"), (QStringList{"egg", "MS-IME", "ATOK"}));
        QCOMPARE(items("cbxQ88_1Op(57)"),
                 (QStringList{"キー割り当てなし", "ボタンA：X    　　ボタンB：Z", "ボタンA：SPACE　　ボタンB：RET",
                              "ボタンA：SPACE　　ボタンB：SHIFT", "ボタンA：SHIFT　　ボタンB：Z"}));
        for (int slot = 46; slot <= 50; ++slot) {
            const QStringList keys = items(qPrintable(QStringLiteral("cbxQ88_1Op(%1)").arg(slot)));
            QCOMPARE(keys.size(), 27);
            QCOMPARE(keys.first(), QStringLiteral("default     ： 標準（ファンクションキー）"));
            QCOMPARE(keys[11], QStringLiteral("DGA         ： フルスクリーン切替（対応時のみ）"));
            QCOMPARE(keys[21], QStringLiteral("ROMAJI      ： カナ（ローマ字入力）キー"));
            QCOMPARE(keys.last(), QStringLiteral("PC          ： PC キー"));
        }
    }

    void theFactoryRecordOpens()
    {
        frmQuasi88Op* d = open();
        const std::map<QString, QVariant> expected = {
            {"optQ88_10Op", 3},       {"optQ88_11Op", 0},          {"txtQ88_1Op(5)", "1"},   {"cbxQ88_1Op(7)", 9},
            {"optQ88_115Op", 0},      {"cbxQ88_1Op(24)", 7},       {"optQ88_128Op", 0},      {"optQ88_134Op", 1},
            {"optQ88_135Op", 0},      {"optQ88_136Op", 2},         {"cbxQ88_1Op(37)", 1},    {"txtQ88_1Op(38)", "4"},
            {"sldQ88_1Op(39)", 32},   {"sldQ88_1Op(40)", 100},     {"sldQ88_1Op(41)", 20},   {"sldQ88_1Op(42)", 60},
            {"sldQ88_1Op(43)", 100},  {"sldQ88_1Op(44)", 100},     {"optQ88_145Op", 0},      {"cbxQ88_1Op(46)", 0},
            {"cbxQ88_1Op(54)", 0},    {"optQ88_155Op", 0},         {"cbxQ88_1Op(57)", 1},    {"txtQ88_3Op(0)", "6"},
            {"txtQ88_3Op(1)", "0"},   {"txtQ88_3Op(2)", "640"},    {"txtQ88_3Op(3)", "400"}, {"txtQ88_4Op(0)", "3.9936"},
            {"txtQ88_4Op(1)", "3.9936"}, {"txtQ88_4Op(2)", "55.4"}, {"txtQ88_4Op(3)", "55.4"}, {"txtQ88_5Op(0)", "22050"},
            {"chkQ88_1Op(4)", false}, {"chkQ88_1Op(26)", false},
        };
        for (const auto& [name, value] : expected)
            QVERIFY2(shown(d, name) == value, qPrintable(name + u'=' + shown(d, name).toString()));
        for (auto [label, text] : {std::pair{"lblQ88_1Op(0)", "N88 V2"}, {"lblQ88_1Op(1)", "4MHz"},
                                   {"lblQ88_1Op(7)", "1.9"}, {"lblQ88_1Op(5)", "128 KB"}, {"lblQ88_1Op(24)", "12 )"},
                                   {"lblQ88_1Op(39)", "0"}, {"lblQ88_1Op(40)", "100"}, {"lblQ88_1Op(41)", "20"},
                                   {"lblQ88_1Op(42)", "60"}, {"lblQ88_1Op(43)", "100"}, {"lblQ88_1Op(44)", "100"}})
            QCOMPARE(labelText(d, QLatin1String(label)), QString::fromUtf8(text));
        QCOMPARE(d->Q88DipSw(), frmQuasi88Op2::kDefaults);
        QCOMPARE(ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->currentIndex(), 0);
    }

    void controlsShownDisabledStayDisabled()
    {
        // Printer and serial output, and the key page's two frames.
        frmQuasi88Op* d = open();
        const QStringList off{"chkQ88_1Op(2)", "chkQ88_1Op(3)", "cmdQ88Op", "chkQ88Op",
                              "txtQ88Op(0)",   "txtQ88Op(1)",   "txtQ88Op(2)", "txtQ88Op(3)"};
        for (int round = 0; round < 2; ++round) {
            for (const QString& name : off)
                QVERIFY2(!ctl<QWidget>(d, name)->isEnabled(), qPrintable(name));
            // Nothing of the record turns them on.
            Cfg.DefEmuOpt88.Q88Val[2] = Cfg.DefEmuOpt88.Q88Val[3] = 1;
            d = open();
            QVERIFY(ticked(d, QStringLiteral("chkQ88_1Op(2)")));
        }
        const QByteArray before = cfgImage();
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(cfgImage(), before);
        // Only the disabled printer box: nothing else is disabled.
        for (QWidget* w : d->findChildren<QWidget*>())
            if (!w->isEnabled() && !off.contains(w->objectName()) && !qobject_cast<QGroupBox*>(w))
                QVERIFY2(!w->objectName().contains(QStringLiteral("Q88")), qPrintable(w->objectName()));
    }

    void eachKindOfControlStoresItsValue_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("byte");
        QTest::newRow("BASIC mode N") << "optQ88_10Op" << QVariant(0) << 0 << 0;
        QTest::newRow("8 MHz") << "optQ88_11Op" << QVariant(1) << 1 << 1;
        QTest::newRow("extended RAM") << "chkQ88_1Op(4)" << QVariant(true) << 4 << 1;
        QTest::newRow("ROM version position 3") << "cbxQ88_1Op(7)" << QVariant(3) << 7 << 3;
        QTest::newRow("-cpu 3") << "optQ88_115Op" << QVariant(3) << 15 << 3;
        QTest::newRow("CPU load") << "chkQ88_1Op(16)" << QVariant(true) << 16 << 1;
        QTest::newRow("frame skip 60 stores the number") << "cbxQ88_1Op(24)" << QVariant(11) << 24 << 60;
        QTest::newRow("frame skip 1") << "cbxQ88_1Op(24)" << QVariant(0) << 24 << 1;
        QTest::newRow("half size") << "optQ88_128Op" << QVariant(1) << 28 << 1;
        QTest::newRow("no sound") << "optQ88_134Op" << QVariant(0) << 34 << 0;
        QTest::newRow("fmgen") << "optQ88_135Op" << QVariant(1) << 35 << 1;
        QTest::newRow("48k") << "optQ88_136Op" << QVariant(4) << 36 << 4;
        QTest::newRow("buffer 8192") << "cbxQ88_1Op(37)" << QVariant(4) << 37 << 4;
        QTest::newRow("volume at 0 (-32 dB)") << "sldQ88_1Op(39)" << QVariant(0) << 39 << 0;
        QTest::newRow("rhythm 200") << "sldQ88_1Op(43)" << QVariant(200) << 43 << 200;
        QTest::newRow("kanji keys") << "optQ88_145Op" << QVariant(2) << 45 << 2;
        QTest::newRow("f10 PC") << "cbxQ88_1Op(50)" << QVariant(26) << 50 << 26;
        QTest::newRow("numlock") << "chkQ88_1Op(53)" << QVariant(true) << 53 << 1;
        QTest::newRow("ATOK") << "cbxQ88_1Op(54)" << QVariant(2) << 54 << 2;
        QTest::newRow("joykey") << "optQ88_155Op" << QVariant(4) << 55 << 4;
        QTest::newRow("no key assignment") << "cbxQ88_1Op(57)" << QVariant(0) << 57 << 0;
    }
    void eachKindOfControlStoresItsValue()
    {
        QFETCH(QString, control);
        QFETCH(QVariant, value);
        QFETCH(int, slot);
        QFETCH(int, byte);
        QByteArray expected = cfgImage();
        expected[11332 + slotField(slot).offset] = char(byte);
        frmQuasi88Op* d = open();
        userSet(d, control, value);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(cfgImage(), expected);
        // Shown again at the next opening.
        QCOMPARE(shown(open(), control), value);
    }

    void typing_data()
    {
        typingColumns();
        QTest::newRow("width: 5 after 5120 is refused, selected or not")
            << "txtQ88_3Op(2)" << "5120" << true << "5" << "5120";
        QTest::newRow("width: 512 then 0") << "txtQ88_3Op(2)" << "512" << false << "0" << "5120";
        QTest::newRow("width: 6 after 512 is refused") << "txtQ88_3Op(2)" << "512" << false << "6" << "512";
        QTest::newRow("height: 239 passes") << "txtQ88_3Op(3)" << "" << false << "239" << "239";
        QTest::newRow("height: 1 after 384 is refused") << "txtQ88_3Op(3)" << "384" << false << "1" << "384";
        QTest::newRow("SUB-CPU load: 9999, no fifth digit") << "txtQ88_3Op(0)" << "" << false << "99999" << "9999";
        QTest::newRow("main CPU wait: letters and signs do nothing")
            << "txtQ88_3Op(1)" << "1" << false << "a-. +" << "1";
        QTest::newRow("clock: 3.9936") << "txtQ88_4Op(0)" << "" << false << "3.9936" << "3.9936";
        QTest::newRow("clock: a digit after 100 is refused") << "txtQ88_4Op(0)" << "100" << false << "0" << "100";
        QTest::newRow("clock: 100.0 is not above 100") << "txtQ88_4Op(0)" << "100" << false << ".0" << "100.0";
        QTest::newRow("clock: 100.01 is") << "txtQ88_4Op(0)" << "100.0" << false << "1" << "100.0";
        QTest::newRow("clock: a second point") << "txtQ88_4Op(0)" << "3." << false << "." << "3.";
        QTest::newRow("clock: a point first") << "txtQ88_4Op(0)" << "" << false << "." << "";
        QTest::newRow("sound clock: 8 characters") << "txtQ88_4Op(1)" << "" << false << "7.98720001" << "7.987200";
        QTest::newRow("VSYNC: 241 is refused") << "txtQ88_4Op(2)" << "24" << false << "1" << "24";
        QTest::newRow("VSYNC: 240") << "txtQ88_4Op(2)" << "24" << false << "0" << "240";
        QTest::newRow("wait: 5 characters") << "txtQ88_4Op(3)" << "" << false << "55.444" << "55.44";
        QTest::newRow("sample rate: 48001 is refused") << "txtQ88_5Op(0)" << "4800" << false << "1" << "4800";
        QTest::newRow("sample rate: 48000") << "txtQ88_5Op(0)" << "4800" << false << "0" << "48000";
        QTest::newRow("sample rate: 7999 can be typed") << "txtQ88_5Op(0)" << "" << false << "7999" << "7999";
        QTest::newRow("sample rate: no point") << "txtQ88_5Op(0)" << "44" << false << "." << "44";
        QTest::newRow("buffer count: no filter") << "txtQ88_1Op(38)" << "" << false << "a-1." << "a-1.";
    }
    void typing()
    {
        QFETCH(QString, box);
        open();
        turnTo(box);
        typeTheRow(f.dialog.get());
        if (QTest::currentTestFailed())
            return;
        // Backspace always passes.
        QFETCH(QString, after);
        if (after.isEmpty())
            return;
        QLineEdit* e = this->box(box);
        e->end(false);
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), after.chopped(1));
    }

    void theBoardCountIsSetByItsUpDownOnly()
    {
        frmQuasi88Op* d = open();
        QLineEdit* boards = box(QStringLiteral("txtQ88_1Op(5)"));
        QVERIFY(boards->isReadOnly());
        turnTo(QStringLiteral("txtQ88_1Op(5)"));
        type(boards, QStringLiteral("7"));
        QCOMPARE(boards->text(), QStringLiteral("1"));
        auto* udn = ctl<UpDown>(d, QStringLiteral("udnQ88_1Op(5)"));
        for (int i = 0; i < 9; ++i)
            QTest::mouseClick(udn->upButton(), Qt::LeftButton);
        QCOMPARE(boards->text(), QStringLiteral("8"));
        QCOMPARE(labelText(d, QStringLiteral("lblQ88_1Op(5)")), QStringLiteral("1024 KB"));
        QTest::keyClick(boards, Qt::Key_Down);
        QCOMPARE(boards->text(), QStringLiteral("7"));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(Cfg.DefEmuOpt88.Q88Val[5]), 7);
    }

    void upDowns_data()
    {
        upDownColumns();
        QTest::newRow("boards stop at 0") << "udnQ88_1Op(5)" << "txtQ88_1Op(5)" << "1" << -2 << "0";
        QTest::newRow("SUB-CPU load by 1") << "udnQ88_3Op(0)" << "txtQ88_3Op(0)" << "6" << 2 << "8";
        QTest::newRow("main CPU wait by 100") << "udnQ88_3Op(1)" << "txtQ88_3Op(1)" << "0" << 3 << "300";
        QTest::newRow("main CPU wait stops at 9999") << "udnQ88_3Op(1)" << "txtQ88_3Op(1)" << "9950" << 1 << "9999";
        QTest::newRow("width by 8") << "udnQ88_3Op(2)" << "txtQ88_3Op(2)" << "640" << 1 << "648";
        QTest::newRow("width from below 320") << "udnQ88_3Op(2)" << "txtQ88_3Op(2)" << "100" << -1 << "320";
        QTest::newRow("width stops at 5120") << "udnQ88_3Op(2)" << "txtQ88_3Op(2)" << "5116" << 1 << "5120";
        QTest::newRow("height by 2 (its up-down is udnQ88_2Op)")
            << "udnQ88_2Op(3)" << "txtQ88_3Op(3)" << "400" << -3 << "394";
        QTest::newRow("height stops at 240") << "udnQ88_2Op(3)" << "txtQ88_3Op(3)" << "241" << -1 << "240";
        QTest::newRow("buffer count 1 to 16") << "udnQ88_1Op(38)" << "txtQ88_1Op(38)" << "15" << 3 << "16";
        QTest::newRow("buffer count from letters") << "udnQ88_1Op(38)" << "txtQ88_1Op(38)" << "x" << -1 << "1";
        QTest::newRow("sample rate by 100") << "udnQ88_5Op(0)" << "txtQ88_5Op(0)" << "22050" << 1 << "22150";
        QTest::newRow("sample rate stops at 8000") << "udnQ88_5Op(0)" << "txtQ88_5Op(0)" << "8050" << -1 << "8000";
    }
    void upDowns()
    {
        frmQuasi88Op* d = open();
        stepTheRow(d);
        // The floats have none.
        for (int i = 0; i < 4; ++i)
            QVERIFY(!d->findChild<UpDown*>(QStringLiteral("udnQ88_4Op(%1)").arg(i)));
    }

    void whatTheNumberBoxesStore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shows");
        QTest::newRow("width 641") << "txtQ88_3Op(2)" << "641" << 640.0 << "640";
        QTest::newRow("width 319") << "txtQ88_3Op(2)" << "319" << 320.0 << "320";
        QTest::newRow("width 0") << "txtQ88_3Op(2)" << "0" << 320.0 << "320";
        QTest::newRow("width empty") << "txtQ88_3Op(2)" << "" << 640.0 << "640";
        QTest::newRow("width 9999 (pasted)") << "txtQ88_3Op(2)" << "9999" << 9992.0 << "9992";
        QTest::newRow("width -8 (pasted)") << "txtQ88_3Op(2)" << "-8" << 320.0 << "320";
        QTest::newRow("height 239") << "txtQ88_3Op(3)" << "239" << 238.0 << "238";
        QTest::newRow("height 199") << "txtQ88_3Op(3)" << "199" << 200.0 << "200";
        QTest::newRow("height 201") << "txtQ88_3Op(3)" << "201" << 200.0 << "200";
        QTest::newRow("height empty") << "txtQ88_3Op(3)" << "" << 400.0 << "400";
        QTest::newRow("height not a number") << "txtQ88_3Op(3)" << "4x0" << 400.0 << "400";
        QTest::newRow("SUB-CPU load empty") << "txtQ88_3Op(0)" << "" << 6.0 << "6";
        QTest::newRow("SUB-CPU load 9999") << "txtQ88_3Op(0)" << "9999" << 9999.0 << "9999";
        QTest::newRow("main CPU wait empty") << "txtQ88_3Op(1)" << "" << 0.0 << "0";
        QTest::newRow("main CPU wait 1.5") << "txtQ88_3Op(1)" << "1.5" << 0.0 << "0";
        QTest::newRow("clock 0.5") << "txtQ88_4Op(0)" << "0.5" << double(3.9936f) << "3.9936";
        QTest::newRow("clock 1") << "txtQ88_4Op(0)" << "1" << 1.0 << "1";
        QTest::newRow("clock 100") << "txtQ88_4Op(0)" << "100" << 100.0 << "100";
        QTest::newRow("clock 100.5 (pasted)") << "txtQ88_4Op(0)" << "100.5" << double(3.9936f) << "3.9936";
        QTest::newRow("clock empty") << "txtQ88_4Op(0)" << "" << double(3.9936f) << "3.9936";
        QTest::newRow("clock 1e2 (pasted)") << "txtQ88_4Op(0)" << "1e2" << 100.0 << "1e2";
        QTest::newRow("clock nan (pasted)") << "txtQ88_4Op(0)" << "nan" << double(3.9936f) << "3.9936";
        QTest::newRow("sound clock 7.9872") << "txtQ88_4Op(1)" << "7.9872" << double(7.9872f) << "7.9872";
        QTest::newRow("VSYNC 9.9") << "txtQ88_4Op(2)" << "9.9" << double(55.4f) << "55.4";
        QTest::newRow("VSYNC 240") << "txtQ88_4Op(2)" << "240" << 240.0 << "240";
        QTest::newRow("wait 10") << "txtQ88_4Op(3)" << "10" << 10.0 << "10";
        QTest::newRow("wait 240.1") << "txtQ88_4Op(3)" << "240.1" << double(55.4f) << "55.4";
        QTest::newRow("sample rate 7999") << "txtQ88_5Op(0)" << "7999" << 8000.0 << "8000";
        QTest::newRow("sample rate empty") << "txtQ88_5Op(0)" << "" << 22050.0 << "22050";
        QTest::newRow("sample rate 99999, no upper clamp") << "txtQ88_5Op(0)" << "99999" << 99999.0 << "99999";
        QTest::newRow("buffer count letters") << "txtQ88_1Op(38)" << "abc" << 4.0 << "4";
        QTest::newRow("buffer count 925 does not wrap") << "txtQ88_1Op(38)" << "925" << 4.0 << "4";
        QTest::newRow("buffer count -1") << "txtQ88_1Op(38)" << "-1" << 4.0 << "4";
        QTest::newRow("buffer count 2.5") << "txtQ88_1Op(38)" << "2.5" << 4.0 << "4";
        QTest::newRow("buffer count 255 fits") << "txtQ88_1Op(38)" << "255" << 255.0 << "255";
        QTest::newRow("buffer count empty") << "txtQ88_1Op(38)" << "" << 4.0 << "4";
    }
    void whatTheNumberBoxesStore()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, shows);
        const std::map<QString, FieldRef> fields = {
            {"txtQ88_3Op(0)", field(&EmuOpt88Rec::Q88Int, 0)}, {"txtQ88_3Op(1)", field(&EmuOpt88Rec::Q88Int, 1)},
            {"txtQ88_3Op(2)", field(&EmuOpt88Rec::Q88Int, 2)}, {"txtQ88_3Op(3)", field(&EmuOpt88Rec::Q88Int, 3)},
            {"txtQ88_4Op(0)", field(&EmuOpt88Rec::Q88Sng, 0)}, {"txtQ88_4Op(1)", field(&EmuOpt88Rec::Q88Sng, 1)},
            {"txtQ88_4Op(2)", field(&EmuOpt88Rec::Q88Sng, 2)}, {"txtQ88_4Op(3)", field(&EmuOpt88Rec::Q88Sng, 3)},
            {"txtQ88_5Op(0)", field(&EmuOpt88Rec::Q88Long, 0)}, {"txtQ88_1Op(38)", slotField(38)},
        };
        const FieldRef fr = fields.at(name);
        // Something else than the outcome, so that the store shows.
        put(Cfg.DefEmuOpt88, fr, name == QStringLiteral("txtQ88_3Op(1)") ? 300 : 30);
        QByteArray expected = cfgImage();
        frmQuasi88Op* d = open();
        // Pasted with the box's own Paste, no keys.
        QLineEdit* e = box(name);
        QApplication::clipboard()->setText(text);
        e->selectAll();
        if (text.isEmpty())
            e->clear();
        else
            e->paste();
        QCOMPARE(e->text(), text);
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(stored(fr), value);
        QCOMPARE(e->text(), shows);
        // Nothing else changed.
        QByteArray now = cfgImage();
        now.replace(11332 + fr.offset, fr.width, expected.mid(11332 + fr.offset, fr.width));
        QCOMPARE(now, expected);
    }

    void theLiveLabels_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("mode N") << "optQ88_10Op" << QVariant(0) << "lblQ88_1Op(0)" << "N";
        QTest::newRow("mode V1H") << "optQ88_10Op" << QVariant(2) << "lblQ88_1Op(0)" << "N88 V1H";
        QTest::newRow("8 MHz") << "optQ88_11Op" << QVariant(1) << "lblQ88_1Op(1)" << "8MHz";
        QTest::newRow("ROM version 1.0") << "cbxQ88_1Op(7)" << QVariant(0) << "lblQ88_1Op(7)" << "1.0";
        QTest::newRow("4 boards") << "txtQ88_1Op(5)" << QVariant("4") << "lblQ88_1Op(5)" << "512 KB";
        QTest::newRow("0 boards") << "txtQ88_1Op(5)" << QVariant("0") << "lblQ88_1Op(5)" << "0 KB";
        QTest::newRow("frame skip 60") << "cbxQ88_1Op(24)" << QVariant(11) << "lblQ88_1Op(24)" << "60 )";
        QTest::newRow("frame skip 5") << "cbxQ88_1Op(24)" << QVariant(4) << "lblQ88_1Op(24)" << "5 )";
        QTest::newRow("volume -32 dB") << "sldQ88_1Op(39)" << QVariant(0) << "lblQ88_1Op(39)" << "-32";
        QTest::newRow("volume -1 dB") << "sldQ88_1Op(39)" << QVariant(31) << "lblQ88_1Op(39)" << "-1";
        QTest::newRow("PSG 55") << "sldQ88_1Op(41)" << QVariant(55) << "lblQ88_1Op(41)" << "55";
        QTest::newRow("rhythm 200") << "sldQ88_1Op(43)" << QVariant(200) << "lblQ88_1Op(43)" << "200";
    }
    void theLiveLabels()
    {
        QFETCH(QString, control);
        QFETCH(QVariant, value);
        QFETCH(QString, label);
        QFETCH(QString, text);
        frmQuasi88Op* d = open();
        userSet(d, control, value);
        QCOMPARE(labelText(d, label), text);
        // The load sets them too.
        click(d, QStringLiteral("cmdOK"));
        d = open();
        QCOMPARE(labelText(d, label), text);
    }

    void theSlidersSteps()
    {
        frmQuasi88Op* d = open();
        auto* volume = ctl<QSlider>(d, QStringLiteral("sldQ88_1Op(39)"));
        QCOMPARE(volume->minimum(), 0);
        QCOMPARE(volume->maximum(), 32);
        QCOMPARE(volume->singleStep(), 1);
        QCOMPARE(volume->pageStep(), 1);
        for (auto [slot, max] : {std::pair{40, 100}, {41, 100}, {42, 100}, {43, 200}, {44, 100}}) {
            auto* s = ctl<QSlider>(d, QStringLiteral("sldQ88_1Op(%1)").arg(slot));
            QCOMPARE(s->minimum(), 0);
            QCOMPARE(s->maximum(), max);
            QCOMPARE(s->singleStep(), 1);
            QCOMPARE(s->pageStep(), 5);
        }
        // A key on the focused slider moves it, and the label with it.
        turnTo(QStringLiteral("sldQ88_1Op(41)"));
        pressKey(ctl<QSlider>(d, QStringLiteral("sldQ88_1Op(41)")), Qt::Key_PageUp);
        QCOMPARE(labelText(d, QStringLiteral("lblQ88_1Op(41)")), QStringLiteral("25"));
    }

    void theDefaultButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("CPU load") << "cmdQ88_3Op(0)" << QStringList{"txtQ88_3Op(0)", "txtQ88_3Op(1)"}
                                  << QStringList{"6", "0"};
        QTest::newRow("4 MHz") << "cmdQ88_40Op(0)" << QStringList{"txtQ88_4Op(0)"} << QStringList{"3.9936"};
        QTest::newRow("8 MHz") << "cmdQ88_40Op(1)" << QStringList{"txtQ88_4Op(0)"} << QStringList{"7.9872"};
        QTest::newRow("CPU sync takes the clock box's text") << "cmdQ88_4Op(1)" << QStringList{"txtQ88_4Op(1)"}
                                                             << QStringList{"13"};
        QTest::newRow("VSYNC") << "cmdQ88_4Op(2)" << QStringList{"txtQ88_4Op(2)"} << QStringList{"55.4"};
        QTest::newRow("wait") << "cmdQ88_4Op(3)" << QStringList{"txtQ88_4Op(3)"} << QStringList{"55.4"};
    }
    void theDefaultButtons()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, texts);
        frmQuasi88Op* d = open();
        const QStringList all{"txtQ88_3Op(0)", "txtQ88_3Op(1)", "txtQ88_4Op(0)", "txtQ88_4Op(1)", "txtQ88_4Op(2)",
                              "txtQ88_4Op(3)"};
        // 11 to 16, one number each.
        for (int i = 0; i < all.size(); ++i)
            box(all[i])->setText(QString::number(11 + i));
        const QByteArray before = cfgImage();
        click(d, button);
        for (int i = 0; i < all.size(); ++i)
            QCOMPARE(box(all[i])->text(), boxes.contains(all[i]) ? texts[boxes.indexOf(all[i])] : QString::number(11 + i));
        // Only the controls: nothing is stored before OK or 更新.
        QCOMPARE(cfgImage(), before);
    }

    void cpuSyncWithAnEmptyClockBox()
    {
        frmQuasi88Op* d = open();
        box(QStringLiteral("txtQ88_4Op(0)"))->clear();
        click(d, QStringLiteral("cmdQ88_4Op(1)"));
        QCOMPARE(box(QStringLiteral("txtQ88_4Op(1)"))->text(), QString());
        Cfg.DefEmuOpt88.Q88Sng[1] = 8;
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(Cfg.DefEmuOpt88.Q88Sng[1], 3.9936f);
        QCOMPARE(box(QStringLiteral("txtQ88_4Op(1)"))->text(), QStringLiteral("3.9936"));
    }

    void theSoundReset_data()
    {
        // Whether the record holds values the controls cannot show.
        QTest::addColumn<bool>("odd");
        QTest::newRow("shown values") << false;
        QTest::newRow("values without a control position") << true;
    }
    void theSoundReset()
    {
        QFETCH(bool, odd);
        EmuOpt88Rec& r = Cfg.DefEmuOpt88;
        if (odd) {
            // No button, no list entry, sliders at their ends.
            r.Q88Val[34] = 9;
            r.Q88Val[36] = 7;
            r.Q88Val[37] = 30;
            r.Q88Val[40] = r.Q88Val[43] = r.Q88Val[44] = 250;
        }
        frmQuasi88Op* d = open();
        if (!odd) {
            userSet(d, QStringLiteral("optQ88_134Op"), 2);
            userSet(d, QStringLiteral("optQ88_135Op"), 1);
            userSet(d, QStringLiteral("optQ88_136Op"), 0);
            userSet(d, QStringLiteral("cbxQ88_1Op(37)"), 4);
            for (int slot = 39; slot <= 44; ++slot)
                userSet(d, QStringLiteral("sldQ88_1Op(%1)").arg(slot), 3);
        }
        setText(d, QStringLiteral("txtQ88_1Op(38)"), QStringLiteral("9"));
        setText(d, QStringLiteral("txtQ88_5Op(0)"), QStringLiteral("9000"));
        const QByteArray before = cfgImage();
        click(d, QStringLiteral("cmdQ88_1Op"));
        QCOMPARE(cfgImage(), before);
        QCOMPARE(labelText(d, QStringLiteral("lblQ88_1Op(39)")), QStringLiteral("0"));
        click(d, QStringLiteral("cmdOK"));
        const std::vector<std::pair<int, int>> expected = {{34, 1}, {35, 0},   {36, 2},  {37, 1},   {38, 4},  {39, 32},
                                                           {40, 100}, {41, 20}, {42, 60}, {43, 100}, {44, 100}};
        for (auto [slot, value] : expected)
            QVERIFY2(r.Q88Val[size_t(slot)] == value, qPrintable(QStringLiteral("slot %1").arg(slot)));
        QCOMPARE(r.Q88Long[0], 22050);
    }

    void valuesTheDialogCannotShowAreKept_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("shows");
        QTest::addColumn<QVariant>("picked");
        QTest::addColumn<int>("storedThen");
        QTest::newRow("BASIC mode 7 selects nothing") << 0 << 7 << "optQ88_10Op" << QVariant(-1) << QVariant(3) << 3;
        QTest::newRow("sample rate 9 selects nothing") << 36 << 9 << "optQ88_136Op" << QVariant(-1) << QVariant(4)
                                                       << 4;
        QTest::newRow("mouse 200 selects nothing") << 55 << 200 << "optQ88_155Op" << QVariant(-1) << QVariant(0) << 0;
        QTest::newRow("frame skip 7 selects nothing") << 24 << 7 << "cbxQ88_1Op(24)" << QVariant(-1) << QVariant(2)
                                                      << 3;
        QTest::newRow("ROM version 12 selects nothing") << 7 << 12 << "cbxQ88_1Op(7)" << QVariant(-1) << QVariant(5)
                                                        << 5;
        QTest::newRow("function 27 selects nothing") << 46 << 27 << "cbxQ88_1Op(46)" << QVariant(-1) << QVariant(1)
                                                     << 1;
        QTest::newRow("FM volume 250 shows 100") << 40 << 250 << "sldQ88_1Op(40)" << QVariant(100) << QVariant(50)
                                                 << 50;
        QTest::newRow("check box byte 2") << 9 << 2 << "chkQ88_1Op(9)" << QVariant(false) << QVariant(true) << 1;
    }
    void valuesTheDialogCannotShowAreKept()
    {
        QFETCH(int, slot);
        QFETCH(int, value);
        QFETCH(QString, control);
        QFETCH(QVariant, shows);
        QFETCH(QVariant, picked);
        QFETCH(int, storedThen);
        Cfg.DefEmuOpt88.Q88Val[size_t(slot)] = u8(value);
        const QByteArray before = cfgImage();
        frmQuasi88Op* d = open();
        QCOMPARE(shown(d, control), shows);
        if (slot == 0)
            QCOMPARE(labelText(d, QStringLiteral("lblQ88_1Op(0)")), QString()); // the mode line
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(cfgImage(), before);
        userSet(d, control, picked);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(Cfg.DefEmuOpt88.Q88Val[size_t(slot)]), storedThen);
    }

    void slots58And59AndTheUnusedElementsAreNeverTouched()
    {
        EmuOpt88Rec& r = Cfg.DefEmuOpt88;
        r.Q88Val[58] = 0xAB;
        r.Q88Val[59] = 0xCD;
        r.Q88Int[4] = -1234;
        r.Q88Sng[4] = 1.5f;
        for (int i = 1; i < 5; ++i)
            r.Q88Long[size_t(i)] = -i;
        const EmuOpt88Rec before = r;
        frmQuasi88Op* d = open();
        click(d, QStringLiteral("cmdQ88_1Op"));
        click(d, QStringLiteral("cmdQ88_3Op(0)"));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(r.Q88Val[58], before.Q88Val[58]);
        QCOMPARE(r.Q88Val[59], before.Q88Val[59]);
        QCOMPARE(r.Q88Int[4], before.Q88Int[4]);
        QCOMPARE(r.Q88Sng[4], before.Q88Sng[4]);
        for (int i = 1; i < 5; ++i)
            QCOMPARE(r.Q88Long[size_t(i)], before.Q88Long[size_t(i)]);
    }

    // ---- the DIP switches ----

    void theDipSwitchDialog()
    {
        frmQuasi88Op* d = open();
        QVERIFY(withDipSwitches([](frmQuasi88Op2* dip) {
            QCOMPARE(dip->windowTitle(), QStringLiteral("ディップスイッチ設定"));
            QCOMPARE(dip->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
            QCOMPARE(dip->minimumSize(), dip->maximumSize());
            auto* back = ctl<QPushButton>(dip, QStringLiteral("cmdOK"));
            QCOMPARE(back->text(), QStringLiteral("戻る"));
            QVERIFY(back->isDefault());
            QCOMPARE(ctl<QPushButton>(dip, QStringLiteral("cmdDefault"))->text(), QStringLiteral("Dfault"));
            QCOMPARE(dip->findChildren<QPushButton*>().size(), 2);
            QStringList groups;
            for (QGroupBox* g : dip->findChildren<QGroupBox*>())
                groups << g->title();
            QCOMPARE(groups, (QStringList{"<<< ディップスイッチ設定 >>>", "初期設定", "RS232C 設定"}));
            // Indexes 0-11 and 14-25; 12 and 13 would be the baud rate's.
            for (int i = 0; i < 28; ++i)
                QCOMPARE(bool(dip->findChild<QRadioButton*>(QStringLiteral("optQ88_2Op(%1)").arg(i))),
                         i < 26 && i != 12 && i != 13);
            QCOMPARE(optionText(dip, QStringLiteral("optQ88_2Op(0)")), QStringLiteral("ターミナル"));
            QCOMPARE(optionText(dip, QStringLiteral("optQ88_2Op(11)")), QStringLiteral("ROM"));
            QCOMPARE(optionText(dip, QStringLiteral("optQ88_2Op(25)")), QStringLiteral("全二重"));
            auto* baud = ctl<QComboBox>(dip, QStringLiteral("cbxQ88_2Op(6)"));
            QCOMPARE(baud->count(), 9);
            QCOMPARE(baud->itemText(8), QStringLiteral("19200"));
            // The factory switches.
            QCOMPARE(baud->currentText(), QStringLiteral("300"));
            for (int k : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}) {
                const bool right = frmQuasi88Op2::kDefaults[size_t(k)] == 1;
                QCOMPARE(ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(%1)").arg(2 * k + 1))->isChecked(), right);
                QCOMPARE(ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(%1)").arg(2 * k))->isChecked(), !right);
            }
            // Each pair excludes its own partner only.
            ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(2)"))->click();
            QVERIFY(ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(2)"))->isChecked());
            QVERIFY(!ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(3)"))->isChecked());
            QVERIFY(ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(1)"))->isChecked());
            QVERIFY(ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(5)"))->isChecked());
        }));
        // Closed without 戻る: the work array is as it was.
        QCOMPARE(d->Q88DipSw(), frmQuasi88Op2::kDefaults);
    }

    void dipSwitchesReachTheRecordOnlyWithTheStore_data()
    {
        QTest::addColumn<bool>("ok"); // OK or ｷｬﾝｾﾙ in the QUASI88 dialog
        QTest::newRow("OK") << true;
        QTest::newRow("ｷｬﾝｾﾙ") << false;
    }
    void dipSwitchesReachTheRecordOnlyWithTheStore()
    {
        QFETCH(bool, ok);
        QByteArray expected = cfgImage();
        frmQuasi88Op* d = open();
        QVERIFY(withDipSwitches([](frmQuasi88Op2* dip) {
            ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(11)"))->click(); // boot from ROM
            ctl<QComboBox>(dip, QStringLiteral("cbxQ88_2Op(6)"))->setCurrentIndex(8);
            click(dip, QStringLiteral("cmdOK"));
            QVERIFY(!dip->isVisible());
        }));
        QCOMPARE(int(d->Q88DipSw()[5]), 1);
        QCOMPARE(int(d->Q88DipSw()[6]), 8);
        QCOMPARE(cfgImage(), expected);
        // Opened again, it shows the work array.
        QVERIFY(withDipSwitches([](frmQuasi88Op2* dip) {
            QVERIFY(ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(11)"))->isChecked());
            QCOMPARE(ctl<QComboBox>(dip, QStringLiteral("cbxQ88_2Op(6)"))->currentIndex(), 8);
        }));
        click(d, ok ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"));
        if (ok) {
            expected[11332 + 368 + 5] = 1;
            expected[11332 + 368 + 6] = 8;
        }
        QCOMPARE(cfgImage(), expected);
        // The next opening starts from the record again.
        d = open();
        QCOMPARE(int(d->Q88DipSw()[5]), ok ? 1 : 0);
    }

    void whatTheDipSwitchDialogWrites_data()
    {
        // The work array before, what is done, the array after.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("after");
        const QByteArray defaults("\1\0\1\1\0\0\2\1\0\0\1\1\1", 13);
        const QByteArray zeros("\0\0\0\0\0\0\2\0\0\0\0\0\0", 13);
        QTest::newRow("all left, 300, back unchanged") << zeros << "back" << zeros;
        QTest::newRow("Dfault then back") << zeros << "default back" << defaults;
        QTest::newRow("Dfault then the close box") << zeros << "default close" << zeros;
        QTest::newRow("Dfault then Esc") << zeros << "default esc" << zeros;
        QByteArray odd = zeros;
        odd[3] = 5;
        odd[6] = 9;
        QTest::newRow("5 and baud 9 are kept when untouched") << odd << "back" << odd;
        QByteArray chosen = odd;
        chosen[3] = 0;
        chosen[6] = 4;
        QTest::newRow("chosen, they are stored") << odd << "choose back" << chosen;
        QTest::newRow("Dfault stores over them") << odd << "default back" << defaults;
        QByteArray one = defaults;
        one[1] = 1;
        QTest::newRow("a switch to the right") << defaults << "right1 back" << one;
    }
    void whatTheDipSwitchDialogWrites()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, action);
        QFETCH(QByteArray, after);
        for (int i = 0; i < 13; ++i)
            Cfg.DefEmuOpt88.Q88Dip[size_t(i)] = u8(before[i]);
        frmQuasi88Op* d = open();
        QVERIFY(withDipSwitches([&](frmQuasi88Op2* dip) {
            if (before[3] == 5) {
                // 5 shows as the left button, baud 9 as no entry.
                QVERIFY(ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(6)"))->isChecked());
                QCOMPARE(ctl<QComboBox>(dip, QStringLiteral("cbxQ88_2Op(6)"))->currentIndex(), -1);
            }
            if (action.contains(QStringLiteral("default")))
                click(dip, QStringLiteral("cmdDefault"));
            if (action.contains(QStringLiteral("choose"))) {
                // A click on the button already shown is a choice.
                ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(6)"))->click();
                ctl<QComboBox>(dip, QStringLiteral("cbxQ88_2Op(6)"))->setCurrentIndex(4);
            }
            if (action.contains(QStringLiteral("right1")))
                ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(3)"))->click();
            if (action.endsWith(QStringLiteral("back")))
                pressKey(ctl<QPushButton>(dip, QStringLiteral("cmdOK")), Qt::Key_Return);
            else if (action.endsWith(QStringLiteral("esc")))
                pressKey(ctl<QPushButton>(dip, QStringLiteral("cmdDefault")), Qt::Key_Escape);
            else
                dip->close();
            QVERIFY(!dip->isVisible());
        }));
        QByteArray now;
        for (u8 v : d->Q88DipSw())
            now.append(char(v));
        QCOMPARE(now, after);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(RecordToBytes(Cfg.DefEmuOpt88).mid(368, 13), after);
    }

    // ---- any record, two dialogs apart ----

    void theDialogEditsTheRecordItIsGiven()
    {
        // The converter's own block: neither the defaults nor the title's.
        EmuOpt88Rec own = randomRecord<EmuOpt88Rec>(11);
        own.Q88Val[17] = 0;
        own.Q88Dip[12] = 0;
        QByteArray expected = RecordToBytes(own);
        const QByteArray cfg = cfgImage();
        const QByteArray cur = RecordToBytes(CurEmuOpt88);
        bool seen = false;
        whenModal<frmQuasi88Op>(
            [&](frmQuasi88Op* d) {
                QCOMPARE(ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->currentIndex(), 0);
                tick(d, QStringLiteral("chkQ88_1Op(17)"));
                QVERIFY(withDipSwitches(
                    [](frmQuasi88Op2* dip) {
                        ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(25)"))->click();
                        click(dip, QStringLiteral("cmdOK"));
                    },
                    d));
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        OpenOptionDialogOn(5, own);
        QVERIFY(seen);
        QCOMPARE(cfgImage(), cfg);
        QCOMPARE(RecordToBytes(CurEmuOpt88), cur);
        // Exactly the two values set, whatever the random bytes held: the
        // store keeps what the controls could not show.
        expected[308 + 17] = 1;
        expected[368 + 12] = 1;
        // (The number boxes of Q88Int, Q88Sng and Q88Long(0) may settle a
        // random value by their rules.)
        const QByteArray now = RecordToBytes(own);
        for (int b = 0; b < now.size(); ++b)
            if (now[b] != expected[b])
                QVERIFY2(b >= 381 && b < 415, qPrintable(QStringLiteral("byte %1").arg(b)));
    }

    void theJ80DialogEditsTheRecordItIsGiven()
    {
        EmuOpt88Rec own = randomRecord<EmuOpt88Rec>(5);
        own.J80Val[5] = 0;
        const QByteArray before = RecordToBytes(own);
        const QByteArray cfg = cfgImage();
        const QByteArray cur = RecordToBytes(CurEmuOpt88);
        bool seen = false;
        whenModal<frmJ80Op>(
            [](frmJ80Op* d) {
                tick(d, QStringLiteral("chkJ80_1Op(5)"));
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        OpenOptionDialogOn(6, own);
        QVERIFY(seen);
        // Nothing of the record but the j80 part.
        QCOMPARE(RecordToBytes(own).left(431), before.left(431));
        QCOMPARE(int(own.J80Val[5]), 1);
        QCOMPARE(cfgImage(), cfg);
        QCOMPARE(RecordToBytes(CurEmuOpt88), cur);
    }

    void twoDialogsKeepTheirOwnDipSwitches()
    {
        EmuOpt88Rec own = Cfg.DefEmuOpt88;
        frmQuasi88Op converter;
        converter.ShowOn(own, 1);
        frmQuasi88Op* settings = open(0);
        QVERIFY(withDipSwitches(
            [](frmQuasi88Op2* dip) {
                ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(0)"))->click(); // ターミナル
                click(dip, QStringLiteral("cmdOK"));
            },
            &converter));
        QCOMPARE(int(converter.Q88DipSw()[0]), 0);
        QCOMPARE(int(settings->Q88DipSw()[0]), 1);
        // The settings dialog's DIP-switch dialog shows its own array.
        QVERIFY(withDipSwitches(
            [](frmQuasi88Op2* dip) {
                QVERIFY(ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(1)"))->isChecked());
                click(dip, QStringLiteral("cmdOK"));
            },
            settings));
        click(settings, QStringLiteral("cmdOK"));
        QCOMPARE(int(Cfg.DefEmuOpt88.Q88Dip[0]), 1);
        click(&converter, QStringLiteral("cmdOK"));
        QCOMPARE(int(own.Q88Dip[0]), 0);
        QCOMPARE(int(Cfg.DefEmuOpt88.Q88Dip[0]), 1);
    }

    // ---- what QUASI88 gets ----

    void theOptionTextQuasi88Gets()
    {
        frmQuasi88Op* d = open(1);
        auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
        ctl<QRadioButton>(d, QStringLiteral("optQ88_10Op(1)"))->click(); // N88 V1S
        QVERIFY(withDipSwitches([](frmQuasi88Op2* dip) {
            QTest::mouseClick(ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(3)")), Qt::LeftButton); // 40 columns
            QTest::mouseClick(ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(11)")), Qt::LeftButton); // ROM boot
            ctl<QComboBox>(dip, QStringLiteral("cbxQ88_2Op(6)"))->setCurrentIndex(7); // 9600
            click(dip, QStringLiteral("cmdOK"));
        }));
        // Page 2: the CPU clock typed with real keys.
        pressKey(ctl<QWidget>(d, QStringLiteral("optQ88_10Op(1)")), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        tick(d, QStringLiteral("chkQ88_1Op(17)"));
        // Emptied first: the filter tests the whole text with the key, so
        // a selection is no empty box.
        QLineEdit* clock = box(QStringLiteral("txtQ88_4Op(0)"));
        clock->selectAll();
        pressKey(clock, Qt::Key_Backspace);
        type(clock, QStringLiteral("7.5"));
        QCOMPARE(clock->text(), QStringLiteral("7.5"));
        tabs->setCurrentIndex(3);
        QTest::mouseClick(ctl<QRadioButton>(d, QStringLiteral("optQ88_136Op(0)")), Qt::LeftButton); // 直指定
        QLineEdit* rate = box(QStringLiteral("txtQ88_5Op(0)"));
        rate->selectAll();
        pressKey(rate, Qt::Key_Backspace);
        type(rate, QStringLiteral("44100"));
        QCOMPARE(rate->text(), QStringLiteral("44100"));
        userSet(d, QStringLiteral("sldQ88_1Op(39)"), 20);
        tabs->setCurrentIndex(4);
        userSet(d, QStringLiteral("cbxQ88_1Op(46)"), 1); // f6 FRATE-UP
        userSet(d, QStringLiteral("cbxQ88_1Op(50)"), 19); // f10 RESET
        tick(d, QStringLiteral("chkQ88_1Op(51)"));
        tabs->setCurrentIndex(5);
        QTest::mouseClick(ctl<QRadioButton>(d, QStringLiteral("optQ88_155Op(3)")), Qt::LeftButton); // joystick
        click(d, QStringLiteral("cmdOK"));

        const BuiltText ini = MakeQ88Ini(CurEmuOpt88, {});
        QVERIFY(ini.ok());
        const QStringList lines{"-v1s",
                                "-4mhz",
                                "-cpu 0",
                                "-clock 7.5",
                                "-frameskip 12",
                                "-sd",
                                "-samplefreq 44100",
                                "-sdlbufsize 1024",
                                "-sdlbufnum 4",
                                "-volume -12",
                                "-fmvol 100",
                                "-psgvol 20",
                                "-beepvol 60",
                                "-rhythmvol 100",
                                "-adpcmvol 100",
                                "-f6 FRATE-UP",
                                "-f10 RESET",
                                "-tenkey",
                                "-romaji 0",
                                "-joystick",
                                "-joyassign 1",
                                "-dipsw 0x391E",
                                "-romboot",
                                "-baudrate 9600"};
        QCOMPARE(ini.text, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        // The defaults are as they were.
        QVERIFY(MakeQ88Ini(Cfg.DefEmuOpt88, {}).text.contains(QStringLiteral("-v2\r\n")));
    }
};

QTEST_MAIN(FrmQuasi88OpTest)
#include "frmquasi88op_test.moc"

// frmM88Op: where its controls stand, what it shows of the factory record,
// the value bytes with their boxes, sliders and option groups (fallbacks,
// the bank box's two bytes, the speed steps, values it cannot show), the
// flag bits (direct, inverted, always on, the rules that couple them, the
// two FM chip choices), the DIP switches with "Dfault", the modules, and the
// M88.INI that M88 gets from what was set through it.
#include "emuopts_testing.h"

#include "emuopts/frmM88Op.h"
#include "launch/m88ini.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

using namespace emuopts;

namespace {

// A value of the M88 part by its short name: "Val(4)", "Flags(2)",
// "Flag2(0)", "Switch(3)", "Module(7)", "PcgVol(1)", "Int(1)", "Long(0)".
FieldRef m88(const QString& shortName)
{
    // Splits "Name(i)". For "Flags(2)", open is 5, the name is "Flags", and the index 2 is parsed
    // from "2)" with its ")" chopped.
    const qsizetype open = shortName.indexOf(u'(');
    const QString name = shortName.left(open);
    const auto i = size_t(shortName.mid(open + 1).chopped(1).toInt());
    if (name == u"Val")
        return field(&EmuOpt88Rec::M88Val, i);
    if (name == u"Flags")
        return field(&EmuOpt88Rec::M88Flags, i);
    if (name == u"Flag2")
        return field(&EmuOpt88Rec::M88Flag2, i);
    if (name == u"Switch")
        return field(&EmuOpt88Rec::M88Switch, i);
    if (name == u"Module")
        return field(&EmuOpt88Rec::M88Module, i);
    if (name == u"PcgVol")
        return field(&EmuOpt88Rec::M88PcgVol, i);
    if (name == u"Int")
        return field(&EmuOpt88Rec::M88Int, i);
    if (name == u"Long")
        return field(&EmuOpt88Rec::M88Long, i);
    // An unknown name stops the whole run, not just the current test.
    qFatal("no M88 value %s", qPrintable(shortName));
}

qint64 stored(const QString& shortName)
{
    // Encodes the current Cfg.DefEmuOpt88 on every call, so it always reads what the dialog stored
    // last.
    return WorkCopy(Family::PC88, RecordToBytes(Cfg.DefEmuOpt88)).integer(m88(shortName));
}

// Applies "Val(2)=134;Val(20)=0" to the defaults in Cfg.
void storeAll(const QString& assignments)
{
    // Works on an encoded copy and writes it back whole, so fields not named keep their values. An
    // empty string names nothing and leaves the factory record as it is.
    WorkCopy w(Family::PC88, RecordToBytes(Cfg.DefEmuOpt88));
    for (const QString& a : assignments.split(u';', Qt::SkipEmptyParts)) {
        // Each part is taken as "Name(i)=n", with kv[1] the number set.
        const QStringList kv = a.split(u'=');
        w.setInteger(m88(kv[0]), kv[1].toLongLong());
    }
    RecordFromBytes(Cfg.DefEmuOpt88, w.image());
}

// Checks "Val(2)=134;Val(20)=0" against the defaults in Cfg.
void expectAll(const QString& assignments)
{
    // An empty string checks nothing. The first mismatch fails the test and gives the stored
    // value, as in "Val(2)=150 is 130".
    for (const QString& a : assignments.split(u';', Qt::SkipEmptyParts)) {
        const QStringList kv = a.split(u'=');
        if (stored(kv[0]) != kv[1].toLongLong())
            QFAIL(qPrintable(QStringLiteral("%1 is %2").arg(a).arg(stored(kv[0]))));
    }
}

// The state of any control: an option button's selection, else shown().
QVariant stateOf(const QWidget* d, const QString& name)
{
    // Names are matched exactly. A bare group name such as "optM88_10Op" finds no button and falls
    // through to shown(), which gives the selected index. "optM88_2" and "optM88_21" are buttons
    // and give their checked state.
    if (auto* r = d->findChild<QRadioButton*>(name))
        return r->isChecked();
    if (auto* l = d->findChild<QLabel*>(name))
        return l->text();
    return shown(d, name);
}

// Sets any control as a user would (an option button is clicked).
void setAsUser(const QWidget* d, const QString& name, const QVariant& value)
{
    // A button is clicked and value is ignored; rows pass an empty QVariant for it.
    if (auto* r = d->findChild<QRadioButton*>(name))
        r->click();
    else
        userSet(d, name, value);
}

// Shows the page that holds `w`; false when no page does.
bool showPageOf(const QWidget* d, const QWidget* w)
{
    // The dialog has eleven pages, fraOp(0) to fraOp(10). The first one whose frame holds w is
    // selected in the tab bar.
    for (int k = 0; k < 11; ++k)
        if (ctl<QWidget>(d, QStringLiteral("fraOp(%1)").arg(k))->isAncestorOf(w)) {
            ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->setCurrentIndex(k);
            return true;
        }
    return false;
}

} // namespace

// Each test gets a fresh frmM88Op. storeAll before open() sets what it loads, and stored() and
// expectAll() read what OK or Apply wrote to Cfg.DefEmuOpt88.
class FrmM88OpTest : public QObject {
    Q_OBJECT

    DialogFixture<frmM88Op> f;

    frmM88Op* open(u8 mode = 0) { return f.open(mode); }
    frmM88Op* d() const { return f.dialog.get(); }
    QLineEdit* box(const QString& name) const { return ctl<QLineEdit>(d(), name); }
    QSlider* slider(const QString& name) const { return ctl<QSlider>(d(), name); }
    QString label(const QString& name) const { return ctl<QLabel>(d(), name)->text(); }
    // The file-scope ticked(), bound to the open dialog.
    bool ticked(const QString& name) const { return ::ticked(d(), name); }
    // Enabled, and a box or list white exactly while enabled.
    bool inUse(const QString& name) const
    {
        // For a line edit the background must match too: white while enabled, the dialog's window
        // colour while disabled. A mismatch logs a warning and counts as not in use, so an enabled
        // but grey box fails. Other widgets count by isEnabled alone.
        QWidget* w = ctl<QWidget>(d(), name);
        if (qobject_cast<QLineEdit*>(w)) {
            const QColor expected = w->isEnabled() ? QColor(255, 255, 255) : d()->palette().color(QPalette::Window);
            if (w->palette().color(QPalette::Base) != expected)
                qWarning("%s: background does not follow its state", qPrintable(name));
            return w->isEnabled() && w->palette().color(QPalette::Base) == expected;
        }
        return w->isEnabled();
    }

private Q_SLOTS:
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    // Each row names a control, the page index whose frame fraOp(page) must hold it, and the
    // caption a button or label must carry. Captions of boxes and sliders are given empty and not
    // compared.
    void theControlsStandOnTheirPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        const auto row = [](const char* name, int page, const QString& caption) {
            QTest::newRow(name) << QString::fromLatin1(name) << page << caption;
        };
        // The flag bits (M88Flags, then M88Flag2).
        row("chkM88_2Op(0)", 1, "Sub CPU を常に駆動(&S)");
        row("chkM88_2Op(1)", 6, "終了時のディレクトリを記憶(&D)");
        row("chkM88_2Op(2)", 1, "全力駆動(&M)");
        row("chkM88_2Op(3)", 6, "ジョイパッドを使う(&J)");
        row("optM88_2Op(4)", 3, "OPNA 相当(&2)");
        row("chkM88_2Op(5)", 0, "Show Register");
        row("chkM88_2Op(6)", 6, "リセット及び終了の際に確認をとる(&E)");
        row("chkM88_2Op(7)", 2, "PCG を使用(&P)");
        row("chkM88_2Op(8)", 2, "15KHz モニターモード(&1)");
        row("chkM88_2Op(9)", 1, "速度調整省略(&N)");
        row("chkM88_2Op(10)", 6, "キーによるメニュー起動を抑制(&K)");
        row("chkM88_2Op(12)", 6, "方向キーをテンキーに対応(&H)");
        row("chkM88_2Op(13)", 6, "ジョイパッドのボタンを入れ替える(&S)");
        row("chkM88_2Op(14)", 3, "CMD SIN&G を使う");
        row("chkM88_2Op(15)", 2, "ディジタルパレットモード(&D)");
        row("chkM88_2Op(17)", 2, "全画面時 640x480 にする(切り替え時有効)(&V)");
        row("optM88_2Op(18)", 3, "OPN 相当");
        row("optM88_2Op(19)", 3, "OPNA 相当");
        row("chkM88_2Op(20)", 2, "描画の優先度を下げる(&L)");
        row("chkM88_2Op(21)", 6, "F12 を Reset とする(&F)");
        row("chkM88_2Op(22)", 2, "偶数ラインを表示する(&F)");
        row("chkM88_2Op(23)", 0, "Show Status");
        row("chkM88_2Op(24)", 0, "Show ＦＤＣ Status");
        row("chkM88_2Op(25)", 1, "ウェイト(&W)");
        row("chkM88_2Op(26)", 6, "マウスを使う(&M)");
        row("chkM88_2Op(27)", 6, "マウスをジョイスティックモードで使用(&O)");
        row("chkM88_2Op(29)", 3, "音の合成を優先(&S)");
        row("chkM88_2Op(30)", 3, "高精度合成(&P)");
        row("optM88_3op(0)", 3, "なし(V2時OPN)");
        row("chkM88_3Op(1)", 3, "waveOUT API で再生(&W)");
        row("chkM88_3Op(5)", 6, "スクリーンショットのファイル名を自動生成(&C)");
        row("chkM88_3Op(6)", 3, "FM 音を実クロックで合成(&F)");
        row("chkM88_3Op(7)", 6, "スナップショットファイルを圧縮する(&M)");
        row("chkM88_3Op(8)", 2, "全画面モードでVSync に同期(&S)");
        row("chkM88_3Op(9)", 7, "ファイルダイアログの位置バーを表示する(&P)");
        row("chkM88_3Op(10)", 3, "&LPF を通す");
        row("chkM88_3Op(11)", 1, "FDD ウェイト(&F)");
        row("chkM88_3Op(12)", 3, "DirectSound&Notify を使う");
        row("optM88_2", 3, "OPN 相当(&1)");
        row("optM88_21", 3, "なし");
        // The value bytes.
        row("optM88_10Op(113)", 0, "N88-V2(CD)");
        row("optM88_10Op(18)", 0, "N80-V2");
        row("txtM88_1Op(19)", 0, "");
        row("lblM88_1Op(19)", 0, "128 KB");
        row("chkM88_5Op(0)", 0, "diskdrv88+80");
        row("chkM88_5Op(7)", 0, "FM98");
        row("chkM88_1Op(23)", 0, "RND4M88を併用(M88.EXEと同DIR)");
        row("chkM88_1Op(24)", 0, "ROMEO(ろみお)を使用する");
        row("txtM88_1Op(1)", 1, "");
        row("lblM88_12Op(0)", 1, "倍率(&B)");
        row("sldM88_1Op(2)", 1, "");
        row("optM88_17Op(2)", 1, "自動");
        row("optM88_13Op(4)", 2, "1:4(15Hz)");
        row("optM88_14Op(9)", 3, "直指定");
        row("optM88_14Op(0)", 3, "Silent");
        row("txtM88_8Op(0)", 3, "");
        row("lblM88_81Op(0)", 3, "周波数 直指定");
        row("lblM88_82Op(0)", 3, "KHz");
        row("txtM88_1Op(5)", 3, "");
        row("txtM88_1Op(21)", 3, "");
        row("txtM88_1Op(22)", 3, "");
        row("sldM88_1Op(9)", 4, "");
        row("sldM88_1Op(18)", 4, "");
        row("cmdR_Sound(9)", 4, "Reset Source");
        row("cmdR_Sound(13)", 4, "Reset Rhythm");
        row("optM88_4Op(0)", 5, "ターミナル");
        row("optM88_4Op(23)", 5, "起動しない");
        row("cmdDefault", 5, "Dfault");
        row("sldM88_1Op(6)", 6, "");
        row("optM88_18Op(0)", 7, "日本語 106 キーボード(&J)");
        row("optM88_18Op(1)", 7, "PC-9801 キーボード(&9)");
        row("sldM88_7Op(0)", 8, "");
        row("sldM88_6Op(2)", 9, "");
        row("txtM88_7Op(1)", 10, "");
        row("cbxM88_1Op(25)", 10, "");
        row("chkM88_1Op(26)", 10, "ADPCMのDRAMを使用");
        row("chkM88_1Op(27)", 10, "ポートA8H～ADHを使用");
        row("txtM88_8Op(1)", 10, "");
        row("txtM88_8Op(2)", 10, "");
    }
    void theControlsStandOnTheirPages()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QString, caption);
        open();
        QWidget* w = ctl<QWidget>(d(), name);
        QVERIFY(ctl<QWidget>(d(), QStringLiteral("fraOp(%1)").arg(page))->isAncestorOf(w));
        // Buttons and labels compare their captions. Other widgets are checked only for their
        // page.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            QCOMPARE(b->text(), caption);
        else if (auto* l = qobject_cast<QLabel*>(w))
            QCOMPARE(l->text(), caption);
    }

    void theNamedFramesAndLists()
    {
        open();
        QStringList frames;
        // Only titled group boxes count, and both lists are sorted, so the check is on the set of
        // titles, not their order.
        for (QGroupBox* g : d()->findChildren<QGroupBox*>())
            if (!g->title().isEmpty())
                frames << g->title();
        frames.sort();
        QStringList expected{"Basic Mode", "拡張モジュールの切替", "速度", "主副 CPU 速度比(&R)", "互換性",
                             "画面更新頻度(&R)", "再生周波数(&M)", "PCM バッファ(&B)", "FM 音源 (&44h)",
                             "FM 音源 (A&8h)", "キーボード"};
        expected.sort();
        QCOMPARE(frames, expected);
        // The port list's index is what Val(25) stores: 0 to 4, with 4 for "4 - 0388".
        auto* port = ctl<QComboBox>(d(), QStringLiteral("cbxM88_1Op(25)"));
        QStringList items;
        for (int i = 0; i < port->count(); ++i)
            items << port->itemText(i);
        QCOMPARE(items, (QStringList{"0 - AUTO", "1 - 0088", "2 - 0188", "3 - 0288", "4 - 0388"}));
        // Twelve switches of two buttons each, none more.
        QCOMPARE(d()->findChildren<QRadioButton*>(QRegularExpression(QStringLiteral("^optM88_4Op\\(\\d+\\)$"))).size(),
                 24);
    }

    void theFactoryRecordOpens()
    {
        open();
        // Values as loaded. Volume labels print slider minus 100, so 100 gives "0". The bank label
        // shows 32 KB a bank, so 4 gives "128 KB". The buffer box shows ten times Val(5). The DIP
        // sides match the factory switches of theDipSwitches.
        const std::vector<std::pair<const char*, QVariant>> expected = {
            {"optM88_10Op(49)", true},      {"txtM88_1Op(1)", "4"},         {"sldM88_1Op(2)", 100},
            {"lblM88_12Op(1)", "100%"},     {"optM88_13Op(3)", true},       {"optM88_14Op(2)", true},
            {"txtM88_1Op(5)", "200"},       {"sldM88_1Op(6)", 4},           {"optM88_17Op(2)", true},
            {"optM88_18Op(0)", true},       {"sldM88_1Op(9)", 100},         {"lblM88_1Op(9)", "0"},
            {"sldM88_1Op(18)", 100},        {"lblM88_1Op(18)", "0"},        {"txtM88_1Op(19)", "4"},
            {"lblM88_1Op(19)", "128 KB"},   {"txtM88_1Op(21)", "8"},        {"txtM88_1Op(22)", "4"},
            {"chkM88_1Op(23)", false},      {"chkM88_1Op(24)", false},      {"cbxM88_1Op(25)", 0},
            {"chkM88_2Op(0)", false},       {"chkM88_2Op(1)", true},        {"chkM88_3Op(11)", true},
            {"chkM88_2Op(14)", true},       {"chkM88_2Op(21)", true},       {"optM88_2", true},
            {"optM88_21", true},            {"optM88_4Op(1)", true},        {"optM88_4Op(2)", true},
            {"optM88_4Op(5)", true},        {"optM88_4Op(23)", false},      {"chkM88_5Op(7)", false},
            {"sldM88_6Op(0)", 100},         {"lblM88_6Op(0)", "0"},         {"sldM88_7Op(0)", 100},
            {"lblM88_7Op(0)", "100 ms"},    {"txtM88_7Op(1)", "0"},         {"txtM88_8Op(0)", "22050"},
            {"txtM88_8Op(1)", "0"},         {"txtM88_8Op(2)", "0"},
        };
        for (const auto& [name, value] : expected) {
            const QVariant now = stateOf(d(), QLatin1String(name));
            QVERIFY2(now == value, qPrintable(QStringLiteral("%1 shows %2").arg(QLatin1String(name), now.toString())));
        }
        // What is usable as loaded.
        for (const char* on : {"txtM88_1Op(1)", "udnM88_1Op(1)", "sldM88_1Op(2)", "lblM88_12Op(0)", "lblM88_12Op(1)"})
            QVERIFY2(inUse(QLatin1String(on)), on);
        // Off as loaded: the directory box, chkM88_2Op(13) (usable with the joypad),
        // chkM88_2Op(27) (usable with the mouse), the LPF boxes, and the direct rate controls. The
        // clock and speed controls above are usable because neither speed box is ticked.
        for (const char* off : {"chkM88_2Op(1)", "chkM88_2Op(13)", "chkM88_2Op(27)", "txtM88_1Op(21)", "txtM88_1Op(22)",
                                "txtM88_8Op(0)", "udnM88_8Op(0)", "lblM88_81Op(0)", "lblM88_82Op(0)"})
            QVERIFY2(!inUse(QLatin1String(off)), off);
    }

    // Loaded and stored without the user touching anything.
    void whatAnUntouchedDialogStores_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("shows");
        QTest::addColumn<QString>("expected");
        // setup is stored first, shows is the control's state as loaded, and expected is what OK
        // stores with nothing touched. Several rows are normalised on OK.
        QTest::newRow("N88-V2(CD)") << "Val(0)=113" << "optM88_10Op(113)" << QVariant(true) << "Val(0)=113";
        // Rate code 4 selects button 3, and OK then stores 3 in its place.
        QTest::newRow("rate code 4 is 44k") << "Val(4)=4" << "optM88_14Op(3)" << QVariant(true) << "Val(4)=3";
        QTest::newRow("direct rate") << "Val(4)=9;Long(0)=32000" << "txtM88_8Op(0)" << QVariant("32000")
                                     << "Val(4)=9;Long(0)=32000";
        QTest::newRow("buffer 20 shows 200") << "Val(5)=20" << "txtM88_1Op(5)" << QVariant("200") << "Val(5)=20";
        QTest::newRow("no banks show 0") << "Val(19)=3;Val(20)=0" << "txtM88_1Op(19)" << QVariant("0")
                                         << "Val(19)=3;Val(20)=0";
        QTest::newRow("256 banks") << "Val(19)=255;Val(20)=1" << "lblM88_1Op(19)" << QVariant("8192 KB")
                                   << "Val(19)=255;Val(20)=1";
        QTest::newRow("I/O port 0388") << "Val(25)=4" << "cbxM88_1Op(25)" << QVariant(4) << "Val(25)=4";
        // A stored 0 is shown ticked, and OK stores 1 for the directory bit.
        QTest::newRow("directory always remembered") << "Flags(1)=0" << "chkM88_2Op(1)" << QVariant(true)
                                                     << "Flags(1)=1";
        // Flags(0) is inverted, so a stored 1 shows unticked and is stored back as 1.
        QTest::newRow("Sub CPU stored 1 is unticked") << "Flags(0)=1" << "chkM88_2Op(0)" << QVariant(false)
                                                      << "Flags(0)=1";
        // With both speed bits stored, 速度調整省略 (bit 9) wins and bit 2 is cleared on OK.
        QTest::newRow("both speed bits: the later wins") << "Flags(2)=1;Flags(9)=1" << "chkM88_2Op(2)"
                                                         << QVariant(false) << "Flags(2)=0;Flags(9)=1";
        QTest::newRow("the mouse wins over joypad and menu key")
            << "Flags(3)=1;Flags(10)=1;Flags(26)=1" << "chkM88_2Op(3)" << QVariant(false)
            << "Flags(3)=0;Flags(10)=0;Flags(26)=1";
        // "None" at 44h (Flag2(0)) beats OPNA (Flags(4)), and OPNA at A8h (bit 19) beats OPN (bit
        // 18). The losing bit is cleared.
        QTest::newRow("OPNA and none at 44h: none wins") << "Flags(4)=1;Flag2(0)=1" << "optM88_3op(0)"
                                                         << QVariant(true) << "Flags(4)=0;Flag2(0)=1";
        QTest::newRow("OPN and OPNA at A8h: OPNA wins") << "Flags(18)=1;Flags(19)=1" << "optM88_2Op(19)"
                                                        << QVariant(true) << "Flags(18)=0;Flags(19)=1";
        // A PCG volume of 120 is labelled "20" (value minus 100), and a ROMEO latency of 250 is
        // labelled "250 ms".
        QTest::newRow("PCG volume 120") << "PcgVol(2)=120" << "lblM88_6Op(2)" << QVariant("20") << "PcgVol(2)=120";
        QTest::newRow("ROMEO latency 250") << "Int(0)=250" << "lblM88_7Op(0)" << QVariant("250 ms") << "Int(0)=250";
        QTest::newRow("FM98 waits") << "Long(1)=999999;Long(2)=7" << "txtM88_8Op(1)" << QVariant("999999")
                                    << "Long(1)=999999;Long(2)=7";
    }
    void whatAnUntouchedDialogStores()
    {
        QFETCH(QString, setup);
        QFETCH(QString, control);
        QFETCH(QVariant, shows);
        QFETCH(QString, expected);
        storeAll(setup);
        const QByteArray before = cfgImage();
        open();
        QCOMPARE(stateOf(d(), control), shows);
        // Cancel must leave the image as it was. The dialog is then opened again, so OK starts
        // from the stored values.
        click(d(), QStringLiteral("cmdCancel"));
        QCOMPARE(cfgImage(), before);
        open();
        click(d(), QStringLiteral("cmdOK"));
        expectAll(expected);
    }

    // A stored value that no control can show is stored back as it was
    // until the user changes that control.
    void valuesTheDialogCannotShowAreKept_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("shows");
        QTest::addColumn<QString>("change"); // the control the user changes
        QTest::addColumn<QVariant>("to");
        QTest::addColumn<QString>("expected");
        // A group with no matching button shows -1. Sliders show the nearest reachable place: 134
        // at 130, 250 at 200, mouse 0 at 1, PCG 200 at 120, latency -5 at 0. Bytes other than 0
        // and 1 leave boxes and both DIP sides unticked.
        QTest::newRow("BASIC mode 7") << "Val(0)=7" << "optM88_10Op" << QVariant(-1) << "optM88_10Op(33)" << QVariant()
                                      << "Val(0)=33";
        QTest::newRow("refresh 9") << "Val(3)=9" << "optM88_13Op" << QVariant(-1) << "optM88_13Op(1)" << QVariant()
                                   << "Val(3)=1";
        QTest::newRow("rate 10") << "Val(4)=10" << "optM88_14Op" << QVariant(-1) << "optM88_14Op(0)" << QVariant()
                                 << "Val(4)=0";
        QTest::newRow("CPU ratio 5") << "Val(7)=5" << "optM88_17Op" << QVariant(-1) << "optM88_17Op(1)" << QVariant()
                                     << "Val(7)=1";
        QTest::newRow("keyboard 2") << "Val(8)=2" << "optM88_18Op" << QVariant(-1) << "optM88_18Op(1)" << QVariant()
                                    << "Val(8)=1";
        QTest::newRow("I/O port 9") << "Val(25)=9" << "cbxM88_1Op(25)" << QVariant(-1) << "cbxM88_1Op(25)"
                                    << QVariant(2) << "Val(25)=2";
        QTest::newRow("speed 134 between steps") << "Val(2)=134" << "sldM88_1Op(2)" << QVariant(130) << "sldM88_1Op(2)"
                                                 << QVariant(150) << "Val(2)=150";
        QTest::newRow("speed 250 past the end") << "Val(2)=250" << "sldM88_1Op(2)" << QVariant(200) << "sldM88_1Op(2)"
                                                << QVariant(50) << "Val(2)=50";
        QTest::newRow("mouse 0") << "Val(6)=0" << "sldM88_1Op(6)" << QVariant(1) << "sldM88_1Op(6)" << QVariant(3)
                                 << "Val(6)=3";
        QTest::newRow("volume 0") << "Val(9)=0" << "lblM88_1Op(9)" << QVariant("Mute") << "sldM88_1Op(9)"
                                  << QVariant(70) << "Val(9)=70";
        QTest::newRow("PCG volume 200") << "PcgVol(1)=200" << "sldM88_6Op(1)" << QVariant(120) << "sldM88_6Op(1)"
                                        << QVariant(110) << "PcgVol(1)=110";
        QTest::newRow("ROMEO latency -5") << "Int(0)=-5" << "sldM88_7Op(0)" << QVariant(0) << "sldM88_7Op(0)"
                                          << QVariant(20) << "Int(0)=20";
        QTest::newRow("flag byte 2") << "Flags(7)=2" << "chkM88_2Op(7)" << QVariant(false) << "chkM88_2Op(7)"
                                     << QVariant(true) << "Flags(7)=1";
        QTest::newRow("inverted flag byte 2") << "Flag2(11)=2" << "chkM88_3Op(11)" << QVariant(false)
                                              << "chkM88_3Op(11)" << QVariant(true) << "Flag2(11)=0";
        QTest::newRow("module byte 2") << "Module(3)=2" << "chkM88_5Op(3)" << QVariant(false) << "chkM88_5Op(3)"
                                       << QVariant(true) << "Module(3)=1";
        QTest::newRow("DIP switch 2 shows neither side") << "Switch(4)=2" << "optM88_4Op(8)" << QVariant(false)
                                                         << "optM88_4Op(9)"
                                      << QVariant() << "Switch(4)=1";
        // A chip byte of 2 is not 1, so OPN is shown. Choosing OPNA at 44h stores Flags(4)=1 and
        // clears Flag2(0).
        QTest::newRow("FM chip byte 2") << "Flags(4)=2" << "optM88_2" << QVariant(true) << "optM88_2Op(4)" << QVariant()
                                        << "Flags(4)=1;Flag2(0)=0";
        // Val(20)=2 is not 0, so the box shows Val(19)+1 = 4. Typing 6 stores Val(19)=5 and
        // Val(20)=1.
        QTest::newRow("banks present 2") << "Val(19)=3;Val(20)=2" << "txtM88_1Op(19)" << QVariant("4")
                                         << "txtM88_1Op(19)" << QVariant("6") << "Val(19)=5;Val(20)=1";
        // 1234567 shows only its first six digits, "123456", yet Apply still keeps 1234567 until
        // the user types 44100.
        QTest::newRow("direct rate too long for its box")
            << "Long(0)=1234567" << "txtM88_8Op(0)" << QVariant("123456") << "txtM88_8Op(0)" << QVariant("44100")
            << "Long(0)=44100";
    }
    void valuesTheDialogCannotShowAreKept()
    {
        QFETCH(QString, setup);
        QFETCH(QString, control);
        QFETCH(QVariant, shows);
        QFETCH(QString, change);
        QFETCH(QVariant, to);
        QFETCH(QString, expected);
        storeAll(setup);
        const QByteArray before = cfgImage();
        open();
        QCOMPARE(stateOf(d(), control), shows);
        // Apply with nothing changed must leave every byte as it was, including the out-of-range
        // one.
        click(d(), QStringLiteral("cmdApply"));
        QCOMPARE(cfgImage(), before);
        setAsUser(d(), change, to);
        click(d(), QStringLiteral("cmdOK"));
        expectAll(expected);
    }

    // Numbers pasted into the boxes: stored only when they fit.
    void whatTheNumberBoxesStore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("shows");
        // Empty boxes fall back: clock 1, buffer 5 (shown as 50), cut-off and order 1, FM98
        // latency and waits 0, and the direct rate 22050. Text that is no number keeps the value
        // loaded.
        QTest::newRow("clock empty") << "txtM88_1Op(1)" << "" << "Val(1)" << qint64(1) << "1";
        QTest::newRow("clock 200 fits its byte") << "txtM88_1Op(1)" << "200" << "Val(1)" << qint64(200) << "200";
        // 300 does not fit the clock's byte, so the loaded 4 is kept and shown.
        QTest::newRow("clock 300 does not") << "txtM88_1Op(1)" << "300" << "Val(1)" << qint64(4) << "4";
        QTest::newRow("clock no number") << "txtM88_1Op(1)" << "4a" << "Val(1)" << qint64(4) << "4";
        // The buffer box is in milliseconds and stores tenths, truncated: 205 stores 20 and shows
        // 200, 9 stores 0, and 2559 stores 255 and shows 2550. 2560 would need 256, so the loaded
        // 20 is kept, as it is for -5.
        QTest::newRow("buffer 205 ms") << "txtM88_1Op(5)" << "205" << "Val(5)" << qint64(20) << "200";
        QTest::newRow("buffer 9 ms") << "txtM88_1Op(5)" << "9" << "Val(5)" << qint64(0) << "0";
        QTest::newRow("buffer empty") << "txtM88_1Op(5)" << "" << "Val(5)" << qint64(5) << "50";
        QTest::newRow("buffer 2559 ms") << "txtM88_1Op(5)" << "2559" << "Val(5)" << qint64(255) << "2550";
        QTest::newRow("buffer 2560 ms does not fit") << "txtM88_1Op(5)" << "2560" << "Val(5)" << qint64(20) << "200";
        QTest::newRow("buffer -5 ms") << "txtM88_1Op(5)" << "-5" << "Val(5)" << qint64(20) << "200";
        QTest::newRow("cut-off empty") << "txtM88_1Op(21)" << "" << "Val(21)" << qint64(1) << "1";
        QTest::newRow("cut-off 99 fits") << "txtM88_1Op(21)" << "99" << "Val(21)" << qint64(99) << "99";
        QTest::newRow("order empty") << "txtM88_1Op(22)" << "" << "Val(22)" << qint64(1) << "1";
        QTest::newRow("FM98 latency empty") << "txtM88_7Op(1)" << "" << "Int(1)" << qint64(0) << "0";
        QTest::newRow("FM98 latency 999") << "txtM88_7Op(1)" << "999" << "Int(1)" << qint64(999) << "999";
        QTest::newRow("direct rate empty") << "txtM88_8Op(0)" << "" << "Long(0)" << qint64(22050) << "22050";
        QTest::newRow("direct rate 999999") << "txtM88_8Op(0)" << "999999" << "Long(0)" << qint64(999999) << "999999";
        QTest::newRow("FM wait empty") << "txtM88_8Op(1)" << "" << "Long(1)" << qint64(0) << "0";
        QTest::newRow("DRAM wait empty") << "txtM88_8Op(2)" << "" << "Long(2)" << qint64(0) << "0";
        QTest::newRow("DRAM wait no number") << "txtM88_8Op(2)" << "1 2" << "Long(2)" << qint64(0) << "0";
    }
    void whatTheNumberBoxesStore()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(qint64, stored);
        QFETCH(QString, shows);
        open();
        QLineEdit* e = box(name);
        // Pasted, so the key filter never sees the text.
        pasteInto(e, text);
        click(d(), QStringLiteral("cmdApply"));
        // ::stored is the file's reader; the plain name would be the row's column.
        QCOMPARE(::stored(value), stored);
        QCOMPARE(e->text(), shows);
    }

    void typing_data()
    {
        typingColumns();
        // Upper bounds while typing: cut-off 24, order 16, clock 100, banks 256, FM98 latency 500,
        // and direct rate 110932. The buffer takes four digits at most and the FM wait six.
        QTest::newRow("cut-off 3 then 0 (30 > 24)") << "txtM88_1Op(21)" << "" << false << "30" << "3";
        QTest::newRow("cut-off 2 then 4") << "txtM88_1Op(21)" << "" << false << "24" << "24";
        QTest::newRow("order 1 then 7 (17 > 16)") << "txtM88_1Op(22)" << "" << false << "17" << "1";
        QTest::newRow("buffer 1000, then no more") << "txtM88_1Op(5)" << "" << false << "10000" << "1000";
        QTest::newRow("clock 101 cannot be typed") << "txtM88_1Op(1)" << "" << false << "101" << "10";
        // Selected "20" plus "5" is tested as "205", which is over 100, so the key is refused.
        QTest::newRow("clock 20 selected, 5 is tested as 205") << "txtM88_1Op(1)" << "20" << true << "5" << "20";
        QTest::newRow("banks 256") << "txtM88_1Op(19)" << "" << false << "256" << "256";
        QTest::newRow("banks 257 cannot be typed") << "txtM88_1Op(19)" << "" << false << "257" << "25";
        QTest::newRow("FM98 latency 501 cannot be typed") << "txtM88_7Op(1)" << "" << false << "501" << "50";
        QTest::newRow("direct rate 110932") << "txtM88_8Op(0)" << "" << false << "110932" << "110932";
        QTest::newRow("direct rate 110933 cannot be typed") << "txtM88_8Op(0)" << "" << false << "110933" << "11093";
        QTest::newRow("FM wait six nines, no seventh") << "txtM88_8Op(1)" << "" << false << "9999999" << "999999";
        // Only digits pass. Letters, signs, dots and spaces leave "12" as it was.
        QTest::newRow("letters and signs do nothing") << "txtM88_8Op(2)" << "12" << false << "a-. +" << "12";
    }
    void typing()
    {
        open();
        // Usable and shown: the filter boxes with LPF on, the direct rate
        // with "直指定".
        tick(d(), QStringLiteral("chkM88_3Op(10)"));
        ctl<QRadioButton>(d(), QStringLiteral("optM88_14Op(9)"))->click();
        // The box's page is shown so it can take focus and keys.
        QFETCH(QString, box);
        QVERIFY(showPageOf(d(), this->box(box)));
        typeTheRow(d());
        // Backspace is checked only after a row that passed.
        if (!QTest::currentTestFailed())
            backspaceAfterTheRow(d());
    }

    void upDowns_data()
    {
        // upDownColumns() gives the columns: the up-down, its box, the starting text, the signed
        // number of steps, and the text after.
        upDownColumns();
        QTest::newRow("clock stops at 100") << "udnM88_1Op(1)" << "txtM88_1Op(1)" << "99" << 2 << "100";
        QTest::newRow("clock stops at 0") << "udnM88_1Op(1)" << "txtM88_1Op(1)" << "1" << -2 << "0";
        QTest::newRow("buffer by 10") << "udnM88_1Op(5)" << "txtM88_1Op(5)" << "200" << 3 << "230";
        // A buffer below 50 is taken as 50 before stepping by 10, so 5 goes to 60.
        QTest::newRow("buffer from below 50") << "udnM88_1Op(5)" << "txtM88_1Op(5)" << "5" << 1 << "60";
        QTest::newRow("buffer stops at 1000") << "udnM88_1Op(5)" << "txtM88_1Op(5)" << "990" << 2 << "1000";
        QTest::newRow("banks stop at 256") << "udnM88_1Op(19)" << "txtM88_1Op(19)" << "255" << 2 << "256";
        QTest::newRow("FM98 latency stops at 500") << "udnM88_7Op(1)" << "txtM88_7Op(1)" << "499" << 3 << "500";
        QTest::newRow("direct rate by 100") << "udnM88_8Op(0)" << "txtM88_8Op(0)" << "22050" << 1 << "22150";
        // The last step is cut at the top, so 110900 + 100 stops at 110932.
        QTest::newRow("direct rate stops at 110932") << "udnM88_8Op(0)" << "txtM88_8Op(0)" << "110900" << 1
                                                     << "110932";
        QTest::newRow("FM wait by 10") << "udnM88_8Op(1)" << "txtM88_8Op(1)" << "0" << 2 << "20";
        QTest::newRow("DRAM wait stops at 999999") << "udnM88_8Op(2)" << "txtM88_8Op(2)" << "999995" << 1
                                                   << "999999";
    }
    void upDowns()
    {
        storeAll(QStringLiteral("Val(4)=9")); // the direct rate usable
        stepTheRow(open());
    }

    // The bank box stands for M88Val(19) (banks - 1) and (20) (any banks).
    void theBankBox_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("expected");
        // The label shows 32 KB a bank. 0 or empty shows "Nothing" and clears Val(20), while
        // Val(19) keeps its count. 999 is past the 256 that fit, so neither byte changes, though
        // the label still reads 31968 KB.
        QTest::newRow("4 banks") << "Val(19)=3;Val(20)=1" << "4" << "128 KB" << "Val(19)=3;Val(20)=1";
        QTest::newRow("1 bank") << "Val(19)=3;Val(20)=1" << "1" << "32 KB" << "Val(19)=0;Val(20)=1";
        QTest::newRow("256 banks") << "Val(19)=3;Val(20)=1" << "256" << "8192 KB" << "Val(19)=255;Val(20)=1";
        QTest::newRow("0: none, the count kept") << "Val(19)=3;Val(20)=1" << "0" << "Nothing" << "Val(19)=3;Val(20)=0";
        QTest::newRow("empty: none, the count kept") << "Val(19)=3;Val(20)=1" << "" << "Nothing"
                                                     << "Val(19)=3;Val(20)=0";
        QTest::newRow("from none to 5") << "Val(19)=3;Val(20)=0" << "5" << "160 KB" << "Val(19)=4;Val(20)=1";
        QTest::newRow("999 (pasted) keeps both") << "Val(19)=3;Val(20)=1" << "999" << "31968 KB"
                                                 << "Val(19)=3;Val(20)=1";
        QTest::newRow("no number keeps both") << "Val(19)=7;Val(20)=0" << "x" << "Nothing" << "Val(19)=7;Val(20)=0";
    }
    void theBankBox()
    {
        QFETCH(QString, setup);
        QFETCH(QString, text);
        QFETCH(QString, size);
        QFETCH(QString, expected);
        storeAll(setup);
        open();
        QLineEdit* banks = box(QStringLiteral("txtM88_1Op(19)"));
        banks->setText(text);
        QCOMPARE(label(QStringLiteral("lblM88_1Op(19)")), size);
        click(d(), QStringLiteral("cmdApply"));
        expectAll(expected);
        // A text that was not stored gives way to what is.
        const QString shows = stored(QStringLiteral("Val(20)")) == 0 ? QStringLiteral("0")
                                                                     : QString::number(stored(QStringLiteral("Val(19)")) + 1);
        // After Apply, a box with any other text shows Val(19)+1, or "0" with no banks. So "999"
        // becomes "4" and "x" becomes "0", while empty and "0" stay as typed.
        if (text.isEmpty() || text == u"0")
            QCOMPARE(banks->text(), text);
        else
            QCOMPARE(banks->text(), shows);
    }

    void theSpeedGoesInStepsOfTen_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("position");
        // The speed snaps to the nearest ten, with halves going up: 134 to 130, 135 to 140, 24 to
        // 20, 25 to 30, and 196 to 200.
        QTest::newRow("134") << 134 << 130;
        QTest::newRow("135") << 135 << 140;
        QTest::newRow("24") << 24 << 20;
        QTest::newRow("25") << 25 << 30;
        QTest::newRow("196") << 196 << 200;
        QTest::newRow("20") << 20 << 20;
    }
    void theSpeedGoesInStepsOfTen()
    {
        QFETCH(int, dragged);
        QFETCH(int, position);
        open();
        QSlider* speed = slider(QStringLiteral("sldM88_1Op(2)"));
        // Pressed, moved and released like a drag. The value and label are checked after the
        // release.
        speed->setSliderDown(true);
        speed->setSliderPosition(dragged);
        speed->setSliderDown(false);
        QCOMPARE(speed->value(), position);
        QCOMPARE(label(QStringLiteral("lblM88_12Op(1)")), QString::number(position) + u'%');
        click(d(), QStringLiteral("cmdOK"));
        QCOMPARE(stored(QStringLiteral("Val(2)")), position);
    }

    void theValueLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("labelName");
        QTest::addColumn<QString>("text");
        // Volume labels print value minus 100, with 60 as "Mute": 61 gives "-39" and 120 gives
        // "20".
        QTest::newRow("volume at 60") << "sldM88_1Op(9)" << 60 << "lblM88_1Op(9)" << "Mute";
        QTest::newRow("volume at 61") << "sldM88_1Op(12)" << 61 << "lblM88_1Op(12)" << "-39";
        QTest::newRow("volume at 120") << "sldM88_1Op(18)" << 120 << "lblM88_1Op(18)" << "20";
        QTest::newRow("PCG volume at 60") << "sldM88_6Op(0)" << 60 << "lblM88_6Op(0)" << "Mute";
        QTest::newRow("PCG volume at 99") << "sldM88_6Op(2)" << 99 << "lblM88_6Op(2)" << "-1";
        QTest::newRow("ROMEO latency at 250") << "sldM88_7Op(0)" << 250 << "lblM88_7Op(0)" << "250 ms";
        QTest::newRow("ROMEO latency at 0") << "sldM88_7Op(0)" << 0 << "lblM88_7Op(0)" << "0 ms";
        QTest::newRow("speed at 70") << "sldM88_1Op(2)" << 70 << "lblM88_12Op(1)" << "70%";
    }
    void theValueLabels()
    {
        QFETCH(QString, name);
        QFETCH(int, value);
        QFETCH(QString, labelName);
        QFETCH(QString, text);
        open();
        slider(name)->setValue(value);
        QCOMPARE(label(labelName), text);
    }

    void theSlidersRanges()
    {
        open();
        struct Range {
            const char* name;
            int low, high, small, large;
        };
        // Speed runs 20 to 200 in tens, mouse 1 to 10 with a page of 4, the volumes 60 to 120 with
        // a page of 5, and ROMEO latency 0 to 500.
        for (const Range& r : {Range{"sldM88_1Op(2)", 20, 200, 10, 10}, Range{"sldM88_1Op(6)", 1, 10, 1, 4},
                               Range{"sldM88_1Op(9)", 60, 120, 1, 5}, Range{"sldM88_1Op(18)", 60, 120, 1, 5},
                               Range{"sldM88_6Op(1)", 60, 120, 1, 5}, Range{"sldM88_7Op(0)", 0, 500, 1, 5}}) {
            QSlider* s = slider(QLatin1String(r.name));
            QCOMPARE(s->minimum(), r.low);
            QCOMPARE(s->maximum(), r.high);
            QCOMPARE(s->singleStep(), r.small);
            QCOMPARE(s->pageStep(), r.large);
        }
        // A real key on the focused slider steps it.
        QSlider* fm = slider(QStringLiteral("sldM88_1Op(9)"));
        QVERIFY(showPageOf(d(), fm));
        // PageUp adds the page step: 100 + 5 = 105, labelled "5".
        QTest::keyClick(focusOn(fm), Qt::Key_PageUp);
        QCOMPARE(fm->value(), 105);
        QCOMPARE(label(QStringLiteral("lblM88_1Op(9)")), QStringLiteral("5"));
    }

    void theResetButtonsSetOnlyTheSliders()
    {
        open();
        // All ten sound sliders are first moved off their standard 100, so each reset shows which
        // ones it covers.
        for (int i = 9; i <= 18; ++i)
            slider(QStringLiteral("sldM88_1Op(%1)").arg(i))->setValue(70);
        const QByteArray before = cfgImage();
        // cmdR_Sound(13) puts sliders 13 to 18 back to 100 and leaves 9 to 12. cmdR_Sound(9) then
        // puts all ten back. Neither button stores anything.
        click(d(), QStringLiteral("cmdR_Sound(13)"));
        for (int i = 9; i <= 18; ++i)
            QCOMPARE(slider(QStringLiteral("sldM88_1Op(%1)").arg(i))->value(), i >= 13 ? 100 : 70);
        QCOMPARE(label(QStringLiteral("lblM88_1Op(13)")), QStringLiteral("0"));
        QCOMPARE(cfgImage(), before);
        click(d(), QStringLiteral("cmdR_Sound(9)"));
        for (int i = 9; i <= 18; ++i)
            QCOMPARE(slider(QStringLiteral("sldM88_1Op(%1)").arg(i))->value(), 100);
        QCOMPARE(cfgImage(), before);
        click(d(), QStringLiteral("cmdCancel"));
        QCOMPARE(cfgImage(), before);
    }

    void theDirectRateIsUsableOnlyWithItsOption()
    {
        open();
        // The four direct-rate controls follow button 9. Text typed into the box stays when
        // another rate is chosen, and OK stores it in Long(0) beside the new rate code 0.
        const QStringList direct{"lblM88_81Op(0)", "lblM88_82Op(0)", "txtM88_8Op(0)", "udnM88_8Op(0)"};
        const auto usable = [&](bool expected) {
            for (const QString& name : direct)
                QVERIFY2(inUse(name) == expected, qPrintable(name));
        };
        usable(false);
        ctl<QRadioButton>(d(), QStringLiteral("optM88_14Op(9)"))->click();
        usable(true);
        box(QStringLiteral("txtM88_8Op(0)"))->setText(QStringLiteral("32000"));
        ctl<QRadioButton>(d(), QStringLiteral("optM88_14Op(0)"))->click();
        usable(false);
        QCOMPARE(box(QStringLiteral("txtM88_8Op(0)"))->text(), QStringLiteral("32000"));
        click(d(), QStringLiteral("cmdOK"));
        expectAll(QStringLiteral("Val(4)=0;Long(0)=32000"));
    }

    // M88Flags and M88Flag2: each box's byte, direct or inverted.
    void theFlagBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("inverted");
        // Inverted boxes are Flags bits 0, 14 and 21 and Flag2 bit 11. They show ticked for a
        // stored 0.
        for (int bit : {0, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 17, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30})
            QTest::addRow("Flags(%d)", bit) << QStringLiteral("chkM88_2Op(%1)").arg(bit)
                                            << QStringLiteral("Flags(%1)").arg(bit)
                                            << (bit == 0 || bit == 14 || bit == 21);
        for (int bit : {1, 5, 6, 7, 8, 9, 10, 11, 12})
            QTest::addRow("Flag2(%d)", bit) << QStringLiteral("chkM88_3Op(%1)").arg(bit)
                                            << QStringLiteral("Flag2(%1)").arg(bit) << (bit == 11);
    }
    void theFlagBoxes()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, inverted);
        // Both bytes are tried. Clearing every flag first keeps the coupling rules from moving the
        // box, and toggling the box must store the other byte.
        for (int byte : {0, 1}) {
            Cfg.DefEmuOpt88.M88Flags.fill(0);
            Cfg.DefEmuOpt88.M88Flag2.fill(0);
            storeAll(QStringLiteral("%1=%2").arg(value).arg(byte));
            open();
            auto* b = ctl<QCheckBox>(d(), name);
            QCOMPARE(b->isChecked(), inverted ? byte == 0 : byte == 1);
            b->setChecked(!b->isChecked());
            click(d(), QStringLiteral("cmdOK"));
            QCOMPARE(stored(value), qint64(1 - byte));
        }
    }

    void theDirectoryIsAlwaysRemembered()
    {
        // The directory box shows ticked and greyed for a stored 0. Cancel keeps the 0, and OK
        // with nothing touched stores 1.
        storeAll(QStringLiteral("Flags(1)=0"));
        open();
        QVERIFY(ticked(QStringLiteral("chkM88_2Op(1)")));
        QVERIFY(!inUse(QStringLiteral("chkM88_2Op(1)")));
        click(d(), QStringLiteral("cmdCancel"));
        QCOMPARE(stored(QStringLiteral("Flags(1)")), 0);
        open();
        click(d(), QStringLiteral("cmdOK"));
        QCOMPARE(stored(QStringLiteral("Flags(1)")), 1);
    }

    // The rules that couple the flag boxes, run by clicks.
    void theFlagRules_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("ticked");  // of the boxes below
        QTest::addColumn<QStringList>("disabled"); // of the controls below
        QTest::addColumn<QString>("expected");
        // speed lists what 速度調整省略 greys, clock what 全力駆動 greys, and idle what is greyed as loaded.
        const QStringList speed{"lblM88_12Op(0)", "lblM88_12Op(1)", "sldM88_1Op(2)"};
        const QStringList clock{"txtM88_1Op(1)", "udnM88_1Op(1)"};
        const QStringList idle{"chkM88_2Op(13)", "chkM88_2Op(27)", "txtM88_1Op(21)", "txtM88_1Op(22)"};
        QTest::newRow("as loaded") << "" << QStringList{} << QStringList{} << idle << "";
        // Ticking 全力駆動 (bit 2) greys the clock, and OK stores bit 9 as 0.
        QTest::newRow("全力駆動 greys the clock") << "" << QStringList{"chkM88_2Op(2)"} << QStringList{"chkM88_2Op(2)"}
                                               << idle + clock << "Flags(2)=1;Flags(9)=0";
        QTest::newRow("全力駆動 off again") << "Flags(2)=1" << QStringList{"chkM88_2Op(2)"} << QStringList{} << idle
                                          << "Flags(2)=0";
        // The two speed boxes exclude each other: the later click unticks the other. 速度調整省略 greys
        // the speed slider and labels, and 全力駆動 greys the clock.
        QTest::newRow("速度調整省略 unticks 全力駆動")
            << "" << QStringList{"chkM88_2Op(2)", "chkM88_2Op(9)"} << QStringList{"chkM88_2Op(9)"} << idle + speed
            << "Flags(2)=0;Flags(9)=1";
        QTest::newRow("全力駆動 unticks 速度調整省略")
            << "Flags(9)=1" << QStringList{"chkM88_2Op(2)"} << QStringList{"chkM88_2Op(2)"} << idle + clock
            << "Flags(2)=1;Flags(9)=0";
        QTest::newRow("stored both: 速度調整省略") << "Flags(2)=1;Flags(9)=1" << QStringList{} << QStringList{"chkM88_2Op(9)"}
                                             << idle + speed << "Flags(2)=0;Flags(9)=1";
        // The joypad makes chkM88_2Op(13) usable. The mouse makes chkM88_2Op(27) usable and
        // unticks the joypad and the menu key, and either of those unticks the mouse in turn.
        QTest::newRow("the joypad enables its buttons")
            << "" << QStringList{"chkM88_2Op(3)"} << QStringList{"chkM88_2Op(3)"}
            << QStringList{"chkM88_2Op(27)", "txtM88_1Op(21)", "txtM88_1Op(22)"} << "Flags(3)=1";
        QTest::newRow("the mouse unticks joypad and menu key")
            << "" << QStringList{"chkM88_2Op(3)", "chkM88_2Op(10)", "chkM88_2Op(26)"} << QStringList{"chkM88_2Op(26)"}
            << QStringList{"chkM88_2Op(13)", "txtM88_1Op(21)", "txtM88_1Op(22)"}
            << "Flags(3)=0;Flags(10)=0;Flags(26)=1";
        QTest::newRow("the joypad unticks the mouse")
            << "Flags(26)=1" << QStringList{"chkM88_2Op(3)"} << QStringList{"chkM88_2Op(3)"}
            << QStringList{"chkM88_2Op(27)", "txtM88_1Op(21)", "txtM88_1Op(22)"} << "Flags(3)=1;Flags(26)=0";
        QTest::newRow("the menu key unticks the mouse")
            << "Flags(26)=1" << QStringList{"chkM88_2Op(10)"} << QStringList{"chkM88_2Op(10)"} << idle
            << "Flags(10)=1;Flags(26)=0";
        QTest::newRow("stored joypad, menu key and mouse: the mouse")
            << "Flags(3)=1;Flags(10)=1;Flags(26)=1" << QStringList{} << QStringList{"chkM88_2Op(26)"}
            << QStringList{"chkM88_2Op(13)", "txtM88_1Op(21)", "txtM88_1Op(22)"}
            << "Flags(3)=0;Flags(10)=0;Flags(26)=1";
        // Unticking the joypad greys chkM88_2Op(13), but its stored 1 is kept.
        QTest::newRow("a greyed box keeps its tick")
            << "Flags(3)=1;Flags(13)=1" << QStringList{"chkM88_2Op(3)"} << QStringList{"chkM88_2Op(13)"} << idle
            << "Flags(3)=0;Flags(13)=1";
        // LPF makes the cut-off and order boxes usable, and OK stores the shown 8 and 4.
        QTest::newRow("LPF enables the filter boxes")
            << "" << QStringList{"chkM88_3Op(10)"} << QStringList{} << QStringList{"chkM88_2Op(13)", "chkM88_2Op(27)"}
            << "Flag2(10)=1;Val(21)=8;Val(22)=4";
    }
    void theFlagRules()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, disabled);
        QFETCH(QString, expected);
        storeAll(setup);
        open();
        for (const QString& name : clicks) {
            auto* b = ctl<QCheckBox>(d(), name);
            QVERIFY(showPageOf(d(), b));
            // Real clicks inside the box, after its page is shown, so the dialog's own handlers
            // run the rules.
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        }
        // Only these seven boxes are checked for a tick, against the row's list.
        for (const char* name : {"chkM88_2Op(2)", "chkM88_2Op(3)", "chkM88_2Op(9)", "chkM88_2Op(10)", "chkM88_2Op(13)",
                                 "chkM88_2Op(26)", "chkM88_2Op(27)"})
            QVERIFY2(this->ticked(QLatin1String(name)) == ticked.contains(QLatin1String(name)), name);
        // inUse must be false for exactly the controls the row lists.
        for (const char* name : {"txtM88_1Op(1)", "udnM88_1Op(1)", "lblM88_12Op(0)", "lblM88_12Op(1)", "sldM88_1Op(2)",
                                 "chkM88_2Op(13)", "chkM88_2Op(27)", "txtM88_1Op(21)", "txtM88_1Op(22)"})
            QVERIFY2(inUse(QLatin1String(name)) != disabled.contains(QLatin1String(name)), name);
        // Numbers stay whatever the rules do.
        QCOMPARE(box(QStringLiteral("txtM88_1Op(1)"))->text(), QStringLiteral("4"));
        click(d(), QStringLiteral("cmdOK"));
        expectAll(expected);
    }
    // The two FM chips: one choice each, kept as bits of their own.
    void theFmChips_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("shown44");
        QTest::addColumn<QString>("shownA8");
        QTest::addColumn<QString>("choose"); // "" for none
        QTest::addColumn<QString>("expected");
        // At 44h, optM88_2 is OPN with Flags(4) and Flag2(0) both 0, optM88_2Op(4) sets Flags(4),
        // and optM88_3op(0) sets Flag2(0). At A8h, optM88_2Op(18) and (19) set their own bits, and
        // optM88_21 clears both.
        QTest::newRow("OPN and none") << "" << "optM88_2" << "optM88_21" << ""
                                      << "Flags(4)=0;Flag2(0)=0;Flags(18)=0;Flags(19)=0";
        QTest::newRow("OPNA at 44h") << "Flags(4)=1" << "optM88_2Op(4)" << "optM88_21" << "" << "Flags(4)=1;Flag2(0)=0";
        QTest::newRow("none at 44h chosen") << "Flags(4)=1" << "optM88_2Op(4)" << "optM88_21" << "optM88_3op(0)"
                                            << "Flags(4)=0;Flag2(0)=1";
        QTest::newRow("OPN at 44h chosen") << "Flag2(0)=1" << "optM88_3op(0)" << "optM88_21" << "optM88_2"
                                           << "Flags(4)=0;Flag2(0)=0";
        QTest::newRow("OPN at A8h") << "Flags(18)=1" << "optM88_2" << "optM88_2Op(18)" << ""
                                    << "Flags(18)=1;Flags(19)=0";
        QTest::newRow("OPNA at A8h chosen") << "Flags(18)=1" << "optM88_2" << "optM88_2Op(18)" << "optM88_2Op(19)"
                                            << "Flags(18)=0;Flags(19)=1";
        QTest::newRow("none at A8h chosen") << "Flags(19)=1" << "optM88_2" << "optM88_2Op(19)" << "optM88_21"
                                            << "Flags(18)=0;Flags(19)=0";
    }
    void theFmChips()
    {
        QFETCH(QString, setup);
        QFETCH(QString, shown44);
        QFETCH(QString, shownA8);
        QFETCH(QString, choose);
        QFETCH(QString, expected);
        storeAll(setup);
        open();
        // In each group of three, exactly the button the row names must be checked.
        for (const QString& group : {QStringLiteral("optM88_2,optM88_2Op(4),optM88_3op(0)"),
                                     QStringLiteral("optM88_2Op(18),optM88_2Op(19),optM88_21")})
            for (const QString& name : group.split(u','))
                QVERIFY2(ctl<QRadioButton>(d(), name)->isChecked() == (name == shown44 || name == shownA8),
                         qPrintable(name));
        if (!choose.isEmpty())
            ctl<QRadioButton>(d(), choose)->click();
        click(d(), QStringLiteral("cmdOK"));
        expectAll(expected);
    }

    void theDipSwitches()
    {
        // The factory switches: 0, 2, 5, 8, 9, 10 on.
        open();
        // Switch k has the buttons optM88_4Op(2k) for 0 and optM88_4Op(2k+1) for 1, so factory[k]
        // picks the checked side.
        const QList<int> factory{1, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0};
        for (int k = 0; k < 12; ++k) {
            const auto side = [&](int value) {
                return ctl<QRadioButton>(d(), QStringLiteral("optM88_4Op(%1)").arg(2 * k + value))->isChecked();
            };
            QCOMPARE(side(factory[k]), true);
            QCOMPARE(side(1 - factory[k]), false);
        }
        // A click on a switch's other side stores it; the others stay.
        ctl<QRadioButton>(d(), QStringLiteral("optM88_4Op(3)"))->click();
        // Button 3 turns switch 1 to 1, and button 20 turns switch 10 to 0.
        ctl<QRadioButton>(d(), QStringLiteral("optM88_4Op(20)"))->click();
        click(d(), QStringLiteral("cmdOK"));
        for (int k = 0; k < 12; ++k)
            QCOMPARE(int(Cfg.DefEmuOpt88.M88Switch[size_t(k)]), k == 1 ? 1 : k == 10 ? 0 : factory[k]);
    }

    void dfaultResetsTheSwitches_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("ok");
        QTest::newRow("all off, OK") << 0 << true;
        QTest::newRow("all on, OK") << 1 << true;
        QTest::newRow("all off, Cancel") << 0 << false;
    }
    void dfaultResetsTheSwitches()
    {
        QFETCH(int, before);
        QFETCH(bool, ok);
        // The switches are filled all off or all on. After Dfault, OK stores the factory pattern
        // from either, and Cancel keeps the fill.
        Cfg.DefEmuOpt88.M88Switch.fill(u8(before));
        open();
        // Dfault is on page 5, shown before the real click.
        QVERIFY(showPageOf(d(), ctl<QWidget>(d(), QStringLiteral("cmdDefault"))));
        QTest::mouseClick(ctl<QPushButton>(d(), QStringLiteral("cmdDefault")), Qt::LeftButton);
        click(d(), ok ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"));
        const std::array<u8, 12> reset{1, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0};
        std::array<u8, 12> unchanged{};
        unchanged.fill(u8(before));
        QCOMPARE(Cfg.DefEmuOpt88.M88Switch, ok ? reset : unchanged);
    }

    void theModules()
    {
        // There are twenty module bytes but only eight boxes. Bytes 8 to 19 hold their own index
        // and must come back unchanged, while unticking box 7 stores 0.
        for (int p = 0; p < 20; ++p)
            Cfg.DefEmuOpt88.M88Module[size_t(p)] = u8(p < 8 ? 1 : p);
        open();
        for (int p = 0; p < 8; ++p)
            QVERIFY(ticked(QStringLiteral("chkM88_5Op(%1)").arg(p)));
        // No box exists past chkM88_5Op(7).
        QVERIFY(!d()->findChild<QCheckBox*>(QStringLiteral("chkM88_5Op(8)")));
        userSet(d(), QStringLiteral("chkM88_5Op(7)"), false);
        click(d(), QStringLiteral("cmdOK"));
        for (int p = 0; p < 20; ++p)
            QCOMPARE(int(Cfg.DefEmuOpt88.M88Module[size_t(p)]), p < 7 ? 1 : p == 7 ? 0 : p);
    }

    // From the dialog's controls, with real keys and clicks where a user
    // would use them, to the M88.INI of a title's run.
    void whatM88GetsFromTheDialog()
    {
        frmM88Op* dlg = open(1);
        auto* tabs = ctl<QTabBar>(dlg, QStringLiteral("tbsOptions"));
        // Selects all and clears with Backspace, then types the keys through the filter as a user
        // would.
        const auto keysInto = [&](const QString& name, const QString& keys) {
            QLineEdit* e = box(name);
            QVERIFY(showPageOf(dlg, e));
            e->selectAll();
            QTest::keyClick(focusOn(e), Qt::Key_Backspace);
            QTest::keyClicks(focusOn(e), keys);
        };
        const auto clickOn = [&](const QString& name) {
            auto* b = ctl<QAbstractButton>(dlg, name);
            QVERIFY(showPageOf(dlg, b));
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        };
        // Page モード: 8 banks, the PCG sound module.
        keysInto(QStringLiteral("txtM88_1Op(19)"), QStringLiteral("8"));
        clickOn(QStringLiteral("chkM88_5Op(4)"));
        // Page CPU: 全力駆動 (Flags bit 2), the speed one step up.
        clickOn(QStringLiteral("chkM88_2Op(2)"));
        // The speed slider's page step is 10, so 100 becomes 110, and the ini reads Speed=1100.
        QTest::keyClick(focusOn(slider(QStringLiteral("sldM88_1Op(2)"))), Qt::Key_PageUp);
        // Page 音: the rate given directly, a buffer of 300 ms, the CMD SING
        // box off (Flags bit 14 set).
        clickOn(QStringLiteral("optM88_14Op(9)"));
        keysInto(QStringLiteral("txtM88_8Op(0)"), QStringLiteral("32000"));
        keysInto(QStringLiteral("txtM88_1Op(5)"), QStringLiteral("300"));
        clickOn(QStringLiteral("chkM88_2Op(14)"));
        // Page 音量: FM one large step up, rim shot one down.
        QVERIFY(showPageOf(dlg, slider(QStringLiteral("sldM88_1Op(9)"))));
        // FM goes 100 + 5 = 105 and rim shot 100 - 5 = 95. Both sliders are on the page just
        // shown.
        QTest::keyClick(focusOn(slider(QStringLiteral("sldM88_1Op(9)"))), Qt::Key_PageUp);
        QTest::keyClick(focusOn(slider(QStringLiteral("sldM88_1Op(18)"))), Qt::Key_PageDown);
        // Page DIP-SW: 40 characters a line (switch 1 on).
        clickOn(QStringLiteral("optM88_4Op(3)"));
        // Page PCG: the first volume at its top.
        QVERIFY(showPageOf(dlg, slider(QStringLiteral("sldM88_6Op(0)"))));
        // End puts the first PCG volume at 120, the top of its range. Tab index 9 shows the PCG
        // page was the last one shown.
        QTest::keyClick(focusOn(slider(QStringLiteral("sldM88_6Op(0)"))), Qt::Key_End);
        QCOMPARE(tabs->currentIndex(), 9);
        click(dlg, QStringLiteral("cmdOK"));

        const BuiltText ini =
            MakeM88Ini(CurEmuOpt88, {QStringLiteral("Z:\\emu\\m88"), QStringLiteral("Z:\\tmp\\TESSBOOT")});
        QVERIFY(ini.ok());
        // ERAMBank=8 is the typed bank count, Sound=32000 the direct rate, VolumeFM=105 and
        // VolumeRIM=95 the stepped sliders, and Volume0=120 the PCG slider at its top.
        const QStringList lines{
            "[M88p2 for Windows]", "BIOSPath=Z:\\emu\\m88", "Directory=Z:\\tmp\\TESSBOOT",
            // 3 (bits 0, 1) + 4 (全力駆動) + 16384 (CMD SING off)
            "Flags=16391", "Flag2=0", "CPUClock=40", "Speed=1100", "RefreshTiming=3", "BASICMode=49", "Sound=32000",
            // 1829 + 2 (switch 1)
            "Switches=1831", "SoundBuffer=300", "MouseSensibility=4", "CPUMode=2", "KeyboardType=0", "ROMEOLatency=100",
            "ERAMBank=8", "LPFCutoff=8000", "LPFOrder=4", "VolumeFM=105", "VolumeSSG=100", "VolumeADPCM=100",
            "VolumeRhythm=100", "VolumeBD=100", "VolumeSD=100", "VolumeTOP=100", "VolumeHH=100", "VolumeTOM=100",
            "VolumeRIM=95", "", "[PCG_SOUND]", "Volume0=120", "Volume1=100", "Volume2=100"};
        QCOMPARE(ini.text, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        // The defaults were not touched.
        QCOMPARE(MakeM88Ini(Cfg.DefEmuOpt88, {}).text.contains(QStringLiteral("Flags=3\r\n")), true);
    }

    void theFm98ModuleInTheIni()
    {
        frmM88Op* dlg = open(1);
        userSet(dlg, QStringLiteral("chkM88_5Op(7)"), true);
        // The port list's index 3 is written as IOPORT=3.
        userSet(dlg, QStringLiteral("cbxM88_1Op(25)"), 3);
        userSet(dlg, QStringLiteral("chkM88_1Op(26)"), true);
        setText(dlg, QStringLiteral("txtM88_7Op(1)"), QStringLiteral("120"));
        setText(dlg, QStringLiteral("txtM88_8Op(1)"), QStringLiteral("40"));
        setText(dlg, QStringLiteral("txtM88_8Op(2)"), QStringLiteral("9"));
        click(dlg, QStringLiteral("cmdOK"));
        const QString ini = MakeM88Ini(CurEmuOpt88, {}).text;
        QVERIFY2(ini.endsWith(QStringLiteral("\r\n[FM98]\r\nLATENCY=120\r\nIOPORT=3\r\nFMWAIT=40\r\nUSE_DRAM=1\r\n"
                                             "DRAM_WAIT=9\r\nUSE_0AXH=0\r\n")),
                 qPrintable(ini));
        // With the FM98 module on, the FM, SSG and ADPCM volumes are written as 0 rather than from
        // their sliders.
        QVERIFY2(ini.contains(QStringLiteral("VolumeFM=0\r\nVolumeSSG=0\r\nVolumeADPCM=0\r\n")), qPrintable(ini));
    }
};

QTEST_MAIN(FrmM88OpTest)
#include "frmm88op_test.moc"

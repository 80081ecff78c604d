// Every registered option dialog, opened as the program opens it (the
// registry, modal): its window and pages, Ctrl+Tab with real keys, the
// record it edits by mode, the bytes it must leave alone, Apply then Cancel,
// and a new opening. A dialog that is added needs its row in dialogRows().
#include "emuopts_testing.h"

#include <QComboBox>
#include <QRadioButton>

#include <set>

using namespace emuopts;

namespace {

// A byte range within an option record: its start and its length in bytes.
struct Span {
    int offset;
    int length;
};

// Elements first to first + count - 1 of a record array.
template <class Rec, class M>
Span span(M Rec::*member, std::size_t first, std::size_t count)
{
    // Runs from the start of the first element to the end of the last. For 40 one-byte elements
    // starting at offset o, this gives {o, 40}. count must be at least 1.
    const FieldRef a = field(member, first);
    const FieldRef b = field(member, first + count - 1);
    return {a.offset, b.offset + b.width - a.offset};
}

// One expected dialog. emuNo is its registry number, family picks the record type, and form and
// caption are the expected object name and window title. pages lists the tab captions and is empty
// for a dialog without a tab strip; buttons holds the OK, Cancel and Apply texts.
struct DialogRow {
    int emuNo;
    Family family;
    QString form, caption;
    QStringList pages;
    QStringList buttons; // OK, Cancel, Apply
    // The values the dialog owns (every other byte must come back as it was).
    std::vector<Span> owned;
    // A control the test changes: the value it is set to and stored, the
    // value it is set to after that, and where the first one is stored.
    QString probe;
    // applied must differ from what the probe shows on a first opening. later must differ from
    // applied, so that Cancel after Apply can be told apart.
    QVariant applied, later;
    // Where the applied value lands in the record. probeBytes are the bytes it writes there.
    FieldRef probeField;
    QByteArray probeBytes;
};

const std::vector<DialogRow>& dialogRows()
{
    // Built once, on the first call, and shared by every test after that.
    static const std::vector<DialogRow> rows = [] {
        // The button texts most dialogs use; the rows with half-width katakana Cancel texts differ
        // from these.
        const QStringList plain{QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("更新")};
        std::vector<DialogRow> r;
        r.push_back({1,
                     Family::PC88,
                     QStringLiteral("frmP88srOp"),
                     QStringLiteral("P88SR設定"),
                     {QStringLiteral("基本"), QStringLiteral("モード選択"), QStringLiteral("動作関係"),
                      QStringLiteral("音源"), QStringLiteral("画面処理"), QStringLiteral("キーボード"),
                      QStringLiteral("その他")},
                     plain,
                     {span(&EmuOpt88Rec::P88srSw, 0, 40), span(&EmuOpt88Rec::P88srByte, 0, 8),
                      span(&EmuOpt88Rec::P88srLong, 0, 7), span(&EmuOpt88Rec::P88srJoyKey, 0, 6)},
                     QStringLiteral("chkP88_1Op(4)"),
                     true,
                     false,
                     field(&EmuOpt88Rec::P88srSw, 4),
                     QByteArray(1, '\1')});
        // PC88Win has no pages. Its probe is a list, so applied and later are entry indexes rather
        // than booleans.
        r.push_back({3,
                     Family::PC88,
                     QStringLiteral("frmPc88WinOp"),
                     QStringLiteral("PC88Win設定"),
                     {},
                     plain,
                     {span(&EmuOpt88Rec::Pc8Val, 0, 8), span(&EmuOpt88Rec::Pc8Vol, 0, 2)},
                     QStringLiteral("cbxPc8_1Op(1)"),
                     1,
                     0,
                     field(&EmuOpt88Rec::Pc8Val, 1),
                     QByteArray(1, '\1')});
        // The probe check X88Val[22] stores 1 when set.
        r.push_back({4,
                     Family::PC88,
                     QStringLiteral("frmX88kOp"),
                     QStringLiteral("X80000設定"),
                     {QStringLiteral("一般"), QStringLiteral("一般(FD設定)"), QStringLiteral("画面"),
                      QStringLiteral("入力"), QStringLiteral("サウンド"), QStringLiteral("ポート等")},
                     plain,
                     {span(&EmuOpt88Rec::X88Val, 0, 24)},
                     QStringLiteral("chkX88_1Op(22)"),
                     true,
                     false,
                     field(&EmuOpt88Rec::X88Val, 22),
                     QByteArray(1, '\1')});
        // M88 owns neither M88Val(28) to (31), nor the flag bits that no
        // control shows, nor the modules past 7, M88Int(2) to (4) and
        // M88Long(3), (4): they must come back as they were.
        r.push_back({2,
                     Family::PC88,
                     QStringLiteral("frmM88Op"),
                     QStringLiteral("M88設定"),
                     {QStringLiteral("モード"), QStringLiteral("CPU"), QStringLiteral("画面"), QStringLiteral("音"),
                      QStringLiteral("音量"), QStringLiteral("DIP-SW"), QStringLiteral("その他"), QStringLiteral("環境"),
                      QStringLiteral("ろみお"), QStringLiteral("PCG"), QStringLiteral("FM98")},
                     {QStringLiteral("OK"), QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("更新")},
                     {span(&EmuOpt88Rec::M88Val, 0, 28), span(&EmuOpt88Rec::M88Flags, 0, 11),
                      span(&EmuOpt88Rec::M88Flags, 12, 4), span(&EmuOpt88Rec::M88Flags, 17, 11),
                      span(&EmuOpt88Rec::M88Flags, 29, 2), span(&EmuOpt88Rec::M88Flag2, 0, 2),
                      span(&EmuOpt88Rec::M88Flag2, 5, 8), span(&EmuOpt88Rec::M88Switch, 0, 12),
                      span(&EmuOpt88Rec::M88Module, 0, 8), span(&EmuOpt88Rec::M88PcgVol, 0, 3),
                      span(&EmuOpt88Rec::M88Int, 0, 2), span(&EmuOpt88Rec::M88Long, 0, 3)},
                     QStringLiteral("chkM88_5Op(3)"),
                     true,
                     false,
                     field(&EmuOpt88Rec::M88Module, 3),
                     QByteArray(1, '\1')});
        r.push_back({5,
                     Family::PC88,
                     QStringLiteral("frmQuasi88Op"),
                     QStringLiteral("QUASI88設定"),
                     {QStringLiteral("リセット"), QStringLiteral("CPU"), QStringLiteral("画面"), QStringLiteral("音・音量"),
                      QStringLiteral("キー"), QStringLiteral("マウス")},
                     {QStringLiteral("OK"), QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("更新")},
                     // Q88Val 58 and 59, Q88Int(4), Q88Sng(4) and Q88Long(1)-(4)
                     // are no control's.
                     {span(&EmuOpt88Rec::Q88Val, 0, 58), span(&EmuOpt88Rec::Q88Dip, 0, 13),
                      span(&EmuOpt88Rec::Q88Int, 0, 4), span(&EmuOpt88Rec::Q88Sng, 0, 4),
                      span(&EmuOpt88Rec::Q88Long, 0, 1)},
                     QStringLiteral("chkQ88_1Op(9)"),
                     true,
                     false,
                     field(&EmuOpt88Rec::Q88Val, 9),
                     QByteArray(1, '\1')});
        r.push_back({6,
                     Family::PC88,
                     QStringLiteral("frmJ80Op"),
                     QStringLiteral("j80 設定"),
                     {},
                     plain,
                     {span(&EmuOpt88Rec::J80Val, 0, 7), span(&EmuOpt88Rec::J80Int, 0, 1)},
                     QStringLiteral("chkJ80_1Op(2)"),
                     true,
                     false,
                     field(&EmuOpt88Rec::J80Val, 2),
                     QByteArray(1, '\1')});
        // Here applied is false, the probe stores 0, and later is true. The first-opening test
        // needs the probe to show something other than false.
        r.push_back({13,
                     Family::FM7,
                     QStringLiteral("frmEm7WinOp"),
                     QStringLiteral("EM7 for Win32 設定"),
                     {QStringLiteral("キーボード他"), QStringLiteral("パフォーマンス"), QStringLiteral("タイマ")},
                     {QStringLiteral("OK"), QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("更新")},
                     {span(&EmuOptFMRec::Em7Val, 0, 6), span(&EmuOptFMRec::Em7Int, 0, 1)},
                     QStringLiteral("chkEm7Win_1Op(0)"),
                     false,
                     true,
                     field(&EmuOptFMRec::Em7Val, 0),
                     QByteArray(1, '\0')});
        // The key map's owned spans are codes 1 to 0x58, 0x5A and 0x5C to 0x66.
        r.push_back({12,
                     Family::FM7,
                     QStringLiteral("frmXm7WinOp"),
                     QStringLiteral("XM7の動作設定"),
                     {QStringLiteral("全般"), QStringLiteral("ｻｳﾝﾄﾞ"), QStringLiteral("ｷｰﾎﾞｰﾄﾞ"),
                      QStringLiteral("ｼﾞｮｲｽﾃｨｯｸ"), QStringLiteral("ｽｸﾘｰﾝ"), QStringLiteral("ｵﾌﾟｼｮﾝ")},
                     {QStringLiteral("OK"), QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("更新")},
                     // Xm7Val 49 to 59, Xm7Int 6 to 9 and the key map's
                     // codes 0, 0x59, 0x5B and 0x67 up have no control.
                     {span(&EmuOptFMRec::Xm7Val, 0, 49), span(&EmuOptFMRec::Xm7Int, 0, 6),
                      span(&EmuOptFMRec::Xm7Key, 1, 0x58), span(&EmuOptFMRec::Xm7Key, 0x5A, 1),
                      span(&EmuOptFMRec::Xm7Key, 0x5C, 11)},
                     QStringLiteral("chkXm7Win_1Op(37)"),
                     true,
                     false,
                     field(&EmuOptFMRec::Xm7Val, 37),
                     QByteArray(1, '\1')});
        // The X1 dialogs; X millennium and WinX1 have buttons of their own.
        const QStringList own{QStringLiteral("OK"), QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("適用(&A)")};
        r.push_back({21,
                     Family::X1,
                     QStringLiteral("frmX1rOp"),
                     QStringLiteral("X1R 設定"),
                     {},
                     plain,
                     {span(&EmuOptX1Rec::X1rSw, 0, 6), span(&EmuOptX1Rec::X1rVal, 0, 4),
                      span(&EmuOptX1Rec::X1rLong, 0, 1)},
                     QStringLiteral("chkX1r_1Op(4)"),
                     true,
                     false,
                     field(&EmuOptX1Rec::X1rSw, 4),
                     QByteArray(1, '\1')});
        // XmilVal elements 0, 1, 23 and 24 are not owned, and neither is element 1 of XmilCbx4.
        r.push_back({22,
                     Family::X1,
                     QStringLiteral("frmXmilOp"),
                     QStringLiteral("X millennium 設定"),
                     {QStringLiteral("Configure"), QStringLiteral("その他オプション")},
                     own,
                     {span(&EmuOptX1Rec::XmilVal, 2, 21), span(&EmuOptX1Rec::XmilVal, 25, 5),
                      span(&EmuOptX1Rec::XmilInt, 0, 1), span(&EmuOptX1Rec::XmilCbx3, 0, 2),
                      span(&EmuOptX1Rec::XmilCbx4, 0, 1), span(&EmuOptX1Rec::XmilCbx4, 2, 1),
                      span(&EmuOptX1Rec::XmilLong, 0, 1)},
                     QStringLiteral("chkXmil_1Op(15)"),
                     true,
                     false,
                     field(&EmuOptX1Rec::XmilVal, 15),
                     QByteArray(1, '\1')});
        // X1emuD is owned by its first byte only, given as a one-byte span at its offset.
        r.push_back({23,
                     Family::X1,
                     QStringLiteral("frmX1emuOp"),
                     QStringLiteral("X1EMU 設定"),
                     {},
                     plain,
                     {span(&EmuOptX1Rec::X1emuSw, 0, 9), span(&EmuOptX1Rec::X1emuVal, 0, 7),
                      {field(&EmuOptX1Rec::X1emuD).offset, 1}},
                     QStringLiteral("chkX1emu_1Op(0)"),
                     true,
                     false,
                     field(&EmuOptX1Rec::X1emuSw, 0),
                     QByteArray(1, '\1')});
        // Like EM7, the WinX1 probe is cleared to store 0.
        r.push_back({24,
                     Family::X1,
                     QStringLiteral("frmWinX1Op"),
                     QStringLiteral("WinX1 設定"),
                     {QStringLiteral("表示設定"), QStringLiteral("サウンド設定"), QStringLiteral("X1設定"),
                      QStringLiteral("ジョイスティック設定")},
                     own,
                     {span(&EmuOptX1Rec::WinX1Val, 0, 20)},
                     QStringLiteral("chkWinX1_1Op(8)"),
                     false,
                     true,
                     field(&EmuOptX1Rec::WinX1Val, 8),
                     QByteArray(1, '\0')});
        return r;
    }();
    return rows;
}

// A linear search over the rows. A registered dialog with no row stops the whole run through
// qFatal, which is why every new dialog needs its row.
const DialogRow& row(int emuNo)
{
    for (const DialogRow& r : dialogRows())
        if (r.emuNo == emuNo)
            return r;
    qFatal("no test row for emulator %d", emuNo);
}

// Mode 0 gives the default record. Modes 1 and 7 give the current record, as
// theModeChoosesTheRecord shows.
QByteArray image(Family f, u8 mode) { return RecordForMode(f, mode).read(); }

void setImage(Family f, u8 mode, const QByteArray& bytes) { RecordForMode(f, mode).write(bytes); }

// A filled record of the family's type, serialized for the seed given. Any family other than FM7
// or X1 gets the PC88 layout.
QByteArray randomImage(Family f, unsigned seed)
{
    switch (f) {
    case Family::FM7:
        return RecordToBytes(randomRecord<EmuOptFMRec>(seed));
    case Family::X1:
        return RecordToBytes(randomRecord<EmuOptX1Rec>(seed));
    default:
        return RecordToBytes(randomRecord<EmuOpt88Rec>(seed));
    }
}

// A stored value that no button or entry carries, where the dialog's rule
// names what the control shows for it: opened on such a value, the control
// shows that, and the store writes exactly what it shows, untouched.
struct ShownFallbackRow {
    // name becomes the test row's name. where and stored give the out-of-range value put into the
    // record.
    const char* name;
    int emuNo;
    FieldRef where;
    QByteArray stored;
    QString control; // a list, or an option group by its prefix
    QString shows;   // the caption the user sees
    QByteArray written;
    // Put into the record first (a port on the keyboard).
    std::vector<std::pair<FieldRef, QByteArray>> setting;
};

// A one-byte array holding the low byte of v.
QByteArray byte(int v) { return QByteArray(1, char(v)); }

const std::vector<ShownFallbackRow>& shownFallbackRows()
{
    // These helpers build the field references and list names for the X88000 and XM7 rows below.
    const auto x88 = [](int i) { return field(&EmuOpt88Rec::X88Val, size_t(i)); };
    const auto xm7 = [](int i) { return field(&EmuOptFMRec::Xm7Val, size_t(i)); };
    const auto xm7List = [](int i) { return QStringLiteral("cbxXm7Win_1Op(%1)").arg(i); };
    // The P88SR row stores two spaces. The list shows "00 - t 0" and writes "00".
    static const std::vector<ShownFallbackRow> rows = {
        {"X88000 drive count 0", 4, x88(4), byte(0), "optX88_14Op", "4ドライブ", byte(4)},
        {"X88000 drive count 9", 4, x88(4), byte(9), "optX88_14Op", "4ドライブ", byte(4)},
        {"X88000 interlace 7", 4, x88(11), byte(7), "optX88_111Op", "しない", byte(0)},
        {"X88000 DirectInput 7", 4, x88(12), byte(7), "optX88_112Op", "使用する", byte(1)},
        {"X88000 IME 7", 4, x88(13), byte(7), "optX88_113Op", "許可する", byte(0)},
        {"X88000 DirectSound 7", 4, x88(14), byte(7), "optX88_114Op", "使用する", byte(1)},
        {"X88000 CRT 7", 4, x88(21), byte(7), "optX88_121Op", "24KHz", byte(0)},
        {"M88 sound rate 4", 2, field(&EmuOpt88Rec::M88Val, 4), byte(4), "optM88_14Op", "44k", byte(3)},
        {"P88SR blank joystick key", 1, field(&EmuOpt88Rec::P88srJoyKey, 2), "  ", "cbxP88_4Op(2)", "00 - t 0",
         "00"},
        {"XM7 mouse port 0", 12, xm7(36), byte(0), "optXm7Win_136Op", "ポート&1にマウスを接続", byte(1)},
        // The button boxes of a port show the defaults of the list that the
        // port's type calls for.
        {"XM7 port 1 up 200", 12, xm7(10), byte(200), xm7List(10), "↑", byte(112)},
        {"XM7 port 1 centre 127", 12, xm7(14), byte(0x7F), xm7List(14), "使用しない", byte(0)},
        {"XM7 port 1 A 1", 12, xm7(15), byte(1), xm7List(15), "Aボタン", byte(116)},
        {"XM7 port 2 B 200", 12, xm7(26), byte(200), xm7List(26), "Bボタン", byte(117)},
        // On the keyboard, with "使用しない" on the port's other boxes.
        {"XM7 keyboard port 2 A 0x59", 12, xm7(25), byte(0x59), xm7List(25), "使用しない", byte(0),
         {{xm7(17), byte(3)}, {xm7(20), QByteArray(7, 0)}}},
        {"XM7 keyboard port 1 up 112", 12, xm7(10), byte(112), xm7List(10), "使用しない", byte(0),
         {{xm7(7), byte(3)}, {xm7(10), QByteArray(7, 0)}}},
        // A type without an entry fills the direction list.
        {"XM7 port 1 of type 9, down 200", 12, xm7(11), byte(200), xm7List(11), "↓", byte(113),
         {{xm7(7), byte(9)}}},
    };
    return rows;
}

// The caption a list or an option group (by its prefix) shows; "" for none.
QString shownCaption(const QWidget* root, const QString& name)
{
    // A list found by the exact name wins. Otherwise the name is taken as the prefix of an option
    // group, and the button whose index shown reports gives the caption.
    if (auto* l = root->findChild<QComboBox*>(name))
        return l->currentText();
    // An index below 0 means no button in the group is selected.
    const int index = shown(root, name).toInt();
    return index < 0 ? QString() : ctl<QRadioButton>(root, name + u'(' + QString::number(index) + u')')->text();
}

} // namespace

class OptDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<OptionsEnv> env;

    // One data row per registered dialog.
    void perDialog()
    {
        // Rows are named after each registered form, so a failure names its dialog.
        QTest::addColumn<int>("emuNo");
        for (const OptionDialogEntry& e : OptionDialogs())
            QTest::newRow(e.formName) << e.emuNo;
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<OptionsEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    void theRegistry()
    {
        // Checks that every entry's number is one the rows know, that no number is repeated, that
        // its form matches its row, and that lookup returns that very entry.
        std::set<int> seen;
        for (const OptionDialogEntry& e : OptionDialogs()) {
            QVERIFY2(std::set<int>({1, 2, 3, 4, 5, 6, 12, 13, 21, 22, 23, 24}).count(e.emuNo), e.formName);
            QVERIFY2(seen.insert(e.emuNo).second, e.formName);
            QCOMPARE(QString::fromLatin1(e.formName), row(e.emuNo).form);
            QCOMPARE(FindOptionDialog(e.emuNo), &e);
        }
        // XM7 for DOS has none; its button opens nothing.
        QVERIFY(!FindOptionDialog(11));
        const QByteArray before = cfgImage();
        // Opening a number with no registered dialog must leave Cfg byte for byte unchanged.
        for (int emuNo = 0; emuNo <= 30; ++emuNo)
            if (!FindOptionDialog(emuNo))
                OpenOptionDialog(emuNo, 0);
        QCOMPARE(cfgImage(), before);
    }

    void theWindowAndItsPages_data() { perDialog(); }
    void theWindowAndItsPages()
    {
        QFETCH(int, emuNo);
        const DialogRow& r = row(emuNo);
        QVERIFY(openModal(emuNo, 0, [&](OptionDialog* d) {
            QCOMPARE(d->objectName(), r.form);
            QCOMPARE(d->windowTitle(), r.caption);
            QCOMPARE(d->family(), r.family);
            QCOMPARE(ctl<QPushButton>(d, QStringLiteral("cmdOK"))->text(), r.buttons[0]);
            QCOMPARE(ctl<QPushButton>(d, QStringLiteral("cmdCancel"))->text(), r.buttons[1]);
            QCOMPARE(ctl<QPushButton>(d, QStringLiteral("cmdApply"))->text(), r.buttons[2]);
            QVERIFY(ctl<QPushButton>(d, QStringLiteral("cmdOK"))->isDefault());
            // The dialog must be a tool window of fixed size (minimum equals maximum) and must be
            // modal.
            QCOMPARE(d->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
            QCOMPARE(d->minimumSize(), d->maximumSize());
            QVERIFY(d->isModal());
            QWidget* probe = ctl<QWidget>(d, r.probe);
            // A dialog without pages has no tab strip. Ctrl+Tab on its probe must leave the dialog
            // open.
            if (r.pages.isEmpty()) {
                QVERIFY(!d->findChild<QTabBar*>());
                pressKey(probe, Qt::Key_Tab, Qt::ControlModifier);
                QVERIFY(d->isVisible());
                return;
            }
            auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
            QStringList captions;
            for (int i = 0; i < tabs->count(); ++i)
                captions << tabs->tabText(i);
            QCOMPARE(captions, r.pages);
            QCOMPARE(tabs->currentIndex(), 0);
            // Ctrl+Tab from the focused control goes round every page.
            for (int n = 1; n <= int(r.pages.size()); ++n) {
                // The first press comes from the dialog's focused control and later presses from
                // the tab strip. For three pages, n = 1, 2, 3 expect pages 1, 2, 0, and only the
                // fraOp frame of the current page is visible.
                QWidget* focus = tabs->currentIndex() == 0 ? probe->window()->focusWidget() : tabs;
                pressKey(focus ? focus : tabs, Qt::Key_Tab, Qt::ControlModifier);
                const int expected = n % int(r.pages.size());
                QCOMPARE(tabs->currentIndex(), expected);
                for (int k = 0; k < r.pages.size(); ++k)
                    QCOMPARE(ctl<QWidget>(d, QStringLiteral("fraOp(%1)").arg(k))->isVisibleTo(d), k == expected);
            }
            // With page 1 showing, Shift+Ctrl+Tab and Shift+Tab on the tab strip must both leave
            // it on page 1.
            tabs->setCurrentIndex(1);
            pressKey(tabs, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(tabs->currentIndex(), 1);
            pressKey(tabs, Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(tabs->currentIndex(), 1);
        }));
    }

    void factoryValuesComeBackByteIdentical_data() { perDialog(); }
    void factoryValuesComeBackByteIdentical()
    {
        QFETCH(int, emuNo);
        // In both modes, OK on unchanged values must leave Cfg and the current record byte for
        // byte as they were.
        for (u8 mode : {u8(0), u8(1)}) {
            const QByteArray cfg = cfgImage();
            const QByteArray cur = image(row(emuNo).family, 1);
            QVERIFY(openModal(emuNo, mode, [](OptionDialog* d) { click(d, QStringLiteral("cmdOK")); }));
            QCOMPARE(cfgImage(), cfg);
            QCOMPARE(image(row(emuNo).family, 1), cur);
        }
    }

    void bytesOutsideTheDialogsFieldsAreKept_data() { perDialog(); }
    void bytesOutsideTheDialogsFieldsAreKept()
    {
        QFETCH(int, emuNo);
        const DialogRow& r = row(emuNo);
        // The set of byte offsets the dialog may rewrite, built from all of the row's spans.
        std::set<int> owned;
        for (const Span& s : r.owned)
            for (int b = s.offset; b < s.offset + s.length; ++b)
                owned.insert(b);
        // Byte 0 must stay outside the owned set, so every seed also checks that byte.
        QVERIFY(!owned.count(0)); // DefEmuRun is no dialog's
        // Six filled records per dialog. Any changed byte outside the owned set fails with the
        // seed and offset.
        for (unsigned seed = 1; seed <= 6; ++seed) {
            const QByteArray before = randomImage(r.family, seed);
            setImage(r.family, 0, before);
            // Taken after setImage, so this snapshot already holds the filled record.
            const QByteArray cfg = cfgImage();
            QVERIFY(openModal(emuNo, 0, [](OptionDialog* d) { click(d, QStringLiteral("cmdOK")); }));
            const QByteArray after = image(r.family, 0);
            QCOMPARE(after.size(), before.size());
            for (int b = 0; b < before.size(); ++b)
                if (!owned.count(b) && after[b] != before[b])
                    QFAIL(qPrintable(QStringLiteral("seed %1: byte %2 changed").arg(seed).arg(b)));
            // Nothing of Cfg outside the record either.
            QByteArray rest = cfgImage();
            // Where each family's default record sits in Cfg's image: PC88 at 11332, FM7 at 11779,
            // and X1 at 11985.
            const int at = r.family == Family::PC88 ? 11332 : r.family == Family::FM7 ? 11779 : 11985;
            // Splicing the old record back over the new one must rebuild the snapshot, so nothing
            // outside the record changed.
            QCOMPARE(cfg.mid(at, before.size()), before);
            rest.replace(at, after.size(), before);
            QCOMPARE(rest, cfg);
        }
    }

    void applyThenCancelKeepsTheAppliedValues_data() { perDialog(); }
    void applyThenCancelKeepsTheAppliedValues()
    {
        QFETCH(int, emuNo);
        const DialogRow& r = row(emuNo);
        // The expected record is the default one with only the probe's bytes replaced.
        QByteArray expected = image(r.family, 0);
        expected.replace(r.probeField.offset, r.probeBytes.size(), r.probeBytes);
        QVERIFY(openModal(emuNo, 0, [&](OptionDialog* d) {
            userSet(d, r.probe, r.applied);
            click(d, QStringLiteral("cmdApply"));
            // Apply stores the value but keeps the dialog open.
            QVERIFY(d->isVisible());
            QCOMPARE(image(r.family, 0), expected);
            userSet(d, r.probe, r.later);
            // Cancel after the later change must not undo what Apply stored.
            click(d, QStringLiteral("cmdCancel"));
        }));
        QCOMPARE(image(r.family, 0), expected);
    }

    void theModeChoosesTheRecord_data()
    {
        QTest::addColumn<int>("emuNo");
        QTest::addColumn<int>("mode");
        for (const OptionDialogEntry& e : OptionDialogs())
            for (int mode : {0, 1, 7})
                QTest::addRow("%s mode %d", e.formName, mode) << e.emuNo << mode;
    }
    void theModeChoosesTheRecord()
    {
        QFETCH(int, emuNo);
        QFETCH(int, mode);
        const DialogRow& r = row(emuNo);
        const QByteArray cfg = cfgImage();
        const QByteArray def = image(r.family, 0);
        const QByteArray cur = image(r.family, 1);
        QVERIFY(openModal(emuNo, u8(mode), [&](OptionDialog* d) {
            userSet(d, r.probe, r.applied);
            click(d, QStringLiteral("cmdOK"));
        }));
        // Mode 0 edits the default record and must leave the current one alone. Any other mode
        // edits the current record and must leave Cfg entirely unchanged.
        QByteArray expected = mode == 0 ? def : cur;
        expected.replace(r.probeField.offset, r.probeBytes.size(), r.probeBytes);
        if (mode == 0) {
            QCOMPARE(image(r.family, 0), expected);
            QCOMPARE(image(r.family, 1), cur);
        } else {
            QCOMPARE(image(r.family, 1), expected);
            QCOMPARE(cfgImage(), cfg);
        }
    }

    void cancelAndTheCloseBoxStoreNothing_data() { perDialog(); }
    void cancelAndTheCloseBoxStoreNothing()
    {
        QFETCH(int, emuNo);
        const DialogRow& r = row(emuNo);
        const QByteArray cfg = cfgImage();
        // Covers both Cancel and the window's close box. After a change to the probe, neither may
        // store anything.
        for (bool closeBox : {false, true}) {
            QVERIFY(openModal(emuNo, 0, [&](OptionDialog* d) {
                userSet(d, r.probe, r.applied);
                if (closeBox)
                    d->close();
                else
                    click(d, QStringLiteral("cmdCancel"));
            }));
            QCOMPARE(cfgImage(), cfg);
        }
    }

    void aNamedFallbackIsShownAndStored_data()
    {
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < shownFallbackRows().size(); ++i)
            QTest::newRow(shownFallbackRows()[i].name) << int(i);
    }
    void aNamedFallbackIsShownAndStored()
    {
        QFETCH(int, row);
        const ShownFallbackRow& r = shownFallbackRows()[size_t(row)];
        const Family family = r.where.family;
        // The setting entries go in first and the stored value after them, so the stored value
        // wins where they overlap. For example, the keyboard up row zeroes XM7 fields 10 to 16,
        // then writes 112 at field 10.
        QByteArray before = image(family, 0);
        for (const auto& [f, bytes] : r.setting)
            before.replace(f.offset, bytes.size(), bytes);
        before.replace(r.where.offset, r.stored.size(), r.stored);
        setImage(family, 0, before);
        QByteArray expected = before;
        expected.replace(r.where.offset, r.written.size(), r.written);
        // Each round restores the record first. After Apply the dialog stays open and is closed
        // with Cancel; after OK it is hidden. Either way the written bytes must remain.
        for (const char* button : {"cmdApply", "cmdOK"}) {
            setImage(family, 0, before);
            QVERIFY(openModal(r.emuNo, 0, [&](OptionDialog* d) {
                QCOMPARE(shownCaption(d, r.control), r.shows);
                click(d, QLatin1String(button));
                QCOMPARE(image(family, 0), expected);
                if (d->isVisible())
                    click(d, QStringLiteral("cmdCancel"));
            }));
            QCOMPARE(image(family, 0), expected);
        }
        // Opened again, the stored value is an entry of its own.
        QVERIFY(openModal(r.emuNo, 0, [&](OptionDialog* d) {
            QCOMPARE(shownCaption(d, r.control), r.shows);
            click(d, QStringLiteral("cmdOK"));
        }));
        QCOMPARE(image(family, 0), expected);
    }

    void aNewOpeningStartsOnPageOneWithTheStoredValues_data() { perDialog(); }
    void aNewOpeningStartsOnPageOneWithTheStoredValues()
    {
        QFETCH(int, emuNo);
        const DialogRow& r = row(emuNo);
        QVERIFY(openModal(emuNo, 0, [&](OptionDialog* d) {
            // The probe must first show something other than applied, so the later equality proves
            // the value was stored.
            QVERIFY(shown(d, r.probe) != r.applied);
            userSet(d, r.probe, r.applied);
            // Moving off page one before OK lets the second opening show it starts on the first
            // page again.
            if (auto* tabs = d->findChild<QTabBar*>())
                pressKey(tabs, Qt::Key_Tab, Qt::ControlModifier);
            click(d, QStringLiteral("cmdOK"));
        }));
        QVERIFY(openModal(emuNo, 0, [&](OptionDialog* d) {
            if (auto* tabs = d->findChild<QTabBar*>()) {
                QCOMPARE(tabs->currentIndex(), 0);
                QVERIFY(ctl<QWidget>(d, QStringLiteral("fraOp(0)"))->isVisibleTo(d));
            }
            // The second opening must show the value the first one stored.
            QCOMPARE(shown(d, r.probe), r.applied);
        }));
    }
};

QTEST_MAIN(OptDialogsTest)
#include "optdialogs_test.moc"

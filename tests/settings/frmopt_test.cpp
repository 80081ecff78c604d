// frmOpt: what its controls change in Cfg at once, the save with its checks
// and messages, what reaches TESSARO.CFG, the re-read when it closes without
// a completed OK, the main window's share, the pages and the filter order.
#include "settings/frmOpt.h"
#include "settings/settingshooks.h"
#include "settings_testing.h"

#include "editor/frmFileSelect.h"
#include "mainwin/mainwidgets.h"
#include "store/cfg.h"
#include "store/clsLst.h"
#include "store/dirs.h"
#include "store/filedlg.h"
#include "store/filekinds.h"
#include "store/variables.h"
#include "support/program_env.h"
#include "support/scratch.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>

#include <filesystem>
#include <map>
#include <memory>

namespace {

// kJavaVMPath and kDefScrPath are not byte positions: they are handed to pathOffset to find where
// each path field sits. Every other constant here is a byte offset into TESSARO.CFG, used directly
// with mid, replace or indexing.
constexpr int kJavaVMPath = 41;
constexpr int kDefScrPath = 42;
// Each free column name is a 20-byte field, so 11118 + 20 = 11138 and 11138 + 20 = 11158. The two
// names and the two-byte key-send wait therefore sit back to back.
constexpr int kFreeColName1 = 11118;
constexpr int kFreeColName2 = 11138;
constexpr int kWinSendWait = 11158;
// DblClickProc, ReArcCheck and the start of the filter order are three consecutive bytes, at
// 11210, 11211 and 11212.
constexpr int kDblClickProc = 11210;
constexpr int kReArcCheck = 11211;
// The filter order block is 120 bytes: 20 slots, each holding one byte for each of six kinds. Kind
// k, slot s sits at kFilterOrder + k + 6 * s, so kind 3, slot 1 is at 11212 + 3 + 6 = 11221.
constexpr int kFilterOrder = 11212;

// The byte offset of each general option in TESSARO.CFG.
const std::map<QString, int>& flagOffsets()
{
    // The keys are the dialog's check box object names, so one name finds both the widget and its
    // byte. Bytes 67 and 68 are missing because they hold option-button indexes (WinAppearance and
    // LstSelectSave), not flags. The map is also the row list for the per-box data test.
    static const std::map<QString, int> offsets = {
        {"chkScrAutoRead", 63}, {"chkScrSearchRead", 64}, {"chkWinChangeFlag", 65}, {"chkTxtIn", 69},
        {"chkTxtInConv", 70},   {"chkArcSerch", 71},      {"chkTaskIn", 72},        {"chkTaskRunForm", 73},
        {"chkDefScrFlag", 74},  {"chkColNonMakeFlag", 75},
    };
    // The map is a function-local static, built on first use and shared by every caller for the
    // rest of the run.
    return offsets;
}

// This gives the CP932 bytes the file is expected to hold. It gives an empty array if the text
// cannot be converted, so a comparison against it then fails instead of crashing.
QByteArray cp932(const QString& s) { return plat::toCp932(s).value_or(QByteArray()); }

// A PNG file of one colour (1x1 red unless told otherwise).
QByteArray pngBytes(const QColor& colour = Qt::red, const QSize& size = QSize(1, 1))
{
    // RGB32 has no alpha channel, so every pixel keeps the exact colour it is filled with. The
    // preview test reads one pixel back and compares it to that colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // The PNG is encoded into memory, and callers pass it to file() so that a path on disk holds a
    // real picture the dialog can load.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// init gives each test a fresh environment with Cfg already stored as a valid TESSARO.CFG, and
// cleanup tears it down. Tests therefore share no state apart from the table built once in
// initTestCase.
class FrmOptTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramEnv> env;
    // The dialog is held so that tests and cleanup can destroy it with reset(). Each call to
    // open() replaces the previous dialog.
    std::unique_ptr<frmOpt> dialog;
    // What the dialog asked of the main window, in order.
    QStringList mainCalls;

    // This reads the file on disk, not Cfg in memory. Tests compare it with RecordToBytes(Cfg) to
    // tell an in-memory change apart from a saved one.
    QByteArray cfgBytes() const { return env->scratch.read(QStringLiteral("app/TESSARO.CFG")); }
    // The default one-byte content only makes the file exist. Callers that need a loadable picture
    // pass pngBytes() instead.
    QString file(const QString& rel, const QByteArray& bytes = "x") const
    {
        env->scratch.write(rel, bytes);
        // The dialog and Cfg deal in Windows-style paths, so the caller gets the path in that
        // form, not the native one.
        return env->scratch.win(rel);
    }
    // Stores Cfg as TESSARO.CFG (it passes CheckDirectories).
    void store()
    {
        // SetDirectories runs before SaveCfg so that the stored record passes CheckDirectories
        // when it is read back.
        SetDirectories();
        QVERIFY(SaveCfg());
        // Marking Cfg as matching a valid file is part of the starting state.
        // closingReadsTheFileBack deliberately flips this flag to see what the close sets it to.
        CfgValidFlag = 1;
    }
    frmOpt* open()
    {
        // A new dialog is built on each call, so it loads from whatever Cfg holds at that moment.
        dialog = std::make_unique<frmOpt>();
        // The dialog is shown so that loading has run and isVisible checks mean something. A
        // successful OK hides it, and a refused one leaves it open.
        dialog->show();
        // Message boxes and picker calls from before and during loading are dropped. Later texts()
        // and picks then hold only what the test's own actions caused.
        env->ui.clear();
        return dialog.get();
    }
    QRadioButton* opt(const QString& name) const { return ctl<QRadioButton>(dialog.get(), name); }
    bool enabled(const QString& name) const { return ctl<QWidget>(dialog.get(), name)->isEnabled(); }
    QString text(const QString& name) const { return ctl<QLineEdit>(dialog.get(), name)->text(); }
    // The kind number doubles as the index in the cbxFilter(n) control array. This returns the
    // combo's entries in display order.
    QStringList comboTexts(int kind) const
    {
        QStringList out;
        auto* box = ctl<QComboBox>(dialog.get(), QStringLiteral("cbxFilter(%1)").arg(kind));
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

private Q_SLOTS:
    // The table is built once for the whole run, before the first init.
    void initTestCase() { InitTable(); }

    void init()
    {
        env = StartSettingsTest();
        // The hooks stand in for the main window. Each one appends its name to mainCalls, so a
        // test can check which calls happened and in what order.
        SettingsHooks.putFreeColName = [this] { mainCalls << QStringLiteral("PutFreeColName"); };
        SettingsHooks.setTaskIcon = [this] { mainCalls << QStringLiteral("SetTaskIcon"); };
        SettingsHooks.removeTaskIcon = [this] { mainCalls << QStringLiteral("RemoveTaskIcon"); };
        SettingsHooks.refreshSelectionView = [this] { mainCalls << QStringLiteral("RefreshSelectionView"); };
        // mainCalls is cleared before store(), so the list starts empty for every test.
        mainCalls.clear();
        store();
    }

    void cleanup()
    {
        // The dialog is destroyed first, while the environment it was built in still exists.
        dialog.reset();
        // Lst is global, and one test fills it with titles. Resetting it here gives the next test
        // an empty list.
        Lst = clsLst();
        EndSettingsTest(env);
    }

    // --- loading ------------------------------------------------------------------

    void loadShowsTheStoredOptions()
    {
        // TaskIn and TaskRunForm are set together so that the dependant box is both ticked and
        // enabled.
        Cfg.TaskIn = 1;
        Cfg.TaskRunForm = 1;
        // TxtInConv is set while TxtIn is not. Loading must show the stored value of a dependant
        // even when its master disables it.
        Cfg.TxtInConv = 1; // its master stays clear
        Cfg.WinChangeFlag = 1;
        Cfg.WinAppearance = 1;
        Cfg.LstSelectSave = 1;
        Cfg.DblClickProc = 0;
        Cfg.ColNonMakeFlag = 1;
        // 1025 is a step of the up-down (500 + 21 × 25), so the box and the up-down are expected
        // to show it unchanged.
        Cfg.WinSendWait = 1025;
        Cfg.FreeColName1.set(QStringLiteral("機種"));
        Cfg.JavaVMPath.set(QStringLiteral("C:\\JAVA\\BIN\\JAVA.EXE"));
        store();
        // This copy is taken after store(), so the comparison below shows that opening the dialog
        // wrote nothing into Cfg.
        const CfgRec before = Cfg;
        frmOpt* d = open();

        QVERIFY(ticked(d, QStringLiteral("chkTaskIn")));
        QVERIFY(ticked(d, QStringLiteral("chkTaskRunForm")));
        QVERIFY(ticked(d, QStringLiteral("chkTxtInConv")));
        QVERIFY(!ticked(d, QStringLiteral("chkTxtIn")));
        QVERIFY(ticked(d, QStringLiteral("chkColNonMakeFlag")));
        QVERIFY(opt(QStringLiteral("optWinAppearance(1)"))->isChecked());
        QVERIFY(opt(QStringLiteral("optLstSelectSave(1)"))->isChecked());
        QVERIFY(opt(QStringLiteral("optDblClickProc(0)"))->isChecked());
        QCOMPARE(text(QStringLiteral("txtWinSendWait")), QStringLiteral("1025"));
        QCOMPARE(ctl<QSpinBox>(d, QStringLiteral("updWinSendWait"))->value(), 1025);
        QCOMPARE(text(QStringLiteral("txtFreeColName1")), QStringLiteral("機種"));
        // The second column name was never set in this test, so it shows the name the test
        // environment starts with.
        QCOMPARE(text(QStringLiteral("txtFreeColName2")), QStringLiteral("Free Col2"));
        QCOMPARE(text(QStringLiteral("txtJavaVMPath")), QStringLiteral("C:\\JAVA\\BIN\\JAVA.EXE"));
        // Dependants of a checked master are usable, of a clear one not.
        QVERIFY(enabled(QStringLiteral("chkTaskRunForm")) && enabled(QStringLiteral("fraTaskIn")));
        QVERIFY(!enabled(QStringLiteral("chkTxtInConv")) && !enabled(QStringLiteral("fraTxtIn")));
        QVERIFY(enabled(QStringLiteral("optWinAppearance(0)")) && enabled(QStringLiteral("lblWinAppearance")));
        // DefScrFlag was left clear, so the screenshot path box and its button come up disabled.
        QVERIFY(!enabled(QStringLiteral("txtDefScrPath")) && !enabled(QStringLiteral("cmdDefScr")));
        // The second re-archive box is usable only while the first is ticked. Here the first is
        // not ticked, so the second is disabled.
        QVERIFY(!enabled(QStringLiteral("chkReArcCheck(1)")));
        // Loading changes nothing in Cfg and adds or removes no tray icon.
        QVERIFY(Cfg == before);
        QCOMPARE(mainCalls, QStringList{});
        // The dialog opens on its first page, and the frames of the other pages are hidden.
        QVERIFY(ctl<QWidget>(d, QStringLiteral("fraOp(0)"))->isVisible());
        QVERIFY(!ctl<QWidget>(d, QStringLiteral("fraOp(1)"))->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("TESSARO ｵﾌﾟｼｮﾝ"));
    }

    // Each check box of the dialog shows its own byte of TESSARO.CFG: with
    // that byte alone set, it is the only one ticked. Every check box but the
    // re-pack pair (tested apart) is one of the file's option bytes.
    void everyCheckBoxShowsItsStoredValue()
    {
        // Every known option byte is zeroed in a copy of the stored file. Each round then sets
        // exactly one of them.
        const QByteArray cleared = [&] {
            QByteArray bytes = cfgBytes();
            for (const auto& [name, offset] : flagOffsets())
                bytes[offset] = 0;
            return bytes;
        }();
        QStringList boxes;
        {
            frmOpt* d = open();
            // The box names come from a throwaway dialog. The re-archive pair is left out because
            // its stored byte is a count, not a flag.
            for (const QCheckBox* box : d->findChildren<QCheckBox*>())
                if (!box->objectName().startsWith(QLatin1String("chkReArcCheck")))
                    boxes << box->objectName();
            dialog.reset();
        }
        // Without this guard, an empty list would let the loop below pass without checking
        // anything.
        QVERIFY(!boxes.isEmpty());
        for (const QString& box : boxes) {
            // A check box that has no entry in flagOffsets fails here, so a new box cannot go
            // unchecked.
            QVERIFY2(flagOffsets().count(box) == 1, qPrintable(box + QStringLiteral(": no option byte known")));
            QByteArray bytes = cleared;
            bytes[flagOffsets().at(box)] = 1;
            env->scratch.write(QStringLiteral("app/TESSARO.CFG"), bytes);
            // Full means the whole record was read from the edited file, so the dialog below loads
            // exactly the byte set in this round.
            QCOMPARE(ReloadCfg(), CfgReadResult::Full);
            frmOpt* d = open();
            for (const QString& other : boxes)
                QVERIFY2(ticked(d, other) == (other == box), qPrintable(box + QStringLiteral(" set: ") + other));
            // The dialog is destroyed so that the next open() builds a fresh one from the newly
            // reloaded Cfg.
            dialog.reset();
        }
    }

    void checkBoxesChangeCfgAtOnce_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("dependants");
        // There is one row per option byte. Only the four master boxes list dependants, and the
        // other rows have an empty list, so their loops check nothing.
        for (const auto& [name, offset] : flagOffsets()) {
            QStringList deps;
            if (name == u"chkTaskIn")
                deps = {"fraTaskIn", "chkTaskRunForm"};
            else if (name == u"chkTxtIn")
                deps = {"fraTxtIn", "chkTxtInConv"};
            else if (name == u"chkWinChangeFlag")
                deps = {"fraWinAppearance", "lblWinAppearance", "optWinAppearance(0)", "optWinAppearance(1)"};
            else if (name == u"chkDefScrFlag")
                deps = {"fraDefScr", "txtDefScrPath", "cmdDefScr"};
            QTest::newRow(qPrintable(name)) << name << deps;
        }
    }
    void checkBoxesChangeCfgAtOnce()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, dependants);
        const int offset = flagOffsets().at(box);
        const QByteArray file = cfgBytes();
        frmOpt* d = open();
        // The in-memory record is serialised with the same layout as the file, so the same offset
        // reads a box's byte in both.
        const auto field = [offset] { return int(RecordToBytes(Cfg)[offset]); };
        // The stored default has every flag clear, so the dependants start disabled.
        for (const QString& dep : dependants)
            QVERIFY2(!enabled(dep), qPrintable(dep));

        // A tick goes into Cfg at once and enables the dependants. Clearing it turns both back.
        tick(d, box);
        QCOMPARE(field(), 1);
        for (const QString& dep : dependants)
            QVERIFY2(enabled(dep), qPrintable(dep));
        tick(d, box, false);
        QCOMPARE(field(), 0);
        for (const QString& dep : dependants)
            QVERIFY2(!enabled(dep), qPrintable(dep));
        // In memory only: the file waits for a save.
        QCOMPARE(cfgBytes(), file);
    }

    // Clearing a master only disables its dependant. The dependant's tick and its value in Cfg
    // stay as they were.
    void aDisabledDependantKeepsItsValue()
    {
        Cfg.TaskIn = 1;
        Cfg.TaskRunForm = 1;
        Cfg.DefScrFlag = 1;
        store();
        frmOpt* d = open();
        tick(d, QStringLiteral("chkTaskIn"), false);
        QCOMPARE(int(Cfg.TaskRunForm), 1);
        QVERIFY(ticked(d, QStringLiteral("chkTaskRunForm")));
        // The screenshot box is white while in use and greyed otherwise.
        auto* box = ctl<QLineEdit>(d, QStringLiteral("txtDefScrPath"));
        // While the screenshot option is in use, the path box has a white base. Once greyed, its
        // base takes the dialog's window colour.
        QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 255));
        tick(d, QStringLiteral("chkDefScrFlag"), false);
        QCOMPARE(box->palette().color(QPalette::Base), d->palette().color(QPalette::Window));
    }

    // The preview shows the stored picture as it is, in colour, whether or
    // not the default screenshot is in use.
    void thePreviewKeepsItsColours_data()
    {
        QTest::addColumn<bool>("inUse");
        QTest::newRow("in use") << true;
        QTest::newRow("not in use") << false;
    }
    void thePreviewKeepsItsColours()
    {
        QFETCH(bool, inUse);
        // The picture is one colour all over, so any scaling still gives that colour at the
        // centre. A greyed or recoloured preview would not.
        const QColor colour(200, 40, 120);
        Cfg.DefScrFlag = inUse ? 1 : 0;
        Cfg.DefScrPath.set(file(QStringLiteral("pics/DEF.PNG"), pngBytes(colour, QSize(64, 48))));
        store();
        frmOpt* d = open();
        // The second page is brought forward before the preview is grabbed.
        ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->setCurrentIndex(1);
        auto* preview = ctl<ScrImage>(d, QStringLiteral("imgDefScr"));
        QVERIFY(!preview->picture().isNull());
        const QImage shown = preview->grab().toImage();
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2).rgb(), colour.rgb());
    }

    void optionButtonsStoreTheirIndex_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("stored");
        // Offsets 67 and 68 hold the start position and start selection choices. The last three
        // rows store values that neither button of the pair stands for.
        QTest::newRow("start selection, 1") << "optLstSelectSave" << 68 << 1;
        QTest::newRow("start position, 0") << "optWinAppearance" << 67 << 0;
        QTest::newRow("double click, 1") << "optDblClickProc" << kDblClickProc << 1;
        QTest::newRow("start selection, outside the pair") << "optLstSelectSave" << 68 << 7;
        QTest::newRow("start position, outside the pair") << "optWinAppearance" << 67 << 2;
        QTest::newRow("double click, outside the pair") << "optDblClickProc" << kDblClickProc << 255;
    }
    void optionButtonsStoreTheirIndex()
    {
        QFETCH(QString, base);
        QFETCH(int, offset);
        QFETCH(int, stored);
        // The raw byte is written through the serialised record, so any value from 0 to 255 can be
        // stored, including ones the typed fields would not produce.
        QByteArray bytes = RecordToBytes(Cfg);
        bytes[offset] = char(stored);
        RecordFromBytes(Cfg, bytes);
        // WinChangeFlag is set so the start position buttons are enabled and a click on them takes
        // effect.
        Cfg.WinChangeFlag = 1;
        store();
        frmOpt* d = open();
        // u8 keeps a stored 255 as 255 rather than reading it as a signed -1.
        const auto field = [offset] { return int(u8(RecordToBytes(Cfg)[offset])); };
        // For a stored value outside 0 and 1, neither button of the pair is checked.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(opt(QStringLiteral("%1(%2)").arg(base).arg(i))->isChecked(), i == stored);

        // A save stores the value back as it was, unless the user picks one.
        click(d, QStringLiteral("cmdApply"));
        // Apply saves without closing. The byte is written back unchanged, even when it is outside
        // the pair.
        QCOMPARE(field(), stored);
        QCOMPARE(int(u8(cfgBytes()[offset])), stored);
        // For stored 0 the user picks 1, and for anything else the user picks 0. For example,
        // stored 7 gives 0.
        const int other = stored == 0 ? 1 : 0;
        opt(QStringLiteral("%1(%2)").arg(base).arg(other))->click();
        QCOMPARE(field(), other);
        QVERIFY(!opt(QStringLiteral("%1(%2)").arg(base).arg(1 - other))->isChecked());
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(u8(cfgBytes()[offset])), other);
    }

    void reArchiveOutsideItsChoicesStaysUnlessChosen_data()
    {
        // The string is read in pairs of box index and state. For example, "0111" ticks box 0 and
        // then box 1, which stores 2.
        QTest::addColumn<QString>("work"); // the boxes ticked (1) or cleared (0) in turn
        QTest::addColumn<int>("stored");
        QTest::newRow("untouched") << "" << 3;
        QTest::newRow("first box ticked") << "01" << 1;
        QTest::newRow("both ticked") << "0111" << 2;
        QTest::newRow("ticked and cleared again") << "0100" << 0;
    }
    void reArchiveOutsideItsChoicesStaysUnlessChosen()
    {
        QFETCH(QString, work);
        QFETCH(int, stored);
        // 3 is neither of the values the boxes stand for, so neither box opens ticked.
        Cfg.ReArcCheck = 3;
        store();
        frmOpt* d = open();
        QVERIFY(!ticked(d, QStringLiteral("chkReArcCheck(0)")));
        QVERIFY(!ticked(d, QStringLiteral("chkReArcCheck(1)")));
        // The loop steps by two, taking the box from the first character of each pair and the tick
        // or clear from the second.
        for (int i = 0; i + 1 < work.size(); i += 2)
            tick(d, QStringLiteral("chkReArcCheck(%1)").arg(work[i]), work[i + 1] == u'1');
        click(d, QStringLiteral("cmdApply"));
        // An untouched pair leaves the 3 as it was. Any tick or clear stores the count shown by
        // the boxes instead.
        QCOMPARE(int(cfgBytes()[kReArcCheck]), stored);
        QCOMPARE(int(Cfg.ReArcCheck), stored);
    }

    // --- the save: checks, messages and what each stores --------------------------------

private:
    // Each row works the open dialog, then OK; `messages` are the boxes
    // shown by the OK, `after` checks what it left.
    struct SaveCase {
        // The row name becomes the data row's tag.
        const char* name;
        std::function<void(FrmOptTest&, frmOpt*)> work;
        QStringList messages;
        // after may be left empty when the messages alone are enough to check.
        std::function<void(FrmOptTest&, frmOpt*)> after;
    };

    // The vector is a function-local static, so the data function and the test function index the
    // same cases in the same order.
    static const std::vector<SaveCase>& saveCases()
    {
        static const QString saved = QStringLiteral("設定を保存しました！");
        static const QString javaMissing = QStringLiteral("JavaVMが正しく指定されていません");
        static const QString javaName = QStringLiteral("JavaVMは java.exe,javaw.exe 以外は指定できません");
        static const QString scrBad = QStringLiteral("ﾃﾞﾌｫﾙﾄｽｸﾘｰﾝｼｮｯﾄが正しく指定されていません");
        static const QString col1Empty = QStringLiteral("[任意カラム１名称]が空白です");
        static const QString col2Empty = QStringLiteral("[任意カラム２名称]が空白です");
        // The path is padded with spaces on both sides. The stored path is the trimmed one, and
        // the file name is accepted in any letter case.
        const auto javaAccepted = [](const char* rel) {
            return SaveCase{rel,
                            [rel](FrmOptTest& t, frmOpt* d) {
                                setText(d, QStringLiteral("txtJavaVMPath"),
                                        QStringLiteral("  ") + t.file(QString::fromLatin1(rel)) + u' ');
                            },
                            {saved},
                            [rel](FrmOptTest& t, frmOpt*) {
                                QCOMPARE(Cfg.JavaVMPath.str(), t.env->scratch.win(QString::fromLatin1(rel)));
                            }};
        };
        // A path under "missing" names a file that was never written, which gives the not-found
        // message. The other paths exist but have a refused file name.
        const auto javaRefused = [](const char* rel, const QString& message) {
            return SaveCase{rel,
                            [rel](FrmOptTest& t, frmOpt* d) {
                                setText(d, QStringLiteral("txtJavaVMPath"),
                                        QString::fromLatin1(rel).startsWith(u"missing")
                                            ? t.env->scratch.win(QString::fromLatin1(rel))
                                            : t.file(QString::fromLatin1(rel)));
                            },
                            {message},
                            [](FrmOptTest& t, frmOpt* d) {
                                // A refused Java VM path leaves the stored one in place and keeps
                                // the dialog open.
                                QCOMPARE(Cfg.JavaVMPath.str(), t.env->scratch.win("old/JAVA.EXE"));
                                QVERIFY(d->isVisible());
                            }};
        };
        static const std::vector<SaveCase> cases = {
            javaAccepted("jdk/bin/JAVAW.EXE"),
            javaAccepted("jdk/bin/java.exe"),
            javaAccepted("jdk/bin/Javaw.Exe"),
            javaRefused("jre/bin/jre.exe", javaName),
            javaRefused("jre/bin/java.com", javaName),
            javaRefused("jre/bin/java", javaName),
            javaRefused("missing/java.exe", javaMissing),
            {"empty Java VM box keeps the stored path",
             [](FrmOptTest&, frmOpt* d) { setText(d, QStringLiteral("txtJavaVMPath"), QStringLiteral("   ")); },
             {saved},
             [](FrmOptTest& t, frmOpt*) { QCOMPARE(Cfg.JavaVMPath.str(), t.env->scratch.win("old/JAVA.EXE")); }},
            {"cancelled Java VM picker empties the box, the path stays",
             [](FrmOptTest& t, frmOpt* d) {
                 // A nullopt answer makes the next file picker act as if it were cancelled.
                 t.env->ui.pickResults.push_back(std::nullopt);
                 click(d, QStringLiteral("cmdJavaVMPath"));
                 QCOMPARE(t.text(QStringLiteral("txtJavaVMPath")), QString());
                 // picks records each picker call with its filters. The Java VM picker offers a
                 // single filter for the two allowed names.
                 QCOMPARE(t.env->ui.picks.size(), size_t(1));
                 QCOMPARE(t.env->ui.picks[0].filters,
                          (std::vector<plat::FileFilter>{{"Sun JavaVM (java.exe,javaw.exe)", "java.exe;javaw.exe"}}));
             },
             {saved},
             [](FrmOptTest& t, frmOpt*) { QCOMPARE(Cfg.JavaVMPath.str(), t.env->scratch.win("old/JAVA.EXE")); }},
            {"cancelled screenshot picker empties the box and the save fails",
             [](FrmOptTest& t, frmOpt* d) {
                 // The screenshot option is ticked first, because the path is checked only while
                 // it is in use.
                 tick(d, QStringLiteral("chkDefScrFlag"));
                 t.env->ui.pickResults.push_back(std::nullopt);
                 click(d, QStringLiteral("cmdDefScr"));
                 QCOMPARE(t.text(QStringLiteral("txtDefScrPath")), QString());
             },
             {scrBad},
             [](FrmOptTest& t, frmOpt*) { QCOMPARE(Cfg.DefScrPath.str(), t.env->scratch.win("pics/OLD.PNG")); }},
            {"screenshot picked and shown",
             [](FrmOptTest& t, frmOpt* d) {
                 tick(d, QStringLiteral("chkDefScrFlag"));
                 // The picked file holds a real PNG, so the preview can load it.
                 t.env->ui.pickResults.push_back(t.file(QStringLiteral("pics/NEW.PNG"), pngBytes()));
                 click(d, QStringLiteral("cmdDefScr"));
                 QCOMPARE(t.env->ui.picks[0].filters[0].pattern, QStringLiteral("*.PNG"));
                 QVERIFY(!ctl<ScrImage>(d, QStringLiteral("imgDefScr"))->picture().isNull());
             },
             {saved},
             [](FrmOptTest& t, frmOpt*) { QCOMPARE(Cfg.DefScrPath.str(), t.env->scratch.win("pics/NEW.PNG")); }},
            {"screenshot picked in the Windows directory is not taken",
             [](FrmOptTest& t, frmOpt* d) {
                 tick(d, QStringLiteral("chkDefScrFlag"));
                 // The picked file lies under the environment's windows directory. Such a pick
                 // leaves the path box empty, and the save then fails.
                 t.env->ui.pickResults.push_back(t.file(QStringLiteral("windows/WALL.PNG"), pngBytes()));
                 click(d, QStringLiteral("cmdDefScr"));
                 QCOMPARE(t.text(QStringLiteral("txtDefScrPath")), QString());
             },
             {scrBad},
             {}},
            {"screenshot unchecked: its box is neither checked nor stored",
             [](FrmOptTest&, frmOpt* d) {
                 // With the screenshot option clear, even a path to nowhere passes the save and is
                 // never stored.
                 setText(d, QStringLiteral("txtDefScrPath"), QStringLiteral("Z:\\nowhere\\X.PNG"));
             },
             {saved},
             [](FrmOptTest& t, frmOpt*) { QCOMPARE(Cfg.DefScrPath.str(), t.env->scratch.win("pics/OLD.PNG")); }},
            {"the Java VM is checked before the screenshot and the names",
             [](FrmOptTest& t, frmOpt* d) {
                 // All three problems are present at once. Only the Java VM message appears,
                 // because the checks stop at the first refusal.
                 setText(d, QStringLiteral("txtJavaVMPath"), t.file(QStringLiteral("jre/jre.exe")));
                 tick(d, QStringLiteral("chkDefScrFlag"));
                 setText(d, QStringLiteral("txtDefScrPath"), QString());
                 setText(d, QStringLiteral("txtFreeColName1"), QString());
             },
             {javaName},
             {}},
            {"the screenshot is checked before the names, after the Java VM is stored",
             [](FrmOptTest& t, frmOpt* d) {
                 // This time the Java VM is valid. Its path reaches Cfg before the screenshot
                 // check refuses the save, so each check that passes stores its field straight
                 // away.
                 setText(d, QStringLiteral("txtJavaVMPath"), t.file(QStringLiteral("jdk/java.exe")));
                 tick(d, QStringLiteral("chkDefScrFlag"));
                 setText(d, QStringLiteral("txtDefScrPath"), QString());
                 setText(d, QStringLiteral("txtFreeColName1"), QString());
             },
             {scrBad},
             [](FrmOptTest& t, frmOpt*) { QCOMPARE(Cfg.JavaVMPath.str(), t.env->scratch.win("jdk/java.exe")); }},
            {"empty first column name",
             [](FrmOptTest&, frmOpt* d) {
                 // A name of spaces only counts as empty. Only the first name's message is shown,
                 // although the second name is empty too.
                 setText(d, QStringLiteral("txtFreeColName1"), QStringLiteral("   "));
                 setText(d, QStringLiteral("txtFreeColName2"), QString());
             },
             {col1Empty},
             [](FrmOptTest& t, frmOpt*) { QCOMPARE(t.cfgBytes().mid(kFreeColName1, 20), paddedField("Free Col1", 20)); }},
            {"empty second column name, the first already stored in memory",
             [](FrmOptTest&, frmOpt* d) {
                 // The first name passes and goes into Cfg before the second name refuses the
                 // save. It does not reach the file.
                 setText(d, QStringLiteral("txtFreeColName1"), QStringLiteral("Genre2"));
                 setText(d, QStringLiteral("txtFreeColName2"), QString());
             },
             {col2Empty},
             [](FrmOptTest&, frmOpt*) { QCOMPARE(Cfg.FreeColName1.str(), QStringLiteral("Genre2")); }},
            {"a column name Shift-JIS cannot hold names the character and the box",
             [](FrmOptTest&, frmOpt* d) {
                 // The message names the box's label, the character and its code point.
                 setText(d, QStringLiteral("txtFreeColName1"), QStringLiteral("A\U0001F600"));
             },
             {QStringLiteral("Column 1名称（任意カラムの名称）：「\U0001F600」(U+1F600) はShift-JISで保存できない文字です")},
             [](FrmOptTest& t, frmOpt*) { QCOMPARE(t.cfgBytes().mid(kFreeColName1, 20), paddedField("Free Col1", 20)); }},
            {"eleven full-width characters are cut to ten",
             [](FrmOptTest& t, frmOpt* d) {
                 // In CP932 each of these characters takes 2 bytes. Eleven would need 22 bytes,
                 // more than the 20-byte field, so the box keeps ten, which is exactly 20 bytes.
                 setText(d, QStringLiteral("txtFreeColName1"), QStringLiteral("あいうえおかきくけこさ"));
                 QCOMPARE(t.text(QStringLiteral("txtFreeColName1")), QStringLiteral("あいうえおかきくけこ"));
             },
             {saved},
             [](FrmOptTest& t, frmOpt*) {
                 // Ten full-width characters fill the field exactly, so no padding follows.
                 QCOMPARE(t.cfgBytes().mid(kFreeColName1, 20), cp932(QStringLiteral("あいうえおかきくけこ")));
             }},
            {"19 half-width and a full-width character keep the 19",
             [](FrmOptTest& t, frmOpt* d) {
                 // Typing 19 half-width letters uses 19 bytes. The full-width character would need
                 // 2 more (21 in all), so the whole new text is refused and the box keeps the 19.
                 QTest::keyClicks(ctl<QLineEdit>(d, QStringLiteral("txtFreeColName2")), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
                 ctl<QLineEdit>(d, QStringLiteral("txtFreeColName2"))->setText(QStringLiteral("ABCDEFGHIJKLMNOPQRS漢"));
                 QCOMPARE(t.text(QStringLiteral("txtFreeColName2")), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
             },
             {saved},
             [](FrmOptTest& t, frmOpt*) {
                 // The 19 bytes are padded with one space to fill the 20-byte field.
                 QCOMPARE(t.cfgBytes().mid(kFreeColName2, 20), QByteArray("ABCDEFGHIJKLMNOPQRS "));
             }},
            {"re-archive 2 opens with both boxes; clearing the first stores 0",
             [](FrmOptTest& t, frmOpt* d) {
                 // The stored 2 opens with both boxes ticked and the second one enabled.
                 QVERIFY(ticked(d, QStringLiteral("chkReArcCheck(0)")));
                 QVERIFY(ticked(d, QStringLiteral("chkReArcCheck(1)")));
                 QVERIFY(t.enabled(QStringLiteral("chkReArcCheck(1)")));
                 // Clearing the first box also clears and disables the second. Cfg keeps 2 until
                 // the save, unlike the check boxes above, whose changes reach Cfg at once.
                 tick(d, QStringLiteral("chkReArcCheck(0)"), false);
                 QVERIFY(!ticked(d, QStringLiteral("chkReArcCheck(1)")));
                 QVERIFY(!t.enabled(QStringLiteral("chkReArcCheck(1)")));
                 QCOMPARE(int(Cfg.ReArcCheck), 2); // until the save
             },
             {saved},
             [](FrmOptTest& t, frmOpt*) { QCOMPARE(int(t.cfgBytes()[kReArcCheck]), 0); }},
            {"re-archive: only the first box stores 1",
             [](FrmOptTest&, frmOpt* d) { tick(d, QStringLiteral("chkReArcCheck(1)"), false); },
             {saved},
             [](FrmOptTest& t, frmOpt*) { QCOMPARE(int(t.cfgBytes()[kReArcCheck]), 1); }},
            {"key-send wait moves by the up-down only, 500 to 1500 in steps of 25",
             [](FrmOptTest& t, frmOpt* d) {
                 auto* box = ctl<QLineEdit>(d, QStringLiteral("txtWinSendWait"));
                 auto* upDown = ctl<QSpinBox>(d, QStringLiteral("updWinSendWait"));
                 // The box starts at the default 750. Typing into it changes nothing, because only
                 // the up-down moves the value.
                 QTest::keyClicks(box, QStringLiteral("9"));
                 QCOMPARE(box->text(), QStringLiteral("750"));
                 QTest::keyClick(upDown, Qt::Key_Up);
                 QCOMPARE(box->text(), QStringLiteral("775"));
                 QTest::keyClick(upDown, Qt::Key_Down);
                 QTest::keyClick(upDown, Qt::Key_Down);
                 QCOMPARE(box->text(), QStringLiteral("725"));
                 // Only 9 steps of 25 are needed to go from 725 down to 500. The extra clicks show
                 // that the value stops at 500, and the same holds for 1500 going up.
                 for (int i = 0; i < 60; ++i)
                     QTest::keyClick(upDown, Qt::Key_Down);
                 QCOMPARE(box->text(), QStringLiteral("500"));
                 for (int i = 0; i < 60; ++i)
                     QTest::keyClick(upDown, Qt::Key_Up);
                 QCOMPARE(box->text(), QStringLiteral("1500"));
                 QTest::keyClick(upDown, Qt::Key_Down);
                 // Typing into the up-down is ignored as well, so 1475 stays.
                 QTest::keyClicks(upDown, QStringLiteral("1"));
                 QCOMPARE(box->text(), QStringLiteral("1475"));
                 // The value reaches Cfg only at the save. There 1475 = 0x05C3 is written as two
                 // bytes, low byte first.
                 QCOMPARE(int(Cfg.WinSendWait), 750); // until the save
                 (void)t;
             },
             {saved},
             [](FrmOptTest& t, frmOpt*) { QCOMPARE(t.cfgBytes().mid(kWinSendWait, 2), QByteArray("\xC3\x05", 2)); }},
            {"Apply, then Cancel keeps the applied values",
             [](FrmOptTest& t, frmOpt* d) {
                 // Apply shows the saved message and stores "Applied" in Cfg and the file.
                 setText(d, QStringLiteral("txtFreeColName1"), QStringLiteral("Applied"));
                 click(d, QStringLiteral("cmdApply"));
                 QCOMPARE(t.env->ui.texts(), QStringList{saved});
                 tick(d, QStringLiteral("chkColNonMakeFlag"));
                 setText(d, QStringLiteral("txtFreeColName1"), QStringLiteral("Dropped"));
                 t.env->ui.clear();
                 // Cancel drops the changes made after Apply, but not what Apply saved.
                 click(d, QStringLiteral("cmdCancel"));
             },
             {},
             [](FrmOptTest& t, frmOpt* d) {
                 QVERIFY(!d->isVisible());
                 QCOMPARE(Cfg.FreeColName1.str(), QStringLiteral("Applied"));
                 QCOMPARE(int(Cfg.ColNonMakeFlag), 0);
                 // Only the Apply called the main window. TaskIn is clear, so the call is to
                 // remove the tray icon.
                 QCOMPARE(t.mainCalls, (QStringList{"PutFreeColName", "RemoveTaskIcon"}));
             }},
        };
        return cases;
    }

private Q_SLOTS:
    void saveChecksAndStores_data()
    {
        QTest::addColumn<int>("row");
        for (size_t i = 0; i < saveCases().size(); ++i)
            QTest::newRow(saveCases()[i].name) << int(i);
    }
    void saveChecksAndStores()
    {
        QFETCH(int, row);
        const SaveCase& c = saveCases()[size_t(row)];
        // Both stored paths point at existing files, so the unchanged paths pass the save checks.
        Cfg.JavaVMPath.set(file(QStringLiteral("old/JAVA.EXE")));
        Cfg.DefScrPath.set(file(QStringLiteral("pics/OLD.PNG"), pngBytes()));
        // A stored 2 opens with both re-archive boxes ticked, which is the state the re-archive
        // rows start from.
        Cfg.ReArcCheck = 2;
        store();
        const QByteArray before = cfgBytes();
        frmOpt* d = open();

        c.work(*this, d);
        // A row may already have closed the dialog itself (the Cancel row). OK is clicked only if
        // the dialog is still open.
        if (d->isVisible())
            click(d, QStringLiteral("cmdOK"));

        QCOMPARE(env->ui.texts(), c.messages);
        for (const auto& box : env->ui.boxes)
            QCOMPARE(box.icon(), box.text == u"設定を保存しました！" ? 0 : int(plat::MB_ICONEXCLAMATION));
        const bool saved = c.messages == QStringList{QStringLiteral("設定を保存しました！")};
        // A row with no messages closed the dialog by its own action, so there is no save result
        // to check.
        if (!c.messages.isEmpty()) {
            QCOMPARE(d->isVisible(), !saved);
            // A refused save writes nothing.
            if (!saved)
                QCOMPARE(cfgBytes(), before);
        }
        if (c.after)
            c.after(*this, d);
    }

    // --- what reaches TESSARO.CFG ----------------------------------------------------

    void okWritesTheOptionsAndNothingElse()
    {
        // Values elsewhere in the record, and bytes beyond it, that must stay.
        Cfg.M88Use = 1;
        // These values lie outside the options page. The save must leave them as they are in the
        // file.
        Cfg.M88Dir.set(QStringLiteral("Z:\\EMU\\M88"));
        Cfg.SortCode = 5;
        Cfg.ColWidth[2] = 1234.5f;
        Cfg.WinState = 2;
        Cfg.WinAppearance = 1;
        Cfg.DefEmuOpt88.M88Val[3] = 9;
        store();
        QByteArray before = cfgBytes();
        // Bytes past the end of the record must survive the save, and so must the file's length.
        before += QByteArray("TRAILER");
        env->scratch.write(QStringLiteral("app/TESSARO.CFG"), before);
        frmOpt* d = open();

        tick(d, QStringLiteral("chkScrAutoRead"));
        tick(d, QStringLiteral("chkTaskIn"));
        tick(d, QStringLiteral("chkTaskRunForm"));
        tick(d, QStringLiteral("chkWinChangeFlag"));
        opt(QStringLiteral("optWinAppearance(0)"))->click();
        opt(QStringLiteral("optLstSelectSave(1)"))->click();
        opt(QStringLiteral("optDblClickProc(1)"))->click();
        // The first re-archive box is ticked before the second, which is enabled only after the
        // first.
        tick(d, QStringLiteral("chkReArcCheck(0)"));
        tick(d, QStringLiteral("chkReArcCheck(1)"));
        tick(d, QStringLiteral("chkDefScrFlag"));
        const QString scr = file(QStringLiteral("pics/DEF.PNG"), pngBytes());
        setText(d, QStringLiteral("txtDefScrPath"), scr);
        const QString java = file(QStringLiteral("jdk/bin/java.exe"));
        setText(d, QStringLiteral("txtJavaVMPath"), java);
        setText(d, QStringLiteral("txtFreeColName1"), QStringLiteral(" 機種 "));
        setText(d, QStringLiteral("txtFreeColName2"), QStringLiteral("Disk"));
        // One step up from the default 750 gives 775.
        QTest::keyClick(ctl<QSpinBox>(d, QStringLiteral("updWinSendWait")), Qt::Key_Up);
        click(d, QStringLiteral("cmdOK"));

        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("設定を保存しました！")});
        QVERIFY(!d->isVisible());
        QByteArray expected = before;
        // The expected file is the old one with each option overwritten in place, so its size
        // stays the same, trailer included.
        const auto put = [&expected](int offset, const QByteArray& bytes) { expected.replace(offset, bytes.size(), bytes); };
        put(63, QByteArray(1, 1));     // ScrAutoRead
        put(65, QByteArray(1, 1));     // WinChangeFlag
        put(67, QByteArray(1, 0));     // WinAppearance
        put(68, QByteArray(1, 1));     // LstSelectSave
        // TaskIn and TaskRunForm are adjacent bytes.
        put(72, QByteArray("\1\1", 2)); // TaskIn, TaskRunForm
        put(74, QByteArray(1, 1));     // DefScrFlag
        put(pathOffset(kJavaVMPath), pathField(java));
        put(pathOffset(kDefScrPath), pathField(scr));
        put(kFreeColName1, paddedField(cp932(QStringLiteral("機種")), 20));
        put(kFreeColName2, paddedField("Disk", 20));
        // 775 = 0x0307, written low byte first.
        put(kWinSendWait, QByteArray("\x07\x03", 2)); // 775
        put(kDblClickProc, QByteArray(1, 1));
        // Both re-archive boxes ticked store 2.
        put(kReArcCheck, QByteArray(1, 2));
        const QByteArray after = cfgBytes();
        QCOMPARE(after.size(), expected.size());
        // The file is compared byte by byte, so a failure names the first byte that differs.
        for (int i = 0; i < after.size(); ++i)
            QVERIFY2(after[i] == expected[i], qPrintable(QStringLiteral("byte %1").arg(i)));
        // Every successful save calls PutFreeColName. The tray call that follows depends on
        // TaskIn, which is ticked here.
        QCOMPARE(mainCalls, (QStringList{"PutFreeColName", "SetTaskIcon"}));
    }

    // --- the main window's share --------------------------------------------------------

    void okRefreshesTheSelectionViewOfALongerList_data()
    {
        QTest::addColumn<int>("titles");
        QTest::addColumn<bool>("apply");
        QTest::addColumn<QStringList>("calls");
        const QStringList saved = {"PutFreeColName", "RemoveTaskIcon"};
        // Only a list with two or more titles gets RefreshSelectionView, and only on OK. Apply
        // leaves the view alone even then.
        QTest::newRow("empty list") << 0 << false << saved;
        QTest::newRow("one title") << 1 << false << saved;
        QTest::newRow("two titles") << 2 << false << (saved + QStringList{"RefreshSelectionView"});
        QTest::newRow("two titles, Apply") << 2 << true << saved;
    }
    void okRefreshesTheSelectionViewOfALongerList()
    {
        QFETCH(int, titles);
        QFETCH(bool, apply);
        QFETCH(QStringList, calls);
        QVERIFY(Lst.InitLst(0));
        // Each round sets a title and writes it at the list's maximum seek pointer, so the list
        // grows by one title per round.
        for (int i = 0; i < titles; ++i) {
            Lst.SetTitle(QStringLiteral("T%1").arg(i));
            QVERIFY(Lst.SetLst(Lst.GetLstMaxSeekPointer()));
        }
        frmOpt* d = open();
        click(d, apply ? QStringLiteral("cmdApply") : QStringLiteral("cmdOK"));
        QCOMPARE(mainCalls, calls);
        // Apply keeps the dialog open, and OK closes it.
        QCOMPARE(d->isVisible(), apply);
    }

    void theTrayFollowsTheOptionWhenSaved()
    {
        frmOpt* d = open();
        tick(d, QStringLiteral("chkTaskIn"));
        // Ticking TaskIn changes Cfg at once, but the tray is touched only when a save succeeds.
        QCOMPARE(mainCalls, QStringList{}); // not before the save
        click(d, QStringLiteral("cmdApply"));
        tick(d, QStringLiteral("chkTaskIn"), false);
        click(d, QStringLiteral("cmdApply"));
        // Each Apply calls PutFreeColName and then the tray call that matches the TaskIn of that
        // moment.
        QCOMPARE(mainCalls, (QStringList{"PutFreeColName", "SetTaskIcon", "PutFreeColName", "RemoveTaskIcon"}));
    }

    // --- failures of the file ------------------------------------------------------

    void aFailedWriteSaysSoAndNothingElse()
    {
        frmOpt* d = open();
        tick(d, QStringLiteral("chkTaskIn"));
        setText(d, QStringLiteral("txtFreeColName1"), QStringLiteral("New"));
        const QByteArray before = cfgBytes();
        {
            // The limit holds only inside this block. The record needs more than 11332 bytes
            // (11212 + 120), so writing it under a 1000-byte limit fails.
            FileSizeLimit limit(1000);
            QVERIFY(limit.ok());
            click(d, QStringLiteral("cmdOK"));
        }
        QCOMPARE(env->ui.boxes.size(), size_t(1));
        QVERIFY(env->ui.boxes[0].text.startsWith(QStringLiteral("TESSARO.CFGを保存できませんでした")));
        // A failed write shows one message, keeps the dialog open, leaves the file as it was and
        // calls nothing in the main window.
        QVERIFY(d->isVisible());
        QCOMPARE(cfgBytes(), before);
        QCOMPARE(mainCalls, QStringList{});

        // Cancel then takes back what the failed save put into Cfg.
        click(d, QStringLiteral("cmdCancel"));
        QCOMPARE(Cfg.FreeColName1.str(), QStringLiteral("Free Col1"));
        QCOMPARE(int(Cfg.TaskIn), 0);
    }

    void closingReadsTheFileBack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("bootDir");
        // valid is the CfgValidFlag expected after the close. reverted tells whether the stored
        // name comes back.
        QTest::addColumn<int>("valid");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("reverted");
        const QStringList none;
        QTest::newRow("valid file, no boot directory") << "valid" << false << 1 << none << true;
        QTest::newRow("valid file, boot directory") << "valid" << true << 1 << none << true;
        QTest::newRow("file whose image directory has gone")
            << "stale" << true << 0 << QStringList{"PC88用のｲﾒｰｼﾞﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘが不正です"} << true;
        QTest::newRow("no file") << "none" << true << 0 << QStringList{"TESSARO.CFGを読み込めませんでした"} << true;
        QTest::newRow("file that cannot be read")
            << "unreadable" << true << 0 << QStringList{"TESSARO.CFGを読み込めませんでした"} << true;
        QTest::newRow("file shorter than the record")
            << "short" << true << 0 << QStringList{"TESSARO.CFGが途中で切れています"} << false;
    }
    void closingReadsTheFileBack()
    {
        QFETCH(QString, file);
        QFETCH(bool, bootDir);
        QFETCH(int, valid);
        QFETCH(QStringList, messages);
        QFETCH(bool, reverted);
        if (bootDir) {
            env->scratch.mkdir(QStringLiteral("app/TESSBOOT"));
            // Some rows have a boot directory that exists, and others leave BootDir untouched.
            BootDir = env->scratch.win(QStringLiteral("app/TESSBOOT"));
        }
        // This name is in the file, so a close that reads the file back restores it.
        Cfg.FreeColName2.set(QStringLiteral("Stored"));
        store();
        if (file == u"stale") {
            // A directory that does not exist is saved as the image directory. The file then reads
            // in full but fails the directory check.
            Cfg.ImageDir88.set(env->scratch.win(QStringLiteral("gone")));
            QVERIFY(SaveCfg());
        } else if (file == u"none") {
            std::filesystem::remove(env->scratch.native(QStringLiteral("app/TESSARO.CFG")));
        } else if (file == u"short") {
            // The file is cut at the second column name. A read stops there and leaves that name
            // empty.
            env->scratch.write(QStringLiteral("app/TESSARO.CFG"), cfgBytes().left(kFreeColName2));
        } else if (file == u"unreadable") {
            const auto cfg = env->scratch.native(QStringLiteral("app/TESSARO.CFG"));
            std::filesystem::remove(cfg);
            // The file name stays in place but points at a target that was never written, so
            // opening it fails.
            std::filesystem::create_symlink(env->scratch.native(QStringLiteral("lost/TESSARO.CFG")), cfg);
        }
        // The flag is set to the opposite of the expected value, so the check below proves the
        // close itself set it.
        CfgValidFlag = u8(1 - valid);
        frmOpt* d = open();
        tick(d, QStringLiteral("chkTxtIn"));
        setText(d, QStringLiteral("txtFreeColName2"), QString());
        // The empty second name refuses the OK. The tick in TxtIn is already in Cfg.
        click(d, QStringLiteral("cmdOK")); // refused: Cfg keeps the ticked box
        QCOMPARE(int(Cfg.TxtIn), 1);
        // Messages from the refused OK are dropped, so only what the close shows is counted.
        env->ui.clear();

        click(d, QStringLiteral("cmdCancel"));
        QCOMPARE(int(CfgValidFlag), valid);
        QCOMPARE(env->ui.texts().size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(env->ui.texts()[i].startsWith(messages[i]), qPrintable(env->ui.texts()[i]));
        // Whatever happened, the unsaved tick is gone.
        QCOMPARE(int(Cfg.TxtIn), 0);
        // A short file still restores every field up to its end, which undoes the tick, but leaves
        // the second name empty.
        if (reverted)
            QCOMPARE(Cfg.FreeColName2.str(), QStringLiteral("Stored"));
        else
            QCOMPARE(Cfg.FreeColName2.str(), QString()); // read as far as the file goes
    }

    void theCloseBoxRevertsToo()
    {
        frmOpt* d = open();
        tick(d, QStringLiteral("chkArcSerch"));
        // Closing the window also reads the file back. The stored file is valid, so the flag stays
        // 1.
        d->close();
        QCOMPARE(int(Cfg.ArcSerch), 0);
        QCOMPARE(CfgValidFlag, u8(1));
    }

    // --- pages ------------------------------------------------------------------------

    void ctrlTabGoesToTheNextPage_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("to");
        // The dialog has three pages, and Ctrl+Tab moves to the next one from any kind of focused
        // control, wrapping from the last page to the first.
        QTest::newRow("basic to extended, from a text box")
            << 0 << int(Qt::ControlModifier) << "txtFreeColName1" << 1;
        QTest::newRow("from the up-down") << 0 << int(Qt::ControlModifier) << "updWinSendWait" << 1;
        QTest::newRow("from a check box") << 1 << int(Qt::ControlModifier) << "chkTaskIn" << 2;
        QTest::newRow("from an option button") << 0 << int(Qt::ControlModifier) << "optDblClickProc(1)" << 1;
        QTest::newRow("the last page goes to the first") << 2 << int(Qt::ControlModifier) << "cbxFilter(2)" << 0;
        QTest::newRow("Ctrl+Shift+Tab does nothing")
            << 1 << int(Qt::ControlModifier | Qt::ShiftModifier) << "txtJavaVMPath" << 1;
        QTest::newRow("Tab alone does nothing") << 2 << int(Qt::NoModifier) << "cmdFilter(0)" << 2;
    }
    void ctrlTabGoesToTheNextPage()
    {
        QFETCH(int, from);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(int, to);
        frmOpt* d = open();
        auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
        tabs->setCurrentIndex(from);
        QWidget* target = ctl<QWidget>(d, focus);
        QTest::keyClick(target, Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(tabs->currentIndex(), to);
        // isVisibleTo(d) checks each page frame against the dialog itself. Exactly one frame is
        // visible, the one for the page that is now current.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ctl<QWidget>(d, QStringLiteral("fraOp(%1)").arg(i))->isVisibleTo(d), i == to);
    }

    void helpButtonAsksForTheDialogsTopic()
    {
        std::vector<int> contexts;
        // The hook records each request. It checks that the dialog is the owner and keeps the
        // context number.
        SettingsHooks.showHelp = [&](QWidget* owner, int context) {
            QCOMPARE(owner, static_cast<QWidget*>(dialog.get()));
            contexts.push_back(context);
        };
        click(open(), QStringLiteral("cmdHelpContext"));
        QCOMPARE(contexts, std::vector<int>{0});
    }

    // --- the filter order ------------------------------------------------------------

    void filterCombosShowTheStoredOrder()
    {
        // Entries are 1-based table rows, and 0 ends the list. Kind Arc holds rows 4 and 1 and
        // then stops, so its combo has two entries.
        Cfg.filterOrder(FileKindArc, 0) = 4; // the combined pattern first
        Cfg.filterOrder(FileKindArc, 1) = 1;
        Cfg.filterOrder(FileKindArc, 2) = 0;
        // A 0 in the first slot leaves the combo empty.
        Cfg.filterOrder(FileKindScr, 0) = 0; // an empty order
        // Row 21 is not in the table. The list stops there, keeping the two rows before it.
        Cfg.filterOrder(FileKindPC88, 2) = 21; // a row the table does not have ends the list
        store();
        frmOpt* d = open();
        QCOMPARE(comboTexts(FileKindArc), (QStringList{"*.LZH;*.ZIP;*.CAB", "LZHﾌｧｲﾙ (*.LZH)"}));
        // The combo opens with its first entry selected.
        QCOMPARE(ctl<QComboBox>(d, QStringLiteral("cbxFilter(3)"))->currentIndex(), 0);
        QCOMPARE(comboTexts(FileKindScr), QStringList{});
        QCOMPARE(comboTexts(FileKindPC88), (QStringList{"D88ﾌｧｲﾙ (*.D88)", "T88ﾌｧｲﾙ (*.T88)"}));
        // The X1 kind's row 5 is empty: the list ends there.
        QCOMPARE(comboTexts(FileKindX1),
                 (QStringList{"D88ﾌｧｲﾙ (*.D88)", "2Dﾌｧｲﾙ (*.2D)", "TAPﾌｧｲﾙ (*.TAP)", "*.LZH;*.ZIP;*.CAB;*.D88;*.2D;*.TAP"}));
        QCOMPARE(comboTexts(FileKindMan).size(), 12);
        QCOMPARE(comboTexts(FileKindMan)[2], QStringLiteral("HTMLﾌｧｲﾙ (*.HTML)"));
        QCOMPARE(ctl<QLabel>(d, QStringLiteral("lblFilter(5)"))->text(), QStringLiteral("マニュアルドキュメント ファイル"));
    }

    void filterOrderReachesTheFileAndTheFileDialog_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("select");   // the entry moved
        QTest::addColumn<QString>("moves"); // "u" up, "d" down
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QString>("first"); // the file dialog's first type
        // order lists the 1-based rows after the moves, ending in 0. Four moves up bring the fifth
        // entry (row 5) to the top: 5, 1, 2, 3, 4.
        QTest::newRow("PC-8801: the filter text up to the top")
            << 0 << 4 << "uuuu" << QList<int>{5, 1, 2, 3, 4, 0} << "*.LZH;*.ZIP;*.CAB;*.D88;*.T88;*.CMT;*.N80";
        // Three moves down take row 1 from the top to the fourth place. Row 5, the empty row,
        // stays after the moved entries.
        QTest::newRow("X1: four entries, the empty row stays the end")
            << 2 << 0 << "ddd" << QList<int>{2, 3, 4, 1, 5, 0} << "2Dﾌｧｲﾙ (*.2D)";
        QTest::newRow("archives: ZIP first") << 3 << 1 << "u" << QList<int>{2, 1, 3, 4, 0} << "ZIPﾌｧｲﾙ (*.ZIP)";
        // The first move up does nothing at the top, and the second does nothing either. The one
        // move down swaps rows 1 and 2.
        QTest::newRow("pictures: nothing moves past the ends")
            << 4 << 0 << "uud" << QList<int>{2, 1, 3, 4, 0} << "JPGﾌｧｲﾙ (*.JPG)";
        // Entry 11 is the twelfth, which is row 12. One move up puts it before row 11.
        QTest::newRow("manuals: the last one up") << 5 << 11 << "u" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11, 0}
                                                  << "TXTﾌｧｲﾙ (*.TXT)";
    }
    void filterOrderReachesTheFileAndTheFileDialog()
    {
        QFETCH(int, kind);
        QFETCH(int, select);
        QFETCH(QString, moves);
        QFETCH(QList<int>, order);
        QFETCH(QString, first);
        frmOpt* d = open();
        const QByteArray before = cfgBytes();
        const QStringList shownBefore = comboTexts(kind);
        bool seen = false;
        QStringList listed;
        // When the picker opens modally, this callback runs, works the picker and sets seen.
        // Without seen, a picker that never opened would pass unnoticed.
        whenModal<frmFileSelect>(
            [&](frmFileSelect* picker) {
                QCOMPARE(picker->lblTitle->text(), QStringLiteral("フィルタオプションの設定"));
                // In filter mode the picker shows only the right-hand list with the up and down
                // buttons, and it starts on the first row.
                QVERIFY(picker->lstFileR->isVisible());
                QVERIFY(!picker->lstFileL->isVisible());
                QVERIFY(picker->cmdUp->isVisible() && picker->cmdDown->isVisible());
                QVERIFY(!picker->cmdRight->isVisible());
                QCOMPARE(picker->lstFileR->currentRow(), 0);
                for (int i = 0; i < picker->lstFileR->count(); ++i)
                    listed << picker->lstFileR->item(i)->text();
                picker->lstFileR->setCurrentRow(select);
                for (const QChar m : moves)
                    (m == u'u' ? picker->cmdUp : picker->cmdDown)->click();
                picker->cmdOK->click();
            },
            &seen);
        click(d, QStringLiteral("cmdFilter(%1)").arg(kind));
        QVERIFY(seen);
        // The picker lists the entries in the order the combo showed before.
        QCOMPARE(listed, shownBefore);

        // In memory at once, in the file with the next save.
        for (int s = 0; s < order.size(); ++s)
            QCOMPARE(int(Cfg.filterOrder(kind, s)), order[s]);
        // The new order is already in Cfg, while the file waits for a save.
        QCOMPARE(cfgBytes(), before);
        // The combo is rebuilt in the new order, with its first entry selected.
        QCOMPARE(comboTexts(kind)[0], first);
        QCOMPARE(ctl<QComboBox>(d, QStringLiteral("cbxFilter(%1)").arg(kind))->currentIndex(), 0);
        click(d, QStringLiteral("cmdOK"));
        const QByteArray after = cfgBytes();
        for (int s = 0; s < 20; ++s)
            for (int k = 0; k < 6; ++k) {
                const int at = kFilterOrder + k + 6 * s;
                // Slots past the new order must be 0. Every byte of the other kinds must be as it
                // was.
                const int want = k == kind ? (s < order.size() ? order[s] : 0) : int(before[at]);
                QVERIFY2(int(after[at]) == want, qPrintable(QStringLiteral("kind %1 slot %2").arg(k).arg(s)));
            }
        // Everything outside the 120-byte block is unchanged.
        QCOMPARE(after.left(kFilterOrder), before.left(kFilterOrder));
        QCOMPARE(after.mid(kFilterOrder + 120), before.mid(kFilterOrder + 120));

        // The file dialog of that kind offers the new first entry, selected.
        CurHardWare = 0;
        env->ui.pickResults.push_back(std::nullopt);
        // The file dialog for the same kind offers the new first entry as its first filter. The
        // pick itself is cancelled.
        OpenFileDlg(nullptr, u8(kind), DlgFullPath, QString());
        QCOMPARE(env->ui.picks.back().filters.front().description, first);
    }

    void cancelledPickerOrCancelledOptionsLeaveTheOrder()
    {
        frmOpt* d = open();
        const CfgRec stored = Cfg;
        bool seen = false;
        whenModal<frmFileSelect>(
            [](frmFileSelect* picker) {
                picker->lstFileR->setCurrentRow(1);
                picker->cmdUp->click();
                // A cancelled picker leaves the order as it was, even after an entry was moved.
                picker->cmdCancel->click();
            },
            &seen);
        click(d, QStringLiteral("cmdFilter(1)"));
        QVERIFY(seen);
        QVERIFY(Cfg.FilterOrder == stored.FilterOrder);

        whenModal<frmFileSelect>(
            [](frmFileSelect* picker) {
                picker->lstFileR->setCurrentRow(1);
                picker->cmdUp->click();
                picker->cmdOK->click();
            },
            &seen);
        click(d, QStringLiteral("cmdFilter(1)"));
        // Kind 1's second entry (row 2) is moved up and confirmed, so it now comes first.
        QCOMPARE(int(Cfg.filterOrder(1, 0)), 2);
        QCOMPARE(comboTexts(1)[0], QStringLiteral("VFDﾌｧｲﾙ (*.VFD)"));
        // Cancelling the options dialog reads the file back, which also undoes the confirmed
        // filter order.
        click(d, QStringLiteral("cmdCancel"));
        QVERIFY(Cfg.FilterOrder == stored.FilterOrder);
    }

    void thePickerInFilterModeTouchesNoFiles()
    {
        env->scratch.mkdir(QStringLiteral("app/TESSBOOT"));
        env->scratch.write(QStringLiteral("app/TESSBOOT/KEEP.D88"), "keep");
        BootDir = env->scratch.win(QStringLiteral("app/TESSBOOT"));
        // InitFileSelect sets the picker's mode and kind before the picker is built.
        frmFileSelect::InitFileSelect(FileSelFilter, FileKindArc);
        frmFileSelect picker;
        picker.show();
        QCOMPARE(picker.lstFileR->count(), 4);
        // Each item carries its 1-based table row. The fourth item is row 4.
        QCOMPARE(picker.lstFileR->item(3)->data(Qt::UserRole).toInt(), 4);
        picker.cmdCancel->click();
        // In filter mode the picker lists no files and shows no message, so the file in the boot
        // directory stays as it was.
        QCOMPARE(env->scratch.read(QStringLiteral("app/TESSBOOT/KEEP.D88")), QByteArray("keep"));
        QCOMPARE(env->ui.texts(), QStringList{});
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(FrmOptTest)
#include "frmopt_test.moc"

// The X88000, PC88Win and EM7 dialogs as the program opens them: from the
// settings dialog on the defaults (worked with real keys, then found in
// TESSARO.CFG after the settings dialog's OK), and from the title editor's
// buttons on the title's record while their family is current.
#include "emuopts_testing.h"

#include "editor/editor_env.h"
#include "emuopts/frmEm7WinOp.h"
#include "emuopts/frmPc88WinOp.h"
#include "emuopts/frmX88kOp.h"
#include "emuopts/opthooks.h"
#include "launch/x88kopt.h"
#include "settings/frmCfg.h"
#include "settings/settingshooks.h"

using namespace emuopts;

namespace {

// Byte offsets in TESSARO.CFG at which the default option records of the PC88 and FM7 families
// begin. A field's offset within its record is added to these, as in kDef88 + 276 + 6.
constexpr int kDef88 = 11332, kDefFM = 11779;

// The page of the tab strip `tabs` shows after Ctrl+Tab on the focused
// control, for each press.
QList<int> ctrlTabRound(QWidget* dialog, int presses)
{
    // The dialog's tab strip must be named tbsOptions. Its current index is read back after each
    // press.
    auto* tabs = ctl<QTabBar>(dialog, QStringLiteral("tbsOptions"));
    QList<int> pages;
    for (int i = 0; i < presses; ++i) {
        // If no control in the dialog has focus, the key goes to the tab strip instead. With six
        // pages, starting on page 0, seven presses give 1, 2, 3, 4, 5, 0, 1.
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : tabs;
        QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
        pages << tabs->currentIndex();
    }
    return pages;
}

} // namespace

class OpenersTypedValuesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorEnv> env;

    // Writes the program's files with HardWare set to the given family, then starts the program.
    // It then clears the UI messages recorded during startup, so later checks see only the
    // settings dialog's own. The settings hooks are cleared before ConnectOptionDialogs runs.
    void startProgram(u8 family)
    {
        env->main.writeProgramFiles([family](CfgRec& c) { c.HardWare = family; });
        QVERIFY(env->main.start());
        env->main.env.ui.clear();
        SettingsHooks = SettingsHookSet{};
        ConnectOptionDialogs();
    }
    // Puts the emulator in use in the settings dialog, with a directory that
    // holds its executable.
    void useEmulator(frmCfg& settings, const QString& use, const QString& dirBox, const QString& exe)
    {
        tick(&settings, use);
        // The section before the first dot names the directory. For "X88000.EXE" this gives
        // "emu/X88000", and a file starting with "MZ" is written at emu/X88000/X88000.EXE. The
        // directory box gets that directory's Windows form.
        const QString rel = QStringLiteral("emu/") + exe.section(u'.', 0, 0);
        env->main.env.scratch.write(rel + u'/' + exe, "MZ");
        setText(&settings, dirBox, env->main.env.scratch.win(rel));
    }
    // Reads the configuration file as it is on disk, not the in-memory Cfg.
    QByteArray cfgFile() const { return env->main.env.scratch.read(QStringLiteral("app/TESSARO.CFG")); }

private Q_SLOTS:
    void init()
    {
        // Each test gets a fresh environment, so values stored by one test never reach the next.
        env = std::make_unique<EditorEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup()
    {
        // Clearing the hooks as well as the environment keeps one test's dialog connections from
        // carrying into the next.
        env.reset();
        SettingsHooks = SettingsHookSet{};
    }

    void theSettingsDialogsPc88Buttons()
    {
        // Family 0 is the one whose settings dialog offers the X88000 and PC88Win buttons used
        // here.
        startProgram(0);
        frmCfg settings;
        settings.show();
        useEmulator(settings, QStringLiteral("chkX88kUse"), QStringLiteral("txtX88kDir"), QStringLiteral("X88000.EXE"));
        useEmulator(settings, QStringLiteral("chkPC88WinUse"), QStringLiteral("txtPC88WinDir"),
                    QStringLiteral("PC88WIN.EXE"));

        bool seen = false;
        QList<int> pages;
        whenModal<frmX88kOp>(
            [&](frmX88kOp* d) {
                QCOMPARE(d->parentWidget(), static_cast<QWidget*>(&settings));
                // Seven presses from page 0 go once round the six pages and end on page 1, the FD
                // page that holds the drive box.
                pages = ctrlTabRound(d, 7);
                auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
                QCOMPARE(tabs->currentIndex(), 1); // 一般(FD設定)
                auto* drive2 = ctl<QLineEdit>(d, QStringLiteral("txtX88_1Op(6)"));
                QWidget* focus = focusOn(drive2);
                QCOMPARE(focus, static_cast<QWidget*>(drive2));
                drive2->selectAll();
                QTest::keyClick(focus, Qt::Key_Backspace);
                // After "7" is typed, the 0 would make 70, which is past 64, so the box rejects it
                // and keeps "7".
                QTest::keyClicks(focus, QStringLiteral("70")); // 70 is past 64: the 0 is dropped
                QCOMPARE(drive2->text(), QStringLiteral("7"));
                QTest::keyClick(focus, Qt::Key_Return); // OK is the default button
            },
            &seen);
        click(&settings, QStringLiteral("cmdX88Op"));
        QVERIFY(seen);
        // The order shows every press advanced exactly one page and wrapped from the last page to
        // the first.
        QCOMPARE(pages, (QList<int>{1, 2, 3, 4, 5, 0, 1}));
        // The dialog's OK puts the value into Cfg at once, before the settings dialog is
        // confirmed.
        QCOMPARE(int(Cfg.DefEmuOpt88.X88Val[6]), 7);

        whenModal<frmPc88WinOp>(
            [&](frmPc88WinOp* d) {
                QCOMPARE(d->parentWidget(), static_cast<QWidget*>(&settings));
                auto* ssg = ctl<QLineEdit>(d, QStringLiteral("txtPc8_2Op(1)"));
                QWidget* focus = focusOn(ssg);
                ssg->selectAll();
                QTest::keyClick(focus, Qt::Key_Backspace);
                QTest::keyClicks(focus, QStringLiteral("2000")); // 2000 is past 1024
                QCOMPARE(ssg->text(), QStringLiteral("200"));
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        click(&settings, QStringLiteral("cmdPC8Op"));
        QVERIFY(seen);

        // Until the settings dialog's OK, the file still holds the old drive value 2 at X88Val[6].
        const QByteArray before = cfgFile();
        QCOMPARE(before.at(kDef88 + 276 + 6), char(2));
        click(&settings, QStringLiteral("cmdOK"));
        // The settings dialog's OK writes the file and reports exactly one message.
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("設定を保存しました")});
        const QByteArray saved = cfgFile();
        QCOMPARE(saved.at(kDef88 + 276 + 6), char(7));
        // The PC88Win value is stored as two little-endian bytes: 0xC8, 0x00 is 200.
        QCOMPARE(saved.mid(kDef88 + 274, 2), QByteArray("\xC8\x00", 2)); // 200
        // The X88000 command line built from the saved default record carries the new drive value.
        QVERIFY(MakeX88kOpt(env->main.cfgOnDisk().DefEmuOpt88).text.contains(QStringLiteral(" -drive2:7 ")));
    }

    void theSettingsDialogsEm7Button()
    {
        startProgram(1);
        frmCfg settings;
        settings.show();
        auto* families = ctl<QTabBar>(&settings, QStringLiteral("tbsHardWare"));
        // Switches the settings dialog to family 1 before its emulator controls are used.
        families->setCurrentIndex(1);
        useEmulator(settings, QStringLiteral("chkEm7WinUse"), QStringLiteral("txtEm7WinDir"), QStringLiteral("EM7.EXE"));
        bool seen = false;
        whenModal<frmEm7WinOp>(
            [&](frmEm7WinOp* d) {
                // Three presses from page 0 give 1, 2, 0, so the three-page dialog wraps back to
                // its first page.
                QCOMPARE(ctrlTabRound(d, 3), (QList<int>{1, 2, 0}));
                auto* full = ctl<QRadioButton>(d, QStringLiteral("optEm7Win_12Op(1)"));
                // The click lands at x = 4, halfway down the button, on its left edge.
                QTest::mouseClick(full, Qt::LeftButton, {}, QPoint(4, full->height() / 2));
                // Two more presses from page 0 reach page 2, where the slider is.
                ctrlTabRound(d, 2);
                auto* main = ctl<QSlider>(d, QStringLiteral("sldEm7Win_2Op(0)"));
                // End moves the slider to its maximum. The label shows 5.00, which the file then
                // holds as 500, little-endian F4 01, at offset 200.
                QTest::keyClick(focusOn(main), Qt::Key_End);
                QCOMPARE(ctl<QLabel>(d, QStringLiteral("lblEm7Win_2Op(0)"))->text(), QStringLiteral("5.00"));
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        click(&settings, QStringLiteral("cmdEm7WinOp"));
        QVERIFY(seen);
        click(&settings, QStringLiteral("cmdOK"));
        const QByteArray saved = cfgFile();
        // The radio button with index 1 stores 1 at offset 193 of the FM7 default record.
        QCOMPARE(saved.at(kDefFM + 193), char(1));
        QCOMPARE(saved.mid(kDefFM + 200, 2), QByteArray("\xF4\x01", 2)); // 500
        QCOMPARE(saved.at(kDefFM + 192), char(0));
    }

    void theTitleEditorOpensTheTitlesRecord_data()
    {
        // Each row names the title's family, the 1-based editor button that opens the dialog, the
        // control to change, and the byte and value that control stores in the title's record.
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("offset"); // in the option record
        QTest::addColumn<char>("value");
        // 276 + 23 is X88Val[23] within the PC88 record.
        QTest::newRow("X88000") << 0 << 4 << "chkX88_1Op(23)" << 276 + 23 << char(1);
        QTest::newRow("PC88Win") << 0 << 3 << "cbxPc8_1Op(1)" << 264 + 1 << char(1);
        // The EM7 check is cleared, so it stores 0 at offset 191.
        QTest::newRow("EM7") << 1 << 3 << "chkEm7Win_1Op(0)" << 191 << char(0);
    }
    void theTitleEditorOpensTheTitlesRecord()
    {
        QFETCH(int, family);
        QFETCH(int, button);
        QFETCH(QString, check);
        QFETCH(int, offset);
        QFETCH(char, value);
        startProgram(u8(family));
        // All three emulators are marked in use before the editor opens; the button check below
        // depends on it.
        Cfg.X88kUse = Cfg.PC88WinUse = Cfg.Em7WinUse = 1;
        // A snapshot of Cfg, used to show that the title's dialog leaves the global configuration
        // as it was.
        const QByteArray cfg = cfgImage();
        frmLstMake& ed = env->openNew();
        // The record of the title that is current for the family; only this record should change.
        const RecordRef current = CurrentRecord(Family(family));
        QByteArray expected = current.read();
        expected[offset] = value;
        bool seen = false;
        whenModal<emuopts::OptionDialog>(
            [&](emuopts::OptionDialog* d) {
                QCOMPARE(d->family(), Family(family));
                // A value of 0 means clearing the check; any other value sets it to 1.
                userSet(d, check, value == 0 ? QVariant(false) : QVariant(1));
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        // The data's button numbers are 1-based, while cmdEmuOp is indexed from 0.
        QVERIFY(ed.cmdEmuOp[size_t(button - 1)]->isEnabled());
        ed.cmdEmuOp[size_t(button - 1)]->click();
        QVERIFY(seen);
        // Only the targeted byte differs in the title's record, and Cfg is byte for byte as
        // before.
        QCOMPARE(current.read(), expected);
        QCOMPARE(cfgImage(), cfg);
    }
};

QTEST_MAIN(OpenersTypedValuesTest)
#include "openers_typed_values_test.moc"

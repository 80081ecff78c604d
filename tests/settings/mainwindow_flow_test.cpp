// The settings dialogs opened from the running main window, wired as the
// program wires them: the program options change the free column captions
// and the tray icon; the j80 ROM settings, saved through the emulator
// settings, reach j80.cfg when a title runs on j80 (the stand-in emulator
// plays the Java VM).
#include "mainwin/main_env.h"
#include "app/app_testing.h"
#include "settings/frmCfg.h"
#include "settings/frmJ80Rom.h"
#include "settings/frmOpt.h"
#include "settings/settingshooks.h"
#include "settings_testing.h"

#include "launch/launch.h"
#include "platform/keys.h"
#include "support/standin_report.h"

#include <QElapsedTimer>
#include <QSystemTrayIcon>
#include <QThread>

namespace fs = std::filesystem;

// Drives the main window's menu items and run button as a user would; each dialog is answered by a
// callback queued before the action that opens it. init builds a fresh environment for each test,
// and cleanup takes it down and resets every global it set.
class MainWindowFlowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;
    // Installed with plat::setKeySender in init and removed in cleanup, so the keys the program
    // sends end up here; it must outlive any call that may send keys.
    plat::RecordingKeySender keys;

    // Valid only after env->start() has succeeded; env->win is dereferenced without a check.
    frmMain& w() { return *env->win; }
    ScratchDir& scratch() { return env->env.scratch; }
    // Native path of a scratch-relative path as a QString, the form used for the report directory
    // and in the expected j80.cfg lines.
    QString native(const QString& rel) { return plat::fromFsPath(scratch().native(rel)); }

    // The seams as the program's main fills them.
    void wire() { ConnectWindows(w()); }

    // Column caption as the header model gives it; column 3 shows the first free column name and
    // column 4 the second.
    QString headerText(int column) { return w().lstD88->header()->model()->headerData(column, Qt::Horizontal).toString(); }

    // The stand-in's report once it has ended.
    StandinReport reportAfterRun()
    {
        QElapsedTimer t;
        t.start();
        // Polls every 20 ms for up to 5 s. A report counts as done only once it holds a line
        // starting with "end ", so a half-written one is never parsed; on timeout an empty report
        // comes back and the j80.cfg checks then fail instead of waiting forever.
        while (t.elapsed() < 5000) {
            // Only the first entry of the report directory is read.
            const QStringList names = entriesOf(scratch().native("report"));
            if (!names.isEmpty()) {
                const QByteArray text = scratch().read(QStringLiteral("report/") + names.first());
                if (text.contains("\nend "))
                    return parseReport(text);
            }
            QThread::msleep(20);
        }
        return {};
    }

private Q_SLOTS:
    void init()
    {
        // Order matters: the report directory lives in the scratch tree, so setUp must come first,
        // and the report variable is set before any title runs.
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
        // Empties every seam so nothing from an earlier test is called; wire() fills them again
        // after start.
        EmptyAllHooks();
        scratch().mkdir(QStringLiteral("report"));
        qputenv("TESSARO_STANDIN_REPORT", QFile::encodeName(native(QStringLiteral("report"))));
        plat::setKeySender(&keys);
        LaunchWaits = {5, 0};
    }

    void cleanup()
    {
        // The window goes first, then seams, key sender, launch host, waits and the report
        // variable are reset, so the next init starts from nothing this test set.
        env.reset();
        EmptyAllHooks();
        plat::setKeySender(nullptr);
        SetLaunchHost({});
        LaunchWaits = {};
        qunsetenv("TESSARO_STANDIN_REPORT");
    }

    void optionsChangeTheColumnCaptionsAndTheTray()
    {
        env->writeProgramFiles();
        env->env.ui.tray = true;
        QVERIFY(env->start());
        wire();
        // Before any change the captions are the factory ones and no tray icon is shown.
        QCOMPARE(headerText(3), QStringLiteral("Free Col1"));
        QVERIFY(!w().TrayActive());

        bool seen = false;
        // whenModal queues the callback for the next frmOpt shown and sets seen once it has run;
        // it has to be queued before the trigger that opens the dialog.
        whenModal<frmOpt>(
            [](frmOpt* d) {
                setText(d, QStringLiteral("txtFreeColName1"), QStringLiteral("シリーズ"));
                tick(d, QStringLiteral("chkTaskIn"));
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        w().mnuOptionTESSOp->trigger();

        QVERIFY(seen);
        // Saving reports through a message box; the last text shown is that box's.
        QCOMPARE(env->env.ui.texts().last(), QStringLiteral("設定を保存しました！"));
        QCOMPARE(headerText(3), QStringLiteral("シリーズ"));
        QCOMPARE(headerText(4), QStringLiteral("Free Col2"));
        // The sort menu entry for column 4 takes its caption from the first free column name.
        QCOMPARE(w().mnuViewSortColumn[4]->title(), QStringLiteral("シリーズ毎(&1)"));
        QVERIFY(w().TrayActive());
        // Only the fixed start of the tooltip is compared; the version after it is not fixed here.
        QCOMPARE(w().trayIcon()->toolTip().left(13), QStringLiteral("TESSARO ver. "));
        // The change must reach the file as well as the window; a ticked tray box is stored as 1.
        const CfgRec disk = env->cfgOnDisk();
        QCOMPARE(disk.FreeColName1.str(), QStringLiteral("シリーズ"));
        QCOMPARE(int(disk.TaskIn), 1);

        // Switched off again, the icon goes; a Cancel changes nothing shown.
        whenModal<frmOpt>(
            [](frmOpt* d) {
                tick(d, QStringLiteral("chkTaskIn"), false);
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        w().mnuOptionTESSOp->trigger();
        QVERIFY(!w().TrayActive());
        // Cancel must drop both the typed caption and the ticked box: header, tray and Cfg.TaskIn
        // stay as the last OK left them.
        whenModal<frmOpt>(
            [](frmOpt* d) {
                setText(d, QStringLiteral("txtFreeColName1"), QStringLiteral("Dropped"));
                tick(d, QStringLiteral("chkTaskIn"));
                click(d, QStringLiteral("cmdCancel"));
            },
            &seen);
        w().mnuOptionTESSOp->trigger();
        QCOMPARE(headerText(3), QStringLiteral("シリーズ"));
        QVERIFY(!w().TrayActive());
        QCOMPARE(int(Cfg.TaskIn), 0);
    }

    void j80RomSettingsReachJ80CfgOfARun()
    {
        // A j80 folder with a jar, the five files the ROM dialog names and a pen folder; this test
        // never checks the files' contents.
        scratch().mkdir(QStringLiteral("emu/j80/pen"));
        scratch().write(QStringLiteral("emu/j80/j80.jar"), "jar");
        for (const char* f : {"PC88.ROM", "N80_12.ROM", "FONT.FON", "CRT.DAT", "KEY.DAT"})
            scratch().write(QStringLiteral("emu/j80/") + QLatin1String(f), "rom");
        scratch().mkdir(QStringLiteral("jvm"));
        // The program copied to jvm/java is made executable; its script makes it read j80.cfg and
        // exit with 0, so the run's j80.cfg bytes show up in its report.
        fs::copy_file(TESSARO_STANDIN, scratch().native("jvm/java"), fs::copy_options::overwrite_existing);
        fs::permissions(scratch().native("jvm/java"), fs::perms::owner_all, fs::perm_options::add);
        scratch().write(QStringLiteral("jvm/java.script"), "read j80.cfg\nexit 0\n");
        scratch().write(QStringLiteral("app/ALPHA.D88"), "alpha");
        // WinSendWait 0 and the Windows form of jvm/java's path are written to TESSARO.CFG before
        // start, so the run launches that program.
        env->writeCfg([this](CfgRec& c) {
            c.WinSendWait = 0;
            c.JavaVMPath.set(scratch().win(QStringLiteral("jvm/java")));
        });
        env->writeList(0, {{QStringLiteral("Alpha"), QStringLiteral("ALPHA.D88")}});
        QVERIFY(env->start());
        wire();
        // The dialogs take Windows-form paths with backslashes, as scratch().win gives them.
        const QString j80 = scratch().win(QStringLiteral("emu/j80"));

        bool seenCfg = false, seenRom = false;
        // The frmJ80Rom callback is queued inside the frmCfg one, before cmdJ80File opens that
        // dialog, and frmCfg's OK is clicked only after the ROM dialog has closed.
        whenModal<frmCfg>(
            [&](frmCfg* d) {
                tick(d, QStringLiteral("chkJ80Use"));
                setText(d, QStringLiteral("txtJ80Dir"), j80);
                whenModal<frmJ80Rom>(
                    [&](frmJ80Rom* rom) {
                        setText(rom, QStringLiteral("txtJ80RomsFile"), j80 + QStringLiteral("\\PC88.ROM"));
                        setText(rom, QStringLiteral("txtJ80Rom4File"), j80 + QStringLiteral("\\N80_12.ROM"));
                        setText(rom, QStringLiteral("txtJ80FontFile"), j80 + QStringLiteral("\\FONT.FON"));
                        setText(rom, QStringLiteral("txtJ80FontAddress"), QStringLiteral("1A000"));
                        setText(rom, QStringLiteral("txtJ80CrtFile"), j80 + QStringLiteral("\\CRT.DAT"));
                        setText(rom, QStringLiteral("txtJ80KeyFile"), j80 + QStringLiteral("\\KEY.DAT"));
                        setText(rom, QStringLiteral("txtJ80PenDir"), j80 + QStringLiteral("\\pen"));
                        click(rom, QStringLiteral("cmdOK"));
                    },
                    &seenRom);
                click(d, QStringLiteral("cmdJ80File"));
                click(d, QStringLiteral("cmdOK"));
            },
            &seenCfg);
        w().mnuOptionCfg->trigger();
        QVERIFY(seenCfg && seenRom);
        // This save box's text differs from frmOpt's: it has no exclamation mark.
        QCOMPARE(env->env.ui.texts().last(), QStringLiteral("設定を保存しました"));
        const CfgRec disk = env->cfgOnDisk();
        // No address was typed for ROMs or ROM4, yet the saved record holds 16000 and 6000.
        QCOMPARE(disk.J80RomsAddress.str(), QStringLiteral("16000"));
        QCOMPARE(disk.J80Rom4Address.str(), QStringLiteral("6000"));
        QCOMPARE(disk.J80KeyFile.str(), j80 + QStringLiteral("\\KEY.DAT"));

        // The title is selected as a user would, by a click on its row.
        const QRect row = w().lstD88->visualRect(w().lstD88->model()->index(0, 0));
        // The row is selected with a mouse click on its centre, so the selection passes through
        // the view's own handlers.
        QTest::mouseClick(w().lstD88->viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(w().SelectedRow().isValid());
        QPushButton* button = w().EmuRunButton(6);
        // The run button must be enabled, or the click would do nothing and the report would never
        // come.
        QVERIFY(button->isEnabled());
        button->click();

        const StandinReport r = reportAfterRun();
        const QByteArray cfg = r.reads.value(QStringLiteral("j80.cfg"));
        // One expected j80.cfg line: tab, key, tab, native path, then tab and 0x plus the address
        // when one is given, ending in CR LF; entry("ROM4", "emu/j80/N80_12.ROM", "6000") gives
        // tab, ROM4, tab, the native path, tab, 0x6000, CR LF.
        const auto entry = [this](const char* key, const char* rel, const char* address) {
            QByteArray line = QByteArray("\t") + key + '\t' + native(QString::fromLatin1(rel)).toUtf8();
            if (*address)
                line += QByteArray("\t0x") + address;
            return line + "\r\n";
        };
        // The three ROM lines must open the file in this order; the CRT and KEY lines must follow
        // each other somewhere, the PEN line may stand anywhere, and no DISK entry may appear. The
        // file text is the failure message.
        QVERIFY2(cfg.startsWith(entry("ROMs", "emu/j80/PC88.ROM", "16000") + entry("ROM4", "emu/j80/N80_12.ROM", "6000")
                                + entry("FONT", "emu/j80/FONT.FON", "1A000")),
                 cfg.constData());
        QVERIFY2(cfg.contains(entry("-CRT", "emu/j80/CRT.DAT", "") + entry("-KEY", "emu/j80/KEY.DAT", "")),
                 cfg.constData());
        QVERIFY2(cfg.contains(entry("-PEN", "emu/j80/pen", "")), cfg.constData());
        QVERIFY2(!cfg.contains("DISK"), cfg.constData());
    }
};

QTEST_MAIN(MainWindowFlowTest)
#include "mainwindow_flow_test.moc"

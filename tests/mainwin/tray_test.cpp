// The tray icon: hidden start, bringing the window back, ending from the
// tray, and a desktop without a tray.
#include "main_env.h"

#include <QSystemTrayIcon>

// Each test function gets a fresh MainEnv from init and starts the program through startWith. It
// then drives the main window and its tray icon directly: it emits activation signals, triggers
// menu actions and sets window states.
class TrayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;

    // Sets whether the desktop offers a tray, then writes the program files with TaskIn forced to
    // 1 before the caller's own changes, so a test can still override it. A QVERIFY that fails
    // inside writeProgramFiles returns only from that function, which is why the failure state is
    // checked here before the program is started.
    void startWith(bool trayAvailable, const std::function<void(CfgRec&)>& adjust)
    {
        env->env.ui.tray = trayAvailable;
        env->writeProgramFiles([&](CfgRec& c) {
            c.TaskIn = 1;
            adjust(c);
        });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
    }

private Q_SLOTS:
    void init()
    {
        // QtTest calls init before every test function and every data row, so each row starts from
        // a new environment; cleanup's reset destroys it again.
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    void hiddenStart_data()
    {
        // storedState is the WinState written to the config, and lastState is the LastWindowState
        // expected after a hidden start. A window stored minimised (1) comes back as normal (0),
        // while maximised (2) is kept.
        QTest::addColumn<int>("storedState");
        QTest::addColumn<int>("lastState");
        QTest::newRow("normal at the last exit") << 0 << 0;
        QTest::newRow("minimised at the last exit") << 1 << 0;
        QTest::newRow("maximised at the last exit") << 2 << 2;
    }

    void hiddenStart()
    {
        QFETCH(int, storedState);
        QFETCH(int, lastState);
        startWith(true, [&](CfgRec& c) {
            // TaskRunForm set to 1 asks for the hidden start that the checks below expect.
            c.TaskRunForm = 1;
            c.WinChangeFlag = 1;
            c.WinState = u8(storedState);
            c.WinWidth = 9375;
            c.WinHeight = 7000;
        });
        frmMain& w = *env->win;

        QVERIFY(w.trayIcon());
        QVERIFY(w.trayIcon()->isVisible());
        QCOMPARE(w.trayIcon()->toolTip(), QStringLiteral("TESSARO ver. ") + AppVersionText());
        // The window is hidden and also marked minimised while it lives only in the tray.
        QVERIFY(!w.isVisible());
        QVERIFY(w.isMinimized());
        QCOMPARE(int(LastWindowState), lastState);
        QCOMPARE(SplashEndFlag, u8(1));
        QVERIFY(env->steps.contains(QStringLiteral("TESSARO を常駐します．．．")));

        // A double click brings the window back in the state it had.
        Q_EMIT w.trayIcon()->activated(QSystemTrayIcon::DoubleClick);
        QVERIFY(w.isVisible());
        QVERIFY(!w.isMinimized());
        QCOMPARE(w.isMaximized(), lastState == 2);
    }

    void minimisingGoesToTheTray()
    {
        // TaskRunForm is not set here, so the window starts shown, as the next check requires;
        // minimising it is what moves it to the tray.
        startWith(true, [](CfgRec&) {});
        frmMain& w = *env->win;
        QVERIFY(w.isVisible());
        QWidget search;
        search.show();
        // The registered search dialog must be hidden together with the main window.
        w.SetSearchDialog(&search);

        w.setWindowState(Qt::WindowMinimized);

        QVERIFY(!w.isVisible());
        QVERIFY(!search.isVisible());

        // A single click does nothing; the tray menu's open item restores.
        Q_EMIT w.trayIcon()->activated(QSystemTrayIcon::Trigger);
        QVERIFY(!w.isVisible());
        w.mnuTaskBarTESSOpen->trigger();
        QVERIFY(w.isVisible());
        QVERIFY(!w.isMinimized());
    }

    void notificationsIgnored_data()
    {
        QTest::addColumn<bool>("optionOff");
        QTest::addColumn<bool>("windowDisabled");
        QTest::newRow("option switched off") << true << false;
        QTest::newRow("emulator running") << false << true;
    }

    void notificationsIgnored()
    {
        QFETCH(bool, optionOff);
        QFETCH(bool, windowDisabled);
        // Both rows start hidden with the icon shown, and only then switch the option off or
        // disable the window, so the notifications arrive while the icon is still there.
        startWith(true, [](CfgRec& c) { c.TaskRunForm = 1; });
        frmMain& w = *env->win;
        QVERIFY(!w.isVisible());
        if (optionOff)
            Cfg.TaskIn = 0;
        if (windowDisabled)
            w.setEnabled(false);

        // Two raw notification codes are passed straight in; neither may show the window or pop up
        // the tray menu.
        w.TrayIcon_Notify(515);
        w.TrayIcon_Notify(516);

        QVERIFY(!w.isVisible());
        QVERIFY(!w.mnuTaskBar->isVisible());
    }

    void endingFromTheTrayStoresMinimised()
    {
        startWith(true, [](CfgRec& c) { c.TaskRunForm = 1; });
        frmMain& w = *env->win;

        w.mnuTaskBarTESSClose->trigger();

        // The stored state is read back from the file on disk: ending from the tray writes 1
        // there, whatever the window showed.
        QCOMPARE(int(env->cfgOnDisk().WinState), 1);
        QVERIFY(!w.trayIcon()->isVisible());
        // No TESSBOOT file may be left behind after ending this way.
        QVERIFY(!env->exists(QStringLiteral("TESSBOOT")));
        QVERIFY(!w.isVisible());
    }

    // Without a tray the option acts as if it were off, and says so once.
    void desktopWithoutTray()
    {
        startWith(false, [](CfgRec& c) { c.TaskRunForm = 1; });
        frmMain& w = *env->win;
        // Exactly one information box reports the missing tray.
        QCOMPARE(env->env.ui.boxes.size(), size_t(1));
        QCOMPARE(env->env.ui.boxes[0].icon(), int(plat::MB_ICONINFORMATION));
        QVERIFY(!w.TrayActive());
        // The hidden start leaves the window minimised but not lost.
        QVERIFY(w.isVisible());
        // The state is reset first, so the next call is a real change from normal to minimised
        // rather than a repeat of the current state.
        w.setWindowState(Qt::WindowNoState);

        w.setWindowState(Qt::WindowMinimized);
        QVERIFY(w.isVisible());
        // Asking for the icon again must not show a second box.
        w.SetTaskIcon();
        QCOMPARE(env->env.ui.boxes.size(), size_t(1));
    }

    void removedIconLeavesMinimisedWindowsAlone()
    {
        startWith(true, [](CfgRec&) {});
        frmMain& w = *env->win;
        // With the icon removed and TaskIn switched off, minimising is an ordinary minimise and
        // the window stays visible.
        w.RemoveTaskIcon();
        Cfg.TaskIn = 0;

        w.setWindowState(Qt::WindowMinimized);

        QVERIFY(w.isVisible());
    }
};

// QTEST_MAIN supplies main(), and the moc include below supplies the Q_OBJECT code for a class
// defined in a .cpp file.
QTEST_MAIN(TrayTest)
#include "tray_test.moc"

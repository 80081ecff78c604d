// Shutdown: the state the next start restores reaches TESSARO.CFG, and the
// boot directory goes.
#include "main_env.h"

#include "platform/instancelock.h"
#include "platform/termsignals.h"

#include <QHeaderView>

#include <cmath>
#include <limits>
#include <unistd.h>

class ShutdownTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;

    // Writes the program files, letting the caller change the configuration record first, then
    // starts the main window.
    void startWith(const std::function<void(CfgRec&)>& adjust = {})
    {
        env->writeProgramFiles(adjust);
        // A QVERIFY that fails inside writeProgramFiles only returns from that helper, so its
        // failure is checked here to stop before start().
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
    }

    void selectRow(int row)
    {
        env->win->lstD88->setCurrentIndex(env->win->ListRow(row));
    }

private Q_SLOTS:
    void init()
    {
        // Runs before each test function, so every test gets a fresh environment and window;
        // cleanup() destroys them afterwards.
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    void closingAndRestartingRestoresTheWindow()
    {
        startWith([](CfgRec& c) {
            c.LstSelectSave = 1;
            c.WinChangeFlag = 1;
            c.WinAppearance = 1;
        });
        frmMain* w = env->win.get();
        w->cbxHardWare->setCurrentIndex(2);
        selectRow(1);
        // Widths in pixels. On disk they are stored as pixels × 15, so 200 becomes 3000.
        const int widths[6] = {200, 95, 150, 80, 70, 60};
        for (int i = 0; i < 6; ++i)
            w->lstD88->setColumnWidth(i, widths[i]);
        w->resize(700, 520);
        w->move(40, 30);
        // Retries until the resize has taken effect on the window.
        QTRY_COMPARE(w->size(), QSize(700, 520));
        // The position actually reached is read back rather than assumed to be (40, 30), because
        // the restart is compared against it.
        const QPoint position = w->pos();

        // close() runs the shutdown and returns true once the window accepted the close.
        QVERIFY(w->close());

        const CfgRec saved = env->cfgOnDisk();
        QCOMPARE(int(saved.HardWare), 2);
        QCOMPARE(saved.LstSelectPos, 1845);
        // 0 for a window that is not maximised; the maximised case stores 2.
        QCOMPARE(int(saved.WinState), 0);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(saved.ColWidth[size_t(i)], float(widths[i] * 15));
        QCOMPARE(saved.WinWidth, 700.0f * 15);
        QCOMPARE(saved.WinHeight, 520.0f * 15);
        // The boot directory was empty, so the shutdown removes it.
        QVERIFY(!env->exists(QStringLiteral("TESSBOOT")));

        // The first window is destroyed before the second start, so the restored state can only
        // come from the file just saved.
        env->win.reset();
        QVERIFY(env->start());
        w = env->win.get();
        QCOMPARE(w->cbxHardWare->currentIndex(), 2);
        // The global CurHardWare follows the restored combo box selection.
        QCOMPARE(int(CurHardWare), 2);
        QVERIFY(w->SelectedRow().isValid());
        QCOMPARE(frmMain::ItemKey(w->SelectedRow()), QStringLiteral("K1845"));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(w->lstD88->columnWidth(i), widths[i]);
        QCOMPARE(w->size(), QSize(700, 520));
        QCOMPARE(w->pos(), position);
    }

    // A width nobody changed is stored again as it was read: no rounding to
    // whole pixels. One that cannot be shown (0, negative, not a number,
    // too small or absurdly large) shows the design width and is kept all
    // the same; a column the user resized stores its new width.
    void columnWidthsAtStartAndExit_data()
    {
        QTest::addColumn<QList<float>>("stored");
        QTest::addColumn<int>("resized");     // column the user drags, -1 none
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        QTest::newRow("factory widths") << QList<float>{4499.71f, 1349.85f, 2300.03f, 1349.85f, 1349.85f, 1349.85f} << -1;
        QTest::newRow("odd twips") << QList<float>{1234.5f, 1000.1f, 2999.9f, 777.7f, 1501.0f, 600.4f} << -1;
        // Each of these fails the usable check below: 0, -900 and 3.0 are under 7.5, NaN and
        // infinity are not finite, and 1.0e30 is not under 1.0e6.
        QTest::newRow("unusable widths") << QList<float>{0.0f, -900.0f, nan, inf, 3.0f, 1.0e30f} << -1;
        // Column 1 starts from the unusable 0, so it shows the design width before the drag;
        // column 4 holds NaN and must come back bit for bit.
        QTest::newRow("one column resized") << QList<float>{1234.5f, 0.0f, 2999.9f, 777.7f, nan, 600.4f} << 1;
    }

    void columnWidthsAtStartAndExit()
    {
        QFETCH(QList<float>, stored);
        QFETCH(int, resized);
        startWith([&](CfgRec& c) {
            for (int i = 0; i < 6; ++i)
                c.ColWidth[size_t(i)] = stored[i];
        });
        frmMain& w = *env->win;
        const float design[6] = {4499.71f, 1349.85f, 2300.03f, 1349.85f, 1349.85f, 1349.85f};
        for (int i = 0; i < 6; ++i) {
            const float v = stored[i];
            // A stored width is shown only if it is finite and in [7.5, 1.0e6) twips; otherwise
            // the column falls back to its design width.
            const bool usable = std::isfinite(v) && v >= 7.5f && v < 1.0e6f;
            QCOMPARE(w.lstD88->columnWidth(i), w.ToPixels(usable ? v : design[i]));
        }
        int newWidth = 0;
        if (resized >= 0) {
            // The user drags the right border of the column's header.
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QHeaderView* header = w.lstD88->header();
            // The last pixel of the section in viewport coordinates, where a press grabs the
            // header's resize handle rather than the section.
            const int border = header->sectionViewportPosition(resized) + header->sectionSize(resized) - 1;
            const int y = header->height() / 2;
            QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(border, y));
            QTest::mouseMove(header->viewport(), QPoint(border + 40, y));
            QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(border + 40, y));
            newWidth = w.lstD88->columnWidth(resized);
            // A 40 pixel drag widens the section by exactly 40 pixels.
            QCOMPARE(newWidth, w.ToPixels(design[resized]) + 40);
        }

        QVERIFY(w.close());

        const CfgRec saved = env->cfgOnDisk();
        for (int i = 0; i < 6; ++i) {
            // Only the dragged column is converted from pixels (× 15). Every other column must
            // store exactly the float that was read, NaN and out-of-range values included.
            const float expected = i == resized ? float(newWidth * 15) : stored[i];
            // The four raw bytes are compared, which demands bit-identical floats with no fuzzy
            // tolerance, and works for NaN too.
            QCOMPARE(QByteArray::fromRawData(reinterpret_cast<const char*>(&saved.ColWidth[size_t(i)]), 4),
                     QByteArray::fromRawData(reinterpret_cast<const char*>(&expected), 4));
        }
    }

    // A signal that asks the program to end runs the same shutdown as the
    // close box: the state reaches TESSARO.CFG, the boot directory and the
    // lock go.
    void terminationSignalRunsTheShutdown_data()
    {
        QTest::addColumn<int>("signo");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void terminationSignalRunsTheShutdown()
    {
        QFETCH(int, signo);
        startWith([](CfgRec& c) { c.LstSelectSave = 1; });
        frmMain* w = env->win.get();
        // Each caught signal is turned into TerminationRequested on this window.
        plat::TerminationSignals bridge([w](int) { w->TerminationRequested(); });
        // Fails if the signal handlers could not be installed.
        QVERIFY(bridge.ok());
        w->show();
        w->cbxHardWare->setCurrentIndex(1);
        selectRow(2);
        // The boot directory exists while running, so its absence later shows the shutdown removed
        // it.
        QVERIFY(env->exists(QStringLiteral("TESSBOOT")));

        // The signal is sent to this process and handled through the bridge, so the checks below
        // poll until the shutdown has run.
        QCOMPARE(::kill(::getpid(), signo), 0);

        QTRY_VERIFY(!env->exists(QStringLiteral("TESSBOOT")));
        QVERIFY(!w->isVisible());
        const CfgRec saved = env->cfgOnDisk();
        QCOMPARE(int(saved.HardWare), 1);
        QCOMPARE(saved.LstSelectPos, 25 + 2 * 1887); // the third FM-7 title
        QCOMPARE(saved.WinWidth, float(w->width() * 15));
        InstanceLock again;
        // Acquiring the lock file succeeds only if the shutdown released it.
        QCOMPARE(again.acquire(env->env.scratch.native(QStringLiteral("app/TESSARO.LCK"))), InstanceLock::Acquired);
        // The shutdown ran without showing any message box.
        QVERIFY(env->env.ui.boxes.empty());
    }

    // A signal during the start-up ends the program once the start-up is
    // through, by the same shutdown.
    void terminationSignalDuringTheStartUpWaitsForIt()
    {
        env->writeProgramFiles([](CfgRec& c) { c.HardWare = 2; });
        // env->win is read when the signal arrives, so the lambda reaches the window created
        // below.
        plat::TerminationSignals bridge([this](int) { env->win->TerminationRequested(); });
        bool sent = false;
        env->win = std::make_unique<frmMain>();
        // The signal is sent once, from inside the start-up, at the named step; the sent flag
        // keeps later emissions from sending it again.
        QObject::connect(env->win.get(), &frmMain::startUpStep, [&](const QString& step) {
            if (!sent && step == QStringLiteral("内部変数の設定．．．")) {
                sent = true;
                ::kill(::getpid(), SIGTERM);
            }
        });
        // Form_Load still reports success, so the signal did not cut the start-up short.
        QVERIFY(env->win->Form_Load());
        QVERIFY(sent);
        // The start-up went to its end first.
        QCOMPARE(env->win->ListRowCount(), 3);

        QTRY_VERIFY(!env->exists(QStringLiteral("TESSBOOT")));
        // The shutdown wrote the hardware value read at start-up.
        QCOMPARE(int(env->cfgOnDisk().HardWare), 2);
        InstanceLock again;
        QCOMPARE(again.acquire(env->env.scratch.native(QStringLiteral("app/TESSARO.LCK"))), InstanceLock::Acquired);
    }

    void storedSelection_data()
    {
        QTest::addColumn<int>("selectSave");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("stored");
        QTest::newRow("kept, second title") << 1 << 1 << 2309;
        QTest::newRow("kept, third title") << 1 << 2 << 4593;
        // With nothing selected, 0 is stored.
        QTest::newRow("kept, nothing selected") << 1 << -1 << 0;
        // With LstSelectSave off, 0 is stored even though a row is selected.
        QTest::newRow("not kept") << 0 << 1 << 0;
    }

    void storedSelection()
    {
        QFETCH(int, selectSave);
        QFETCH(int, row);
        QFETCH(int, stored);
        startWith([&](CfgRec& c) {
            c.LstSelectSave = u8(selectSave);
            // Preloading 25 means an expected 0 proves the shutdown overwrote the field rather
            // than keeping it.
            c.LstSelectPos = 25;
        });
        if (row >= 0)
            selectRow(row);
        else
            env->win->lstD88->clearSelection();

        env->win->close();

        QCOMPARE(env->cfgOnDisk().LstSelectPos, stored);
    }

    void maximisedWindowStoresItsNormalSize()
    {
        startWith();
        frmMain& w = *env->win;
        w.resize(640, 480);
        QTRY_COMPARE(w.size(), QSize(640, 480));
        w.setWindowState(Qt::WindowMaximized);
        // Waits until maximising has actually changed the size.
        QTRY_VERIFY(w.size() != QSize(640, 480));

        w.close();

        const CfgRec saved = env->cfgOnDisk();
        // The state is stored as maximised (2), while the size is the normal 640 × 480 from before
        // maximising.
        QCOMPARE(int(saved.WinState), 2);
        QCOMPARE(saved.WinWidth, 640.0f * 15);
        QCOMPARE(saved.WinHeight, 480.0f * 15);
    }

    void configurationGoneWhileRunning()
    {
        startWith();
        // Deletes the configuration while the program runs.
        QVERIFY(std::filesystem::remove(env->env.scratch.native(QStringLiteral("app/TESSARO.CFG"))));

        env->win->close();

        // Closing does not recreate the deleted configuration.
        QVERIFY(!env->exists(QStringLiteral("TESSARO.CFG")));
        QVERIFY(!env->exists(QStringLiteral("TESSBOOT")));
        QVERIFY(env->env.ui.boxes.empty());
    }

    void bootDirectoryWithFilesStays()
    {
        startWith();
        // A file inside the boot directory keeps the shutdown from removing it.
        env->env.scratch.write(QStringLiteral("app/TESSBOOT/GAME.D88"), QByteArray(4, 'x'));

        env->win->close();

        QVERIFY(env->exists(QStringLiteral("TESSBOOT/GAME.D88")));
        // The configuration is still on disk, with a hardware value of 0.
        QCOMPARE(int(env->cfgOnDisk().HardWare), 0);
    }

    // Only the shutdown brings these fields to the file; a save before it
    // writes the values read at start-up.
    void otherSavesKeepTheStartUpValues()
    {
        startWith([](CfgRec& c) { c.HardWare = 1; });
        frmMain& w = *env->win;
        w.cbxHardWare->setCurrentIndex(2);
        w.lstD88->setColumnWidth(0, 123);

        // Checking this box saves the configuration at once; DefOpt 1 below shows that save.
        w.chkDefOpt[2]->setChecked(true);

        const CfgRec saved = env->cfgOnDisk();
        QCOMPARE(int(saved.DefOpt), 1);
        QCOMPARE(int(saved.HardWare), 1);
        // 4499.71 is column 0's design width, not the 123 pixels (1845 twips) set above.
        QCOMPARE(saved.ColWidth[0], 4499.71f);
    }

    void otherWindowsCloseWithTheMainWindow()
    {
        startWith();
        QWidget other;
        // A separate top-level window with this object name must be hidden by the main window's
        // close.
        other.setObjectName(QStringLiteral("frmSearch"));
        other.show();

        env->win->close();

        QVERIFY(!other.isVisible());
    }
};

// Generates main() for this test class. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(ShutdownTest)
#include "shutdown_test.moc"

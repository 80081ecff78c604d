// Shutdown: the state the next start restores reaches TESSARO.CFG, and the
// boot directory goes.
#include "main_env.h"

class ShutdownTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;

    void startWith(const std::function<void(CfgRec&)>& adjust = {})
    {
        env->writeProgramFiles(adjust);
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
        const int widths[6] = {200, 90, 150, 80, 70, 60};
        for (int i = 0; i < 6; ++i)
            w->lstD88->setColumnWidth(i, widths[i]);
        w->resize(700, 520);
        w->move(40, 30);
        QTRY_COMPARE(w->size(), QSize(700, 520));
        const QPoint position = w->pos();

        QVERIFY(w->close());

        const CfgRec saved = env->cfgOnDisk();
        QCOMPARE(int(saved.HardWare), 2);
        QCOMPARE(saved.LstSelectPos, 1845);
        QCOMPARE(int(saved.WinState), 0);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(saved.ColWidth[size_t(i)], float(widths[i] * 15));
        QCOMPARE(saved.WinWidth, 700.0f * 15);
        QCOMPARE(saved.WinHeight, 520.0f * 15);
        QVERIFY(!env->exists(QStringLiteral("TESSBOOT")));

        env->win.reset();
        QVERIFY(env->start());
        w = env->win.get();
        QCOMPARE(w->cbxHardWare->currentIndex(), 2);
        QCOMPARE(int(CurHardWare), 2);
        QVERIFY(w->SelectedRow().isValid());
        QCOMPARE(frmMain::ItemKey(w->SelectedRow()), QStringLiteral("K1845"));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(w->lstD88->columnWidth(i), widths[i]);
        QCOMPARE(w->size(), QSize(700, 520));
        QCOMPARE(w->pos(), position);
    }

    void storedSelection_data()
    {
        QTest::addColumn<int>("selectSave");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("stored");
        QTest::newRow("kept, second title") << 1 << 1 << 2309;
        QTest::newRow("kept, third title") << 1 << 2 << 4593;
        QTest::newRow("kept, nothing selected") << 1 << -1 << 0;
        QTest::newRow("not kept") << 0 << 1 << 0;
    }

    void storedSelection()
    {
        QFETCH(int, selectSave);
        QFETCH(int, row);
        QFETCH(int, stored);
        startWith([&](CfgRec& c) {
            c.LstSelectSave = u8(selectSave);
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
        QTRY_VERIFY(w.size() != QSize(640, 480));

        w.close();

        const CfgRec saved = env->cfgOnDisk();
        QCOMPARE(int(saved.WinState), 2);
        QCOMPARE(saved.WinWidth, 640.0f * 15);
        QCOMPARE(saved.WinHeight, 480.0f * 15);
    }

    void configurationGoneWhileRunning()
    {
        startWith();
        QVERIFY(std::filesystem::remove(env->env.scratch.native(QStringLiteral("app/TESSARO.CFG"))));

        env->win->close();

        QVERIFY(!env->exists(QStringLiteral("TESSARO.CFG")));
        QVERIFY(!env->exists(QStringLiteral("TESSBOOT")));
        QVERIFY(env->env.ui.boxes.empty());
    }

    void bootDirectoryWithFilesStays()
    {
        startWith();
        env->env.scratch.write(QStringLiteral("app/TESSBOOT/GAME.D88"), QByteArray(4, 'x'));

        env->win->close();

        QVERIFY(env->exists(QStringLiteral("TESSBOOT/GAME.D88")));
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

        w.chkDefOpt[2]->setChecked(true);

        const CfgRec saved = env->cfgOnDisk();
        QCOMPARE(int(saved.DefOpt), 1);
        QCOMPARE(int(saved.HardWare), 1);
        QCOMPARE(saved.ColWidth[0], 4499.71f);
    }

    void otherWindowsCloseWithTheMainWindow()
    {
        startWith();
        QWidget other;
        other.setObjectName(QStringLiteral("frmSearch"));
        other.show();

        env->win->close();

        QVERIFY(!other.isVisible());
    }
};

QTEST_MAIN(ShutdownTest)
#include "shutdown_test.moc"

// The machine family switch and the list reload it runs.
#include "main_env.h"

#include <QLineEdit>

// Each test gets a fresh MainEnv from init, and cleanup destroys it.
class FamilyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;

    // Captions of run entries 1 to 9 from either the main or the pop-up run menu; entry 0 is not
    // read.
    QStringList runCaptions(bool popup) const
    {
        QStringList captions;
        for (int n = 1; n <= 9; ++n)
            captions << (popup ? env->win->mnuPopEmuRunEach : env->win->mnuEmuRunEach)[size_t(n)]->text();
        return captions;
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    void switchShowsTheFamily_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("captions");

        // Keys follow 25 plus (record - 1) times the family's record length: 1887 gives K25, K1912
        // and K3799 for FM-7, and 1820 gives K25, K1845 and K3665 for X1. Unused run slots show
        // "-----".
        const QString none = QStringLiteral("-----");
        QTest::newRow("to FM-7") << 1
                                 << QStringList{QStringLiteral("K25"), QStringLiteral("K1912"), QStringLiteral("K3799")}
                                 << QStringList{QStringLiteral("XM7dos(&D)"), QStringLiteral("XM7win(&W)"),
                                                QStringLiteral("EM7(&7)"), none, none, none, none, none, none};
        QTest::newRow("to X1") << 2
                               << QStringList{QStringLiteral("K25"), QStringLiteral("K1845"), QStringLiteral("K3665")}
                               << QStringList{QStringLiteral("X1R(&X)"), QStringLiteral("X mil(&M)"),
                                              QStringLiteral("X1EMU(&U)"), QStringLiteral("WinX1(&W)"), none, none,
                                              none, none, none};
    }

    void switchShowsTheFamily()
    {
        QFETCH(int, family);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, captions);
        // Image folders for FM-7 and X1 under the program folder; both are created right after, so
        // the switch shows paths that exist.
        env->writeProgramFiles([&](CfgRec& c) {
            c.ImageDirFM.set(env->env.app + QStringLiteral("\\fm"));
            c.ImageDirX1.set(env->env.app + QStringLiteral("\\x1"));
        });
        env->env.scratch.mkdir(QStringLiteral("app/fm"));
        env->env.scratch.mkdir(QStringLiteral("app/x1"));
        // A QVERIFY failing inside a helper returns only from that helper, so the test stops here
        // if writing the files failed.
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;

        // Setting the box's index is what runs the family switch and the list reload.
        w.cbxHardWare->setCurrentIndex(family);

        QCOMPARE(int(CurHardWare), family);
        QCOMPARE(env->rowKeys(), keys);
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(" ( 3 Images )")));
        QCOMPARE(runCaptions(false), captions);
        QCOMPARE(runCaptions(true), captions);
        // Only the chosen family's footer is visible.
        for (int f = 0; f < 3; ++f)
            QCOMPARE(w.fraFotter[size_t(f)]->isVisibleTo(&w), f == family);
        QCOMPARE(w.txtHardImagePath->text(), env->env.app + (family == 1 ? QStringLiteral("\\fm") : QStringLiteral("\\x1")));
        // Assistive tools read the list with the family the box shows.
        QCOMPARE(w.lstD88->accessibleName(), family == 1 ? QStringLiteral("FM-7 & FM77AV") : QStringLiteral("X1 & X1Turbo"));
        // After start-up a reload never selects a title.
        QVERIFY(!w.SelectedRow().isValid());
        // Nothing is selected, yet the current index rests on the first row, K25.
        QCOMPARE(frmMain::ItemKey(w.lstD88->currentIndex()), QStringLiteral("K25"));
        QVERIFY(w.mnuViewSort->menuAction()->isEnabled());
        // The list of the family is the one the store reads now.
        QCOMPARE(Lst.GetLstLength(), family == 1 ? int16_t(1887) : int16_t(1820));
    }

    void pickingTheShownFamilyChangesNothing()
    {
        // Starting on family 1 makes index 1 the family the box already shows.
        env->writeProgramFiles([](CfgRec& c) { c.HardWare = 1; });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;
        // The row stays the same row only while the list is not reloaded.
        const QPersistentModelIndex second = w.ListRow(1);
        w.lstD88->setCurrentIndex(second);

        // Calls the handler directly and then sets the index already shown. QComboBox emits no
        // change signal for an unchanged index, so both paths must skip the reload.
        w.cbxHardWare_Click();
        w.cbxHardWare->setCurrentIndex(1);

        QVERIFY(second.isValid());
        QCOMPARE(w.ListRow(1), QModelIndex(second));
        QCOMPARE(w.SelectedRow(), QModelIndex(second));
    }

    // A family without a list file gets one with only its header; the sort
    // code, one for all families, stays as it was.
    void familyWithoutListFile()
    {
        // Sort code 1 is stored, and only family 0 gets a list file.
        env->writeCfg([](CfgRec& c) { c.SortCode = 1; });
        env->writeList(0, titlesOf(0));
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;
        QVERIFY(w.SortItem(1, false)->isChecked());

        w.cbxHardWare->setCurrentIndex(1);

        // Switching creates the FM-7 list holding nothing but its header bytes.
        QCOMPARE(env->env.scratch.read(QStringLiteral("app/TESSARO.LFM")), QByteArray("TESSARO.LFM Version 0.16"));
        QCOMPARE(w.ListRowCount(), 0);
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(" ( 0 Images )")));
        // The sort menu is disabled while the family has no records from a file. Sort item 1 still
        // stays checked in both the main and the pop-up menu, and the stored code is untouched.
        QVERIFY(!w.mnuViewSort->menuAction()->isEnabled());
        QVERIFY(w.fraFotter[1]->isVisibleTo(&w));
        QCOMPARE(int(Cfg.SortCode), 1);
        QVERIFY(w.SortItem(1, false)->isChecked());
        QVERIFY(w.SortItem(1, true)->isChecked());
        QVERIFY(!w.SortItem(0, false)->isChecked());

        // Back on a family with a list the sort menu comes back.
        w.cbxHardWare->setCurrentIndex(0);
        // Returning to family 0 shows its three titles and enables the sort menu again.
        QCOMPARE(w.ListRowCount(), 3);
        QVERIFY(w.mnuViewSort->menuAction()->isEnabled());
    }

    void headerOnlyListShowsNoRows()
    {
        env->writeProgramFiles();
        // Unlike a missing file, a list holding only its header keeps the sort menu enabled.
        env->env.scratch.write(QStringLiteral("app/TESSARO.LX1"), QByteArray("TESSARO.LX1 Version 0.16"));
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;

        w.cbxHardWare->setCurrentIndex(2);

        QCOMPARE(w.ListRowCount(), 0);
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(" ( 0 Images )")));
        // The no-selection state that ends the reload has the last word on
        // the status bar, as after the deletion of the last title.
        QCOMPARE(w.StatusText(), QStringLiteral("未選択．． "));
        QVERIFY(w.mnuViewSort->menuAction()->isEnabled());
    }

    // The caption counts the records the file holds, whole records only.
    void captionCountsRecordsOfTheFile()
    {
        env->writeProgramFiles();
        QByteArray lfm = env->env.scratch.read(QStringLiteral("app/TESSARO.LFM"));
        // 100 bytes are less than one 1887-byte FM-7 record, so this tail must not count as a
        // fourth title.
        lfm.append(QByteArray(100, ' '));
        env->env.scratch.write(QStringLiteral("app/TESSARO.LFM"), lfm);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());

        env->win->cbxHardWare->setCurrentIndex(1);

        QVERIFY(env->win->windowTitle().endsWith(QStringLiteral(" ( 3 Images )")));
        QCOMPARE(env->win->ListRowCount(), 3);
    }

    void listOfAnotherVersionEndsTheProgram()
    {
        env->writeProgramFiles();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        // Replaced while the program runs.
        QByteArray lx1 = env->env.scratch.read(QStringLiteral("app/TESSARO.LX1"));
        // In the header "TESSARO.LX1 Version 0.16" the four bytes from offset 20 are the version,
        // here replaced by 0.15.
        lx1.replace(20, 4, "0.15");
        env->env.scratch.write(QStringLiteral("app/TESSARO.LX1"), lx1);

        env->win->cbxHardWare->setCurrentIndex(2);

        // Switching to X1 reads the changed header. The program ends, shows one message titled
        // AppTitle, records the failed start as its last step and leaves no rows.
        QVERIFY(env->win->ended());
        QCOMPARE(env->env.ui.texts(),
                 QStringList{QStringLiteral("TESSARO.LX1のVersionが違います\r\nPIVRANnn.EXEにてコンバートしてください")});
        QCOMPARE(env->env.ui.boxes[0].title, AppTitle);
        QCOMPARE(env->steps.last(), QStringLiteral("起動に失敗しました．．．"));
        QCOMPARE(env->win->ListRowCount(), 0);
    }

    void defOptIsOneByteForAllFamilies()
    {
        env->writeProgramFiles();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;
        // The FM-7 footer is shown before its Def Opt box is ticked.
        w.cbxHardWare->setCurrentIndex(1);

        // Ticking saves DefOpt at once, and X1's box then shows the same byte ticked.
        w.chkDefOpt[1]->setChecked(true);
        QCOMPARE(int(env->cfgOnDisk().DefOpt), 1);
        w.cbxHardWare->setCurrentIndex(2);

        QVERIFY(w.chkDefOpt[2]->isChecked());
        QCOMPARE(int(Cfg.DefOpt), 1);
    }

    void panBoxKeepsItsByteOnOtherFamilies()
    {
        env->env.scratch.write(QStringLiteral("app/FMPAN.D88"), QByteArray(16, '\0'));
        env->writeProgramFiles([&](CfgRec& c) {
            c.FmPanUse = 1;
            c.FmPanFile.set(env->env.app + QStringLiteral("\\FMPAN.D88"));
        });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;

        w.cbxHardWare->setCurrentIndex(2);

        // On X1 the PAN box is hidden, yet the setting is cleared neither in memory nor on disk.
        QVERIFY(!w.chkPanUse->isVisibleTo(&w));
        QCOMPARE(int(Cfg.FmPanUse), 1);
        QCOMPARE(int(env->cfgOnDisk().FmPanUse), 1);
    }

    void selectionComesBackOnlyAtStartUp()
    {
        env->writeProgramFiles([](CfgRec& c) {
            c.LstSelectSave = 1;
            // 2309 is 25 plus one 2284-byte record, which is the position of record 2 in family 0;
            // start-up restores it as K2309.
            c.LstSelectPos = 2309;
        });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;
        QVERIFY(w.SelectedRow().isValid());
        QCOMPARE(frmMain::ItemKey(w.SelectedRow()), QStringLiteral("K2309"));

        // Switching away and back reloads the list without restoring the saved selection, and the
        // current index falls back to the first row.
        w.cbxHardWare->setCurrentIndex(1);
        w.cbxHardWare->setCurrentIndex(0);

        QVERIFY(!w.SelectedRow().isValid());
        QCOMPARE(frmMain::ItemKey(w.lstD88->currentIndex()), QStringLiteral("K25"));
    }
};

QTEST_MAIN(FamilyTest)
#include "family_test.moc"

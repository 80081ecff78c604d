// Start-up of the program behind its splash: a fresh program directory
// starts and shows the stored family's titles; every refusal ends the start
// with its message.
#include "main_env.h"

#include "platform/instancelock.h"
#include "support/recording_ui.h"
#include "store/filekinds.h"

#include <QLineEdit>

class StartUpTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;

private Q_SLOTS:
    void init()
    {
        // Each test function, and each data row of a data-driven one, gets its own MainEnv, so
        // files, windows and stored state from one row never reach the next.
        env = std::make_unique<MainEnv>();
        // A failed set-up stops the row here, before any program file is written.
        QVERIFY(env->setUp());
    }
    // Dropping the environment between rows destroys the main window and the scratch program
    // directory made for the row.
    void cleanup() { env.reset(); }

    // Each row stores a family number in TESSARO.CFG and states the family the window must show.
    // It also gives the three expected row keys, the icon key of each row (empty meaning no icon)
    // and the caption of the second entry of both run menus.
    void freshProgramDirectoryStarts_data()
    {
        QTest::addColumn<int>("storedFamily");
        QTest::addColumn<int>("shownFamily");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<QString>("firstRunCaption");

        // The keys are the record positions behind the key letter, stepping by one record length
        // per family: 25, 25+2284=2309 and 2309+2284=4593 for this family.
        const QStringList pc88Keys{QStringLiteral("K25"), QStringLiteral("K2309"), QStringLiteral("K4593")};
        QTest::newRow("PC-8x01") << 0 << 0 << pc88Keys
                                 << QStringList{QStringLiteral("D88"), QStringLiteral("T88"), QString()}
                                 << QStringLiteral("P88SR(&P)");
        // Here the step is 1887: 25, 1912, 3799.
        QTest::newRow("FM-7") << 1 << 1
                              << QStringList{QStringLiteral("K25"), QStringLiteral("K1912"), QStringLiteral("K3799")}
                              << QStringList{QStringLiteral("D77"), QStringLiteral("T77"), QString()}
                              << QStringLiteral("XM7dos(&D)");
        // Here the step is 1820: 25, 1845, 3665; unlike the other families, all three rows of this
        // family have an icon.
        QTest::newRow("X1") << 2 << 2
                            << QStringList{QStringLiteral("K25"), QStringLiteral("K1845"), QStringLiteral("K3665")}
                            << QStringList{QStringLiteral("2D"), QStringLiteral("TAP"), QStringLiteral("D88")}
                            << QStringLiteral("X1R(&X)");
        // A family number that no item of the box has shows the first family.
        QTest::newRow("stored family out of range") << 7 << 0 << pc88Keys
                                                    << QStringList{QStringLiteral("D88"), QStringLiteral("T88"), QString()}
                                                    << QStringLiteral("P88SR(&P)");
    }

    // A start from written program files must leave a visible window showing the stored family's
    // titles, footer and run captions, with every start-up step reported in order.
    void freshProgramDirectoryStarts()
    {
        QFETCH(int, storedFamily);
        QFETCH(int, shownFamily);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, icons);
        QFETCH(QString, firstRunCaption);
        // The callback edits the configuration record before it is written, so only the family
        // number differs from the defaults.
        env->writeProgramFiles([&](CfgRec& c) { c.HardWare = u8(storedFamily); });
        // Failures inside the helper only return from the helper, so this check is what stops the
        // row.
        QVERIFY(!QTest::currentTestFailed());

        QVERIFY(env->start());
        frmMain& w = *env->win;

        // A clean start shows no message box at all.
        QCOMPARE(env->env.ui.texts(), QStringList());
        QVERIFY(w.isVisible());
        QVERIFY(!w.ended());
        // On success the flag is 1; a refused start leaves it 0.
        QCOMPARE(SplashEndFlag, u8(1));
        // For the out-of-range row, stored 7 becomes 0 in both the global family and the combo
        // box.
        QCOMPARE(int(CurHardWare), shownFamily);
        QCOMPARE(w.cbxHardWare->currentIndex(), shownFamily);
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("TESSARO　")));
        // The count in the title is the number of records in the shown family's list, three in
        // every row.
        QVERIFY2(w.windowTitle().endsWith(QStringLiteral(" ( 3 Images )")), qPrintable(w.windowTitle()));

        QCOMPARE(env->rowKeys(), keys);
        QStringList titles;
        for (const TitleEntry& t : titlesOf(shownFamily))
            titles << t.title;
        // Column 0 holds the titles in file order, so they must match the family's stored titles
        // one for one.
        QCOMPARE(env->rowTexts(0), titles);
        QCOMPARE(env->rowTexts(1), QStringList(3, QStringLiteral("RPG")));
        QCOMPARE(env->rowIcons(), icons);
        // A row has a decoration icon exactly when its expected icon key is non-empty.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w.ListRow(i).data(Qt::DecorationRole).value<QIcon>().isNull(), icons[i].isEmpty());
        for (const QString& key : keys)
            QCOMPARE(frmMain::ItemKey(w.FindItemByKey(key)), key);
        // Only keys that were written are found: the same position under another letter matches
        // nothing.
        QVERIFY(!w.FindItemByKey(QStringLiteral("Y25")).isValid());

        // Of the three footer frames, only the shown family's frame is visible within the window.
        for (int f = 0; f < 3; ++f)
            QCOMPARE(env->find<QFrame>(QStringLiteral("fraFotter(%1)").arg(f))->isVisibleTo(&w), f == shownFamily);
        QCOMPARE(w.mnuEmuRunEach[1]->text(), firstRunCaption);
        QCOMPARE(w.mnuPopEmuRunEach[1]->text(), firstRunCaption);
        // The hard-image path field starts at the program directory.
        QCOMPARE(w.txtHardImagePath->text(), env->env.app);

        // Full rows are selected; after start-up no title is.
        QCOMPARE(w.lstD88->selectionBehavior(), QAbstractItemView::SelectRows);
        QVERIFY(!w.SelectedRow().isValid());
        // The first row is current although it is not selected.
        QCOMPARE(frmMain::ItemKey(w.lstD88->currentIndex()), keys.first());

        // The splash texts come in a fixed order: the same-directory instance check comes first,
        // then environment variables and libraries, internal variables, the configuration, the
        // lists and the start itself.
        QCOMPARE(env->steps, (QStringList{QStringLiteral("同時起動チェック．．．"),
                                          QStringLiteral("環境変数 および 必要dllを調査．．．"),
                                          QStringLiteral("内部変数の設定．．．"),
                                          QStringLiteral("TESSARO.CFGを読込中．．．"),
                                          QStringLiteral("TESSARO.Lxxを読込中．．．"),
                                          QStringLiteral("TESSARO を開始します．．．")}));
        // A successful start keeps the TESSBOOT directory, while a refused one removes it.
        QVERIFY(env->exists(QStringLiteral("TESSBOOT")));
        QCOMPARE(AppPath, env->env.app);
        QCOMPARE(HelpFile, env->env.app + QStringLiteral("\\TESSARO.HLP"));
    }

    // Each refusal: its message in an "APP Load Error" box with the
    // exclamation icon, the failure text on the splash, no main window.
    void refusalsEndTheStart_data()
    {
        // The fault names which precondition the test body breaks; for list files it is the file
        // name itself.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        // This records whether the global boot directory was already set when the start was
        // refused. That is the case only for the list faults, which come after the boot directory
        // step.
        QTest::addColumn<bool>("bootDirMade");

        QTest::newRow("second instance") << QStringLiteral("lock")
                                         << QStringLiteral("同一ディレクトリ内のTESSAROは複数立ち上げできません") << false;
        QTest::newRow("TMP names no directory")
            << QStringLiteral("tmp") << QStringLiteral("Windowsの環境変数であるTMPがありません") << false;
        QTest::newRow("TEMP blank") << QStringLiteral("temp")
                                    << QStringLiteral("Windowsの環境変数であるTEMPがありません") << false;
        QTest::newRow("program directory under TMP")
            << QStringLiteral("under tmp")
            << QStringLiteral("TESSARO は Windows・SYSTEM・TEMP・TMPディレクトリの配下\r\n"
                              "または ネットワークからでは起動できません")
            << false;
        QTest::newRow("TESSARO.LST of another version")
            << QStringLiteral("TESSARO.LST") << QStringLiteral("TESSARO.LSTが不正です。\r\nPIVRANnnでコンバートして下さい。")
            << true;
        QTest::newRow("TESSARO.LFM of another version")
            << QStringLiteral("TESSARO.LFM") << QStringLiteral("TESSARO.LFMが不正です。\r\nPIVRANnnでコンバートして下さい。")
            << true;
        QTest::newRow("TESSARO.LX1 of another version")
            << QStringLiteral("TESSARO.LX1") << QStringLiteral("TESSARO.LX1が不正です。\r\nPIVRANnnでコンバートして下さい。")
            << true;
    }

    // Each row breaks one condition, then expects a failed start, one error box, the failure step
    // and no TESSBOOT left behind.
    void refusalsEndTheStart()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(bool, bootDirMade);
        env->writeProgramFiles();
        QVERIFY(!QTest::currentTestFailed());

        // The lock lives for the whole test body, so in the lock row it is still held while the
        // program starts and is checked afterwards.
        InstanceLock other;
        if (fault == QLatin1String("lock")) {
            // Holding the lock file first makes the program see another instance in the same
            // directory.
            QCOMPARE(other.acquire(env->env.scratch.native(QStringLiteral("app/TESSARO.LCK"))), InstanceLock::Acquired);
        } else if (fault == QLatin1String("tmp")) {
            // TMP now names a subdirectory that was never created.
            frmMain::Sources.envTmp = [this] { return env->env.tmp + QStringLiteral("\\gone"); };
        } else if (fault == QLatin1String("temp")) {
            // A value of only blanks counts as missing.
            frmMain::Sources.envTemp = [] { return QStringLiteral("   "); };
        } else if (fault == QLatin1String("under tmp")) {
            // The directory really exists, so the refusal can only come from its place under TMP.
            env->env.scratch.mkdir(QStringLiteral("tmp/prog"));
            frmMain::Sources.programDir = [this] { return env->env.tmp + QStringLiteral("\\prog"); };
        } else {
            // The list keeps its records but its header names version 0.15.
            QByteArray bytes = env->env.scratch.read(QStringLiteral("app/") + fault);
            // The replacement is four bytes for four, so the file length and every record offset
            // stay the same.
            bytes.replace(20, 4, "0.15");
            env->env.scratch.write(QStringLiteral("app/") + fault, bytes);
        }

        QVERIFY(!env->start());
        // The window object exists even though the start was refused.
        frmMain& w = *env->win;
        QVERIFY(w.ended());
        QVERIFY(!w.isVisible());
        // Exactly one box is shown; no second message follows the refusal.
        QCOMPARE(env->env.ui.boxes.size(), size_t(1));
        const plat::RecordingUi::Box& box = env->env.ui.boxes.front();
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QStringLiteral("APP Load Error"));
        QCOMPARE(box.icon(), int(plat::MB_ICONEXCLAMATION));
        QCOMPARE(box.buttons(), int(plat::MB_OK));
        QCOMPARE(env->steps.last(), QStringLiteral("起動に失敗しました．．．"));
        // The splash stays up with the failure text until the program ends.
        QCOMPARE(SplashEndFlag, u8(0));
        // An empty boot directory made on the way is removed again.
        QVERIFY(!env->exists(QStringLiteral("TESSBOOT")));
        // BootDir stays set for the list faults even though the directory itself is gone.
        QCOMPARE(BootDir.isEmpty(), !bootDirMade);
        // The refused start leaves the first instance's lock alone.
        if (fault == QLatin1String("lock")) {
            QVERIFY(other.held());
            InstanceLock again;
            // A further acquirer is still refused, so the lock is really held and not just
            // reported as held.
            QCOMPARE(again.acquire(env->env.scratch.native(QStringLiteral("app/TESSARO.LCK"))), InstanceLock::HeldByOther);
        }
    }

    // The running program holds the directory's lock file until its window closes.
    void runningProgramHoldsItsDirectory()
    {
        env->writeProgramFiles();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        InstanceLock second;
        QCOMPARE(second.acquire(env->env.scratch.native(QStringLiteral("app/TESSARO.LCK"))), InstanceLock::HeldByOther);
        env->win->close();
        // Closing the window releases the lock, so the same object now acquires it.
        QCOMPARE(second.acquire(env->env.scratch.native(QStringLiteral("app/TESSARO.LCK"))), InstanceLock::Acquired);
    }

    // Without TESSARO.CFG the loader says so and opens the settings dialog
    // through the seam; the start goes on only when the dialog left a usable
    // configuration.
    void startWithoutConfiguration_data()
    {
        QTest::addColumn<bool>("dialogSaves");
        QTest::newRow("settings saved") << true;
        QTest::newRow("settings cancelled") << false;
    }

    void startWithoutConfiguration()
    {
        QFETCH(bool, dialogSaves);
        // The lists of all three families are written but no TESSARO.CFG, so the start reaches the
        // missing-configuration path.
        for (u8 f = 0; f < 3; ++f)
            env->writeList(f, titlesOf(f));
        QVERIFY(!QTest::currentTestFailed());
        int dialogs = 0;
        // The hook replaces the settings dialog. Saving sets the directories and marks the
        // configuration valid only when the check and the save both succeed; the check comes
        // first, so a failed check saves nothing.
        MainHooks.showCfgDialog = [&] {
            ++dialogs;
            if (dialogSaves) {
                SetDirectories();
                if (CheckDirectories() && SaveCfg())
                    CfgValidFlag = 1;
            }
        };

        // The start succeeds exactly when the dialog saved.
        QCOMPARE(env->start(), dialogSaves);
        // The dialog opens once, whatever it does.
        QCOMPARE(dialogs, 1);
        QCOMPARE(env->env.ui.boxes.size(), size_t(1));
        QCOMPARE(env->env.ui.boxes[0].title, QStringLiteral("TESSARO.CFG がありません"));
        QCOMPARE(env->env.ui.boxes[0].text, QStringLiteral("設定を登録してください"));
        QCOMPARE(env->exists(QStringLiteral("TESSARO.CFG")), dialogSaves);
        QCOMPARE(env->win->ended(), !dialogSaves);
        if (dialogSaves) {
            // With the configuration saved, the stored family's three titles are listed.
            QCOMPARE(env->rowKeys().size(), 3);
        } else {
            QCOMPARE(env->steps.last(), QStringLiteral("起動に失敗しました．．．"));
            // The cancelled start removes TESSARO boot leftovers like any other refusal.
            QVERIFY(!env->exists(QStringLiteral("TESSBOOT")));
        }
    }

    // The PAN box follows the FMPAN disk; setting the boxes at start-up runs
    // their actions, which save the configuration. Without the disk the box
    // is off and decides a run, but the stored choice stays: no save of
    // TESSARO.CFG (a footer box, the shutdown) clears it.
    void footerBoxesFromConfiguration_data()
    {
        QTest::addColumn<QString>("panFile"); // "" none; "<app>" stands for the program directory
        QTest::addColumn<bool>("panDiskExists");
        QTest::addColumn<bool>("panTicked");
        QTest::addColumn<bool>("parTicked");
        QTest::addColumn<int>("savedParUse");

        // PAN is set after PAR and clears it.
        QTest::newRow("FMPAN disk present") << "  <app>\\FMPAN.D88" << true << true << false << 0;
        QTest::newRow("no FMPAN file set") << "" << false << false << true << 1;
    }

    // Both rows store PAR and FMPAN in use. They then check which box wins and what reaches the
    // file on disk.
    void footerBoxesFromConfiguration()
    {
        QFETCH(QString, panFile);
        QFETCH(bool, panDiskExists);
        QFETCH(bool, panTicked);
        QFETCH(bool, parTicked);
        QFETCH(int, savedParUse);
        if (panDiskExists)
            env->env.scratch.write(QStringLiteral("app/FMPAN.D88"), QByteArray(16, '\0'));
        env->writeProgramFiles([&](CfgRec& c) {
            c.ParUse = 1;
            c.FmPanUse = 1;
            // The leading blanks of the data row are kept, so the stored path needs trimming.
            c.FmPanFile.set(QString(panFile).replace(QStringLiteral("<app>"), env->env.app));
        });
        QVERIFY(!QTest::currentTestFailed());

        QVERIFY(env->start());
        frmMain& w = *env->win;
        // The PAN box is ticked only when the disk file exists, and it is enabled only in that
        // case.
        QCOMPARE(w.chkPanUse->isChecked(), panTicked);
        QCOMPARE(w.chkPanUse->isEnabled(), panDiskExists);
        QCOMPARE(w.chkPatUse[0]->isChecked(), parTicked);
        QCOMPARE(w.PanInUse(), panTicked);
        // The value on disk comes from the save run by the box actions at start-up: 0 when PAN
        // cleared PAR, 1 otherwise.
        QCOMPARE(int(env->cfgOnDisk().ParUse), savedParUse);
        // In memory the stored PAN choice is still 1 in both rows.
        QCOMPARE(int(Cfg.FmPanUse), 1);
        // The path is trimmed in place.
        if (panDiskExists)
            QCOMPARE(Cfg.FmPanFile.raw().left(2), QByteArray("Z:"));

        // A footer box saves the record; so does the shutdown.
        w.chkDefOpt[0]->setChecked(!w.chkDefOpt[0]->isChecked());
        // Toggling a footer box saves the record again without clearing the stored PAN choice.
        QCOMPARE(int(env->cfgOnDisk().FmPanUse), 1);
        QVERIFY(w.close());
        // The save on close keeps it too.
        QCOMPARE(int(env->cfgOnDisk().FmPanUse), 1);
    }

    void viewOptionsFromConfiguration_data()
    {
        QTest::addColumn<int>("scrComView");
        QTest::addColumn<int>("gridView");
        QTest::newRow("pane and grid") << 1 << 1;
        QTest::newRow("neither") << 0 << 0;
    }

    void viewOptionsFromConfiguration()
    {
        QFETCH(int, scrComView);
        QFETCH(int, gridView);
        // The first free column name has trailing blanks; the second is nothing but blanks.
        env->writeProgramFiles([&](CfgRec& c) {
            c.ScrComView = u8(scrComView);
            c.GridView = u8(gridView);
            c.FreeColName1.set(QStringLiteral("Publisher   "));
            c.FreeColName2.set(QStringLiteral("     "));
        });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;
        QCOMPARE(w.mnuViewScrCom->isChecked(), scrComView == 1);
        QCOMPARE(w.fraScrCom->isVisibleTo(&w), scrComView == 1);
        QCOMPARE(w.mnuViewGrid->isChecked(), gridView == 1);
        // The grid setting shows up as the grid-lines extended style of the list view.
        QCOMPARE(bool(GetLvExStyle(w.lstD88) & LVS_EX_GRIDLINES), gridView == 1);
        // Header texts are trimmed, so the all-blank name becomes an empty header.
        QCOMPARE(w.lstD88->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Publisher"));
        QCOMPARE(w.lstD88->model()->headerData(4, Qt::Horizontal).toString(), QString());
        QCOMPARE(env->find<QMenu>(QStringLiteral("mnuViewSortCol1"))->title(), QStringLiteral("Publisher毎(&1)"));
        // The sort menu title is the column name followed by the fixed suffix, so a blank name
        // leaves only the suffix.
        QCOMPARE(env->find<QMenu>(QStringLiteral("mnuPopSortCol2"))->title(), QStringLiteral("毎(&2)"));
        // The stored column widths, in twips.
        const float widths[6] = {4499.71f, 1349.85f, 2300.03f, 1349.85f, 1349.85f, 1349.85f};
        // Each width is stored in twips and converted by rounding; at 15 twips per pixel, 4499.71
        // gives 300.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(w.lstD88->columnWidth(i), qRound(widths[i] / w.TwipsPerPixel()));
        // Registration order is checked in both sort menus.
        QVERIFY(w.SortItem(0, false)->isChecked());
        // Both sort menus have the same first item checked.
        QVERIFY(w.SortItem(0, true)->isChecked());
    }

    void storedSelectionComesBack_data()
    {
        QTest::addColumn<int>("selectSave");
        QTest::addColumn<int>("storedPosition");
        QTest::addColumn<QString>("selectedKey");

        // 2309 is the position of the second record, so that row is reselected.
        QTest::newRow("second title") << 1 << 2309 << QStringLiteral("K2309");
        // 2310 matches no record start, so nothing is selected.
        QTest::newRow("position of no record") << 1 << 2310 << QString();
        // With the keep-selection setting off, the stored position is ignored.
        QTest::newRow("selection not kept") << 0 << 2309 << QString();
    }

    void storedSelectionComesBack()
    {
        QFETCH(int, selectSave);
        QFETCH(int, storedPosition);
        QFETCH(QString, selectedKey);
        env->writeProgramFiles([&](CfgRec& c) {
            c.LstSelectSave = u8(selectSave);
            c.LstSelectPos = storedPosition;
        });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;
        const QModelIndex selected = w.SelectedRow();
        QCOMPARE(selected.isValid() ? frmMain::ItemKey(selected) : QString(), selectedKey);
        // Without a reselected title the first row is current, unselected.
        if (selectedKey.isEmpty())
            QCOMPARE(frmMain::ItemKey(w.lstD88->currentIndex()), QStringLiteral("K25"));
    }

    // Only the configuration is written; the lists are made during the start.
    void unreadableListEndsWithUnexpectedError()
    {
        env->writeCfg();
        QVERIFY(!QTest::currentTestFailed());
        // A directory where the PC-8x01 list should be: the list cannot be
        // made, and the list store's failure reaches the start-up's handler.
        env->env.scratch.mkdir(QStringLiteral("app/TESSARO.LST"));

        // This failure does not come from a checked precondition, so it takes the start-up's
        // general error path.
        QVERIFY(!env->start());
        QVERIFY(env->win->ended());
        // The only message is the unexpected-error text.
        QCOMPARE(env->env.ui.texts(), QStringList{QStringLiteral("予期せぬエラーで起動できません")});
        QCOMPARE(env->env.ui.boxes.back().title, AppTitle);
        // Icon 0 means the box has no icon, unlike the exclamation icon of the refusals.
        QCOMPARE(env->env.ui.boxes.back().icon(), 0);
        // The splash never shows the failure step on this path.
        QVERIFY(!env->steps.contains(QStringLiteral("起動に失敗しました．．．")));
    }
};

// QTEST_MAIN builds the application object and runs every private slot, calling init and cleanup
// around each data row.
QTEST_MAIN(StartUpTest)
#include "startup_test.moc"

// Footer check boxes, help, the window openers of the menus and the run
// buttons' seams.
#include "main_env.h"

#include "store/filekinds.h"

// Each test gets a fresh MainEnv from init, and cleanup destroys it.
class FooterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;

    void startWith(const std::function<void(CfgRec&)>& adjust = {})
    {
        // A 16-byte file of zeros at app/FMPAN.D88 gives FmPanFile an existing file to point at.
        env->env.scratch.write(QStringLiteral("app/FMPAN.D88"), QByteArray(16, '\0'));
        env->writeProgramFiles([&](CfgRec& c) {
            c.FmPanFile.set(env->env.app + QStringLiteral("\\FMPAN.D88"));
            // adjust runs after the PAN path is set, so a test may change any field, that one
            // included.
            if (adjust)
                adjust(c);
        });
        // A QVERIFY here returns only from startWith, not from the calling test.
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    // PAR and PAN exclude each other; every change is saved at once.
    void parAndPanExcludeEachOther_data()
    {
        QTest::addColumn<bool>("parFirst");
        QTest::addColumn<bool>("panFirst");
        QTest::addColumn<QString>("tick");
        QTest::addColumn<bool>("par");
        QTest::addColumn<bool>("pan");

        // The first two columns are the stored ParUse and FmPanUse. tick names the box clicked,
        // or, with a leading minus, the box unticked. The last two columns are the boxes' expected
        // states.
        QTest::newRow("PAN while PAR ticked") << true << false << QStringLiteral("pan") << false << true;
        QTest::newRow("PAR while PAN ticked") << false << true << QStringLiteral("par") << true << false;
        QTest::newRow("untick PAR") << true << false << QStringLiteral("-par") << false << false;
        QTest::newRow("untick PAN") << false << true << QStringLiteral("-pan") << false << false;
    }

    void parAndPanExcludeEachOther()
    {
        QFETCH(bool, parFirst);
        QFETCH(bool, panFirst);
        QFETCH(QString, tick);
        QFETCH(bool, par);
        QFETCH(bool, pan);
        startWith([&](CfgRec& c) {
            c.ParUse = parFirst ? 1 : 0;
            c.FmPanUse = panFirst ? 1 : 0;
        });
        frmMain& w = *env->win;
        QCOMPARE(w.chkPatUse[0]->isChecked(), parFirst);
        QCOMPARE(w.chkPanUse->isChecked(), panFirst);

        // click toggles the box as a user would; the minus rows call setChecked(false) instead.
        if (tick == QLatin1String("pan"))
            w.chkPanUse->click();
        else if (tick == QLatin1String("par"))
            w.chkPatUse[0]->click();
        else if (tick == QLatin1String("-par"))
            w.chkPatUse[0]->setChecked(false);
        else
            w.chkPanUse->setChecked(false);

        QCOMPARE(w.chkPatUse[0]->isChecked(), par);
        QCOMPARE(w.chkPanUse->isChecked(), pan);
        // Reading the configuration back from disk proves each change was written at once, not
        // only kept in Cfg.
        const CfgRec saved = env->cfgOnDisk();
        QCOMPARE(int(saved.ParUse), par ? 1 : 0);
        QCOMPARE(int(saved.FmPanUse), pan ? 1 : 0);
        QCOMPARE(w.PanInUse(), pan);
    }

    // What the settings dialog hands over after a save.
    void savedSettingsReachTheFooter_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("panAvailable");
        QTest::addColumn<int>("fmPanUse");
        QTest::addColumn<bool>("panTicked");
        QTest::addColumn<int>("fmPanUseAfter");

        // Rows cover the PAN disk present, the PAN disk missing, and the X1 footer; with the disk
        // missing, the stored FmPanUse of 1 must become 0 and the box must be disabled.
        QTest::newRow("PAN disk set, PAN on") << 0 << true << 1 << true << 1;
        QTest::newRow("PAN disk gone, PAN stored on") << 0 << false << 1 << false << 0;
        QTest::newRow("X1 footer, PAN on") << 2 << true << 1 << true << 1;
    }

    void savedSettingsReachTheFooter()
    {
        QFETCH(int, family);
        QFETCH(bool, panAvailable);
        QFETCH(int, fmPanUse);
        QFETCH(bool, panTicked);
        QFETCH(int, fmPanUseAfter);
        startWith([&](CfgRec& c) { c.HardWare = u8(family); });
        frmMain& w = *env->win;

        // Only the PAN availability and the FmPanUse byte vary between rows; the first and last
        // arguments are 1 in every row.
        w.SetFooterBoxes(1, panAvailable, u8(fmPanUse), 1);

        QVERIFY(w.chkDefOpt[size_t(family)]->isChecked());
        QCOMPARE(w.chkPanUse->isChecked(), panTicked);
        QCOMPARE(w.chkPanUse->isEnabled(), panAvailable);
        // PAN set after PAR clears it.
        QCOMPARE(w.chkPatUse[size_t(family)]->isChecked(), !panTicked);
        QCOMPARE(int(Cfg.FmPanUse), fmPanUseAfter);
        QCOMPARE(w.PanInUse(), fmPanUseAfter == 1);
        QCOMPARE(int(env->cfgOnDisk().DefOpt), 1);
    }

    void defOptSavesAtOnce()
    {
        startWith();
        // Each tick and untick reaches the file before the next step reads it.
        env->win->chkDefOpt[0]->setChecked(true);
        QCOMPARE(int(env->cfgOnDisk().DefOpt), 1);
        env->win->chkDefOpt[0]->setChecked(false);
        QCOMPARE(int(env->cfgOnDisk().DefOpt), 0);
    }

    void helpCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("helpFileExists");
        // Five commands, each with the help file present and missing, give ten rows; command is
        // the object name of either a button or a menu action.
        for (const char* command : {"cmdHelpContext(0)", "cmdHelpContext(1)", "cmdHelpContext(2)", "mnuHelpTessaro",
                                    "mnuHelpTopic"}) {
            QTest::newRow((QByteArray(command) + ", file present").constData()) << QString::fromLatin1(command) << true;
            QTest::newRow((QByteArray(command) + ", file missing").constData()) << QString::fromLatin1(command) << false;
        }
    }

    void helpCommands()
    {
        QFETCH(QString, command);
        QFETCH(bool, helpFileExists);
        if (helpFileExists)
            env->env.scratch.write(QStringLiteral("app/TESSARO.HLP"), QByteArray("help"));
        startWith();

        // Buttons are looked up first; any other name must belong to a menu action.
        if (auto* button = env->find<QPushButton>(command))
            button->click();
        else
            env->find<QAction>(command)->trigger();

        const QString helpFile = env->env.app + QStringLiteral("\\TESSARO.HLP");
        // A present help file is opened as a document by its full path under the program folder. A
        // missing one opens nothing and shows one exclamation box whose text starts with that
        // path.
        QCOMPARE(env->env.ui.openedDocuments, helpFileExists ? QStringList{helpFile} : QStringList());
        QCOMPARE(env->env.ui.boxes.size(), size_t(helpFileExists ? 0 : 1));
        if (!helpFileExists) {
            QVERIFY(env->env.ui.boxes[0].text.startsWith(helpFile));
            QCOMPARE(env->env.ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        }
    }

    void menuItemsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::newRow("add") << QStringLiteral("mnuEditAddItem") << QStringLiteral("editor, new");
        QTest::newRow("change") << QStringLiteral("mnuEditChangeItem") << QStringLiteral("editor, change");
        QTest::newRow("pop-up change") << QStringLiteral("mnuPopChangeItem") << QStringLiteral("editor, change");
        QTest::newRow("settings") << QStringLiteral("mnuOptionCfg") << QStringLiteral("frmCfg");
        QTest::newRow("options") << QStringLiteral("mnuOptionTESSOp") << QStringLiteral("frmOpt");
        QTest::newRow("category editor") << QStringLiteral("mnuToolColEditor") << QStringLiteral("frmColEditor");
    }

    void menuItemsOpenTheirWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        startWith();
        QStringList opened;
        // The hooks replace the real windows, so triggering the item only records which window it
        // would open; exactly one entry must be recorded.
        MainHooks.showLstMakeNew = [&] { opened << QStringLiteral("editor, new"); };
        MainHooks.showLstMakeChange = [&] { opened << QStringLiteral("editor, change"); };
        MainHooks.showCfgDialog = [&] { opened << QStringLiteral("frmCfg"); };
        MainHooks.showOptDialog = [&] { opened << QStringLiteral("frmOpt"); };
        MainHooks.showColEditor = [&] { opened << QStringLiteral("frmColEditor"); };

        env->find<QAction>(item)->trigger();

        QCOMPARE(opened, QStringList{window});
    }

    void runButtonsPassTheirEmulatorNumber_data()
    {
        QTest::addColumn<int>("emuNo");
        // Numbers are family × 10 + slot: 1 and 6 on the first footer, 11 and 13 on FM-7, and 21
        // and 24 on X1.
        for (int emuNo : {1, 6, 11, 13, 21, 24})
            QTest::newRow(qPrintable(QStringLiteral("cmdEmuRun(%1)").arg(emuNo))) << emuNo;
    }

    void runButtonsPassTheirEmulatorNumber()
    {
        QFETCH(int, emuNo);
        startWith();
        QList<int> runs;
        MainHooks.startEmuRun = [&](int no) { runs << no; };
        auto* button = env->find<QPushButton>(QStringLiteral("cmdEmuRun(%1)").arg(emuNo));
        QVERIFY(button);

        // Enabled first, because a disabled button ignores click(), whichever family is shown.
        button->setEnabled(true);
        button->click();

        QCOMPARE(runs, QList<int>{emuNo});
    }

    void everyFooterHasItsControls()
    {
        startWith();
        frmMain& w = *env->win;
        for (int f = 0; f < 3; ++f) {
            // The run menus of a family carry the captions of its buttons.
            w.cbxHardWare->setCurrentIndex(f);
            for (int n = 1; n <= 9; ++n) {
                // Button numbers are f × 10 + n, that is 1 to 9, 11 to 19 and 21 to 29, and each
                // button sits in its own family's footer.
                QPushButton* b = w.EmuRunButton(f * 10 + n);
                QVERIFY(b);
                QCOMPARE(b->objectName(), QStringLiteral("cmdEmuRun(%1)").arg(f * 10 + n));
                QCOMPARE(b->parentWidget(), w.fraFotter[size_t(f)]);
                QCOMPARE(b->text(), w.mnuEmuRunEach[size_t(n)]->text());
                QCOMPARE(b->text(), w.mnuPopEmuRunEach[size_t(n)]->text());
            }
            QCOMPARE(env->find<QPushButton>(QStringLiteral("cmdManFile(%1)").arg(f))->text(), QStringLiteral("Manual(&N)"));
            QCOMPARE(env->find<QPushButton>(QStringLiteral("cmdNoSelect(%1)").arg(f))->text(), QStringLiteral("No Select"));
            QCOMPARE(env->find<QCheckBox>(QStringLiteral("chkDefOpt(%1)").arg(f))->text(), QStringLiteral("Def Opt"));
            QCOMPARE(env->find<QCheckBox>(QStringLiteral("chkPatUse(%1)").arg(f))->text(), QStringLiteral("Use PAR"));
        }
        // Multiples of ten name no button.
        QVERIFY(!w.EmuRunButton(10));
        QVERIFY(!w.EmuRunButton(20));
        QVERIFY(!w.EmuRunButton(30));
        // The PAN box lives only in the first family's footer.
        QCOMPARE(w.chkPanUse->parentWidget(), w.fraFotter[0]);
        // The save-slot labels start disabled, none chosen.
        for (int i = 0; i < 10; ++i) {
            QVERIFY(!w.lblP88SaveData[size_t(i)]->isEnabled());
            QCOMPARE(w.lblM88SaveData[size_t(i)]->text(), QString::number(i));
        }
        QCOMPARE(w.lblP88Save->text(), QStringLiteral("P88 SV?"));
        QCOMPARE(w.lblM88Save->text(), QStringLiteral("M88 S88"));
    }

    // The run button a DefEmuRun byte names, for bytes read from a file.
    void defaultEmulatorButton_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("button");
        // The button name is cmdEmuRun of family × 10 + n, so FM-7 slot 3 gives cmdEmuRun(13). The
        // rows show slot 6 as the last on the first family, 3 on FM-7 and 4 on X1; slot 0, slots
        // past the last, and family 255 give no button.
        QTest::newRow("PC-8x01, none") << 0 << 0 << QString();
        QTest::newRow("PC-8x01, M88") << 0 << 2 << QStringLiteral("cmdEmuRun(2)");
        QTest::newRow("PC-8x01, j80") << 0 << 6 << QStringLiteral("cmdEmuRun(6)");
        QTest::newRow("PC-8x01, 7") << 0 << 7 << QString();
        QTest::newRow("FM-7, EM7") << 1 << 3 << QStringLiteral("cmdEmuRun(13)");
        QTest::newRow("FM-7, 4") << 1 << 4 << QString();
        QTest::newRow("X1, WinX1") << 2 << 4 << QStringLiteral("cmdEmuRun(24)");
        QTest::newRow("X1, 5") << 2 << 5 << QString();
        QTest::newRow("X1, 255") << 2 << 255 << QString();
        QTest::newRow("family 255") << 255 << 1 << QString();
    }

    void defaultEmulatorButton()
    {
        QFETCH(int, family);
        QFETCH(int, n);
        QFETCH(QString, button);
        // A bare frmMain with no environment started is enough, since only the lookup is
        // exercised.
        frmMain w;
        QPushButton* b = w.DefEmuRunButton(family, n);
        // A null result compares as an empty string, matching the rows with no button.
        QCOMPARE(b ? b->objectName() : QString(), button);
    }

    void popUpMenuOnlyWithRecords_data()
    {
        QTest::addColumn<bool>("withTitles");
        QTest::newRow("titles") << true;
        QTest::newRow("empty list") << false;
    }

    void popUpMenuOnlyWithRecords()
    {
        QFETCH(bool, withTitles);
        env->writeCfg();
        env->writeList(0, withTitles ? titlesOf(0) : std::vector<TitleEntry>{});
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;

        // ShowPopMenu enables the sort submenu and shows the pop-up only when the list has
        // records.
        w.ShowPopMenu();

        QCOMPARE(w.mnuPopSort->menuAction()->isEnabled(), withTitles);
        QCOMPARE(w.mnuPop->isVisible(), withTitles);
        // Hiding the pop-up keeps the shown menu from outliving the test.
        w.mnuPop->hide();
    }
};

QTEST_MAIN(FooterTest)
#include "footer_test.moc"

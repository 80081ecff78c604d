// The option dialogs as the program opens them: the settings dialog's option
// buttons on the defaults (with the P88SR, X1R and X1EMU previews, and
// TESSARO.CFG after the settings dialog's OK), the title editor's buttons on
// the title's record.
#include "emuopts_testing.h"

#include "editor/editor_env.h"
#include "emuopts/frmJ80Op.h"
#include "emuopts/frmM88Op.h"
#include "emuopts/frmP88srOp.h"
#include "emuopts/frmQuasi88Op.h"
#include "emuopts/frmWinX1Op.h"
#include "emuopts/frmXm7WinOp.h"
#include "emuopts/opthooks.h"
#include "launch/x1switches.h"
#include "settings/frmCfg.h"
#include "settings/settingshooks.h"

// init builds a fresh EditorEnv for each test. cleanup clears SettingsHooks as well, so hooks
// installed by one test cannot reach the next.
class OpenersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorEnv> env;

    // The program started on a family (the PC-8x01 by default) with its
    // emulators that have a dialog in use: P88SR and j80, XM7 for Win32.
    void startProgram(u8 family = 0)
    {
        // The family is written into the program files before start, so the program starts on that
        // family. With family 2, the settings dialog opens on tbsHardWare page 2.
        env->main.writeProgramFiles([family](CfgRec& c) { c.HardWare = family; });
        QVERIFY(env->main.start());
        // These flags are set after start, so they override whatever start loaded.
        Cfg.P88srUse = Cfg.J80Use = family == 0;
        Cfg.Xm7WinUse = family == 1;
        // Earlier messages are cleared, so ui.texts() later lists only the messages raised by the
        // test's own steps.
        env->main.env.ui.clear();
        // The hooks are reset first and the option dialogs connected after. In the other order,
        // the reset would drop the connections just made.
        SettingsHooks = SettingsHookSet{};
        ConnectOptionDialogs();
    }
    QString emuDir(const QString& rel, const QString& program) const
    {
        // A stub program file is written into the directory, and the directory's Windows path is
        // returned for the settings dialog's directory box.
        env->main.env.scratch.write(rel + u'/' + program, "MZ");
        return env->main.env.scratch.win(rel);
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<EditorEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup()
    {
        env.reset();
        SettingsHooks = SettingsHookSet{};
    }

    void theSettingsDialogOpensTheDefaults()
    {
        startProgram();
        // The flags are cleared again, so the emulator's use box starts unticked and tick turns it
        // on.
        Cfg.P88srUse = Cfg.J80Use = 0;
        frmCfg settings;
        settings.show();
        tick(&settings, QStringLiteral("chkP88srUse"));
        setText(&settings, QStringLiteral("txtP88srDir"), emuDir(QStringLiteral("emu/p88sr"), QStringLiteral("P88SR.EXE")));
        auto* preview = ctl<QLineEdit>(&settings, QStringLiteral("txtP88srOp"));
        // Before the option dialog opens, the preview already shows the switches built from the
        // defaults.
        QCOMPARE(preview->text(), QStringLiteral("-a1 -b2"));

        bool seen = false;
        QString whileOpen;
        QList<int> pages;
        // whenModal runs the lambda once the modal dialog opens, and sets seen so the test can
        // prove it ran.
        whenModal<frmP88srOp>(
            [&](frmP88srOp* d) {
                QCOMPARE(d->parentWidget(), static_cast<QWidget*>(&settings));
                auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
                // Seven Ctrl+Tab presses over seven pages visit 1 to 6 and then wrap back to 0.
                for (int i = 0; i < 7; ++i) {
                    pressKey(tabs, Qt::Key_Tab, Qt::ControlModifier);
                    pages << tabs->currentIndex();
                }
                tick(d, QStringLiteral("chkP88_1Op(4)"));
                // Apply stores into the defaults while the dialog stays open, and the settings
                // dialog's preview already gains "-c".
                click(d, QStringLiteral("cmdApply"));
                whileOpen = preview->text();
                tick(d, QStringLiteral("chkP88_1Op(35)"));
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        click(&settings, QStringLiteral("cmdP88srOp"));
        QVERIFY(seen);
        QCOMPARE(pages, (QList<int>{1, 2, 3, 4, 5, 6, 0}));
        QCOMPARE(whileOpen, QStringLiteral("-a1 -b2 -c"));
        QCOMPARE(preview->text(), QStringLiteral("-a1 -b2 -c -e"));
        // Only the defaults change. The title's record CurEmuOpt88 keeps 0 in that switch.
        QCOMPARE(int(CurEmuOpt88.P88srSw[4]), 0);

        // The settings dialog's OK writes TESSARO.CFG and reports the save once.
        click(&settings, QStringLiteral("cmdOK"));
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("設定を保存しました")});
        const CfgRec onDisk = env->main.cfgOnDisk();
        QCOMPARE(int(onDisk.DefEmuOpt88.P88srSw[4]), 1);
        QCOMPARE(int(onDisk.DefEmuOpt88.P88srSw[35]), 1);
        // The P88SR switches start at byte 1 of the PC-8x01 defaults, which begin at 11332. Switch
        // 4 is therefore byte 11332 + 1 + 4 = 11337.
        QCOMPARE(onDisk.DefEmuOpt88.P88srSw[4], env->main.env.scratch.read(QStringLiteral("app/TESSARO.CFG")).at(11332 + 1 + 4));
    }

    // As a user would: the M88 defaults through 設定's "Def 設定", pages
    // turned with Ctrl+Tab, a volume changed with a key, OK in both.
    void theSettingsDialogOpensTheM88Defaults()
    {
        startProgram();
        Cfg.P88srUse = Cfg.J80Use = 0;
        const QByteArray cur = RecordToBytes(CurEmuOpt88);
        frmCfg settings;
        settings.show();
        tick(&settings, QStringLiteral("chkM88Use"));
        setText(&settings, QStringLiteral("txtM88Dir"), emuDir(QStringLiteral("emu/m88"), QStringLiteral("M88.EXE")));
        QCOMPARE(ctl<QPushButton>(&settings, QStringLiteral("cmdM88Op"))->text(), QStringLiteral("Def 設定"));

        bool seen = false;
        QList<int> pages;
        whenModal<frmM88Op>(
            [&](frmM88Op* d) {
                QCOMPARE(d->parentWidget(), static_cast<QWidget*>(&settings));
                auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
                for (int i = 0; i < 4; ++i) {
                    QWidget* focus = d->focusWidget();
                    // Ctrl+Tab is sent to the focused widget when there is one, so the page turns
                    // wherever the focus sits.
                    pressKey(focus ? focus : tabs, Qt::Key_Tab, Qt::ControlModifier);
                    pages << tabs->currentIndex();
                }
                auto* fm = ctl<QSlider>(d, QStringLiteral("sldM88_1Op(9)"));
                // PageUp raises the focused slider by its page step, and the result, 105, is
                // stored in the defaults' M88Val[9].
                QTest::keyClick(focusOn(fm), Qt::Key_PageUp);
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        click(&settings, QStringLiteral("cmdM88Op"));
        QVERIFY(seen);
        QCOMPARE(pages, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(int(Cfg.DefEmuOpt88.M88Val[9]), 105);
        // The title's record must come out byte for byte as it was before the dialog opened.
        QCOMPARE(RecordToBytes(CurEmuOpt88), cur);

        click(&settings, QStringLiteral("cmdOK"));
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("設定を保存しました")});
        QCOMPARE(int(env->main.cfgOnDisk().DefEmuOpt88.M88Val[9]), 105);
        // M88Val begins at byte 103 of the defaults, so index 9 is byte 11332 + 103 + 9.
        QCOMPARE(int(env->main.env.scratch.read(QStringLiteral("app/TESSARO.CFG")).at(11332 + 103 + 9)), 105);
    }

    void theSettingsDialogOpensQuasi88AndItsDipSwitches()
    {
        startProgram();
        Cfg.P88srUse = Cfg.J80Use = 0;
        frmCfg settings;
        settings.show();
        tick(&settings, QStringLiteral("chkQUASI88Use"));
        setText(&settings, QStringLiteral("txtQUASI88Dir"),
                emuDir(QStringLiteral("emu/quasi88"), QStringLiteral("QUASI88.EXE")));
        QVERIFY(ctl<QPushButton>(&settings, QStringLiteral("cmdQ88Op"))->isEnabled());
        QCOMPARE(int(Cfg.DefEmuOpt88.Q88Dip[1]), 0);

        bool seen = false, dipSeen = false;
        QList<int> pages;
        whenModal<frmQuasi88Op>(
            [&](frmQuasi88Op* d) {
                QCOMPARE(d->parentWidget(), static_cast<QWidget*>(&settings));
                auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
                QWidget* first = ctl<QWidget>(d, QStringLiteral("optQ88_10Op(3)"));
                for (int i = 0; i < 6; ++i) {
                    // The first press goes from an option button on page 0, and the later ones
                    // from the tab bar. Six presses over six pages end back on page 0.
                    pressKey(i == 0 ? first : tabs, Qt::Key_Tab, Qt::ControlModifier);
                    pages << tabs->currentIndex();
                }
                // The handler for the nested DIP-switch dialog is registered before the button
                // that opens it is clicked.
                whenModal<frmQuasi88Op2>(
                    [](frmQuasi88Op2* dip) {
                        QCOMPARE(dip->parentWidget()->objectName(), QStringLiteral("frmQuasi88Op"));
                        ctl<QRadioButton>(dip, QStringLiteral("optQ88_2Op(3)"))->click(); // 40 文字
                        pressKey(ctl<QPushButton>(dip, QStringLiteral("cmdOK")), Qt::Key_Return);
                    },
                    &dipSeen);
                click(d, QStringLiteral("cmdQ88_2Op"));
                // The record changes with the dialog's store only.
                QCOMPARE(int(Cfg.DefEmuOpt88.Q88Dip[1]), 0);
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        click(&settings, QStringLiteral("cmdQ88Op"));
        QVERIFY(seen);
        QVERIFY(dipSeen);
        QCOMPARE(pages, (QList<int>{1, 2, 3, 4, 5, 0}));
        // The defaults now hold the DIP choice, while the title's record keeps 0.
        QCOMPARE(int(Cfg.DefEmuOpt88.Q88Dip[1]), 1);
        QCOMPARE(int(CurEmuOpt88.Q88Dip[1]), 0);

        click(&settings, QStringLiteral("cmdOK"));
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("設定を保存しました")});
        QCOMPARE(int(env->main.cfgOnDisk().DefEmuOpt88.Q88Dip[1]), 1);
        // Q88Dip begins at byte 368 of the defaults, so index 1 is byte 11332 + 368 + 1.
        QCOMPARE(int(env->main.env.scratch.read(QStringLiteral("app/TESSARO.CFG")).at(11332 + 368 + 1)), 1);
    }

    void theSettingsDialogsCancelDropsWhatADialogStored()
    {
        startProgram();
        const CfgRec before = env->main.cfgOnDisk();
        frmCfg settings;
        settings.show();
        tick(&settings, QStringLiteral("chkJ80Use"));
        bool seen = false;
        whenModal<frmJ80Op>(
            [](frmJ80Op* d) {
                tick(d, QStringLiteral("chkJ80_1Op(5)"));
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        click(&settings, QStringLiteral("cmdJ80Op"));
        QVERIFY(seen);
        QCOMPARE(int(Cfg.DefEmuOpt88.J80Val[5]), 1);
        // Cancel in the settings dialog puts the defaults back as they were before it opened,
        // undoing what the option dialog's OK stored.
        click(&settings, QStringLiteral("cmdCancel"));
        QCOMPARE(int(Cfg.DefEmuOpt88.J80Val[5]), int(before.DefEmuOpt88.J80Val[5]));
    }

    void theSettingsDialogShowsTheX1Switches_data()
    {
        // Each row gives the emulator's name part, its program file, the boxes to tick, an option
        // button to click after them, and the switch line expected.
        QTest::addColumn<QString>("emulator"); // its use box and directory box: chk/txt + name + Use/Dir
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("option"); // an option button set after the ticks
        QTest::addColumn<QString>("line");
        QTest::newRow("X1R") << "X1r" << "X1R.COM" << QStringList{"chkX1r_1Op(1)", "chkX1r_1Op(5)"}
                             << "optX1r_21Op(1)" << "/R1 /X250";
        QTest::newRow("X1EMU") << "X1emu" << "X1EMU.EXE" << QStringList{"chkX1emu_1Op(0)", "chkX1emu_1Op(5)"}
                               << "optX1emu_25Op(1)" << "/M0 /K1";
    }
    void theSettingsDialogShowsTheX1Switches()
    {
        QFETCH(QString, emulator);
        QFETCH(QString, program);
        QFETCH(QStringList, ticks);
        QFETCH(QString, option);
        QFETCH(QString, line);
        startProgram(2);
        frmCfg settings;
        settings.show();
        QCOMPARE(ctl<QTabBar>(&settings, QStringLiteral("tbsHardWare"))->currentIndex(), 2);
        tick(&settings, QStringLiteral("chk%1Use").arg(emulator));
        setText(&settings, QStringLiteral("txt%1Dir").arg(emulator),
                emuDir(QStringLiteral("emu/") + emulator, program));
        auto* preview = ctl<QLineEdit>(&settings, QStringLiteral("txt%1Op").arg(emulator));
        // The preview is empty until the dialog changes something.
        QCOMPARE(preview->text(), QString());
        // A snapshot of the title's X1 record, compared at the end to show the dialog only touched
        // the defaults.
        const QByteArray title = RecordToBytes(CurEmuOptX1);

        bool seen = false;
        QString afterApply;
        whenModal<emuopts::OptionDialog>(
            [&](emuopts::OptionDialog* d) {
                QCOMPARE(d->parentWidget(), static_cast<QWidget*>(&settings));
                for (const QString& box : ticks)
                    ctl<QCheckBox>(d, box)->click();
                auto* b = ctl<QRadioButton>(d, option);
                // The click lands near the button's left edge at half its height.
                QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
                click(d, QStringLiteral("cmdApply"));
                afterApply = preview->text();
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        click(&settings, QStringLiteral("cmd%1Op").arg(emulator));
        QVERIFY(seen);
        QCOMPARE(afterApply, line);
        QCOMPARE(preview->text(), line);
        // Building the switches from the defaults must give exactly the preview text, and likewise
        // from the record read back from disk after OK.
        const QString built = emulator == QStringLiteral("X1r") ? MakeX1rOpt(Cfg.DefEmuOptX1).text
                                                                 : MakeX1emuOpt(Cfg.DefEmuOptX1).text;
        QCOMPARE(built, line);
        QCOMPARE(RecordToBytes(CurEmuOptX1), title);

        click(&settings, QStringLiteral("cmdOK"));
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("設定を保存しました")});
        const CfgRec onDisk = env->main.cfgOnDisk();
        QCOMPARE(RecordToBytes(onDisk.DefEmuOptX1), RecordToBytes(Cfg.DefEmuOptX1));
        QCOMPARE(emulator == QStringLiteral("X1r") ? MakeX1rOpt(onDisk.DefEmuOptX1).text
                                                   : MakeX1emuOpt(onDisk.DefEmuOptX1).text,
                 line);
    }

    void anAppliedWinX1ValueReachesTessaroCfg()
    {
        startProgram(2);
        frmCfg settings;
        settings.show();
        tick(&settings, QStringLiteral("chkWinX1Use"));
        setText(&settings, QStringLiteral("txtWinX1Dir"), emuDir(QStringLiteral("emu/winx1"), QStringLiteral("winx1.exe")));
        bool seen = false;
        whenModal<frmWinX1Op>(
            [&](frmWinX1Op* d) {
                auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
                pressKey(tabs, Qt::Key_Tab, Qt::ControlModifier);
                QCOMPARE(tabs->currentIndex(), 1);
                // The fifth rate button stores 4 in WinX1Val[3].
                auto* rate = ctl<QRadioButton>(d, QStringLiteral("optWinX1_13Op(4)"));
                QTest::mouseClick(rate, Qt::LeftButton, {}, QPoint(6, rate->height() / 2));
                click(d, QStringLiteral("cmdApply"));
                // Changed again, then dropped by Cancel.
                auto* other = ctl<QRadioButton>(d, QStringLiteral("optWinX1_13Op(1)"));
                QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(6, other->height() / 2));
                // Cancel drops the second choice but keeps the 4 that Apply already stored in the
                // defaults.
                click(d, QStringLiteral("cmdCancel"));
            },
            &seen);
        click(&settings, QStringLiteral("cmdWinX1Op"));
        QVERIFY(seen);
        QCOMPARE(int(Cfg.DefEmuOptX1.WinX1Val[3]), 4);
        // The file on disk still holds the old 2 until the settings dialog's OK writes it.
        QCOMPARE(int(env->main.cfgOnDisk().DefEmuOptX1.WinX1Val[3]), 2);
        click(&settings, QStringLiteral("cmdOK"));
        QCOMPARE(int(env->main.cfgOnDisk().DefEmuOptX1.WinX1Val[3]), 4);
        // The X1 defaults begin at 11985 and WinX1Val begins at byte 115 of them, so index 3 is
        // byte 11985 + 115 + 3.
        QCOMPARE(env->main.env.scratch.read(QStringLiteral("app/TESSARO.CFG")).at(11985 + 115 + 3), '\4');
    }

    void theSettingsDialogsFm7PageOpensTheXm7Defaults()
    {
        startProgram(1);
        Cfg.Xm7WinUse = 0;
        frmCfg settings;
        settings.show();
        tick(&settings, QStringLiteral("chkXm7WinUse"));
        setText(&settings, QStringLiteral("txtXm7WinDir"), emuDir(QStringLiteral("emu/xm7"), QStringLiteral("XM7.EXE")));
        QCOMPARE(ctl<QPushButton>(&settings, QStringLiteral("cmdXm7WinOp"))->text(), QStringLiteral("Def 設定"));
        bool seen = false;
        whenModal<frmXm7WinOp>(
            [&settings](frmXm7WinOp* d) {
                QCOMPARE(d->parentWidget(), static_cast<QWidget*>(&settings));
                // Opened from the settings dialog, the option dialog runs in mode 0, the defaults.
                // From the title editor it runs in mode 1.
                QCOMPARE(d->OpMode(), u8(0));
                tick(d, QStringLiteral("chkXm7Win_1Op(37)"));
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        click(&settings, QStringLiteral("cmdXm7WinOp"));
        QVERIFY(seen);
        QCOMPARE(int(Cfg.DefEmuOptFM.Xm7Val[37]), 1);
        QCOMPARE(int(CurEmuOptFM.Xm7Val[37]), 0);
        click(&settings, QStringLiteral("cmdOK"));
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("設定を保存しました")});
        // Xm7Val(37) is byte 38 of the FM-7 defaults at 11779.
        QCOMPARE(int(env->main.env.scratch.read(QStringLiteral("app/TESSARO.CFG")).at(11779 + 38)), 1);
    }

    void theTitleEditorOpensTheTitlesRecord_data()
    {
        // Each row gives the family, the editor's 1-based option button, a check box to tick, and
        // that box's byte offset in the family's option record. The offset is 29 for X1EMU and
        // base plus index for the others.
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("offset"); // in the option record
        QTest::newRow("P88SR") << 0 << 1 << "chkP88_1Op(4)" << 1 + 4;
        QTest::newRow("M88") << 0 << 2 << "chkM88_5Op(3)" << 211 + 3;
        QTest::newRow("QUASI88") << 0 << 5 << "chkQ88_1Op(9)" << 308 + 9;
        QTest::newRow("j80") << 0 << 6 << "chkJ80_1Op(5)" << 431 + 5;
        QTest::newRow("XM7 for Win32") << 1 << 2 << "chkXm7Win_1Op(37)" << 1 + 37;
        QTest::newRow("X1R") << 2 << 1 << "chkX1r_1Op(4)" << 1 + 4;
        QTest::newRow("X millennium") << 2 << 2 << "chkXmil_1Op(15)" << 52 + 15;
        QTest::newRow("X1EMU") << 2 << 3 << "chkX1emu_1Op(0)" << 29;
        QTest::newRow("WinX1") << 2 << 4 << "chkWinX1_1Op(8)" << 115 + 8;
    }


    void theTitleEditorOpensTheTitlesRecord()
    {
        QFETCH(int, family);
        QFETCH(int, button);
        QFETCH(QString, check);
        QFETCH(int, offset);
        startProgram(u8(family));
        Cfg.M88Use = Cfg.QUASI88Use = family == 0;
        Cfg.X1rUse = Cfg.XmilUse = Cfg.X1emuUse = Cfg.WinX1Use = family == 2;
        // A new title takes the defaults; WinX1's lamp is on there.
        Cfg.DefEmuOptX1.WinX1Val[8] = 0;
        // A snapshot of the configuration, which the title editor's dialog must leave untouched.
        const QByteArray cfg = cfgImage();
        frmLstMake& ed = env->openNew();
        // The expected image is the title's record with only the ticked box's byte set to 1.
        const emuopts::RecordRef title = emuopts::CurrentRecord(emuopts::Family(family));
        QByteArray expected = title.read();
        expected[offset] = 1;
        bool seen = false;
        whenModal<emuopts::OptionDialog>(
            [&](emuopts::OptionDialog* d) {
                QCOMPARE(d->OpMode(), u8(1));
                tick(d, check);
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        // The buttons are numbered from 1, while cmdEmuOp is indexed from 0.
        ed.cmdEmuOp[size_t(button - 1)]->click();
        QVERIFY(seen);
        QCOMPARE(title.read(), expected);
        QCOMPARE(cfgImage(), cfg);
    }

    void buttonsWithoutADialogDoNothing()
    {
        startProgram();
        Cfg.M88Use = Cfg.QUASI88Use = 1;
        frmLstMake& ed = env->openNew();
        QVERIFY(ed.cmdEmuOp[4]->isEnabled()); // QUASI88
        const QByteArray cfg = cfgImage();
        const QByteArray cur = RecordToBytes(CurEmuOpt88);
        // For each emulator number from 1 to 24 with no dialog, both hooks are called directly,
        // once from the settings side with no parent and once from the editor side in mode 1.
        for (int emuNo = 1; emuNo <= 24; ++emuNo)
            if (!emuopts::FindOptionDialog(emuNo)) {
                SettingsHooks.openOptionDialog(emuNo, nullptr, {});
                EditorHooks.openOptionDialog(emuNo, 1);
            }
        // The PC-8x01 buttons in use whose emulator has no dialog.
        for (int n = 1; n <= 6; ++n)
            if (!emuopts::FindOptionDialog(n) && ed.cmdEmuOp[size_t(n - 1)]->isEnabled())
                ed.cmdEmuOp[size_t(n - 1)]->click();
        // Neither the configuration nor the title's record may change, and the editor must stay
        // open.
        QCOMPARE(cfgImage(), cfg);
        QCOMPARE(RecordToBytes(CurEmuOpt88), cur);
        QVERIFY(ed.isVisible());
    }
};

QTEST_MAIN(OpenersTest)
#include "openers_test.moc"

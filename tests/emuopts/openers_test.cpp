// The option dialogs as the program opens them: the settings dialog's option
// buttons on the defaults (with the P88SR preview, and TESSARO.CFG after the
// settings dialog's OK), the title editor's buttons on the title's record.
#include "emuopts_testing.h"

#include "editor/editor_env.h"
#include "emuopts/frmJ80Op.h"
#include "emuopts/frmP88srOp.h"
#include "emuopts/optseams.h"
#include "settings/frmCfg.h"
#include "settings/settingsseams.h"

class OpenersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorEnv> env;

    // The program started on the PC-8x01 family with P88SR and j80 in use.
    void startProgram()
    {
        env->main.writeProgramFiles([](CfgRec& c) { c.HardWare = 0; });
        QVERIFY(env->main.start());
        Cfg.P88srUse = 1;
        Cfg.J80Use = 1;
        env->main.env.ui.clear();
        SettingsHooks = SettingsSeams{};
        ConnectOptionDialogs();
    }
    QString emuDir(const QString& rel, const QString& program) const
    {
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
        SettingsHooks = SettingsSeams{};
    }

    void theSettingsDialogOpensTheDefaults()
    {
        startProgram();
        Cfg.P88srUse = Cfg.J80Use = 0;
        frmCfg settings;
        settings.show();
        tick(&settings, QStringLiteral("chkP88srUse"));
        setText(&settings, QStringLiteral("txtP88srDir"), emuDir(QStringLiteral("emu/p88sr"), QStringLiteral("P88SR.EXE")));
        auto* preview = ctl<QLineEdit>(&settings, QStringLiteral("txtP88srOp"));
        QCOMPARE(preview->text(), QStringLiteral("-a1 -b2"));

        bool seen = false;
        QString whileOpen;
        QList<int> pages;
        whenModal<frmP88srOp>(
            [&](frmP88srOp* d) {
                QCOMPARE(d->parentWidget(), static_cast<QWidget*>(&settings));
                auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
                for (int i = 0; i < 7; ++i) {
                    pressKey(tabs, Qt::Key_Tab, Qt::ControlModifier);
                    pages << tabs->currentIndex();
                }
                tick(d, QStringLiteral("chkP88_1Op(4)"));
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
        QCOMPARE(int(CurEmuOpt88.P88srSw[4]), 0);

        click(&settings, QStringLiteral("cmdOK"));
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("設定を保存しました")});
        const CfgRec onDisk = env->main.cfgOnDisk();
        QCOMPARE(int(onDisk.DefEmuOpt88.P88srSw[4]), 1);
        QCOMPARE(int(onDisk.DefEmuOpt88.P88srSw[35]), 1);
        QCOMPARE(onDisk.DefEmuOpt88.P88srSw[4], env->main.env.scratch.read(QStringLiteral("app/TESSARO.CFG")).at(11332 + 1 + 4));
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
        click(&settings, QStringLiteral("cmdCancel"));
        QCOMPARE(int(Cfg.DefEmuOpt88.J80Val[5]), int(before.DefEmuOpt88.J80Val[5]));
    }

    void theTitleEditorOpensTheTitlesRecord_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("offset"); // in the option record
        QTest::newRow("P88SR") << 1 << "chkP88_1Op(4)" << 1 + 4;
        QTest::newRow("j80") << 6 << "chkJ80_1Op(5)" << 431 + 5;
    }
    void theTitleEditorOpensTheTitlesRecord()
    {
        QFETCH(int, button);
        QFETCH(QString, check);
        QFETCH(int, offset);
        startProgram();
        const QByteArray cfg = cfgImage();
        frmLstMake& ed = env->openNew();
        QByteArray expected = RecordToBytes(CurEmuOpt88);
        expected[offset] = 1;
        bool seen = false;
        whenModal<emuopts::OptionDialog>(
            [&](emuopts::OptionDialog* d) {
                tick(d, check);
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        ed.cmdEmuOp[size_t(button - 1)]->click();
        QVERIFY(seen);
        QCOMPARE(RecordToBytes(CurEmuOpt88), expected);
        QCOMPARE(cfgImage(), cfg);
    }

    void buttonsOfDialogsNotYetThereDoNothing()
    {
        startProgram();
        Cfg.M88Use = Cfg.QUASI88Use = 1;
        frmLstMake& ed = env->openNew();
        QVERIFY(ed.cmdEmuOp[1]->isEnabled()); // M88
        const QByteArray cfg = cfgImage();
        const QByteArray cur = RecordToBytes(CurEmuOpt88);
        for (int emuNo = 1; emuNo <= 24; ++emuNo)
            if (!emuopts::FindOptionDialog(emuNo)) {
                SettingsHooks.openOptionDialog(emuNo, nullptr, {});
                EditorHooks.openOptionDialog(emuNo, 1);
            }
        ed.cmdEmuOp[1]->click();
        QCOMPARE(cfgImage(), cfg);
        QCOMPARE(RecordToBytes(CurEmuOpt88), cur);
        QVERIFY(ed.isVisible());
    }
};

QTEST_MAIN(OpenersTest)
#include "openers_test.moc"

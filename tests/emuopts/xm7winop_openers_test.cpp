// The XM7 for Win32 dialog as the program opens it: the settings dialog's
// "Def 設定" on the FM-7 page edits the defaults (and TESSARO.CFG after the
// settings dialog's OK), the title editor's second option button edits the
// current FM-7 title's record.
#include "emuopts_testing.h"

#include "editor/editor_env.h"
#include "emuopts/frmXm7WinOp.h"
#include "emuopts/optseams.h"
#include "settings/frmCfg.h"

namespace {
// Builds the object name of the option check box for index e, so check(37) names the box that both
// tests tick.
QString check(int e) { return QStringLiteral("chkXm7Win_1Op(%1)").arg(e); }
constexpr int kDefEmuOptFM = 11779; // in TESSARO.CFG
} // namespace

// Each test gets a fresh EditorEnv from init, and cleanup drops it and resets SettingsHooks, so a
// hook set in one test does not carry into the next.
class Xm7OpenersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorEnv> env;

    // Writes the program files with HardWare set to 1 and starts the program. It then clears the
    // recorded UI texts so later checks see only what the test raised, and resets SettingsHooks
    // before ConnectOptionDialogs so the dialogs connect from default seams.
    void startProgram()
    {
        env->main.writeProgramFiles([](CfgRec& c) { c.HardWare = 1; });
        QVERIFY(env->main.start());
        env->main.env.ui.clear();
        SettingsHooks = SettingsSeams{};
        ConnectOptionDialogs();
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

    void theSettingsDialogOpensTheDefaultsAndStoresThemInTheFile()
    {
        startProgram();
        Cfg.Xm7WinUse = 0;
        frmCfg settings;
        settings.show();
        tick(&settings, QStringLiteral("chkXm7WinUse"));
        env->main.env.scratch.write(QStringLiteral("emu/xm7/XM7.EXE"), "MZ");
        setText(&settings, QStringLiteral("txtXm7WinDir"), env->main.env.scratch.win(QStringLiteral("emu/xm7")));
        QCOMPARE(ctl<QPushButton>(&settings, QStringLiteral("cmdXm7WinOp"))->text(), QStringLiteral("Def 設定"));
        bool seen = false;
        whenModal<frmXm7WinOp>(
            [&settings](frmXm7WinOp* d) {
                QCOMPARE(d->parentWidget(), static_cast<QWidget*>(&settings));
                // The settings dialog opens the dialog in mode 0, which edits the defaults; the
                // title editor opens it in mode 1.
                QCOMPARE(d->OpMode(), u8(0));
                tick(d, check(37));
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        click(&settings, QStringLiteral("cmdXm7WinOp"));
        QVERIFY(seen);
        // OK in the dialog changes only Cfg.DefEmuOptFM; the current title's record keeps option
        // 37 at 0.
        QCOMPARE(int(Cfg.DefEmuOptFM.Xm7Val[37]), 1);
        QCOMPARE(int(CurEmuOptFM.Xm7Val[37]), 0);
        click(&settings, QStringLiteral("cmdOK"));
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("設定を保存しました")});
        const QByteArray file = env->main.env.scratch.read(QStringLiteral("app/TESSARO.CFG"));
        // In the record's bytes, option 37 sits at 1 + 37 (the same offset the title test uses),
        // so in the file it is at kDefEmuOptFM + 1 + 37.
        QCOMPARE(int(file.at(kDefEmuOptFM + 1 + 37)), 1);
    }

    void theTitleEditorOpensTheTitlesRecord()
    {
        startProgram();
        Cfg.Xm7WinUse = 1;
        // Taken before the editor opens, to show afterwards that editing the title's record leaves
        // the configuration image untouched.
        const QByteArray cfg = cfgImage();
        frmLstMake& ed = env->openNew();
        QByteArray expected = RecordToBytes(CurEmuOptFM);
        expected[1 + 37] = 1;
        bool seen = false;
        whenModal<frmXm7WinOp>(
            [&](frmXm7WinOp* d) {
                QCOMPARE(d->OpMode(), u8(1));
                tick(d, check(37));
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        // Index 1 is the second option button.
        ed.cmdEmuOp[1]->click();
        QVERIFY(seen);
        QCOMPARE(RecordToBytes(CurEmuOptFM), expected);
        QCOMPARE(cfgImage(), cfg);
    }
};

QTEST_MAIN(Xm7OpenersTest)
#include "xm7winop_openers_test.moc"

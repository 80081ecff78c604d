// frmCfg: what reaches TESSARO.CFG and Cfg through OK, "更新" and Cancel, at
// the first start and afterwards.
#include "settings/frmCfg.h"
#include "settings/settingshooks.h"
#include "settings_testing.h"

#include "store/cfg.h"
#include "store/dirs.h"
#include "store/filekinds.h"
#include "store/variables.h"
#include "support/program_env.h"
#include "support/scratch.h"

#include <QTabBar>

#include <memory>
#include <set>

namespace {

// kImageDir88 to kFmPanFile are path field numbers passed to pathOffset; kM88Use, kXmilUse,
// kXmilTUse and kDefEmuRun88 are byte offsets indexed straight into the file.
constexpr int kImageDir88 = 0;     // path field numbers
constexpr int kImageDirFM = 1;
constexpr int kSnapDir88 = 3;
constexpr int kManDir88 = 6;
constexpr int kM88Dir = 13;
constexpr int kXmilDir = 22;
constexpr int kXmilTDir = 23;
constexpr int kFmPanFile = 40;
constexpr int kM88Use = 26;
constexpr int kXmilUse = 35;
constexpr int kXmilTUse = 36;
constexpr int kDefEmuRun88 = 11332;

// The bytes of TESSARO.CFG that the dialog stores from its controls.
std::set<int> ownedBytes()
{
    // Every byte not in this set must stay at its factory value after a save; duplicates fold in
    // the set, so overlapping ranges cost nothing.
    std::set<int> owned;
    for (int b = 25; b <= 39; ++b) // use switches
        owned.insert(b);
    for (int b : {41, 42, 43, 44, 45, 47, 48, 50, 52}) // keep-own-INI boxes that have a control
        owned.insert(b);
    for (int b = 53; b <= 62; ++b) // full screen, PC88.ROM
        owned.insert(b);
    // Each path field is 256 bytes from pathOffset(field); fields 0 to 32 are taken whole, and
    // field 40 is added below.
    for (int field = 0; field <= 32; ++field) // family, program and save directories
        for (int b = 0; b < 256; ++b)
            owned.insert(pathOffset(field) + b);
    for (int b = 0; b < 256; ++b)
        owned.insert(pathOffset(kFmPanFile) + b);
    // 11332 is kDefEmuRun88.
    for (int b : {11204, 11205, 11206, 11332, 11779, 11985}) // DefOpt, FmPanUse, ParUse, DefEmuRun x3
        owned.insert(b);
    return owned;
}

} // namespace

// SettingsHooks is cleared in both init and cleanup, so a hook set by one test never outlives it.
// That matters for refreshMainWindow, whose lambda captures a local vector by reference.
class FrmCfgSaveTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramEnv> env;

    QByteArray cfgBytes() const { return env->scratch.read(QStringLiteral("app/TESSARO.CFG")); }
    bool cfgExists() const { return env->scratch.exists(QStringLiteral("app/TESSARO.CFG")); }
    // Makes the directory in scratch first so the save's existence checks can pass, then returns
    // the path in the form the dialog's boxes take.
    QString dir(const QString& rel) const
    {
        env->scratch.mkdir(rel);
        return env->scratch.win(rel);
    }
    // An emulator directory holding its program.
    QString emuDir(const QString& rel, const QString& program) const
    {
        // Puts a file with the program's name in the directory, so a directory check that looks
        // for that program finds it.
        env->scratch.write(rel + u'/' + program, "MZ");
        return env->scratch.win(rel);
    }
    // The factory configuration, stored; it passes CheckDirectories.
    void storeFactoryCfg()
    {
        InitCfg();
        SetDirectories();
        QVERIFY(SaveCfg());
        QVERIFY(CheckDirectories());
        // Sets the flag as it stands once a valid configuration is in use; the later tests check
        // that failed saves and Cancel keep it at 1.
        CfgValidFlag = 1;
    }

private Q_SLOTS:
    void initTestCase() { InitTable(); }

    void init()
    {
        env = std::make_unique<ProgramEnv>();
        QVERIFY(env->setUp());
        SettingsHooks = SettingsHookSet{};
    }

    void cleanup()
    {
        SettingsHooks = SettingsHookSet{};
        env->tearDown();
        env.reset();
    }

    void firstStartCancelLeavesNoConfiguration()
    {
        // With no TESSARO.CFG in the scratch, LoadCfg asks for the dialog through this hook; the
        // handler given to whenModal then presses Cancel, and seen records that it ran.
        CfgHooks.showCfgDialog = [] { ShowFrmCfg(); };
        bool seen = false;
        whenModal<frmCfg>([](frmCfg* d) { click(d, QStringLiteral("cmdCancel")); }, &seen);
        LoadCfg();

        QVERIFY(seen);
        // Only the prompt appears, with no saved message, the flag stays 0 and no file is written.
        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("設定を登録してください")});
        QCOMPARE(CfgValidFlag, u8(0));
        QVERIFY(!cfgExists());
    }

    void firstStartOkStoresWhatWasEntered()
    {
        InitCfg();
        // Taken before the dialog runs, so it can be compared byte by byte with the saved file
        // below.
        const QByteArray factory = RecordToBytes(Cfg);
        const QString images = dir(QStringLiteral("images88"));
        const QString m88 = emuDir(QStringLiteral("emu/m88"), QStringLiteral("M88.EXE"));

        CfgHooks.showCfgDialog = [] { ShowFrmCfg(); };
        bool seen = false;
        whenModal<frmCfg>(
            [&](frmCfg* d) {
                // Blanks and a trailing "\" go; the program directory box keeps its text.
                setText(d, QStringLiteral("txtImageDir(0)"), QStringLiteral("  ") + images + QStringLiteral("\\ "));
                tick(d, QStringLiteral("chkM88Use"));
                setText(d, QStringLiteral("txtM88Dir"), m88);
                click(d, QStringLiteral("cmdOK"));
            },
            &seen);
        LoadCfg();

        QVERIFY(seen);
        QCOMPARE(env->ui.texts(),
                 (QStringList{QStringLiteral("設定を登録してください"), QStringLiteral("設定を保存しました")}));
        QCOMPARE(CfgValidFlag, u8(1));
        QCOMPARE(ImagePath[0], images);

        const QByteArray file = cfgBytes();
        QCOMPARE(file.size(), kCfgSize);
        QCOMPARE(file.mid(pathOffset(kImageDir88), 256), pathField(images));
        QCOMPARE(file.mid(pathOffset(kM88Dir), 256), pathField(m88));
        QCOMPARE(int(file[kM88Use]), 1);
        // The PC-88 default byte must become 2, though nothing but the M88 switch was set.
        QCOMPARE(int(file[kDefEmuRun88]), 2); // ticking M88 chose it as the PC-88 default

        // Outside what the dialog owns, the file is the factory image.
        const std::set<int> owned = ownedBytes();
        // Any byte outside the owned set that differs from the factory image fails, and its index
        // is named in the message.
        for (int i = 0; i < kCfgSize; ++i) {
            if (owned.count(i))
                continue;
            if (file[i] != factory[i])
                QFAIL(qPrintable(QStringLiteral("byte %1 changed").arg(i)));
        }
        // Inside, only the entered fields differ from it.
        std::set<int> entered{kM88Use, kDefEmuRun88};
        for (int b = 0; b < 256; ++b) {
            entered.insert(pathOffset(kImageDir88) + b);
            entered.insert(pathOffset(kM88Dir) + b);
        }
        for (int i : owned)
            if (!entered.count(i) && file[i] != factory[i])
                QFAIL(qPrintable(QStringLiteral("owned byte %1 changed though nothing was entered there").arg(i)));
    }

    // Each row names one bad setting and the start of the single message it must give; the rest of
    // the message may carry the path.
    void invalidSettingGivesOneMessageAndKeepsTheFile_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("message");
        QTest::newRow("FM-7 image directory missing")
            << "image" << "FM7用のｲﾒｰｼﾞﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘが不正です";
        QTest::newRow("M88 directory without M88.EXE") << "m88" << "M88の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！";
        QTest::newRow("P88SR save directory of backslashes only")
            << "p88save" << "P88SR Saveディレクトリが不正です。修正して下さい！";
        QTest::newRow("FMPAN.D88 that is not there") << "fmpan" << "FMPAN.D88ﾌｧｲﾙが不正です！";
    }
    void invalidSettingGivesOneMessageAndKeepsTheFile()
    {
        QFETCH(QString, setting);
        QFETCH(QString, message);
        storeFactoryCfg();
        // The stored file is kept so that the test can show it is untouched and that Cancel reads
        // it back.
        const QByteArray before = cfgBytes();

        frmCfg dialog;
        dialog.show();
        if (setting == u"image") {
            setText(&dialog, QStringLiteral("txtImageDir(1)"), env->scratch.win(QStringLiteral("nowhere")));
        } else if (setting == u"m88") {
            tick(&dialog, QStringLiteral("chkM88Use"));
            setText(&dialog, QStringLiteral("txtM88Dir"), dir(QStringLiteral("emu/empty")));
        } else if (setting == u"p88save") {
            tick(&dialog, QStringLiteral("chkP88srUse"));
            // Three backslashes and nothing else, the case the row name describes.
            setText(&dialog, QStringLiteral("txtP88SaveDir"), QStringLiteral("\\\\\\"));
        } else {
            // This path points to a FMPAN.D88 that is never written.
            setText(&dialog, QStringLiteral("txtFmPanFile"), env->scratch.win(QStringLiteral("FMPAN.D88")));
        }
        click(&dialog, QStringLiteral("cmdOK"));

        // Exactly one message, the dialog stays open, the file is unchanged, and the flag keeps
        // its value.
        QCOMPARE(env->ui.boxes.size(), size_t(1));
        QVERIFY2(env->ui.boxes[0].text.startsWith(message), qPrintable(env->ui.boxes[0].text));
        QVERIFY(dialog.isVisible());
        QCOMPARE(cfgBytes(), before);
        QCOMPARE(CfgValidFlag, u8(1));

        // Closing brings back what the file holds.
        click(&dialog, QStringLiteral("cmdCancel"));
        QVERIFY(!dialog.isVisible());
        // After Cancel, Cfg matches the stored file byte for byte, so the bad value typed does not
        // remain in it.
        QCOMPARE(RecordToBytes(Cfg), before);
        QCOMPARE(CfgValidFlag, u8(1));
    }

    void applyThenCancelKeepsTheAppliedValues()
    {
        storeFactoryCfg();
        const QString snap = dir(QStringLiteral("snap"));
        const QString man = dir(QStringLiteral("man"));

        frmCfg dialog;
        dialog.show();
        // The trailing backslash goes on Apply, and the box is rewritten with the trimmed text.
        setText(&dialog, QStringLiteral("txtSnapDir(0)"), snap + u'\\');
        click(&dialog, QStringLiteral("cmdApply"));
        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("設定を保存しました")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(ctl<QLineEdit>(&dialog, QStringLiteral("txtSnapDir(0)"))->text(), snap);

        setText(&dialog, QStringLiteral("txtManDir(0)"), man); // not applied
        click(&dialog, QStringLiteral("cmdCancel"));

        QCOMPARE(cfgBytes().mid(pathOffset(kSnapDir88), 256), pathField(snap));
        QCOMPARE(Cfg.SnapDir88.str(), snap);
        QCOMPARE(SnapPath[0], snap);
        // The unapplied manual directory stays empty in Cfg, and ManPath[0] falls back to AppPath.
        QCOMPARE(Cfg.ManDir88.str(), QString());
        QCOMPARE(ManPath[0], AppPath);
        QCOMPARE(CfgValidFlag, u8(1));
    }

    void failedWriteIsNotReportedAsSaved()
    {
        const QString m88 = emuDir(QStringLiteral("emu/m88"), QStringLiteral("M88.EXE"));
        InitCfg();
        frmCfg dialog;
        dialog.show();
        tick(&dialog, QStringLiteral("chkM88Use"));
        setText(&dialog, QStringLiteral("txtM88Dir"), m88);
        {
            // While the limit object lives, file writes are held to 1000 bytes; limit.ok confirms
            // it took effect. It ends at the closing brace, so the second OK can write.
            FileSizeLimit limit(1000);
            QVERIFY(limit.ok());
            click(&dialog, QStringLiteral("cmdOK"));
        }
        QCOMPARE(env->ui.boxes.size(), size_t(1));
        QVERIFY(env->ui.boxes[0].text.startsWith(QStringLiteral("TESSARO.CFGを保存できませんでした")));
        // The failed write shows one message, leaves the flag at 0, keeps the dialog open and
        // creates no file.
        QCOMPARE(CfgValidFlag, u8(0));
        QVERIFY(dialog.isVisible());
        QVERIFY(!cfgExists());

        // The next OK, with the disk writable again, saves and closes.
        click(&dialog, QStringLiteral("cmdOK"));
        QCOMPARE(env->ui.texts().last(), QStringLiteral("設定を保存しました"));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(CfgValidFlag, u8(1));
        QCOMPARE(cfgBytes().mid(pathOffset(kM88Dir), 256), pathField(m88));
    }

    // Each row gives the file state, the flag expected after Cancel and the number of message
    // boxes Cancel shows.
    void closingReadsTheFileBack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("valid");
        QTest::addColumn<int>("messages");
        QTest::newRow("valid file") << "valid" << 1 << 0;
        QTest::newRow("file whose image directory has gone") << "stale" << 0 << 1;
        QTest::newRow("no file") << "none" << 0 << 0;
        QTest::newRow("file shorter than the record") << "short" << 0 << 1;
        QTest::newRow("file that cannot be read") << "unreadable" << 0 << 1;
    }
    void closingReadsTheFileBack()
    {
        QFETCH(QString, file);
        QFETCH(int, valid);
        QFETCH(int, messages);
        storeFactoryCfg();
        if (file == u"stale") {
            Cfg.ImageDir88.set(env->scratch.win(QStringLiteral("gone")));
            QVERIFY(SaveCfg());
        } else if (file == u"none") {
            std::filesystem::remove(env->scratch.native(QStringLiteral("app/TESSARO.CFG")));
        } else if (file == u"short") {
            // Keeps only the first 5000 bytes, shorter than the record.
            env->scratch.write(QStringLiteral("app/TESSARO.CFG"), cfgBytes().left(5000));
        } else if (file == u"unreadable") {
            const auto cfg = env->scratch.native(QStringLiteral("app/TESSARO.CFG"));
            std::filesystem::remove(cfg);
            // The name exists but points at a target that is never created, so opening it fails.
            std::filesystem::create_symlink(env->scratch.native(QStringLiteral("lost/TESSARO.CFG")), cfg);
        }
        InitCfg();
        // Cfg is reset and the flag forced to 1, so what Cancel leaves comes only from reading the
        // file.
        CfgValidFlag = 1;

        frmCfg dialog;
        dialog.show();
        // A failed save leaves the dialog's values in Cfg.
        const QString edited = dir(QStringLiteral("edited"));
        setText(&dialog, QStringLiteral("txtImageDir(0)"), edited);
        // This unmade directory makes the Apply fail, yet the edited image directory must already
        // be in Cfg.
        setText(&dialog, QStringLiteral("txtManDir(1)"), env->scratch.win(QStringLiteral("gone")));
        click(&dialog, QStringLiteral("cmdApply"));
        QCOMPARE(Cfg.ImageDir88.str(), edited);
        // Drops the failed Apply's message so that only Cancel's messages are counted.
        env->ui.clear();

        click(&dialog, QStringLiteral("cmdCancel"));
        QCOMPARE(int(CfgValidFlag), valid);
        QCOMPARE(int(env->ui.boxes.size()), messages);
        // Read back from the file; without a file to read, Cfg stays as it
        // was, and a file that cannot be read gives back what was stored.
        QCOMPARE(Cfg.ImageDir88.str() == edited, file == u"none");
    }

    void disabledTTuneSwitchIsNotStored_data()
    {
        QTest::addColumn<bool>("buildThere");
        QTest::newRow("no T-Tune directory") << false;
        QTest::newRow("T-Tune build present") << true;
    }
    void disabledTTuneSwitchIsNotStored()
    {
        QFETCH(bool, buildThere);
        InitCfg();
        // Both switches are on in Cfg, but XmilTDir is given a program only in the second row; in
        // the first it keeps its factory value.
        Cfg.XmilUse = 1;
        Cfg.XmilTUse = 1;
        Cfg.XmilDir.set(emuDir(QStringLiteral("emu/xmil"), QStringLiteral("Xmillennium.exe")));
        if (buildThere)
            Cfg.XmilTDir.set(emuDir(QStringLiteral("emu/xmilt"), QStringLiteral("Xmillennium.exe")));

        frmCfg dialog;
        dialog.show();
        auto* tune = ctl<QCheckBox>(&dialog, QStringLiteral("chkXmilTUse"));
        // Without the build, the T-Tune box comes up unchecked and disabled even though XmilTUse
        // is 1, and OK then stores 0.
        QCOMPARE(tune->isChecked(), buildThere);
        QCOMPARE(tune->isEnabled(), buildThere);

        click(&dialog, QStringLiteral("cmdOK"));
        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("設定を保存しました")});
        const QByteArray file = cfgBytes();
        QCOMPARE(int(file[kXmilUse]), 1);
        QCOMPARE(int(file[kXmilTUse]), buildThere ? 1 : 0);
        QCOMPARE(file.mid(pathOffset(kXmilTDir), 256), pathField(Cfg.XmilTDir.str()));
        QCOMPARE(file.mid(pathOffset(kXmilDir), 256), pathField(Cfg.XmilDir.str()));
    }

    void saveHandsTheSettingsToTheMainWindow_data()
    {
        QTest::addColumn<bool>("startUpOver");
        QTest::addColumn<bool>("panFilePresent");
        QTest::newRow("during start-up, no FMPAN.D88") << false << false;
        QTest::newRow("after start-up, FMPAN.D88 present") << true << true;
    }
    void saveHandsTheSettingsToTheMainWindow()
    {
        QFETCH(bool, startUpOver);
        QFETCH(bool, panFilePresent);
        storeFactoryCfg();
        // Hardware 1 goes with txtImageDir(1), whose path the refresh must carry as imagePath.
        CurHardWare = 1;
        const QString images = dir(QStringLiteral("imagesFM"));
        std::vector<MainWindowRefresh> seen;
        SettingsHooks.refreshMainWindow = [&](const MainWindowRefresh& r) { seen.push_back(r); };
        // The value returned here is what selectionView must echo.
        SettingsHooks.startUpDone = [startUpOver] { return startUpOver; };

        frmCfg dialog;
        dialog.show();
        if (panFilePresent) {
            env->scratch.write(QStringLiteral("pan/FMPAN.D88"), "D88");
            setText(&dialog, QStringLiteral("txtFmPanFile"), env->scratch.win(QStringLiteral("pan/FMPAN.D88")));
            tick(&dialog, QStringLiteral("chkFmPanUse"));
        }
        tick(&dialog, QStringLiteral("chkDefOpt(2)"));
        setText(&dialog, QStringLiteral("txtImageDir(1)"), images);
        // A failed save tells the main window nothing.
        setText(&dialog, QStringLiteral("txtManDir(2)"), env->scratch.win(QStringLiteral("gone")));
        click(&dialog, QStringLiteral("cmdApply"));
        QVERIFY(seen.empty());

        // Emptying the box lets the second Apply save, which must give exactly one refresh.
        setText(&dialog, QStringLiteral("txtManDir(2)"), QString());
        click(&dialog, QStringLiteral("cmdApply"));
        QCOMPARE(seen.size(), size_t(1));
        QCOMPARE(seen[0].imagePath, images);
        QCOMPARE(seen[0].defOpt, u8(1));
        QCOMPARE(seen[0].parUse, u8(0));
        QCOMPARE(seen[0].panAvailable, panFilePresent);
        QCOMPARE(seen[0].fmPanUse, u8(panFilePresent ? 1 : 0));
        QCOMPARE(seen[0].selectionView, startUpOver);
    }

    // A directory the browser could once make but Windows cannot name is
    // refused by the save's check, though it exists here.
    void directoryNamedAgainstWindowsRulesIsNotSaved()
    {
        storeFactoryCfg();
        const QByteArray before = cfgBytes();
        // The colon is allowed in a file name here, so the directory exists, but it is not a valid
        // Windows name.
        const QString images = dir(QStringLiteral("img:88"));
        frmCfg dialog;
        dialog.show();
        setText(&dialog, QStringLiteral("txtImageDir(0)"), images);
        click(&dialog, QStringLiteral("cmdOK"));

        QCOMPARE(env->ui.boxes.size(), size_t(1));
        // The message is the error text, two CRLF pairs, then the path as entered.
        QVERIFY2(env->ui.boxes[0].text.startsWith(QStringLiteral("PC88用のｲﾒｰｼﾞﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘが不正です\r\n\r\n") + images),
                 qPrintable(env->ui.boxes[0].text));
        QVERIFY(dialog.isVisible());
        QCOMPARE(cfgBytes(), before);
    }

    // Each row gives the box, its text, its page and the message; a character message names the
    // box's label, its frame or emulator caption, the character and its code point. In the long
    // row, "Z:\" plus 260 'a' is 263 characters, over the 256-byte limit.
    void unstorablePathStopsTheSaveBeforeAnythingChanges_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("message");
        const QString tail = QStringLiteral(" はShift-JISで保存できない文字です");
        QTest::newRow("family directory, outside the BMP")
            << "txtManDir(2)" << QStringLiteral("Z:\\\U0001F600") << 2
            << QStringLiteral("マニュアルファイルDIR（X1 のパス設定）：「\U0001F600」(U+1F600)") + tail;
        QTest::newRow("emulator directory")
            << "txtM88Dir" << QStringLiteral("Z:\\emu\\\uD55C") << 0
            << QStringLiteral("EXE（M88を使用する）：「\uD55C」(U+D55C)") + tail;
        QTest::newRow("save directory") << "txtXm7WinSaveDir" << QStringLiteral("Z:\\s\u00E9") << 1
                                        << QStringLiteral("Save（XM7 for Win32を使用する）：「\u00E9」(U+00E9)") + tail;
        QTest::newRow("too long") << "txtImageDir(1)" << QStringLiteral("Z:\\") + QString(260, u'a') << 1
                                  << QStringLiteral("イメージファイルDIR（FM-7用のパス設定）：パスが長すぎます（256バイトまで）");
    }

    void unstorablePathStopsTheSaveBeforeAnythingChanges()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, page);
        QFETCH(QString, message);
        storeFactoryCfg();
        const QByteArray before = cfgBytes();
        frmCfg dialog;
        dialog.show();
        // Starts on a page other than the box's, so the last check shows the dialog switched to
        // it.
        ctl<QTabBar>(&dialog, QStringLiteral("tbsHardWare"))->setCurrentIndex(page == 0 ? 1 : 0);
        // A trailing backslash that a finished save would remove; it must still be there after the
        // refusal.
        setText(&dialog, QStringLiteral("txtSnapDir(0)"), dir(QStringLiteral("snap")) + u'\\');
        setText(&dialog, box, text);
        click(&dialog, QStringLiteral("cmdOK"));

        QCOMPARE(env->ui.texts(), QStringList{message + QStringLiteral("\r\n\r\n") + text});
        // The single message must carry the exclamation icon.
        QCOMPARE(env->ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        QVERIFY(dialog.isVisible());
        QCOMPARE(cfgBytes(), before);
        // Nothing was normalised or taken over.
        QVERIFY(ctl<QLineEdit>(&dialog, QStringLiteral("txtSnapDir(0)"))->text().endsWith(u'\\'));
        // SnapPath[0] still holds AppPath, so the valid snapshot directory entered above was not
        // taken over.
        QCOMPARE(SnapPath[0], AppPath);
        // The box's page is shown.
        QCOMPARE(ctl<QTabBar>(&dialog, QStringLiteral("tbsHardWare"))->currentIndex(), page);
    }
};

QTEST_MAIN(FrmCfgSaveTest)
#include "frmcfg_save_test.moc"

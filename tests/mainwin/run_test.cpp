// The run and manual commands of the main window: the run menus press the
// family's run buttons, a run button runs the selected title (or starts the
// emulator bare without one), the manual command opens the title's manual.
#include "main_env.h"
#include "app/app_testing.h"
#include "support/folder_archive.h"

#include "launch/arcwrap.h"
#include "launch/launch.h"
#include "platform/keys.h"
#include "platform/termsignals.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace fs = std::filesystem;
// Registers FolderMembers with Qt's meta-type system, which QTest::addColumn and QFETCH need in
// order to carry it as test data.
Q_DECLARE_METATYPE(FolderMembers)

class RunTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;
    // Receives the key sends during each test. init installs it with plat::setKeySender and
    // cleanup removes it.
    plat::RecordingKeySender keys;

    frmMain& w() { return *env->win; }
    ScratchDir& scratch() { return env->env.scratch; }
    // win(rel) is the scratch path in the form ScratchDir::win gives, which is the form the tests
    // store in the list and configuration. nativeOf gives the native form that the reports show.
    QString win(const QString& rel) { return scratch().win(rel); }

    // One list record. When jitu is empty the start file is used in its place; arc and melt go
    // unchanged to SetArcCheckFlag and SetMeltManFlag.
    struct Title {
        QString startFile = QStringLiteral("ALPHA.D88");
        QString jitu;
        QString man;
        u8 arc = 0;
        u8 melt = 0;
    };

    // WinSendWait is set to 0 before adjust runs, so a test's adjust can still change it. The
    // family's list is rebuilt with every record titled "Title". The window then starts and must
    // land on that family.
    void startWith(int family, const std::vector<Title>& titles, const std::function<void(CfgRec&)>& adjust = {})
    {
        env->writeCfg([&](CfgRec& c) {
            c.HardWare = u8(family);
            c.WinSendWait = 0;
            if (adjust)
                adjust(c);
        });
        // InitLst must come before the records; each record is then written at
        // GetLstMaxSeekPointer, after the ones before it.
        QVERIFY(Lst.InitLst(u8(family)));
        for (const Title& t : titles) {
            Lst.SetTitle(QStringLiteral("Title"));
            Lst.SetStartFileName(t.startFile);
            Lst.SetJituFile(t.jitu.isEmpty() ? t.startFile : t.jitu);
            Lst.SetManFile(t.man);
            Lst.SetArcCheckFlag(t.arc);
            Lst.SetMeltManFlag(t.melt);
            QVERIFY(Lst.SetLst(Lst.GetLstMaxSeekPointer()));
        }
        QVERIFY(env->start());
        QCOMPARE(int(CurHardWare), family);
    }

    void selectRow(int row)
    {
        const QModelIndex item = w().ListRow(row);
        QVERIFY(item.isValid());
        w().lstD88->setCurrentIndex(item);
        // SetSelectTitle follows the move of the current index, so the window's selected-title
        // state matches the chosen row.
        w().SetSelectTitle();
    }

    void installStandin(const QString& rel, const QString& script)
    {
        // Copies the program named by TESSARO_STANDIN to rel and adds owner permissions so it can
        // be executed. A non-empty script is written beside it as rel + ".script".
        fs::copy_file(TESSARO_STANDIN, scratch().native(rel), fs::copy_options::overwrite_existing);
        fs::permissions(scratch().native(rel), fs::perms::owner_all, fs::perm_options::add);
        if (!script.isEmpty())
            scratch().write(rel + QStringLiteral(".script"), script.toUtf8());
    }

    // The stand-in's reports, once `count` of them have ended.
    QStringList reportsAfter(int count)
    {
        QElapsedTimer t;
        t.start();
        QStringList texts;
        // Polls for up to 5 s, every 20 ms. A report counts as ended once it holds a line starting
        // "end ". With count 0 the test holds on the first pass, so the call returns at once with
        // whatever reports exist; tests use this to show that nothing ran.
        while (t.elapsed() < 5000) {
            texts.clear();
            // Every pass rereads all files in the report directory, so a report still being
            // written is read again on the next pass.
            for (const QString& name : entriesOf(scratch().native("report")))
                texts << QString::fromUtf8(scratch().read(QStringLiteral("report/") + name));
            if (texts.size() >= count
                && std::all_of(texts.begin(), texts.end(), [](const QString& r) { return r.contains(u"\nend "); }))
                break;
            QThread::msleep(20);
        }
        return texts;
    }

    // Returns the rest of each matching line: "arg 1 ALPHA.D88" with prefix "arg 1 " gives
    // "ALPHA.D88".
    static QStringList linesStarting(const QString& report, const QString& prefix)
    {
        QStringList out;
        for (const QString& l : report.split(u'\n'))
            if (l.startsWith(prefix))
                out << l.mid(prefix.size());
        return out;
    }

    QString nativeOf(const QString& rel) { return plat::fromFsPath(scratch().native(rel)); }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
        // The run and manual buttons run what the program's main puts in.
        env->wire = ConnectWindows;
        // Reports land in the scratch report directory; TESSARO_STANDIN_REPORT carries its native
        // path.
        scratch().mkdir(QStringLiteral("report"));
        qputenv("TESSARO_STANDIN_REPORT", QFile::encodeName(nativeOf(QStringLiteral("report"))));
        plat::setKeySender(&keys);
        LaunchWaits = {5, 0};
    }

    void cleanup()
    {
        // The window is destroyed first. The hooks, key sender, launch host, waits and report
        // variable are then reset, so the next test starts from empty globals.
        env.reset();
        EmptyAllHooks();
        plat::setKeySender(nullptr);
        SetLaunchHost({});
        LaunchWaits = {};
        qunsetenv("TESSARO_STANDIN_REPORT");
    }

    // --- the run menus press the buttons ---------------------------------------------

    void runMenusPressTheFamilysButton_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("popup");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QList<int>>("runs");

        // The button number is family * 10 + item. FM-7 (1) item 3 is button 13, X1 (2) item 2 is
        // 22, and PC-8801 (0) item 6 is 6.
        QTest::newRow("FM-7 item 3 is EM7") << 1 << 3 << false << true << QList<int>{13};
        QTest::newRow("pop-up, X1 item 2") << 2 << 2 << true << true << QList<int>{22};
        QTest::newRow("PC-8801 item 6") << 0 << 6 << false << true << QList<int>{6};
        QTest::newRow("a disabled button is not pressed") << 0 << 2 << true << false << QList<int>{};
        QTest::newRow("an item without an emulator") << 1 << 9 << false << true << QList<int>{19};
    }

    void runMenusPressTheFamilysButton()
    {
        QFETCH(int, family);
        QFETCH(int, item);
        QFETCH(bool, popup);
        QFETCH(bool, enabled);
        QFETCH(QList<int>, runs);
        startWith(family, {});
        QList<int> seen;
        // The hook records the pressed button numbers, so nothing is launched.
        MainHooks.startEmuRun = [&](int no) { seen << no; };
        w().EmuRunButton(family * 10 + item)->setEnabled(enabled);

        if (popup)
            w().mnuPopEmuRunEach_Click(item);
        else
            w().mnuEmuRunEach_Click(item);

        // A disabled button records nothing; an enabled one records its own number exactly once.
        QCOMPARE(seen, runs);
    }

    void manualItemsPressTheManualButton_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("opened");
        QTest::newRow("menu") << false << true << 1;
        QTest::newRow("pop-up") << true << true << 1;
        QTest::newRow("disabled") << false << false << 0;
    }

    void manualItemsPressTheManualButton()
    {
        QFETCH(bool, popup);
        QFETCH(bool, enabled);
        QFETCH(int, opened);
        startWith(2, {});
        int calls = 0;
        MainHooks.openManual = [&] { ++calls; };
        // This is family 2's manual button; the menu commands press it only when it is enabled.
        w().cmdManFile[2]->setEnabled(enabled);

        if (popup)
            w().mnuPopEmuRunMan_Click();
        else
            w().mnuEmuRunMan_Click();

        QCOMPARE(calls, opened);
    }

    // --- the manual command ------------------------------------------------------------

    void manualCommandOpensTheTitlesDocument_data()
    {
        QTest::addColumn<QString>("setup"); // what lies where before the command
        QTest::addColumn<QString>("man");
        QTest::addColumn<int>("melt");
        QTest::addColumn<QString>("jitu");
        QTest::addColumn<QString>("opened"); // relative to the scratch root; "" = the message

        // The setup column works as follows. "zip:" packs the pack folder into that archive under
        // app. "tmpboot:" writes a manual copy into tmp/TESSBOOT after start. "docs/…" writes
        // under the scratch root, and any other value writes under app. In man and jitu, a leading
        // @ means the scratch path of the rest.
        QTest::newRow("a name in the manual directory") << "man/MANUAL.TXT" << "MANUAL.TXT" << 0 << "" << "app/man/MANUAL.TXT";
        QTest::newRow("a full path") << "docs/GUIDE.PDF" << "@docs/GUIDE.PDF" << 0 << "" << "docs/GUIDE.PDF";
        QTest::newRow("in the title's archive") << "zip:images/GAME.ZIP" << "MANUAL.TXT" << 1 << "@app/images/GAME.ZIP"
                                                << "tmp/TESSBOOT/MANUAL.TXT";
        QTest::newRow("archive found in the image directory")
            << "zip:images/GAME.ZIP" << "MANUAL.TXT" << 1 << "@gone/GAME.ZIP" << "tmp/TESSBOOT/MANUAL.TXT";
        QTest::newRow("an earlier copy while the archive is gone")
            << "tmpboot:MANUAL.TXT" << "MANUAL.TXT" << 1 << "@gone/GAME.ZIP" << "tmp/TESSBOOT/MANUAL.TXT";
        // A name without a document extension, an archive as manual, and a missing file each end
        // in the single error box, and nothing opens.
        QTest::newRow("no document extension") << "man/MANUAL" << "MANUAL" << 0 << "" << "";
        QTest::newRow("a manual that is an archive") << "man/MAN.ZIP" << "MAN.ZIP" << 0 << "" << "";
        QTest::newRow("a missing manual") << "" << "NONE.TXT" << 0 << "" << "";
    }

    void manualCommandOpensTheTitlesDocument()
    {
        QFETCH(QString, setup);
        QFETCH(QString, man);
        QFETCH(int, melt);
        QFETCH(QString, jitu);
        QFETCH(QString, opened);
        const auto resolve = [this](const QString& s) { return s.startsWith(u'@') ? win(s.mid(1)) : s; };
        scratch().mkdir(QStringLiteral("app/man"));
        scratch().mkdir(QStringLiteral("app/images"));
        scratch().mkdir(QStringLiteral("docs"));
        if (setup.startsWith(QStringLiteral("zip:"))) {
            scratch().mkdir(QStringLiteral("pack"));
            scratch().write(QStringLiteral("pack/MANUAL.TXT"), "the manual");
            scratch().write(QStringLiteral("pack/GAME.D88"), "disk");
            // ArcByExt packs the folder by the archive's extension; the test requires it to return
            // 0.
            QCOMPARE(ArcByExt(nullptr, win(QStringLiteral("app/") + setup.mid(4)), win(QStringLiteral("pack")), 0), 0);
        } else if (!setup.isEmpty() && !setup.startsWith(QStringLiteral("tmpboot:"))) {
            scratch().write((setup.startsWith(QStringLiteral("docs")) ? QString() : QStringLiteral("app/")) + setup,
                            "the manual");
        }
        // For archive rows both the archive check flag and the melt flag are 1. The record's start
        // file is GAME.D88, and its jitu is the resolved archive path.
        startWith(0, {{QStringLiteral("GAME.D88"), resolve(jitu), resolve(man), u8(melt ? 1 : 0), u8(melt)}},
                  [this](CfgRec& c) {
                      // Bare manual names are sought in app/man. In the "archive found in the
                      // image directory" row the jitu points at gone/GAME.ZIP, yet the manual
                      // still opens from the archive of that name in app/images.
                      c.ManDir88.set(win(QStringLiteral("app/man")));
                      c.ImageDir88.set(win(QStringLiteral("app/images")));
                  });
        if (setup.startsWith(QStringLiteral("tmpboot:")))
            scratch().write(QStringLiteral("tmp/TESSBOOT/") + setup.mid(8), "the manual");
        selectRow(0);
        // The recorded UI is cleared so that only what the command shows is checked.
        env->env.ui.clear();

        w().cmdManFile_Click(0);

        if (opened.isEmpty()) {
            QCOMPARE(env->env.ui.openedDocuments, QStringList{});
            QCOMPARE(int(env->env.ui.boxes.size()), 1);
            QCOMPARE(env->env.ui.boxes[0].text, QStringLiteral("マニュアルドキュメントファイル指定が不正です。"));
            QCOMPARE(env->env.ui.boxes[0].title, QStringLiteral("マニュアルドキュメントファイルOpenエラー"));
            QCOMPARE(env->env.ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        } else {
            QCOMPARE(env->env.ui.openedDocuments.size(), 1);
            // The paths are compared upper-cased, so a difference in letter case alone does not
            // count. The opened file must hold the manual's bytes, taken out of the archive where
            // there is one.
            QCOMPARE(env->env.ui.openedDocuments[0].toUpper(), win(opened).toUpper());
            QCOMPARE(scratch().read(opened), QByteArray("the manual"));
            QVERIFY(env->env.ui.boxes.empty());
        }
    }

    // A manual in the archive is taken by its name: members of other names
    // that clash do not matter; two manuals of its name with different bytes
    // are named, and no earlier copy stands in for them.
    void manualOfOneNameTwiceInTheArchive_data()
    {
        QTest::addColumn<FolderMembers>("members");
        QTest::addColumn<QString>("named"); // "" when the manual opens
        QTest::newRow("only the disks clash")
            << FolderMembers{{"A/GAME.D88", "1"}, {"B/GAME.D88", "2"}, {"MANUAL.TXT", "the manual"}} << QString();
        // Two members unpack to the same MANUAL.TXT with different bytes. The message names both,
        // with backslashes, joined by the Japanese comma.
        QTest::newRow("two manuals") << FolderMembers{{"GAME.D88", "1"}, {"JP/MANUAL.TXT", "jp"}, {"EN/MANUAL.TXT", "en"}}
                                     << QStringLiteral("    MANUAL.TXT: JP\\MANUAL.TXT、EN\\MANUAL.TXT\r\n");
    }

    void manualOfOneNameTwiceInTheArchive()
    {
        QFETCH(FolderMembers, members);
        QFETCH(QString, named);
        scratch().mkdir(QStringLiteral("app/images"));
        QVERIFY(writeFolderArchive(scratch().native(QStringLiteral("app/images/GAME.ZIP")), members));
        const QString archive = win(QStringLiteral("app/images/GAME.ZIP"));
        startWith(0, {{QStringLiteral("GAME.D88"), archive, QStringLiteral("MANUAL.TXT"), 1, 1}},
                  [this](CfgRec& c) { c.ImageDir88.set(win(QStringLiteral("app/images"))); });
        // An older copy sits in tmp/TESSBOOT before the command. When the manual opens, that copy
        // must be overwritten; when two manuals clash, it must stay as it was.
        scratch().write(QStringLiteral("tmp/TESSBOOT/MANUAL.TXT"), "an earlier copy");
        selectRow(0);
        env->env.ui.clear();

        w().cmdManFile_Click(0);

        if (named.isEmpty()) {
            QCOMPARE(env->env.ui.openedDocuments.size(), 1);
            QCOMPARE(scratch().read(QStringLiteral("tmp/TESSBOOT/MANUAL.TXT")), QByteArray("the manual"));
            QVERIFY(env->env.ui.boxes.empty());
            return;
        }
        QCOMPARE(env->env.ui.openedDocuments, QStringList{});
        QCOMPARE(int(env->env.ui.boxes.size()), 1);
        // The message holds the error text, the archive path, the reason, and then the clashing
        // names as in named.
        QCOMPARE(env->env.ui.boxes[0].text,
                 QStringLiteral("マニュアルドキュメントファイル指定が不正です。\r\n\r\n") + archive
                     + QStringLiteral(" には解凍すると同じ名前になる中身の違うファイルが入っているため、"
                                      "どれを使うか決められません。何も解凍していません。\r\n")
                     + named);
        QCOMPARE(env->env.ui.boxes[0].title, QStringLiteral("マニュアルドキュメントファイルOpenエラー"));
        QCOMPARE(scratch().read(QStringLiteral("tmp/TESSBOOT/MANUAL.TXT")), QByteArray("an earlier copy"));
    }

    // --- runs ------------------------------------------------------------------------

    // Disks of one name with different bytes: the run button starts
    // nothing, the message names the archive and its members, and nothing
    // of the emulator, the archive or the boot directory changes.
    void aRunStopsOnDisksOfOneName_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<FolderMembers>("members");
        QTest::addColumn<QString>("named");
        const FolderMembers disks{{"DISK1/GAME.D88", "one"}, {"DISK2/GAME.D88", "two"}};
        QTest::newRow("ZIP") << QStringLiteral("GAME.ZIP") << disks << QStringLiteral("GAME.D88: DISK1\\GAME.D88、DISK2\\GAME.D88");
        QTest::newRow("LZH") << QStringLiteral("GAME.LZH") << disks << QStringLiteral("GAME.D88: DISK1\\GAME.D88、DISK2\\GAME.D88");
        // In the CAB row, names that differ only in letter case count as one name.
        QTest::newRow("CAB, names in other letters") << QStringLiteral("GAME.CAB")
                                                     << FolderMembers{{"GAME.D88", "upper"}, {"game.d88", "lower"}}
                                                     << QStringLiteral("GAME.D88: GAME.D88、game.d88");
    }

    void aRunStopsOnDisksOfOneName()
    {
        QFETCH(QString, archive);
        QFETCH(FolderMembers, members);
        QFETCH(QString, named);
        scratch().mkdir(QStringLiteral("app/emu"));
        scratch().mkdir(QStringLiteral("app/images"));
        // The script would change GAME.D88 if the emulator ran; the empty reportsAfter(0) shows it
        // never did.
        installStandin(QStringLiteral("app/emu/M88.EXE"), QStringLiteral("modify GAME.D88 +R\nexit 0\n"));
        scratch().write(QStringLiteral("app/emu/M88.INI"), "users\r\n");
        const QString rel = QStringLiteral("app/images/") + archive;
        QVERIFY(writeFolderArchive(scratch().native(rel), members));
        // The archive's bytes are kept to show that the stopped run leaves it untouched.
        const QByteArray before = scratch().read(rel);
        startWith(0, {{QStringLiteral("GAME.D88"), win(rel), QString(), 1}}, [this](CfgRec& c) {
            c.M88Use = 1;
            c.M88Dir.set(win(QStringLiteral("app/emu")));
        });
        selectRow(0);
        env->env.ui.clear();

        // Button 2 of family 0 runs M88.EXE from the M88Dir set above.
        w().EmuRunButton(2)->click();

        QCOMPARE(int(env->env.ui.boxes.size()), 1);
        const QString text = env->env.ui.boxes[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("実行ファイルが不正です。\r\n\r\n解凍エラー・もしくはコピーエラー\r\n\r\n") + win(rel)),
                 qPrintable(text));
        // The clash line is indented by four spaces and ends with CR LF.
        QVERIFY2(text.contains(QStringLiteral("    ") + named + QStringLiteral("\r\n")), qPrintable(text));
        QCOMPARE(reportsAfter(0), QStringList{});
        QCOMPARE(scratch().read(rel), before);
        QCOMPARE(scratch().read(QStringLiteral("app/emu/M88.INI")), QByteArray("users\r\n"));
        // No run means the emulator, INI, archive and boot directory are all unchanged, and the
        // window is usable again with no running status.
        QCOMPARE(entriesOf(scratch().native("app/TESSBOOT")), QStringList{});
        QVERIFY(w().isEnabled());
        QVERIFY(w().StatusText() != QStringLiteral("Emulator起動中．．"));
    }


    void aRunButtonRunsTheSelectedTitle()
    {
        scratch().mkdir(QStringLiteral("app/emu"));
        scratch().mkdir(QStringLiteral("app/images"));
        // During the run the script appends +R to the image named ALPHA.D88 in its working
        // directory.
        installStandin(QStringLiteral("app/emu/M88.EXE"), QStringLiteral("modify ALPHA.D88 +R\nexit 0\n"));
        scratch().write(QStringLiteral("app/emu/M88.INI"), "users\r\n");
        scratch().write(QStringLiteral("app/images/ALPHA.D88"), "alpha");
        startWith(0, {{QStringLiteral("ALPHA.D88"), win(QStringLiteral("app/images/ALPHA.D88"))}}, [this](CfgRec& c) {
            c.M88Use = 1;
            c.M88Dir.set(win(QStringLiteral("app/emu")));
        });
        selectRow(0);
        QPushButton* button = w().EmuRunButton(2);
        QVERIFY(button->isEnabled());

        button->click();

        const QStringList reports = reportsAfter(1);
        QCOMPARE(reports.size(), 1);
        // The emulator got the bare image name as its first argument and ran in app/TESSBOOT.
        // Afterwards the image came back with the change (alpha+R), the INI kept its bytes, and
        // the boot directory was emptied.
        QCOMPARE(linesStarting(reports[0], QStringLiteral("arg 1 ")), QStringList{"ALPHA.D88"});
        QCOMPARE(linesStarting(reports[0], QStringLiteral("cwd ")), QStringList{nativeOf(QStringLiteral("app/TESSBOOT"))});
        QCOMPARE(scratch().read(QStringLiteral("app/images/ALPHA.D88")), QByteArray("alpha+R"));
        QCOMPARE(scratch().read(QStringLiteral("app/emu/M88.INI")), QByteArray("users\r\n"));
        QCOMPARE(entriesOf(scratch().native("app/TESSBOOT")), QStringList{});
        QVERIFY(w().isEnabled());
        QVERIFY(!(w().windowState() & Qt::WindowMinimized));
        QVERIFY(w().StatusText() != QStringLiteral("Emulator起動中．．"));
        QVERIFY2(env->env.ui.boxes.empty(), qPrintable(env->env.ui.texts().join(u'\n')));
    }

    // FMPAN stored as in use without its disk: the PAN box is off, and the
    // run goes by the box (the image, no FMPAN message); the stored choice
    // stays.
    void storedPanChoiceWithoutItsDiskRunsWithoutPan()
    {
        scratch().mkdir(QStringLiteral("app/emu"));
        scratch().mkdir(QStringLiteral("app/images"));
        installStandin(QStringLiteral("app/emu/M88.EXE"), QStringLiteral("exit 0\n"));
        scratch().write(QStringLiteral("app/images/ALPHA.D88"), "alpha");
        startWith(0, {{QStringLiteral("ALPHA.D88"), win(QStringLiteral("app/images/ALPHA.D88"))}}, [this](CfgRec& c) {
            c.M88Use = 1;
            c.M88Dir.set(win(QStringLiteral("app/emu")));
            c.FmPanUse = 1;
        });
        // FmPanUse is 1 but no FMPAN disk exists, so the window reports PAN as not in use.
        QVERIFY(!w().PanInUse());
        selectRow(0);

        w().EmuRunButton(2)->click();

        const QStringList reports = reportsAfter(1);
        QCOMPARE(reports.size(), 1);
        // The run went by the box: the image is the argument, and no FMPAN message appears.
        QCOMPARE(linesStarting(reports[0], QStringLiteral("arg 1 ")), QStringList{"ALPHA.D88"});
        QVERIFY2(env->env.ui.boxes.empty(), qPrintable(env->env.ui.texts().join(u'\n')));
        // The stored choice is left as 1 in Cfg.
        QCOMPARE(int(Cfg.FmPanUse), 1);
    }

    // While a title runs, neither the close box nor the tray's end command
    // ends the program (its images are still in the boot directory).
    void theProgramDoesNotEndDuringATitleRun()
    {
        scratch().mkdir(QStringLiteral("app/emu"));
        scratch().mkdir(QStringLiteral("app/images"));
        installStandin(QStringLiteral("app/emu/M88.EXE"), QStringLiteral("sleep 400\nmodify ALPHA.D88 +R\nexit 0\n"));
        scratch().write(QStringLiteral("app/images/ALPHA.D88"), "alpha");
        startWith(0, {{QStringLiteral("ALPHA.D88"), win(QStringLiteral("app/images/ALPHA.D88"))}}, [this](CfgRec& c) {
            c.M88Use = 1;
            c.M88Dir.set(win(QStringLiteral("app/emu")));
        });
        selectRow(0);
        // Both flags start true, so a timer that never fired fails the checks below.
        bool closedDuringRun = true, trayEndedDuringRun = true;
        // 150 ms falls within the script's 400 ms sleep, so both end attempts come while the
        // emulator runs.
        QTimer::singleShot(150, &w(), [&] {
            closedDuringRun = w().close();
            w().mnuTaskBarTESSClose_Click();
            trayEndedDuringRun = w().ended();
        });

        // The click returns only after the run. The event loop still turns meanwhile, which is how
        // the timer above fires.
        w().EmuRunButton(2)->click();

        QVERIFY(!closedDuringRun);
        QVERIFY(!trayEndedDuringRun);
        // The two end attempts show the same message, one each.
        QCOMPARE(env->env.ui.texts(), (QStringList{QStringLiteral("エミュレータの実行中は終了できません"),
                                                   QStringLiteral("エミュレータの実行中は終了できません")}));
        QCOMPARE(scratch().read(QStringLiteral("app/images/ALPHA.D88")), QByteArray("alpha+R"));
        // Once the run is over, the program may end again.
        QVERIFY(w().MayEndNow());
    }

    // A signal that asks the program to end during a title run waits: the
    // run ends, its clean-up comes first (changed image back, configuration
    // restored, boot directory emptied), then the normal shutdown. Nothing
    // is asked or shown.
    void terminationSignalDuringATitleRunWaitsForItsCleanUp()
    {
        scratch().mkdir(QStringLiteral("app/emu"));
        scratch().mkdir(QStringLiteral("app/images"));
        installStandin(QStringLiteral("app/emu/M88.EXE"), QStringLiteral("sleep 400\nmodify ALPHA.D88 +R\nexit 0\n"));
        scratch().write(QStringLiteral("app/emu/M88.INI"), "users\r\n");
        scratch().write(QStringLiteral("app/images/ALPHA.D88"), "alpha");
        startWith(0, {{QStringLiteral("ALPHA.D88"), win(QStringLiteral("app/images/ALPHA.D88"))}}, [this](CfgRec& c) {
            c.M88Use = 1;
            c.M88Dir.set(win(QStringLiteral("app/emu")));
            // LstSelectSave = 1 makes the shutdown write the selection position to disk, which
            // shows whether the shutdown had run.
            c.LstSelectSave = 1;
        });
        selectRow(0);
        frmMain* main = &w();
        // Turns the termination signal into a call of TerminationRequested on the window. The
        // bridge stays in place until the test function returns.
        plat::TerminationSignals bridge([main](int) { main->TerminationRequested(); });
        bool endedDuringRun = true;
        bool bootDirDuringRun = false;
        bool sent = false;
        QTimer::singleShot(150, &w(), [&] {
            // sent is true only if a run was going on when the signal went out.
            sent = w().RunGoingOn();
            ::kill(::getpid(), SIGTERM);
            // The short wait lets the signal reach the window through the event loop before the
            // state is read.
            QTest::qWait(50);
            // The shutdown would have stored the selected title and hidden the window.
            endedDuringRun = !w().isVisible() || env->cfgOnDisk().LstSelectPos != 0;
            bootDirDuringRun = env->exists(QStringLiteral("TESSBOOT"));
        });

        w().EmuRunButton(2)->click();

        QVERIFY(sent);
        QVERIFY(!endedDuringRun);
        QVERIFY(bootDirDuringRun);
        QVERIFY2(env->env.ui.boxes.empty(), qPrintable(env->env.ui.texts().join(u'\n')));
        // The run's own clean-up.
        QCOMPARE(scratch().read(QStringLiteral("app/images/ALPHA.D88")), QByteArray("alpha+R"));
        QCOMPARE(scratch().read(QStringLiteral("app/emu/M88.INI")), QByteArray("users\r\n"));
        // Then the shutdown.
        QTRY_VERIFY(!env->exists(QStringLiteral("TESSBOOT")));
        QVERIFY(!w().isVisible());
        // The shutdown then stored the selection position on disk.
        QCOMPARE(env->cfgOnDisk().LstSelectPos, 25);
    }

    void aRunButtonWithoutASelectionStartsTheEmulatorBare()
    {
        scratch().mkdir(QStringLiteral("app/emu"));
        installStandin(QStringLiteral("app/emu/M88.EXE"), QStringLiteral("exit 0\n"));
        // {{}} gives one default record (ALPHA.D88) so the list is not empty; SetNoSelectTitle
        // then puts the window in its no-title state.
        startWith(0, {{}}, [this](CfgRec& c) {
            c.M88Use = 1;
            c.M88Dir.set(win(QStringLiteral("app/emu")));
        });
        w().SetNoSelectTitle();
        QPushButton* button = w().EmuRunButton(2);
        QVERIFY(button->isEnabled());

        button->click();

        const QStringList reports = reportsAfter(1);
        QCOMPARE(reports.size(), 1);
        // There is no first argument, and the emulator runs from its own directory, app/emu,
        // rather than from the boot directory.
        QCOMPARE(linesStarting(reports[0], QStringLiteral("arg 1 ")), QStringList{});
        QCOMPARE(linesStarting(reports[0], QStringLiteral("cwd ")), QStringList{nativeOf(QStringLiteral("app/emu"))});
        QVERIFY(env->env.ui.boxes.empty());
    }
};

QTEST_MAIN(RunTest)
#include "run_test.moc"

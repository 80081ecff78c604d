// Title runs end to end: the stand-in emulator runs under the emulators'
// program names, reports what it was given and changes the boot directory
// as a script tells it; afterwards the emulator directories are as before and
// every change is where it belongs.
#include "run_env.h"

#include "launch/j80cfg.h"
#include "launch/m88ini.h"
#include "launch/p88srcfg.h"
#include "launch/x88kopt.h"
#include "launch/xmilini.h"

namespace {

QString native(const ScratchDir& s, const QString& rel) { return plat::fromFsPath(s.native(rel)); }

// Fixture for every run in this file: it adds only the DefOpt setting and the two path helpers
// below to the prepared directories, boot directory and recording host of RunEnv.
class PipelineTest : public RunEnv {
protected:
    void SetUp() override
    {
        RunEnv::SetUp();
        // Set after RunEnv::SetUp, whose InitCfg call initialises Cfg, and before any test body
        // runs the pipeline.
        Cfg.DefOpt = 1;
    }
    // The leading :: picks the namespace-scope helper; unqualified, lookup inside the class would
    // find this one-argument member and the call with scratch would not compile.
    QString native(const QString& rel) const { return ::native(scratch, rel); }
    // Reads `rel` (native path) through the stand-in at its start.
    void standinReads(const QString& rel) { qputenv("TESSARO_STANDIN_READ", QFile::encodeName(native(rel))); }
};

// --- an INI writer ---------------------------------------------------------------

TEST_F(PipelineTest, M88RunOfAPlainImageWritesBackAndPutsEverythingElseBack)
{
    // The script appends to the image under the upper-case name the emulator is given, then writes
    // a state and a screenshot, so each of the three kinds of output has to come back to its own
    // directory.
    installEmu(Cfg.M88Dir, "M88", "M88.EXE",
               "modify Game.D88 +CHANGED\nwrite Game_0.S88 STATE0\nwrite M88SHOT.BMP SHOT\nexit 0\n");
    // The user's INI is written before the tree snapshot below, so the later comparison proves the
    // run-time INI was replaced by exactly these bytes again.
    scratch.write("emu/M88/M88.INI", "[M88p2 for Windows]\r\nFlags=5\r\n");
    // 32 header bytes plus 64 bytes of 'g', 96 bytes in all; the later check expects exactly these
    // bytes followed by "+CHANGED".
    const QByteArray image = d88Disk("GAME", 64, 'g');
    scratch.write("images/Game.d88", image);
    scratch.write("saves/Game_3.S88", "OLDSTATE3");
    const Tree emuBefore = tree("emu/M88");
    standinReads("emu/M88/M88.INI");
    addTitle(0, scratch.win("images/Game.d88"), "Game.d88");
    bool runningWhileMinimized = false;
    // Sampled inside the minimize callback, so it shows the in-progress flag while the emulator
    // runs, which is then expected to drop once the run ends.
    window.onMinimize = [&] { runningWhileMinimized = TitleRunInProgress(); };

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Completed);

    EXPECT_TRUE(runningWhileMinimized);
    EXPECT_FALSE(TitleRunInProgress());

    const StandinReport r = onlyReport();
    // The stored name ends in ".d88"; the emulator is expected to get the start file name as
    // listed, "Game.D88".
    EXPECT_EQ(r.args, QStringList{"Game.D88"});
    EXPECT_EQ(r.cwd, native("app/TESSBOOT"));
    EXPECT_TRUE(r.files.contains("Game_3.S88")) << r.files.join(u' ').toStdString();
    // configBytes makes the expected file the builder text plus one CR LF in code page 932, built
    // from the default options, the emulator directory and BootDir.
    EXPECT_EQ(r.reads.value(native("emu/M88/M88.INI")),
              configBytes(MakeM88Ini(Cfg.DefEmuOpt88, {scratch.win("emu/M88"), BootDir})));

    // The whole emulator directory, INI included, must match the snapshot taken before the run.
    EXPECT_EQ(tree("emu/M88"), emuBefore);
    EXPECT_EQ(scratch.read("images/Game.d88"), image + "+CHANGED");
    EXPECT_EQ(scratch.read("saves/GAME_0.S88"), "STATE0");
    EXPECT_EQ(scratch.read("saves/Game_3.S88"), "OLDSTATE3");
    EXPECT_EQ(scratch.read("snaps/M88SHOT.BMP"), "SHOT");
    // Nothing may be left in the boot directory, and with no conflicts no rescue directory is
    // made.
    EXPECT_TRUE(bootFiles().isEmpty()) << bootFiles().join(u' ').toStdString();
    EXPECT_FALSE(scratch.exists("app/TESSRESCUE"));
    // The exact order of host calls: status text, minimize, disable while the emulator runs, then
    // enable, restore and a refresh of the selection.
    EXPECT_EQ(window.events, (QStringList{"status Emulator起動中．．", "minimize", "disable", "enable", "restore",
                                          "refresh"}));
    EXPECT_TRUE(ui.boxes.empty()) << shown().toStdString();
}

TEST_F(PipelineTest, AnUnchangedPlainImageIsLeftAsStored)
{
    installEmu(Cfg.M88Dir, "M88", "M88.EXE", "exit 0\n");
    scratch.write("images/GAME.D88", d88Disk("GAME", 64, 'g'));
    // If the pipeline wrote the same bytes back, the time would change; equality shows the stored
    // image was not written at all.
    const auto before = fs::last_write_time(scratch.native("images/GAME.D88"));
    addTitle(0, scratch.win("images/GAME.D88"), "GAME.D88");

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Completed);

    EXPECT_EQ(fs::last_write_time(scratch.native("images/GAME.D88")), before);
    EXPECT_TRUE(bootFiles().isEmpty());
}

TEST_F(PipelineTest, ABackupLeftByAnInterruptedRunIsTheUsersFileAndComesBack)
{
    installEmu(Cfg.M88Dir, "M88", "M88.EXE", "exit 0\n");
    const QByteArray users = "[M88p2 for Windows]\r\nFlags=7\r\n";
    // The INI still holds what an earlier run wrote, and M88.ORG holds the user's file; the run
    // must treat M88.ORG as the user's INI.
    scratch.write("emu/M88/M88.INI", "written for the run that was cut short\r\n");
    scratch.write("emu/M88/M88.ORG", users);
    scratch.write("images/GAME.D88", d88Disk("GAME", 64, 'g'));
    addTitle(0, scratch.win("images/GAME.D88"), "GAME.D88");
    // Each message box adds "message" to the host's event list, so its place among the host calls
    // can be checked below.
    ui.onBox = [this](const plat::RecordingUi::Box&) { window.events << QStringLiteral("message"); };

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Completed);

    EXPECT_EQ(scratch.read("emu/M88/M88.INI"), users);
    EXPECT_FALSE(scratch.exists("emu/M88/M88.ORG"));
    // The file it replaced is kept too, and the user is told where, before
    // the emulator starts.
    const QStringList stamps = entriesOf(scratch.native("app/TESSRESCUE"));
    // Exactly one stamped directory is expected under TESSRESCUE, holding the INI that was
    // overwritten.
    ASSERT_EQ(stamps.size(), 1);
    const QString kept = QStringLiteral("app/TESSRESCUE/") + stamps[0] + QStringLiteral("/M88.INI");
    EXPECT_EQ(scratch.read(kept), "written for the run that was cut short\r\n");
    ASSERT_EQ(ui.boxes.size(), 1u) << shown().toStdString();
    // The one message must name the backup, the restored INI and the rescued copy, each in the
    // form scratch.win gives.
    for (const QString& name : {scratch.win("emu/M88/M88.ORG"), scratch.win("emu/M88/M88.INI"), scratch.win(kept)})
        EXPECT_TRUE(ui.boxes[0].text.contains(name)) << name.toStdString() << "\n" << shown().toStdString();
    EXPECT_EQ(ui.boxes[0].title, AppTitle);
    ASSERT_GE(window.events.indexOf("message"), 0);
    // The message must come before the window is minimized, that is, before the emulator starts.
    EXPECT_LT(window.events.indexOf("message"), window.events.indexOf("minimize"));
    EXPECT_TRUE(onlyReport().has("end 0"));
}

TEST_F(PipelineTest, ABackupThatCannotBeMadeStopsTheRunBeforeTheEmulatorStarts)
{
    installEmu(Cfg.M88Dir, "M88", "M88.EXE", "exit 0\n");
    scratch.write("emu/M88/M88.INI", "users\r\n");
    // With a directory at the backup name, the INI cannot be backed up.
    scratch.mkdir("emu/M88/M88.ORG"); // the backup name is taken by a directory
    const Tree emuBefore = tree("emu/M88");
    scratch.write("images/GAME.D88", d88Disk("GAME", 64, 'g'));
    addTitle(0, scratch.win("images/GAME.D88"), "GAME.D88");

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Stopped);

    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(tree("emu/M88"), emuBefore);
    EXPECT_TRUE(bootFiles().isEmpty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The message must name the backup that could not be made.
    EXPECT_TRUE(ui.boxes[0].text.contains("M88.ORG")) << shown().toStdString();
}

TEST_F(PipelineTest, ANewFileNeverReplacesAScreenshotOfTheSameName)
{
    installEmu(Cfg.M88Dir, "M88", "M88.EXE", "write M88SHOT.BMP NEW\nexit 0\n");
    scratch.write("snaps/M88SHOT.BMP", "OLD");
    scratch.write("images/GAME.D88", d88Disk("GAME", 64, 'g'));
    addTitle(0, scratch.win("images/GAME.D88"), "GAME.D88");

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Completed);

    EXPECT_EQ(scratch.read("snaps/M88SHOT.BMP"), "OLD");
    // The new screenshot takes the next free name, with _1 before the extension, and the old file
    // keeps its bytes.
    EXPECT_EQ(scratch.read("snaps/M88SHOT_1.BMP"), "NEW");
}

// --- a switch line and 8.3 names ---------------------------------------------------------

struct AliasRow {
    // Label of the row; the test-name lambda looks only at its first letter, 'w' giving InPlace
    // and anything else Replaced.
    const char* what;
    const char* change; // script line on the 8.3 name
    bool appended;      // the stored image afterwards: the old one and `text`, or `text` alone
    // Bytes the change line leaves in the image, appended or alone according to `appended`.
    const char* text;
};

// The P88SR runs are parameterized over both ways an emulator can change the image under its short
// name.
class P88srShortNames : public PipelineTest, public ::testing::WithParamInterface<AliasRow> {};

TEST_P(P88srShortNames, TheEmulatorSeesShortNamesAndWhatItWritesReachesTheLongName)
{
    const AliasRow row = GetParam();
    // The row's change line comes first, then a save and a change to the PAT, all under the short
    // name LONG_T~1.
    installEmu(Cfg.P88srDir, "P88SR", "P88SR.EXE",
               QString::fromLatin1(row.change)
                   + QStringLiteral("\nwrite LONG_T~1.SV0 S0\nmodify LONG_T~1.PAT +p\nexit 0\n"));
    // The PAT file is named after the start file and reaches the emulator
    // under the short name; it never comes back.
    Cfg.ParUse = 1;
    scratch.write("pat/Long Title Name.PAT", "pat");
    scratch.write("emu/P88SR/P88SR.CFG", "-user\r\n");
    const Tree emuBefore = tree("emu/P88SR");
    const QByteArray image = d88Disk("LONG", 64, 'l');
    scratch.write("images/Long Title Name.d88", image);
    addTitle(0, scratch.win("images/Long Title Name.d88"), "Long Title Name.D88");
    standinReads("emu/P88SR/P88SR.CFG");
    // The host reports save slot 5, which is expected to show up as " -L5" at the end of the
    // switch line.
    window.slot = 5;

    EXPECT_EQ(RunTitle(0, 1), TitleRunEnd::Completed);

    const StandinReport r = onlyReport();
    // "Long Title Name.D88" reaches the emulator as LONG_T~1.D88: six upper-case characters with
    // the space as an underscore, then ~1 and the extension.
    EXPECT_EQ(r.args, QStringList{"LONG_T~1.D88"});
    const BuiltText line = MakeP88srCfg(Cfg.DefEmuOpt88);
    EXPECT_EQ(r.reads.value(native("emu/P88SR/P88SR.CFG")),
              plat::toCp932(line.text + QStringLiteral(" -L5\r\n")).value());
    EXPECT_TRUE(r.lines.contains(QStringLiteral("wrote LONG_T~1.SV0 2")));
    EXPECT_TRUE(r.files.contains("LONG_T~1.PAT")) << r.files.join(u' ').toStdString();
    EXPECT_EQ(scratch.read("pat/Long Title Name.PAT"), "pat");

    // Modify appends to the stored image ("+IN" after its 96 bytes); replace leaves only
    // "NEWDISK".
    const QByteArray expected = row.appended ? image + row.text : QByteArray(row.text);
    EXPECT_EQ(scratch.read("images/Long Title Name.d88"), expected);
    // The save comes back under the short name the emulator gave it.
    EXPECT_EQ(scratch.read("saves/LONG_T~1.SV0"), "S0");
    EXPECT_EQ(tree("emu/P88SR"), emuBefore);
    EXPECT_TRUE(bootFiles().isEmpty()) << bootFiles().join(u' ').toStdString();
    EXPECT_TRUE(entriesOf(scratch.native("snaps")).isEmpty());
}

// The lambda gives gtest a distinct name per row, InPlace or Replaced.
INSTANTIATE_TEST_SUITE_P(Aliases, P88srShortNames,
                         ::testing::Values(AliasRow{"written in place", "modify LONG_T~1.D88 +IN", true, "+IN"},
                                           AliasRow{"replaced", "replace LONG_T~1.D88 NEWDISK", false, "NEWDISK"}),
                         [](const auto& info) { return std::string(info.param.what[0] == 'w' ? "InPlace" : "Replaced"); });

TEST_F(PipelineTest, NoSlotSwitchWhileTheFmPanDiskIsInUse)
{
    installEmu(Cfg.P88srDir, "P88SR", "P88SR.EXE", "exit 0\n");
    scratch.write("pan/FMPAN.D88", d88Disk("PAN", 32, 'p'));
    // The FM PAN disk is set and enabled, which is expected to put FMPAN.D88 before the title's
    // disk on the command line.
    ASSERT_TRUE(Cfg.FmPanFile.set(scratch.win("pan/FMPAN.D88")));
    Cfg.FmPanUse = 1;
    scratch.write("images/GAME.D88", d88Disk("GAME", 64, 'g'));
    addTitle(0, scratch.win("images/GAME.D88"), "GAME.D88");
    standinReads("emu/P88SR/P88SR.CFG");
    window.slot = 5;

    EXPECT_EQ(RunTitle(0, 1), TitleRunEnd::Completed);

    const StandinReport r = onlyReport();
    EXPECT_EQ(r.args, (QStringList{"FMPAN.D88", "GAME.D88"}));
    // Although the host reports slot 5, no -L switch may be written while the FM PAN disk is in
    // use.
    EXPECT_FALSE(r.reads.value(native("emu/P88SR/P88SR.CFG")).contains("-L"));
    EXPECT_TRUE(bootFiles().isEmpty());
}

TEST_F(PipelineTest, ARefusedSwitchTextIsShownAndNothingIsWrittenOrStarted)
{
    installEmu(Cfg.P88srDir, "P88SR", "P88SR.EXE", "exit 0\n");
    scratch.write("emu/P88SR/P88SR.CFG", "-user\r\n");
    const Tree emuBefore = tree("emu/P88SR");
    Cfg.DefEmuOpt88.P88srSw[33] = 1;
    // Together with switch 33, this joystick key text is expected to make the switch line be
    // refused.
    Cfg.DefEmuOpt88.P88srJoyKey[0].set(QStringLiteral(" A"));
    scratch.write("images/GAME.D88", d88Disk("GAME", 64, 'g'));
    addTitle(0, scratch.win("images/GAME.D88"), "GAME.D88");

    // A refused switch line stops the run before the emulator starts or its directory is written.
    EXPECT_EQ(RunTitle(0, 1), TitleRunEnd::Stopped);

    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(tree("emu/P88SR"), emuBefore);
    EXPECT_TRUE(bootFiles().isEmpty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The message must be about the joystick setting, and the run must end with a selection
    // refresh.
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("ジョイスティック"))) << shown().toStdString();
    EXPECT_EQ(window.events.last(), "refresh");
}

// --- archives ----------------------------------------------------------------------

struct ArchiveRow {
    const char* ext;
    // Re-archive check flag given to the title through addTitle.
    u8 reArc;
    int answer; // 0 = no question expected
    // Whether the script changes the image and writes a screenshot.
    bool change;
    // Whether the archive is expected to hold the changed image afterwards.
    bool repacked;
};

// Builds a unique test name, e.g. {"ZIP", 2, IDYES, true, true} gives "ZIP_kind2_Yes_changed";
// `repacked` is left out, so rows must differ in the other fields.
std::string archiveRowName(const ::testing::TestParamInfo<ArchiveRow>& info)
{
    const ArchiveRow& r = info.param;
    std::string n = std::string(r.ext) + "_kind" + std::to_string(r.reArc);
    n += r.answer == plat::IDYES ? "_Yes" : r.answer == plat::IDNO ? "_No" : "";
    n += r.change ? "_changed" : "_unchanged";
    return n;
}

class ArchiveRuns : public PipelineTest, public ::testing::WithParamInterface<ArchiveRow> {};

TEST_P(ArchiveRuns, ChangedImagesAreRepackedAsTheTitleSays)
{
    const ArchiveRow row = GetParam();
    // The unchanged case runs a script that only exits, so nothing in the image differs.
    const QString script = row.change ? QStringLiteral("modify GAME.D88 +X\nwrite SHOT.BMP SHOT\nexit 0\n")
                                      : QStringLiteral("exit 0\n");
    installEmu(Cfg.X88kDir, "X88000", "X88000.EXE", script);
    const QByteArray image = d88Disk("GAME", 300, 'g');
    // Archive of the image and a README, packed by the program's own archivers into
    // images/GAME.<ext>.
    const QString archive =
        makeArchive(QStringLiteral("GAME.") + row.ext, {{"GAME.D88", image}, {"README.TXT", "read me\r\n"}});
    const QByteArray archiveBefore = scratch.read(QStringLiteral("images/GAME.") + row.ext);
    // The title is marked as an archive (flag 1) and given the row's re-archive flag.
    addTitle(0, archive, "GAME.D88", 1, row.reArc);
    // Queues the reply for the one question the row expects; rows without an answer expect no
    // question.
    if (row.answer)
        ui.answer({row.answer});

    EXPECT_EQ(RunTitle(0, 4), TitleRunEnd::Completed);

    const StandinReport r = onlyReport();
    ASSERT_FALSE(r.args.isEmpty());
    EXPECT_EQ(r.args.first(), "-saveenv:off");
    EXPECT_EQ(r.args.last(), "GAME.D88");
    // Everything before the file name must equal the X88000 switch text, split at single spaces,
    // with -saveenv:off first.
    EXPECT_EQ(r.args.mid(0, r.args.size() - 1).join(u' '), MakeX88kOpt(Cfg.DefEmuOpt88).text);

    // Counts the repack questions by their box title.
    const auto questions = std::count_if(ui.boxes.begin(), ui.boxes.end(),
                                         [](const auto& b) { return b.title == QStringLiteral("再圧縮チェック"); });
    EXPECT_EQ(questions, row.answer ? 1 : 0);
    if (row.repacked) {
        const Tree members = unpack(archive);
        // A repacked archive must hold the changed image and the README as before.
        EXPECT_EQ(members, (Tree{{"GAME.D88", image + "+X"}, {"README.TXT", "read me\r\n"}}));
    } else {
        // Otherwise the archive file must be byte for byte as packed.
        EXPECT_EQ(scratch.read(QStringLiteral("images/GAME.") + row.ext), archiveBefore);
    }
    if (row.change) {
        EXPECT_EQ(scratch.read("snaps/SHOT.BMP"), "SHOT");
    }
    EXPECT_TRUE(bootFiles().isEmpty()) << bootFiles().join(u' ').toStdString();
}

// Kind 1 repacks without asking; kind 2 asks and repacks only on Yes; kind 0 never repacks;
// unchanged images neither ask nor repack.
INSTANTIATE_TEST_SUITE_P(
    Formats, ArchiveRuns,
    ::testing::Values(ArchiveRow{"ZIP", 1, 0, true, true}, ArchiveRow{"LZH", 1, 0, true, true},
                      ArchiveRow{"CAB", 1, 0, true, true}, ArchiveRow{"ZIP", 2, plat::IDYES, true, true},
                      ArchiveRow{"LZH", 2, plat::IDYES, true, true}, ArchiveRow{"CAB", 2, plat::IDYES, true, true},
                      ArchiveRow{"ZIP", 2, plat::IDNO, true, false}, ArchiveRow{"LZH", 2, plat::IDNO, true, false},
                      ArchiveRow{"CAB", 2, plat::IDNO, true, false}, ArchiveRow{"ZIP", 0, 0, true, false},
                      ArchiveRow{"LZH", 2, 0, false, false}, ArchiveRow{"CAB", 1, 0, false, false}),
    archiveRowName);

// --- j80 on a Java VM of this system --------------------------------------------------

TEST_F(PipelineTest, J80OnANativeJavaVmGetsNativePathsOnItsCommandLineAndInJ80Cfg)
{
    scratch.mkdir("emu/j80");
    scratch.write("emu/j80/j80.jar", "jar");
    scratch.write("emu/j80/ROMS.BIN", "roms");
    ASSERT_TRUE(Cfg.J80Dir.set(scratch.win("emu/j80")));
    ASSERT_TRUE(Cfg.J80RomsFile.set(scratch.win("emu/j80/ROMS.BIN")));
    scratch.mkdir("jvm");
    installStandin("jvm/java");
    scratch.write("jvm/java.script", "read j80.cfg\nexit 0\n");
    ASSERT_TRUE(Cfg.JavaVMPath.set(scratch.win("jvm/java")));
    const Tree emuBefore = tree("emu/j80");
    scratch.write("images/GAME.T88", "tape");
    addTitle(0, scratch.win("images/GAME.T88"), "GAME.T88");

    EXPECT_EQ(RunTitle(0, 6), TitleRunEnd::Completed);

    const StandinReport r = onlyReport();
    const QStringList switches = MakeJ80Opt(Cfg.DefEmuOpt88).text.split(u' ', Qt::SkipEmptyParts);
    // The VM is expected to get the jar by native path, the config file by bare name, then the j80
    // switches one per argument.
    EXPECT_EQ(r.args, QStringList({"-jar", native("emu/j80/j80.jar"), "j80.cfg"}) + switches);

    // The same text as one built from native paths.
    J80CfgContext nativeContext = J80CfgContext::fromCfg(Cfg, BootDir);
    nativeContext.romsFile = native("emu/j80/ROMS.BIN");
    nativeContext.bootDir = native("app/TESSBOOT");
    const QByteArray cfg = r.reads.value("j80.cfg");
    EXPECT_EQ(cfg, configBytes(MakeJ80Cfg(Cfg.DefEmuOpt88, nativeContext)));
    // No Windows drive path beginning with Z: may reach the file.
    EXPECT_FALSE(cfg.contains("Z:"));

    EXPECT_EQ(tree("emu/j80"), emuBefore);
    EXPECT_TRUE(bootFiles().isEmpty());
    EXPECT_TRUE(entriesOf(scratch.native("snaps")).isEmpty());
}

// --- X1: multi-disk images ----------------------------------------------------------------

class XmilDisks : public PipelineTest {
protected:
    void SetUp() override
    {
        PipelineTest::SetUp();
        // A 132-byte disk and an 82-byte disk, concatenated in tests to make a two-disk image.
        diskA = d88Disk("DISKA", 100, 'a');
        diskB = d88Disk("DISKB", 50, 'b');
    }
    void install(const QString& script)
    {
        installEmu(Cfg.XmilDir, "Xmil", "Xmillennium.exe", script);
        // Written after installEmu has made the emulator directory.
        scratch.write("emu/Xmil/Xmillennium.ini", "[Xmillennium]\r\nStartDir=C:\\\r\n");
    }
    QByteArray diskA, diskB;
};

TEST_F(XmilDisks, TheDisksOfASplitImageGoToTheDrivesAndAreJoinedBack)
{
    // The split disks are named after the image, a two-digit index and the name in each disk's
    // header.
    install("modify TWO#01_DISKA.D88 +A\nexit 0\n");
    const Tree emuBefore = tree("emu/Xmil");
    scratch.write("images/TWO.D88", diskA + diskB);
    addTitle(2, scratch.win("images/TWO.D88"), "TWO.D88");
    standinReads("emu/Xmil/Xmillennium.ini");

    EXPECT_EQ(RunTitle(2, 22), TitleRunEnd::Completed);

    const StandinReport r = onlyReport();
    // Xmillennium gets no arguments; the disks are expected as two key sequences instead.
    EXPECT_TRUE(r.args.isEmpty());
    EXPECT_EQ(r.files, (QStringList{"TWO#01_DISKA.D88", "TWO#02_DISKB.D88"}));
    EXPECT_EQ(r.reads.value(native("emu/Xmil/Xmillennium.ini")),
              configBytes(MakeXmilIni(Cfg.DefEmuOptX1, {0, scratch.win("snaps")})));
    ASSERT_EQ(keys.sent.size(), 2u);
    // One sequence per drive, 0 then 1, each with the disk's file name put on the clipboard to
    // paste.
    EXPECT_EQ(plat::keyStrokesText(keys.sent[0].strokes), "{F10}0O^V%O");
    EXPECT_EQ(keys.sent[0].clipboard, "TWO#01_DISKA.D88");
    EXPECT_EQ(plat::keyStrokesText(keys.sent[1].strokes), "{F10}1O^V%O");
    EXPECT_EQ(keys.sent[1].clipboard, "TWO#02_DISKB.D88");

    // The joined image must hold disk A with its change, then disk B untouched.
    EXPECT_EQ(scratch.read("images/TWO.D88"), diskA + "+A" + diskB);
    EXPECT_EQ(tree("emu/Xmil"), emuBefore);
    EXPECT_TRUE(bootFiles().isEmpty());
}

TEST_F(XmilDisks, AnUnchangedMultiDiskArchiveIsNotRepackedAndNotAskedAbout)
{
    install("exit 0\n");
    const QString archive = makeArchive("TWO.ZIP", {{"TWO.D88", diskA + diskB}});
    const QByteArray before = scratch.read("images/TWO.ZIP");
    // Re-archive flag 2 would ask about a changed image; unchanged, no question may appear.
    addTitle(2, archive, "TWO.D88", 1, 2);

    EXPECT_EQ(RunTitle(2, 22), TitleRunEnd::Completed);

    EXPECT_TRUE(ui.boxes.empty()) << shown().toStdString();
    EXPECT_EQ(scratch.read("images/TWO.ZIP"), before);
}

TEST_F(XmilDisks, DisksThatCannotBeJoinedAreKeptAndTheUserIsToldWhere)
{
    // The emulator leaves a file under the image's name: the join may not write there.
    install("modify TWO#01_DISKA.D88 +A\nwrite TWO.D88 JUNK\nexit 0\n");
    const Tree emuBefore = tree("emu/Xmil");
    scratch.write("images/TWO.D88", diskA + diskB);
    addTitle(2, scratch.win("images/TWO.D88"), "TWO.D88");

    EXPECT_EQ(RunTitle(2, 22), TitleRunEnd::Stopped);

    // A failed join must leave the stored image as it was.
    EXPECT_EQ(scratch.read("images/TWO.D88"), diskA + diskB);
    EXPECT_EQ(tree("emu/Xmil"), emuBefore);
    const QStringList rescues = entriesOf(scratch.native("app/TESSRESCUE"));
    ASSERT_EQ(rescues.size(), 1);
    const QString kept = QStringLiteral("app/TESSRESCUE/") + rescues[0];
    // Both split disks, A with its change, and the stray file are kept together in one rescue
    // directory.
    EXPECT_EQ(tree(kept), (Tree{{"TWO#01_DISKA.D88", diskA + "+A"}, {"TWO#02_DISKB.D88", diskB}, {"TWO.D88", "JUNK"}}));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(QStringLiteral("D88の結合に失敗しました")));
    // The message must say the join failed and name the rescue directory.
    EXPECT_TRUE(ui.boxes[0].text.contains(scratch.win(kept))) << shown().toStdString();
    EXPECT_TRUE(bootFiles().isEmpty());
}

TEST_F(XmilDisks, ATapeWithoutTheTTuneBuildIsRefusedWhateverTheCaseOfItsExtension)
{
    install("exit 0\n");
    const QString archive = makeArchive("TAPE.ZIP", {{"game.tap", "tape"}});
    // The member's extension is lower-case ".tap", so the check must not depend on case.
    addTitle(2, archive, "game.tap", 1, 0);

    EXPECT_EQ(RunTitle(2, 22), TitleRunEnd::Stopped);

    EXPECT_TRUE(reports().empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.contains("T-Tune")) << shown().toStdString();
    EXPECT_TRUE(bootFiles().isEmpty());
}

TEST_F(PipelineTest, X1rIsADosProgramAndIsRefusedBeforeAnythingChanges)
{
    scratch.mkdir("emu/X1R");
    // A small DOS .COM program under the X1R directory.
    scratch.write("emu/X1R/X1R.COM", QByteArray::fromHex("b44ccd21"));
    ASSERT_TRUE(Cfg.X1rDir.set(scratch.win("emu/X1R")));
    const Tree emuBefore = tree("emu/X1R");
    const QByteArray image = d88Disk("A", 40, 'a') + d88Disk("B", 40, 'b');
    scratch.write("images/Long Two Disks.d88", image);
    addTitle(2, scratch.win("images/Long Two Disks.d88"), "Long Two Disks.D88");

    EXPECT_EQ(RunTitle(2, 21), TitleRunEnd::Stopped);

    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("DOSのプログラム"))) << shown().toStdString();
    // Refused with a stop icon, before the window is minimized and before the image or emulator
    // directory changes.
    EXPECT_EQ(ui.boxes[0].icon(), plat::MB_ICONSTOP);
    EXPECT_EQ(tree("emu/X1R"), emuBefore);
    EXPECT_EQ(scratch.read("images/Long Two Disks.d88"), image);
    EXPECT_TRUE(bootFiles().isEmpty());
    EXPECT_FALSE(window.events.contains("minimize"));
    EXPECT_EQ(window.events.last(), "refresh");
}

TEST_F(PipelineTest, X1emuGetsShortNamesForTheDisksOfASplitImage)
{
    installEmu(Cfg.X1emuDir, "X1EMU", "X1EMU.EXE", "modify LONG__01.D88 +A\nexit 0\n");
    scratch.write("emu/X1EMU/DOS4GW.EXE", "extender");
    const Tree emuBefore = tree("emu/X1EMU");
    const QByteArray a = d88Disk("A", 40, 'a'), b = d88Disk("B", 40, 'b');
    scratch.write("images/Long Two Disks.d88", a + b);
    addTitle(2, scratch.win("images/Long Two Disks.d88"), "Long Two Disks.D88");

    EXPECT_EQ(RunTitle(2, 23), TitleRunEnd::Completed);

    const StandinReport r = onlyReport();
    ASSERT_GE(r.args.size(), 2);
    // The two split disks must be the last two arguments, under the short names LONG__01.D88 and
    // LONG__02.D88.
    EXPECT_EQ(r.args.mid(r.args.size() - 2), (QStringList{"LONG__01.D88", "LONG__02.D88"}));
    EXPECT_TRUE(r.files.contains("DOS4GW.EXE"));
    // The change to the first short-named disk must be joined back into the long-named image.
    EXPECT_EQ(scratch.read("images/Long Two Disks.d88"), a + "+A" + b);
    EXPECT_EQ(tree("emu/X1EMU"), emuBefore);
    EXPECT_TRUE(bootFiles().isEmpty()) << bootFiles().join(u' ').toStdString();
    EXPECT_TRUE(entriesOf(scratch.native("snaps")).isEmpty());
}

} // namespace

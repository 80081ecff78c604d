// Runs that go wrong: the emulator is missing, cannot start, crashes or ends
// with odd codes, a copy or the re-pack fails, an unexpected failure passes
// through. Nothing the user had is lost, and every emulator file is put back.
#include "run_env.h"

#include "platform/archiver.h"
#include "platform/lzh.h"
#include "support/folder_archive.h"

#include <archive.h>
#include <archive_entry.h>

namespace {

// Each test starts from one D88 image at images/GAME.D88. Its bytes are kept in image so that
// later checks can compare the file byte for byte against what was there before the run.
class FaultTest : public RunEnv {
protected:
    void SetUp() override
    {
        RunEnv::SetUp();
        // DefOpt is set after RunEnv::SetUp, so the base fixture's own setup cannot overwrite it.
        Cfg.DefOpt = 1;
        image = d88Disk("GAME", 64, 'g');
        scratch.write("images/GAME.D88", image);
    }

    // M88 with its own M88.INI; `program` is the stand-in unless given.
    void installM88(const QString& script, const QByteArray& program = {})
    {
        // With no program bytes, installEmu puts in the usual scripted executable and points
        // Cfg.M88Dir at the folder. Otherwise the given bytes become M88.EXE and the directory is
        // set by hand.
        if (program.isEmpty()) {
            installEmu(Cfg.M88Dir, "M88", "M88.EXE", script);
        } else {
            scratch.mkdir("emu/M88");
            scratch.write("emu/M88/M88.EXE", program);
            // owner_all is added to the existing bits, not set in their place, so the start fails
            // because of what the file holds and not because the execute bit is missing.
            fs::permissions(scratch.native("emu/M88/M88.EXE"), fs::perms::owner_all, fs::perm_options::add);
            ASSERT_TRUE(Cfg.M88Dir.set(scratch.win("emu/M88")));
        }
        // The INI is written after the program, and emuBefore is taken after both, so every later
        // tree comparison also covers the user's INI.
        scratch.write("emu/M88/M88.INI", "[M88p2 for Windows]\r\nFlags=5\r\n");
        emuBefore = tree("emu/M88");
        // Title 0 points at the image written in SetUp, with GAME.D88 as its start file.
        addTitle(0, scratch.win("images/GAME.D88"), "GAME.D88");
    }

    // The one rescue directory of the run, as a tree.
    Tree rescued() const
    {
        // A run should leave exactly one rescue subdirectory. EXPECT_EQ records a failure for none
        // or several, and when there is none an empty Tree is returned instead of indexing an
        // empty list.
        const QStringList dirs = entriesOf(scratch.native("app/TESSRESCUE"));
        EXPECT_EQ(dirs.size(), 1);
        return dirs.isEmpty() ? Tree{} : tree(QStringLiteral("app/TESSRESCUE/") + dirs[0]);
    }

    // The bytes written in SetUp, used as the baseline for an unchanged image.
    QByteArray image;
    // The emulator folder as it was before the run, used to check that every emulator file was put
    // back by content.
    Tree emuBefore;
};

// Only an INI is written and no M88.EXE, so the run must stop when it looks for the program.
TEST_F(FaultTest, AMissingEmulatorIsReportedAndNothingIsTouched)
{
    scratch.mkdir("emu/M88");
    ASSERT_TRUE(Cfg.M88Dir.set(scratch.win("emu/M88")));
    scratch.write("emu/M88/M88.INI", "users\r\n");
    emuBefore = tree("emu/M88");
    addTitle(0, scratch.win("images/GAME.D88"), "GAME.D88");

    // Slot 0 with emulator number 2, the M88 number these tests use throughout.
    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Stopped);

    ASSERT_EQ(ui.boxes.size(), 1u);
    // shown() prints every box that was shown, so a failure shows what the user actually saw.
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("見つかりません"))) << shown().toStdString();
    EXPECT_EQ(tree("emu/M88"), emuBefore);
    EXPECT_EQ(scratch.read("images/GAME.D88"), image);
    EXPECT_TRUE(bootFiles().isEmpty());
    // Even with nothing started, the run still ends by refreshing the window.
    EXPECT_EQ(window.events.last(), "refresh");
}

// This run gets as far as starting the process and fails there, so every step taken before the
// start must be undone.
TEST_F(FaultTest, AProgramThatFailsToStartIsReportedAndEverythingIsUndone)
{
    // Passes for a program of this system, but the system cannot run it.
    installM88({}, QByteArray("\x7f" "ELF") + QByteArray(60, '\x01'));
    // A save for the title exists before the run and must read back unchanged after the undo.
    scratch.write("saves/GAME_2.S88", "STATE2");

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Stopped);

    ASSERT_EQ(ui.boxes.size(), 1u);
    // The launch names the emulator; the platform's reason follows.
    EXPECT_TRUE(ui.boxes[0].text.startsWith(QStringLiteral("M88 を起動できませんでした。\r\n\r\n")))
        << shown().toStdString();
    EXPECT_EQ(tree("emu/M88"), emuBefore);
    EXPECT_EQ(scratch.read("saves/GAME_2.S88"), "STATE2");
    EXPECT_EQ(scratch.read("images/GAME.D88"), image);
    EXPECT_TRUE(bootFiles().isEmpty());
    EXPECT_TRUE(window.enabled);
    // The order is fixed: the status text, then minimize and disable before the start, then
    // enable, restore and refresh once the start has failed.
    EXPECT_EQ(window.events,
              (QStringList{"status Emulator起動中．．", "minimize", "disable", "enable", "restore", "refresh"}));
}

// One way for the scripted emulator to end. what becomes the instantiated test's name.
struct EndRow {
    const char* what;
    const char* end; // the script's last line
};

class EmulatorEnds : public FaultTest, public ::testing::WithParamInterface<EndRow> {};

// The script appends +C to GAME.D88 and writes a save file, then the row's last line ends the
// process by crashing, with 259, or with 1.
TEST_P(EmulatorEnds, WhateverWayTheEmulatorEndsItsChangesAreKept)
{
    installM88(QStringLiteral("modify GAME.D88 +C\nwrite GAME_1.S88 S1\n") + QString::fromLatin1(GetParam().end));

    // Completed in every row: how the process ended does not decide whether its changes are
    // collected.
    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Completed);

    // The image comes back as the original bytes with "+C" appended by the script.
    EXPECT_EQ(scratch.read("images/GAME.D88"), image + "+C");
    EXPECT_EQ(scratch.read("saves/GAME_1.S88"), "S1");
    EXPECT_EQ(tree("emu/M88"), emuBefore);
    EXPECT_TRUE(bootFiles().isEmpty());
    EXPECT_TRUE(window.enabled);
    EXPECT_TRUE(ui.boxes.empty()) << shown().toStdString();
}

// The names read like Ends/EmulatorEnds.WhateverWayTheEmulatorEndsItsChangesAreKept/Crash.
INSTANTIATE_TEST_SUITE_P(Ends, EmulatorEnds,
                         ::testing::Values(EndRow{"Crash", "crash"}, EndRow{"StillActiveCode", "exit 259"},
                                           EndRow{"Failure", "exit 1"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(FaultTest, AnImageThatCannotBeWrittenBackIsKeptAndTheUserIsToldWhere)
{
    installM88("modify GAME.D88 +C\nexit 0\n");
    // The hook is asked about each file operation, and returning true makes that operation fail.
    // Only copies whose source lies in TESSBOOT fail, so writing the changed image back fails
    // while everything else works.
    plat::setFileOpFailureHook([](plat::FileOpKind op, const QString& source) {
        return op == plat::FileOpKind::Copy && source.contains(QStringLiteral("TESSBOOT"));
    });

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Completed);

    // The user's image stays as it was, and the changed copy is found in the rescue directory
    // instead.
    EXPECT_EQ(scratch.read("images/GAME.D88"), image);
    EXPECT_EQ(rescued(), (Tree{{"GAME.D88", image + "+C"}}));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("書き戻せません"))) << shown().toStdString();
    EXPECT_TRUE(ui.boxes[0].text.contains(scratch.win("app/TESSRESCUE"))) << shown().toStdString();
    EXPECT_TRUE(bootFiles().isEmpty());
    // Once its file has been rescued, the boot directory is no longer held.
    EXPECT_FALSE(BootDirHeld());
}

TEST_F(FaultTest, ANewFileThatCannotBeCollectedIsKept)
{
    installM88("write M88SHOT.BMP SHOT\nexit 0\n");
    // Only the copy of the new screenshot fails, so it never reaches snaps/ and must end up among
    // the rescued files.
    plat::setFileOpFailureHook([](plat::FileOpKind op, const QString& source) {
        return op == plat::FileOpKind::Copy && source.endsWith(QStringLiteral("M88SHOT.BMP"));
    });

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Completed);

    EXPECT_FALSE(scratch.exists("snaps/M88SHOT.BMP"));
    EXPECT_EQ(rescued(), (Tree{{"M88SHOT.BMP", "SHOT"}}));
    ASSERT_EQ(ui.boxes.size(), 1u);
}

TEST_F(FaultTest, AFileThatCannotBeKeptAnywhereHoldsTheBootDirectory)
{
    installM88("modify GAME.D88 +C\nexit 0\n");
    // Neither copies nor moves out of the boot directory work.
    plat::setFileOpFailureHook([](plat::FileOpKind op, const QString& source) {
        // Any operation kind other than Delete fails for sources in TESSBOOT; only deletes go
        // through.
        return op != plat::FileOpKind::Delete && source.contains(QStringLiteral("TESSBOOT"));
    });

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Completed);

    // With nowhere to put the changed image, it stays in app/TESSBOOT and the boot directory
    // counts as held.
    EXPECT_TRUE(BootDirHeld());
    EXPECT_EQ(scratch.read("app/TESSBOOT/GAME.D88"), image + "+C");
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The message gives the user the boot directory's path.
    EXPECT_TRUE(ui.boxes[0].text.contains(BootDir)) << shown().toStdString();

    // The next run refuses to start over the held files.
    ui.clear();
    // An empty hook lets every file operation work again, so the refusal that follows comes from
    // the held files alone.
    plat::setFileOpFailureHook({});
    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Stopped);
    EXPECT_EQ(scratch.read("app/TESSBOOT/GAME.D88"), image + "+C");
    ASSERT_EQ(ui.boxes.size(), 1u);
    // reports() still has exactly the one record from the first run, which shows the second run
    // never started the program.
    EXPECT_EQ(reports().size(), 1u);

    // Once the user has moved them, runs go on.
    fs::remove(scratch.native("app/TESSBOOT/GAME.D88"));
    // BootDirHeld follows what the directory holds: removing the file is enough, with no call into
    // the run code.
    EXPECT_FALSE(BootDirHeld());
}

TEST_F(FaultTest, AFailedRepackKeepsTheChangedImagesAndTheArchive)
{
    // X88000 is used for the archive runs; RunTitle(0, 4) below names its number.
    installEmu(Cfg.X88kDir, "X88000", "X88000.EXE", "modify GAME.D88 +X\nexit 0\n");
    const QString archive = makeArchive("GAME.ZIP", {{"GAME.D88", image}, {"README.TXT", "r"}});
    const QByteArray before = scratch.read("images/GAME.ZIP");
    addTitle(0, archive, "GAME.D88", 1, 1);
    // Unpacking works, packing fails.
    SetArcEntryHook([](plat::ArchiverLib lib, void* hwnd, const QByteArray& cmd, char* out, uint32_t size) {
        if (lib == plat::ArchiverLib::UnZip)
            return plat::UnZip(hwnd, cmd.constData(), out, size);
        return 1;
    });

    EXPECT_EQ(RunTitle(0, 4), TitleRunEnd::Completed);

    // The archive reads back byte for byte as before, so a failed pack never replaces it.
    EXPECT_EQ(scratch.read("images/GAME.ZIP"), before);
    EXPECT_EQ(rescued(), (Tree{{"GAME.D88", image + "+X"}}));
    // Other boxes may be shown as well, so the re-pack message is found by its leading text and
    // not by its index.
    const auto repack = std::find_if(ui.boxes.begin(), ui.boxes.end(), [](const auto& b) {
        return b.text.startsWith(QStringLiteral("再圧縮できませんでした"));
    });
    ASSERT_NE(repack, ui.boxes.end()) << shown().toStdString();
    EXPECT_EQ(repack->title, AppTitle);
    EXPECT_TRUE(repack->text.contains(scratch.win("app/TESSRESCUE"))) << shown().toStdString();
    EXPECT_TRUE(bootFiles().isEmpty());
}

struct FolderArchiveRow {
    const char* what;
    const char* name;
};
// PrintTo makes googletest print the row's what in failure messages instead of the struct's raw
// bytes.
void PrintTo(const FolderArchiveRow& row, std::ostream* os) { *os << row.what; }

class DisksOfOneName : public FaultTest, public ::testing::WithParamInterface<FolderArchiveRow> {};

TEST_P(DisksOfOneName, BothDisksStayInTheArchiveAfterARunThatChangedOne)
{
    // The same disk twice lands on one file; which member the changed file
    // stands for cannot be known, so neither is replaced.
    const FolderArchiveRow& row = GetParam();
    installEmu(Cfg.X88kDir, "X88000", "X88000.EXE", "modify GAME.D88 +X\nexit 0\n");
    const QByteArray disk = d88Disk("ONE", 64, '1');
    const QString rel = QStringLiteral("images/") + QString::fromLatin1(row.name);
    // Both members hold the same disk under different folders, next to a README, in whichever
    // format the row's file name gives.
    ASSERT_TRUE(writeFolderArchive(scratch.native(rel), {{"DISK1/GAME.D88", disk}, {"DISK2/GAME.D88", disk}, {"README.TXT", "r"}}));
    const QByteArray before = scratch.read(rel);
    addTitle(0, scratch.win(rel), "GAME.D88", 1, 1);

    ASSERT_EQ(RunTitle(0, 4), TitleRunEnd::Completed) << shown().toStdString();

    // The archive is as it was, both disks in it; the changed disk is kept.
    EXPECT_EQ(scratch.read(rel), before);
    // Exactly one file is rescued: the shared GAME.D88, as disk plus the "+X" the script appended.
    EXPECT_EQ(rescued().size(), 1u);
    EXPECT_EQ(rescued().at("GAME.D88"), disk + "+X");
    ASSERT_EQ(ui.boxes.size(), 1u) << shown().toStdString();
    const QString text = ui.boxes[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("再圧縮できませんでした"))) << text.toStdString();
    // The message names the archive, then the clashing members in archive order with backslashes,
    // joined by 、, then the rescue folder.
    for (const QString& part : {scratch.win(rel), QStringLiteral("GAME.D88: DISK1\\GAME.D88、DISK2\\GAME.D88"),
                                scratch.win("app/TESSRESCUE")})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(ui.boxes[0].title, AppTitle);
    EXPECT_TRUE(bootFiles().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Formats, DisksOfOneName,
                         ::testing::Values(FolderArchiveRow{"Zip", "GAME.ZIP"}, FolderArchiveRow{"Lzh", "GAME.LZH"},
                                           FolderArchiveRow{"Cab", "GAME.CAB"}),
                         [](const auto& info) { return std::string(info.param.what); });

struct ClashRow {
    const char* what;
    const char* archive;
    // The archive's members as path and content pairs, written by writeFolderArchive.
    FolderMembers members;
    const char* named; // how the message names the clash
};
void PrintTo(const ClashRow& row, std::ostream* os) { *os << row.what; }

class MembersThatClash : public FaultTest, public ::testing::WithParamInterface<ClashRow> {};

// Unlike DisksOfOneName, these clashes are found before the emulator starts, so nothing runs,
// nothing is rescued and no box mentions a re-pack.
TEST_P(MembersThatClash, TheRunStopsBeforeTheEmulatorStartsAndNamesThem)
{
    const ClashRow& row = GetParam();
    installM88("modify GAME.D88 +C\nexit 0\n");
    const QString rel = QStringLiteral("images/") + QString::fromLatin1(row.archive);
    ASSERT_TRUE(writeFolderArchive(scratch.native(rel), row.members));
    const QByteArray before = scratch.read(rel);
    addTitle(0, scratch.win(rel), "GAME.D88", 1, 1);
    scratch.write("saves/GAME_1.S88", "STATE1");

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Stopped);

    // No report means the program was never started.
    EXPECT_TRUE(reports().empty());
    ASSERT_EQ(ui.boxes.size(), 1u) << shown().toStdString();
    const QString text = ui.boxes[0].text;
    // The message opens with the same text as a failed preparation, then a blank line, then the
    // clash details.
    EXPECT_TRUE(text.startsWith(QStringLiteral("実行ファイルが不正です。\r\n\r\n解凍エラー・もしくはコピーエラー\r\n\r\n")))
        << text.toStdString();
    for (const QString& part : {scratch.win(rel), QString::fromUtf8(row.named)})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_EQ(ui.boxes[0].icon(), plat::MB_ICONSTOP);
    // Everything as it was.
    EXPECT_EQ(scratch.read(rel), before);
    EXPECT_EQ(tree("emu/M88"), emuBefore);
    EXPECT_EQ(scratch.read("saves/GAME_1.S88"), "STATE1");
    EXPECT_TRUE(bootFiles().isEmpty());
    EXPECT_TRUE(window.enabled);
    // Only the status text and a refresh: the window was never minimized or disabled, because the
    // run stopped before the start.
    EXPECT_EQ(window.events, (QStringList{"status Emulator起動中．．", "refresh"}));
}

// The rows show that any pair of members landing on one name stops the run: folders in a zip,
// names differing only in letter case in an lzh, and two README.TXT files in a cab, where the
// clash is not on the start image at all.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MembersThatClash,
    ::testing::Values(
        ClashRow{"ZipDisksInFolders", "GAME.ZIP", {{"DISK1/GAME.D88", "one"}, {"DISK2/GAME.D88", "two"}, {"GAME.D88", "root"}},
                 "GAME.D88: DISK1\\GAME.D88、DISK2\\GAME.D88、GAME.D88"},
        ClashRow{"LzhNamesInOtherLetters", "GAME.LZH", {{"GAME.D88", "upper"}, {"game.d88", "lower"}},
                 "GAME.D88: GAME.D88、game.d88"},
        ClashRow{"CabTwoReadmes", "GAME.CAB", {{"GAME.D88", "disk"}, {"README.TXT", "a"}, {"DOC/README.TXT", "b"}},
                 "README.TXT: README.TXT、DOC\\README.TXT"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FaultTest, AReadOnlyArchiveIsNotRepackedAndTheChangedImagesAreKept)
{
    installEmu(Cfg.X88kDir, "X88000", "X88000.EXE", "modify GAME.D88 +X\nexit 0\n");
    const QString archive = makeArchive("GAME.ZIP", {{"GAME.D88", image}, {"README.TXT", "r"}});
    const QByteArray before = scratch.read("images/GAME.ZIP");
    // Read-only for owner, group and others. The check below masks with perms::all, so only these
    // permission bits are compared.
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(scratch.native("images/GAME.ZIP"), readOnly);
    addTitle(0, archive, "GAME.D88", 1, 1);

    EXPECT_EQ(RunTitle(0, 4), TitleRunEnd::Completed);

    EXPECT_EQ(scratch.read("images/GAME.ZIP"), before);
    // After the run, the archive's mode is still exactly read-only.
    EXPECT_EQ(fs::status(scratch.native("images/GAME.ZIP")).permissions() & fs::perms::all, readOnly);
    EXPECT_EQ(rescued(), (Tree{{"GAME.D88", image + "+X"}}));
    ASSERT_EQ(ui.boxes.size(), 1u) << shown().toStdString();
    EXPECT_TRUE(ui.boxes[0].text.startsWith(QStringLiteral("再圧縮できませんでした"))) << shown().toStdString();
    EXPECT_TRUE(ui.boxes[0].text.contains(scratch.win("app/TESSRESCUE"))) << shown().toStdString();
    EXPECT_TRUE(bootFiles().isEmpty());
}

TEST_F(FaultTest, AnUnexpectedFailureIsShownEverythingIsPutBackAndTheEmulatorStartsBare)
{
    installM88("modify GAME.D88 +C\nexit 0\n");
    // Minimize comes after the status text, so throwing there ends a run that is already under
    // way, and the outcome must be Unexpected.
    window.onMinimize = [] { throw std::runtime_error("window gone"); };

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Unexpected);

    // At least one box is expected, since more may follow. The first one carries the exception's
    // message.
    ASSERT_GE(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.contains("window gone")) << shown().toStdString();
    EXPECT_EQ(tree("emu/M88"), emuBefore);
    EXPECT_EQ(scratch.read("images/GAME.D88"), image);
    EXPECT_TRUE(window.enabled);
    EXPECT_TRUE(window.events.contains("restore"));
    EXPECT_TRUE(bootFiles().isEmpty());
    // The bare start: no arguments, in the emulator's own directory.
    const auto all = reportsAfter(5000, 1);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0].args.isEmpty());
    EXPECT_EQ(all[0].cwd, plat::fromFsPath(scratch.native("emu/M88")));
}

TEST_F(FaultTest, AMissingStartImageIsShownAndTheStatusBarReset)
{
    installM88("exit 0\n");
    // Title 0 is added again with the start file OTHER.D88, which is not the file at the image
    // path, so the run stops before launching.
    addTitle(0, scratch.win("images/GAME.D88"), "OTHER.D88");

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Stopped);

    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.contains("OTHER.D88")) << shown().toStdString();
    EXPECT_TRUE(reports().empty());
    // The status text that was set is followed by a refresh, which resets it.
    EXPECT_EQ(window.events, (QStringList{"status Emulator起動中．．", "refresh"}));
    EXPECT_EQ(tree("emu/M88"), emuBefore);
    EXPECT_TRUE(bootFiles().isEmpty());
}

TEST_F(FaultTest, AnImageTheEmulatorDoesNotTakeIsShown)
{
    // PC88Win, number 3, is given a T88 tape. The run must stop without starting the program and
    // leave no files in the boot directory.
    installEmu(Cfg.PC88WinDir, "PC88Win", "PC88WIN.EXE", "exit 0\n");
    scratch.write("images/TAPE.T88", "tape");
    addTitle(0, scratch.win("images/TAPE.T88"), "TAPE.T88");

    EXPECT_EQ(RunTitle(0, 3), TitleRunEnd::Stopped);

    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(reports().empty());
    EXPECT_TRUE(bootFiles().isEmpty());
}

TEST_F(FaultTest, TheFmPanDiskAskedForButMissingIsShown)
{
    installM88("exit 0\n");
    // FmPanUse asks for the FMPAN disk, and its path points into a folder that is never created.
    Cfg.FmPanUse = 1;
    ASSERT_TRUE(Cfg.FmPanFile.set(scratch.win("nowhere/FMPAN.D88")));

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Stopped);

    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.contains("FMPAN")) << shown().toStdString();
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(tree("emu/M88"), emuBefore);
    EXPECT_TRUE(bootFiles().isEmpty());
}

TEST_F(FaultTest, AFailedPreparationIsShown)
{
    installM88("exit 0\n");
    // GONE.D88 is never written, so preparing the start image fails.
    addTitle(0, scratch.win("images/GONE.D88"), "GONE.D88");

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Stopped);

    ASSERT_EQ(ui.boxes.size(), 1u);
    // The whole text is compared here. The member clash message above starts with these same
    // lines.
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("実行ファイルが不正です。\r\n\r\n解凍エラー・もしくはコピーエラー"));
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Emu実行エラー"));
    EXPECT_EQ(ui.boxes[0].icon(), plat::MB_ICONSTOP);
    EXPECT_TRUE(reports().empty());
}

} // namespace

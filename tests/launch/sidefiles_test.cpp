/*
 * Tests the side-file steps of a launch. BackupEmuIni keeps an emulator's configuration file under
 * a backup name before a run and puts it back after. CopyEmuDirFiles and DeleteEmuDirFiles, and
 * CopyPciDebugFiles and DeletePciDebugFiles, bring ROM images, a DOS extender and driver files
 * into the boot directory and take them away again. SideFilesTest builds a scratch boot directory
 * and stores empty title options for families 0 and 2. Each check snapshots a whole directory as a
 * Tree and compares it, so any extra, missing or changed file fails the case. File-operation
 * failures are forced through the plat failure hook, which TearDown clears.
 */
#include "launch/sidefiles.h"

#include "platform/shellfileop.h"
#include "store/clsLst.h"
#include "store/variables.h"
#include "support/store_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The phase argument of BackupEmuIni: 0 is the step before the run and -1 the step after it.
constexpr int16_t Before = 0;
constexpr int16_t After = -1;

using Tree = std::map<QString, QByteArray>; // relative path -> bytes

// Wraps a C string so that EXPECT_EQ compares a QByteArray with a QByteArray.
QByteArray bytes(const char* s) { return QByteArray(s); }

class SideFilesTest : public StoreEnv {
protected:
    void SetUp() override
    {
        StoreEnv::SetUp();
        // BootDir is the Windows-style path; the scratch directory made next is the same place, so
        // the steps find a boot directory that exists.
        BootDir = app + QStringLiteral("\\TESSBOOT");
        scratch.mkdir("app/TESSBOOT");
        // Empty current options are stored for families 0 and 2, so tests that read a title's
        // options from the list start from zeros.
        CurEmuOpt88 = {};
        CurEmuOptX1 = {};
        storeTitleOptions(0);
        storeTitleOptions(2);
    }
    void TearDown() override
    {
        // Clears the hook so that a failure forced in one test cannot reach the next.
        plat::setFileOpFailureHook({});
        StoreEnv::TearDown();
    }

    // Points a directory field at a new scratch directory.
    void setDir(PathText& field, const QString& rel)
    {
        scratch.mkdir(rel);
        ASSERT_TRUE(field.set(scratch.win(rel)));
    }

    // Every file below a scratch directory with its bytes.
    Tree tree(const QString& rel) const
    {
        Tree out;
        const fs::path root = scratch.native(rel);
        std::error_code ec;
        // An error stops the walk instead of throwing. Each key is the path relative to root; for
        // example, rel "emu" and the file emu/m88/M88.INI give "m88/M88.INI". Directories get
        // "<dir>", so an empty directory still shows in a comparison.
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            const QString name = plat::fromFsPath(fs::relative(it->path(), root));
            out[name] = it->is_directory() ? QByteArray("<dir>") : scratch.read(rel + u'/' + name);
        }
        return out;
    }

    void failOn(plat::FileOpKind kind)
    {
        // The hook fails every operation of the given kind, whatever its path.
        plat::setFileOpFailureHook([kind](plat::FileOpKind op, const QString&) { return op == kind; });
    }
};

// --- the emulator's configuration file ----------------------------------------------

struct IniRow {
    // One row per emulator whose configuration file is backed up. The emu number, tuneBuild and
    // ikaUse choose which directory and file BackupEmuIni works on.
    const char* what;
    int16_t emu;
    // Passed as BackupEmuIni's third argument. With emulator 22, the value 1 picks the xmilt
    // directory, while 0 and 2 both stay with xmil.
    uint8_t tuneBuild;
    // Goes into Cfg.WinX1IkaUse; with 1, WinX1 works on WinX1_ika.ini instead of winx1.ini in the
    // same directory.
    uint8_t ikaUse;
    const char* dir;    // below "emu"
    const char* ini;    // the configuration file as it is on disk
    // The backup name does not follow the file's spelling on disk: the "m88.ini" row still expects
    // M88.ORG.
    const char* backup; // the name the backup must have
};

const IniRow kIniRows[] = {
    {"P88SR", 1, 0, 0, "p88sr", "P88SR.CFG", "P88SR.ORG"},
    {"M88", 2, 0, 0, "m88", "M88.INI", "M88.ORG"},
    {"M88, lower-case name on disk", 2, 0, 0, "m88", "m88.ini", "M88.ORG"},
    {"PC88Win", 3, 0, 0, "pc88win", "PC88WIN.INI", "PC88WIN.ORG"},
    {"XM7 for Win32", 12, 0, 0, "xm7win", "XM7.INI", "XM7.ORG"},
    {"EM7", 13, 0, 0, "em7", "EM7.INI", "EM7.ORG"},
    {"X millennium", 22, 0, 0, "xmil", "Xmillennium.ini", "Xmillennium.org"},
    {"X millennium T-Tune", 22, 1, 0, "xmilt", "Xmillennium.ini", "Xmillennium.org"},
    {"X millennium, T-Tune flag 2 is the standard build", 22, 2, 0, "xmil", "Xmillennium.ini", "Xmillennium.org"},
    {"WinX1", 24, 0, 0, "winx1", "winx1.ini", "winx1.org"},
    {"WinX1 ika", 24, 0, 1, "winx1", "WinX1_ika.ini", "WinX1_ika.org"},
};

class BackupEmuIniTest : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        resetEmu();
    }

    // Fresh emulator directories; no WinX1 ika build.
    void resetEmu()
    {
        // The whole emu tree is removed, so each row starts without files left over from the
        // previous one.
        fs::remove_all(scratch.native("emu"));
        Cfg.WinX1IkaUse = 0;
        setDir(Cfg.P88srDir, "emu/p88sr");
        setDir(Cfg.M88Dir, "emu/m88");
        setDir(Cfg.PC88WinDir, "emu/pc88win");
        setDir(Cfg.Xm7WinDir, "emu/xm7win");
        setDir(Cfg.Em7WinDir, "emu/em7");
        setDir(Cfg.XmilDir, "emu/xmil");
        setDir(Cfg.XmilTDir, "emu/xmilt");
        setDir(Cfg.WinX1Dir, "emu/winx1");
        // Directories of emulators without such a file, holding files that
        // look like one.
        setDir(Cfg.X88kDir, "emu/x88k");
        // These emulators have no configuration file to back up. The files written below share
        // names with other emulators' files, so they show that no file is taken by name alone.
        setDir(Cfg.Xm7DosDir, "emu/xm7dos");
        setDir(Cfg.X1emuDir, "emu/x1emu");
        scratch.write("emu/x88k/M88.INI", "x88k");
        scratch.write("emu/xm7dos/XM7.INI", "xm7dos");
        scratch.write("emu/x1emu/winx1.ini", "x1emu");
    }

    // The user's files of every emulator, each with its own bytes; a row's
    // file is written under its own spelling.
    void writeUserFiles(const IniRow* row)
    {
        // The winx1 directory gets both winx1.ini and WinX1_ika.ini, so the ika rows must pick the
        // right one of the two.
        const char* files[][2] = {
            {"p88sr", "P88SR.CFG"},        {"m88", "M88.INI"},       {"pc88win", "PC88WIN.INI"},
            {"xm7win", "XM7.INI"},         {"em7", "EM7.INI"},       {"xmil", "Xmillennium.ini"},
            {"xmilt", "Xmillennium.ini"},  {"winx1", "winx1.ini"},   {"winx1", "WinX1_ika.ini"},
        };
        for (const auto& f : files) {
            QString name = QString::fromLatin1(f[1]);
            // A case-insensitive match swaps in the row's own spelling, so the "m88.ini" row gets
            // only the lower-case file instead of M88.INI beside it.
            if (row && QString::fromLatin1(row->dir) == QLatin1String(f[0]) &&
                name.compare(QLatin1String(row->ini), Qt::CaseInsensitive) == 0)
                name = QString::fromLatin1(row->ini);
            // Each file's bytes name its directory and file, for example "user m88/m88.ini", so a
            // file moved to the wrong place shows in the tree comparison.
            scratch.write(QStringLiteral("emu/%1/%2").arg(QLatin1String(f[0]), name),
                          QStringLiteral("user %1/%2").arg(QLatin1String(f[0]), name).toLatin1());
        }
    }

    // The row's file as a key of the "emu" tree; for example, the M88 row with "M88.ORG" gives
    // "m88/M88.ORG".
    static QString at(const IniRow& r, const char* name)
    {
        return QStringLiteral("%1/%2").arg(QLatin1String(r.dir), QLatin1String(name));
    }
};

TEST_F(BackupEmuIniTest, FileIsKeptForTheRunAndComesBackAfterIt)
{
    for (const IniRow& r : kIniRows) {
        SCOPED_TRACE(r.what);
        resetEmu();
        Cfg.WinX1IkaUse = r.ikaUse;
        writeUserFiles(&r);
        const Tree original = tree("emu");
        // at() throws if writeUserFiles did not write the row's file under its own spelling.
        const QByteArray user = original.at(at(r, r.ini));

        QString reason;
        ASSERT_TRUE(BackupEmuIni(r.emu, Before, r.tuneBuild, reason)) << reason.toStdString();
        EXPECT_TRUE(reason.isEmpty());
        Tree during = original;
        during[at(r, r.backup)] = user;
        // Before the run, the backup holds a copy of the user's bytes and every other file is
        // unchanged.
        EXPECT_EQ(tree("emu"), during) << "only the backup is new, the file itself is still there";

        // The run's configuration replaces the file.
        scratch.write("emu/" + at(r, r.ini), "written for the run");
        ASSERT_TRUE(BackupEmuIni(r.emu, After, r.tuneBuild, reason)) << reason.toStdString();
        EXPECT_EQ(tree("emu"), original);
        // Counts exact spellings, so the lower-case m88.ini must come back as m88.ini.
        EXPECT_EQ(entriesOf(scratch.native(QStringLiteral("emu/") + r.dir)).count(QString::fromLatin1(r.ini)), 1)
            << "the name keeps its spelling";
    }
}

TEST_F(BackupEmuIniTest, DirectoryFieldIsTrimmed)
{
    // Leading blanks in the directory field must not stop the backup from being found and made.
    ASSERT_TRUE(Cfg.M88Dir.set(QStringLiteral("   ") + scratch.win("emu/m88")));
    scratch.write("emu/m88/M88.INI", "user");
    QString reason;
    ASSERT_TRUE(BackupEmuIni(2, Before, 0, reason));
    EXPECT_EQ(scratch.read("emu/m88/M88.ORG"), bytes("user"));
}

TEST_F(BackupEmuIniTest, EmulatorsWithoutSuchFileAreLeftAlone)
{
    writeUserFiles(nullptr);
    Cfg.WinX1IkaUse = 1;
    const Tree original = tree("emu");
    // Numbers absent from kIniRows, including -1. The ika flag and tune flag are on, so neither of
    // them can make one of these emulators act.
    for (int16_t emu : {0, 4, 5, 6, 11, 21, 23, 25, -1}) {
        SCOPED_TRACE(emu);
        QString reason;
        EXPECT_TRUE(BackupEmuIni(emu, Before, 1, reason));
        EXPECT_EQ(tree("emu"), original);
        EXPECT_TRUE(BackupEmuIni(emu, After, 1, reason));
        EXPECT_EQ(tree("emu"), original);
    }
}

TEST_F(BackupEmuIniTest, WithoutFileNothingIsKeptAndTheRunsFileStays)
{
    for (const IniRow& r : kIniRows) {
        SCOPED_TRACE(r.what);
        resetEmu();
        Cfg.WinX1IkaUse = r.ikaUse;
        const Tree original = tree("emu");

        QString reason;
        // With no user file, nothing is backed up, and after the run the run's own file stays
        // where it was.
        ASSERT_TRUE(BackupEmuIni(r.emu, Before, r.tuneBuild, reason));
        EXPECT_EQ(tree("emu"), original);
        scratch.write("emu/" + at(r, r.ini), "written for the run");
        ASSERT_TRUE(BackupEmuIni(r.emu, After, r.tuneBuild, reason));
        Tree expected = original;
        expected[at(r, r.ini)] = "written for the run";
        EXPECT_EQ(tree("emu"), expected);
    }
}

// An .ORG file found before a run is taken as the user's file left by an interrupted run. It is
// put back under the configuration name and kept as the backup.
TEST_F(BackupEmuIniTest, BackupLeftByAnInterruptedRunIsTheUsersFile)
{
    struct Case {
        const char* what;
        const IniRow* row;
        bool iniLeft; // the interrupted run's configuration file is still there
    };
    const Case cases[] = {
        {"M88 with the interrupted run's file", &kIniRows[1], true},
        {"M88, backup alone", &kIniRows[1], false},
        {"X millennium T-Tune", &kIniRows[7], true},
        {"WinX1 ika", &kIniRows[10], true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IniRow& r = *c.row;
        resetEmu();
        Cfg.WinX1IkaUse = r.ikaUse;
        writeUserFiles(nullptr);
        // The user file that writeUserFiles wrote for this row is removed, so only the leftover
        // backup holds the user's bytes.
        fs::remove(scratch.native("emu/" + at(r, r.ini)));
        scratch.write("emu/" + at(r, r.backup), "the user's own file");
        if (c.iniLeft)
            scratch.write("emu/" + at(r, r.ini), "left by the interrupted run");
        // Every other file must stay untouched, so only the row's two files are left out of this
        // part of the comparison.
        Tree others = tree("emu");
        others.erase(at(r, r.ini));
        others.erase(at(r, r.backup));

        // Cleared so that a case that keeps a copy leaves exactly one entry there.
        fs::remove_all(scratch.native("app/TESSRESCUE"));
        QString reason, notice;
        // The optional fifth argument receives the notice; it stays empty when nothing had to be
        // rescued.
        ASSERT_TRUE(BackupEmuIni(r.emu, Before, r.tuneBuild, reason, &notice)) << reason.toStdString();
        Tree expected = others;
        expected[at(r, r.ini)] = "the user's own file";
        expected[at(r, r.backup)] = "the user's own file";
        EXPECT_EQ(tree("emu"), expected);

        // The file that was there may hold the user's later changes: a copy
        // of it is kept, and the notice names both files and the copy.
        if (c.iniLeft) {
            // Exactly one entry is expected; its name is not checked, only what it holds.
            const QStringList stamps = entriesOf(scratch.native("app/TESSRESCUE"));
            ASSERT_EQ(stamps.size(), 1);
            const QString kept = QStringLiteral("app/TESSRESCUE/") + stamps[0];
            EXPECT_EQ(tree(kept), (Tree{{QString::fromLatin1(r.ini), "left by the interrupted run"}}));
            for (const QString& name : {scratch.win("emu/" + at(r, r.backup)), scratch.win("emu/" + at(r, r.ini)),
                                        scratch.win(kept + u'/' + QString::fromLatin1(r.ini))})
                EXPECT_TRUE(notice.contains(name)) << name.toStdString() << "\n" << notice.toStdString();
        } else {
            EXPECT_FALSE(scratch.exists("app/TESSRESCUE"));
            EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
        }

        scratch.write("emu/" + at(r, r.ini), "written for the run");
        // After the run, the backup goes and the configuration file holds the user's bytes again.
        ASSERT_TRUE(BackupEmuIni(r.emu, After, r.tuneBuild, reason)) << reason.toStdString();
        expected.erase(at(r, r.backup));
        EXPECT_EQ(tree("emu"), expected);
    }
}

TEST_F(BackupEmuIniTest, FailureBeforeTheRunStopsItAndKeepsTheUsersFile)
{
    struct Case {
        const char* what;
        plat::FileOpKind failing;
        bool leftover;       // a backup of an interrupted run is there
        const char* iniThen; // the configuration file afterwards ("" = absent)
        const char* orgThen; // the backup afterwards ("" = absent)
    };
    // The first two cases have only the user's file. The last two start from a leftover backup
    // beside an interrupted run's file, which can neither be moved back nor copied aside. Every
    // case must fail with a reason and change nothing.
    const Case cases[] = {
        {"copy for the run fails", plat::FileOpKind::Copy, false, "user", ""},
        {"backup rename fails", plat::FileOpKind::Move, false, "user", ""},
        {"putting back the leftover fails", plat::FileOpKind::Move, true, "interrupted", "user"},
        {"the leftover's neighbour cannot be kept", plat::FileOpKind::Copy, true, "interrupted", "user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(scratch.native("emu/m88"));
        scratch.mkdir("emu/m88");
        if (c.leftover) {
            scratch.write("emu/m88/M88.ORG", "user");
            scratch.write("emu/m88/M88.INI", "interrupted");
        } else {
            scratch.write("emu/m88/M88.INI", "user");
        }
        failOn(c.failing);
        QString reason;
        EXPECT_FALSE(BackupEmuIni(2, Before, 0, reason));
        EXPECT_FALSE(reason.isEmpty());
        // Cleared at once, so the checks and the next case run without forced failures.
        plat::setFileOpFailureHook({});
        Tree expected;
        expected["M88.INI"] = c.iniThen;
        // An empty orgThen means no backup may exist afterwards.
        if (*c.orgThen)
            expected["M88.ORG"] = c.orgThen;
        EXPECT_EQ(tree("emu/m88"), expected);
    }
}

TEST_F(BackupEmuIniTest, BackupThatCannotGoBackIsKeptForTheNextRun)
{
    scratch.write("emu/xmilt/Xmillennium.ini", "user");
    QString reason;
    ASSERT_TRUE(BackupEmuIni(22, Before, 1, reason));
    scratch.write("emu/xmilt/Xmillennium.ini", "run 1");

    // Putting the backup back fails, so the run's "run 1" file stays and Xmillennium.org still
    // holds the user's bytes.
    failOn(plat::FileOpKind::Move);
    EXPECT_FALSE(BackupEmuIni(22, After, 1, reason));
    EXPECT_FALSE(reason.isEmpty());
    plat::setFileOpFailureHook({});
    EXPECT_EQ(scratch.read("emu/xmilt/Xmillennium.org"), bytes("user"));

    // The next run starts from the user's file again and ends with it.
    ASSERT_TRUE(BackupEmuIni(22, Before, 1, reason)) << reason.toStdString();
    EXPECT_EQ(scratch.read("emu/xmilt/Xmillennium.ini"), bytes("user"));
    scratch.write("emu/xmilt/Xmillennium.ini", "run 2");
    ASSERT_TRUE(BackupEmuIni(22, After, 1, reason));
    Tree expected;
    expected["Xmillennium.ini"] = "user";
    EXPECT_EQ(tree("emu/xmilt"), expected);
}

TEST_F(BackupEmuIniTest, DirectoryUnderTheBackupNameStopsTheRun)
{
    scratch.write("emu/pc88win/PC88WIN.INI", "user");
    scratch.write("emu/pc88win/PC88WIN.ORG/inside", "inside");
    const Tree original = tree("emu/pc88win");
    QString reason;
    // A directory already under the backup name makes the step fail without touching either name.
    EXPECT_FALSE(BackupEmuIni(3, Before, 0, reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(tree("emu/pc88win"), original);
}

// --- files beside the image ---------------------------------------------------------

const QStringList kRoms = {"FBASIC30.ROM", "BOOT_BAS.ROM", "BOOT_DOS.ROM", "SUBSYS_C.ROM", "KANJI.ROM"};
// The three driver files are copied from a PAT directory; their mixed-case names are compared
// exactly.
const QStringList kPci = {"PCIDEBUG.DLL", "Pcidebug.sys", "pcidbg95.vxd"};

class BootFilesTest : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        setDir(Cfg.Xm7DosDir, "emu/xm7dos");
        setDir(Cfg.X1emuDir, "emu/x1emu");
        // Each file's bytes name where it came from, for example "patfm PCIDEBUG.DLL", so the test
        // sees which directory supplied a copy.
        for (const QString& rom : kRoms)
            scratch.write("emu/xm7dos/" + rom, "rom " + rom.toLatin1());
        scratch.write("emu/x1emu/DOS4GW.EXE", "extender");
        const char* pat[] = {"pat88", "patfm", "patx1"};
        for (int h = 0; h < 3; ++h) {
            // Index 0, 1 and 2 serve the PC-8801, FM-7 and X1 families; the cases below expect M88
            // from pat88, XM7 for Win32 from patfm, and X millennium and WinX1 from patx1.
            PatSavePath[size_t(h)] = scratch.win(pat[h]);
            for (const QString& f : kPci)
                scratch.write(QString::fromLatin1(pat[h]) + u'/' + f, QByteArray(pat[h]) + ' ' + f.toLatin1());
        }
        // The image sits in the boot directory in every test, so no copy may overwrite it and no
        // deletion may remove it.
        scratch.write("app/TESSBOOT/GAME.D77", "image");
    }

    Tree boot() const { return tree("app/TESSBOOT"); }
    static Tree imageOnly() { return Tree{{"GAME.D77", "image"}}; }
};

TEST_F(BootFilesTest, RomImagesAndExtenderOnlyForTheirFamilyAndEmulator)
{
    Tree roms = imageOnly();
    for (const QString& rom : kRoms)
        roms[rom] = "rom " + rom.toLatin1();
    Tree dos4gw = imageOnly();
    dos4gw["DOS4GW.EXE"] = "extender";
    struct Case {
        const char* what;
        const Tree* withFiles;
        uint8_t hardWare;
        int16_t emu;
        bool acts;
    };
    // Only family 1 with emulator 11 gets the ROM images, and only family 2 with emulator 23 gets
    // DOS4GW.EXE. The same emulator under another family does nothing.
    const Case cases[] = {
        {"FM-7 with XM7 for DOS", &roms, 1, 11, true},
        {"XM7 for DOS, PC-8801 family", &roms, 0, 11, false},
        {"XM7 for DOS, X1 family", &roms, 2, 11, false},
        {"FM-7 with XM7 for Win32", &roms, 1, 12, false},
        {"FM-7 with EM7", &roms, 1, 13, false},
        {"X1 with X1EMU", &dos4gw, 2, 23, true},
        {"X1EMU, FM-7 family", &dos4gw, 1, 23, false},
        {"X1EMU, PC-8801 family", &dos4gw, 0, 23, false},
        {"X1 with X1R", &dos4gw, 2, 21, false},
        {"X1 with X millennium", &dos4gw, 2, 22, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Tree& withFiles = *c.withFiles;

        fs::remove_all(scratch.native("app/TESSBOOT"));
        scratch.write("app/TESSBOOT/GAME.D77", "image");
        EXPECT_TRUE(CopyEmuDirFiles(c.hardWare, c.emu));
        EXPECT_EQ(boot(), c.acts ? withFiles : imageOnly());

        // Deleting: the same names already in the boot directory go only when the step acts.
        fs::remove_all(scratch.native("app/TESSBOOT"));
        // The withFiles tree includes GAME.D77, so the image is written back too before deleting.
        for (const auto& [name, data] : withFiles)
            scratch.write("app/TESSBOOT/" + name, data);
        EXPECT_TRUE(DeleteEmuDirFiles(c.hardWare, c.emu));
        EXPECT_EQ(boot(), c.acts ? imageOnly() : withFiles);
    }
}

// Missing ROM images are skipped without failing: the copy returns true with the three that exist,
// and the deletion removes just those.
TEST_F(BootFilesTest, MissingRomImagesAreSkipped)
{
    fs::remove(scratch.native("emu/xm7dos/BOOT_DOS.ROM"));
    fs::remove(scratch.native("emu/xm7dos/KANJI.ROM"));
    EXPECT_TRUE(CopyEmuDirFiles(1, 11));
    const Tree expected = {{"GAME.D77", "image"},
                           {"FBASIC30.ROM", "rom FBASIC30.ROM"},
                           {"BOOT_BAS.ROM", "rom BOOT_BAS.ROM"},
                           {"SUBSYS_C.ROM", "rom SUBSYS_C.ROM"}};
    EXPECT_EQ(boot(), expected);
    EXPECT_TRUE(DeleteEmuDirFiles(1, 11));
    EXPECT_EQ(boot(), imageOnly());
}

TEST_F(BootFilesTest, RomeoFilesOnlyWhenTheRunUsesRomeo)
{
    struct Case {
        const char* what;
        int16_t emu;
        // With 1, the options come from Cfg.DefEmuOpt88 or Cfg.DefEmuOptX1; with 0, from the
        // title's options stored in the list.
        uint8_t useDefault;
        std::function<void()> options;
        const char* from; // PAT directory the files come from; nullptr = none copied
    };
    // In M88's options, byte 24 is the ROMEO switch and module 7 the FM98 switch. Only the value 1
    // turns either on, as the cases with byte 2 show.
    const auto m88 = [](EmuOpt88Rec& rec, u8 romeo, u8 fm98) {
        rec.M88Val[24] = romeo;
        rec.M88Module[7] = fm98;
    };
    // The title's options go into the list; CurEmuOpt88/X1 then hold
    // something else, so the title's must be read from the list.
    const auto title88 = [m88](u8 romeo, u8 fm98) {
        m88(CurEmuOpt88, romeo, fm98);
        storeTitleOptions(0);
        m88(CurEmuOpt88, romeo == 1 ? 0 : 1, fm98 == 1 ? 0 : 1);
    };
    const auto titleX1 = [](u8 romeo) {
        CurEmuOptX1.XmilVal[25] = romeo;
        storeTitleOptions(2);
        CurEmuOptX1.XmilVal[25] = romeo == 1 ? 0 : 1;
    };
    // XM7 for Win32 and WinX1 always get the files. So does X millennium with XmilTUse set, even
    // when ROMEO is off. Emulators 1, 3, 13, 21 and 23 never get them.
    const Case cases[] = {
        {"M88 defaults, ROMEO on", 2, 1, [&] { m88(Cfg.DefEmuOpt88, 1, 0); title88(0, 0); }, "pat88"},
        {"M88 defaults, ROMEO off, FM98 on", 2, 1, [&] { m88(Cfg.DefEmuOpt88, 0, 1); title88(0, 0); }, "pat88"},
        {"M88 defaults, both off", 2, 1, [&] { m88(Cfg.DefEmuOpt88, 0, 0); title88(1, 1); }, nullptr},
        {"M88 defaults, ROMEO byte 2 with FM98 on", 2, 1, [&] { m88(Cfg.DefEmuOpt88, 2, 1); }, nullptr},
        {"M88 defaults, FM98 byte 2", 2, 1, [&] { m88(Cfg.DefEmuOpt88, 0, 2); }, nullptr},
        {"M88 title, ROMEO on", 2, 0, [&] { m88(Cfg.DefEmuOpt88, 0, 0); title88(1, 0); }, "pat88"},
        {"M88 title, FM98 on", 2, 0, [&] { m88(Cfg.DefEmuOpt88, 0, 0); title88(0, 1); }, "pat88"},
        {"M88 title, both off", 2, 0, [&] { m88(Cfg.DefEmuOpt88, 1, 1); title88(0, 0); }, nullptr},
        {"XM7 for Win32, whatever the options", 12, 0, [] {}, "patfm"},
        {"XM7 for Win32 with defaults", 12, 1, [] {}, "patfm"},
        {"X millennium defaults, ROMEO on", 22, 1, [&] { Cfg.DefEmuOptX1.XmilVal[25] = 1; titleX1(0); }, "patx1"},
        {"X millennium defaults, ROMEO off", 22, 1, [&] { Cfg.DefEmuOptX1.XmilVal[25] = 0; titleX1(1); }, nullptr},
        {"X millennium title, ROMEO on", 22, 0, [&] { titleX1(1); }, "patx1"},
        {"X millennium title, ROMEO off", 22, 0, [&] { Cfg.DefEmuOptX1.XmilVal[25] = 1; titleX1(0); }, nullptr},
        {"X millennium, ROMEO off in its T-Tune build", 22, 0, [&] { titleX1(0); Cfg.XmilTUse = 1; }, "patx1"},
        {"WinX1", 24, 0, [] {}, "patx1"},
        {"P88SR", 1, 1, [&] { m88(Cfg.DefEmuOpt88, 1, 1); }, nullptr},
        {"PC88Win", 3, 1, [&] { m88(Cfg.DefEmuOpt88, 1, 1); }, nullptr},
        {"EM7", 13, 0, [] {}, nullptr},
        {"X1R", 21, 1, [&] { Cfg.DefEmuOptX1.XmilVal[25] = 1; Cfg.XmilTUse = 1; }, nullptr},
        {"X1EMU", 23, 1, [&] { Cfg.DefEmuOptX1.XmilVal[25] = 1; Cfg.XmilTUse = 1; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(scratch.native("app/TESSBOOT"));
        scratch.write("app/TESSBOOT/GAME.D77", "image");
        // Defaults, the T-Tune flag and the stored title options are all reset, so each case's
        // options apply alone.
        Cfg.DefEmuOpt88 = {};
        Cfg.DefEmuOptX1 = {};
        Cfg.XmilTUse = 0;
        CurEmuOpt88 = {};
        CurEmuOptX1 = {};
        storeTitleOptions(0);
        storeTitleOptions(2);
        c.options();

        EXPECT_TRUE(CopyPciDebugFiles(c.emu, c.useDefault));
        Tree expected = imageOnly();
        if (c.from)
            for (const QString& f : kPci)
                expected[f] = QByteArray(c.from) + ' ' + f.toLatin1();
        EXPECT_EQ(boot(), expected);
    }
}

TEST_F(BootFilesTest, RomeoFilesMissingFromThePatDirectoryAreSkipped)
{
    // A driver file missing from the PAT directory is skipped, and the copy still succeeds with
    // the other two.
    fs::remove(scratch.native("patfm/Pcidebug.sys"));
    EXPECT_TRUE(CopyPciDebugFiles(12, 0));
    const Tree expected = {{"GAME.D77", "image"},
                           {"PCIDEBUG.DLL", "patfm PCIDEBUG.DLL"},
                           {"pcidbg95.vxd", "patfm pcidbg95.vxd"}};
    EXPECT_EQ(boot(), expected);
}

TEST_F(BootFilesTest, RomeoFilesAreDeletedAfterTheirEmulators)
{
    struct Case {
        int16_t emu;
        bool deletes;
    };
    // Deletion depends on the emulator alone: 2, 12, 22 and 24 remove the driver files; the rest
    // leave them.
    const Case cases[] = {{2, true}, {12, true}, {22, true}, {24, true},  {1, false},
                          {3, false}, {11, false}, {13, false}, {21, false}, {23, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emu);
        Tree withFiles = imageOnly();
        for (const QString& f : kPci) {
            scratch.write("app/TESSBOOT/" + f, "driver");
            withFiles[f] = "driver";
        }
        EXPECT_TRUE(DeletePciDebugFiles(c.emu));
        EXPECT_EQ(boot(), c.deletes ? imageOnly() : withFiles);
    }
    // Nothing to delete is no failure.
    EXPECT_TRUE(DeletePciDebugFiles(2));
}

TEST_F(BootFilesTest, FailedCopiesAndDeletionsAreReported)
{
    struct Case {
        const char* what;
        std::function<bool()> step;
        plat::FileOpKind failing;
    };
    const Case cases[] = {
        {"ROM images in", [] { return CopyEmuDirFiles(1, 11); }, plat::FileOpKind::Copy},
        {"DOS4GW in", [] { return CopyEmuDirFiles(2, 23); }, plat::FileOpKind::Copy},
        {"ROMEO files in", [] { return CopyPciDebugFiles(24, 0); }, plat::FileOpKind::Copy},
        {"ROM images out", [] { return DeleteEmuDirFiles(1, 11); }, plat::FileOpKind::Delete},
        {"DOS4GW out", [] { return DeleteEmuDirFiles(2, 23); }, plat::FileOpKind::Delete},
        {"ROMEO files out", [] { return DeletePciDebugFiles(24); }, plat::FileOpKind::Delete},
    };
    // Every file is in the boot directory, so each deletion has something to delete and its forced
    // failure is actually reached.
    for (const QString& f : kRoms + kPci + QStringList{"DOS4GW.EXE"})
        scratch.write("app/TESSBOOT/" + f, "there");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the operation kind that the step uses is made to fail, and each step must report it
        // by returning false.
        failOn(c.failing);
        EXPECT_FALSE(c.step());
    }
}

} // namespace

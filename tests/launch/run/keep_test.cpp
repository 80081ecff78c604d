// Runs with the user's own configuration kept (only the few keys a run needs
// are changed, and changed back), and the command lines that carry
// directories and the FMPAN disk.
#include "run_env.h"

#include "launch/q88ini.h"

namespace {

// Tests in which the user's emulator configuration is kept, reading back what the started program
// saw.
class KeepTest : public RunEnv {
protected:
    void SetUp() override
    {
        RunEnv::SetUp();
        Cfg.DefOpt = 1;
    }
    // The native path as a QString, in the form used as keys in the report's reads.
    QString native(const QString& rel) const { return plat::fromFsPath(scratch.native(rel)); }
    // Asks the started program to record the bytes of this file, keyed by its native path.
    void standinReads(const QString& rel) { qputenv("TESSARO_STANDIN_READ", QFile::encodeName(native(rel))); }
    // The lines of what the stand-in read.
    QStringList readLines(const StandinReport& r, const QString& rel) const
    {
        // Splits on CRLF and drops empty lines; a file that was never read gives an empty list.
        return QString::fromLatin1(r.reads.value(native(rel))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

struct FlagsRow {
    const char* what;
    // before is the Flags line of the user's file, and an empty string means the file has no Flags
    // line at all.
    const char* before; // the Flags line of the user's file, "" for none
    const char* during; // the value the emulator sees
};

class M88KeepsItsOwnIni : public KeepTest, public ::testing::WithParamInterface<FlagsRow> {};

TEST_P(M88KeepsItsOwnIni, OnlyFlagsAndTheTwoDirectoriesChangeForTheRun)
{
    const FlagsRow row = GetParam();
    installEmu(Cfg.M88Dir, "M88", "M88.EXE", "exit 0\n");
    // M88CfgChk keeps the user's M88.INI, so only the run's own keys change.
    Cfg.M88CfgChk = 1;
    QByteArray users = "[M88p2 for Windows]\r\n";
    if (*row.before)
        users += QByteArray(row.before) + "\r\n";
    users += "KeepMe=yes\r\n";
    scratch.write("emu/M88/M88.INI", users);
    const Tree emuBefore = tree("emu/M88");
    scratch.write("images/GAME.D88", d88Disk("GAME", 64, 'g'));
    addTitle(0, scratch.win("images/GAME.D88"), "GAME.D88");
    standinReads("emu/M88/M88.INI");

    EXPECT_EQ(RunTitle(0, 2), TitleRunEnd::Completed);

    const QStringList lines = readLines(onlyReport(), "emu/M88/M88.INI");
    EXPECT_TRUE(lines.contains(QStringLiteral("Flags=") + QLatin1String(row.during))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("KeepMe=yes")));
    // BIOSPath and Directory are the two directories the run sets, pointing at the emulator folder
    // and the boot directory.
    EXPECT_TRUE(lines.contains(QStringLiteral("BIOSPath=") + scratch.win("emu/M88")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Directory=") + BootDir));
    // After the run the folder matches the snapshot, so every changed key was changed back.
    EXPECT_EQ(tree("emu/M88"), emuBefore);
}

// The value 2 is ORed into the user's Flags: 1 gives 3, 3 stays 3, and 4 gives 6. A missing,
// non-numeric or over-long value acts as 1 and gives 3.
INSTANTIATE_TEST_SUITE_P(Flags, M88KeepsItsOwnIni,
                         ::testing::Values(FlagsRow{"BitClear", "Flags=1", "3"}, FlagsRow{"BitSet", "Flags=3", "3"},
                                           FlagsRow{"Four", "Flags=4", "6"}, FlagsRow{"Missing", "", "3"},
                                           FlagsRow{"NotANumber", "Flags=abc", "3"},
                                           FlagsRow{"TooLong", "Flags=12345678901", "3"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(KeepTest, XmilKeepsItsOwnIniButForTheStartAndScreenshotDirectories)
{
    installEmu(Cfg.XmilDir, "Xmil", "Xmillennium.exe", "exit 0\n");
    // XmilCfgChk keeps the user's Xmillennium.ini for the run.
    Cfg.XmilCfgChk = 1;
    scratch.write("emu/Xmil/Xmillennium.ini", "[Xmillennium]\r\nStartDir=C:\\games\r\nbmap_Dir=C:\\old\r\nFps=60\r\n");
    const Tree emuBefore = tree("emu/Xmil");
    scratch.write("images/ONE.D88", d88Disk("ONE", 64, 'o'));
    addTitle(2, scratch.win("images/ONE.D88"), "ONE.D88");
    standinReads("emu/Xmil/Xmillennium.ini");

    EXPECT_EQ(RunTitle(2, 22), TitleRunEnd::Completed);

    // StartDir is emptied and bmap_Dir points at snaps. The section line and Fps pass through
    // unchanged, in the same order.
    EXPECT_EQ(readLines(onlyReport(), "emu/Xmil/Xmillennium.ini"),
              (QStringList{"[Xmillennium]", "StartDir=", "bmap_Dir=" + scratch.win("snaps"), "Fps=60"}));
    EXPECT_EQ(tree("emu/Xmil"), emuBefore);
}

TEST_F(KeepTest, WinX1IkaKeepsItsOwnIniAndLoadsTheStartFileAsStored)
{
    installEmu(Cfg.WinX1Dir, "WinX1", "WinX1_ika.exe", "exit 0\n");
    Cfg.WinX1IkaUse = 1;
    Cfg.WinX1CfgChk = 1;
    scratch.write("emu/WinX1/WinX1_ika.ini", "[WinX1]\r\nStartDir=C:\\x1\r\nSound=1\r\n");
    // This file belongs to the other build. With WinX1IkaUse set, only WinX1_ika.ini is used, and
    // the tree check shows this file is untouched as well.
    scratch.write("emu/WinX1/winx1.ini", "the other build's file\r\n");
    const Tree emuBefore = tree("emu/WinX1");
    scratch.write("images/game.2d", "2d disk");
    addTitle(2, scratch.win("images/game.2d"), "game.2d");
    standinReads("emu/WinX1/WinX1_ika.ini");

    EXPECT_EQ(RunTitle(2, 24), TitleRunEnd::Completed);

    EXPECT_EQ(readLines(onlyReport(), "emu/WinX1/WinX1_ika.ini"),
              (QStringList{"[WinX1]", "StartDir=" + BootDir, "Sound=1"}));
    ASSERT_EQ(keys.sent.size(), 1u);
    // The start file is loaded by keys that paste the clipboard, which holds the name game.2d as
    // stored.
    EXPECT_EQ(plat::keyStrokesText(keys.sent[0].strokes), "%FB^V%O");
    EXPECT_EQ(keys.sent[0].clipboard, "game.2d");
    EXPECT_EQ(tree("emu/WinX1"), emuBefore);
}

TEST_F(KeepTest, Quasi88GetsItsDirectoriesAndTheFmPanDiskOnItsCommandLine)
{
    installEmu(Cfg.QUASI88Dir, "Q88", "QUASI88.EXE", "exit 0\n");
    Cfg.Q88AllScr = 1;
    Cfg.Q88CompatRomUse = 1;
    Cfg.FmPanUse = 1;
    scratch.write("pan/FMPAN.D88", d88Disk("PAN", 32, 'p'));
    ASSERT_TRUE(Cfg.FmPanFile.set(scratch.win("pan/FMPAN.D88")));
    const Tree emuBefore = tree("emu/Q88");
    scratch.write("images/GAME.D88", d88Disk("GAME", 64, 'g'));
    addTitle(0, scratch.win("images/GAME.D88"), "GAME.D88");
    // The file to record is given as a bare name, and the report keys it by that same name.
    qputenv("TESSARO_STANDIN_READ", "QUASI88.INI");

    EXPECT_EQ(RunTitle(0, 5), TitleRunEnd::Completed);

    const StandinReport r = onlyReport();
    // With these settings the line holds -dga, the compat ROM path, the ROM and disk directories,
    // and the FMPAN disk name last.
    EXPECT_EQ(r.args, (QStringList{"-dga", "-compatrom", native("emu/Q88/PC88.ROM"), "-romdir", native("emu/Q88"),
                                   "-diskdir", native("app/TESSBOOT"), "FMPAN.D88"}));
    // Without Q88CfgChk, the program reads exactly the INI that MakeQ88Ini builds from
    // DefEmuOpt88.
    EXPECT_EQ(r.reads.value("QUASI88.INI"), configBytes(MakeQ88Ini(Cfg.DefEmuOpt88, {1})));
    EXPECT_TRUE(r.files.contains("FMPAN.D88"));
    // The FMPAN disk is copied for the run; its source file stays as it was.
    EXPECT_EQ(scratch.read("pan/FMPAN.D88"), d88Disk("PAN", 32, 'p'));
    EXPECT_EQ(tree("emu/Q88"), emuBefore);
    EXPECT_TRUE(bootFiles().isEmpty());
    // The run leaves no files in snaps.
    EXPECT_TRUE(entriesOf(scratch.native("snaps")).isEmpty());
}

TEST_F(KeepTest, Quasi88WithItsOwnIniRunsWithACopyOfIt)
{
    installEmu(Cfg.QUASI88Dir, "Q88", "QUASI88.EXE", "exit 0\n");
    Cfg.Q88CfgChk = 1;
    scratch.write("emu/Q88/QUASI88.INI", "-users-own\r\n");
    const Tree emuBefore = tree("emu/Q88");
    scratch.write("images/GAME.D88", d88Disk("GAME", 64, 'g'));
    addTitle(0, scratch.win("images/GAME.D88"), "GAME.D88");
    qputenv("TESSARO_STANDIN_READ", "QUASI88.INI");

    EXPECT_EQ(RunTitle(0, 5), TitleRunEnd::Completed);

    const StandinReport r = onlyReport();
    // With Q88CfgChk set, the program reads the user's file byte for byte.
    EXPECT_EQ(r.reads.value("QUASI88.INI"), "-users-own\r\n");
    // The start image is the last argument.
    EXPECT_EQ(r.args.last(), "GAME.D88");
    EXPECT_EQ(tree("emu/Q88"), emuBefore);
    EXPECT_TRUE(bootFiles().isEmpty());
}

} // namespace

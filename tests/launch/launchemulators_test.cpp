// The launch table against the store's table of emulators: every emulator
// has its row, and a run of any emulator leaves the user's own files in the
// emulator's directory as they were (its row keeps the file its builder
// writes there).
#include "launch/launchemulators.h"

#include "launch/sidefiles.h"
#include "store/cfg.h"
#include "store/emulators.h"
#include "store/filekinds.h"
#include "store/variables.h"
#include "support/store_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

namespace fs = std::filesystem;
using namespace launch_detail;

namespace {

constexpr const char* kTable = "the launch table (src/launch/launchemulators.cpp)";

std::string nameOf(const Emulator& e) { return std::to_string(e.emuNo) + " (" + e.name + ")"; }

TEST(LaunchEmulators, EveryEmulatorOfTheStoreHasOneRowWithABuilder)
{
    for (const Emulator& e : Emulators()) {
        const LaunchEmulator* row = FindLaunchEmulator(e.emuNo);
        EXPECT_NE(row, nullptr) << kTable << " has no row for emulator " << nameOf(e);
        if (row) {
            EXPECT_NE(row->build, nullptr) << "the row of emulator " << nameOf(e) << " in " << kTable
                                           << " names no builder";
        }
    }
    for (const LaunchEmulator& row : LaunchEmulators()) {
        EXPECT_NE(FindEmulator(row.emuNo), nullptr)
            << kTable << " has a row for emulator " << row.emuNo << ", which the store's table lacks";
        EXPECT_EQ(FindLaunchEmulator(row.emuNo), &row) << kTable << " has two rows for emulator " << row.emuNo;
    }
}

using Tree = std::map<QString, QByteArray>; // file name -> bytes

std::string show(const Tree& t)
{
    std::string out;
    for (const auto& [name, bytes] : t)
        out += "\n  " + name.toStdString() + ": " + bytes.left(60).toStdString();
    return out.empty() ? "\n  (nothing)" : out;
}

// The flags that keep the user's own configuration, changing only a few keys of it.
const std::vector<u8 CfgRec::*> kKeepOwnConfig = {
    &CfgRec::P88srCfgChk, &CfgRec::M88CfgChk,   &CfgRec::Pc8CfgChk, &CfgRec::X88CfgChk,
    &CfgRec::Q88CfgChk,   &CfgRec::Xm7WinCfgChk, &CfgRec::Em7WinCfgChk, &CfgRec::X1rCfgChk,
    &CfgRec::XmilCfgChk,  &CfgRec::X1emuCfgChk, &CfgRec::WinX1CfgChk,
};

class EmulatorDirectoryTest : public StoreEnv {
protected:
    void SetUp() override
    {
        StoreEnv::SetUp();
        InitCfg();
        InitTable();
        BootDir = app + QStringLiteral("\\TESSBOOT");
        scratch.mkdir("app/TESSBOOT");
    }

    // The emulator's directories, empty; the T-Tune build's apart.
    void freshDirs(const Emulator& e)
    {
        fs::remove_all(scratch.native("emu"));
        scratch.mkdir("emu/std");
        ASSERT_TRUE((Cfg.*e.dir).set(scratch.win("emu/std")));
        if (e.tuneDir) {
            scratch.mkdir("emu/tune");
            ASSERT_TRUE((Cfg.*e.tuneDir).set(scratch.win("emu/tune")));
        }
    }

    static QString rel(u8 tuneBuild) { return tuneBuild == 1 ? QStringLiteral("emu/tune") : QStringLiteral("emu/std"); }

    Tree files(u8 tuneBuild) const
    {
        Tree out;
        for (const QString& name : entriesOf(scratch.native(rel(tuneBuild))))
            out[name] = scratch.read(rel(tuneBuild) + u'/' + name);
        return out;
    }

    // Builds the run's configuration and command line as a run does, on an
    // image of the emulator's first extension.
    void build(const Emulator& e, u8 tuneBuild)
    {
        fs::remove_all(scratch.native("app/TESSBOOT"));
        const QString image = QStringLiteral("GAME.") + QLatin1String(e.imageExts[0]);
        scratch.write("app/TESSBOOT/" + image, "image");
        EmuBranch b;
        b.hardWare = e.family;
        b.emuNo = e.emuNo;
        b.useDefault = 1;
        b.tuneBuild = tuneBuild;
        b.dir = EmuDir(e.emuNo, tuneBuild);
        b.startFile = image;
        b.bootName = image;
        b.ext = QLatin1String(e.imageExts[0]);
        ui.boxes.clear();
        ASSERT_TRUE(BuildEmuCommand(b)) << "the builder of " << nameOf(e) << " refused: "
                                        << (ui.boxes.empty() ? std::string() : ui.boxes[0].text.toStdString());
    }
};

TEST_F(EmulatorDirectoryTest, ARunLeavesTheUsersOwnFilesInTheEmulatorsDirectoryAsTheyWere)
{
    for (const Emulator& e : Emulators()) {
        if (!FindLaunchEmulator(e.emuNo))
            continue; // named by the test above
        for (const u8 keepOwn : {0, 1}) {
            for (const u8 tuneBuild : {0, 1}) {
                if (tuneBuild == 1 && !e.tuneDir)
                    continue;
                for (const u8 ika : {0, 1}) {
                    if (ika == 1 && !e.ikaProgram)
                        continue;
                    SCOPED_TRACE(nameOf(e) + (keepOwn ? ", the user's own configuration" : "")
                                 + (tuneBuild ? ", T-Tune build" : "") + (ika ? ", ika build" : ""));
                    for (auto flag : kKeepOwnConfig)
                        Cfg.*flag = keepOwn;
                    Cfg.WinX1IkaUse = ika;

                    // What the builder writes in the emulator's directory ...
                    freshDirs(e);
                    build(e, tuneBuild);
                    Tree user;
                    for (const auto& [name, bytes] : files(tuneBuild))
                        user[name] = "the user's own " + name.toLatin1();

                    // ... is there already as the user's own file.
                    freshDirs(e);
                    for (const auto& [name, bytes] : user)
                        scratch.write(rel(tuneBuild) + u'/' + name, bytes);
                    QString reason;
                    ASSERT_TRUE(BackupEmuIni(e.emuNo, 0, tuneBuild, reason)) << reason.toStdString();
                    build(e, tuneBuild);
                    ASSERT_TRUE(BackupEmuIni(e.emuNo, -1, tuneBuild, reason)) << reason.toStdString();
                    const Tree after = files(tuneBuild);
                    EXPECT_TRUE(after == user)
                        << "a run of " << nameOf(e) << " overwrote the user's own file in its directory: its row in "
                        << kTable << " does not keep the configuration file its builder writes\nbefore the run:"
                        << show(user) << "\nafter it:" << show(after);
                }
            }
        }
    }
}

} // namespace

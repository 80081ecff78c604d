// The launch table against the store's table of emulators: every emulator
// has its row; a run of any emulator leaves the user's own files in the
// emulator's directory as they were (its row keeps the file its builder
// writes there); the flag that keeps the user's own configuration is the
// emulator's own and makes the difference it must; a number without a row
// stops the build with a word.
#include "launch/launchemulators.h"

#include "launch/sidefiles.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/cfg.h"
#include "store/emulators.h"
#include "store/filekinds.h"
#include "store/variables.h"
#include "support/store_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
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

// The emulators whose keep flag TESSARO.CFG stores but no run reads: their
// rows have no `ownConfig`.
constexpr int16_t kFlagNotRead[] = {EmuJ80, EmuXm7Dos};

bool flagNotRead(const Emulator& e) { return std::ranges::find(kFlagNotRead, e.emuNo) != std::end(kFlagNotRead); }

// Where TESSARO.CFG stores a flag byte of its record.
std::optional<std::size_t> storedOffset(u8 CfgRec::*flag)
{
    CfgRec rec;
    std::optional<std::size_t> at;
    rec.fields([&](std::size_t off, auto& field) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, u8>)
            if (&field == &(rec.*flag))
                at = off;
    });
    return at;
}

// TESSARO.CFG keeps one keep flag for each of the first emulators, in their
// order from P88SR's to WinX1's; the flag of an emulator after them lies
// elsewhere, and the program's wiring test holds its row against the box of
// the settings page.
std::size_t keepFlagBlock()
{
    return *storedOffset(&CfgRec::WinX1CfgChk) - *storedOffset(&CfgRec::P88srCfgChk) + 1;
}

TEST(LaunchEmulators, EachRowsKeepFlagIsItsEmulatorsOwn)
{
    const std::optional<std::size_t> first = storedOffset(&CfgRec::P88srCfgChk);
    ASSERT_TRUE(first);
    const std::span<const Emulator> all = Emulators();
    const std::size_t block = std::min(keepFlagBlock(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const Emulator& e = all[i];
        const LaunchEmulator* row = FindLaunchEmulator(e.emuNo);
        if (!row)
            continue; // named by the test above
        if (!row->ownConfig) {
            EXPECT_TRUE(flagNotRead(e)) << "the row of emulator " << nameOf(e) << " in " << kTable
                                        << " has no flag that keeps the user's own configuration (ownConfig)";
            continue;
        }
        EXPECT_FALSE(flagNotRead(e)) << "the row of emulator " << nameOf(e) << " in " << kTable
                                     << " has a keep flag, which no run of it reads";
        for (const LaunchEmulator& other : LaunchEmulators())
            EXPECT_TRUE(&other == row || other.ownConfig != row->ownConfig)
                << "the rows of emulators " << nameOf(e) << " and " << other.emuNo << " in " << kTable
                << " read one keep flag";
        if (i >= block)
            continue;
        const std::optional<std::size_t> at = storedOffset(row->ownConfig);
        const std::size_t own = *first + i;
        if (at == own)
            continue;
        std::string whose = "no emulator's keep flag";
        if (at && *at >= *first && *at - *first < block)
            whose = "the keep flag of " + nameOf(all[*at - *first]);
        ADD_FAILURE() << "the keep flag (ownConfig) of emulator " << nameOf(e) << " in " << kTable
                      << " is TESSARO.CFG's byte " << (at ? std::to_string(*at) : std::string("?")) << ", " << whose
                      << "; its own is byte " << own;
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

// Every row's flag that keeps the user's own configuration set to `on`.
void keepOwnConfig(u8 on)
{
    for (const LaunchEmulator& row : LaunchEmulators())
        if (row.ownConfig)
            Cfg.*row.ownConfig = on;
}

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
        built = {};
        EmuBranch& b = built;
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

    EmuBranch built; // the last build's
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
                    keepOwnConfig(keepOwn);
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

// A file the user keeps as their own under `name`.
QByteArray usersOwn(const QString& name) { return "; the user's own " + name.toLatin1() + "\r\n[TessaroTest]\r\nKept=yes\r\n"; }

// A configuration text as a run writes it: one CR LF after it, code page 932.
QByteArray fileBytes(const BuiltText& t)
{
    EXPECT_TRUE(t.ok()) << t.error.toStdString();
    return plat::toCp932(t.text + QStringLiteral("\r\n")).value_or(QByteArray());
}

// The keep flags as TESSARO.CFG stores them, one per emulator in the
// emulators' order from P88SR's on (the launch rows' flags for those after
// them): `only`'s set to `on` (all of them when null), the others cleared.
void setStoredKeepFlags(u8 on, const Emulator* only = nullptr)
{
    const std::size_t first = storedOffset(&CfgRec::P88srCfgChk).value_or(0);
    const std::span<const Emulator> all = Emulators();
    const std::size_t block = std::min(keepFlagBlock(), all.size());
    Cfg.fields([&](std::size_t off, auto& field) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, u8>)
            if (off >= first && off < first + block)
                field = !only || &all[off - first] == only ? on : 0;
    });
    for (std::size_t i = block; i < all.size(); ++i)
        if (const LaunchEmulator* row = FindLaunchEmulator(all[i].emuNo); row && row->ownConfig)
            Cfg.*row->ownConfig = !only || &all[i] == only ? on : 0;
}

// A run of each row with its emulator's keep flag off and on, the flag set as
// TESSARO.CFG stores it (the row's column may be wrong or missing): on, the
// user's own configuration stands in place of what the options give.
TEST_F(EmulatorDirectoryTest, TheKeepFlagKeepsTheUsersOwnConfigurationInPlaceOfWhatTheOptionsGive)
{
    // Options under which every row's switches give some text (the factory
    // ones turn no switch of X1R or X1EMU on).
    Cfg.DefEmuOptX1.X1rSw[4] = 1;   // "/0"
    Cfg.DefEmuOptX1.X1emuSw[0] = 1; // "/M0"
    for (const LaunchEmulator& row : LaunchEmulators()) {
        const Emulator* e = FindEmulator(row.emuNo);
        if (!e)
            continue; // named by the first test
        const std::string name = nameOf(*e);
        setStoredKeepFlags(0);

        // The names under which a run with the flag off writes files: in the
        // emulator's directory and in the boot directory.
        freshDirs(*e);
        build(*e, 0);
        QStringList own;
        for (const auto& [file, bytes] : files(0))
            own << file;
        const QString bootCfg = built.bootCfgPath.mid(built.bootCfgPath.lastIndexOf(u'\\') + 1);
        if (!bootCfg.isEmpty() && !own.contains(bootCfg))
            own << bootCfg;

        // A run with the flag off and on, the user's own files under those
        // names in the emulator's directory.
        struct Seen {
            Tree dir;
            QByteArray bootCfg;
            QString commandLine;
        } seen[2];
        for (const u8 on : {0, 1}) {
            SCOPED_TRACE(name + (on ? ", keep flag on" : ", keep flag off"));
            setStoredKeepFlags(on, e);
            freshDirs(*e);
            for (const QString& file : own)
                scratch.write(rel(0) + u'/' + file, usersOwn(file));
            build(*e, 0);
            seen[on].dir = files(0);
            if (!built.bootCfgPath.isEmpty())
                seen[on].bootCfg = scratch.read("app/TESSBOOT/" + bootCfg);
            seen[on].commandLine = built.commandLine;
        }

        if (flagNotRead(*e)) {
            EXPECT_TRUE(seen[0].dir == seen[1].dir && seen[0].bootCfg == seen[1].bootCfg
                        && seen[0].commandLine == seen[1].commandLine)
                << "a run of " << name << ", which reads no keep flag, changes with its keep flag";
            continue;
        }
        bool seenOne = false;
        if (row.wholeConfig) {
            seenOne = true;
            const QString ini = QLatin1String(IniOf(row).file);
            const QByteArray whole = fileBytes(row.wholeConfig(built));
            EXPECT_EQ(seen[0].dir[ini], whole) << "with its keep flag off, a run of " << name << " did not write "
                                               << ini.toStdString() << " whole from the options";
            const QByteArray kept = seen[1].dir[ini];
            const bool keysOnly = row.ownConfigKeys ? kept.startsWith(usersOwn(ini)) : kept == usersOwn(ini);
            EXPECT_TRUE(keysOnly) << "with its keep flag on, a run of " << name << " did not keep the user's own "
                                  << ini.toStdString() << (row.ownConfigKeys ? " but for the keys it sets" : "")
                                  << ":\n" << kept.toStdString();
        }
        if (row.optionSwitches) {
            seenOne = true;
            const QString switches = row.optionSwitches(built).text;
            ASSERT_FALSE(switches.isEmpty()) << "the test's options give " << name << " no switches";
            EXPECT_TRUE(seen[0].commandLine.contains(switches))
                << "with its keep flag off, the command line of " << name << " lacks the switches of the options ("
                << switches.toStdString() << "): " << seen[0].commandLine.toStdString();
            EXPECT_FALSE(seen[1].commandLine.contains(switches))
                << "with its keep flag on, the command line of " << name << " has the switches of the options: "
                << seen[1].commandLine.toStdString();
        }
        if (!bootCfg.isEmpty()) {
            seenOne = true;
            EXPECT_FALSE(seen[0].bootCfg.isEmpty() || seen[0].bootCfg == usersOwn(bootCfg))
                << "with its keep flag off, a run of " << name << " put the user's own " << bootCfg.toStdString()
                << " (or none) into the boot directory";
            EXPECT_EQ(seen[1].bootCfg, usersOwn(bootCfg)) << "with its keep flag on, a run of " << name
                                                          << " did not put the user's own " << bootCfg.toStdString()
                                                          << " into the boot directory";
        }
        EXPECT_TRUE(seenOne) << "the keep flag of " << name << " makes no difference that its row in " << kTable
                             << " shows: it has no wholeConfig and no optionSwitches, and its run puts no "
                                "configuration into the boot directory";
    }
}

// A run that cannot write what the options or the user's own file need stops
// with a message naming the file or the switches, as the builders show it.
TEST_F(EmulatorDirectoryTest, ARefusedOrUnwritableConfigurationStopsTheBuildWithItsMessage)
{
    const QString cannotWrite = QStringLiteral("%1\\%2 の %3 を書き込めませんでした。起動を中止します。");
    struct Case {
        int16_t emuNo;
        bool keepOwn;
        std::function<void()> options;
        const char* blocked; // a directory in place of this file of the emulator's directory
        QString message; // %1 the emulator's directory
        bool whole;      // the message is the whole text, else its start
    } cases[] = {
        {EmuP88sr, false,
         [] {
             Cfg.DefEmuOpt88.P88srSw[33] = 1;
             Cfg.DefEmuOpt88.P88srJoyKey[0].setBytes("1\n");
         },
         nullptr,
         QStringLiteral("P88SR.CFG を作成できませんでした。起動を中止します。\r\n\r\n"
                        "P88SR のジョイスティックキー: 改行やNUL文字を含む設定値は書き込めません"),
         true},
        {EmuX1emu, false,
         [] {
             Cfg.DefEmuOptX1.X1emuSw[4] = 1;
             Cfg.DefEmuOptX1.X1emuD.setBytes("\r");
         },
         nullptr,
         QStringLiteral("X1EMU の起動オプション を作成できませんでした。起動を中止します。\r\n\r\n"
                        "X1EMU の /D の値: 改行やNUL文字を含む設定値は書き込めません"),
         true},
        {EmuXm7Win, false, [] {}, "XM7.INI",
         QStringLiteral("%1\\XM7.INI を書き込めませんでした。起動を中止します。\r\n\r\n"), false},
        {EmuM88, true, [] {}, "M88.INI",
         cannotWrite.arg(QStringLiteral("%1"), QStringLiteral("M88.INI"), QStringLiteral("Flags")), true},
        {EmuXmil, true, [] {}, "Xmillennium.ini",
         cannotWrite.arg(QStringLiteral("%1"), QStringLiteral("Xmillennium.ini"), QStringLiteral("StartDir")), true},
    };
    for (const Case& c : cases) {
        const Emulator& e = *FindEmulator(c.emuNo);
        SCOPED_TRACE(nameOf(e));
        InitCfg();
        keepOwnConfig(c.keepOwn ? 1 : 0);
        freshDirs(e);
        c.options();
        if (c.blocked)
            scratch.mkdir(rel(0) + u'/' + QLatin1String(c.blocked));
        fs::remove_all(scratch.native("app/TESSBOOT"));
        scratch.write("app/TESSBOOT/GAME.D88", "image");
        EmuBranch b;
        b.hardWare = e.family;
        b.emuNo = e.emuNo;
        b.useDefault = 1;
        b.dir = EmuDir(e.emuNo, 0);
        b.startFile = b.bootName = QStringLiteral("GAME.D88");
        b.ext = QStringLiteral("D88");
        ui.boxes.clear();

        EXPECT_FALSE(BuildEmuCommand(b));

        ASSERT_EQ(ui.boxes.size(), 1u);
        const QString expected = QString(c.message).replace(QStringLiteral("%1"), scratch.win("emu/std"));
        if (c.whole)
            EXPECT_EQ(ui.boxes[0].text.toStdString(), expected.toStdString());
        else
            EXPECT_TRUE(ui.boxes[0].text.startsWith(expected)) << ui.boxes[0].text.toStdString();
        EXPECT_EQ(ui.boxes[0].title, kRunErrorTitle);
        EXPECT_EQ(ui.boxes[0].icon(), plat::MB_ICONEXCLAMATION);
    }
}

TEST_F(EmulatorDirectoryTest, ANumberWithoutARowStopsTheBuildWithTheMessageOfARunThatCannotStart)
{
    constexpr int16_t kNoRow = 7;
    ASSERT_EQ(FindLaunchEmulator(kNoRow), nullptr);
    EmuBranch b;
    b.emuNo = kNoRow;
    b.startFile = b.bootName = QStringLiteral("GAME.D88");
    b.ext = QStringLiteral("D88");
    ui.boxes.clear();

    EXPECT_FALSE(BuildEmuCommand(b));

    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.toStdString(),
              "7 を起動できませんでした。\r\n\r\nこのエミュレータの起動の仕方が登録されていません。");
    EXPECT_EQ(ui.boxes[0].title, kRunErrorTitle);
    EXPECT_EQ(ui.boxes[0].icon(), plat::MB_ICONSTOP);
    EXPECT_TRUE(b.commandLine.isEmpty());
}

} // namespace

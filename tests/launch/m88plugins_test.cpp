/*
 * Tests SetM88Plugins and RestoreM88Plugins against a scratch M88 directory and save directory.
 * For a run, the first call keeps wanted module files, copies missing ones in from the save
 * directory, and renames unwanted ones to a switched-off name (for example JS.m88 to JS._m88); it
 * records what it did in state.changes. The second call undoes those steps, zeroes the changes,
 * and leaves undone steps recorded for a later try. The fixture sets which modules are wanted
 * through the configuration or the title list, and it makes chosen file operations fail through a
 * hook. Each test compares directory contents before, during and after the run.
 */
#include "launch/m88plugins.h"

#include "platform/shellfileop.h"
#include "store/clsLst.h"
#include "store/variables.h"
#include "support/store_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Tree = std::map<QString, QByteArray>; // file name -> bytes
using Flags = std::array<u8, 8>;
using Changes = std::array<u8, 8>;

// Every module file under its active name.
const std::vector<const char*> kAllActive = {
    "diskdrv.m88", "e1.rom",      "E8.ROM",     "cdif.m88",    "JS.m88",   "JS.ini",
    "lpt_sample.m88", "PcgSound.m88", "sndlog.m88", "SeekSnd.m88", "FM98.m88",
};

// Bytes of a file in the M88 directory, and of one in the save directory.
QByteArray mine(const char* name) { return QByteArray("user's ") + name; }
// The different prefix shows whether a file in the M88 directory came from the user or was copied
// from the save directory.
QByteArray saved(const char* name) { return QByteArray("saved ") + name; }

// Builds on StoreEnv, which provides the scratch tree and the configuration store used here.
class M88PluginsTest : public StoreEnv {
protected:
    // The M88 directory is stored with blanks around it; every test still finds its files, so the
    // path is used without those blanks.
    void SetUp() override
    {
        StoreEnv::SetUp();
        scratch.mkdir("emu/m88");
        scratch.mkdir("emu/m88save");
        ASSERT_TRUE(Cfg.M88Dir.set(QStringLiteral("  ") + scratch.win("emu/m88") + QStringLiteral("  ")));
        M88SavePath = scratch.win("emu/m88save");
        // The default choice wants no module.
        choose(Flags{}, 0);
    }
    void TearDown() override
    {
        // Clears any failure hook so it cannot leak into later tests, even when a test stopped
        // early at an ASSERT.
        plat::setFileOpFailureHook({});
        StoreEnv::TearDown();
    }

    // Puts `flags` where a run with `useDefault` takes them from, and the
    // opposite choice everywhere else (also into CurEmuOpt88, which has to be
    // loaded from the title list).
    void choose(const Flags& flags, u8 useDefault)
    {
        // other is the inverse, where 1 becomes 0 and anything else becomes 1. A flag of 2
        // therefore still reads as wanted on the unused side, and the rows can show that only
        // exactly 1 counts as wanted.
        EmuOpt88Rec chosen, other;
        for (size_t p = 0; p < 8; ++p) {
            chosen.M88Module[p] = flags[p];
            other.M88Module[p] = flags[p] == 1 ? 0 : 1;
        }
        // When useDefault is 1, the configuration holds the choice; otherwise the title entry
        // holds it.
        Cfg.DefEmuOpt88 = useDefault == 1 ? chosen : other;
        CurEmuOpt88 = useDefault == 1 ? other : chosen;
        // The title's record is stored before CurEmuOpt88 is overwritten with the opposite choice,
        // so SetM88Plugins only gets the right result if it loads the stored title entry.
        storeTitleOptions(0);
        CurEmuOpt88 = other;
    }

    // content(n) lets the same helper write user or saved bytes under each name.
    void write(const char* dir, const std::vector<const char*>& names, QByteArray (*content)(const char*))
    {
        for (const char* n : names)
            scratch.write(QStringLiteral("emu/%1/%2").arg(QLatin1String(dir), QLatin1String(n)), content(n));
    }

    // Lists one level only: a directory shows as "<dir>" and its contents are not read, so a
    // directory with a module file's name compares as a single entry.
    Tree files(const char* dir) const
    {
        Tree out;
        const QString rel = QStringLiteral("emu/") + dir;
        for (const QString& name : entriesOf(scratch.native(rel)))
            out[name] = fs::is_directory(scratch.native(rel + u'/' + name)) ? QByteArray("<dir>")
                                                                          : scratch.read(rel + u'/' + name);
        return out;
    }

    // A hook that fails the operations of the given kinds on sources ending so.
    static plat::FileOpFailureHook failing(std::vector<std::pair<plat::FileOpKind, const char*>> which)
    {
        // Returning true makes the operation fail. Sources are matched by a suffix with a
        // backslash, so they arrive as Windows-style paths.
        return [which](plat::FileOpKind op, const QString& source) {
            for (const auto& [kind, end] : which)
                if (op == kind && source.endsWith(QLatin1String(end)))
                    return true;
            return false;
        };
    }
};

// One scenario: the files laid out before the run, the choice, and the expected state and
// directory during the run.
struct Row {
    const char* what;
    Flags flags;
    u8 useDefault;
    std::vector<const char*> inDir;   // in the M88 directory, the user's
    std::vector<const char*> inSave;  // in the M88 save directory
    Changes changes;                  // the state SetM88Plugins records
    // The complete expected contents of the M88 directory between the two calls.
    std::vector<std::pair<const char*, QByteArray>> during; // the M88 directory for the run
    bool clean;                       // SetM88Plugins reports every module as chosen
};

// For example, the first row wants the drive module, which has two of its files; E8.ROM is copied
// in with saved bytes. When a wanted file exists in both places, the user's copy stays and nothing
// is recorded. A directory named SeekSnd.m88 blocks the copy of the saved file. A user's file
// already under a switched-off name stops that module from being switched off, so SetM88Plugins
// returns false while the other modules are still handled.
const Row kRows[] = {
    {"drive module copies the ROM it lacks", {1}, 0, {"diskdrv.m88", "e1.rom"}, {"E8.ROM"},
     {100},
     {{"diskdrv.m88", mine("diskdrv.m88")}, {"e1.rom", mine("e1.rom")}, {"E8.ROM", saved("E8.ROM")}},
     true},
    {"JS copies its plug-in, its ini is there", {0, 0, 1}, 0, {"JS.ini"}, {"JS.m88", "JS.ini"},
     {0, 0, 1},
     {{"JS.ini", mine("JS.ini")}, {"JS.m88", saved("JS.m88")}},
     true},
    {"JS not wanted: both files switched off", {}, 0, {"JS.m88", "JS.ini"}, {},
     {0, 0, 22},
     {{"JS._m88", mine("JS.m88")}, {"JS._ini", mine("JS.ini")}},
     true},
    {"wanted module found nowhere", {0, 0, 0, 0, 1}, 0, {}, {"sndlog.m88"},
     {},
     {},
     true},
    {"drive module missing a ROM everywhere runs switched off", {1}, 0, {"diskdrv.m88", "e1.rom"}, {},
     {22},
     {{"diskdrv._m88", mine("diskdrv.m88")}, {"e1._rom", mine("e1.rom")}},
     true},
    {"flag 2 counts as not wanted", {0, 0, 0, 0, 0, 2}, 0, {"sndlog.m88"}, {"sndlog.m88"},
     {0, 0, 0, 0, 0, 2},
     {{"sndlog._m88", mine("sndlog.m88")}},
     true},
    {"module already switched off by the user", {}, 0, {"cdif._m88", "JS._m88", "JS._ini"}, {},
     {},
     {{"cdif._m88", mine("cdif._m88")}, {"JS._m88", mine("JS._m88")}, {"JS._ini", mine("JS._ini")}},
     true},
    {"wanted file in both places: the user's stays", {0, 0, 0, 0, 0, 0, 0, 1}, 0, {"FM98.m88"}, {"FM98.m88"},
     {},
     {{"FM98.m88", mine("FM98.m88")}},
     true},
    {"every module wanted, all from the save directory", {1, 1, 1, 1, 1, 1, 1, 1}, 0, {}, kAllActive,
     {111, 1, 11, 1, 1, 1, 1, 1},
     {{"diskdrv.m88", saved("diskdrv.m88")}, {"e1.rom", saved("e1.rom")}, {"E8.ROM", saved("E8.ROM")},
      {"cdif.m88", saved("cdif.m88")}, {"JS.m88", saved("JS.m88")}, {"JS.ini", saved("JS.ini")},
      {"lpt_sample.m88", saved("lpt_sample.m88")}, {"PcgSound.m88", saved("PcgSound.m88")},
      {"sndlog.m88", saved("sndlog.m88")}, {"SeekSnd.m88", saved("SeekSnd.m88")}, {"FM98.m88", saved("FM98.m88")}},
     true},
    {"no module wanted, all there", {}, 0, kAllActive, {},
     {222, 2, 22, 2, 2, 2, 2, 2},
     {{"diskdrv._m88", mine("diskdrv.m88")}, {"e1._rom", mine("e1.rom")}, {"E8._ROM", mine("E8.ROM")},
      {"cdif._m88", mine("cdif.m88")}, {"JS._m88", mine("JS.m88")}, {"JS._ini", mine("JS.ini")},
      {"lpt_sample._m88", mine("lpt_sample.m88")}, {"PcgSound._m88", mine("PcgSound.m88")},
      {"sndlog._m88", mine("sndlog.m88")}, {"SeekSnd._m88", mine("SeekSnd.m88")}, {"FM98._m88", mine("FM98.m88")}},
     true},
    {"choice from the configuration", {0, 0, 0, 1}, 1, {"cdif.m88"}, {"lpt_sample.m88"},
     {0, 2, 0, 1},
     {{"cdif._m88", mine("cdif.m88")}, {"lpt_sample.m88", saved("lpt_sample.m88")}},
     true},
    {"use-default flag 2 takes the title's choice", {0, 0, 0, 1}, 2, {"cdif.m88"}, {"lpt_sample.m88"},
     {0, 2, 0, 1},
     {{"cdif._m88", mine("cdif.m88")}, {"lpt_sample.m88", saved("lpt_sample.m88")}},
     true},
    {"directory under a module file's name: the module is not complete", {0, 0, 0, 0, 0, 0, 1}, 0,
     {"SeekSnd.m88/inside"}, {"SeekSnd.m88"},
     {},
     {{"SeekSnd.m88", "<dir>"}},
     true},
    {"user's file under the switched-off name of a plug-in", {}, 0, {"JS.m88", "JS._m88", "JS.ini", "cdif.m88"}, {},
     {0, 2},
     {{"JS.m88", mine("JS.m88")}, {"JS._m88", mine("JS._m88")}, {"JS.ini", mine("JS.ini")},
      {"cdif._m88", mine("cdif.m88")}},
     false},
    {"user's file under the switched-off name of a ROM", {}, 0, {"diskdrv.m88", "e1.rom", "e1._rom"}, {},
     {},
     {{"diskdrv.m88", mine("diskdrv.m88")}, {"e1.rom", mine("e1.rom")}, {"e1._rom", mine("e1._rom")}},
     false},
};

// Runs every row, then checks that RestoreM88Plugins brings the M88 directory back to its starting
// state.
TEST_F(M88PluginsTest, ModulesAreSwitchedForTheRunAndBackAfterIt)
{
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        // Rebuilds both directories, so each row starts from only its own files.
        fs::remove_all(scratch.native("emu"));
        scratch.mkdir("emu/m88");
        scratch.mkdir("emu/m88save");
        write("m88", r.inDir, mine);
        write("m88save", r.inSave, saved);
        choose(r.flags, r.useDefault);
        // These snapshots are taken after choose(), so they cover only the file layout.
        const Tree before = files("m88"), save = files("m88save");

        M88PluginState state;
        // Pre-filled with 7, so the comparison proves SetM88Plugins writes every position rather
        // than leaving old values.
        state.changes.fill(7); // whatever was there is overwritten
        EXPECT_EQ(SetM88Plugins(state, r.useDefault), r.clean);
        EXPECT_EQ(state.changes, r.changes);
        Tree during;
        for (const auto& [name, data] : r.during)
            during[QString::fromLatin1(name)] = data;
        EXPECT_EQ(files("m88"), during);
        // The save directory is only read from, during and after the run.
        EXPECT_EQ(files("m88save"), save);

        EXPECT_TRUE(RestoreM88Plugins(state));
        EXPECT_EQ(state.changes, Changes{});
        EXPECT_EQ(files("m88"), before);
        EXPECT_EQ(files("m88save"), save);
    }
}

// The drive module is wanted (its ROM gets copied in) and JS is not (it gets switched off); then
// files SetM88Plugins created are deleted.
TEST_F(M88PluginsTest, FilesGoneDuringTheRunAreSkipped)
{
    write("m88", {"JS.m88", "JS.ini"}, mine);
    write("m88save", {"E8.ROM"}, saved);
    write("m88", {"diskdrv.m88", "e1.rom"}, mine);
    choose({1}, 0);
    M88PluginState state;
    SetM88Plugins(state, 0);
    ASSERT_EQ(state.changes, (Changes{100, 0, 22}));

    // With the switched-off JS._ini and the copied E8.ROM gone, restoring still succeeds: JS.ini
    // simply does not come back and nothing needs deleting.
    fs::remove(scratch.native("emu/m88/JS._ini"));
    fs::remove(scratch.native("emu/m88/E8.ROM"));
    EXPECT_TRUE(RestoreM88Plugins(state));
    EXPECT_EQ(state.changes, Changes{});
    const Tree expected = {{"JS.m88", mine("JS.m88")}, {"diskdrv.m88", mine("diskdrv.m88")}, {"e1.rom", mine("e1.rom")}};
    EXPECT_EQ(files("m88"), expected);
}

// A file appearing under the active name during the run must not be overwritten by the
// switched-off copy.
TEST_F(M88PluginsTest, FileNewUnderTheActiveNameIsNotReplaced)
{
    write("m88", {"JS.m88", "JS.ini"}, mine);
    M88PluginState state;
    SetM88Plugins(state, 0);
    ASSERT_EQ(state.changes[2], 22);

    // The default choice wants nothing, so JS.m88 was renamed away; this recreates the name.
    scratch.write("emu/m88/JS.m88", "made during the run");
    // Restore reports failure, brings JS.ini back, and leaves JS._m88 alone with its entry still
    // recorded.
    EXPECT_FALSE(RestoreM88Plugins(state));
    EXPECT_EQ(state.changes, (Changes{0, 0, 2}));
    Tree expected = {{"JS.m88", "made during the run"}, {"JS._m88", mine("JS.m88")}, {"JS.ini", mine("JS.ini")}};
    EXPECT_EQ(files("m88"), expected);

    // Once that file is out of the way, the rest comes back.
    fs::remove(scratch.native("emu/m88/JS.m88"));
    // The same state object is reused, so the second call only retries what is still recorded.
    EXPECT_TRUE(RestoreM88Plugins(state));
    EXPECT_EQ(state.changes, Changes{});
    expected = {{"JS.m88", mine("JS.m88")}, {"JS.ini", mine("JS.ini")}};
    EXPECT_EQ(files("m88"), expected);
}

// In every case SetM88Plugins reports failure, yet the recorded changes still match the directory,
// so restoring returns exactly the starting layout.
TEST_F(M88PluginsTest, FailedOperationsKeepTheStateTrue)
{
    struct Case {
        const char* what;
        Flags flags;
        std::vector<const char*> inDir, inSave;
        plat::FileOpFailureHook fail;
        Changes changes;
        std::vector<std::pair<const char*, QByteArray>> during;
    };
    // A failed copy makes the module's other copies be deleted again and its own file switched
    // off. A failed rename leaves only that file active. When taking back a copy also fails, the
    // module stays on with the saved e1.rom in place.
    const Case cases[] = {
        {"a copy fails: the module's copies go, it runs switched off", {1}, {"diskdrv.m88"}, {"e1.rom", "E8.ROM"},
         failing({{plat::FileOpKind::Copy, "\\E8.ROM"}}), {2},
         {{"diskdrv._m88", mine("diskdrv.m88")}}},
        {"a rename fails: that file stays active, the others go", {}, {"JS.m88", "JS.ini", "cdif.m88"}, {},
         failing({{plat::FileOpKind::Move, "\\JS.m88"}}), {0, 2, 20},
         {{"JS.m88", mine("JS.m88")}, {"JS._ini", mine("JS.ini")}, {"cdif._m88", mine("cdif.m88")}}},
        {"a copy cannot be taken back: the module stays switched on", {1}, {"diskdrv.m88"}, {"e1.rom", "E8.ROM"},
         failing({{plat::FileOpKind::Copy, "\\E8.ROM"}, {plat::FileOpKind::Delete, "\\e1.rom"}}), {10},
         {{"diskdrv.m88", mine("diskdrv.m88")}, {"e1.rom", saved("e1.rom")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(scratch.native("emu"));
        scratch.mkdir("emu/m88");
        scratch.mkdir("emu/m88save");
        write("m88", c.inDir, mine);
        write("m88save", c.inSave, saved);
        choose(c.flags, 0);
        const Tree before = files("m88");

        // The hook is active only for SetM88Plugins and is cleared before restoring, so the undo
        // runs without injected failures.
        plat::setFileOpFailureHook(c.fail);
        M88PluginState state;
        EXPECT_FALSE(SetM88Plugins(state, 0));
        plat::setFileOpFailureHook({});
        EXPECT_EQ(state.changes, c.changes);
        Tree during;
        for (const auto& [name, data] : c.during)
            during[QString::fromLatin1(name)] = data;
        EXPECT_EQ(files("m88"), during);

        EXPECT_TRUE(RestoreM88Plugins(state));
        EXPECT_EQ(files("m88"), before);
    }
}

// Restoring happens in steps: a step whose undo fails keeps its entry, and the others are cleared.
TEST_F(M88PluginsTest, UndoThatFailsStaysRecordedForAnotherTry)
{
    write("m88", {"diskdrv.m88", "e1.rom", "FM98.m88"}, mine);
    write("m88save", {"E8.ROM"}, saved);
    choose({1}, 0);
    const Tree before = files("m88");
    M88PluginState state;
    ASSERT_TRUE(SetM88Plugins(state, 0));
    ASSERT_EQ(state.changes, (Changes{100, 0, 0, 0, 0, 0, 0, 2}));

    // Deleting the copied E8.ROM now fails.
    plat::setFileOpFailureHook(failing({{plat::FileOpKind::Delete, "\\E8.ROM"}}));
    EXPECT_FALSE(RestoreM88Plugins(state));
    // FM98.m88 is renamed back and its entry cleared; only the drive module's entry, with the
    // copied ROM still present, remains.
    EXPECT_EQ(state.changes, (Changes{100}));
    EXPECT_EQ(scratch.read("emu/m88/E8.ROM"), saved("E8.ROM"));
    EXPECT_EQ(scratch.read("emu/m88/FM98.m88"), mine("FM98.m88"));

    plat::setFileOpFailureHook({});
    // With the hook cleared, the retry finishes the undo and the directory matches its start.
    EXPECT_TRUE(RestoreM88Plugins(state));
    EXPECT_EQ(state.changes, Changes{});
    EXPECT_EQ(files("m88"), before);
}

} // namespace

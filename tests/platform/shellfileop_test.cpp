/*
 * Checks plat::shellFileOperation, which copies, moves or deletes entries named by Windows-form
 * paths, against a real scratch directory. Each test lays out files through ScratchDir and passes
 * paths in their win() form. It expects 0 on success and a non-zero result where the operation
 * must fail, then compares the resulting tree, contents, times and modes. The tree helper gives a
 * sorted listing, so a whole directory's outcome is compared as one list. Cases cover
 * case-insensitive name matching, wildcard patterns, symbolic links, read-only entries, operations
 * onto themselves and names beyond ASCII.
 */
#include "platform/shellfileop.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;
using plat::FileOpKind;
using plat::shellFileOperation;

namespace {

// An old, exact time, so that a copy stamped "now" cannot pass for a kept one.
const fs::file_time_type kOldTime = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);

// Every entry below `rel`, relative to it and sorted; directories end in "/",
// links in "@" (links are not followed).
QStringList tree(const ScratchDir& s, const QString& rel)
{
    QStringList out;
    const fs::path base = s.native(rel);
    // The iterator does not descend into directory links by default, so a link's target never
    // shows up in the listing.
    for (auto it = fs::recursive_directory_iterator(base); it != fs::recursive_directory_iterator(); ++it) {
        QString name = plat::fromFsPath(it->path().lexically_relative(base));
        // is_symlink is tested first because is_directory follows links and would mark a link to a
        // directory with a slash.
        if (it->is_symlink())
            name += u'@';
        else if (it->is_directory())
            name += u'/';
        out << name;
    }
    // The sort is case-sensitive and puts capitals first, so B.D88 sorts before a.d88.
    out.sort();
    return out;
}

void writeOld(const ScratchDir& s, const QString& rel, const QByteArray& bytes)
{
    s.write(rel, bytes);
    // A copy must carry this exact time over for the time checks to pass.
    fs::last_write_time(s.native(rel), kOldTime);
}

} // namespace

// --- copy of one file ----------------------------------------------------------

struct FileOpCopyCase {
    const char* name;
    const char* source;   // relative, may differ in case from the file on disk
    const char* dest;
    const char* expected; // where the copy must land
    // Optional; runs after game.d88 is in place and before the copy.
    std::function<void(const ScratchDir&)> setup;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const FileOpCopyCase& c, std::ostream* os) { *os << c.name; }

class FileOpCopy : public ::testing::TestWithParam<FileOpCopyCase> {};

TEST_P(FileOpCopy, LandsWithContentTimeAndMode)
{
    const FileOpCopyCase& c = GetParam();
    ScratchDir s;
    ASSERT_TRUE(s.ok());
    writeOld(s, "game.d88", "DISK");
    // An owner read-write, group read mode, so a copy that falls back to default permissions fails
    // the mode check.
    fs::permissions(s.native("game.d88"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    if (c.setup)
        c.setup(s);

    EXPECT_EQ(shellFileOperation(FileOpKind::Copy, s.win(c.source), false, s.win(c.dest)), 0);

    EXPECT_EQ(s.read(c.expected), "DISK");
    // Equality with kOldTime proves the time was kept, since a copy stamped now would be about 400
    // days newer.
    EXPECT_EQ(fs::last_write_time(s.native(c.expected)), kOldTime);
    EXPECT_EQ(fs::status(s.native(c.expected)).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The source must be unchanged after the copy.
    EXPECT_EQ(s.read("game.d88"), "DISK");
}

// Case names become the test names; IntoExistingDir expects the file inside the existing directory
// under its own name, and the two other-case cases expect names to match whatever their case on
// disk.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileOpCopy,
    ::testing::Values(
        FileOpCopyCase{"NewNameInMissingDirs", "game.d88", "out/sub/copy.d88", "out/sub/copy.d88", {}},
        FileOpCopyCase{"IntoExistingDir", "game.d88", "disks", "disks/game.d88",
                     [](const ScratchDir& s) { s.mkdir("disks"); }},
        FileOpCopyCase{"OverExistingFile", "game.d88", "old.d88", "old.d88",
                     [](const ScratchDir& s) { s.write("old.d88", "previous, longer content"); }},
        FileOpCopyCase{"OverReadOnlyFile", "game.d88", "old.d88", "old.d88",
                     [](const ScratchDir& s) {
                         s.write("old.d88", "previous");
                         // A read-only target must still be replaced.
                         fs::permissions(s.native("old.d88"), fs::perms::owner_read);
                     }},
        FileOpCopyCase{"SourceInOtherCase", "GAME.D88", "copy.d88", "copy.d88", {}},
        FileOpCopyCase{"DestDirInOtherCase", "game.d88", "DISKS", "disks/game.d88",
                     [](const ScratchDir& s) { s.mkdir("disks"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- copy with a pattern ---------------------------------------------------------

TEST(FileOp, PatternCopyIntoMissingDirectory)
{
    struct Case {
        const char* pattern;
        QStringList expected;
    };
    // The patterns match without regard to case: *.D88 picks a.d88 as well as B.D88, and *.* takes
    // the directory sub along with its content.
    const Case cases[] = {
        {"*.D88", {"B.D88", "a.d88"}},
        {"*.*", {"B.D88", "a.d88", "notes.txt", "sub/", "sub/x.d88"}},
        {"?.d88", {"B.D88", "a.d88"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        ScratchDir s;
        s.write("src/a.d88", "a");
        s.write("src/B.D88", "b");
        s.write("src/notes.txt", "n");
        s.write("src/sub/x.d88", "x");

        // new/deep does not exist yet and must be created.
        EXPECT_EQ(shellFileOperation(FileOpKind::Copy, s.win(QStringLiteral("src/") + c.pattern), true,
                                     s.win("new/deep")),
                  0);
        EXPECT_EQ(tree(s, "new/deep"), c.expected);
        // The five source entries, a.d88, B.D88, notes.txt, sub/ and sub/x.d88, all stay.
        EXPECT_EQ(tree(s, "src").size(), 5);
    }
}

TEST(FileOp, WildcardCharactersAreLiteralWithoutTheFlag)
{
    ScratchDir s;
    s.write("src/a.d88", "a");
    // Without the wildcard flag the asterisk is part of the name, and no file of that name exists.
    EXPECT_NE(shellFileOperation(FileOpKind::Copy, s.win("src/*.d88"), false, s.win("out")), 0);
    EXPECT_FALSE(s.exists("out"));
}

TEST(FileOp, FailedItemDoesNotStopTheOthers)
{
    ScratchDir s;
    s.write("src/a.d88", "a");
    s.write("src/b.d88", "b");
    s.write("src/c.d88", "c");
    s.mkdir("out/b.d88"); // a directory where a file must go

    // One failed item makes the result non-zero, yet a.d88 and c.d88 are still copied and the
    // blocking directory stays.
    EXPECT_NE(shellFileOperation(FileOpKind::Copy, s.win("src/*.d88"), true, s.win("out")), 0);
    EXPECT_EQ(s.read("out/a.d88"), "a");
    EXPECT_EQ(s.read("out/c.d88"), "c");
    EXPECT_EQ(tree(s, "out"), (QStringList{"a.d88", "b.d88/", "c.d88"}));
}

// --- directories -------------------------------------------------------------------

TEST(FileOp, DirectoryCopyMergesAndCopiesLinksAsLinks)
{
    ScratchDir s;
    ScratchDir outside;
    outside.write("secret/file", "outside");
    writeOld(s, "d/top.txt", "new top");
    writeOld(s, "d/s/t/deep.txt", "deep");
    fs::create_symlink("top.txt", s.native("d/rel-link"));
    // A link to a directory outside the scratch tree; the copy must reproduce the link, not what
    // it points to.
    fs::create_directory_symlink(outside.native("secret"), s.native("d/out-link"));
    // An existing target d to merge into: top.txt is to be replaced and keep.txt kept.
    s.write("t/d/top.txt", "old top");
    s.write("t/d/keep.txt", "kept");

    EXPECT_EQ(shellFileOperation(FileOpKind::Copy, s.win("d"), false, s.win("t")), 0);

    EXPECT_EQ(tree(s, "t/d"), (QStringList{"keep.txt", "out-link@", "rel-link@", "s/", "s/t/", "s/t/deep.txt",
                                           "top.txt"}));
    EXPECT_EQ(s.read("t/d/top.txt"), "new top");
    EXPECT_EQ(s.read("t/d/keep.txt"), "kept");
    EXPECT_EQ(fs::last_write_time(s.native("t/d/s/t/deep.txt")), kOldTime);
    // Relative and absolute link targets are both copied as they are written.
    EXPECT_EQ(fs::read_symlink(s.native("t/d/rel-link")), fs::path("top.txt"));
    EXPECT_EQ(fs::read_symlink(s.native("t/d/out-link")), outside.native("secret"));
    // The source keeps its six entries: top.txt, s/, s/t/, s/t/deep.txt and the two links.
    EXPECT_EQ(tree(s, "d").size(), 6);
}

TEST(FileOp, DirectoryCopyToNewName)
{
    ScratchDir s;
    s.write("d/a/b.txt", "b");
    // x/renamed does not exist, so d itself takes that name rather than landing inside it.
    EXPECT_EQ(shellFileOperation(FileOpKind::Copy, s.win("d"), false, s.win("x/renamed")), 0);
    EXPECT_EQ(tree(s, "x"), (QStringList{"renamed/", "renamed/a/", "renamed/a/b.txt"}));
}

TEST(FileOp, ReadOnlyDirectoryIsCopiedAndDeleted)
{
    ScratchDir s;
    s.write("ro/f.txt", "f");
    // The directory has no write bit, and the copy must keep this mode.
    fs::permissions(s.native("ro"), fs::perms::owner_read | fs::perms::owner_exec);

    EXPECT_EQ(shellFileOperation(FileOpKind::Copy, s.win("ro"), false, s.win("copy")), 0);
    EXPECT_EQ(s.read("copy/f.txt"), "f");
    EXPECT_EQ(fs::status(s.native("copy")).permissions(), fs::perms::owner_read | fs::perms::owner_exec);

    // Deletion must succeed on the read-only copy as well.
    EXPECT_EQ(shellFileOperation(FileOpKind::Delete, s.win("copy"), false, QString()), 0);
    EXPECT_FALSE(s.exists("copy"));
    // Gives the source back its write bit, which it lacks for removing f.txt.
    fs::permissions(s.native("ro"), fs::perms::owner_all);
}

// --- onto itself ---------------------------------------------------------------------

TEST(FileOp, OntoItselfFailsWithoutDamage)
{
    struct Case {
        const char* name;
        FileOpKind op;
        const char* source;
        const char* dest;
    };
    // Every case would write onto its own source or into it: . is the scratch root that already
    // holds d, F.TXT names f.txt in other case, and link points at d/f.txt.
    const Case cases[] = {
        {"copy dir into own subdir", FileOpKind::Copy, "d", "d/sub"},
        {"copy dir to a new path inside it", FileOpKind::Copy, "d", "d/sub/new/d2"},
        {"move dir into own subdir", FileOpKind::Move, "d", "d/sub"},
        {"copy dir onto itself", FileOpKind::Copy, "d", "."},
        {"copy file onto itself", FileOpKind::Copy, "d/f.txt", "d/F.TXT"},
        {"move file onto itself", FileOpKind::Move, "d/f.txt", "d"},
        {"copy file onto a link to it", FileOpKind::Copy, "d/f.txt", "link"},
        {"copy through a link onto its target", FileOpKind::Copy, "link", "d/f.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir s;
        s.write("d/f.txt", "content");
        s.write("d/sub/g.txt", "g");
        fs::create_symlink(s.native("d/f.txt"), s.native("link"));
        // The whole scratch tree, taken before the call, must come back unchanged.
        const QStringList before = tree(s, "");

        EXPECT_NE(shellFileOperation(c.op, s.win(c.source), false, s.win(c.dest)), 0);
        EXPECT_EQ(s.read("d/f.txt"), "content");
        EXPECT_EQ(tree(s, ""), before);
    }
}

TEST(FileOp, PatternSkipsTheDirectoryThatHoldsTheDestination)
{
    ScratchDir s;
    s.write("d/f.txt", "f");
    s.write("d/sub/g.txt", "g");

    // d/sub is skipped because it holds the destination, which makes the result non-zero, while
    // f.txt is still copied into it.
    EXPECT_NE(shellFileOperation(FileOpKind::Copy, s.win("d/*"), true, s.win("d/sub")), 0);
    EXPECT_EQ(tree(s, "d"), (QStringList{"f.txt", "sub/", "sub/f.txt", "sub/g.txt"}));
}

TEST(FileOp, CopyReplacesALinkInTheWayInsteadOfWritingThroughIt)
{
    ScratchDir s;
    s.write("new.d88", "new");
    s.write("elsewhere/target.d88", "untouched");
    // old.d88 is a link to a file elsewhere.
    fs::create_symlink(s.native("elsewhere/target.d88"), s.native("old.d88"));

    EXPECT_EQ(shellFileOperation(FileOpKind::Copy, s.win("new.d88"), false, s.win("old.d88")), 0);
    EXPECT_FALSE(fs::is_symlink(s.native("old.d88")));
    EXPECT_EQ(s.read("old.d88"), "new");
    // The link's target must keep its content.
    EXPECT_EQ(s.read("elsewhere/target.d88"), "untouched");
}

// --- move ------------------------------------------------------------------------------

TEST(FileOp, Move)
{
    struct Case {
        const char* name;
        const char* source;
        const char* dest;
        QStringList expected; // the whole scratch tree afterwards
    };
    // When a file leaves a, the emptied a/ stays; when x itself is moved, x/ is gone; b is created
    // for the new name.
    const Case cases[] = {
        {"file to new name", "a/f.txt", "b/g.txt", {"a/", "b/", "b/g.txt", "x/", "x/f.txt", "x/y/", "x/y/z.txt"}},
        {"file into dir", "a/f.txt", "x", {"a/", "x/", "x/f.txt", "x/y/", "x/y/z.txt"}},
        {"dir into dir", "x", "a", {"a/", "a/f.txt", "a/x/", "a/x/f.txt", "a/x/y/", "a/x/y/z.txt"}},
        {"dir to new name", "x", "a/moved", {"a/", "a/f.txt", "a/moved/", "a/moved/f.txt", "a/moved/y/",
                                             "a/moved/y/z.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir s;
        s.write("a/f.txt", "moved file");
        s.write("x/f.txt", "other");
        s.write("x/y/z.txt", "z");

        EXPECT_EQ(shellFileOperation(FileOpKind::Move, s.win(c.source), false, s.win(c.dest)), 0);
        EXPECT_EQ(tree(s, ""), c.expected);
    }
}

TEST(FileOp, MoveMergesIntoExistingDirectory)
{
    ScratchDir s;
    s.write("src/d/new.txt", "new");
    s.write("src/d/both.txt", "from source");
    s.write("dst/d/both.txt", "from dest");
    s.write("dst/d/old.txt", "old");

    EXPECT_EQ(shellFileOperation(FileOpKind::Move, s.win("src/*"), true, s.win("dst")), 0);
    EXPECT_EQ(tree(s, ""), (QStringList{"dst/", "dst/d/", "dst/d/both.txt", "dst/d/new.txt", "dst/d/old.txt",
                                        "src/"}));
    EXPECT_EQ(s.read("dst/d/both.txt"), "from source");
}

TEST(FileOp, LiteralLinkSourceCopiesContentButMovesTheLink)
{
    ScratchDir s;
    s.write("real.d88", "disk");
    fs::create_symlink(s.native("real.d88"), s.native("link.d88"));

    // Copying a literal link copies the file it points to.
    EXPECT_EQ(shellFileOperation(FileOpKind::Copy, s.win("link.d88"), false, s.win("copy.d88")), 0);
    EXPECT_FALSE(fs::is_symlink(s.native("copy.d88")));
    EXPECT_EQ(s.read("copy.d88"), "disk");

    // Moving it moves the link itself and leaves real.d88 alone.
    EXPECT_EQ(shellFileOperation(FileOpKind::Move, s.win("link.d88"), false, s.win("moved.d88")), 0);
    EXPECT_TRUE(fs::is_symlink(s.native("moved.d88")));
    EXPECT_FALSE(s.exists("link.d88"));
    EXPECT_EQ(s.read("real.d88"), "disk");
}

// --- delete ------------------------------------------------------------------------------

TEST(FileOp, Delete)
{
    struct Case {
        const char* name;
        const char* source;
        bool wildcard;
        QStringList remaining;
    };
    const Case cases[] = {
        {"file", "d/f.txt", false, {"d/", "d/link@", "d/sub/", "d/sub/g.txt", "e.txt"}},
        {"file in other case", "D/F.TXT", false, {"d/", "d/link@", "d/sub/", "d/sub/g.txt", "e.txt"}},
        {"tree", "d", false, {"e.txt"}},
        {"pattern keeps the directory", "d/*", true, {"d/", "e.txt"}},
        {"pattern by extension", "d/*.txt", true, {"d/", "d/link@", "d/sub/", "d/sub/g.txt", "e.txt"}},
        {"link to outside directory", "d/link", false, {"d/", "d/f.txt", "d/sub/", "d/sub/g.txt", "e.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir s;
        ScratchDir outside;
        outside.write("keep/precious.txt", "precious");
        s.write("d/f.txt", "f");
        s.write("d/sub/g.txt", "g");
        s.write("e.txt", "e");
        // A link from inside d to a directory outside; deleting through it must never reach the
        // outside file.
        fs::create_directory_symlink(outside.native("keep"), s.native("d/link"));

        EXPECT_EQ(shellFileOperation(FileOpKind::Delete, s.win(c.source), c.wildcard, QString()), 0);
        EXPECT_EQ(tree(s, ""), c.remaining);
        EXPECT_EQ(outside.read("keep/precious.txt"), "precious");
    }
}

// --- nothing to do -------------------------------------------------------------------------

TEST(FileOp, NothingMatchedOrUnmappableFails)
{
    struct Case {
        const char* name;
        FileOpKind op;
        const char* source;
        bool wildcard;
        QString dest; // Windows form; empty means "out" in the scratch directory
    };
    // Missing sources and patterns without hits must fail for each kind of operation, and a UNC
    // destination must fail even with a real source.
    const Case cases[] = {
        {"missing file", FileOpKind::Delete, "missing.txt", false, {}},
        {"missing file", FileOpKind::Copy, "missing.txt", false, {}},
        {"missing file", FileOpKind::Move, "missing.txt", false, {}},
        {"pattern without hits", FileOpKind::Copy, "*.d77", true, {}},
        {"pattern without hits", FileOpKind::Delete, "*.d77", true, {}},
        {"pattern in missing dir", FileOpKind::Copy, "nodir/*", true, {}},
        {"unc destination", FileOpKind::Copy, "a.d88", false, QStringLiteral("\\\\server\\share\\x")},
        {"unc destination", FileOpKind::Move, "*", true, QStringLiteral("\\\\server\\share\\x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir s;
        s.write("a.d88", "a");
        const QString dest = c.dest.isEmpty() ? s.win("out") : c.dest;
        EXPECT_NE(shellFileOperation(c.op, s.win(c.source), c.wildcard, dest), 0);
        // After each failure the scratch tree holds only a.d88; nothing, not even out, is created.
        EXPECT_EQ(tree(s, ""), QStringList{"a.d88"});
    }
}

// --- names beyond ASCII ---------------------------------------------------------------------

TEST(FileOp, JapaneseNames)
{
    ScratchDir s;
    s.write("ゲーム/ディスク１.d88", "1");
    s.write("ゲーム/ディスク２.D88", "2");

    // The lowercase pattern also matches ディスク２.D88, whose name keeps its capitals in the copy.
    EXPECT_EQ(shellFileOperation(FileOpKind::Copy, s.win("ゲーム/*.d88"), true, s.win("複製")), 0);
    EXPECT_EQ(tree(s, "複製"), (QStringList{"ディスク１.d88", "ディスク２.D88"}));

    // The source is named in other case, and the target directory 保存 does not exist yet.
    EXPECT_EQ(shellFileOperation(FileOpKind::Move, s.win("ゲーム/ディスク１.D88"), false, s.win("保存/起動.d88")), 0);
    EXPECT_EQ(s.read("保存/起動.d88"), "1");
    EXPECT_FALSE(s.exists("ゲーム/ディスク１.d88"));

    // Deleting the directory removes it together with what is left in it.
    EXPECT_EQ(shellFileOperation(FileOpKind::Delete, s.win("ゲーム"), false, QString()), 0);
    EXPECT_FALSE(s.exists("ゲーム"));
}

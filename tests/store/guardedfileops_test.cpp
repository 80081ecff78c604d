/*
 * Checks that the guarded file wrappers DeleteFiles, CopyFiles, MoveFiles and ShFileOp return
 * false and change nothing when a source or destination is too short, lies in a protected
 * directory or is reached through a link leading out of its directory, and that they still work on
 * ordinary paths. The fixtures build on StoreEnv, whose scratch tree holds the app, windows,
 * system, tmp and temp directories the path strings point at. A plain QString is taken as one
 * literal name, and only a FilePattern is expanded as a wildcard. Each refusal case checks both
 * the return value and that every seeded file is unchanged. The short-path fixture maps drive Q:
 * onto a scratch directory through WINEPREFIX and restores the earlier prefix in TearDown.
 */
#include "store/guardedfileops.h"

#include "store/variables.h"
#include "support/store_env.h"

#include <QByteArray>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileOpsGuard : public StoreEnv {
protected:
    void SetUp() override
    {
        StoreEnv::SetUp();
        // TmpBootDir can only be built once StoreEnv::SetUp has filled tmp. The protected cases
        // rely on it lying inside TMP, and TmpBootDirItselfCanBeDeleted relies on this exact path.
        TmpBootDir = tmp + QStringLiteral("\\TESSBOOT");
    }
};

// --- paths too short to be trusted ----------------------------------------------
//
// Short paths are tried on drive Q:, which a scratch Wine prefix maps to a
// scratch directory, so that a guard that let one through would only touch
// scratch files.
class FileOpsShortPaths : public FileOpsGuard {
protected:
    void SetUp() override
    {
        FileOpsGuard::SetUp();
        // Keeps the caller's WINEPREFIX so TearDown can put it back. An empty optional means it
        // was unset, and TearDown then unsets it again instead of leaving it empty.
        if (const char* old = std::getenv("WINEPREFIX"))
            oldPrefix_ = old;
        scratch.mkdir("wine/dosdevices");
        scratch.mkdir("qroot");
        fs::create_directory_symlink(scratch.native("qroot"), scratch.native("wine/dosdevices/q:"));
        ::setenv("WINEPREFIX", scratch.native("wine").c_str(), 1);
        // Q:\abc is six characters and Q:\abcd is seven, which puts the two files on either side
        // of the length the guard refuses.
        scratch.write("qroot/abc", "abc");
        scratch.write("qroot/abcd", "abcd");
        scratch.write("qroot/x.txt", "x");
        scratch.write("qroot/sub/s.txt", "s");
        scratch.write("app/src.txt", "source");
    }
    void TearDown() override
    {
        if (oldPrefix_)
            ::setenv("WINEPREFIX", oldPrefix_->c_str(), 1);
        else
            ::unsetenv("WINEPREFIX");
        FileOpsGuard::TearDown();
    }

    // Called after every refused case, so an effect left by any case shows up. It checks that each
    // seeded file keeps its content and that none of the targets a copy or move would create has
    // appeared.
    void expectQRootUntouched()
    {
        EXPECT_EQ(scratch.read("qroot/abc"), QByteArray("abc"));
        EXPECT_EQ(scratch.read("qroot/abcd"), QByteArray("abcd"));
        EXPECT_EQ(scratch.read("qroot/x.txt"), QByteArray("x"));
        EXPECT_EQ(scratch.read("qroot/sub/s.txt"), QByteArray("s"));
        EXPECT_FALSE(scratch.exists("qroot/src.txt"));
        EXPECT_FALSE(scratch.exists("qroot/ab"));
        EXPECT_EQ(scratch.read("app/src.txt"), QByteArray("source"));
        // This is the destination of the short-source copy and the root-pattern move.
        EXPECT_FALSE(scratch.exists("app/moved"));
    }

private:
    std::optional<std::string> oldPrefix_;
};

TEST_F(FileOpsShortPaths, DriveMappingReachesTheScratchRoot)
{
    // Seven characters and more pass: the refusals below are for the length.
    EXPECT_TRUE(DeleteFiles(QStringLiteral("Q:\\abcd"), 0));
    EXPECT_FALSE(scratch.exists("qroot/abcd"));
    // Q:\sub\*.* is ten characters, so a pattern longer than the limit is expanded and deletes
    // s.txt.
    EXPECT_TRUE(DeleteFiles(FilePattern(QStringLiteral("Q:\\sub\\*.*")), 0));
    EXPECT_FALSE(scratch.exists("qroot/sub/s.txt"));
    // Q:\abcde is eight characters, so a destination of that length is accepted.
    EXPECT_TRUE(CopyFiles(app + "\\src.txt", QStringLiteral("Q:\\abcde"), 0));
    EXPECT_EQ(scratch.read("qroot/abcde"), QByteArray("source"));
    // Only abcd and the sub pattern were targeted, so abc must survive.
    EXPECT_EQ(scratch.read("qroot/abc"), QByteArray("abc"));
}

TEST_F(FileOpsShortPaths, ShortSourceOrDestinationIsRefused)
{
    // Each operation is a lambda, so it runs only inside the loop, after SCOPED_TRACE has labelled
    // any failure.
    struct Case {
        const char* what;
        std::function<bool()> op;
    };
    const QString src = app + "\\src.txt";
    const Case cases[] = {
        {"delete everything on the drive", [] { return DeleteFiles(FilePattern("Q:\\*.*"), 0); }},
        {"delete a root pattern reached through ..", [] { return DeleteFiles(FilePattern("Q:\\sub\\..\\*.*"), 0); }},
        {"delete a six-character name", [] { return DeleteFiles(QStringLiteral("Q:\\abc"), 0); }},
        {"delete a six-character name in blanks", [] { return DeleteFiles(QStringLiteral("   Q:\\abc   "), 0); }},
        {"delete made short by ..", [] { return DeleteFiles(QStringLiteral("Q:\\sub\\..\\abc"), 0); }},
        {"copy from a short source", [&] { return ShFileOp(QStringLiteral("Q:\\abc"), app + "\\moved", FO_COPY, 0); }},
        {"move a root pattern", [&] { return MoveFiles(FilePattern("Q:\\*"), app + "\\moved", 0); }},
        {"copy to the drive root", [&] { return CopyFiles(src, QStringLiteral("Q:\\"), 0); }},
        {"copy to a short name", [&] { return CopyFiles(src, QStringLiteral("Q:\\ab"), 0); }},
        {"copy to a name made short by ..", [&] { return CopyFiles(src, QStringLiteral("Q:\\sub\\..\\ab"), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.op());
        expectQRootUntouched();
    }
}

// --- protected directories -------------------------------------------------------

TEST_F(FileOpsGuard, ProtectedDirectoriesAreRefused)
{
    // Seeds one file in each protected directory, in the tmpORARY sibling and inside TESSBOOT
    // under tmp. Each file's content is its own relative path, so the check can compare read(rel)
    // against rel.
    for (const char* rel : {"windows/f.txt", "system/f.txt", "tmp/f.txt", "temp/f.txt", "tmpORARY/f.txt",
                            "tmp/TESSBOOT/f.txt", "app/src.txt"})
        scratch.write(rel, rel);
    struct Case {
        const char* what;
        std::function<bool()> op;
        // Names the file a copy or move would create. It is nullptr for deletes, where the
        // unchanged seed files already show the refusal.
        const char* mustNotExist;
    };
    const QString src = app + "\\src.txt";
    // The expected results go further than the names suggest. A sibling whose name only begins
    // with TMP's is refused, and files inside TmpBootDir are refused. Protected directories are
    // refused as sources as well as destinations. app\x\..\..\windows resolves to the scratch
    // windows directory, so dots cannot get round the check.
    const Case cases[] = {
        {"delete under the Windows dir", [&] { return DeleteFiles(windows + "\\f.txt", 0); }, nullptr},
        {"delete the Windows dir", [&] { return DeleteFiles(windows, 0); }, nullptr},
        {"delete under the system dir", [&] { return ShFileOp(system + "\\f.txt", QString(), FO_DELETE, 0); },
         nullptr},
        {"delete under TMP", [&] { return DeleteFiles(tmp + "\\f.txt", 0); }, nullptr},
        {"delete a pattern under TEMP", [&] { return DeleteFiles(FilePattern(temp + "\\*"), 0); }, nullptr},
        {"delete under a sibling named like TMP", [&] { return DeleteFiles(tmp + "ORARY\\f.txt", 0); }, nullptr},
        {"delete a file inside TmpBootDir", [&] { return DeleteFiles(TmpBootDir + "\\f.txt", 0); }, nullptr},
        {"delete into the Windows dir through ..",
         [&] { return DeleteFiles(app + "\\x\\..\\..\\windows\\f.txt", 0); }, nullptr},
        {"copy into the Windows dir", [&] { return CopyFiles(src, windows + "\\new.txt", 0); }, "windows/new.txt"},
        {"copy into the system dir", [&] { return CopyFiles(src, system, 0); }, "system/src.txt"},
        {"copy into TEMP", [&] { return ShFileOp(src, temp + "\\new.txt", FO_COPY, 0); }, "temp/new.txt"},
        {"move into TMP", [&] { return MoveFiles(src, tmp + "\\new.txt", 0); }, "tmp/new.txt"},
        {"move out of the Windows dir", [&] { return MoveFiles(windows + "\\f.txt", app + "\\new.txt", 0); },
         "app/new.txt"},
        {"copy out of TEMP", [&] { return CopyFiles(temp + "\\f.txt", app + "\\new.txt", 0); }, "app/new.txt"},
        {"copy into the Windows dir through ..",
         [&] { return CopyFiles(src, app + "\\..\\windows\\new.txt", 0); }, "windows/new.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.op());
        // All seven seeds are compared after every case, and the streamed rel names the file that
        // changed.
        for (const char* rel : {"windows/f.txt", "system/f.txt", "tmp/f.txt", "temp/f.txt", "tmpORARY/f.txt",
                                "tmp/TESSBOOT/f.txt", "app/src.txt"})
            EXPECT_EQ(scratch.read(rel), QByteArray(rel)) << rel;
        if (c.mustNotExist) {
            EXPECT_FALSE(scratch.exists(c.mustNotExist));
        }
    }
}

// TmpBootDir as a whole, nested content included, may be deleted even though its files are refused
// one by one. other.txt shows that the delete stayed inside it.
TEST_F(FileOpsGuard, TmpBootDirItselfCanBeDeleted)
{
    scratch.write("tmp/TESSBOOT/f.txt", "f");
    scratch.write("tmp/TESSBOOT/sub/g.txt", "g");
    scratch.write("tmp/other.txt", "other");
    EXPECT_TRUE(DeleteFiles(TmpBootDir, 0));
    EXPECT_FALSE(scratch.exists("tmp/TESSBOOT"));
    EXPECT_EQ(scratch.read("tmp/other.txt"), QByteArray("other"));
}

// --- dots and links ---------------------------------------------------------------

TEST_F(FileOpsGuard, DotsAreResolvedBeforeTheOperation)
{
    scratch.write("app/f.txt", "f");
    scratch.write("app/sub/f.txt", "inner");
    scratch.write("app/src.txt", "source");
    // This must mean app\f.txt. The inner file's different content shows that app\sub\f.txt was
    // not the one removed.
    EXPECT_TRUE(DeleteFiles(app + "\\sub\\..\\f.txt", 0));
    EXPECT_FALSE(scratch.exists("app/f.txt"));
    EXPECT_EQ(scratch.read("app/sub/f.txt"), QByteArray("inner"));

    // Both . and .. in the destination resolve as well: app\.\sub\..\copy.txt becomes
    // app\copy.txt.
    EXPECT_TRUE(CopyFiles(app + "\\sub\\..\\src.txt", app + "\\.\\sub\\..\\copy.txt", 0));
    EXPECT_EQ(scratch.read("app/copy.txt"), QByteArray("source"));
    EXPECT_FALSE(scratch.exists("app/sub/copy.txt"));
}

TEST_F(FileOpsGuard, LinkLeadingOutOfItsDirectoryIsRefused)
{
    scratch.write("outside/victim.txt", "victim");
    scratch.write("app/src.txt", "source");
    scratch.mkdir("app/TESSBOOT");
    // The link's absolute target is the scratch outside directory, so evil leads out of
    // app/TESSBOOT.
    fs::create_directory_symlink(scratch.native("outside"), scratch.native("app/TESSBOOT/evil"));
    const QString evil = app + "\\TESSBOOT\\evil";

    EXPECT_FALSE(DeleteFiles(evil + "\\victim.txt", 0));
    EXPECT_FALSE(DeleteFiles(FilePattern(evil + "\\*"), 0));
    EXPECT_FALSE(MoveFiles(evil + "\\victim.txt", app + "\\victim.txt", 0));
    EXPECT_FALSE(CopyFiles(app + "\\src.txt", evil + "\\planted.txt", 0));
    EXPECT_EQ(scratch.read("outside/victim.txt"), QByteArray("victim"));
    EXPECT_FALSE(scratch.exists("outside/planted.txt"));
    EXPECT_FALSE(scratch.exists("app/victim.txt"));
    // Refusing operations through the link must not remove the link itself.
    EXPECT_TRUE(fs::is_symlink(scratch.native("app/TESSBOOT/evil")));
}

TEST_F(FileOpsGuard, LinkStayingInItsDirectoryIsFollowed)
{
    scratch.write("app/TESSBOOT/real/f.txt", "f");
    // The relative target real resolves to app/TESSBOOT/real, which stays inside the link's own
    // directory, so the delete goes through.
    fs::create_directory_symlink("real", scratch.native("app/TESSBOOT/good"));
    EXPECT_TRUE(DeleteFiles(app + "\\TESSBOOT\\good\\f.txt", 0));
    EXPECT_FALSE(scratch.exists("app/TESSBOOT/real/f.txt"));
}

// --- literal names and patterns ----------------------------------------------------

TEST_F(FileOpsGuard, StoredNamesAreLiteral)
{
    scratch.write("app/dir/a.txt", "a");
    scratch.write("app/dir/b.txt", "b");
    const QString star = app + "\\dir\\*";

    // With no file actually named *, the literal name matches nothing and the call fails, leaving
    // a.txt and b.txt alone.
    EXPECT_FALSE(DeleteFiles(star, 0));
    EXPECT_EQ(scratch.read("app/dir/a.txt"), QByteArray("a"));
    EXPECT_EQ(scratch.read("app/dir/b.txt"), QByteArray("b"));

    // A file really named "*" is the one a literal name means.
    scratch.write("app/dir/*", "star");
    // Only the file named * goes; its siblings are untouched.
    EXPECT_TRUE(DeleteFiles(star, 0));
    EXPECT_FALSE(scratch.exists("app/dir/*"));
    EXPECT_EQ(scratch.read("app/dir/a.txt"), QByteArray("a"));
    EXPECT_EQ(scratch.read("app/dir/b.txt"), QByteArray("b"));

    // As a pattern the same text matches a.txt and b.txt. The directory is kept, because only its
    // entries are matched.
    EXPECT_TRUE(DeleteFiles(FilePattern(star), 0));
    EXPECT_FALSE(scratch.exists("app/dir/a.txt"));
    EXPECT_FALSE(scratch.exists("app/dir/b.txt"));
    EXPECT_TRUE(scratch.exists("app/dir"));
}

// --- ordinary operations -------------------------------------------------------------

TEST_F(FileOpsGuard, MissingSourceFails)
{
    // The destination directory exists, so each failure comes from the missing source alone.
    scratch.mkdir("app/dest");
    EXPECT_FALSE(DeleteFiles(app + "\\none.txt", 0));
    // A pattern that matches nothing fails just like a missing literal name.
    EXPECT_FALSE(DeleteFiles(FilePattern(app + "\\none*.txt"), 0));
    EXPECT_FALSE(CopyFiles(app + "\\none.txt", app + "\\dest\\none.txt", 0));
    EXPECT_FALSE(MoveFiles(app + "\\none.txt", app + "\\dest\\none.txt", 0));
    EXPECT_FALSE(scratch.exists("app/dest/none.txt"));
}

TEST_F(FileOpsGuard, MoveAndCopySucceed)
{
    // The explicit size of 11 is needed because the data begins with a NUL. 3 control bytes plus
    // the 8 of " payload" make 11, while the const char* constructor alone would stop at the first
    // byte and give an empty array.
    const QByteArray bytes("\x00\x01\xFF payload", 11);
    scratch.write("app/one.bin", bytes);
    scratch.write("app/two.bin", bytes);

    EXPECT_TRUE(MoveFiles(app + "\\one.bin", app + "\\moved.bin", 0));
    EXPECT_FALSE(scratch.exists("app/one.bin"));
    EXPECT_EQ(scratch.read("app/moved.bin"), bytes);

    EXPECT_TRUE(CopyFiles(app + "\\two.bin", app + "\\copy.bin", 0));
    EXPECT_EQ(scratch.read("app/two.bin"), bytes);
    EXPECT_EQ(scratch.read("app/copy.bin"), bytes);

    EXPECT_TRUE(DeleteFiles(app + "\\copy.bin", 0));
    EXPECT_FALSE(scratch.exists("app/copy.bin"));
}

} // namespace

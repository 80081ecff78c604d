/*
 * Checks the boot directory functions against a scratch tree with app and tmp folders. MakeBootDir
 * makes app\TESSBOOT and asks before emptying one that was left behind. MakeTmpBootDir makes
 * tmp\TESSBOOT with mode 0700, empties a leftover without asking and refuses a symbolic link.
 * ClearBootDir empties the boot directory, and RemoveTempDir and RestoreTempFiles deal with its
 * temp subdirectory. The BootDirs fixture builds on StoreEnv, whose ui records every message box
 * and answers the scripted ones. BootDir and TmpBootDir are set either by the Make functions or by
 * hand before the clear and temp calls.
 */
#include "store/bootdir.h"

#include "platform/shortname.h"
#include "store/variables.h"
#include "support/store_env.h"

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The whole text is compared, CR LF line breaks included, so any change in wording or line breaks
// fails the leftover test.
const QString kLeftoverQuestion = QStringLiteral("TESSBOOTディレクトリが存在します\r\n"
                                                 "ファイルが残っている可能性がありますが、\r\n"
                                                 "削除してよろしいですか？");


// symlink_status does not follow links, so a link to a directory counts as no real directory; the
// error code keeps a missing path from throwing and gives false instead.
bool isRealDir(const fs::path& p)
{
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(p, ec));
}

class BootDirs : public StoreEnv {
protected:
    // The owned-directory records are cleared before StoreEnv's own teardown, so no test starts
    // with directories recorded by another.
    void TearDown() override
    {
        plat::clearOwnedDirectories();
        StoreEnv::TearDown();
    }
    // Two files at the top and a file inside a subdirectory, so emptying the leftover has to reach
    // into the subdirectory as well.
    void fillLeftover(const QString& rel)
    {
        scratch.write(rel + "/old.d88", "disk");
        scratch.write(rel + "/NOTE.TXT", "note");
        scratch.write(rel + "/sub/inner.bin", "inner");
    }
};

// --- MakeBootDir -----------------------------------------------------------------

TEST_F(BootDirs, MakeBootDirCreatesAFreshOneSilently)
{
    EXPECT_TRUE(MakeBootDir());
    EXPECT_EQ(BootDir, app + QStringLiteral("\\TESSBOOT"));
    EXPECT_TRUE(isRealDir(scratch.native("app/TESSBOOT")));
    EXPECT_TRUE(entriesOf(scratch.native("app/TESSBOOT")).isEmpty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BootDirs, MakeBootDirAsksBeforeEmptyingALeftover)
{
    fillLeftover("app/TESSBOOT");
    // Exactly one Yes is scripted; unscripted stays 0 only if no box beyond the scripted one was
    // shown.
    ui.answer({plat::IDYES});
    EXPECT_TRUE(MakeBootDir());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.unscripted, 0);
    EXPECT_EQ(ui.boxes[0].text.toStdString(), kLeftoverQuestion.toStdString());
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("TESSARO"));
    EXPECT_EQ(ui.boxes[0].icon(), plat::MB_ICONEXCLAMATION);
    EXPECT_EQ(ui.boxes[0].buttons(), plat::MB_YESNO);
    EXPECT_TRUE(isRealDir(scratch.native("app/TESSBOOT")));
    EXPECT_TRUE(entriesOf(scratch.native("app/TESSBOOT")).isEmpty())
        << entriesOf(scratch.native("app/TESSBOOT")).join(", ").toStdString();
}

TEST_F(BootDirs, MakeBootDirKeepsALeftoverWhenTheAnswerIsNo)
{
    fillLeftover("app/TESSBOOT");
    ui.answer({plat::IDNO});
    EXPECT_FALSE(MakeBootDir());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.unscripted, 0);
    // With No, MakeBootDir returns false and every leftover entry stays, the nested file with its
    // content included.
    EXPECT_EQ(entriesOf(scratch.native("app/TESSBOOT")), QStringList({"NOTE.TXT", "old.d88", "sub"}));
    EXPECT_EQ(scratch.read("app/TESSBOOT/sub/inner.bin"), QByteArray("inner"));
}

// --- MakeTmpBootDir --------------------------------------------------------------

mode_t permissions(const fs::path& p)
{
    // Returns only the permission bits; a failed stat gives 0, which none of the expected modes
    // match.
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0)
        return 0;
    return st.st_mode & 0777;
}

TEST_F(BootDirs, MakeTmpBootDirCreatesAPrivateDir)
{
    EXPECT_TRUE(MakeTmpBootDir());
    EXPECT_EQ(TmpBootDir, tmp + QStringLiteral("\\TESSBOOT"));
    EXPECT_TRUE(isRealDir(scratch.native("tmp/TESSBOOT")));
    // 0700 lets only the owner enter, list or change the directory.
    EXPECT_EQ(permissions(scratch.native("tmp/TESSBOOT")), mode_t(0700));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(BootDirs, MakeTmpBootDirEmptiesALeftoverWithoutAsking)
{
    fillLeftover("tmp/TESSBOOT");
    // The leftover is opened up to 0755 first, so the later check shows the mode is set back to
    // 0700 and not just kept.
    fs::permissions(scratch.native("tmp/TESSBOOT"), fs::perms(0755));
    EXPECT_TRUE(MakeTmpBootDir());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ui.unscripted, 0);
    EXPECT_TRUE(isRealDir(scratch.native("tmp/TESSBOOT")));
    EXPECT_TRUE(entriesOf(scratch.native("tmp/TESSBOOT")).isEmpty())
        << entriesOf(scratch.native("tmp/TESSBOOT")).join(", ").toStdString();
    EXPECT_EQ(permissions(scratch.native("tmp/TESSBOOT")), mode_t(0700));
}

TEST_F(BootDirs, MakeTmpBootDirRefusesALink)
{
    scratch.write("elsewhere/keep.txt", "keep");
    fs::permissions(scratch.native("elsewhere"), fs::perms(0755));
    // tmp\TESSBOOT is a link to a directory elsewhere; MakeTmpBootDir must fail with one box and
    // leave the link, the file behind it and the target's 0755 mode as they were.
    fs::create_directory_symlink(scratch.native("elsewhere"), scratch.native("tmp/TESSBOOT"));
    EXPECT_FALSE(MakeTmpBootDir());
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(fs::is_symlink(scratch.native("tmp/TESSBOOT")));
    EXPECT_EQ(fs::read_symlink(scratch.native("tmp/TESSBOOT")), scratch.native("elsewhere"));
    EXPECT_EQ(scratch.read("elsewhere/keep.txt"), QByteArray("keep"));
    EXPECT_EQ(permissions(scratch.native("elsewhere")), mode_t(0755));
}

// --- ClearBootDir ----------------------------------------------------------------

TEST_F(BootDirs, ClearBootDirRemovesFilesAndSubdirectories)
{
    BootDir = app + QStringLiteral("\\TESSBOOT");
    fillLeftover("app/TESSBOOT");
    scratch.write("app/keep.txt", "outside");
    // Only the boot directory's contents go; keep.txt beside it in app must stay.
    ClearBootDir();
    EXPECT_TRUE(isRealDir(scratch.native("app/TESSBOOT")));
    EXPECT_TRUE(entriesOf(scratch.native("app/TESSBOOT")).isEmpty())
        << entriesOf(scratch.native("app/TESSBOOT")).join(", ").toStdString();
    EXPECT_EQ(scratch.read("app/keep.txt"), QByteArray("outside"));
}

TEST_F(BootDirs, ClearBootDirLeavesALoneSubdirectory)
{
    BootDir = app + QStringLiteral("\\TESSBOOT");
    // Here the subdirectory is the only entry, and unlike the case above it and its file stay
    // after ClearBootDir.
    scratch.write("app/TESSBOOT/sub/inner.bin", "inner");
    ClearBootDir();
    EXPECT_EQ(entriesOf(scratch.native("app/TESSBOOT")), QStringList({"sub"}));
    EXPECT_EQ(scratch.read("app/TESSBOOT/sub/inner.bin"), QByteArray("inner"));
}

// --- RemoveTempDir / RestoreTempFiles ---------------------------------------------

TEST_F(BootDirs, RemoveTempDirDeletesItAndMovesIntoBootDir)
{
    BootDir = app + QStringLiteral("\\TESSBOOT");
    scratch.write("app/TESSBOOT/GAME.D88", "game");
    scratch.write("app/TESSBOOT/temp/a.cfg", "a");
    scratch.write("app/TESSBOOT/temp/B.INI", "b");
    // The working directory lies inside temp when it is removed; RemoveTempDir must move it to the
    // boot directory, compared in canonical form because the scratch path may pass through links.
    fs::current_path(scratch.native("app/TESSBOOT/temp"));
    // Files inside temp are not kept: only GAME.D88 remains in the boot directory afterwards.
    RemoveTempDir();
    EXPECT_FALSE(scratch.exists("app/TESSBOOT/temp"));
    EXPECT_EQ(entriesOf(scratch.native("app/TESSBOOT")), QStringList({"GAME.D88"}));
    EXPECT_EQ(fs::current_path(), fs::canonical(scratch.native("app/TESSBOOT")));
}

TEST_F(BootDirs, RestoreTempFilesMovesThemBack)
{
    BootDir = app + QStringLiteral("\\TESSBOOT");
    scratch.write("app/TESSBOOT/GAME.D88", "game");
    scratch.write("app/TESSBOOT/temp/m88.ini", "ini");
    scratch.write("app/TESSBOOT/temp/Key.Map", "map");
    // The files come back with the case of their names kept, and temp is gone afterwards.
    RestoreTempFiles();
    EXPECT_FALSE(scratch.exists("app/TESSBOOT/temp"));
    EXPECT_EQ(entriesOf(scratch.native("app/TESSBOOT")), QStringList({"GAME.D88", "Key.Map", "m88.ini"}));
    EXPECT_EQ(scratch.read("app/TESSBOOT/m88.ini"), QByteArray("ini"));
    EXPECT_EQ(scratch.read("app/TESSBOOT/Key.Map"), QByteArray("map"));
}

} // namespace

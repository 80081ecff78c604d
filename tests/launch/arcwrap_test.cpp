/*
 * Tests the archiver wrappers by putting a hook in place of the archiver entry. The hook records
 * which library was called, the command line exactly as sent in CP932, and the state of the output
 * buffer, and it returns a status the test chooses. The checks cover the exact command line for
 * each combination of Boolean flags and that the entry's status passes back unchanged. They also
 * check that the ByExt dispatchers choose the wrapper by the file's last extension in any letter
 * case and return -1 for anything else. An unavailable entry, a path that CP932 cannot encode and
 * a throwing entry must each give a stop box and -1. A second fixture runs without the hook and
 * packs and unpacks real files.
 */
#include "launch/arcwrap.h"

#include "platform/text.h"
#include "support/store_env.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using plat::ArchiverLib;

// Booleans use -1 for true and 0 for false; the last command-line case shows that any non-zero
// value is also taken as true.
constexpr int16_t True = -1;
constexpr int16_t False = 0;

QString u8(const char* s) { return QString::fromUtf8(s); }

// What an entry received.
struct Seen {
    // Which library the wrapper called.
    ArchiverLib lib;
    // The command line bytes as the entry got them.
    QByteArray cmdLine;
    // Length of the output buffer the wrapper passed.
    uint32_t size = 0;
    // True when every byte of the buffer was zero at the moment of the call, before anything wrote
    // to it.
    bool bufferBlank = false;
};

class ArcWrapTest : public StoreEnv {
protected:
    void SetUp() override
    {
        StoreEnv::SetUp();
        // Records each call and returns the fixture's status, so a test can change status and see
        // whether the wrapper hands it back unchanged.
        SetArcEntryHook([this](ArchiverLib lib, void*, const QByteArray& cmdLine, char* output, uint32_t size) {
            seen.push_back({lib, cmdLine, size, std::all_of(output, output + size, [](char c) { return c == 0; })});
            return status;
        });
    }
    void TearDown() override
    {
        // Removes the hook and marks all four libraries available again, because the failure test
        // turns them off one at a time.
        SetArcEntryHook({});
        for (ArchiverLib lib : {ArchiverLib::Unlha, ArchiverLib::Zip, ArchiverLib::UnZip, ArchiverLib::Cab})
            plat::setArchiverAvailable(lib, true);
        StoreEnv::TearDown();
    }

    std::vector<Seen> seen;
    int status = 0;
};

TEST_F(ArcWrapTest, EachWrapperSendsItsCommandLine)
{
    const QString lzh = QStringLiteral("Z:\\ゲーム\\a.lzh"), zip = QStringLiteral("Z:\\ゲーム\\a.zip"),
                  cab = QStringLiteral("Z:\\ゲーム\\a.cab"), dir = QStringLiteral("Z:\\tmp\\TESSBOOT");
    const QString name = u8("表.D88");
    struct Case {
        std::function<int()> call;
        ArchiverLib lib;
        const char* line;  // UTF-8 here, Shift-JIS on the way
    } cases[] = {
        {[&] { return ArcLzh(nullptr, lzh, dir, True); }, ArchiverLib::Unlha, R"(a "Z:\ゲーム\a.lzh" "Z:\tmp\TESSBOOT\*.*")"},
        {[&] { return ArcLzh(nullptr, lzh, dir, False); }, ArchiverLib::Unlha, R"(a "Z:\ゲーム\a.lzh" "Z:\tmp\TESSBOOT\*.*" -n)"},
        {[&] { return ArcZip(nullptr, zip, dir, True); }, ArchiverLib::Zip, R"(-j "Z:\ゲーム\a.zip" "Z:\tmp\TESSBOOT\*.*")"},
        {[&] { return ArcZip(nullptr, zip, dir, False); }, ArchiverLib::Zip, R"(-j -q "Z:\ゲーム\a.zip" "Z:\tmp\TESSBOOT\*.*")"},
        {[&] { return ArcCab(nullptr, cab, dir, True); }, ArchiverLib::Cab, R"(-a "Z:\ゲーム\a.cab" "Z:\tmp\TESSBOOT\" *.*)"},
        {[&] { return ArcCab(nullptr, cab, dir, False); }, ArchiverLib::Cab, R"(-a -i "Z:\ゲーム\a.cab" "Z:\tmp\TESSBOOT\" *.*)"},

        {[&] { return MeltLzh(nullptr, lzh, dir, name, True, False); }, ArchiverLib::Unlha,
         R"(e "Z:\ゲーム\a.lzh" "Z:\tmp\TESSBOOT\" "表.D88" -n -y)"},
        {[&] { return MeltLzh(nullptr, lzh, dir, name, True, True); }, ArchiverLib::Unlha,
         R"(e "Z:\ゲーム\a.lzh" "Z:\tmp\TESSBOOT\" "表.D88" -y)"},
        {[&] { return MeltLzh(nullptr, lzh, dir, QString(), False, False); }, ArchiverLib::Unlha,
         R"(e "Z:\ゲーム\a.lzh" "Z:\tmp\TESSBOOT\" -n)"},
        {[&] { return MeltLzh(nullptr, lzh, dir, QString(), False, True); }, ArchiverLib::Unlha,
         R"(e "Z:\ゲーム\a.lzh" "Z:\tmp\TESSBOOT\")"},

        {[&] { return MeltZip(nullptr, zip, dir, name, True, True); }, ArchiverLib::UnZip,
         R"(-x -o "Z:\ゲーム\a.zip" "Z:\tmp\TESSBOOT\" "*表.D88")"},
        {[&] { return MeltZip(nullptr, zip, dir, name, True, False); }, ArchiverLib::UnZip,
         R"(-x -o --i "Z:\ゲーム\a.zip" "Z:\tmp\TESSBOOT\" "*表.D88")"},
        {[&] { return MeltZip(nullptr, zip, dir, QString(), False, False); }, ArchiverLib::UnZip,
         R"(-x --i "Z:\ゲーム\a.zip" "Z:\tmp\TESSBOOT\")"},
        {[&] { return MeltZip(nullptr, zip, dir, QString(), False, True); }, ArchiverLib::UnZip,
         R"(-x "Z:\ゲーム\a.zip" "Z:\tmp\TESSBOOT\")"},

        {[&] { return MeltCab(nullptr, cab, dir, name, True, True); }, ArchiverLib::Cab,
         R"(-x -o "Z:\ゲーム\a.cab" "Z:\tmp\TESSBOOT\" "*表.D88")"},
        {[&] { return MeltCab(nullptr, cab, dir, name, False, False); }, ArchiverLib::Cab,
         R"(-x -i "Z:\ゲーム\a.cab" "Z:\tmp\TESSBOOT\" "*表.D88")"},
        {[&] { return MeltCab(nullptr, cab, dir, QString(), False, False); }, ArchiverLib::Cab,
         R"(-x -i "Z:\ゲーム\a.cab" "Z:\tmp\TESSBOOT\" *.*)"},
        {[&] { return MeltCab(nullptr, cab, dir, QString(), True, True); }, ArchiverLib::Cab,
         R"(-x -o "Z:\ゲーム\a.cab" "Z:\tmp\TESSBOOT\" *.*)"},
        // Any non-zero Boolean counts as true.
        {[&] { return MeltCab(nullptr, cab, dir, QString(), 1, 1); }, ArchiverLib::Cab,
         R"(-x -o "Z:\ゲーム\a.cab" "Z:\tmp\TESSBOOT\" *.*)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        seen.clear();
        // Reset for each case because the previous iteration left it at 11.
        status = 0;
        EXPECT_EQ(c.call(), 0);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].lib, c.lib);
        // The expected line is converted from UTF-8 to CP932 so the comparison is byte for byte,
        // as the entry receives it.
        EXPECT_EQ(seen[0].cmdLine, plat::toCp932(u8(c.line)).value());
        // Every wrapper gives the entry a 1024-byte output buffer that starts zeroed.
        EXPECT_EQ(seen[0].size, 1024u);
        EXPECT_TRUE(seen[0].bufferBlank);
        // The entry's status comes back unchanged and is not reported.
        status = 11;
        EXPECT_EQ(c.call(), 11);
    }
    // Neither success nor a non-zero status from the entry produces a message box.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ArcWrapTest, DispatchersChooseByTheExtensionInUpperCase)
{
    const QString dir = QStringLiteral("Z:\\boot");
    struct Case {
        std::function<int()> call;
        int result;
        // nullopt together with result -1 means the dispatcher must not call any entry.
        std::optional<ArchiverLib> lib;
        const char* line;
    } cases[] = {
        {[&] { return MeltByExt(nullptr, QStringLiteral("Z:\\g\\a.LZH"), dir, QStringLiteral("DISK.D88"), True, False); }, 0,
         ArchiverLib::Unlha, R"(e "Z:\g\a.LZH" "Z:\boot\" "DISK.D88" -n -y)"},
        {[&] { return MeltByExt(nullptr, QStringLiteral("Z:\\g\\a.zip"), dir, QString(), True, True); }, 0,
         ArchiverLib::UnZip, R"(-x -o "Z:\g\a.zip" "Z:\boot\")"},
        {[&] { return MeltByExt(nullptr, QStringLiteral("Z:\\g\\a.Cab"), dir, QString(), False, True); }, 0,
         ArchiverLib::Cab, R"(-x "Z:\g\a.Cab" "Z:\boot\" *.*)"},
        {[&] { return ArcByExt(nullptr, QStringLiteral("Z:\\g\\a.Lzh"), dir, True); }, 0, ArchiverLib::Unlha,
         R"(a "Z:\g\a.Lzh" "Z:\boot\*.*")"},
        {[&] { return ArcByExt(nullptr, QStringLiteral("Z:\\g\\a.ZIP"), dir, False); }, 0, ArchiverLib::Zip,
         R"(-j -q "Z:\g\a.ZIP" "Z:\boot\*.*")"},
        {[&] { return ArcByExt(nullptr, QStringLiteral("Z:\\g\\a.cab"), dir, True); }, 0, ArchiverLib::Cab,
         R"(-a "Z:\g\a.cab" "Z:\boot\" *.*)"},
        {[&] { return ArcByExt(nullptr, QStringLiteral("Z:\\g\\a.D88"), dir, True); }, -1, std::nullopt, ""},
        {[&] { return MeltByExt(nullptr, QStringLiteral("Z:\\g\\a.D88"), dir, QString(), True, True); }, -1, std::nullopt, ""},
        {[&] { return MeltByExt(nullptr, QStringLiteral("Z:\\g.zip\\a"), dir, QString(), True, True); }, -1, std::nullopt, ""},
        {[&] { return ArcByExt(nullptr, QStringLiteral("Z:\\g\\lzh"), dir, True); }, -1, std::nullopt, ""},
        {[&] { return ArcByExt(nullptr, QStringLiteral("Z:\\g\\a.lzh.bak"), dir, True); }, -1, std::nullopt, ""},
    };
    // The refused paths are: D88, which is not an archive extension; g.zip\a, where .zip belongs
    // to the directory; lzh with no dot; and a.lzh.bak, where only the last extension counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        seen.clear();
        EXPECT_EQ(c.call(), c.result);
        if (c.lib) {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].lib, *c.lib);
            EXPECT_EQ(seen[0].cmdLine, plat::toCp932(u8(c.line)).value());
        } else {
            // A refused path must not reach any entry, and it shows no box either (checked after
            // the loop).
            EXPECT_TRUE(seen.empty());
        }
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ArcWrapTest, AnEntryThatCannotBeCalledGivesTheMessageAndMinusOne)
{
    const QString dir = QStringLiteral("Z:\\boot");
    struct Case {
        ArchiverLib lib;
        std::function<int(const QString& archive)> call;
        const char* ext;
        const char* text;
        const char* title;
    } cases[] = {
        {ArchiverLib::Unlha, [&](const QString& a) { return ArcLzh(nullptr, a, dir, True); }, "lzh", "LZH圧縮に失敗しました。", "圧縮エラー"},
        {ArchiverLib::Zip, [&](const QString& a) { return ArcZip(nullptr, a, dir, True); }, "zip", "ZIP圧縮に失敗しました。", "圧縮エラー"},
        {ArchiverLib::Cab, [&](const QString& a) { return ArcCab(nullptr, a, dir, True); }, "cab", "CAB圧縮に失敗しました。", "圧縮エラー"},
        {ArchiverLib::Unlha, [&](const QString& a) { return MeltLzh(nullptr, a, dir, QString(), True, True); }, "lzh",
         "LZH解凍に失敗しました。", "解凍エラー"},
        {ArchiverLib::UnZip, [&](const QString& a) { return MeltZip(nullptr, a, dir, QString(), True, True); }, "zip",
         "ZIP解凍に失敗しました。", "解凍エラー"},
        {ArchiverLib::Cab, [&](const QString& a) { return MeltCab(nullptr, a, dir, QString(), True, True); }, "cab",
         "CAB解凍に失敗しました。", "解凍エラー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString archive = QStringLiteral("Z:\\g\\a.") + QString::fromLatin1(c.ext);
        // Expects exactly one stop box with an OK button and no entry call. It then clears both
        // the boxes and the calls, so the next check starts empty.
        auto expectBox = [&] {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, u8(c.text));
            EXPECT_EQ(ui.boxes[0].title, u8(c.title));
            EXPECT_EQ(ui.boxes[0].icon(), plat::MB_ICONSTOP);
            EXPECT_EQ(ui.boxes[0].buttons(), plat::MB_OK);
            EXPECT_TRUE(seen.empty());
            ui.clear();
            seen.clear();
        };

        // The entry is not there.
        plat::setArchiverAvailable(c.lib, false);
        // With the library marked unavailable, the wrapper must give -1 and its own message.
        EXPECT_EQ(c.call(archive), -1);
        expectBox();
        // Restored before the next check so that only the unencodable path can cause that failure.
        plat::setArchiverAvailable(c.lib, true);

        // A path that Shift-JIS cannot carry cannot reach the entry.
        EXPECT_EQ(c.call(QStringLiteral("Z:\\g\\") + u8("한국.") + QString::fromLatin1(c.ext)), -1);
        // The Hangul characters have no CP932 form, so the conversion fails before the entry is
        // reached.
        expectBox();
    }

    // The call itself fails.
    SetArcEntryHook([](ArchiverLib, void*, const QByteArray&, char*, uint32_t) -> int { throw std::runtime_error("gone"); });
    // An exception from the entry gives the same -1 and box as an entry that cannot be called.
    EXPECT_EQ(MeltZip(nullptr, QStringLiteral("Z:\\g\\a.zip"), dir, QString(), True, True), -1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, u8("ZIP解凍に失敗しました。"));
}

// Without the stand-in: the wrappers' command lines do what the callers need
// from the real entries.
class ArcWrapRealTest : public StoreEnv {
protected:
    // Restores UnZip, which the zip test below turns off.
    void TearDown() override
    {
        plat::setArchiverAvailable(ArchiverLib::UnZip, true);
        StoreEnv::TearDown();
    }
};

TEST_F(ArcWrapRealTest, PackAndUnpackThroughTheDispatchers)
{
    // The extensions are spelled in mixed case so that the real runs also go through the
    // dispatchers' case handling.
    for (const char* ext : {"Lzh", "zip", "CAB"}) {
        SCOPED_TRACE(ext);
        const QString e = QString::fromLatin1(ext);
        // Each extension gets its own tree, so the archives and outputs of different rounds do not
        // mix.
        scratch.write(e + QStringLiteral("/boot/") + u8("ゲーム.D88"), "disk one");
        scratch.write(e + QStringLiteral("/boot/README.TXT"), "read me");
        scratch.mkdir(e + QStringLiteral("/all"));
        scratch.mkdir(e + QStringLiteral("/one"));
        const QString archive = scratch.win(e + QStringLiteral("/game.") + e);

        ASSERT_EQ(ArcByExt(nullptr, archive, scratch.win(e + QStringLiteral("/boot")), True), 0);
        EXPECT_EQ(MeltByExt(nullptr, archive, scratch.win(e + QStringLiteral("/all")), QString(), True, True), 0);
        // Unpacking everything brings back both files, including the non-ASCII name, with the
        // contents unchanged.
        EXPECT_EQ(entriesOf(scratch.native(e + QStringLiteral("/all"))), (QStringList{QStringLiteral("README.TXT"), u8("ゲーム.D88")}));
        EXPECT_EQ(scratch.read(e + QStringLiteral("/all/") + u8("ゲーム.D88")), QByteArray("disk one"));

        // The name is asked for in lower case while the archive stores README.TXT, and only that
        // one file must come out.
        EXPECT_EQ(MeltByExt(nullptr, archive, scratch.win(e + QStringLiteral("/one")), QStringLiteral("readme.txt"), True, False), 0);
        EXPECT_EQ(entriesOf(scratch.native(e + QStringLiteral("/one"))), QStringList{QStringLiteral("README.TXT")});
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ArcWrapRealTest, PackingZipWorksWithoutTheUnpacker)
{
    scratch.write(QStringLiteral("boot/A.D88"), "a");
    // Only UnZip is turned off. Unpacking a zip fails with a box, but packing still works because
    // it goes through Zip.
    plat::setArchiverAvailable(ArchiverLib::UnZip, false);
    const QString archive = scratch.win(QStringLiteral("a.zip"));
    EXPECT_EQ(MeltZip(nullptr, archive, scratch.win(QStringLiteral("boot")), QString(), True, True), -1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, u8("ZIP解凍に失敗しました。"));
    EXPECT_EQ(ArcZip(nullptr, archive, scratch.win(QStringLiteral("boot")), True), 0);
    EXPECT_TRUE(scratch.exists(QStringLiteral("a.zip")));
    // Packing added no second box.
    EXPECT_EQ(ui.boxes.size(), 1u);
}

} // namespace

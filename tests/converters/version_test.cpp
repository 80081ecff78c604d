// The version check of a file slot: the five states with their labels and
// texts, for PIVRAN01/02 slots and for REVAMPER's two files.
#include "converters/version.h"
#include "conversion_oracle.h"
#include "support/store_env.h"

namespace {

// Mimics what ReadFileHeader hands on: an existing file with at most its first 24 bytes and no
// error text, so trailing bytes such as "rest" never reach the check.
FileHeader present(const QByteArray& bytes) { return FileHeader{true, bytes.first(std::min<qsizetype>(24, bytes.size())), QString()}; }
const FileHeader kMissing{false, std::nullopt, QString()};
// The file exists but cannot be read; its error text is appended to the slot's own message, as the
// last list case expects.
const FileHeader kUnreadable{true, std::nullopt, QStringLiteral("ファイルを読み込む権限がありません。")};

} // namespace

// Every slot here takes 0.15 as old and 0.16 as current. A header with the slot's own name gives
// Current, Convertible or OldOrBeta by its version and is labelled with that version; other bytes,
// including another list's header or nothing at all, give Foreign labelled NG!!.
TEST(VersionCheck, ListConverterSlots)
{
    struct Case {
        const char* file;
        const char* ext;
        FileHeader header;
        SlotState state;
        const char* label;
        const char* comment;
    } cases[] = {
        {"TESSARO.CFG", "CFG", kMissing, SlotState::Missing, "存在せず", "TESSARO.CFGがないためコンバートできません。"},
        {"TESSARO.CFG", "CFG", present(oracle::header("TESSARO.CFG", "0.16")), SlotState::Current, "0.16", "コンバート不要です。"},
        {"TESSARO.CFG", "CFG", present(oracle::header("TESSARO.CFG", "0.15") + "rest"), SlotState::Convertible, "0.15",
         "コンバートできます。"},
        {"TESSARO.LST", "LST", present(oracle::header("TESSARO.LST", "0.11")), SlotState::OldOrBeta, "0.11",
         "TESSARO.LSTが古すぎるかBeta版のものです。"},
        {"TESSARO.LFM", "LFM", present(oracle::header("TESSARO.LFM", "b.99")), SlotState::OldOrBeta, "b.99",
         "TESSARO.LFMが古すぎるかBeta版のものです。"},
        {"TESSARO.LX1", "LX1", present(QByteArray(24, 'x')), SlotState::Foreign, "NG!!", "TESSAROで使用するLX1ではありません。"},
        // Another list's header is foreign too.
        {"TESSARO.LX1", "LX1", present(oracle::header("TESSARO.LST", "0.15")), SlotState::Foreign, "NG!!",
         "TESSAROで使用するLX1ではありません。"},
        {"TESSARO.LFM", "LFM", present(QByteArray()), SlotState::Foreign, "NG!!", "TESSAROで使用するLFMではありません。"},
        // A header cut short after the name and " Version ": the version is
        // as much of its four characters as the file holds.
        {"TESSARO.LST", "LST", present("TESSARO.LST Version "), SlotState::OldOrBeta, "",
         "TESSARO.LSTが古すぎるかBeta版のものです。"},
        {"TESSARO.LFM", "LFM", present("TESSARO.LFM Version 0"), SlotState::OldOrBeta, "0",
         "TESSARO.LFMが古すぎるかBeta版のものです。"},
        {"TESSARO.LX1", "LX1", present("TESSARO.LX1 Version 0."), SlotState::OldOrBeta, "0.",
         "TESSARO.LX1が古すぎるかBeta版のものです。"},
        {"TESSARO.CFG", "CFG", present("TESSARO.CFG Version 0.1"), SlotState::OldOrBeta, "0.1",
         "TESSARO.CFGが古すぎるかBeta版のものです。"},
        // Even the accepted version, cut short, is no convertible header.
        {"TESSARO.LST", "LST", present("TESSARO.LST Version 0.1"), SlotState::OldOrBeta, "0.1",
         "TESSARO.LSTが古すぎるかBeta版のものです。"},
        {"TESSARO.LST", "LST", present("TESSARO.LST Versio"), SlotState::Foreign, "NG!!",
         "TESSAROで使用するLSTではありません。"},
        {"TESSARO.LST", "LST", kUnreadable, SlotState::Unreadable, "NG!!",
         "TESSARO.LSTを読み込めません。ファイルを読み込む権限がありません。"},
    };
    // Worked: "TESSARO.LST" plus " Version " is 20 characters and the four version characters fill
    // the 24; "TESSARO.LST Versio" stops at 18, before the version, and is Foreign, while
    // "TESSARO.LST Version 0.1" reaches it and is OldOrBeta labelled 0.1, even though 0.15 is
    // accepted.
    for (const Case& c : cases) {
        const SlotDef def = StandardSlot(QLatin1String(c.file), QLatin1String(c.ext), QStringLiteral("0.15"),
                                           QStringLiteral("0.16"));
        const SlotCheck r = CheckSlotVersion(def, c.header);
        EXPECT_EQ(r.state, c.state) << c.file << " " << c.comment;
        EXPECT_EQ(r.oldLabel, QString::fromUtf8(c.label)) << c.comment;
        EXPECT_EQ(r.comment, QString::fromUtf8(c.comment));
        // convertible() must be true for the Convertible state alone, which the one Convertible
        // case and the fourteen others check in both directions.
        EXPECT_EQ(r.convertible(), c.state == SlotState::Convertible);
    }
}

TEST(VersionCheck, Revamper)
{
    struct Case {
        bool list;
        FileHeader header;
        SlotState state;
        const char* label;
        const char* comment;
    } cases[] = {
        {false, kMissing, SlotState::Missing, "存在せず", "CFGがないためアップデートできません"},
        {false, present(oracle::header("TESSARO.CFG", "0.12")), SlotState::Current, "0.12", "アップデートの必要なし(Updateしません)"},
        {false, present(oracle::header("TESSARO.CFG", "0.10")), SlotState::Convertible, "0.10", "アップデートを行ってください"},
        {false, present(oracle::header("TESSARO.CFG", "0.11")), SlotState::Convertible, "0.11", "アップデートを行ってください"},
        // Only the last four characters count.
        {false, present("ANYTHING AT ALL....0.11"), SlotState::Convertible, "0.11", "アップデートを行ってください"},
        {false, present(oracle::header("TESSARO.CFG", "0.15")), SlotState::Foreign, "不正", "ファイルが不正です"},
        {true, kMissing, SlotState::Missing, "存在せず", "LSTがないためアップデートできません"},
        {true, present(QByteArray()), SlotState::Convertible, "0.10", "アップデートを行ってください"},
        {true, present(Bytes::cp932("ソーサリアン 0.12 and more")), SlotState::Convertible, "0.10", "アップデートを行ってください"},
        {true, present(oracle::header("TESSARO.LST", "0.11")), SlotState::Convertible, "0.11", "アップデートを行ってください"},
        {true, present(oracle::header("TESSARO.LST", "0.12")), SlotState::Current, "0.12", "アップデートの必要なし(Updateしません)"},
        {true, present(oracle::header("TESSARO.LST", "0.10")), SlotState::Foreign, "不正", "ファイルが不正です"},
        {true, present(oracle::header("TESSARO.LST", "0.16")), SlotState::Foreign, "不正", "ファイルが不正です"},
    };
    for (const Case& c : cases) {
        const SlotCheck r = c.list ? CheckRevamperLst(c.header) : CheckRevamperCfg(c.header);
        EXPECT_EQ(r.state, c.state) << c.comment << " " << c.label;
        EXPECT_EQ(r.oldLabel, QString::fromUtf8(c.label)) << c.comment;
        EXPECT_EQ(r.comment, QString::fromUtf8(c.comment)) << c.label;
    }
}

// scratch writes under app/, and app names the same directory as a backslash path, which is how
// the reads below reach the files.
class ReadHeaderTest : public StoreEnv {};

TEST_F(ReadHeaderTest, ReadsAtMost24Bytes)
{
    // The 2000 extra bytes show the read stops at 24, and the lower-case name in the read must
    // still find LONG.LST.
    scratch.write(QStringLiteral("app/LONG.LST"), oracle::header("TESSARO.LST", "0.15") + QByteArray(2000, 'r'));
    // A file shorter than 24 bytes comes back whole rather than failing.
    scratch.write(QStringLiteral("app/SHORT.LST"), "TESS");
    scratch.mkdir(QStringLiteral("app/DIR.LST"));
    FileHeader h = ReadFileHeader(app + QStringLiteral("\\long.lst"));
    EXPECT_TRUE(h.exists);
    EXPECT_EQ(h.bytes, oracle::header("TESSARO.LST", "0.15"));
    h = ReadFileHeader(app + QStringLiteral("\\SHORT.LST"));
    EXPECT_EQ(h.bytes, QByteArray("TESS"));
    EXPECT_FALSE(ReadFileHeader(app + QStringLiteral("\\NONE.LST")).exists);
    // A directory of that name is no file.
    EXPECT_FALSE(ReadFileHeader(app + QStringLiteral("\\DIR.LST")).exists);
}

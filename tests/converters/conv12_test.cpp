// From 0.10 and 0.11 to 0.12: the two PC-88 block steps, the configuration
// and the title list, byte for byte and by their rules.
#include "converters/conv12.h"
#include "conv_testing.h"
#include "conversion_oracle.h"
#include "size_cases.h"

#include <gtest/gtest.h>

namespace {

QByteArray cfg(const char* version, std::uint32_t seed)
{
    const bool v10 = QByteArray(version) == "0.10";
    Bytes c(noise(v10 ? 1508 : 1797, seed));
    c.raw(0, 24, oracle::header("TESSARO.CFG", version));
    // The second text starts and ends with blanks, so the Configuration test can check that this
    // field is copied raw rather than trimmed.
    c.text(24, 128, "C:\\OLD0").text(152, 128, " C:\\SAVE\\P88 ").text(536, 128, "C:\\ソ\\SCR");
    return c.b;
}

// Builds a 0.10 title list, which has no header: `count` records of 923 bytes, each seeded with
// seed + i, followed by `extra` bytes of 'z' that make no whole record.
QByteArray lst10(int count, std::uint32_t seed, int extra = 0)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        Bytes r(noise(923, seed + std::uint32_t(i)));
        r.text(0, 72, " X").text(72, 12, "ADV").text(84, 20, "  エニックス").text(104, 210, "コメント\r\n二行目  ");
        r.text(314, 32, "").text(346, 128, "C:\\GAME\\表.D88").text(474, 128, "").text(604, 128, "C:\\SCR\\A.PNG");
        // Only the first record gets the value 4 at this offset. TitleLists reads that record back
        // and expects M88Val[4] to be 3.
        if (i == 0)
            r.u8(732 + 94 + 4, 4);
        out += r.b;
    }
    return out + QByteArray(extra, 'z');
}

// Builds a 0.11 title list: a 24-byte header, then `count` records of 936 bytes made from noise,
// with a few texts written in.
QByteArray lst11(int count, std::uint32_t seed)
{
    QByteArray out = oracle::header("TESSARO.LST", "0.11");
    for (int i = 0; i < count; ++i) {
        Bytes r(noise(936, seed + std::uint32_t(i)));
        r.text(0, 72, "ソーサリアン").text(72, 12, "RPG").text(84, 20, "日本ファルコム");
        r.text(346, 128, "SORC.D88").text(604, 128, "");
        out += r.b;
    }
    return out;
}

} // namespace

// Runs 40 seeds through each step, 0.10 to 0.11 and 0.11 to 0.12, and compares every output byte
// with the oracle. The output records start cleared, so bytes that a conversion leaves alone have
// contents the oracle can predict.
TEST(Conv12, Pc88BlocksByteForByte)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Bytes old10(noise(191, seed));
        // On odd seeds the value 4 is written at byte 98. This makes sure the value shows up at
        // that byte on half the runs, whatever the noise holds.
        if (seed % 2)
            old10.u8(94 + 4, 4);
        EmuOpt88Rec11 mid = ClearedRecord<EmuOpt88Rec11>();
        Conv88Opt11(fromBytes<EmuOpt88Rec10>(old10.b), mid);
        EXPECT_EQ(RecordToBytes(mid), oracle::opt88_10to11(old10.b)) << seed;

        Bytes old11(noise(204, seed + 50));
        if (seed % 2)
            old11.u8(94 + 4, 4);
        EmuOpt88Rec12 n = ClearedRecord<EmuOpt88Rec12>();
        Conv88Opt12(fromBytes<EmuOpt88Rec11>(old11.b), n);
        EXPECT_EQ(RecordToBytes(n), oracle::opt88_11to12(old11.b)) << seed;
        // Whatever the noise holds, DefEmuRun always comes out 0 and M88Flags[1] comes out 1.
        EXPECT_EQ(n.DefEmuRun, 0);
        EXPECT_EQ(n.M88Flags[1], 1);
    }
    // The sampling rate: 4 becomes 3, 2 stays.
    for (const auto& [old, now] : {std::pair{4, 3}, {2, 2}, {3, 3}}) {
        // Chains both steps from a cleared 0.10 block. The value 3 is included to show that only 4
        // is remapped. M88Flag2[5] is expected to stay at the cleared value.
        EmuOpt88Rec10 o = ClearedRecord<EmuOpt88Rec10>();
        o.M88Val[4] = u8(old);
        EmuOpt88Rec11 mid = ClearedRecord<EmuOpt88Rec11>();
        Conv88Opt11(o, mid);
        EmuOpt88Rec12 n = ClearedRecord<EmuOpt88Rec12>();
        Conv88Opt12(mid, n);
        EXPECT_EQ(n.M88Val[4], now);
        EXPECT_EQ(n.M88Flag2[5], 0);
    }
}

TEST(Conv12, Configuration)
{
    for (const char* version : {"0.10", "0.11"}) {
        for (std::uint32_t seed = 1; seed <= 4; ++seed) {
            const QByteArray old = cfg(version, seed);
            const Converted c = ConvertCfgTo12(old);
            ASSERT_TRUE(c.ok()) << c.error.toStdString();
            EXPECT_EQ(c.bytes, oracle::cfgTo12(old)) << version << " " << seed;
            EXPECT_EQ(c.oldVersion, QLatin1String(version));
            const CfgRec12 n = fromBytes<CfgRec12>(c.bytes);
            EXPECT_EQ(n.DefEmuOpt88.DefEmuRun, 0);
            // Copied raw: the blanks around the text stay.
            EXPECT_EQ(n.Base.P88SaveDir.raw().first(14), QByteArray(" C:\\SAVE\\P88  "));
            // These three order-table entries come out as 5, 3 and 4 for both versions and every
            // seed. The 0.11 case below shows they are overwritten, not copied.
            EXPECT_EQ(n.Ext11.orderTable(0, 4), 5);
            EXPECT_EQ(n.Ext11.orderTable(1, 2), 3);
            EXPECT_EQ(n.Ext11.orderTable(2, 3), 4);
            // The 0.12 field Old12Dir0 does not exist in the older versions. It comes out as 128
            // blanks.
            EXPECT_EQ(n.Ext12.Old12Dir0.raw(), QByteArray(128, ' '));
        }
    }
    // 0.11 keeps its own order table but for the three numbers, and its number.
    Bytes v11(cfg("0.11", 9));
    // Fills the 15 bytes from 1578 with 40 to 54, and writes -77 as an i32 at 1574. orderTable(2,
    // 4) then reads byte 1578 + 14, because 2 × 5 + 4 = 14, so the table is read row by row with
    // five entries per row.
    for (int k = 0; k < 15; ++k)
        v11.u8(1578 + k, 40 + k);
    v11.i32(1574, -77);
    const CfgRec12 n = fromBytes<CfgRec12>(ConvertCfgTo12(v11.b).bytes);
    EXPECT_EQ(n.Ext11.OldLong11, -77);
    EXPECT_EQ(n.Ext11.orderTable(0, 0), 40);
    EXPECT_EQ(n.Ext11.orderTable(2, 4), 40 + 2 + 12);
    // The input here was 47, but the result is still 3, because this is one of the three
    // overwritten entries.
    EXPECT_EQ(n.Ext11.orderTable(1, 2), 3);
    // A header that only ends in "0.11" counts as 0.11.
    Bytes odd(cfg("0.11", 3));
    // Overwrites the first 20 header bytes with unrelated text and keeps "0.11" in bytes 20 to 23.
    // Only the ending of the header decides acceptance.
    odd.raw(0, 20, "SOMETHING ELSE 0.11");
    odd.raw(20, 4, "0.11");
    EXPECT_TRUE(ConvertCfgTo12(odd.b).ok());
}

// A configuration longer than its record converts its record; a shorter one
// converts with the cleared record's zeros and blanks for what is missing.
TEST(Conv12, ConfigurationsOfAnotherSize)
{
    // Each size case gives a name, the file, the record the converter should end up reading, the
    // bytes dropped and the bytes missing. For example, 1797 − 1600 = 197 bytes are missing, 1508
    // − 600 = 908 are missing, and 1797 − 24 = 1773 are missing.
    const QByteArray v10 = cfg("0.10", 1);
    const QByteArray v11 = cfg("0.11", 2);
    ExpectSizeCases(
        {
            {"0.10 with 289 bytes more", v10 + QByteArray(289, ' '), v10, 289, 0},
            {"0.11 cut in its option block", v11.first(1600), completedRecord<CfgRec11>(v11.first(1600)), 0, 197},
            {"0.10 cut inside a directory text", v10.first(600), completedRecord<CfgRec10>(v10.first(600)), 0, 908},
            {"0.11 header alone", v11.first(24), completedRecord<CfgRec11>(v11.first(24)), 0, 1773},
        },
        ConvertCfgTo12, [](QByteArrayView r) { return oracle::cfgTo12(r); });
}

TEST(Conv12, ConfigurationRefusals)
{
    struct Case {
        const char* name;
        QByteArray file;
        const char* says;
    } cases[] = {
        {"a 0.12 file", Bytes(cfg("0.11", 1)).raw(20, 4, "0.12").b, "0.10・0.11のファイルではなく"},
    };
    for (const Case& c : cases) {
        const Converted r = ConvertCfgTo12(c.file);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.says))) << c.name << ": " << r.error.toStdString();
    }
}

TEST(Conv12, TitleLists)
{
    struct Case {
        const char* name;
        QByteArray file;
        int titles;
        const char* version;
        qsizetype dropped; // the trailing fragment, not converted
    } cases[] = {
        {"0.10, three titles", lst10(3, 1), 3, "0.10", 0},
        {"0.10, empty file", QByteArray(), 0, "0.10", 0},
        {"0.11, two titles", lst11(2, 5), 2, "0.11", 0},
        {"0.11, header only", lst11(0, 5), 0, "0.11", 0},
        {"0.10, two titles and 100 bytes", lst10(2, 1, 100), 2, "0.10", 100},
        {"0.10, 500 bytes and no whole title", lst10(0, 1, 500), 0, "0.10", 500},
        {"0.11, one title and 3 bytes", lst11(1, 1) + "abc", 1, "0.11", 3},
        {"0.11, two titles and 935 bytes", lst11(3, 7).chopped(1), 2, "0.11", 935},
    };
    // Every list converts even when a fragment trails it. For example, three 0.11 titles minus one
    // byte leave 2 whole titles and 936 − 1 = 935 dropped bytes. A 0.10 file of 500 bytes holds no
    // whole 923-byte record, so all 500 bytes are dropped.
    for (const Case& c : cases) {
        const Converted r = ConvertLstTo12(c.file);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.bytes, oracle::lstTo12(c.file)) << c.name;
        // The output always starts with a 24-byte header, even for 0.10 input, which has none.
        // Each title becomes a 983-byte record.
        EXPECT_EQ(r.bytes.size(), 24 + c.titles * 983) << c.name;
        EXPECT_EQ(r.oldVersion, QLatin1String(c.version));
        EXPECT_EQ(r.dropped, c.dropped) << c.name;
        EXPECT_EQ(r.missing, 0) << c.name;
        EXPECT_FALSE(r.oneRecord) << c.name;
    }
    // Skips the new 24-byte header to read the first converted title.
    const LstRec12 n = fromBytes<LstRec12>(ConvertLstTo12(lst10(1, 1)).bytes.sliced(24));
    // The leading blank of " X" is gone and the title is padded with blanks to 72 bytes. "ADV"
    // moves from a 12-byte field into a 20-byte one.
    EXPECT_EQ(n.Title.raw(), QByteArray("X") + QByteArray(71, ' '));
    EXPECT_EQ(n.Genre.raw(), QByteArray("ADV") + QByteArray(17, ' '));
    EXPECT_EQ(n.Maker.str(), QString::fromUtf8("エニックス"));
    EXPECT_EQ(n.Comment.str(), QString::fromUtf8("コメント\r\n二行目"));
    EXPECT_EQ(n.JituFile.str(), QString::fromUtf8("C:\\GAME\\表.D88"));
    EXPECT_EQ(n.EmuOpt88.DefEmuRun, 0);
    // This is the value 4 planted in the first record, remapped to 3 just as in the block tests.
    EXPECT_EQ(n.EmuOpt88.M88Val[4], 3);
}

TEST(Conv12, TitleListRefusals)
{
    struct Case {
        const char* name;
        QByteArray file;
        const char* says;
    } cases[] = {
        {"a list of 0.12", oracle::header("TESSARO.LST", "0.12"), "0.10・0.11のファイルではなく"},
    };
    for (const Case& c : cases) {
        const Converted r = ConvertLstTo12(c.file);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.says))) << c.name << ": " << r.error.toStdString();
    }
}

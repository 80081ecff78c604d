// From 0.15 to 0.16: the three option record conversions (byte for byte
// against the old and new records' own offsets, and their special values), the
// converter's own blocks, the configuration and the three lists.
#include "converters/conv16.h"
#include "conv_testing.h"
#include "conversion_oracle.h"
#include "size_cases.h"
#include "store/emuoptdefaults.h"

#include <gtest/gtest.h>

namespace {

// Starts from a cleared record before applying the factory values. Any byte the factory function
// does not set is then predictable in the expected record.
EmuOpt88Rec factory88()
{
    EmuOpt88Rec r = ClearedRecord<EmuOpt88Rec>();
    SetFactoryEmuOpt88(r);
    return r;
}
EmuOptFMRec factoryFM()
{
    EmuOptFMRec r = ClearedRecord<EmuOptFMRec>();
    SetFactoryEmuOptFM(r);
    return r;
}
EmuOptX1Rec factoryX1()
{
    EmuOptX1Rec r = ClearedRecord<EmuOptX1Rec>();
    SetFactoryEmuOptX1(r);
    return r;
}

} // namespace

TEST(Conv16Options, EveryRecordByteGoesWhereItsFormatPutsIt)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // Old noise, with the special values showing up now and then.
        Bytes o88(noise(278, seed));
        // On every third seed, plants the value 4 in the PC-88 noise, so that special value is
        // covered.
        if (seed % 3 == 0)
            o88.u8(103 + 4, 4);
        EmuOpt88Rec n88 = factory88();
        Bytes e88(RecordToBytes(n88));
        Conv88Opt16(fromBytes<EmuOpt88Rec15>(o88.b), n88);
        oracle::opt88_15to16(e88, 0, o88.b);
        EXPECT_EQ(RecordToBytes(n88), e88.b) << "PC-88, seed " << seed;

        Bytes oFM(noise(180, seed + 100));
        // On even seeds, writes the old values that SpecialValues lists (1, 1752, 80, 0 and 0x57),
        // so the byte-for-byte check also covers the remapped cases.
        if (seed % 2 == 0)
            oFM.u8(1 + 28, 1).i16(39, 1752).i16(39 + 6, 80).i16(39 + 10, 0).u8(55 + 102, 0x57);
        EmuOptFMRec nFM = factoryFM();
        Bytes eFM(RecordToBytes(nFM));
        ConvFMOpt16(fromBytes<EmuOptFMRec15>(oFM.b), nFM);
        oracle::optFM_15to16(eFM, 0, oFM.b);
        EXPECT_EQ(RecordToBytes(nFM), eFM.b) << "FM-7, seed " << seed;

        const QByteArray oX1 = noise(124, seed + 200);
        // ROMEO is on for odd seeds. The same flag goes to both the converter and the oracle.
        const bool romeo = seed % 2 == 1;
        EmuOptX1Rec nX1 = factoryX1();
        Bytes eX1(RecordToBytes(nX1));
        ConvX1Opt16(fromBytes<EmuOptX1Rec15>(oX1), nX1, romeo);
        oracle::optX1_15to16(eX1, 0, oX1, romeo);
        EXPECT_EQ(RecordToBytes(nX1), eX1.b) << "X1, seed " << seed;
    }
}

TEST(Conv16Options, SpecialValues)
{
    // M88 sampling rate.
    for (const auto& [old, now] : {std::pair{4, 3}, {3, 3}, {9, 9}}) {
        // Only the sampling rate 4 changes, to 3. The values 3 and 9 are copied unchanged.
        EmuOpt88Rec15 o = ClearedRecord<EmuOpt88Rec15>();
        o.M88Val[4] = u8(old);
        EmuOpt88Rec n = factory88();
        Conv88Opt16(o, n);
        EXPECT_EQ(n.M88Val[4], now) << old;
    }
    // XM7 speeds and buffer: the value is tested, not the position.
    struct IntCase {
        // Examples: element 0 changes 1752 to 1799, but 1753 stays. Element 3 turns both 80 and
        // 150 into 100, while 120 stays. Element 5 turns 0 and 2000 into 2016, while 2100 stays.
        // In elements 4, 6 and 7 the same numbers stay unchanged, so 1752 in element 6 is kept.
        int element, old, now;
    } ints[] = {{0, 1752, 1799}, {0, 1753, 1753}, {1, 1459, 1565}, {2, 1920, 1998}, {3, 80, 100},  {3, 150, 100},
                {3, 120, 120},   {5, 0, 2016},    {5, 2000, 2016}, {5, 2100, 2100}, {4, 1200, 1200}, {6, 1752, 1752},
                {4, 0, 0},       {7, 150, 150}};
    for (const IntCase& c : ints) {
        EmuOptFMRec15 o = ClearedRecord<EmuOptFMRec15>();
        o.Xm7Int[size_t(c.element)] = i16(c.old);
        EmuOptFMRec n = factoryFM();
        ConvFMOpt16(o, n);
        EXPECT_EQ(n.Xm7Int[size_t(c.element)], c.now) << c.element << " " << c.old;
    }
    // Key 102 changes 0x57 to 0x44. Any other value is copied.
    for (const auto& [old, now] : {std::pair{0x57, 0x44}, {0x58, 0x58}, {0, 0}}) {
        EmuOptFMRec15 o = ClearedRecord<EmuOptFMRec15>();
        o.Xm7Key[102] = u8(old);
        EmuOptFMRec n = factoryFM();
        ConvFMOpt16(o, n);
        EXPECT_EQ(n.Xm7Key[102], now) << old;
    }
    // New Xm7Val[46] is 1 only when old Xm7Val[28] is 1, and the caller's 7 is overwritten.
    // Xm7Val[28] itself is copied as it is, including 2.
    for (const auto& [old, now] : {std::pair{1, 1}, {0, 0}, {2, 0}}) {
        EmuOptFMRec15 o = ClearedRecord<EmuOptFMRec15>();
        o.Xm7Val[28] = u8(old);
        EmuOptFMRec n = factoryFM();
        n.Xm7Val[46] = 7;
        ConvFMOpt16(o, n);
        EXPECT_EQ(n.Xm7Val[46], now) << old;
        EXPECT_EQ(n.Xm7Val[28], old);
    }
    // X millennium values beyond 25 keep what the caller put there; the
    // ROMEO setting follows the window, whatever the old record said.
    EmuOptX1Rec15 o = ClearedRecord<EmuOptX1Rec15>();
    // XmilVal[28] is 0 in this cleared old record, yet the test expects 30. XmilVal[25] carries
    // the 9, and WinX1Val[19] is set to 1 only to show it is ignored.
    o.XmilVal[30] = 7;
    o.XmilVal[25] = 9;
    o.WinX1Val[19] = 1;
    for (const bool romeo : {false, true}) {
        EmuOptX1Rec n = factoryX1();
        n.XmilVal[30] = 42;
        ConvX1Opt16(o, n, romeo);
        EXPECT_EQ(n.XmilVal[30], 42);
        EXPECT_EQ(n.XmilVal[28], 30);
        EXPECT_EQ(n.XmilVal[25], 9);
        EXPECT_EQ(n.WinX1Val[19], romeo ? 1 : 0);
    }
}

TEST(Conv16Options, TheConvertersOwnBlocks)
{
    // InitDef88Opt gives the factory PC-88 values, except that it sets DefEmuRun to 0 whatever it
    // held.
    EmuOpt88Rec block;
    block.DefEmuRun = 5;
    InitDef88Opt(block);
    EmuOpt88Rec expected = factory88();
    expected.DefEmuRun = 0;
    EXPECT_EQ(block, expected);
    EXPECT_EQ(block.P88srJoyKey[2].raw(), QByteArray("04"));
    EXPECT_EQ(block.Q88Dip[6], 2);

    // InitXm7AddOpt overwrites the whole 206-byte record. It zeroes the 1 at Xm7Val[40] and sets
    // only Xm7Val[41], [45] and [48] to 1, leaving exactly 3 non-zero bytes.
    EmuOptFMRec fm;
    fm.Xm7Val[40] = 1;
    InitXm7AddOpt(fm);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(fm.Xm7Val[size_t(i)], (i == 41 || i == 45 || i == 48) ? 1 : 0) << i;
    EXPECT_EQ(RecordToBytes(fm).count('\0'), 206 - 3);

    // The copies write their fields and nothing else.
    const EmuOpt88Rec src = fromBytes<EmuOpt88Rec>(noise(447, 3));
    // CopyNewEmuOpt88 copies bytes 308 to 446 of the source. The first 308 bytes of the
    // destination keep their factory values.
    EmuOpt88Rec dst = factory88();
    CopyNewEmuOpt88(src, dst);
    const QByteArray s = RecordToBytes(src), d = RecordToBytes(dst), f = RecordToBytes(factory88());
    EXPECT_EQ(d.first(308), f.first(308));
    EXPECT_EQ(d.sliced(308), s.sliced(308));

    // CopyXm7AddOpt copies Xm7Val[38] to [48], skipping [46]. The key table stays the factory one.
    const EmuOptFMRec srcFM = fromBytes<EmuOptFMRec>(noise(206, 4));
    EmuOptFMRec dstFM = factoryFM();
    CopyXm7AddOpt(srcFM, dstFM);
    for (int i = 0; i < 60; ++i) {
        const bool copied = i >= 38 && i <= 48 && i != 46;
        EXPECT_EQ(dstFM.Xm7Val[size_t(i)], copied ? srcFM.Xm7Val[size_t(i)] : factoryFM().Xm7Val[size_t(i)]) << i;
    }
    EXPECT_EQ(dstFM.Xm7Key, factoryFM().Xm7Key);
}

namespace {

// A 0.15 configuration: noise in every field, the header, and texts as users
// have them.
QByteArray cfg15(std::uint32_t seed)
{
    // Builds 4257 bytes of noise with a 0.15 header, a directory with blanks around it, a CP932
    // directory, free column names, and a few set numbers. It also places the text at 3147, which
    // must not reach 0.16.
    Bytes c(noise(4257, seed));
    c.raw(0, 24, oracle::header("TESSARO.CFG", "0.15"));
    c.text(75, 128, "  C:\\GAMES\\PC88  ").text(459, 128, "C:\\ソフト\\表").text(3531, 20, "メモ欄１");
    c.text(3551, 20, "").i32(3613, 1130).u8(27, 1).u8(56, 1).text(3147, 128, "C:\\NOT\\CARRIED");
    return c.b;
}

} // namespace

TEST(Conv16Files, Configuration)
{
    // Each ROMEO setting gets its own seed. The flag decides WinX1Val[19] of the default X1 block.
    for (const bool romeo : {false, true}) {
        const QByteArray old = cfg15(romeo ? 11 : 12);
        const Converted c = ConvertCfg15To16(old, romeo);
        ASSERT_TRUE(c.ok()) << c.error.toStdString();
        EXPECT_EQ(c.bytes, oracle::cfg15to16(old, romeo));
        // A TESSARO.CFG of 0.16 is 12,124 bytes, whatever the program's own
        // record has become since.
        EXPECT_EQ(c.bytes.size(), 12124);
        const CfgRec n = fromBytes<CfgRec>(c.bytes);
        EXPECT_EQ(n.Version.raw(), QByteArray("TESSARO.CFG Version 0.16"));
        EXPECT_EQ(n.LstSelectPos, 0);
        EXPECT_EQ(n.ImageDir88.str(), QStringLiteral("C:\\GAMES\\PC88"));
        EXPECT_EQ(n.SnapDir88.str(), QString::fromUtf8("C:\\ソフト\\表"));
        EXPECT_EQ(n.FreeColName1.str(), QString::fromUtf8("メモ欄１"));
        EXPECT_EQ(n.DefEmuOptX1.WinX1Val[19], romeo ? 1 : 0);
        // The default PC-88 record keeps the factory QUASI88 and j80 values.
        const QByteArray f = RecordToBytes(factory88());
        EXPECT_EQ(RecordToBytes(n.DefEmuOpt88).sliced(308), f.sliced(308));
        // Nothing of the dropped fields reaches the new file.
        EXPECT_FALSE(c.bytes.contains("NOT\\CARRIED"));
        // FilterOrder comes from the factory 0.16 configuration, not from the old file.
        EXPECT_EQ(n.FilterOrder, fromBytes<CfgRec>(oracle::factoryCfg16()).FilterOrder);
    }
}

// A configuration longer than its record converts its record; a shorter one
// converts with the cleared record's zeros and blanks for what is missing.
TEST(Conv16Files, ConfigurationsOfAnotherSize)
{
    // Missing bytes are counted from 4257: 4257 − 4000 = 257, 4257 − 3540 = 717 and 4257 − 24 =
    // 4233.
    const QByteArray old = cfg15(13);
    ExpectSizeCases(
        {
            {"one byte short", old.first(4256), completedRecord<CfgRec15>(old.first(4256)), 0, 1},
            {"cut inside the FM-7 block", old.first(4000), completedRecord<CfgRec15>(old.first(4000)), 0, 257},
            {"cut inside a free column name", old.first(3540), completedRecord<CfgRec15>(old.first(3540)), 0, 717},
            {"the header alone", old.first(24), completedRecord<CfgRec15>(old.first(24)), 0, 4233},
            {"one byte long", old + 'z', old, 1, 0},
        },
        [](QByteArrayView f) { return ConvertCfg15To16(f, true); },
        [](QByteArrayView r) { return oracle::cfg15to16(r, true); });
}

TEST(Conv16Files, ConfigurationRefusals)
{
    struct Case {
        const char* name;
        QByteArray file;
        const char* says;
    } cases[] = {
        {"a version 0.16 file", Bytes(oracle::factoryCfg16()).b, "Version 0.15のファイルではなく"},
        {"a foreign file", QByteArray(4257, 'x'), "Version 0.15のファイルではなく"},
        {"empty", QByteArray(), "ではなく"},
    };
    for (const Case& c : cases) {
        const Converted r = ConvertCfg15To16(c.file, false);
        EXPECT_FALSE(r.ok()) << c.name;
        // A refused file produces no bytes at all, not even a header. An empty input is refused as
        // well.
        EXPECT_TRUE(r.bytes.isEmpty()) << c.name;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.says))) << c.name << ": " << r.error.toStdString();
    }
}

namespace {

// The file names and the 0.15 title record lengths, indexed by list kind: 0 for PC-88, 1 for FM-7,
// 2 for X1.
const char* kNames[3] = {"TESSARO.LST", "TESSARO.LFM", "TESSARO.LX1"};
const qsizetype kOldLen[3] = {1106, 930, 874};

// A 0.15 list of `count` titles: noise, with texts as users write them.
QByteArray list15(int kind, int count, std::uint32_t seed)
{
    QByteArray out = oracle::header(kNames[kind], "0.15");
    for (int i = 0; i < count; ++i) {
        Bytes r(noise(kOldLen[kind], seed + std::uint32_t(i)));
        // The further-files text is 128 bytes wide in the PC-88 list and 50 bytes wide in the
        // other two. The field after it starts at 572 + w.
        const qsizetype w = kind == 0 ? 128 : 50;
        // A full 72-byte title, a leading blank, a comment ending in blanks.
        r.raw(0, 72, QByteArray(36, 'A') + Bytes::cp932("ソソソソソソソソソソソソソソソソソソ"));
        r.text(72, 20, " RPG").text(92, 30, "日本ファルコム").blank(122, 60);
        r.raw(182, 210, QByteArray(200, 'c') + "          ").text(392, 50, "").text(442, 128, "C:\\表\\XAK.D88");
        r.text(570, w, "XAK2.D88 XAK3.D88").text(572 + w, 128, "");
        out += r.b;
    }
    return out;
}

// Sets the options that ConvertList15To16 puts into each title. QUASI88 and j80 values are set in
// the PC-88 block, Xm7Val[38] is switched on and [41] off, and `romeo` is passed through.
ListOptions16 options(bool romeo)
{
    ListOptions16 o;
    InitDef88Opt(o.convOpt88);
    o.convOpt88.Q88Val[0] = 1;
    o.convOpt88.Q88Sng[4] = 2.5f;
    o.convOpt88.J80Int[2] = 77;
    o.convOpt88.M88Val[0] = 3; // not a QUASI88 or j80 field: never copied
    InitXm7AddOpt(o.convOptFM);
    o.convOptFM.Xm7Val[38] = 1;
    o.convOptFM.Xm7Val[41] = 0;
    o.convOptFM.Xm7Val[46] = 1; // derived by the conversion instead
    o.romeoUse = romeo;
    return o;
}

} // namespace

TEST(Conv16Files, ListsByteForByte)
{
    for (int kind = 0; kind < 3; ++kind) {
        for (const int count : {0, 1, 3}) {
            const QByteArray old = list15(kind, count, std::uint32_t(kind * 10 + count));
            // ROMEO is on only for the three-title lists. The new record lengths are 2284, 1887
            // and 1820 bytes per kind.
            const ListOptions16 opt = options(count == 3);
            const Converted c = ConvertList15To16(u8(kind), old, opt);
            ASSERT_TRUE(c.ok()) << c.error.toStdString();
            EXPECT_EQ(c.bytes, oracle::list15to16(kind, old, RecordToBytes(opt.convOpt88),
                                                 RecordToBytes(opt.convOptFM), opt.romeoUse))
                << kNames[kind] << " with " << count;
            const qsizetype newLen = kind == 0 ? 2284 : kind == 1 ? 1887 : 1820;
            EXPECT_EQ(c.bytes.size(), 24 + count * newLen);
            EXPECT_EQ(c.bytes.first(24), oracle::header(kNames[kind], "0.16"));
        }
    }
}

TEST(Conv16Files, TitleFields)
{
    const Converted c = ConvertList15To16(0, list15(0, 1, 5), options(false));
    ASSERT_TRUE(c.ok());
    const LstRec n = fromBytes<LstRec>(c.bytes.sliced(24));
    // A full title keeps its 72 bytes, then 28 blanks.
    EXPECT_EQ(n.Title.raw(), QByteArray(36, 'A') + Bytes::cp932("ソソソソソソソソソソソソソソソソソソ") + QByteArray(28, ' '));
    // The leading blank of " RPG" is gone. The 210-byte comment grows to 500 bytes, padded with
    // blanks.
    EXPECT_EQ(n.Genre.raw(), QByteArray("RPG") + QByteArray(17, ' '));
    EXPECT_EQ(n.Comment.raw(), QByteArray(200, 'c') + QByteArray(300, ' '));
    EXPECT_EQ(n.JituFile.str(), QString::fromUtf8("C:\\表\\XAK.D88"));
    EXPECT_EQ(n.MeltManFlag, 0);
    // The new manual fields start empty: the flag is 0 and the 256-byte file name is blank.
    EXPECT_EQ(n.ManFile.raw(), QByteArray(256, ' '));
    EXPECT_EQ(n.EmuOpt.Q88Val[0], 1);
    EXPECT_EQ(n.EmuOpt.J80Int[2], 77);
    EXPECT_EQ(n.EmuOpt.Q88Sng[4], 2.5f);
}

// Bytes after the last whole title are no title: they are left out.
TEST(Conv16Files, ListsWithATrailingFragment)
{
    // 1106 − 1 = 1105 bytes make no whole PC-88 title. Three X1 titles minus one byte leave 2
    // titles and 874 − 1 = 873 dropped bytes.
    struct Case {
        const char* name;
        int kind;
        QByteArray file;
        int titles;
        qsizetype dropped;
    } cases[] = {
        {"3 titles and 100 bytes", 1, list15(1, 3, 1) + QByteArray(100, 'x'), 3, 100},
        {"one title minus a byte", 0, list15(0, 1, 1).chopped(1), 0, 1105},
        {"2 titles and 873 bytes", 2, list15(2, 3, 4).chopped(1), 2, 873},
    };
    const qsizetype newLen[3] = {2284, 1887, 1820};
    for (const Case& c : cases) {
        const ListOptions16 opt = options(false);
        const Converted r = ConvertList15To16(u8(c.kind), c.file, opt);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.bytes.size(), 24 + c.titles * newLen[c.kind]) << c.name;
        EXPECT_EQ(r.bytes, oracle::list15to16(c.kind, c.file, RecordToBytes(opt.convOpt88),
                                             RecordToBytes(opt.convOptFM), opt.romeoUse))
            << c.name;
        EXPECT_EQ(r.dropped, c.dropped) << c.name;
    }
}

TEST(Conv16Files, ListRefusals)
{
    // The refusals cover a header cut to 20 bytes, an FM-7 list given as kind 0, and a list
    // already at 0.16. For the mismatched list, the text names TESSARO.LST, the file that was
    // expected.
    struct Case {
        const char* name;
        int kind;
        QByteArray file;
        const char* says;
    } cases[] = {
        {"a header cut short", 2, oracle::header("TESSARO.LX1", "0.15").first(20), "ではなく"},
        {"the other list's header", 0, list15(1, 1, 1), "TESSARO.LSTはVersion 0.15のファイルではなく"},
        {"a list already at 0.16", 2, oracle::header("TESSARO.LX1", "0.16"), "ではなく"},
    };
    for (const Case& c : cases) {
        const Converted r = ConvertList15To16(u8(c.kind), c.file, options(false));
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.says))) << c.name << ": " << r.error.toStdString();
    }
}

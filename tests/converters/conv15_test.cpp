// From 0.12 to 0.15: the factory configuration of 0.15, the PC-88 block
// conversion with its switch and volume rules, the stored paths, the
// configuration and the title list.
#include "converters/conv15.h"
#include "conv_testing.h"
#include "conversion_oracle.h"
#include "size_cases.h"

#include <gtest/gtest.h>

namespace {

// A 0.12 PC-88 block full of noise whose values all fit 0.15.
QByteArray block12(std::uint32_t seed)
{
    // Starts from 215 bytes of noise. Each long at 39 + 4k for k = 0, 1, 7 and 8 (P88srArg(k), as
    // the refusal tests show) is replaced by a value taken from one byte. Byte 100, M88Val(5), is
    // reduced modulo 99. This keeps these values within what the refusal tests accept.
    Bytes b(noise(215, seed));
    for (const int k : {0, 1, 7, 8})
        b.i32(39 + 4 * k, b.at(39 + 4 * k));
    b.u8(95 + 5, b.at(95 + 5) % 99);
    return b.b;
}

// Returns the PC-88 block of the 0.15 factory configuration. Conv88Opt15 writes into an existing
// block, and the tests compare against this starting state.
EmuOpt88Rec15 factoryBlock()
{
    CfgRec15 c;
    InitCfg15(c);
    return c.DefEmuOpt88;
}

} // namespace

TEST(Conv15, FactoryConfiguration)
{
    CfgRec15 c;
    InitCfg15(c);
    EXPECT_EQ(RecordToBytes(c), oracle::factoryCfg15());
    EXPECT_EQ(c.Version.raw(), QByteArray("TESSARO.CFG Version 0.15"));
    // Twice gives the same; after other values it discards them.
    c.ImageDir88.setBytes("C:\\X");
    c.DefEmuOptFM.Xm7Key[102] = 68;
    InitCfg15(c);
    EXPECT_EQ(RecordToBytes(c), oracle::factoryCfg15());
    EXPECT_EQ(c.DefEmuOptFM.Xm7Key[102], 87);
    EXPECT_EQ(c.DefEmuOpt88.DefEmuRun, 0);
}

// The expected bytes start from the factory block, and the oracle writes the converted fields over
// them at offset 0. This mirrors the converter, which also writes into the block it is given.
TEST(Conv15, Pc88BlockByteForByte)
{
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        const QByteArray old = block12(seed);
        EmuOpt88Rec15 n = factoryBlock();
        Bytes expected(RecordToBytes(n));
        // Conv88Opt15 returns a refusal text that is empty when the block converts. ASSERT_FALSE
        // therefore means the conversion succeeded.
        ASSERT_FALSE(Conv88Opt15(fromBytes<EmuOpt88Rec12>(old), n));
        oracle::opt88_12to15(expected, 0, old);
        EXPECT_EQ(RecordToBytes(n), expected.b) << "seed " << seed;
    }
}

TEST(Conv15, Pc88BlockRules)
{
    // Each case changes one thing in a cleared 0.12 block and states what must hold afterwards.
    // The cases show that an old switch value becomes a 0/1 switch plus an argument byte. They
    // also give examples of the volume remapping: 0 to 10, 12 to 40, 98 to 255.
    struct Case {
        const char* name;
        std::function<void(EmuOpt88Rec12&)> set;
        std::function<bool(const EmuOpt88Rec15&)> holds;
    } cases[] = {
        {"switch 17 = 3: on, argument 0", [](auto& o) { o.P88srSw[17] = 3; },
         [](const auto& n) { return n.P88srSw[17] == 1 && n.P88srByte[2] == 0; }},
        {"switch 17 = 2: on, argument 2", [](auto& o) { o.P88srSw[17] = 2; },
         [](const auto& n) { return n.P88srSw[17] == 1 && n.P88srByte[2] == 2; }},
        {"switch 17 = 0: off, argument 0", [](auto& o) { o.P88srSw[17] = 0; },
         [](const auto& n) { return n.P88srSw[17] == 0 && n.P88srByte[2] == 0; }},
        {"switch 29 = 0: off, argument 1", [](auto& o) { o.P88srSw[29] = 0; },
         [](const auto& n) { return n.P88srSw[29] == 0 && n.P88srByte[5] == 1; }},
        {"switch 31 = 5: on, argument 5", [](auto& o) { o.P88srSw[31] = 5; },
         [](const auto& n) { return n.P88srSw[31] == 1 && n.P88srByte[6] == 5; }},
        {"M88 volume 0 -> 10", [](auto& o) { o.M88Val[5] = 0; }, [](const auto& n) { return n.M88Val[5] == 10; }},
        {"M88 volume 1 -> 12", [](auto& o) { o.M88Val[5] = 1; }, [](const auto& n) { return n.M88Val[5] == 12; }},
        {"M88 volume 12 -> 40", [](auto& o) { o.M88Val[5] = 12; }, [](const auto& n) { return n.M88Val[5] == 40; }},
        {"M88 volume 28 -> 80", [](auto& o) { o.M88Val[5] = 28; }, [](const auto& n) { return n.M88Val[5] == 80; }},
        {"M88 volume 98 -> 255", [](auto& o) { o.M88Val[5] = 98; }, [](const auto& n) { return n.M88Val[5] == 255; }},
        {"M88Flags(31) keeps the factory value", [](auto& o) { o.M88Flags[31] = 1; },
         [](const auto& n) { return n.M88Flags[31] == 0; }},
        {"arguments into bytes and longs",
         [](auto& o) {
             // Sets arguments 0 to 10 to 200 to 210, with argument 5 at 70000. Arguments 0, 1, 7
             // and 8 land in P88srByte[0], [1], [3] and [4]. Arguments 2, 5 and 10 land in
             // P88srLong[0], [3] and [6], so 70000 is kept as a long. P88srLong[7] gets nothing
             // and stays 0.
             for (int k = 0; k < 11; ++k)
                 o.P88srArg[size_t(k)] = 200 + k;
             o.P88srArg[5] = 70000;
         },
         [](const auto& n) {
             return n.P88srByte[0] == 200 && n.P88srByte[1] == 201 && n.P88srByte[3] == 207 && n.P88srByte[4] == 208
                    && n.P88srLong[0] == 202 && n.P88srLong[3] == 70000 && n.P88srLong[6] == 210 && n.P88srLong[7] == 0;
         }},
    };
    // Each case starts from a cleared 0.12 block and the 0.15 factory block, so only the case's
    // own change can explain the result.
    for (const Case& c : cases) {
        EmuOpt88Rec12 o = ClearedRecord<EmuOpt88Rec12>();
        c.set(o);
        EmuOpt88Rec15 n = factoryBlock();
        ASSERT_FALSE(Conv88Opt15(o, n)) << c.name;
        EXPECT_TRUE(c.holds(n)) << c.name;
    }

    // A cleared block: switches 29 and 31 off with argument 1, volume 10,
    // blank key codes, every other copied element 0; the rest factory.
    EmuOpt88Rec15 n = factoryBlock();
    // Bytes 5 and 6 are the argument bytes of switches 29 and 31, as the rule cases above show.
    ASSERT_FALSE(Conv88Opt15(ClearedRecord<EmuOpt88Rec12>(), n));
    EXPECT_EQ(n.P88srByte[5], 1);
    EXPECT_EQ(n.P88srByte[6], 1);
    EXPECT_EQ(n.P88srByte[7], 7);
    EXPECT_EQ(n.M88Val[5], 10);
    EXPECT_EQ(n.M88Val[0], 0);
    EXPECT_EQ(n.M88Val[21], 8);
    EXPECT_EQ(n.P88srJoyKey[0].raw(), QByteArray("  "));
    EXPECT_EQ(n.X88Val[14], 1);
    EXPECT_EQ(n.M88PcgVol[2], 100);
}

TEST(Conv15, ValuesThatDoNotFitAreRefused)
{
    // Each case puts one out-of-range value into a cleared block. The refusal must name the field
    // and the value, for example "P88srArg(1) = -1".
    struct Case {
        std::function<void(EmuOpt88Rec12&)> set;
        const char* names;
    } cases[] = {
        {[](auto& o) { o.P88srArg[0] = 256; }, "P88srArg(0) = 256"},
        {[](auto& o) { o.P88srArg[1] = -1; }, "P88srArg(1) = -1"},
        {[](auto& o) { o.P88srArg[7] = 300; }, "P88srArg(7) = 300"},
        {[](auto& o) { o.P88srArg[8] = 1000; }, "P88srArg(8) = 1000"},
        {[](auto& o) { o.M88Val[5] = 99; }, "M88Val(5) = 99"},
    };
    for (const Case& c : cases) {
        EmuOpt88Rec12 o = ClearedRecord<EmuOpt88Rec12>();
        c.set(o);
        EmuOpt88Rec15 n = factoryBlock();
        const auto refusal = Conv88Opt15(o, n);
        ASSERT_TRUE(refusal) << c.names;
        EXPECT_TRUE(refusal->contains(QLatin1String(c.names))) << refusal->toStdString();
        // On a refusal the output block still equals the factory block. This means every check
        // runs before anything is written.
        EXPECT_EQ(n, factoryBlock()) << "nothing written for " << c.names;
    }
    // 255 and 0 fit.
    EmuOpt88Rec12 o = ClearedRecord<EmuOpt88Rec12>();
    // 255 is the largest value that fits, and it ends up in P88srByte[4].
    o.P88srArg[8] = 255;
    EmuOpt88Rec15 n = factoryBlock();
    EXPECT_FALSE(Conv88Opt15(o, n));
    EXPECT_EQ(n.P88srByte[4], 255);
}

TEST(Conv15, StoredPaths)
{
    // A stored path is converted by an option and a directory box. Option 0 keeps only the file
    // name. Option 1 keeps only the file name when the directory equals the box, letters compared
    // without case; a subdirectory, or a box with a trailing backslash, does not match, and a
    // blank box strips nothing. Option 2 keeps the path. Blanks around the stored path are
    // dropped.
    struct Case {
        const char* stored;
        int option;
        const char* box;
        const char* result;
    } cases[] = {
        {"C:\\GAME\\PC88\\XAK.D88", 0, "", "XAK.D88"},
        {"c:\\game\\pc88\\XAK.D88", 1, "C:\\GAME\\PC88", "XAK.D88"},
        {"C:\\GAME\\PC88\\RPG\\YS.D88", 1, "C:\\GAME\\PC88", "C:\\GAME\\PC88\\RPG\\YS.D88"},
        {"C:\\SCR\\A.PNG", 1, "C:\\SCR\\", "C:\\SCR\\A.PNG"},
        {"C:\\SCR\\A.PNG", 1, "C:\\SCR", "A.PNG"},
        {"  C:\\GAME\\XAK.D88  ", 1, "   ", "C:\\GAME\\XAK.D88"},
        {"C:\\GAME\\XAK.D88", 2, "C:\\GAME", "C:\\GAME\\XAK.D88"},
        {"XAK.D88", 0, "", "XAK.D88"},
        {"XAK.D88", 1, "C:\\GAME", "XAK.D88"},
        {"XAK.D88", 2, "", "XAK.D88"},
        {"", 0, "", ""},
        {"C:\\GAME\\", 0, "", ""},
        // The second byte of ソ and 表 is 0x5C: no separator.
        {"C:\\ゲーム\\表.D88", 0, "", "表.D88"},
        {"C:\\ソフト\\ソーサリアン.D88", 1, "C:\\ソフト", "ソーサリアン.D88"},
        {"C:\\表\\ソ.D88", 1, "C:\\表", "ソ.D88"},
        {"ソ.D88", 0, "", "ソ.D88"},
    };
    for (const Case& c : cases) {
        // Both the stored path and the expected result are passed as CP932 bytes, so the 0x5C
        // trail bytes of ソ and 表 really appear in the input.
        const QByteArray got = ConvPath15(Bytes::cp932(c.stored), PathOption{c.option, QString::fromUtf8(c.box)});
        EXPECT_EQ(got, Bytes::cp932(c.result)) << c.stored << " / " << c.option << " / " << c.box;
    }

    // SplitFileNameConv returns the file name and leaves the trimmed directory in its argument.
    // With no separator it returns the whole name and leaves the argument unchanged.
    QByteArray path = Bytes::cp932(" C:\\ソ\\表 ");
    EXPECT_EQ(SplitFileNameConv(path), Bytes::cp932("表"));
    EXPECT_EQ(path, Bytes::cp932("C:\\ソ"));
    path = Bytes::cp932("ソ");
    EXPECT_EQ(SplitFileNameConv(path), Bytes::cp932("ソ"));
    EXPECT_EQ(path, Bytes::cp932("ソ"));
}

namespace {

QByteArray cfg12(std::uint32_t seed)
{
    // Builds 2074 bytes of noise with a 0.12 header and four texts that must not reach 0.15. It
    // adds an image directory with blanks around it, a screenshot directory, and a PC-88 block at
    // 1859 that converts without refusal.
    Bytes c(noise(2074, seed));
    c.raw(0, 24, oracle::header("TESSARO.CFG", "0.12"));
    c.text(24, 128, "C:\\OLD0").text(1445, 128, "C:\\OLD11").text(1602, 128, "C:\\OLD12A").text(1731, 128, "C:\\OLD12B");
    c.text(1317, 128, "  C:\\GAME\\PC88\\").text(536, 128, "C:\\ソ\\SCR");
    c.copy(1859, block12(seed), 0, 215);
    return c.b;
}

} // namespace

TEST(Conv15, Configuration)
{
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        const QByteArray old = cfg12(seed);
        const Converted c = ConvertCfg12To15(old);
        ASSERT_TRUE(c.ok()) << c.error.toStdString();
        EXPECT_EQ(c.bytes, oracle::cfg12to15(old)) << "seed " << seed;
        EXPECT_EQ(c.oldVersion, QStringLiteral("0.12"));
        for (const char* dropped : {"OLD0", "OLD11", "OLD12A", "OLD12B"})
            EXPECT_FALSE(c.bytes.contains(dropped)) << dropped;
        const CfgRec15 n = fromBytes<CfgRec15>(c.bytes);
        // The image directory loses its leading blanks but keeps its trailing backslash.
        EXPECT_EQ(n.ImageDir88.str(), QStringLiteral("C:\\GAME\\PC88\\"));
        EXPECT_EQ(n.SnapDir88.str(), QString::fromUtf8("C:\\ソ\\SCR"));
    }
}

// A configuration longer than its record converts its record; a shorter one
// converts with the cleared record's zeros and blanks for what is missing.
TEST(Conv15, ConfigurationsOfAnotherSize)
{
    // Missing bytes are counted from the 2074-byte record: 2074 − 2000 = 74, 2074 − 1400 = 674 and
    // 2074 − 24 = 2050.
    const QByteArray old = cfg12(4);
    ExpectSizeCases(
        {
            {"74 bytes short", old.first(2000), completedRecord<CfgRec12>(old.first(2000)), 0, 74},
            {"cut inside the image directory", old.first(1400), completedRecord<CfgRec12>(old.first(1400)), 0, 674},
            {"the header alone", old.first(24), completedRecord<CfgRec12>(old.first(24)), 0, 2050},
            {"10 bytes more", old + QByteArray(10, 'z'), old, 10, 0},
        },
        ConvertCfg12To15, [](QByteArrayView r) { return oracle::cfg12to15(r); });
}

TEST(Conv15, ConfigurationRefusals)
{
    Bytes badBlock(cfg12(3));
    // Puts 120 into M88Val(5) of the configuration's PC-88 block, at 1859 + 95 + 5. The refusal
    // text then names the default option block and the value.
    badBlock.u8(1859 + 95 + 5, 120);
    struct Case {
        const char* name;
        QByteArray file;
        const char* says;
    } cases[] = {
        {"a 0.11 file", Bytes(cfg12(1)).raw(20, 4, "0.11").b, "Version 0.12のファイルではなく"},
        {"a volume above 98", badBlock.b, "PC-88既定オプションのM88の値(M88Val(5) = 120)"},
    };
    for (const Case& c : cases) {
        const Converted r = ConvertCfg12To15(c.file);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.says))) << c.name << ": " << r.error.toStdString();
    }
}

namespace {

struct Title12 {
    const char* title;
    const char* jitu;
    const char* scr;
};

// Builds a 0.12 list of 983-byte titles. `seed++` seeds a title's noise and then moves on, so each
// title's PC-88 block at 768 uses the next seed.
QByteArray lst12(std::initializer_list<Title12> titles, std::uint32_t seed)
{
    QByteArray out = oracle::header("TESSARO.LST", "0.12");
    for (const Title12& t : titles) {
        Bytes r(noise(983, seed++));
        r.text(0, 72, t.title).text(72, 20, "RPG").text(92, 30, " 日本ファルコム ").text(122, 210, "一行目\r\n二行目");
        r.text(332, 50, "DISK1.D88").text(382, 128, t.jitu).text(510, 128, "  B.D88 C.D88").text(640, 128, t.scr);
        r.copy(768, block12(seed), 0, 215);
        out += r.b;
    }
    return out;
}

} // namespace

TEST(Conv15, TitleListByteForByte)
{
    // The three titles cover a path inside the image box, a lowercase path with a subdirectory, a
    // screenshot under a CP932 directory, a file name without a directory, and an empty screenshot
    // path.
    const QByteArray old = lst12({{"ソーサリアン", "C:\\GAME\\PC88\\SORC.D88", "C:\\SCR\\SORC.PNG"},
                                  {"イース", "c:\\game\\pc88\\rpg\\YS.D88", "C:\\ソフト\\YS.PNG"},
                                  {"ザナドゥ", "XANADU.LZH", ""}},
                                 20);
    // Each case pairs the options for the image and screenshot paths with the oracle's expected
    // mapping. Field 0 is the image path and field 1 is the screenshot path.
    struct Case {
        PathOption jitu, scr;
        // The expected 0.15 path of each stored one, for image (0) and screenshot (1).
        std::function<QByteArray(int, QByteArray)> path;
    } cases[] = {
        {{0, ""}, {2, ""},
         [](int field, QByteArray p) {
             // The image path uses option 0, so only the part after the last backslash is kept.
             // The screenshot path uses option 2, so it stays as stored.
             if (field == 1)
                 return p;
             const qsizetype cut = p.lastIndexOf('\\');
             return cut < 0 ? p : p.mid(cut + 1);
         }},
        {{1, "C:\\GAME\\PC88"}, {1, "C:\\ソフト"},
         [](int field, QByteArray p) {
             // With option 1, only a path whose directory equals its box is shortened. The
             // lowercase path with a subdirectory stays whole.
             if (field == 0 && p == "C:\\GAME\\PC88\\SORC.D88")
                 return QByteArray("SORC.D88");
             if (field == 1 && p == Bytes::cp932("C:\\ソフト\\YS.PNG"))
                 return QByteArray("YS.PNG");
             return p;
         }},
        {{2, "C:\\GAME\\PC88"}, {0, ""},
         [](int field, QByteArray p) {
             if (field == 0)
                 return p;
             const qsizetype cut = p.lastIndexOf('\\');
             return cut < 0 ? p : p.mid(cut + 1);
         }},
    };
    for (const Case& c : cases) {
        const Converted r = ConvertLst12To15(old, c.jitu, c.scr);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        // Three titles, each grown from 983 to 1106 bytes, after the 24-byte header.
        EXPECT_EQ(r.bytes.size(), 24 + 3 * 1106);
        EXPECT_EQ(r.bytes, oracle::lst12to15(old, c.path)) << c.jitu.index << c.scr.index;
    }
    // The start file and the further files never change.
    const Converted r = ConvertLst12To15(old, {0, ""}, {0, ""});
    const LstRec15 first = fromBytes<LstRec15>(r.bytes.sliced(24));
    EXPECT_EQ(first.StartFileName.str(), QStringLiteral("DISK1.D88"));
    EXPECT_EQ(first.SecondFile.str(), QStringLiteral("B.D88 C.D88"));
    EXPECT_EQ(first.Maker.str(), QString::fromUtf8("日本ファルコム"));
    EXPECT_EQ(first.Column1.raw(), QByteArray(20, ' '));
}

// Bytes after the last whole title are no title: they are left out.
TEST(Conv15, TitleListWithATrailingFragment)
{
    // Three titles make 24 + 3 × 983 = 2973 bytes. Chopping 500 leaves 2473 = 24 + 2 × 983 + 483,
    // so 483 bytes are dropped.
    const QByteArray three = lst12({{"A", "A.D88", ""}, {"B", "B.D88", ""}, {"C", "C.D88", ""}}, 9);
    const auto keep = [](int, QByteArray p) { return p; };
    struct Case {
        const char* name;
        QByteArray file;
        int titles;
        qsizetype dropped;
    } cases[] = {
        {"three titles and 40 bytes", three + QByteArray(40, ' '), 3, 40},
        {"two titles and 483 bytes", three.chopped(500), 2, 483},
        {"the header and 982 bytes", three.first(24 + 982), 0, 982},
    };
    for (const Case& c : cases) {
        // Option 2 for both paths keeps every path, which matches the identity mapping `keep`.
        const Converted r = ConvertLst12To15(c.file, {2, ""}, {2, ""});
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.bytes.size(), 24 + c.titles * 1106) << c.name;
        EXPECT_EQ(r.bytes, oracle::lst12to15(c.file, keep)) << c.name;
        EXPECT_EQ(r.dropped, c.dropped) << c.name;
    }
}

TEST(Conv15, TitleListRefusals)
{
    const QByteArray two = lst12({{"A", "A.D88", ""}, {"B", "B.D88", ""}}, 1);
    Bytes bad(two);
    // Writes 999 into P88srArg(0) of the second title's block. The refusal must give the title's
    // position and name.
    bad.i32(24 + 983 + 768 + 39, 999);
    struct Case {
        const char* name;
        QByteArray file;
        const char* says;
    } cases[] = {
        {"a foreign header", QByteArray(24, 'x') + two.sliced(24), "ではなく"},
        {"an argument that does not fit a byte", bad.b, "2件目のタイトル「B」のオプションのP88SRの引数(P88srArg(0) = 999)"},
    };
    for (const Case& c : cases) {
        const Converted r = ConvertLst12To15(c.file, {0, ""}, {0, ""});
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.says))) << c.name << ": " << r.error.toStdString();
    }
    // Only the header: only the new header.
    const Converted empty = ConvertLst12To15(oracle::header("TESSARO.LST", "0.12"), {0, ""}, {0, ""});
    // A list holding only a 0.12 header converts to the 0.15 header alone.
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty.bytes, oracle::header("TESSARO.LST", "0.15"));
}

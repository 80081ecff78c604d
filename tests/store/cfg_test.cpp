/*
 * Checks the TESSARO.CFG record against a byte image built here field by field. factoryImage puts
 * blank-padded texts, the non-zero numbers in little-endian order at absolute offsets and the
 * FilterOrder table into a zeroed buffer, while clearedImage holds only blanks and zeros. InitCfg
 * and ClearCfg must give those images exactly, RecordToBytes and RecordFromBytes must place edge
 * values at their offsets and return any bytes unchanged, and FixedText must store CP932 text cut
 * only at whole characters. LoadCfg is driven through matching, other, missing, short and
 * unreadable files, with splash, main window, dialog and message boxes logged in order; SaveCfg
 * and ReloadCfg are checked for what they leave on disk and in Cfg.
 */
#include "store/cfg.h"

#include "platform/text.h"
#include "store/fixedtext.h"
#include "store/records.h"
#include "store/variables.h"
#include "support/store_env.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The image is 12124 bytes; the three emulator option blocks start at 11332, 11779 and 11985, and
// the fields inside them are given relative to these.
constexpr int kCfgSize = 12124;
constexpr int kOpt88 = 11332;
constexpr int kOptFM = 11779;
constexpr int kOptX1 = 11985;

// ---- the expected disk image, written out field by field ------------------

enum class Num { U8, I16, I32, F32 };

// Bytes per element; an element's offset within its field is its index times this, e.g. Q88Int[4]
// lies 8 bytes in.
int width(Num n)
{
    switch (n) {
    case Num::U8: return 1;
    case Num::I16: return 2;
    default: return 4;
    }
}

// Writes the low bytes of v, least significant first: 750 written in 2 bytes gives EE 02, the
// WinSendWait sample checked below.
void putLE(QByteArray& img, int off, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        img[off + i] = char((v >> (8 * i)) & 0xFF);
}

// Integers go through int32 first, so negatives become two's complement: -2 as I16 gives FE FF.
// F32 writes the float's bit pattern unchanged.
void putNum(QByteArray& img, int off, Num kind, double v)
{
    switch (kind) {
    case Num::U8: putLE(img, off, std::uint32_t(int(v)), 1); break;
    case Num::I16: putLE(img, off, std::uint32_t(std::int32_t(v)), 2); break;
    case Num::I32: putLE(img, off, std::uint32_t(std::int32_t(v)), 4); break;
    case Num::F32: putLE(img, off, std::bit_cast<std::uint32_t>(float(v)), 4); break;
    }
}

// Fills the whole width: the text's bytes first, blanks after; a text longer than len is cut at
// len.
void putText(QByteArray& img, int off, int len, const QByteArray& text)
{
    for (int i = 0; i < len; ++i)
        img[off + i] = i < text.size() ? text[i] : ' ';
}

// Non-zero elements of a numeric array field: element index -> value.
struct NumField {
    const char* name;
    int off; // absolute offset in TESSARO.CFG
    Num kind;
    // Only the non-zero elements are listed; the others keep the image's zero bytes.
    std::vector<std::pair<int, double>> values;
};

// Numbers consecutive elements from index from: run(9, {100, 100}) gives (9, 100) and (10, 100).
std::vector<std::pair<int, double>> run(int from, std::vector<double> vals)
{
    std::vector<std::pair<int, double>> out;
    for (double v : vals)
        out.emplace_back(from++, v);
    return out;
}

// Joins lists that have gaps between them, e.g. M88Val's indices 0 to 7, 9 to 18 and 19 to 22,
// which leaves element 8 at zero.
std::vector<std::pair<int, double>> join(std::vector<std::pair<int, double>> a,
                                         const std::vector<std::pair<int, double>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Built once on the first call and kept afterwards; offsets are absolute, so a field inside an
// option block adds its place to kOpt88, kOptFM or kOptX1.
const std::vector<NumField>& factoryNumbers()
{
    static const std::vector<NumField> fields = {
        {"WinSendWait", 11158, Num::I16, {{0, 750}}},
        {"ColWidth", 11160, Num::F32, run(0, {4499.71, 1349.85, 2300.03, 1349.85, 1349.85, 1349.85})},
        // DefEmuOpt88
        {"P88srSw", kOpt88 + 1, Num::U8, {{0, 1}, {1, 1}}},
        {"P88srByte", kOpt88 + 45, Num::U8, {{0, 1}, {1, 2}, {3, 9}, {4, 128}, {5, 1}, {6, 1}, {7, 7}}},
        {"M88Val", kOpt88 + 103, Num::U8,
         join(join(run(0, {49, 4, 100, 3, 2, 20, 4, 2}), run(9, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100})),
              run(19, {3, 1, 8, 4}))},
        {"M88Flags", kOpt88 + 135, Num::U8, {{0, 1}, {1, 1}}},
        {"M88Switch", kOpt88 + 199, Num::U8, {{0, 1}, {2, 1}, {5, 1}, {8, 1}, {9, 1}, {10, 1}}},
        {"M88PcgVol", kOpt88 + 231, Num::U8, run(0, {100, 100, 100})},
        {"M88Int", kOpt88 + 234, Num::I16, {{0, 100}}},
        {"M88Long", kOpt88 + 244, Num::I32, {{0, 22050}}},
        {"Pc8Val", kOpt88 + 264, Num::U8, {{0, 2}, {3, 60}, {4, 1}, {5, 1}, {7, 1}}},
        {"Pc8Vol", kOpt88 + 272, Num::I16, {{0, 512}, {1, 256}}},
        {"X88Val", kOpt88 + 276, Num::U8,
         {{0, 3}, {1, 4}, {4, 2}, {5, 1}, {6, 2}, {7, 255}, {8, 255}, {10, 20}, {12, 1}, {14, 1}, {15, 4}, {16, 8},
          {17, 1}, {18, 50}}},
        {"Q88Val", kOpt88 + 308, Num::U8,
         {{0, 3}, {5, 1}, {7, 9}, {24, 12}, {34, 1}, {36, 2}, {37, 1}, {38, 4}, {39, 32}, {40, 100}, {41, 20},
          {42, 60}, {43, 100}, {44, 100}, {57, 1}}},
        {"Q88Dip", kOpt88 + 368, Num::U8, {{0, 1}, {2, 1}, {3, 1}, {6, 2}, {7, 1}, {10, 1}, {11, 1}, {12, 1}}},
        {"Q88Int", kOpt88 + 381, Num::I16, {{0, 6}, {2, 640}, {3, 400}}},
        {"Q88Sng", kOpt88 + 391, Num::F32, run(0, {3.9936, 3.9936, 55.4, 55.4})},
        {"Q88Long", kOpt88 + 411, Num::I32, {{0, 22050}}},
        {"J80Val", kOpt88 + 431, Num::U8, {{0, 1}, {1, 50}, {4, 25}}},
        {"J80Int", kOpt88 + 441, Num::I16, {{0, 100}}},
        // DefEmuOptFM
        {"Xm7Val", kOptFM + 1, Num::U8,
         join(join(join(run(0, {3, 1, 1, 4, 1}), run(10, {112, 113, 114, 115, 0, 116, 117})),
                   run(20, {112, 113, 114, 115, 0, 116, 117})),
              {{29, 1}, {30, 1}, {31, 1}, {32, 1}, {36, 1}, {41, 1}, {45, 1}, {48, 1}})},
        {"Xm7Int", kOptFM + 61, Num::I16, run(0, {1799, 1565, 1998, 100, 1200, 2016})},
        {"Xm7Key", kOptFM + 81, Num::U8,
         run(0, {0,   148, 2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  144, 125, 14,  15,  16,  17,  18,
                 19,  20,  21,  22,  23,  24,  25,  145, 26,  28,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,
                 146, 27,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  43,  57,  55,  181, 78,  74,  71,  72,
                 73,  0,   75,  76,  77,  0,   79,  80,  81,  156, 82,  83,  210, 199, 201, 211, 207, 200, 209, 203,
                 208, 205, 29,  42,  54,  58,  123, 121, 112, 0,   157, 0,   1,   59,  60,  61,  62,  63,  64,  65,
                 66,  67,  68,  0,   0,   0,   0,   0,   0,   0})},
        {"Em7Val", kOptFM + 191, Num::U8, {{0, 1}, {3, 240}, {4, 30}, {5, 20}}},
        {"Em7Int", kOptFM + 200, Num::I16, {{0, 203}}},
        // DefEmuOptX1
        {"X1rVal", kOptX1 + 10, Num::U8, {{0, 1}, {2, 1}}},
        {"X1rLong", kOptX1 + 17, Num::I32, {{0, 250}}},
        {"X1emuVal", kOptX1 + 41, Num::U8, {{1, 1}, {5, 2}}},
        {"XmilVal", kOptX1 + 52, Num::U8,
         {{0, 1}, {2, 2}, {3, 4}, {4, 1}, {6, 1}, {13, 2}, {14, 1}, {16, 1}, {18, 80}, {28, 30}, {29, 30}}},
        {"XmilInt", kOptX1 + 87, Num::I16, {{0, 1000}}},
        {"XmilCbx4", kOptX1 + 98, Num::U8, {{0, 1}}},
        {"WinX1Val", kOptX1 + 115, Num::U8,
         {{0, 1}, {1, 12}, {2, 10}, {3, 2}, {4, 50}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {10, 1}, {12, 1}, {13, 2},
          {14, 3}, {16, 1}, {17, 2}, {18, 3}, {19, 1}}},
    };
    return fields;
}

// Text fields: offset, width and content (blanks pad the rest).
struct TextField {
    int off, len;
    QByteArray text;
};

std::vector<TextField> textFields(bool factory)
{
    // With factory false every text is empty, so clearedImage gets blanks in each field. The 43
    // path fields of 256 bytes start at 78, the four 8-byte fields at 11086, then the two 20-byte
    // free column names; the six 2-byte key texts lie 91 bytes into the 88 option block.
    std::vector<TextField> t;
    t.push_back({0, 24, factory ? "TESSARO.CFG Version 0.16" : ""});
    for (int i = 0; i < 43; ++i)
        t.push_back({78 + 256 * i, 256, ""});
    for (int i = 0; i < 4; ++i)
        t.push_back({11086 + 8 * i, 8, ""});
    t.push_back({11118, 20, factory ? "Free Col1" : ""});
    t.push_back({11138, 20, factory ? "Free Col2" : ""});
    const char* joyKeys[6] = {"10", "02", "04", "06", "50", "52"};
    for (int i = 0; i < 6; ++i)
        t.push_back({kOpt88 + 91 + 2 * i, 2, factory ? joyKeys[i] : ""});
    // A one-byte text at kOptX1 + 51, the offset where the odd record's X1emuD lands.
    t.push_back({kOptX1 + 51, 1, factory ? "0" : ""});
    return t;
}

// Zero bytes everywhere except the text fields, which hold only blanks.
QByteArray clearedImage()
{
    QByteArray img(kCfgSize, '\0');
    for (const auto& f : textFields(false))
        putText(img, f.off, f.len, f.text);
    return img;
}

QByteArray factoryImage()
{
    QByteArray img(kCfgSize, '\0');
    for (const auto& f : textFields(true))
        putText(img, f.off, f.len, f.text);
    for (const auto& f : factoryNumbers())
        for (const auto& [i, v] : f.values)
            putNum(img, f.off + i * width(f.kind), f.kind, v);
    // FilterOrder: kind k, slot s at 11212 + k + 6 * s; rows 1..n per kind.
    const int rows[6] = {5, 6, 5, 4, 4, 12};
    // Kind 5 has 12 rows, so its slot 11 lands at 11212 + 5 + 66 = 11283 with value 12, the last
    // byte of the sample read at 11278.
    for (int k = 0; k < 6; ++k)
        for (int s = 0; s < rows[k]; ++s)
            img[11212 + k + 6 * s] = char(s + 1);
    return img;
}

// Empty when equal; otherwise where and how the images first differ.
std::string firstDifference(const QByteArray& actual, const QByteArray& expected)
{
    // A size mismatch is reported before any byte is compared, so the loop never reads past the
    // shorter image.
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.size()) + ", expected " + std::to_string(expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            return "first difference at offset " + std::to_string(i) + ": got "
                + std::to_string(int(static_cast<unsigned char>(actual[i]))) + ", expected "
                + std::to_string(int(static_cast<unsigned char>(expected[i])));
        }
    }
    return {};
}

QByteArray cfgBytes() { return RecordToBytes(Cfg); }


// A repeatable byte sequence; a different seed shifts it, so calls with different seeds give
// different images. With seed 0, byte 0 is 7 and byte 1 is 138.
QByteArray pattern(int size, int seed = 0)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 131 + seed * 17 + 7) & 0xFF);
    return b;
}

// The factory image with another 4-byte version ending.
QByteArray imageWithVersion(const QByteArray& last4)
{
    // Bytes 20 to 23 hold the last four characters of the version text, "0.16" in the factory
    // image.
    QByteArray img = factoryImage();
    img.replace(20, 4, last4);
    return img;
}

// ---- the factory and cleared records ------------------------------------

TEST(CfgImage, ExpectedTablesHoldTheKnownSamples)
{
    // Guards the hand-written tables above against offset slips.
    const QByteArray img = factoryImage();
    EXPECT_EQ(img.size(), kCfgSize);
    // Slot 0 of all six kinds is 1; at 11242, slot 5, only kinds 1 and 5 have a sixth row, so the
    // bytes there read 0 6 0 0 0 6.
    EXPECT_EQ(img.mid(11212, 6), QByteArray("\x01\x01\x01\x01\x01\x01", 6));
    EXPECT_EQ(img.mid(11242, 6), QByteArray("\x00\x06\x00\x00\x00\x06", 6));
    EXPECT_EQ(img.mid(11278, 6), QByteArray("\x00\x00\x00\x00\x00\x0C", 6));
    // The six two-character key texts at kOpt88 + 91 run on with no separators.
    EXPECT_EQ(img.mid(11423, 12), QByteArray("100204065052"));
    EXPECT_EQ(img.mid(12036, 1), QByteArray("0"));
    EXPECT_EQ(img.mid(11158, 2), QByteArray("\xEE\x02", 2));
}

TEST_F(StoreEnv, InitCfgBuildsTheFactoryImage)
{
    // These values are set first so the check shows InitCfg leaves nothing of the earlier record
    // behind.
    Cfg.HardWare = 2;
    Cfg.ImageDir88.set("C:\\old");
    Cfg.LstSelectPos = 99;
    InitCfg();
    const QByteArray actual = cfgBytes();
    EXPECT_EQ(firstDifference(actual, factoryImage()), "");
}

TEST_F(StoreEnv, ClearCfgBlanksTextsAndZeroesNumbers)
{
    InitCfg();
    Cfg.HardWare = 1;
    Cfg.LstSelectPos = -5;
    Cfg.WinTop = 12.5f;
    Cfg.ImageDirX1.set("D:\\x1");
    // Every number goes to zero and every text to blanks, the version text included.
    ClearCfg();
    EXPECT_EQ(firstDifference(cfgBytes(), clearedImage()), "");
}

// ---- FixedText -----------------------------------------------------------

QByteArray padded(QByteArray b, int width)
{
    return b + QByteArray(width - b.size(), ' ');
}

TEST(FixedText, StoresCutsAndReads)
{
    struct Case {
        const char* what;
        QString text;
        QByteArray stored; // the 20 bytes
        QString read;
    };
    const QString ascii19(19, u'a');
    // Text is cut by width in bytes, never inside a double-byte character: 19 letters and one
    // double-byte character need 21 bytes, so the character is dropped and a blank fills byte 20.
    // Reading trims blanks at both ends only; tabs stay.
    const Case cases[] = {
        {"short ASCII", "abc", padded("abc", 20), "abc"},
        {"empty", "", padded("", 20), ""},
        {"exact width", QString(20, u'z'), QByteArray(20, 'z'), QString(20, u'z')},
        {"too long is cut", QString(25, u'q'), QByteArray(20, 'q'), QString(20, u'q')},
        {"double-byte character not split", ascii19 + QStringLiteral("あ"), padded(QByteArray(19, 'a'), 20), ascii19},
        {"double-byte character fits the last two bytes", QString(18, u'a') + QStringLiteral("あ"),
         QByteArray(18, 'a') + "\x82\xA0", QString(18, u'a') + QStringLiteral("あ")},
        {"kanji with a backslash trail byte", QStringLiteral("表示"), padded("\x95\x5C\x8E\xA6", 20),
         QStringLiteral("表示")},
        {"ten kanji fill the field", QString(11, QChar(u'表')), QByteArray("\x95\x5C").repeated(10),
         QString(10, QChar(u'表'))},
        {"half-width katakana take one byte", QString(21, QChar(u'ｱ')), QByteArray(20, '\xB1'),
         QString(20, QChar(u'ｱ'))},
        {"only the surrounding blanks are trimmed", "  a  b  ", padded("  a  b  ", 20), "a  b"},
        {"tabs are kept", "\ta\t", padded("\ta\t", 20), "\ta\t"},
        {"blanks only read as empty", "     ", padded("", 20), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FixedText<20> f;
        // set succeeds for each of these, so a cut is not counted as a failure.
        ASSERT_TRUE(f.set(c.text));
        EXPECT_EQ(f.raw(), c.stored);
        EXPECT_EQ(f.str(), c.read);
    }
}

// One character with no CP932 form makes set refuse the whole text, and the field keeps what it
// held before.
TEST(FixedText, RefusesTextWithoutACp932FormAndKeepsTheField)
{
    const QStringList bad = {QStringLiteral("😀"), QStringLiteral("é"), QStringLiteral("ab😀"),
                             QStringLiteral("café")};
    for (const QString& text : bad) {
        SCOPED_TRACE(text.toStdString());
        FixedText<20> f;
        ASSERT_TRUE(f.set("keep"));
        EXPECT_FALSE(f.set(text));
        EXPECT_EQ(f.raw(), padded("keep", 20));
        EXPECT_EQ(f.str(), "keep");
    }
}

// A FixedText never set holds zero bytes, while clear fills it with blanks; both read as empty,
// though their images differ.
TEST(FixedText, BlankOnlyAndZeroFieldsDiffer)
{
    FixedText<4> f;
    EXPECT_EQ(f.raw(), QByteArray(4, '\0'));
    f.clear();
    EXPECT_EQ(f.raw(), QByteArray(4, ' '));
    EXPECT_EQ(f.str(), "");
}

// ---- record images -------------------------------------------------------

CfgRec oddRecord()
{
    // BlankTextFields first, so untouched texts are blanks as after ClearCfg; then values at the
    // edges of their types: INT_MIN, -32768, FLT_MAX, a 300-character text cut at 256 bytes, and
    // the record's last byte.
    CfgRec r;
    BlankTextFields(r);
    r.Version.set("TESSARO.CFG Version 0.16");
    r.HardWare = 2;
    r.M88Use = 255;
    r.ColNonMakeFlag = 1;
    r.Reserved = {0xAB, 0xCD};
    r.ImageDir88.set(QStringLiteral("C:\\ゲーム\\表"));
    r.DefScrPath.set(QString(300, u'x'));
    r.J80DiskAddress.set("0xC000");
    r.FreeColName2.set(QStringLiteral("作者"));
    r.WinSendWait = -2;
    r.ColWidth = {-0.5f, 1e-30f, FLT_MAX, -FLT_MAX, 0.1f, 123456.789f};
    r.WinWidth = -1.0f;
    r.WinTop = 3.25f;
    r.LstSelectPos = INT_MIN;
    r.ReArcCheck = 7;
    r.FilterOrder[119] = 12;
    r.DefEmuOpt88.P88srLong[8] = -1;
    r.DefEmuOpt88.Q88Int[4] = -32768;
    r.DefEmuOpt88.Pc8Vol[1] = 32767;
    r.DefEmuOpt88.Q88Sng[4] = -55.4f;
    r.DefEmuOpt88.J80Int[2] = -300;
    r.DefEmuOptFM.Xm7Int[9] = -1;
    r.DefEmuOptFM.Em7Int[2] = 0x1234;
    r.DefEmuOptX1.X1emuD.set("9");
    r.DefEmuOptX1.XmilLong[2] = INT_MAX;
    r.DefEmuOptX1.WinX1Val[23] = 0xFF;
    return r;
}

TEST(CfgRecord, OddValuesLandAtTheirOffsets)
{
    const QByteArray b = RecordToBytes(oddRecord());
    ASSERT_EQ(b.size(), kCfgSize);
    struct Case {
        const char* what;
        int off;
        QByteArray bytes;
    };
    // Offsets are absolute in the image: P88srLong[8] lies at kOpt88 + 55 + 8 * 4, and
    // WinX1Val[23] is the image's very last byte.
    const Case cases[] = {
        {"HardWare", 24, "\x02"},
        {"M88Use", 26, "\xFF"},
        {"ColNonMakeFlag", 75, "\x01"},
        {"Reserved", 76, "\xAB\xCD"},
        {"ImageDir88", 78, "C:\\\x83\x51\x81\x5B\x83\x80\\\x95\x5C "},
        {"DefScrPath cut at 256", 78 + 256 * 42, QByteArray(256, 'x')},
        {"J80DiskAddress", 11110, "0xC000  "},
        {"FreeColName2", 11138, padded("\x8D\xEC\x8E\xD2", 20)},
        {"WinSendWait", 11158, "\xFE\xFF"},
        {"ColWidth[0]", 11160, QByteArray("\x00\x00\x00\xBF", 4)},
        {"WinWidth", 11184, QByteArray("\x00\x00\x80\xBF", 4)},
        {"WinTop", 11196, QByteArray("\x00\x00\x50\x40", 4)},
        {"LstSelectPos", 11200, QByteArray("\x00\x00\x00\x80", 4)},
        {"ReArcCheck", 11211, "\x07"},
        {"FilterOrder kind 5 slot 19", 11331, "\x0C"},
        {"P88srLong[8]", kOpt88 + 55 + 32, "\xFF\xFF\xFF\xFF"},
        {"Q88Int[4]", kOpt88 + 381 + 8, QByteArray("\x00\x80", 2)},
        {"Pc8Vol[1]", kOpt88 + 272 + 2, "\xFF\x7F"},
        {"J80Int[2]", kOpt88 + 441 + 4, "\xD4\xFE"},
        {"Xm7Int[9]", kOptFM + 61 + 18, "\xFF\xFF"},
        {"Em7Int[2]", kOptFM + 200 + 4, "\x34\x12"},
        {"X1emuD", kOptX1 + 51, "9"},
        {"XmilLong[2]", kOptX1 + 103 + 8, "\xFF\xFF\xFF\x7F"},
        {"WinX1Val[23], last byte", kCfgSize - 1, "\xFF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Compared as hex text, so a failure shows both byte sequences.
        EXPECT_EQ(b.mid(c.off, c.bytes.size()).toHex(' '), c.bytes.toHex(' '));
    }
}

TEST(CfgRecord, RoundTripsThroughItsImage)
{
    const CfgRec odd = oddRecord();
    CfgRec back;
    RecordFromBytes(back, RecordToBytes(odd));
    EXPECT_TRUE(back == odd);
    EXPECT_EQ(back.ImageDir88.str(), QStringLiteral("C:\\ゲーム\\表"));
    EXPECT_EQ(back.LstSelectPos, INT_MIN);
    EXPECT_EQ(back.DefEmuOpt88.Q88Int[4], -32768);
    EXPECT_EQ(back.ColWidth[2], FLT_MAX);

    // Any byte image comes back unchanged.
    const QByteArray raw = pattern(kCfgSize, 3);
    CfgRec fromRaw;
    RecordFromBytes(fromRaw, raw);
    EXPECT_EQ(firstDifference(RecordToBytes(fromRaw), raw), "");
}

TEST(CfgRecord, ShortImageFillsOnlyItsPrefix)
{
    const CfgRec odd = oddRecord();
    const QByteArray oddBytes = RecordToBytes(odd);
    // An n-byte image changes only the first n bytes, and the rest keeps the odd record's bytes; n
    // of 11159 ends inside WinSendWait, splitting a two-byte number.
    for (int n : {0, 1, 25, 11159, kCfgSize - 1}) {
        SCOPED_TRACE(n);
        CfgRec r = odd;
        const QByteArray src = pattern(n, 5);
        RecordFromBytes(r, src);
        EXPECT_EQ(firstDifference(RecordToBytes(r), src + oddBytes.mid(n)), "");
    }
    // A longer image is read up to the record's size.
    CfgRec r;
    // Bytes beyond the 12124th are ignored.
    const QByteArray longer = pattern(kCfgSize + 50, 9);
    RecordFromBytes(r, longer);
    EXPECT_EQ(firstDifference(RecordToBytes(r), longer.left(kCfgSize)), "");
}

// ---- LoadCfg -------------------------------------------------------------

class LoadCfgTest : public StoreEnv {
protected:
    void SetUp() override
    {
        // Every hook and every message box appends to events, so a test can check the order in
        // which LoadCfg shows the splash, boxes, main window and settings dialog.
        StoreEnv::SetUp();
        CfgHooks.showSplashHideMain = [this] { events.push_back("splash"); };
        CfgHooks.showMain = [this] { events.push_back("main"); };
        CfgHooks.showCfgDialog = [this] { events.push_back("dialog"); };
        ui.onBox = [this](const plat::RecordingUi::Box&) { events.push_back("box"); };
    }
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(LoadCfgTest, MissingFileAsksForASetupAndStartsFromTheFactory)
{
    // HardWare is changed first so the check shows a missing file still leaves Cfg as the exact
    // factory image; nothing is written to disk.
    Cfg.HardWare = 2;
    LoadCfg();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("設定を登録してください"));
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("TESSARO.CFG がありません"));
    EXPECT_EQ(ui.boxes[0].icon(), plat::MB_ICONINFORMATION);
    EXPECT_EQ(ui.boxes[0].buttons(), plat::MB_OK);
    EXPECT_EQ(events, (Events{"splash", "box", "dialog"}));
    EXPECT_EQ(firstDifference(cfgBytes(), factoryImage()), "");
    EXPECT_EQ(CfgValidFlag, 0);
    EXPECT_FALSE(scratch.exists("app/TESSARO.CFG"));
    EXPECT_FALSE(scratch.exists("app/TESSARO_CFG.BAK"));
}

TEST_F(LoadCfgTest, CurrentVersionWithValidDirectoriesIsAccepted)
{
    struct Case {
        const char* what;
        QByteArray file;
    };
    // Only the last four bytes of the version text decide the version: letters or zeros in the
    // first 20 bytes still count as current.
    QByteArray otherHead = factoryImage();
    otherHead.replace(0, 20, QByteArray(20, 'X'));
    QByteArray zeroHead = factoryImage();
    zeroHead.replace(0, 20, QByteArray(20, '\0'));
    QByteArray changed = factoryImage();
    changed[24] = 1;            // HardWare
    changed[11200] = 3;         // LstSelectPos
    const Case cases[] = {
        {"factory image", factoryImage()},
        {"anything before the version number", otherHead},
        {"zero bytes before the version number", zeroHead},
        {"other settings", changed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scratch.write("app/TESSARO.CFG", c.file);
        ui.clear();
        events.clear();
        ClearCfg();
        CfgValidFlag = 0;
        LoadCfg();
        EXPECT_EQ(CfgValidFlag, 1);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(firstDifference(cfgBytes(), c.file), "");
        // With empty path fields in the file, ImagePath[1] comes out as the app directory.
        EXPECT_EQ(ImagePath[1], app);
        EXPECT_EQ(scratch.read("app/TESSARO.CFG"), c.file);
        EXPECT_FALSE(scratch.exists("app/TESSARO_CFG.BAK"));
    }
}

TEST_F(LoadCfgTest, CurrentVersionWithABadDirectoryOpensTheSettings)
{
    QByteArray file = factoryImage();
    const QByteArray missing = (app + "\\missing").toLatin1();
    // Path field 1 at 78 + 256 names a directory that does not exist; Cfg.ImageDirFM reads that
    // path back below.
    file.replace(78 + 256, missing.size(), missing);
    scratch.write("app/TESSARO.CFG", file);
    // Set to 1 first, so the check shows LoadCfg clears it when a directory is bad.
    CfgValidFlag = 1;
    LoadCfg();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].icon(), plat::MB_ICONEXCLAMATION);
    EXPECT_EQ(ui.boxes[0].buttons(), plat::MB_OK);
    EXPECT_TRUE(ui.boxes[0].text.contains(app + "\\missing")) << ui.boxes[0].text.toStdString();
    EXPECT_EQ(CfgValidFlag, 0);
    // For a bad directory the box comes before the main window and the dialog, and the splash is
    // not shown.
    EXPECT_EQ(events, (Events{"box", "main", "dialog"}));
    EXPECT_EQ(Cfg.ImageDirFM.str(), app + "\\missing");
    EXPECT_EQ(scratch.read("app/TESSARO.CFG"), file);
}

const QString kMismatchText =
    QStringLiteral("TESSARO.CFGのVersionが違います\r\nCFGファイルを新しく作り直しますか？");

void expectMismatchQuestion(const plat::RecordingUi::Box& box)
{
    EXPECT_EQ(box.text, kMismatchText);
    EXPECT_EQ(box.title, "TESSARO");
    EXPECT_EQ(box.icon(), plat::MB_ICONEXCLAMATION);
    EXPECT_EQ(box.buttons(), plat::MB_YESNO);
}

struct MismatchCase {
    const char* what;
    QByteArray file;
};

std::vector<MismatchCase> mismatchCases()
{
    // Cases include other last-four-byte versions, a 0.16 that is not at bytes 20 to 23, files
    // shorter than 24 bytes and a 0.15 file with bytes after the record.
    return {
        {"version 0.15", imageWithVersion("0.15")},
        {"version 0.15 with bytes beyond the record", imageWithVersion("0.15") + pattern(500)},
        {"version 0.17", imageWithVersion("0.17")},
        {"0.16 followed by blanks", factoryImage().replace(0, 24, "TESSARO.CFG Ver 0.16    ")},
        {"short file of 10 bytes", QByteArray("TESSARO.CF")},
        {"short file ending in 0.15", QByteArray("TESSARO.CFG Version 0.15")},
    };
}

TEST_F(LoadCfgTest, OtherVersionRefusedKeepsTheFile)
{
    for (const auto& c : mismatchCases()) {
        SCOPED_TRACE(c.what);
        scratch.write("app/TESSARO.CFG", c.file);
        ui.clear();
        events.clear();
        CfgValidFlag = 0;
        // No to the rebuild question brings a second box asking for an update; the file stays as
        // it was and no backup is made.
        ui.answer({plat::IDNO});
        LoadCfg();
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.unscripted, 0);
        expectMismatchQuestion(ui.boxes[0]);
        EXPECT_EQ(ui.boxes[1].text, QStringLiteral("PIVRANnn.EXEでCFGをアップデートして下さい"));
        EXPECT_EQ(ui.boxes[1].title, QStringLiteral("TESSARO.CFG のVerが違います"));
        EXPECT_EQ(ui.boxes[1].buttons(), plat::MB_OK);
        EXPECT_EQ(events, (Events{"box", "box"}));
        EXPECT_EQ(CfgValidFlag, 0);
        EXPECT_EQ(scratch.read("app/TESSARO.CFG"), c.file);
        EXPECT_FALSE(scratch.exists("app/TESSARO_CFG.BAK"));
    }
}

TEST_F(LoadCfgTest, OtherVersionAcceptedBacksUpAndStartsFromTheFactory)
{
    for (const auto& c : mismatchCases()) {
        SCOPED_TRACE(c.what);
        // The backup from the previous case is deleted, so each case checks its own copy.
        std::filesystem::remove(scratch.native("app/TESSARO_CFG.BAK"));
        scratch.write("app/TESSARO.CFG", c.file);
        ui.clear();
        events.clear();
        ClearCfg();
        ui.answer({plat::IDYES});
        LoadCfg();
        ASSERT_EQ(ui.boxes.size(), 1u);
        expectMismatchQuestion(ui.boxes[0]);
        // After Yes the old file is gone from its name and TESSARO_CFG.BAK holds its bytes, while
        // Cfg is the factory record.
        EXPECT_EQ(events, (Events{"box", "main", "dialog"}));
        EXPECT_TRUE(scratch.exists("app/TESSARO_CFG.BAK"));
        EXPECT_EQ(scratch.read("app/TESSARO_CFG.BAK"), c.file);
        EXPECT_FALSE(scratch.exists("app/TESSARO.CFG"));
        EXPECT_EQ(firstDifference(cfgBytes(), factoryImage()), "");
    }
}

TEST_F(LoadCfgTest, OtherVersionAcceptedButBackupBlockedKeepsTheFile)
{
    const QByteArray file = imageWithVersion("0.15");
    scratch.write("app/TESSARO.CFG", file);
    // A directory where the backup should go makes the backup fail; LoadCfg then shows a second
    // box, clears CfgValidFlag and keeps the file, with no main window or dialog.
    scratch.mkdir("app/TESSARO_CFG.BAK");
    CfgValidFlag = 1;
    ui.answer({plat::IDYES});
    LoadCfg();
    ASSERT_EQ(ui.boxes.size(), 2u);
    expectMismatchQuestion(ui.boxes[0]);
    EXPECT_EQ(ui.boxes[1].buttons(), plat::MB_OK);
    EXPECT_FALSE(ui.boxes[1].text.isEmpty());
    EXPECT_EQ(events, (Events{"box", "box"}));
    EXPECT_EQ(CfgValidFlag, 0);
    EXPECT_EQ(scratch.read("app/TESSARO.CFG"), file);
}

TEST_F(LoadCfgTest, ShortCurrentFileIsReadAsFarAsItGoes)
{
    // From 24 bytes up a current file is accepted; the missing bytes come from the cleared record,
    // not the factory one, even though InitCfg ran first.
    for (int n : {24, 100, kCfgSize - 1}) {
        SCOPED_TRACE(n);
        const QByteArray file = factoryImage().left(n);
        scratch.write("app/TESSARO.CFG", file);
        ui.clear();
        events.clear();
        InitCfg();
        CfgValidFlag = 0;
        LoadCfg();
        EXPECT_EQ(CfgValidFlag, 1);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(firstDifference(cfgBytes(), file + clearedImage().mid(n)), "");
    }
}

TEST_F(LoadCfgTest, UnreadableFileThrows)
{
    // root ignores file permissions, so the read would succeed and the throw never come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not stop root";
    scratch.write("app/TESSARO.CFG", factoryImage());
    std::filesystem::permissions(scratch.native("app/TESSARO.CFG"), std::filesystem::perms::none);
    EXPECT_THROW(LoadCfg(), CfgFileError);
    EXPECT_TRUE(ui.boxes.empty());
    // The permissions are given back so the file can be read and removed again after the test.
    std::filesystem::permissions(scratch.native("app/TESSARO.CFG"), std::filesystem::perms::owner_all);
}

// ---- SaveCfg -------------------------------------------------------------

TEST_F(StoreEnv, SaveCfgWritesTheRecordAndKeepsWhatFollows)
{
    struct Case {
        const char* what;
        int oldSize; // -1: no file
    };
    // Saving replaces the first 12124 bytes and keeps what lies past them: a 13000-byte file keeps
    // its last 876 bytes, while any shorter file becomes exactly the record.
    const Case cases[] = {
        {"no file", -1},
        {"empty file", 0},
        {"shorter file", 100},
        {"same size", kCfgSize},
        {"longer file", 13000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(scratch.native("app/TESSARO.CFG"));
        const QByteArray old = c.oldSize < 0 ? QByteArray() : pattern(c.oldSize, 1);
        if (c.oldSize >= 0)
            scratch.write("app/TESSARO.CFG", old);
        ui.clear();
        InitCfg();
        EXPECT_TRUE(SaveCfg());
        EXPECT_TRUE(ui.boxes.empty());
        const QByteArray written = scratch.read("app/TESSARO.CFG");
        const QByteArray expected = factoryImage() + (c.oldSize > kCfgSize ? old.mid(kCfgSize) : QByteArray());
        EXPECT_EQ(firstDifference(written, expected), "");
        EXPECT_EQ(entriesOf(scratch.native("app")), QStringList{"TESSARO.CFG"}); // no scratch file left
    }
}

TEST_F(StoreEnv, SaveCfgFailureLeavesTheOldFile)
{
    const QByteArray old = pattern(13000, 2);
    scratch.write("app/TESSARO.CFG", old);
    InitCfg();
    bool saved = true;
    {
        // The size limit holds for this scope only, so SaveCfg's write fails partway; one box must
        // appear and the old file's bytes and the directory listing stay the same.
        FileSizeLimit limit(5000); // the scratch file cannot be written whole
        ASSERT_TRUE(limit.ok());
        saved = SaveCfg();
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(entriesOf(scratch.native("app")), QStringList{"TESSARO.CFG"});
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].buttons(), plat::MB_OK);
    EXPECT_NE(ui.boxes[0].icon(), 0);
    EXPECT_EQ(scratch.read("app/TESSARO.CFG"), old);
}

// ---- ReloadCfg -----------------------------------------------------------

TEST_F(StoreEnv, ReloadCfgReadsTheFileAgain)
{
    struct Case {
        const char* what;
        QByteArray file;
        CfgReadResult result;
        QByteArray cfg; // Cfg's image afterwards
    };
    const QByteArray full = RecordToBytes(oddRecord());
    const QByteArray shortFile = pattern(500, 4);
    // Full means the whole record was read and extra bytes were ignored; Short fills the rest from
    // the cleared image, as LoadCfg does; the file itself is never rewritten.
    const Case cases[] = {
        {"whole record", full, CfgReadResult::Full, full},
        {"longer file", full + pattern(876), CfgReadResult::Full, full},
        {"short file", shortFile, CfgReadResult::Short, shortFile + clearedImage().mid(500)},
        {"empty file", QByteArray(), CfgReadResult::Short, clearedImage()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scratch.write("app/TESSARO.CFG", c.file);
        InitCfg();
        EXPECT_EQ(ReloadCfg(), c.result);
        EXPECT_EQ(firstDifference(cfgBytes(), c.cfg), "");
        EXPECT_EQ(scratch.read("app/TESSARO.CFG"), c.file);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(StoreEnv, ReloadCfgWithoutAReadableFileKeepsCfg)
{
    const CfgRec before = oddRecord();
    // Missing file.
    Cfg = before;
    // A missing file and, below, a directory in its place both give Unreadable, leave Cfg
    // untouched and show no box.
    EXPECT_EQ(ReloadCfg(), CfgReadResult::Unreadable);
    EXPECT_TRUE(Cfg == before);
    // A directory in its place.
    scratch.mkdir("app/TESSARO.CFG");
    EXPECT_EQ(ReloadCfg(), CfgReadResult::Unreadable);
    EXPECT_TRUE(Cfg == before);
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace

// The records of the older versions: each cleared record is zeros with blanks
// exactly in the text fields of each file format, and every field lies at
// its offset (a record read from bytes gives back the same bytes).
#include "converters/layouts.h"
#include "conv_testing.h"
#include "conversion_oracle.h"

#include <gtest/gtest.h>

namespace {

// Fills the record with noise (seed 3) before clearing, so any byte the clear function leaves
// alone still holds noise and breaks the comparison with clearedRecord, which expects zeros
// everywhere but blanks in the listed text fields; R::kSize sets both lengths.
template <class R>
void expectCleared(void (*clear)(R&), std::initializer_list<TextField> texts, const char* name)
{
    R r{};
    RecordFromBytes(r, noise(qsizetype(R::kSize), 3));
    clear(r);
    EXPECT_EQ(RecordToBytes(r), clearedRecord(qsizetype(R::kSize), texts).b) << name;
}

// Reads seed-7 noise into the record and writes it back; because neighbouring noise bytes differ,
// a field read at the wrong offset or width moves bytes and the output no longer equals the input.
template <class R>
void expectRoundTrip(const char* name)
{
    const QByteArray bytes = noise(qsizetype(R::kSize), 7);
    R r{};
    RecordFromBytes(r, bytes);
    EXPECT_EQ(RecordToBytes(r), bytes) << name;
}

} // namespace

TEST(OldRecords, ClearedRecordsHoldBlanksOnlyInTheirTexts)
{
    // Each entry reads as a start offset and a length: {75, 128} ends at 203, where the next field
    // starts. A sum such as 3675 + 91 keeps the start of a block and the offset inside it apart.
    const std::initializer_list<TextField> cfg15 = {
        {0, 24},     {75, 128},   {203, 128},  {331, 128},  {459, 128},  {587, 128},  {715, 128},
        {843, 128},  {971, 128},  {1099, 128}, {1227, 128}, {1355, 128}, {1483, 128}, {1611, 128},
        {1739, 128}, {1867, 128}, {1995, 128}, {2123, 128}, {2251, 128}, {2379, 128}, {2507, 128},
        {2635, 128}, {2763, 128}, {2891, 128}, {3019, 128}, {3147, 128}, {3275, 128}, {3403, 128},
        {3531, 20},  {3551, 20},  {3675 + 91, 12}, {4133 + 51, 1}};
    expectCleared(ClearCfg15, cfg15, "CfgRec15");
    expectCleared(ClearLst15, {{0, 72}, {72, 20}, {92, 30}, {122, 20}, {142, 20}, {162, 20}, {182, 210}, {392, 50},
                             {442, 128}, {570, 128}, {700, 128}, {828 + 91, 12}},
                            "LstRec15");
    expectCleared(ClearLfm15, {{0, 72}, {72, 20}, {92, 30}, {122, 20}, {142, 20}, {162, 20}, {182, 210}, {392, 50},
                             {442, 128}, {570, 50}, {622, 128}},
                            "LfmRec15");
    expectCleared(ClearLx115, {{0, 72}, {72, 20}, {92, 30}, {122, 20}, {142, 20}, {162, 20}, {182, 210}, {392, 50},
                             {442, 128}, {570, 50}, {622, 128}, {750 + 51, 1}},
                            "Lx1Rec15");
    // The 12-byte blanks at 1859 + 83, 1593 + 82 and 1317 + 82 sit at the joy offsets that
    // opt88Layout in chain_test gives for 0.12, 0.11 and 0.10, where writeOpt puts six
    // two-character keys.
    expectCleared(ClearCfg12, {{0, 24}, {24, 1280}, {1317, 128}, {1445, 128}, {1602, 128}, {1731, 128}, {1859 + 83, 12}},
                            "CfgRec12");
    expectCleared(ClearLst12, {{0, 72}, {72, 20}, {92, 30}, {122, 210}, {332, 50}, {382, 128}, {510, 128},
                             {640, 128}, {768 + 83, 12}},
                            "LstRec12");
    expectCleared(ClearCfg11, {{0, 24}, {24, 1280}, {1317, 128}, {1445, 128}, {1593 + 82, 12}}, "CfgRec11");
    expectCleared(ClearCfg10, {{0, 24}, {24, 1280}, {1317 + 82, 12}}, "CfgRec10");
    // The 0.10 and 0.11 list records share one set of text fields, so both clear functions are
    // checked against the same list.
    const std::initializer_list<TextField> lstOld = {{0, 72},    {72, 12},   {84, 20},   {104, 210}, {314, 32},
                                                     {346, 128}, {474, 128}, {604, 128}, {732 + 82, 12}};
    expectCleared(ClearLst10, lstOld, "LstRec10");
    expectCleared(ClearLst11, lstOld, "LstRec11");
    // The new records the list conversions fill.
    expectCleared(ClearLst16, {{0, 100}, {100, 20}, {120, 30}, {150, 20}, {170, 20}, {190, 20}, {210, 500}, {710, 100},
                               {810, 256}, {1066, 256}, {1324, 256}, {1581, 256}, {1837 + 91, 12}},
                  "LstRec");
    expectCleared(ClearLfm16, {{0, 100}, {100, 20}, {120, 30}, {150, 20}, {170, 20}, {190, 20}, {210, 500}, {710, 100},
                               {810, 256}, {1066, 100}, {1168, 256}, {1425, 256}},
                  "LfmRec");
    // Lx1 differs from Lfm only by the one-byte blank at 1681 + 51, just as Lx1Rec15 adds 750 + 51
    // to the fields of LfmRec15.
    expectCleared(ClearLx116, {{0, 100}, {100, 20}, {120, 30}, {150, 20}, {170, 20}, {190, 20}, {210, 500}, {710, 100},
                               {810, 256}, {1066, 100}, {1168, 256}, {1425, 256}, {1681 + 51, 1}},
                  "Lx1Rec");
}

// Covers the ten old record types; each must give back its noise bytes unchanged.
TEST(OldRecords, EveryByteRoundTrips)
{
    expectRoundTrip<CfgRec15>("CfgRec15");
    expectRoundTrip<LstRec15>("LstRec15");
    expectRoundTrip<LfmRec15>("LfmRec15");
    expectRoundTrip<Lx1Rec15>("Lx1Rec15");
    expectRoundTrip<CfgRec12>("CfgRec12");
    expectRoundTrip<LstRec12>("LstRec12");
    expectRoundTrip<CfgRec11>("CfgRec11");
    expectRoundTrip<CfgRec10>("CfgRec10");
    expectRoundTrip<LstRec11>("LstRec11");
    expectRoundTrip<LstRec10>("LstRec10");
}

// A few fields at the offsets of the tables, through the records' names.
TEST(OldRecords, FieldsSitAtTheirOffsets)
{
    Bytes b(4257);
    // Worked: filterOrder(4, 9) is looked for at 3625 + 4 + 5 * 9 = 3674, so its first index steps
    // by one byte and its second by five; the block at 3675 follows, with the 16-bit Pc8Vol[1]
    // expected at 3675 + 242 + 2.
    b.u8(24, 2).u8(27, 1).u8(3621, 9).i32(3613, 1130).u8(3625 + 4 + 5 * 9, 77);
    b.raw(3147, 128, "C:\\PATH3147").i16(3675 + 242 + 2, -3).i16(3953 + 39 + 2 * 7, 321).u8(4133 + 100 + 23, 5);
    CfgRec15 c{};
    RecordFromBytes(c, b.b);
    EXPECT_EQ(c.HardWare, 2);
    EXPECT_EQ(c.OldFlag8, 1);
    EXPECT_EQ(c.Cfg15Byte3621, 9);
    EXPECT_EQ(c.LstSelectPos, 1130);
    EXPECT_EQ(c.filterOrder(4, 9), 77);
    EXPECT_EQ(c.Cfg15Path3147.str(), QStringLiteral("C:\\PATH3147"));
    EXPECT_EQ(c.DefEmuOpt88.Pc8Vol[1], -3);
    EXPECT_EQ(c.DefEmuOptFM.Xm7Int[7], 321);
    EXPECT_EQ(c.DefEmuOptX1.WinX1Val[23], 5);

    Bytes t(1797);
    // orderTable(2, 4) is expected at 1578 + 2 + 3 * 4 = 1592, so in this table the second index
    // steps by three bytes.
    t.i32(1574, 123456).u8(1578 + 2 + 3 * 4, 8).u8(1593 + 94 + 24, 6).u8(1593 + 151 + 15, 1);
    CfgRec11 c11{};
    RecordFromBytes(c11, t.b);
    EXPECT_EQ(c11.Ext11.OldLong11, 123456);
    EXPECT_EQ(c11.Ext11.orderTable(2, 4), 8);
    EXPECT_EQ(c11.DefEmuOpt88.M88Val[24], 6);
    EXPECT_EQ(c11.DefEmuOpt88.M88Flag2[15], 1);

    Bytes l(923);
    // 732 is the option block of the 0.10 list record; 166 and 174 match the pc8 and pc8vol
    // offsets opt88Layout gives for 0.10, and Pc8Vol[0] is written and read as a 16-bit value.
    l.u8(732 + 149 + 4, 1).u8(732 + 166 + 7, 4).i16(732 + 174, 999);
    LstRec10 l10{};
    RecordFromBytes(l10, l.b);
    EXPECT_EQ(l10.EmuOpt88.M88Flag2[4], 1);
    EXPECT_EQ(l10.EmuOpt88.Pc8Val[7], 4);
    EXPECT_EQ(l10.EmuOpt88.Pc8Vol[0], 999);
}

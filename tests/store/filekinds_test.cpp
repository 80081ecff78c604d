/*
 * Checks the tables InitTable fills: one ExtTable column per file kind, the family names, the help
 * path built from AppPath, and the P88sr switch tables. It also checks the extension predicates
 * IsImageExt, IsArcExt, IsManualExt and IsEmuImageExt. The family, archive and manual predicates
 * trim blanks and ignore case, while IsEmuImageExt ignores case but refuses a padded extension.
 * The fixture sets AppPath before InitTable because HelpFile is derived from it, and resets
 * CurHardWare afterwards because IsImageExt reads that global.
 */
#include "store/filekinds.h"
#include "store/variables.h"

#include <gtest/gtest.h>

class FileKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppPath = QStringLiteral("Z:\\home\\me\\tessaro");
        InitTable();
    }
    void TearDown() override { CurHardWare = 0; }
};

TEST_F(FileKinds, TableRowsEndWithTheFilterText)
{
    struct Kind {
        int kind;
        int filterRow;
        const char* filter;
    } kinds[] = {
        {FileKindPC88, 5, "*.LZH;*.ZIP;*.CAB;*.D88;*.T88;*.CMT;*.N80"},
        {FileKindFM7, 6, "*.LZH;*.ZIP;*.CAB;*.D77;*.VFD;*.2D;*.T77;*.VTP"},
        {FileKindX1, 4, "*.LZH;*.ZIP;*.CAB;*.D88;*.2D;*.TAP"},
        {FileKindArc, 4, "*.LZH;*.ZIP;*.CAB"},
        {FileKindScr, 4, "*.PNG;*.JPG;*.BMP"},
        {FileKindMan, 12, "*.TXT;*.PDF;*.HTML;*.HTM;*.MHT;*.CHM;*.DOC;*.XLS;*.PNG;*.JPG;*.BMP"},
    };
    for (const Kind& k : kinds) {
        const auto& col = ExtTable[size_t(k.kind)];
        // Rows 1 to filterRow-1 each hold one extension of at most 6 characters that appears in
        // the filter text as "*.EXT". Row 0 is not checked.
        for (int row = 1; row < k.filterRow; ++row) {
            EXPECT_FALSE(col[size_t(row)].isEmpty()) << k.kind << "/" << row;
            EXPECT_LE(col[size_t(row)].size(), 6) << k.kind << "/" << row;
            // Every extension appears in the filter text.
            EXPECT_TRUE(QString::fromLatin1(k.filter).contains(QStringLiteral("*.") + col[size_t(row)])) << k.kind << "/" << row;
        }
        EXPECT_EQ(col[size_t(k.filterRow)], QString::fromLatin1(k.filter)) << k.kind;
        // The rows after the filter row, up to 20, must be blank; an empty row ends the file
        // dialog's list.
        for (int row = k.filterRow + 1; row <= 20; ++row)
            EXPECT_TRUE(col[size_t(row)].isEmpty()) << k.kind << "/" << row;
    }
    EXPECT_EQ(ExtTable[FileKindX1][3], QStringLiteral("TAP"));
    EXPECT_EQ(HardWareName[2], QStringLiteral("X1"));
    // HelpFile is AppPath with "\TESSARO.HLP" appended.
    EXPECT_EQ(HelpFile, QStringLiteral("Z:\\home\\me\\tessaro\\TESSARO.HLP"));
}

TEST_F(FileKinds, ImageExtensionsFollowTheFamily)
{
    struct Case {
        const char* ext;
        bool pc88, fm7, x1;
    } cases[] = {
        {" d88 ", true, false, true}, {"T88", true, false, false}, {"n80", true, false, false},
        {"D77", false, true, false},  {"2d", false, true, true},   {"VTP", false, true, false},
        {"tap", false, false, true},  {"LZH", false, false, false}, {"", false, false, false},
    };
    for (const Case& c : cases) {
        const bool expected[3] = {c.pc88, c.fm7, c.x1};
        // CurHardWare values 0, 1 and 2 select the PC88, FM7 and X1 columns. For example, "2d" is
        // an image for FM7 and X1 but not for PC88.
        for (u8 h = 0; h < 3; ++h) {
            CurHardWare = h;
            EXPECT_EQ(IsImageExt(QString::fromLatin1(c.ext)), expected[h]) << c.ext << " family " << int(h);
        }
    }
    CurHardWare = 255; // before the first family switch
    // An out-of-range family accepts no extension, not even D88.
    EXPECT_FALSE(IsImageExt(QStringLiteral("D88")));
}

TEST_F(FileKinds, ArchiveAndManualExtensions)
{
    EXPECT_TRUE(IsArcExt(QStringLiteral(" zip")));
    EXPECT_TRUE(IsArcExt(QStringLiteral("cab")));
    EXPECT_FALSE(IsArcExt(QStringLiteral("D88")));
    for (const char* e : {"PNG", "html", "HTM", "bmp", "XLS"})
        EXPECT_TRUE(IsManualExt(QString::fromLatin1(e))) << e;
    EXPECT_FALSE(IsManualExt(QStringLiteral("D88")));
}

TEST_F(FileKinds, EmulatorImageExtensions)
{
    struct Case {
        int16_t emu;
        const char* ext;
        bool accepted;
    } cases[] = {
        {1, "T88", true},  {3, "T88", false}, {4, "n80", true},  {5, "D88", true},  {6, "cmt", true},
        {11, "VFD", false}, {12, "vfd", true}, {13, "VTP", true}, {13, "D77", false}, {21, "TAP", true},
        {24, "TAP", false}, {24, "2D", true},  {4, " N80", false}, {7, "D88", false}, {0, "D88", false},
    };
    // " N80" is refused for emulator 4 even though "n80" is accepted, so this check does not trim
    // blanks. Numbers without a row, 0 and 7, refuse everything.
    for (const Case& c : cases)
        EXPECT_EQ(IsEmuImageExt(c.emu, QString::fromLatin1(c.ext)), c.accepted) << c.emu << " " << c.ext;
}

TEST_F(FileKinds, P88srSwitchTables)
{
    EXPECT_EQ(P88srSwName[0], QStringLiteral("a"));
    EXPECT_EQ(P88srSwName[6], QStringLiteral("v1s"));
    EXPECT_EQ(P88srSwName[33], QStringLiteral("j"));
    EXPECT_EQ(P88srSwName[39], QStringLiteral("R9"));
    for (size_t i = 40; i < 44; ++i)
        EXPECT_TRUE(P88srSwName[i].isEmpty()) << i;
    const std::array<uint8_t, 15> argSlots = {0, 1, 17, 18, 19, 29, 31, 38, 2, 3, 13, 14, 16, 21, 32};
    // The arrays are compared as a whole, so both the order and the count of 15 entries matter.
    EXPECT_EQ(P88srArgSw, argSlots);
}

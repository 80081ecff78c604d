/*
 * Checks pure text helpers for Windows-style paths, DirEx lookups on a real scratch tree, and
 * FitTextBytes, which fits text into a box of single-byte and double-byte characters. Each test
 * walks a table of cases and names the failing one in its message.
 */
#include "store/pathtext.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

namespace {
// Turns the UTF-8 literals in the tables, Japanese names included, into QStrings.
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

TEST(PathUtilities, SplitFileNameAndSplitExt)
{
    struct Case {
        const char* in;
        const char* result;
        const char* left;
    };
    // SplitFileName trims blanks, returns the part after the last backslash and leaves the
    // directory, without its separator, in the argument. A bare name is both returned and left in
    // place.
    const Case files[] = {
        {"X.D88", "X.D88", "X.D88"},
        {"  C:\\GAMES\\X.D88  ", "X.D88", "C:\\GAMES"},
        {"C:\\GAMES\\", "", "C:\\GAMES"},
        {"C:\\日本語\\表.D88", "表.D88", "C:\\日本語"},
    };
    for (const Case& c : files) {
        QString arg = u(c.in);
        EXPECT_EQ(SplitFileName(arg), u(c.result)) << c.in;
        EXPECT_EQ(arg, u(c.left)) << c.in;
    }
    // SplitExt returns the text after the last dot and leaves the base. A trailing dot gives an
    // empty extension and is dropped from the base.
    const Case exts[] = {
        {"NOEXT", "", "NOEXT"},
        {" A.B.LZH ", "LZH", "A.B"},
        {"GAME.", "", "GAME"},
    };
    for (const Case& c : exts) {
        QString arg = u(c.in);
        EXPECT_EQ(SplitExt(arg), u(c.result)) << c.in;
        EXPECT_EQ(arg, u(c.left)) << c.in;
    }
}

TEST(PathUtilities, ExtBaseAndDirNames)
{
    struct Case {
        const char* path;
        const char* ext;
        const char* base;
        const char* dir;
    } cases[] = {
        {"C:\\GAMES\\TITLE.DISK1.D88", "D88", "TITLE.DISK1", "C:\\GAMES"},
        {"C:\\GAMES\\x.d88", "D88", "x", "C:\\GAMES"},
        {"TITLE.D88", "D88", "TITLE", ""},
        {"C:\\MY.DIR\\FILE", "", "", "C:\\MY.DIR"}, // the directory's dot is no extension
        {"FILE", "", "", ""},
        {" C:\\A\\B.lzh ", "LZH ", "B", "C:\\A"},   // GetExt does not trim
        {"C:\\日本\\表示.d77", "D77", "表示", "C:\\日本"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetExt(u(c.path)), u(c.ext)) << c.path;
        EXPECT_EQ(GetBaseName(u(c.path)), u(c.base)) << c.path;
        EXPECT_EQ(GetDirName(u(c.path)), u(c.dir)) << c.path;
    }
}

TEST(PathUtilities, CutNullStr)
{
    EXPECT_EQ(CutNullStr(QStringLiteral("abc")), QStringLiteral("abc"));
    // The length of 5 keeps the embedded NUL, so CutNullStr sees it and keeps only "ab". A string
    // holding just a NUL becomes empty.
    EXPECT_EQ(CutNullStr(QString::fromUtf16(u"ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(CutNullStr(QString(QChar(0))), QString());
}

TEST(DirExLookup, FilesDirectoriesAndPatterns)
{
    ScratchDir s;
    s.write(QStringLiteral("g/Game.D88"), "");
    s.write(QStringLiteral("g/b.t88"), "");
    s.mkdir(QStringLiteral("g/Sub"));
    s.mkdir(QStringLiteral("g/only/dir"));
    const QString g = s.win(QStringLiteral("g"));
    auto in = [&](const char* rel) { return g + QString::fromUtf8(rel); };

    struct Case {
        // PathArg is built from either a QString or a FilePattern, and its text member is what the
        // failure message prints.
        PathArg path;
        int attr;
        const char* found;
    } cases[] = {
        {in("\\GAME.d88"), 0, "Game.D88"},
        {in("\\Sub"), 0, ""},                     // ordinary files only
        {in("\\sub"), vbDirectory, "Sub"},        // directories too
        {in("\\Game.D88"), vbDirectory, "Game.D88"},
        {g, vbDirectory, "g"},
        {in("\\missing"), vbDirectory, ""},
        {FilePattern(in("\\*.T88")), 0, "b.t88"},
        {FilePattern(in("\\*")), 0, "b.t88"},     // sorted, directories skipped
        {in("\\*"), 0, ""},                       // a literal name is not a pattern
        {FilePattern(in("\\only\\*")), 0, ""},    // nothing but a directory there
        {FilePattern(in("\\only\\*")), vbDirectory, "dir"},
        {in("\\"), vbDirectory, "."},             // a directory by its trailing separator
        {QStringLiteral("Q:\\nodrive\\x"), vbDirectory, ""},
        {QString(), vbDirectory, ""},
        {in("\\GAME.d88"), 300, "Game.D88"},     // an attribute that is no byte counts as 0
        {in("\\sub"), 300, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirEx(c.path, c.attr), u(c.found)) << c.path.text.toStdString() << " attr " << c.attr;
}

TEST(FitTextBytesTest, WrapsCutsAndNeverSplitsACharacter)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString a101(101, u'a');
    // The 99 a's take bytes 1–99 and あ bytes 100–101. Cutting at 100 would split it, so only the
    // a's remain.
    const QString dbl = QString(99, u'a') + u("あ"); // bytes 100 and 101 form one character
    const QString six = QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6");
    const QString line150(150, u'x');
    QString longTotal;
    for (int i = 0; i < 6; ++i)
        longTotal += QString(70, QChar(u'a' + i)) + (i < 5 ? crlf : QString());

    struct Case {
        const char* name;
        QString text;
        int16_t width;
        uint8_t lines;
        double total;
        QString expected;
    } cases[] = {
        {"empty", QString(), 100, 1, 100, QString()},
        {"fits", QStringLiteral("short"), 100, 1, 100, QStringLiteral("short")},
        {"single line of 101", a101, 100, 1, 100, QString(100, u'a')},
        {"double-byte at the edge", dbl, 100, 1, 100, QString(99, u'a')},
        {"seventh line dropped", six + crlf + QStringLiteral("7"), 70, 6, 210, six},
        {"trailing line end dropped at the limit", six + crlf, 70, 6, 210, six},
        {"six lines keep their ends", six, 70, 6, 210, six},
        {"long line wrapped", line150, 70, 6, 210,
         QString(70, u'x') + crlf + QString(70, u'x') + crlf + QString(10, u'x')},
        {"wrap inside double-byte text", u("あいうえお"), 5, 3, 100, u("あい\r\nうえ\r\nお")},
        {"half-width kana count one", u("ｱｲｳｴｵｶ"), 5, 2, 100, u("ｱｲｳｴｵ\r\nｶ")},
        // 6 x 70 + 5 line ends = 430 bytes; the total cut lands between CR and LF.
        {"total cut removes a dangling CR", longTotal, 70, 6, 71,
         QString(70, u'a')},
        {"total cut inside a double-byte character", u("aあいう"), 10, 1, 4, u("aあ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitTextBytes(c.text, c.width, c.lines, c.total), c.expected) << c.name;
}

/*
 * Checks WriteIni's return codes, and checks that GetIni finds keys regardless of case, falls back
 * to a default and cuts its result like a 128-byte buffer. The cut counts legacy multibyte bytes
 * and never keeps half of a double-byte character.
 */
#include "store/inikeys.h"

#include "platform/text.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

namespace {

TEST(WriteIni, ReportsSuccessAsOneAndRefusalAsZero)
{
    ScratchDir dir;
    const QString file = dir.win("opt.ini");
    EXPECT_EQ(WriteIni("PC88", "Rom", QStringLiteral("表示"), file), 1);
    // The section header, CRLF line ends and a value stored in the multibyte encoding rather than
    // UTF-8.
    EXPECT_EQ(dir.read("opt.ini"), QByteArray("[PC88]\r\nRom=\x95\x5C\x8E\xA6\r\n"));
    // A value holding a line break is refused, and so is a file in a missing directory. The next
    // check shows that neither refusal touched the file.
    EXPECT_EQ(WriteIni("PC88", "Rom", "a\r\nb", file), 0);
    EXPECT_EQ(WriteIni("PC88", "Rom", "x", dir.win("none\\opt.ini")), 0);
    EXPECT_EQ(dir.read("opt.ini"), QByteArray("[PC88]\r\nRom=\x95\x5C\x8E\xA6\r\n"));
}

TEST(GetIni, CutsLikeA128ByteBuffer)
{
    // 64 double-byte characters make 128 bytes, one more than the 127 that fit. Keeping the 64th
    // would split it, so 63 remain (126 bytes). With a leading "a", 1 + 63 × 2 = 127 bytes fit
    // exactly.
    const QString kanji64 = QString(64, QChar(u'表'));
    struct Case {
        const char* what;
        QString stored;   // the value in the file
        QString expected; // what GetIni hands back
    };
    const Case cases[] = {
        {"short", "pc88.exe", "pc88.exe"},
        {"present but empty", "", ""},
        {"200 ASCII characters", QString(200, u'a'), QString(127, u'a')},
        {"exactly 127 bytes", QString(127, u'b'), QString(127, u'b')},
        {"double-byte character would be split", kanji64, kanji64.left(63)},
        {"double-byte character fits at the end", "a" + kanji64, "a" + kanji64.left(63)},
        {"half-width katakana are single bytes", QString(130, QChar(u'ｱ')), QString(127, QChar(u'ｱ'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const QString file = dir.win("opt.ini");
        ASSERT_EQ(WriteIni("Main", "Value", c.stored, file), 1);
        // The stale text shows that the result is overwritten, even when the value or default is
        // empty.
        QString result = "stale";
        // The section and key are looked up in a different case from the one written. The return
        // value is the character count of the result.
        EXPECT_EQ(GetIni("main", "VALUE", "default", result, file), c.expected.size());
        EXPECT_EQ(result, c.expected);
        EXPECT_LE(plat::cp932Length(result), 127);
    }
}

TEST(GetIni, FallsBackToTheDefault)
{
    ScratchDir dir;
    dir.write("opt.ini", "[Main]\r\nValue=1\r\n");
    struct Case {
        const char* what;
        QString file, section, key, def, expected;
    };
    const Case cases[] = {
        {"missing key", dir.win("opt.ini"), "Main", "Other", "def", "def"},
        {"missing section", dir.win("opt.ini"), "Sub", "Value", "def", "def"},
        {"missing file", dir.win("none.ini"), "Main", "Value", "def", "def"},
        {"trailing blanks of the default dropped", dir.win("opt.ini"), "Main", "Other", "  d e  ", "  d e"},
        {"empty default", dir.win("opt.ini"), "Main", "Other", "", ""},
        {"long default cut too", dir.win("opt.ini"), "Main", "Other", QString(130, u'x'), QString(127, u'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString result = "stale";
        EXPECT_EQ(GetIni(c.section, c.key, c.def, result, c.file), c.expected.size());
        EXPECT_EQ(result, c.expected);
    }
}

} // namespace

/*
 * Checks the text helpers that configuration builders use. It covers the number forms of CfgNum,
 * CfgHex and CfgFloat, and CfgLines, which writes sections and key=value lines ending in CR LF. If
 * any value would break its line, the whole result is refused with empty text.
 */
#include "launch/cfgtext.h"

#include <gtest/gtest.h>

TEST(CfgText, NumberForms)
{
    EXPECT_EQ(CfgNum(0), QStringLiteral("0"));
    EXPECT_EQ(CfgNum(-5), QStringLiteral("-5"));
    EXPECT_EQ(CfgNum(22050), QStringLiteral("22050"));
    EXPECT_EQ(CfgHex(0x1F, 2), QStringLiteral("1F"));
    EXPECT_EQ(CfgHex(5, 2), QStringLiteral("05"));
    // The width is a minimum: 0xABC at width 2 still prints all three digits in upper case.
    EXPECT_EQ(CfgHex(0xABC, 2), QStringLiteral("ABC"));

    struct Case {
        float value;
        const char* text;
    } floats[] = {
        {60.0f / 7.0f, "8.571428"}, {3.9936f, "3.9936"}, {55.4f, "55.4"}, {0.0f, "0"},    {-1.5f, "-1.5"},
        {100.0f, "100"},            {0.1f, "0.1"},       {1e7f, "1E+07"}, {1234567.0f, "1234567"},
    };
    // Floats print in the shortest form with at most seven significant digits, so 60/7 gives
    // 8.571428 and 1e7 switches to 1E+07.
    for (const Case& c : floats)
        EXPECT_EQ(CfgFloat(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(CfgText, LinesEndInCrLfAndRefuseBreakingValues)
{
    CfgLines ok;
    ok.section(QStringLiteral("M88p2 for Windows")).key(QStringLiteral("Flags"), 3).key(QStringLiteral("Dir"), QStringLiteral("Z:\\a b"));
    const BuiltText good = ok.result();
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.text, QStringLiteral("[M88p2 for Windows]\r\nFlags=3\r\nDir=Z:\\a b\r\n"));

    // One bad value among good ones is enough for the whole result to be refused.
    for (const QString& bad : {QStringLiteral("a\rb"), QStringLiteral("a\nb"), QString::fromUtf16(u"a\0b", 3)}) {
        CfgLines lines;
        lines.key(QStringLiteral("A"), QStringLiteral("1")).key(QStringLiteral("B"), bad).key(QStringLiteral("C"), QStringLiteral("2"));
        const BuiltText r = lines.result();
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.text.isEmpty());
    }

    // A CfgLines made with a tab as extra breaking text refuses a tab in a value, while the
    // default one accepts the same value.
    CfgLines tabs(u"\t");
    tabs.key(QStringLiteral("Rom"), QStringLiteral("a\tb"));
    EXPECT_FALSE(tabs.result().ok());
    CfgLines plain;
    plain.key(QStringLiteral("Rom"), QStringLiteral("a\tb"));
    EXPECT_TRUE(plain.result().ok());
}

#include "platform/text.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace plat;

namespace {
QByteArray bytes(std::initializer_list<int> b)
{
    QByteArray out;
    for (int c : b)
        out += char(c);
    return out;
}
} // namespace

TEST(Cp932, EncodesAndDecodesJapaneseAndBackslash)
{
    struct Case {
        const char* utf8;
        QByteArray cp932;
    } cases[] = {
        {"\\", bytes({0x5C})},
        {"表", bytes({0x95, 0x5C})}, // second byte is the backslash value
        {"ｱｲｳﾞ", bytes({0xB1, 0xB2, 0xB3, 0xDE})},
        {"ﾃﾞｨﾚｸﾄﾘ", bytes({0xC3, 0xDE, 0xA8, 0xDA, 0xB8, 0xC4, 0xD8})},
        {"①", bytes({0x87, 0x40})},
        {"～", bytes({0x81, 0x60})},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        const auto enc = toCp932(text);
        ASSERT_TRUE(enc) << c.utf8;
        EXPECT_EQ(*enc, c.cp932) << c.utf8;
        EXPECT_EQ(fromCp932(c.cp932), text) << c.utf8;
    }
}

TEST(Cp932, FoldsWhatInputMethodsProduce)
{
    struct Case {
        char16_t in;
        QByteArray cp932;
    } cases[] = {
        {0x301C, bytes({0x81, 0x60})}, // wave dash
        {0x2016, bytes({0x81, 0x61})}, // double vertical line
        {0x2212, bytes({0x81, 0x7C})}, // minus sign
        {0x00A2, bytes({0x81, 0x91})}, // cent
        {0x00A3, bytes({0x81, 0x92})}, // pound
        {0x00AC, bytes({0x81, 0xCA})}, // not
    };
    for (const Case& c : cases) {
        const auto enc = toCp932(QString(QChar(c.in)));
        ASSERT_TRUE(enc) << int(c.in);
        EXPECT_EQ(*enc, c.cp932) << int(c.in);
    }
}

TEST(Cp932, RefusesCharactersWithoutAForm)
{
    // Neither a substitute nor a best-fit byte may slip through: the yen sign
    // would otherwise become a path separator.
    for (const char* s : {"a¥b", "é", "😀", "—"}) {
        QString bad;
        EXPECT_FALSE(toCp932(QString::fromUtf8(s), &bad)) << s;
        EXPECT_FALSE(bad.isEmpty()) << s;
        EXPECT_FALSE(bad.contains(u'a')) << s;
    }
}

TEST(Cp932, LengthsAndPrefixesNeverSplitACharacter)
{
    const QString mixed = QString::fromUtf8("aあｱ表b");
    EXPECT_EQ(cp932Length(mixed), 1 + 2 + 1 + 2 + 1);
    struct Case {
        qsizetype n;
        const char* prefix;
    } cases[] = {{0, ""}, {1, "a"}, {2, "a"}, {3, "aあ"}, {4, "aあｱ"}, {5, "aあｱ"}, {6, "aあｱ表"}, {99, "aあｱ表b"}};
    for (const Case& c : cases)
        EXPECT_EQ(cp932Prefix(mixed, c.n), QString::fromUtf8(c.prefix)) << c.n;

    const QByteArray raw = *toCp932(mixed);
    EXPECT_EQ(cp932FitLength(raw, 2), 1);
    EXPECT_EQ(cp932FitLength(raw, 3), 3);
    EXPECT_EQ(cp932FitLength(raw, 5), 4);
}

TEST(Cp932, TruncatedLeadByteDecodesAsOneCharacter)
{
    const QString s = fromCp932(bytes({'A', 0x95}));
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s.at(0), u'A');
}

TEST(Cp932, TrimBlanksTouchesOnlySpaces)
{
    EXPECT_EQ(trimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(trimBlanks(QStringLiteral("\ta\r\n")), QStringLiteral("\ta\r\n"));
    EXPECT_EQ(trimBlanks(QString::fromUtf8("\u3000a")), QString::fromUtf8("\u3000a"));
}

// Stored texts are trimmed as bytes and then decoded; that must give what
// decoding the whole field and trimming the text gives, for every single
// byte and every byte pair, also next to blanks (a lead byte before a blank,
// a lead byte left at the end).
TEST(Cp932, TrimmingBytesThenDecodingEqualsDecodingThenTrimming)
{
    const auto check = [](const QByteArray& inner) {
        for (const QByteArray& field : {inner, "  " + inner, inner + "  ", " " + inner + "   ", "A" + inner + " "}) {
            const QString expected = trimBlanks(fromCp932(field));
            if (fromCp932(trimBlankBytes(field)) != expected) {
                ADD_FAILURE() << "field " << field.toHex().constData();
                return false;
            }
        }
        return true;
    };
    for (int a = 0; a < 256; ++a) {
        if (!check(QByteArray(1, char(a))))
            return;
        for (int b = 0; b < 256; ++b)
            if (!check(bytes({a, b})))
                return;
    }
    EXPECT_EQ(trimBlankBytes(QByteArrayView("   ")).size(), 0);
    EXPECT_EQ(trimBlankBytes(QByteArrayView(" \x81\x40 ")), QByteArrayView("\x81\x40"));
}

// The decoding table is built with one decoder reset between sequences; it
// must decode every single byte and every pair as a fresh decoder does.
TEST(Cp932, DecodesEveryByteAndPairAsAFreshDecoder)
{
    const auto fresh = [](const QByteArray& b, bool* error) {
        QStringDecoder dec("windows-31j");
        const QString s = dec.decode(b);
        *error = dec.hasError();
        return s;
    };
    for (int b = 0x80; b < 256; ++b) {
        if (isCp932LeadByte(static_cast<unsigned char>(b)))
            continue;
        bool error = false;
        const QString s = fresh(QByteArray(1, char(b)), &error);
        const QString expected = s.size() == 1 && !error ? s : QString(QChar(0x1A));
        ASSERT_EQ(fromCp932(QByteArray(1, char(b))), expected) << b;
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isCp932LeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            bool error = false;
            const QString s = fresh(bytes({lead, trail}), &error);
            const QString expected = s.size() == 1 ? s : QString(QChar(0x1A));
            ASSERT_EQ(fromCp932(bytes({lead, trail})), expected) << lead << ' ' << trail;
        }
    }
}

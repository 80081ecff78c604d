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

// The pairs of the decoding table come from one decoder reset between
// pairs; every pair must decode as a fresh decoder decodes it (an unassigned
// pair as one unknown character).
TEST(Cp932, DecodesEveryPairAsAFreshDecoder)
{
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isCp932LeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            QStringDecoder fresh("windows-31j");
            const QString s = fresh.decode(bytes({lead, trail}));
            const QString expected = s.size() == 1 ? s : QString(QChar(0x1A));
            ASSERT_EQ(fromCp932(bytes({lead, trail})), expected) << lead << ' ' << trail;
        }
    }
}

TEST(Cp932, WindowsOnlySingleBytesDecodeAsWindowsDoesAndRoundTrip)
{
    struct Case {
        int byte;
        char16_t code;
    } cases[] = {{0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};
    for (const Case& c : cases) {
        const QByteArray stored = bytes({'A', c.byte, 0x82, 0xA0, c.byte}); // "A?あ?"
        const QString text = fromCp932(stored);
        ASSERT_EQ(text.size(), 4) << c.byte;
        EXPECT_EQ(text.at(1).unicode(), c.code) << c.byte;
        EXPECT_EQ(text.at(3).unicode(), c.code) << c.byte;
        const auto back = toCp932(text);
        ASSERT_TRUE(back) << c.byte;
        EXPECT_EQ(*back, stored) << c.byte;
        EXPECT_EQ(cp932Length(text), 5) << c.byte;
        EXPECT_EQ(cp932Prefix(text, 2), text.left(2)) << c.byte;
    }
}

TEST(Cp932, EverySingleByteAndEveryAssignedPairSurvivesARoundTrip)
{
    // Single bytes come back as they were. A pair comes back as the bytes of
    // the same character (the code page holds a few characters twice; Windows
    // writes them in one form too).
    for (int b = 0; b < 256; ++b) {
        if (isCp932LeadByte(static_cast<unsigned char>(b)))
            continue;
        const QByteArray one = bytes({b});
        const auto back = toCp932(fromCp932(one));
        ASSERT_TRUE(back) << b;
        EXPECT_EQ(*back, one) << b;
        EXPECT_TRUE(fromCp932Strict(one)) << b;
    }
    int assigned = 0;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!isCp932LeadByte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const QByteArray pair = bytes({lead, trail});
            const auto strict = fromCp932Strict(pair);
            if (!strict)
                continue;
            ++assigned;
            ASSERT_EQ(strict->size(), 1) << lead << ' ' << trail;
            const auto back = toCp932(*strict);
            ASSERT_TRUE(back) << lead << ' ' << trail;
            EXPECT_EQ(fromCp932(*back), *strict) << lead << ' ' << trail;
        }
    }
    // JIS X 0208 with the NEC and IBM extensions: thousands of pairs.
    EXPECT_GT(assigned, 7000);
}

TEST(Cp932, StrictDecodingRefusesWhatIsNoCp932Text)
{
    struct Case {
        QByteArray raw;
        bool valid;
    } cases[] = {
        {bytes({'A', 'B'}), true},
        {bytes({0x83, 0x51, 0x81, 0x5B}), true}, // ゲー
        {bytes({0xB1, 0xB2}), true},             // ｱｲ
        {bytes({0x83}), false},                  // a lead byte at the end
        {bytes({0x83, 0x20}), false},            // a trail byte out of range
        {bytes({0x85, 0x40}), false},            // a pair the code page leaves empty
        {bytes({0xE3, 0x83, 0x87}), false},      // UTF-8 of デ
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromCp932Strict(c.raw).has_value(), c.valid) << c.raw.toHex().toStdString();
    EXPECT_EQ(*fromCp932Strict(bytes({0x83, 0x51})), QString::fromUtf8("ゲ"));
}

namespace {
// A text written character by character, the characters given as code
// points: what a decoded text must hold, known without any decoder.
QString chars(std::initializer_list<char16_t> codes)
{
    QString out;
    for (char16_t c : codes)
        out += QChar(c);
    return out;
}
} // namespace

// The texts a title list holds, as bytes and as the characters they stand
// for: ASCII, half-width katakana, double-byte characters (some with the
// trail byte 0x5C), blanks inside a text, the single bytes only Windows
// gives a character, and lead bytes without their trail byte.
TEST(Cp932, DecodesStoredTextsCharacterByCharacter)
{
    struct Case {
        QByteArray raw;
        QString text;
    } cases[] = {
        {QByteArray(), QString()},
        {"A", QStringLiteral("A")},
        {"Disk 1", QStringLiteral("Disk 1")},
        {"Lode Runner Returns", QStringLiteral("Lode Runner Returns")}, // longer than one eight-byte step
        {bytes({0xBB, 0xDE, 0xB8, 0xBF, 0xDD}), chars({0xFF7B, 0xFF9E, 0xFF78, 0xFF7F, 0xFF9D})}, // ｻﾞｸｿﾝ
        {bytes({0x83, 0x5C}), chars({0x30BD})},                                                   // ソ
        {bytes({0x95, 0x5C, 0x8E, 0xA6}), chars({0x8868, 0x793A})},                              // 表示
        {bytes({0x83, 0x5C, 0x5C, 0x83, 0x5C}), chars({0x30BD, u'\\', 0x30BD})},                 // ソ\ソ
        {bytes({'A', ' ', 0x83, 0x5C, ' ', 0xB1, ' ', 'B'}), chars({u'A', u' ', 0x30BD, u' ', 0xFF71, u' ', u'B'})},
        {bytes({0x81, 0x40, 'x', 0x81, 0x40}), chars({0x3000, u'x', 0x3000})}, // full-width blanks stay
        {bytes({0x80}), chars({0x0080})},
        {bytes({0xA0}), chars({0xF8F0})},
        {bytes({0xFD, 0xFE, 0xFF}), chars({0xF8F1, 0xF8F2, 0xF8F3})},
        {bytes({'G', 0x80, 0x83, 0x5C, 0xA0, 0xB1, 0xFF}), chars({u'G', 0x0080, 0x30BD, 0xF8F0, 0xFF71, 0xF8F3})},
        {bytes({0x83}), chars({0x001A})},                                    // a lead byte and nothing after it
        {bytes({'R', 'P', 'G', 0x83}), chars({u'R', u'P', u'G', 0x001A})},  // ... at the end of a field
        {bytes({0x82, 0xA0, 0x82}), chars({0x3042, 0x001A})},
        {bytes({0x83, ' ', 'A'}), chars({0x001A, u' ', u'A'})},             // a trail byte out of range
        {bytes({0x83, 0x7F}), chars({0x001A, 0x007F})},
    };
    for (const Case& c : cases) {
        const QString text = fromCp932(c.raw);
        EXPECT_EQ(text, c.text) << c.raw.toHex().toStdString();
        EXPECT_EQ(text.size(), c.text.size()) << c.raw.toHex().toStdString();
        EXPECT_EQ(fromCp932Strict(c.raw).has_value(), !c.text.contains(QChar(0x1A))) << c.raw.toHex().toStdString();
        if (!c.text.contains(QChar(0x1A))) {
            EXPECT_EQ(*fromCp932Strict(c.raw), c.text) << c.raw.toHex().toStdString();
        }
    }
}

// ASCII before the first other byte is taken in steps of eight bytes: a
// double-byte or a half-width character after every length of ASCII, also
// where a step ends inside the double-byte one.
TEST(Cp932, DecodesTheCharacterAfterAnyRunOfAscii)
{
    for (int n = 0; n <= 20; ++n) {
        const QByteArray ascii = QByteArray("0123456789abcdefghij").left(n);
        const QString asText = QString::fromLatin1(ascii);
        EXPECT_EQ(fromCp932(ascii + bytes({0x83, 0x5C})), asText + chars({0x30BD})) << n;
        EXPECT_EQ(fromCp932(ascii + bytes({0xB1}) + ascii), asText + chars({0xFF71}) + asText) << n;
        EXPECT_EQ(fromCp932(ascii + bytes({0x95})), asText + chars({0x001A})) << n;
        EXPECT_EQ(*fromCp932Strict(bytes({0x95, 0x5C}) + ascii), chars({0x8868}) + asText) << n;
    }
}

// Texts longer than any stored field (an imported text file) decode the
// same, around every length where the way they are gathered could change.
TEST(Cp932, DecodesLongTexts)
{
    const struct Tail {
        QByteArray raw;
        QString text;
    } tails[] = {{QByteArray(), QString()}, {"A", QStringLiteral("A")}, {bytes({0xB1}), chars({0xFF71})},
                 {bytes({0x83}), chars({0x001A})}};
    for (int pairs : {250, 255, 256, 257, 300, 1000}) {
        for (const Tail& tail : tails) {
            const QByteArray raw = QByteArray(bytes({0x83, 0x5C})).repeated(pairs) + tail.raw;
            const QString text = QString(pairs, QChar(0x30BD)) + tail.text;
            EXPECT_EQ(fromCp932(raw), text) << pairs << ' ' << tail.raw.toHex().toStdString();
            EXPECT_EQ(fromCp932("x" + raw), "x" + text) << pairs << ' ' << tail.raw.toHex().toStdString();
            const auto strict = fromCp932Strict(raw);
            EXPECT_EQ(strict.has_value(), tail.raw != bytes({0x83})) << pairs;
            if (strict) {
                EXPECT_EQ(*strict, text) << pairs;
            }
        }
    }
}

TEST(Cp932, LastIndexOfSkipsTrailBytes)
{
    struct Case {
        const char* utf8;
        qsizetype expected;
    } cases[] = {
        {"C:\\GAME\\XAK.D88", 7},
        {"ソ", -1},                 // 0x83 0x5C: no separator at all
        {"C:\\ソフト\\表.D88", 9},  // the last real one, after two trail bytes 0x5C
        {"C:\\表", 2},
        {"NOSEP", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        const QByteArray raw = *toCp932(QString::fromUtf8(c.utf8));
        EXPECT_EQ(cp932LastIndexOf(raw, '\\'), c.expected) << c.utf8;
    }
    // A lone lead byte at the end swallows nothing beyond the field.
    EXPECT_EQ(cp932LastIndexOf(bytes({'\\', 0x83}), '\\'), 0);
}

TEST(Cp932, RefusalNamesTheWholeCharacterAndTheField)
{
    struct Case {
        const char* text;
        const char* field;
        const char* message; // "" when the text can be stored
    } cases[] = {
        {"ゲーム", "タイトル", ""},
        {"A😀B", "タイトル", "タイトル：「😀」(U+1F600) はShift-JISで保存できない文字です"},
        {"x한", "コメント", "コメント：「한」(U+D55C) はShift-JISで保存できない文字です"},
        {"é", "", "「é」(U+00E9) はShift-JISで保存できない文字です"},
        {"ok𠮷", "ジャンル", "ジャンル：「𠮷」(U+20BB7) はShift-JISで保存できない文字です"},
        // The first character without a form is the one named.
        {"a€😀", "メーカー", "メーカー：「€」(U+20AC) はShift-JISで保存できない文字です"},
    };
    for (const Case& c : cases) {
        const QString refusal = cp932Refusal(QString::fromUtf8(c.text), QString::fromUtf8(c.field));
        EXPECT_EQ(refusal.toStdString(), std::string(c.message)) << c.text;
    }
    // A lone half of a pair is named as what it is.
    const QString lone = QString(QChar(0xD83D)) + u'x';
    EXPECT_EQ(cp932Refusal(lone), QStringLiteral("「") + QChar(0xD83D) + QStringLiteral("」(U+D83D) はShift-JISで保存できない文字です"));
}

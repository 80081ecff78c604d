// Code page 932 (Shift-JIS) text: the one place where program texts become
// stored bytes and back.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace plat {

// True for the first byte of a double-byte CP932 character.
constexpr bool isCp932LeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Maps the code points that Linux input methods produce for CP932 characters
// to the ones the code page holds (wave dash, double vertical line, minus,
// cent, pound, not).
QString foldForCp932(const QString& text);

// Encodes text as CP932 after folding. Returns nullopt when a character has no
// CP932 form; `badChar` then receives that character.
std::optional<QByteArray> toCp932(const QString& text, QString* badChar = nullptr);

// Decodes CP932 bytes as Windows does (the single bytes 0x80, 0xA0 and
// 0xFD-0xFF too, which toCp932 writes back unchanged). A lead byte without a
// valid trail byte, also one at the very end, decodes as U+001A; a pair that
// the code page does not assign as U+FFFD.
QString fromCp932(QByteArrayView bytes);

// Decodes bytes that must be CP932 text: nullopt when a lead byte has no
// valid trail byte or a pair is not assigned.
std::optional<QString> fromCp932Strict(QByteArrayView bytes);

// Length of the longest prefix of `bytes` that is at most `n` bytes and ends on
// a character boundary.
qsizetype cp932FitLength(QByteArrayView bytes, qsizetype n);

// Index of the last single-byte character `c` in `bytes` (an ASCII byte), or
// -1. The second byte of a double-byte character never counts, so the 0x5C
// inside "ソ" or "表" is not taken for a backslash.
qsizetype cp932LastIndexOf(QByteArrayView bytes, char c);

// Number of CP932 bytes of `text`; a character without a CP932 form counts 2.
qsizetype cp932Length(const QString& text);

// Longest leading part of `text` that fits into n CP932 bytes without splitting
// a double-byte character.
QString cp932Prefix(const QString& text, qsizetype n);

// Removes leading and trailing blanks (U+0020 only, as the program trims).
QString trimBlanks(const QString& s);

// The same on CP932 bytes: decoding the trimmed bytes gives the trimmed text
// (a blank byte is never part of a double-byte character), so stored texts
// can be trimmed before they are decoded. Inline, as a list scan trims
// every text it takes.
inline QByteArrayView trimBlankBytes(QByteArrayView bytes)
{
    // Stored fields are mostly padding: the blanks at the end are found
    // eight bytes at a time.
    const char* p = bytes.data();
    qsizetype b = 0, e = bytes.size();
    constexpr uint64_t kEightBlanks = 0x2020202020202020ull;
    while (e - b >= 8) {
        uint64_t word;
        std::memcpy(&word, p + e - 8, 8);
        if (const uint64_t differs = word ^ kEightBlanks; differs != 0) {
            // The last byte that is no blank is the highest one that differs
            // (the bytes of a word are read little-endian).
            if constexpr (std::endian::native == std::endian::little)
                e -= std::countl_zero(differs) / 8;
            break;
        }
        e -= 8;
    }
    while (e > b && p[e - 1] == ' ')
        --e;
    while (b < e && p[b] == ' ')
        ++b;
    return bytes.sliced(b, e - b);
}

// The message for a character that cannot be stored: the character and its
// whole code point (also one outside the BMP), and the field it stands in
// when one is named.
QString cp932ErrorText(const QString& badChar, const QString& field = QString());

// Why `text` cannot be stored in Shift-JIS: cp932ErrorText of its first
// character without a CP932 form, naming `field`; "" when it can be stored.
QString cp932Refusal(const QString& text, const QString& field = QString());

} // namespace plat

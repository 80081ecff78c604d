#include "platform/text.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace plat {

namespace {
constexpr const char* kCodec = "windows-31j";

char16_t foldChar(char16_t c)
{
    switch (c) {
    case 0x301C: return 0xFF5E; // WAVE DASH -> FULLWIDTH TILDE
    case 0x2016: return 0x2225; // DOUBLE VERTICAL LINE -> PARALLEL TO
    case 0x2212: return 0xFF0D; // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
    case 0x00A2: return 0xFFE0; // CENT SIGN
    case 0x00A3: return 0xFFE1; // POUND SIGN
    case 0x00AC: return 0xFFE2; // NOT SIGN
    default: return c;
    }
}

// Single bytes that the codec leaves undefined but Windows code page 932 maps
// to code points of their own (0x80 and the private-use U+F8F0-U+F8F3), so a
// byte written by a Windows program survives being read and written again.
struct WindowsSingle {
    unsigned char byte;
    char16_t code;
};
constexpr WindowsSingle kWindowsSingles[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3},
};

std::optional<unsigned char> windowsSingleByte(char16_t c)
{
    for (const WindowsSingle& s : kWindowsSingles)
        if (s.code == c)
            return s.byte;
    return std::nullopt;
}
} // namespace

QString foldForCp932(const QString& text)
{
    QString out = text;
    for (QChar& ch : out)
        ch = QChar(foldChar(ch.unicode()));
    return out;
}

std::optional<QByteArray> toCp932(const QString& text, QString* badChar)
{
    const QString folded = foldForCp932(text);
    QByteArray out;
    out.reserve(folded.size() * 2);
    // Encode one character at a time so that the offending one can be named,
    // and check the round trip so that no substitute or best-fit byte slips in.
    QStringEncoder enc(kCodec);
    QStringDecoder dec(kCodec);
    for (qsizetype i = 0; i < folded.size();) {
        const qsizetype len =
            (folded.at(i).isHighSurrogate() && i + 1 < folded.size() && folded.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const QString ch = folded.mid(i, len);
        const ushort u = ch.at(0).unicode();
        QByteArray b;
        if (u < 0x80) {
            b = QByteArray(1, char(u));
        } else if (const auto single = windowsSingleByte(u)) {
            b = QByteArray(1, char(*single));
        } else {
            b = enc.encode(ch);
            if (enc.hasError() || dec.decode(b) != ch || dec.hasError()) {
                if (badChar)
                    *badChar = text.mid(i, len);
                return std::nullopt;
            }
        }
        out += b;
        i += len;
    }
    return out;
}

namespace {
// The decoding table, built once from the codec: one entry per single byte
// and per lead/trail pair. 0 marks a trail byte that does not belong to
// its lead byte.
struct DecodeTable {
    std::array<char16_t, 256> single{};
    std::vector<char16_t> pair; // (lead - 0x80) * 256 + trail

    DecodeTable() : pair(size_t(0x80) * 256, 0)
    {
        // A fresh decoder for each single byte: its error state tells a byte
        // without a character (a used decoder keeps that state, also across
        // a reset).
        for (int b = 0; b < 256; ++b) {
            if (b < 0x80) {
                single[size_t(b)] = char16_t(b);
                continue;
            }
            const char c = char(b);
            QStringDecoder dec(kCodec);
            const QString s = dec.decode(QByteArrayView(&c, 1));
            single[size_t(b)] = (s.size() == 1 && !dec.hasError()) ? s.at(0).unicode() : char16_t(0x1A);
        }
        for (const WindowsSingle& s : kWindowsSingles)
            single[s.byte] = s.code;
        // The pairs need no error state: one decoder, reset before each pair
        // (opening one per pair would cost milliseconds).
        QStringDecoder dec(kCodec);
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isCp932LeadByte(static_cast<unsigned char>(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const char two[2] = {char(lead), char(trail)};
                dec.resetState();
                const QString s = dec.decode(QByteArrayView(two, 2));
                // An unassigned pair with a valid trail byte is one unknown
                // character; a byte outside the trail range is not taken.
                if (trail != 0x7F)
                    pair[size_t((lead - 0x80) * 256 + trail)] = s.size() == 1 ? s.at(0).unicode() : char16_t(0x1A);
            }
        }
    }
};

const DecodeTable& decodeTable()
{
    static const DecodeTable table;
    return table;
}
} // namespace

namespace {
// Length of the run of ASCII bytes that `p` starts with, found eight bytes
// at a time.
qsizetype asciiPrefix(const unsigned char* p, qsizetype n)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    qsizetype i = 0;
    for (; n - i >= 8; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & kHighBits)
            break;
    }
    while (i < n && p[i] < 0x80)
        ++i;
    return i;
}

// Decodes the n CP932 bytes at `p` into `o`, which has room for n
// characters. Loosely, a lead byte without a valid trail gives U+001A and a
// pair the code page does not assign U+FFFD; strictly, either makes the
// whole text invalid. Returns the number of characters, or -1 for an
// invalid text.
template <bool Strict>
qsizetype decodeInto(const unsigned char* p, qsizetype n, char16_t* o)
{
    // The tables in locals: the compiler cannot tell that the characters
    // written leave the table's own pointers alone.
    const char16_t* single = decodeTable().single.data();
    const char16_t* pair = decodeTable().pair.data();
    qsizetype i = 0, k = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (!isCp932LeadByte(b)) {
            if (Strict && single[b] == 0x1A && b != 0x1A)
                return -1;
            o[k++] = single[b];
            ++i;
            continue;
        }
        // A lead byte without a valid trail stands for itself as U+001A;
        // the next byte is read on its own.
        const char16_t c = i + 1 < n ? pair[size_t((b - 0x80) * 256 + p[i + 1])] : char16_t(0);
        if (Strict && (c == 0 || c == 0x1A || c == 0xFFFD))
            return -1;
        if (c) {
            o[k++] = c;
            i += 2;
        } else {
            o[k++] = 0x1A;
            ++i;
        }
    }
    return k;
}

template <bool Strict>
std::optional<QString> decode(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype ascii = asciiPrefix(p, n);
    if (ascii == n)
        return QString::fromLatin1(bytes.data(), n);
    // A character takes one byte or two. A text as short as the stored ones
    // is gathered on the stack and the string made once, in its exact size;
    // a longer one is decoded into room for one character per byte.
    const auto decodeTo = [&](char16_t* o) {
        for (qsizetype i = 0; i < ascii; ++i)
            o[i] = p[i];
        const qsizetype rest = decodeInto<Strict>(p + ascii, n - ascii, o + ascii);
        return rest < 0 ? rest : ascii + rest;
    };
    constexpr qsizetype kOnStack = 512;
    if (n <= kOnStack) {
        char16_t chars[kOnStack];
        const qsizetype k = decodeTo(chars);
        if (k < 0)
            return std::nullopt;
        return QString(reinterpret_cast<const QChar*>(chars), k);
    }
    QString out(n, Qt::Uninitialized);
    const qsizetype k = decodeTo(reinterpret_cast<char16_t*>(out.data()));
    if (k < 0)
        return std::nullopt;
    out.truncate(k);
    return out;
}
} // namespace

QString fromCp932(QByteArrayView bytes) { return *decode<false>(bytes); }

std::optional<QString> fromCp932Strict(QByteArrayView bytes) { return decode<true>(bytes); }

qsizetype cp932FitLength(QByteArrayView bytes, qsizetype n)
{
    if (n <= 0)
        return 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype w = isCp932LeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
        if (i + w > n)
            break;
        i += w;
    }
    return std::min(i, bytes.size());
}

qsizetype cp932LastIndexOf(QByteArrayView bytes, char c)
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < bytes.size();) {
        if (isCp932LeadByte(static_cast<unsigned char>(bytes[i]))) {
            i += 2;
            continue;
        }
        if (bytes[i] == c)
            found = i;
        ++i;
    }
    return found;
}

qsizetype cp932Length(const QString& text)
{
    // ASCII, half-width katakana and the Windows-only single bytes are one
    // byte; every other character that CP932 holds is two bytes, and one it
    // does not hold counts two.
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const ushort u = text.at(i).unicode();
        if (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F) || windowsSingleByte(u))
            ++n;
        else {
            if (text.at(i).isHighSurrogate() && i + 1 < text.size())
                ++i;
            n += 2;
        }
    }
    return n;
}

QString cp932Prefix(const QString& text, qsizetype n)
{
    QString out;
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString ch = text.mid(i, len);
        const qsizetype w = cp932Length(ch);
        if (used + w > n)
            break;
        used += w;
        out += ch;
        i += len;
    }
    return out;
}

QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ')
        ++b;
    while (e > b && s.at(e - 1) == u' ')
        --e;
    return s.mid(b, e - b);
}

QString cp932ErrorText(const QString& badChar, const QString& field)
{
    uint code = badChar.isEmpty() ? 0 : badChar.at(0).unicode();
    if (badChar.size() >= 2 && badChar.at(0).isHighSurrogate() && badChar.at(1).isLowSurrogate())
        code = QChar::surrogateToUcs4(badChar.at(0), badChar.at(1));
    const QString text = QStringLiteral("「%1」(U+%2) はShift-JISで保存できない文字です")
                             .arg(badChar, QStringLiteral("%1").arg(code, 4, 16, QChar(u'0')).toUpper());
    return field.isEmpty() ? text : field + QStringLiteral("：") + text;
}

QString cp932Refusal(const QString& text, const QString& field)
{
    QString bad;
    if (toCp932(text, &bad))
        return QString();
    return cp932ErrorText(bad, field);
}

} // namespace plat

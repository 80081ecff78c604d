#include "platform/text.h"

#include <QStringDecoder>
#include <QStringEncoder>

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
        qsizetype len = (folded.at(i).isHighSurrogate() && i + 1 < folded.size()) ? 2 : 1;
        const QString ch = folded.mid(i, len);
        const ushort u = ch.at(0).unicode();
        QByteArray b;
        if (u < 0x80) {
            b = QByteArray(1, char(u));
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

QString fromCp932(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    qsizetype i = 0;
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) {
        if (end > runStart) {
            QStringDecoder dec(kCodec);
            out += dec.decode(bytes.sliced(runStart, end - runStart));
        }
    };
    // Plain ASCII is copied directly; everything else goes through the codec.
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            flush(i);
            out += QChar(b);
            runStart = ++i;
            continue;
        }
        if (isCp932LeadByte(b)) {
            if (i + 1 >= bytes.size()) {
                flush(i);
                out += QChar(0x1A);
                runStart = ++i;
                continue;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    flush(i);
    return out;
}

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

qsizetype cp932Length(const QString& text)
{
    // ASCII and half-width katakana are single bytes; every other character
    // that CP932 holds is two bytes, and one it does not hold counts two.
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const ushort u = text.at(i).unicode();
        if (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F))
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

QString cp932ErrorText(const QString& badChar)
{
    return QStringLiteral("「%1」(U+%2) はShift-JISで保存できない文字です")
        .arg(badChar)
        .arg(QString::number(badChar.isEmpty() ? 0 : badChar.at(0).unicode(), 16).toUpper(), 4, QChar('0'));
}

} // namespace plat

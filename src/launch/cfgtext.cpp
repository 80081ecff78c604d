/*
 * Formats values for configuration texts and gathers lines ending in CR LF. CfgLines keeps only
 * its first error: after one, line and accept add nothing, and result gives either the text or
 * that error, never both.
 */
#include "launch/cfgtext.h"

#include <charconv>

QString CfgNum(int64_t value)
{
    return QString::number(value);
}

QString CfgFloat(float value)
{
    char buf[32];
    // Seven significant digits in general form fit the 32-byte buffer for any float.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    QString s = QString::fromLatin1(buf, r.ptr - buf);
    // to_chars keeps no trailing zeros in general form; the exponent is
    // written the way Windows programs print it ("1E+07").
    s.replace(u'e', u'E');
    return s;
}

QString CfgBool(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QString CfgHex(uint64_t value, int digits)
{
    // The field width pads with '0' on the left but never cuts, and toUpper turns a-f upper case:
    // 255 with digits 4 gives "00FF".
    return QStringLiteral("%1").arg(value, digits, 16, QChar(u'0')).toUpper();
}

QString LineBreakingText(const QString& text, QStringView extraForbidden)
{
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == QChar(0))
            return QStringLiteral("改行やNUL文字を含む設定値は書き込めません");
        if (extraForbidden.contains(c))
            return QStringLiteral("設定値に使えない文字「%1」が含まれています").arg(c == u'\t' ? QStringLiteral("TAB") : QString(c));
    }
    return QString();
}

CfgLines& CfgLines::line(const QString& text)
{
    if (!accept(text))
        return *this;
    text_ += text;
    text_ += QStringLiteral("\r\n");
    return *this;
}

bool CfgLines::accept(const QString& text, const QString& what)
{
    // A refusal sticks, so the message names the first bad value.
    if (!error_.isEmpty())
        return false;
    const QString why = LineBreakingText(text, forbidden_);
    if (why.isEmpty())
        return true;
    error_ = what.isEmpty() ? why : what + QStringLiteral(": ") + why;
    return false;
}

BuiltText CfgLines::result() const
{
    if (!error_.isEmpty())
        return {QString(), error_};
    return {text_, QString()};
}

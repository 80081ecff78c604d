// What every configuration builder shares: its result, the number forms of
// configuration texts, and lines that end in CR LF and cannot be broken by
// the stored data they carry.
#pragma once

#include "store/records.h"

#include <QString>
#include <QStringView>
#include <cstdint>

// The text a builder made, or why it could not make one (stored data that
// would break its line). A refused text is never written.
struct BuiltText {
    QString text;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// A flag byte of an option record counts as on only when it is exactly 1.
constexpr bool IsOn(u8 flag) { return flag == 1; }

// Plain decimal, "-" for negatives.
QString CfgNum(int64_t value);
// A float32 in its shortest form of at most 7 significant digits, "." as the
// decimal point whatever the locale (60/7 in single precision: "8.571428").
QString CfgFloat(float value);
// "true" or "false".
QString CfgBool(bool on);
// Upper-case hexadecimal without prefix, at least `digits` digits.
QString CfgHex(uint64_t value, int digits = 1);

// Lines of a configuration text. Every line ends in CR LF, the last one too.
// A value holding CR, LF or NUL (or one of `extraForbidden`) is refused: the
// whole result then carries the error and no text.
class CfgLines {
public:
    explicit CfgLines(QStringView extraForbidden = {}) : forbidden_(extraForbidden.toString()) {}

    CfgLines& line(const QString& text);
    CfgLines& section(const QString& name) { return line(u'[' + name + u']'); }
    CfgLines& key(const QString& name, const QString& value) { return line(name + u'=' + value); }
    CfgLines& key(const QString& name, int64_t value) { return key(name, CfgNum(value)); }

    // Checks a piece of stored text that goes into a line of its own making
    // (for switch lines); true when it may be used.
    bool accept(const QString& text, const QString& what = QString());

    BuiltText result() const;

private:
    QString forbidden_;
    QString text_;
    QString error_;
};

// The check of CfgLines for a single piece of text: "" when it may stand in a
// line, otherwise the reason.
QString LineBreakingText(const QString& text, QStringView extraForbidden = {});

#include "platform/inifile.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <vector>

namespace plat {

namespace {

// One line of the file: its bytes and its own line end ("\r\n", "\n", or ""
// for a last line that has none). Joining them gives the file back exactly.
struct Line {
    QByteArray text;
    QByteArray end;
};

std::vector<Line> splitLines(const QByteArray& data)
{
    std::vector<Line> lines;
    qsizetype pos = 0;
    while (pos < data.size()) {
        const qsizetype nl = data.indexOf('\n', pos);
        if (nl < 0) {
            lines.push_back({data.mid(pos), QByteArray()});
            break;
        }
        const bool cr = nl > pos && data.at(nl - 1) == '\r';
        lines.push_back({data.mid(pos, nl - pos - (cr ? 1 : 0)), cr ? "\r\n" : "\n"});
        pos = nl + 1;
    }
    return lines;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Blanks, tabs, "=", ";", "[" and quotes never occur as the second byte of a
// double-byte character, so the line is taken apart byte by byte; only "]"
// needs a character-wise scan.
QByteArrayView trimmed(QByteArrayView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

QString trimmedText(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && (s.at(b) == u' ' || s.at(b) == u'\t'))
        ++b;
    while (e > b && (s.at(e - 1) == u' ' || s.at(e - 1) == u'\t'))
        --e;
    return s.mid(b, e - b);
}

// Section and key names compare with ASCII case folding.
bool sameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    auto fold = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(a.at(i).unicode()) != fold(b.at(i).unicode()))
            return false;
    return true;
}

// The name of a section line "[name]" (anything after the "]" is ignored);
// nullopt for any other line, including a "[" without its "]".
std::optional<QByteArrayView> sectionOf(QByteArrayView line)
{
    const QByteArrayView t = trimmed(line);
    if (t.isEmpty() || t[0] != '[')
        return std::nullopt;
    for (qsizetype i = 1; i < t.size(); i += isCp932LeadByte(static_cast<unsigned char>(t[i])) ? 2 : 1)
        if (t[i] == ']')
            return trimmed(t.sliced(1, i - 1));
    return std::nullopt;
}

// The position of the "=" of a key line; -1 for comments, section-like lines
// and lines without "=".
qsizetype equalsOf(QByteArrayView line)
{
    const QByteArrayView t = trimmed(line);
    if (t.isEmpty() || t[0] == ';' || t[0] == '[')
        return -1;
    return line.indexOf('=');
}

QByteArrayView keyOf(QByteArrayView line, qsizetype eq) { return trimmed(line.first(eq)); }

QByteArrayView valueOf(QByteArrayView line, qsizetype eq)
{
    QByteArrayView v = trimmed(line.sliced(eq + 1));
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        v = v.sliced(1, v.size() - 2);
    return v;
}

// Where a key lives: the first matching section line, the line that ends
// that section (the next section line or the line count), and the first
// matching key line in it; -1 for what is missing.
struct Place {
    qsizetype header = -1;
    qsizetype end = -1;
    qsizetype key = -1;
};

Place locate(const std::vector<Line>& lines, const QString& section, const QString& key)
{
    const QString sec = trimmedText(section);
    const QString k = trimmedText(key);
    Place p;
    const auto count = qsizetype(lines.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArrayView text = lines[size_t(i)].text;
        if (const auto name = sectionOf(text)) {
            if (p.header >= 0) {
                p.end = i;
                return p;
            }
            if (sameName(fromCp932(*name), sec))
                p.header = i;
            continue;
        }
        if (p.header < 0 || p.key >= 0 || k.isEmpty())
            continue;
        const qsizetype eq = equalsOf(text);
        if (eq >= 0 && sameName(fromCp932(keyOf(text, eq)), k))
            p.key = i;
    }
    if (p.header >= 0)
        p.end = count;
    return p;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Why a text cannot go into an INI file, or an empty string when it can.
QString refusal(const QString& section, const QString& key, const QString& value)
{
    for (const QString* s : {&section, &key, &value})
        if (s->contains(u'\r') || s->contains(u'\n') || s->contains(QChar(0)))
            return QStringLiteral("INIファイルのセクション名・キー名・値に改行やNUL文字は使えません");
    if (section.contains(u']'))
        return QStringLiteral("INIファイルのセクション名に「]」は使えません");
    const QString k = trimmedText(key);
    if (k.isEmpty())
        return QStringLiteral("INIファイルのキー名が空です");
    if (k.contains(u'='))
        return QStringLiteral("INIファイルのキー名に「=」は使えません");
    if (k.startsWith(u'[') || k.startsWith(u';'))
        return QStringLiteral("INIファイルのキー名を「[」や「;」で始めることはできません");
    return QString();
}

} // namespace

std::optional<QString> iniRead(const QString& file, const QString& section, const QString& key)
{
    const auto data = readFile(file);
    if (!data)
        return std::nullopt;
    const std::vector<Line> lines = splitLines(*data);
    const Place p = locate(lines, section, key);
    if (p.key < 0)
        return std::nullopt;
    const QByteArrayView text = lines[size_t(p.key)].text;
    return fromCp932(valueOf(text, equalsOf(text)));
}

bool iniWrite(const QString& file, const QString& section, const QString& key, const QString& value,
              QString* error)
{
    if (const QString why = refusal(section, key, value); !why.isEmpty()) {
        setError(error, why);
        return false;
    }
    QString bad;
    const auto sec = toCp932(trimmedText(section), &bad);
    const auto k = sec ? toCp932(trimmedText(key), &bad) : std::nullopt;
    const auto val = k ? toCp932(value, &bad) : std::nullopt;
    if (!val) {
        setError(error, cp932ErrorText(bad));
        return false;
    }

    const auto native = toNative(file);
    if (!native) {
        setError(error, QStringLiteral("%1 の場所が見つかりません").arg(file));
        return false;
    }
    const fs::path target = followLinks(*native);
    std::error_code ec;
    if (!fs::is_directory(target.parent_path(), ec)) {
        setError(error, QStringLiteral("%1 のフォルダがありません").arg(file));
        return false;
    }
    if (fs::is_directory(target, ec)) {
        setError(error, QStringLiteral("%1 はフォルダです").arg(file));
        return false;
    }

    QByteArray data;
    if (fs::exists(fs::symlink_status(target, ec))) {
        const auto old = readFile(file);
        if (!old) {
            setError(error, QStringLiteral("%1 を読み込めません").arg(file));
            return false;
        }
        data = *old;
    }

    std::vector<Line> lines = splitLines(data);
    const Place p = locate(lines, section, key);
    if (p.key >= 0) {
        Line& line = lines[size_t(p.key)];
        line.text = keyOf(line.text, equalsOf(line.text)).toByteArray() + '=' + *val;
    } else if (p.header >= 0) {
        // After the section's last non-blank line, so that blank lines that
        // separate it from the next section stay where they are.
        qsizetype last = p.end - 1;
        while (last > p.header && trimmed(lines[size_t(last)].text).isEmpty())
            --last;
        if (lines[size_t(last)].end.isEmpty())
            lines[size_t(last)].end = "\r\n";
        lines.insert(lines.begin() + last + 1, Line{*k + '=' + *val, "\r\n"});
    } else {
        if (!lines.empty() && lines.back().end.isEmpty())
            lines.back().end = "\r\n";
        lines.push_back({'[' + *sec + ']', "\r\n"});
        lines.push_back({*k + '=' + *val, "\r\n"});
    }

    QByteArray out;
    out.reserve(data.size() + k->size() + val->size() + sec->size() + 8);
    for (const Line& line : lines)
        out += line.text + line.end;
    return replaceNativeFile(target, out, error);
}

} // namespace plat

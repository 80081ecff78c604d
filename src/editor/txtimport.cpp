#include "editor/txtimport.h"

#include "editor/bootwork.h"
#include "platform/files.h"
#include "platform/text.h"
#include "store/clsLst.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QHash>
#include <algorithm>
#include <QStringList>
#include <initializer_list>

namespace {

// ---- the one width table -------------------------------------------------
//
// Each pair is a half-width text (one character, or a katakana with its
// voiced / semi-voiced mark) and its full-width character. The first pair of
// a half-width text gives its full-width form; every pair gives the way back.
// 0x5C and 0x7E widen as the Japanese code page shows them (yen sign,
// overline); the quotes widen to the typographic ones.
struct WidthPair {
    const char16_t* half;
    char16_t full;
};

constexpr WidthPair kSymbols[] = {
    {u" ", u'\u3000'},  {u"\"", u'\u201D'}, {u"\"", u'\uFF02'}, {u"'", u'\u2019'},  {u"'", u'\uFF07'},
    {u"\\", u'\uFFE5'}, {u"\\", u'\uFF3C'}, {u"~", u'\uFFE3'},  {u"~", u'\uFF5E'},
};

// Half-width katakana U+FF61 to U+FF9F in code order, with their full forms.
constexpr char16_t kKanaFull[] = u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";

static_assert(std::size(kKanaFull) == 0xFF9F - 0xFF61 + 2);

struct WidthTable {
    QHash<QString, QChar> toFull;     // half-width text -> full-width character
    QHash<QChar, QString> toHalf;     // full-width character -> half-width text

    void add(const QString& half, QChar full)
    {
        if (!toFull.contains(half))
            toFull.insert(half, full);
        if (!toHalf.contains(full))
            toHalf.insert(full, half);
    }

    WidthTable()
    {
        for (const WidthPair& p : kSymbols)
            add(QString::fromUtf16(p.half), QChar(p.full));
        for (char16_t c = 0x21; c <= 0x7E; ++c)
            add(QString(QChar(c)), QChar(char16_t(0xFF01 + (c - 0x21))));
        for (char16_t i = 0; i <= 0xFF9F - 0xFF61; ++i)
            add(QString(QChar(char16_t(0xFF61 + i))), QChar(kKanaFull[i]));
        // Voiced and semi-voiced: the full-width forms follow their base
        // characters in code order (ガ = カ + 1, パ = ハ + 2).
        const QChar voiced(u'\uFF9E'), semi(u'\uFF9F');
        for (char16_t h = 0xFF76; h <= 0xFF84; ++h) // ｶ to ﾄ
            add(QString(QChar(h)) + voiced, QChar(char16_t(toFull.value(QString(QChar(h))).unicode() + 1)));
        for (char16_t h = 0xFF8A; h <= 0xFF8E; ++h) { // ﾊ to ﾎ
            const char16_t base = toFull.value(QString(QChar(h))).unicode();
            add(QString(QChar(h)) + voiced, QChar(char16_t(base + 1)));
            add(QString(QChar(h)) + semi, QChar(char16_t(base + 2)));
        }
        add(QString(QChar(u'\uFF73')) + voiced, QChar(u'\u30F4')); // ｳﾞ ヴ
    }
};

const WidthTable& widthTable()
{
    static const WidthTable table;
    return table;
}

// ---- the text file -------------------------------------------------------

constexpr qint64 kMaxRead = 64 * 1024;
const QString kCrLf = QStringLiteral("\r\n");

struct FieldKeys {
    std::initializer_list<const char16_t*> words;
    int limit; // half-width conversion above this many bytes
};

const FieldKeys kTitleKeys{{u"ＴＩＴＬＥ", u"タイトル", u"ソフト名"}, 100};
const FieldKeys kGenreKeys{{u"ジャンル", u"ＧＥＮＲＥ", u"種類", u"種別"}, 20};
const FieldKeys kMakerKeys{{u"メーカー", u"ＭＡＫＥＲ", u"制作", u"開発"}, 30};
const FieldKeys kCommentKeys{{u"ＣＯＭＭＥＮＴ", u"コメント", u"その他", u"備考"}, 78};

bool matches(const QString& key, const FieldKeys& keys)
{
    for (const char16_t* w : keys.words)
        if (key.contains(QString::fromUtf16(w)))
            return true;
    return false;
}

QString converted(const QString& value, int limit)
{
    if (Cfg.TxtInConv == 1 && plat::cp932Length(value) > limit)
        return ToHalfWidth(value);
    return value;
}

// The lines of the text, as a line-by-line read returns them.
QStringList linesOf(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

// The separator of a key line ("" key of at least two characters before
// it); -1 for any other line.
qsizetype separatorOf(const QString& line)
{
    qsizetype at = line.indexOf(u':');
    if (at < 0)
        at = line.indexOf(u'：');
    return at >= 2 ? at : -1;
}

QString trimmedTrailingCrLf(QString text)
{
    while (text.endsWith(kCrLf))
        text.chop(2);
    return text;
}

} // namespace

QString ToFullWidth(const QString& text)
{
    const WidthTable& t = widthTable();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i + 1 < text.size()) {
            const auto pair = t.toFull.constFind(text.mid(i, 2));
            if (pair != t.toFull.constEnd()) {
                out += *pair;
                ++i;
                continue;
            }
        }
        const auto one = t.toFull.constFind(QString(text.at(i)));
        out += one != t.toFull.constEnd() ? *one : text.at(i);
    }
    return out;
}

QString ToHalfWidth(const QString& text)
{
    const WidthTable& t = widthTable();
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const auto it = t.toHalf.constFind(c);
        if (it != t.toHalf.constEnd())
            out += *it;
        else
            out += c;
    }
    return out;
}

bool ImportTxtInfo(const QString& path)
{
    Lst.SetTitle(QString());
    Lst.SetMaker(QString());
    Lst.SetGenre(QString());
    Lst.SetComment(QString());

    const QString base = GetBaseName(path);
    if (base.isEmpty())
        return false;
    const QString txtFile = GetDirName(path) + u'\\' + base + QStringLiteral(".txt");
    if (FoundFile(txtFile).isEmpty())
        return false;
    auto bytes = plat::readFile(txtFile, kMaxRead + 1);
    if (!bytes)
        return false;
    if (bytes->size() > kMaxRead) {
        // Only whole lines of the part that is read.
        bytes->truncate(kMaxRead);
        const qsizetype lastBreak = std::max(bytes->lastIndexOf('\n'), bytes->lastIndexOf('\r'));
        bytes->truncate(lastBreak < 0 ? 0 : lastBreak + 1);
    }
    const QStringList lines = linesOf(plat::fromCp932(*bytes));

    bool titleTaken = false, genreTaken = false, makerTaken = false, commentMode = false;
    QString buffer;
    for (qsizetype n = 0;; ++n) {
        if (!Lst.GetComment().isEmpty() && titleTaken && genreTaken && makerTaken && commentMode)
            break;
        if (n >= lines.size()) {
            if (commentMode && Lst.GetComment().isEmpty())
                Lst.SetComment(plat::trimBlanks(trimmedTrailingCrLf(buffer)));
            break;
        }
        const QString& line = lines.at(n);
        const qsizetype sep = separatorOf(line);
        if (sep < 0) {
            if (commentMode)
                buffer += plat::trimBlanks(line) + kCrLf;
            continue;
        }
        if (commentMode && Lst.GetComment().isEmpty())
            Lst.SetComment(plat::trimBlanks(buffer));
        // From here the buffer holds the key: lines without a key that follow
        // no longer reach the stored comment.
        buffer = ToFullWidth(plat::trimBlanks(line.left(sep)).toUpper());
        const QString value = plat::trimBlanks(line.mid(sep + 1));

        if (!titleTaken && matches(buffer, kTitleKeys)) {
            Lst.SetTitle(converted(value, kTitleKeys.limit));
            titleTaken = true;
        } else if (!genreTaken && matches(buffer, kGenreKeys)) {
            Lst.SetGenre(converted(value, kGenreKeys.limit));
            genreTaken = true;
        } else if (!makerTaken && matches(buffer, kMakerKeys)) {
            Lst.SetMaker(converted(value, kMakerKeys.limit));
            makerTaken = true;
        } else if (!commentMode && matches(buffer, kCommentKeys)) {
            buffer = converted(value, kCommentKeys.limit) + kCrLf;
            commentMode = true;
        }
    }
    return true;
}

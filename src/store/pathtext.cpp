/*
 * Splits and inspects path text, looks up entries on disk, and wraps text to CP932 byte limits.
 * SplitFileName, GetBaseName and GetDirName split only at backslashes, while GetExt and DirEx also
 * accept "/". DirEx underlies the disk checks: PathTaken asks it with directories included, and
 * FreeStampedName tries stamped names through PathTaken until one is free. FitTextBytes rewrites a
 * copy in place, turning each over-long line into a fitting head, CR LF and the rest.
 */
#include "store/pathtext.h"

#include "platform/paths.h"
#include "platform/shortname.h"
#include "platform/text.h"

using plat::trimBlanks;

namespace {
qsizetype lastSeparator(const QString& s)
{
    // lastIndexOf gives -1 when a separator is absent, so the result is -1 when neither separator
    // appears.
    return std::max(s.lastIndexOf(u'\\'), s.lastIndexOf(u'/'));
}
} // namespace

QString SplitFileName(QString& path)
{
    path = trimBlanks(path);
    const qsizetype i = path.lastIndexOf(u'\\');
    // Without a backslash, `path` keeps the whole trimmed text, so it equals the returned name.
    if (i < 0)
        return path;
    const QString name = path.mid(i + 1);
    path = path.left(i);
    return name;
}

QString SplitExt(QString& name)
{
    name = trimBlanks(name);
    const qsizetype i = name.lastIndexOf(u'.');
    if (i < 0)
        return QString();
    const QString ext = name.mid(i + 1);
    name = name.left(i);
    return ext;
}

QString GetExt(const QString& path)
{
    // Only the last component can carry the extension ("C:\MY.DIR\FILE" has none).
    const qsizetype dot = path.lastIndexOf(u'.');
    // For "C:\MY.DIR\FILE", dot is 5 and the separator is 9, so the result is "". A trailing dot
    // gives "".
    if (dot < 0 || dot < lastSeparator(path))
        return QString();
    return path.mid(dot + 1).toUpper();
}

QString GetBaseName(const QString& path)
{
    const QString p = trimBlanks(path);
    const qsizetype sep = p.lastIndexOf(u'\\');
    const qsizetype dot = p.lastIndexOf(u'.');
    // For "C:\DIR\GAME.D88", sep is 6 and dot is 11, so mid(7, 4) gives "GAME".
    if (dot < 0 || dot < sep)
        return QString();
    return p.mid(sep + 1, dot - sep - 1);
}

QString GetDirName(const QString& path)
{
    const QString p = trimBlanks(path);
    const qsizetype sep = p.lastIndexOf(u'\\');
    return sep < 0 ? QString() : p.left(sep);
}

QString CutTrailingBackslashes(QString path)
{
    while (path.endsWith(u'\\'))
        path.chop(1);
    return path;
}

QString CutNullStr(const QString& text)
{
    const qsizetype i = text.indexOf(QChar(0));
    return i < 0 ? text : text.left(i);
}

QString GetShortName(const QString& path)
{
    return CutNullStr(plat::shortPath(path));
}

QString DirEx(const PathArg& path, int attr)
{
    // Attributes outside 0-255 are treated as 0, which means ordinary files only.
    if (attr < 0 || attr > 255)
        attr = 0;
    const bool withDirs = (attr & 16) != 0;
    const QString& text = path.text;
    if (text.isEmpty())
        return QString();
    // A path that ends in a separator looks inside that directory.
    if (text.endsWith(u'\\') || text.endsWith(u'/')) {
        const auto dir = plat::toNative(text);
        std::error_code ec;
        if (!dir || !std::filesystem::is_directory(*dir, ec))
            return QString();
        // With directories allowed, an existing directory reports itself as ".".
        if (withDirs)
            return QStringLiteral(".");
        // Otherwise the first ordinary file inside is sought. The "*" is expanded because a
        // FilePattern is used, whatever the caller's wildcard flag was.
        return DirEx(FilePattern(text + u'*'), attr);
    }
    // The first match in the order findEntries yields wins. Directories are skipped unless
    // attribute 16 is set.
    for (const plat::FoundEntry& e : plat::findEntries(text, path.wildcard))
        if (withDirs || !e.isDir)
            return e.name;
    return QString();
}

bool PathTaken(const QString& path) { return !DirEx(path, vbDirectory).isEmpty(); }

QString FreeStampedName(const QString& path, const QDateTime& when)
{
    const QString stamped = path + u'.' + when.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString name = stamped;
    // Suffixes are tried from _2 upward until PathTaken reports nothing at that name.
    for (int n = 2; PathTaken(name); ++n)
        name = stamped + QStringLiteral("_%1").arg(n);
    return name;
}

QString FitTextBytes(const QString& source, int16_t lineBytes, uint8_t maxLines, double totalBytes)
{
    QString text = source;
    if (text.isEmpty())
        return text;
    const QString crlf = QStringLiteral("\r\n");
    qsizetype pos = 0; // first character of the current line
    int lines = 1;
    bool lastLine = false;
    while (pos < text.size()) {
        qsizetype end = text.indexOf(crlf, pos);
        if (end < 0) {
            end = text.size();
            lastLine = true;
        }
        const QString line = text.mid(pos, end - pos);
        if (plat::cp932Length(line) <= lineBytes) {
            // This step counts the line that would follow. With maxLines 2 and "A\r\nB\r\nC", the
            // count reaches 2 at B, so the text is cut to "A\r\nB".
            if (lines + (lastLine ? 0 : 1) > maxLines) {
                text.truncate(end);
                break;
            }
            if (!lastLine)
                ++lines;
            // Skips the CR LF. After the last line, pos passes the end of the text and the loop
            // stops.
            pos = end + 2;
            continue;
        }
        // Wrap: the head that fits, CR LF, then the rest (looked at again).
        QString head = plat::cp932Prefix(line, lineBytes);
        // When not even the first character fits, it is taken anyway (a surrogate pair whole) so
        // that the loop still advances.
        if (head.isEmpty())
            head = line.left(line.at(0).isHighSurrogate() ? 2 : 1);
        // pos stays put, so the remainder is measured again on the next pass. lastLine is reset
        // because a CR LF now follows the head.
        text.replace(pos, line.size(), head + crlf + line.mid(head.size()));
        lastLine = false;
    }
    // The total limit is applied after wrapping. If a cut falls between CR and LF, the stray CR is
    // dropped.
    if (plat::cp932Length(text) > totalBytes) {
        text = plat::cp932Prefix(text, qsizetype(totalBytes));
        if (text.endsWith(u'\r'))
            text.chop(1);
    }
    return text;
}

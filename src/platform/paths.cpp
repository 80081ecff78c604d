/*
 * Converts between Windows-form path text and native std::filesystem paths. splitWinPath takes
 * text apart. anchor makes any Windows path absolute (using currentDir for relative or
 * drive-rooted forms), resolves its dots and maps its drive letter to a native root: Z: is "/",
 * other letters go through the Wine prefix's dosdevices links. toNative then walks the components
 * from that root, matching existing ones case-insensitively and appending the rest as given;
 * findEntries and leavesThroughLink reuse the same walk. toWindows goes the other way by prefixing
 * "Z:", and the process-wide current directory read by anchor is changed through setCurrentDir.
 */
#include "platform/paths.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

namespace plat {

// Native names are built from and decoded to UTF-8 bytes, so both directions assume a UTF-8 file
// system.
fs::path toFsPath(const QString& native)
{
    const QByteArray u = native.toUtf8();
    return fs::path(std::string(u.constData(), size_t(u.size())));
}

QString fromFsPath(const fs::path& native)
{
    return QString::fromUtf8(native.native());
}

namespace {

bool isSep(QChar c) { return c == u'\\' || c == u'/'; }

// Windows ignores trailing blanks and dots of a component.
QString normalComponent(const QString& c)
{
    // "." and ".." are kept as they are, because trimming dots would turn ".." into empty text,
    // which callers skip.
    if (c == u"." || c == u"..")
        return c;
    qsizetype n = c.size();
    // Trailing blanks and dots are trimmed: "readme. " becomes "readme", and "..." becomes "",
    // which callers skip.
    while (n > 0 && (c.at(n - 1) == u' ' || c.at(n - 1) == u'.'))
        --n;
    return c.left(n);
}

std::optional<fs::path> driveRoot(QChar letter)
{
    const QChar up = letter.toUpper();
    // Z: maps to the native root without looking at any prefix; a character outside A–Z yields
    // nullopt.
    if (up == u'Z')
        return fs::path("/");
    if (up < u'A' || up > u'Z')
        return std::nullopt;
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    // With WINEPREFIX unset or empty, $HOME/.wine is used; letter 'd' then looks for
    // <prefix>/dosdevices/d:.
    if (prefix.isEmpty())
        prefix = qEnvironmentVariable("HOME") + QStringLiteral("/.wine");
    const fs::path link = toFsPath(prefix) / "dosdevices" / toFsPath(QString(up.toLower()) + u':');
    std::error_code ec;
    if (!fs::is_directory(link, ec))
        return std::nullopt;
    // The link is resolved to its real target, so later comparisons such as isWithin in
    // leavesThroughLink work on real directories.
    const fs::path real = fs::canonical(link, ec);
    if (ec)
        return std::nullopt;
    return real;
}

// Finds `name` in `dir`: exact first, then the single case-insensitive match.
std::optional<fs::path> matchComponent(const fs::path& dir, const QString& name)
{
    std::error_code ec;
    const fs::path exact = dir / toFsPath(name);
    // symlink_status lets a dangling link still count as an exact match.
    if (fs::exists(fs::symlink_status(exact, ec)))
        return exact;
    std::optional<fs::path> found;
    int hits = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const QString entry = fromFsPath(it->path().filename());
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            found = it->path();
            ++hits;
        }
    }
    // Two or more case-insensitive hits (say "a.txt" and "A.TXT" when "A.txt" is asked for) are
    // ambiguous and give nullopt, so toNative appends the name as given.
    if (hits == 1)
        return found;
    return std::nullopt;
}

// Native root of an absolute, dot-resolved Windows path plus its components.
std::optional<std::pair<fs::path, QStringList>> anchor(const QString& winPath)
{
    QString path = winPath;
    WinPathParts p = splitWinPath(path);
    if (p.unc)
        return std::nullopt;
    if (p.root.isEmpty()) {
        // Relative to the current directory, or rooted on the current drive.
        const QString cur = currentDir();
        if (p.rooted)
            path = cur.left(2) + u'\\' + path;
        else
            path = cur + u'\\' + path;
    } else if (!p.rooted) {
        // A drive-relative "D:foo" becomes "D:\foo": it is anchored at the drive root, since
        // mid(2) drops the drive prefix.
        path = p.root + u'\\' + path.mid(2);
    }
    const auto resolved = resolveDots(path);
    // Windows clamps ".." at the root.
    QString clean = resolved ? *resolved : path;
    // resolveDots failed because ".." climbs above the root, so ".." is clamped here by dropping
    // it when nothing is left: "Z:\..\a" becomes "Z:\a".
    if (!resolved) {
        WinPathParts q = splitWinPath(path);
        QStringList out;
        for (const QString& c : q.parts) {
            if (c == u"..") {
                if (!out.isEmpty())
                    out.removeLast();
            } else if (c != u".") {
                out << c;
            }
        }
        clean = q.root + u'\\' + out.join(u'\\');
    }
    WinPathParts q = splitWinPath(clean);
    // Every branch above leaves the path starting with a drive, so q.root is not empty here.
    const auto root = driveRoot(q.root.at(0));
    if (!root)
        return std::nullopt;
    return std::make_pair(*root, q.parts);
}

} // namespace

WinPathParts splitWinPath(const QString& winPath)
{
    WinPathParts r;
    QString rest = winPath;
    // Two leading separators mark UNC; the server and share then become the first parts and root
    // stays empty.
    if (rest.size() >= 2 && isSep(rest.at(0)) && isSep(rest.at(1))) {
        r.unc = true;
        r.rooted = true;
        rest = rest.mid(2);
    } else if (rest.size() >= 2 && rest.at(1) == u':' && rest.at(0).isLetter() && rest.at(0).unicode() < 0x80) {
        r.root = rest.left(2).toUpper();
        rest = rest.mid(2);
        r.rooted = !rest.isEmpty() && isSep(rest.at(0));
    } else {
        r.rooted = !rest.isEmpty() && isSep(rest.at(0));
    }
    QString cur;
    // Empty components from doubled or trailing separators are dropped, so "Z:\a\\b\" gives the
    // parts a and b.
    for (QChar c : rest) {
        if (isSep(c)) {
            if (!cur.isEmpty())
                r.parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.isEmpty())
        r.parts << cur;
    return r;
}

bool isWindowsName(const QString& name)
{
    // A trailing dot or blank is refused because Windows would strip it, as normalComponent does.
    if (name.isEmpty() || name.endsWith(u'.') || name.endsWith(u' '))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || QStringView(u"<>:\"/\\|?*").contains(c))
            return false;
    return true;
}

bool hasWindowsNames(const QString& winPath)
{
    const WinPathParts p = splitWinPath(winPath);
    return std::all_of(p.parts.begin(), p.parts.end(),
                       [](const QString& c) { return c == u"." || c == u".." || isWindowsName(c); });
}

std::optional<QString> resolveDots(const QString& winPath)
{
    const WinPathParts p = splitWinPath(winPath);
    QStringList out;
    for (const QString& c : p.parts) {
        if (c == u".")
            continue;
        if (c == u"..") {
            // Unlike anchor, this does not clamp: "Z:\a\..\.." returns nullopt.
            if (out.isEmpty())
                return std::nullopt;
            out.removeLast();
            continue;
        }
        out << c;
    }
    // The head is rebuilt from the flags: "\\" for UNC, "Z:\" or "Z:" for a rooted or
    // drive-relative drive path, "\" for rooted without a drive, and nothing for a relative path.
    QString head;
    if (p.unc)
        head = QStringLiteral("\\\\");
    else if (!p.root.isEmpty())
        head = p.root + (p.rooted ? QStringLiteral("\\") : QString());
    else if (p.rooted)
        head = QStringLiteral("\\");
    return head + out.join(u'\\');
}

std::optional<fs::path> toNative(const QString& winPath)
{
    const auto a = anchor(winPath);
    if (!a)
        return std::nullopt;
    fs::path cur = a->first;
    bool missing = false;
    std::error_code ec;
    // Once a component is missing, nothing below it can exist, so matching stops and the remaining
    // names are appended as given, for example for a file about to be created.
    for (const QString& raw : a->second) {
        const QString c = normalComponent(raw);
        if (c.isEmpty())
            continue;
        if (!missing) {
            if (auto m = matchComponent(cur, c)) {
                cur = *m;
                continue;
            }
            missing = true;
        }
        cur /= toFsPath(c);
    }
    return cur;
}

QString toWindows(const fs::path& native)
{
    std::error_code ec;
    // lexically_normal removes "." and ".." textually. Trailing slashes are then chopped except a
    // lone "/": "/" gives "Z:\" and "/a/b/" gives "Z:\a\b".
    fs::path abs = native.is_absolute() ? native : fs::absolute(native, ec);
    abs = abs.lexically_normal();
    QString s = fromFsPath(abs);
    while (s.size() > 1 && s.endsWith(u'/'))
        s.chop(1);
    s.replace(u'/', u'\\');
    return QStringLiteral("Z:") + s;
}

QString toWindowsIfNative(const QString& path)
{
    // Only a leading "/" marks a native path; "\x" and "C:x" pass through unchanged.
    if (path.startsWith(u'/'))
        return toWindows(toFsPath(path));
    return path;
}

bool hasWildcards(const QString& name)
{
    return name.contains(u'*') || name.contains(u'?');
}

bool wildMatch(const QString& pattern, const QString& name)
{
    if (pattern == u"*.*" || pattern == u"*")
        return true;
    const QString p = pattern.toUpper();
    const QString n = name.toUpper();
    // Iterative matcher with backtracking on the last star.
    qsizetype pi = 0, ni = 0, star = -1, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p.at(pi) == u'?' || p.at(pi) == n.at(ni))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p.at(pi) == u'*') {
            star = pi++;
            mark = ni;
        } else if (star >= 0) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty remainder.
    while (pi < p.size() && p.at(pi) == u'*')
        ++pi;
    // "NAME.*" also matches "NAME" without an extension.
    if (pi + 2 == p.size() && p.at(pi) == u'.' && p.at(pi + 1) == u'*')
        return true;
    return pi == p.size();
}

std::vector<FoundEntry> findEntries(const QString& winPath, bool wildcards)
{
    std::vector<FoundEntry> out;
    const WinPathParts parts = splitWinPath(winPath);
    // UNC paths and paths with no components, such as "Z:\", list nothing.
    if (parts.unc || parts.parts.isEmpty())
        return out;
    const QString last = parts.parts.last();
    if (last == u"." || last == u"..")
        return out;
    // Directory part: everything before the last separator.
    qsizetype cut = -1;
    // The raw text is scanned rather than parts, so the directory part keeps its original form.
    for (qsizetype i = winPath.size() - 1; i >= 0; --i) {
        if (isSep(winPath.at(i))) {
            cut = i;
            break;
        }
    }
    QString dirPart;
    // "foo" gives ".", "Z:foo" gives "Z:", "\foo" gives "\", "Z:\foo" gives "Z:\" and "Z:\a\foo"
    // gives "Z:\a".
    if (cut < 0)
        dirPart = parts.root.isEmpty() ? QStringLiteral(".") : parts.root;
    else if (cut == 0 || (cut == 2 && !parts.root.isEmpty()))
        dirPart = winPath.left(cut + 1);
    else
        dirPart = winPath.left(cut);
    const auto dir = toNative(dirPart);
    std::error_code ec;
    if (!dir || !fs::is_directory(*dir, ec))
        return out;

    auto entryFor = [&](const fs::path& p) {
        FoundEntry e;
        e.name = fromFsPath(p.filename());
        e.native = p;
        std::error_code ec2;
        e.isDir = fs::is_directory(p, ec2);
        return e;
    };

    // A literal lookup goes through matchComponent, so it yields at most one entry, named with the
    // case found on disk.
    if (!wildcards || !hasWildcards(last)) {
        const QString name = normalComponent(last);
        if (name.isEmpty())
            return out;
        if (auto m = matchComponent(*dir, name))
            out.push_back(entryFor(*m));
        return out;
    }
    for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
        const QString name = fromFsPath(it->path().filename());
        if (wildMatch(last, name))
            out.push_back(entryFor(it->path()));
    }
    // Names are ordered case-insensitively, with an exact comparison as tie-break so names
    // differing only in case still get a fixed order.
    std::sort(out.begin(), out.end(), [](const FoundEntry& a, const FoundEntry& b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return out;
}

bool isWithin(const fs::path& inner, const fs::path& outer)
{
    // Purely lexical and element by element, with no file system access: "/a/b/c" lies within
    // "/a/b", but "/a/bc" does not.
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty())
            continue;
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}

bool leavesThroughLink(const QString& winPath)
{
    const auto a = anchor(winPath);
    if (!a)
        return false;
    std::error_code ec;
    // The walk starts from the canonical drive root, so the first isWithin compares real paths.
    fs::path cur = fs::canonical(a->first, ec);
    if (ec)
        return false;
    for (const QString& raw : a->second) {
        const QString c = normalComponent(raw);
        if (c.isEmpty())
            continue;
        const auto m = matchComponent(cur, c);
        if (!m)
            return false; // the rest does not exist yet
        // A link is followed to its weakly_canonical target. A target outside the directory
        // holding the link (a link in /home/u pointing to /etc) counts as leaving; otherwise the
        // walk continues from the target.
        if (fs::is_symlink(fs::symlink_status(*m, ec))) {
            const fs::path target = fs::weakly_canonical(*m, ec);
            if (ec || !isWithin(target, cur))
                return true;
            cur = target;
        } else {
            cur = *m;
        }
    }
    return false;
}

QString currentDir()
{
    std::error_code ec;
    // An error from current_path is ignored here.
    return toWindows(fs::current_path(ec));
}

bool setCurrentDir(const QString& winPath)
{
    const auto p = toNative(winPath);
    if (!p)
        return false;
    std::error_code ec;
    // Changes the process-wide directory that anchor reads for every later relative path. Fails
    // when the drive cannot be mapped or the native chdir fails, for example on a missing
    // component.
    fs::current_path(*p, ec);
    return !ec;
}

} // namespace plat

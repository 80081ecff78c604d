/*
 * Gives Linux paths a Windows-style 8.3 short form. shortPath maps a path to a native one and,
 * inside a directory registered with addOwnedDirectory, rebuilds it one component at a time: valid
 * 8.3 names stay, and the others get an alias from makeAlias. An alias is a hard link for a file
 * or a relative symlink for a directory, made beside the long name. It is kept in a process-wide
 * list, so the same long path reuses it while it still exists.
 */
#include "platform/shortname.h"

#include "platform/paths.h"
#include "platform/text.h"

#include <unistd.h>

namespace plat {

namespace {
std::vector<fs::path> owned;
std::vector<ShortAlias> aliases;

bool isShortChar(char16_t c)
{
    // Control characters, the space and DEL never pass; callers handle the dot themselves.
    if (c < 0x21 || c == 0x7F)
        return false;
    return !QStringView(u"\"*+,/:;<=>?[\\]|").contains(QChar(c));
}

// Upper-cases and replaces what a short name cannot hold, then cuts to n bytes.
QString shortPart(const QString& s, qsizetype n)
{
    QString out;
    for (QChar c : s.toUpper())
        out += (isShortChar(c.unicode()) && c != u'.' && toCp932(QString(c))) ? c : QChar(u'_');
    return cp932Prefix(out, n);
}

bool nameTaken(const fs::path& dir, const QString& name)
{
    std::error_code ec;
    // Compared case-insensitively, as the short name must not clash with any existing name in any
    // case.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (fromFsPath(it->path().filename()).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<fs::path> makeAlias(const fs::path& longPath)
{
    for (const ShortAlias& a : aliases) {
        std::error_code ec;
        if (a.longName == longPath && fs::exists(fs::symlink_status(a.alias, ec)))
            return a.alias;
    }
    const QString name = fromFsPath(longPath.filename());
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot counts as no extension: ".profile" with tail "~1" gives "_PROFI~1".
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? shortPart(name.mid(dot + 1), 3) : QString();
    const fs::path dir = longPath.parent_path();
    // The base shrinks as the tail grows: "Program Files" gives "PROGRA~1", and from ~10 on only 5
    // bytes of base remain.
    for (int n = 1; n < 1000000; ++n) {
        const QString tail = QStringLiteral("~%1").arg(n);
        QString alias = shortPart(base, 8 - tail.size()) + tail;
        if (!ext.isEmpty())
            alias += u'.' + ext;
        if (nameTaken(dir, alias))
            continue;
        const fs::path aliasPath = dir / toFsPath(alias);
        std::error_code ec;
        if (fs::is_directory(longPath, ec))
            fs::create_directory_symlink(longPath.filename(), aliasPath, ec);
        else
            fs::create_hard_link(longPath, aliasPath, ec);
        // A failed link ends the search; no further number is tried.
        if (ec)
            return std::nullopt;
        aliases.push_back({longPath, aliasPath});
        return aliasPath;
    }
    return std::nullopt;
}
} // namespace

bool isValidShortName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name)
        if (c != u'.' && !isShortChar(c.unicode()))
            return false;
    const qsizetype dot = name.indexOf(u'.');
    // A second dot or a leading dot makes the name invalid.
    if (dot != name.lastIndexOf(u'.') || dot == 0)
        return false;
    const QString base = dot < 0 ? name : name.left(dot);
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1);
    if (!toCp932(name))
        return false;
    // Lengths are in CP932 bytes, so a double-byte character uses two of the eight.
    return cp932Length(base) <= 8 && cp932Length(ext) <= 3;
}

void addOwnedDirectory(const QString& winPath)
{
    if (const auto p = toNative(winPath)) {
        std::error_code ec;
        const fs::path c = fs::weakly_canonical(*p, ec);
        // Falls back to the path as given when it cannot be made canonical.
        owned.push_back(ec ? *p : c);
    }
}

void clearOwnedDirectories() { owned.clear(); }

QString shortPath(const QString& winPath)
{
    const auto mapped = toNative(winPath);
    std::error_code ec;
    if (!mapped || !fs::exists(*mapped, ec))
        return QString();
    const fs::path real = fs::weakly_canonical(*mapped, ec);
    for (const fs::path& dir : owned) {
        // Outside `dir` the relative path is empty or starts with "..".
        const fs::path rel = real.lexically_relative(dir);
        if (rel.empty() || *rel.begin() == "..")
            continue;
        if (rel == ".")
            return winPath;
        // Rebuild below the owned directory, one component at a time.
        QString out = toWindows(dir);
        fs::path cur = dir;
        for (const fs::path& part : rel) {
            const fs::path longPath = cur / part;
            const QString name = fromFsPath(part);
            if (isValidShortName(name)) {
                out += u'\\' + name;
            } else {
                const auto alias = makeAlias(longPath);
                // One alias that cannot be made empties the whole result.
                if (!alias)
                    return QString();
                out += u'\\' + fromFsPath(alias->filename());
            }
            cur = longPath;
        }
        return out;
    }
    return winPath;
}

const std::vector<ShortAlias>& shortAliases() { return aliases; }
// Only the list is cleared; the links on disk stay.
void forgetShortAliases() { aliases.clear(); }

} // namespace plat

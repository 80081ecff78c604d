/*
 * Helpers for paths and the boot directory. They test whether a name is plain, find an existing
 * file by a drive-rooted path, join a name onto a directory, prefer a file in a directory over the
 * raw text, compare files by canonical identity, and shorten a path to its stored name. The
 * boot-directory helpers all work on the global BootDir.
 */
#include "editor/bootwork.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <filesystem>

// Rejects empty names, "." and "..", control characters and the reserved path characters. For
// example, "GAME.D88" passes, but "A:B" and "sub\x" fail.
bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F)
            return false;
        switch (u) {
        case u'\\': case u'/': case u':': case u'*': case u'?': case u'"': case u'<': case u'>': case u'|':
            return false;
        default:
            break;
        }
    }
    return true;
}

QString FoundFile(const QString& path)
{
    const QString p = plat::trimBlanks(path);
    // Only trimmed, wildcard-free, non-UNC paths that have a root and are rooted reach DirEx.
    // Anything else gives an empty string.
    if (p.isEmpty() || plat::hasWildcards(p) || p.endsWith(u'\\') || p.endsWith(u'/'))
        return QString();
    const plat::WinPathParts parts = plat::splitWinPath(p);
    if (parts.unc || parts.root.isEmpty() || !parts.rooted)
        return QString();
    return DirEx(p);
}

QString JoinPlain(const QString& dir, const QString& name)
{
    return IsPlainFileName(name) ? dir + u'\\' + name : QString();
}

QString EffectivePath(const QString& dir, const QString& text)
{
    const QString t = plat::trimBlanks(text);
    const QString inDir = JoinPlain(dir, t);
    // For example, with dir "C:\IMG" and text " A.D88 ", the result is "C:\IMG\A.D88" if that file
    // is found, else "A.D88".
    if (!inDir.isEmpty() && !FoundFile(inDir).isEmpty())
        return inDir;
    return t;
}

QString FileIdentity(const QString& path)
{
    if (FoundFile(path).isEmpty())
        return QString();
    const auto native = plat::toNative(plat::trimBlanks(path));
    if (!native)
        return QString();
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(*native, ec);
    // If canonicalisation fails, the native path itself becomes the identity.
    return plat::fromFsPath(ec ? *native : canonical);
}

QString StoredForm(const QString& dir, const QString& path)
{
    const QString p = plat::trimBlanks(path);
    const QString name = FoundFile(p);
    // The comparison ignores case. The bare name is returned only when the path is exactly dir, a
    // backslash and the found name.
    if (!name.isEmpty() && p.toUpper() == (dir + u'\\' + name).toUpper())
        return name;
    return p;
}

bool BootDirUsable()
{
    // True when BootDir is set, DirEx finds it as a directory, and DirEx finds nothing for its
    // "*.*" pattern.
    return !BootDir.isEmpty() && !DirEx(BootDir, vbDirectory).isEmpty()
           && DirEx(FilePattern(BootDir + QStringLiteral("\\*.*"))).isEmpty();
}

QStringList BootDirFiles()
{
    QStringList names;
    if (BootDir.isEmpty())
        return names;
    for (const plat::FoundEntry& e : plat::findEntries(BootDir + QStringLiteral("\\*"), true))
        if (!e.isDir)
            names << e.name;
    return names;
}

void RemoveBootFiles(const QStringList& names)
{
    if (BootDir.isEmpty() || names.isEmpty())
        return;
    // By the entries of the listing itself, so that a name the archive
    // brought in is removed exactly as it lies there.
    for (const plat::FoundEntry& e : plat::findEntries(BootDir + QStringLiteral("\\*"), true)) {
        // Names match exactly, case included. Removal errors are absorbed by ec, so a file that
        // cannot be removed stays and the loop goes on.
        if (e.isDir || !names.contains(e.name))
            continue;
        std::error_code ec;
        std::filesystem::remove(e.native, ec);
    }
}

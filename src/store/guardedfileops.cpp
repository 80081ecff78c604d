#include "store/guardedfileops.h"

#include "platform/shellfileop.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "store/dirs.h"

using plat::trimBlanks;

namespace {

// The guard of one path: "." and ".." resolved, no escape through a link, the
// location rules, and at least seven characters.
std::optional<QString> guarded(const PathArg& path, uint8_t kind)
{
    const QString trimmed = trimBlanks(path.text);
    const auto resolved = plat::resolveDots(trimmed);
    if (!resolved || resolved->size() < 7)
        return std::nullopt;
    if (plat::leavesThroughLink(*resolved))
        return std::nullopt;
    PathArg checked = path;
    checked.text = trimmed;
    if (!IsSafePath(checked, kind, 1))
        return std::nullopt;
    return resolved;
}

// Something exists for the path or pattern: a file, or a directory.
bool anythingAt(const PathArg& path)
{
    return !DirEx(path).isEmpty() || !DirEx(path, vbDirectory).isEmpty();
}

PathArg trimmedArg(const PathArg& path)
{
    PathArg t = path;
    t.text = trimBlanks(path.text);
    return t;
}

} // namespace

bool ShFileOp(const PathArg& source, const QString& dest, int32_t op, uint8_t /*showFlag*/)
{
    // The shell's progress and confirmation windows do not exist here: every
    // operation runs as the quiet one does.
    if (op != FO_MOVE && op != FO_COPY && op != FO_DELETE)
        return false;
    const auto src = guarded(source, PathExists);
    if (!src)
        return false;
    QString dst;
    if (op != FO_DELETE) {
        const auto d = guarded(dest, PathAny);
        if (!d)
            return false;
        dst = *d;
    }
    return plat::shellFileOperation(static_cast<plat::FileOpKind>(op), *src, source.wildcard, dst) == 0;
}

bool DeleteFiles(const PathArg& path, uint8_t showFlag)
{
    const PathArg p = trimmedArg(path);
    if (!ShFileOp(p, QString(), FO_DELETE, showFlag))
        return false;
    return !anythingAt(p);
}

bool MoveFiles(const PathArg& source, const QString& dest, uint8_t showFlag)
{
    const PathArg s = trimmedArg(source);
    const QString d = trimBlanks(dest);
    if (!ShFileOp(s, d, FO_MOVE, showFlag))
        return false;
    return !(anythingAt(s) && !anythingAt(d));
}

bool CopyFiles(const PathArg& source, const QString& dest, uint8_t showFlag)
{
    const PathArg s = trimmedArg(source);
    const QString d = trimBlanks(dest);
    if (!ShFileOp(s, d, FO_COPY, showFlag))
        return false;
    return anythingAt(s) || anythingAt(d);
}

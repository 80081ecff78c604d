#include "platform/shellfileop.h"

#include "platform/paths.h"

namespace plat {

namespace {

using Ec = std::error_code;

constexpr int kOk = 0;
constexpr int kFailed = 1;

bool isLink(const fs::path& p)
{
    Ec ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

bool existsNoFollow(const fs::path& p)
{
    Ec ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Where the entry itself lives: its directory resolved, its own name kept, so
// a link stands for the link and not for its target.
fs::path location(const fs::path& p)
{
    Ec ec;
    return fs::weakly_canonical(p.parent_path(), ec) / p.filename();
}

// True when the operation would put `from` onto itself or a directory into
// its own subtree. A copy follows a link given as the source; a move does not.
bool wouldHitItself(FileOpKind op, const fs::path& from, const fs::path& to)
{
    Ec ec;
    const bool follow = op == FileOpKind::Copy || !isLink(from);
    const fs::path self = follow ? fs::canonical(from, ec) : location(from);
    if (ec)
        return false; // a dangling source fails on its own
    if (location(to) == location(from) || (follow && fs::equivalent(from, to, ec)))
        return true;
    return follow && fs::is_directory(self, ec) && isWithin(fs::weakly_canonical(to, ec), self);
}

// Deletes an entry, a directory with its contents. A directory without write
// permission is opened up first, as Windows does not let the read-only bit
// stand in the way of a deletion.
bool removeItem(const fs::path& p)
{
    Ec ec;
    fs::remove_all(p, ec);
    if (!ec)
        return true;
    if (!isLink(p) && fs::is_directory(p, ec)) {
        const auto open = fs::perms::owner_all;
        fs::permissions(p, open, fs::perm_options::add, ec);
        for (fs::recursive_directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
            Ec ec2;
            if (!it->is_symlink(ec2) && it->is_directory(ec2))
                fs::permissions(it->path(), open, fs::perm_options::add, ec2);
        }
    }
    ec.clear();
    fs::remove_all(p, ec);
    return !ec;
}

bool copyFile(const fs::path& from, const fs::path& to)
{
    Ec ec;
    const auto st = fs::symlink_status(to, ec);
    if (fs::is_directory(st))
        return false;
    // A link in the way is replaced, never written through.
    if (fs::is_symlink(st) && !fs::remove(to, ec))
        return false;
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec)) {
        // A read-only file in the way: replace it.
        if (!fs::exists(st) || !fs::remove(to, ec) || !fs::copy_file(from, to, ec))
            return false;
    }
    fs::permissions(to, fs::status(from, ec).permissions(), ec);
    const auto time = fs::last_write_time(from, ec);
    if (!ec)
        fs::last_write_time(to, time, ec);
    return !ec;
}

// Copies `from` to the path `to`. Links below the top are copied as links;
// the top one is followed when `followTop` is set.
bool copyItem(const fs::path& from, const fs::path& to, bool followTop)
{
    Ec ec;
    const auto st = followTop ? fs::status(from, ec) : fs::symlink_status(from, ec);
    if (ec)
        return false;
    if (fs::is_symlink(st)) {
        if (fs::is_directory(fs::symlink_status(to, ec)))
            return false;
        if (existsNoFollow(to) && !fs::remove(to, ec))
            return false;
        fs::copy_symlink(from, to, ec);
        return !ec;
    }
    if (fs::is_regular_file(st))
        return copyFile(from, to);
    if (!fs::is_directory(st))
        return false;

    const bool created = fs::create_directory(to, ec);
    if (ec || !fs::is_directory(fs::symlink_status(to, ec)))
        return false;
    bool ok = true;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
        ok = copyItem(it->path(), to / it->path().filename(), false) && ok;
    ok = ok && !ec;
    // Permission bits last, so that a read-only directory can still be filled.
    if (created)
        fs::permissions(to, st.permissions(), ec);
    return ok;
}

bool moveItem(const fs::path& from, const fs::path& to)
{
    Ec ec;
    const bool fromDir = !isLink(from) && fs::is_directory(from, ec);
    const auto toSt = fs::symlink_status(to, ec);
    if (fromDir && fs::is_directory(toSt)) {
        // Merge into the existing directory, then drop the emptied source.
        bool ok = true;
        for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec))
            ok = moveItem(it->path(), to / it->path().filename()) && ok;
        return ok && !ec && fs::remove(from, ec);
    }
    fs::rename(from, to, ec);
    if (!ec)
        return true;
    if (ec != std::errc::cross_device_link)
        return false;
    // Another file system: copy, and give up the source only once the copy is whole.
    return copyItem(from, to, false) && removeItem(from);
}

bool transfer(FileOpKind op, const fs::path& from, const fs::path& to)
{
    if (wouldHitItself(op, from, to))
        return false;
    return op == FileOpKind::Copy ? copyItem(from, to, true) : moveItem(from, to);
}

} // namespace

namespace {
FileOpFailureHook failureHook;
}

void setFileOpFailureHook(FileOpFailureHook hook) { failureHook = std::move(hook); }

int shellFileOperation(FileOpKind op, const QString& source, bool wildcard, const QString& dest)
{
    if (failureHook && failureHook(op, source))
        return kFailed;
    try {
        const WinPathParts parts = splitWinPath(source);
        const bool pattern = wildcard && !parts.parts.isEmpty() && hasWildcards(parts.parts.last());
        const std::vector<FoundEntry> found = findEntries(source, pattern);
        if (found.empty())
            return kFailed;

        if (op == FileOpKind::Delete) {
            bool ok = true;
            for (const FoundEntry& e : found)
                ok = removeItem(e.native) && ok;
            return ok ? kOk : kFailed;
        }
        if (op != FileOpKind::Copy && op != FileOpKind::Move)
            return kFailed;

        const auto target = toNative(dest);
        if (!target)
            return kFailed;
        Ec ec;
        if (pattern) {
            fs::create_directories(*target, ec);
            if (!fs::is_directory(*target, ec))
                return kFailed;
            bool ok = true;
            for (const FoundEntry& e : found)
                ok = transfer(op, e.native, *target / e.native.filename()) && ok;
            return ok ? kOk : kFailed;
        }

        const fs::path& from = found.front().native;
        fs::path to = *target;
        if (fs::is_directory(to, ec))
            to /= from.filename();
        if (wouldHitItself(op, from, to))
            return kFailed;
        fs::create_directories(to.parent_path(), ec);
        if (!fs::is_directory(to.parent_path(), ec))
            return kFailed;
        return transfer(op, from, to) ? kOk : kFailed;
    } catch (const std::exception&) {
        return kFailed;
    }
}

} // namespace plat

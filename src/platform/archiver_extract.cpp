// Extraction: the walk over an archive's members, the check for members of
// different bytes that land on one name, and the writing of the members
// through scratch files that take their names only at the end.
#include "platform/archiver_internal.h"

#include "platform/paths.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plat::archiver_detail {


bool writeAll(int fd, const char* data, size_t n, off_t offset)
{
    while (n > 0) {
        const ssize_t w = ::pwrite(fd, data, n, offset);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += w;
        n -= size_t(w);
        offset += w;
    }
    return true;
}

namespace {

// One extraction into a directory: members go to scratch files, which are
// renamed to their names only when the whole archive has been read.
class Extraction {
public:
    Extraction(int dirFd, bool overwrite) : dir_(dirFd), overwrite_(overwrite) { loadNames(); }
    ~Extraction() { discard(); }

    int extracted() const { return int(staged_.size()); }
    QStringList refusals;

    // Extracts the current member as `base`. False only for a failure that
    // ends the whole extraction (a damaged archive, a write failure); a
    // refused member adds to `refusals` and returns true.
    bool member(archive* a, archive_entry* e, const QString& base, Result* fatal)
    {
        const QString target = resolve(base);
        const QByteArray targetBytes = target.toUtf8();
        struct stat st {};
        const bool exists = ::fstatat(dir_, targetBytes.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        const QString folded = target.toCaseFolded();
        // An earlier member landed here already: the check before the
        // extraction found their bytes the same.
        if (staged_.contains(folded))
            return true;
        if (exists && S_ISDIR(st.st_mode))
            return refuse(base, QStringLiteral("a directory of that name is in the way"));
        if (exists && !overwrite_)
            return refuse(base, QStringLiteral("exists, kept"));
        const int64_t budget = g_sizeCap.load() - total_;
        const bool claimed = archive_entry_size_is_set(e);
        const int64_t claim = claimed ? archive_entry_size(e) : -1;
        if (claimed && (claim < 0 || claim > budget))
            return refuse(base, QStringLiteral("too large"));

        QByteArray scratch;
        FdCloser fd(createScratch(&scratch));
        if (fd.get() < 0) {
            *fatal = fail(kWriteFailed, QStringLiteral("cannot create a file in the target: %1").arg(QString::fromLocal8Bit(strerror(errno))));
            return false;
        }
        int64_t size = 0;
        for (;;) {
            const void* buf = nullptr;
            size_t n = 0;
            la_int64_t offset = 0;
            const int r = archive_read_data_block(a, &buf, &n, &offset);
            if (r == ARCHIVE_EOF)
                break;
            if (r != ARCHIVE_OK) {
                ::unlinkat(dir_, scratch.constData(), 0);
                *fatal = fail(kBroken, QStringLiteral("%1: %2").arg(base, archiveError(a)));
                return false;
            }
            const int64_t end = int64_t(offset) + int64_t(n);
            if (offset < 0 || (claimed && end > claim) || end > budget) {
                ::unlinkat(dir_, scratch.constData(), 0);
                return refuse(base, QStringLiteral("larger than it claims or than allowed"));
            }
            if (!writeAll(fd.get(), static_cast<const char*>(buf), n, off_t(offset))) {
                const int err = errno;
                ::unlinkat(dir_, scratch.constData(), 0);
                *fatal = fail(kWriteFailed, QStringLiteral("%1: %2").arg(base, QString::fromLocal8Bit(strerror(err))));
                return false;
            }
            size = std::max(size, end);
        }
        if (::ftruncate(fd.get(), off_t(size)) != 0) {
            ::unlinkat(dir_, scratch.constData(), 0);
            *fatal = fail(kWriteFailed, QStringLiteral("%1: cannot be written").arg(base));
            return false;
        }
        if (archive_entry_mtime_is_set(e)) {
            timespec times[2];
            times[1].tv_sec = archive_entry_mtime(e);
            times[1].tv_nsec = archive_entry_mtime_nsec(e);
            times[0] = times[1];
            ::futimens(fd.get(), times);
        }
        if (::close(fd.release()) != 0) {
            ::unlinkat(dir_, scratch.constData(), 0);
            *fatal = fail(kWriteFailed, QStringLiteral("%1: cannot be written").arg(base));
            return false;
        }
        total_ += size;
        staged_.insert(folded, Staged{scratch, targetBytes, size});
        return true;
    }

    // Renames every scratch file to its name. False when one cannot be.
    bool commit(QString* why)
    {
        bool ok = true;
        for (auto it = staged_.begin(); it != staged_.end(); ++it) {
            if (::renameat(dir_, it->scratch.constData(), dir_, it->target.constData()) != 0) {
                ok = false;
                *why = QStringLiteral("%1: %2").arg(QString::fromUtf8(it->target), QString::fromLocal8Bit(strerror(errno)));
                ::unlinkat(dir_, it->scratch.constData(), 0);
            }
        }
        committed_ = true;
        return ok;
    }

private:
    struct Staged {
        QByteArray scratch;
        QByteArray target;
        int64_t size = 0;
    };

    bool refuse(const QString& base, const QString& why)
    {
        refusals << QStringLiteral("%1: %2").arg(base, why);
        return true;
    }

    void discard()
    {
        if (committed_)
            return;
        for (const Staged& s : staged_)
            ::unlinkat(dir_, s.scratch.constData(), 0);
        staged_.clear();
    }

    // The names already in the target, to find a member's file the way
    // Windows does: the exact name first, then the one that differs in case.
    void loadNames()
    {
        const int fd = ::dup(dir_);
        if (fd < 0)
            return;
        DIR* d = ::fdopendir(fd);
        if (!d) {
            ::close(fd);
            return;
        }
        while (dirent* ent = ::readdir(d)) {
            const QString name = QString::fromUtf8(ent->d_name);
            if (name == u"." || name == u".." || name.contains(QChar::ReplacementCharacter))
                continue;
            existing_[name.toCaseFolded()] << name;
        }
        ::closedir(d);
    }

    QString resolve(const QString& base) const
    {
        const QString folded = base.toCaseFolded();
        if (auto it = staged_.find(folded); it != staged_.end())
            return QString::fromUtf8(it->target);
        const QStringList found = existing_.value(folded);
        if (found.contains(base) || found.isEmpty())
            return base;
        return found.first();
    }

    int createScratch(QByteArray* name)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            *name = ".tessaro-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".part";
            const int fd = ::openat(dir_, name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0 || errno != EEXIST)
                return fd;
        }
        return -1;
    }

    int dir_;
    bool overwrite_;
    bool committed_ = false;
    int64_t total_ = 0;
    QHash<QString, QStringList> existing_;
    QHash<QString, Staged> staged_;
};

} // namespace

// Reads the current member's data in blocks and hands each to `sink`. What
// is read counts into `total`, which may not pass the size cap; the member
// may not pass its claimed size either (`claim`, -1 for none).
DataEnd readData(archive* a, int64_t claim, int64_t& total, const std::function<void(const char*, qsizetype)>& sink)
{
    char buf[64 * 1024];
    int64_t got = 0;
    for (;;) {
        const la_ssize_t n = archive_read_data(a, buf, sizeof buf);
        if (n == 0)
            return DataEnd::Read;
        if (n < 0)
            return DataEnd::Broken;
        got += n;
        total += n;
        if ((claim >= 0 && got > claim) || total > g_sizeCap.load())
            return DataEnd::TooLarge;
        sink(buf, qsizetype(n));
    }
}

namespace {

// One member of an extraction, as the walk over the archive hands it on.
struct Taken {
    archive_entry* entry = nullptr;
    QString name;    // as stored, "/" between folders; null when it cannot be read
    QString refusal; // why it is not written ("" when it is)
};

// Walks the members that an extraction of `select` considers, in archive
// order: folders and members of other names are passed over. False, with
// `failure` set, for a damaged archive or when `take` returns false.
bool walkMembers(Format format, const fs::path& path, const QString& archiveText, const Selection& select,
                 const std::function<bool(archive*, const Taken&, Result*)>& take, Result* failure)
{
    ThreadLocale utf8(utf8Locale());
    QString why;
    Reader reader = openReader(format, path, &why);
    if (!reader) {
        *failure = fail(kBroken, QStringLiteral("cannot read %1: %2").arg(archiveText, why));
        return false;
    }
    archive* a = reader.get();
    const MemberNames names(format, path);
    for (;;) {
        archive_entry* e = nullptr;
        const int r = archive_read_next_header(a, &e);
        if (r == ARCHIVE_EOF)
            return true;
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
            *failure = fail(kBroken, QStringLiteral("damaged archive: %1").arg(archiveError(a)));
            return false;
        }
        if (archive_entry_filetype(e) == AE_IFDIR)
            continue;
        Taken t{e, names.of(e), QString()};
        if (t.name.isNull()) {
            if (!select.all)
                continue;
            t.refusal = QStringLiteral("a member name that cannot be read");
        } else if (!select.matches(flatName(t.name))) {
            continue;
        } else if (archive_entry_filetype(e) != AE_IFREG || archive_entry_hardlink(e)) {
            t.refusal = QStringLiteral("%1: not a regular file").arg(t.name);
        } else if (const QString bad = unsafeName(t.name); !bad.isEmpty()) {
            t.refusal = QStringLiteral("%1: %2").arg(t.name, bad);
        } else if (archive_entry_is_encrypted(e)) {
            t.refusal = QStringLiteral("%1: encrypted").arg(t.name);
        }
        if (!take(a, t, failure))
            return false;
    }
}

} // namespace

// The members of `select` whose bytes differ although they land on one name.
// Only names that several members land on are read twice: once here, to
// compare their bytes, and once when they are extracted.
bool findUnpackClashes(Format format, const fs::path& path, const QString& archiveText, const Selection& select,
                       std::vector<MemberClash>* clashes, Result* failure)
{
    Landings landings;
    const auto collect = [&](archive*, const Taken& t, Result*) {
        if (t.refusal.isEmpty())
            landings.add(t.name);
        return true;
    };
    if (!walkMembers(format, path, archiveText, select, collect, failure))
        return false;
    const std::vector<MemberClash> shared = landings.shared();
    if (shared.empty())
        return true;

    QSet<QString> candidates;
    for (const MemberClash& c : shared)
        candidates.insert(c.file.toCaseFolded());
    QHash<QString, QSet<QByteArray>> digests; // by the folded name they land on
    int64_t total = 0;
    const auto compare = [&](archive* a, const Taken& t, Result* failed) {
        const QString key = flatName(t.name).toCaseFolded();
        if (!t.refusal.isEmpty() || !candidates.contains(key))
            return true;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        const int64_t claim = archive_entry_size_is_set(t.entry) ? archive_entry_size(t.entry) : -1;
        switch (readData(a, claim, total, [&](const char* data, qsizetype n) { hash.addData(QByteArrayView(data, n)); })) {
        case DataEnd::Read:
            digests[key].insert(hash.result());
            return true;
        case DataEnd::Broken:
            *failed = fail(kBroken, QStringLiteral("%1: %2").arg(t.name, archiveError(a)));
            return false;
        case DataEnd::TooLarge:
            *failed = fail(kRefused, QStringLiteral("not extracted: %1: larger than it claims or than allowed").arg(t.name));
            return false;
        }
        return false;
    };
    if (!walkMembers(format, path, archiveText, select, compare, failure))
        return false;
    for (const MemberClash& c : shared)
        if (digests.value(c.file.toCaseFolded()).size() > 1)
            clashes->push_back(c);
    return true;
}

namespace {

QString clashReport(const std::vector<MemberClash>& clashes)
{
    QStringList parts;
    for (const MemberClash& c : clashes)
        parts << QStringLiteral("%1 (%2)").arg(c.file, c.members.join(QStringLiteral(", ")));
    return QStringLiteral("members of one name differ, nothing extracted: %1").arg(parts.join(QStringLiteral("; ")));
}

} // namespace

Result extract(Format format, const Command& cmd)
{
    const auto archivePath = toNative(cmd.archive);
    const auto dirPath = toNative(cmd.dir);
    if (!archivePath)
        return fail(kNoArchive, QStringLiteral("archive not found: %1").arg(cmd.archive));
    if (!dirPath)
        return fail(kWriteFailed, QStringLiteral("no such directory: %1").arg(cmd.dir));
    std::error_code ec;
    if (!fs::is_regular_file(*archivePath, ec))
        return fail(kNoArchive, QStringLiteral("archive not found: %1").arg(cmd.archive));
    FdCloser dirFd(::open(dirPath->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() < 0)
        return fail(kWriteFailed, QStringLiteral("no such directory: %1").arg(cmd.dir));

    Result failure;
    std::vector<MemberClash> clashes;
    if (!findUnpackClashes(format, *archivePath, cmd.archive, cmd.select, &clashes, &failure))
        return failure;
    if (!clashes.empty())
        return fail(kClash, clashReport(clashes));

    Extraction out(dirFd.get(), cmd.overwrite);
    int matched = 0;
    const auto take = [&](archive* a, const Taken& t, Result* fatal) {
        if (!t.name.isNull())
            ++matched;
        if (!t.refusal.isEmpty()) {
            out.refusals << t.refusal;
            return true;
        }
        return out.member(a, t.entry, flatName(t.name), fatal);
    };
    if (!walkMembers(format, *archivePath, cmd.archive, cmd.select, take, &failure))
        return failure;
    QString why;
    if (!out.commit(&why))
        return fail(kWriteFailed, why);
    if (!out.refusals.isEmpty())
        return fail(kRefused, QStringLiteral("not extracted: %1").arg(out.refusals.join(QStringLiteral("; "))));
    if (!cmd.select.all && matched == 0)
        return fail(kNotFound, QStringLiteral("not in the archive: %1").arg(cmd.select.names.join(QStringLiteral(", "))));
    return {kOk, QStringLiteral("%1 file(s) extracted").arg(out.extracted())};
}

} // namespace plat::archiver_detail

// Adding: the files a pattern names, the members of the archive they join,
// and the archive written anew beside the old one (ZIP through libarchive,
// CAB through libgcab, LZH through our own writer).
#include "platform/archiver_internal.h"

#include "platform/files.h"
#include "platform/lzh.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QFile>

#include <libgcab.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plat::archiver_detail {

// The regular files that the patterns name ("dir\*.*", "dir\", a
// directory, or one file). Links and directories are not taken.
std::vector<Source> collectSources(const QStringList& patterns)
{
    std::vector<Source> out;
    for (QString pattern : patterns) {
        // A pattern that ends in a separator, such as "dir\" or "dir/", names the files of that
        // directory and is widened to "dir\*.*" before the search.
        if (pattern.endsWith(u'\\') || pattern.endsWith(u'/'))
            pattern += QStringLiteral("*.*");
        std::vector<FoundEntry> found = findEntries(pattern, true);
        // A bare directory name such as "dir" finds only the directory itself, so it is searched
        // again as "dir\*.*" to take its files; a wildcard pattern that happens to match one
        // directory is left as it is.
        if (found.size() == 1 && found[0].isDir && !hasWildcards(baseNameOf(pattern)))
            found = findEntries(pattern + QStringLiteral("\\*.*"), true);
        for (const FoundEntry& f : found) {
            std::error_code ec;
            // symlink_status does not follow links, so a link to a regular file is not regular
            // here and is skipped; an entry whose status cannot be read is skipped too.
            if (!fs::is_regular_file(fs::symlink_status(f.native, ec)))
                continue;
            // Overlapping patterns can name one file twice; comparing native paths keeps the
            // first, so each file is added once.
            const bool dup = std::any_of(out.begin(), out.end(), [&](const Source& s) { return s.native == f.native; });
            if (!dup)
                out.push_back({f.name, f.native});
        }
    }
    return out;
}

// Reads every member of an existing archive, to be written again (only their
// names and kinds without `withData`). Fails for a damaged archive and for
// members that cannot be carried over.
bool readMembers(Format format, const fs::path& path, std::vector<PackMember>* out, QString* why, bool withData,
                 bool* utf8Names)
{
    // The locale is held for the whole read, since the reader and MemberNames decode names while
    // it is in force.
    ThreadLocale utf8(utf8Locale());
    Reader reader = openReader(format, path, why);
    if (!reader)
        return false;
    archive* a = reader.get();
    const MemberNames names(format, path);
    int64_t total = 0;
    for (;;) {
        archive_entry* e = nullptr;
        const int r = archive_read_next_header(a, &e);
        // The UTF-8 verdict is handed out only after a complete read; pack passes it to writeZip
        // to keep the archive's name encoding.
        if (r == ARCHIVE_EOF) {
            if (utf8Names)
                *utf8Names = names.utf8Seen();
            return true;
        }
        // ARCHIVE_WARN still gives a usable header, so only worse results count as damage.
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
            *why = QStringLiteral("damaged archive: %1").arg(archiveError(a));
            return false;
        }
        PackMember m;
        m.name = names.of(e);
        // A member whose name cannot be decoded fails the whole read, since leaving it out would
        // drop it from the rewritten archive.
        if (m.name.isNull()) {
            *why = QStringLiteral("a member name cannot be read");
            return false;
        }
        m.mtime = archive_entry_mtime(e);
        const auto type = archive_entry_filetype(e);
        // Folder entries of LZH and CAB are dropped; their files keep the folder path in their
        // names.
        if (type == AE_IFDIR) {
            // Only ZIP keeps folders as members of their own.
            if (format == Format::Zip) {
                m.isDir = true;
                out->push_back(m);
            }
            continue;
        }
        // Links, devices, hard links and encrypted members cannot be written again, so the add
        // fails rather than lose them.
        if (type != AE_IFREG || archive_entry_hardlink(e) || archive_entry_is_encrypted(e)) {
            *why = QStringLiteral("%1: cannot be carried over").arg(m.name);
            return false;
        }
        // Names and kinds alone are enough for repackClashes, which only looks for clashes.
        if (!withData) {
            out->push_back(std::move(m));
            continue;
        }
        // -1 when the header gives no size; then the check below passes and readData must hold the
        // cap.
        const int64_t claim = archive_entry_size_is_set(e) ? archive_entry_size(e) : -1;
        // The claim is measured against what is left of the cap after earlier members: with a 1
        // GiB cap and 900 MiB read so far, a member claiming 200 MiB is refused, as 200 > 124.
        if (claim > g_sizeCap.load() - total) {
            *why = QStringLiteral("%1: too large").arg(m.name);
            return false;
        }
        if (claim > 0)
            m.data.reserve(qsizetype(claim));
        // readData appends the member's bytes through the callback and stops with TooLarge when
        // they pass the claim or the cap.
        const DataEnd end = readData(a, claim, total, [&](const char* data, qsizetype n) { m.data.append(data, n); });
        if (end == DataEnd::Broken) {
            *why = QStringLiteral("%1: %2").arg(m.name, archiveError(a));
            return false;
        }
        if (end == DataEnd::TooLarge) {
            *why = QStringLiteral("%1: larger than it claims or than allowed").arg(m.name);
            return false;
        }
        out->push_back(std::move(m));
    }
}

namespace {

// A scratch file beside the archive that replaces it only when committed.
class ScratchBeside {
public:
    explicit ScratchBeside(const fs::path& target) : target_(target)
    {
        // The scratch file lies in the archive's own directory, as ".name.XXXXXX", so the final
        // rename stays within one file system.
        std::string tmpl = (target.parent_path() / ("." + target.filename().native() + ".XXXXXX")).native();
        // When mkostemp fails, path_ stays empty and ok() is false; pack reports errno from this
        // call.
        fd_ = ::mkostemp(tmpl.data(), O_CLOEXEC);
        if (fd_ >= 0)
            path_ = tmpl;
    }
    // An uncommitted scratch file is removed, so a failed write leaves only the old archive.
    ~ScratchBeside()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    // A copy would close and unlink the same file twice.
    ScratchBeside(const ScratchBeside&) = delete;
    ScratchBeside& operator=(const ScratchBeside&) = delete;

    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const fs::path& path() const { return path_; }

    // Writes the whole buffer at offset 0; writeCab calls it once with the finished cabinet.
    bool write(const QByteArray& bytes) { return writeAll(fd_, bytes.constData(), size_t(bytes.size()), 0); }

    // Flushes the scratch file (as the writer left it at its path) and renames
    // it over the target, with the old archive's permissions.
    bool commit(QString* why)
    {
        // The descriptor is closed and the path reopened, so fchmod and fsync reach the file that
        // stands at the path after the writer, which for LZH writes by path.
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat old {};
        // Only the permission bits are carried over; a new archive gets 0644 rather than the 0600
        // that mkostemp creates.
        const mode_t mode = ::stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        // fsync comes before rename so the name never points at data not yet on disk; on any
        // failure the destructor removes the scratch file and the old archive stays.
        if (fd_ < 0 || ::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0 || ::rename(path_.c_str(), target_.c_str()) != 0) {
            *why = QStringLiteral("cannot write the archive: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
        // With the path cleared the destructor no longer unlinks, so the renamed archive stays; it
        // still closes the descriptor.
        path_.clear();
        return true;
    }

private:
    fs::path target_;
    fs::path path_;
    int fd_ = -1;
};

struct WriterDeleter {
    void operator()(archive* a) const { archive_write_free(a); }
};

// Where libarchive's output goes. A write failure is kept here rather than
// reported to libarchive, which then still finishes (and frees) its streams;
// the archive counts as failed afterwards.
struct FdSink {
    int fd = -1;
    off_t offset = 0;
    int error = 0;
    // Returns n even after a failure so libarchive goes on and finishes its streams; the offset
    // moves only past bytes really written, and after the first error nothing more is written.
    static la_ssize_t write(archive*, void* self, const void* buf, size_t n)
    {
        auto* sink = static_cast<FdSink*>(self);
        if (sink->error == 0) {
            if (writeAll(sink->fd, static_cast<const char*>(buf), n, sink->offset))
                sink->offset += off_t(n);
            else
                sink->error = errno ? errno : EIO;
        }
        return la_ssize_t(n);
    }
};

// Sets the host of every entry of the ZIP written to `fd` to MS-DOS, with
// the directory attribute on folders.
bool markMadeByDos(int fd)
{
    // The finished archive is read back through the same descriptor to find each central directory
    // entry.
    const auto central = readZipCentral(fd);
    if (!central)
        return false;
    for (const ZipCentralEntry& entry : *central) {
        const char host = char(kZipHostDos);
        uint32_t attributes = entry.externalAttributes;
        // writeZip ends every folder name with "/", which is how folders are found here.
        if (entry.name.endsWith('/'))
            attributes |= 0x10;
        char attr[4];
        for (int k = 0; k < 4; ++k)
            attr[k] = char(attributes >> (8 * k));
        // Offsets as in a ZIP central directory header: byte 5 is the host half of "version made
        // by", bytes 38 to 41 the external attributes, little-endian.
        if (!writeAll(fd, &host, 1, off_t(entry.at + 5)) || !writeAll(fd, attr, 4, off_t(entry.at + 38)))
            return false;
    }
    return true;
}

bool writeZip(int fd, const std::vector<PackMember>& members, bool utf8Names, QString* why)
{
    // CP932 names unless the archive had UTF-8 ones or a name has no CP932 form.
    std::vector<QByteArray> names;
    // The encoding is settled before anything is written and holds for every name: one name
    // without a CP932 form makes the whole archive UTF-8.
    bool utf8 = utf8Names;
    for (const PackMember& m : members) {
        if (utf8)
            break;
        auto b = toCp932(m.name);
        if (!b) {
            utf8 = true;
            break;
        }
        names.push_back(*b);
    }
    // The names are rebuilt from the start so that names[i] stays the name of members[i].
    if (utf8) {
        names.clear();
        for (const PackMember& m : members)
            names.push_back(m.name.toUtf8());
    }
    // The locale matches the name bytes handed to libarchive: UTF-8 names under the UTF-8 locale,
    // CP932 bytes under the plain one.
    ThreadLocale locale(utf8 ? utf8Locale() : plainLocale());
    std::unique_ptr<archive, WriterDeleter> w(archive_write_new());
    archive* a = w.get();
    archive_write_set_format_zip(a);
    archive_write_set_format_option(a, "zip", "compression", "deflate");
    // Without this libarchive pads the last block, and the file would not end where the archive
    // does.
    archive_write_set_bytes_in_last_block(a, 1);
    FdSink sink{fd};
    if (archive_write_open2(a, &sink, nullptr, &FdSink::write, nullptr, nullptr) != ARCHIVE_OK) {
        *why = archiveError(a);
        return false;
    }
    for (size_t i = 0; i < members.size(); ++i) {
        const PackMember& m = members[i];
        archive_entry* e = archive_entry_new();
        QByteArray name = names[i];
        if (m.isDir && !name.endsWith('/'))
            name += '/';
        archive_entry_copy_pathname(e, name.constData());
        archive_entry_set_filetype(e, m.isDir ? AE_IFDIR : AE_IFREG);
        // Fixed permissions: the members' original modes are not kept.
        archive_entry_set_perm(e, m.isDir ? 0755 : 0644);
        archive_entry_set_size(e, m.isDir ? 0 : m.data.size());
        archive_entry_set_mtime(e, m.mtime, 0);
        const int r = archive_write_header(a, e);
        archive_entry_free(e);
        if (r != ARCHIVE_OK) {
            *why = QStringLiteral("%1: %2").arg(m.name, archiveError(a));
            return false;
        }
        // A short count from archive_write_data counts as a failure.
        if (!m.isDir && archive_write_data(a, m.data.constData(), size_t(m.data.size())) != m.data.size()) {
            *why = QStringLiteral("%1: %2").arg(m.name, archiveError(a));
            return false;
        }
    }
    if (archive_write_close(a) != ARCHIVE_OK) {
        *why = archiveError(a);
        return false;
    }
    // FdSink reports success to libarchive, so write errors show only here, after close.
    if (sink.error != 0) {
        *why = QString::fromLocal8Bit(strerror(sink.error));
        return false;
    }
    // libarchive says "made by Unix", which would make readers take names
    // that read as UTF-8 too for UTF-8: CP932 names are made by MS-DOS.
    if (!utf8 && !markMadeByDos(fd)) {
        *why = QStringLiteral("cannot finish the archive: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    return true;
}

struct GObjectUnref {
    void operator()(gpointer p) const { g_object_unref(p); }
};

std::optional<QByteArray> buildCab(const std::vector<PackMember>& members, int compression, GError** error)
{
    using Ref = std::unique_ptr<void, GObjectUnref>;
    // Every object made below is released when keep goes out of scope, on success and on each
    // early return alike.
    std::vector<Ref> keep;  // alive until the cabinet is written
    GCabCabinet* cabinet = gcab_cabinet_new();
    keep.emplace_back(cabinet);
    GCabFolder* folder = gcab_folder_new(compression);
    keep.emplace_back(folder);
    for (const PackMember& m : members) {
        GBytes* bytes = g_bytes_new(m.data.constData(), gsize(m.data.size()));
        GCabFile* file = gcab_file_new_with_bytes(m.name.toUtf8().constData(), bytes);
        g_bytes_unref(bytes);
        keep.emplace_back(file);
        // The date is given in local time; when GLib cannot make one for mtime, the file keeps
        // libgcab's own date.
        if (GDateTime* when = g_date_time_new_from_unix_local(m.mtime)) {
            gcab_file_set_date_time(file, when);
            g_date_time_unref(when);
        }
        if (!gcab_folder_add_file(folder, file, FALSE, nullptr, error))
            return std::nullopt;
    }
    if (!gcab_cabinet_add_folder(cabinet, folder, error))
        return std::nullopt;
    // The cabinet is built in memory and then written to the scratch file in one piece.
    GOutputStream* stream = g_memory_output_stream_new_resizable();
    keep.emplace_back(stream);
    if (!gcab_cabinet_write_simple(cabinet, stream, nullptr, nullptr, nullptr, error)
        || !g_output_stream_close(stream, nullptr, error))
        return std::nullopt;
    auto* mem = G_MEMORY_OUTPUT_STREAM(stream);
    return QByteArray(static_cast<const char*>(g_memory_output_stream_get_data(mem)),
                      qsizetype(g_memory_output_stream_get_data_size(mem)));
}

bool writeCab(ScratchBeside& scratch, const std::vector<PackMember>& members, QString* why)
{
    GError* error = nullptr;
    std::optional<QByteArray> bytes = buildCab(members, GCAB_COMPRESSION_MSZIP, &error);
    // When this libgcab cannot do MSZIP, the cabinet is built again without compression; any other
    // error fails.
    if (!bytes && error && g_error_matches(error, GCAB_ERROR, GCAB_ERROR_NOT_SUPPORTED)) {
        g_clear_error(&error);
        bytes = buildCab(members, GCAB_COMPRESSION_NONE, &error);
    }
    if (!bytes) {
        *why = error ? QString::fromUtf8(error->message) : QStringLiteral("cannot build the cabinet");
        g_clear_error(&error);
        return false;
    }
    if (!scratch.write(*bytes)) {
        *why = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    return true;
}

bool writeLzh(ScratchBeside& scratch, const std::vector<PackMember>& members, QString* why)
{
    std::vector<LzhMember> out;
    out.reserve(members.size());
    for (const PackMember& m : members) {
        QString bad;
        // bad receives the characters without a CP932 form, which the message names; one such name
        // fails the whole packing.
        auto name = toCp932(m.name, &bad);
        if (!name) {
            *why = QStringLiteral("%1: %2").arg(m.name, cp932ErrorText(bad));
            return false;
        }
        out.push_back(LzhMember{*name, m.data, m.mtime});
    }
    QString error;
    // writeLzhArchive writes by path into the scratch file, which commit then reopens.
    if (!writeLzhArchive(scratch.path(), out, &error)) {
        *why = error;
        return false;
    }
    return true;
}

} // namespace

// The files of `sources` whose base name more than one member has: which of
// those members a file stands for cannot be known, so none is replaced.
std::vector<RepackClash> clashesOf(const std::vector<PackMember>& members, const std::vector<Source>& sources)
{
    // Only files are counted: a folder member is never replaced.
    Landings landings;
    for (const PackMember& m : members)
        if (!m.isDir)
            landings.add(m.name);
    std::vector<RepackClash> out;
    // A base name met by a single member is a plain replacement; only two or more, such as
    // "a/x.txt" and "b/X.TXT" for a file "x.txt", make a clash.
    for (const Source& s : sources)
        if (const QStringList on = landings.on(s.name); on.size() > 1)
            out.push_back({s.name, on});
    return out;
}

namespace {

// Read-only as Windows sees a file: no write bit, or not writable by us.
bool isReadOnly(const fs::path& path)
{
    struct stat st {};
    // A file that cannot be stat'ed does not count as read-only.
    return ::stat(path.c_str(), &st) == 0 && ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0);
}

} // namespace

std::optional<Format> formatOf(const QString& archive)
{
    // The extension is compared in upper case, so "Data.Zip" gives ZIP; with no dot, lastIndexOf
    // gives -1 and the whole name is compared.
    const QString ext = archive.mid(archive.lastIndexOf(u'.') + 1).toUpper();
    if (ext == u"LZH")
        return Format::Lzh;
    if (ext == u"ZIP")
        return Format::Zip;
    if (ext == u"CAB")
        return Format::Cab;
    return std::nullopt;
}

Result pack(Format format, const Command& cmd)
{
    auto native = toNative(cmd.archive);
    if (!native)
        return fail(kWriteFailed, QStringLiteral("cannot write %1").arg(cmd.archive));
    // Following links means an archive reached through a link is updated at its target, not
    // replaced by a plain file.
    const fs::path archivePath = followLinks(*native);
    std::vector<Source> sources = collectSources(cmd.sources);
    // The archive never goes into itself.
    std::erase_if(sources, [&](const Source& s) {
        std::error_code ec;
        return fs::equivalent(s.native, archivePath, ec);
    });
    // Checked after the archive is taken out, so a directory holding only the archive gives
    // kNoFiles.
    if (sources.empty())
        return fail(kNoFiles, QStringLiteral("no files to add"));

    std::vector<PackMember> members;
    bool utf8Names = false; // the archive stores its names in UTF-8
    std::error_code ec;
    const auto st = fs::status(archivePath, ec);
    QString why;
    // A missing archive is made new with no old members.
    if (fs::exists(st)) {
        if (!fs::is_regular_file(st))
            return fail(kNoArchive, QStringLiteral("not an archive: %1").arg(cmd.archive));
        if (isReadOnly(archivePath))
            return fail(kReadOnly, QStringLiteral("%1 is read-only").arg(cmd.archive));
        // Every old member is loaded into memory, within the size cap, to be written again.
        if (!readMembers(format, archivePath, &members, &why, true, &utf8Names))
            return fail(kBroken, QStringLiteral("cannot read %1: %2").arg(cmd.archive, why));
        // A clash refuses the whole add before anything is written.
        if (const auto clashes = clashesOf(members, sources); !clashes.empty()) {
            QStringList lines;
            for (const RepackClash& c : clashes)
                lines << QStringLiteral("%1 would replace %2").arg(c.file, c.members.join(QStringLiteral(", ")));
            return fail(kAmbiguous, lines.join(QStringLiteral("; ")));
        }
    }

    // A file replaces every member of its base name (the exact spelling
    // first, else the first file that differs only in case); the rest go to
    // the root.
    std::vector<bool> used(sources.size(), false);
    std::vector<int> replacedBy(members.size(), -1);
    // For example, with a member "docs/Readme.txt" and files "README.TXT" and "Readme.txt", the
    // exact spelling "Readme.txt" wins wherever it lies in the list; the file that lost is not
    // used and is added at the root.
    for (size_t m = 0; m < members.size(); ++m) {
        if (members[m].isDir)
            continue;
        const QString base = flatName(members[m].name);
        for (size_t s = 0; s < sources.size(); ++s) {
            if (sources[s].name.compare(base, Qt::CaseInsensitive) != 0)
                continue;
            if (replacedBy[m] < 0 || sources[s].name == base)
                replacedBy[m] = int(s);
        }
        if (replacedBy[m] >= 0)
            used[size_t(replacedBy[m])] = true;
    }
    // New members start empty, with mtime 0; their data and time are filled in by the loop below.
    for (size_t s = 0; s < sources.size(); ++s)
        if (!used[s])
            members.push_back({sources[s].name, QByteArray(), 0, false});

    // The size is checked for each file on its own against the cap, before reading; the member
    // takes the file's modification time.
    auto load = [&](PackMember& m, const Source& s) -> bool {
        QFile f(fromFsPath(s.native));
        struct stat sst {};
        if (!f.open(QIODevice::ReadOnly) || ::stat(s.native.c_str(), &sst) != 0 || sst.st_size > g_sizeCap.load())
            return false;
        m.data = f.readAll();
        m.mtime = sst.st_mtim.tv_sec;
        return f.error() == QFileDevice::NoError;
    };
    // Members past the old ones are the appended ones; next walks the unused sources in the same
    // order as the loop above, so the k-th new member gets the k-th unused file.
    size_t next = 0;
    for (size_t m = 0; m < members.size(); ++m) {
        const Source* s = nullptr;
        if (m < replacedBy.size()) {
            if (replacedBy[m] >= 0)
                s = &sources[size_t(replacedBy[m])];
        } else {
            while (used[next])
                ++next;
            s = &sources[next++];
        }
        // An old member that no file replaces keeps the data it was read with.
        if (s && !load(members[m], *s))
            return fail(kWriteFailed, QStringLiteral("cannot read %1").arg(s->name));
    }

    // The scratch file is made only after all reading, so an earlier failure leaves nothing beside
    // the archive.
    ScratchBeside scratch(archivePath);
    if (!scratch.ok())
        return fail(kWriteFailed, QStringLiteral("cannot write beside %1: %2").arg(cmd.archive, QString::fromLocal8Bit(strerror(errno))));
    bool written = false;
    switch (format) {
    case Format::Zip:
        written = writeZip(scratch.fd(), members, utf8Names, &why);
        break;
    case Format::Cab:
        written = writeCab(scratch, members, &why);
        break;
    case Format::Lzh:
        written = writeLzh(scratch, members, &why);
        break;
    }
    // On any failure here the scratch file is removed and the old archive is left as it was.
    if (!written || !scratch.commit(&why))
        return fail(kWriteFailed, QStringLiteral("cannot write %1: %2").arg(cmd.archive, why));
    // The count covers every file taken, replacements included.
    return {kOk, QStringLiteral("%1 file(s) added").arg(sources.size())};
}

} // namespace plat::archiver_detail

// What the parts of the archiver share: archiver.cpp (the four entries),
// archiver_cmdline.cpp (command lines), archiver_names.cpp (locales, readers
// and member names), archiver_extract.cpp (extraction) and archiver_add.cpp
// (adding). Not for use outside them.
#pragma once

#include "platform/archiver.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <locale.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plat::archiver_detail {

namespace fs = std::filesystem;

// Status values (0 = success).
enum Status : int {
    kOk = 0,
    kBadCommand = 1,   // the command line was not understood
    kNoArchive = 2,    // the archive is missing or cannot be opened
    kBroken = 3,       // the archive is damaged (nothing was extracted or re-packed)
    kRefused = 4,      // some members were not extracted (unsafe, in the way, too large)
    kNotFound = 5,     // the named member is not in the archive
    kWriteFailed = 6,  // the target files or the new archive could not be written
    kNoFiles = 7,      // nothing to add
    kAmbiguous = 8,    // a file would replace several members of its name (nothing was re-packed)
    kReadOnly = 9,     // the archive is read-only (nothing was re-packed)
    kClash = kUnpackClash, // members of different bytes would land on one name (nothing was extracted)
};

// At most this much is extracted by one call, and held in memory while an
// archive is re-packed. A member may also never grow past the size its header
// gives.
constexpr int64_t kDefaultSizeCap = int64_t(1) << 30;
inline std::atomic<int64_t> g_sizeCap{kDefaultSizeCap};

enum class Format { Lzh, Zip, Cab };

struct Result {
    int status = kOk;
    QString text;
};

inline Result fail(int status, const QString& text) { return {status, text}; }

// -------------------------------------------------------------- command lines

struct Arg {
    QString text;
    bool quoted = false;
};

// Blanks separate arguments; quotes group; nullopt for an unbalanced quote.
std::optional<std::vector<Arg>> splitArgs(const QString& line);

// Which members an extraction takes: all, or those whose base name equals one
// of `names` (compared without regard to letter case, never as a pattern).
struct Selection {
    bool all = true;
    QStringList names;
    bool matches(const QString& base) const
    {
        if (all)
            return true;
        for (const QString& n : names)
            if (n.compare(base, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
};

struct Command {
    bool add = false;
    QString archive;
    QString dir;          // extraction: the target, ending in "\"
    QStringList sources;  // adding: "dir\*.*" style patterns
    Selection select;
    bool overwrite = false;
};

// The command line of each entry, as its console program reads it.
std::optional<Command> parseUnlha(const std::vector<Arg>& args, QString* why);
std::optional<Command> parseZip(const std::vector<Arg>& args, QString* why);
std::optional<Command> parseUnZip(const std::vector<Arg>& args, QString* why);
std::optional<Command> parseCab(const std::vector<Arg>& args, QString* why);

// ------------------------------------------------------------------- locales

// Reading runs in a UTF-8 locale, writing ZIP in "C" (CP932 names) or UTF-8.
locale_t utf8Locale();
locale_t plainLocale();

class ThreadLocale {
public:
    explicit ThreadLocale(locale_t loc) : old_(loc ? uselocale(loc) : locale_t(0)) {}
    ~ThreadLocale()
    {
        if (old_)
            uselocale(old_);
    }
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
    locale_t old_;
};

// ------------------------------------------------------------------- reading

struct ReaderDeleter {
    void operator()(archive* a) const { archive_read_free(a); }
};
using Reader = std::unique_ptr<archive, ReaderDeleter>;

QString archiveError(archive* a);

// Opens an archive of one format (nothing else is accepted).
Reader openReader(Format format, const fs::path& path, QString* why);

// ------------------------------------------------------------- ZIP names

class FdCloser {
public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// One entry of a ZIP's central directory.
struct ZipCentralEntry {
    int64_t at = 0;          // where its record starts in the file
    uint16_t madeBy = 0;     // high byte: the host system (0 MS-DOS, 3 Unix)
    uint16_t flags = 0;      // bit 11: the name is UTF-8
    uint32_t externalAttributes = 0;
    QByteArray name;         // as stored
    QByteArray unicodePath;  // Info-ZIP's Unicode path field, when it matches the name
};

constexpr int kZipHostDos = 0;

// The central directory of a ZIP; nullopt when it cannot be found or read.
std::optional<std::vector<ZipCentralEntry>> readZipCentral(int fd);

// The names of one archive's members as UTF-8 text.
class MemberNames {
public:
    MemberNames(Format format, const fs::path& path);

    // Null when the name cannot be decoded.
    QString of(archive_entry* e) const;

    // Some name read so far was stored as UTF-8 (and is no plain ASCII).
    bool utf8Seen() const { return utf8Seen_; }

private:
    Format format_;
    QHash<QByteArray, QString> byStored_;
    mutable bool utf8Seen_ = false;
};

bool isNameSep(QChar c);
QString baseNameOf(const QString& name);
// The name a member is written under: its last component, without the
// trailing blanks and dots that Windows drops.
QString flatName(const QString& name);

// Members by the name they land on when extracted flat (letter case
// ignored), in archive order.
class Landings {
public:
    void add(const QString& member)
    {
        const QString file = flatName(member);
        const QString key = file.toCaseFolded();
        auto it = index_.constFind(key);
        if (it == index_.constEnd()) {
            it = index_.insert(key, groups_.size());
            groups_.push_back({file, {}});
        }
        groups_[*it].members << member;
    }

    // The members that land on `file`.
    QStringList on(const QString& file) const
    {
        const auto it = index_.constFind(file.toCaseFolded());
        return it == index_.constEnd() ? QStringList() : groups_[*it].members;
    }

    // The names more than one member lands on, with their members.
    std::vector<MemberClash> shared() const
    {
        std::vector<MemberClash> out;
        for (const MemberClash& g : groups_)
            if (g.members.size() > 1)
                out.push_back(g);
        return out;
    }

private:
    QHash<QString, size_t> index_;
    std::vector<MemberClash> groups_;
};

// Why a member name may not be written (empty when it may).
QString unsafeName(const QString& name);

// ---------------------------------------------------------------- extraction

bool writeAll(int fd, const char* data, size_t n, off_t offset);

// How reading a member's data ended.
enum class DataEnd { Read, Broken, TooLarge };

// Reads the current member's data in blocks and hands each to `sink`.
DataEnd readData(archive* a, int64_t claim, int64_t& total, const std::function<void(const char*, qsizetype)>& sink);

// The members of `select` whose bytes differ although they land on one name.
bool findUnpackClashes(Format format, const fs::path& path, const QString& archiveText, const Selection& select,
                       std::vector<MemberClash>* clashes, Result* failure);

Result extract(Format format, const Command& cmd);

// -------------------------------------------------------------------- adding

struct Source {
    QString name;
    fs::path native;
};

// The regular files that the patterns name. Links and directories are not taken.
std::vector<Source> collectSources(const QStringList& patterns);

// One member of the archive being written.
struct PackMember {
    QString name;  // UTF-8 text, "/" between folders
    QByteArray data;
    int64_t mtime = 0;
    bool isDir = false;
};

// Reads every member of an existing archive, to be written again (only their
// names and kinds without `withData`).
bool readMembers(Format format, const fs::path& path, std::vector<PackMember>* out, QString* why, bool withData = true,
                 bool* utf8Names = nullptr);

// The files of `sources` whose base name more than one member has.
std::vector<RepackClash> clashesOf(const std::vector<PackMember>& members, const std::vector<Source>& sources);

std::optional<Format> formatOf(const QString& archive);

Result pack(Format format, const Command& cmd);

} // namespace plat::archiver_detail

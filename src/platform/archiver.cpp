// The four archiver entries. libarchive reads all three formats; ZIP is
// written by libarchive, CAB by libgcab and LZH by our own writer (lzh.h).
//
// Member names:
//   reading  LZH and CAB: CP932 unless the archive marks a name as UTF-8 (CAB's
//            name-is-UTF attribute), in which case UTF-8; libarchive decodes
//            them (hdrcharset=CP932 while the thread runs in a UTF-8 locale).
//            ZIP: UTF-8 when the archive says so (flag bit 11, or Info-ZIP's
//            Unicode path field that matches the name). Otherwise the bytes
//            decide, as Info-ZIP on Linux writes UTF-8 without saying so:
//            CP932 when they are CP932 and no UTF-8, UTF-8 when they are UTF-8
//            and no CP932, and when they are both, UTF-8 only for an entry
//            "made by" Unix. The flags come from our own read of the central
//            directory, the name bytes from libarchive, which leaves unmarked
//            names undecoded. Every name ends up as UTF-8 text with "/" between
//            folders, and files are created with that name.
//   writing  ZIP: CP932 bytes without the UTF-8 flag, "made by" MS-DOS, as
//            Japanese Windows tools write them; when the archive's names
//            were UTF-8, or some name has no CP932 form, the whole archive is
//            written with UTF-8 names and the flag, so that the names stay
//            readable to the tools that made it and no name is lost. LZH: CP932 (a name without a CP932
//            form fails the packing).
//            CAB: libgcab writes UTF-8 with the name-is-UTF attribute for
//            names that are not plain ASCII (the cabinet format's own way) and
//            "\" between folders.
//
// Extraction writes regular files only, flattened to their base names, into
// the target directory; nothing is ever written through a link: each member is
// written to a scratch file in the target and renamed over its name when the
// whole archive has been read. An archive that turns out to be damaged leaves
// the target as it was. Unsafe members are skipped and make the status
// non-zero; the rest are extracted.
#include "platform/archiver.h"

#include "platform/files.h"
#include "platform/lzh.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QStringDecoder>

#include <archive.h>
#include <archive_entry.h>
#include <libgcab.h>

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plat {

namespace fs = std::filesystem;

namespace {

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
std::atomic<int64_t> g_sizeCap{kDefaultSizeCap};

std::atomic<bool> g_available[4] = {true, true, true, true};

enum class Format { Lzh, Zip, Cab };

// ---------------------------------------------------------------- output text

QByteArray cp932Lossy(const QString& text)
{
    if (auto b = toCp932(text))
        return *b;
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            out += '?';
            continue;
        }
        auto b = toCp932(QString(c));
        out += b ? *b : QByteArray("?");
    }
    return out;
}

// Puts `text` into the caller's buffer, cut on a character boundary, with a NUL.
void report(char* output, uint32_t size, const QString& text)
{
    if (!output || size == 0)
        return;
    const QByteArray bytes = cp932Lossy(text);
    const qsizetype n = cp932FitLength(bytes, qsizetype(size) - 1);
    std::memcpy(output, bytes.constData(), size_t(n));
    output[n] = '\0';
}

struct Result {
    int status = kOk;
    QString text;
};

Result fail(int status, const QString& text) { return {status, text}; }

// -------------------------------------------------------------- command lines

struct Arg {
    QString text;
    bool quoted = false;
};

// Blanks separate arguments; quotes group (also inside an argument). A
// backslash is an ordinary character, so "Z:\boot\" is a directory, not an
// escaped quote. nullopt for an unbalanced quote.
std::optional<std::vector<Arg>> splitArgs(const QString& line)
{
    std::vector<Arg> out;
    Arg cur;
    bool inArg = false;
    bool inQuote = false;
    for (const QChar c : line) {
        if (c == u'"') {
            inQuote = !inQuote;
            cur.quoted = true;
            inArg = true;
        } else if (!inQuote && (c == u' ' || c == u'\t')) {
            if (inArg)
                out.push_back(cur);
            cur = Arg();
            inArg = false;
        } else {
            cur.text += c;
            inArg = true;
        }
    }
    if (inQuote)
        return std::nullopt;
    if (inArg)
        out.push_back(cur);
    return out;
}

bool isSwitch(const Arg& a) { return !a.quoted && a.text.size() > 1 && a.text.startsWith(u'-'); }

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

// Member names as given after the target directory. For ZIP and CAB a single
// leading "*" means "also inside a folder of the archive", which every match
// on the base name does anyway; an unquoted "*.*" (or "*") means every member.
bool takeNames(const std::vector<Arg>& args, size_t from, bool starPrefix, Selection& select)
{
    bool any = false;
    bool all = false;
    for (size_t i = from; i < args.size(); ++i) {
        const Arg& a = args[i];
        if (!a.quoted && (a.text == u"*.*" || a.text == u"*")) {
            all = true;
            continue;
        }
        QString name = a.text;
        if (starPrefix && name.startsWith(u'*'))
            name.remove(0, 1);
        if (name.isEmpty())
            return false;
        select.names << name;
        any = true;
    }
    select.all = all || !any;
    return true;
}

// A switch an entry knows, and what it does to the command.
struct SwitchRule {
    const char16_t* text;
    bool overwrite = false; // overwrite existing files
    bool add = false;       // the "add" verb
    bool verb = false;      // counts as the command's verb
};

// The arguments that are no switches. Every switch must be one of `known`;
// any other ends the parse.
std::optional<std::vector<Arg>> takeSwitches(const std::vector<Arg>& args, std::initializer_list<SwitchRule> known,
                                             Command& cmd, int& verbs, QString* why)
{
    std::vector<Arg> pos;
    for (const Arg& a : args) {
        if (!isSwitch(a)) {
            pos.push_back(a);
            continue;
        }
        const SwitchRule* rule = nullptr;
        for (const SwitchRule& r : known)
            if (a.text == QStringView(r.text))
                rule = &r;
        if (!rule) {
            *why = QStringLiteral("unknown switch %1").arg(a.text);
            return std::nullopt;
        }
        cmd.overwrite = cmd.overwrite || rule->overwrite;
        cmd.add = cmd.add || rule->add;
        verbs += rule->verb ? 1 : 0;
    }
    return pos;
}

std::optional<Command> parseUnlha(const std::vector<Arg>& args, QString* why)
{
    Command cmd;
    int verbs = 0;
    const auto taken = takeSwitches(args, {{u"-n"}, {u"-y", true}}, cmd, verbs, why);
    if (!taken)
        return std::nullopt;
    const std::vector<Arg>& pos = *taken;
    if (pos.empty()) {
        *why = QStringLiteral("no command");
        return std::nullopt;
    }
    const QString verb = pos[0].text.toLower();
    if (verb == u"a" && pos.size() >= 3) {
        cmd.add = true;
        cmd.archive = pos[1].text;
        for (size_t i = 2; i < pos.size(); ++i)
            cmd.sources << pos[i].text;
        return cmd;
    }
    if (verb == u"e" && pos.size() >= 3 && pos[2].text.endsWith(u'\\')) {
        cmd.archive = pos[1].text;
        cmd.dir = pos[2].text;
        if (takeNames(pos, 3, false, cmd.select))
            return cmd;
    }
    *why = QStringLiteral("command line not understood");
    return std::nullopt;
}

std::optional<Command> parseZip(const std::vector<Arg>& args, QString* why)
{
    Command cmd;
    cmd.add = true;
    int verbs = 0;
    const auto taken = takeSwitches(args, {{u"-j"}, {u"-q"}}, cmd, verbs, why);
    if (!taken)
        return std::nullopt;
    const std::vector<Arg>& pos = *taken;
    if (pos.size() < 2) {
        *why = QStringLiteral("command line not understood");
        return std::nullopt;
    }
    cmd.archive = pos[0].text;
    for (size_t i = 1; i < pos.size(); ++i)
        cmd.sources << pos[i].text;
    return cmd;
}

std::optional<Command> parseUnZip(const std::vector<Arg>& args, QString* why)
{
    Command cmd;
    int verbs = 0;
    const auto taken = takeSwitches(args, {{u"-x"}, {u"--i"}, {u"-o", true}}, cmd, verbs, why);
    if (!taken)
        return std::nullopt;
    const std::vector<Arg>& pos = *taken;
    if (pos.size() >= 2 && pos[1].text.endsWith(u'\\')) {
        cmd.archive = pos[0].text;
        cmd.dir = pos[1].text;
        if (takeNames(pos, 2, true, cmd.select))
            return cmd;
    }
    *why = QStringLiteral("command line not understood");
    return std::nullopt;
}

std::optional<Command> parseCab(const std::vector<Arg>& args, QString* why)
{
    Command cmd;
    int verbs = 0;
    const auto taken = takeSwitches(
        args, {{u"-a", false, true, true}, {u"-x", false, false, true}, {u"-o", true}, {u"-i"}}, cmd, verbs, why);
    if (!taken)
        return std::nullopt;
    const std::vector<Arg>& pos = *taken;
    if (verbs == 1 && pos.size() >= 2 && pos[1].text.endsWith(u'\\')) {
        cmd.archive = pos[0].text;
        if (cmd.add) {
            if (pos.size() == 2)
                cmd.sources << pos[1].text + QStringLiteral("*.*");
            for (size_t i = 2; i < pos.size(); ++i)
                cmd.sources << pos[1].text + pos[i].text;
            return cmd;
        }
        cmd.dir = pos[1].text;
        if (takeNames(pos, 2, true, cmd.select))
            return cmd;
    }
    *why = QStringLiteral("command line not understood");
    return std::nullopt;
}

// ------------------------------------------------------------------- locales

// libarchive converts names between the archive's character set and the
// thread's locale. Reading runs in a UTF-8 locale so that names come out as
// UTF-8; writing ZIP runs in the "C" locale so that the name bytes we give are
// stored as they are and no UTF-8 flag is set (or in UTF-8 to set it).
locale_t utf8Locale()
{
    static const locale_t loc = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (locale_t l = newlocale(LC_ALL_MASK, name, locale_t(0)))
                return l;
        return locale_t(0);
    }();
    return loc;
}

locale_t plainLocale()
{
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return loc;
}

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

QString archiveError(archive* a)
{
    const char* s = archive_error_string(a);
    return s ? QString::fromLocal8Bit(s) : QStringLiteral("unknown error");
}

// Opens an archive of one format (nothing else is accepted). ZIP is read
// through its central directory only.
Reader openReader(Format format, const fs::path& path, QString* why)
{
    Reader r(archive_read_new());
    archive* a = r.get();
    const char* module = nullptr;
    switch (format) {
    case Format::Lzh:
        archive_read_support_format_lha(a);
        module = "lha";
        break;
    case Format::Zip:
        archive_read_support_format_zip_seekable(a);
        module = "zip";
        break;
    case Format::Cab:
        archive_read_support_format_cab(a);
        module = "cab";
        break;
    }
    // ZIP names that the archive does not mark come through as their bytes;
    // zipNameOf decides how to read them.
    if (format != Format::Zip)
        archive_read_set_format_option(a, module, "hdrcharset", "CP932");
    if (archive_read_open_filename(a, path.c_str(), 256 * 1024) != ARCHIVE_OK) {
        *why = archiveError(a);
        return nullptr;
    }
    return r;
}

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

uint16_t le16(const char* p) { return uint16_t(uint8_t(p[0]) | uint8_t(p[1]) << 8); }
uint32_t le32(const char* p) { return uint32_t(le16(p)) | uint32_t(le16(p + 2)) << 16; }
uint64_t le64(const char* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }

uint32_t crc32Of(QByteArrayView data)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= uint8_t(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool readAt(int fd, int64_t offset, int64_t n, QByteArray* out)
{
    out->resize(qsizetype(n));
    int64_t done = 0;
    while (done < n) {
        const ssize_t r = ::pread(fd, out->data() + done, size_t(n - done), off_t(offset + done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        done += r;
    }
    return true;
}

// One entry of a ZIP's central directory.
struct ZipCentralEntry {
    int64_t at = 0;          // where its record starts in the file
    uint16_t madeBy = 0;     // high byte: the host system (0 MS-DOS, 3 Unix)
    uint16_t flags = 0;      // bit 11: the name is UTF-8
    uint32_t externalAttributes = 0;
    QByteArray name;         // as stored
    QByteArray unicodePath;  // Info-ZIP's Unicode path field, when it matches the name
};

constexpr uint16_t kZipUtf8Flag = 0x0800;
constexpr int kZipHostDos = 0;
constexpr int kZipHostUnix = 3;

// The central directory of a ZIP (found from its end record, ZIP64 too).
// nullopt when it cannot be found or read.
std::optional<std::vector<ZipCentralEntry>> readZipCentral(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < 22)
        return std::nullopt;
    const int64_t size = st.st_size;
    const int64_t tailSize = std::min<int64_t>(size, 22 + 0xFFFF);
    QByteArray tail;
    if (!readAt(fd, size - tailSize, tailSize, &tail))
        return std::nullopt;
    qsizetype eocd = -1;
    for (qsizetype i = tail.size() - 22; i >= 0; --i)
        if (tail.at(i) == 'P' && tail.mid(i, 4) == QByteArrayView("PK\x05\x06")
            && i + 22 + le16(tail.constData() + i + 20) <= tail.size()) {
            eocd = i;
            break;
        }
    if (eocd < 0)
        return std::nullopt;
    const char* e = tail.constData() + eocd;
    const int64_t eocdAt = size - tailSize + eocd;
    uint64_t count = le16(e + 10);
    uint64_t cdSize = le32(e + 12);
    int64_t cdEnd = eocdAt;
    if (count == 0xFFFF || cdSize == 0xFFFFFFFFu || le32(e + 16) == 0xFFFFFFFFu) {
        // ZIP64: the locator just before the end record points at the real one.
        QByteArray locator, record;
        if (eocdAt < 20 || !readAt(fd, eocdAt - 20, 20, &locator) || !locator.startsWith("PK\x06\x07"))
            return std::nullopt;
        const uint64_t recordAt = le64(locator.constData() + 8);
        if (recordAt > uint64_t(eocdAt) || !readAt(fd, int64_t(recordAt), 56, &record) || !record.startsWith("PK\x06\x06"))
            return std::nullopt;
        count = le64(record.constData() + 32);
        cdSize = le64(record.constData() + 40);
        cdEnd = int64_t(recordAt);
    }
    // Counted back from its end, so that data put before the archive does
    // not matter.
    if (cdSize > uint64_t(cdEnd) || cdSize > (uint64_t(1) << 30))
        return std::nullopt;
    const int64_t cdAt = cdEnd - int64_t(cdSize);
    QByteArray cd;
    if (!readAt(fd, cdAt, int64_t(cdSize), &cd))
        return std::nullopt;
    std::vector<ZipCentralEntry> out;
    qsizetype i = 0;
    while (uint64_t(out.size()) < count && i + 46 <= cd.size() && cd.mid(i, 4) == QByteArrayView("PK\x01\x02")) {
        const char* r = cd.constData() + i;
        const qsizetype nameLen = le16(r + 28), extraLen = le16(r + 30), commentLen = le16(r + 32);
        if (i + 46 + nameLen + extraLen + commentLen > cd.size())
            return std::nullopt;
        ZipCentralEntry entry;
        entry.at = cdAt + i;
        entry.madeBy = le16(r + 4);
        entry.flags = le16(r + 8);
        entry.externalAttributes = le32(r + 38);
        entry.name = cd.mid(i + 46, nameLen);
        const char* extra = r + 46 + nameLen;
        for (qsizetype k = 0; k + 4 <= extraLen;) {
            const uint16_t id = le16(extra + k), len = le16(extra + k + 2);
            if (k + 4 + len > extraLen)
                break;
            // Info-ZIP's Unicode path: version 1, the CRC-32 of the stored
            // name (a tool that renamed the entry leaves a stale one), UTF-8.
            if (id == 0x7075 && len >= 5 && uint8_t(extra[k + 4]) == 1
                && le32(extra + k + 5) == crc32Of(entry.name))
                entry.unicodePath = QByteArray(extra + k + 9, len - 5);
            k += 4 + len;
        }
        out.push_back(std::move(entry));
        i += 46 + nameLen + extraLen + commentLen;
    }
    return out;
}

// A name stored without a marking: CP932 or UTF-8 as its bytes allow; when
// both readings are valid, the host that made the entry decides. Null when it
// is neither.
QString decodeUnmarkedZipName(const QByteArray& raw, int host)
{
    const auto cp932 = fromCp932Strict(raw);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(raw);
    const bool isUtf8 = !utf8.hasError();
    if (cp932 && isUtf8)
        return host == kZipHostUnix ? asUtf8 : *cp932;
    if (cp932)
        return *cp932;
    if (isUtf8)
        return asUtf8;
    return QString();
}

QString decodeZipName(const ZipCentralEntry& entry)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    if (!entry.unicodePath.isEmpty()) {
        const QString name = utf8.decode(entry.unicodePath);
        return utf8.hasError() ? QString() : name;
    }
    if (entry.flags & kZipUtf8Flag) {
        const QString name = utf8.decode(entry.name);
        return utf8.hasError() ? QString() : name;
    }
    return decodeUnmarkedZipName(entry.name, entry.madeBy >> 8);
}

// The names of one archive's members as UTF-8 text.
class MemberNames {
public:
    MemberNames(Format format, const fs::path& path) : format_(format)
    {
        if (format != Format::Zip)
            return;
        FdCloser fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0)
            return;
        if (const auto central = readZipCentral(fd.get()))
            for (const ZipCentralEntry& entry : *central) {
                const QString name = decodeZipName(entry);
                // libarchive gives the stored bytes, or the Unicode path.
                byStored_.insert(entry.name, name);
                if (!entry.unicodePath.isEmpty())
                    byStored_.insert(entry.unicodePath, name);
            }
    }

    // Null when the name cannot be decoded.
    QString of(archive_entry* e) const
    {
        if (format_ != Format::Zip) {
            const char* u = archive_entry_pathname_utf8(e);
            return u ? QString::fromUtf8(u) : QString();
        }
        const char* raw = archive_entry_pathname(e);
        if (!raw)
            return QString();
        const QByteArray stored(raw);
        const auto it = byStored_.constFind(stored);
        // Not in the directory as read: the bytes alone decide.
        const QString name = it != byStored_.constEnd() ? *it : decodeUnmarkedZipName(stored, -1);
        if (!name.isNull() && name.toUtf8() == stored && std::any_of(stored.begin(), stored.end(), [](char c) { return c & 0x80; }))
            utf8Seen_ = true;
        return name;
    }

    // Some name read so far was stored as UTF-8 (and is no plain ASCII).
    bool utf8Seen() const { return utf8Seen_; }

private:
    Format format_;
    QHash<QByteArray, QString> byStored_;
    mutable bool utf8Seen_ = false;
};

bool isNameSep(QChar c) { return c == u'/' || c == u'\\'; }

QString baseNameOf(const QString& name)
{
    qsizetype i = name.size();
    while (i > 0 && !isNameSep(name.at(i - 1)))
        --i;
    return name.mid(i);
}

// The name a member is written under: its last component, without the
// trailing blanks and dots that Windows drops.
QString flatName(const QString& name)
{
    QString base = baseNameOf(name);
    qsizetype n = base.size();
    while (n > 0 && (base.at(n - 1) == u' ' || base.at(n - 1) == u'.'))
        --n;
    base.truncate(n);
    return base;
}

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

// Why a member name may not be written (empty when it may): a ".." component,
// an absolute or drive path, a character no Windows name holds, or nothing
// left after flattening.
QString unsafeName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("empty name");
    if (isNameSep(name.at(0)))
        return QStringLiteral("absolute path");
    if (name.size() >= 2 && name.at(1) == u':' && name.at(0).isLetter())
        return QStringLiteral("drive in path");
    qsizetype start = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i == name.size() || isNameSep(name.at(i))) {
            if (QStringView(name).sliced(start, i - start) == u"..")
                return QStringLiteral("\"..\" in path");
            start = i + 1;
        }
    }
    const QString base = flatName(name);
    if (base.isEmpty())
        return QStringLiteral("no file name");
    for (const QChar c : base)
        if (c.unicode() < 0x20 || QStringView(u"<>:\"|?*").contains(c))
            return QStringLiteral("a character file names cannot hold");
    return QString();
}

// ---------------------------------------------------------------- extraction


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

// How reading a member's data ended.
enum class DataEnd { Read, Broken, TooLarge };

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

QString clashReport(const std::vector<MemberClash>& clashes)
{
    QStringList parts;
    for (const MemberClash& c : clashes)
        parts << QStringLiteral("%1 (%2)").arg(c.file, c.members.join(QStringLiteral(", ")));
    return QStringLiteral("members of one name differ, nothing extracted: %1").arg(parts.join(QStringLiteral("; ")));
}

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

// -------------------------------------------------------------------- adding

struct Source {
    QString name;
    fs::path native;
};

// The regular files that the patterns name ("dir\*.*", "dir\", a
// directory, or one file). Links and directories are not taken.
std::vector<Source> collectSources(const QStringList& patterns)
{
    std::vector<Source> out;
    for (QString pattern : patterns) {
        if (pattern.endsWith(u'\\') || pattern.endsWith(u'/'))
            pattern += QStringLiteral("*.*");
        std::vector<FoundEntry> found = findEntries(pattern, true);
        if (found.size() == 1 && found[0].isDir && !hasWildcards(baseNameOf(pattern)))
            found = findEntries(pattern + QStringLiteral("\\*.*"), true);
        for (const FoundEntry& f : found) {
            std::error_code ec;
            if (!fs::is_regular_file(fs::symlink_status(f.native, ec)))
                continue;
            const bool dup = std::any_of(out.begin(), out.end(), [&](const Source& s) { return s.native == f.native; });
            if (!dup)
                out.push_back({f.name, f.native});
        }
    }
    return out;
}

// One member of the archive being written.
struct PackMember {
    QString name;  // UTF-8 text, "/" between folders
    QByteArray data;
    int64_t mtime = 0;
    bool isDir = false;
};

// Reads every member of an existing archive, to be written again (only their
// names and kinds without `withData`). Fails for a damaged archive and for
// members that cannot be carried over.
bool readMembers(Format format, const fs::path& path, std::vector<PackMember>* out, QString* why, bool withData = true,
                 bool* utf8Names = nullptr)
{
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
        if (r == ARCHIVE_EOF) {
            if (utf8Names)
                *utf8Names = names.utf8Seen();
            return true;
        }
        if (r != ARCHIVE_OK && r != ARCHIVE_WARN) {
            *why = QStringLiteral("damaged archive: %1").arg(archiveError(a));
            return false;
        }
        PackMember m;
        m.name = names.of(e);
        if (m.name.isNull()) {
            *why = QStringLiteral("a member name cannot be read");
            return false;
        }
        m.mtime = archive_entry_mtime(e);
        const auto type = archive_entry_filetype(e);
        if (type == AE_IFDIR) {
            // Only ZIP keeps folders as members of their own.
            if (format == Format::Zip) {
                m.isDir = true;
                out->push_back(m);
            }
            continue;
        }
        if (type != AE_IFREG || archive_entry_hardlink(e) || archive_entry_is_encrypted(e)) {
            *why = QStringLiteral("%1: cannot be carried over").arg(m.name);
            return false;
        }
        if (!withData) {
            out->push_back(std::move(m));
            continue;
        }
        const int64_t claim = archive_entry_size_is_set(e) ? archive_entry_size(e) : -1;
        if (claim > g_sizeCap.load() - total) {
            *why = QStringLiteral("%1: too large").arg(m.name);
            return false;
        }
        if (claim > 0)
            m.data.reserve(qsizetype(claim));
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

// A scratch file beside the archive that replaces it only when committed.
class ScratchBeside {
public:
    explicit ScratchBeside(const fs::path& target) : target_(target)
    {
        std::string tmpl = (target.parent_path() / ("." + target.filename().native() + ".XXXXXX")).native();
        fd_ = ::mkostemp(tmpl.data(), O_CLOEXEC);
        if (fd_ >= 0)
            path_ = tmpl;
    }
    ~ScratchBeside()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    ScratchBeside(const ScratchBeside&) = delete;
    ScratchBeside& operator=(const ScratchBeside&) = delete;

    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const fs::path& path() const { return path_; }

    bool write(const QByteArray& bytes) { return writeAll(fd_, bytes.constData(), size_t(bytes.size()), 0); }

    // Flushes the scratch file (as the writer left it at its path) and renames
    // it over the target, with the old archive's permissions.
    bool commit(QString* why)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat old {};
        const mode_t mode = ::stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
        if (fd_ < 0 || ::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0 || ::rename(path_.c_str(), target_.c_str()) != 0) {
            *why = QStringLiteral("cannot write the archive: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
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
    const auto central = readZipCentral(fd);
    if (!central)
        return false;
    for (const ZipCentralEntry& entry : *central) {
        const char host = char(kZipHostDos);
        uint32_t attributes = entry.externalAttributes;
        if (entry.name.endsWith('/'))
            attributes |= 0x10;
        char attr[4];
        for (int k = 0; k < 4; ++k)
            attr[k] = char(attributes >> (8 * k));
        if (!writeAll(fd, &host, 1, off_t(entry.at + 5)) || !writeAll(fd, attr, 4, off_t(entry.at + 38)))
            return false;
    }
    return true;
}

bool writeZip(int fd, const std::vector<PackMember>& members, bool utf8Names, QString* why)
{
    // CP932 names unless the archive had UTF-8 ones or a name has no CP932 form.
    std::vector<QByteArray> names;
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
    if (utf8) {
        names.clear();
        for (const PackMember& m : members)
            names.push_back(m.name.toUtf8());
    }
    ThreadLocale locale(utf8 ? utf8Locale() : plainLocale());
    std::unique_ptr<archive, WriterDeleter> w(archive_write_new());
    archive* a = w.get();
    archive_write_set_format_zip(a);
    archive_write_set_format_option(a, "zip", "compression", "deflate");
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
        archive_entry_set_perm(e, m.isDir ? 0755 : 0644);
        archive_entry_set_size(e, m.isDir ? 0 : m.data.size());
        archive_entry_set_mtime(e, m.mtime, 0);
        const int r = archive_write_header(a, e);
        archive_entry_free(e);
        if (r != ARCHIVE_OK) {
            *why = QStringLiteral("%1: %2").arg(m.name, archiveError(a));
            return false;
        }
        if (!m.isDir && archive_write_data(a, m.data.constData(), size_t(m.data.size())) != m.data.size()) {
            *why = QStringLiteral("%1: %2").arg(m.name, archiveError(a));
            return false;
        }
    }
    if (archive_write_close(a) != ARCHIVE_OK) {
        *why = archiveError(a);
        return false;
    }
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
        if (GDateTime* when = g_date_time_new_from_unix_local(m.mtime)) {
            gcab_file_set_date_time(file, when);
            g_date_time_unref(when);
        }
        if (!gcab_folder_add_file(folder, file, FALSE, nullptr, error))
            return std::nullopt;
    }
    if (!gcab_cabinet_add_folder(cabinet, folder, error))
        return std::nullopt;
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
        auto name = toCp932(m.name, &bad);
        if (!name) {
            *why = QStringLiteral("%1: %2").arg(m.name, cp932ErrorText(bad));
            return false;
        }
        out.push_back(LzhMember{*name, m.data, m.mtime});
    }
    QString error;
    if (!writeLzhArchive(scratch.path(), out, &error)) {
        *why = error;
        return false;
    }
    return true;
}

// The files of `sources` whose base name more than one member has: which of
// those members a file stands for cannot be known, so none is replaced.
std::vector<RepackClash> clashesOf(const std::vector<PackMember>& members, const std::vector<Source>& sources)
{
    Landings landings;
    for (const PackMember& m : members)
        if (!m.isDir)
            landings.add(m.name);
    std::vector<RepackClash> out;
    for (const Source& s : sources)
        if (const QStringList on = landings.on(s.name); on.size() > 1)
            out.push_back({s.name, on});
    return out;
}

// Read-only as Windows sees a file: no write bit, or not writable by us.
bool isReadOnly(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0);
}

std::optional<Format> formatOf(const QString& archive)
{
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
    const fs::path archivePath = followLinks(*native);
    std::vector<Source> sources = collectSources(cmd.sources);
    // The archive never goes into itself.
    std::erase_if(sources, [&](const Source& s) {
        std::error_code ec;
        return fs::equivalent(s.native, archivePath, ec);
    });
    if (sources.empty())
        return fail(kNoFiles, QStringLiteral("no files to add"));

    std::vector<PackMember> members;
    bool utf8Names = false; // the archive stores its names in UTF-8
    std::error_code ec;
    const auto st = fs::status(archivePath, ec);
    QString why;
    if (fs::exists(st)) {
        if (!fs::is_regular_file(st))
            return fail(kNoArchive, QStringLiteral("not an archive: %1").arg(cmd.archive));
        if (isReadOnly(archivePath))
            return fail(kReadOnly, QStringLiteral("%1 is read-only").arg(cmd.archive));
        if (!readMembers(format, archivePath, &members, &why, true, &utf8Names))
            return fail(kBroken, QStringLiteral("cannot read %1: %2").arg(cmd.archive, why));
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
    for (size_t s = 0; s < sources.size(); ++s)
        if (!used[s])
            members.push_back({sources[s].name, QByteArray(), 0, false});

    auto load = [&](PackMember& m, const Source& s) -> bool {
        QFile f(fromFsPath(s.native));
        struct stat sst {};
        if (!f.open(QIODevice::ReadOnly) || ::stat(s.native.c_str(), &sst) != 0 || sst.st_size > g_sizeCap.load())
            return false;
        m.data = f.readAll();
        m.mtime = sst.st_mtim.tv_sec;
        return f.error() == QFileDevice::NoError;
    };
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
        if (s && !load(members[m], *s))
            return fail(kWriteFailed, QStringLiteral("cannot read %1").arg(s->name));
    }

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
    if (!written || !scratch.commit(&why))
        return fail(kWriteFailed, QStringLiteral("cannot write %1: %2").arg(cmd.archive, why));
    return {kOk, QStringLiteral("%1 file(s) added").arg(sources.size())};
}

// ------------------------------------------------------------------ entries

using Parser = std::optional<Command> (*)(const std::vector<Arg>&, QString*);

int run(ArchiverLib lib, Format format, Parser parse, const char* cmdLine, char* output, uint32_t size)
{
    Result result;
    if (!g_available[int(lib)].load()) {
        result = fail(kBadCommand, QStringLiteral("not available"));
    } else if (!cmdLine) {
        result = fail(kBadCommand, QStringLiteral("no command line"));
    } else {
        QString why;
        const auto args = splitArgs(fromCp932(cmdLine));
        const auto cmd = args ? parse(*args, &why) : std::nullopt;
        if (!args)
            result = fail(kBadCommand, QStringLiteral("unbalanced quote"));
        else if (!cmd)
            result = fail(kBadCommand, why);
        else
            result = cmd->add ? pack(format, *cmd) : extract(format, *cmd);
    }
    report(output, size, result.text);
    return result.status;
}

} // namespace

// Tests lower the size cap to reach it with small archives (declared where
// they use it); returns the cap it replaces.
int64_t setArchiveSizeCapForTest(int64_t bytes) { return g_sizeCap.exchange(bytes); }

int Unlha(void*, const char* cmdLine, char* output, uint32_t size)
{
    return run(ArchiverLib::Unlha, Format::Lzh, parseUnlha, cmdLine, output, size);
}

int Zip(void*, const char* cmdLine, char* output, uint32_t size)
{
    return run(ArchiverLib::Zip, Format::Zip, parseZip, cmdLine, output, size);
}

int UnZip(void*, const char* cmdLine, char* output, uint32_t size)
{
    return run(ArchiverLib::UnZip, Format::Zip, parseUnZip, cmdLine, output, size);
}

int Cab(void*, const char* cmdLine, char* output, uint32_t size)
{
    return run(ArchiverLib::Cab, Format::Cab, parseCab, cmdLine, output, size);
}

std::vector<RepackClash> repackClashes(const QString& archive, const QString& sourceDir)
{
    const auto format = formatOf(archive);
    const auto native = toNative(archive);
    if (!format || !native)
        return {};
    std::vector<PackMember> members;
    QString why;
    const fs::path path = followLinks(*native);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || !readMembers(*format, path, &members, &why, false))
        return {};
    const QString pattern = sourceDir.endsWith(u'\\') ? sourceDir + QStringLiteral("*.*") : sourceDir + QStringLiteral("\\*.*");
    return clashesOf(members, collectSources({pattern}));
}

std::vector<MemberClash> unpackClashes(const QString& archive, const QString& name)
{
    const auto format = formatOf(archive);
    const auto native = toNative(archive);
    std::error_code ec;
    if (!format || !native || !fs::is_regular_file(*native, ec))
        return {};
    Selection select;
    if (!name.isEmpty()) {
        select.all = false;
        select.names << name;
    }
    std::vector<MemberClash> clashes;
    Result failure;
    if (!findUnpackClashes(*format, *native, archive, select, &clashes, &failure))
        return {};
    return clashes;
}

bool archiverAvailable(ArchiverLib lib) { return g_available[int(lib)].load(); }

void setArchiverAvailable(ArchiverLib lib, bool available) { g_available[int(lib)].store(available); }

} // namespace plat

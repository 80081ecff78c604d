// Reading an archive's member names: the locales libarchive converts them
// in, opening a reader, the names of a ZIP's central directory, and what
// a name becomes when it is extracted flat.
#include "platform/archiver_internal.h"

#include "platform/text.h"

#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace plat::archiver_detail {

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

// ------------------------------------------------------------------- reading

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

namespace {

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

constexpr uint16_t kZipUtf8Flag = 0x0800;

constexpr int kZipHostUnix = 3;

} // namespace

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

namespace {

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

} // namespace

MemberNames::MemberNames(Format format, const fs::path& path) : format_(format)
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

QString MemberNames::of(archive_entry* e) const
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

} // namespace plat::archiver_detail

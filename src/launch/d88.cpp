#include "launch/d88.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "store/dirs.h"
#include "store/guardedfileops.h"
#include "store/pathtext.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr qint64 HeaderSize = 32;
constexpr qint64 MaxDiskSize = 10'000'000;
constexpr int MaxCountedDisks = 63;
constexpr int MaxParts = 64;
constexpr qsizetype NameBytes = 16;
constexpr qsizetype UnusedAt = 16;
constexpr qsizetype UnusedBytes = 10;

// The size of the disk this header starts; 0 when it is no D88 header. A size
// below the header's own 32 bytes could never hold it and is refused too.
qint64 DiskSize(const QByteArray& header)
{
    if (header.size() < HeaderSize)
        return 0;
    const auto byte = [&](int i) { return uint8_t(header[i]); };
    const uint8_t protect = byte(26);
    const uint8_t media = byte(27);
    if (protect != 0x00 && protect != 0x10)
        return 0;
    if (media != 0x00 && media != 0x10 && media != 0x20)
        return 0;
    const qint64 size = qint64(byte(28)) | qint64(byte(29)) << 8 | qint64(byte(30)) << 16 | qint64(byte(31)) << 24;
    if (size < HeaderSize || size > MaxDiskSize)
        return 0;
    return size;
}

// The disk name as it goes into a long part name: NULs read as blanks, outer
// blanks gone, and what a file name cannot hold (or a shell would expand)
// exchanged.
QString PartDiskName(QByteArrayView nameBytes)
{
    QString name = plat::fromCp932(nameBytes);
    name.replace(QChar(0), u' ');
    name = plat::trimBlanks(name);
    static const char16_t* const swaps[][2] = {
        {u"\\", u"_"}, {u"/", u"_"}, {u"?", u"_"}, {u"*", u"_"}, {u"{", u"("}, {u"}", u")"}, {u" ", u"_"},
    };
    for (const auto& s : swaps)
        name = ReplaceStr(name, QString::fromUtf16(s[0]), QString::fromUtf16(s[1]), false);
    return name;
}

// The joined image while it is being written: a scratch file in the image's
// directory that takes the image's name only once it is complete, and only
// when nothing has taken that name meanwhile. Dropped without a commit, it
// removes itself.
class ImageScratch {
public:
    explicit ImageScratch(const fs::path& target) : target_(target)
    {
        for (int tries = 0; fd_ < 0 && tries < 50; ++tries) {
            const QByteArray tag = QByteArray::number(QRandomGenerator::global()->generate(), 16);
            path_ = target;
            path_ += ".tessaro-join-" + tag.toStdString();
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
        if (fd_ < 0)
            path_.clear();
    }
    ~ImageScratch()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    ImageScratch(const ImageScratch&) = delete;
    ImageScratch& operator=(const ImageScratch&) = delete;

    bool ok() const { return fd_ >= 0; }

    bool append(QByteArrayView bytes)
    {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.data() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }

    bool commit()
    {
        const bool written = ::fsync(fd_) == 0;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        if (!written || !closed || !renameNoReplace())
            return false;
        path_.clear();
        return true;
    }

private:
    bool renameNoReplace()
    {
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        // A file system without that flag: a hard link, too, is made only
        // where nothing is yet.
        if (::link(path_.c_str(), target_.c_str()) != 0)
            return false;
        ::unlink(path_.c_str());
        return true;
    }

    fs::path target_;
    fs::path path_;
    int fd_ = -1;
};

} // namespace

uint8_t CountD88Disks(const QString& path)
{
    const auto image = plat::toNative(plat::trimBlanks(path));
    if (!image)
        return 0;
    const qint64 length = plat::nativeFileSize(*image);
    qint64 pos = 0;
    int count = 0;
    while (pos < length) {
        const auto header = plat::readNativeAt(*image, pos, HeaderSize);
        if (!header)
            return 0;
        const qint64 size = DiskSize(*header);
        if (size == 0 || ++count > MaxCountedDisks)
            return 0;
        pos += size;
    }
    if (count == 0 || pos != length)
        return 0;
    return uint8_t(count);
}

bool SplitD88(const QString& path, const QString& directory, QStringList& parts, int shortNames)
{
    QStringList written;
    // Whatever stops the split takes back what it wrote and keeps the image.
    const auto fail = [&] {
        for (const QString& part : written)
            DeleteFiles(part, 0);
        parts.clear();
        return false;
    };

    const QString image = plat::trimBlanks(path);
    QString dir = plat::trimBlanks(directory);
    while (dir.endsWith(u'\\'))
        dir.chop(1);
    if (!IsSafePath(dir, PathDir, 1) || !IsSafePath(image, PathFile, 1))
        return fail();

    const bool shortForm = shortNames == 1;
    QString base;
    if (shortForm) {
        const QString shortName = GetShortName(image);
        if (shortName.isEmpty())
            return fail();
        base = FitTextBytes(GetBaseName(shortName), 5, 1, 5);
    } else {
        base = GetBaseName(image);
    }

    const auto native = plat::toNative(image);
    if (!native)
        return fail();
    const qint64 length = plat::nativeFileSize(*native);
    if (length < 0)
        return fail();

    qint64 pos = 0;
    while (pos < length) {
        if (written.size() == MaxParts)
            return fail();
        auto header = plat::readNativeAt(*native, pos, HeaderSize);
        if (!header)
            return fail();
        const qint64 size = DiskSize(*header);
        if (size == 0 || size > length - pos)
            return fail();
        const auto data = plat::readNativeAt(*native, pos + HeaderSize, size - HeaderSize);
        if (!data || data->size() != size - HeaderSize)
            return fail();
        header->replace(UnusedAt, UnusedBytes, QByteArray(UnusedBytes, '\0'));

        const QString index = QStringLiteral("%1").arg(written.size() + 1, 2, 10, QChar(u'0'));
        const QString name = shortForm
            ? dir + u'\\' + base + u'_' + index + QStringLiteral(".D88")
            : dir + u'\\' + base + u'#' + index + u'_' + PartDiskName(QByteArrayView(*header).first(NameBytes))
                + QStringLiteral(".D88");
        if (!DirEx(name).isEmpty())
            return fail();
        // Written whole or not at all, so that nothing half-written stays.
        if (!plat::replaceFile(name, *header + *data))
            return fail();
        written << name;
        pos += size;
    }
    if (written.size() < 2)
        return fail();
    if (!DeleteFiles(image, 0))
        return fail();
    parts = written;
    return true;
}

bool JoinD88(const QString& path, QStringList& parts)
{
    const QString image = plat::trimBlanks(path);
    // Never over an image (or anything else) that is still there.
    if (!DirEx(image, vbDirectory).isEmpty())
        return false;
    if (parts.size() < 2)
        return false;
    const auto target = plat::toNative(image);
    if (!target)
        return false;

    ImageScratch out(*target);
    if (!out.ok())
        return false;
    for (const QString& part : parts) {
        const auto bytes = plat::readFile(part);
        if (!bytes || !out.append(*bytes))
            return false;
    }
    if (!out.commit())
        return false;

    for (const QString& part : parts)
        DeleteFiles(part, 0);
    parts.clear();
    return true;
}

QString ReplaceStr(const QString& text, const QString& search, const QString& replacement, bool force)
{
    if (search.isEmpty())
        return text;
    QString out = text;
    // Where the search text sits inside the replacement, when it does.
    const qsizetype inside = replacement.indexOf(search);
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = out.indexOf(search, start);
        if (at < 0)
            break;
        bool replace = true;
        if (!force && inside >= 0) {
            const qsizetype from = std::max<qsizetype>(at - inside, 0);
            replace = QStringView(out).mid(from, replacement.size()) != replacement;
        }
        if (replace)
            out.replace(at, search.size(), replacement);
        start = at + replacement.size();
    }
    return out;
}

#include "platform/files.h"

#include "platform/paths.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {
QString sysError(const char* what, const fs::path& p)
{
    return QStringLiteral("%1: %2 (%3)").arg(QString::fromLatin1(what), fromFsPath(p),
                                              QString::fromLocal8Bit(std::strerror(errno)));
}
// Opens an ordinary file. Something else at the path is refused before it
// is opened; the open itself does not wait (should a pipe have taken the
// file's place meanwhile), and what was opened is checked again.
int openOrdinary(const fs::path& p, int flags, QString* error)
{
    struct stat st {};
    const bool found = ::stat(p.c_str(), &st) == 0;
    int fd = -1;
    if (!found || S_ISREG(st.st_mode)) {
        fd = ::open(p.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd < 0) {
            if (error)
                *error = sysError("open", p);
            return -1;
        }
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        ::close(fd);
    }
    if (error)
        *error = QStringLiteral("open: %1 (not an ordinary file)").arg(fromFsPath(p));
    return -1;
}

} // namespace

bool isOrdinaryFile(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isOrdinaryFile(const QString& winPath)
{
    const auto p = toNative(winPath);
    return p && isOrdinaryFile(*p);
}

std::optional<QByteArray> readFile(const QString& winPath, qint64 maxBytes, QString* error)
{
    const auto p = toNative(winPath);
    if (!p) {
        if (error)
            *error = QStringLiteral("%1: no such drive").arg(winPath);
        return std::nullopt;
    }
    const int fd = openOrdinary(*p, O_RDONLY, error);
    if (fd < 0)
        return std::nullopt;
    // Read straight into a buffer of the file's size, then on in steps in
    // case the file grew meanwhile.
    struct stat st {};
    qint64 want = ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
    if (maxBytes >= 0)
        want = std::min(want, maxBytes);
    QByteArray out(qsizetype(want), Qt::Uninitialized);
    qint64 done = 0;
    char more[65536];
    for (;;) {
        const bool direct = done < out.size();
        qint64 room = direct ? out.size() - done : qint64(sizeof more);
        if (maxBytes >= 0)
            room = std::min(room, maxBytes - done);
        if (room <= 0)
            break;
        const ssize_t n = ::read(fd, direct ? out.data() + done : more, size_t(room));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (error)
                *error = sysError("read", *p);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        if (!direct)
            out.append(more, qsizetype(n));
        done += n;
    }
    out.truncate(qsizetype(done));
    ::close(fd);
    return out;
}

fs::path followLinks(fs::path p)
{
    std::error_code ec;
    for (int i = 0; i < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++i) {
        const fs::path t = fs::read_symlink(p, ec);
        if (ec)
            break;
        p = t.is_absolute() ? t : p.parent_path() / t;
    }
    return p;
}

bool replaceFile(const QString& winPath, const QByteArray& bytes, QString* error, bool flush)
{
    const auto mapped = toNative(winPath);
    if (!mapped) {
        if (error)
            *error = QStringLiteral("%1 の場所が見つかりません").arg(winPath);
        return false;
    }
    return replaceNativeFile(followLinks(*mapped), bytes, error, flush);
}

bool replaceNativeFile(const fs::path& target, const QByteArray& data, QString* error, bool flush)
{
    const QString shown = fromFsPath(target);
    struct stat old {};
    const bool had = ::stat(target.c_str(), &old) == 0;

    // A fresh scratch name each time, so that nothing left in the way (or
    // planted there) is ever written through.
    fs::path scratch;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 50; ++tries) {
        const QByteArray tag = QByteArray::number(QRandomGenerator::global()->generate(), 16);
        scratch = target;
        scratch += ".tessaro-" + tag.toStdString();
        // New files get 0666 less the umask, like any other file the program makes.
        fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("%1 を書き込めません: %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }

    bool ok = true;
    int err = 0;
    for (qsizetype done = 0; ok && done < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            err = n < 0 ? errno : EIO;
        } else {
            done += n;
        }
    }
    if (ok && had && ::fchmod(fd, old.st_mode & 07777) != 0) {
        ok = false;
        err = errno;
    }
    if (ok && flush && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(scratch.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(scratch.c_str());
        if (error)
            *error = QStringLiteral("%1 を書き込めません: %2").arg(shown, QString::fromLocal8Bit(std::strerror(err)));
    }
    return ok;
}

qint64 nativeFileSize(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? qint64(st.st_size) : -1;
}

bool readNativeInto(const fs::path& path, qint64 offset, qint64 n, QByteArray& out, QString* error)
{
    const int fd = openOrdinary(path, O_RDONLY, error);
    if (fd < 0) {
        out.clear();
        return false;
    }
    // resize() keeps the storage of a buffer that is not shared, so a
    // caller reading chunk after chunk reuses one allocation.
    out.resize(qsizetype(std::max<qint64>(n, 0)));
    qint64 done = 0;
    while (done < n) {
        const ssize_t r = ::pread(fd, out.data() + done, size_t(n - done), off_t(offset + done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            if (error)
                *error = sysError("read", path);
            ::close(fd);
            out.clear();
            return false;
        }
        if (r == 0)
            break;
        done += r;
    }
    ::close(fd);
    out.truncate(qsizetype(done));
    return true;
}

std::optional<QByteArray> readNativeAt(const fs::path& path, qint64 offset, qint64 n, QString* error)
{
    QByteArray out;
    if (!readNativeInto(path, offset, n, out, error))
        return std::nullopt;
    return out;
}

bool writeNativeAt(const fs::path& path, qint64 offset, QByteArrayView bytes, QString* error, bool* heldChanged)
{
    if (heldChanged)
        *heldChanged = false;
    const int fd = openOrdinary(path, O_WRONLY | O_CREAT, error);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        if (error)
            *error = sysError("write", path);
        ::close(fd);
        return false;
    }
    const qint64 size = qint64(st.st_size);
    // A write that runs past the end writes its bytes past the end first and
    // those within the file after them: a write that stops for want of room
    // (a full disk, a size limit) stops before it changed a byte the file held.
    const qint64 within = std::clamp<qint64>(size - offset, 0, bytes.size());
    // Writes bytes [from, to); `held` when they lie within the file.
    const auto put = [&](qint64 from, qint64 to, bool held) {
        for (qint64 done = from; done < to;) {
            const ssize_t w = ::pwrite(fd, bytes.data() + done, size_t(to - done), off_t(offset + done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                if (w == 0)
                    errno = EIO;
                if (heldChanged && held && done > from)
                    *heldChanged = true;
                return false;
            }
            done += w;
        }
        return true;
    };
    if (!put(within, bytes.size(), false) || !put(0, within, true)) {
        if (error)
            *error = sysError("write", path);
        // What the write added is cut off again.
        if (offset + bytes.size() > size && ::ftruncate(fd, off_t(size)) != 0 && error)
            *error += u' ' + sysError("truncate", path);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        if (error)
            *error = sysError("write", path);
        if (heldChanged)
            *heldChanged = within > 0;
        return false;
    }
    return true;
}

bool makeDir(const QString& winPath, bool privateDir)
{
    const auto p = toNative(winPath);
    if (!p)
        return false;
    if (::mkdir(p->c_str(), privateDir ? 0700 : 0777) != 0)
        return false;
    if (privateDir)
        ::chmod(p->c_str(), 0700);
    return true;
}

bool removeEmptyDir(const QString& winPath)
{
    const auto p = toNative(winPath);
    return p && ::rmdir(p->c_str()) == 0;
}

PathInfo inspectPath(const QString& winPath)
{
    PathInfo info;
    const auto p = toNative(winPath);
    struct stat st {};
    if (!p || ::lstat(p->c_str(), &st) != 0)
        return info;
    info.exists = true;
    info.isLink = S_ISLNK(st.st_mode);
    info.isDir = S_ISDIR(st.st_mode);
    info.ownedByUser = st.st_uid == ::geteuid();
    return info;
}

} // namespace plat

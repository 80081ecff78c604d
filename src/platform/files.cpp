#include "platform/files.h"

#include "platform/paths.h"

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
} // namespace

std::optional<QByteArray> readFile(const QString& winPath, qint64 maxBytes, QString* error)
{
    const auto p = toNative(winPath);
    if (!p) {
        if (error)
            *error = QStringLiteral("%1: no such drive").arg(winPath);
        return std::nullopt;
    }
    const int fd = ::open(p->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = sysError("open", *p);
        return std::nullopt;
    }
    QByteArray out;
    char buf[65536];
    for (;;) {
        qint64 want = sizeof buf;
        if (maxBytes >= 0)
            want = std::min<qint64>(want, maxBytes - out.size());
        if (want <= 0)
            break;
        const ssize_t n = ::read(fd, buf, size_t(want));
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
        out.append(buf, qsizetype(n));
    }
    ::close(fd);
    return out;
}

bool replaceFile(const QString& winPath, const QByteArray& bytes, QString* error)
{
    const auto mapped = toNative(winPath);
    if (!mapped) {
        if (error)
            *error = QStringLiteral("%1: no such drive").arg(winPath);
        return false;
    }
    std::error_code ec;
    fs::path target = *mapped;
    if (fs::is_symlink(fs::symlink_status(target, ec)))
        target = fs::weakly_canonical(target, ec);
    mode_t mode = 0666 & ~[] { mode_t m = ::umask(0); ::umask(m); return m; }();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
        mode = st.st_mode & 07777;

    const fs::path scratch = target.parent_path() / (target.filename().native() + ".tess-new");
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = sysError("create", scratch);
        return false;
    }
    bool ok = true;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (error)
                *error = sysError("write", scratch);
            ok = false;
        } else {
            done += n;
        }
    }
    if (ok && ::fsync(fd) != 0) {
        if (error)
            *error = sysError("write", scratch);
        ok = false;
    }
    ::fchmod(fd, mode);
    if (::close(fd) != 0 && ok) {
        if (error)
            *error = sysError("write", scratch);
        ok = false;
    }
    if (ok && ::rename(scratch.c_str(), target.c_str()) != 0) {
        if (error)
            *error = sysError("rename", target);
        ok = false;
    }
    if (!ok)
        ::unlink(scratch.c_str());
    return ok;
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

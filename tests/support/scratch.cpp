/*
 * Gives tests a temporary directory whose entries are reached by relative paths, turned into
 * native or Windows-form paths. Every accessor goes through native(), so "a\b" and "a/b" reach the
 * same entry. FileSizeLimit lowers the process's file size limit for its lifetime and puts back
 * the old limit and SIGXFSZ handler when destroyed, so it must outlive the writes it limits.
 */
#include "support/scratch.h"

#include <QFile>

#include <csignal>
#include <fstream>

namespace fs = std::filesystem;

ScratchDir::ScratchDir() : dir_(QDir::tempPath() + QStringLiteral("/tessaro-test-XXXXXX")) {}

fs::path ScratchDir::native(const QString& rel) const
{
    QString r = rel;
    // Backslashes become slashes before joining, so both separator forms of a relative path land
    // on the same file; an empty path yields the scratch directory itself.
    r.replace(u'\\', u'/');
    fs::path base = plat::toFsPath(dir_.path());
    return r.isEmpty() ? base : base / plat::toFsPath(r);
}

QString ScratchDir::win(const QString& rel) const
{
    return plat::toWindows(native(rel));
}

void ScratchDir::mkdir(const QString& rel) const
{
    fs::create_directories(native(rel));
}

void ScratchDir::write(const QString& rel, const QByteArray& bytes) const
{
    const fs::path p = native(rel);
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.constData(), bytes.size());
}

QByteArray ScratchDir::read(const QString& rel) const
{
    QFile f(plat::fromFsPath(native(rel)));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool ScratchDir::exists(const QString& rel) const
{
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as existing; any error
    // leaves an empty status and gives false.
    return fs::exists(fs::symlink_status(native(rel), ec));
}

QStringList entriesOf(const fs::path& dir)
{
    QStringList out;
    std::error_code ec;
    // Any error, including a missing directory, ends the listing early and returns what was
    // gathered so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        out << plat::fromFsPath(it->path().filename());
    out.sort();
    return out;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, handler_);
}

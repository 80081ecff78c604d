// Whole-file reads and writes, directories, and what a path is, through the
// path mapper.
#pragma once

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <optional>

namespace plat {

// An ordinary file (also through links): no directory, pipe, socket or
// device. Only such files are opened for reading: opening a pipe waits for
// a writer, and a device may do something of its own.
bool isOrdinaryFile(const std::filesystem::path& path);
bool isOrdinaryFile(const QString& winPath);

// Reads at most `maxBytes` bytes (all when negative). nullopt when the file
// cannot be opened or read, or is no ordinary file; `error` then says why.
std::optional<QByteArray> readFile(const QString& winPath, qint64 maxBytes = -1, QString* error = nullptr);

// Replaces (or creates) the file with `bytes`: written to a scratch file in the
// same directory, flushed, then renamed over the old one, so that a failure
// leaves the old file whole. Keeps the old file's permissions; a link is
// written through to its target. A file that lives only for a moment (an
// emulator's configuration for one run) need not be forced to the disk.
bool replaceFile(const QString& winPath, const QByteArray& bytes, QString* error = nullptr, bool flush = true);
bool replaceNativeFile(const std::filesystem::path& path, const QByteArray& bytes, QString* error = nullptr,
                       bool flush = true);

// Where a path's symbolic links lead (the path itself when it is none), also
// when the last target does not exist yet.
std::filesystem::path followLinks(std::filesystem::path path);

// Random access to an existing file (native path): the size (-1 when it
// cannot be found), a read of at most `n` bytes at `offset` (fewer at the
// end), and a write of `bytes` at `offset` (the file is created when missing).
// Reads and writes refuse what is no ordinary file.
qint64 nativeFileSize(const std::filesystem::path& path);
std::optional<QByteArray> readNativeAt(const std::filesystem::path& path, qint64 offset, qint64 n,
                                       QString* error = nullptr);
// The same read into `out`, whose storage is reused when it is large enough;
// false (out empty) when the file cannot be opened or read.
bool readNativeInto(const std::filesystem::path& path, qint64 offset, qint64 n, QByteArray& out,
                    QString* error = nullptr);
// A write that fails leaves the file as large as it was: what it added at the
// end is cut off again. Its bytes past the end are written before those
// within the file, so a write that stops for want of room (a full disk, a
// size limit) has changed none of the bytes the file held; `heldChanged`
// says whether a failed write did change some (it stopped within the file).
bool writeNativeAt(const std::filesystem::path& path, qint64 offset, QByteArrayView bytes, QString* error = nullptr,
                   bool* heldChanged = nullptr);

// Creates one directory (its parent must exist). A private directory is
// created with mode 0700.
bool makeDir(const QString& winPath, bool privateDir = false);
// Removes an empty directory.
bool removeEmptyDir(const QString& winPath);

struct PathInfo {
    bool exists = false;
    bool isLink = false;   // the path itself is a symbolic link
    bool isDir = false;    // a real directory (not through a link)
    bool ownedByUser = false;
};
// What the path itself is, without following a final link.
PathInfo inspectPath(const QString& winPath);

} // namespace plat

// Scratch directories and a program environment for tests.
#pragma once

#include "platform/paths.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>

// A temporary directory, addressed by native or Windows-form paths.
class ScratchDir {
public:
    ScratchDir();
    bool ok() const { return dir_.isValid(); }
    // Native path of a relative path inside the scratch directory.
    std::filesystem::path native(const QString& rel = QString()) const;
    // Windows-form path ("Z:\...") of a relative path ("a/b" or "a\b").
    QString win(const QString& rel = QString()) const;

    void mkdir(const QString& rel) const;
    void write(const QString& rel, const QByteArray& bytes) const;
    QByteArray read(const QString& rel) const;
    bool exists(const QString& rel) const;

private:
    QTemporaryDir dir_;
};

// The names directly inside a directory, sorted.
QStringList entriesOf(const std::filesystem::path& dir);

// Makes every write beyond `bytes` fail (EFBIG) while it lives: a way to make
// a write fail part way that works for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*handler_)(int) = nullptr;
    bool ok_ = false;
};

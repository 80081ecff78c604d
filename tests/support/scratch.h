// Scratch directories and a program environment for tests.
#pragma once

#include "platform/paths.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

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

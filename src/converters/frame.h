// What the converter programs share outside their windows: where they take
// their environment from, the start-up checks of the list converters, the
// guarded path test and file operation, the one-instance lock.
#pragma once

#include "platform/instancelock.h"
#include "store/dirs.h"
#include "store/guardedfileops.h"

#include <QString>
#include <functional>
#include <optional>

// Where the start-up takes the program directory, TMP, TEMP and the Windows
// and system directories from (the platform unless a test sets them).
struct ConvStartSources {
    std::function<QString()> programDir;
    std::function<QString()> envTmp;
    std::function<QString()> envTemp;
    std::function<QString()> winDir;
    std::function<QString()> sysDir;
};
extern ConvStartSources ConvSources;

// The program's directory without trailing backslashes.
QString ConvProgramDir();

// The one-instance lock of a converter: the file PROGRAM.LCK in the program
// directory, held while the converter runs and removed when it ends (when
// this goes). A lock held by another copy is left alone.
class ConvLock {
public:
    ConvLock() = default;
    ConvLock(const ConvLock&) = delete;
    ConvLock& operator=(const ConvLock&) = delete;
    ~ConvLock() { release(); }

    // True when another copy of the program runs from the same directory;
    // the lock then stays unheld. A lock that cannot be taken at all (a
    // read-only directory) lets the program start.
    bool otherInstanceRuns(const QString& programName);
    // Removes the lock file and lets the lock go, when it is held.
    void release();

private:
    InstanceLock lock_;
    std::filesystem::path file_;
};

// The environment checks of PIVRAN01 and PIVRAN02 in their order: TMP, TEMP,
// the Windows and system directories, the program directory. Sets TmpDir,
// TempDir, WinDir, SysDir and AppPath; returns the message of the first
// check that fails.
std::optional<QString> CheckConverterEnvironment();

// The path test and the file operation of the converters: those of the
// program, with the converter's own directories.
inline bool IsSafePathConv(const QString& path, uint8_t kind, uint8_t allowUnc)
{
    return IsSafePath(path, kind, allowUnc);
}
inline bool ShFileOpConv(const QString& source, const QString& destination, int32_t operation, uint8_t showUi)
{
    return ShFileOp(source, destination, operation, showUi);
}

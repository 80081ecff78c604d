/*
 * Runs the converters' start-up: it takes the program directory, TMP, TEMP and the Windows and
 * system directories from ConvSources, falling back to the platform when a source is unset, checks
 * them in a fixed order and stores each in its shared global. ConvLock holds PROGRAM.LCK in the
 * program directory and reports when another copy already holds it.
 */
#include "converters/frame.h"

#include "platform/env.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "store/pathtext.h"
#include "store/variables.h"

ConvStartSources ConvSources;

namespace {

// An unset source falls back to the platform function.
QString from(const std::function<QString()>& source, QString (*fallback)())
{
    return source ? source() : fallback();
}

// An environment variable that names an existing directory, without
// trailing backslashes; "" otherwise.
QString tempDirectory(const std::function<QString()>& source, QString (*fallback)())
{
    const QString value = plat::trimBlanks(from(source, fallback));
    if (value.isEmpty() || DirEx(value, vbDirectory).isEmpty())
        return QString();
    return CutTrailingBackslashes(value);
}

} // namespace

QString ConvProgramDir() { return CutTrailingBackslashes(from(ConvSources.programDir, plat::programDir)); }

bool ConvLock::otherInstanceRuns(const QString& programName)
{
    // A lock this object already holds is released first, so a second call does not leave the
    // earlier lock file behind.
    release();
    const auto file = plat::toNative(ConvProgramDir() + u'\\' + programName + QStringLiteral(".LCK"));
    // A program directory with no native path lets the program start, as if no other copy ran.
    if (!file)
        return false;
    const InstanceLock::Result r = lock_.acquire(*file);
    // file_ is set only when the lock was acquired, so release() removes only a file this object
    // locked.
    if (r == InstanceLock::Acquired)
        file_ = *file;
    return r == InstanceLock::HeldByOther;
}

void ConvLock::release()
{
    if (!lock_.held())
        return;
    // Removed while still held: a copy starting meanwhile either finds the
    // lock taken or makes a new file.
    std::error_code ec;
    std::filesystem::remove(file_, ec);
    lock_.release();
    file_.clear();
}

std::optional<QString> CheckConverterEnvironment()
{
    // Each global is assigned before it is tested, so those up to and including the first failing
    // check are set.
    TmpDir = tempDirectory(ConvSources.envTmp, plat::envTmp);
    if (TmpDir.isEmpty())
        return QStringLiteral("Windowsの環境変数であるTMPがありません");
    TempDir = tempDirectory(ConvSources.envTemp, plat::envTemp);
    if (TempDir.isEmpty())
        return QStringLiteral("Windowsの環境変数であるTEMPがありません");
    WinDir = CutTrailingBackslashes(from(ConvSources.winDir, GetWinDir));
    if (WinDir.isEmpty())
        return QStringLiteral("Windowsディレクトリがありません");
    SysDir = CutTrailingBackslashes(from(ConvSources.sysDir, GetSysDir));
    if (SysDir.isEmpty())
        return QStringLiteral("SYSTEMディレクトリがありません");
    AppPath = ConvProgramDir();
    // The program directory is the last check, made only after the four directories it is compared
    // against have been set.
    if (!IsSafePathConv(AppPath, PathDir, 0))
        return QStringLiteral("PIVRANは Windows・SYSTEM・TEMP・TMPディレクトリの配下\r\n"
                              "または ネットワークからでは起動できません");
    return std::nullopt;
}

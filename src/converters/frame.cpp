#include "converters/frame.h"

#include "platform/env.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "store/subfunc.h"
#include "store/variables.h"

ConvStartSources ConvSources;

namespace {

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

bool OtherInstanceRuns(InstanceLock& lock, const QString& programName)
{
    const auto file = plat::toNative(ConvProgramDir() + u'\\' + programName + QStringLiteral(".LCK"));
    return file && lock.acquire(*file) == InstanceLock::HeldByOther;
}

std::optional<QString> CheckConverterEnvironment()
{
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
    if (!IsSafePathConv(AppPath, PathDir, 0))
        return QStringLiteral("PIVRANは Windows・SYSTEM・TEMP・TMPディレクトリの配下\r\n"
                              "または ネットワークからでは起動できません");
    return std::nullopt;
}

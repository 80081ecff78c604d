/*
 * Gives the program's environment in Windows form: scratch directories from TMP and TEMP with
 * fallbacks, fixed paths standing for the Windows and system directories, and the directory of the
 * running program.
 */
#include "platform/env.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace plat {

namespace {
// Trailing separators are trimmed only to test for an empty value or a drive root, so "Z:\" trims
// to "Z:" and gives "", while any other value comes back untrimmed.
QString tempVariable(const char* name)
{
    QString v = qEnvironmentVariable(name);
    if (v.isEmpty())
        v = qEnvironmentVariable("TMPDIR");
    if (v.isEmpty())
        v = QStringLiteral("/tmp");
    v = toWindowsIfNative(v);
    QString trimmed = v;
    while (trimmed.endsWith(u'\\') || trimmed.endsWith(u'/'))
        trimmed.chop(1);
    // The root of a drive is no place for the program's scratch files.
    if (trimmed.isEmpty() || (trimmed.size() == 2 && trimmed.at(1) == u':'))
        return QString();
    return v;
}
} // namespace

QString envTmp() { return tempVariable("TMP"); }
QString envTemp() { return tempVariable("TEMP"); }

QString windowsDir() { return QStringLiteral("Z:\\usr"); }
QString systemDir() { return QStringLiteral("Z:\\etc"); }

QString programDir()
{
    QString dir = QCoreApplication::applicationDirPath();
    // With no path from Qt, the running executable's canonical path minus its last component
    // stands in.
    if (dir.isEmpty())
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    return toWindows(toFsPath(dir));
}

} // namespace plat

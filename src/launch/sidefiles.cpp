#include "launch/sidefiles.h"

#include "launch/launchemulators.h"
#include "store/emulators.h"
#include "store/guardedfileops.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <optional>
#include <span>

using launch_detail::EmuIni;
using launch_detail::FindLaunchEmulator;
using launch_detail::LaunchEmulator;

namespace {

// "dir\name"; "" when there is no directory, so that nothing is found there.
QString pathIn(const QString& dir, const QString& name)
{
    if (dir.isEmpty() || name.isEmpty())
        return QString();
    return dir.endsWith(u'\\') ? dir + name : dir + u'\\' + name;
}

bool isFile(const QString& path) { return !path.isEmpty() && !DirEx(path).isEmpty(); }

// Something other than a file (a directory) holds the name.
bool isOtherThanFile(const QString& path)
{
    return !path.isEmpty() && !isFile(path) && !DirEx(path, vbDirectory).isEmpty();
}

// The path of `name` in `dir` spelled as the file on disk is, so that a file
// written back keeps the user's spelling; the name as given when it is absent.
QString spelledOnDisk(const QString& dir, const QString& name)
{
    const QString found = DirEx(pathIn(dir, name));
    return pathIn(dir, found.isEmpty() ? name : found);
}

// --- the emulator's configuration file ------------------------------------------

struct IniEntry {
    QString dir, file, backup;
};

std::optional<IniEntry> iniEntry(int16_t emuNo, uint8_t tuneBuild)
{
    const LaunchEmulator* e = FindLaunchEmulator(emuNo);
    const EmuIni ini = e ? launch_detail::IniOf(*e) : EmuIni{};
    if (!ini.file)
        return std::nullopt;
    // The emulator's directory (X millennium's T-Tune one when tuneBuild is 1).
    const PathText* dirField = EmulatorDirField(emuNo, tuneBuild);
    return IniEntry{dirField ? dirField->str() : QString(), QString::fromLatin1(ini.file),
                    QString::fromLatin1(ini.backup)};
}

// Before the run. The user's file is never only in a half-written place: it is
// renamed to the backup name (one step), and only then copied back under its
// own name for the run.
bool keepIni(const IniEntry& e, QString& reason, QString* notice)
{
    const QString org = spelledOnDisk(e.dir, e.backup);
    if (isOtherThanFile(org)) {
        reason = QStringLiteral("%1 はファイルではないため、%2 を退避できません。起動を中止します。")
                     .arg(org, pathIn(e.dir, e.file));
        return false;
    }
    if (isFile(org)) {
        // Left by a run that did not finish: it holds the user's own file. The
        // configuration file beside it was written for that run, but the user
        // may have changed it since: a copy of it is kept before the backup
        // goes back over it.
        const QString ini = spelledOnDisk(e.dir, e.file);
        QString saved;
        if (isFile(ini)) {
            launch_detail::RescueBox rescue;
            saved = rescue.save(ini, e.file, false);
            if (saved.isEmpty()) {
                reason = QStringLiteral("前回の起動で退避した %1 が残っていますが、%2 の控えを保存できないため、"
                                        "どちらもそのまま残してあります。起動を中止します。")
                             .arg(org, ini);
                return false;
            }
        }
        if (isOtherThanFile(ini) || !MoveFiles(org, ini, 0)) {
            reason = QStringLiteral("前回の起動で退避した %1 を %2 に戻せませんでした。%1 はそのまま残してあります。"
                                    "起動を中止します。")
                         .arg(org, ini);
            if (!saved.isEmpty())
                reason += QStringLiteral("\r\n%1 の控えは次の場所に保存しました: %2").arg(ini, saved);
            return false;
        }
        if (!saved.isEmpty() && notice)
            *notice = QStringLiteral("前回の起動で退避した %1 が残っていたため、%2 に戻しました。\r\n"
                                     "それまでの %2 は次の場所に保存しました:\r\n%3")
                          .arg(org, ini, saved);
    }

    const QString ini = spelledOnDisk(e.dir, e.file);
    if (!isFile(ini))
        return true; // nothing of the user's to keep
    if (!MoveFiles(ini, org, 0)) {
        if (!isFile(ini) && isFile(org))
            MoveFiles(org, ini, 0);
        reason = QStringLiteral("%1 を %2 に退避できませんでした。起動を中止します。").arg(ini, org);
        return false;
    }
    if (!CopyFiles(org, ini, 0)) {
        // The backup goes back in one step, over whatever part of the copy
        // was written.
        if (!MoveFiles(org, ini, 0)) {
            reason = QStringLiteral("%1 を用意できず、元にも戻せませんでした。元のファイルは %2 にあります。"
                                    "起動を中止します。")
                         .arg(ini, org);
            return false;
        }
        reason = QStringLiteral("%1 の退避中に複写に失敗しました。起動を中止します。").arg(ini);
        return false;
    }
    return true;
}

// After the run: the backup replaces the run's file in one step.
bool restoreIni(const IniEntry& e, QString& reason)
{
    const QString org = spelledOnDisk(e.dir, e.backup);
    if (!isFile(org))
        return true; // the run's file stays
    const QString ini = spelledOnDisk(e.dir, e.file);
    if (isOtherThanFile(ini) || !MoveFiles(org, ini, 0)) {
        reason = QStringLiteral("%1 を元に戻せませんでした。元のファイルは %2 に残してあり、次回の起動前に戻します。")
                     .arg(ini, org);
        return false;
    }
    return true;
}

// --- files beside the image ---------------------------------------------------------

constexpr const char* kPciDebugFiles[] = {"PCIDEBUG.DLL", "Pcidebug.sys", "pcidbg95.vxd"};

// Copies the names that exist in `from` into BootDir; missing ones are skipped.
bool copyToBootDir(const QString& from, std::span<const char* const> names)
{
    if (BootDir.isEmpty())
        return false;
    bool ok = true;
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        const QString source = pathIn(from, name);
        if (isFile(source) && !CopyFiles(source, pathIn(BootDir, name), 0))
            ok = false;
    }
    return ok;
}

// Removes the names from BootDir; true when none of them is left.
bool deleteFromBootDir(std::span<const char* const> names)
{
    if (BootDir.isEmpty())
        return true;
    bool ok = true;
    for (const char* name : names) {
        const QString path = pathIn(BootDir, QString::fromLatin1(name));
        if (isFile(path) && !DeleteFiles(path, 0))
            ok = false;
    }
    return ok;
}

// The emulator's own-directory files for a run of `hardWare`: none for
// another family's run.
std::span<const char* const> dirFilesFor(uint8_t hardWare, int16_t emuNo)
{
    const Emulator* emulator = FindEmulator(emuNo);
    const LaunchEmulator* launch = FindLaunchEmulator(emuNo);
    if (!emulator || !launch || emulator->family != hardWare)
        return {};
    return launch->dirFiles;
}

} // namespace

bool BackupEmuIni(int16_t emuNo, int16_t mode, uint8_t tuneBuild, QString& reason, QString* notice)
{
    reason.clear();
    if (notice)
        notice->clear();
    const auto entry = iniEntry(emuNo, tuneBuild);
    if (!entry || entry->dir.isEmpty())
        return true;
    if (mode == 0)
        return keepIni(*entry, reason, notice);
    if (mode == -1)
        return restoreIni(*entry, reason);
    return true;
}

bool CopyEmuDirFiles(uint8_t hardWare, int16_t emuNo)
{
    const auto names = dirFilesFor(hardWare, emuNo);
    return names.empty() || copyToBootDir((Cfg.*FindEmulator(emuNo)->dir).str(), names);
}

bool DeleteEmuDirFiles(uint8_t hardWare, int16_t emuNo)
{
    const auto names = dirFilesFor(hardWare, emuNo);
    return names.empty() || deleteFromBootDir(names);
}

bool CopyPciDebugFiles(int16_t emuNo, uint8_t useDefault)
{
    // The run drives the card when the emulator can and its options say so;
    // the files come from the family's PAT directory.
    const Emulator* emulator = FindEmulator(emuNo);
    const LaunchEmulator* launch = FindLaunchEmulator(emuNo);
    if (!emulator || !emulator->drivesRomeo || !launch || (launch->romeoInUse && !launch->romeoInUse(useDefault)))
        return true;
    return copyToBootDir(PatSavePath[emulator->family], kPciDebugFiles);
}

bool DeletePciDebugFiles(int16_t emuNo)
{
    const Emulator* emulator = FindEmulator(emuNo);
    return !emulator || !emulator->drivesRomeo || deleteFromBootDir(kPciDebugFiles);
}

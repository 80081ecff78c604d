#include "launch/sidefiles.h"

#include "launch/launchinternal.h"
#include "store/clsLst.h"
#include "store/emulators.h"
#include "store/guardedfileops.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <array>
#include <optional>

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
    // The emulator's directory (X millennium's T-Tune one when tuneBuild is 1).
    const PathText* dirField = EmulatorDirField(emuNo, tuneBuild);
    const QString dir = dirField ? dirField->str() : QString();
    switch (emuNo) {
    case EmuP88sr:
        return IniEntry{dir, QStringLiteral("P88SR.CFG"), QStringLiteral("P88SR.ORG")};
    case EmuM88:
        return IniEntry{dir, QStringLiteral("M88.INI"), QStringLiteral("M88.ORG")};
    case EmuPc88Win:
        return IniEntry{dir, QStringLiteral("PC88WIN.INI"), QStringLiteral("PC88WIN.ORG")};
    case EmuXm7Win:
        return IniEntry{dir, QStringLiteral("XM7.INI"), QStringLiteral("XM7.ORG")};
    case EmuEm7:
        return IniEntry{dir, QStringLiteral("EM7.INI"), QStringLiteral("EM7.ORG")};
    case EmuXmil:
        return IniEntry{dir, QStringLiteral("Xmillennium.ini"), QStringLiteral("Xmillennium.org")};
    case EmuWinX1:
        if (Cfg.WinX1IkaUse == 1)
            return IniEntry{dir, QStringLiteral("WinX1_ika.ini"), QStringLiteral("WinX1_ika.org")};
        return IniEntry{dir, QStringLiteral("winx1.ini"), QStringLiteral("winx1.org")};
    default:
        return std::nullopt;
    }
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

const std::array<QString, 5> kFm7Roms = {
    QStringLiteral("FBASIC30.ROM"), QStringLiteral("BOOT_BAS.ROM"), QStringLiteral("BOOT_DOS.ROM"),
    QStringLiteral("SUBSYS_C.ROM"), QStringLiteral("KANJI.ROM"),
};
const QString kDos4gw = QStringLiteral("DOS4GW.EXE");
const std::array<QString, 3> kPciDebugFiles = {
    QStringLiteral("PCIDEBUG.DLL"),
    QStringLiteral("Pcidebug.sys"),
    QStringLiteral("pcidbg95.vxd"),
};

// Copies the names that exist in `from` into BootDir; missing ones are skipped.
template <class Names>
bool copyToBootDir(const QString& from, const Names& names)
{
    if (BootDir.isEmpty())
        return false;
    bool ok = true;
    for (const QString& name : names) {
        const QString source = pathIn(from, name);
        if (isFile(source) && !CopyFiles(source, pathIn(BootDir, name), 0))
            ok = false;
    }
    return ok;
}

// Removes the names from BootDir; true when none of them is left.
template <class Names>
bool deleteFromBootDir(const Names& names)
{
    if (BootDir.isEmpty())
        return true;
    bool ok = true;
    for (const QString& name : names) {
        const QString path = pathIn(BootDir, name);
        if (isFile(path) && !DeleteFiles(path, 0))
            ok = false;
    }
    return ok;
}

bool fm7RomsWanted(uint8_t hardWare, int16_t emuNo) { return hardWare == HardWareFM7 && emuNo == EmuXm7Dos; }
bool dos4gwWanted(uint8_t hardWare, int16_t emuNo) { return hardWare == HardWareX1 && emuNo == EmuX1emu; }

// Where the ROMEO driver files come from, when the run drives a ROMEO card.
std::optional<QString> romeoSource(int16_t emuNo, uint8_t useDefault)
{
    switch (emuNo) {
    case EmuM88: {
        if (useDefault != 1)
            Lst.GetEmuOpt88();
        const EmuOpt88Rec& opt = useDefault == 1 ? Cfg.DefEmuOpt88 : CurEmuOpt88;
        const u8 romeo = opt.M88Val[24];
        const bool used = romeo == 1 || (romeo == 0 && opt.M88Module[7] == 1); // FM98 drives it too
        return used ? std::optional(PatSavePath[HardWarePC88]) : std::nullopt;
    }
    case EmuXm7Win:
        return PatSavePath[HardWareFM7];
    case EmuXmil: {
        if (useDefault != 1)
            Lst.GetEmuOptX1();
        const EmuOptX1Rec& opt = useDefault == 1 ? Cfg.DefEmuOptX1 : CurEmuOptX1;
        const bool used = opt.XmilVal[25] == 1 || Cfg.XmilTUse == 1;
        return used ? std::optional(PatSavePath[HardWareX1]) : std::nullopt;
    }
    case EmuWinX1:
        return PatSavePath[HardWareX1];
    default:
        return std::nullopt;
    }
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

bool CopyFm7Roms(uint8_t hardWare, int16_t emuNo)
{
    return !fm7RomsWanted(hardWare, emuNo) || copyToBootDir(Cfg.Xm7DosDir.str(), kFm7Roms);
}

bool DeleteFm7Roms(uint8_t hardWare, int16_t emuNo)
{
    return !fm7RomsWanted(hardWare, emuNo) || deleteFromBootDir(kFm7Roms);
}

bool CopyDos4gw(uint8_t hardWare, int16_t emuNo)
{
    return !dos4gwWanted(hardWare, emuNo) || copyToBootDir(Cfg.X1emuDir.str(), std::array{kDos4gw});
}

bool DeleteDos4gw(uint8_t hardWare, int16_t emuNo)
{
    return !dos4gwWanted(hardWare, emuNo) || deleteFromBootDir(std::array{kDos4gw});
}

bool CopyPciDebugFiles(int16_t emuNo, uint8_t useDefault)
{
    const auto source = romeoSource(emuNo, useDefault);
    return !source || copyToBootDir(*source, kPciDebugFiles);
}

bool DeletePciDebugFiles(int16_t emuNo)
{
    const Emulator* emulator = FindEmulator(emuNo);
    return !emulator || !emulator->drivesRomeo || deleteFromBootDir(kPciDebugFiles);
}

/*
 * Turns the directory settings in Cfg into run-time paths and checks them before use.
 * SetDirectories fills ImagePath, SnapPath, PatSavePath, ManPath and each emulator's save path,
 * using AppPath for a blank field. CheckDirectories reads those paths, so its answer matches the
 * current Cfg only after SetDirectories has run. The checks run in a fixed order and stop at the
 * first fault, which gets one message box. IsSafePath holds the location rule the checks share,
 * and the emulator table drives the program, beside-file and save-directory checks.
 */
#include "store/pathtext.h"
#include "store/dirs.h"

#include "platform/env.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/emulators.h"
#include "store/filekinds.h"
#include "store/variables.h"

#include <filesystem>
#include <optional>

using plat::trimBlanks;
namespace fs = std::filesystem;

namespace {

// A blank setting falls back to AppPath, so later checks see the program's own directory rather
// than an empty path.
QString orAppPath(const PathText& field)
{
    const QString s = field.str();
    return s.isEmpty() ? AppPath : s;
}

// The full path that a directory lookup finds for `path`, or nothing.
std::optional<fs::path> foundPath(const QString& path)
{
    // A path the directory lookup does not find gives nothing. When canonical fails, the
    // unresolved native path is what gets compared.
    if (DirEx(path, vbDirectory).isEmpty())
        return std::nullopt;
    const auto native = plat::toNative(path);
    if (!native)
        return std::nullopt;
    std::error_code ec;
    const fs::path real = fs::canonical(*native, ec);
    return ec ? *native : real;
}

// Both paths exist and are the same directory.
bool sameFoundPath(const QString& a, const QString& b)
{
    // Either path missing gives false, so a missing directory never draws the same-directory
    // message; the usable-directory check that follows reports it instead.
    const auto pa = foundPath(a);
    const auto pb = foundPath(b);
    return pa && pb && *pa == *pb;
}

void warn(const QString& text, const QString& title = AppTitle)
{
    plat::ui().msgBox(text, plat::MB_OK | plat::MB_ICONEXCLAMATION, title);
}

void warnMachine(int h, const QString& text, const QString& dir, const QString& title)
{
    // The message starts with the family's name from HardWareName, then the text, then the faulty
    // path between blank lines; h is 0-2.
    warn(HardWareName[size_t(h)] + text + QStringLiteral("\r\n\r\n") + dir + QStringLiteral("\r\n\r\n")
             + QStringLiteral("正しいﾃﾞｨﾚｸﾄﾘを設定し直してください"),
         title);
}

// Only the value 1 counts as set; any other value, 2 included, counts as off.
bool on(u8 CfgRec::*flag) { return Cfg.*flag == 1; }

// The settings keep only paths whose every name Windows can hold (this file
// system may have a directory "a:b" or "games." that Windows has not).
bool usableDir(const QString& path, uint8_t uncFlag)
{
    // With uncFlag 1 a path starting with two backslashes may pass. Image and screenshot
    // directories pass 0, save directories pass 1.
    return plat::hasWindowsNames(path) && IsSafePath(path, PathDir, uncFlag);
}

// Files always pass uncFlag 0, so a UNC file path is refused.
bool usableFile(const QString& path) { return plat::hasWindowsNames(path) && IsSafePath(path, PathFile, 0); }

// Tests only the name rule and existence, without IsSafePath's location rule.
bool dirExists(const QString& path) { return plat::hasWindowsNames(path) && !DirEx(path, vbDirectory).isEmpty(); }

// What an emulator needs beside its program, once the program passed: its
// files, and the directory of its T-Tune build (X millennium's) when one is set.
bool checkBesideProgram(const Emulator& e)
{
    // Files are checked in the table's order, and only the first bad one is reported.
    for (const EmulatorFile& f : e.files) {
        if (!usableFile((Cfg.*f.field).str())) {
            warn(QString::fromUtf16(f.fault));
            return false;
        }
    }
    // A blank T-Tune directory is allowed and skips both checks. A set one must differ from the
    // main directory and must hold a program of the same name as the main build's.
    if (e.tuneDir) {
        const QString tDir = (Cfg.*e.tuneDir).str();
        if (!tDir.isEmpty()) {
            if (sameFoundPath(tDir, (Cfg.*e.dir).str())) {
                warn(QStringLiteral("X millennium本体とT-Tune/Ika-Tuneは別ディレクトリに指定してください！"));
                return false;
            }
            if (!usableDir(tDir, 0) || !IsSafePath(tDir + u'\\' + QString::fromLatin1(e.program), PathFile, 0)) {
                warn(QStringLiteral("X millennium T-Tune/Ika-Tune用ﾃﾞｨﾚｸﾄﾘが不正です！"));
                return false;
            }
        }
    }
    return true;
}

// The save directories checked at `at` (of `family` only, for the check
// after a family's screenshot directory), in EmuNo order.
bool checkSaveDirs(SaveDirCheckAt at, int family = -1)
{
    for (const Emulator& e : Emulators()) {
        const EmulatorSaveDir& s = e.save;
        // Skips rows without a save field, rows checked at another point or of another family, and
        // rows whose checkedWhile flag is not 1. For WinX1 that flag is the ika build's, not its
        // use flag.
        if (!s.field || s.at != at || (family >= 0 && e.family != family) || !on(s.checkedWhile))
            continue;
        // This reads the run-time path, so a blank save field is checked as AppPath. The
        // same-directory test comes first so that case gets its own message.
        if (s.sameAsProgramDir && sameFoundPath(*s.path, (Cfg.*e.dir).str())) {
            warn(QString::fromUtf16(s.sameAsProgramDir));
            return false;
        }
        if (!usableDir(*s.path, 1)) {
            warn(QString::fromUtf16(s.fault));
            return false;
        }
    }
    return true;
}

} // namespace

// Trailing backslashes are cut, so "C:\WINDOWS\" becomes "C:\WINDOWS".
QString GetSysDir() { return CutTrailingBackslashes(plat::systemDir()); }
QString GetWinDir() { return CutTrailingBackslashes(plat::windowsDir()); }

void SetDirectories()
{
    // The three entries of each array follow the order 88, FM, X1, and ImagePath and the other
    // path arrays use the same index h.
    const PathText CfgRec::*image[3] = {&CfgRec::ImageDir88, &CfgRec::ImageDirFM, &CfgRec::ImageDirX1};
    const PathText CfgRec::*snap[3] = {&CfgRec::SnapDir88, &CfgRec::SnapDirFM, &CfgRec::SnapDirX1};
    const PathText CfgRec::*pat[3] = {&CfgRec::PatSaveDir88, &CfgRec::PatSaveDirFM, &CfgRec::PatSaveDirX1};
    const PathText CfgRec::*man[3] = {&CfgRec::ManDir88, &CfgRec::ManDirFM, &CfgRec::ManDirX1};
    for (int h = 0; h < 3; ++h)
        ImagePath[size_t(h)] = orAppPath(Cfg.*image[h]);
    for (int h = 0; h < 3; ++h)
        SnapPath[size_t(h)] = orAppPath(Cfg.*snap[h]);
    for (int h = 0; h < 3; ++h)
        PatSavePath[size_t(h)] = orAppPath(Cfg.*pat[h]);
    for (int h = 0; h < 3; ++h)
        ManPath[size_t(h)] = orAppPath(Cfg.*man[h]);
    // Only emulators with a save field get a save path written.
    for (const Emulator& e : Emulators())
        if (e.save.field)
            *e.save.path = orAppPath(Cfg.*e.save.field);
}

// Each test is case-insensitive on the trimmed, dot-resolved path and refuses any path that
// contains TmpDir, SysDir, WinDir or TempDir anywhere. For example, with WinDir "C:\WINDOWS",
// "c:\windows\games" is refused.
bool IsSafePath(const PathArg& path, uint8_t kind, uint8_t uncFlag)
{
    // Location rule, on the path with "." and ".." resolved.
    const QString trimmed = trimBlanks(path.text);
    if (trimmed.isEmpty())
        return false;
    const auto resolved = plat::resolveDots(trimmed);
    if (!resolved)
        return false;
    const QString p = resolved->toUpper();
    // Only a path equal to TmpBootDir skips the location rule, compared untrimmed with case
    // ignored; the UNC and kind tests still apply.
    const bool isTmpBoot = !TmpBootDir.isEmpty() && path.text.toUpper() == TmpBootDir.toUpper();
    if (!isTmpBoot) {
        for (const QString* dir : {&TmpDir, &SysDir, &WinDir, &TempDir})
            if (!dir->isEmpty() && p.contains(dir->toUpper()))
                return false;
    }
    // The UNC test looks at the resolved path.
    if (resolved->startsWith(QStringLiteral("\\\\")) && uncFlag != 1)
        return false;

    // PathExists passes on any entry the plain lookup finds, and otherwise falls through to the
    // directory lookup. PathFile needs the plain lookup to find it, PathDir needs the directory
    // lookup, and PathAny needs neither.
    if (kind == PathExists || kind == PathFile) {
        if (!DirEx(path).isEmpty())
            return true;
        if (kind == PathFile)
            return false;
    }
    if ((kind == PathExists || kind == PathDir) && DirEx(path, vbDirectory).isEmpty())
        return false;
    return true;
}

bool CheckDirectories()
{
    // Image directories.
    for (int h = 0; h < 3; ++h) {
        if (!usableDir(ImagePath[size_t(h)], 0)) {
            warnMachine(h, QStringLiteral("用のｲﾒｰｼﾞﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘが不正です"), ImagePath[size_t(h)],
                        QStringLiteral("ｲﾒｰｼﾞﾌｧｲﾙﾃﾞｨﾚｸﾄﾘが不正"));
            return false;
        }
    }
    // Save directories checked after the image directories.
    if (!checkSaveDirs(SaveDirCheckAt::AfterImageDirs))
        return false;
    // Screenshot directories, each followed by the save directories checked
    // after their family's.
    for (int h = 0; h < 3; ++h) {
        if (!usableDir(SnapPath[size_t(h)], 0)) {
            warnMachine(h, QStringLiteral("用のScreenShot&生成ﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘが不正です"), SnapPath[size_t(h)],
                        QStringLiteral("ScreenShotﾃﾞｨﾚｸﾄﾘが不正"));
            return false;
        }
        // Save directories marked AfterOwnSnapDir (M88's) are checked right after their family's
        // screenshot directory. A bad M88 save directory is therefore reported before any FM or X1
        // screenshot fault.
        if (!checkSaveDirs(SaveDirCheckAt::AfterOwnSnapDir, h))
            return false;
    }
    // Save directories checked after every screenshot directory.
    if (!checkSaveDirs(SaveDirCheckAt::AfterSnapDirs))
        return false;
    // PAT and manual directories: they only have to exist.
    for (int h = 0; h < 3; ++h) {
        if (!dirExists(PatSavePath[size_t(h)])) {
            warnMachine(h, QStringLiteral("用のPATﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘが不正です"), PatSavePath[size_t(h)],
                        QStringLiteral("PAT用ﾃﾞｨﾚｸﾄﾘが不正"));
            return false;
        }
    }
    for (int h = 0; h < 3; ++h) {
        if (!dirExists(ManPath[size_t(h)])) {
            warnMachine(h, QStringLiteral("用のﾏﾆｭｱﾙﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘが不正です"), ManPath[size_t(h)],
                        QStringLiteral("MANUAL用ﾃﾞｨﾚｸﾄﾘが不正"));
            return false;
        }
    }
    // FMPAN disk, when one is set.
    const QString fmPan = Cfg.FmPanFile.str();
    // A blank FMPAN setting is allowed. A set one needs Windows names and must be found by the
    // plain lookup, with no location rule.
    if (!fmPan.isEmpty() && (!plat::hasWindowsNames(fmPan) || DirEx(fmPan).isEmpty())) {
        warn(QStringLiteral("FMPAN.D88ﾌｧｲﾙが不正です！"));
        return false;
    }
    // Emulator programs.
    for (const Emulator& e : Emulators()) {
        // An emulator not in use is skipped together with its beside-program files and T-Tune
        // directory. Its save directory follows its own checkedWhile flag.
        if (!on(e.use))
            continue;
        const QString dir = (Cfg.*e.dir).str();
        // The directory plus a backslash plus the table's program name must be a file. For
        // example, M88Dir "D:\M88" is checked for "D:\M88\M88.EXE". For WinX1 this is winx1.exe
        // even when its ika build is chosen.
        if (!usableDir(dir, 0) || !IsSafePath(dir + u'\\' + QString::fromLatin1(e.program), PathFile, 0)) {
            warn(QString::fromUtf16(e.dirFault));
            return false;
        }
        if (!checkBesideProgram(e))
            return false;
    }
    return true;
}

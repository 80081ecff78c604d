#include "store/pathtext.h"
#include "store/dirs.h"

#include "platform/env.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/filekinds.h"
#include "store/variables.h"

#include <filesystem>
#include <optional>

using plat::trimBlanks;
namespace fs = std::filesystem;

namespace {

QString orAppPath(const PathText& field)
{
    const QString s = field.str();
    return s.isEmpty() ? AppPath : s;
}

// The full path that a directory lookup finds for `path`, or nothing.
std::optional<fs::path> foundPath(const QString& path)
{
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
    warn(HardWareName[size_t(h)] + text + QStringLiteral("\r\n\r\n") + dir + QStringLiteral("\r\n\r\n")
             + QStringLiteral("正しいﾃﾞｨﾚｸﾄﾘを設定し直してください"),
         title);
}

struct SaveDirCheck {
    const QString* path;
    u8 CfgRec::*use;
    const char16_t* message;
};

struct EmulatorCheck {
    u8 CfgRec::*use;
    PathText CfgRec::*dir;
    const char16_t* program;
    const char16_t* message;
};

const EmulatorCheck kEmulators[] = {
    {&CfgRec::P88srUse, &CfgRec::P88srDir, u"\\P88SR.EXE", u"P88SRの実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {&CfgRec::M88Use, &CfgRec::M88Dir, u"\\M88.EXE", u"M88の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {&CfgRec::PC88WinUse, &CfgRec::PC88WinDir, u"\\PC88WIN.EXE", u"PC88Winの実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {&CfgRec::X88kUse, &CfgRec::X88kDir, u"\\X88000.EXE", u"X88000の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {&CfgRec::QUASI88Use, &CfgRec::QUASI88Dir, u"\\QUASI88.EXE", u"QUASI88の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {&CfgRec::J80Use, &CfgRec::J80Dir, u"\\j80.jar", u"j80の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {&CfgRec::Xm7DosUse, &CfgRec::Xm7DosDir, u"\\XM7.EXE", u"XM7 for Dosの実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {&CfgRec::Xm7WinUse, &CfgRec::Xm7WinDir, u"\\XM7.EXE", u"XM7 for Win32(V3.0)の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {&CfgRec::Em7WinUse, &CfgRec::Em7WinDir, u"\\EM7.EXE", u"EM7 for Win32の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {&CfgRec::X1rUse, &CfgRec::X1rDir, u"\\X1R.COM", u"X1EMU RealMode(X1R.COM)の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {&CfgRec::XmilUse, &CfgRec::XmilDir, u"\\Xmillennium.exe", u"X millennium の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {&CfgRec::X1emuUse, &CfgRec::X1emuDir, u"\\X1EMU.EXE", u"X1EMU の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {&CfgRec::WinX1Use, &CfgRec::WinX1Dir, u"\\winx1.exe", u"WinX1 の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
};

struct FileCheck {
    PathText CfgRec::*file;
    const char16_t* message;
};

const FileCheck kJ80Files[] = {
    {&CfgRec::J80RomsFile, u"j80のROMsファイルが不正です！"},
    {&CfgRec::J80FontFile, u"j80のFONTファイルが不正です！"},
    {&CfgRec::J80CrtFile, u"j80のCRTファイルが不正です！"},
    {&CfgRec::J80KeyFile, u"j80のKEYファイルが不正です！"},
};

bool on(u8 CfgRec::*flag) { return Cfg.*flag == 1; }

// The settings keep only paths whose every name Windows can hold (this file
// system may have a directory "a:b" or "games." that Windows has not).
bool usableDir(const QString& path, uint8_t uncFlag)
{
    return plat::hasWindowsNames(path) && IsSafePath(path, PathDir, uncFlag);
}

bool usableFile(const QString& path) { return plat::hasWindowsNames(path) && IsSafePath(path, PathFile, 0); }

bool dirExists(const QString& path) { return plat::hasWindowsNames(path) && !DirEx(path, vbDirectory).isEmpty(); }

// The extra checks of the j80 and X millennium rows, after their program passed.
bool checkEmulatorExtras(const EmulatorCheck& e)
{
    if (e.dir == &CfgRec::J80Dir) {
        for (const FileCheck& f : kJ80Files) {
            if (!usableFile((Cfg.*f.file).str())) {
                warn(QString::fromUtf16(f.message));
                return false;
            }
        }
    }
    if (e.dir == &CfgRec::XmilDir) {
        const QString tDir = Cfg.XmilTDir.str();
        if (!tDir.isEmpty()) {
            if (sameFoundPath(tDir, Cfg.XmilDir.str())) {
                warn(QStringLiteral("X millennium本体とT-Tune/Ika-Tuneは別ディレクトリに指定してください！"));
                return false;
            }
            if (!usableDir(tDir, 0) || !IsSafePath(tDir + QStringLiteral("\\Xmillennium.exe"), PathFile, 0)) {
                warn(QStringLiteral("X millennium T-Tune/Ika-Tune用ﾃﾞｨﾚｸﾄﾘが不正です！"));
                return false;
            }
        }
    }
    return true;
}

} // namespace

QString GetSysDir() { return CutTrailingBackslashes(plat::systemDir()); }
QString GetWinDir() { return CutTrailingBackslashes(plat::windowsDir()); }

void SetDirectories()
{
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
    P88SavePath = orAppPath(Cfg.P88SaveDir);
    M88SavePath = orAppPath(Cfg.M88SaveDir);
    QUASI88SavePath = orAppPath(Cfg.QUASI88SaveDir);
    Xm7DosSavePath = orAppPath(Cfg.Xm7DosSaveDir);
    Xm7WinSavePath = orAppPath(Cfg.Xm7WinSaveDir);
    XmilSavePath = orAppPath(Cfg.XmilSaveDir);
    WinX1SavePath = orAppPath(Cfg.WinX1SaveDir);
}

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
    const bool isTmpBoot = !TmpBootDir.isEmpty() && path.text.toUpper() == TmpBootDir.toUpper();
    if (!isTmpBoot) {
        for (const QString* dir : {&TmpDir, &SysDir, &WinDir, &TempDir})
            if (!dir->isEmpty() && p.contains(dir->toUpper()))
                return false;
    }
    if (resolved->startsWith(QStringLiteral("\\\\")) && uncFlag != 1)
        return false;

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
    // P88SR save directory.
    if (on(&CfgRec::P88srUse) && !usableDir(P88SavePath, 1)) {
        warn(QStringLiteral("P88SR Saveディレクトリが不正です。修正して下さい！"));
        return false;
    }
    // Screenshot directories, with the M88 save directory after the first.
    for (int h = 0; h < 3; ++h) {
        if (!usableDir(SnapPath[size_t(h)], 0)) {
            warnMachine(h, QStringLiteral("用のScreenShot&生成ﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘが不正です"), SnapPath[size_t(h)],
                        QStringLiteral("ScreenShotﾃﾞｨﾚｸﾄﾘが不正"));
            return false;
        }
        if (h == 0 && on(&CfgRec::M88Use)) {
            if (sameFoundPath(M88SavePath, Cfg.M88Dir.str())) {
                warn(QStringLiteral("M88SaveディレクトリとM88実行ディレクトリが同一です。修正して下さい！"));
                return false;
            }
            if (!usableDir(M88SavePath, 1)) {
                warn(QStringLiteral("M88 Saveディレクトリが不正です。修正して下さい！"));
                return false;
            }
        }
    }
    // Further save directories.
    const SaveDirCheck saves[] = {
        {&QUASI88SavePath, &CfgRec::QUASI88Use, u"QUASI88 Saveディレクトリが不正です。修正して下さい！"},
        {&Xm7DosSavePath, &CfgRec::Xm7DosUse, u"XM7dos Saveディレクトリが不正です。修正して下さい！"},
        {&Xm7WinSavePath, &CfgRec::Xm7WinUse, u"XM7Win Saveディレクトリが不正です。修正して下さい！"},
        {&XmilSavePath, &CfgRec::XmilUse, u"Xmillenium Saveディレクトリが不正です。修正して下さい！"},
        {&WinX1SavePath, &CfgRec::WinX1IkaUse, u"WinX1Ika Saveディレクトリが不正です。修正して下さい！"},
    };
    for (const SaveDirCheck& s : saves) {
        if (on(s.use) && !usableDir(*s.path, 1)) {
            warn(QString::fromUtf16(s.message));
            return false;
        }
    }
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
    if (!fmPan.isEmpty() && (!plat::hasWindowsNames(fmPan) || DirEx(fmPan).isEmpty())) {
        warn(QStringLiteral("FMPAN.D88ﾌｧｲﾙが不正です！"));
        return false;
    }
    // Emulator programs.
    for (const EmulatorCheck& e : kEmulators) {
        if (!on(e.use))
            continue;
        const QString dir = (Cfg.*e.dir).str();
        if (!usableDir(dir, 0) || !IsSafePath(dir + QString::fromUtf16(e.program), PathFile, 0)) {
            warn(QString::fromUtf16(e.message));
            return false;
        }
        if (!checkEmulatorExtras(e))
            return false;
    }
    return true;
}

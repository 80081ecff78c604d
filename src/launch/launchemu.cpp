// The per-emulator part of a run, one builder per emulator (the launch table
// names them): the configuration file (or the few keys of the user's own
// file), the split of a multi-disk image, and the command line with the names
// typed into the emulator's menu.
#include "launch/launchinternal.h"

#include "launch/d88.h"
#include "launch/em7winini.h"
#include "launch/j80cfg.h"
#include "launch/launchemulators.h"
#include "launch/m88ini.h"
#include "launch/p88srcfg.h"
#include "launch/pc88winini.h"
#include "launch/q88ini.h"
#include "launch/winx1ini.h"
#include "launch/x1switches.h"
#include "launch/x88kopt.h"
#include "launch/xm7winini.h"
#include "launch/xmilini.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/guardedfileops.h"
#include "store/inikeys.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <string>


namespace fs = std::filesystem;
using plat::trimBlanks;

namespace launch_detail {

namespace {

const QString kQuote = QStringLiteral("\"");

void complain(const QString& text) { ShowMessage(text, plat::MB_OK | plat::MB_ICONEXCLAMATION); }

// A builder's text that may be used; a refused one is reported.
bool usable(const BuiltText& t, const QString& what)
{
    if (t.ok())
        return true;
    complain(QStringLiteral("%1 を作成できませんでした。起動を中止します。\r\n\r\n").arg(what) + t.error);
    return false;
}

// Writes a configuration file: the text and one CR LF, in code page 932.
bool writeConfig(const QString& path, const QString& text)
{
    QString bad;
    const auto bytes = plat::toCp932(text + QStringLiteral("\r\n"), &bad);
    QString error;
    if (!bytes)
        error = plat::cp932ErrorText(bad);
    // The file lives only for the run (the user's own is kept under its
    // backup name), so it is not forced to the disk.
    else if (!plat::replaceFile(path, *bytes, &error, false) && error.isEmpty())
        error = QStringLiteral("書き込みに失敗しました");
    if (error.isEmpty())
        return true;
    complain(QStringLiteral("%1 を書き込めませんでした。起動を中止します。\r\n\r\n").arg(path) + error);
    return false;
}

bool writeKey(const QString& section, const QString& key, const QString& value, const QString& file)
{
    if (WriteIni(section, key, value, file) != 0)
        return true;
    complain(QStringLiteral("%1 の %2 を書き込めませんでした。起動を中止します。").arg(file, key));
    return false;
}

// j80.cfg for a Java VM of this system: its Windows-form paths as native ones.
QString nativeJ80Cfg(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString& line : lines)
        line = plat::convertPathsForNative(line.split(u'\t')).join(u'\t');
    return lines.join(QStringLiteral("\r\n"));
}

QString fileNameOf(const QString& path) { return path.mid(path.lastIndexOf(u'\\') + 1); }

// The configuration file of the emulator's directory that the launch table
// keeps safe across the run.
QString keptIni(const EmuBranch& b)
{
    const LaunchEmulator* e = FindLaunchEmulator(b.emuNo);
    return QString::fromLatin1(e ? IniOf(*e).file : nullptr);
}

// The M88 Flags value with the bit of value 2 set, as the user's file keeps it.
QString m88Flags(const QString& value, bool& change)
{
    bool numeric = false;
    const qlonglong n = value.trimmed().toLongLong(&numeric);
    change = true;
    if (value.size() > 10 || !numeric)
        return QStringLiteral("3");
    if ((n & 2) == 0)
        return QString::number(n + 2);
    change = false;
    return value;
}

// X1R, X millennium and X1EMU take one disk per file: a multi-disk image is
// split, its disks 1 and 2 go to the drives.
bool splitDisks(EmuBranch& b, QString& disk1, QString& disk2)
{
    disk1 = b.bootName;
    disk2 = b.secondName;
    const QString image = JoinPath(BootDir, b.startFile);
    if (!b.secondName.isEmpty() || b.ext != u"D88" || CountD88Disks(image) < 2)
        return true;
    const auto native = plat::toNative(image);
    std::error_code ec;
    if (native)
        b.imageTime = fs::last_write_time(*native, ec);
    QStringList parts;
    // A DOS program gets 8.3 names.
    const bool shortNames = FindEmulator(b.emuNo)->kind == EmuKind::Dos;
    if (!SplitD88(image, BootDir, parts, shortNames ? 1 : 0)) {
        ShowMessage(QStringLiteral("D88の分割に失敗しました"), plat::MB_OK | plat::MB_ICONSTOP);
        return false;
    }
    b.parts = parts;
    // The alias of the image now names nothing the run uses.
    DropOrphanAliases();
    for (const QString& part : parts) {
        EmuBranch::Stamp s;
        if (const auto p = plat::toNative(part)) {
            s.time = fs::last_write_time(*p, ec);
            s.size = fs::file_size(*p, ec);
        }
        b.partStamps.push_back(s);
    }
    disk1 = fileNameOf(parts[0]);
    disk2 = fileNameOf(parts[1]);
    return true;
}

} // namespace

bool BuildP88sr(EmuBranch& b, const QString& prog)
{
    if (Cfg.P88srCfgChk != 1) {
        const QString ini = JoinPath(b.dir, keptIni(b));
        const BuiltText t = MakeP88srCfg(Options88(b.useDefault));
        if (!usable(t, fileNameOf(ini)))
            return false;
        QString line = t.text;
        while (line.startsWith(u' '))
            line.remove(0, 1);
        const LaunchHost& host = GetLaunchHost();
        const int slot = host.p88srSaveSlot ? host.p88srSaveSlot() : -1;
        if (!FmPanInUse() && slot >= 0 && slot <= 9)
            line += QStringLiteral(" -L") + QString::number(slot);
        if (!writeConfig(ini, line))
            return false;
    }
    const QString pan = b.fmpan.isEmpty() || b.ext.toUpper() == u"T88" ? QString() : b.fmpan + u' ';
    b.commandLine = trimBlanks(prog + u' ' + pan + b.bootName + u' ' + b.secondName);
    return true;
}

bool BuildM88(EmuBranch& b, const QString& prog)
{
    const QString ini = JoinPath(b.dir, keptIni(b));
    if (Cfg.M88CfgChk != 1) {
        const EmuOpt88Rec& opt = Options88(b.useDefault);
        const BuiltText t = MakeM88Ini(opt, {b.dir, BootDir});
        if (!usable(t, fileNameOf(ini)) || !writeConfig(ini, t.text))
            return false;
        b.rnd4m88 = opt.M88Val[23];
    } else {
        const QString section = QStringLiteral("M88p2 for Windows");
        QString flags;
        GetIni(section, QStringLiteral("Flags"), QString(), flags, ini);
        bool change = false;
        const QString newFlags = m88Flags(flags, change);
        if ((change && !writeKey(section, QStringLiteral("Flags"), newFlags, ini))
            || !writeKey(section, QStringLiteral("BIOSPath"), b.dir, ini)
            || !writeKey(section, QStringLiteral("Directory"), BootDir, ini))
            return false;
    }
    const bool tape = b.ext.toUpper() == u"T88";
    if (!tape && FmPanInUse()) {
        b.commandLine = prog + u' ' + b.fmpan;
        b.clipName = b.bootName;
    } else if (tape) {
        b.commandLine = prog;
        b.clipName = b.bootName;
    } else {
        b.commandLine = prog + u' ' + b.bootName;
    }
    return true;
}

bool BuildPc88Win(EmuBranch& b, const QString& prog)
{
    if (Cfg.Pc8CfgChk != 1) {
        const QString ini = JoinPath(b.dir, keptIni(b));
        const BuiltText t = MakePc88WinIni(Options88(b.useDefault));
        if (!usable(t, fileNameOf(ini)) || !writeConfig(ini, t.text))
            return false;
    }
    if (FmPanInUse()) {
        b.commandLine = prog + u' ' + b.fmpan;
        b.clipName = b.bootName;
    } else {
        b.commandLine = prog + u' ' + b.bootName;
    }
    return true;
}

bool BuildX88000(EmuBranch& b, const QString& prog)
{
    QString switches;
    if (Cfg.X88CfgChk != 1) {
        const BuiltText t = MakeX88kOpt(Options88(b.useDefault));
        if (!usable(t, QStringLiteral("X88000 の起動オプション")))
            return false;
        switches = t.text;
    }
    if (b.ext.toUpper() == u"D88") {
        b.commandLine = prog + u' ' + switches + u' ' + kQuote + b.bootName + kQuote;
    } else {
        b.commandLine = prog + u' ' + switches;
        b.clipName = b.bootName;
    }
    return true;
}

bool BuildQuasi88(EmuBranch& b, const QString& prog)
{
    const QString inBoot = JoinPath(BootDir, QStringLiteral("QUASI88.INI"));
    if (Cfg.Q88CfgChk != 1) {
        const BuiltText t = MakeQ88Ini(Options88(b.useDefault), {Cfg.Q88AllScr});
        if (!usable(t, QStringLiteral("QUASI88.INI")))
            return false;
        b.bootCfgPath = inBoot;
        if (!writeConfig(inBoot, t.text))
            return false;
    } else {
        const QString own = JoinPath(b.dir, QStringLiteral("QUASI88.INI"));
        if (!DirEx(own).isEmpty()) {
            b.bootCfgPath = inBoot;
            if (!CopyFiles(own, inBoot, 0)) {
                complain(QStringLiteral("%1 を %2 にコピーできませんでした。起動を中止します。").arg(own, inBoot));
                return false;
            }
        }
    }
    QString line = prog;
    if (Cfg.Q88AllScr == 1)
        line += QStringLiteral(" -dga");
    if (Cfg.Q88CompatRomUse == 1)
        line += QStringLiteral(" -compatrom ") + ProgramWord(JoinPath(b.dir, QStringLiteral("PC88.ROM")));
    line += QStringLiteral(" -romdir ") + kQuote + b.dir + kQuote + QStringLiteral(" -diskdir ") + kQuote + BootDir
            + kQuote;
    if (FmPanInUse()) {
        line += u' ' + kQuote + b.fmpan + kQuote;
        b.clipName = b.bootName;
    } else {
        line += u' ' + kQuote + b.bootName + kQuote;
    }
    b.commandLine = line;
    return true;
}

bool BuildJ80(EmuBranch& b, const QString&)
{
    const EmuOpt88Rec& opt = Options88(b.useDefault);
    const QString vm = JavaVm();
    const BuiltText cfg = MakeJ80Cfg(opt, J80CfgContext::fromCfg(Cfg, BootDir));
    const BuiltText switches = MakeJ80Opt(opt);
    if (!usable(cfg, QStringLiteral("j80.cfg")) || !usable(switches, QStringLiteral("j80 の起動オプション")))
        return false;
    // A Java VM of this system reads native paths.
    const bool native = plat::resolveProgram(vm, BootDir).kind == plat::ProgramKind::Native;
    b.bootCfgPath = JoinPath(BootDir, QStringLiteral("j80.cfg"));
    if (!writeConfig(b.bootCfgPath, native ? nativeJ80Cfg(cfg.text) : cfg.text))
        return false;
    b.commandLine = trimBlanks(ProgramWord(vm) + QStringLiteral(" -jar ")
                               + ProgramWord(JoinPath(b.dir, EmulatorProgramName(b.emuNo))) + QStringLiteral(" j80.cfg ")
                               + switches.text);
    return true;
}

bool BuildXm7Dos(EmuBranch& b, const QString& prog)
{
    // No configuration and no switches, whatever the keep flag says.
    b.commandLine = trimBlanks(prog + u' ' + b.bootName + u' ' + b.secondName);
    return true;
}

bool BuildXm7Win(EmuBranch& b, const QString& prog)
{
    if (Cfg.Xm7WinCfgChk != 1) {
        const QString ini = JoinPath(b.dir, keptIni(b));
        const BuiltText t = MakeXm7WinIni(OptionsFM(b.useDefault));
        if (!usable(t, fileNameOf(ini)) || !writeConfig(ini, t.text))
            return false;
    }
    b.commandLine = trimBlanks(prog + u' ' + b.bootName + u' ' + b.secondName);
    return true;
}

bool BuildEm7(EmuBranch& b, const QString& prog)
{
    if (Cfg.Em7WinCfgChk != 1) {
        const QString ini = JoinPath(b.dir, keptIni(b));
        const BuiltText t = MakeEm7WinIni(OptionsFM(b.useDefault));
        if (!usable(t, fileNameOf(ini)) || !writeConfig(ini, t.text))
            return false;
    }
    b.commandLine = prog + u' ' + b.bootName;
    return true;
}

bool BuildX1r(EmuBranch& b, const QString& prog)
{
    QString disk1, disk2;
    if (!splitDisks(b, disk1, disk2))
        return false;
    QString switches;
    if (Cfg.X1rCfgChk != 1) {
        const BuiltText t = MakeX1rOpt(OptionsX1(b.useDefault));
        if (!usable(t, QStringLiteral("X1R の起動オプション")))
            return false;
        switches = t.text;
    }
    b.commandLine = trimBlanks(prog + u' ' + switches + u' ' + disk1 + u' ' + disk2);
    return true;
}

bool BuildXmil(EmuBranch& b, const QString& prog)
{
    QString disk1, disk2;
    if (!splitDisks(b, disk1, disk2))
        return false;
    const QString ini = JoinPath(b.dir, keptIni(b));
    const QString snap = CutTrailingBackslashes(SnapPath[b.hardWare]);
    if (Cfg.XmilCfgChk != 1) {
        const BuiltText t = MakeXmilIni(OptionsX1(b.useDefault), {b.tuneBuild, snap});
        if (!usable(t, fileNameOf(ini)) || !writeConfig(ini, t.text))
            return false;
    } else {
        const QString section = QStringLiteral("Xmillennium");
        if (!writeKey(section, QStringLiteral("StartDir"), QString(), ini)
            || !writeKey(section, QStringLiteral("bmap_Dir"), SnapPath[b.hardWare], ini))
            return false;
    }
    b.commandLine = prog;
    b.clipName = disk1;
    b.tapeOrSecond = disk2;
    return true;
}

bool BuildX1emu(EmuBranch& b, const QString& prog)
{
    QString disk1, disk2;
    if (!splitDisks(b, disk1, disk2))
        return false;
    QString switches;
    if (Cfg.X1emuCfgChk != 1) {
        const BuiltText t = MakeX1emuOpt(OptionsX1(b.useDefault));
        if (!usable(t, QStringLiteral("X1EMU の起動オプション")))
            return false;
        switches = t.text;
    }
    b.commandLine = trimBlanks(prog + u' ' + switches + u' ' + disk1 + u' ' + disk2);
    return true;
}

bool BuildWinX1(EmuBranch& b, const QString& prog)
{
    const QString ini = JoinPath(b.dir, keptIni(b));
    if (Cfg.WinX1CfgChk != 1) {
        const BuiltText t = MakeWinX1Ini(OptionsX1(b.useDefault), {BootDir});
        if (!usable(t, fileNameOf(ini)) || !writeConfig(ini, t.text))
            return false;
    } else if (!writeKey(QStringLiteral("WinX1"), QStringLiteral("StartDir"), BootDir, ini)) {
        return false;
    }
    b.commandLine = prog;
    b.clipName = b.startFile;
    b.tapeOrSecond = b.secondName;
    return true;
}

bool BuildEmuCommand(EmuBranch& b)
{
    const LaunchEmulator* e = FindLaunchEmulator(b.emuNo);
    return e && e->build(b, ProgramWord(EmuProgram(b.emuNo, b.dir)));
}

} // namespace launch_detail

// The per-emulator part of a run: the configuration file (or the few keys of
// the user's own file), the side files beside the image, the split of a
// multi-disk image, and the command line with the names typed into the
// emulator's menu.
#include "launch/launchinternal.h"

#include "launch/d88.h"
#include "launch/em7winini.h"
#include "launch/j80cfg.h"
#include "launch/m88ini.h"
#include "launch/p88srcfg.h"
#include "launch/pc88winini.h"
#include "launch/q88ini.h"
#include "launch/sidefiles.h"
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
#include "store/clsLst.h"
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

const EmuOpt88Rec& options88(u8 useDefault)
{
    if (useDefault == 1)
        return Cfg.DefEmuOpt88;
    Lst.GetEmuOpt88();
    return CurEmuOpt88;
}

const EmuOptFMRec& optionsFM(u8 useDefault)
{
    if (useDefault == 1)
        return Cfg.DefEmuOptFM;
    Lst.GetEmuOptFM();
    return CurEmuOptFM;
}

const EmuOptX1Rec& optionsX1(u8 useDefault)
{
    if (useDefault == 1)
        return Cfg.DefEmuOptX1;
    Lst.GetEmuOptX1();
    return CurEmuOptX1;
}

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

bool p88sr(EmuBranch& b, const QString& prog)
{
    if (Cfg.P88srCfgChk != 1) {
        const BuiltText t = MakeP88srCfg(options88(b.useDefault));
        if (!usable(t, QStringLiteral("P88SR.CFG")))
            return false;
        QString line = t.text;
        while (line.startsWith(u' '))
            line.remove(0, 1);
        const LaunchHost& host = GetLaunchHost();
        const int slot = host.p88srSaveSlot ? host.p88srSaveSlot() : -1;
        if (!FmPanInUse() && slot >= 0 && slot <= 9)
            line += QStringLiteral(" -L") + QString::number(slot);
        if (!writeConfig(JoinPath(b.dir, QStringLiteral("P88SR.CFG")), line))
            return false;
    }
    const QString pan = b.fmpan.isEmpty() || b.ext.toUpper() == u"T88" ? QString() : b.fmpan + u' ';
    b.commandLine = trimBlanks(prog + u' ' + pan + b.bootName + u' ' + b.secondName);
    return true;
}

bool m88(EmuBranch& b, const QString& prog)
{
    const QString ini = JoinPath(b.dir, QStringLiteral("M88.INI"));
    if (Cfg.M88CfgChk != 1) {
        const EmuOpt88Rec& opt = options88(b.useDefault);
        const BuiltText t = MakeM88Ini(opt, {b.dir, BootDir});
        if (!usable(t, QStringLiteral("M88.INI")) || !writeConfig(ini, t.text))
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

bool pc88win(EmuBranch& b, const QString& prog)
{
    if (Cfg.Pc8CfgChk != 1) {
        const BuiltText t = MakePc88WinIni(options88(b.useDefault));
        if (!usable(t, QStringLiteral("PC88WIN.INI")) || !writeConfig(JoinPath(b.dir, QStringLiteral("PC88WIN.INI")), t.text))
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

bool x88000(EmuBranch& b, const QString& prog)
{
    QString switches;
    if (Cfg.X88CfgChk != 1) {
        const BuiltText t = MakeX88kOpt(options88(b.useDefault));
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

bool quasi88(EmuBranch& b, const QString& prog)
{
    const QString inBoot = JoinPath(BootDir, QStringLiteral("QUASI88.INI"));
    if (Cfg.Q88CfgChk != 1) {
        const BuiltText t = MakeQ88Ini(options88(b.useDefault), {Cfg.Q88AllScr});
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

bool j80(EmuBranch& b)
{
    const EmuOpt88Rec& opt = options88(b.useDefault);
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
                               + ProgramWord(JoinPath(b.dir, EmulatorProgramName(EmuJ80))) + QStringLiteral(" j80.cfg ")
                               + switches.text);
    return true;
}

bool xm7dos(EmuBranch& b, const QString& prog)
{
    // No configuration and no switches, whatever the keep flag says.
    b.romsCopied = true;
    CopyFm7Roms(b.hardWare, b.emuNo);
    b.commandLine = trimBlanks(prog + u' ' + b.bootName + u' ' + b.secondName);
    return true;
}

bool xm7win(EmuBranch& b, const QString& prog)
{
    if (Cfg.Xm7WinCfgChk != 1) {
        const BuiltText t = MakeXm7WinIni(optionsFM(b.useDefault));
        if (!usable(t, QStringLiteral("XM7.INI")) || !writeConfig(JoinPath(b.dir, QStringLiteral("XM7.INI")), t.text))
            return false;
    }
    b.commandLine = trimBlanks(prog + u' ' + b.bootName + u' ' + b.secondName);
    return true;
}

bool em7(EmuBranch& b, const QString& prog)
{
    if (Cfg.Em7WinCfgChk != 1) {
        const BuiltText t = MakeEm7WinIni(optionsFM(b.useDefault));
        if (!usable(t, QStringLiteral("EM7.INI")) || !writeConfig(JoinPath(b.dir, QStringLiteral("EM7.INI")), t.text))
            return false;
    }
    b.commandLine = prog + u' ' + b.bootName;
    return true;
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

bool x1r(EmuBranch& b, const QString& prog)
{
    QString disk1, disk2;
    if (!splitDisks(b, disk1, disk2))
        return false;
    QString switches;
    if (Cfg.X1rCfgChk != 1) {
        const BuiltText t = MakeX1rOpt(optionsX1(b.useDefault));
        if (!usable(t, QStringLiteral("X1R の起動オプション")))
            return false;
        switches = t.text;
    }
    b.commandLine = trimBlanks(prog + u' ' + switches + u' ' + disk1 + u' ' + disk2);
    return true;
}

bool xmil(EmuBranch& b, const QString& prog)
{
    QString disk1, disk2;
    if (!splitDisks(b, disk1, disk2))
        return false;
    const QString ini = JoinPath(b.dir, QStringLiteral("Xmillennium.ini"));
    const QString snap = CutTrailingBackslashes(SnapPath[b.hardWare]);
    if (Cfg.XmilCfgChk != 1) {
        const BuiltText t = MakeXmilIni(optionsX1(b.useDefault), {b.tuneBuild, snap});
        if (!usable(t, QStringLiteral("Xmillennium.ini")) || !writeConfig(ini, t.text))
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

bool x1emu(EmuBranch& b, const QString& prog)
{
    QString disk1, disk2;
    if (!splitDisks(b, disk1, disk2))
        return false;
    QString switches;
    if (Cfg.X1emuCfgChk != 1) {
        const BuiltText t = MakeX1emuOpt(optionsX1(b.useDefault));
        if (!usable(t, QStringLiteral("X1EMU の起動オプション")))
            return false;
        switches = t.text;
    }
    b.dos4gwCopied = true;
    CopyDos4gw(b.hardWare, b.emuNo);
    b.commandLine = trimBlanks(prog + u' ' + switches + u' ' + disk1 + u' ' + disk2);
    return true;
}

bool winx1(EmuBranch& b, const QString& prog)
{
    const QString ini = JoinPath(b.dir, Cfg.WinX1IkaUse == 1 ? QStringLiteral("WinX1_ika.ini") : QStringLiteral("winx1.ini"));
    if (Cfg.WinX1CfgChk != 1) {
        const BuiltText t = MakeWinX1Ini(optionsX1(b.useDefault), {BootDir});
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

} // namespace

bool BuildEmuCommand(EmuBranch& b)
{
    const QString prog = ProgramWord(EmuProgram(b.emuNo, b.dir));
    switch (b.emuNo) {
    case EmuP88sr: return p88sr(b, prog);
    case EmuM88: return m88(b, prog);
    case EmuPc88Win: return pc88win(b, prog);
    case EmuX88000: return x88000(b, prog);
    case EmuQuasi88: return quasi88(b, prog);
    case EmuJ80: return j80(b);
    case EmuXm7Dos: return xm7dos(b, prog);
    case EmuXm7Win: return xm7win(b, prog);
    case EmuEm7: return em7(b, prog);
    case EmuX1r: return x1r(b, prog);
    case EmuXmil: return xmil(b, prog);
    case EmuX1emu: return x1emu(b, prog);
    case EmuWinX1: return winx1(b, prog);
    default: return false;
    }
}

} // namespace launch_detail

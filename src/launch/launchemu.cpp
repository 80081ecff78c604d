// The per-emulator part of a run, one builder per emulator (the launch table
// names them): the configuration file (or the few keys of the user's own
// file), the split of a multi-disk image, and the command line with the names
// typed into the emulator's menu. Whether the user keeps their own
// configuration is the row's flag; the file written whole from the options
// and the switches from them go through the steps the builders share, with
// what the row names for them (the texts and keys next to each builder).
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

// The row of the launch table that named the builder of the run.
const LaunchEmulator& rowOf(const EmuBranch& b) { return *FindLaunchEmulator(b.emuNo); }

// The configuration file of the emulator's directory (the row's `ini`, which
// the launch table keeps safe across the run): written whole from the
// options, or, when the user keeps their own, only the row's few keys set
// in the user's file.
bool writeDirConfig(const EmuBranch& b)
{
    const LaunchEmulator& e = rowOf(b);
    const QString ini = JoinPath(b.dir, QString::fromLatin1(IniOf(e).file));
    if (KeepsOwnConfig(b))
        return !e.ownConfigKeys || e.ownConfigKeys(b, ini);
    const BuiltText t = e.wholeConfig(b);
    return usable(t, fileNameOf(ini)) && writeConfig(ini, t.text);
}

// The switches of the run's emulator, as a message names them.
QString switchesWhat(const EmuBranch& b) { return EmulatorName(b.emuNo) + QStringLiteral(" の起動オプション"); }

// The switches from the options (the row's `optionSwitches`), none when the
// user keeps their own configuration.
bool optionSwitches(const EmuBranch& b, QString& switches)
{
    switches.clear();
    if (KeepsOwnConfig(b))
        return true;
    const BuiltText t = rowOf(b).optionSwitches(b);
    if (!usable(t, switchesWhat(b)))
        return false;
    switches = t.text;
    return true;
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

BuiltText P88srConfig(const EmuBranch& b)
{
    BuiltText t = MakeP88srCfg(Options88(b.useDefault));
    if (!t.ok())
        return t;
    QString& line = t.text;
    while (line.startsWith(u' '))
        line.remove(0, 1);
    const LaunchHost& host = GetLaunchHost();
    const int slot = host.p88srSaveSlot ? host.p88srSaveSlot() : -1;
    if (!FmPanInUse() && slot >= 0 && slot <= 9)
        line += QStringLiteral(" -L") + QString::number(slot);
    return t;
}

bool BuildP88sr(EmuBranch& b, const QString& prog)
{
    if (!writeDirConfig(b))
        return false;
    const QString pan = b.fmpan.isEmpty() || b.ext.toUpper() == u"T88" ? QString() : b.fmpan + u' ';
    b.commandLine = trimBlanks(prog + u' ' + pan + b.bootName + u' ' + b.secondName);
    return true;
}

BuiltText M88Config(const EmuBranch& b) { return MakeM88Ini(Options88(b.useDefault), {b.dir, BootDir}); }

bool M88OwnConfigKeys(const EmuBranch& b, const QString& ini)
{
    const QString section = QStringLiteral("M88p2 for Windows");
    QString flags;
    GetIni(section, QStringLiteral("Flags"), QString(), flags, ini);
    bool change = false;
    const QString newFlags = m88Flags(flags, change);
    return (!change || writeKey(section, QStringLiteral("Flags"), newFlags, ini))
           && writeKey(section, QStringLiteral("BIOSPath"), b.dir, ini)
           && writeKey(section, QStringLiteral("Directory"), BootDir, ini);
}

bool BuildM88(EmuBranch& b, const QString& prog)
{
    if (!writeDirConfig(b))
        return false;
    // RND4M88 as the options ask, when the run writes M88's file.
    if (!KeepsOwnConfig(b))
        b.rnd4m88 = Options88(b.useDefault).M88Val[23];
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

BuiltText Pc88WinConfig(const EmuBranch& b) { return MakePc88WinIni(Options88(b.useDefault)); }

bool BuildPc88Win(EmuBranch& b, const QString& prog)
{
    if (!writeDirConfig(b))
        return false;
    if (FmPanInUse()) {
        b.commandLine = prog + u' ' + b.fmpan;
        b.clipName = b.bootName;
    } else {
        b.commandLine = prog + u' ' + b.bootName;
    }
    return true;
}

BuiltText X88000Switches(const EmuBranch& b) { return MakeX88kOpt(Options88(b.useDefault)); }

bool BuildX88000(EmuBranch& b, const QString& prog)
{
    QString switches;
    if (!optionSwitches(b, switches))
        return false;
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
    if (!KeepsOwnConfig(b)) {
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
    // The configuration and the switches from the options, whatever the keep
    // flag says.
    const EmuOpt88Rec& opt = Options88(b.useDefault);
    const QString vm = JavaVm();
    const BuiltText cfg = MakeJ80Cfg(opt, J80CfgContext::fromCfg(Cfg, BootDir));
    const BuiltText switches = MakeJ80Opt(opt);
    if (!usable(cfg, QStringLiteral("j80.cfg")) || !usable(switches, switchesWhat(b)))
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

BuiltText Xm7WinConfig(const EmuBranch& b) { return MakeXm7WinIni(OptionsFM(b.useDefault)); }

bool BuildXm7Win(EmuBranch& b, const QString& prog)
{
    if (!writeDirConfig(b))
        return false;
    b.commandLine = trimBlanks(prog + u' ' + b.bootName + u' ' + b.secondName);
    return true;
}

BuiltText Em7Config(const EmuBranch& b) { return MakeEm7WinIni(OptionsFM(b.useDefault)); }

bool BuildEm7(EmuBranch& b, const QString& prog)
{
    if (!writeDirConfig(b))
        return false;
    b.commandLine = prog + u' ' + b.bootName;
    return true;
}

BuiltText X1rSwitches(const EmuBranch& b) { return MakeX1rOpt(OptionsX1(b.useDefault)); }

bool BuildX1r(EmuBranch& b, const QString& prog)
{
    QString disk1, disk2, switches;
    if (!splitDisks(b, disk1, disk2) || !optionSwitches(b, switches))
        return false;
    b.commandLine = trimBlanks(prog + u' ' + switches + u' ' + disk1 + u' ' + disk2);
    return true;
}

BuiltText XmilConfig(const EmuBranch& b)
{
    return MakeXmilIni(OptionsX1(b.useDefault), {b.tuneBuild, CutTrailingBackslashes(SnapPath[b.hardWare])});
}

bool XmilOwnConfigKeys(const EmuBranch& b, const QString& ini)
{
    const QString section = QStringLiteral("Xmillennium");
    return writeKey(section, QStringLiteral("StartDir"), QString(), ini)
           && writeKey(section, QStringLiteral("bmap_Dir"), SnapPath[b.hardWare], ini);
}

bool BuildXmil(EmuBranch& b, const QString& prog)
{
    QString disk1, disk2;
    if (!splitDisks(b, disk1, disk2) || !writeDirConfig(b))
        return false;
    b.commandLine = prog;
    b.clipName = disk1;
    b.tapeOrSecond = disk2;
    return true;
}

BuiltText X1emuSwitches(const EmuBranch& b) { return MakeX1emuOpt(OptionsX1(b.useDefault)); }

bool BuildX1emu(EmuBranch& b, const QString& prog)
{
    QString disk1, disk2, switches;
    if (!splitDisks(b, disk1, disk2) || !optionSwitches(b, switches))
        return false;
    b.commandLine = trimBlanks(prog + u' ' + switches + u' ' + disk1 + u' ' + disk2);
    return true;
}

BuiltText WinX1Config(const EmuBranch& b) { return MakeWinX1Ini(OptionsX1(b.useDefault), {BootDir}); }

bool WinX1OwnConfigKeys(const EmuBranch&, const QString& ini)
{
    return writeKey(QStringLiteral("WinX1"), QStringLiteral("StartDir"), BootDir, ini);
}

bool BuildWinX1(EmuBranch& b, const QString& prog)
{
    if (!writeDirConfig(b))
        return false;
    b.commandLine = prog;
    b.clipName = b.startFile;
    b.tapeOrSecond = b.secondName;
    return true;
}

bool BuildEmuCommand(EmuBranch& b)
{
    const LaunchEmulator* e = FindLaunchEmulator(b.emuNo);
    if (!e) {
        ShowCannotStart(b.emuNo, QStringLiteral("このエミュレータの起動の仕方が登録されていません。"));
        return false;
    }
    return e->build(b, ProgramWord(EmuProgram(b.emuNo, b.dir)));
}

} // namespace launch_detail

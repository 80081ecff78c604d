/*
 * Holds one constant row per emulator and looks rows up by emulator number. A run's builder,
 * configuration file names, keep flag, option switches, menu keys and full-screen keys all come
 * from that row. KeepsOwnConfig reads the row's member pointer on the global Cfg, and IniOf picks
 * the WinX1 ika file when Cfg asks for it. The two ROMEO predicates read the run's options through
 * Options88 and OptionsX1, so for non-default options they load the current title's options into
 * the shared records.
 */
#include "launch/launchemulators.h"

#include "store/emulators.h"
#include "store/variables.h"

namespace launch_detail {

namespace {

using C = CfgRec;

// Files that must sit beside the image for a run: the XM7 for DOS row lists the ROMs, and the
// X1EMU row lists the DOS extender.
constexpr const char* kFm7Roms[] = {"FBASIC30.ROM", "BOOT_BAS.ROM", "BOOT_DOS.ROM", "SUBSYS_C.ROM", "KANJI.ROM"};
constexpr const char* kDos4gw[] = {"DOS4GW.EXE"};

// M88 drives ROMEO when it is on, or when it is left alone (0) and the FM98
// module, which drives it too, is on.
bool m88RomeoInUse(u8 useDefault)
{
    // Only a value of 1 turns ROMEO on by itself. A value of 0 defers to M88Module[7], and any
    // other value turns it off: 0 with module 1 gives true, 2 gives false.
    const EmuOpt88Rec& opt = Options88(useDefault);
    const u8 romeo = opt.M88Val[24];
    return romeo == 1 || (romeo == 0 && opt.M88Module[7] == 1);
}

// X millennium drives ROMEO when it is on, and always in its T-Tune build.
bool xmilRomeoInUse(u8 useDefault) { return OptionsX1(useDefault).XmilVal[25] == 1 || Cfg.XmilTUse == 1; }

// Fields left out of a row are value-initialized: null pointers, empty spans, false, and
// FmPanKeys::Ignored as the first enumerator. Within imageKeys, the first entry whose extension
// fits wins, so a specific extension such as "TAP" must come before the catch-all "".
constexpr LaunchEmulator kRows[] = {
    {.emuNo = EmuP88sr,
     .build = BuildP88sr,
     .ini = {"P88SR.CFG", "P88SR.ORG"},
     .ownConfig = &C::P88srCfgChk,
     .wholeConfig = P88srConfig,
     .saveStates = {&P88SavePath, "%1.SV%2", true},
     .takesPat = true},
    {.emuNo = EmuM88,
     .build = BuildM88,
     .ini = {"M88.INI", "M88.ORG"},
     .ownConfig = &C::M88CfgChk,
     .wholeConfig = M88Config,
     .ownConfigKeys = M88OwnConfigKeys,
     .romeoInUse = m88RomeoInUse,
     .saveStates = {&M88SavePath, "%1_%2.S88", false},
     .takesPat = true,
     .m88Plugins = true,
     .imageKeys = {{{"D88", "%DC^V%O"}, {"T88", "%TT^V%O"}}},
     .fmpanKeys = FmPanKeys::WaitFirst,
     .fullScreen = &C::M88AllScr,
     .fullScreenKeys = "%{ENTER}",
     .fullScreenKeysRnd4m88 = "%F",
     .rnd4m88Program = "RND4M88.EXE"},
    {.emuNo = EmuPc88Win,
     .build = BuildPc88Win,
     .ini = {"PC88WIN.INI", "PC88WIN.ORG"},
     .ownConfig = &C::Pc8CfgChk,
     .wholeConfig = Pc88WinConfig,
     .imageKeys = {{{"", "%D{ENTER}{ENTER}^V%O"}}},
     .fmpanKeys = FmPanKeys::Only},
    {.emuNo = EmuX88000,
     .build = BuildX88000,
     .ownConfig = &C::X88CfgChk,
     .optionSwitches = X88000Switches,
     .imageKeys = {{{"T88", "%ITO^V%O{ENTER}"}, {"CMT", "%ITO^V%O{ENTER}"}, {"N80", "%IM^V%O"}}},
     .fullScreen = &C::X88AllScr,
     .fullScreenKeys = "%{ENTER}"},
    {.emuNo = EmuQuasi88, .build = BuildQuasi88, .ownConfig = &C::Q88CfgChk},
    // j80 and XM7 for DOS: their keep flags (J80CfgChk, Xm7DosCfgChk) are
    // stored, but no run reads them.
    {.emuNo = EmuJ80, .build = BuildJ80},
    {.emuNo = EmuXm7Dos, .build = BuildXm7Dos, .dirFiles = kFm7Roms},
    {.emuNo = EmuXm7Win,
     .build = BuildXm7Win,
     .ini = {"XM7.INI", "XM7.ORG"},
     .ownConfig = &C::Xm7WinCfgChk,
     .wholeConfig = Xm7WinConfig,
     .fullScreen = &C::Xm7WinAllScr,
     .fullScreenKeys = "%{ENTER}"},
    {.emuNo = EmuEm7,
     .build = BuildEm7,
     .ini = {"EM7.INI", "EM7.ORG"},
     .ownConfig = &C::Em7WinCfgChk,
     .wholeConfig = Em7Config},
    {.emuNo = EmuX1r, .build = BuildX1r, .ownConfig = &C::X1rCfgChk, .optionSwitches = X1rSwitches},
    {.emuNo = EmuXmil,
     .build = BuildXmil,
     .ini = {"Xmillennium.ini", "Xmillennium.org"},
     .ownConfig = &C::XmilCfgChk,
     .wholeConfig = XmilConfig,
     .ownConfigKeys = XmilOwnConfigKeys,
     .romeoInUse = xmilRomeoInUse,
     .imageKeys = {{{"TAP", "{F10}CO^V%O"}, {"", "{F10}0O^V%O"}}},
     .secondImageKeys = "{F10}1O^V%O",
     .fullScreen = &C::XmilAllScr,
     .fullScreenKeys = "{F10}SF"},
    {.emuNo = EmuX1emu,
     .build = BuildX1emu,
     .ownConfig = &C::X1emuCfgChk,
     .optionSwitches = X1emuSwitches,
     .dirFiles = kDos4gw},
    {.emuNo = EmuWinX1,
     .build = BuildWinX1,
     .ini = {"winx1.ini", "winx1.org"},
     .ikaIni = {"WinX1_ika.ini", "WinX1_ika.org"},
     .ownConfig = &C::WinX1CfgChk,
     .wholeConfig = WinX1Config,
     .ownConfigKeys = WinX1OwnConfigKeys,
     .imageKeys = {{{"", "%FB^V%O"}}},
     .fullScreen = &C::WinX1AllScr,
     .fullScreenKeys = "%{ENTER}"},
};

} // namespace

// A view over the whole constant array, valid for the program's lifetime.
std::span<const LaunchEmulator> LaunchEmulators() { return kRows; }

// Linear scan that returns the first row with a matching number, so a duplicate number would hide
// the later row. Callers that dereference the result need a row for that number.
const LaunchEmulator* FindLaunchEmulator(int emuNo)
{
    for (const LaunchEmulator& e : kRows)
        if (e.emuNo == emuNo)
            return &e;
    return nullptr;
}

// Only a row with an ikaIni file, which is only WinX1's here, can switch. For other rows the
// result is `ini`, whose file may be null.
EmuIni IniOf(const LaunchEmulator& e) { return e.ikaIni.file && Cfg.WinX1IkaUse == 1 ? e.ikaIni : e.ini; }

// Counts only a value of exactly 1, so 2 gives false. It is also false for a number with no row or
// a row with no ownConfig flag.
bool KeepsOwnConfig(const EmuBranch& b)
{
    const LaunchEmulator* e = FindLaunchEmulator(b.emuNo);
    return e && e->ownConfig && Cfg.*e->ownConfig == 1;
}

} // namespace launch_detail

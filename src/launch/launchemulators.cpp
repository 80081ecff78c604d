#include "launch/launchemulators.h"

#include "store/emulators.h"
#include "store/variables.h"

namespace launch_detail {

namespace {

using C = CfgRec;

constexpr const char* kFm7Roms[] = {"FBASIC30.ROM", "BOOT_BAS.ROM", "BOOT_DOS.ROM", "SUBSYS_C.ROM", "KANJI.ROM"};
constexpr const char* kDos4gw[] = {"DOS4GW.EXE"};

// M88 drives ROMEO when it is on, or when it is left alone (0) and the FM98
// module, which drives it too, is on.
bool m88RomeoInUse(u8 useDefault)
{
    const EmuOpt88Rec& opt = Options88(useDefault);
    const u8 romeo = opt.M88Val[24];
    return romeo == 1 || (romeo == 0 && opt.M88Module[7] == 1);
}

// X millennium drives ROMEO when it is on, and always in its T-Tune build.
bool xmilRomeoInUse(u8 useDefault) { return OptionsX1(useDefault).XmilVal[25] == 1 || Cfg.XmilTUse == 1; }

constexpr LaunchEmulator kRows[] = {
    {.emuNo = EmuP88sr,
     .build = BuildP88sr,
     .ini = {"P88SR.CFG", "P88SR.ORG"},
     .saveStates = {&P88SavePath, "%1.SV%2", true},
     .takesPat = true},
    {.emuNo = EmuM88,
     .build = BuildM88,
     .ini = {"M88.INI", "M88.ORG"},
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
     .imageKeys = {{{"", "%D{ENTER}{ENTER}^V%O"}}},
     .fmpanKeys = FmPanKeys::Only},
    {.emuNo = EmuX88000,
     .build = BuildX88000,
     .imageKeys = {{{"T88", "%ITO^V%O{ENTER}"}, {"CMT", "%ITO^V%O{ENTER}"}, {"N80", "%IM^V%O"}}},
     .fullScreen = &C::X88AllScr,
     .fullScreenKeys = "%{ENTER}"},
    {.emuNo = EmuQuasi88, .build = BuildQuasi88},
    {.emuNo = EmuJ80, .build = BuildJ80},
    {.emuNo = EmuXm7Dos, .build = BuildXm7Dos, .dirFiles = kFm7Roms},
    {.emuNo = EmuXm7Win,
     .build = BuildXm7Win,
     .ini = {"XM7.INI", "XM7.ORG"},
     .fullScreen = &C::Xm7WinAllScr,
     .fullScreenKeys = "%{ENTER}"},
    {.emuNo = EmuEm7, .build = BuildEm7, .ini = {"EM7.INI", "EM7.ORG"}},
    {.emuNo = EmuX1r, .build = BuildX1r},
    {.emuNo = EmuXmil,
     .build = BuildXmil,
     .ini = {"Xmillennium.ini", "Xmillennium.org"},
     .romeoInUse = xmilRomeoInUse,
     .imageKeys = {{{"TAP", "{F10}CO^V%O"}, {"", "{F10}0O^V%O"}}},
     .secondImageKeys = "{F10}1O^V%O",
     .fullScreen = &C::XmilAllScr,
     .fullScreenKeys = "{F10}SF"},
    {.emuNo = EmuX1emu, .build = BuildX1emu, .dirFiles = kDos4gw},
    {.emuNo = EmuWinX1,
     .build = BuildWinX1,
     .ini = {"winx1.ini", "winx1.org"},
     .ikaIni = {"WinX1_ika.ini", "WinX1_ika.org"},
     .imageKeys = {{{"", "%FB^V%O"}}},
     .fullScreen = &C::WinX1AllScr,
     .fullScreenKeys = "%{ENTER}"},
};

} // namespace

std::span<const LaunchEmulator> LaunchEmulators() { return kRows; }

const LaunchEmulator* FindLaunchEmulator(int emuNo)
{
    for (const LaunchEmulator& e : kRows)
        if (e.emuNo == emuNo)
            return &e;
    return nullptr;
}

EmuIni IniOf(const LaunchEmulator& e) { return e.ikaIni.file && Cfg.WinX1IkaUse == 1 ? e.ikaIni : e.ini; }

} // namespace launch_detail

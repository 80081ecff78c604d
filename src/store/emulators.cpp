/*
 * Holds the single constant table of emulators and the lookups over it. Rows without a save
 * directory, beside-program files or T-Tune extension leave those members at their empty defaults.
 * FindEmulator and the name, directory and program lookups scan the rows in order and treat an
 * unknown EmuNo as absent. EmulatorsOf depends on each family's rows lying next to each other. The
 * directory and program lookups read Cfg at call time, so their answers follow the current
 * settings.
 */
#include "store/emulators.h"

namespace {

using C = CfgRec;
// Short aliases that keep the table's columns narrow; the single Java row names its kind in full.
constexpr auto Win = EmuKind::Windows;
constexpr auto Dos = EmuKind::Dos;
using enum SaveDirCheckAt;

// The files j80 needs beside its jar.
constexpr EmulatorFile kJ80Files[] = {
    {&C::J80RomsFile, u"j80のROMsファイルが不正です！"},
    {&C::J80FontFile, u"j80のFONTファイルが不正です！"},
    {&C::J80CrtFile, u"j80のCRTファイルが不正です！"},
    {&C::J80KeyFile, u"j80のKEYファイルが不正です！"},
};

// clang-format off
constexpr Emulator kEmulators[] = {
    // EmuNo       family        name             directory        T-Tune dir    in use          program            ika build        kind            images                        FMPAN  ROMEO
    //             then: the directory check's message, the file dialog's entry;
    //             its save directory: field, run-time path, checked while, when, message (and the one when it is the program's directory);
    //             the files beside the program; the extension only the T-Tune build takes and the flag that chooses that build
    {EmuP88sr,    HardWarePC88, "P88SR",          &C::P88srDir,    nullptr,      &C::P88srUse,   "P88SR.EXE",       nullptr,         Dos,           {"D88", "T88"},                true,  false,
                  u"P88SRの実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！",                    u"P88SR (P88SR.EXE)",
                  {&C::P88SaveDir,     &P88SavePath,     &C::P88srUse,    AfterImageDirs,  u"P88SR Saveディレクトリが不正です。修正して下さい！"}},
    {EmuM88,      HardWarePC88, "M88",            &C::M88Dir,      nullptr,      &C::M88Use,     "M88.EXE",         nullptr,         Win,           {"D88", "T88"},                true,  true,
                  u"M88の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！",                      u"M88 (M88.EXE)",
                  {&C::M88SaveDir,     &M88SavePath,     &C::M88Use,      AfterOwnSnapDir, u"M88 Saveディレクトリが不正です。修正して下さい！",
                                                                                    u"M88SaveディレクトリとM88実行ディレクトリが同一です。修正して下さい！"}},
    {EmuPc88Win,  HardWarePC88, "PC88Win",        &C::PC88WinDir,  nullptr,      &C::PC88WinUse, "PC88WIN.EXE",     nullptr,         Win,           {"D88"},                       true,  false,
                  u"PC88Winの実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！",                  u"PC88WIN (PC88WIN.EXE)"},
    {EmuX88000,   HardWarePC88, "X88000",         &C::X88kDir,     nullptr,      &C::X88kUse,    "X88000.EXE",      nullptr,         Win,           {"D88", "T88", "CMT", "N80"},  false, false,
                  u"X88000の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！",                   u"X88000 (X88000.EXE)"},
    {EmuQuasi88,  HardWarePC88, "QUASI88",        &C::QUASI88Dir,  nullptr,      &C::QUASI88Use, "QUASI88.EXE",     nullptr,         Win,           {"D88"},                       true,  false,
                  u"QUASI88の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！",                  u"QUASI88 (QUASI88.EXE)",
                  {&C::QUASI88SaveDir, &QUASI88SavePath, &C::QUASI88Use,  AfterSnapDirs,   u"QUASI88 Saveディレクトリが不正です。修正して下さい！"}},
    {EmuJ80,      HardWarePC88, "j80",            &C::J80Dir,      nullptr,      &C::J80Use,     "j80.jar",         nullptr,         EmuKind::Java, {"D88", "T88", "CMT"},         false, false,
                  u"j80の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！",                      u"j80 (j80.jar)",
                  {},                                                                      kJ80Files},
    {EmuXm7Dos,   HardWareFM7,  "XM7 for DOS",    &C::Xm7DosDir,   nullptr,      &C::Xm7DosUse,  "XM7.EXE",         nullptr,         Dos,           {"D77", "2D", "T77"},          false, false,
                  u"XM7 for Dosの実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！",              u"XM7 for DOS (XM7.EXE)",
                  {&C::Xm7DosSaveDir,  &Xm7DosSavePath,  &C::Xm7DosUse,   AfterSnapDirs,   u"XM7dos Saveディレクトリが不正です。修正して下さい！"}},
    {EmuXm7Win,   HardWareFM7,  "XM7 for Win32",  &C::Xm7WinDir,   nullptr,      &C::Xm7WinUse,  "XM7.EXE",         nullptr,         Win,           {"D77", "2D", "T77", "VFD"},   false, true,
                  u"XM7 for Win32(V3.0)の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！",      u"XM7 for Win32 (XM7.EXE)",
                  {&C::Xm7WinSaveDir,  &Xm7WinSavePath,  &C::Xm7WinUse,   AfterSnapDirs,   u"XM7Win Saveディレクトリが不正です。修正して下さい！"}},
    {EmuEm7,      HardWareFM7,  "EM7",            &C::Em7WinDir,   nullptr,      &C::Em7WinUse,  "EM7.EXE",         nullptr,         Win,           {"VFD", "VTP"},                false, false,
                  u"EM7 for Win32の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！",            u"EM7 for Win32 (EM7.EXE)"},
    {EmuX1r,      HardWareX1,   "X1R",            &C::X1rDir,      nullptr,      &C::X1rUse,     "X1R.COM",         nullptr,         Dos,           {"D88", "2D", "TAP"},          false, false,
                  u"X1EMU RealMode(X1R.COM)の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！",  u"X1R (X1R.COM)"},
    {EmuXmil,     HardWareX1,   "X millennium",   &C::XmilDir,     &C::XmilTDir, &C::XmilUse,    "Xmillennium.exe", nullptr,         Win,           {"D88", "2D", "TAP"},          false, true,
                  u"X millennium の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！",            u"X millennium and T-Tune/ika-Tune(Xmillennium.exe)",
                  {&C::XmilSaveDir,    &XmilSavePath,    &C::XmilUse,     AfterSnapDirs,   u"Xmillenium Saveディレクトリが不正です。修正して下さい！"},
                  {},                                                                      "TAP", &C::XmilTUse},
    {EmuX1emu,    HardWareX1,   "X1EMU",          &C::X1emuDir,    nullptr,      &C::X1emuUse,   "X1EMU.EXE",       nullptr,         Dos,           {"D88", "2D", "TAP"},          false, false,
                  u"X1EMU の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！",                   u"X1EMU (X1EMU.EXE)"},
    // WinX1's save directory is checked while its ika build is chosen.
    {EmuWinX1,    HardWareX1,   "WinX1",          &C::WinX1Dir,    nullptr,      &C::WinX1Use,   "winx1.exe",       "WinX1_ika.exe", Win,           {"D88", "2D"},                 false, true,
                  u"WinX1 の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！",                   u"WinX1 (winx1.exe)",
                  {&C::WinX1SaveDir,   &WinX1SavePath,   &C::WinX1IkaUse, AfterSnapDirs,   u"WinX1Ika Saveディレクトリが不正です。修正して下さい！"}},
};
// clang-format on

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const Emulator> Emulators() { return kEmulators; }

// A linear scan where the first row with the number wins; the numbers in the table are all
// different.
const Emulator* FindEmulator(int emuNo)
{
    for (const Emulator& e : kEmulators)
        if (e.emuNo == emuNo)
            return &e;
    return nullptr;
}

std::span<const Emulator> EmulatorsOf(int family)
{
    // The span runs from the family's first row over as many rows as the family has, which is
    // correct only while those rows are adjacent. A row of another family placed between them
    // would be taken in, and the family's last row left out. A family with no rows gives an empty
    // span.
    const Emulator* first = nullptr;
    std::size_t count = 0;
    for (const Emulator& e : kEmulators) {
        if (e.family != family)
            continue;
        if (!first)
            first = &e;
        ++count;
    }
    return first ? std::span<const Emulator>(first, count) : std::span<const Emulator>();
}

// EmuNo is family × 10 + place, so EmuWinX1 (24) with a family value of 2 gives 4.
int PlaceInFamily(const Emulator& e) { return e.emuNo - e.family * 10; }

QString EmulatorName(int emuNo)
{
    const Emulator* e = FindEmulator(emuNo);
    // An unknown number gives its digits, so 7 gives "7" and a message can still name it.
    return e ? QString::fromLatin1(e->name) : QString::number(emuNo);
}

const PathText* EmulatorDirField(int emuNo, u8 tuneBuild)
{
    const Emulator* e = FindEmulator(emuNo);
    if (!e)
        return nullptr;
    // The pointer is into the global Cfg, so it sees later edits. A tuneBuild other than 1, or an
    // emulator with no T-Tune directory (every one but X millennium), gives the main directory
    // field.
    return &(Cfg.*(tuneBuild == 1 && e->tuneDir ? e->tuneDir : e->dir));
}

QString EmulatorProgramName(int emuNo)
{
    const Emulator* e = FindEmulator(emuNo);
    if (!e)
        return QString();
    // Only WinX1 has an ika program, so Cfg.WinX1IkaUse changes the result for WinX1 alone. With
    // the flag at 1 it gives "WinX1_ika.exe", otherwise "winx1.exe".
    return QString::fromLatin1(e->ikaProgram && Cfg.WinX1IkaUse == 1 ? e->ikaProgram : e->program);
}

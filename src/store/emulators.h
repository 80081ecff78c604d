// The thirteen emulators the program starts, in one table.
//
// An emulator's number (EmuNo) is its family × 10 + its place in the family.
// The numbers are stored in the library (a title's default emulator) and name
// the run buttons (cmdEmuRun(EmuNo)), so they never change.
#pragma once

#include "store/records.h"
#include "store/variables.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>

enum EmuNumber : int16_t {
    EmuP88sr = 1,
    EmuM88 = 2,
    EmuPc88Win = 3,
    EmuX88000 = 4,
    EmuQuasi88 = 5,
    EmuJ80 = 6,
    EmuXm7Dos = 11,
    EmuXm7Win = 12,
    EmuEm7 = 13,
    EmuX1r = 21,
    EmuXmil = 22,
    EmuX1emu = 23,
    EmuWinX1 = 24,
};

// What kind of program the run starts.
enum class EmuKind : u8 {
    Windows,
    Dos,  // takes 8.3 names only
    Java, // a jar the Java VM runs
};

// A file an emulator needs beside its program, checked with the directories.
struct EmulatorFile {
    PathText CfgRec::*field;
    const char16_t* fault; // the message when it is not a usable file
};

// When an emulator's save directory is checked among the directory checks,
// in the order they run.
enum class SaveDirCheckAt : u8 {
    AfterImageDirs, // after the image directories
    AfterOwnSnapDir, // right after the screenshot directory of its family
    AfterSnapDirs,  // after every screenshot directory
};

// The directory an emulator keeps its save states in.
struct EmulatorSaveDir {
    PathText CfgRec::*field = nullptr; // null: it has none
    QString* path = nullptr;           // the run-time path (the program directory while the field is blank)
    u8 CfgRec::*checkedWhile = nullptr; // its check runs while this flag is 1
    SaveDirCheckAt at = SaveDirCheckAt::AfterSnapDirs;
    const char16_t* fault = nullptr; // the message when it is not a usable directory
    // The message when it is the emulator's own directory; null: it may be.
    const char16_t* sameAsProgramDir = nullptr;
};

struct Emulator {
    int16_t emuNo;
    HardWareKind family;
    const char* name; // for messages
    PathText CfgRec::*dir;
    // X millennium's T-Tune build (it runs tape images) lives in a directory
    // of its own; null for every other emulator.
    PathText CfgRec::*tuneDir;
    u8 CfgRec::*use; // the emulator is in use (1)
    // The program in its directory (for j80 the jar the Java VM runs).
    const char* program;
    // WinX1's ika build, chosen by Cfg.WinX1IkaUse; null for the others.
    const char* ikaProgram;
    EmuKind kind;
    // The image extensions it takes (upper case), the rest null.
    std::array<const char*, 4> imageExts;
    // FMPAN.D88 goes on its command line when the FMPAN boot disk is in use.
    bool takesFmPan;
    // It can drive a ROMEO card, whose PCI debug driver files go beside the image.
    bool drivesRomeo;
    // The message of the directory check when its directory or program is not right.
    const char16_t* dirFault;
    // The file dialog's entry of its program (the pattern is the program).
    const char16_t* programEntry;
    // Its save directory, if it has one.
    EmulatorSaveDir save = {};
    // The files it needs beside its program, checked in this order after it.
    std::span<const EmulatorFile> files = {};
    // The image extension only its T-Tune build takes (X millennium's tapes),
    // and the Cfg flag that chooses that build for every run; null for the
    // others.
    const char* tuneExt = nullptr;
    u8 CfgRec::*tuneUse = nullptr;
};

// Every emulator, in EmuNo order (the rows of a family one after another).
std::span<const Emulator> Emulators();
// The row of `emuNo`; null for a number no emulator has.
const Emulator* FindEmulator(int emuNo);
// The rows of a family in EmuNo order; none for a value outside 0-2.
std::span<const Emulator> EmulatorsOf(int family);

// Its place in its family (1-9): the family's DefEmuRun byte that names it
// and the column of its run button.
int PlaceInFamily(const Emulator& e);

// The emulator's name for messages ("M88", "X millennium", ...); the number
// itself for an unknown one.
QString EmulatorName(int emuNo);
// The Cfg field of the emulator's directory (the T-Tune build's when
// `tuneBuild` is 1 and it has one); null for an unknown number.
const PathText* EmulatorDirField(int emuNo, u8 tuneBuild);
// The program's file name in its directory ("" for an unknown number).
QString EmulatorProgramName(int emuNo);

// How a run treats each emulator, in one table keyed by the emulator number,
// beside the store's table (store/emulators.h). The store's row says what the
// emulator is (family, program, kind, image extensions, FMPAN, ROMEO); this
// row says what a run does for it: the builder, the configuration file it
// keeps, the flag that keeps the user's own configuration and what the
// options give in its place, the files it puts beside the image, the save
// states, the keys it types. The pipeline and the builders ask the row and
// never branch on the number.
#pragma once

#include "launch/launchinternal.h"
#include "store/records.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>

namespace launch_detail {

// A configuration file in the emulator's directory, and the name the user's
// own file is kept under while the run has its own there.
struct EmuIni {
    const char* file = nullptr;
    const char* backup = nullptr;
};

// The keys that load an image of extension `ext` (upper case; "" for any)
// through the emulator's menu.
struct MenuKeys {
    const char* ext = nullptr;
    const char* keys = nullptr;
};

// What the FMPAN boot disk on the command line does to the image keys.
enum class FmPanKeys : u8 {
    Ignored,   // typed at once either way
    WaitFirst, // typed after the keystroke wait (the wait alone when no keys fit the image)
    Only,      // typed, after the keystroke wait, only then
};

// A title's save states, kept in a directory of the program's, brought into
// the boot directory for a run and stored back after it.
struct SaveStates {
    const QString* dir = nullptr; // null: none
    const char* name = nullptr;   // %1 the boot image's base name, %2 the slot 0-9
    bool notWithFmPan = false;    // none brought in while the FMPAN boot disk is in use
};

struct LaunchEmulator {
    int16_t emuNo;
    // Writes the configuration and builds the command line (launchemu.cpp);
    // `program` is the program as the first word of the line.
    bool (*build)(EmuBranch& b, const QString& program);
    // The configuration file the builder writes in the emulator's directory;
    // WinX1's ika build's when Cfg.WinX1IkaUse is 1. None where the builder
    // writes nothing there.
    EmuIni ini;
    EmuIni ikaIni;
    // The Cfg flag that keeps the user's own configuration (1, "既存INI使用"):
    // the run writes no configuration from the options, or sets only a few
    // keys of the user's file. Null where no run reads the flag (it is
    // stored all the same). Builders ask it through KeepsOwnConfig.
    u8 CfgRec::*ownConfig;
    // The text of the whole file `ini` from the run's options, written when
    // the flag is off; null where the builder writes no such file.
    BuiltText (*wholeConfig)(const EmuBranch& b);
    // Sets the few keys of the user's own file (`ini`: its path) that a run
    // needs when the flag is on; false when the run must not go on (a message
    // was shown). Null: the user's file is left as it is.
    bool (*ownConfigKeys)(const EmuBranch& b, const QString& ini);
    // The command-line switches from the run's options, left out when the
    // flag is on; null where the builder puts none on the line.
    BuiltText (*optionSwitches)(const EmuBranch& b);
    // Files of the emulator's own directory it needs beside the image, for
    // a run of its family.
    std::span<const char* const> dirFiles;
    // Whether a run drives the ROMEO card (for an emulator whose store row
    // says it can); null when it always does.
    bool (*romeoInUse)(u8 useDefault);
    SaveStates saveStates;
    // The title's PAT file goes beside the image (when Cfg.ParUse is 1).
    bool takesPat;
    // The title's M88 extension modules are switched for the run.
    bool m88Plugins;
    // The keys that load the start image through the menu: the first entry
    // that fits its extension; then those for the second disk or the tape.
    std::array<MenuKeys, 3> imageKeys;
    const char* secondImageKeys;
    FmPanKeys fmpanKeys;
    // The Cfg flag that asks for full screen (1), and the keys that switch to
    // it; while RND4M88 runs beside the emulator, its own keys.
    u8 CfgRec::*fullScreen;
    const char* fullScreenKeys;
    const char* fullScreenKeysRnd4m88;
    // RND4M88 in the emulator's directory, started beside it when the run's
    // options ask for it.
    const char* rnd4m88Program;
};

// Every row, in EmuNo order.
std::span<const LaunchEmulator> LaunchEmulators();
// The row of `emuNo`; null for a number the table lacks.
const LaunchEmulator* FindLaunchEmulator(int emuNo);
// The configuration file of the row as the run uses it (the ika build's when
// Cfg.WinX1IkaUse is 1 and the row has one).
EmuIni IniOf(const LaunchEmulator& e);
// The run keeps the user's own configuration: the row of b.emuNo has an
// `ownConfig` flag and it is 1.
bool KeepsOwnConfig(const EmuBranch& b);

} // namespace launch_detail

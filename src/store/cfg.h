// The configuration record's factory values and its file TESSARO.CFG.
#pragma once

#include "platform/callhook.h"

#include <functional>
#include <stdexcept>

#include <cstdint>

// Factory configuration.
void InitCfg();
// The family's default option record (Cfg.DefEmuOpt88, DefEmuOptFM or
// DefEmuOptX1) copied whole into the current title's (CurEmuOpt88,
// CurEmuOptFM or CurEmuOptX1); returns its default emulator byte.
uint8_t TakeDefaultEmuOpt(uint8_t family);
// Every number zero, every text blank.
void ClearCfg();

// Loads TESSARO.CFG at start-up (creating a configuration when it is missing,
// re-creating it after a version mismatch when the user agrees) and sets
// CfgValidFlag. Throws CfgFileError when the file exists but cannot be read.
void LoadCfg();
// Writes Cfg to TESSARO.CFG through a scratch file; reports a failure in a
// message box and returns false, leaving the old file whole.
bool SaveCfg();

enum class CfgReadResult { Unreadable, Short, Full };
// Reads TESSARO.CFG into Cfg again. A file that cannot be read leaves Cfg as
// it was.
CfgReadResult ReloadCfg();

struct CfgFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The windows LoadCfg shows. The program's wiring fills these in with the
// main window and the settings dialog; an empty one does nothing.
struct CfgLoadHooks {
    std::function<void()> showSplashHideMain; // hide the main window, show the splash
    std::function<void()> showMain;           // show the main window (modeless)
    std::function<void()> showCfgDialog;      // frmCfg, modal
};
extern CfgLoadHooks CfgHooks;

// Every seam of CfgLoadHooks by name, and whether it is filled.
inline HooksFilled FilledHooks(const CfgLoadHooks& s)
{
    static_assert(HookCountIs<CfgLoadHooks>(3), "FilledHooks(CfgLoadHooks) lists every member");
    return {{"showSplashHideMain", bool(s.showSplashHideMain)},
            {"showMain", bool(s.showMain)},
            {"showCfgDialog", bool(s.showCfgDialog)}};
}

inline constexpr const char* kCfgVersion = "0.16";

// Fills any configuration record with the factory values (InitCfg does it to Cfg).
struct CfgRec;
void SetFactoryCfg(CfgRec& c);

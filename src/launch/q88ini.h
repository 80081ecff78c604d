// QUASI88.INI, the option file of the PC-8801 emulator QUASI88 (one
// command-line switch per line), made from the QUASI88 part of a PC-88
// option record.
#pragma once

#include "launch/cfgtext.h"
#include "store/records.h"

// What the QUASI88 option text needs besides the option record.
struct Q88IniContext {
    u8 fullScreen = 0; // Cfg.Q88AllScr: QUASI88 starts full screen when 1
};

// The whole option text: the switches of the record in index order, then the
// DIP switches, ROM boot and baud rate. Every line ends in CR LF. The
// full-screen and directory switches belong to the command line, not here.
BuiltText MakeQ88Ini(const EmuOpt88Rec& options, const Q88IniContext& context);

// M88.INI, the settings file of the PC-8801 emulator M88, made from the M88
// part of a PC-88 option record.
#pragma once

#include "launch/cfgtext.h"
#include "store/records.h"

#include <QString>

// What the M88 INI needs besides the option record; the caller fills it from
// the configuration and the program-wide directories.
struct M88IniContext {
    QString m88Dir;  // Cfg.M88Dir: where M88 finds its BIOS files (BIOSPath)
    QString bootDir; // BootDir, no trailing backslash (Directory)
};

// The whole text of M88.INI: the main section, then [PCG_SOUND] and [FM98]
// when those extension modules are on. Every line ends in CR LF.
BuiltText MakeM88Ini(const EmuOpt88Rec& options, const M88IniContext& context);

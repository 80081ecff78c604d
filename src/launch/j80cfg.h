// j80: the j80.cfg it reads from the boot directory, and its switches.
#pragma once

#include "launch/cfgtext.h"

#include <QString>

// What j80.cfg takes from the configuration besides the option record: the
// j80 files and load addresses of the j80 ROM settings and the boot directory.
// Windows-form paths; the builder trims them.
struct J80CfgContext {
    QString romsFile, rom4File, fontFile, diskFile, crtFile, keyFile;
    QString penDir;
    QString romsAddress, rom4Address, fontAddress, diskAddress; // hexadecimal, without "0x"
    QString bootDir;

    static J80CfgContext fromCfg(const CfgRec& cfg, const QString& bootDir);
};

// The text of j80.cfg: TAB-separated entries, each line ending in CR LF.
// Refused when a path or an address holds a TAB or a line break.
BuiltText MakeJ80Cfg(const EmuOpt88Rec& options, const J80CfgContext& context);

// The j80 switches of `options`, without surrounding blanks; "" when none
// applies.
BuiltText MakeJ80Opt(const EmuOpt88Rec& options);

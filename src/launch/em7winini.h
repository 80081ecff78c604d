// EM7.INI for the EM7 emulator, made from an FM-7 option record.
#pragma once

#include "launch/cfgtext.h"
#include "store/records.h"

// The whole text of EM7.INI. Reads only the EM7 fields of `options`.
BuiltText MakeEm7WinIni(const EmuOptFMRec& options);

// XM7.INI for the Win32 edition of XM7, made from an FM-7 option record.
#pragma once

#include "launch/cfgtext.h"
#include "store/records.h"

// The whole text of XM7.INI. Reads only the XM7 fields of `options`.
BuiltText MakeXm7WinIni(const EmuOptFMRec& options);

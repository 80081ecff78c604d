// PC88WIN.INI, the settings file of the PC-8801 emulator PC88Win, made from
// the PC88Win part of a PC-88 option record.
#pragma once

#include "launch/cfgtext.h"
#include "store/records.h"

// The whole text of PC88WIN.INI: one section of ten keys, every line ended
// by CR LF.
BuiltText MakePc88WinIni(const EmuOpt88Rec& options);

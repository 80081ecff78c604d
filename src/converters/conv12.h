// From versions 0.10 and 0.11 to 0.12 (REVAMPER): the PC-88 option block,
// the configuration and the PC-88 title list.
#pragma once

#include "converters/convcommon.h"

// Each writes into a target the caller cleared.
void Conv88Opt11(const EmuOpt88Rec10& src, EmuOpt88Rec11& dst);
void Conv88Opt12(const EmuOpt88Rec11& src, EmuOpt88Rec12& dst);

// TESSARO.CFG of 0.10 or 0.11 (by the last four characters of its header).
Converted ConvertCfgTo12(QByteArrayView file);
// TESSARO.LST of 0.10 (no header) or 0.11.
Converted ConvertLstTo12(QByteArrayView file);

// The 0.10 list has no header: a file whose first 20 bytes are not
// "TESSARO.LST Version " is one.
bool IsHeaderlessList(QByteArrayView file);

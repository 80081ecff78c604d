// Factory values of the three emulator option records.
#pragma once

#include "store/records.h"

void SetFactoryEmuOpt88(EmuOpt88Rec& r);
void SetFactoryEmuOptFM(EmuOptFMRec& r);
void SetFactoryEmuOptX1(EmuOptX1Rec& r);

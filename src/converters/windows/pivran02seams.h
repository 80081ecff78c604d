// What PIVRAN02 takes from TESSARO's option dialogs: the QUASI88 dialog (with
// its DIP-switch sub-dialog) and the j80 dialog, opened on the converter's
// own PC-88 block. Until a program fills this in, the two buttons say that
// the dialog is not available.
#pragma once

#include "store/records.h"

#include <functional>

class QWidget;

struct Pivran02Seams {
    // Shows the option dialog of emulator `emuNo` (5 QUASI88, 6 j80)
    // modally on `block`; OK and Apply store into it, Cancel leaves it.
    std::function<void(QWidget* owner, EmuOpt88Rec& block, int emuNo)> openPc88OptionDialog;
};
extern Pivran02Seams Pivran02Hooks;

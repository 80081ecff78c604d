// frmJ80Op: the options of the PC-88 emulator j80 (J80Val(0) to (6) and
// J80Int(0) of a PC-88 option record), on one page without tabs.
#pragma once

#include "emuopts/optframe.h"

class frmJ80Op : public emuopts::OptionDialog {
    Q_OBJECT
public:
    explicit frmJ80Op(QWidget* parent = nullptr);

    void InitJ80Op(u8 mode) { InitMode(mode); }
};

// frmWinX1Op: the options of the X1 emulator WinX1 (WinX1Val(0) to (19) of
// an X1 option record) on four pages: display, sound, machine, joysticks.
#pragma once

#include "emuopts/optframe.h"

class frmWinX1Op : public emuopts::OptionDialog {
    Q_OBJECT
public:
    explicit frmWinX1Op(QWidget* parent = nullptr);

    void InitWinX1Op(u8 mode) { InitMode(mode); }
};

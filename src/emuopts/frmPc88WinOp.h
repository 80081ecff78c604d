// frmPc88WinOp: the options of the PC-88 emulator PC88Win (Pc8Val(0) to (7)
// and Pc8Vol(0) to (1) of a PC-88 option record), on one page without tabs.
#pragma once

#include "emuopts/optframe.h"

class frmPc88WinOp : public emuopts::OptionDialog {
    Q_OBJECT
public:
    explicit frmPc88WinOp(QWidget* parent = nullptr);

    void InitPc88WinOp(u8 mode) { InitMode(mode); }
};

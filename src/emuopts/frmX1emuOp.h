// frmX1emuOp: the options of the X1 emulator X1EMU, nine of its
// command-line switches (X1emuSw(0) to (8)) and their values (X1emuVal(0)
// to (6), X1emuD). Storing the defaults also shows the switch line in the
// settings dialog.
#pragma once

#include "emuopts/switchdialog.h"

class frmX1emuOp : public emuopts::SwitchDialog {
    Q_OBJECT
public:
    explicit frmX1emuOp(QWidget* parent = nullptr);

    void InitX1emuOp(u8 mode) { InitMode(mode); }

protected:
    void storeDefaults(const emuopts::WorkCopy& copy) override;
};

// frmX1rOp: the options of the X1 emulator X1R, six of its command-line
// switches (X1rSw(0) to (5)) and their values (X1rVal(0) to (3),
// X1rLong(0)). Storing the defaults also shows the switch line in the
// settings dialog.
#pragma once

#include "emuopts/switchdialog.h"

class frmX1rOp : public emuopts::SwitchDialog {
    Q_OBJECT
public:
    explicit frmX1rOp(QWidget* parent = nullptr);

    void InitX1rOp(u8 mode) { InitMode(mode); }

protected:
    void storeDefaults(const emuopts::WorkCopy& copy) override;
};

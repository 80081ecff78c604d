// frmX88kOp: the options of the PC-88 emulator X88000 (X88Val(0) to (23) of
// a PC-88 option record), on six pages. Bytes 24 to 31 are not used.
#pragma once

#include "emuopts/optframe.h"

#include <array>

class QCheckBox;

class frmX88kOp : public emuopts::OptionDialog {
    Q_OBJECT
public:
    explicit frmX88kOp(QWidget* parent = nullptr);

    void InitX88kOp(u8 mode) { InitMode(mode); }

private:
    void buildPages();
    void bindAll();
    // The drive count n (1 to 4): the check boxes of drives 1 to n are
    // usable; those of the drives beyond the count are cleared and disabled.
    void optX88_14Op_Click(int n);

    std::array<QCheckBox*, 4> drives_{}; // chkX88_1Op(5) to (8)
};

// frmXmilOp: the options of the X1 emulator X millennium (XmilVal,
// XmilInt(0), XmilCbx3(0) and (1), XmilCbx4(0) and (2), XmilLong(0) of an X1
// option record) on two pages, "Configure" and "その他オプション". The same
// dialog serves the standard build and the T-Tune build.
#pragma once

#include "emuopts/optframe.h"

class frmXmilOp : public emuopts::OptionDialog {
    Q_OBJECT
public:
    explicit frmXmilOp(QWidget* parent = nullptr);

    void InitXmilOp(u8 mode) { InitMode(mode); }
};

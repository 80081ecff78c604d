// frmEm7WinOp: the options of the FM-7 emulator EM7 for Win32 (Em7Val(0) to
// (5) and Em7Int(0) of an FM-7 option record), on three pages. Em7Val(6) to
// (8), Em7Int(1) and (2) are not shown and come back as they were.
#pragma once

#include "emuopts/optframe.h"

class QSlider;

class frmEm7WinOp : public emuopts::OptionDialog {
    Q_OBJECT
public:
    explicit frmEm7WinOp(QWidget* parent = nullptr);

    void InitEm7WinOp(u8 mode) { InitMode(mode); }

private:
    // "標準値": the two timers to their standard values (the record changes
    // with the next store only).
    void cmdDefault_Click();

    QSlider* subTimer_ = nullptr;  // sldEm7Win_1Op(5)
    QSlider* mainTimer_ = nullptr; // sldEm7Win_2Op(0)
};

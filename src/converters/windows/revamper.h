// REVAMPER: updates TESSARO.CFG and TESSARO.LST of versions 0.10 and 0.11 to
// 0.12, both with one button.
#pragma once

#include "converters/windows/convwindow.h"

namespace revamper {

class frmConv : public QWidget {
    Q_OBJECT

public:
    explicit frmConv(QWidget* parent = nullptr);

    // Checks both files. False when the program ends here.
    bool Form_Load();
    void cmdConv_Click();
    void cmdEnd_Click();

    u8 CanConvCfg = 0, CanConvLst = 0;
    SlotControls cfg;
    SlotControls lst;
    QPushButton* cmdConv = nullptr;
    QPushButton* cmdEnd = nullptr;

private:
    void checkFiles();

    ConvLock lock_;
};

} // namespace revamper

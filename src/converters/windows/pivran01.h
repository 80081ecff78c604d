// PIVRAN01: converts TESSARO.CFG and TESSARO.LST from 0.12 to 0.15, turning
// the stored image and screenshot paths into bare file names on request.
#pragma once

#include "converters/windows/convwindow.h"

#include <array>

class QLineEdit;
class QRadioButton;

namespace pivran01 {

class frmConv : public ConvFrame {
    Q_OBJECT

public:
    explicit frmConv(QWidget* parent = nullptr);

    void cmdCfgConv_Click();
    void cmdLstConv_Click();
    void cmdJituDir_Click();
    void cmdScrDir_Click();
    void cmdEnd_Click();

    u8 CanConvCfg = 0, CanConvLst = 0;

    std::array<QRadioButton*, 3> optJituConv{};
    std::array<QRadioButton*, 3> optScrConv{};
    QLineEdit* txtJituDir = nullptr;
    QLineEdit* txtScrDir = nullptr;
    QPushButton* cmdJituDir = nullptr;
    QPushButton* cmdScrDir = nullptr;

protected:
    void AfterVersionCheck() override;

private:
    // The directory boxes from a 0.15 configuration.
    void fillDirBoxes(QByteArrayView cfg15);
    void browse(QLineEdit* box);
};

} // namespace pivran01

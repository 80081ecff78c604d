// frmP88srOp: the options of the PC-88 emulator P88SR, its command-line
// switches (P88srSw), their arguments (P88srByte, P88srLong) and the joystick
// keys (P88srJoyKey), on seven pages. Storing the defaults also shows the
// switch line in the settings dialog.
#pragma once

#include "emuopts/optframe.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

class frmP88srOp : public emuopts::OptionDialog {
    Q_OBJECT
public:
    explicit frmP88srOp(QWidget* parent = nullptr);

    void InitP88srOp(u8 mode) { InitMode(mode); }

protected:
    void storeDefaults(const emuopts::WorkCopy& copy) override;

private:
    void buildPages();
    void bindAll();
    // The preview label of -j: "-j" and the codes of the six key lists while
    // the switch is on, empty while it is off.
    void cbxP88_4Op_Click();

    std::array<QCheckBox*, 40> chkP88_1Op_{};
    std::array<QComboBox*, 6> cbxP88_4Op_{};
    QLabel* lblP88_4Op_ = nullptr;
};

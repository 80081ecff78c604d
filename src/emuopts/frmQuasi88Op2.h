// frmQuasi88Op2: the PC-8801 DIP switches and serial-port settings that
// QUASI88 is given, thirteen entries, edited in the work array of the
// QUASI88 dialog that opens it (never in a record). "戻る" writes the array
// and closes; the close box and Esc close without writing.
#pragma once

#include "emuopts/optframe.h"

#include <array>

class QButtonGroup;
class QComboBox;
class QRadioButton;

class frmQuasi88Op2 : public emuopts::FixedDialog {
    Q_OBJECT
public:
    // The thirteen entries: 0 or 1 (the left or right button of a pair),
    // entry 6 the position in the baud-rate list.
    using DipSwitches = std::array<u8, 13>;
    static constexpr int kBaudEntry = 6;
    // The switches of the factory configuration, also what "Dfault" shows.
    static const DipSwitches kDefaults;

    // Edits `dipSw`, which the caller owns and which outlives the dialog.
    explicit frmQuasi88Op2(DipSwitches& dipSw, QWidget* parent = nullptr);

protected:
    // Every opening shows the array as it is then.
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdDefault_Click();
    // Shows value `v` in entry k.
    void showEntry(int k, int v);
    // The value entry k shows; -1 when it shows none.
    int shownValue(int k) const;

    DipSwitches& dipSw_;
    std::array<QButtonGroup*, 13> pairs_{}; // none for the baud rate
    QComboBox* baud_ = nullptr;
    // What the load showed of each entry, and whether it was chosen since.
    // An entry whose stored value has no button or list position (a 5, a
    // baud index 9) is written back as it was unless it was chosen.
    std::array<bool, 13> shownExactly_{};
    std::array<bool, 13> chosen_{};
    bool loading_ = false;
};

// PIVRAN02: converts TESSARO.CFG and the three title lists from 0.15 to
// 0.16, with the options that 0.16 adds set beforehand in its dialogs.
#pragma once

#include "converters/conv16.h"
#include "converters/windows/convwindow.h"
#include "store/records.h"

#include <QDialog>
#include <array>
#include <map>

class QCheckBox;
class QRadioButton;

namespace pivran02 {

class frmConv : public ConvFrame {
    Q_OBJECT

public:
    explicit frmConv(QWidget* parent = nullptr);

    void cmdCfgConv_Click();
    void cmdLstConv_Click();
    void cmdLfmConv_Click();
    void cmdLx1Conv_Click();
    void cmdQuasi88_Click();
    void cmdJ80_Click();
    void cmdXm7Win_Click();
    void cmdEnd_Click();

    // The converter's own option blocks, which every converted title gets.
    EmuOpt88Rec ConvOpt88{};
    EmuOptFMRec ConvOptFM{};
    u8 CanConvCfg = 0, CanConvLst = 0, CanConvLfm = 0, CanConvLx1 = 0;

    QPushButton* cmdQuasi88 = nullptr;
    QPushButton* cmdJ80 = nullptr;
    QPushButton* cmdXm7Win = nullptr;
    std::array<QRadioButton*, 2> optX1RomeoUse{};

protected:
    void PrepareConverter() override;

private:
    void openPc88Dialog(int emuNo, const QString& name);
    bool romeoUse() const;
    ListOptions16 listOptions() const;
};

// The XM7 options that 0.16 adds, set for every converted FM-7 title.
class frmXm7WinOp : public QDialog {
    Q_OBJECT

public:
    // Edits `block` (the converter's FM-7 block): OK and "更新" store into it.
    explicit frmXm7WinOp(EmuOptFMRec& block, QWidget* parent = nullptr);

    void Form_Load();
    void chkXm7Win_1Op_Click(int index);
    void cmdOK_Click();
    void cmdApply_Click();
    void cmdCancel_Click();

    // Indexed by the element of Xm7Val a box shows.
    std::map<int, QCheckBox*> chkXm7Win_1Op;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdApply = nullptr;

    // The options this dialog edits: Xm7Val 38 to 48 but 46.
    static const std::array<int, 10> kOptions;

private:
    void SaveXm7AddOp();

    EmuOptFMRec& target_;
    EmuOptFMRec work_{};
};

} // namespace pivran02

// frmM88Op: the options of the PC-8801 emulator M88 on eleven pages: the
// value bytes (M88Val), one byte per bit of M88's Flags and Flag2
// (M88Flags, M88Flag2), the DIP switches (M88Switch), the extension modules
// (M88Module), the PCG volumes (M88PcgVol) and the 16- and 32-bit values
// (M88Int, M88Long). The launch turns the stored bytes into M88.INI and
// switches M88's plug-in files by the module bytes.
#pragma once

#include "emuopts/optframe.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QBoxLayout;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QSlider;

class frmM88Op : public emuopts::OptionDialog {
    Q_OBJECT
public:
    explicit frmM88Op(QWidget* parent = nullptr);

    void InitM88Op(u8 mode) { InitMode(mode); }

private:
    // ---- building ----
    void buildModePage();
    void buildCpuPage();
    void buildScreenPage();
    void buildSoundPage();
    void buildVolumePage();
    void buildDipPage();
    void buildOtherPage();
    void buildEnvironmentPage();
    void buildRomeoPage();
    void buildPcgPage();
    void buildFm98Page();
    // The flag check boxes that stand at `spot`, added to `into`.
    void addFlagBoxes(int spot, QWidget* parent, QBoxLayout* into);
    // The option group of an M88Val byte in its frame.
    QWidget* valueGroup(int index, QWidget* parent);
    // A number box in one row with its caption, its up-down (when it has
    // one), `after` and its unit.
    QLineEdit* numberRow(QBoxLayout* into, QWidget* parent, const QString& name, int index, QWidget* after = nullptr);
    // A slider with its caption on the left and its value label on the
    // right, as row `row` of `grid`.
    QSlider* sliderRow(QGridLayout* grid, int row, const QString& caption, const QString& name, int index,
                       const QString& labelName, int low, int high, int largeStep, int tick);

    // ---- rules ----
    void rules();
    void bindAll();
    void bindFlagOptions(QRadioButton* neutral,
                         const std::vector<std::pair<QRadioButton*, emuopts::FieldRef>>& options);
    void chkM88_2Op_Click(int index, bool on);
    void optM88_14Op_Click();
    void sldM88_1Op_Change(int index);
    void cmdR_Sound_Click(int index);
    void txtM88_1Op_Change(int index);
    void cmdDefault_Click();

    QCheckBox* flagBox(int bit) const;

    // The speed as loaded: a byte the slider cannot stop at is kept while
    // the slider stays where the load left it.
    int speedStored_ = 0;
    int speedShown_ = 0;
    bool speedOnGrid_ = true;
    // The bank box's text when it last matched the stored bytes.
    QString bankText_;
};

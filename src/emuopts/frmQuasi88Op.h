// frmQuasi88Op: the options of the PC-8801 emulator QUASI88 (Q88Val,
// Q88Dip, Q88Int, Q88Sng and Q88Long of a PC-88 option record) on six
// pages. The DIP switches are edited by frmQuasi88Op2 in this dialog's own
// work array, filled from the record at every opening and stored with the
// rest, so that each dialog (the settings dialog's, a title's, the
// converter's) has its own.
#pragma once

#include "emuopts/frmQuasi88Op2.h"
#include "emuopts/optframe.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSlider;

class frmQuasi88Op : public emuopts::OptionDialog {
    Q_OBJECT
public:
    explicit frmQuasi88Op(QWidget* parent = nullptr);

    void InitQ88Op(u8 mode) { InitMode(mode); }

    // The DIP switches while the dialog is open.
    const frmQuasi88Op2::DipSwitches& Q88DipSw() const { return Q88DipSw_; }

private:
    // How a Q88Val slot is shown.
    enum class Kind { None, Check, Options, List, FrameSkip, Number, Slider };
    struct Slot {
        Kind kind = Kind::None;
        QWidget* control = nullptr;
        std::vector<emuopts::Choice> choices;
        emuopts::NumberRule rule;
        QLabel* label = nullptr; // slider value label
    };

    // ---- building, page by page ----
    void buildReset();
    void buildCpu();
    void buildScreen();
    void buildSound();
    void buildKeys();
    void buildMouse();
    void bindAll();

    QCheckBox* check(int slot, const QString& caption, QWidget* parent);
    // The option group of a slot, optQ88_1<slot>Op(0)..(n-1), in `layout`.
    void options(int slot, const QStringList& captions, QWidget* parent, QLayout* layout);
    QComboBox* list(int slot, const QStringList& items, QWidget* parent, Kind kind = Kind::List);
    QLineEdit* slotBox(int slot, const emuopts::NumberRule& rule, QWidget* parent);
    QSlider* slider(int slot, int max, int largeStep, QLabel* label, QWidget* parent);
    // A number box of Q88Int, Q88Sng or Q88Long by its name, from the table
    // of number fields, placed in `grid` at `row`, `column` with its up-down.
    QLineEdit* numberField(const QString& name, QGridLayout* grid, int row, int column);

    // ---- handlers ----
    void cmdQ88_2Op_Click(); // the DIP-switch dialog
    void cmdQ88_1Op_Click(); // "音関係を全Default"
    // Sets a box's text as a default button does.
    void setDefaultText(const QString& box, const QString& text);
    QString boxText(const QString& box) const;

    std::array<Slot, 60> slots_{};
    frmQuasi88Op2::DipSwitches Q88DipSw_{};
};

// The option dialogs of the emulators that take their options as
// command-line switches (X1R, X1EMU): one page, the frame fraOp(1) "基本",
// one row per switch. A row is the switch's check box on the left and the
// controls of its value to the right, usable exactly while the box is
// ticked (all of them start unusable). Storing the defaults shows the
// switch line in the settings dialog.
#pragma once

#include "emuopts/optframe.h"
#include "launch/cfgtext.h"

#include <initializer_list>
#include <utility>
#include <vector>

class QGridLayout;

namespace emuopts {

class SwitchDialog : public OptionDialog {
    Q_OBJECT
protected:
    explicit SwitchDialog(const DialogShape& shape, QWidget* parent = nullptr);

    // A new row: its check box.
    QCheckBox* addSwitch(const QString& name, const QString& caption);
    // The value controls of the row added last, each usable while its box
    // is ticked:
    // option buttons name(value), side by side in a borderless frame of
    // their own (frameName, empty: none named);
    std::vector<Choice> addOptions(const QString& name, std::initializer_list<std::pair<int, const char16_t*>> buttons,
                                   const QString& frameName = QString());
    // a drop-down list (`wide`: over the rest of the row);
    QComboBox* addList(const QString& name, const QStringList& items, bool wide = false);
    // a number box with its up-down (min to max by step).
    QLineEdit* addNumber(const QString& box, const QString& upDown, int min, int max, int step);

    // The switch line in the settings dialog's box (empty for a line that
    // could not be made).
    void showSwitches(const QString& box, const BuiltText& line);

private:
    // Puts `controls` on the row added last, `dependents` usable while its
    // box is ticked.
    void place(QWidget* controls, const std::vector<QWidget*>& dependents, int columnSpan);

    QGridLayout* rows_ = nullptr;
    QCheckBox* current_ = nullptr;
    int row_ = -1;
    int column_ = 1;
};

} // namespace emuopts

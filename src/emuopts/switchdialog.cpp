/*
 * Builds the one-page switch dialogs row by row. The constructor makes the grid inside frame
 * fraOp(1), and each addSwitch starts a new row with its check box in column 0. The add functions
 * that follow place value controls to its right through place(), which ties them to that box.
 * Calls must therefore begin with addSwitch; a value control added before any switch ends the
 * program.
 */
#include "emuopts/switchdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace emuopts {

namespace {
constexpr int kLastColumn = 8;
}

SwitchDialog::SwitchDialog(const DialogShape& shape, QWidget* parent) : OptionDialog(shape, parent)
{
    auto* body = new QVBoxLayout(page());
    body->setContentsMargins(0, 0, 0, 0);
    QGroupBox* basic = newFrame(indexed(QStringLiteral("fraOp"), 1), QStringLiteral("基本"), page());
    body->addWidget(basic);
    rows_ = new QGridLayout(basic);
    // Column 8 takes all spare width, so the columns before it stay packed to the left.
    rows_->setColumnStretch(kLastColumn, 1);
}

QCheckBox* SwitchDialog::addSwitch(const QString& name, const QString& caption)
{
    current_ = newCheck(name, caption, rows_->parentWidget());
    // row_ starts at -1, so the first switch lands on row 0. column_ returns to 1 because column 0
    // holds the box.
    ++row_;
    column_ = 1;
    rows_->addWidget(current_, row_, 0);
    return current_;
}

void SwitchDialog::place(QWidget* controls, const std::vector<QWidget*>& dependents, int columnSpan)
{
    if (!current_)
        qFatal("%s: a value control before its switch", qPrintable(objectName()));
    rows_->addWidget(controls, row_, column_, 1, columnSpan, Qt::AlignLeft);
    // Advancing by the span keeps the row's next control to the right of this one.
    column_ += columnSpan;
    enableWhile(current_, dependents);
}

std::vector<Choice> SwitchDialog::addOptions(const QString& name,
                                             std::initializer_list<std::pair<int, const char16_t*>> buttons,
                                             const QString& frameName)
{
    // The frame carries no border; the switch's rule disables the buttons
    // alone.
    auto* frame = new QWidget(rows_->parentWidget());
    frame->setObjectName(frameName);
    auto* line = new QHBoxLayout(frame);
    line->setContentsMargins(0, 0, 0, 0);
    std::vector<Choice> choices;
    std::vector<QWidget*> dependents;
    for (const auto& [value, caption] : buttons) {
        QRadioButton* b = newOption(indexed(name, value), QString::fromUtf16(caption), frame);
        line->addWidget(b);
        choices.push_back({b, value});
        dependents.push_back(b);
    }
    place(frame, dependents, 2);
    return choices;
}

QComboBox* SwitchDialog::addList(const QString& name, const QStringList& items, bool wide)
{
    QComboBox* list = newList(name, items, rows_->parentWidget());
    // A wide list fills from the current column up to the stretch column: as the row's first
    // control it spans 8 - 1 = 7 columns.
    place(list, {list}, wide ? kLastColumn - column_ : 2);
    return list;
}

QLineEdit* SwitchDialog::addNumber(const QString& box, const QString& upDown, int min, int max, int step)
{
    // The up-down sits against the box's right edge.
    auto* pair = new QWidget(rows_->parentWidget());
    auto* line = new QHBoxLayout(pair);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    QLineEdit* e = newNumberBox(box, pair);
    UpDown* u = newUpDown(upDown, e, min, max, step, pair);
    line->addWidget(e);
    line->addWidget(u);
    // Both the box and its up-down depend on the switch, so ticking it enables the pair together.
    place(pair, {e, u}, 2);
    return e;
}

void SwitchDialog::showSwitches(const QString& box, const BuiltText& line)
{
    // A line that is not ok shows as an empty box.
    showPreview(box, line.ok() ? line.text : QString());
}

} // namespace emuopts

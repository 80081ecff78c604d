// Controls of the program's forms, made with their control names as object
// names (the forms and their tests find controls by them).
#pragma once

#include <QString>

#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A control of type W, made from `args` and named `name`.
template <class W, class... Args>
W* NewNamed(const QString& name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

// The name of element `index` of a control array: "name(index)", as in
// "cmdEmuRun(3)". The forms and their tests find array elements by it.
QString IndexedName(const QString& name, int index);

// A push button that Enter does not press unless it is made the default.
QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent);
QLabel* NewLabel(const QString& name, const QString& caption, QWidget* parent);

// A caption as it is read: "&&" is a plain "&", a single "&" (the mnemonic
// mark) is dropped.
QString PlainCaption(const QString& caption);

// The caption a reader sees for `control`: the text of a label whose buddy
// it is, else of the nearest label, check box or option button before it on
// its row (or of a label on the line just above that row), looking outwards
// through its layouts and borderless frames up to a titled frame, whose
// title it is when nothing nearer is. Empty when there is none.
QString RowCaption(const QWidget* control);

// Names a number box by its row's caption for assistive tools (instead of
// the caption of the frame around it); a box named already keeps its name.
void NameByRow(QLineEdit* box);

// Controls of the program's forms, made with their control names as object
// names (the forms and their tests find controls by them).
#pragma once

#include <QString>

#include <utility>

class QLabel;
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
// title it is when nothing nearer is. A label of punctuation alone (a colon,
// a unit in brackets) or of a number alone (the value shown beside a
// slider) is no caption. Empty when there is none.
QString RowCaption(const QWidget* control);

// Names a control by its row's caption for assistive tools (instead of the
// caption of the frame around it); a control named already keeps its name.
// A combo box's edit field is named as its box. Assistive tools on X11 hear
// a combo box's text as its name and its caption from what labels it (the
// label whose buddy it is, the titled frame it lies in): a combo box without
// a label buddy gets the label of its row as buddy when the label stands
// beside it, else, unless the caption is the title of the frame it lies in,
// a label of its own that is never shown and carries the caption (a check
// box's, a frame's further out).
void NameByRow(QWidget* control);

// Names a control by `caption`, which nothing beside it shows (a box whose
// entries say what it holds, not what it is for); a combo box without a
// label buddy gets a label of its own that is never shown and carries the
// caption, as NameByRow gives one.
void NameByCaption(QWidget* control, const QString& caption);

// Names a control by the caption `label` shows beside it, a text the user
// chose or one set while loading: call it once the text is in, and once for
// each text. The label becomes the control's buddy (its caption for
// assistive tools); its text is put in with every "&" doubled, so that the
// label still shows the text as it was given, without a mnemonic mark, and
// the label and the control are named with the text as given.
void NameByLabel(QLabel* label, QWidget* control);

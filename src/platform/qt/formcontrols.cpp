#include "platform/qt/formcontrols.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <utility>
#include <vector>

QString IndexedName(const QString& name, int index) { return name + u'(' + QString::number(index) + u')'; }

QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = NewNamed<QPushButton>(name, caption, parent);
    b->setAutoDefault(false);
    return b;
}

QLabel* NewLabel(const QString& name, const QString& caption, QWidget* parent)
{
    return NewNamed<QLabel>(name, caption, parent);
}

QString PlainCaption(const QString& caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                plain += u'&';
            ++i;
            if (i >= caption.size() || caption[i] == u'&')
                continue;
        }
        plain += caption[i];
    }
    return plain.trimmed();
}

namespace {

// A caption and the widget that shows it (a label, a check box or option
// button, a titled frame).
struct Found {
    QString text;
    const QWidget* source = nullptr;
    bool empty() const { return text.isEmpty(); }
};

// Whether a label's text says what a control is for: one that holds only
// punctuation (a colon, a unit in brackets) or only a number (the value of
// the control beside it) does not.
bool saysSomething(const QString& text)
{
    bool punctuation = true, number = true, digits = false;
    for (const QChar c : text) {
        if (c.isSpace())
            continue;
        punctuation = punctuation && c.isPunct();
        digits = digits || c.isDigit();
        number = number && (c.isDigit() || c == u'.' || c == u'-' || c == u'+');
    }
    return !punctuation && !(number && digits);
}

// The text of a label that says something, else nothing.
Found labelCaption(const QLabel* label)
{
    const QString text = PlainCaption(label->text());
    return saysSomething(text) ? Found{text, label} : Found{};
}

// The caption a widget shows to be read as the caption of what follows it.
Found captionOf(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return labelCaption(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable())
        return {PlainCaption(button->text()), button};
    return {};
}

// The last caption inside a layout item (a widget or a nested layout).
Found lastCaption(QLayoutItem* item)
{
    if (QWidget* w = item->widget())
        return captionOf(w);
    if (QLayout* inner = item->layout())
        for (int i = inner->count() - 1; i >= 0; --i)
            if (Found c = lastCaption(inner->itemAt(i)); !c.empty())
                return c;
    return {};
}

// The layouts from `layout` down to the one holding `control`, each with the
// index of the item that leads to it.
bool pathTo(QLayout* layout, const QWidget* control, std::vector<std::pair<QLayout*, int>>& path)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        path.emplace_back(layout, i);
        if (item->widget() == control)
            return true;
        if (item->layout() && pathTo(item->layout(), control, path))
            return true;
        path.pop_back();
    }
    return false;
}

// A label standing alone in a layout item (a caption line).
Found lineCaption(QLayoutItem* item)
{
    const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return label ? labelCaption(label) : Found{};
}

// The caption of item `index` of `layout`: the nearest one before it on its
// row, else a label on the line just above it.
Found captionBefore(QLayout* layout, int index)
{
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        for (int c = column - 1; c >= 0; --c) {
            QLayoutItem* item = grid->itemAtPosition(row, c);
            if (Found caption = item ? lastCaption(item) : Found{}; !caption.empty())
                return caption;
        }
        return row > 0 ? lineCaption(grid->itemAtPosition(row - 1, column)) : Found{};
    }
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (!box)
        return {};
    if (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft) {
        for (int i = index - 1; i >= 0; --i)
            if (Found caption = lastCaption(box->itemAt(i)); !caption.empty())
                return caption;
        return {};
    }
    return index > 0 ? lineCaption(box->itemAt(index - 1)) : Found{};
}

// The label whose buddy `control` is, among its siblings.
const QLabel* buddyLabel(const QWidget* control)
{
    if (const QWidget* parent = control->parentWidget())
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == control)
                return label;
    return nullptr;
}

Found rowCaption(const QWidget* control)
{
    if (const QLabel* label = buddyLabel(control))
        return {PlainCaption(label->text()), label};
    // From the innermost row outwards: a box alone in a nested row, or in a
    // borderless frame of its own, is read with the caption in front of
    // that row or frame. A titled frame is the caption of what it holds.
    for (const QWidget* w = control; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        std::vector<std::pair<QLayout*, int>> path;
        if (parent->layout() && pathTo(parent->layout(), w, path))
            for (auto it = path.rbegin(); it != path.rend(); ++it)
                if (Found caption = captionBefore(it->first, it->second); !caption.empty())
                    return caption;
        if (const auto* frame = qobject_cast<const QGroupBox*>(parent); frame && !frame->title().isEmpty())
            return {PlainCaption(frame->title()), frame};
    }
    return {};
}

} // namespace

QString RowCaption(const QWidget* control) { return rowCaption(control).text; }

namespace {

// Names a control that has no name yet, and a combo box's edit field with it.
void nameControl(QWidget* control, const QString& name)
{
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(name);
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        if (QLineEdit* edit = combo->lineEdit(); edit && edit->accessibleName().isEmpty())
            edit->setAccessibleName(control->accessibleName());
}

// A caption as a label shows it to the letter: "&" doubled, so that a label
// with a buddy shows no mnemonic mark.
QString shownAsIs(const QString& caption)
{
    QString text = caption;
    text.replace(u'&', QStringLiteral("&&"));
    return text;
}

// Gives a combo box a label of its own that is never shown, carrying
// `caption` for assistive tools.
void labelUnseen(QComboBox* combo, const QString& caption)
{
    auto* label = NewLabel(QStringLiteral("lblCaption_") + combo->objectName(), shownAsIs(caption),
                           combo->parentWidget());
    label->setAccessibleName(caption);
    label->hide();
    label->setBuddy(combo);
}

} // namespace

void NameByRow(QWidget* control)
{
    const Found caption = rowCaption(control);
    nameControl(control, caption.text);
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!combo || caption.empty() || buddyLabel(combo))
        return;
    // What labels the box for assistive tools: the label in front of it
    // when it stands beside the box; the titled frame the box lies in; else
    // a label of its own that is never shown, carrying the caption (a check
    // box's, a frame's further out, one of a "&" a buddy would show as a
    // mnemonic mark).
    QWidget* parent = combo->parentWidget();
    if (caption.source == parent)
        return;
    if (auto* label = qobject_cast<QLabel*>(const_cast<QWidget*>(caption.source));
        label && label->parentWidget() == parent && !label->buddy() && !label->text().contains(u'&')) {
        label->setBuddy(combo);
        return;
    }
    labelUnseen(combo, caption.text);
}

void NameByCaption(QWidget* control, const QString& caption)
{
    nameControl(control, caption);
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && !buddyLabel(combo))
        labelUnseen(combo, caption);
}

void NameByLabel(QLabel* label, QWidget* control)
{
    const QString caption = label->text().trimmed();
    label->setText(shownAsIs(label->text()));
    label->setAccessibleName(caption);
    label->setBuddy(control);
    nameControl(control, caption);
}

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

// The caption a widget shows to be read as the caption of what follows it.
QString captionOf(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return PlainCaption(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && button->isCheckable())
        return PlainCaption(button->text());
    return QString();
}

// The last caption inside a layout item (a widget or a nested layout).
QString lastCaption(QLayoutItem* item)
{
    if (QWidget* w = item->widget())
        return captionOf(w);
    if (QLayout* inner = item->layout())
        for (int i = inner->count() - 1; i >= 0; --i)
            if (QString c = lastCaption(inner->itemAt(i)); !c.isEmpty())
                return c;
    return QString();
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

// The text of a label standing alone in a layout item (a caption line).
QString labelText(QLayoutItem* item)
{
    const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return label ? PlainCaption(label->text()) : QString();
}

// The caption of item `index` of `layout`: the nearest one before it on its
// row, else a label on the line just above it.
QString captionBefore(QLayout* layout, int index)
{
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        for (int c = column - 1; c >= 0; --c) {
            QLayoutItem* item = grid->itemAtPosition(row, c);
            if (QString caption = item ? lastCaption(item) : QString(); !caption.isEmpty())
                return caption;
        }
        return row > 0 ? labelText(grid->itemAtPosition(row - 1, column)) : QString();
    }
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (!box)
        return QString();
    if (box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft) {
        for (int i = index - 1; i >= 0; --i)
            if (QString caption = lastCaption(box->itemAt(i)); !caption.isEmpty())
                return caption;
        return QString();
    }
    return index > 0 ? labelText(box->itemAt(index - 1)) : QString();
}

} // namespace

QString RowCaption(const QWidget* control)
{
    if (const QWidget* parent = control->parentWidget())
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->buddy() == control)
                return PlainCaption(label->text());
    // From the innermost row outwards: a box alone in a nested row, or in a
    // borderless frame of its own, is read with the caption in front of
    // that row or frame. A titled frame is the caption of what it holds.
    for (const QWidget* w = control; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        std::vector<std::pair<QLayout*, int>> path;
        if (parent->layout() && pathTo(parent->layout(), w, path))
            for (auto it = path.rbegin(); it != path.rend(); ++it)
                if (QString caption = captionBefore(it->first, it->second); !caption.isEmpty())
                    return caption;
        if (const auto* frame = qobject_cast<const QGroupBox*>(parent); frame && !frame->title().isEmpty())
            return PlainCaption(frame->title());
    }
    return QString();
}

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

} // namespace

void NameByRow(QWidget* control) { nameControl(control, RowCaption(control)); }

void NameByLabel(QLabel* label, QWidget* control)
{
    if (!label->text().contains(u'&'))
        label->setBuddy(control);
    nameControl(control, label->text().trimmed());
}

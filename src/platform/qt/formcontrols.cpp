#include "platform/qt/formcontrols.h"

#include <QLabel>
#include <QPushButton>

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

/*
 * Creates named buttons and labels owned by their parent; buttons don't become Enter's default on
 * focus.
 */
#include "editor/formcontrols.h"

#include <QLabel>
#include <QPushButton>

QPushButton* NewButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* NewLabel(const QString& name, const QString& caption, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

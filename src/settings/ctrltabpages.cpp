#include "settings/ctrltabpages.h"

#include <QKeyEvent>
#include <QTabBar>
#include <QWidget>

CtrlTabPages::CtrlTabPages(QWidget* dialog, QTabBar* tabs) : QObject(dialog), tabs_(tabs)
{
    dialog->installEventFilter(this);
    for (QWidget* w : dialog->findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool CtrlTabPages::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Tab && mods == Qt::ControlModifier) {
            tabs_->setCurrentIndex((tabs_->currentIndex() + 1) % tabs_->count());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

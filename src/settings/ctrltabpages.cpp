/*
 * Passes every key press of a dialog, and of the widgets it holds at construction, to
 * nextPageOnCtrlTab, and consumes the key when that function turns it into a page change.
 */
#include "settings/ctrltabpages.h"

#include "platform/qt/windowplace.h"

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
        if (plat::nextPageOnCtrlTab(tabs_, static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

/*
 * Window helpers: centre a window's frame on its screen (the primary one when it has none), and
 * turn a tab bar's page on Ctrl+Tab, wrapping from last to first.
 */
#include "platform/qt/windowplace.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTabBar>
#include <QWidget>

namespace plat {

void centreOnScreen(QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->geometry().center());
    window->move(frame.topLeft());
}

bool nextPageOnCtrlTab(QTabBar* tabs, const QKeyEvent* key)
{
    // The keypad flag is dropped so only Ctrl counts; Shift or Alt with it leave the key alone.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (!tabs || tabs->count() == 0 || key->key() != Qt::Key_Tab || mods != Qt::ControlModifier)
        return false;
    const int s = tabs->currentIndex();
    tabs->setCurrentIndex(s + 1 >= tabs->count() ? 0 : s + 1);
    return true;
}

} // namespace plat

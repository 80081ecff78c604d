// What several windows do alike: stand in the middle of the screen, and turn
// their pages with Ctrl+Tab.
#pragma once

class QKeyEvent;
class QTabBar;
class QWidget;

namespace plat {

// Moves a window so that it stands, borders included, in the middle of its
// screen: Left = (screen width - window width) / 2, Top likewise.
void centreOnScreen(QWidget* window);

// Ctrl+Tab with Ctrl alone selects the next page of `tabs`, from the last the
// first; true when the key was that one (and the page turned). Every other
// key, Ctrl+Shift+Tab among them, is left alone.
bool nextPageOnCtrlTab(QTabBar* tabs, const QKeyEvent* key);

} // namespace plat

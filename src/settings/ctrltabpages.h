// Ctrl+Tab in the tabbed settings dialogs: with Ctrl alone it selects the
// next page (from the last the first), whichever control has the focus; the
// dialog sees the key before its controls do. Ctrl+Shift+Tab does nothing.
#pragma once

#include <QObject>

class QTabBar;
class QWidget;

class CtrlTabPages : public QObject {
public:
    // Watches the keys of `dialog` and of every control on it.
    CtrlTabPages(QWidget* dialog, QTabBar* tabs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTabBar* tabs_;
};

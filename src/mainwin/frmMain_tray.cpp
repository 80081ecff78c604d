// The tray icon and its menu.
#include "mainwin/frmMain.h"

#include "mainwin/mainstate.h"
#include "platform/ui.h"
#include "store/variables.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QThread>

namespace {
// Codes that TrayIcon_Notify takes. Qt's double-click and context activations map to these two,
// and any other activation reason is dropped.
constexpr int kTrayDoubleClick = 515;
constexpr int kTrayRightButton = 516;
} // namespace

// True only while the tray option is on and an icon exists and is shown. RemoveTaskIcon hides the
// icon, so this turns false without the option changing.
bool frmMain::TrayActive() const { return Cfg.TaskIn == 1 && trayIcon_ && trayIcon_->isVisible(); }

void frmMain::SetTaskIcon()
{
    if (!plat::ui().trayAvailable()) {
        // Without a tray the option acts as if it were off; the user hears
        // so once.
        if (!trayMissingTold_) {
            trayMissingTold_ = true;
            plat::ui().msgBox(QStringLiteral("このデスクトップにはタスクトレイがありません\r\n"
                                             "TESSARO はタスクトレイに常駐せずに動作します"),
                              plat::MB_OK | plat::MB_ICONINFORMATION, AppTitle);
        }
        return;
    }
    // The icon is made once and then kept. Later calls only refresh the tooltip and show it again.
    if (!trayIcon_) {
        trayIcon_ = new QSystemTrayIcon(windowIcon(), this);
        trayIcon_->setObjectName(QStringLiteral("TrayIcon"));
        connect(trayIcon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
                TrayIcon_Notify(kTrayDoubleClick);
            else if (reason == QSystemTrayIcon::Context)
                TrayIcon_Notify(kTrayRightButton);
        });
    }
    trayIcon_->setToolTip(QStringLiteral("TESSARO ver. ") + AppVersionText());
    trayIcon_->show();
}

void frmMain::RemoveTaskIcon()
{
    if (trayIcon_)
        trayIcon_->hide();
}

void frmMain::TrayIcon_Notify(int code)
{
    // Nothing comes up while an emulator runs (the window is disabled then).
    if (!isEnabled() || Cfg.TaskIn != 1)
        return;
    if (code == kTrayDoubleClick) {
        mnuTaskBarTESSOpen_Click();
    } else if (code == kTrayRightButton) {
        // The window is activated and pending events are run first, so the popup opens with the
        // window active.
        activateWindow();
        QCoreApplication::processEvents();
        mnuTaskBar->popup(QCursor::pos());
    }
}

void frmMain::mnuTaskBarTESSOpen_Click()
{
    // LastWindowState 2 restores the maximised state. Any other value restores the normal size.
    setWindowState(LastWindowState == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
    setVisible(true);
    raise();
    activateWindow();
    update();
}

void frmMain::mnuTaskBarTESSClose_Click()
{
    // MayEndNow can refuse the exit, and then nothing is unloaded.
    if (!MayEndNow())
        return;
    Form_Unload();
    close();
    // quit is asked for only while an event loop runs; outside one, close alone is done.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}

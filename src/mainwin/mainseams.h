// What the main window asks of the windows and the run pipeline of the other
// subsystems. The program's main fills these in; an empty one does nothing.
#pragma once

#include <QStringList>
#include <functional>

struct MainSeams {
    // The emulator and directory settings frmCfg, modal. Also what the
    // configuration load at start-up opens.
    std::function<void()> showCfgDialog;
    // The program options frmOpt, modal.
    std::function<void()> showOptDialog;
    // The title editor frmLstMake, modal: prepared for a new title of the
    // current family (its cmdNew_Click) before it is shown.
    std::function<void()> showLstMakeNew;
    // The title editor frmLstMake, modal: its load opens the selected title,
    // or prepares a new one when no row is selected.
    std::function<void()> showLstMakeChange;
    // The category list editor frmColEditor, modal.
    std::function<void()> showColEditor;
    // Bulk registration of dropped files (frmDDAdd: initDDAdd, shown modeless
    // with the main window as owner, then SearchDDAdd). True when the
    // registration completed, false when the user cancelled it.
    std::function<bool(const QStringList& files)> registerDroppedFiles;
    // When set, these take the place of the main window's own run command
    // (a title run of the selected title, or a bare start) and manual command;
    // tests use them to see which button was pressed.
    std::function<void(int emuNo)> startEmuRun;
    std::function<void()> openManual;
};

extern MainSeams MainHooks;

// Runs a seam when it is filled.
template <class F, class... A>
auto callSeam(const F& f, A&&... args)
{
    using R = decltype(f(std::forward<A>(args)...));
    if (!f)
        return R();
    return f(std::forward<A>(args)...);
}

// What the main window asks of the windows and the run pipeline of the other
// subsystems. The program's main fills these in; an empty one does nothing.
#pragma once

#include "platform/callhook.h"

#include <QStringList>
#include <functional>

struct MainHookSet {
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
    // What the run buttons and the manual buttons run (the menus press the
    // buttons): the program's main fills them with the main window's own run
    // command (RunEmulator: a title run of the selected title, or the
    // emulator bare) and manual command (OpenManualDocument). A test puts
    // its own in to see which button was pressed.
    std::function<void(int emuNo)> startEmuRun;
    std::function<void()> openManual;
};

extern MainHookSet MainHooks;

// Every seam of MainHookSet by name, and whether it is filled.
inline HooksFilled FilledHooks(const MainHookSet& s)
{
    static_assert(HookCountIs<MainHookSet>(8), "FilledHooks(MainHookSet) lists every member");
    return {{"showCfgDialog", bool(s.showCfgDialog)},
            {"showOptDialog", bool(s.showOptDialog)},
            {"showLstMakeNew", bool(s.showLstMakeNew)},
            {"showLstMakeChange", bool(s.showLstMakeChange)},
            {"showColEditor", bool(s.showColEditor)},
            {"registerDroppedFiles", bool(s.registerDroppedFiles)},
            {"startEmuRun", bool(s.startEmuRun)},
            {"openManual", bool(s.openManual)}};
}


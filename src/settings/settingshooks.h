// What the settings dialogs need from windows that live elsewhere: the main
// window's refresh after a save, its start-up state, its free column
// captions, tray icon and selection view, the emulator option dialogs, the
// j80 ROM dialog and the help file. The program's main fills
// these in; an empty one does nothing (and startUpDone counts as false).
#pragma once

#include "platform/callhook.h"
#include "store/records.h"

#include <QString>
#include <functional>

class QWidget;

// What a save of the emulator settings hands to the main window.
struct MainWindowRefresh {
    u8 parUse = 0;             // chkPatUse(CurHardWare) takes this value
    bool panAvailable = false; // FMPAN.D88 is set and found: chkPanUse takes fmPanUse
                               // and is enabled; otherwise it is unticked and disabled
    u8 fmPanUse = 0;
    u8 defOpt = 0;             // chkDefOpt(CurHardWare)
    bool selectionView = false; // start-up is over: refresh the selection view
                                // (SetSelectTitle / SetNoSelectTitle) when the list has rows
    QString imagePath;          // txtHardImagePath: ImagePath(CurHardWare)
};

// Puts a switch line into a preview box of the settings dialog, by the box's
// name ("txtP88srOp", "txtX1rOp", "txtX1emuOp").
using OptionPreview = std::function<void(const QString& box, const QString& text)>;

struct SettingsHookSet {
    // The main window takes over the saved settings (its footer switches,
    // the image directory box and, after start-up, the selection view).
    std::function<void(const MainWindowRefresh&)> refreshMainWindow;
    // True once the start-up splash window has closed (SplashEndFlag = 1).
    std::function<bool()> startUpDone;
    // Shows the option dialog of emulator `emuNo` modally over `owner` (the
    // settings dialog) on the family's default option record in Cfg
    // (OpModeDef). A dialog that shows its switch line in one of the
    // settings dialog's preview boxes when it stores does so through
    // `preview`.
    std::function<void(int emuNo, QWidget* owner, const OptionPreview& preview)> openOptionDialog;
    // Shows frmJ80Rom modally; it edits the j80 files of Cfg in memory.
    std::function<void()> openJ80RomDialog;

    // What a save of the program options changes in the main window: the
    // captions of the free columns (frmMain.PutFreeColName), the tray icon
    // (SetTaskIcon, RemoveTaskIcon), and after OK the selection view
    // (SetSelectTitle when the list's current row is selected, else
    // SetNoSelectTitle).
    std::function<void()> putFreeColName;
    std::function<void()> setTaskIcon;
    std::function<void()> removeTaskIcon;
    std::function<void()> refreshSelectionView;
    // The "?" buttons: the help topic of a dialog (context 0).
    std::function<void(QWidget* owner, int context)> showHelp;
};

extern SettingsHookSet SettingsHooks;

// Every seam of SettingsHookSet by name, and whether it is filled.
inline HooksFilled FilledHooks(const SettingsHookSet& s)
{
    static_assert(HookCountIs<SettingsHookSet>(9), "FilledHooks(SettingsHookSet) lists every member");
    return {{"refreshMainWindow", bool(s.refreshMainWindow)},
            {"startUpDone", bool(s.startUpDone)},
            {"openOptionDialog", bool(s.openOptionDialog)},
            {"openJ80RomDialog", bool(s.openJ80RomDialog)},
            {"putFreeColName", bool(s.putFreeColName)},
            {"setTaskIcon", bool(s.setTaskIcon)},
            {"removeTaskIcon", bool(s.removeTaskIcon)},
            {"refreshSelectionView", bool(s.refreshSelectionView)},
            {"showHelp", bool(s.showHelp)}};
}

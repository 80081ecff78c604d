// What the title editor and the bulk registration need from windows that
// live elsewhere: the option dialogs of the emulators, the help file, and the
// rows of the main window's title list. The program's main fills these in;
// an empty one does nothing.
#pragma once

#include "platform/callhook.h"
#include "store/records.h"

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

// The mode byte the option dialogs take: the family's default record in Cfg,
// or the current title's record (CurEmuOpt88, CurEmuOptFM, CurEmuOptX1).
enum OpMode : u8 { OpModeDef = 0, OpModeCur = 1 };

struct EditorHookSet {
    // Shows the option dialog of emulator `emuNo` (EmuNo: family × 10 +
    // emulator) modally in `mode`, and returns when it has closed.
    std::function<void(int emuNo, u8 mode)> openOptionDialog;
    // The "?" button: the help topic of a dialog (context 0).
    std::function<void(QWidget* owner, int context)> showHelp;

    // The main window's title list. A row is named by the record position
    // of its title in the family's list file.
    // Appends the row of Lst's current record, stored at `position`.
    std::function<void(int32_t position)> addListRow;
    // The row of `position` (the selected row when no row has it) takes the
    // texts and icon of Lst's current record; it keeps its place and
    // selection.
    std::function<void(int32_t position)> updateListRow;
    // Removes the row of `position`.
    std::function<void(int32_t position)> removeListRow;
    // Makes the row of `position` the current and selected one and scrolls
    // it into view.
    std::function<void(int32_t position)> selectListRow;
    // The record position of the selected row; nothing when no row is
    // selected.
    std::function<std::optional<int32_t>()> selectedListRow;
    // Scrolls the current row into view.
    std::function<void()> scrollToCurrentRow;
    // The caption's record count ("… ( n Images )").
    std::function<void(int32_t count)> setCaptionCount;
    // The main window shows the selected title (SetSelectTitle).
    std::function<void()> showSelectedTitle;
    // The main window comes to the front and takes the focus.
    std::function<void()> activateMainWindow;
};

extern EditorHookSet EditorHooks;

// Every seam of EditorHookSet by name, and whether it is filled.
inline HooksFilled FilledHooks(const EditorHookSet& s)
{
    static_assert(HookCountIs<EditorHookSet>(11), "FilledHooks(EditorHookSet) lists every member");
    return {{"openOptionDialog", bool(s.openOptionDialog)},
            {"showHelp", bool(s.showHelp)},
            {"addListRow", bool(s.addListRow)},
            {"updateListRow", bool(s.updateListRow)},
            {"removeListRow", bool(s.removeListRow)},
            {"selectListRow", bool(s.selectListRow)},
            {"selectedListRow", bool(s.selectedListRow)},
            {"scrollToCurrentRow", bool(s.scrollToCurrentRow)},
            {"setCaptionCount", bool(s.setCaptionCount)},
            {"showSelectedTitle", bool(s.showSelectedTitle)},
            {"activateMainWindow", bool(s.activateMainWindow)}};
}

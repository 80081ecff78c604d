// What the title editor needs from windows that live elsewhere: the option
// dialogs of the emulators and the help file. The program's main fills these
// in; an empty one does nothing.
#pragma once

#include "store/records.h"

#include <functional>

class QWidget;

// The mode byte the option dialogs take: the family's default record in Cfg,
// or the current title's record (CurEmuOpt88, CurEmuOptFM, CurEmuOptX1).
enum OpMode : u8 { OpModeDef = 0, OpModeCur = 1 };

struct EditorSeams {
    // Shows the option dialog of emulator `emuNo` (EmuNo: family × 10 +
    // emulator) modally in `mode`, and returns when it has closed.
    std::function<void(int emuNo, u8 mode)> openOptionDialog;
    // The "?" button: the help topic of a dialog (context 0).
    std::function<void(QWidget* owner, int context)> showHelp;
};

extern EditorSeams EditorHooks;

// What the title editor shows of each emulator, by EmuNo.
#pragma once

#include <cstdint>

struct EditorEmulatorRow {
    int16_t emuNo;
    // Its item in the default-emulator list; null: the store's name.
    const char16_t* listItem;
    // The caption of its option button.
    const char16_t* optionCaption;
    // What its option button says instead of opening a dialog; null: the
    // button opens the emulator's option dialog.
    const char16_t* noOptions;
};

// The row of `emuNo`; null for a number no emulator has.
const EditorEmulatorRow* FindEditorEmulatorRow(int emuNo);

// The option dialogs by emulator number (EmuNo: family × 10 + emulator), and
// the one way the program opens them. XM7 for DOS (11) has no dialog.
#pragma once

#include "emuopts/optframe.h"

#include <vector>

namespace emuopts {

struct OptionDialogEntry {
    int emuNo;
    const char* formName; // null for an emulator without a dialog
    // Makes a new dialog (not yet opened) owned by `parent`; null for an
    // emulator without a dialog.
    OptionDialog* (*create)(QWidget* parent);
};

// Every dialog there is, in EmuNo order.
const std::vector<OptionDialogEntry>& OptionDialogs();
// The registry's row of `emuNo`, with or without a dialog; nullptr for a
// number the registry has no row for.
const OptionDialogEntry* FindOptionRow(int emuNo);
// The entry of `emuNo`; nullptr when the emulator has no dialog (XM7 for DOS).
const OptionDialogEntry* FindOptionDialog(int emuNo);

// Opens the dialog of `emuNo` modally over host.owner on the record the
// mode selects (0: the family's defaults in Cfg; any other value: the
// current title's record) and returns when it has closed. Every opening is a
// fresh dialog, loaded from the record. An emulator without a dialog opens
// nothing.
void OpenOptionDialog(int emuNo, u8 mode, const OptionDialogHost& host = {});

// Opens a fresh dialog of `emuNo` modally on `target`, a record of the
// dialog's family that is neither the defaults nor the current title's (the
// converter's own block), and returns when it has closed; OK and Apply
// store into `target` only. No initialiser, no preview.
void OpenOptionDialogOn(int emuNo, RecordRef target, const OptionDialogHost& host = {});

} // namespace emuopts

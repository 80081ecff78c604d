// What the settings dialogs share: their warning box, the test whether a
// text fits the field of TESSARO.CFG it goes to, and reading TESSARO.CFG
// back when a dialog is left without saving.
#pragma once

#include "store/records.h"

#include <QString>

// A message box with the exclamation icon, an OK button and the program's title.
void WarnBox(const QString& text);

// The message for a text with a character that has no CP932 form; "" when
// every character has one.
QString UnencodableText(const QString& text);
// Why `text` cannot go into a 256-byte path field of TESSARO.CFG (such a
// character, or too long); "" when it can.
QString UnstorablePath(const QString& text);

// Reads TESSARO.CFG back into Cfg after a dialog was left without saving,
// refreshes the run-time directories and sets CfgValidFlag: 1 when the whole
// file was read and CheckDirectories passes, else 0. A file that cannot be
// read puts Cfg back to `lastStored` (what the file held when the dialog last
// read or wrote it) and says so; a short file is read as far as it goes and
// said so. A missing file counts as unreadable when `missingIsError` is set;
// otherwise it only clears CfgValidFlag.
void RevertCfgFromFile(const CfgRec& lastStored, bool missingIsError);

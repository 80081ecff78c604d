// The file-open dialog.
#pragma once

#include "platform/ui.h"

#include <QString>
#include <cstdint>
#include <vector>

class QObject;

enum FileDlgKindSpecial : uint8_t { DlgFmPan = 201, DlgJavaVM = 202, DlgJ80Rom = 203, DlgJ80Font = 204, DlgJ80File = 205 };
// An emulator's program is picked with dialog kind 100 + EmuNo.
inline constexpr uint8_t DlgProgramBase = 100;
inline constexpr uint8_t ProgramDlgKind(int emuNo) { return uint8_t(DlgProgramBase + emuNo); }
enum FileDlgMode : uint8_t { DlgFullPath = 0, DlgDirOnly = 1, DlgFileName = 2 };

// The ExtTable rows of file kind `kind` (0-5) in the user's order: the
// kind's Cfg.FilterOrder from slot 0 up to the first 0, a number outside the
// table or an empty row.
std::vector<int> FilterOrderRows(int kind);
// What a row of a file kind shows in a type list: "D88ﾌｧｲﾙ (*.D88)" for an
// extension, the kind's combined pattern ("*.LZH;*.ZIP;*.CAB") as itself.
QString FilterRowDescription(int kind, int row);
// True when a row holds the kind's combined pattern rather than an extension.
bool IsCombinedFilterRow(int kind, int row);

// The type list of a dialog kind (0-5 file kinds from the user's filter
// order, 100 + EmuNo an emulator's program, 201-205 the special files).
std::vector<plat::FileFilter> FileDlgFilters(uint8_t kind);

// Lets the user pick a file; returns its full path, directory or name by
// `mode`, or "" when the user cancels.
QString OpenFileDlg(QObject* owner, uint8_t kind, uint8_t mode, const QString& initDir);

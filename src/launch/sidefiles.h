// Files a run puts beside the emulator and the image, and takes away again:
// the backup of the emulator's own configuration file, the files an emulator
// needs from its own directory (the FM-7 ROM images for XM7 for DOS,
// DOS4GW.EXE for X1EMU) and the ROMEO driver files. Which files an emulator
// has is its row of the launch table (launchemulators.h).
#pragma once

#include <QString>
#include <cstdint>

// Keeps the emulator's own configuration file (P88SR.CFG, M88.INI,
// PC88WIN.INI, XM7.INI, EM7.INI, Xmillennium.ini in the T-Tune directory when
// `tuneBuild` is 1, WinX1_ika.ini or winx1.ini) safe across a run, under the
// backup name beside it (.ORG / .org).
//
// Before the run (mode 0): a backup that is already there was left
// by a run that did not finish and holds the user's own file, so it is put
// back over the configuration file first; the configuration file it replaces
// may have been changed by the user since, so a copy of it goes to the rescue
// directory first, and `notice` (when given) receives a message naming both
// files. Then the file is kept as the backup and a copy of it stays under its
// own name for the run to rewrite. Without a configuration file nothing is
// kept.
// After the run (mode -1): the backup replaces the run's file; without
// a backup the run's file stays.
//
// True when all went well (also for emulators without such a file and for
// other modes). False, with `reason` set to a message for the user, when the
// user's file could not be made safe before the run (the launch must then not
// start the emulator) or could not be put back after it. A backup is never
// removed: one that could not be put back stays, and the next run puts it
// back before it starts.
[[nodiscard]] bool BackupEmuIni(int16_t emuNo, int16_t mode, uint8_t tuneBuild, QString& reason,
                                QString* notice = nullptr);

// The files the emulator needs from its own directory (the five FM-7 ROM
// images of XM7 for DOS, DOS4GW.EXE of X1EMU) into BootDir, and away again;
// only for a run of the emulator's own family. Files missing from the
// source are skipped. True when no copy or deletion failed (and when there is
// nothing to do); the launch may go on either way.
bool CopyEmuDirFiles(uint8_t hardWare, int16_t emuNo);
bool DeleteEmuDirFiles(uint8_t hardWare, int16_t emuNo);

// The ROMEO driver files (PCIDEBUG.DLL, Pcidebug.sys, pcidbg95.vxd) from the
// family's PAT directory into BootDir when the run drives a ROMEO card: M88
// with ROMEO or the FM98 module on, XM7 for Win32 always, X millennium with
// ROMEO on or in its T-Tune build, WinX1 always. `useDefault` = 1 takes the
// options from Cfg, otherwise from the current title. Missing driver files
// are skipped. True when no copy failed.
bool CopyPciDebugFiles(int16_t emuNo, uint8_t useDefault);
// Removes the three names from BootDir after an M88, XM7 for Win32,
// X millennium or WinX1 run. True when none of them is left there.
bool DeletePciDebugFiles(int16_t emuNo);

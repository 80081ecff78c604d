// The launch pipeline: a title's images into the boot directory, the
// emulator's configuration and side files in place, the emulator started,
// keys typed into it, its end awaited, every change undone, changed images
// copied back or re-packed, new files collected.
//
// A title run is three calls made by the run command: PrepareBootImage,
// RunEmulator (which starts the emulator through LaunchAndWait), then
// AfterRunCheck; RunTitle makes the three calls for the selected title of
// Lst. RunEmulatorBare starts an emulator without a title.
//
// Nothing here shows a widget of its own: what the pipeline needs of the main
// window goes through LaunchHost, message boxes through plat::ui().
#pragma once

#include "platform/callhook.h"
#include "store/records.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// What the main window does for a run. Empty members do nothing (pump then
// processes Qt events when an application exists).
struct LaunchHost {
    std::function<void(const QString&)> setStatusText; // panel 1 of the status bar
    std::function<void()> minimize;                    // before the emulator starts
    // After the emulator ended: the window state LastWindowState, visible,
    // one pass of the event loop, brought to the front.
    std::function<void()> restore;
    std::function<void(bool)> setEnabled;              // off while the emulator runs
    // The P88SR save slot chosen in the main window (0-9), -1 for none.
    std::function<int()> p88srSaveSlot;
    // The FMPAN boot disk is in use as the main window shows it (without a
    // host: Cfg.FmPanUse is 1).
    std::function<bool()> panInUse;
    std::function<void()> refreshSelection;            // the selection view, after a run
    std::function<void()> pump;                        // one pass of the event loop
};
// The program's wiring sets the main window's; a run takes whatever is set.
void SetLaunchHost(LaunchHost host);
const LaunchHost& GetLaunchHost();

// Every member of LaunchHost by name, and whether it is filled.
inline HooksFilled FilledHooks(const LaunchHost& h)
{
    static_assert(HookCountIs<LaunchHost>(8), "FilledHooks(LaunchHost) lists every member");
    return {{"setStatusText", bool(h.setStatusText)}, {"minimize", bool(h.minimize)},
            {"restore", bool(h.restore)},             {"setEnabled", bool(h.setEnabled)},
            {"p88srSaveSlot", bool(h.p88srSaveSlot)}, {"panInUse", bool(h.panInUse)},
            {"refreshSelection", bool(h.refreshSelection)}, {"pump", bool(h.pump)}};
}

// The fixed pauses of a run, in milliseconds: the poll of the emulator's end
// and the pause after it. The keystroke pause is Cfg.WinSendWait.
struct LaunchWaitTimes {
    int pollMs = 200;
    int afterRunMs = 100;
};
extern LaunchWaitTimes LaunchWaits;

// Name and last-write time (ISO 8601 with milliseconds, UTC) of every file
// of the boot directory after preparation.
struct BootFileEntry {
    QString name;
    QString time;
};
using BootFileList = std::vector<BootFileEntry>;

// Puts the title's image (archive flag not 1) or every member of its archive
// (archive flag 1) into BootDir and records the files. `imagePath` comes in
// as the title's JituFile and goes out resolved (the family's image
// directory is tried when the stored path fails). False for a bad emulator
// number, a path that fails the location rules, a failed copy or unpack;
// the boot directory is then emptied. When the unpack was refused because
// members of different bytes would land on one name, `trouble` gets the text
// that names them (else it is left empty).
bool PrepareBootImage(u8 hardWare, int16_t emuNo, u8 arcFlag, QString& imagePath, BootFileList& list,
                      QString* trouble = nullptr);

// The name under which the emulator gets `name` of the boot directory (the
// 8.3 name for P88SR, XM7 for DOS, X1R and X1EMU), or "" when the file is
// missing or the emulator does not take its extension.
QString GetBootImageName(int16_t emuNo, const QString& name);

// Runs the emulator on the prepared boot directory and undoes every change
// it made around the run. True when the emulator ran and its images are in
// the boot directory for AfterRunCheck. False when it did not start (the
// reason was shown) or the disks could not be joined again (they were kept
// in a rescue directory and the user was told where).
bool RunEmulator(u8 hardWare, int16_t emuNo, const QString& startFile, const QString& secondFile, u8 useDefault);

// After the run: a changed plain image replaces the stored one; a changed
// archive is re-packed by the re-archive kind (0 never, 1 at once, 2 after
// asking); files the emulator made go to the family's screenshot directory
// under a free name. What cannot be written back is kept in a rescue
// directory. Empties the boot directory and refreshes the selection view.
bool AfterRunCheck(u8 hardWare, u8 arcFlag, u8 reArcKind, const QString& imagePath, const QString& startFile,
                   const BootFileList& list);

// One step of the keys typed into an emulator: wait, then (for an image)
// put `clipboard` on the clipboard, then send `keys`.
struct KeyStep {
    int waitMs = 0;
    bool pumpFirst = false;  // one pass of the event loop after the wait
    bool load = false;       // `clipboard` goes on the clipboard first
    QString clipboard;
    QString keys;
    friend bool operator==(const KeyStep&, const KeyStep&) = default;
};
// The keys that load the image through the emulator's menu.
std::vector<KeyStep> ImageKeySteps(const QString& commandLine, int16_t emuNo, const QString& clipName,
                                   const QString& tapeOrSecond);
// The keys that switch the emulator to full screen.
std::vector<KeyStep> FullScreenKeySteps(int16_t emuNo, u8 rnd4m88);

struct LaunchOutcome {
    bool started = false;
    QString error;        // why it did not start
    int exitStatus = 0;   // as plat::ChildProcess reports it
};
// Starts the command line in BootDir with the main window disabled, types
// the emulator's keys, starts RND4M88 when asked, and waits for the end.
LaunchOutcome LaunchAndWait(const QString& commandLine, int16_t emuNo, const QString& clipName,
                            const QString& tapeOrSecond, u8 rnd4m88);

// Starts the emulator in its own directory without a title and returns at
// once. False (after a message) when it could not be started.
bool RunEmulatorBare(u8 hardWare, int16_t emuNo);

// The title run of the run command for Lst's current record: prepare, run,
// after-run check. An unexpected failure is shown, everything is put back,
// changed files are kept, and the emulator is started bare.
enum class TitleRunEnd { Completed, Stopped, Unexpected };
TitleRunEnd RunTitle(u8 hardWare, int16_t emuNo);
// True while RunTitle works: the boot directory and the emulator's files are
// in use (the program must not end or empty them meanwhile).
bool TitleRunInProgress();

// Where files that could not be written back are kept: AppPath\TESSRESCUE.
QString RescueRoot();
// True while files that could not be kept anywhere else are left in the
// boot directory; no title runs until they are gone.
bool BootDirHeld();

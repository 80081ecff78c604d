// What the parts of the launch pipeline share among themselves.
#pragma once

#include "launch/cfgtext.h"
#include "launch/launch.h"
#include "store/emulators.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <vector>

namespace launch_detail {

inline const QString kRunErrorTitle = QStringLiteral("Emu実行エラー");

// The number is one of the emulators' (store/emulators.h).
bool ValidEmuNo(int emuNo);
bool ValidHardWare(int hardWare);

// The FMPAN boot disk is in use for this run (the host decides).
bool FmPanInUse();

// "dir\name" without a doubled separator.
QString JoinPath(const QString& dir, const QString& name);

// One pass of the event loop (the host's, else Qt's when an application exists).
void Pump();
// Waits `ms` milliseconds while the event loop keeps running.
void PauseMs(int ms);
void ShowMessage(const QString& text, int style, const QString& title = kRunErrorTitle);
// The message of a run whose emulator could not be started: its name, then
// the reason.
void ShowCannotStart(int emuNo, const QString& why);

// A file of the boot directory as one look at it found it.
struct BootFile {
    QString name;
    QString path; // Windows form
    std::filesystem::path native;
    QDateTime time; // last write, UTC, milliseconds
};
// The ordinary files of BootDir, taken in one look.
std::vector<BootFile> SnapshotBootDir();
QString TimeText(const QDateTime& time);
std::optional<QDateTime> TimeFromText(const QString& text);
// The entry of `list` for a file name (case-insensitive), or null.
const BootFileEntry* FindEntry(const BootFileList& list, const QString& name);
// The file differs from its record (or has none).
bool ChangedSince(const BootFile& file, const BootFileList& list);

// Replaces a stored file through a scratch copy beside it and a rename, so
// that a failure leaves the old file whole. True when `dest` now holds the
// copy.
bool ReplaceStoredFile(const QString& source, const QString& dest);
// `dir\name` when nothing has that name, else the first free `base_n.ext`.
QString FreeNameIn(const QString& dir, const QString& name);

// Files that could not be written where they belong, kept in a directory of
// their own below RescueRoot() (made on first use). A file that cannot be
// kept there either stays in the boot directory, which is then held.
class RescueBox {
public:
    // Moves the boot-directory file into the rescue directory; true when it
    // is there.
    bool keep(const QString& bootPath, const QString& name);
    // Copies (or moves) any file into the rescue directory under `name` (or a
    // free name beside it); its path there, or "" when it could not be saved.
    QString save(const QString& path, const QString& name, bool move);
    bool empty() const { return kept_.isEmpty() && stuck_.isEmpty(); }
    QString dir() const { return dir_; }
    const QStringList& kept() const { return kept_; }
    // "Saved to ..." / "left in ..." lines for a message; "" when empty.
    QString report() const;

private:
    bool makeDir();
    QString dir_;
    QStringList kept_;
    QStringList stuck_;
};

// ClearBootDir, unless files are held there.
void ClearBootDirUnlessHeld();
void HoldBootDir();

// After the emulator: the short-name aliases made in BootDir go; what the
// emulator wrote through an alias that it replaced goes to the long name.
void ReconcileBootAliases();
// Removes the aliases whose long name has gone (the image of a split).
void DropOrphanAliases();

// Why the program a command line starts cannot be started here ("" when it
// can), judged before anything is changed.
QString CannotStartReason(const QString& program, const QString& workDir);
// The program path as the first word of a command line: quoted when it
// holds a blank.
QString ProgramWord(const QString& path);
// The Java VM that runs j80: Cfg.JavaVMPath when it names a file, else "java".
QString JavaVm();

// Everything the per-emulator branch needs and leaves behind.
struct EmuBranch {
    // in
    u8 hardWare = 0;
    int16_t emuNo = 0;
    u8 useDefault = 0;
    QString dir;        // the emulator's directory, trimmed, without trailing "\"
    QString startFile;  // as the title stores it
    QString bootName;
    QString ext;        // as written
    QString secondName;
    QString fmpan;      // "FMPAN.D88" or ""
    u8 tuneBuild = 0;
    // out
    QString commandLine;
    QString clipName;
    QString tapeOrSecond;
    u8 rnd4m88 = 0;
    QString bootCfgPath;        // QUASI88.INI or j80.cfg written into BootDir
    QStringList parts;          // the disks of a split image
    std::filesystem::file_time_type imageTime{};
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
    };
    std::vector<Stamp> partStamps;
};
// The emulator's directory for a run (the T-Tune directory when tuneBuild).
QString EmuDir(int16_t emuNo, u8 tuneBuild);
// The program the run starts.
QString EmuProgram(int16_t emuNo, const QString& dir);
// Writes the configuration and builds the command line with the builder the
// launch table names. False when the run must not go on: the builder refused
// (it said why), or the table has no row for b.emuNo (the run cannot start,
// which is said); what was put in place is recorded in `b`.
bool BuildEmuCommand(EmuBranch& b);

// The builders, one per emulator (launchemu.cpp), each named by its row of
// the launch table; `program` is the program as the first word of the
// command line. A builder asks the row whether the user keeps their own
// configuration (KeepsOwnConfig), and writes the row's file or puts the
// switches on the line through the steps they share, which take the row's
// `wholeConfig` and `ownConfigKeys`, or its `optionSwitches`.
bool BuildP88sr(EmuBranch& b, const QString& program);
bool BuildM88(EmuBranch& b, const QString& program);
bool BuildPc88Win(EmuBranch& b, const QString& program);
bool BuildX88000(EmuBranch& b, const QString& program);
bool BuildQuasi88(EmuBranch& b, const QString& program);
bool BuildJ80(EmuBranch& b, const QString& program);
bool BuildXm7Dos(EmuBranch& b, const QString& program);
bool BuildXm7Win(EmuBranch& b, const QString& program);
bool BuildEm7(EmuBranch& b, const QString& program);
bool BuildX1r(EmuBranch& b, const QString& program);
bool BuildXmil(EmuBranch& b, const QString& program);
bool BuildX1emu(EmuBranch& b, const QString& program);
bool BuildWinX1(EmuBranch& b, const QString& program);

// What the options give in place of the user's own configuration, one per
// emulator that has it (the rows' `wholeConfig` and `optionSwitches`), and
// the few keys a run sets in the user's own file (`ownConfigKeys`).
BuiltText P88srConfig(const EmuBranch& b);
BuiltText M88Config(const EmuBranch& b);
BuiltText Pc88WinConfig(const EmuBranch& b);
BuiltText Xm7WinConfig(const EmuBranch& b);
BuiltText Em7Config(const EmuBranch& b);
BuiltText XmilConfig(const EmuBranch& b);
BuiltText WinX1Config(const EmuBranch& b);
bool M88OwnConfigKeys(const EmuBranch& b, const QString& ini);
bool XmilOwnConfigKeys(const EmuBranch& b, const QString& ini);
bool WinX1OwnConfigKeys(const EmuBranch& b, const QString& ini);
BuiltText X88000Switches(const EmuBranch& b);
BuiltText X1rSwitches(const EmuBranch& b);
BuiltText X1emuSwitches(const EmuBranch& b);

// The option record of the run: the family's defaults in Cfg when
// `useDefault` is 1, else the current title's, read from the list.
const EmuOpt88Rec& Options88(u8 useDefault);
const EmuOptFMRec& OptionsFM(u8 useDefault);
const EmuOptX1Rec& OptionsX1(u8 useDefault);

} // namespace launch_detail

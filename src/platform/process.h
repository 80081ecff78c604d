// Starting the emulators and waiting for them.
//
// The program builds command line texts as a Windows program does. They are
// split into arguments by the Windows rules and started with an argument list,
// never through a shell. A native program starts directly, a Windows program
// through `wine`; a DOS program cannot run here.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace plat {

// Splits a command line the way Windows programs split theirs: blanks and
// tabs separate arguments; double quotes group (and are dropped); 2n
// backslashes before a quote give n backslashes and the quote takes effect,
// 2n+1 give n backslashes and a literal quote; backslashes not before a quote
// are literal; "" inside a quoted part is a literal quote.
QStringList splitWindowsCommandLine(const QString& line);

enum class ProgramKind {
    Native,  // an ELF file, or a "#!" script, with its run bit
    Windows, // an MZ header whose e_lfanew points at "PE\0\0"
    Dos,     // an MZ header without PE, or a .COM file
    Other,   // exists but is nothing that runs here (no run bit, unknown content)
    Missing, // no such file (or a directory)
};

// What kind of program a native file is.
ProgramKind programKind(const std::filesystem::path& native);

struct ResolvedProgram {
    ProgramKind kind = ProgramKind::Missing;
    std::filesystem::path native; // empty when missing
    bool fromPath = false;        // a bare name found on the native PATH
};

// Finds the program a command line's first argument names. A path (one with a
// drive or a separator) is taken relative to `workDirWin` and mapped; a bare
// name is looked up in `workDirWin` (with ".EXE" added when it has no
// extension, as Windows does) and then on the native PATH.
ResolvedProgram resolveProgram(const QString& firstArg, const QString& workDirWin);

// Converts each argument that is a Windows-form absolute path ("X:\..." or
// "X:/..."), or that holds one after its first "=" ("-Dkey=Z:\..."), to the
// native path. A trailing separator is kept as "/". Paths on drives that do not
// exist and every other argument stay as they are.
QStringList convertPathsForNative(const QStringList& args);

// A child process that this program started and alone waits for. When the
// handle goes while the child still runs, a background reaper collects the
// child when it ends, so it never stays as a zombie.
class ChildProcess {
public:
    explicit ChildProcess(int64_t pid);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int64_t pid() const { return pid_; }
    // Checks without blocking whether the child has ended (and collects it).
    bool poll();
    bool hasEnded() const { return ended_; }
    // After the end: the exit code (0-255), 128 + the signal number when a
    // signal ended it, or -1 when the child was collected elsewhere.
    int exitStatus() const { return status_; }
    // The signal that ended the child, 0 when it exited.
    int termSignal() const { return signal_; }

private:
    int64_t pid_;
    bool ended_ = false;
    int status_ = 0;
    int signal_ = 0;
};

struct StartResult {
    bool started = false;
    int64_t pid = 0;
    ProgramKind kind = ProgramKind::Missing;
    // What was executed: the native program (wine for a Windows program) and
    // its arguments.
    QString program;
    QStringList arguments;
    // Why the program was not started, for the user (Japanese).
    QString error;
    // The child to wait on; only startProgram sets it.
    std::unique_ptr<ChildProcess> child;
};

// The locale a Windows program runs in ("NAME=value" entries of its
// environment): Japanese with UTF-8, so that Wine gives it code page 932 and
// the Japanese file names it is handed arrive whole (LANG and LC_ALL
// ja_JP.UTF-8, as Japanese users of Wine run it; scripts/deps.sh provides the
// locale).
QList<QByteArray> windowsProgramLocale();

// Starts a command line in a working directory (both Windows form; an empty
// working directory keeps the current one). A Windows program runs under
// `wine` (found on PATH) with the arguments as built, in the environment of
// this program with windowsProgramLocale() in place; a native program gets
// its Windows-form path arguments converted to native paths and this
// program's environment as it is.
StartResult startProgram(const QString& commandLine, const QString& workDirWin);

// Starts like startProgram, for a program that nobody waits for.
StartResult startDetached(const QString& commandLine, const QString& workDirWin);

// Waits for the child to end while the program keeps responding: repeats
// { check whether the child has ended; sleep pollMs; pump() } until the check
// finds it ended, so it returns one poll after the end at the earliest.
// Returns the child's exit status (ChildProcess::exitStatus). There is no
// time-out. `pump` is typically QCoreApplication::processEvents; it may be empty.
int waitWhileResponsive(ChildProcess& child, const std::function<void()>& pump, int pollMs = 200);

} // namespace plat

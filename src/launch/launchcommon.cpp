// The host of the pipeline, its pauses and messages, the emulators'
// directories and programs, and the option record of a run.
#include "launch/launchinternal.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/clsLst.h"
#include "store/emulators.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <thread>

LaunchWaitTimes LaunchWaits;

namespace {
// The host's hooks are shared by every launch helper here. Each hook may be empty, and each helper
// then falls back to its own default.
LaunchHost g_host;
} // namespace

// Replaces the whole host, so a hook left empty in `host` removes the previous one.
void SetLaunchHost(LaunchHost host) { g_host = std::move(host); }

const LaunchHost& GetLaunchHost() { return g_host; }

namespace launch_detail {

bool ValidEmuNo(int emuNo) { return FindEmulator(emuNo) != nullptr; }

// Accepts only 0, 1 and 2, so 3 or -1 is false.
bool ValidHardWare(int hardWare) { return hardWare >= 0 && hardWare <= 2; }

// The host's panInUse hook decides when it is set; otherwise only Cfg.FmPanUse equal to 1 counts.
bool FmPanInUse() { return g_host.panInUse ? g_host.panInUse() : Cfg.FmPanUse == 1; }

QString JoinPath(const QString& dir, const QString& name)
{
    // Adds a separator only when `dir` lacks one. "C:\A" with "B" gives "C:\A\B", and "C:\" with
    // "B" gives "C:\B".
    if (dir.endsWith(u'\\'))
        return dir + name;
    return dir + u'\\' + name;
}

void Pump()
{
    // Without a hook, events are processed only when a Qt application object exists; otherwise
    // nothing happens.
    if (g_host.pump)
        g_host.pump();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Sleeps in slices of at most 20 ms and pumps events after each slice, so a 50 ms pause runs as
// 20, 20 and 10 ms. Time spent pumping counts toward the total.
void PauseMs(int ms)
{
    if (ms <= 0)
        return;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const qint64 left = ms - timer.elapsed();
        if (left <= 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(left, 20)));
        Pump();
    }
}

void ShowMessage(const QString& text, int style, const QString& title) { plat::ui().msgBox(text, style, title); }

void ShowCannotStart(int emuNo, const QString& why)
{
    ShowMessage(QStringLiteral("%1 を起動できませんでした。\r\n\r\n").arg(EmulatorName(emuNo)) + why,
                plat::MB_OK | plat::MB_ICONSTOP);
}

QString EmuDir(int16_t emuNo, u8 tuneBuild)
{
    const PathText* field = EmulatorDirField(emuNo, tuneBuild);
    if (!field)
        return QString();
    // Blanks are trimmed and trailing backslashes are cut, so the result joins cleanly through
    // JoinPath.
    return CutTrailingBackslashes(plat::trimBlanks(field->str()));
}

QString EmuProgram(int16_t emuNo, const QString& dir)
{
    const Emulator* e = FindEmulator(emuNo);
    if (!e)
        return QString();
    // Java-kind emulators run through the VM, and the jar path is built by the caller.
    if (e->kind == EmuKind::Java)
        return JavaVm();
    return JoinPath(dir, EmulatorProgramName(emuNo));
}

// Any value other than 1 loads the current title's options into the global CurEmuOpt88 and returns
// it, so the reference sees later loads.
const EmuOpt88Rec& Options88(u8 useDefault)
{
    if (useDefault == 1)
        return Cfg.DefEmuOpt88;
    Lst.GetEmuOpt88();
    return CurEmuOpt88;
}

const EmuOptFMRec& OptionsFM(u8 useDefault)
{
    if (useDefault == 1)
        return Cfg.DefEmuOptFM;
    Lst.GetEmuOptFM();
    return CurEmuOptFM;
}

const EmuOptX1Rec& OptionsX1(u8 useDefault)
{
    if (useDefault == 1)
        return Cfg.DefEmuOptX1;
    Lst.GetEmuOptX1();
    return CurEmuOptX1;
}

QString JavaVm()
{
    const QString vm = plat::trimBlanks(Cfg.JavaVMPath.str());
    // The configured VM is used only when it is non-empty and DirEx finds it. Otherwise the search
    // falls back to java on the system PATH, then to the bare name.
    if (!vm.isEmpty() && !DirEx(vm).isEmpty())
        return vm;
    // The system's own, named by its full path: a run's working directory is
    // the boot directory, and no file of a title is ever taken for the VM.
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("java"));
    if (!onPath.isEmpty())
        return plat::toWindows(plat::toFsPath(onPath));
    return QStringLiteral("java");
}

QString ProgramWord(const QString& path)
{
    // "C:\Program Files\a.exe" becomes "\"C:\Program Files\a.exe\"", and a path without blanks is
    // returned unchanged.
    if (path.contains(u' ') || path.contains(u'\t'))
        return u'"' + path + u'"';
    return path;
}

} // namespace launch_detail

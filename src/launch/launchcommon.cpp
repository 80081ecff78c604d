// The host of the pipeline, its pauses and messages, and the emulators'
// directories and programs.
#include "launch/launchinternal.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/subfunc.h"
#include "store/variables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <thread>

LaunchWaitTimes LaunchWaits;

namespace {
LaunchHost g_host;
} // namespace

void SetLaunchHost(LaunchHost host) { g_host = std::move(host); }

const LaunchHost& GetLaunchHost() { return g_host; }

namespace launch_detail {

bool ValidEmuNo(int emuNo)
{
    return (emuNo >= 1 && emuNo <= 6) || (emuNo >= 11 && emuNo <= 13) || (emuNo >= 21 && emuNo <= 24);
}

bool ValidHardWare(int hardWare) { return hardWare >= 0 && hardWare <= 2; }

bool FmPanInUse() { return g_host.panInUse ? g_host.panInUse() : Cfg.FmPanUse == 1; }

QString EmuName(int16_t emuNo)
{
    switch (emuNo) {
    case 1: return QStringLiteral("P88SR");
    case 2: return QStringLiteral("M88");
    case 3: return QStringLiteral("PC88Win");
    case 4: return QStringLiteral("X88000");
    case 5: return QStringLiteral("QUASI88");
    case 6: return QStringLiteral("j80");
    case 11: return QStringLiteral("XM7 for DOS");
    case 12: return QStringLiteral("XM7 for Win32");
    case 13: return QStringLiteral("EM7");
    case 21: return QStringLiteral("X1R");
    case 22: return QStringLiteral("X millennium");
    case 23: return QStringLiteral("X1EMU");
    case 24: return QStringLiteral("WinX1");
    default: return QString::number(emuNo);
    }
}

QString JoinPath(const QString& dir, const QString& name)
{
    if (dir.endsWith(u'\\'))
        return dir + name;
    return dir + u'\\' + name;
}

void Pump()
{
    if (g_host.pump)
        g_host.pump();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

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

QString EmuDir(int16_t emuNo, u8 tuneBuild)
{
    const PathText* field = nullptr;
    switch (emuNo) {
    case 1: field = &Cfg.P88srDir; break;
    case 2: field = &Cfg.M88Dir; break;
    case 3: field = &Cfg.PC88WinDir; break;
    case 4: field = &Cfg.X88kDir; break;
    case 5: field = &Cfg.QUASI88Dir; break;
    case 6: field = &Cfg.J80Dir; break;
    case 11: field = &Cfg.Xm7DosDir; break;
    case 12: field = &Cfg.Xm7WinDir; break;
    case 13: field = &Cfg.Em7WinDir; break;
    case 21: field = &Cfg.X1rDir; break;
    case 22: field = tuneBuild == 1 ? &Cfg.XmilTDir : &Cfg.XmilDir; break;
    case 23: field = &Cfg.X1emuDir; break;
    case 24: field = &Cfg.WinX1Dir; break;
    default: return QString();
    }
    return CutTrailingBackslashes(plat::trimBlanks(field->str()));
}

QString EmuProgram(int16_t emuNo, const QString& dir)
{
    const auto in = [&](const char* name) { return JoinPath(dir, QString::fromLatin1(name)); };
    switch (emuNo) {
    case 1: return in("P88SR.EXE");
    case 2: return in("M88.EXE");
    case 3: return in("PC88WIN.EXE");
    case 4: return in("X88000.EXE");
    case 5: return in("QUASI88.EXE");
    case 6: return JavaVm();
    case 11: return in("XM7.EXE");
    case 12: return in("XM7.EXE");
    case 13: return in("EM7.EXE");
    case 21: return in("X1R.COM");
    case 22: return in("Xmillennium.exe");
    case 23: return in("X1EMU.EXE");
    case 24: return in(Cfg.WinX1IkaUse == 1 ? "WinX1_ika.exe" : "winx1.exe");
    default: return QString();
    }
}

QString JavaVm()
{
    const QString vm = plat::trimBlanks(Cfg.JavaVMPath.str());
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
    if (path.contains(u' ') || path.contains(u'\t'))
        return u'"' + path + u'"';
    return path;
}

} // namespace launch_detail

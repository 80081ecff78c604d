// Starting an emulator: for a title run with its keys and the wait for its
// end, or bare.
#include "launch/launchinternal.h"

#include "launch/launchemulators.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/dirs.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <algorithm>

using namespace launch_detail;
using plat::trimBlanks;

namespace {

// The text after the last "." in upper case (the whole text without one).
QString clipExt(const QString& name) { return name.mid(name.lastIndexOf(u'.') + 1).toUpper(); }

// Builds a step that waits waitMs, puts clip on the clipboard and then types keys; the load flag
// makes LaunchAndWait set the clipboard and list clip among the images to load by hand if typing
// fails.
KeyStep load(const QString& clip, const QString& keys, int waitMs = 0)
{
    KeyStep s;
    s.waitMs = waitMs;
    s.load = true;
    s.clipboard = clip;
    s.keys = keys;
    return s;
}

// Keeps the main window disabled for as long as it lives.
class DisabledWindow {
public:
    // Goes through the host callback only when one is set; the destructor re-enables on every way
    // out of LaunchAndWait, including the early return when the start fails.
    explicit DisabledWindow(const LaunchHost& host) : host_(host)
    {
        if (host_.setEnabled)
            host_.setEnabled(false);
    }
    ~DisabledWindow()
    {
        if (host_.setEnabled)
            host_.setEnabled(true);
    }
    // Copying is forbidden so that exactly one destructor re-enables the window.
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;

private:
    // A reference: the host object must outlive this guard.
    const LaunchHost& host_;
};

} // namespace

// Gives no steps without a clip name or a known emulator. An emulator marked FmPanKeys::Only gets
// keys only when the command line names FMPAN.D88, in any case.
std::vector<KeyStep> ImageKeySteps(const QString& commandLine, int16_t emuNo, const QString& clipName,
                                   const QString& tapeOrSecond)
{
    const LaunchEmulator* e = FindLaunchEmulator(emuNo);
    if (clipName.isEmpty() || !e)
        return {};
    const QString ext = clipExt(clipName);
    const bool fmpanOnLine = commandLine.toUpper().contains(QStringLiteral("FMPAN.D88"));
    if (e->fmpanKeys == FmPanKeys::Only && !fmpanOnLine)
        return {};
    // While FMPAN boots, the keys wait.
    const int pause = e->fmpanKeys != FmPanKeys::Ignored && fmpanOnLine ? Cfg.WinSendWait : 0;

    std::vector<KeyStep> steps;
    // The first entry with keys whose extension is empty (any file) or equal to the upper-cased
    // one wins, so the table order decides; "game.d88" is matched as "D88".
    const auto fits = std::find_if(e->imageKeys.begin(), e->imageKeys.end(), [&ext](const MenuKeys& k) {
        return k.keys && (!*k.ext || ext == QLatin1String(k.ext));
    });
    if (fits != e->imageKeys.end()) {
        steps.push_back(load(clipName, QString::fromLatin1(fits->keys), pause));
    } else if (pause > 0) {
        KeyStep onlyWait;
        onlyWait.waitMs = pause;
        steps.push_back(onlyWait);
    }
    // The second image is loaded after the first, only when the emulator has keys for it and a
    // name was given.
    if (e->secondImageKeys && !tapeOrSecond.isEmpty())
        steps.push_back(load(tapeOrSecond, QString::fromLatin1(e->secondImageKeys)));
    return steps;
}

// Only when the emulator names a configuration field and that field is exactly 1; events are
// pumped first, and the RND4M88 keys are used when rnd4m88 is 1 and the emulator has them.
std::vector<KeyStep> FullScreenKeySteps(int16_t emuNo, u8 rnd4m88)
{
    const LaunchEmulator* e = FindLaunchEmulator(emuNo);
    if (!e || !e->fullScreen || Cfg.*e->fullScreen != 1)
        return {};
    KeyStep s;
    s.waitMs = Cfg.WinSendWait;
    s.pumpFirst = true;
    s.keys = QString::fromLatin1(rnd4m88 == 1 && e->fullScreenKeysRnd4m88 ? e->fullScreenKeysRnd4m88
                                                                            : e->fullScreenKeys);
    return {s};
}

LaunchOutcome LaunchAndWait(const QString& commandLine, int16_t emuNo, const QString& clipName,
                            const QString& tapeOrSecond, u8 rnd4m88)
{
    const LaunchHost& host = GetLaunchHost();
    DisabledWindow disabled(host);

    plat::StartResult started = plat::startProgram(commandLine, BootDir);
    if (!started.started || !started.child)
        return {false, started.error, 0};

    QString keyError;
    bool keysSent = true;
    QStringList byHand; // the images whose keys were not sent
    plat::ChildProcess& child = *started.child;
    // poll() is true once the child has ended, so this reads as "still running" for the key
    // sender.
    const plat::StillRunning running = [&child] { return !child.poll(); };
    // After the first failed send keysSent stays false: later steps neither wait nor type, and
    // each loading step only adds its image to byHand. A step with empty keys still waits and
    // pumps.
    const auto type = [&](const std::vector<KeyStep>& steps) {
        for (const KeyStep& step : steps) {
            if (keysSent) {
                PauseMs(step.waitMs);
                if (step.pumpFirst)
                    Pump();
                if (step.keys.isEmpty())
                    continue;
                if (step.load)
                    plat::setClipboardText(step.clipboard);
                keysSent = plat::sendKeyText(plat::keySender(), step.keys, started.pid, &keyError, running);
            }
            if (!keysSent && step.load)
                byHand << step.clipboard;
        }
    };
    // The images are loaded before the RND4M88 helper starts and before the full-screen keys.
    type(ImageKeySteps(commandLine, emuNo, clipName, tapeOrSecond));

    const LaunchEmulator* launch = FindLaunchEmulator(emuNo);
    // The helper is looked for in the emulator's directory field 0 and started detached only when
    // IsSafePath accepts it; a failed start is not reported.
    if (launch && launch->rnd4m88Program && rnd4m88 == 1) {
        const QString rnd = JoinPath(trimBlanks(EmulatorDirField(emuNo, 0)->str()),
                                     QString::fromLatin1(launch->rnd4m88Program));
        if (IsSafePath(rnd, PathFile, 0))
            plat::startDetached(ProgramWord(rnd), BootDir);
    }
    type(FullScreenKeySteps(emuNo, rnd4m88));

    // An emulator that has ended needs no keys and no word about them.
    if (!keysSent && !child.poll()) {
        QString text = QStringLiteral("%1 にキー入力を送れませんでした。").arg(EmulatorName(emuNo));
        if (!byHand.isEmpty())
            text += QStringLiteral("\r\nイメージはエミュレータのメニューから読み込んでください: ")
                    + byHand.join(QStringLiteral("、"));
        ShowMessage(text + QStringLiteral("\r\n\r\n") + keyError, plat::MB_OK | plat::MB_ICONEXCLAMATION);
    }

    // The end of the process decides, whatever code it ends with.
    const int status = plat::waitWhileResponsive(child, [] { Pump(); }, LaunchWaits.pollMs);
    // True once the process has ended; status carries whatever waitWhileResponsive returned, while
    // events are pumped every LaunchWaits.pollMs.
    return {true, QString(), status};
}

// False for an unknown emulator or invalid hardware, for a missing directory (with a message) or
// for a failed start (through ShowCannotStart).
bool RunEmulatorBare(u8 hardWare, int16_t emuNo)
{
    const Emulator* emulator = FindEmulator(emuNo);
    if (!emulator || !ValidHardWare(hardWare))
        return false;
    // The T-Tune build when it is always chosen, for a start of its family.
    u8 CfgRec::*const tuneUse = emulator->tuneUse;
    // For example, a tuneUse field holding 1 and hardWare equal to the emulator's family give tune
    // 1, so EmuDir looks up the T-Tune build's directory.
    const u8 tune = (tuneUse && hardWare == emulator->family && Cfg.*tuneUse == 1) ? 1 : 0;
    const QString dir = EmuDir(emuNo, tune);
    if (dir.isEmpty()) {
        ShowMessage(QStringLiteral("%1 のディレクトリが設定されていません。").arg(EmulatorName(emuNo)),
                    plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    }

    QString commandLine;
    if (emulator->kind == EmuKind::Java) {
        const QString vm = trimBlanks(Cfg.JavaVMPath.str());
        // The configured VM is used only when it names an existing file; otherwise "java" is run
        // by name.
        commandLine = (!vm.isEmpty() && !DirEx(vm).isEmpty() ? ProgramWord(vm) : QStringLiteral("java"))
                      + QStringLiteral(" -jar ") + EmulatorProgramName(emuNo);
    } else {
        // The program's own name, found in its directory.
        commandLine = ProgramWord(EmulatorProgramName(emuNo));
    }

    // The current directory and the start directory are both the emulator's directory.
    plat::setCurrentDir(dir);
    const plat::StartResult r = plat::startDetached(commandLine, dir);
    if (!r.started) {
        ShowCannotStart(emuNo, r.error);
        return false;
    }
    return true;
}

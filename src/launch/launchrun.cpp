// RunEmulator: everything around the emulator's run, and the undoing of it.
//
// Every change the run makes outside the title's own files is recorded as it
// is made, and one clean-up takes all of them back in reverse order: after a
// normal end, after a run that stops early, and when an unexpected failure
// passes through.
#include "launch/launchinternal.h"

#include "launch/d88.h"
#include "launch/launchemulators.h"
#include "launch/m88plugins.h"
#include "launch/sidefiles.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/dirs.h"
#include "store/guardedfileops.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QHash>

#include <filesystem>

namespace fs = std::filesystem;
using namespace launch_detail;
using plat::trimBlanks;

namespace {

// The ordinary files of a directory, taken in one look: upper-case name ->
// name on disk.
QHash<QString, QString> filesIn(const QString& dir)
{
    QHash<QString, QString> out;
    if (dir.isEmpty())
        return out;
    for (const plat::FoundEntry& e : plat::findEntries(JoinPath(dir, QStringLiteral("*")), true))
        if (!e.isDir)
            out.insert(e.name.toUpper(), e.name);
    return out;
}

class RunSession {
public:
    RunSession(u8 hardWare, int16_t emuNo, const QString& startFile, const QString& secondFile, u8 useDefault)
        : hw_(hardWare), emu_(emuNo), emulator_(FindEmulator(emuNo)), launch_(FindLaunchEmulator(emuNo)),
          second_(secondFile)
    {
        b_.hardWare = hardWare;
        b_.emuNo = emuNo;
        b_.useDefault = useDefault;
        b_.startFile = startFile;
    }

    bool run();
    // Puts back what the run changed; safe to call more than once.
    void cleanUp();

private:
    bool stop()
    {
        cleanUp();
        return false;
    }
    // The phases of a run, in order. Those that return false have told the
    // user why; the run stops there and cleans up.
    bool findBootImage();
    bool findEmulator();
    void bringFilesIn();
    bool keepEmuIni();
    bool copyFmPan();
    void copyPatFile();
    void copyEmuDirFiles();
    bool launchAndWait();
    // The names of the ten save-state slots of the title, as the emulator makes them.
    QStringList stateNames() const;
    void saveStatesOut();
    void keepEverything(const QString& why);

    const u8 hw_;
    const int16_t emu_;
    const Emulator* const emulator_; // null for a number no emulator has
    const LaunchEmulator* const launch_; // null for a number the launch table lacks
    const QString second_;
    EmuBranch b_;
    QString base_;

    bool pciCopied_ = false;
    bool dirFilesCopied_ = false;
    bool pluginsSet_ = false;
    M88PluginState plugins_{};
    bool iniKept_ = false;
    bool fmpanCopied_ = false;
    bool minimized_ = false;
    bool ran_ = false;
    bool joinFailed_ = false;
    bool cleaned_ = false;
    RescueBox rescue_;
    QStringList problems_;
};

bool RunSession::run()
{
    if (!emulator_ || !launch_ || !ValidHardWare(hw_))
        return false;
    if (!findBootImage() || !findEmulator())
        return stop();
    bringFilesIn();
    if (!keepEmuIni() || !copyFmPan())
        return stop();
    copyPatFile();
    if (!BuildEmuCommand(b_))
        return stop();
    copyEmuDirFiles();
    return launchAndWait();
}

// The boot image and the second image or file of the run.
bool RunSession::findBootImage()
{
    b_.bootName = GetBootImageName(emu_, b_.startFile);
    if (b_.bootName.isEmpty()) {
        ShowMessage(QStringLiteral("起動イメージ「%1」が見つからないか、%2 では使えない種類のファイルです。")
                        .arg(trimBlanks(b_.startFile), EmulatorName(emu_)),
                    plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    }
    base_ = b_.bootName;
    b_.ext = SplitExt(base_);
    if (hw_ == 1 || hw_ == 2) {
        if (!second_.isEmpty())
            b_.secondName = GetBootImageName(emu_, second_);
    } else {
        b_.secondName = second_;
    }
    return true;
}

// The emulator's directory, and whether its program can run here.
bool RunSession::findEmulator()
{
    // The T-Tune build: always when its flag says so, else for an image only
    // it takes.
    u8 CfgRec::*const tuneUse = emulator_->tuneUse;
    const QLatin1String tuneExt(emulator_->tuneExt);
    if (tuneUse)
        b_.tuneBuild = (Cfg.*tuneUse == 1 || GetExt(b_.secondName) == tuneExt || b_.ext.toUpper() == tuneExt) ? 1 : 0;
    b_.dir = EmuDir(emu_, b_.tuneBuild);
    if (b_.dir.isEmpty()) {
        const QString text = tuneUse && b_.tuneBuild == 1 && Cfg.*tuneUse != 1
            ? QStringLiteral("%1イメージは T-Tune 版の %2 で実行しますが、そのディレクトリが設定されていません。")
                  .arg(tuneExt, EmulatorName(emu_))
            : QStringLiteral("%1 のディレクトリが設定されていません。").arg(EmulatorName(emu_));
        ShowMessage(text, plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    }
    // A program that cannot run here stops the run before anything changes.
    if (const QString why = CannotStartReason(EmuProgram(emu_, b_.dir), BootDir); !why.isEmpty()) {
        ShowMessage(QStringLiteral("%1 を起動できません。\r\n\r\n").arg(EmulatorName(emu_)) + why,
                    plat::MB_OK | plat::MB_ICONSTOP);
        return false;
    }
    return true;
}

// The ROMEO debug files, the save states and the M88 plug-ins.
void RunSession::bringFilesIn()
{
    if (emulator_->drivesRomeo) {
        pciCopied_ = true;
        CopyPciDebugFiles(emu_, b_.useDefault);
    }

    // Save states in, from one look at the save directory.
    const SaveStates& states = launch_->saveStates;
    if (states.dir && !(states.notWithFmPan && FmPanInUse())) {
        const QString saveDir = *states.dir;
        const QHash<QString, QString> stored = filesIn(saveDir);
        for (const QString& name : stateNames()) {
            const QString found = stored.value(name.toUpper());
            if (found.isEmpty())
                continue;
            const QString source = JoinPath(saveDir, found);
            if (IsSafePath(source, PathFile, 1))
                CopyFiles(source, JoinPath(BootDir, name), 0);
        }
    }
    if (launch_->m88Plugins) {
        pluginsSet_ = true;
        SetM88Plugins(plugins_, b_.useDefault);
    }
}

// The emulator's configuration kept, to be put back after the run.
bool RunSession::keepEmuIni()
{
    QString reason, notice;
    if (!BackupEmuIni(emu_, 0, b_.tuneBuild, reason, &notice)) {
        ShowMessage(reason, plat::MB_OK | plat::MB_ICONSTOP);
        return false;
    }
    iniKept_ = true;
    if (!notice.isEmpty())
        ShowMessage(notice, plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
    return true;
}

// The FMPAN boot disk.
bool RunSession::copyFmPan()
{
    if (hw_ != 0 || !FmPanInUse())
        return true;
    const QString pan = trimBlanks(Cfg.FmPanFile.str());
    const QString inBoot = JoinPath(BootDir, QStringLiteral("FMPAN.D88"));
    if (IsSafePath(pan, PathFile, 1)) {
        if (!DirEx(inBoot).isEmpty()) {
            ShowMessage(QStringLiteral("タイトルに FMPAN.D88 という名前のファイルがあるため、FMPANを使えません。"),
                        plat::MB_OK | plat::MB_ICONEXCLAMATION);
            return false;
        }
        fmpanCopied_ = true;
        if (!CopyFiles(pan, inBoot, 0)) {
            ShowMessage(QStringLiteral("FMPANファイルをコピーできませんでした。\r\n\r\n") + pan,
                        plat::MB_OK | plat::MB_ICONEXCLAMATION);
            return false;
        }
        b_.fmpan = QStringLiteral("FMPAN.D88");
    } else if (emulator_->takesFmPan) {
        ShowMessage(QStringLiteral("FMPANを使う設定ですが、FMPANファイルが見つかりません。\r\n\r\n") + pan,
                    plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// The PAT file, named after the start file, copied under the boot name.
void RunSession::copyPatFile()
{
    if (launch_->takesPat && Cfg.ParUse == 1) {
        const QString source =
            JoinPath(PatSavePath[hw_], GetBaseName(trimBlanks(b_.startFile)) + QStringLiteral(".PAT"));
        if (IsSafePath(source, PathFile, 1))
            CopyFiles(source, JoinPath(BootDir, base_ + QStringLiteral(".PAT")), 0);
    }
}

// The files the emulator needs from its own directory, beside the image.
void RunSession::copyEmuDirFiles()
{
    dirFilesCopied_ = true;
    CopyEmuDirFiles(hw_, emu_);
}

// Starts the emulator from the boot directory, waits for its end and cleans up.
bool RunSession::launchAndWait()
{
    plat::setCurrentDir(BootDir);
    const LaunchHost& host = GetLaunchHost();
    minimized_ = true;
    if (host.minimize)
        host.minimize();

    const LaunchOutcome outcome = LaunchAndWait(b_.commandLine, emu_, b_.clipName, b_.tapeOrSecond, b_.rnd4m88);
    ran_ = outcome.started;
    if (!ran_) {
        cleanUp();
        ShowCannotStart(emu_, outcome.error);
        return false;
    }
    PauseMs(LaunchWaits.afterRunMs);
    cleanUp();
    return !joinFailed_;
}

QStringList RunSession::stateNames() const
{
    QStringList names;
    for (int i = 0; i <= 9; ++i)
        names << QString::fromLatin1(launch_->saveStates.name).arg(base_, QString::number(i));
    return names;
}

void RunSession::saveStatesOut()
{
    if (!launch_ || !launch_->saveStates.dir)
        return;
    const QString saveDir = *launch_->saveStates.dir;
    const QHash<QString, QString> inBoot = filesIn(BootDir);
    for (const QString& name : stateNames()) {
        const QString found = inBoot.value(name.toUpper());
        if (found.isEmpty())
            continue;
        const QString path = JoinPath(BootDir, found);
        // States that the emulator never saw are the stored ones.
        if (!ran_) {
            DeleteFiles(path, 0);
            continue;
        }
        // Stored under the base in upper case.
        const QString stored = JoinPath(saveDir, base_.toUpper() + name.mid(base_.size()));
        if (ReplaceStoredFile(path, stored)) {
            DeleteFiles(path, 0);
        } else {
            problems_ << QStringLiteral("セーブファイルを保存できませんでした: ") + stored;
            rescue_.keep(path, found);
        }
    }
}

// Every file of the boot directory into the rescue directory.
void RunSession::keepEverything(const QString& why)
{
    RescueBox box;
    for (const BootFile& f : SnapshotBootDir())
        box.keep(f.path, f.name);
    ShowMessage(why + QStringLiteral("\r\n\r\n") + box.report(), plat::MB_OK | plat::MB_ICONSTOP);
}

void RunSession::cleanUp()
{
    if (cleaned_)
        return;
    cleaned_ = true;
    const LaunchHost& host = GetLaunchHost();

    if (minimized_) {
        minimized_ = false;
        if (host.restore)
            host.restore();
    }
    ReconcileBootAliases();

    // The disks of a split image back into one image.
    if (!b_.parts.isEmpty()) {
        bool same = b_.parts.size() == qsizetype(b_.partStamps.size());
        for (qsizetype i = 0; same && i < b_.parts.size(); ++i) {
            const auto p = plat::toNative(b_.parts[i]);
            std::error_code ec;
            same = p && fs::last_write_time(*p, ec) == b_.partStamps[size_t(i)].time && !ec
                   && fs::file_size(*p, ec) == b_.partStamps[size_t(i)].size && !ec;
        }
        const QString image = JoinPath(BootDir, b_.startFile);
        QStringList parts = b_.parts;
        if (JoinD88(image, parts)) {
            // Unchanged disks give the image as it was, time stamp included.
            if (same)
                if (const auto p = plat::toNative(image)) {
                    std::error_code ec;
                    fs::last_write_time(*p, b_.imageTime, ec);
                }
            b_.parts.clear();
        } else {
            joinFailed_ = true;
        }
    }

    if (dirFilesCopied_)
        DeleteEmuDirFiles(hw_, emu_);
    if (fmpanCopied_) {
        const QString pan = JoinPath(BootDir, QStringLiteral("FMPAN.D88"));
        if (!DirEx(pan).isEmpty())
            DeleteFiles(pan, 0);
    }
    // A PAT file is never copied back, also one the emulator made.
    if (!base_.isEmpty()) {
        const QString pat = JoinPath(BootDir, base_ + QStringLiteral(".PAT"));
        if (!DirEx(pat).isEmpty())
            DeleteFiles(pat, 0);
    }
    saveStatesOut();
    if (pluginsSet_ && !RestoreM88Plugins(plugins_))
        problems_ << QStringLiteral("M88 のプラグインファイルの一部を元に戻せませんでした。M88 のフォルダを確認してください。");
    if (pciCopied_)
        DeletePciDebugFiles(emu_);
    if (!b_.bootCfgPath.isEmpty() && !DirEx(b_.bootCfgPath).isEmpty())
        DeleteFiles(b_.bootCfgPath, 0);
    if (iniKept_) {
        QString reason;
        if (!BackupEmuIni(emu_, -1, b_.tuneBuild, reason))
            problems_ << reason;
    }

    if (!problems_.isEmpty() || !rescue_.empty()) {
        QString text = problems_.join(QStringLiteral("\r\n"));
        if (!rescue_.empty())
            text += QStringLiteral("\r\n\r\n") + rescue_.report();
        ShowMessage(text, plat::MB_OK | plat::MB_ICONEXCLAMATION);
    }
    if (joinFailed_)
        keepEverything(QStringLiteral("D88の結合に失敗しました") + QStringLiteral("\r\n変更されたディスクはイメージに戻せませんでした。"));
}

} // namespace

bool RunEmulator(u8 hardWare, int16_t emuNo, const QString& startFile, const QString& secondFile, u8 useDefault)
{
    RunSession session(hardWare, emuNo, startFile, secondFile, useDefault);
    try {
        return session.run();
    } catch (...) {
        session.cleanUp();
        throw;
    }
}

// The run and manual commands of the main window: a run button runs the
// selected title on its emulator (or starts the emulator bare when no title
// is selected), the run menus press the buttons, the manual button opens
// the title's manual document.
#include "mainwin/frmMain.h"

#include "launch/arcwrap.h"
#include "launch/launch.h"
#include "mainwin/mainhooks.h"
#include "mainwin/mainstate.h"
#include "platform/ui.h"
#include "store/clsLst.h"
#include "store/filekinds.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QCoreApplication>
#include <QThread>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

LaunchHost frmMain::RunHost()
{
    frmMain& w = *this;
    LaunchHost h;
    h.setStatusText = [&w](const QString& text) { w.SetStatusText(text); };
    h.minimize = [&w] { w.setWindowState(Qt::WindowMinimized); };
    h.restore = [&w] {
        w.setWindowState(LastWindowState == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
        w.show();
        QCoreApplication::processEvents();
        w.raise();
        w.activateWindow();
    };
    h.setEnabled = [&w](bool on) { w.setEnabled(on); };
    h.p88srSaveSlot = [&w] { return w.ChosenP88srSlot(); };
    h.panInUse = [&w] { return w.PanInUse(); };
    h.refreshSelection = [&w] { w.RefreshSelectionView(); };
    h.pump = [] { QCoreApplication::processEvents(); };
    return h;
}

namespace {

// The selected title, read into Lst; false when there is none (or it cannot
// be read, which counts the same).
bool readSelectedTitle(const frmMain& w)
{
    try {
        const QModelIndex current = w.SelectedRow();
        if (!current.isValid())
            return false;
        const int32_t position = frmMain::KeyPosition(frmMain::ItemKey(current));
        return position > 0 && Lst.GetLst(position);
    } catch (...) {
        return false;
    }
}

void StartEmuRun(frmMain& w, int index)
{
    // Events keep flowing while an emulator runs; a second run waits its turn.
    if (w.RunGoingOn())
        return;
    w.SetRunGoingOn(true);
    struct Done {
        frmMain& w;
        ~Done() { w.SetRunGoingOn(false); }
    } done{w};

    if (!readSelectedTitle(w)) {
        RunEmulatorBare(CurHardWare, int16_t(index));
        return;
    }
    RunTitle(CurHardWare, int16_t(index));
}

void badManual()
{
    plat::ui().msgBox(QStringLiteral("マニュアルドキュメントファイル指定が不正です。"),
                      plat::MB_OK | plat::MB_ICONEXCLAMATION, QStringLiteral("マニュアルドキュメントファイルOpenエラー"));
}

QString inDir(const QString& dir, const QString& name)
{
    return dir.endsWith(u'\\') ? dir + name : dir + u'\\' + name;
}

// The title's archive: where it is stored, else in the family's image
// directory (under its stored path or its file name); "" when nowhere.
QString titleArchive(const QString& stored)
{
    if (stored.isEmpty())
        return QString();
    if (!DirEx(stored).isEmpty())
        return stored;
    const QString& imageDir = ImagePath[CurHardWare];
    if (const QString p = inDir(imageDir, stored); !DirEx(p).isEmpty())
        return p;
    QString rest = stored;
    if (const QString p = inDir(imageDir, SplitFileName(rest)); !DirEx(p).isEmpty())
        return p;
    return QString();
}

void OpenManual()
{
    if (CurHardWare > 2)
        return;
    const QString manual = Lst.GetManFile();
    if (manual.isEmpty() || !IsManualExt(GetExt(manual))) {
        badManual();
        return;
    }

    QString file;
    if (Lst.GetMeltManFlag() == 1) {
        // A member of the title's archive, unpacked into TmpBootDir; an earlier
        // copy there serves when the archive has gone.
        const QString member = GetBaseName(manual) + u'.' + GetExt(manual);
        const QString archive = titleArchive(Lst.GetJituFile());
        if (!archive.isEmpty() && IsArcExt(GetExt(archive))
            && MeltByExt(nullptr, archive, TmpBootDir, member, 1, 0) == plat::kUnpackClash) {
            // Which of the members of that name is the manual cannot be
            // known; an earlier copy would be a guess too.
            plat::ui().msgBox(QStringLiteral("マニュアルドキュメントファイル指定が不正です。\r\n\r\n")
                                  + MeltClashText(archive, member),
                              plat::MB_OK | plat::MB_ICONEXCLAMATION,
                              QStringLiteral("マニュアルドキュメントファイルOpenエラー"));
            return;
        }
        if (const QString unpacked = inDir(TmpBootDir, member); !DirEx(unpacked).isEmpty())
            file = unpacked;
    } else if (manual.contains(u'\\') && !DirEx(manual).isEmpty()) {
        file = manual;
    } else if (const QString inManDir = inDir(ManPath[CurHardWare], manual); !DirEx(inManDir).isEmpty()) {
        file = inManDir;
    }

    if (file.isEmpty() || !IsManualExt(GetExt(file))) {
        badManual();
        return;
    }
    plat::ui().openDocument(file);
}

// Presses a button as the user would: only while it is enabled.
void press(QPushButton* button)
{
    if (button && button->isEnabled())
        button->click();
}

} // namespace

void frmMain::cmdEmuRun_Click(int Index) { callHook(MainHooks.startEmuRun, Index); }

void frmMain::RunEmulator(int Index) { StartEmuRun(*this, Index); }

void frmMain::mnuEmuRunEach_Click(int Index) { press(EmuRunButton(CurHardWare * 10 + Index)); }

void frmMain::mnuPopEmuRunEach_Click(int Index) { press(EmuRunButton(CurHardWare * 10 + Index)); }

void frmMain::cmdManFile_Click(int) { callHook(MainHooks.openManual); }

void frmMain::OpenManualDocument() { OpenManual(); }

void frmMain::mnuEmuRunMan_Click()
{
    if (CurHardWare <= 2)
        press(cmdManFile[CurHardWare]);
}

void frmMain::mnuPopEmuRunMan_Click() { mnuEmuRunMan_Click(); }

void frmMain::SetRunGoingOn(bool on)
{
    runGoingOn_ = on;
    // An end asked for during the run comes once the run has cleaned up.
    if (!on && endRequested_)
        QTimer::singleShot(0, this, [this] { TerminationRequested(); });
}

void frmMain::TerminationRequested()
{
    if (ended_ || unloaded_)
        return;
    if (!startedUp_ || runGoingOn_ || TitleRunInProgress()) {
        endRequested_ = true;
        return;
    }
    endRequested_ = false;
    Form_Unload();
    close();
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}

bool frmMain::MayEndNow()
{
    if (!TitleRunInProgress())
        return true;
    plat::ui().msgBox(QStringLiteral("エミュレータの実行中は終了できません"), plat::MB_OK | plat::MB_ICONEXCLAMATION,
                      AppTitle);
    return false;
}

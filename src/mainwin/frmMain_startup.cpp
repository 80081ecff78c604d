// Start-up of the program: the main window's load handler behind the splash.
#include "mainwin/frmMain.h"

#include "mainwin/frmMain_tables.h"
#include "mainwin/frmTitle.h"
#include "mainwin/mainhooks.h"
#include "mainwin/mainstate.h"
#include "mainwin/mainwidgets.h"
#include "platform/env.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/pathtext.h"
#include "store/bootdir.h"
#include "store/cfg.h"
#include "store/clsLst.h"
#include "store/dirs.h"
#include "store/filekinds.h"
#include "store/scrpicture.h"
#include "store/variables.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <cmath>

namespace {

const QString kLoadErrorTitle = QStringLiteral("APP Load Error");

void yieldToEvents() { QCoreApplication::processEvents(); }

// Waits, keeping the windows painted.
void pause(int ms)
{
    if (ms <= 0)
        return;
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(std::max<qint64>(deadline.remainingTime(), 1)));
        QElapsedTimer asleep;
        asleep.start();
        QThread::msleep(std::clamp<qint64>(deadline.remainingTime(), 0, 10));
        frmMain::PausedNs += asleep.nsecsElapsed();
    }
}

QString fromSource(const std::function<QString()>& source, QString (*fallback)())
{
    return source ? source() : fallback();
}

// A length of the configuration that can be given to a window.
bool usableTwips(double v) { return std::isfinite(v) && v >= 0 && v < 1.0e7; }

} // namespace

bool frmMain::Form_Load()
{
    try {
        startedUp_ = false;
        const bool started = startUp();
        startedUp_ = started;
        // An end asked for during the start-up comes now.
        if (started && endRequested_)
            QTimer::singleShot(0, this, [this] { TerminationRequested(); });
        return started;
    } catch (const std::exception&) {
        // Anything the steps did not expect ends the program here, without
        // the clean-up of a refused start.
        plat::ui().msgBox(QStringLiteral("予期せぬエラーで起動できません"), plat::MB_OK, AppTitle);
        endProgram();
        return false;
    }
}

bool frmMain::startUp()
{
    ended_ = false;
    unloaded_ = false;

    // The splash.
    if (!splash_)
        splash_ = new frmTitle;
    splash_->Form_Load();
    splash_->show();
    yieldToEvents();
    pause(Waits.afterSplash);

    // One program per program directory.
    SetStepText(QStringLiteral("同時起動チェック．．．"));
    yieldToEvents();
    const QString programDir = CutTrailingBackslashes(fromSource(Sources.programDir, plat::programDir));
    if (const auto lockFile = plat::toNative(programDir + u'\\' + LockFileName())) {
        if (lock_.acquire(*lockFile) == InstanceLock::HeldByOther)
            return failStartUp(QStringLiteral("同一ディレクトリ内のTESSAROは複数立ち上げできません"));
    }

    // Environment.
    SetStepText(QStringLiteral("環境変数 および 必要dllを調査．．．"));
    yieldToEvents();
    TmpDir = CutTrailingBackslashes(plat::trimBlanks(fromSource(Sources.envTmp, plat::envTmp)));
    if (TmpDir.isEmpty() || DirEx(TmpDir, vbDirectory).isEmpty())
        return failStartUp(QStringLiteral("Windowsの環境変数であるTMPがありません"));
    TempDir = CutTrailingBackslashes(plat::trimBlanks(fromSource(Sources.envTemp, plat::envTemp)));
    if (TempDir.isEmpty() || DirEx(TempDir, vbDirectory).isEmpty())
        return failStartUp(QStringLiteral("Windowsの環境変数であるTEMPがありません"));
    WinDir = GetWinDir();
    if (WinDir.isEmpty())
        return failStartUp(QStringLiteral("Windowsディレクトリがありません"));
    SysDir = GetSysDir();
    if (SysDir.isEmpty())
        return failStartUp(QStringLiteral("SYSTEMディレクトリがありません"));

    // Program directory, boot directories, tables.
    splash_->lblMsg2->clear();
    SetStepText(QStringLiteral("内部変数の設定．．．"));
    yieldToEvents();
    AppPath = programDir;
    if (!IsSafePath(AppPath, PathDir, 0))
        return failStartUp(QStringLiteral("TESSARO は Windows・SYSTEM・TEMP・TMPディレクトリの配下\r\n"
                                          "または ネットワークからでは起動できません"));
    if (!MakeBootDir())
        return failStartUp(QStringLiteral("解凍・圧縮ディレクトリの作成に失敗しました"));
    if (!MakeTmpBootDir())
        return failStartUp(QStringLiteral("解凍・圧縮ディレクトリの作成に失敗しました"));
    InitTable();
    SetLvExStyle(lstD88, 1, LVS_EX_FULLROWSELECT);

    // Configuration.
    SetStepText(QStringLiteral("TESSARO.CFGを読込中．．．"));
    yieldToEvents();
    CurHardWare = 0;
    LoadCfg();
    if (CfgValidFlag != 1) {
        // The loader or the settings dialog has told the user.
        AbortStartUp();
        endProgram();
        return false;
    }

    // The window as the configuration wants it.
    prepareFromConfig();

    // The splash comes back in front of any dialog of the load.
    hide();
    splash_->show();
    splash_->raise();

    // Title lists.
    SetStepText(QStringLiteral("TESSARO.Lxxを読込中．．．"));
    ItemKeyPrefix = QStringLiteral("K");
    yieldToEvents();
    Lst = clsLst();
    for (u8 kind = 0; kind < 3; ++kind) {
        // A missing list is made when its family is shown.
        if (!DirEx(clsLst::ListFile(kind)).isEmpty() && !Lst.InitLst(kind))
            return failStartUp(clsLst::ListFileName(kind)
                               + QStringLiteral("が不正です。\r\nPIVRANnnでコンバートして下さい。"));
    }

    // The family of the last exit; the switch loads its list. A family
    // number outside the box's items shows the first family.
    CurHardWare = 255;
    const int family = Cfg.HardWare <= 2 ? Cfg.HardWare : 0;
    {
        const QSignalBlocker quiet(cbxHardWare);
        cbxHardWare->setCurrentIndex(family);
    }
    cbxHardWare_Click();
    if (ended_)
        return false;

    restoreGeometry();
    showAtEnd();
    return true;
}

bool frmMain::failStartUp(const QString& text)
{
    plat::ui().msgBox(text, plat::MB_OK | plat::MB_ICONEXCLAMATION, kLoadErrorTitle);
    AbortStartUp();
    endProgram();
    return false;
}

void frmMain::AbortStartUp()
{
    if (!BootDir.isEmpty()) {
        plat::setCurrentDir(AppPath);
        // Only an empty boot directory goes.
        plat::removeEmptyDir(BootDir);
    }
    hide();
    if (!splash_) {
        splash_ = new frmTitle;
        splash_->Form_Load();
    }
    splash_->show();
    SetStepText(QStringLiteral("起動に失敗しました．．．"));
    yieldToEvents();
    pause(Waits.afterFailure);
}

void frmMain::endProgram()
{
    ended_ = true;
    hide();
    lock_.release();
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(1);
}

void frmMain::SetStepText(const QString& text)
{
    if (splash_)
        SetLabelText(splash_->lblMsg1, text);
    Q_EMIT startUpStep(text);
}

CfgLoadHooks frmMain::CfgLoadWindows()
{
    CfgLoadHooks hooks;
    hooks.showSplashHideMain = [this] {
        hide();
        if (splash_) {
            splash_->show();
            splash_->raise();
        }
    };
    hooks.showMain = [this] { show(); };
    hooks.showCfgDialog = [] { callHook(MainHooks.showCfgDialog); };
    return hooks;
}

void frmMain::prepareFromConfig()
{
    NoScrPicture = imgScr->picture();
    ShowScrDefault(*imgScr);

    txtSyosai->clear();
    QPalette detail = txtSyosai->palette();
    detail.setColor(QPalette::Base, palette().color(QPalette::Window));
    txtSyosai->setPalette(detail);

    PutFreeColName();

    ShowColumnWidths(Cfg.ColWidth);

    // Each box acts on its change: a stored 1 is saved again, and PAN set
    // after PAR clears PAR.
    chkPatUse[0]->setChecked(Cfg.ParUse == 1);
    Cfg.FmPanFile.set(Cfg.FmPanFile.str());
    const QString panFile = Cfg.FmPanFile.str();
    if (!panFile.isEmpty() && !DirEx(panFile).isEmpty()) {
        chkPanUse->setChecked(Cfg.FmPanUse == 1);
        chkPanUse->setEnabled(true);
    } else {
        // Without its disk the PAN option is off as the user sees it, and a
        // run goes by the box (PanInUse); the stored choice stays as it is
        // for the day the disk is back.
        chkPanUse->setChecked(false);
        chkPanUse->setEnabled(false);
    }

    if (Cfg.ScrComView == 1) {
        mnuViewScrCom->setChecked(true);
        fraScrCom->setVisible(true);
        lstD88->resize(ToPixels(4095), lstD88->height());
    }
    if (Cfg.GridView == 1) {
        mnuViewGrid->setChecked(true);
        SetLvExStyle(lstD88, 1, LVS_EX_GRIDLINES);
    }
}

void frmMain::restoreGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    auto centre = [&] {
        const QSize outer = frameGeometry().size();
        move(desk.x() + (desk.width() - outer.width()) / 2, desk.y() + (desk.height() - outer.height()) / 2);
    };
    if (Cfg.WinChangeFlag != 1) {
        centre();
        return;
    }
    if (usableTwips(Cfg.WinHeight) && usableTwips(Cfg.WinWidth))
        resize(ToPixels(Cfg.WinWidth), ToPixels(Cfg.WinHeight));
    if (Cfg.WinAppearance == 1) {
        if (std::isfinite(Cfg.WinLeft) && std::isfinite(Cfg.WinTop) && std::abs(Cfg.WinLeft) < 1.0e7
            && std::abs(Cfg.WinTop) < 1.0e7)
            move(ToPixels(Cfg.WinLeft), ToPixels(Cfg.WinTop));
    } else {
        centre();
    }
    switch (Cfg.WinState) {
    case 0: setWindowState(Qt::WindowNoState); break;
    case 1: setWindowState(Qt::WindowMinimized); break;
    case 2: setWindowState(Qt::WindowMaximized); break;
    default: break; // no such state: the window stays as it is
    }
}

void frmMain::showAtEnd()
{
    if (Cfg.TaskIn == 1) {
        pause(Waits.beforeShow);
        SetStepText(QStringLiteral("TESSARO を常駐します．．．"));
        yieldToEvents();
        SetTaskIcon();
        if (Cfg.TaskRunForm == 1) {
            // Start hidden: minimised, and with a tray only the icon shows.
            yieldToEvents();
            LastWindowState = Cfg.WinState == 2 ? 2 : 0;
            setWindowState(Qt::WindowMinimized);
            if (!TrayActive())
                show();
            yieldToEvents();
            pause(Waits.beforeShow);
            unloadSplash();
            return;
        }
        yieldToEvents();
        pause(Waits.beforeShow);
        unloadSplash();
        show();
        return;
    }
    SetStepText(QStringLiteral("TESSARO を開始します．．．"));
    yieldToEvents();
    pause(Waits.beforeShow);
    unloadSplash();
    show();
}

void frmMain::unloadSplash()
{
    if (!splash_)
        return;
    splash_->Form_Unload();
    splash_->hide();
    delete splash_.data();
}

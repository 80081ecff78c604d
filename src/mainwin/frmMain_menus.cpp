// The footer check boxes, the help commands, the menu items that open other
// windows, and the list's pop-up menu.
#include "mainwin/frmMain.h"

#include "mainwin/frmAbout.h"
#include "mainwin/frmSearch.h"
#include "mainwin/mainhooks.h"
#include "platform/ui.h"
#include "store/cfg.h"
#include "store/clsLst.h"
#include "store/filekinds.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QMenu>

namespace {

// Marks a handler as running for as long as it runs.
struct RunningMark {
    bool& flag;
    explicit RunningMark(bool& f) : flag(f) { flag = true; }
    ~RunningMark() { flag = false; }
};

bool validFamily(int index) { return index >= 0 && index <= 2; }

} // namespace

void frmMain::chkDefOpt_Click(int Index)
{
    if (defOptRunning_ || !validFamily(Index))
        return;
    const RunningMark mark(defOptRunning_);
    Cfg.DefOpt = chkDefOpt[size_t(Index)]->isChecked() ? 1 : 0;
    SaveCfg();
}

void frmMain::chkPatUse_Click(int Index)
{
    if (patUseRunning_ || !validFamily(Index))
        return;
    const RunningMark mark(patUseRunning_);
    if (chkPatUse[size_t(Index)]->isChecked()) {
        chkPanUse->setChecked(false); // PAR and PAN exclude each other
        Cfg.ParUse = 1;
    } else {
        Cfg.ParUse = 0;
    }
    SaveCfg();
}

void frmMain::chkPanUse_Click()
{
    if (chkPanUse->isChecked()) {
        if (validFamily(CurHardWare))
            chkPatUse[CurHardWare]->setChecked(false);
        Cfg.FmPanUse = 1;
    } else {
        Cfg.FmPanUse = 0;
    }
    SaveCfg();
}

void frmMain::SetFooterBoxes(u8 parUse, bool panAvailable, u8 fmPanUse, u8 defOpt)
{
    if (validFamily(CurHardWare)) {
        chkDefOpt[CurHardWare]->setChecked(defOpt == 1);
        chkPatUse[CurHardWare]->setChecked(parUse == 1);
    }
    if (panAvailable) {
        chkPanUse->setChecked(fmPanUse == 1);
        chkPanUse->setEnabled(true);
    } else {
        // The box decides a run; the stored byte is the dialog's to change.
        chkPanUse->setChecked(false);
        chkPanUse->setEnabled(false);
    }
}

void frmMain::OpenHelpFile()
{
    // The desktop has no WinHelp: the help file goes to the viewer that the
    // desktop has for it, at its start.
    if (!HelpFile.isEmpty() && !DirEx(HelpFile).isEmpty()) {
        plat::ui().openDocument(HelpFile);
        return;
    }
    plat::ui().msgBox((HelpFile.isEmpty() ? QStringLiteral("TESSARO.HLP") : HelpFile)
                          + QStringLiteral("\r\n\r\nヘルプファイルが見つかりません"),
                      plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
}

void frmMain::cmdHelpContext_Click(int) { OpenHelpFile(); }

void frmMain::mnuHelpTessaro_Click() { OpenHelpFile(); }

void frmMain::mnuHelpTopic_Click() { OpenHelpFile(); }

void frmMain::mnuEditAddItem_Click() { callHook(MainHooks.showLstMakeNew); }

void frmMain::mnuEditChangeItem_Click() { callHook(MainHooks.showLstMakeChange); }

void frmMain::mnuPopChangeItem_Click() { mnuEditChangeItem_Click(); }

void frmMain::mnuEditDeleteItem_Click() { mnuPopDeleteItem_Click(); }

void frmMain::mnuOptionCfg_Click() { callHook(MainHooks.showCfgDialog); }

void frmMain::mnuOptionTESSOp_Click() { callHook(MainHooks.showOptDialog); }

void frmMain::mnuToolColEditor_Click() { callHook(MainHooks.showColEditor); }

void frmMain::mnuEditSearch_Click()
{
    // The search dialog is modeless: one at a time, made with its design
    // choices when none is open.
    if (!frmSearch_)
        SetSearchDialog(new frmSearch(this));
    frmSearch_->show();
    frmSearch_->raise();
    frmSearch_->activateWindow();
}

void frmMain::mnuHelpVersion_Click()
{
    frmAbout about(this);
    about.exec();
}

void frmMain::mnuFileEnd_Click() { close(); }

void frmMain::ShowPopMenu()
{
    if (Lst.GetLstMaxCnt() < 1) {
        mnuPopSort->menuAction()->setEnabled(false);
        return;
    }
    mnuPopSort->menuAction()->setEnabled(true);
    // The run and delete items follow the row under the cursor.
    if (SelectedRow().isValid())
        SetSelectTitle();
    else
        SetNoSelectTitle();
    mnuPop->popup(QCursor::pos());
}

// frmCfg: loading from Cfg, the save with its validation, and the re-read of
// TESSARO.CFG when the dialog closes without a completed OK.
#include "settings/frmCfg.h"
#include "platform/qt/formcontrols.h"
#include "settings/ctrltabpages.h"
#include "settings/dialogcfg.h"
#include "settings/frmCfg_tables.h"
#include "settings/settingshooks.h"

#include "launch/p88srcfg.h"
#include "launch/x1switches.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/cfg.h"
#include "store/dirs.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

using namespace cfgui;
using plat::trimBlanks;

void ShowFrmCfg(QWidget* owner)
{
    frmCfg dialog(owner);
    dialog.exec();
}

void ShowFrmCfg()
{
    ShowFrmCfg(QApplication::activeWindow());
}

frmCfg::frmCfg(QWidget* parent) : CfgEditDialog(parent, false)
{
    buildUi();
    connectControls();
    new CtrlTabPages(this, tbsHardWare_);
    Form_Load();
}

frmCfg::~frmCfg() = default;

QWidget* frmCfg::control(const QString& name) const { return controls_.get(name); }
QLineEdit* frmCfg::edit(const QString& name) const { return controls_.get<QLineEdit>(name); }
QCheckBox* frmCfg::check(const QString& name) const { return controls_.get<QCheckBox>(name); }
QPushButton* frmCfg::button(const QString& name) const { return controls_.get<QPushButton>(name); }
QComboBox* frmCfg::combo(const QString& name) const { return controls_.get<QComboBox>(name); }

void frmCfg::Form_Load()
{
    BeginLoad();
    NotSavedFlag = 0;
    defOptMirroring_ = 0;
    parMirroring_ = 0;

    const int page = CurHardWare <= HardWareX1 ? CurHardWare : 0;
    tbsHardWare_->setCurrentIndex(page);
    showPage(page);

    // The watchers of txtFmPanFile, txtXmilTDir and txtWinX1Dir run here and
    // make their switches usable or not before the switches get their values.
    for (const TextBinding& b : TextLoadOrder())
        edit(b.box)->setText((Cfg.*b.field).str());

    // A use switch that is ticked here runs its handling, which may pick the
    // family's default emulator; the stored choice below wins.
    for (const CheckBinding& c : ChecksFirst())
        check(QString::fromLatin1(c.box))->setChecked(Cfg.*c.field == 1);

    const u8 defEmu[3] = {Cfg.DefEmuOpt88.DefEmuRun, Cfg.DefEmuOptFM.DefEmuRun, Cfg.DefEmuOptX1.DefEmuRun};
    for (int i = 0; i < 3; ++i) {
        QComboBox* box = combo(IndexedName(QStringLiteral("cbxDefEmuRun"), i));
        // A number outside the family's list names no emulator.
        box->setCurrentIndex(defEmu[i] < box->count() ? defEmu[i] : 0);
    }

    for (const CheckBinding& c : ChecksLast()) {
        bool on = Cfg.*c.field == 1;
        // Without the T-Tune build the switch is unusable; it must not keep
        // a tick that nobody can see to clear.
        if (c.field == &CfgRec::XmilTUse)
            on = on && tTuneBuildPresent();
        check(QString::fromLatin1(c.box))->setChecked(on);
    }

    fillOptionPreviews();
    EndLoad();
}

void frmCfg::fillOptionPreviews()
{
    const auto show = [this](const char* name, const BuiltText& built) {
        edit(QString::fromLatin1(name))->setText(built.ok() ? built.text : QString());
    };
    show("txtP88srOp", MakeP88srCfg(Cfg.DefEmuOpt88));
    show("txtX1rOp", MakeX1rOpt(Cfg.DefEmuOptX1));
    show("txtX1emuOp", MakeX1emuOpt(Cfg.DefEmuOptX1));
}

bool frmCfg::TrimDirPath()
{
    // Nothing is normalised until every box is known to fit its field.
    const auto normalised = [](const QString& box, const QString& text) {
        for (const DirBinding& d : TrimmedDirs())
            if (d.box == box)
                return CutTrailingBackslashes(trimBlanks(text));
        for (const QString& exe : ExeDirs())
            if (exe == box)
                return CutTrailingBackslashes(text);
        return text;
    };
    for (const TextBinding& b : TextLoadOrder()) {
        QLineEdit* box = edit(b.box);
        const QString text = normalised(b.box, box->text());
        const QString why = UnstorablePath(text, FieldName(box));
        if (!why.isEmpty()) {
            for (int i = 0; i < 3; ++i)
                if (fraHardWare_[size_t(i)]->isAncestorOf(box))
                    tbsHardWare_->setCurrentIndex(i);
            WarnBox(why + QStringLiteral("\r\n\r\n") + text);
            box->setFocus();
            return false;
        }
    }

    // Family and save directories: trimmed, no trailing "\"; a blank box
    // stands for the program directory.
    for (const DirBinding& d : TrimmedDirs()) {
        QLineEdit* box = edit(d.box);
        if (trimBlanks(box->text()).isEmpty()) {
            *d.runtime = AppPath;
            continue;
        }
        box->setText(CutTrailingBackslashes(trimBlanks(box->text())));
        *d.runtime = box->text();
    }
    // Executable directories lose their trailing "\" only. Removing it names
    // the same directory, so the watchers keep the switches they govern.
    for (const QString& name : ExeDirs()) {
        QLineEdit* box = edit(name);
        const QString text = CutTrailingBackslashes(box->text());
        if (text != box->text()) {
            const QSignalBlocker quiet(box);
            box->setText(text);
        }
    }
    return true;
}

bool frmCfg::copyControlsInto(CfgRec& rec)
{
    for (const TextBinding& b : TextLoadOrder()) {
        if (!(rec.*b.field).set(edit(b.box)->text()))
            return false;
    }
    for (const auto* list : {&ChecksFirst(), &ChecksLast()})
        for (const CheckBinding& c : *list)
            rec.*c.field = check(QString::fromLatin1(c.box))->isChecked() ? 1 : 0;
    rec.DefEmuOpt88.DefEmuRun = u8(combo(QStringLiteral("cbxDefEmuRun(0)"))->currentIndex());
    rec.DefEmuOptFM.DefEmuRun = u8(combo(QStringLiteral("cbxDefEmuRun(1)"))->currentIndex());
    rec.DefEmuOptX1.DefEmuRun = u8(combo(QStringLiteral("cbxDefEmuRun(2)"))->currentIndex());
    return true;
}

bool frmCfg::PutCfgData(bool fromOk)
{
    NotSavedFlag = 1;
    if (!TrimDirPath())
        return false;
    CfgRec next = Cfg;
    if (!copyControlsInto(next))
        return false;
    Cfg = next;
    if (CheckDirectories())
        NotSavedFlag = 0;
    if (NotSavedFlag == 1)
        return false;
    // SaveCfg has said why when it fails; the settings are then not in place.
    if (!SaveCfg())
        return false;
    refreshMainWindow();
    Saved();
    plat::ui().msgBox(QStringLiteral("設定を保存しました"), plat::MB_OK, AppTitle);
    CfgValidFlag = 1;
    if (fromOk) {
        KeepOnClose();
        accept();
    }
    return true;
}

void frmCfg::refreshMainWindow()
{
    if (!SettingsHooks.refreshMainWindow)
        return;
    MainWindowRefresh r;
    r.parUse = Cfg.ParUse;
    const QString pan = Cfg.FmPanFile.str();
    r.panAvailable = !pan.isEmpty() && !DirEx(pan).isEmpty();
    r.fmPanUse = Cfg.FmPanUse;
    r.defOpt = Cfg.DefOpt;
    r.selectionView = SettingsHooks.startUpDone && SettingsHooks.startUpDone();
    r.imagePath = ImagePath[CurHardWare <= HardWareX1 ? CurHardWare : 0];
    // The settings are saved; a main window that cannot follow does not undo that.
    try {
        SettingsHooks.refreshMainWindow(r);
    } catch (const std::exception&) {
    }
}

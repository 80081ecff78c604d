// frmCfg: loading from Cfg, the save with its validation, and the re-read of
// TESSARO.CFG when the dialog closes without a completed OK.
#include "settings/frmCfg.h"
#include "settings/frmCfg_tables.h"
#include "settings/settingsseams.h"

#include "launch/p88srcfg.h"
#include "launch/x1switches.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/cfg.h"
#include "store/dirs.h"
#include "store/subfunc.h"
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

namespace {

void warn(const QString& text)
{
    plat::ui().msgBox(text, plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
}

// The field a box stands for in messages: its label, and the frame or
// emulator it belongs to.
QString fieldName(const QLineEdit* box)
{
    const QString group = box->accessibleDescription();
    return group.isEmpty() ? box->accessibleName() : box->accessibleName() + QStringLiteral("（") + group + u'）';
}

// Why `text` of `box` cannot go into a 256-byte path field of TESSARO.CFG;
// "" when it can.
QString unstorableReason(const QLineEdit* box, const QString& text)
{
    if (const QString refusal = plat::cp932Refusal(text, fieldName(box)); !refusal.isEmpty())
        return refusal;
    if (plat::cp932Length(text) > qsizetype(PathText{}.bytes.size()))
        return fieldName(box) + QStringLiteral("：パスが長すぎます（256バイトまで）");
    return QString();
}

} // namespace

void ShowFrmCfg(QWidget* owner)
{
    frmCfg dialog(owner);
    dialog.exec();
}

void ShowFrmCfg()
{
    ShowFrmCfg(QApplication::activeWindow());
}

frmCfg::frmCfg(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    buildUi();
    connectControls();
    Form_Load();
}

frmCfg::~frmCfg()
{
    // Going away without a close still counts as closing the dialog.
    if (!unloaded_) {
        unloaded_ = true;
        if (ReloadCfgFlag == 1)
            revertFromFile();
    }
}

QWidget* frmCfg::control(const QString& name) const
{
    QWidget* w = controls_.value(name);
    if (!w)
        qFatal("frmCfg: no control %s", qPrintable(name));
    return w;
}

QLineEdit* frmCfg::edit(const QString& name) const { return static_cast<QLineEdit*>(control(name)); }
QCheckBox* frmCfg::check(const QString& name) const { return static_cast<QCheckBox*>(control(name)); }
QPushButton* frmCfg::button(const QString& name) const { return static_cast<QPushButton*>(control(name)); }
QComboBox* frmCfg::combo(const QString& name) const { return static_cast<QComboBox*>(control(name)); }

void frmCfg::Form_Load()
{
    unloaded_ = false;
    NotSavedFlag = 0;
    ReloadCfgFlag = 0;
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
        QComboBox* box = combo(QStringLiteral("cbxDefEmuRun(%1)").arg(i));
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
    lastStored_ = Cfg;
    ReloadCfgFlag = 1;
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
        const QString why = unstorableReason(box, text);
        if (!why.isEmpty()) {
            for (int i = 0; i < 3; ++i)
                if (fraHardWare_[size_t(i)]->isAncestorOf(box))
                    tbsHardWare_->setCurrentIndex(i);
            warn(why + QStringLiteral("\r\n\r\n") + text);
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
    lastStored_ = Cfg;
    plat::ui().msgBox(QStringLiteral("設定を保存しました"), plat::MB_OK, AppTitle);
    CfgValidFlag = 1;
    if (fromOk) {
        ReloadCfgFlag = 0;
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

void frmCfg::revertFromFile()
{
    if (DirEx(AppPath + QStringLiteral("\\TESSARO.CFG")).isEmpty()) {
        CfgValidFlag = 0;
        return;
    }
    switch (ReloadCfg()) {
    case CfgReadResult::Unreadable:
        // Cfg still holds the dialog's edits: go back to what was stored.
        Cfg = lastStored_;
        SetDirectories();
        CfgValidFlag = 0;
        warn(QStringLiteral("TESSARO.CFGを読み込めませんでした"));
        return;
    case CfgReadResult::Short:
        SetDirectories();
        CfgValidFlag = 0;
        warn(QStringLiteral("TESSARO.CFGが途中で切れています"));
        return;
    case CfgReadResult::Full:
        break;
    }
    SetDirectories();
    CfgValidFlag = 1;
    if (!CheckDirectories())
        CfgValidFlag = 0;
}

void frmCfg::showEvent(QShowEvent* event)
{
    if (unloaded_)
        Form_Load();
    QDialog::showEvent(event);
}

void frmCfg::done(int result)
{
    if (!unloaded_) {
        unloaded_ = true;
        if (ReloadCfgFlag == 1)
            revertFromFile();
    }
    QDialog::done(result);
}

// frmOpt: what its controls do, its load from Cfg, the save and the re-read
// of TESSARO.CFG when it closes without a completed OK.
#include "settings/frmOpt.h"
#include "platform/qt/formcontrols.h"
#include "settings/ctrltabpages.h"
#include "settings/dialogcfg.h"
#include "settings/frmOpt_tables.h"
#include "settings/settingshooks.h"

#include "platform/text.h"
#include "platform/ui.h"
#include "store/cfg.h"
#include "store/clsLst.h"
#include "store/dirs.h"
#include "store/filedlg.h"
#include "store/filekinds.h"
#include "store/scrpicture.h"
#include "store/pathtext.h"
#include "store/variables.h"
#include "widgets/scrimage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>

using namespace optui;
using plat::trimBlanks;

namespace {

// The indexed control name the code uses, e.g. "chkReArcCheck" with 0 gives the name written out
// as "chkReArcCheck(0)" in Form_Load.
QString indexed(const char* base, int i) { return IndexedName(QString::fromLatin1(base), i); }

void setBackground(QLineEdit* box, const QColor& color)
{
    QPalette pal = box->palette();
    // Only the Base role changes, which is the background a line edit's text is drawn on.
    pal.setColor(QPalette::Base, color);
    box->setPalette(pal);
}

// Runs a seam when it is filled.
void call(const std::function<void()>& seam)
{
    if (seam)
        seam();
}

} // namespace

void ShowFrmOpt(QWidget* owner)
{
    frmOpt dialog(owner);
    dialog.exec();
}

// The controls start unchecked, and setChecked only emits toggled on a change. The pass over
// kDependants therefore disables the dependants of masters that Form_Load will leave clear; the
// masters it checks re-enable theirs through onCheck.
frmOpt::frmOpt(QWidget* parent) : CfgEditDialog(parent, true)
{
    buildUi();
    connectControls();
    new CtrlTabPages(this, tbsOptions_);
    // As designed: every master clear, so every dependant disabled.
    for (const Dependants& d : kDependants)
        applyDependants(QString::fromLatin1(d.master));
    Form_Load();
}

frmOpt::~frmOpt() = default;

QWidget* frmOpt::control(const QString& name) const { return controls_.get(name); }
QLineEdit* frmOpt::edit(const QString& name) const { return controls_.get<QLineEdit>(name); }
QCheckBox* frmOpt::check(const QString& name) const { return controls_.get<QCheckBox>(name); }
QRadioButton* frmOpt::option(const QString& name) const { return controls_.get<QRadioButton>(name); }
QComboBox* frmOpt::combo(const QString& name) const { return controls_.get<QComboBox>(name); }

void frmOpt::connectControls()
{
    // One frame per tab; showPage hides the other two.
    connect(tbsOptions_, &QTabBar::currentChanged, this, [this](int index) { showPage(index); });

    for (const CheckBinding& c : kChecks) {
        const CheckBinding* binding = &c;
        connect(check(QString::fromLatin1(c.name)), &QCheckBox::toggled, this,
                [this, binding](bool on) { onCheck(*binding, on); });
    }
    // The two re-archive boxes do not write Cfg when toggled; PutOptData combines them into
    // Cfg.ReArcCheck.
    for (int i = 0; i < 2; ++i)
        connect(check(indexed("chkReArcCheck", i)), &QCheckBox::toggled, this,
                [this, i](bool on) { onReArcCheck(i, on); });
    for (const OptionPair& pair : kOptionPairs) {
        for (int i = 0; i < 2; ++i) {
            u8 CfgRec::*field = pair.field;
            // Only the button being turned on writes its index (0 or 1), so the button being
            // turned off does not overwrite the value.
            connect(option(indexed(pair.base, i)), &QRadioButton::toggled, this, [field, i](bool on) {
                if (on)
                    Cfg.*field = u8(i);
            });
        }
    }

    QLineEdit* wait = edit(QStringLiteral("txtWinSendWait"));
    // PutOptData reads the wait from the text box, so the up-down writes its value there.
    connect(updWinSendWait_, &QSpinBox::valueChanged, this, [wait](int value) { wait->setText(QString::number(value)); });
    for (const char* name : {"txtFreeColName1", "txtFreeColName2"}) {
        QLineEdit* box = edit(QString::fromLatin1(name));
        // When fitFreeColName shortens the text, setText fires textChanged again; the second pass
        // finds the text already fitted and stops.
        connect(box, &QLineEdit::textChanged, this, [this, box] { fitFreeColName(box); });
    }
    connect(edit(QStringLiteral("txtDefScrPath")), &QLineEdit::textChanged, this, [this] { showDefScr(); });

    const auto onClick = [this](const QString& name, auto handler) {
        connect(static_cast<QPushButton*>(control(name)), &QPushButton::clicked, this, handler);
    };
    onClick(QStringLiteral("cmdJavaVMPath"), [this] { cmdJavaVMPath_Click(); });
    onClick(QStringLiteral("cmdDefScr"), [this] { cmdDefScr_Click(); });
    for (int i = 0; i < 6; ++i)
        onClick(indexed("cmdFilter", i), [this, i] { cmdFilter_Click(i); });
    onClick(QStringLiteral("cmdOK"), [this] { cmdOK_Click(); });
    onClick(QStringLiteral("cmdApply"), [this] { cmdApply_Click(); });
    onClick(QStringLiteral("cmdCancel"), [this] { cmdCancel_Click(); });
    onClick(QStringLiteral("cmdHelpContext"), [this] {
        if (SettingsHooks.showHelp)
            SettingsHooks.showHelp(this, 0);
    });
}

void frmOpt::Form_Load()
{
    BeginLoad();
    reArcChosen_ = false;
    loading_ = true;
    // setCurrentIndex emits nothing when the index is already 0, so the page is shown explicitly.
    tbsOptions_->setCurrentIndex(0);
    showPage(0);

    // Setting a control runs its handler as a click would, so each writes
    // back the value it was given and enables its dependants. A stored index
    // outside a pair selects neither button and stays as it is.
    const auto select = [this](const char* base, u8 index) {
        // For example, a stored 2 checks neither button, no toggled handler runs, and the field
        // keeps 2.
        if (index <= 1)
            option(indexed(base, index))->setChecked(true);
    };

    select("optLstSelectSave", Cfg.LstSelectSave);
    select("optDblClickProc", Cfg.DblClickProc);

    edit(QStringLiteral("txtFreeColName1"))->setText(Cfg.FreeColName1.str());
    edit(QStringLiteral("txtFreeColName2"))->setText(Cfg.FreeColName2.str());
    {
        // The up-down takes the stored wait as its position (within its
        // range) without writing over what the box shows.
        const QSignalBlocker quiet(updWinSendWait_);
        updWinSendWait_->setValue(Cfg.WinSendWait);
    }
    edit(QStringLiteral("txtWinSendWait"))->setText(QString::number(Cfg.WinSendWait));
    edit(QStringLiteral("txtJavaVMPath"))->setText(Cfg.JavaVMPath.str());

    // Every check box from the table its changes are written through.
    for (const CheckBinding& c : kChecks)
        check(QString::fromLatin1(c.name))->setChecked(Cfg.*c.field == 1);
    // 0 clears both boxes, 1 checks the first, 2 checks both; any other value, e.g. 3, shows both
    // clear and survives PutOptData unless the user toggles one.
    check(QStringLiteral("chkReArcCheck(0)"))->setChecked(Cfg.ReArcCheck == 1 || Cfg.ReArcCheck == 2);
    check(QStringLiteral("chkReArcCheck(1)"))->setChecked(Cfg.ReArcCheck == 2);
    select("optWinAppearance", Cfg.WinAppearance);

    QLineEdit* defScr = edit(QStringLiteral("txtDefScrPath"));
    defScr->setText(Cfg.DefScrPath.str());
    // The preview follows the box's changes; show it also when the text
    // happened to be there already.
    showDefScr();

    // One combo for each of the six filter kinds, 0 to 5.
    for (u8 kind = 0; kind < 6; ++kind)
        LoadFilter(kind);

    loading_ = false;
    EndLoad();
}

void frmOpt::showPage(int index)
{
    for (int i = 0; i < 3; ++i)
        fraOp_[size_t(i)]->setVisible(i == index);
}

void frmOpt::onCheck(const CheckBinding& binding, bool on)
{
    // Cfg changes on each toggle, before any save.
    Cfg.*binding.field = on ? 1 : 0;
    applyDependants(QString::fromLatin1(binding.name));
}

void frmOpt::onReArcCheck(int index, bool)
{
    // Only toggles outside Form_Load count as the user's choice, which lets PutOptData overwrite
    // an unshowable stored value.
    if (!loading_)
        reArcChosen_ = true;
    if (index == 0)
        applyDependants(QStringLiteral("chkReArcCheck(0)"));
}

void frmOpt::applyDependants(const QString& master)
{
    // The master's state is read from its box, not from Cfg.
    const bool on = check(master)->isChecked();
    for (const Dependants& d : kDependants) {
        if (master != QLatin1String(d.master))
            continue;
        // Null entries in a names list are skipped.
        for (const char* name : d.names)
            if (name)
                control(QString::fromLatin1(name))->setEnabled(on);
    }
    if (master == u"chkDefScrFlag")
        setBackground(edit(QStringLiteral("txtDefScrPath")), on ? QColor(255, 255, 255) : palette().color(QPalette::Window));
    // The second re-archive box means nothing without the first.
    if (master == u"chkReArcCheck(0)" && !on)
        check(QStringLiteral("chkReArcCheck(1)"))->setChecked(false);
}

void frmOpt::fitFreeColName(QLineEdit* box)
{
    // One line of at most 20 bytes, never cut inside a double-byte character.
    const QString fitted = FitTextBytes(box->text(), 20, 1, 20);
    if (fitted != box->text())
        box->setText(fitted);
}

// The path is trimmed before the picture is loaded into the preview.
void frmOpt::showDefScr() { LoadScrPicture(*imgDefScr_, trimBlanks(edit(QStringLiteral("txtDefScrPath"))->text()), 0); }

void frmOpt::LoadFilter(u8 kind)
{
    if (kind > FileKindMan)
        return;
    QComboBox* box = combo(indexed("cbxFilter", kind));
    box->clear();
    // Each item's data holds the row number it describes.
    for (const int row : FilterOrderRows(kind))
        box->addItem(FilterRowDescription(kind, row), row);
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

void frmOpt::cmdJavaVMPath_Click()
{
    // A cancelled picker empties the box.
    edit(QStringLiteral("txtJavaVMPath"))->setText(OpenFileDlg(this, DlgJavaVM, DlgFullPath, QString()));
}

void frmOpt::cmdDefScr_Click()
{
    const QString path = OpenFileDlg(this, FileKindScr, DlgFullPath, QString());
    // A path that fails IsSafePath empties the box, and the preview follows.
    edit(QStringLiteral("txtDefScrPath"))->setText(IsSafePath(path, PathFile, 1) ? path : QString());
}

void frmOpt::cmdFilter_Click(int Index) { ShowFileSelect(this, FileSelFilter, u8(Index)); }

bool frmOpt::PutOptData()
{
    // Each step stores its field; the first that fails says why and ends
    // the save, with nothing written to the file.
    const auto refuse = [this](const QString& text, const QString& box) {
        WarnBox(text);
        if (!box.isEmpty())
            edit(box)->setFocus();
        return false;
    };

    const QString java = trimBlanks(edit(QStringLiteral("txtJavaVMPath"))->text());
    // An empty box skips every check and leaves Cfg.JavaVMPath as it was; it is not cleared.
    if (!java.isEmpty()) {
        if (DirEx(java).isEmpty())
            return refuse(QStringLiteral("JavaVMが正しく指定されていません"), QStringLiteral("txtJavaVMPath"));
        // The base name is upper-cased, so "javaw" and "JAVAW" both pass this part of the test.
        const QString base = GetBaseName(java).toUpper();
        if ((base != u"JAVA" && base != u"JAVAW") || GetExt(java) != u"EXE")
            return refuse(QStringLiteral("JavaVMは java.exe,javaw.exe 以外は指定できません"),
                          QStringLiteral("txtJavaVMPath"));
        if (const QString why = UnstorablePath(java, FieldName(edit(QStringLiteral("txtJavaVMPath")))); !why.isEmpty())
            return refuse(why, QStringLiteral("txtJavaVMPath"));
        Cfg.JavaVMPath.set(java);
    }

    // With the flag clear, the path box is neither checked nor stored.
    if (check(QStringLiteral("chkDefScrFlag"))->isChecked()) {
        const QString scr = trimBlanks(edit(QStringLiteral("txtDefScrPath"))->text());
        if (!IsSafePath(scr, PathFile, 1))
            return refuse(QStringLiteral("ﾃﾞﾌｫﾙﾄｽｸﾘｰﾝｼｮｯﾄが正しく指定されていません"), QStringLiteral("txtDefScrPath"));
        if (const QString why = UnstorablePath(scr, FieldName(edit(QStringLiteral("txtDefScrPath")))); !why.isEmpty())
            return refuse(why, QStringLiteral("txtDefScrPath"));
        Cfg.DefScrPath.set(scr);
    }

    const struct {
        const char* box;
        FixedText<20> CfgRec::*field;
        const char16_t* empty;
    } names[] = {
        {"txtFreeColName1", &CfgRec::FreeColName1, u"[任意カラム１名称]が空白です"},
        {"txtFreeColName2", &CfgRec::FreeColName2, u"[任意カラム２名称]が空白です"},
    };
    // Each name is refused when blank after trimming or when it cannot be encoded; otherwise it is
    // stored at once, before the next step runs.
    for (const auto& n : names) {
        const QString box = QString::fromLatin1(n.box);
        const QString name = trimBlanks(edit(box)->text());
        if (name.isEmpty())
            return refuse(QString::fromUtf16(n.empty), box);
        if (const QString why = UnencodableText(name, FieldName(edit(box))); !why.isEmpty())
            return refuse(why, box);
        (Cfg.*n.field).set(name);
    }

    bool numeric = false;
    const int wait = edit(QStringLiteral("txtWinSendWait"))->text().toInt(&numeric);
    // toInt fails on empty or non-numeric text; the range is that of the i16 field, so e.g.
    // "40000" is refused.
    if (!numeric || wait < -32768 || wait > 32767)
        return refuse(QStringLiteral("ディレクトリパスが不正です"), QString());
    Cfg.WinSendWait = i16(wait);

    // A stored setting the two boxes cannot show stays unless the user
    // chose one.
    const u8 reArc = u8((check(QStringLiteral("chkReArcCheck(0)"))->isChecked() ? 1 : 0)
                        + (check(QStringLiteral("chkReArcCheck(1)"))->isChecked() ? 1 : 0));
    // For example, a stored 5 stays 5 unless a box was toggled, while a stored 2 with only the
    // first box checked becomes 1.
    if (Cfg.ReArcCheck <= 2 || reArcChosen_)
        Cfg.ReArcCheck = reArc;

    // SaveCfg has said why when it fails; the main window is then left alone.
    if (!SaveCfg())
        return false;
    // Runs only after the file was written.
    Saved();
    call(SettingsHooks.putFreeColName);
    // Cfg.TaskIn equal to 1 selects the hook that sets the task icon; any other value selects the
    // one that removes it.
    call(Cfg.TaskIn == 1 ? SettingsHooks.setTaskIcon : SettingsHooks.removeTaskIcon);
    plat::ui().msgBox(QStringLiteral("設定を保存しました！"), plat::MB_OK, AppTitle);
    return true;
}

void frmOpt::cmdOK_Click()
{
    if (!PutOptData())
        return;
    // Called only after a completed save.
    KeepOnClose();
    // The selection view is refreshed only when the list holds more than one entry.
    if (Lst.GetLstMaxCnt() > 1)
        call(SettingsHooks.refreshSelectionView);
    accept();
}

// Saves and keeps the dialog open; a failure has already shown its message.
void frmOpt::cmdApply_Click() { PutOptData(); }

void frmOpt::cmdCancel_Click() { reject(); }

/*
 * Builds the shared parts of the settings dialogs and runs their edit cycle. Loading snapshots Cfg
 * into lastStored_ and sets ReloadCfgFlag. Any close or destruction calls unload once, which reads
 * TESSARO.CFG back unless KeepOnClose cleared the flag, and a later show loads afresh.
 */
#include "settings/dialogcfg.h"

#include "platform/text.h"
#include "platform/ui.h"
#include "store/cfg.h"
#include "store/dirs.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QLineEdit>
#include <QPushButton>

DialogButtons MakeDialogButtons(QWidget* dialog)
{
    const auto make = [dialog](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, dialog);
        b->setObjectName(QString::fromLatin1(name));
        // No button becomes the default by taking the focus, so Enter in a text box presses OK.
        b->setAutoDefault(false);
        return b;
    };
    DialogButtons b{make("cmdHelpContext", QStringLiteral("?")), make("cmdOK", QStringLiteral("OK")),
                    make("cmdCancel", QStringLiteral("Cancel")), make("cmdApply", QStringLiteral("更新"))};
    QFont bold = b.help->font();
    bold.setBold(true);
    b.help->setFont(bold);
    b.ok->setDefault(true);
    return b;
}

void WarnBox(const QString& text)
{
    plat::ui().msgBox(text, plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
}

void NameTextBox(QLineEdit* box, const QString& label, const QString& group)
{
    box->setAccessibleName(label);
    box->setAccessibleDescription(group);
}

QString FieldName(const QLineEdit* box)
{
    const QString group = box->accessibleDescription();
    // A label "Path" with group "X1" gives "Path（X1）"; with no group, only the label is used.
    return group.isEmpty() ? box->accessibleName() : box->accessibleName() + QStringLiteral("（") + group + u'）';
}

QString UnencodableText(const QString& text, const QString& field) { return plat::cp932Refusal(text, field); }

QString UnstorablePath(const QString& text, const QString& field)
{
    if (const QString refusal = plat::cp932Refusal(text, field); !refusal.isEmpty())
        return refusal;
    // The length is counted in CP932 bytes against the size of PathText's byte array. A character
    // with no CP932 form is reported first.
    if (plat::cp932Length(text) > qsizetype(PathText{}.bytes.size()))
        return (field.isEmpty() ? QString() : field + QStringLiteral("：")) + QStringLiteral("パスが長すぎます（256バイトまで）");
    return QString();
}

CfgEditDialog::CfgEditDialog(QWidget* parent, bool missingFileIsError)
    : QDialog(parent), missingFileIsError_(missingFileIsError)
{
    setModal(true);
}

CfgEditDialog::~CfgEditDialog()
{
    // Going away without a close still counts as closing the dialog.
    unload();
}

void CfgEditDialog::BeginLoad()
{
    // With the flag cleared, a close during loading reads nothing back; setting unloaded_ to false
    // arms unload for the next close.
    unloaded_ = false;
    ReloadCfgFlag = 0;
}

void CfgEditDialog::EndLoad()
{
    lastStored_ = Cfg;
    ReloadCfgFlag = 1;
}

void CfgEditDialog::Saved() { lastStored_ = Cfg; }

void CfgEditDialog::unload()
{
    // done and the destructor both call this; only the first call after a load has any effect.
    if (unloaded_)
        return;
    unloaded_ = true;
    if (ReloadCfgFlag == 1)
        RevertCfgFromFile(lastStored_, missingFileIsError_);
}

void CfgEditDialog::showEvent(QShowEvent* event)
{
    // unloaded_ starts false, so a first show uses whatever load came before it; only a dialog
    // that was closed loads again.
    if (unloaded_)
        Form_Load();
    QDialog::showEvent(event);
}

void CfgEditDialog::done(int result)
{
    unload();
    QDialog::done(result);
}

void RevertCfgFromFile(const CfgRec& lastStored, bool missingIsError)
{
    const bool present = !DirEx(AppPath + QStringLiteral("\\TESSARO.CFG")).isEmpty();
    if (!present && !missingIsError) {
        CfgValidFlag = 0;
        return;
    }
    // A missing file with missingIsError set is treated as unreadable: Cfg returns to lastStored
    // and a warning is shown. A short file keeps what ReloadCfg read.
    switch (present ? ReloadCfg() : CfgReadResult::Unreadable) {
    case CfgReadResult::Unreadable:
        // Cfg still holds the dialog's edits: go back to what was stored.
        Cfg = lastStored;
        SetDirectories();
        CfgValidFlag = 0;
        WarnBox(QStringLiteral("TESSARO.CFGを読み込めませんでした"));
        return;
    case CfgReadResult::Short:
        SetDirectories();
        CfgValidFlag = 0;
        WarnBox(QStringLiteral("TESSARO.CFGが途中で切れています"));
        return;
    case CfgReadResult::Full:
        break;
    }
    SetDirectories();
    CfgValidFlag = CheckDirectories() ? 1 : 0;
}

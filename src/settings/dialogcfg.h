// What the settings dialogs share: their buttons, their warning box, the
// test whether a text fits the field of TESSARO.CFG it goes to, and reading
// TESSARO.CFG back when a dialog is left without saving.
#pragma once

#include "store/records.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The "?" (bold), OK (the default button), Cancel and "更新" buttons of a
// settings dialog, named cmdHelpContext, cmdOK, cmdCancel and cmdApply. Enter
// in a text box presses OK and nothing else.
struct DialogButtons {
    QPushButton* help;
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* apply;
};
DialogButtons MakeDialogButtons(QWidget* dialog);

// A message box with the exclamation icon, an OK button and the program's title.
void WarnBox(const QString& text);

// Names a text box as screen readers (and messages) give it: by its own
// label, with the frame or group it belongs to as its description.
void NameTextBox(QLineEdit* box, const QString& label, const QString& group = QString());
// The field a box stands for in messages: its label, and its frame or group.
QString FieldName(const QLineEdit* box);

// The message for a text with a character that has no CP932 form, naming
// the character and, when given, the field; "" when every character has one.
QString UnencodableText(const QString& text, const QString& field = QString());
// Why `text` cannot go into a 256-byte path field of TESSARO.CFG (such a
// character, or too long), naming the field when given; "" when it can.
QString UnstorablePath(const QString& text, const QString& field = QString());

// A settings dialog that edits Cfg in memory. Every way of closing it but a
// completed OK reads TESSARO.CFG back (RevertCfgFromFile); showing it again
// after it closed loads it afresh from Cfg.
class CfgEditDialog : public QDialog {
    Q_OBJECT

public:
    ~CfgEditDialog() override;
    void done(int result) override;

protected:
    // `missingFileIsError`: how the read-back treats a missing TESSARO.CFG.
    CfgEditDialog(QWidget* parent, bool missingFileIsError);

    // Fills the controls from Cfg: starts with BeginLoad, ends with EndLoad.
    virtual void Form_Load() = 0;
    void BeginLoad();
    void EndLoad();
    // TESSARO.CFG now holds Cfg.
    void Saved();
    // A completed OK: closing reads nothing back.
    void KeepOnClose() { ReloadCfgFlag = 0; }

    void showEvent(QShowEvent* event) override;

    // 1 from the end of loading until a completed OK.
    u8 ReloadCfgFlag = 0;

private:
    void unload();

    bool missingFileIsError_;
    bool unloaded_ = false;
    // Cfg as TESSARO.CFG holds it since the dialog loaded or last saved: what
    // Cfg returns to when the file cannot be read back on close.
    CfgRec lastStored_{};
};

// Reads TESSARO.CFG back into Cfg after a dialog was left without saving,
// refreshes the run-time directories and sets CfgValidFlag: 1 when the whole
// file was read and CheckDirectories passes, else 0. A file that cannot be
// read puts Cfg back to `lastStored` (what the file held when the dialog last
// read or wrote it) and says so; a short file is read as far as it goes and
// said so. A missing file counts as unreadable when `missingIsError` is set;
// otherwise it only clears CfgValidFlag.
void RevertCfgFromFile(const CfgRec& lastStored, bool missingIsError);

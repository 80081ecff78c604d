// frmXm7WinOp2: chooses the PC key (a DirectInput key number) for one FM-7
// key of the XM7 dialog's key map. It changes no record: OK hands the choice
// to the XM7 dialog through its SetDIKNo; Cancel and the close box hand back
// nothing.
#pragma once

#include "emuopts/fm7keys.h"
#include "emuopts/optframe.h"

class QComboBox;
class QLabel;
class QPushButton;
class frmXm7WinOp;

class frmXm7WinOp2 : public emuopts::FixedDialog {
    Q_OBJECT
public:
    // `owner` receives the choice (and is the window the dialog is modal over).
    explicit frmXm7WinOp2(frmXm7WinOp* owner);

    // The FM-7 key number text (shown and handed back unchanged), its
    // current DirectInput number as decimal text and the 256 key names.
    void InitLoad(const QString& keyNo, const QString& dikNo, const fm7keys::DikNameTable& names);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void cmdOK_Click();

    frmXm7WinOp* owner_;
    QString keyNo_, dikNo_;
    fm7keys::DikNameTable names_;
    QLabel* lblXm7WinOp2Msg_ = nullptr;
    QComboBox* cbxDIKMap_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

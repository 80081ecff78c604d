// frmLstMake: the title editor ("アイテム編集"). It creates one new title in
// the list of the current family or changes a stored one: the title texts
// and categories, the image or archive with its start file and further
// files, the screenshot, the manual, the default emulator and the title's own
// emulator options. It writes the record through Lst and brings the main
// window's list row up to date.
//
// frmLstMake.cpp holds the dialog as a whole (load, new title, check, save,
// close), frmLstMake_files.cpp the handlers of the file fields and
// frmLstMake_options.cpp the per-family setup and the option buttons.
#pragma once

#include "store/records.h"

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ScrImage;
class ComboColBox;

// The main window's Edit menu: a new title (the editor is loaded, prepared
// with cmdNew_Click, then shown modally) and a change of the selected title
// (shown modally; its load opens the selected title, or a new one when no
// row is selected).
void ShowLstMakeNew(QWidget* owner);
void ShowLstMakeChange(QWidget* owner);

class frmLstMake : public QDialog {
    Q_OBJECT

public:
    // Builds the dialog and runs its load (Form_Load).
    explicit frmLstMake(QWidget* parent = nullptr);
    ~frmLstMake() override;

    // The editor that is open now (null when none is): the archive picker
    // writes its result into it.
    static frmLstMake* instance();

    // Prepares an empty new title of the current family with the family's
    // default options.
    void cmdNew_Click();

    // Closing in any way (OK, Cancel, the window's close box) unloads the
    // dialog.
    void done(int result) override;

    // ---- file fields (frmLstMake_files.cpp)
    void chkArcCheck_Click();
    void chkReArcCheck_Click(int Index);
    void chkMeltManFlag_Click();
    void txtJituFile_Change();
    void cmdJituFile_Click();
    void cmdFileName_Click();
    void cmdSecondFile_Click();
    void txtFileName_Change();
    // "取得" is usable while the screenshot directory exists and the start
    // file has an image extension of the family; returns that.
    bool UpdateGetScr();
    void cmdScrFile_Click();
    void cmdGetScr_Click();
    void txtScrFile_Change();
    void cmdManFile_Click();

    // ---- option buttons (frmLstMake_options.cpp)
    void cmdEmuOp_Click(int number);

    // A text box in use has a white background, one not in use the dialog's
    // background colour.
    void SetBoxInUse(QLineEdit* box, bool inUse);
    bool BoxInUse(const QLineEdit* box) const;
    // The further-files box, its label and its button in use or not.
    void SetSecondFileInUse(bool inUse);

    // The comment as stored (lines joined by CR LF) and back.
    QString CommentText() const;
    void SetCommentText(const QString& text);

    // ---- controls
    QLineEdit* txtTitle = nullptr;
    std::array<QComboBox*, 5> cbxColFile{};
    QLabel* lblFreeColName1 = nullptr;
    QLabel* lblFreeColName2 = nullptr;
    QPlainTextEdit* txtComment = nullptr;
    QLineEdit* txtJituFile = nullptr;
    QPushButton* cmdJituFile = nullptr;
    QLineEdit* txtFileName = nullptr;
    QPushButton* cmdFileName = nullptr;
    QLabel* lblSecondFile = nullptr;
    QLineEdit* txtSecondFile = nullptr;
    QPushButton* cmdSecondFile = nullptr;
    QCheckBox* chkArcCheck = nullptr;
    std::array<QCheckBox*, 2> chkReArcCheck{};
    QLineEdit* txtScrFile = nullptr;
    QPushButton* cmdScrFile = nullptr;
    QPushButton* cmdGetScr = nullptr;
    ScrImage* imgPreScr = nullptr;
    QCheckBox* chkMeltManFlag = nullptr;
    QLineEdit* txtManFile = nullptr;
    QPushButton* cmdManFile = nullptr;
    QComboBox* cbxDefEmuRun = nullptr;
    // cmdEmuOp1 to cmdEmuOp9 at 0 to 8.
    std::array<QPushButton*, 9> cmdEmuOp{};
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelpContext = nullptr;

    // ---- state
    // 0: an unsaved new title; 1: a stored record.
    u8 EditFlag = 0;
    // The record's 1-based byte position in the list file.
    int32_t LstSeekPointer = 0;
    // 1 from a load of a stored record until OK closes the dialog; kept
    // from one opening to the next, as the dialog object is.
    static u8 ReloadFlag;
    u8 CheckErrFlag = 0;
    u8 BackSpaceFlag = 0;
    QString OldJituFile;
    u8 JituChangeFlag = 0;

protected:
    // Backspace and Delete in a category box (its KeyPress), wherever the
    // key arrives: at the combo box or at its line edit.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void connectControls();

    // frmLstMake.cpp
    void Form_Load();
    void Form_Unload();
    void InitLstMake();
    void CheckLstMake();
    bool SaveLstMake(bool fromOk);
    void cmdOK_Click();
    void cmdApply_Click();
    void cmdCancel_Click();
    void cmdHelpContext_Click();
    void txtTitle_Change();
    void txtComment_Change();
    void cbxColFile_Change(int Index);
    bool checkFails(bool failed, const QString& message);
    void updateMainList();

    // frmLstMake_files.cpp
    void inspectArchive(const QString& chosen);
    void storeChosenFile(QLineEdit* box, const QString& dir, uint8_t kind);

    // frmLstMake_options.cpp
    void SetFamilyControls();

    std::array<std::unique_ptr<ComboColBox>, 5> colBoxes_;
    bool unloaded_ = false;
    bool commentLimiting_ = false;
};

// Copies the non-empty title texts of Lst's current record (title, the five
// categories, comment) into the editor.
void SetLstForm(frmLstMake& form);

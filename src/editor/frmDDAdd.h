// frmDDAdd ("Ｄ＆Ｄリスト登録"): registers the files dropped on the main
// window's title list as new titles of the current machine family, one
// record per usable file appended to the family's list. A small modeless
// window owned by the main window shows which file is in work and offers
// "登録中止". The list file is backed up when the window loads and put back
// from that backup when the user cancels; a summary names how many files
// were registered and how many were refused, and the first few files refused
// for a reason the user can mend (a name too long for its field, a character
// without a Shift-JIS form, an archive whose members clash) with the reason.
#pragma once

#include "store/records.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

// What the main window's drop runs: initDDAdd with the files, the window
// shown modeless with `owner` as its owner, then SearchDDAdd. True when the
// registration completed or could not start (that was said), false when the
// user cancelled it.
bool RegisterDroppedFiles(QWidget* owner, const QStringList& files);

class frmDDAdd : public QDialog {
    Q_OBJECT

public:
    explicit frmDDAdd(QWidget* owner = nullptr);
    ~frmDDAdd() override;

    // The window that is registering now (null when none is).
    static frmDDAdd* instance();

    // Keeps the dropped files (Windows-form paths, in drop order) for the
    // work. Called before the window is shown.
    void initDDAdd(const QStringList& files);
    // Registers every dropped file, then unloads the window. True when the
    // work list was finished (whatever was refused) or the list could not be
    // backed up (nothing was registered, which was said); false when the user
    // cancelled.
    bool SearchDDAdd();
    void cmdCancel_Click();

    // Called once a file's number and path are on the progress labels,
    // before the file is worked on. The program leaves it empty; it stays
    // because no other point lets a test act at a given file (press Cancel,
    // send real keys) while the registration runs.
    static std::function<void(frmDDAdd& form, int number)> FileStarted;

    // The close box and Escape ask to stop, as "登録中止" does.
    void reject() override;

    QLabel* Label1 = nullptr;
    QLabel* lblFileCnt = nullptr;
    QLabel* lblMaxCnt = nullptr;
    QLabel* lblFileName = nullptr;
    QPushButton* cmdCancel = nullptr;

    // ---- state
    QStringList DropData;
    int32_t StartCount = 0;
    u8 CancelFlag = 0;
    QString LstFileName, BakFileName;
    static const std::array<QString, 3> StartExt;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void Form_Load();
    void Form_Unload();
    // One dropped file; false when it was refused.
    bool registerFile(const QString& dropped);
    bool registerArchive(const QString& path, const QString& name);
    bool SetDDScrFile(const QString& name);
    // Whether `text` goes whole into a field of `width` bytes; when not, why
    // (`what` names the text) is kept for the summary.
    bool fits(const QString& text, int width, const QString& what);
    bool AddDDLst();
    void fitImportedTexts();
    // Puts the list back as it was before the drop; false (after saying so)
    // when the restored list cannot be confirmed.
    bool restoreList();
    QString listPath() const;
    QString backupPath() const;

    bool loaded_ = false;
    bool unloaded_ = false;
    // The list was backed up at load and the copy checked.
    bool backedUp_ = false;
    // The backup holds the only whole copy of the list: it is never deleted.
    bool keepBackup_ = false;
    // Record positions of the rows added to the main window's list, in
    // order.
    QList<int32_t> addedRows_;
    // Why the file in work was refused, when the user can mend it.
    QString refusal_;
};

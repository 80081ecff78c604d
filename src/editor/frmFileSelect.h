// frmFileSelect ("イメージファイルの選択"): picks names inside the title's
// archive for the title editor. The archive is unpacked into the boot
// directory when the picker opens and what it unpacked is removed again when
// it closes, however it closes.
//
//   mode 0  the start file            -> frmLstMake.txtFileName
//   mode 1  the further files, ordered -> frmLstMake.txtSecondFile
//   mode 2  the order of a file kind's types in the file dialogs
//           -> Cfg.FilterOrder (in memory), then the owner's LoadFilter
//   mode 3  the manual document        -> frmLstMake.txtManFile
//
// Mode 2 touches no files.
#pragma once

#include "store/records.h"

#include <QDialog>
#include <QListWidget>
#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;
class frmFileSelect;

enum FileSelMode : u8 { FileSelStart = 0, FileSelSecond = 1, FileSelFilter = 2, FileSelMan = 3 };

// The window that shows the filter order of the file kinds (the program
// options). When it owns the picker, the filter mode calls its LoadFilter
// after storing a new order of a kind.
class FilterOrderShower {
public:
    virtual void LoadFilter(u8 kind) = 0;

protected:
    ~FilterOrderShower() = default;
};

// InitFileSelect(mode, index), then the picker modally.
void ShowFileSelect(QWidget* owner, u8 mode, u8 index);

// A list of the picker; in mode 1 entries are dragged between the two.
class FileSelectList : public QListWidget {
    Q_OBJECT
public:
    FileSelectList(frmFileSelect* form, QWidget* parent);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    frmFileSelect* form_;
};

class frmFileSelect : public QDialog {
    Q_OBJECT

public:
    // Stores the mode and index for the next opening.
    static void InitFileSelect(u8 mode, u8 index);

    // Builds the picker and runs its load with the mode last given.
    explicit frmFileSelect(QWidget* parent = nullptr);
    ~frmFileSelect() override;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdRight_Click();
    void cmdLeft_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void lstFileL_DblClick();

    // Whether `target` takes an entry dragged from `source` (mode 1).
    bool AcceptsDrop(const QListWidget* target, const QObject* source) const;
    // A dragged entry arrived in `target`; a drag from `source` ended with a
    // move.
    void DropInto(QListWidget* target, const QString& text);
    void DragMoved(QListWidget* source);
    void SetDragFlag(const QListWidget* source, u8 value);

    void done(int result) override;

    QLabel* lblTitle = nullptr;
    QLabel* lblRTitle = nullptr;
    FileSelectList* lstFileL = nullptr;
    FileSelectList* lstFileR = nullptr;
    QPushButton* cmdRight = nullptr;
    QPushButton* cmdLeft = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QFrame* fraButton = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    static u8 SelMode;
    static u8 SelIndex;
    QString ArcFilePath;
    u8 DragFromLeft = 0;
    u8 DragFromRight = 0;

private:
    void buildUi();
    void Form_Load();
    void layOut();
    // Mode 2: the entries of the file kind SelIndex in their stored order.
    void loadFilterOrder();
    int px(int twips) const;
    // FM-7 and X1 take one further file only.
    bool oneFurtherFile() const;
    QString selectedName(const QListWidget* list) const;
    void finish();

    // The files this picker unpacked into the boot directory.
    QStringList unpacked_;
    int imagesInArchive_ = 0;
    bool unloaded_ = false;
};

// frmColEditor ("ｶﾗﾑﾌｧｲﾙ (GNR/MKR/CL1～3) ｴﾃﾞｨﾀ"): the five category lists
// (genres, makers, the two free columns, sale dates), one editable box per
// list, with a button that adds the typed text to its list and one that
// deletes it. Every change goes to its list file at once; the dialog keeps
// nothing.
#pragma once

#include "store/records.h"

#include <QDialog>
#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class ComboColBox;

// The Tools menu's entry: the dialog, modal.
void ShowColEditor(QWidget* owner);

class frmColEditor : public QDialog {
    Q_OBJECT

public:
    // Builds the dialog and runs its load (the five boxes from their files).
    explicit frmColEditor(QWidget* parent = nullptr);
    ~frmColEditor() override;

    // Button Index: list kind Index / 2; even adds, odd deletes.
    void cmdColFile_Click(int Index);
    void cbxColFile_Change(int Index);
    void cmdOK_Click();
    void cmdHelpContext_Click();

    // By ColFileKind.
    std::array<QComboBox*, 5> cbxColFile{};
    // 2 × kind + action (0 add, 1 delete).
    std::array<QPushButton*, 10> cmdColFile{};
    // The captions of the genre, maker and sale date boxes.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblFreeColName1 = nullptr;
    QLabel* lblFreeColName2 = nullptr;
    QPushButton* cmdHelpContext = nullptr;
    QPushButton* cmdOK = nullptr;

    u8 BackSpaceFlag = 0;

protected:
    // Keys typed into a box (its KeyPress), where they arrive.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void Form_Load();
    // The box shows one of its entries: the text is that entry's.
    bool entrySelected(int kind) const;

    std::array<std::unique_ptr<ComboColBox>, 5> colBoxes_;
};

/*
 * Builds the category list editor: five editable boxes, each with an add and a delete button,
 * placed in twips from a table. The constructor builds the controls, loads each box from its list
 * file and names each box after its caption. A key reaches eventFilter before the box handles it,
 * so BackSpaceFlag is set before editTextChanged calls cbxColFile_Change, which completes the text
 * and clears the flag. The add and delete buttons write to the list file and reload the box when
 * the file changed.
 */
#include "editor/frmColEditor.h"

#include "editor/colcombo.h"
#include "editor/editorhooks.h"
#include "platform/qt/formcontrols.h"
#include "platform/qt/twips.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/colfile.h"
#include "store/variables.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using plat::trimBlanks;

namespace {

// Where each list's box and buttons lie, in twips.
struct ColFileRow {
    int comboLeft, comboTop, comboWidth;
    int addLeft, deleteLeft, buttonTop;
};
// Indexed by list kind in the caption order: genre, maker, free column 1, free column 2, sale
// date. For the maker, the box is at 3120/480 and its two buttons are at 4920 and 5640, top 840,
// which is 360 below the box.
constexpr ColFileRow kRows[5] = {
    {240, 480, 2295, 1200, 1920, 840},   // genre
    {3120, 480, 3135, 4920, 5640, 840},  // maker
    {240, 1800, 2295, 1200, 1920, 2160}, // free column 1
    {3480, 1800, 2295, 4440, 5160, 2160}, // free column 2
    {240, 3120, 2295, 1200, 1920, 3480}, // sale date
};
constexpr int kComboHeight = 300;
constexpr int kButtonWidth = 615;
constexpr int kButtonHeight = 300;
// A box's caption stands right above it.
constexpr int kLabelAbove = 300;
constexpr int kLabelHeight = 255;

} // namespace

void ShowColEditor(QWidget* owner)
{
    // exec blocks until the dialog closes; the dialog lives on the stack and ends with this call.
    frmColEditor dialog(owner);
    dialog.exec();
}

frmColEditor::frmColEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmColEditor"));
    setWindowTitle(QStringLiteral("ｶﾗﾑﾌｧｲﾙ (GNR/MKR/CL1～3) ｴﾃﾞｨﾀ"));
    setModal(true);
    buildUi();
    // Load comes after buildUi because it fills the boxes and the free-column captions that
    // buildUi creates.
    Form_Load();
    // Each box and its edit field are read with the caption above the box
    // (the free columns' captions hold the names the load put in).
    QLabel* const captions[5] = {Label1, Label2, lblFreeColName1, lblFreeColName2, Label3};
    for (size_t kind = 0; kind < cbxColFile.size(); ++kind)
        NameByLabel(captions[kind], cbxColFile[kind]);
}

frmColEditor::~frmColEditor() = default;

void frmColEditor::buildUi()
{
    Label1 = NewLabel(QStringLiteral("Label1"), QStringLiteral("ジャンル　TESSARO.GNR"), this);
    Label2 = NewLabel(QStringLiteral("Label2"), QStringLiteral("メーカー　TESSARO.MKR"), this);
    lblFreeColName1 = NewLabel(QStringLiteral("lblFreeColName1"), QStringLiteral("Free Col 1 TESSARO.CL1"), this);
    lblFreeColName2 = NewLabel(QStringLiteral("lblFreeColName2"), QStringLiteral("Free Col 2 TESSARO.CL2"), this);
    Label3 = NewLabel(QStringLiteral("Label3"), QStringLiteral("発売時期 TESSARO.SAL"), this);
    QLabel* captions[5] = {Label1, Label2, lblFreeColName1, lblFreeColName2, Label3};

    for (int kind = 0; kind < 5; ++kind) {
        const ColFileRow& row = kRows[kind];
        auto* box = new QComboBox(this);
        // Button index is 2 × kind + action; kind 3's delete button is cmdColFile7.
        box->setObjectName(IndexedName(QStringLiteral("cbxColFile"), kind));
        // This dialog becomes the key filter of the box and of its line edit, so eventFilter sees
        // their keys.
        PrepareColComboBox(box, this);
        cbxColFile[size_t(kind)] = box;
        colBoxes_[size_t(kind)] = std::make_unique<ComboColBox>(box);
        PlaceInTwips(box, row.comboLeft, row.comboTop, row.comboWidth, kComboHeight);
        // The caption is 600 twips wider than its box, e.g. 2895 for the genre box.
        PlaceInTwips(captions[kind], row.comboLeft, row.comboTop - kLabelAbove, row.comboWidth + 600, kLabelHeight);
        // `kind` is captured by value, so each box reports its own list.
        connect(box, &QComboBox::editTextChanged, this, [this, kind] { cbxColFile_Change(kind); });

        for (int action = 0; action < 2; ++action) {
            const int index = 2 * kind + action;
            QPushButton* b = NewButton(IndexedName(QStringLiteral("cmdColFile"), index),
                                       action == 0 ? QStringLiteral("追加") : QStringLiteral("削除"), this);
            PlaceInTwips(b, action == 0 ? row.addLeft : row.deleteLeft, row.buttonTop, kButtonWidth, kButtonHeight);
            connect(b, &QPushButton::clicked, this, [this, index] { cmdColFile_Click(index); });
            cmdColFile[size_t(index)] = b;
        }
    }

    cmdHelpContext = NewButton(QStringLiteral("cmdHelpContext"), QStringLiteral("?"), this);
    PlaceInTwips(cmdHelpContext, 5160, 3480, 255, 255);
    cmdOK = NewButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), this);
    PlaceInTwips(cmdOK, 5520, 3480, 855, 255);
    // A fixed size, so the twips layout is never stretched.
    setFixedSize(TwipsToPixels(this, 6495), TwipsToPixels(this, 3975));

    connect(cmdHelpContext, &QPushButton::clicked, this, [this] { cmdHelpContext_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void frmColEditor::Form_Load()
{
    for (int kind = 0; kind < 5; ++kind)
        LoadColFile(int16_t(kind), *colBoxes_[size_t(kind)]);
    lblFreeColName1->setText(trimBlanks(Cfg.FreeColName1.str()) + QStringLiteral(" TESSARO.CL1"));
    lblFreeColName2->setText(trimBlanks(Cfg.FreeColName2.str()) + QStringLiteral(" TESSARO.CL2"));
}

bool frmColEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Every event passes through; ColComboKeyFlag changes the flag only for key presses at the
    // five boxes. The event still goes on to the base filter, so the box receives the key.
    BackSpaceFlag = ColComboKeyFlag(cbxColFile, watched, event, BackSpaceFlag);
    return QDialog::eventFilter(watched, event);
}

void frmColEditor::cbxColFile_Change(int Index)
{
    CompleteColText(int16_t(Index), BackSpaceFlag, *colBoxes_[size_t(Index)]);
    // Cleared after each change, so a Backspace flag governs only the one edit that key caused.
    BackSpaceFlag = 0;
}

bool frmColEditor::entrySelected(int kind) const
{
    const QComboBox* box = cbxColFile[size_t(kind)];
    const int current = box->currentIndex();
    // currentIndex is -1 when nothing is chosen. An edited entry no longer counts: "RPG" cut to
    // "RP" keeps its index, but the texts differ.
    return current >= 0 && box->itemText(current) == box->currentText();
}

void frmColEditor::cmdColFile_Click(int Index)
{
    // An index outside the ten buttons is ignored.
    if (Index < 0 || Index >= int(cmdColFile.size()))
        return;
    const int kind = Index / 2;
    QComboBox* box = cbxColFile[size_t(kind)];
    const QString text = box->currentText();
    bool changed = false;
    if (Index % 2 == 0) {
        changed = AddColFileItem(int16_t(kind), 1, text);
    } else if (!trimBlanks(text).isEmpty() || entrySelected(kind)) {
        changed = DeleteColFileItem(int16_t(kind), 1, text);
    } else {
        plat::ui().msgBox(QStringLiteral("項目を選択してください"), plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
    }
    // The list is shown again as its file now holds it.
    if (changed)
        LoadColFile(int16_t(kind), *colBoxes_[size_t(kind)]);
}

// Nothing is left to save, because every change was written when it was made.
void frmColEditor::cmdOK_Click() { accept(); }

void frmColEditor::cmdHelpContext_Click()
{
    // Help shows only when main has filled the hook.
    if (EditorHooks.showHelp)
        EditorHooks.showHelp(this, 0);
}

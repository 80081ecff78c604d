/*
 * Builds the modeless list-search dialog and runs each search over the main window's title model.
 * The constructor lays out the find text, the column choice, the start-position choice and the
 * whole-match box, then wires the three buttons to their handlers. A search reads those controls
 * and walks the model rows down from the start row. At the first match it makes that row current,
 * lets the main window take it as the selected title and scrolls to it. Starting from the
 * selection makes repeated presses step through the matches, and a search never wraps back to the
 * top.
 */
#include "mainwin/frmSearch.h"

#include "mainwin/frmMain.h"
#include "mainwin/titlelistmodel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Sets a widget's object name and hands the widget back, so making and naming a widget fit in one
// assignment.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Whether a column text is a match: the whole text, or its beginning.
// Letter case does not count.
bool matches(const QString& columnText, const QString& find, bool whole)
{
    // A whole match compares the full text without case. Otherwise this is a prefix test, so "abc"
    // matches "ABCDE" but not "xabc".
    return whole ? columnText.compare(find, Qt::CaseInsensitive) == 0
                 : columnText.startsWith(find, Qt::CaseInsensitive);
}

} // namespace

frmSearch::frmSearch(frmMain* main) : QDialog(main), main_(main)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("リスト検索"));
    // The dialog deletes itself when closed, so no pointer to it may be used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    Label1 = named(new QLabel(QStringLiteral("検索する文字列"), this), "Label1");
    txtFindText = named(new QLineEdit(this), "txtFindText");
    Label1->setBuddy(txtFindText);

    Frame1 = named(new QGroupBox(QStringLiteral("検索するカラム"), this), "Frame1");
    optTSerch = named(new QRadioButton(QStringLiteral("タイトル"), Frame1), "optTSerch");
    optGMSerch = named(new QRadioButton(QStringLiteral("メーカー / ジャンル 他"), Frame1), "optGMSerch");
    optTSerch->setChecked(true);
    auto* columns = new QVBoxLayout(Frame1);
    columns->addWidget(optTSerch);
    columns->addWidget(optGMSerch);

    Frame2 = named(new QGroupBox(QStringLiteral("検索開始位置"), this), "Frame2");
    optSelectSerch = named(new QRadioButton(QStringLiteral("リスト選択位置より検索"), Frame2), "optSelectSerch");
    optTopSerch = named(new QRadioButton(QStringLiteral("常に先頭から検索"), Frame2), "optTopSerch");
    optTopSerch->setChecked(true);
    auto* start = new QVBoxLayout(Frame2);
    start->addWidget(optSelectSerch);
    start->addWidget(optTopSerch);

    chkMatch = named(new QCheckBox(QStringLiteral("完全一致のみ検索"), this), "chkMatch");

    cmdSerch = named(new QPushButton(QStringLiteral("次を検索(&F)"), this), "cmdSerch");
    // The search button takes Enter in the dialog. The other two buttons never become the default.
    cmdSerch->setDefault(true);
    cmdSerch->setAutoDefault(true);
    cmdCancel = named(new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this), "cmdCancel");
    cmdCancel->setAutoDefault(false);
    cmdHelpContext = named(new QPushButton(QStringLiteral("?"), this), "cmdHelpContext");
    cmdHelpContext->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtFindText, 1, 0, 1, 2);
    grid->addWidget(Frame1, 2, 0);
    grid->addWidget(Frame2, 2, 1);
    grid->addWidget(chkMatch, 3, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSerch);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    buttons->addWidget(cmdHelpContext, 0, Qt::AlignRight);
    grid->addLayout(buttons, 0, 2, 4, 1);

    connect(cmdSerch, &QPushButton::clicked, this, [this] { cmdSerch_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelpContext, &QPushButton::clicked, this, [this] { cmdHelpContext_Click(); });
}

void frmSearch::cmdSerch_Click()
{
    const QString find = txtFindText->text();
    // A find text of only blanks does nothing. A text with blanks around letters is searched as
    // typed, blanks included.
    if (find.trimmed().isEmpty())
        return;
    const TitleListModel* rows = main_->lstRows();
    const bool titleColumn = optTSerch->isChecked();
    const bool whole = chkMatch->isChecked();

    // From the row after the selected one, or from the first row.
    int from = 0;
    // With no selection the search starts at row 0 even in from-selection mode. A selected last
    // row gives a start past the end, so nothing is found.
    if (optSelectSerch->isChecked())
        if (const QModelIndex selected = main_->SelectedRow(); selected.isValid())
            from = selected.row() + 1;

    const int count = rows->rowCount();
    for (int i = from; i < count; ++i) {
        bool found = false;
        if (titleColumn) {
            found = matches(rows->text(i, 0), find, whole);
        } else {
            // This mode tries columns 1 onward and stops at the first match. Column 0, the title,
            // is not looked at.
            for (int c = 1; c < TitleListModel::kColumns && !found; ++c)
                found = matches(rows->text(i, c), find, whole);
        }
        if (!found)
            continue;
        const QModelIndex row = main_->ListRow(i);
        // The match is made current, then the main window's selected-title step runs and the view
        // scrolls to the row.
        main_->SetCurrentRow(row, true);
        main_->SetSelectTitle();
        main_->lstD88->scrollTo(row);
        return;
    }
    // No match from there to the last row: the list stays as it was.
}

// Closing also deletes the dialog, because of WA_DeleteOnClose.
void frmSearch::cmdCancel_Click() { close(); }

void frmSearch::cmdHelpContext_Click() { main_->OpenHelpFile(); }

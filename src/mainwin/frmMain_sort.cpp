// Sorting the title list: the sort commands of the View menu and of the
// pop-up menu, the header click, and the stored sort after a reload.
#include "mainwin/frmMain.h"

#include "mainwin/titlelistmodel.h"
#include "store/cfg.h"
#include "store/variables.h"

#include <QAction>
#include <QTreeView>

namespace {

// The column of a sort code: 0 registration order, 1 title, 2 genre, 3 maker,
// 4 and 5 the free columns, 6 sale date.
int sortColumnOf(int code) { return code / 2; }

} // namespace

void frmMain::SortLstView(int code)
{
    if (code < 2 || code > 13)
        return;
    ClearSortCheck();
    const int column = sortColumnOf(code) - 1;
    Cfg.SortCode = u8(code);
    const bool descending = code % 2 == 1;
    // One sort by the column's texts, letter case aside; rows of equal text
    // keep their order, and the current row and its selected mark stay with
    // their title. Rows added later are appended unsorted.
    lstRows_->sortByColumn(column, descending);
    ScrollToCurrentItem();
    SaveCfg();
}

namespace {
void checkSortItems(frmMain& w, int code, bool on)
{
    if (QAction* a = w.SortItem(code, false))
        a->setChecked(on);
    if (QAction* a = w.SortItem(code, true))
        a->setChecked(on);
}
} // namespace

void frmMain::mnuViewSortRegistRun_Click(int Index)
{
    if (sortColumnOf(Index) != 0 || Index < 0)
        return;
    ClearSortCheck();
    Cfg.SortCode = u8(Index);
    checkSortItems(*this, Index, true);
    LoadLstView();
    if (ended_)
        return;
    SetNoSelectTitle();
    SaveCfg();
}

namespace {
// The View menu command of a column: sort, then check the code's items.
void columnSortCommand(frmMain& w, int column, int Index)
{
    if (Index < 2 || sortColumnOf(Index) != column)
        return;
    w.SortLstView(Index);
    checkSortItems(w, Index, true);
}
} // namespace

void frmMain::mnuViewSortTitleRun_Click(int Index) { columnSortCommand(*this, 1, Index); }
void frmMain::mnuViewSortGenreRun_Click(int Index) { columnSortCommand(*this, 2, Index); }
void frmMain::mnuViewSortMakerRun_Click(int Index) { columnSortCommand(*this, 3, Index); }
void frmMain::mnuViewSortCol1Run_Click(int Index) { columnSortCommand(*this, 4, Index); }
void frmMain::mnuViewSortCol2Run_Click(int Index) { columnSortCommand(*this, 5, Index); }
void frmMain::mnuViewSortSaleRun_Click(int Index) { columnSortCommand(*this, 6, Index); }

void frmMain::mnuPopSortRun_Click(int Index)
{
    switch (Index < 0 ? -1 : sortColumnOf(Index)) {
    case 0: mnuViewSortRegistRun_Click(Index); break;
    case 1: mnuViewSortTitleRun_Click(Index); break;
    case 2: mnuViewSortGenreRun_Click(Index); break;
    case 3: mnuViewSortMakerRun_Click(Index); break;
    case 4: mnuViewSortCol1Run_Click(Index); break;
    case 5: mnuViewSortCol2Run_Click(Index); break;
    case 6: mnuViewSortSaleRun_Click(Index); break;
    default: break; // no such item
    }
}

void frmMain::lstD88_ColumnClick(int column)
{
    if (column < 1 || column > 6)
        return;
    // A second click on the column sorted ascending sorts it descending;
    // anything else sorts ascending.
    const int code = Cfg.SortCode == 2 * column ? 2 * column + 1 : 2 * column;
    mnuPopSortRun_Click(code);
}

QAction* frmMain::SortItem(int code, bool popup) const
{
    if (code < 0 || code > 13)
        return nullptr;
    return popup ? mnuPopSortRun[size_t(code)] : mnuViewSortRun[size_t(code)];
}

void frmMain::ClearSortCheck()
{
    if (Cfg.SortCode > 13)
        return;
    checkSortItems(*this, Cfg.SortCode, false);
}

void frmMain::applyStoredSort()
{
    const int code = Cfg.SortCode;
    if (code <= 1) {
        // Registration order is the order the rows were read in; descending
        // shows the last record first.
        if (code == 1) {
            lstRows_->reverse();
            ScrollToCurrentItem();
        }
        checkSortItems(*this, code, true);
        return;
    }
    // 2-13 sort (and save) again; a code above 13 changes nothing.
    mnuPopSortRun_Click(code);
}

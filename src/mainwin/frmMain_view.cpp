// The View menu's options of the title list: the column widths, the grid
// lines and the screenshot and detail pane.
#include "mainwin/frmMain.h"

#include "mainwin/mainwidgets.h"
#include "store/cfg.h"
#include "store/variables.h"

#include <QAction>
#include <QFrame>
#include <QTreeView>

#include <cmath>

namespace {
// The columns' design widths in twips: Title, Genre, Maker, the two free
// columns, Sale Date.
constexpr std::array<float, 6> kDefaultColumnWidths = {4499.71f, 1349.85f, 2300.03f, 1349.85f, 1349.85f, 1349.85f};
// Margins of the list: to the window's right edge without the pane, to the
// pane with it (the layout pass keeps the same ones).
constexpr double kListRightMargin = 240;
constexpr double kListPaneGap = 105;
} // namespace

void frmMain::ShowColumnWidths(const std::array<float, 6>& twips)
{
    for (size_t i = 0; i < 6; ++i) {
        // A width that is no finite positive number of whole pixels (a
        // stored 0, say) shows the column at its design width; the value
        // itself is kept until the user gives the column another width.
        const double px = std::isfinite(twips[i]) ? twips[i] / TwipsPerPixel() : 0;
        const bool usable = px >= 0.5 && px < 1.0e6;
        lstD88->setColumnWidth(int(i), ToPixels(usable ? twips[i] : kDefaultColumnWidths[i]));
        columnWidthKept_[i] = twips[i];
        columnWidthShown_[i] = lstD88->columnWidth(int(i));
    }
}

void frmMain::StoreColumnWidths()
{
    // A column the user left alone keeps its value exactly: pixels would
    // round it (4499.71 twips come back as 4500).
    for (size_t i = 0; i < 6; ++i) {
        const int px = lstD88->columnWidth(int(i));
        Cfg.ColWidth[i] = px == columnWidthShown_[i] ? columnWidthKept_[i] : float(ToTwips(px));
    }
}

void frmMain::munViewColumnClear_Click()
{
    // The widths reach the configuration at exit with the rest of the
    // window's state.
    ShowColumnWidths(kDefaultColumnWidths);
}

void frmMain::mnuViewGrid_Click()
{
    // The item's own mark has already flipped when a click gets here: the
    // stored byte says what is shown.
    if (Cfg.GridView == 1) {
        mnuViewGrid->setChecked(false);
        // The style call toggles with a zero flag: only a set bit is toggled.
        if (GetLvExStyle(lstD88) & LVS_EX_GRIDLINES)
            SetLvExStyle(lstD88, 0, LVS_EX_GRIDLINES);
        Cfg.GridView = 0;
    } else {
        mnuViewGrid->setChecked(true);
        SetLvExStyle(lstD88, 1, LVS_EX_GRIDLINES);
        Cfg.GridView = 1;
    }
    SaveCfg();
}

void frmMain::mnuViewScrCom_Click()
{
    const auto setListWidth = [&](double twips) {
        const int px = ToPixels(twips);
        if (px >= 0)
            lstD88->resize(px, lstD88->height());
    };
    if (Cfg.ScrComView == 1) {
        fraScrCom->setVisible(false);
        mnuViewScrCom->setChecked(false);
        setListWidth(ToTwips(centralWidget()->width()) - kListRightMargin);
        Cfg.ScrComView = 0;
    } else {
        fraScrCom->setVisible(true);
        mnuViewScrCom->setChecked(true);
        setListWidth(ToTwips(fraScrCom->x()) - kListPaneGap);
        Cfg.ScrComView = 1;
    }
    SaveCfg();
}

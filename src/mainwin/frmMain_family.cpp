// The machine family switch.
#include "mainwin/frmMain.h"

#include "mainwin/frmMain_tables.h"
#include "store/variables.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTreeView>

void frmMain::cbxHardWare_Click()
{
    const int index = cbxHardWare->currentIndex();
    if (index == CurHardWare || index < 0 || index > 2)
        return;
    // The selection goes while CurHardWare still names the previous family.
    SetNoSelectTitle();
    CurHardWare = u8(index);
    LoadLstView();
    if (ended_)
        return;
    txtHardImagePath->setText(ImagePath[CurHardWare]);
    lstD88->setAccessibleName(cbxHardWare->currentText());
    for (QFrame* footer : fraFotter)
        footer->setVisible(false);
    fraFotter[CurHardWare]->setVisible(true);
    // The three footers share these bytes; a box that changes saves again.
    chkDefOpt[CurHardWare]->setChecked(Cfg.DefOpt == 1);
    chkPatUse[CurHardWare]->setChecked(Cfg.ParUse == 1);
    setRunMenuCaptions();
}

void frmMain::setRunMenuCaptions()
{
    for (int n = 1; n <= 9; ++n)
        mnuEmuRunEach[size_t(n)]->setText(RunCaption(CurHardWare * 10 + n));
    for (int n = 1; n <= 9; ++n)
        mnuPopEmuRunEach[size_t(n)]->setText(RunCaption(CurHardWare * 10 + n));
}

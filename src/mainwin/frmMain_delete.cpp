// Deleting the selected title: its record leaves the list file, its row the
// list, and the rows behind it are keyed with their new positions.
#include "mainwin/frmMain.h"

#include "mainwin/mainstate.h"
#include "mainwin/titlelistmodel.h"
#include "platform/ui.h"
#include "store/clsLst.h"
#include "store/variables.h"

#include <QTreeView>

void frmMain::mnuPopDeleteItem_Click()
{
    const QModelIndex row = SelectedRow();
    if (!row.isValid())
        return;
    const int32_t p = KeyPosition(ItemKey(row));
    if (p < 0)
        return;
    // The question names the record that goes: the one the row's key holds
    // (the selection view has it as the current title).
    const QString t = Lst.GetLst(p) ? Lst.GetTitle() : lstRows_->text(row.row(), 0);

    const int answer = plat::ui().msgBox(QStringLiteral("Title [ ") + t + QStringLiteral(" ]\r\n削除してよろしいですか？"),
                                         plat::MB_YESNO | plat::MB_ICONQUESTION | plat::MB_DEFBUTTON2, AppTitle);
    if (answer != plat::IDYES)
        return;

    setCursor(Qt::WaitCursor);
    SetStatusText(QStringLiteral("削除中．． ") + t);

    if (!Lst.RemoveLst(p)) {
        // The file is as it was: so are the rows, their keys and the
        // selection.
        unsetCursor();
        SetSelectTitle();
        plat::ui().msgBox(QStringLiteral("Title [ ") + t + QStringLiteral(" ]\r\n")
                              + QStringLiteral("を削除できませんでした。\r\nリストファイルは変更されていません。"),
                          plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
        return;
    }
    SetCaptionCount(Lst.GetLstMaxCnt());

    const int16_t length = Lst.GetLstLength();
    struct ShowAgain {
        frmMain* w;
        ~ShowAgain()
        {
            w->lstD88->setVisible(true);
            w->unsetCursor();
        }
    } showAgain{this};
    lstD88->setVisible(false);
    lstRows_->removeAt(row.row());

    // The other letter: no new key can meet an old one still in the list.
    ItemKeyPrefix = ItemKeyPrefix == QLatin1String("K") ? QStringLiteral("Y") : QStringLiteral("K");
    const QChar letter = ItemKeyPrefix.at(0);
    for (int i = 0; i < lstRows_->rowCount(); ++i) {
        int32_t q = lstRows_->position(i);
        if (q > p)
            q -= length;
        lstRows_->setKey(i, letter, q);
    }
    lstRows_->keysChanged();
    lstD88->setVisible(true);
    SetNoSelectTitle();
}

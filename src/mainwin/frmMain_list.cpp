// The title list: its rows, their keys and icons, and the full reload.
#include "mainwin/frmMain.h"

#include "mainwin/frmMain_tables.h"
#include "mainwin/frmTitle.h"
#include "mainwin/mainvars.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "store/clsLst.h"
#include "store/subfunc.h"
#include "store/variables.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kIconKeyRole = Qt::UserRole + 1;

QString number(qint64 n) { return QString::number(n); }

// Lets the progress paint. Clicks and keys wait until the rows are in, so
// that no command (another family, a sort) runs inside the reload.
void yieldForProgress() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// How often the reload shows its count and lets the window paint. A paint
// per record would cost more than reading the record; at this pace every
// paint still shows the count of that moment.
constexpr qint64 kProgressPaintMs = 40;

// The row of Lst's current record, which lies at `position`, not yet in a
// list.
QTreeWidgetItem* newLstRow(const QHash<QString, QIcon>& images, int32_t position)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, Lst.GetTitle());
    item->setText(1, Lst.GetGenre());
    item->setText(2, Lst.GetMaker());
    item->setText(3, Lst.GetColumn1());
    item->setText(4, Lst.GetColumn2());
    item->setText(5, Lst.GetSaleDate());
    // A start file of no known image kind leaves the row without icon.
    const QString ext = GetExt(Lst.GetStartFileName());
    if (const auto it = images.constFind(ext); it != images.constEnd()) {
        item->setIcon(0, *it);
        item->setData(0, kIconKeyRole, ext);
    }
    item->setData(0, kKeyRole, ItemKeyPrefix + number(position));
    return item;
}
} // namespace

QString frmMain::ItemKey(const QTreeWidgetItem* item) { return item->data(0, kKeyRole).toString(); }

void frmMain::SetItemKey(QTreeWidgetItem* item, const QString& key) { item->setData(0, kKeyRole, key); }

QString frmMain::ItemIconKey(const QTreeWidgetItem* item) { return item->data(0, kIconKeyRole).toString(); }

int32_t frmMain::KeyPosition(const QString& key)
{
    bool ok = false;
    const int32_t position = key.mid(1).toInt(&ok);
    return ok ? position : -1;
}

QTreeWidgetItem* frmMain::FindItemByKey(const QString& key) const
{
    for (int i = 0; i < lstD88->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lstD88->topLevelItem(i);
        if (ItemKey(item) == key)
            return item;
    }
    return nullptr;
}

QTreeWidgetItem* frmMain::SelectedRow() const
{
    QTreeWidgetItem* item = lstD88->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

void frmMain::AddLstItem(int32_t position) { lstD88->addTopLevelItem(newLstRow(imlImage_, position)); }

namespace {
// The row of a key, looked for from the end, where new rows are added; -1
// when no row has it.
int rowFromEnd(const QTreeWidget* list, const QString& key)
{
    for (int i = list->topLevelItemCount() - 1; i >= 0; --i)
        if (frmMain::ItemKey(list->topLevelItem(i)) == key)
            return i;
    return -1;
}
} // namespace

bool frmMain::RemoveLstItem(const QString& key)
{
    const int row = rowFromEnd(lstD88, key);
    if (row < 0)
        return false;
    delete lstD88->takeTopLevelItem(row);
    return true;
}

bool frmMain::SelectLstItem(const QString& key)
{
    const int row = rowFromEnd(lstD88, key);
    QTreeWidgetItem* item = row >= 0 ? lstD88->topLevelItem(row) : nullptr;
    if (!item)
        return false;
    lstD88->setCurrentItem(item);
    item->setSelected(true);
    lstD88->scrollToItem(item);
    return true;
}

void frmMain::ScrollToCurrentItem()
{
    if (QTreeWidgetItem* current = lstD88->currentItem())
        lstD88->scrollToItem(current);
}

void frmMain::LoadLstView()
{
    setCursor(Qt::WaitCursor);
    lstD88->clear();
    SetStatusText(QStringLiteral("未選択．． "));

    if (CurHardWare > 2) {
        unsetCursor();
        plat::ui().msgBox(QStringLiteral("Lstが不正です。起動できません\r\nご連絡下さい"), plat::MB_OK, AppTitle);
        AbortStartUp();
        endProgram();
        return;
    }
    const u8 kind = CurHardWare;
    const QString listName = QLatin1String(kListFileNames[kind]);

    // A missing list is made with its header. The sort code stays: it is
    // one code for all three families.
    bool isNew = false;
    if (DirEx(clsLst::ListFile(kind)).isEmpty()) {
        const QByteArray header =
            (listName + QStringLiteral(" Version ") + Lst.GetLstVersion(kind)).toLatin1().leftJustified(24, ' ', true);
        QString error;
        if (!plat::replaceFile(clsLst::ListFile(kind), header, &error))
            throw LstFileError(error.toStdString());
        mnuViewSort->menuAction()->setEnabled(false);
        isNew = true;
    }

    if (!Lst.InitLst(kind)) {
        unsetCursor();
        plat::ui().msgBox(listName + QStringLiteral("のVersionが違います\r\nPIVRANnn.EXEにてコンバートしてください"),
                          plat::MB_OK, AppTitle);
        AbortStartUp();
        endProgram();
        return;
    }
    const int32_t count = Lst.GetLstMaxCnt();

    if (isNew) {
        SetNoSelectTitle();
        unsetCursor();
        SetCaptionCount(count);
        return;
    }

    lstD88->setVisible(false);
    const bool splashUp = SplashEndFlag == 0;
    const auto progress = [&](int32_t n) {
        if (splashUp) {
            if (splash_)
                splash_->lblLstKen->setText(number(n));
        } else {
            SetStatusText(number(n) + QStringLiteral(" 件 ／ ") + number(count) + QStringLiteral(" 件"));
        }
    };
    if (splashUp && splash_)
        splash_->lblLstCap->setText(QStringLiteral("件 ／ ") + number(count) + QStringLiteral(" 件"));
    progress(0);
    yieldForProgress();

    int32_t reselect = 0;
    const int16_t length = Lst.GetLstLength();
    // The rows are made apart from the list and go in at once: one insertion
    // instead of one per record. A list store failure still leaves the rows
    // read so far in the list.
    QList<QTreeWidgetItem*> made;
    made.reserve(qMax(count, 0));
    QElapsedTimer sincePaint;
    sincePaint.start();
    int32_t shown = -1;
    try {
        for (int32_t position = Lst.NextLoad(); position != 0; position = Lst.NextLoad()) {
            const int32_t n = Lst.GetLstSeekCnt() - 1;
            if (sincePaint.elapsed() >= kProgressPaintMs) {
                progress(n);
                shown = n;
                yieldForProgress();
                sincePaint.restart();
            }
            made << newLstRow(imlImage_, position);
            if (Cfg.LstSelectSave == 1 && position == Cfg.LstSelectPos)
                reselect = (position - 25) / length + 1;
        }
    } catch (...) {
        lstD88->addTopLevelItems(made);
        throw;
    }
    // The count of the last record read, as the progress ends.
    if (!made.isEmpty() && shown != Lst.GetLstSeekCnt() - 1)
        progress(Lst.GetLstSeekCnt() - 1);
    lstD88->addTopLevelItems(made);
    lstD88->setVisible(true);

    // The title of the last exit comes back only during start-up.
    const int rows = lstD88->topLevelItemCount();
    if (splashUp && rows >= 1 && reselect > 0 && reselect <= rows) {
        QTreeWidgetItem* item = lstD88->topLevelItem(reselect - 1);
        lstD88->setCurrentItem(item);
        item->setSelected(true);
        SetSelectTitle();
    } else {
        SetNoSelectTitle();
    }

    mnuViewSort->menuAction()->setEnabled(true);
    applyStoredSort();

    if (rows >= 1) {
        if (!splashUp || reselect == 0) {
            // The first row is current but not selected.
            lstD88->clearSelection();
            lstD88->setCurrentItem(lstD88->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
            SetNoSelectTitle();
        }
        if (QTreeWidgetItem* current = lstD88->currentItem())
            lstD88->scrollToItem(current);
    }
    unsetCursor();
    SetCaptionCount(count);
}

void frmMain::PutFreeColName()
{
    const QString col1 = Cfg.FreeColName1.str();
    const QString col2 = Cfg.FreeColName2.str();
    lstD88->headerItem()->setText(3, col1);
    lstD88->headerItem()->setText(4, col2);
    mnuViewSortColumn[4]->setTitle(col1 + QStringLiteral("毎(&1)"));
    mnuPopSortColumn[4]->setTitle(col1 + QStringLiteral("毎(&1)"));
    mnuViewSortColumn[5]->setTitle(col2 + QStringLiteral("毎(&2)"));
    mnuPopSortColumn[5]->setTitle(col2 + QStringLiteral("毎(&2)"));
}

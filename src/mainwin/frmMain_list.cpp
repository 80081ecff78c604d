// The title list: its rows, their keys and icons, and the full reload.
#include "mainwin/frmMain.h"

#include "mainwin/frmTitle.h"
#include "mainwin/mainstate.h"
#include "mainwin/titlelistmodel.h"
#include "platform/ui.h"
#include "store/clsLst.h"
#include "store/variables.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QItemSelectionModel>
#include <QTreeView>

namespace {
QString number(qint64 n) { return QString::number(n); }

// Lets the progress paint. Clicks and keys wait until the rows are in, so
// that no command (another family, a sort) runs inside the reload.
void yieldForProgress() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// How often the reload shows its count and lets the window paint. A paint
// per record would cost more than reading the record; at this pace every
// paint still shows the count of that moment.
constexpr qint64 kProgressPaintMs = 40;
// The clock is looked at every so many records (a record takes well under
// a microsecond).
constexpr int32_t kRecordsPerClockLook = 64;

// Bytes of list texts a title takes on average, for the first reservation
// of the reload's text store (it grows as it needs).
constexpr qsizetype kTextBytesPerTitle = 80;

// The key letter of new rows: the first letter of ItemKeyPrefix.
QChar keyLetter() { return ItemKeyPrefix.isEmpty() ? QChar() : ItemKeyPrefix.at(0); }

// The six list texts of Lst's current record.
TitleListModel::Texts currentTexts()
{
    return {Lst.GetTitle(), Lst.GetGenre(), Lst.GetMaker(), Lst.GetColumn1(), Lst.GetColumn2(), Lst.GetSaleDate()};
}
} // namespace

QString frmMain::ItemKey(const QModelIndex& row) { return row.data(TitleListModel::KeyRole).toString(); }

QString frmMain::ItemIconKey(const QModelIndex& row) { return row.data(TitleListModel::IconKeyRole).toString(); }

int32_t frmMain::KeyPosition(const QString& key)
{
    bool ok = false;
    const int32_t position = key.mid(1).toInt(&ok);
    return ok ? position : -1;
}

QString frmMain::PositionKey(int32_t position) { return keyLetter() + QString::number(position); }

QModelIndex frmMain::FindItemByKey(const QString& key) const { return ListRow(lstRows_->findKey(key)); }

QModelIndex frmMain::ListRow(int row) const
{
    return row >= 0 && row < lstRows_->rowCount() ? lstRows_->index(row, 0) : QModelIndex();
}

int frmMain::ListRowCount() const { return lstRows_->rowCount(); }

QModelIndex frmMain::SelectedRow() const
{
    const QModelIndex current = lstD88->currentIndex();
    if (!current.isValid())
        return QModelIndex();
    const QModelIndex row = current.siblingAtColumn(0);
    return lstD88->selectionModel()->isSelected(row) ? row : QModelIndex();
}

void frmMain::SetCurrentRow(const QModelIndex& row, bool select)
{
    if (!select) {
        lstD88->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
        return;
    }
    lstD88->setCurrentIndex(row);
    if (row.isValid())
        lstD88->selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void frmMain::AddLstItem(int32_t position)
{
    lstRows_->append(keyLetter(), position, currentTexts(), lstRows_->iconOf(Lst.GetStartFileName()));
}

void frmMain::SetLstItem(const QModelIndex& row)
{
    if (row.isValid())
        lstRows_->replaceTexts(row.row(), currentTexts(), lstRows_->iconOf(Lst.GetStartFileName()));
}

bool frmMain::RemoveLstItem(const QString& key)
{
    const int row = lstRows_->findKey(key);
    if (row < 0)
        return false;
    lstRows_->removeAt(row);
    return true;
}

bool frmMain::SelectLstItem(const QString& key)
{
    const QModelIndex row = FindItemByKey(key);
    if (!row.isValid())
        return false;
    SetCurrentRow(row, true);
    lstD88->scrollTo(row);
    return true;
}

void frmMain::ScrollToCurrentItem()
{
    if (const QModelIndex current = lstD88->currentIndex(); current.isValid())
        lstD88->scrollTo(current);
}

void frmMain::LoadLstView()
{
    setCursor(Qt::WaitCursor);
    lstRows_->clear();
    SetStatusText(QStringLiteral("未選択．． "));

    if (CurHardWare > 2) {
        unsetCursor();
        plat::ui().msgBox(QStringLiteral("Lstが不正です。起動できません\r\nご連絡下さい"), plat::MB_OK, AppTitle);
        AbortStartUp();
        endProgram();
        return;
    }
    const u8 kind = CurHardWare;
    const QString listName = clsLst::ListFileName(kind);

    // A missing list is made with its header. The sort code stays: it is
    // one code for all three families.
    const bool isNew = clsLst::MakeMissingList(kind);
    if (isNew)
        mnuViewSort->menuAction()->setEnabled(false);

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
    // The rows are made apart from the list and go in at once. They keep
    // the texts as the file holds them; a row's texts are decoded when it is
    // shown. A list store failure still leaves the rows read so far.
    TitleListModel::Batch made;
    made.reserve(count, qsizetype(std::max(count, 0)) * kTextBytesPerTitle);
    const QChar letter = keyLetter();
    QElapsedTimer sincePaint;
    sincePaint.start();
    int32_t shown = -1;
    try {
        for (int32_t position = Lst.NextLoad(); position != 0; position = Lst.NextLoad()) {
            const int32_t n = Lst.GetLstSeekCnt() - 1;
            if (n % kRecordsPerClockLook == 0 && sincePaint.elapsed() >= kProgressPaintMs) {
                progress(n);
                shown = n;
                yieldForProgress();
                sincePaint.restart();
            }
            made.addStored(letter, position,
                           {Lst.GetStoredText(clsLst::Title), Lst.GetStoredText(clsLst::Genre),
                            Lst.GetStoredText(clsLst::Maker), Lst.GetStoredText(clsLst::Column1),
                            Lst.GetStoredText(clsLst::Column2), Lst.GetStoredText(clsLst::SaleDate)},
                           lstRows_->iconOfStored(Lst.GetStoredText(clsLst::StartFileName)));
            if (Cfg.LstSelectSave == 1 && position == Cfg.LstSelectPos)
                reselect = (position - 25) / length + 1;
        }
    } catch (...) {
        lstRows_->reset(std::move(made));
        throw;
    }
    // The count of the last record read, as the progress ends.
    if (made.size() > 0 && shown != Lst.GetLstSeekCnt() - 1)
        progress(Lst.GetLstSeekCnt() - 1);
    lstRows_->reset(std::move(made));
    lstD88->setVisible(true);

    // The title of the last exit comes back only during start-up.
    const int rows = ListRowCount();
    if (splashUp && rows >= 1 && reselect > 0 && reselect <= rows) {
        SetCurrentRow(ListRow(reselect - 1), true);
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
            SetCurrentRow(ListRow(0), false);
            SetNoSelectTitle();
        }
        ScrollToCurrentItem();
    }
    unsetCursor();
    SetCaptionCount(count);
}

void frmMain::PutFreeColName()
{
    const QString col1 = Cfg.FreeColName1.str();
    const QString col2 = Cfg.FreeColName2.str();
    lstRows_->setHeaderData(3, Qt::Horizontal, col1);
    lstRows_->setHeaderData(4, Qt::Horizontal, col2);
    mnuViewSortColumn[4]->setTitle(col1 + QStringLiteral("毎(&1)"));
    mnuPopSortColumn[4]->setTitle(col1 + QStringLiteral("毎(&1)"));
    mnuViewSortColumn[5]->setTitle(col2 + QStringLiteral("毎(&2)"));
    mnuPopSortColumn[5]->setTitle(col2 + QStringLiteral("毎(&2)"));
}

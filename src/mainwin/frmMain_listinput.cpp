// The title list's mouse and keys: choosing a row by pressing, dragging and
// releasing the left button (with the list scrolling at its edges), the
// double click, Enter, Space and Delete, the pop-up menu, and files dropped
// on the list.
#include "mainwin/frmMain.h"

#include "mainwin/mainhooks.h"
#include "mainwin/titlelistmodel.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "store/clsLst.h"
#include "store/variables.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QItemSelectionModel>
#include <QTreeView>

namespace {

// Where the press tracking scrolls, in twips from the top of the rows area:
// above its top edge the list scrolls up and the first row shown is
// highlighted; in the last 90 twips it scrolls down and the row 70 twips
// above the bottom edge is highlighted. Rows are looked up 10 twips from the
// left edge, so only the height of the pointer counts.
constexpr double kScrollUpAbove = 0;
constexpr double kTopRowAt = 15;
constexpr double kScrollDownWithin = 90;
constexpr double kBottomRowAbove = 70;
constexpr double kRowLookupX = 10;
// Pause between two passes of the tracking while the pointer rests on an edge.
constexpr int kTrackingPassMs = 30;

constexpr const char* kTrackerName = "lstD88Tracking";

// The state of a press on the list, a child of the main window.
class ListTracking : public QObject {
public:
    explicit ListTracking(frmMain* w) : QObject(w)
    {
        setObjectName(QLatin1String(kTrackerName));
        timer.setInterval(kTrackingPassMs);
        QObject::connect(&timer, &QTimer::timeout, w, [w] { w->TrackListPointer(); });
    }
    bool tracking = false;
    double y = 0;           // last pointer height, twips
    bool forwardingKey = false;
    QTimer timer;
};

ListTracking* trackingOf(const frmMain* w)
{
    return dynamic_cast<ListTracking*>(w->findChild<QObject*>(QLatin1String(kTrackerName), Qt::FindDirectChildrenOnly));
}

ListTracking& tracking(frmMain* w)
{
    if (ListTracking* t = trackingOf(w))
        return *t;
    return *new ListTracking(w);
}

// Moves the drop highlight to a row (none for no row).
void setDropHighlight(frmMain* w, const QModelIndex& row)
{
    if (w->DropHighlight() == row)
        return;
    const QPalette& palette = w->lstD88->palette();
    w->lstRows()->setHighlight(row, palette.brush(QPalette::Highlight), palette.brush(QPalette::HighlightedText));
}

int shiftState(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int buttonOf(Qt::MouseButton b)
{
    return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
}

int buttonsOf(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

// The end of a press: the highlighted row becomes the selected title;
// without one no title is selected.
void endPress(frmMain* w)
{
    ListTracking& t = tracking(w);
    t.tracking = false;
    t.timer.stop();
    try {
        const QModelIndex row = w->DropHighlight();
        if (!row.isValid()) {
            w->SetNoSelectTitle();
            return;
        }
        w->SetCurrentRow(row, true);
        setDropHighlight(w, QModelIndex());
        w->SetSelectTitle();
    } catch (...) {
        w->SetNoSelectTitle();
    }
}

// The key code of a key, as the handlers know them (the virtual-key codes).
int keyCodeOf(const QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_Delete: return 46;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Space: return 32;
    case Qt::Key_Tab: return 9;
    case Qt::Key_F10: return 121;
    default: break;
    }
    const int key = k->key();
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) ? key : 0;
}

} // namespace

QModelIndex frmMain::DropHighlight() const { return lstRows_->highlight(); }

void frmMain::lstD88_ItemClick(const QModelIndex&)
{
    try {
        SetSelectTitle();
    } catch (...) {
        // a title that cannot be shown leaves the view as it is
    }
}

void frmMain::lstD88_DblClick()
{
    if (Lst.GetLstMaxCnt() < 1 || !SelectedRow().isValid())
        return;
    if (Cfg.DblClickProc == 1)
        lstD88_KeyPress(13);
    else
        callHook(MainHooks.showLstMakeChange);
}

void frmMain::lstD88_KeyDown(int keyCode, int)
{
    if (keyCode == 46 && mnuPopDeleteItem->isEnabled())
        mnuPopDeleteItem_Click();
}

void frmMain::lstD88_KeyPress(int keyAscii)
{
    switch (keyAscii) {
    case 13: {
        // The default emulator of the selected title, when it can be started.
        if (!SelectedRow().isValid())
            return;
        QPushButton* run = DefEmuRunButton(CurHardWare, Lst.GetDefEmuRun());
        if (run && run->isEnabled())
            run->click();
        break;
    }
    case 32: ShowPopMenu(); break;
    default: break;
    }
}

void frmMain::lstD88_MouseDown(int button, int, int, int y)
{
    ListTracking& t = tracking(this);
    if (t.tracking)
        return; // the press being tracked goes on
    try {
        if (const QModelIndex selected = SelectedRow(); selected.isValid()) {
            setDropHighlight(this, QModelIndex());
            lstD88->selectionModel()->select(selected, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        }
        if (button == 1) {
            // While the left button is held the row under the pointer is
            // highlighted; its release chooses the row.
            t.tracking = true;
            t.y = y;
            TrackListPointer();
            t.timer.start();
            return;
        }
    } catch (...) {
        t.tracking = false;
        t.timer.stop();
        SetNoSelectTitle();
        return;
    }
    // Another button alone ends the press at once, with no row highlighted.
    endPress(this);
}

void frmMain::lstD88_MouseMove(int button, int, int, int y)
{
    ListTracking& t = tracking(this);
    if (!t.tracking)
        return;
    if (!(button & 1)) {
        // The release went elsewhere: end the press here.
        endPress(this);
        return;
    }
    t.y = y;
    // The edges are scrolled by the timer's passes, at its pace.
    const double height = ToTwips(lstD88->viewport()->height());
    if (y >= kScrollUpAbove && y <= height - kScrollDownWithin)
        TrackListPointer();
}

void frmMain::TrackListPointer()
{
    ListTracking& t = tracking(this);
    if (!t.tracking)
        return;
    QWidget* rows = lstD88->viewport();
    const double height = ToTwips(rows->height());
    const auto rowAt = [&](double yTwips) {
        const QModelIndex at = lstD88->indexAt(QPoint(ToPixels(kRowLookupX), ToPixels(yTwips)));
        return at.isValid() ? at.siblingAtColumn(0) : QModelIndex();
    };
    if (t.y < kScrollUpAbove) {
        lstD88->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        setDropHighlight(this, rowAt(kTopRowAt));
    } else if (t.y > height - kScrollDownWithin) {
        lstD88->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // Without a highlighted row, or without a row at the bottom edge,
        // the highlight stays as it is.
        if (const QModelIndex current = DropHighlight(); current.isValid()) {
            const int count = ListRowCount();
            if (current.row() < count - 1) {
                if (const QModelIndex bottom = rowAt(height - kBottomRowAbove); bottom.isValid())
                    setDropHighlight(this, bottom);
            } else {
                setDropHighlight(this, ListRow(count - 1));
            }
        }
    } else {
        setDropHighlight(this, rowAt(t.y));
    }
}

void frmMain::lstD88_MouseUp(int button, int, int, int)
{
    ListTracking& t = tracking(this);
    if (button == 1) {
        if (t.tracking)
            endPress(this);
    } else if (button == 2 && !t.tracking) {
        ShowPopMenu();
    }
}

void frmMain::lstD88_OLEDragDrop(const QStringList& files)
{
    if (files.isEmpty() || !MainHooks.registerDroppedFiles)
        return;
    show();
    raise();
    activateWindow();
    // No list command runs while the titles are registered.
    setEnabled(false);
    try {
        if (!MainHooks.registerDroppedFiles(files))
            plat::ui().msgBox(QStringLiteral("D&D登録は中止されました"), plat::MB_OK | plat::MB_ICONINFORMATION, AppTitle);
    } catch (...) {
        // the registration window has closed itself; nothing is reported
    }
    setEnabled(true);
}

bool frmMain::lstD88_Event(QObject* watched, QEvent* e)
{
    const bool onRows = watched == lstD88->viewport();
    const auto twips = [&](const QPointF& p) { return qRound(ToTwips(qRound(p.y()))); };
    const auto twipsX = [&](const QPointF& p) { return qRound(ToTwips(qRound(p.x()))); };
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        if (onRows) {
            auto* m = static_cast<QMouseEvent*>(e);
            lstD88_MouseDown(buttonOf(m->button()), shiftState(m->modifiers()), twipsX(m->position()), twips(m->position()));
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (onRows) {
            auto* m = static_cast<QMouseEvent*>(e);
            lstD88_MouseMove(buttonsOf(m->buttons()), shiftState(m->modifiers()), twipsX(m->position()), twips(m->position()));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (onRows) {
            auto* m = static_cast<QMouseEvent*>(e);
            lstD88_MouseUp(buttonOf(m->button()), shiftState(m->modifiers()), twipsX(m->position()), twips(m->position()));
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (onRows) {
            auto* m = static_cast<QMouseEvent*>(e);
            // A double click comes after the press of its second click. For
            // the left button that press ends here, choosing the row under it
            // again, and the double click acts on it; for the others the
            // press was all.
            if (m->button() == Qt::LeftButton) {
                if (tracking(this).tracking)
                    endPress(this);
                lstD88_DblClick();
            }
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (watched == lstD88) {
            ListTracking& t = tracking(this);
            if (t.forwardingKey)
                return false; // the list's own handling of a passed-on key
            auto* k = static_cast<QKeyEvent*>(e);
            const int code = keyCodeOf(k);
            lstD88_KeyDown(code, shiftState(k->modifiers()));
            if (code == 13 || code == 32) {
                lstD88_KeyPress(code);
                return true;
            }
            if (code == 46)
                return true;
            const QString text = k->text();
            if (text.size() == 1 && text.at(0).unicode() < 128)
                lstD88_KeyPress(text.at(0).unicode());
            // The list's own keys move its current row; a row they select is
            // shown as a clicked one is.
            const QPersistentModelIndex before = SelectedRow();
            t.forwardingKey = true;
            QCoreApplication::sendEvent(lstD88, e);
            t.forwardingKey = false;
            if (const QModelIndex after = SelectedRow(); after.isValid() && after != before)
                lstD88_ItemClick(after);
            e->setAccepted(true);
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (onRows) {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasUrls()) {
                d->acceptProposedAction();
                return true;
            }
        }
        break;
    case QEvent::Drop:
        if (onRows) {
            auto* d = static_cast<QDropEvent*>(e);
            if (!d->mimeData()->hasUrls())
                break;
            // Dropped files enter the program in Windows form.
            QStringList files;
            for (const QUrl& url : d->mimeData()->urls())
                if (url.isLocalFile())
                    files << plat::toWindows(plat::toFsPath(url.toLocalFile()));
            d->acceptProposedAction();
            lstD88_OLEDragDrop(files);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

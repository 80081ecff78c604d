// The layout pass: the footer on the bottom edge, the pane on the right edge,
// the list filling the rest.
#include "mainwin/frmMain.h"

#include "mainwin/mainstate.h"
#include "store/variables.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTreeView>

namespace {

// A negative size is refused, as the window system does; the control keeps
// its size.
void setHeight(QWidget* w, int px)
{
    if (px >= 0)
        w->resize(w->width(), px);
}

void setWidth(QWidget* w, int px)
{
    if (px >= 0)
        w->resize(px, w->height());
}

} // namespace

void frmMain::Form_Resize()
{
    if (resizing_)
        return;
    resizing_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{resizing_};

    if (windowState() & Qt::WindowMinimized) {
        // In the tray only the icon is left.
        if (TrayActive()) {
            if (frmSearch_)
                frmSearch_->close();
            setVisible(false);
        }
        return;
    }
    LastWindowState = windowState() & Qt::WindowMaximized ? 2 : 0;
    QCoreApplication::processEvents();

    QWidget* client = centralWidget();
    const auto W = [&] { return ToTwips(client->width()); };
    const auto H = [&] { return ToTwips(client->height()); };
    const auto leftOf = [&](const QWidget* w) { return ToTwips(w->x()); };
    const auto heightOf = [&](const QWidget* w) { return ToTwips(w->height()); };

    // The status bar keeps to the bottom edge.
    stbMain->setGeometry(0, client->height() - stbMain->height(), client->width(), stbMain->height());

    for (QFrame* footer : fraFotter)
        footer->move(footer->x(), ToPixels(H() - 1380));
    setHeight(fraScrCom, ToPixels(H() - 1785));
    fraScrCom->move(ToPixels(W() - 5175), fraScrCom->y());
    setHeight(txtSyosai, ToPixels(heightOf(fraScrCom) - 3465));
    setHeight(lstD88, ToPixels(H() - 1845));
    setWidth(lstD88, ToPixels(Cfg.ScrComView == 1 ? leftOf(fraScrCom) - 105 : W() - 240));
    ScrollToCurrentItem();
}

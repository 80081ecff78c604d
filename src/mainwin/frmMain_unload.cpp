// Shutdown: what the next start restores goes to TESSARO.CFG, then the tray
// icon, the boot directory and the other windows go.
#include "mainwin/frmMain.h"

#include "mainwin/mainstate.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "store/cfg.h"
#include "store/clsLst.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QApplication>
#include <QMenu>
#include <QTreeView>

namespace {

// Writes the record over the start of TESSARO.CFG (a longer file keeps its
// tail), reporting nothing.
void writeCfgQuietly(const QString& file)
{
    QByteArray bytes = RecordToBytes(Cfg);
    if (const auto old = plat::readFile(file); old && old->size() > bytes.size())
        bytes += old->mid(bytes.size());
    plat::replaceFile(file, bytes);
}

} // namespace

void frmMain::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;

    const QString cfgFile = AppPath + QStringLiteral("\\TESSARO.CFG");
    if (!AppPath.isEmpty() && !DirEx(cfgFile).isEmpty() && CfgValidFlag == 1) {
        const QModelIndex selected = SelectedRow();
        Cfg.LstSelectPos = selected.isValid() && Cfg.LstSelectSave == 1 ? std::max(0, KeyPosition(ItemKey(selected))) : 0;
        Cfg.HardWare = CurHardWare;
        StoreColumnWidths();

        const Qt::WindowStates state = windowState();
        Cfg.WinState = state & Qt::WindowMinimized ? 1 : state & Qt::WindowMaximized ? 2 : 0;
        QRect client = geometry();
        QPoint outer = pos();
        if (Cfg.WinState != 0) {
            // The values of the normal window (one hidden in the tray shows
            // up for this moment).
            const QRect normal = normalGeometry();
            setWindowState(Qt::WindowNoState);
            setVisible(true);
            QCoreApplication::processEvents();
            client = geometry();
            outer = pos();
            if (normal.isValid() && !normal.isEmpty()) {
                outer = normal.topLeft() - (client.topLeft() - outer);
                client = normal;
            }
        }
        Cfg.WinHeight = float(ToTwips(client.height()));
        Cfg.WinWidth = float(ToTwips(client.width()));
        Cfg.WinLeft = float(ToTwips(outer.x()));
        Cfg.WinTop = float(ToTwips(outer.y()));
        writeCfgQuietly(cfgFile);
    }

    if (Cfg.TaskIn == 1)
        RemoveTaskIcon();

    if (!AppPath.isEmpty())
        plat::setCurrentDir(AppPath);
    // Only an empty boot directory goes; one that still holds files is
    // asked about at the next start.
    if (!BootDir.isEmpty())
        plat::removeEmptyDir(BootDir);

    Lst = clsLst();

    unloadSplash();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isWindow() && !qobject_cast<QMenu*>(w) && w->isVisible())
            w->close();
    }
    lock_.release();
}

// The program: the application, the windows of the subsystems joined to the
// main window, the start-up and the event loop.
#include "app/tessaro_app.h"

#include "mainwin/frmMain.h"
#include "mainwin/mainseams.h"
#include "mainwin/mainvars.h"
#include "platform/qt/qt_ui.h"
#include "platform/ui.h"

#include "editor/editorseams.h"
#include "editor/frmLstMake.h"
#include "settings/frmCfg.h"
#include "settings/settingsseams.h"

#include <QApplication>
#include <QLineEdit>

namespace {

// The windows of the other subsystems meet the main window here.
void connectWindows(frmMain& mainWindow)
{
    MainHooks.showCfgDialog = [&mainWindow] { ShowFrmCfg(&mainWindow); };
    SettingsHooks.startUpDone = [] { return SplashEndFlag == 1; };
    SettingsHooks.refreshMainWindow = [&mainWindow](const MainWindowRefresh& r) {
        mainWindow.SetFooterBoxes(r.parUse, r.panAvailable, r.fmPanUse, r.defOpt);
        mainWindow.txtHardImagePath->setText(r.imagePath);
        if (r.selectionView)
            mainWindow.RefreshSelectionView();
    };
    SettingsHooks.showHelp = [&mainWindow](QWidget*, int) { mainWindow.OpenHelpFile(); };
    MainHooks.showLstMakeNew = [&mainWindow] { ShowLstMakeNew(&mainWindow); };
    MainHooks.showLstMakeChange = [&mainWindow] { ShowLstMakeChange(&mainWindow); };
    EditorHooks.showHelp = [&mainWindow](QWidget*, int) { mainWindow.OpenHelpFile(); };
}

} // namespace

int RunTessaro(int argc, char** argv, const std::function<void(frmMain&)>& started)
{
    QApplication app(argc, argv);
    // The main window ends the program itself (also from the tray).
    app.setQuitOnLastWindowClosed(false);
    plat::QtUi qtUi;
    plat::setUi(&qtUi);

    frmMain mainWindow;
    connectWindows(mainWindow);
    if (!mainWindow.Form_Load())
        return 1;
    if (started)
        started(mainWindow);
    const int rc = app.exec();
    plat::setUi(nullptr);
    return rc;
}

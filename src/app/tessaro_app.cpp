// The program: the application, the windows of the subsystems joined to the
// main window, the start-up and the event loop.
#include "app/tessaro_app.h"

#include "mainwin/frmMain.h"
#include "mainwin/mainhooks.h"
#include "mainwin/mainstate.h"
#include "platform/qt/qt_ui.h"
#include "platform/termsignals.h"
#include "platform/ui.h"

#include "editor/editorhooks.h"
#include "editor/frmColEditor.h"
#include "editor/frmDDAdd.h"
#include "editor/frmLstMake.h"
#include "emuopts/opthooks.h"
#include "launch/launch.h"
#include "settings/frmCfg.h"
#include "settings/frmJ80Rom.h"
#include "settings/frmOpt.h"
#include "settings/settingshooks.h"
#include "store/cfg.h"

#include <QApplication>
#include <QLineEdit>

#include <optional>

// Each EditorHooks list seam becomes a lambda holding the main window by reference, so the window
// must outlive every call made through these hooks. List positions become row keys through
// frmMain::PositionKey and come back through KeyPosition.
void ConnectTitleList(frmMain& mainWindow)
{
    EditorHooks.addListRow = [&mainWindow](int32_t position) { mainWindow.AddLstItem(position); };
    EditorHooks.updateListRow = [&mainWindow](int32_t position) {
        // The row is looked up by its position's key. When no row carries that key, the selected
        // row is refreshed instead, and nothing happens when neither is valid.
        QModelIndex row = mainWindow.FindItemByKey(frmMain::PositionKey(position));
        if (!row.isValid())
            row = mainWindow.SelectedRow();
        if (row.isValid())
            mainWindow.SetLstItem(row);
    };
    EditorHooks.removeListRow = [&mainWindow](int32_t position) { mainWindow.RemoveLstItem(frmMain::PositionKey(position)); };
    EditorHooks.selectListRow = [&mainWindow](int32_t position) { mainWindow.SelectLstItem(frmMain::PositionKey(position)); };
    // Returns nullopt when no row is selected; otherwise it turns the selected row's key back into
    // a list position.
    EditorHooks.selectedListRow = [&mainWindow]() -> std::optional<int32_t> {
        const QModelIndex row = mainWindow.SelectedRow();
        if (!row.isValid())
            return std::nullopt;
        return frmMain::KeyPosition(frmMain::ItemKey(row));
    };
    EditorHooks.scrollToCurrentRow = [&mainWindow] { mainWindow.ScrollToCurrentItem(); };
    EditorHooks.setCaptionCount = [&mainWindow](int32_t count) { mainWindow.SetCaptionCount(count); };
    EditorHooks.showSelectedTitle = [&mainWindow] { mainWindow.SetSelectTitle(); };
    // The window is raised in the window stack first and then given focus.
    EditorHooks.activateMainWindow = [&mainWindow] {
        mainWindow.raise();
        mainWindow.activateWindow();
    };
}

// The windows of the other subsystems meet the main window here.
void ConnectWindows(frmMain& mainWindow)
{
    // CfgHooks is replaced whole by the set that the main window supplies, while the other hook
    // sets are filled one seam at a time.
    CfgHooks = mainWindow.CfgLoadWindows();
    SetLaunchHost(mainWindow.RunHost());
    MainHooks.showCfgDialog = [&mainWindow] { ShowFrmCfg(&mainWindow); };
    // Only the value 1 of SplashEndFlag counts as the start-up being done.
    SettingsHooks.startUpDone = [] { return SplashEndFlag == 1; };
    // The footer boxes and the image path box always take the new values; the selection view is
    // redrawn only when r.selectionView is set.
    SettingsHooks.refreshMainWindow = [&mainWindow](const MainWindowRefresh& r) {
        mainWindow.SetFooterBoxes(r.parUse, r.panAvailable, r.fmPanUse, r.defOpt);
        mainWindow.txtHardImagePath->setText(r.imagePath);
        if (r.selectionView)
            mainWindow.RefreshSelectionView();
    };
    // The widget and number that the settings windows pass are ignored; help always opens the main
    // window's help file.
    SettingsHooks.showHelp = [&mainWindow](QWidget*, int) { mainWindow.OpenHelpFile(); };
    // frmJ80Rom opens over the settings dialog that asks for it.
    SettingsHooks.openJ80RomDialog = [] { ShowFrmJ80Rom(QApplication::activeModalWidget()); };
    MainHooks.showOptDialog = [&mainWindow] { ShowFrmOpt(&mainWindow); };
    SettingsHooks.putFreeColName = [&mainWindow] { mainWindow.PutFreeColName(); };
    SettingsHooks.setTaskIcon = [&mainWindow] { mainWindow.SetTaskIcon(); };
    SettingsHooks.removeTaskIcon = [&mainWindow] { mainWindow.RemoveTaskIcon(); };
    SettingsHooks.refreshSelectionView = [&mainWindow] { mainWindow.RefreshSelectionView(); };
    MainHooks.showLstMakeNew = [&mainWindow] { ShowLstMakeNew(&mainWindow); };
    MainHooks.showLstMakeChange = [&mainWindow] { ShowLstMakeChange(&mainWindow); };
    MainHooks.showColEditor = [&mainWindow] { ShowColEditor(&mainWindow); };
    MainHooks.registerDroppedFiles = [&mainWindow](const QStringList& files) {
        return RegisterDroppedFiles(&mainWindow, files);
    };
    MainHooks.startEmuRun = [&mainWindow](int emuNo) { mainWindow.RunEmulator(emuNo); };
    MainHooks.openManual = [&mainWindow] { mainWindow.OpenManualDocument(); };
    // The editor's help ignores its arguments just as the settings' help does.
    EditorHooks.showHelp = [&mainWindow](QWidget*, int) { mainWindow.OpenHelpFile(); };
    // The title list seams and the option dialogs are joined last, after every settings and main
    // seam above.
    ConnectTitleList(mainWindow);
    ConnectOptionDialogs();
}

int RunTessaro(int argc, char** argv, const std::function<void(frmMain&)>& started)
{
    // QApplication keeps a reference to argc, so argc must stay alive for as long as app does; the
    // parameter does. No widget may exist before this line.
    QApplication app(argc, argv);
    // Qt's own dialogs (the file picker, standard buttons) speak the
    // program's language.
    if (!plat::installQtJapanese(app))
        qWarning("Qt's Japanese translations are not installed (qt6-translations-l10n)");
    // The main window ends the program itself (also from the tray).
    app.setQuitOnLastWindowClosed(false);
    // The UI object lives on this stack frame. It is registered here and unregistered once the
    // event loop has returned.
    plat::QtUi qtUi;
    plat::setUi(&qtUi);

    // The window is built after the UI is registered, and ConnectWindows fills the hooks before
    // Form_Load, so the load handler finds every seam set.
    frmMain mainWindow;
    ConnectWindows(mainWindow);
    // Log-out, a process manager or the terminal ending the program: the
    // same shutdown as the close box (after a run and its clean-up).
    plat::TerminationSignals endSignals([&mainWindow](int) { mainWindow.TerminationRequested(); });
    // If the load fails, the program ends with exit code 1 and never enters the event loop.
    if (!mainWindow.Form_Load())
        return 1;
    // started runs after a successful load and before exec; the start-up benchmark reads its
    // numbers here.
    if (started)
        started(mainWindow);
    // exec returns only when the application is told to quit, because closing the last window does
    // not end it.
    const int rc = app.exec();
    plat::setUi(nullptr);
    return rc;
}

// The main window: the machine family, the title list of that family, the
// screenshot and detail pane, the family's footer with its run buttons and
// options, the status bar, the menus, the tray icon; its load handler is the
// program's start-up and its unload handler the shutdown.
#pragma once

#include "platform/instancelock.h"
#include "store/records.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>
#include <array>
#include <functional>
#include <map>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QSystemTrayIcon;
class QTreeView;
class ClickLabel;
class TitleListModel;
class ScrImage;
class frmTitle;
struct LaunchHost;
struct CfgLoadHooks;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The one main window of the program (null when none exists).
    static frmMain* instance();

    // ---- start-up, shutdown, layout (frmMain_startup.cpp, frmMain_unload.cpp,
    // frmMain_layout.cpp)

    // The whole start-up. False when it failed; the program then ends.
    bool Form_Load();
    // The shutdown: stores the window and list state, removes the tray icon
    // and the boot directory, closes the other windows. Runs once.
    void Form_Unload();
    // Lays the controls out for the current size and state.
    void Form_Resize();
    // True once a failed start-up or list load has ended the program.
    bool ended() const { return ended_; }
    // The windows the configuration load shows, as this window offers them
    // (the program's wiring sets them as CfgHooks).
    CfgLoadHooks CfgLoadWindows();

    // Where the start-up takes the program directory and TMP / TEMP from.
    struct StartUpSources {
        std::function<QString()> programDir;
        std::function<QString()> envTmp;
        std::function<QString()> envTemp;
    };
    static StartUpSources Sources;
    // The pauses of the start-up, in milliseconds.
    struct StartUpWaits {
        int afterSplash = 100;
        int beforeShow = 1000;
        int afterFailure = 1000;
    };
    static StartUpWaits Waits;
    // Time the pauses spent asleep (the painting between aside), in
    // nanoseconds, summed since the program started; the start-up benchmark
    // counts it apart.
    static qint64 PausedNs;
    // The name of the lock file in the program directory.
    static QString LockFileName() { return QStringLiteral("TESSARO.LCK"); }

    // ---- machine family (frmMain_family.cpp)
    void cbxHardWare_Click();

    // ---- title list (frmMain_list.cpp)
    // Rows of the list are its model indexes (column 0); an invalid index
    // stands for no row.
    void LoadLstView();
    // Appends the row of Lst's current record, which lies at `position`.
    void AddLstItem(int32_t position);
    // A row takes the texts and icon of Lst's current record; its key stays
    // (a title rewritten in place).
    void SetLstItem(const QModelIndex& row);
    QModelIndex FindItemByKey(const QString& key) const;
    static QString ItemKey(const QModelIndex& row);
    // The image-list key of a row's icon ("" when it has none).
    static QString ItemIconKey(const QModelIndex& row);
    // The record position a key names (the key without its first character);
    // -1 when that is no number.
    static int32_t KeyPosition(const QString& key);
    // The key a row of the record at `position` has (the current key
    // letter and the position); KeyPosition's inverse.
    static QString PositionKey(int32_t position);
    // The list's selected item when it is marked selected, else no row.
    QModelIndex SelectedRow() const;
    // The row at a place of the list (0 the first), and the number of rows.
    QModelIndex ListRow(int row) const;
    int ListRowCount() const;
    // Makes a row the list's current item; with `select` it is also marked
    // selected, as a click does.
    void SetCurrentRow(const QModelIndex& row, bool select);
    // Removes the row of a key; false when no row has it.
    bool RemoveLstItem(const QString& key);
    // Makes the row of a key the current and selected one and scrolls it
    // into view; false when no row has it.
    bool SelectLstItem(const QString& key);
    // Scrolls the current row into view (when there is one).
    void ScrollToCurrentItem();
    // The rows of the list.
    TitleListModel* lstRows() const { return lstRows_; }
    // "TESSARO　<subtitle>", the caption without the count.
    static QString WindowTitleText();
    // Caption with the record count: "… ( n Images )".
    void SetCaptionCount(int32_t count);
    // The images of the list keyed by extension ("D88", "T88", …).
    const QHash<QString, QIcon>& imlImage() const { return imlImage_; }

    // Panel 1 of the status bar.
    void SetStatusText(const QString& text);
    QString StatusText() const;

    // ---- what the settings and options dialogs call after start-up
    // (the settings dialog refreshes only when SplashEndFlag is 1)
    void RefreshSelectionView();
    // The footer boxes of the current family take saved settings: PAR and
    // Def Opt, and PAN, which is usable only when its disk is there (else
    // it is unticked and disabled; Cfg.FmPanUse keeps its value). Each box
    // that changes runs its action.
    void SetFooterBoxes(u8 parUse, bool panAvailable, u8 fmPanUse, u8 defOpt);
    // Captions of the free columns and of their sort entries.
    void PutFreeColName();
    void SetTaskIcon();
    void RemoveTaskIcon();
    QSystemTrayIcon* trayIcon() const { return trayIcon_; }
    // The tray icon is shown and the tray option is on.
    bool TrayActive() const;

    // ---- selection view (frmMain_select.cpp)
    // Shows the selected title (screenshot, details, run buttons, save slots).
    void SetSelectTitle();
    // Puts the window into the state without a selected title.
    void SetNoSelectTitle();
    // Disables every run button and run item, the manual and delete controls.
    void DisableEmuRunControls();
    // All save-slot labels black and disabled: no slot chosen.
    void ResetSaveLabels();
    // The P88SR save slot the next run starts from: the lowest red slot label
    // while the head label is enabled and black and the PAN box is not in
    // use; -1 for none.
    int ChosenP88srSlot() const;

    // ---- run buttons
    // The run button of an EmuNo; null for an index that has no button.
    QPushButton* EmuRunButton(int emuNo) const;
    // The run button that a title's DefEmuRun byte `n` names in a family;
    // null when n is no emulator of that family (0, or a number read from a
    // file that the family does not have).
    QPushButton* DefEmuRunButton(int family, int n) const;
    // The FMPAN boot disk is in use as the user sees it: the PAN box is
    // enabled and ticked.
    bool PanInUse() const;

    // ---- footer boxes, help, menus (frmMain_menus.cpp)
    void chkDefOpt_Click(int Index);
    void chkPatUse_Click(int Index);
    void chkPanUse_Click();
    void cmdHelpContext_Click(int Index);
    void mnuHelpTessaro_Click();
    void mnuHelpTopic_Click();
    void mnuEditAddItem_Click();
    void mnuEditChangeItem_Click();
    void mnuPopChangeItem_Click();
    void mnuEditDeleteItem_Click();
    void mnuOptionCfg_Click();
    void mnuOptionTESSOp_Click();
    void mnuToolColEditor_Click();
    void mnuEditSearch_Click();
    void mnuHelpVersion_Click();
    void mnuFileEnd_Click();
    // The list's pop-up menu at the mouse position (only with records).
    void ShowPopMenu();
    // The help file, opened with the desktop's viewer.
    void OpenHelpFile();

    // ---- tray (frmMain_tray.cpp)
    // The icon's notifications: 515 double-click, 516 right button.
    void TrayIcon_Notify(int code);
    void mnuTaskBarTESSOpen_Click();
    void mnuTaskBarTESSClose_Click();
    // False (with a message) while a title run is going on: the boot
    // directory holds the run's images until its after-run check is done.
    bool MayEndNow();
    // A signal asks the program to end (SIGTERM, SIGINT, SIGHUP): the
    // normal shutdown, as the close box does it. While the start-up or a
    // run (with a title or bare) is going on, the end waits for it and for
    // the run's own clean-up.
    void TerminationRequested();

    // ---- run and manual commands (frmMain_run.cpp)
    // The run command is running an emulator (with a title or bare).
    bool RunGoingOn() const { return runGoingOn_; }
    void SetRunGoingOn(bool on);
    // Run button: runs MainHooks.startEmuRun, which the program fills with
    // RunEmulator.
    void cmdEmuRun_Click(int Index);
    // The run command: a title run of the selected title, or the emulator
    // bare when none is selected.
    void RunEmulator(int Index);
    // Run menu items: press cmdEmuRun(CurHardWare * 10 + Index).
    void mnuEmuRunEach_Click(int Index);
    void mnuPopEmuRunEach_Click(int Index);
    // Manual button: runs MainHooks.openManual, which the program fills
    // with OpenManualDocument.
    void cmdManFile_Click(int Index);
    // The manual command: opens the current title's manual document.
    void OpenManualDocument();
    // What a run needs of the main window (the program's wiring sets it as
    // the launch host).
    LaunchHost RunHost();
    // "Manual View(&N)" items: press cmdManFile(CurHardWare).
    void mnuEmuRunMan_Click();
    void mnuPopEmuRunMan_Click();

    // ---- selection
    // "No Select" and "アイテム選択の解除(&N)": SetNoSelectTitle.
    void cmdNoSelect_Click(int Index);
    void mnuEditNoSelect_Click();

    // ---- title list commands
    // Deletes the selected title after asking, re-keys the rows
    // (frmMain_delete.cpp).
    void mnuPopDeleteItem_Click();
    // Sort commands of both menus (Index = sort code). The sort items and
    // the two View check items are checkable actions: Qt has flipped an
    // item's mark by the time its handler runs, so the handlers set the
    // marks themselves from Cfg.
    void mnuViewSortRegistRun_Click(int Index);
    void mnuViewSortTitleRun_Click(int Index);
    void mnuViewSortGenreRun_Click(int Index);
    void mnuViewSortMakerRun_Click(int Index);
    void mnuViewSortCol1Run_Click(int Index);
    void mnuViewSortCol2Run_Click(int Index);
    void mnuViewSortSaleRun_Click(int Index);
    // The pop-up sort items pass their Index to the View menu handlers.
    void mnuPopSortRun_Click(int Index);
    // Header click (column 1-6): sorts by that column, alternating
    // ascending/descending.
    void lstD88_ColumnClick(int column);
    // Sorts the rows once by the column of a code 2-13, stores and saves
    // the code (frmMain_sort.cpp).
    void SortLstView(int code);
    // View menu: reset the column widths, grid lines, screenshot pane
    // (frmMain_view.cpp).
    void munViewColumnClear_Click();
    // Shows the columns at the given widths (twips; one that cannot be shown
    // at the design width) and remembers them as the widths to store while
    // the user leaves a column alone.
    void ShowColumnWidths(const std::array<float, 6>& twips);
    // Cfg.ColWidth from the columns: the remembered value of a column whose
    // width did not change, the shown width of one that did.
    void StoreColumnWidths();
    void mnuViewGrid_Click();
    void mnuViewScrCom_Click();
    // List mouse and keyboard: selection tracking, edit or run on double
    // click, Delete, Enter (press DefEmuRunButton), Space (pop-up menu)
    // (frmMain_listinput.cpp). Positions are in twips from the top left of
    // the list's rows area.
    void lstD88_ItemClick(const QModelIndex& row);
    void lstD88_DblClick();
    void lstD88_KeyDown(int keyCode, int shift);
    void lstD88_KeyPress(int keyAscii);
    void lstD88_MouseDown(int button, int shift, int x, int y);
    void lstD88_MouseMove(int button, int shift, int x, int y);
    void lstD88_MouseUp(int button, int shift, int x, int y);
    // Files dropped on the list (Windows-form paths): bulk registration
    // through the seam.
    void lstD88_OLEDragDrop(const QStringList& files);
    // The row highlighted while a mouse press is tracked (no row for none).
    QModelIndex DropHighlight() const;
    // One pass of the press tracking (what the autoscroll timer runs).
    void TrackListPointer();
    // The list's events as its handlers take them; true when consumed.
    bool lstD88_Event(QObject* watched, QEvent* e);
    // Save-slot labels: choose no slot / slot Index for the next P88SR run.
    void lblP88Save_Click();
    void lblP88SaveData_Click(int Index);

    // ---- sort marks used by the list reload
    // Unchecks the two elements of the current Cfg.SortCode.
    void ClearSortCheck();
    // The sort code's element of the View menu and of the pop-up menu.
    QAction* SortItem(int code, bool popup) const;

    // ---- twips
    double TwipsPerPixel() const { return twipsPerPixel_; }
    int ToPixels(double twips) const;
    double ToTwips(int pixels) const { return pixels * twipsPerPixel_; }
    // The search dialog, when one is open (closed when the window goes to
    // the tray).
    void SetSearchDialog(QWidget* dialog) { frmSearch_ = dialog; }
    QWidget* SearchDialog() const { return frmSearch_; }

    // ---- controls
    QComboBox* cbxHardWare = nullptr;
    QLabel* lblHardImagePath = nullptr;
    QLineEdit* txtHardImagePath = nullptr;
    QTreeView* lstD88 = nullptr;
    QFrame* fraScrCom = nullptr;
    ScrImage* imgScr = nullptr;
    QPlainTextEdit* txtSyosai = nullptr;
    std::array<QFrame*, 3> fraFotter{};
    // Run buttons by EmuNo: 1-9, 11-19, 21-29.
    std::map<int, QPushButton*> cmdEmuRun;
    std::array<QPushButton*, 3> cmdManFile{};
    std::array<QPushButton*, 3> cmdNoSelect{};
    std::array<QPushButton*, 3> cmdHelpContext{};
    std::array<QCheckBox*, 3> chkDefOpt{};
    std::array<QCheckBox*, 3> chkPatUse{};
    QCheckBox* chkPanUse = nullptr;
    ClickLabel* lblP88Save = nullptr;
    std::array<ClickLabel*, 10> lblP88SaveData{};
    ClickLabel* lblM88Save = nullptr;
    std::array<ClickLabel*, 10> lblM88SaveData{};
    QStatusBar* stbMain = nullptr;
    QLabel* stbMainPanel1 = nullptr;

    // ---- menus
    QMenu* mnuFile = nullptr;
    QAction* mnuFileEnd = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction *mnuEditAddItem = nullptr, *mnuEditChangeItem = nullptr, *mnuEditDeleteItem = nullptr,
            *mnuEditNoSelect = nullptr, *mnuEditSearch = nullptr;
    QMenu* mnuVisible = nullptr;
    QAction *mnuViewScrCom = nullptr, *mnuViewGrid = nullptr, *munViewColumnClear = nullptr;
    QMenu* mnuViewSort = nullptr;
    // Column submenus of both sort menus: registration, title, genre, maker,
    // free column 1, free column 2, sale date.
    std::array<QMenu*, 7> mnuViewSortColumn{};
    std::array<QMenu*, 7> mnuPopSortColumn{};
    // Sort items by code 0-13.
    std::array<QAction*, 14> mnuViewSortRun{};
    std::array<QAction*, 14> mnuPopSortRun{};
    QMenu* munOption = nullptr;
    QAction *mnuOptionCfg = nullptr, *mnuOptionTESSOp = nullptr;
    QMenu* mnuEmuRun = nullptr;
    // Run items by emulator number 1-9 (element 0 unused).
    std::array<QAction*, 10> mnuEmuRunEach{};
    QAction* mnuEmuRunMan = nullptr;
    QMenu* mnuTool = nullptr;
    QAction* mnuToolColEditor = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction *mnuHelpTessaro = nullptr, *mnuHelpTopic = nullptr, *mnuHelpVersion = nullptr;
    QMenu* mnuPop = nullptr;
    QMenu* mnuPopEmuRun = nullptr;
    std::array<QAction*, 10> mnuPopEmuRunEach{};
    QAction* mnuPopEmuRunMan = nullptr;
    QMenu* mnuPopSort = nullptr;
    QAction *mnuPopChangeItem = nullptr, *mnuPopDeleteItem = nullptr;
    QMenu* mnuTaskBar = nullptr;
    QAction *mnuTaskBarTESSOpen = nullptr, *mnuTaskBarTESSClose = nullptr;

Q_SIGNALS:
    // A start-up step text was put on the splash.
    void startUpStep(const QString& text);

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // construction (frmMain.cpp)
    void createControls(QWidget* central);
    void createFooter(int family);
    void createMenus();
    void connectControls();
    void place(QWidget* w, int left, int top, int width, int height) const;

    // start-up (frmMain_startup.cpp)
    bool startUp();
    bool failStartUp(const QString& text);
    void AbortStartUp();
    void SetStepText(const QString& text);
    void prepareFromConfig();
    void restoreGeometry();
    void showAtEnd();
    void unloadSplash();
    void endProgram();

    // list (frmMain_list.cpp)
    void applyStoredSort();
    void setRunMenuCaptions();

    QPointer<frmTitle> splash_;
    QPointer<QWidget> frmSearch_;
    QSystemTrayIcon* trayIcon_ = nullptr;
    InstanceLock lock_;
    QHash<QString, QIcon> imlImage_;
    TitleListModel* lstRows_ = nullptr;
    double twipsPerPixel_ = 15.0;
    bool ended_ = false;
    bool unloaded_ = false;
    bool resizing_ = false;
    bool defOptRunning_ = false;
    bool patUseRunning_ = false;
    bool trayMissingTold_ = false;
    bool startedUp_ = false;
    bool runGoingOn_ = false;
    bool endRequested_ = false;
    // ShowColumnWidths: the widths given (twips) and shown (pixels).
    std::array<float, 6> columnWidthKept_{};
    std::array<int, 6> columnWidthShown_{};
};

// The main window's controls and menus, and how their events reach the
// handlers.
#include "mainwin/frmMain.h"

#include "mainwin/frmMain_tables.h"
#include "mainwin/frmTitle.h"
#include "mainwin/mainhooks.h"
#include "mainwin/mainwidgets.h"
#include "mainwin/titlelistmodel.h"
#include "platform/qt/formcontrols.h"
#include "platform/ui.h"
#include "store/cfg.h"
#include "store/emulators.h"
#include "store/variables.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTreeView>

namespace {

// Set by the constructor and cleared by the destructor only while it still points to that window;
// instance() returns it, so it is null before the window exists and after it is gone.
frmMain* theMainWindow = nullptr;

// Both overloads only forward to IndexedName, so a Latin-1 literal and a QString give the same
// indexed name.
QString indexed(const QString& name, int index) { return IndexedName(name, index); }
QString indexed(const char* name, int index) { return IndexedName(QString::fromLatin1(name), index); }

// The 16 × 16 images of the list, one per start-file extension, in the
// order of the image list.
QList<std::pair<QString, QIcon>> makeImageList()
{
    struct Entry {
        const char* key;
        QColor colour;
    };
    // Ten extensions. Their order here is the order of the keys and icons given to the list model,
    // and each icon is the key's text drawn in white on a square of its colour with a darker
    // border.
    const Entry entries[] = {
        {"D88", QColor(0, 90, 200)},  {"T88", QColor(0, 150, 80)},  {"CMT", QColor(120, 120, 0)},
        {"N80", QColor(150, 60, 160)}, {"D77", QColor(200, 60, 0)},  {"VFD", QColor(160, 0, 60)},
        {"2D", QColor(60, 60, 60)},    {"T77", QColor(0, 130, 130)}, {"VTP", QColor(90, 60, 20)},
        {"TAP", QColor(200, 130, 0)},
    };
    QList<std::pair<QString, QIcon>> images;
    for (const Entry& e : entries) {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setPen(e.colour.darker());
        p.setBrush(e.colour);
        p.drawRect(0, 0, 15, 15);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(7);
        f.setBold(true);
        p.setFont(f);
        p.drawText(pm.rect(), Qt::AlignCenter, QLatin1String(e.key));
        p.end();
        images.append({QLatin1String(e.key), QIcon(pm)});
    }
    return images;
}

// The "no screenshot" picture that the screenshot box holds when the window
// is made.
QImage noScreenshotPicture()
{
    // A fixed 320 × 200 dark grey picture with the caption centred in light grey, 20 pixels high.
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor(48, 48, 48));
    QPainter p(&image);
    p.setPen(QColor(200, 200, 200));
    QFont f = p.font();
    f.setPixelSize(20);
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("No Screen Shot"));
    return image;
}

double screenTwipsPerPixel()
{
    // Twips per pixel is 1440 (twips per inch) divided by the logical DPI. At 96 DPI that gives 15
    // and at 120 DPI it gives 12. With no screen or a non-positive DPI it falls back to 15.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// Each item gets an object name so it can be found by name later.
QAction* addItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
}

QAction* addItem(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

// A submenu; its menu and the item that opens it both carry the name.
QMenu* addSubMenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

QMenu* addBarMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

} // namespace

// Definitions of the static members shared by every frmMain.
frmMain::StartUpSources frmMain::Sources;
frmMain::StartUpWaits frmMain::Waits;
qint64 frmMain::PausedNs = 0;

frmMain* frmMain::instance() { return theMainWindow; }

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    // Set first, so instance() already returns this window while the controls below are made.
    theMainWindow = this;
    setObjectName(QStringLiteral("frmMain"));
    // Must come before createControls, because every place() and ToPixels() call divides by this
    // value.
    twipsPerPixel_ = screenTwipsPerPixel();
    lstRows_ = new TitleListModel(this);
    QStringList imageKeys;
    QList<QIcon> images;
    // The model gets keys and icons as two lists in the same order, while imlImage_ keeps the same
    // icons by key.
    for (const auto& [key, icon] : makeImageList()) {
        imlImage_.insert(key, icon);
        imageKeys << key;
        images << icon;
    }
    lstRows_->setImages(imageKeys, images);
    setWindowIcon(QIcon(TessaroLogo(32)));
    setWindowTitle(WindowTitleText());

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(central);
    // The order matters. createFooter reads centralWidget(), so setCentralWidget must come first.
    // connectControls needs every widget from createControls and every action from createMenus.
    createControls(central);
    createMenus();
    connectControls();
    // The central widget's Resize events reach eventFilter, which calls Form_Resize.
    central->installEventFilter(this);

    // Design size: an inner area of 9375 × 6060 twips below the menu bar.
    resize(ToPixels(9375), ToPixels(6060) + menuBar()->sizeHint().height());
}

frmMain::~frmMain()
{
    // The splash widget is deleted here when it still exists.
    if (splash_)
        delete splash_.data();
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

// Twips to pixels, rounded: 9375 twips at 15 twips per pixel is 625 pixels, and 6060 is 404.
int frmMain::ToPixels(double twips) const { return qRound(twips / twipsPerPixel_); }

// All four arguments are twips in the parent's coordinates; a child of fraScrCom is placed
// relative to that frame.
void frmMain::place(QWidget* w, int left, int top, int width, int height) const
{
    w->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

void frmMain::createControls(QWidget* central)
{
    cbxHardWare = new QComboBox(central);
    cbxHardWare->setObjectName(QStringLiteral("cbxHardWare"));
    cbxHardWare->setEditable(false);
    // One entry per kFamilyNames element, in that order; the first becomes the current entry when
    // it is added.
    for (const char16_t* name : kFamilyNames)
        cbxHardWare->addItem(QString::fromUtf16(name));
    place(cbxHardWare, 120, 0, 2295, 300);
    // Nothing written beside the family box says what it chooses (its
    // entries are the families): it is read as 機種 through a label that is
    // never shown.
    NameByCaption(cbxHardWare, QStringLiteral("機種"));

    lblHardImagePath = new QLabel(QStringLiteral("イメージパス"), central);
    lblHardImagePath->setObjectName(QStringLiteral("lblHardImagePath"));
    // Only moved, then sized to its own text rather than given a width in twips.
    lblHardImagePath->move(ToPixels(2640), ToPixels(75));
    lblHardImagePath->adjustSize();

    txtHardImagePath = new QLineEdit(central);
    txtHardImagePath->setObjectName(QStringLiteral("txtHardImagePath"));
    txtHardImagePath->setReadOnly(true);
    place(txtHardImagePath, 3840, 30, 5415, 265);
    // Ties the caption to the read-only path box.
    lblHardImagePath->setBuddy(txtHardImagePath);

    lstD88 = new QTreeView(central);
    lstD88->setObjectName(QStringLiteral("lstD88"));
    // One caption per model column; the array size follows TitleListModel::kColumns, so a change
    // in the column count needs this list changed with it.
    const char* const captions[TitleListModel::kColumns] = {"Title", "Genre", "Maker", "Column 1", "Column 2", "Sale Date"};
    for (int c = 0; c < TitleListModel::kColumns; ++c)
        lstRows_->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(captions[c]));
    lstD88->setModel(lstRows_);
    lstD88->setRootIsDecorated(false);
    lstD88->setUniformRowHeights(true);
    lstD88->setAllColumnsShowFocus(true);
    lstD88->setSelectionMode(QAbstractItemView::SingleSelection);
    lstD88->setSortingEnabled(false);
    lstD88->setIconSize(QSize(16, 16));
    // The delegate is parented to the list and is deleted with it.
    lstD88->setItemDelegate(new GridLineDelegate(lstD88));
    lstD88->header()->setStretchLastSection(false);
    lstD88->header()->setSectionsMovable(false);
    lstD88->header()->setSectionsClickable(true);
    // Drops are accepted on both the view and its viewport, and the view accepts drops only. The
    // viewport's drop events reach lstD88_Event through the event filter installed in
    // connectControls.
    lstD88->setAcceptDrops(true);
    lstD88->viewport()->setAcceptDrops(true);
    lstD88->setDragDropMode(QAbstractItemView::DropOnly);
    place(lstD88, 120, 360, 9135, 4215);
    // No caption stands beside the list: the family box at its corner says
    // whose titles it holds, and the list is read with that family's name.
    lstD88->setAccessibleName(cbxHardWare->currentText());

    // The screenshot frame holds the picture and the read-only details box, and starts hidden; its
    // children are placed relative to the frame.
    fraScrCom = new QFrame(central);
    fraScrCom->setObjectName(QStringLiteral("fraScrCom"));
    fraScrCom->setFrameShape(QFrame::StyledPanel);
    place(fraScrCom, 4200, 300, 5055, 4275);
    imgScr = new ScrImage(fraScrCom);
    imgScr->setObjectName(QStringLiteral("imgScr"));
    place(imgScr, 120, 150, 4815, 3105);
    imgScr->setPicture(noScreenshotPicture());
    txtSyosai = new QPlainTextEdit(fraScrCom);
    txtSyosai->setObjectName(QStringLiteral("txtSyosai"));
    txtSyosai->setReadOnly(true);
    place(txtSyosai, 120, 3360, 4815, 810);
    fraScrCom->setVisible(false);

    // One footer per family 0-2; createFooter shows only family 0's at first.
    for (int family = 0; family < 3; ++family)
        createFooter(family);

    // A plain child of the central widget placed at the bottom of the 6060-twip design area (5805
    // + 255), not set as the window's status bar.
    stbMain = new QStatusBar(central);
    stbMain->setObjectName(QStringLiteral("stbMain"));
    stbMain->setSizeGripEnabled(false);
    stbMainPanel1 = new QLabel(stbMain);
    stbMainPanel1->setObjectName(QStringLiteral("stbMain(1)"));
    stbMain->addWidget(stbMainPanel1, 1);
    place(stbMain, 0, 5805, 9375, 255);
}

void frmMain::createFooter(int family)
{
    // Every family's footer occupies the same rectangle; only family 0's is visible, so showing
    // one family means hiding the others.
    auto* frame = new QFrame(centralWidget());
    frame->setObjectName(indexed("fraFotter", family));
    place(frame, 120, 4680, 9375, 1095);
    frame->setVisible(family == 0);
    // The footer's many captions share a smaller type.
    QFont small = frame->font();
    // The frame's children inherit the reduced font; a 9-point base becomes 7.65 points.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    frame->setFont(small);
    fraFotter[size_t(family)] = frame;

    for (int n = 1; n <= 9; ++n) {
        // Buttons are keyed by emulator number: family 1, place 3 is 13. All start disabled, 960
        // twips apart and 930 wide.
        const int emuNo = family * 10 + n;
        auto* b = new QPushButton(RunCaption(emuNo), frame);
        b->setObjectName(indexed("cmdEmuRun", emuNo));
        b->setEnabled(false);
        place(b, (n - 1) * 960, 30, 930, 360);
        cmdEmuRun[emuNo] = b;
    }
    auto* help = new QPushButton(QStringLiteral("?"), frame);
    help->setObjectName(indexed("cmdHelpContext", family));
    place(help, 8760, 30, 375, 360);
    cmdHelpContext[size_t(family)] = help;

    auto* man = new QPushButton(QStringLiteral("Manual(&N)"), frame);
    man->setObjectName(indexed("cmdManFile", family));
    man->setEnabled(false);
    place(man, 0, 450, 1200, 300);
    cmdManFile[size_t(family)] = man;

    auto* noSel = new QPushButton(QStringLiteral("No Select"), frame);
    noSel->setObjectName(indexed("cmdNoSelect", family));
    place(noSel, 1260, 450, 1080, 300);
    cmdNoSelect[size_t(family)] = noSel;

    auto* defOpt = new QCheckBox(QStringLiteral("Def Opt"), frame);
    defOpt->setObjectName(indexed("chkDefOpt", family));
    place(defOpt, 0, 780, 1050, 285);
    chkDefOpt[size_t(family)] = defOpt;

    auto* patUse = new QCheckBox(QStringLiteral("Use PAR"), frame);
    patUse->setObjectName(indexed("chkPatUse", family));
    place(patUse, 1110, 780, 1110, 285);
    chkPatUse[size_t(family)] = patUse;

    // Only family 0's footer gets the PAN box and the save-slot rows, so chkPanUse and both rows
    // live in the first footer.
    if (family != 0)
        return;

    chkPanUse = new QCheckBox(QStringLiteral("Use PAN"), frame);
    chkPanUse->setObjectName(QStringLiteral("chkPanUse"));
    place(chkPanUse, 2280, 780, 1110, 285);

    // Save-slot rows: P88SR above M88, head label then the ten slots.
    const int left = 5760;
    // Head label 735 twips wide, then ten slots 240 apart but 255 wide, so neighbours overlap by
    // 15. Slot 3 starts at 5760 + 735 + 720 = 7215. Every label starts black and disabled.
    auto makeRow = [&](const char* headName, const QString& caption, const char* slotName, int top,
                       std::array<ClickLabel*, 10>& slots) {
        auto* head = new ClickLabel(caption, frame);
        head->setObjectName(QLatin1String(headName));
        place(head, left, top, 735, 255);
        head->setTextColor(Qt::black);
        head->setEnabled(false);
        for (int i = 0; i < 10; ++i) {
            auto* slot = new ClickLabel(QString::number(i), frame);
            slot->setObjectName(indexed(slotName, i));
            slot->setAlignment(Qt::AlignCenter);
            place(slot, left + 735 + i * 240, top, 255, 255);
            slot->setTextColor(Qt::black);
            slot->setEnabled(false);
            slots[size_t(i)] = slot;
        }
        return head;
    };
    // P88 row at 465 twips, M88 row at 780; the head labels are kept separately from their slot
    // arrays.
    lblP88Save = makeRow("lblP88Save", QStringLiteral("P88 SV?"), "lblP88SaveData", 465, lblP88SaveData);
    lblM88Save = makeRow("lblM88Save", QStringLiteral("M88 S88"), "lblM88SaveData", 780, lblM88SaveData);
}

void frmMain::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("frmMainMenuBar"));

    // Menus appear on the bar in the order they are added here.
    mnuFile = addBarMenu(bar, "mnuFile", QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnuFileEnd = addItem(mnuFile, "mnuFileEnd", QStringLiteral("TESSAROの終了(&X)"));

    mnuEdit = addBarMenu(bar, "mnuEdit", QStringLiteral("編集(&E)"));
    mnuEditAddItem = addItem(mnuEdit, "mnuEditAddItem", QStringLiteral("新規アイテムの追加(&A)"));
    mnuEditChangeItem = addItem(mnuEdit, "mnuEditChangeItem", QStringLiteral("アイテム編集(&I)"));
    mnuEditDeleteItem = addItem(mnuEdit, "mnuEditDeleteItem", QStringLiteral("選択アイテムの削除(&D)"));
    // The delete items of the bar and the pop-up menu both start disabled, as do the run and
    // manual items.
    mnuEditDeleteItem->setEnabled(false);
    mnuEdit->addSeparator();
    mnuEditNoSelect = addItem(mnuEdit, "mnuEditNoSelect", QStringLiteral("アイテム選択の解除(&N)"));
    mnuEdit->addSeparator();
    mnuEditSearch = addItem(mnuEdit, "mnuEditSearch", QStringLiteral("検索(&F)"));

    mnuVisible = addBarMenu(bar, "mnuVisible", QStringLiteral("表示(&V)"));
    mnuViewScrCom = addItem(mnuVisible, "mnuViewScrCom", QStringLiteral("ｽｸﾘｰﾝｼｮｯﾄ＆詳細情報の表示(&I)"));
    mnuViewScrCom->setCheckable(true);
    mnuViewGrid = addItem(mnuVisible, "mnuViewGrid", QStringLiteral("グリッド表示(&G)"));
    mnuViewGrid->setCheckable(true);
    mnuVisible->addSeparator();
    mnuViewSort = addSubMenu(mnuVisible, QStringLiteral("mnuViewSort"), QStringLiteral("並び替え(&S)"));
    mnuVisible->addSeparator();
    munViewColumnClear = addItem(mnuVisible, "munViewColumnClear", QStringLiteral("カラム幅を初期化(&C)"));

    munOption = addBarMenu(bar, "munOption", QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
    mnuOptionCfg = addItem(munOption, "mnuOptionCfg", QStringLiteral("Emulator基本設定（&E）"));
    mnuOptionTESSOp = addItem(munOption, "mnuOptionTESSOp", QStringLiteral("TESSARO ｵﾌﾟｼｮﾝ(&O)"));

    // The run items start with the PC-8x01 family's captions (EmuNo = place).
    mnuEmuRun = addBarMenu(bar, "mnuEmuRun", QStringLiteral("実行(&R)"));
    // Places 1-9 are stored at their own index; RunCaption(n) with n 1-9 is family 0's caption,
    // since family 0's emulator numbers equal their places.
    for (int n = 1; n <= 9; ++n) {
        mnuEmuRunEach[size_t(n)] = addItem(mnuEmuRun, indexed("mnuEmuRunEach", n), RunCaption(n));
        mnuEmuRunEach[size_t(n)]->setEnabled(false);
    }
    mnuEmuRun->addSeparator();
    mnuEmuRunMan = addItem(mnuEmuRun, "mnuEmuRunMan", QStringLiteral("Manual View(&N)"));
    mnuEmuRunMan->setEnabled(false);

    mnuTool = addBarMenu(bar, "mnuTool", QStringLiteral("ﾂｰﾙ(&T)"));
    mnuToolColEditor = addItem(mnuTool, "mnuToolColEditor", QStringLiteral("カラムファイルエディタ(&E)"));

    mnuHelp = addBarMenu(bar, "mnuHelp", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnuHelpTessaro = addItem(mnuHelp, "mnuHelpTessaro", QStringLiteral("TESSARO ヘルプ(&A)"));
    mnuHelpTopic = addItem(mnuHelp, "mnuHelpTopic", QStringLiteral("ﾄﾋﾟｯｸの検索(&H)"));
    mnuHelp->addSeparator();
    mnuHelpVersion = addItem(mnuHelp, "mnuHelpVersion", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&V)"));

    // The list's pop-up menu (not in the menu bar).
    mnuPop = new QMenu(QStringLiteral("右クリックメニュー"), this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    // The pop-up's run submenu mirrors the bar's run menu item for item, with its own object
    // names.
    mnuPopEmuRun = addSubMenu(mnuPop, QStringLiteral("mnuPopEmuRun"), QStringLiteral("実行(&R)"));
    for (int n = 1; n <= 9; ++n) {
        mnuPopEmuRunEach[size_t(n)] =
            addItem(mnuPopEmuRun, indexed("mnuPopEmuRunEach", n), RunCaption(n));
        mnuPopEmuRunEach[size_t(n)]->setEnabled(false);
    }
    mnuPopEmuRun->addSeparator();
    mnuPopEmuRunMan = addItem(mnuPopEmuRun, "mnuPopEmuRunMan", QStringLiteral("Manual View(&N)"));
    mnuPopEmuRunMan->setEnabled(false);
    mnuPopSort = addSubMenu(mnuPop, QStringLiteral("mnuPopSort"), QStringLiteral("並び替え(&S)"));
    mnuPop->addSeparator();
    mnuPopChangeItem = addItem(mnuPop, "mnuPopChangeItem", QStringLiteral("編集(&I)"));
    mnuPopDeleteItem = addItem(mnuPop, "mnuPopDeleteItem", QStringLiteral("削除(&D)"));
    mnuPopDeleteItem->setEnabled(false);

    // The two sort menus: a submenu per column with its two check items,
    // whose indexes are the sort codes.
    for (int column = 0; column < 7; ++column) {
        const QString caption = QString::fromUtf16(kSortColumnCaptions[column]);
        const QString col = QLatin1String(kSortColumnNames[column]);
        mnuViewSortColumn[size_t(column)] = addSubMenu(mnuViewSort, QStringLiteral("mnuViewSort") + col, caption);
        mnuPopSortColumn[size_t(column)] = addSubMenu(mnuPopSort, QStringLiteral("mnuPopSort") + col, caption);
        for (int order = 0; order < 2; ++order) {
            // Sort code = 2 × column + order, where order 0 is ascending and 1 is descending.
            // Column 3 descending is code 7, and seven columns give codes 0-13, the range
            // connectControls walks. Item names become indexed "mnuViewSort<col>Run" and
            // "mnuPopSort<col>Run" with the code.
            const int code = 2 * column + order;
            const QString item = order == 0 ? QStringLiteral("昇順(&A)") : QStringLiteral("降順(&D)");
            mnuViewSortRun[size_t(code)] = addItem(mnuViewSortColumn[size_t(column)],
                                                   indexed(QStringLiteral("mnuViewSort") + col + QStringLiteral("Run"), code), item);
            mnuPopSortRun[size_t(code)] = addItem(mnuPopSortColumn[size_t(column)],
                                                  indexed(QStringLiteral("mnuPopSort") + col + QStringLiteral("Run"), code), item);
            mnuViewSortRun[size_t(code)]->setCheckable(true);
            mnuPopSortRun[size_t(code)]->setCheckable(true);
        }
    }

    // The tray menu (not in the menu bar).
    mnuTaskBar = new QMenu(QStringLiteral("タスクメニュー"), this);
    mnuTaskBar->setObjectName(QStringLiteral("mnuTaskBar"));
    mnuTaskBarTESSOpen = addItem(mnuTaskBar, "mnuTaskBarTESSOpen", QStringLiteral("TESSARO を開く(&O)"));
    // The separator is named so it can be found like the items.
    QAction* line = mnuTaskBar->addSeparator();
    line->setObjectName(QStringLiteral("mnuTaskBarLine1"));
    mnuTaskBarTESSClose = addItem(mnuTaskBar, "mnuTaskBarTESSClose", QStringLiteral("TESSARO を終了する(&C)"));
}

void frmMain::connectControls()
{
    // The family box runs its handler whenever its index changes, also when
    // the program sets it.
    connect(cbxHardWare, &QComboBox::currentIndexChanged, this, [this](int) {
        try {
            // An exception thrown while the family box's handler runs is caught here instead of
            // leaving the slot.
            cbxHardWare_Click();
        } catch (const std::exception& e) {
            // A list that cannot be read: the rows read so far stay.
            setCursor(Qt::ArrowCursor);
            unsetCursor();
            // The list is shown again even if the handler hid it before failing.
            lstD88->setVisible(true);
            // The exception text is decoded from the local 8-bit encoding and shown after the
            // fixed message.
            plat::ui().msgBox(QStringLiteral("リストファイルを読めませんでした\r\n\r\n") + QString::fromLocal8Bit(e.what()),
                              plat::MB_OK | plat::MB_ICONSTOP, AppTitle);
        }
    });

    // The emulator number is copied into the lambda, so each button calls the handler with its own
    // number.
    for (auto& [emuNo, button] : cmdEmuRun)
        connect(button, &QPushButton::clicked, this, [this, no = emuNo] { cmdEmuRun_Click(no); });
    for (int f = 0; f < 3; ++f) {
        connect(cmdManFile[size_t(f)], &QPushButton::clicked, this, [this, f] { cmdManFile_Click(f); });
        connect(cmdNoSelect[size_t(f)], &QPushButton::clicked, this, [this, f] { cmdNoSelect_Click(f); });
        connect(cmdHelpContext[size_t(f)], &QPushButton::clicked, this, [this, f] { cmdHelpContext_Click(f); });
        // Check boxes act on every change of state, also one made by the program.
        connect(chkDefOpt[size_t(f)], &QCheckBox::toggled, this, [this, f] { chkDefOpt_Click(f); });
        connect(chkPatUse[size_t(f)], &QCheckBox::toggled, this, [this, f] { chkPatUse_Click(f); });
    }
    connect(chkPanUse, &QCheckBox::toggled, this, [this] { chkPanUse_Click(); });
    connect(lblP88Save, &ClickLabel::clicked, this, [this] { lblP88Save_Click(); });
    for (int i = 0; i < 10; ++i)
        connect(lblP88SaveData[size_t(i)], &ClickLabel::clicked, this, [this, i] { lblP88SaveData_Click(i); });

    connect(mnuFileEnd, &QAction::triggered, this, [this] { mnuFileEnd_Click(); });
    connect(mnuEditAddItem, &QAction::triggered, this, [this] { mnuEditAddItem_Click(); });
    connect(mnuEditChangeItem, &QAction::triggered, this, [this] { mnuEditChangeItem_Click(); });
    connect(mnuEditDeleteItem, &QAction::triggered, this, [this] { mnuEditDeleteItem_Click(); });
    connect(mnuEditNoSelect, &QAction::triggered, this, [this] { mnuEditNoSelect_Click(); });
    connect(mnuEditSearch, &QAction::triggered, this, [this] { mnuEditSearch_Click(); });
    connect(mnuViewScrCom, &QAction::triggered, this, [this] { mnuViewScrCom_Click(); });
    connect(mnuViewGrid, &QAction::triggered, this, [this] { mnuViewGrid_Click(); });
    connect(munViewColumnClear, &QAction::triggered, this, [this] { munViewColumnClear_Click(); });
    connect(mnuOptionCfg, &QAction::triggered, this, [this] { mnuOptionCfg_Click(); });
    connect(mnuOptionTESSOp, &QAction::triggered, this, [this] { mnuOptionTESSOp_Click(); });
    connect(mnuToolColEditor, &QAction::triggered, this, [this] { mnuToolColEditor_Click(); });
    connect(mnuHelpTessaro, &QAction::triggered, this, [this] { mnuHelpTessaro_Click(); });
    connect(mnuHelpTopic, &QAction::triggered, this, [this] { mnuHelpTopic_Click(); });
    connect(mnuHelpVersion, &QAction::triggered, this, [this] { mnuHelpVersion_Click(); });
    for (int n = 1; n <= 9; ++n) {
        connect(mnuEmuRunEach[size_t(n)], &QAction::triggered, this, [this, n] { mnuEmuRunEach_Click(n); });
        connect(mnuPopEmuRunEach[size_t(n)], &QAction::triggered, this, [this, n] { mnuPopEmuRunEach_Click(n); });
    }
    connect(mnuEmuRunMan, &QAction::triggered, this, [this] { mnuEmuRunMan_Click(); });
    connect(mnuPopEmuRunMan, &QAction::triggered, this, [this] { mnuPopEmuRunMan_Click(); });
    connect(mnuPopChangeItem, &QAction::triggered, this, [this] { mnuPopChangeItem_Click(); });
    connect(mnuPopDeleteItem, &QAction::triggered, this, [this] { mnuPopDeleteItem_Click(); });
    using SortHandler = void (frmMain::*)(int);
    // One view handler per sort column, in the same column order as the menu loop in createMenus;
    // code / 2 picks the handler and the full code is passed on. Code 5 calls the third handler
    // with 5.
    const SortHandler viewHandlers[7] = {
        &frmMain::mnuViewSortRegistRun_Click, &frmMain::mnuViewSortTitleRun_Click,
        &frmMain::mnuViewSortGenreRun_Click,  &frmMain::mnuViewSortMakerRun_Click,
        &frmMain::mnuViewSortCol1Run_Click,   &frmMain::mnuViewSortCol2Run_Click,
        &frmMain::mnuViewSortSaleRun_Click,
    };
    // The pop-up items all go to one handler, which gets the code alone.
    for (int code = 0; code < 14; ++code) {
        const SortHandler h = viewHandlers[code / 2];
        connect(mnuViewSortRun[size_t(code)], &QAction::triggered, this, [this, h, code] { (this->*h)(code); });
        connect(mnuPopSortRun[size_t(code)], &QAction::triggered, this, [this, code] { mnuPopSortRun_Click(code); });
    }
    connect(mnuTaskBarTESSOpen, &QAction::triggered, this, [this] { mnuTaskBarTESSOpen_Click(); });
    connect(mnuTaskBarTESSClose, &QAction::triggered, this, [this] { mnuTaskBarTESSClose_Click(); });

    // The list's events.
    connect(lstD88->header(), &QHeaderView::sectionClicked, this, [this](int section) { lstD88_ColumnClick(section + 1); });
    // A single click on a row passes its model index to lstD88_ItemClick.
    connect(lstD88, &QAbstractItemView::clicked, this, [this](const QModelIndex& row) { lstD88_ItemClick(row); });
    // Both objects are filtered, because a tree view takes key events itself while its mouse and
    // drop events arrive at the viewport.
    lstD88->installEventFilter(this);
    lstD88->viewport()->installEventFilter(this);
}

bool frmMain::eventFilter(QObject* watched, QEvent* e)
{
    // The central widget's events are only watched: Resize calls Form_Resize, and false lets every
    // event carry on.
    if (watched == centralWidget()) {
        if (e->type() == QEvent::Resize)
            Form_Resize();
        return false;
    }
    // Events for other objects go straight to the base class. List events are consumed when
    // lstD88_Event returns true; otherwise the base class sees them too.
    if (watched != lstD88 && watched != lstD88->viewport())
        return QMainWindow::eventFilter(watched, e);
    // The list's mouse, key and drop events go to its handlers.
    return lstD88_Event(watched, e) || QMainWindow::eventFilter(watched, e);
}

void frmMain::changeEvent(QEvent* e)
{
    // Maximising, minimising or restoring also lays the controls out again.
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmMain::closeEvent(QCloseEvent* e)
{
    // Once ended_ is set, the close skips MayEndNow and Form_Unload. Otherwise a false MayEndNow
    // ignores the event and keeps the window open.
    if (!ended_ && !MayEndNow()) {
        e->ignore();
        return;
    }
    if (!ended_)
        Form_Unload();
    // After the close is accepted, quit is asked for only when an event loop is running, so a
    // close before the loop starts does not call it.
    e->accept();
    QMainWindow::closeEvent(e);
    // The program ends with its main window.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
}

QPushButton* frmMain::EmuRunButton(int emuNo) const
{
    // Null when no button exists for that number.
    const auto it = cmdEmuRun.find(emuNo);
    return it == cmdEmuRun.end() ? nullptr : it->second;
}

// Null for a place outside 1-9 or a number with no emulator; otherwise the button of family × 10 +
// n, e.g. family 2, place 4 gives button 24.
QPushButton* frmMain::DefEmuRunButton(int family, int n) const
{
    // n is the place in the family (1-9): family × 10 + n is then no other family's.
    if (n < 1 || n > 9 || !FindEmulator(family * 10 + n))
        return nullptr;
    return EmuRunButton(family * 10 + n);
}

// True only when the box is both enabled and checked; a checked but disabled box counts as off.
bool frmMain::PanInUse() const { return chkPanUse->isEnabled() && chkPanUse->isChecked(); }

void frmMain::SetStatusText(const QString& text) { stbMainPanel1->setText(text); }

QString frmMain::StatusText() const { return stbMainPanel1->text(); }

QString frmMain::WindowTitleText() { return QStringLiteral("TESSARO　8bit Emulator Launcher"); }

// E.g. a count of 120 gives the base title followed by " ( 120 Images )".
void frmMain::SetCaptionCount(int32_t count)
{
    setWindowTitle(WindowTitleText() + QStringLiteral(" ( ") + QString::number(count) + QStringLiteral(" Images )"));
}

void frmMain::RefreshSelectionView()
{
    // A valid selected row shows its title; no selection shows the no-selection state.
    if (SelectedRow().isValid())
        SetSelectTitle();
    else
        SetNoSelectTitle();
}

// The family number is not used; this does what the Edit menu's no-selection item does.
void frmMain::cmdNoSelect_Click(int) { SetNoSelectTitle(); }

void frmMain::mnuEditNoSelect_Click() { SetNoSelectTitle(); }

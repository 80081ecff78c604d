/*
 * Builds the six pages of the XM7 options dialog from constant tables of check boxes, option
 * groups, lists and number rows, then bindAll registers load and store steps that tie each control
 * to an element of Xm7Val, Xm7Int or Xm7Key. Every build function must run before bindAll, because
 * binding finds the controls again by their indexed object names. The joystick page keeps a
 * per-port JoyListKind: 0 when the seven button lists hold directions, 1 when they hold key names,
 * 255 when they have not been filled since the last load. The key map page is a tree of FM-7 keys
 * whose number column holds the PC key number; fillKeyMap loads it, presets and the double-click
 * chooser change it, and storeKeyMap writes it back.
 */
#include "emuopts/frmXm7WinOp.h"

#include "emuopts/frmXm7WinOp2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <span>
#include <utility>

using namespace emuopts;

namespace {

// Page order must match the order of the tab captions given to OptionDialog in the constructor,
// since page(k) is looked up by this index.
enum Page { General, Sound, Keyboard, Joystick, Screen, Option };

// The elements of Xm7Val.
enum Element {
    Machine = 0,
    CycleSteal = 1,
    TapeFullSpeed = 2,
    SampleRate = 3,
    StereoOut = 5,
    Port1Type = 7,
    Port2Type = 17,
    DD480Line = 27,
    MousePort = 36,
    TapeFullSpeedMode = 38,
    ArrowFor10Key = 44,
    Arrow8Dir = 45,
    // bindAll walks elements 0 to LastElement in ascending order, and the joystick steps rely on
    // that order: each port's type (7 or 17) is loaded before its button lists (10 or 20) are
    // filled.
    LastElement = 48, // 49 to 59 have no control
};

// A port's elements: its type, the two rapid-fire lists, then the seven
// button boxes.
constexpr int portType(int port) { return port == 1 ? Port1Type : Port2Type; }
// After the type come the A and B rapid-fire lists, so the buttons start three elements on: port 1
// uses 10 to 16 and port 2 uses 20 to 26.
constexpr int firstButton(int port) { return portType(port) + 3; }
constexpr int kButtons = 7;

FieldRef val(int element) { return field(&EmuOptFMRec::Xm7Val, size_t(element)); }

const QString kCheck = QStringLiteral("chkXm7Win_1Op");
const QString kList = QStringLiteral("cbxXm7Win_1Op");
const QString kBox = QStringLiteral("txtXm7Win_2Op");
const QString kUpDown = QStringLiteral("updXm7Win_2Op");

// The check boxes by element.
struct CheckText {
    int element;
    const char16_t* caption;
};
constexpr CheckText kChecks[] = {
    {2, u"テープモータオン時は、フルスピードで動作(&F)"},
    {4, u"線形補間(&I)"},
    {6, u"テープ音モニタ(&T)"},
    {28, u"ウィンドウモード時に24kHz表示をエミュレート(&2)"},
    {29, u"640×480フルスクリーン時に、ステータス表示(&S)"},
    {30, u"WHG音源有効(&W)"},
    {31, u"THG音源有効(&T)"},
    {32, u"有効(&V)"},
    {33, u"有効(&R)"},
    {34, u"無効(&B)"},
    {35, u"マウスを使用する(&M)"},
    {37, u"全力駆動(&Z)"},
    {38, u"テープモータオン時の動作を速度調整省略にする(&C)"},
    {39, u"自動速度調整(&S)"},
    {40, u"フロッピーアクセス時にウェイトを挿入する(&W)"},
    {41, u"&ROMEOを使用する"},
    {42, u"FDDシーク音／CMTリレー音(&D)"},
    {43, u"疑似リアルタイムキースキャン(&R)"},
    {44, u"カーソルキーをテンキーに対応させる(&T)"},
    {45, u"カーソルキーの２つ同時押しを斜め方向に対応させる(&8)"},
    {46, u"フルスクリーンモード時に24kHz表示をエミュレート(&F)"},
    {47, u"フルスクリーン時にTrueColorモードを優先する(&T)"},
    {48, u"標準FM音源有効(&O)"},
};

// A value and its caption: the buttons of an option group (in their order
// on screen) and the entries of a list.
struct Valued {
    int value;
    const char16_t* caption;
};

constexpr Valued kMachines[] = {{1, u"FM-&7"}, {2, u"FM77&AV"}, {3, u"FM77AV40E&X"}};
constexpr Valued kCycleSteal[] = {{0, u"低速(&L) (FM-7互換)"}, {1, u"高速(&H) (FM-77以降)"}};
// Listed from the highest rate down, which is the order the buttons appear in the frame; the
// values are not in rate order.
constexpr Valued kSampleRates[] = {{9, u"&96.000kHz"}, {8, u"&88.200kHz"}, {5, u"&48.000kHz"},
                                   {4, u"&44.100kHz"}, {2, u"&22.050kHz"}, {0, u"合成しない(&N)"}};
constexpr Valued kScreenModes[] = {{0, u"640×4&00×16 (アスペクト比同一)"}, {1, u"640×4&80×16 (VGA上位互換)"}};
constexpr Valued kMousePorts[] = {{1, u"ポート&1にマウスを接続"}, {2, u"ポート&2にマウスを接続"}};

struct OptionGroup {
    int element;
    const char* name;
    std::span<const Valued> buttons;
};
constexpr OptionGroup kGroups[] = {
    {Machine, "optXm7Win_10Op", kMachines},      {CycleSteal, "optXm7Win_11Op", kCycleSteal},
    {SampleRate, "optXm7Win_13Op", kSampleRates}, {DD480Line, "optXm7Win_127Op", kScreenModes},
    {MousePort, "optXm7Win_136Op", kMousePorts},
};

constexpr Valued kOutputModes[] = {{0, u"モノラル"}, {1, u"ステレオ"}, {2, u"ステレオ(反転)"}, {3, u"ステレオ(THG)"}};
constexpr Valued kPortTypes[] = {{0, u"使用しない"},
                                 {1, u"標準JOY I/F(Port1)"},
                                 {2, u"標準JOY I/F(Port2)"},
                                 {3, u"キーボード"},
                                 {4, u"電波新聞社JOY I/F"}};
constexpr int kKeyboardPort = 3;
// The stored value is the position, not the rate.
constexpr Valued kRapidFire[] = {{0, u"なし"},  {1, u"1/秒"}, {2, u"2/秒"}, {3, u"3/秒"},  {4, u"4/秒"},
                                 {5, u"5/秒"},  {6, u"6/秒"}, {7, u"8/秒"}, {8, u"12/秒"}, {9, u"25/秒"}};
constexpr Valued kDirections[] = {{0, u"使用しない"}, {112, u"↑"}, {113, u"↓"}, {114, u"←"},
                                  {115, u"→"},        {116, u"Aボタン"}, {117, u"Bボタン"}};
constexpr const char16_t* kButtonCaptions[kButtons] = {u"↑", u"↓", u"←", u"→", u"センター", u"Aボタン", u"Bボタン"};
// What each button box selects in the direction list when it is filled.
constexpr int kDirectionDefaults[kButtons] = {112, 113, 114, 115, 0, 116, 117};
constexpr const char16_t* kNoKey = u"使用しない";

// The lists with fixed entries.
struct ListRow {
    int element;
    std::span<const Valued> entries;
};
constexpr ListRow kLists[] = {
    {StereoOut, kOutputModes}, {Port1Type, kPortTypes},     {Port1Type + 1, kRapidFire}, {Port1Type + 2, kRapidFire},
    {Port2Type, kPortTypes},   {Port2Type + 1, kRapidFire}, {Port2Type + 2, kRapidFire},
};

// The speed and sound numbers (Xm7Int), by element.
struct NumberRow {
    const char16_t* caption;
    const char16_t* unit;
    // An empty buffer-size box, for example, stores 40, while an empty CPU box stores 1.
    int step, low, high; // the spin button; low is also what an empty box stores
    int cap;             // typing
};
constexpr NumberRow kNumbers[] = {
    {u"メインCPU", u"サイクル/ms", 1, 1, 9999, 9999},
    {u"MMR使用時", u"サイクル/ms", 1, 1, 9999, 9999},
    {u"サブCPU", u"サイクル/ms", 1, 1, 9999, 9999},
    {u"バッファサイズ(&S)", u"ms", 10, 40, 1000, 1000},
    {u"BEEP発振周波数(&Ｆ)", u"Hz", 1, 100, 9999, 9999},
    {u"高速MMR時", u"サイクル/ms", 1, 1, 9999, 9999},
};
// kNumbers is indexed by the Xm7Int element, not by an Xm7Val element, so its row order is fixed
// by the record.
constexpr int kNumberCount = int(std::size(kNumbers));

// "Default": the factory CPU speeds.
constexpr std::pair<int, const char*> kFactorySpeeds[] = {{0, "1799"}, {1, "1565"}, {2, "1998"}, {5, "2016"}};

constexpr const char16_t* kPresetCaptions[fm7keys::kPresetCount] = {u"10&1マップ", u"10&6マップ", u"PC-&98マップ"};

QString text(const char16_t* s) { return QString::fromUtf16(s); }

} // namespace

frmXm7WinOp::frmXm7WinOp(QWidget* parent)
    : OptionDialog({QStringLiteral("frmXm7WinOp"),
                    QStringLiteral("XM7の動作設定"),
                    Family::FM7,
                    {QStringLiteral("全般"), QStringLiteral("ｻｳﾝﾄﾞ"), QStringLiteral("ｷｰﾎﾞｰﾄﾞ"),
                     QStringLiteral("ｼﾞｮｲｽﾃｨｯｸ"), QStringLiteral("ｽｸﾘｰﾝ"), QStringLiteral("ｵﾌﾟｼｮﾝ")},
                    QStringLiteral("OK"),
                    QStringLiteral("更新"),
                    QStringLiteral("ｷｬﾝｾﾙ")},
                   parent),
      KeyName(&fm7keys::InitFm7KeyName()),
      DIKName(&fm7keys::InitDIKName())
{
    buildGeneral();
    buildSound();
    buildKeyboard();
    buildJoystick();
    buildScreen();
    buildOption();
    bindAll();
}

// Sets the opening mode, then reacquires both name tables and marks both ports as unfilled, so the
// next load rebuilds their button lists whatever the previous opening left in them.
void frmXm7WinOp::InitXm7WinOp(u8 mode)
{
    InitMode(mode);
    KeyName = &fm7keys::InitFm7KeyName();
    DIKName = &fm7keys::InitDIKName();
    // JoyListKind is indexed by port number, 1 or 2.
    JoyListKind[1] = JoyListKind[2] = 255;
}

// ---- building -------------------------------------------------------------------

namespace {

template <class Row>
const Row* rowOf(std::span<const Row> rows, int element)
{
    // Linear search that returns the first row for the element, or nullptr when the element has no
    // row in the table.
    for (const Row& r : rows)
        if (r.element == element)
            return &r;
    return nullptr;
}

} // namespace

QCheckBox* frmXm7WinOp::checkBox(int element, QWidget* parent)
{
    const CheckText* c = rowOf<CheckText>(kChecks, element);
    // Asking for a caption-less element is treated as a build error and stops the program.
    if (!c)
        qFatal("frmXm7WinOp: no check box for element %d", element);
    return newCheck(indexed(kCheck, element), text(c->caption), parent);
}

QGroupBox* frmXm7WinOp::optionFrame(const QString& name, const QString& caption, int element, QWidget* parent)
{
    const OptionGroup* g = rowOf<OptionGroup>(kGroups, element);
    if (!g)
        qFatal("frmXm7WinOp: no option group for element %d", element);
    QGroupBox* frame = newFrame(name, caption, parent);
    auto* buttons = new QVBoxLayout(frame);
    // Each button gets the name g->name indexed by its stored value rather than its position,
    // which is how bindAll finds it again from the same table.
    for (const Valued& v : g->buttons)
        buttons->addWidget(newOption(indexed(QLatin1String(g->name), v.value), text(v.caption), frame));
    // The trailing stretch is the last item of the layout; buildSound relies on this when it
    // inserts a widget before it.
    buttons->addStretch(1);
    return frame;
}

QComboBox* frmXm7WinOp::valueList(int element, QWidget* parent)
{
    QComboBox* l = newList(indexed(kList, element), {}, parent);
    // An element without a table row gets an empty list; the joystick button boxes are filled
    // later by SetJoyKeyList or SetJoyDirList.
    if (const ListRow* row = rowOf<ListRow>(kLists, element))
        for (const Valued& v : row->entries)
            l->addItem(text(v.caption), v.value);
    // No entry is shown until a value is loaded.
    l->setCurrentIndex(-1);
    return l;
}

QComboBox* frmXm7WinOp::list(int element) const { return control<QComboBox>(indexed(kList, element)); }

void frmXm7WinOp::numberRow(QGridLayout* grid, int row, int element, QWidget* parent)
{
    // element indexes kNumbers, so it must be below kNumberCount; the box and spin button names
    // use the same index.
    const NumberRow& n = kNumbers[element];
    auto* caption = new QLabel(text(n.caption), parent);
    QLineEdit* box = newNumberBox(indexed(kBox, element), parent);
    caption->setBuddy(box);
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(newUpDown(indexed(kUpDown, element), box, n.low, n.high, n.step, parent), row, 2);
    grid->addWidget(new QLabel(text(n.unit), parent), row, 3);
}

void frmXm7WinOp::buildGeneral()
{
    QWidget* pg = page(General);
    auto* column = new QVBoxLayout(pg);

    auto* top = new QHBoxLayout;
    top->addWidget(optionFrame(QStringLiteral("fraXm7WinMachine"), QStringLiteral("動作機種"), Machine, pg));
    top->addWidget(optionFrame(QStringLiteral("fraXm7WinCycle"), QStringLiteral("動作モード"), CycleSteal, pg));
    column->addLayout(top);

    // The four speeds with "Default" beside them, then the speed switches.
    QGroupBox* speed = newFrame(QStringLiteral("fraXm7WinSpeed"), QStringLiteral("CPU速度"), pg);
    auto* inSpeed = new QVBoxLayout(speed);
    auto* rows = new QGridLayout;
    int r = 0;
    // Rows appear as main CPU, MMR, fast MMR and then sub CPU, so the row number and the Xm7Int
    // index differ for the last two.
    for (int element : {0, 1, 5, 2})
        numberRow(rows, r++, element, speed);
    auto* reset = new QPushButton(QStringLiteral("Default"), speed);
    reset->setObjectName(QStringLiteral("cmdDefault"));
    connect(reset, &QPushButton::clicked, this, [this] { cmdDefault_Click(); });
    // The Default button spans all r rows (four here) in column 4, and column 5 takes the spare
    // width.
    rows->addWidget(reset, 0, 4, r, 1, Qt::AlignCenter);
    rows->setColumnStretch(5, 1);
    inSpeed->addLayout(rows);
    for (int element : {int(TapeFullSpeed), int(TapeFullSpeedMode), 40})
        inSpeed->addWidget(checkBox(element, speed));
    auto* pair = new QHBoxLayout;
    pair->addWidget(checkBox(37, speed));
    pair->addWidget(checkBox(39, speed));
    pair->addStretch(1);
    inSpeed->addLayout(pair);
    column->addWidget(speed);
    column->addStretch(1);

    // Ties the enabled state of the "speed adjustment skipped" box to whether the full-speed tape
    // box is ticked.
    enableWhile(control<QCheckBox>(indexed(kCheck, TapeFullSpeed)),
                {control<QCheckBox>(indexed(kCheck, TapeFullSpeedMode))});
}

void frmXm7WinOp::buildSound()
{
    QWidget* pg = page(Sound);
    auto* columns = new QHBoxLayout(pg);

    QGroupBox* rate = optionFrame(QStringLiteral("fraXm7WinRate"), QStringLiteral("サンプリングレート"), SampleRate, pg);
    auto* inRate = static_cast<QVBoxLayout*>(rate->layout());
    // Inserts the interpolation box just before the stretch that optionFrame left at the end, so
    // it sits directly under the rate buttons.
    inRate->insertWidget(inRate->count() - 1, checkBox(4, rate));
    columns->addWidget(rate);

    auto* right = new QVBoxLayout;
    QGroupBox* buffer = newFrame(QStringLiteral("fraXm7WinBuffer"), QStringLiteral("サウンドバッファ"), pg);
    auto* inBuffer = new QGridLayout(buffer);
    numberRow(inBuffer, 0, 3, buffer);
    auto* modeCaption = new QLabel(QStringLiteral("出力モード(&M)"), buffer);
    QComboBox* mode = valueList(StereoOut, buffer);
    modeCaption->setBuddy(mode);
    inBuffer->addWidget(modeCaption, 1, 0);
    inBuffer->addWidget(mode, 1, 1, 1, 3);
    inBuffer->setColumnStretch(4, 1);
    right->addWidget(buffer);

    QGroupBox* other = newFrame(QStringLiteral("fraXm7WinSoundOther"), QStringLiteral("その他のオプション"), pg);
    auto* inOther = new QVBoxLayout(other);
    auto* beep = new QGridLayout;
    numberRow(beep, 0, 4, other);
    beep->setColumnStretch(4, 1);
    inOther->addLayout(beep);
    for (int element : {6, 42, 41})
        inOther->addWidget(checkBox(element, other));
    right->addWidget(other);
    right->addStretch(1);
    columns->addLayout(right);
}

void frmXm7WinOp::buildKeyboard()
{
    QWidget* pg = page(Keyboard);
    auto* column = new QVBoxLayout(pg);
    QGroupBox* map = newFrame(QStringLiteral("fraXm7WinKeyMap"), QStringLiteral("キーボード マップ"), pg);
    auto* inMap = new QVBoxLayout(map);

    auto* tree = new QTreeWidget(map);
    tree->setObjectName(QStringLiteral("lsvXm7Win_3Op"));
    tree->setColumnCount(5);
    tree->setHeaderLabels({QStringLiteral("No."), QStringLiteral("英　数"), QStringLiteral("か　な"),
                           QStringLiteral("DirectXｷｰID"), QStringLiteral("ｷｰ")});
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setAllColumnsShowFocus(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionsMovable(false);
    // Integer division gives 20, 54, 54 and 86 pixels, 214 in all, which sets the minimum width
    // together with the scroll bar and frame widths.
    const int widths[] = {300 / 15, 820 / 15, 820 / 15, 1300 / 15}; // twips, 15 to a pixel
    int total = 0;
    for (int c = 0; c < 4; ++c) {
        tree->setColumnWidth(c, widths[c]);
        total += widths[c];
    }
    // The working number stays out of sight.
    tree->setColumnHidden(ColNumber, true);
    tree->setMinimumWidth(total + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * tree->frameWidth() + 4);
    tree->setMinimumHeight(220);
    // Every double click goes to the handler, which acts on the current item rather than on the
    // clicked one.
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { lsvXm7Win_3Op_DblClick(); });
    lsvXm7Win_3Op_ = tree;
    inMap->addWidget(tree);

    auto* presets = new QHBoxLayout;
    for (int i = 0; i < fm7keys::kPresetCount; ++i) {
        QPushButton* b = newButton(indexed(QStringLiteral("cmdXm7Win_3Op"), i), text(kPresetCaptions[i]), map);
        // Each button passes its preset index, which cmdXm7Win_3Op_Click checks against
        // kPresetCount.
        connect(b, &QPushButton::clicked, this, [this, i] { cmdXm7Win_3Op_Click(i); });
        presets->addWidget(b);
    }
    presets->addStretch(1);
    inMap->addLayout(presets);
    for (int element : {int(ArrowFor10Key), int(Arrow8Dir), 43})
        inMap->addWidget(checkBox(element, map));
    column->addWidget(map);
    column->addStretch(1);

    // Ties the enabled state of the diagonal-movement box to whether the arrow-keys-as-ten-key box
    // is ticked.
    enableWhile(control<QCheckBox>(indexed(kCheck, ArrowFor10Key)),
                {control<QCheckBox>(indexed(kCheck, Arrow8Dir))});
}

void frmXm7WinOp::buildJoystick()
{
    QWidget* pg = page(Joystick);
    auto* columns = new QHBoxLayout(pg);
    for (int port : {1, 2}) {
        QGroupBox* frame = newFrame(indexed(QStringLiteral("fraXm7WinPort"), port),
                                    port == 1 ? QStringLiteral("ポート１") : QStringLiteral("ポート２"), pg);
        auto* grid = new QGridLayout(frame);
        const int type = portType(port);
        grid->addWidget(new QLabel(QStringLiteral("タイプ"), frame), 0, 0);
        QComboBox* typeList = valueList(type, frame);
        grid->addWidget(typeList, 0, 1, 1, 3);
        // The handler receives the type element (7 or 17), not the new list index, and checks that
        // element itself.
        connect(typeList, &QComboBox::currentIndexChanged, this, [this, type] { cbxXm7Win_1Op_Click(type); });
        for (int k = 0; k < kButtons; ++k) {
            const int element = firstButton(port) + k;
            grid->addWidget(new QLabel(text(kButtonCaptions[k]), frame), k + 1, 0);
            // The button lists start empty; they get entries only when the port's type is loaded
            // or changed.
            grid->addWidget(valueList(element, frame), k + 1, 1, 1, 3);
        }
        grid->addWidget(new QLabel(QStringLiteral("A連"), frame), kButtons + 1, 0);
        grid->addWidget(valueList(type + 1, frame), kButtons + 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("B連"), frame), kButtons + 1, 2);
        grid->addWidget(valueList(type + 2, frame), kButtons + 1, 3);
        grid->setRowStretch(kButtons + 2, 1);
        columns->addWidget(frame);
    }
}

void frmXm7WinOp::buildScreen()
{
    QWidget* pg = page(Screen);
    auto* column = new QVBoxLayout(pg);
    column->addWidget(optionFrame(QStringLiteral("fraXm7WinScreenMode"),
                                  QStringLiteral("優先する画面モード(フルスクリーン時)"), DD480Line, pg));
    QGroupBox* other = newFrame(QStringLiteral("fraXm7WinScreenOther"), QStringLiteral("その他"), pg);
    auto* inOther = new QVBoxLayout(other);
    for (int element : {28, 46, 29, 47})
        inOther->addWidget(checkBox(element, other));
    column->addWidget(other);
    column->addStretch(1);
}

void frmXm7WinOp::buildOption()
{
    QWidget* pg = page(Option);
    auto* column = new QVBoxLayout(pg);
    auto* top = new QHBoxLayout;
    QGroupBox* cards = newFrame(QStringLiteral("fraXm7WinSoundCards"), QStringLiteral("増設音源カード"), pg);
    auto* inCards = new QVBoxLayout(cards);
    for (int element : {48, 30, 31})
        inCards->addWidget(checkBox(element, cards));
    inCards->addStretch(1);
    top->addWidget(cards);
    QGroupBox* mouse =
        optionFrame(QStringLiteral("fraXm7WinMouse"), QStringLiteral("インテリジェントマウス"), MousePort, pg);
    // Inserts the mouse check box at the top of the frame, above the port buttons.
    static_cast<QVBoxLayout*>(mouse->layout())->insertWidget(0, checkBox(35, mouse));
    top->addWidget(mouse);
    column->addLayout(top);
    const std::pair<int, const char16_t*> singles[] = {
        {32, u"ビデオディジタイズカード"}, {33, u"増設RAMカード(768KB)"}, {34, u"BUSY信号遅延"}};
    for (const auto& [element, caption] : singles) {
        QGroupBox* frame = newFrame(indexed(QStringLiteral("fraXm7WinCard"), element), text(caption), pg);
        (new QVBoxLayout(frame))->addWidget(checkBox(element, frame));
        column->addWidget(frame);
    }
    column->addStretch(1);
}

// ---- loading and storing ------------------------------------------------------------

void frmXm7WinOp::bindAll()
{
    // Elements with no control (such as element 26 of port 2's last button, already bound) fall
    // through every branch and get no binding here.
    for (int e = 0; e <= LastElement; ++e) {
        // Check boxes are tested first, so an element with both a check box and another control
        // would be bound only as a check box.
        if (auto* box = findChild<QCheckBox*>(indexed(kCheck, e))) {
            bindCheck(box, val(e));
        } else if (const OptionGroup* g = rowOf<OptionGroup>(kGroups, e)) {
            std::vector<Choice> choices;
            for (const Valued& v : g->buttons)
                choices.push_back({control<QRadioButton>(indexed(QLatin1String(g->name), v.value)), v.value});
            // A stored mouse port 0 shows port 1 (and is stored as 1): the
            // first listed button of a checked pair is the one stored.
            if (e == MousePort)
                choices.push_back({choices.front().button, 0});
            bindOptions(choices, val(e));
        } else if (e == Port1Type || e == Port2Type) {
            // Every opening fills the port's button boxes anew, whatever the
            // last opening left in them: the type list is emptied first, so
            // that selecting the stored type switches the port.
            const int port = e == Port1Type ? 1 : 2;
            // Load-only step with no store part; it runs just before the type list's own binding
            // loads the stored value.
            addStep(
                [this, port, e](const WorkCopy&) {
                    JoyListKind[size_t(port)] = 255;
                    const QSignalBlocker quiet(list(e));
                    list(e)->setCurrentIndex(-1);
                },
                {});
            // Loading the stored type raises currentIndexChanged from the emptied state, which
            // calls cbxXm7Win_1Op_Click and switches the port's button lists.
            bindList(list(e), val(e), ListValue::ItemData);
        } else if (e == firstButton(1) || e == firstButton(2)) {
            const int port = e == firstButton(1) ? 1 : 2;
            // Runs after the type has loaded, so a type that matched no list entry still leaves
            // the buttons with the direction list before their values are loaded.
            addStep([this, port](const WorkCopy&) { fillUnswitchedPort(port); }, {});
            // A code the box has no entry for: the box shows the default it
            // was filled with, and that is what is stored.
            for (int b = e; b < e + kButtons; ++b)
                bindList(list(b), val(b), ListValue::ItemData, -1, Unmatched::ShownFallback);
        } else if (auto* l = findChild<QComboBox*>(indexed(kList, e)); l && rowOf<ListRow>(kLists, e)) {
            // The kLists check keeps the button lists 11 to 16 and 21 to 26 from being bound a
            // second time, since they have combo boxes but no table row.
            bindList(l, val(e), ListValue::ItemData);
        }
    }
    for (int i = 0; i < kNumberCount; ++i) {
        const NumberRow& n = kNumbers[i];
        NumberRule rule;
        rule.cap = n.cap;
        // Four digits cover the highest cap of 9999.
        rule.maxLength = 4;
        rule.empty = n.low;
        rule.invalid = std::nullopt; // pasted text that is no number keeps the value
        bindNumber(control<QLineEdit>(indexed(kBox, i)), field(&EmuOptFMRec::Xm7Int, size_t(i)), rule);
    }
    // Registered after every element, so the key map loads and stores after all other values.
    addStep([this](const WorkCopy& w) { fillKeyMap(w); }, [this](WorkCopy& w) { storeKeyMap(w); });
}

void frmXm7WinOp::cmdDefault_Click()
{
    // Only the box texts change; the values reach the record through the number bindings when the
    // dialog stores.
    for (const auto& [element, speed] : kFactorySpeeds)
        control<QLineEdit>(indexed(kBox, element))->setText(QLatin1String(speed));
}

// ---- the joystick ports --------------------------------------------------------------

void frmXm7WinOp::cbxXm7Win_1Op_Click(int index)
{
    // Any element other than the two port types is ignored.
    if (index != Port1Type && index != Port2Type)
        return;
    const int port = index == Port1Type ? 1 : 2;
    QComboBox* type = list(index);
    // An emptied list, as left by the load step in bindAll, switches nothing and leaves
    // JoyListKind at 255.
    if (type->currentIndex() < 0)
        return;
    u8& kind = JoyListKind[size_t(port)];
    // A keyboard type rebuilds the key lists only when they are not already there, so the boxes
    // keep their selections.
    if (type->currentData().toInt() == kKeyboardPort) {
        if (kind != 1) {
            SetJoyKeyList(port);
            kind = 1;
        }
    } else if (kind == 1 || kind == 255) {
        SetJoyDirList(port);
        kind = 0;
    }
}

void frmXm7WinOp::SetJoyKeyList(int port)
{
    const int first = firstButton(port == 1 ? 1 : 2);
    for (int k = 0; k < kButtons; ++k) {
        QComboBox* box = list(first + k);
        box->clear();
        box->addItem(text(kNoKey), 0);
        // Key codes whose name in the first name table is empty get no entry, so the list can skip
        // codes.
        for (int code = 1; code <= fm7keys::kLastKeyCode; ++code)
            if (!(*KeyName)[0][size_t(code)].isEmpty())
                box->addItem((*KeyName)[0][size_t(code)], code);
        // Each box starts at "使用しない" (value 0) until a stored code is loaded.
        box->setCurrentIndex(0);
    }
}

void frmXm7WinOp::SetJoyDirList(int port)
{
    const int first = firstButton(port == 1 ? 1 : 2);
    for (int k = 0; k < kButtons; ++k) {
        QComboBox* box = list(first + k);
        box->clear();
        for (const Valued& v : kDirections)
            box->addItem(text(v.caption), v.value);
        // Each box starts at its own direction, for example the first box at 112 "↑".
        box->setCurrentIndex(box->findData(kDirectionDefaults[k]));
    }
}

void frmXm7WinOp::fillUnswitchedPort(int port)
{
    // A type that matched no entry switched nothing: such a port gets the
    // direction list, as every type but the keyboard does.
    if (JoyListKind[size_t(port)] == 255) {
        // Type 0 and the two standard interfaces all use directions, so this matches what
        // cbxXm7Win_1Op_Click would have done.
        SetJoyDirList(port);
        JoyListKind[size_t(port)] = 0;
    }
}

// ---- the key map -------------------------------------------------------------------

namespace {

FieldRef keyOf(int code) { return field(&EmuOptFMRec::Xm7Key, size_t(code)); }

// The FM-7 code of a row, by its key "k" + code.
int codeOf(const QTreeWidgetItem* row)
{
    // The code is stored as "k" followed by decimal digits because the visible code text is hex;
    // "k10" gives 10, shown as "0A".
    return row->data(frmXm7WinOp::ColCode, Qt::UserRole).toString().mid(1).toInt();
}

// Text that is no number reads as 0.
int numberOf(const QTreeWidgetItem* row) { return row->text(frmXm7WinOp::ColNumber).toInt(); }

} // namespace

void frmXm7WinOp::setRowNumber(QTreeWidgetItem* row, int number)
{
    row->setText(ColNumber, QString::number(number));
    // A number outside the name table, such as a negative one, shows an empty key name.
    row->setText(ColDikName, number >= 0 && number < int(DIKName->size()) ? (*DIKName)[size_t(number)] : QString());
}

void frmXm7WinOp::fillKeyMap(const WorkCopy& w)
{
    // Clearing first keeps repeated openings from stacking a second set of rows.
    lsvXm7Win_3Op_->clear();
    QList<QTreeWidgetItem*> rows;
    for (int code = 1; code <= fm7keys::kLastKeyCode; ++code) {
        // Codes that are no key get no row, so the row index is not the code.
        if (!fm7keys::isKey(code))
            continue;
        auto* row = new QTreeWidgetItem;
        // Two uppercase hex digits: code 10 shows as "0A" and code 255 as "FF".
        row->setText(ColCode, QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper());
        row->setData(ColCode, Qt::UserRole, QStringLiteral("k%1").arg(code));
        row->setText(ColLegend, (*KeyName)[0][size_t(code)]);
        row->setText(ColKana, (*KeyName)[1][size_t(code)]);
        setRowNumber(row, int(w.integer(keyOf(code))));
        rows << row;
    }
    // Rows are added in one batch after all are built.
    lsvXm7Win_3Op_->addTopLevelItems(rows);
}

void frmXm7WinOp::storeKeyMap(WorkCopy& w) const
{
    for (int i = 0; i < lsvXm7Win_3Op_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lsvXm7Win_3Op_->topLevelItem(i);
        const int code = codeOf(row);
        bool ok = false;
        const int number = row->text(ColNumber).toInt(&ok);
        // A row whose number text does not parse or does not fit the Xm7Key field leaves that
        // code's stored value as it was.
        if (fm7keys::isKey(code) && ok && keyOf(code).fits(qint64(number)))
            w.setInteger(keyOf(code), number);
    }
}

void frmXm7WinOp::cmdXm7Win_3Op_Click(int index)
{
    // An index outside the presets does nothing.
    if (index < 0 || index >= fm7keys::kPresetCount)
        return;
    const fm7keys::KeyMap& map = fm7keys::PresetMap(fm7keys::Preset(index));
    for (int i = 0; i < lsvXm7Win_3Op_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lsvXm7Win_3Op_->topLevelItem(i);
        // The preset map is indexed by FM-7 code, taken from each row's stored key rather than its
        // position.
        setRowNumber(row, map[size_t(codeOf(row))]);
    }
}

void frmXm7WinOp::SetDIKNo(const QString& keyNo, const QString& dikNo)
{
    // Holds the answer that lsvXm7Win_3Op_DblClick compares after the chooser closes; both strings
    // are cleared before each chooser opens.
    RetKeyNo = keyNo;
    RetDIKNo = dikNo;
}

void frmXm7WinOp::lsvXm7Win_3Op_DblClick()
{
    QTreeWidgetItem* row = lsvXm7Win_3Op_->currentItem();
    // Acts only on a current item that is also selected.
    if (!row || !row->isSelected())
        return;
    const QString keyNo = row->text(ColCode);

    // Only an answer given in this opening, by OK, for this row counts.
    RetKeyNo.clear();
    RetDIKNo.clear();
    frmXm7WinOp2 choose(this);
    choose.InitLoad(keyNo, row->text(ColNumber), *DIKName);
    // A cancelled chooser, or an answer for another key code, leaves the row as it was.
    if (choose.exec() != QDialog::Accepted || RetKeyNo != keyNo)
        return;
    bool ok = false;
    const int number = RetDIKNo.toInt(&ok);
    // The number must name an entry of the name table other than 0; with a table of 256 names, 1
    // to 255 are accepted.
    if (!ok || number < 1 || number >= int(DIKName->size()))
        return;

    // The key the row already has: nothing changes (not even other rows
    // that hold the same key in a map made elsewhere).
    if (number == numberOf(row))
        return;
    // The PC key types this FM-7 key and no other.
    for (int i = 0; i < lsvXm7Win_3Op_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = lsvXm7Win_3Op_->topLevelItem(i);
        // Every other row holding the same number is set to 0, so the chosen PC key ends up on
        // this row alone.
        if (other != row && numberOf(other) == number)
            setRowNumber(other, 0);
    }
    setRowNumber(row, number);
}

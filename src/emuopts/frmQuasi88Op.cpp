/*
 * Builds the six-page QUASI88 options dialog and binds each of its controls to a field of an
 * EmuOpt88Rec. The build functions register every control that stands for a byte of Q88Val in
 * slots_, indexed by slot number, through check, options, list, slotBox and slider, which record
 * the control's kind. numberField places the boxes of Q88Int, Q88Sng and Q88Long, which
 * kNumberFields describes. bindAll must run after all six pages are built: it binds slots 0 to 57
 * by kind, then adds a step that copies the DIP switch bytes to and from Q88DipSw_, then binds the
 * number boxes in table order. The button handlers write default values and mark each changed
 * control with markChosen.
 */
#include "emuopts/frmQuasi88Op.h"
#include "platform/qt/formcontrols.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

using namespace emuopts;

namespace {

// Page indexes passed to page(), in the same order as the six tab captions the constructor gives
// to OptionDialog.
enum Page { Reset, Cpu, Screen, Sound, Keys, Mouse };

// Slots with a rule or a label of their own.
enum Q88Slot {
    // Each value is both an index into slots_ and into Q88Val; slots without a name here appear as
    // plain numbers in the build functions.
    kBasicMode = 0,
    kClock = 1,
    kBoards = 5,
    kRomVersion = 7,
    kFrameSkip = 24,
    kSoundBoard = 34,
    kFmEngine = 35,
    kSampleRate = 36,
    kBufferSize = 37,
    kBufferCount = 38,
    kVolume = 39,
    // bindAll's slot loop runs up to and including this value.
    kLastSlot = 57, // 58 and 59 have no control
};

// ---- captions ----------------------------------------------------------------

// The width of a text in half-width cells (a full-width character takes two).
int cells(const QString& s)
{
    // Code units below 0x80 and those from U+FF61 to U+FF9F count one cell; every other UTF-16
    // unit counts two, so "Aあ" gives 3 and each half of a surrogate pair adds 2.
    int n = 0;
    for (QChar c : s)
        n += (c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F)) ? 1 : 2;
    return n;
}

// The captions of one group of controls whose parts stand in columns: each
// part that another follows is padded with full-width blanks (at least one)
// to the column where the next parts of all captions begin.
QStringList lined(const std::vector<QStringList>& rows, const QString& lead = {})
{
    // out starts with one copy of lead per row, so a row with no parts still yields a caption;
    // columns is the part count of the longest row, and an empty rows vector returns an empty
    // list.
    QStringList out;
    size_t columns = 0;
    for (const QStringList& r : rows) {
        out << lead;
        columns = std::max(columns, size_t(r.size()));
    }
    // Part j is appended to every row that has it; only rows that go on past part j are padded, so
    // the last part of each row is never followed by blanks.
    for (size_t j = 0; j < columns; ++j) {
        int column = 0;
        // The target column is the widest prefix plus part j among rows with a further part, plus
        // two cells for the one full-width blank. Example with an empty lead and rows {"ab","(x)"}
        // and {"abcd","(y)"}: widths are 2 and 4, so column is 6.
        for (size_t i = 0; i < rows.size(); ++i)
            if (size_t(rows[i].size()) > j + 1)
                column = std::max(column, cells(out[qsizetype(i)] + rows[i][qsizetype(j)]) + 2);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (size_t(rows[i].size()) <= j)
                continue;
            QString& c = out[qsizetype(i)];
            c += rows[i][qsizetype(j)];
            // Padding adds U+3000, two cells at a time: in the example "ab" grows 2, 4, 6 and
            // "abcd" grows 4, 6. A caption whose width has the other parity from column ends one
            // cell past it, for example 3, 5, 7 when column is 6.
            if (size_t(rows[i].size()) > j + 1)
                while (cells(c) < column)
                    c += QChar(0x3000);
        }
    }
    return out;
}

// Turns null-terminated UTF-16 literals into a QStringList, keeping their order.
QStringList texts(std::initializer_list<const char16_t*> items)
{
    QStringList out;
    for (const char16_t* t : items)
        out << QString::fromUtf16(t);
    return out;
}

const QStringList& basicModes()
{
    // Static, so it is built once; the same list gives both the BASIC mode buttons and the texts
    // that follow() copies into the mode line.
    static const QStringList modes = texts({u"N", u"N88 V1S", u"N88 V1H", u"N88 V2"});
    return modes;
}

const QStringList& clocks()
{
    static const QStringList c = texts({u"4MHz", u"8MHz"});
    return c;
}

const QStringList& frameSkips()
{
    // Each item starts with its skip count in two characters, which frameSkipOf and the label in
    // buildScreen read; the rate is 60 divided by that count, for example 4 gives 15 fps.
    static const QStringList items =
        texts({u"1  - 60 fps", u"2  - 30 fps", u"3  - 20 fps", u"4  - 15 fps", u"5  - 12 fps", u"6  - 10 fps",
               u"10 -  6 fps", u"12 -  5 fps", u"15 -  4 fps", u"20 -  3 fps", u"30 -  2 fps", u"60 -  1 fps"});
    return items;
}

// Position 0 is the key's own function; the others name the function that
// QUASI88 puts on the key (the item's first word).
const QStringList& functionKeys()
{
    // 27 items, positions 0 to 26; the same list fills each of the five f-key lists in buildKeys.
    static const QStringList items = texts({
        u"default     ： 標準（ファンクションキー）",
        u"FRATE-UP    ： フレームレート 上げる",
        u"FRATE-DOWN  ： フレームレート 下げる",
        u"VOLUME-UP   ： 音量 上げる（対応時のみ）",
        u"VOLUME-DOWN ： 音量 下げる（対応時のみ）",
        u"PAUSE       ： 一時停止",
        u"RESIZE      ： 画面サイズ変更",
        u"NOWAIT      ： ウエイトなし",
        u"SPEED-UP    ： 速度 上げる",
        u"SPEED-DOWN  ： 速度 下げる",
        u"MOUSE-HIDE  ： マウスを隠す",
        u"DGA         ： フルスクリーン切替（対応時のみ）",
        u"SNAPSHOT    ： スクリーンスナップショット",
        u"SUSPEND     ： サスペンド",
        u"IMAGE-NEXT1 ： Drive1: 次イメージ",
        u"IMAGE-PREV1 ： Drive1: 前イメージ",
        u"IMAGE-NEXT2 ： Drive2: 次イメージ",
        u"IMAGE-PREV2 ： Drive2: 前イメージ",
        u"NUMLOCK     ： ソフトウェア NUM Lock",
        u"RESET       ： リセット スイッチ",
        u"KANA        ： カナ キー",
        u"ROMAJI      ： カナ（ローマ字入力）キー",
        u"CAPS        ： CAPS キー",
        u"KETTEI      ： 決定 キー",
        u"HENKAN      ： 変換 キー",
        u"ZENKAKU     ： 全角 キー",
        u"PC          ： PC キー",
    });
    return items;
}

// The frame-skip number an item begins with (its first two characters).
std::optional<int> frameSkipOf(const QString& item)
{
    bool ok = false;
    // Only the first two characters are read, trimmed: "1  - 60 fps" gives 1 and "10 -  6 fps"
    // gives 10; text that does not parse, empty text included, gives nullopt.
    const int n = item.left(2).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// ---- the number fields of Q88Int, Q88Sng and Q88Long --------------------------

enum class Store { AsIs, Width, Height, AtLeast8000 };
// Which record array a table row writes to; fieldOf turns it into Q88Int, Q88Sng or Q88Long at
// that row's index.
enum class Array { Int, Sng, Long };

// One row of kNumberFields. box and index give the object name through nameOf; upDown, udnMin,
// udnMax and step are used by numberField when it places the box; cap, maxLength, fallback, low,
// high and rule go into ruleOf.
struct NumberField {
    const char* box;
    int index;
    Array array;
    const char* upDown; // nullptr: none
    // Used only when upDown is set; rows without an up-down leave these at zero.
    int udnMin, udnMax, step;
    int maxLength;
    double cap;        // typing
    double fallback;   // empty, not a number, outside [low, high]
    double low, high;
    Store rule;
};
// Rows that give -kAny and kAny for low and high pass NumberRule::kNone as both bounds. For
// example, the first row binds Q88Int(0) to box txtQ88_3Op(0) with an up-down from 0 to 9999 in
// steps of 1, four characters at most and 6 for empty or invalid text.
constexpr double kAny = NumberRule::kNone;
// In load and store order.
constexpr NumberField kNumberFields[] = {
    {"txtQ88_3Op", 0, Array::Int, "udnQ88_3Op", 0, 9999, 1, 4, 9999, 6, -kAny, kAny, Store::AsIs},
    {"txtQ88_3Op", 1, Array::Int, "udnQ88_3Op", 0, 9999, 100, 4, 9999, 0, -kAny, kAny, Store::AsIs},
    {"txtQ88_3Op", 2, Array::Int, "udnQ88_3Op", 320, 5120, 8, 4, 5120, 640, -kAny, kAny, Store::Width},
    {"txtQ88_3Op", 3, Array::Int, "udnQ88_2Op", 240, 3840, 2, 4, 3840, 400, -kAny, kAny, Store::Height},
    {"txtQ88_4Op", 0, Array::Sng, nullptr, 0, 0, 0, 8, 100, 3.9936, 1.0, 100.0, Store::AsIs},
    {"txtQ88_4Op", 1, Array::Sng, nullptr, 0, 0, 0, 8, 100, 3.9936, 1.0, 100.0, Store::AsIs},
    {"txtQ88_4Op", 2, Array::Sng, nullptr, 0, 0, 0, 5, 240, 55.4, 10.0, 240.0, Store::AsIs},
    {"txtQ88_4Op", 3, Array::Sng, nullptr, 0, 0, 0, 5, 240, 55.4, 10.0, 240.0, Store::AsIs},
    {"txtQ88_5Op", 0, Array::Long, "udnQ88_5Op", 8000, 48000, 100, 5, 48000, 22050, -kAny, kAny, Store::AtLeast8000},
};

QString nameOf(const NumberField& n)
{
    // Names passed to numberField, such as "txtQ88_3Op(0)", must equal what this returns, or the
    // lookup in ::numberField ends the program.
    return IndexedName(QLatin1String(n.box), n.index);
}

FieldRef fieldOf(const NumberField& n)
{
    // Any array other than Int and Sng, that is Long, falls to the default branch.
    switch (n.array) {
    case Array::Int:
        return field(&EmuOpt88Rec::Q88Int, size_t(n.index));
    case Array::Sng:
        return field(&EmuOpt88Rec::Q88Sng, size_t(n.index));
    default:
        return field(&EmuOpt88Rec::Q88Long, size_t(n.index));
    }
}

NumberRule ruleOf(const NumberField& n)
{
    NumberRule r;
    r.cap = n.cap;
    // Only Q88Sng rows accept a decimal point; empty and invalid text both take the row's
    // fallback.
    r.decimalPoint = n.array == Array::Sng;
    r.maxLength = n.maxLength;
    r.empty = r.invalid = n.fallback;
    r.low = n.low;
    r.high = n.high;
    switch (n.rule) {
    case Store::Width: // at least 320, a multiple of 8 (the next lower one)
        // 645 becomes 645 - 5 = 640, 1000 stays 1000, and 300 becomes 320.
        r.adjust = [](double v) { return v < 320 ? 320 : v - std::fmod(v, 8); };
        break;
    case Store::Height: // at least 200, even (one less when odd)
        // 481 becomes 480, 400 stays 400, and 150 becomes 200.
        r.adjust = [](double v) { return v < 200 ? 200 : v - std::fmod(v, 2); };
        break;
    case Store::AtLeast8000:
        // 5000 becomes 8000; 22050 is kept.
        r.adjust = [](double v) { return std::max(v, 8000.0); };
        break;
    case Store::AsIs:
        break;
    }
    return r;
}

const NumberField& numberField(const QString& name)
{
    // A linear search of the table; a name that matches no row stops the program with qFatal, so a
    // misspelt name fails while the dialog is built.
    for (const NumberField& n : kNumberFields)
        if (nameOf(n) == name)
            return n;
    qFatal("frmQuasi88Op: no number field %s", qPrintable(name));
}

// ---- layout helpers --------------------------------------------------------------

QGroupBox* frame(const QString& caption, QWidget* parent)
{
    return new QGroupBox(caption, parent);
}

QLabel* label(const QString& text, QWidget* parent)
{
    // Unlike the newLabel calls, takes no object name; it is used for fixed captions that no code
    // changes later.
    return new QLabel(text, parent);
}

} // namespace

frmQuasi88Op::frmQuasi88Op(QWidget* parent)
    : OptionDialog({QStringLiteral("frmQuasi88Op"),
                    QStringLiteral("QUASI88設定"),
                    Family::PC88,
                    {QStringLiteral("リセット"), QStringLiteral("CPU"), QStringLiteral("画面"), QStringLiteral("音・音量"),
                     QStringLiteral("キー"), QStringLiteral("マウス")},
                    QStringLiteral("OK"),
                    QStringLiteral("更新"),
                    QStringLiteral("ｷｬﾝｾﾙ")},
                   parent)
{
    // bindAll has to come last: it reads every slot from 0 to 57 and stops the program on any
    // whose kind is still Kind::None.
    buildReset();
    buildCpu();
    buildScreen();
    buildSound();
    buildKeys();
    buildMouse();
    bindAll();
}

// ---- controls of the slots ---------------------------------------------------------

QCheckBox* frmQuasi88Op::check(int slot, const QString& caption, QWidget* parent)
{
    // Records the box and its kind so that bindAll can bind it to Q88Val at this slot.
    QCheckBox* box = newCheck(indexed(QStringLiteral("chkQ88_1Op"), slot), caption, parent);
    slots_[size_t(slot)].kind = Kind::Check;
    slots_[size_t(slot)].control = box;
    return box;
}

void frmQuasi88Op::options(int slot, const QStringList& captions, QWidget* parent, QLayout* layout)
{
    Slot& s = slots_[size_t(slot)];
    s.kind = Kind::Options;
    // The name embeds the slot, so slot 15 gives "optQ88_115Op", indexed by button. Each Choice
    // pairs a button with its position i. No control is stored for an options slot; bindAll uses
    // only its choices.
    const QString name = QStringLiteral("optQ88_1%1Op").arg(slot);
    for (int i = 0; i < captions.size(); ++i) {
        QRadioButton* b = newOption(indexed(name, i), captions[i], parent);
        s.choices.push_back({b, i});
        layout->addWidget(b);
    }
}

QComboBox* frmQuasi88Op::list(int slot, const QStringList& items, QWidget* parent, Kind kind)
{
    // Callers that pass no kind get the header's default; buildScreen passes Kind::FrameSkip.
    QComboBox* l = newList(indexed(QStringLiteral("cbxQ88_1Op"), slot), items, parent);
    slots_[size_t(slot)].kind = kind;
    slots_[size_t(slot)].control = l;
    return l;
}

QLineEdit* frmQuasi88Op::slotBox(int slot, const NumberRule& rule, QWidget* parent)
{
    // The rule is stored in the slot because bindAll reads it from there when it binds the box;
    // table-driven boxes take theirs from ruleOf instead.
    QLineEdit* box = newNumberBox(indexed(QStringLiteral("txtQ88_1Op"), slot), parent);
    Slot& s = slots_[size_t(slot)];
    s.kind = Kind::Number;
    s.control = box;
    s.rule = rule;
    return box;
}

QSlider* frmQuasi88Op::slider(int slot, int max, int largeStep, QLabel* valueLabel, QWidget* parent)
{
    // The range is 0 to max with single steps of 1 and page steps of largeStep; the sixth argument
    // is max / 10, which is 3 for the volume's 32, 10 for 100 and 20 for 200.
    QSlider* s = newSlider(indexed(QStringLiteral("sldQ88_1Op"), slot), 0, max, 1, largeStep, max / 10, parent);
    slots_[size_t(slot)].kind = Kind::Slider;
    slots_[size_t(slot)].control = s;
    // The value label is kept so that bindAll can hand it to bindSlider together with the slider.
    slots_[size_t(slot)].label = valueLabel;
    return s;
}

QLineEdit* frmQuasi88Op::numberField(const QString& name, QGridLayout* grid, int row, int column)
{
    // Uses the table row only for the up-down; the number rule is applied later, in bindAll,
    // through ruleOf.
    const NumberField& n = ::numberField(name);
    QWidget* parent = grid->parentWidget();
    QLineEdit* box = newNumberBox(name, parent);
    grid->addWidget(box, row, column);
    // The up-down always takes the cell to the right of the box, which is why the frames in
    // buildCpu keep column 2 free.
    if (n.upDown)
        grid->addWidget(newUpDown(indexed(QLatin1String(n.upDown), n.index), box, n.udnMin, n.udnMax, n.step, parent),
                        row, column + 1);
    return box;
}

// ---- page 1: リセット ------------------------------------------------------------------

void frmQuasi88Op::buildReset()
{
    QWidget* pg = page(Reset);
    auto* grid = new QGridLayout(pg);

    QGroupBox* basic = frame(QStringLiteral("BASIC モード"), pg);
    // Slot 0: one button for each BASIC mode, at positions 0 to 3.
    options(kBasicMode, basicModes(), basic, new QVBoxLayout(basic));
    grid->addWidget(basic, 0, 0);

    auto* column = new QVBoxLayout;
    QGroupBox* clock = frame(QStringLiteral("CPU クロック"), pg);
    options(kClock, clocks(), clock, new QVBoxLayout(clock));
    column->addWidget(clock);
    QGroupBox* io = frame(QStringLiteral("入出力"), pg);
    auto* ioColumn = new QVBoxLayout(io);
    // Printer and serial output are shown but not offered.
    for (auto [slot, caption] : {std::pair{2, u"プリンタ使用"}, {3, u"シリアル出力"}}) {
        QCheckBox* box = check(slot, QString::fromUtf16(caption), io);
        box->setEnabled(false);
        ioColumn->addWidget(box);
    }
    column->addWidget(io);
    grid->addLayout(column, 0, 1);

    QGroupBox* ram = frame(QStringLiteral("拡張RAMボード設定"), pg);
    auto* ramGrid = new QGridLayout(ram);
    ramGrid->addWidget(check(4, QStringLiteral("拡張RAMを使用する"), ram), 0, 0, 1, 4);
    ramGrid->addWidget(newLabel(indexed(QStringLiteral("lblQ88_1Op"), 4), QStringLiteral("ボード枚数"), ram), 1, 0);
    // Empty or invalid text becomes 1; the box is read-only, so its value comes only from the
    // up-down, which runs from 0 to 8.
    NumberRule boards;
    boards.maxLength = 3;
    boards.empty = boards.invalid = 1;
    QLineEdit* boardBox = slotBox(kBoards, boards, ram);
    boardBox->setReadOnly(true); // changed through its up-down only
    ramGrid->addWidget(boardBox, 1, 1);
    ramGrid->addWidget(newUpDown(indexed(QStringLiteral("udnQ88_1Op"), kBoards), boardBox, 0, 8, 1, ram), 1, 2);
    QLabel* ramSize = newLabel(indexed(QStringLiteral("lblQ88_1Op"), kBoards), QString(), ram);
    ramGrid->addWidget(ramSize, 1, 3);
    ramGrid->setColumnStretch(4, 1);
    // The memory of the boards, 128 KB each.
    connect(boardBox, &QLineEdit::textChanged, this, [ramSize](const QString& text) {
        bool ok = false;
        const qint64 n = text.trimmed().toLongLong(&ok);
        ramSize->setText(ok ? QString::number(n * 128) + QStringLiteral(" KB") : QString());
    });
    grid->addWidget(ram, 1, 0);

    QGroupBox* rom = frame(QStringLiteral("ROM バージョン・ROM設定"), pg);
    auto* romGrid = new QGridLayout(rom);
    romGrid->addWidget(check(6, QStringLiteral("ROMバージョンを強制指定"), rom), 0, 0);
    QStringList versions;
    // U+FF10 to U+FF19 are consecutive, so this gives the ten digits ０ to ９ as positions 0 to 9 of
    // slot 7.
    for (char16_t d = u'０'; d <= u'９'; ++d)
        versions << QString(QChar(d));
    QComboBox* version = list(kRomVersion, versions, rom);
    romGrid->addWidget(version, 0, 1);
    romGrid->addWidget(check(8, QStringLiteral("辞書ROM使用"), rom), 1, 0, 1, 2);
    grid->addWidget(rom, 1, 1);

    QGroupBox* start = frame(QStringLiteral("QUASI88起動設定"), pg);
    auto* startColumn = new QVBoxLayout(start);
    // Slots 9 to 14, one for each of the six captions below.
    int slot = 9;
    for (const char16_t* caption : {u"起動時にタイトルロゴを表示しない", u"メニューを英語表記にする（English）",
                                    u"ウエイト調整中sleep （CPU非占有）", u"マウス中クリックでメニュー移行",
                                    u"メニューモード起動", u"内蔵時計を1985/1/1 00:00:00で固定"})
        startColumn->addWidget(check(slot++, QString::fromUtf16(caption), start));
    grid->addWidget(start, 2, 0, 1, 2);

    auto* dip = new QPushButton(QStringLiteral("ディップスイッチ設定"), pg);
    dip->setObjectName(QStringLiteral("cmdQ88_2Op"));
    // Opens the DIP switch sub-dialog; see cmdQ88_2Op_Click.
    connect(dip, &QPushButton::clicked, this, [this] { cmdQ88_2Op_Click(); });
    grid->addWidget(dip, 3, 0, Qt::AlignLeft);

    // The machine the options make, in one line.
    auto* modeLine = new QGroupBox(pg);
    auto* line = new QHBoxLayout(modeLine);
    struct Piece {
        const char* fixedName;
        const char16_t* fixedText;
        const char* liveName;
    };
    // The three live labels in order: BASIC mode, clock and ROM version; their names end in (0),
    // (1) and (7), after the slots they follow.
    std::array<QLabel*, 3> live{};
    int k = 0;
    for (const Piece& p : {Piece{"lblQ88_1(0)", u"現在のモード　　→", "lblQ88_1Op(0)"},
                           Piece{"lblQ88_1(1)", u"/", "lblQ88_1Op(1)"},
                           Piece{"lblQ88_1(2)", u"/    ROM ver", "lblQ88_1Op(7)"}}) {
        line->addWidget(newLabel(QLatin1String(p.fixedName), QString::fromUtf16(p.fixedText), modeLine));
        live[size_t(k)] = newLabel(QLatin1String(p.liveName), QString(), modeLine);
        line->addWidget(live[size_t(k++)]);
    }
    line->addStretch(1);
    grid->addWidget(modeLine, 3, 1);
    grid->setRowStretch(4, 1);

    // The caption of the selected button; none selected, nothing.
    const auto follow = [this](int slot, QLabel* to, const QStringList& names) {
        const std::vector<Choice>& choices = slots_[size_t(slot)].choices;
        for (const Choice& c : choices)
            connect(c.button, &QRadioButton::toggled, this, [to, names, choices] {
                to->clear();
                for (size_t i = 0; i < choices.size(); ++i)
                    if (choices[i].button->isChecked())
                        to->setText(names[qsizetype(i)]);
            });
    };
    follow(kBasicMode, live[0], basicModes());
    follow(kClock, live[1], clocks());
    // The position becomes a version, for example position 3 shows "1.3"; an index of -1 (no item)
    // clears the label.
    connect(version, &QComboBox::currentIndexChanged, this,
            [rom = live[2]](int i) { rom->setText(i < 0 ? QString() : QStringLiteral("1.%1").arg(i)); });
}

// ---- page 2: CPU --------------------------------------------------------------------

void frmQuasi88Op::buildCpu()
{
    QWidget* pg = page(Cpu);
    auto* column = new QVBoxLayout(pg);

    QGroupBox* sub = frame(QStringLiteral("SUB-CPU駆動 ＜変更時はリセットを推奨＞　（-cpu）"), pg);
    // Each row has three parts, the number, the text and "（-cpu n）"; lined aligns them so the
    // first two parts line up down the four buttons of slot 15.
    std::vector<QStringList> drive;
    int index = 0;
    for (const char16_t* text : {u"フラグチェック時に切り替え", u"PIOアクセスから一定期間、交互処理",
                                 u"同サイクル処理毎に切り替え", u"同サイクル処理毎と、連続送受信時に切り替え"}) {
        drive.push_back({QString::number(index), QString::fromUtf16(text), QStringLiteral("（-cpu %1）").arg(index)});
        ++index;
    }
    options(15, lined(drive), sub, new QVBoxLayout(sub));
    column->addWidget(sub);

    // A frame of number boxes: its switches on top, then rows of a caption,
    // a box (with its up-down), its unit and its buttons, then a hint.
    const auto button = [this](const QString& name, const QString& caption, QWidget* parent,
                               std::function<void()> action) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, std::move(action));
        return b;
    };
    struct Row {
        QString caption, box, unit;
        std::vector<std::tuple<QString, QString, std::function<void()>>> buttons;
    };
    // Grid columns: caption 0, box 1, up-down 2, unit 3, buttons from 4; switches and hint span 7
    // columns and column 7 takes the stretch.
    const auto numbers = [&](const QString& caption, const std::vector<std::pair<int, QString>>& switches,
                             const std::vector<Row>& rows, const QString& hint) {
        QGroupBox* box = frame(caption, pg);
        auto* grid = new QGridLayout(box);
        int r = 0;
        for (const auto& [slot, text] : switches)
            grid->addWidget(check(slot, text, box), r++, 0, 1, 7);
        for (const Row& row : rows) {
            if (!row.caption.isEmpty())
                grid->addWidget(label(row.caption, box), r, 0);
            numberField(row.box, grid, r, 1);
            if (!row.unit.isEmpty())
                grid->addWidget(label(row.unit, box), r, 3);
            int column = 4;
            for (const auto& [name, text, action] : row.buttons)
                grid->addWidget(button(name, text, box, action), r, column++);
            ++r;
        }
        if (!hint.isEmpty())
            grid->addWidget(label(hint, box), r, 0, 1, 7);
        grid->setColumnStretch(7, 1);
        column->addWidget(box);
    };
    // Returns a closure that the button calls later; box and text are captured by value so they
    // outlive this function.
    const auto setText = [this](const QString& box, const QString& text) {
        return [this, box, text] { setDefaultText(box, text); };
    };

    // The default button writes 6 and 0, the same values that kNumberFields uses as fallbacks for
    // Q88Int(0) and Q88Int(1).
    numbers(QStringLiteral("CPU負荷"), {{16, QStringLiteral("CPU負荷有効")}},
            {{QStringLiteral("SUB-CPU負荷"),
              QStringLiteral("txtQ88_3Op(0)"),
              {},
              {{QStringLiteral("cmdQ88_3Op(0)"), QStringLiteral("default"),
                [this] {
                    setDefaultText(QStringLiteral("txtQ88_3Op(0)"), QStringLiteral("6"));
                    setDefaultText(QStringLiteral("txtQ88_3Op(1)"), QStringLiteral("0"));
                }}}},
             {QStringLiteral("正CPUウエイト"), QStringLiteral("txtQ88_3Op(1)"), {}, {}}},
            {});
    // The two buttons write 3.9936 and 7.9872, which is twice 3.9936; 3.9936 is also the table
    // fallback for Q88Sng(0).
    numbers(QStringLiteral("CPU クロック　（-clock）"), {{17, QStringLiteral("CPUクロック設定を有効にする")}},
            {{{},
              QStringLiteral("txtQ88_4Op(0)"),
              QStringLiteral(" [MHz]"),
              {{QStringLiteral("cmdQ88_40Op(0)"), QStringLiteral("4MHzに設定"),
                setText(QStringLiteral("txtQ88_4Op(0)"), QStringLiteral("3.9936"))},
               {QStringLiteral("cmdQ88_40Op(1)"), QStringLiteral("8MHzに設定"),
                setText(QStringLiteral("txtQ88_4Op(0)"), QStringLiteral("7.9872"))}}}},
            QStringLiteral("（範囲は　0.1～100.0　、変更は直ちに反映されます）"));
    // The sound clock takes the CPU clock box's text, whatever it holds.
    numbers(QStringLiteral("サウンドクロック・VSYNC　（-soundclock ,  -vsync）"),
            {{18, QStringLiteral("サウンドクロックとVSYNC設定を有効にする")}},
            {{QStringLiteral("サウンドクロック"),
              QStringLiteral("txtQ88_4Op(1)"),
              QStringLiteral(" [MHz]"),
              {{QStringLiteral("cmdQ88_4Op(1)"), QStringLiteral("CPU同期"),
                [this] {
                    // Goes through setDefaultText, so the copied text is marked chosen just as the
                    // default buttons' texts are.
                    setDefaultText(QStringLiteral("txtQ88_4Op(1)"), boxText(QStringLiteral("txtQ88_4Op(0)")));
                }}}},
             {QStringLiteral("VSYNC用の周期"),
              QStringLiteral("txtQ88_4Op(2)"),
              QStringLiteral(" [Hz]"),
              {{QStringLiteral("cmdQ88_4Op(2)"), QStringLiteral("default"),
                setText(QStringLiteral("txtQ88_4Op(2)"), QStringLiteral("55.4"))}}}},
            {});
    // Slot 19 turns off waiting and slot 20 makes the frequency below take effect.
    numbers(QStringLiteral("ウエイト　（-waitfreq ,  -nowait）"),
            {{19, QStringLiteral("ウエイトなしにする")}, {20, QStringLiteral("ウエイト用周期設定を有効にする")}},
            {{QStringLiteral("ウエイト用の周期"),
              QStringLiteral("txtQ88_4Op(3)"),
              QStringLiteral(" [Hz]"),
              {{QStringLiteral("cmdQ88_4Op(3)"), QStringLiteral("default"),
                setText(QStringLiteral("txtQ88_4Op(3)"), QStringLiteral("55.4"))}}}},
            QStringLiteral("（範囲は　10～240　、変更は直ちに反映されます）"));

    // Slots 21 to 23, one for each caption.
    int slot = 21;
    for (const char16_t* caption :
         {u"FDCウエイトありにする　（-fdc_wait）", u"ディスクの疑似入替有効　（-exhange）", u"高速BASIC処理　有効　（-hsbasic）"})
        column->addWidget(check(slot++, QString::fromUtf16(caption), pg));
    column->addStretch(1);
}

// ---- page 3: 画面 ---------------------------------------------------------------------

void frmQuasi88Op::buildScreen()
{
    QWidget* pg = page(Screen);
    auto* column = new QVBoxLayout(pg);

    QGroupBox* rate = frame(QStringLiteral("フレームレート"), pg);
    auto* rateGrid = new QGridLayout(rate);
    // Kind::FrameSkip makes bindAll bind this list by the number each item begins with rather than
    // by its position.
    QComboBox* skip = list(kFrameSkip, frameSkips(), rate, Kind::FrameSkip);
    rateGrid->addWidget(skip, 0, 0);
    rateGrid->addWidget(newLabel(QStringLiteral("Label48"), QStringLiteral("（-frameskip"), rate), 0, 1);
    QLabel* skipLabel = newLabel(indexed(QStringLiteral("lblQ88_1Op"), kFrameSkip), QStringLiteral(" )"), rate);
    rateGrid->addWidget(skipLabel, 0, 2);
    rateGrid->addWidget(check(25, QStringLiteral("オートフレームスキップを有効にする　（-autoskip）"), rate), 1, 0, 1, 4);
    rateGrid->setColumnStretch(3, 1);
    connect(skip, &QComboBox::currentIndexChanged, this, [skip, skipLabel](int i) {
        // The label repeats the skip count: "10 -  6 fps" shows "10 )" and no selection shows "
        // )".
        const std::optional<int> n = i < 0 ? std::nullopt : frameSkipOf(skip->itemText(i));
        skipLabel->setText((n ? QString::number(*n) : QString()) + QStringLiteral(" )"));
    });
    column->addWidget(rate);

    QGroupBox* size = frame(QStringLiteral("画面サイズ指定"), pg);
    auto* sizeGrid = new QGridLayout(size);
    // Slots 26 and 27.
    sizeGrid->addWidget(check(26, QStringLiteral("画面サイズを指定する"), size), 0, 0, 1, 3);
    sizeGrid->addWidget(check(27, QStringLiteral("全画面時640x480とする"), size), 0, 3, 1, 3);
    sizeGrid->addWidget(label(QStringLiteral("X (-width):"), size), 1, 0);
    // Width and height boxes, each with its up-down from kNumberFields; their stored values pass
    // through the Width and Height adjustments in ruleOf.
    numberField(QStringLiteral("txtQ88_3Op(2)"), sizeGrid, 1, 1);
    sizeGrid->addWidget(label(QStringLiteral("Y (-height):"), size), 1, 3);
    numberField(QStringLiteral("txtQ88_3Op(3)"), sizeGrid, 1, 4);
    sizeGrid->setColumnStretch(6, 1);
    column->addWidget(size);

    QGroupBox* half = frame(QStringLiteral("画面サイズ"), pg);
    // Slot 28, two buttons, with the option names aligned by lined.
    options(28,
            lined({{QStringLiteral("標準サイズ"), QStringLiteral("（-full）")},
                   {QStringLiteral("半分サイズ"), QStringLiteral("（-half）")}}),
            half, new QVBoxLayout(half));
    column->addWidget(half);

    const QStringList rest = lined({
        {QStringLiteral("マウスを表示しない"), QStringLiteral("（-hide_mouse）")},
        {QStringLiteral("モニタ周波数を15kに設定"), QStringLiteral("（-15k）")},
        {QStringLiteral("デジタルモニタに設定"), QStringLiteral("（-digital）")},
        {QStringLiteral("半分サイズ時に縮小補間しない"), QStringLiteral("（-nointerp）")},
        {QStringLiteral("インターレース表示する"), QStringLiteral("（-interlace）")},
    });
    // The five captions take slots 29 to 33, which ends just before kSoundBoard.
    for (int i = 0; i < rest.size(); ++i)
        column->addWidget(check(29 + i, rest[i], pg));
    column->addStretch(1);
}

// ---- page 4: 音・音量 -----------------------------------------------------------------

void frmQuasi88Op::buildSound()
{
    QWidget* pg = page(Sound);
    auto* grid = new QGridLayout(pg);

    QGroupBox* board = frame(QStringLiteral("サウンドボード設定"), pg);
    options(kSoundBoard, texts({u"サウンドなし", u"サウンドボードＩ　（OPN）", u"サウンドボードＩＩ　（OPNA）"}), board,
            new QVBoxLayout(board));
    grid->addWidget(board, 0, 0);

    QGroupBox* engine = frame(QStringLiteral("FM音源エンジン設定"), pg);
    options(kFmEngine, texts({u"XMAME", u"fmgen"}), engine, new QVBoxLayout(engine));
    grid->addWidget(engine, 0, 1);

    QGroupBox* rate = frame(QStringLiteral("再生周波数"), pg);
    auto* rateGrid = new QGridLayout(rate);
    auto* rateRow = new QHBoxLayout;
    // The buttons go into rateRow, a layout with no widget of its own, and rateGrid then places
    // it; the box below holds a directly given rate, whose stored value is at least 8000.
    options(kSampleRate, texts({u"直指定", u"11k", u"22k", u"44k", u"48k"}), rate, rateRow);
    rateGrid->addLayout(rateRow, 0, 0, 1, 4);
    numberField(QStringLiteral("txtQ88_5Op(0)"), rateGrid, 1, 0);
    rateGrid->addWidget(label(QStringLiteral("KHz"), rate), 1, 2);
    rateGrid->setColumnStretch(3, 1);
    grid->addWidget(rate, 1, 0, 1, 2);

    QGroupBox* buffer = frame(QStringLiteral("サウンドバッファ"), pg);
    auto* bufferGrid = new QGridLayout(buffer);
    bufferGrid->addWidget(label(QStringLiteral("サウンド出力バッファサイズ"), buffer), 0, 0);
    // Positions 0 to 4; cmdQ88_1Op_Click selects position 1, which is 1024.
    bufferGrid->addWidget(list(kBufferSize, texts({u"512", u"1024", u"2048", u"4096", u"8192"}), buffer), 0, 1, 1, 2);
    bufferGrid->addWidget(label(QStringLiteral("サウンド出力バッファ数"), buffer), 1, 0);
    // Takes any text; the store decides.
    NumberRule count;
    count.maxLength = 4;
    // Empty or invalid text becomes 4, the same value the sound reset writes; no low or high bound
    // is set, and the up-down runs from 1 to 16.
    count.empty = count.invalid = 4;
    QLineEdit* countBox = slotBox(kBufferCount, count, buffer);
    bufferGrid->addWidget(countBox, 1, 1);
    bufferGrid->addWidget(newUpDown(indexed(QStringLiteral("udnQ88_1Op"), kBufferCount), countBox, 1, 16, 1, buffer), 1,
                          2);
    bufferGrid->setColumnStretch(3, 1);
    grid->addWidget(buffer, 2, 0, 1, 2);

    // The volume in decibels (position - 32), then the levels in per cent.
    QGroupBox* volume = frame(QStringLiteral("音量"), pg);
    auto* volumeGrid = new QGridLayout(volume);
    volumeGrid->addWidget(label(QStringLiteral("音量　［ｄｂ］"), volume), 0, 0);
    volumeGrid->addWidget(label(QStringLiteral("："), volume), 0, 1);
    QLabel* db = newLabel(indexed(QStringLiteral("lblQ88_1Op"), kVolume), QString(), volume);
    volumeGrid->addWidget(db, 0, 2);
    // Positions 0 to 32 are shown as position - 32 by the formatter in bindAll, so 32 reads 0 dB
    // and 0 reads -32 dB.
    volumeGrid->addWidget(slider(kVolume, 32, 1, db, volume), 0, 3);
    volumeGrid->setColumnStretch(3, 1);
    grid->addWidget(volume, 3, 0, 1, 2);

    QGroupBox* levels = frame(QStringLiteral("レベル"), pg);
    auto* levelGrid = new QGridLayout(levels);
    int row = 0;
    // Slots 40 to 44: the rhythm slider goes up to 200, the others up to 100, and each takes page
    // steps of 5.
    for (auto [slot, name, max] : {std::tuple{40, u"ＦＭ音量", 100}, {41, u"ＰＳＧ音量", 100}, {42, u"ＢＥＥＰ音", 100},
                                   {43, u"リズム音", 200}, {44, u"ＡＤＰＣＭ", 100}}) {
        levelGrid->addWidget(label(QString::fromUtf16(name), levels), row, 0);
        levelGrid->addWidget(label(QStringLiteral("［％］　　　："), levels), row, 1);
        QLabel* value = newLabel(indexed(QStringLiteral("lblQ88_1Op"), slot), QString(), levels);
        levelGrid->addWidget(value, row, 2);
        levelGrid->addWidget(slider(slot, max, 5, value, levels), row, 3);
        ++row;
    }
    levelGrid->setColumnStretch(3, 1);
    grid->addWidget(levels, 4, 0, 1, 2);

    auto* reset = new QPushButton(QStringLiteral("音関係を全Default"), pg);
    reset->setObjectName(QStringLiteral("cmdQ88_1Op"));
    // Writes the sound defaults; see cmdQ88_1Op_Click.
    connect(reset, &QPushButton::clicked, this, [this] { cmdQ88_1Op_Click(); });
    grid->addWidget(reset, 5, 0, Qt::AlignLeft);
    grid->setRowStretch(6, 1);
}

// ---- page 5: キー ---------------------------------------------------------------------

void frmQuasi88Op::buildKeys()
{
    QWidget* pg = page(Keys);
    auto* grid = new QGridLayout(pg);

    QGroupBox* fkeys = frame(QStringLiteral("ファンクションキー設定"), pg);
    auto* fGrid = new QGridLayout(fkeys);
    auto* fChoice = new QVBoxLayout;
    // Slot 45, three buttons stacked in fChoice.
    options(45, texts({u"下記指定機能を割り当て", u"QUASI88設定割り当て", u"漢字変換キー割り当て"}), fkeys, fChoice);
    fGrid->addLayout(fChoice, 0, 0, 1, 2);
    int row = 1;
    // Slots 46 to 50, one function list for each key from f6 to f10.
    for (auto [slot, caption] : {std::pair{46, u"f6　　キー"}, {47, u"f7　　キー"}, {48, u"f8　　キー"},
                                 {49, u"f9　　キー"}, {50, u"f10 　キー"}}) {
        fGrid->addWidget(label(QString::fromUtf16(caption), fkeys), row, 0);
        fGrid->addWidget(list(slot, functionKeys(), fkeys), row, 1);
        ++row;
    }
    fGrid->setColumnStretch(2, 1);
    grid->addWidget(fkeys, 0, 0, 1, 2);

    QGroupBox* keys = frame(QStringLiteral("キー設定"), pg);
    auto* kGrid = new QGridLayout(keys);
    const QStringList keyCaptions = lined({
        {QStringLiteral("数字入力をキーテンキーに割り当てる"), QStringLiteral("（-tenkey）")},
        {QStringLiteral("カーソルキーをテンキーに割り当てる"), QStringLiteral("（-cursor）")},
        {QStringLiteral("ソフトウェア NUM Lock をオンにする"), QStringLiteral("（-numlock）")},
    });
    // The three aligned captions take slots 51 to 53.
    for (int i = 0; i < keyCaptions.size(); ++i)
        kGrid->addWidget(check(51 + i, keyCaptions[i], keys), i, 0, 1, 3);
    kGrid->addWidget(label(QStringLiteral("ローマ字カナ変換規則"), keys), 3, 0);
    // Slot 54, positions 0 to 2.
    kGrid->addWidget(list(54, texts({u"egg", u"MS-IME", u"ATOK"}), keys), 3, 1);
    kGrid->setColumnStretch(2, 1);
    grid->addWidget(keys, 1, 0, 1, 2);

    // Two frames shown for what QUASI88 offers but this dialog does not set:
    // their controls stay disabled and edit nothing.
    QGroupBox* soft = frame(QStringLiteral("ソフトウェアキーボード"), pg);
    auto* softRow = new QHBoxLayout(soft);
    auto* softSet = new QPushButton(QStringLiteral("設定"), soft);
    softSet->setObjectName(QStringLiteral("cmdQ88Op"));
    softSet->setEnabled(false);
    softRow->addWidget(softSet);
    softRow->addStretch(1);
    grid->addWidget(soft, 2, 0);

    QGroupBox* cursor = frame(QStringLiteral("カーソルキー設定"), pg);
    auto* cGrid = new QGridLayout(cursor);
    // Made with newCheck rather than check, so no slot holds it and bindAll never binds it; the
    // same is true of the four boxes below.
    QCheckBox* cursorOn = newCheck(QStringLiteral("chkQ88Op"), QStringLiteral("設定を有効にする"), cursor);
    cursorOn->setEnabled(false);
    cGrid->addWidget(cursorOn, 0, 0, 1, 4);
    int i = 0;
    for (const char16_t* arrow : {u"←", u"↑", u"↓", u"→"}) {
        // Two boxes per row: ← and ↑ on row 1, ↓ and → on row 2, each caption in an even column
        // with its box to the right.
        cGrid->addWidget(label(QString::fromUtf16(arrow), cursor), 1 + i / 2, (i % 2) * 2);
        QLineEdit* box = newNumberBox(indexed(QStringLiteral("txtQ88Op"), i), cursor);
        setInUse(box, false);
        cGrid->addWidget(box, 1 + i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    grid->addWidget(cursor, 2, 1);
    grid->setRowStretch(3, 1);
}

// ---- page 6: マウス -------------------------------------------------------------------

void frmQuasi88Op::buildMouse()
{
    QWidget* pg = page(Mouse);
    auto* column = new QVBoxLayout(pg);

    QGroupBox* mouse = frame(QStringLiteral("マウス設定"), pg);
    const std::vector<QStringList> pointers = {
        {QStringLiteral("マウスなし"), QStringLiteral("（-nomouse）")},
        {QStringLiteral("マウスあり"), QStringLiteral("（-mouse）")},
        {QStringLiteral("マウスを JOYSTICモード で使用"), QStringLiteral("（-joymouse）")},
        {QStringLiteral("ジョイスティックあり"), QStringLiteral("（-joystick）"), QStringLiteral("対応時のみ")},
        {QStringLiteral("ジョイスティックをキーに割り当て"), QStringLiteral("（-joykey）"), QStringLiteral("対応時のみ")},
    };
    // The lead gives every caption one full-width blank in front. Rows 3 and 4 have a third part,
    // so their second part is padded to a shared column as well, while the two-part rows end right
    // after it.
    options(55, lined(pointers, QString(QChar(0x3000))), mouse, new QVBoxLayout(mouse));
    column->addWidget(mouse);

    QGroupBox* joy = frame(QStringLiteral("ジョイスティック設定"), pg);
    auto* joyGrid = new QGridLayout(joy);
    // Slot 56; the list below is slot 57, the last bound slot.
    joyGrid->addWidget(check(56, QStringLiteral("ジョイスティックボタンを入れ替え　　（-joyswap）"), joy), 0, 0, 1, 2);
    joyGrid->addWidget(label(QStringLiteral("キー割り当て設定　（キー割り当て有効時のみ）"), joy), 1, 0, 1, 2);
    joyGrid->addWidget(list(kLastSlot,
                            texts({u"キー割り当てなし", u"ボタンA：X    　　ボタンB：Z", u"ボタンA：SPACE　　ボタンB：RET",
                                   u"ボタンA：SPACE　　ボタンB：SHIFT", u"ボタンA：SHIFT　　ボタンB：Z"}),
                            joy),
                       2, 0);
    joyGrid->setColumnStretch(1, 1);
    column->addWidget(joy);
    column->addStretch(1);
}

// ---- load and store order ---------------------------------------------------------------

void frmQuasi88Op::bindAll()
{
    // 1. The slots 0 to 57 by their kinds (58 and 59 have no control).
    for (int slot = 0; slot <= kLastSlot; ++slot) {
        const Slot& s = slots_[size_t(slot)];
        // Every slot is bound to the Q88Val byte with the same index.
        const FieldRef f = field(&EmuOpt88Rec::Q88Val, size_t(slot));
        switch (s.kind) {
        case Kind::Check:
            // The casts depend on each build helper storing a widget whose type matches the kind
            // it records.
            bindCheck(static_cast<QCheckBox*>(s.control), f);
            break;
        case Kind::Options:
            // A byte that has no button selects none and, left so, is
            // stored back as it was.
            bindOptions(s.choices, f);
            break;
        case Kind::List:
            bindList(static_cast<QComboBox*>(s.control), f, ListValue::Position);
            break;
        case Kind::FrameSkip:
            bindList(static_cast<QComboBox*>(s.control), f, ListValue::LeadingNumber);
            break;
        case Kind::Number:
            bindNumber(static_cast<QLineEdit*>(s.control), f, s.rule);
            break;
        case Kind::Slider:
            // Only the volume gets a formatter (position - 32); the other sliders pass an empty
            // function.
            bindSlider(static_cast<QSlider*>(s.control), f, s.label,
                       slot == kVolume ? std::function<QString(int)>([](int v) { return QString::number(v - 32); })
                                       : std::function<QString(int)>());
            break;
        case Kind::None:
            // A slot that no build helper filled ends the program here instead of being skipped.
            qFatal("frmQuasi88Op: slot %d has no control", slot);
        }
    }
    // 2. The DIP switches, through the work array the sub-dialog edits.
    addStep(
        [this](const WorkCopy& w) {
            // Load: each Q88Dip entry is copied into Q88DipSw_ and narrowed to u8; the number of
            // entries comes from Q88DipSw_.
            for (size_t i = 0; i < Q88DipSw_.size(); ++i)
                Q88DipSw_[i] = u8(w.integer(field(&EmuOpt88Rec::Q88Dip, i)));
        },
        [this](WorkCopy& w) {
            // Store: the bytes, as the sub-dialog left them, are written back to the same Q88Dip
            // entries.
            for (size_t i = 0; i < Q88DipSw_.size(); ++i)
                w.setInteger(field(&EmuOpt88Rec::Q88Dip, i), Q88DipSw_[i]);
        });
    // 3. Q88Int(0)-(3), Q88Sng(0)-(3), Q88Long(0).
    for (const NumberField& n : kNumberFields)
        bindNumber(control<QLineEdit>(nameOf(n)), fieldOf(n), ruleOf(n));
}

// ---- handlers ---------------------------------------------------------------------

void frmQuasi88Op::cmdQ88_2Op_Click()
{
    // The sub-dialog gets Q88DipSw_, the array that the step in bindAll fills on load and writes
    // back on store, and runs modally.
    frmQuasi88Op2 dip(Q88DipSw_, this);
    dip.exec();
}

QString frmQuasi88Op::boxText(const QString& box) const
{
    // Looks the box up by object name, so the name must be one that was set during the build.
    return control<QLineEdit>(box)->text();
}

void frmQuasi88Op::setDefaultText(const QString& box, const QString& text)
{
    QLineEdit* e = control<QLineEdit>(box);
    // Every default button goes through here, so each changed box is set and marked chosen the
    // same way.
    e->setText(text);
    markChosen(e);
}

void frmQuasi88Op::cmdQ88_1Op_Click()
{
    const auto select = [this](int slot, int index) {
        // index is a button position in the order its captions were given to options().
        QRadioButton* b = slots_[size_t(slot)].choices[size_t(index)].button;
        b->setChecked(true);
        markChosen(b);
    };
    select(kSoundBoard, 1); // サウンドボードＩ
    select(kFmEngine, 0);   // XMAME
    select(kSampleRate, 2); // 22k
    auto* size = static_cast<QComboBox*>(slots_[kBufferSize].control);
    // Position 1 in the buffer size list is 1024.
    size->setCurrentIndex(1); // 1024
    markChosen(size);
    setDefaultText(indexed(QStringLiteral("txtQ88_1Op"), kBufferCount), QStringLiteral("4"));
    // The volume goes to position 32, shown as 0 dB; the levels become FM 100, PSG 20, BEEP 60,
    // rhythm 100 and ADPCM 100.
    for (auto [slot, position] : {std::pair{int(kVolume), 32}, {40, 100}, {41, 20}, {42, 60}, {43, 100}, {44, 100}}) {
        auto* s = static_cast<QSlider*>(slots_[size_t(slot)].control);
        s->setValue(position);
        markChosen(s);
    }
    // 22050 is also the table fallback for Q88Long(0).
    setDefaultText(QStringLiteral("txtQ88_5Op(0)"), QStringLiteral("22050"));
}

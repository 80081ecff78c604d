/*
 * Builds the M88 options dialog: eleven pages of controls, each created under an indexed name,
 * then rules that tie controls to each other, then load and store steps against an EmuOpt88Rec
 * work copy. The tables at the top drive most of this. Flag check boxes, radio groups, number
 * boxes, volumes, DIP switches and modules are laid out from them and bound from them, so one
 * table entry decides both where a control stands and which byte it keeps. rules() and bindAll()
 * find controls again by name through control<T>, so the page builders run first, and every name
 * used later must match the name a control was built under. Most bytes load and store as their
 * control shows them. The speed, the bank count, the buffer size, the rate code 4 and the FM chip
 * choices have steps of their own that keep values the controls cannot show.
 */
#include "emuopts/frmM88Op.h"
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

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

using namespace emuopts;

namespace {

// The page order matches the tab captions given to the constructor; PageCount is their number, 11.
enum Page { Mode, Cpu, Screen, Sound, Volume, Dip, Other, Environment, Romeo, Pcg, Fm98, PageCount };

// ---- the flag bits ----

enum class FlagSet { Flags, Flag2 };

// Direct: ticked exactly while the byte is 1; Inverted: ticked while it is
// 0; AlwaysOn: shown ticked and greyed, stored as 1 whatever it held.
enum class FlagKind { Direct, Inverted, AlwaysOn };

// Where a flag check box stands.
enum Spot : int { ModeStatus, CpuSpeed, CpuCompat, ScreenBoxes, SoundBoxes, SoundFilter, OtherBoxes, EnvironmentBoxes };

// One check box for one flag byte. The set and bit choose both its name (chkM88_2Op or chkM88_3Op,
// indexed by bit) and its field; spot chooses the layout it joins.
struct FlagBox {
    FlagSet set;
    int bit;
    Spot spot;
    const char16_t* caption;
    FlagKind kind = FlagKind::Direct;
};

// In the order they stand on their pages; bound in the order of the bits.
const FlagBox kFlagBoxes[] = {
    {FlagSet::Flags, 5, ModeStatus, u"Show Register"},
    {FlagSet::Flags, 23, ModeStatus, u"Show Status"},
    {FlagSet::Flags, 24, ModeStatus, u"Show ＦＤＣ Status"},
    {FlagSet::Flags, 2, CpuSpeed, u"全力駆動(&M)"},
    {FlagSet::Flags, 9, CpuSpeed, u"速度調整省略(&N)"},
    {FlagSet::Flags, 0, CpuCompat, u"Sub CPU を常に駆動(&S)", FlagKind::Inverted},
    {FlagSet::Flags, 25, CpuCompat, u"ウェイト(&W)"},
    {FlagSet::Flag2, 11, CpuCompat, u"FDD ウェイト(&F)", FlagKind::Inverted},
    {FlagSet::Flags, 7, ScreenBoxes, u"PCG を使用(&P)"},
    {FlagSet::Flags, 8, ScreenBoxes, u"15KHz モニターモード(&1)"},
    {FlagSet::Flags, 15, ScreenBoxes, u"ディジタルパレットモード(&D)"},
    {FlagSet::Flags, 22, ScreenBoxes, u"偶数ラインを表示する(&F)"},
    {FlagSet::Flags, 20, ScreenBoxes, u"描画の優先度を下げる(&L)"},
    {FlagSet::Flags, 17, ScreenBoxes, u"全画面時 640x480 にする(切り替え時有効)(&V)"},
    {FlagSet::Flag2, 8, ScreenBoxes, u"全画面モードでVSync に同期(&S)"},
    {FlagSet::Flags, 29, SoundBoxes, u"音の合成を優先(&S)"},
    {FlagSet::Flags, 30, SoundBoxes, u"高精度合成(&P)"},
    {FlagSet::Flag2, 6, SoundBoxes, u"FM 音を実クロックで合成(&F)"},
    {FlagSet::Flags, 14, SoundBoxes, u"CMD SIN&G を使う", FlagKind::Inverted},
    {FlagSet::Flag2, 1, SoundBoxes, u"waveOUT API で再生(&W)"},
    {FlagSet::Flag2, 12, SoundBoxes, u"DirectSound&Notify を使う"},
    {FlagSet::Flag2, 10, SoundFilter, u"&LPF を通す"},
    {FlagSet::Flags, 3, OtherBoxes, u"ジョイパッドを使う(&J)"},
    {FlagSet::Flags, 13, OtherBoxes, u"ジョイパッドのボタンを入れ替える(&S)"},
    {FlagSet::Flags, 26, OtherBoxes, u"マウスを使う(&M)"},
    {FlagSet::Flags, 27, OtherBoxes, u"マウスをジョイスティックモードで使用(&O)"},
    {FlagSet::Flags, 12, OtherBoxes, u"方向キーをテンキーに対応(&H)"},
    {FlagSet::Flags, 10, OtherBoxes, u"キーによるメニュー起動を抑制(&K)"},
    {FlagSet::Flags, 21, OtherBoxes, u"F12 を Reset とする(&F)", FlagKind::Inverted},
    {FlagSet::Flags, 6, OtherBoxes, u"リセット及び終了の際に確認をとる(&E)"},
    {FlagSet::Flags, 1, OtherBoxes, u"終了時のディレクトリを記憶(&D)", FlagKind::AlwaysOn},
    {FlagSet::Flag2, 5, OtherBoxes, u"スクリーンショットのファイル名を自動生成(&C)"},
    {FlagSet::Flag2, 7, OtherBoxes, u"スナップショットファイルを圧縮する(&M)"},
    {FlagSet::Flag2, 9, EnvironmentBoxes, u"ファイルダイアログの位置バーを表示する(&P)"},
};

// The same name is used to build the box and to find it again.
QString flagBoxName(FlagSet set, int bit)
{
    return IndexedName(set == FlagSet::Flags ? QStringLiteral("chkM88_2Op") : QStringLiteral("chkM88_3Op"), bit);
}

// Each bit is a field element of its own: M88Flags(bit) or M88Flag2(bit).
FieldRef flagField(FlagSet set, int bit)
{
    return set == FlagSet::Flags ? field(&EmuOpt88Rec::M88Flags, size_t(bit))
                                 : field(&EmuOpt88Rec::M88Flag2, size_t(bit));
}

// Flag bits with rules of their own.
enum FlagBit {
    // Bits of M88Flags whose boxes rules() connects to chkM88_2Op_Click. kBitSwapButtons and
    // kBitMouseAsJoystick have no handler; the rules only enable or disable them.
    kBitFullSpeed = 2,
    kBitJoypad = 3,
    kBitNoWait = 9,
    kBitNoMenuKey = 10,
    kBitSwapButtons = 13,
    kBitMouse = 26,
    kBitMouseAsJoystick = 27
};
// The LPF box; while it is ticked, enableWhile keeps the cutoff and order boxes enabled.
constexpr int kFilterBit = 10; // M88Flag2

// ---- the option groups of M88Val ----

struct ValueChoice {
    int value;
    const char16_t* caption;
};
// A radio group for one M88Val byte. Each radio is named name(value), so its index is the stored
// value rather than its position, and the choices are laid out row by row in `columns` columns.
struct ValueGroup {
    int index; // M88Val(index)
    const char16_t* name;
    const char16_t* frame;
    int columns;
    std::span<const ValueChoice> choices;
};
// The codes are not consecutive; optM88_10Op(113), for example, is N88-V2(CD).
constexpr ValueChoice kBasicModes[] = {{32, u"N88-V1(S)"}, {33, u"N88-V1(H)"}, {49, u"N88-V2"}, {113, u"N88-V2(CD)"},
                                       {0, u"N mode"},     {2, u"N80-V1"},     {18, u"N80-V2"}};
constexpr ValueChoice kRefresh[] = {{1, u"1:1(60Hz)"}, {2, u"1:2(30Hz)"}, {3, u"1:3(20Hz)"}, {4, u"1:4(15Hz)"}};
// Rate code 4 has no radio of its own. Choosing 直指定 (9) puts the direct rate box in use.
constexpr ValueChoice kRates[] = {{0, u"Silent"}, {1, u"11k"}, {2, u"22k"}, {3, u"44k"},   {5, u"48k"},
                                  {6, u"55k"},    {7, u"88k"}, {8, u"96k"}, {9, u"直指定"}};
constexpr ValueChoice kRatios[] = {{0, u"1:1"}, {1, u"2:1"}, {2, u"自動"}};
constexpr ValueChoice kKeyboards[] = {{0, u"日本語 106 キーボード(&J)"}, {1, u"PC-9801 キーボード(&9)"}};
// clang-format off
const ValueGroup kValueGroups[] = {
    {0, u"optM88_10Op", u"Basic Mode", 2, kBasicModes},
    {3, u"optM88_13Op", u"画面更新頻度(&R)", 2, kRefresh},
    {4, u"optM88_14Op", u"再生周波数(&M)", 3, kRates},
    {7, u"optM88_17Op", u"主副 CPU 速度比(&R)", 3, kRatios},
    {8, u"optM88_18Op", u"キーボード", 1, kKeyboards},
};
// clang-format on
// The rate code 4 is an older code of 44k: it shows as 44k and is stored
// as 3.
constexpr int kRateIndex = 4, kRateOld44k = 4, kRate44k = 3, kRateDirect = 9;

// Linear search by byte index. An index without a group stops the program through qFatal instead
// of returning.
const ValueGroup& groupOf(int index)
{
    for (const ValueGroup& g : kValueGroups)
        if (g.index == index)
            return g;
    qFatal("frmM88Op: no option group for M88Val(%d)", index);
}

// ---- number boxes ----

struct NumberBox {
    // spinLow, spinHigh and spinStep go to the arrows; cap and maxLength go to the store rule
    // through boxRule. The two boxes without arrows, 21 and 22, are typed only.
    const char16_t* name;
    int index;
    const char16_t* upDown; // nullptr: none
    int spinLow, spinHigh, spinStep;
    int cap, maxLength;
    const char16_t* caption; // before the box (nullptr: none)
    const char16_t* unit;    // after it (nullptr: none)
};
// Name and index together identify a box, and the index is also its element: txtM88_1Op(i) keeps
// M88Val(i) (19 excepted), txtM88_7Op(1) keeps M88Int(1), and txtM88_8Op(k) keeps M88Long(k).
const NumberBox kNumberBoxes[] = {
    {u"txtM88_1Op", 1, u"udnM88_1Op", 0, 100, 1, 100, 3, u"動作周波数(&C)", u"MHz"},
    {u"txtM88_1Op", 5, u"udnM88_1Op", 50, 1000, 10, 1000, 4, nullptr, u"ms"},
    {u"txtM88_1Op", 19, u"udnM88_1Op", 0, 256, 1, 256, 3, nullptr, nullptr},
    {u"txtM88_1Op", 21, nullptr, 0, 0, 0, 24, 2, nullptr, u"kHz 次数"},
    {u"txtM88_1Op", 22, nullptr, 0, 0, 0, 16, 2, nullptr, nullptr},
    {u"txtM88_7Op", 1, u"udnM88_7Op", 0, 500, 1, 500, 3, u"FM音源の発音遅延", nullptr},
    {u"txtM88_8Op", 0, u"udnM88_8Op", 0, 110932, 100, 110932, 6, nullptr, nullptr},
    {u"txtM88_8Op", 1, u"udnM88_8Op", 0, 999999, 10, 999999, 6, u"FM音源のウェイト", nullptr},
    {u"txtM88_8Op", 2, u"udnM88_8Op", 0, 999999, 10, 999999, 6, u"DRAMアクセス時のウェイト", nullptr},
};

// An unknown name and index pair stops the program through qFatal.
const NumberBox& numberBox(const QString& name, int index)
{
    for (const NumberBox& b : kNumberBoxes)
        if (QStringView(b.name) == name && b.index == index)
            return b;
    qFatal("frmM88Op: no number box %s(%d)", qPrintable(name), index);
}

// The stored number of a box: whole, not negative, and what fits the field;
// an empty box stores `empty`, anything else keeps the stored value.
NumberRule boxRule(const NumberBox& b, double empty)
{
    NumberRule r;
    r.cap = b.cap;
    r.maxLength = b.maxLength;
    // `empty` differs per box: 1 for the clock, cutoff and order, 5 for the buffer, 22050 for the
    // direct rate, and 0 for M88Int(1), M88Long(1) and (2).
    r.empty = empty;
    r.low = 0;
    return r;
}

// ---- sliders, DIP switches, modules ----

// The volumes M88Val(9) to (18); the PCG volumes take the first three
// captions.
constexpr const char16_t* kVolumes[] = {u"&FM",         u"&SSG",        u"AD&PCM",  u"&Rhythm", u"&Bass Drum",
                                        u"Snare &Drum", u"Top &Cymbal", u"&Hi-Hat", u"&Tom",    u"R&im Shot"};
// "Reset Source" resets sliders 9 to 12 (FM to Rhythm), and "Reset Rhythm" resets 13 to 18 (the
// six drum parts).
constexpr int kFirstVolume = 9, kFirstRhythmPart = 13, kLastVolume = 18;
constexpr int kVolumeLow = 60, kVolumeHigh = 120, kVolumeNeutral = 100;

// Shows the offset from 100: 120 shows 20 and 95 shows -5, while the lowest position, 60, shows
// Mute.
QString volumeText(int v)
{
    return v <= kVolumeLow ? QStringLiteral("Mute") : QString::number(v - kVolumeNeutral);
}

struct DipSwitch {
    const char16_t* caption;
    const char16_t* off; // 0: optM88_4Op(2k)
    const char16_t* on;  // 1: optM88_4Op(2k + 1)
    int reset;           // what "Dfault" selects
};
// Switch k has the radios optM88_4Op(2k) and (2k + 1) and keeps M88Switch(k); switch 3, for
// example, uses optM88_4Op(6) and (7).
constexpr DipSwitch kDipSwitches[12] = {
    {u"起動時のモード(&M)", u"ターミナル", u"BASIC", 1},
    {u"１行あたりの文字数(&W)", u"80 文字", u"40 文字", 0},
    {u"１画面あたりの行数(&H)", u"25 行", u"20 行", 1},
    {u"S パラメータ(&S)", u"有効", u"無効", 0},
    {u"DELコード受信時(&J)", u"処理する", u"無視する", 0},
    {u"パリティチェック(&P)", u"パリティあり", u"パリティ無し", 1},
    {u"パリティ指定(&Q)", u"偶数", u"奇数", 0},
    {u"データビット長(&D)", u"8 ビット", u"7 ビット", 0},
    {u"ストップビット長(&T)", u"2 ビット", u"1 ビット", 1},
    {u"X パラメータ(&X)", u"有効", u"無効", 1},
    {u"通信方式(&H)", u"半二重", u"全二重", 1},
    {u"FDD より起動(&B)", u"自動", u"起動しない", 0},
};

// Check box chkM88_5Op(p) shows kModules[p] as its caption and keeps M88Module(p).
constexpr const char16_t* kModules[8] = {u"diskdrv88+80", u"cdif",   u"JS",      u"lpt_sample",
                                         u"PcgSound",     u"sndlog", u"SeekSnd", u"FM98"};

// The check boxes of M88Val.
struct ValueBox {
    int index;
    const char16_t* caption;
};
// Each ValueBox is the check box chkM88_1Op(index), bound to M88Val(index). The first two stand on
// the mode page, the last two on the FM98 page.
constexpr ValueBox kRnd4m88{23, u"RND4M88を併用(M88.EXEと同DIR)"};
constexpr ValueBox kRomeo{24, u"ROMEO(ろみお)を使用する"};
constexpr ValueBox kFm98Dram{26, u"ADPCMのDRAMを使用"};
constexpr ValueBox kFm98Ports{27, u"ポートA8H～ADHを使用"};

// M88Val bytes with controls of their own; bytes 19 and 20 both belong to the bank box.
constexpr int kClock = 1, kSpeed = 2, kBuffer = 5, kMouseSense = 6, kBanks = 19, kBanksPresent = 20, kCutoff = 21,
              kOrder = 22, kFm98Port = 25;
// The speed slider's range and grid, in percent. A stored value off this grid is kept until the
// slider is moved.
constexpr int kSpeedLow = 20, kSpeedHigh = 200, kSpeedStep = 10;
// Each extra RAM bank is 32 KB, so 4 banks show 128 KB.
constexpr int kBankKB = 32;

FieldRef val(int i)
{
    return field(&EmuOpt88Rec::M88Val, size_t(i));
}

QString u16(const char16_t* s)
{
    return QString::fromUtf16(s);
}

} // namespace

// Pages are built first, in Page order, because rules() and bindAll() look their controls up by
// name. rules() connects handlers that react to every later change of a control, including the
// changes that loading makes.
frmM88Op::frmM88Op(QWidget* parent)
    : OptionDialog({QStringLiteral("frmM88Op"),
                    QStringLiteral("M88設定"),
                    Family::PC88,
                    {QStringLiteral("モード"), QStringLiteral("CPU"), QStringLiteral("画面"), QStringLiteral("音"),
                     QStringLiteral("音量"), QStringLiteral("DIP-SW"), QStringLiteral("その他"), QStringLiteral("環境"),
                     QStringLiteral("ろみお"), QStringLiteral("PCG"), QStringLiteral("FM98")},
                    QStringLiteral("OK"),
                    QStringLiteral("更新"),
                    QStringLiteral("ｷｬﾝｾﾙ")},
                   parent)
{
    buildModePage();
    buildCpuPage();
    buildScreenPage();
    buildSoundPage();
    buildVolumePage();
    buildDipPage();
    buildOtherPage();
    buildEnvironmentPage();
    buildRomeoPage();
    buildPcgPage();
    buildFm98Page();
    rules();
    bindAll();
}

// ---- building -----------------------------------------------------------------

void frmM88Op::addFlagBoxes(int spot, QWidget* parent, QBoxLayout* into)
{
    // Adds one spot's boxes in table order, so a layout follows kFlagBoxes rather than the bit
    // numbers.
    for (const FlagBox& f : kFlagBoxes)
        if (f.spot == spot)
            into->addWidget(newCheck(flagBoxName(f.set, f.bit), u16(f.caption), parent));
}

QWidget* frmM88Op::valueGroup(int index, QWidget* parent)
{
    const ValueGroup& g = groupOf(index);
    // The frame gets no name because nothing looks it up later; only its radios are found by name.
    QGroupBox* frame = newFrame(QString(), u16(g.frame), parent);
    auto* grid = new QGridLayout(frame);
    int n = 0;
    for (const ValueChoice& c : g.choices) {
        // Radio n goes to row n / columns and column n % columns. With nine rates in three
        // columns, 直指定 (n = 8) lands at row 2, column 2.
        grid->addWidget(newOption(indexed(u16(g.name), c.value), u16(c.caption), frame), n / g.columns, n % g.columns);
        ++n;
    }
    return frame;
}

// The row holds the caption, the box, the arrows, the optional `after` widget, then the unit. The
// caption is the box's buddy, so its shortcut focuses the box. Returns the box for the caller to
// bind or fill.
QLineEdit* frmM88Op::numberRow(QBoxLayout* into, QWidget* parent, const QString& name, int index, QWidget* after)
{
    const NumberBox& b = numberBox(name, index);
    auto* row = new QHBoxLayout;
    QLineEdit* box = newNumberBox(indexed(name, index), parent);
    if (b.caption) {
        auto* caption = new QLabel(u16(b.caption), parent);
        caption->setBuddy(box);
        row->addWidget(caption);
    }
    row->addWidget(box);
    if (b.upDown)
        row->addWidget(newUpDown(indexed(u16(b.upDown), index), box, b.spinLow, b.spinHigh, b.spinStep, parent));
    if (after)
        row->addWidget(after);
    if (b.unit)
        row->addWidget(new QLabel(u16(b.unit), parent));
    // A row of its own ends in space; inside another row the boxes stay
    // together.
    if (into->direction() == QBoxLayout::TopToBottom)
        row->addStretch(1);
    into->addLayout(row);
    return box;
}

// Creates slider name(index) with single steps of 1, the given large step and tick spacing, and
// its caption as buddy. When labelName is given, a value label labelName(index) goes in column 2,
// made at least as wide as "-000 ms".
QSlider* frmM88Op::sliderRow(QGridLayout* grid, int row, const QString& caption, const QString& name, int index,
                             const QString& labelName, int low, int high, int largeStep, int tick)
{
    QWidget* parent = grid->parentWidget();
    QSlider* slider = newSlider(indexed(name, index), low, high, 1, largeStep, tick, parent);
    auto* text = new QLabel(caption, parent);
    text->setBuddy(slider);
    grid->addWidget(text, row, 0);
    grid->addWidget(slider, row, 1);
    if (!labelName.isEmpty()) {
        QLabel* value = newLabel(indexed(labelName, index), QString(), parent);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("-000 ms")));
        grid->addWidget(value, row, 2);
    }
    return slider;
}

void frmM88Op::buildModePage()
{
    QWidget* pg = page(Mode);
    auto* columns = new QHBoxLayout(pg);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    left->addWidget(valueGroup(0, pg));
    left->addWidget(new QLabel(QStringLiteral("増設RAMバンク数"), pg));
    // The bank box and its KB label are filled by hand so that they agree (4 banks, 128 KB). The
    // textChanged handler that keeps them in step is connected only later, in rules().
    numberRow(left, pg, QStringLiteral("txtM88_1Op"), kBanks,
              newLabel(indexed(QStringLiteral("lblM88_1Op"), kBanks), QStringLiteral("128 KB"), pg))
        ->setText(QStringLiteral("4"));
    left->addStretch(1);

    QGroupBox* modules = newFrame(QString(), QStringLiteral("拡張モジュールの切替"), pg);
    auto* grid = new QGridLayout(modules);
    for (int p = 0; p < 8; ++p)
        grid->addWidget(newCheck(indexed(QStringLiteral("chkM88_5Op"), p), u16(kModules[p]), modules), p / 2, p % 2);
    right->addWidget(modules);
    for (const ValueBox& b : {kRnd4m88, kRomeo})
        right->addWidget(newCheck(indexed(QStringLiteral("chkM88_1Op"), b.index), u16(b.caption), pg));
    addFlagBoxes(ModeStatus, pg, right);
    right->addStretch(1);
}

void frmM88Op::buildCpuPage()
{
    QWidget* pg = page(Cpu);
    auto* column = new QVBoxLayout(pg);

    QGroupBox* speed = newFrame(QString(), QStringLiteral("速度"), pg);
    auto* speedColumn = new QVBoxLayout(speed);
    numberRow(speedColumn, speed, QStringLiteral("txtM88_1Op"), kClock);
    auto* rate = new QGridLayout;
    speedColumn->addLayout(rate);
    QLabel* caption = newLabel(indexed(QStringLiteral("lblM88_12Op"), 0), QStringLiteral("倍率(&B)"), speed);
    // Single steps, page steps and ticks all move in 10s. The value is set to 100 and the label
    // written by hand because the snapping handler, which writes the label, is connected only in
    // rules().
    QSlider* slider = newSlider(indexed(QStringLiteral("sldM88_1Op"), kSpeed), kSpeedLow, kSpeedHigh, kSpeedStep,
                                kSpeedStep, kSpeedStep, speed);
    slider->setValue(100);
    caption->setBuddy(slider);
    QLabel* value = newLabel(indexed(QStringLiteral("lblM88_12Op"), 1), QStringLiteral("100%"), speed);
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("200%")));
    rate->addWidget(caption, 0, 0);
    rate->addWidget(slider, 0, 1);
    rate->addWidget(value, 0, 2);
    addFlagBoxes(CpuSpeed, speed, speedColumn);
    column->addWidget(speed);

    column->addWidget(valueGroup(7, pg));
    QGroupBox* compat = newFrame(QString(), QStringLiteral("互換性"), pg);
    addFlagBoxes(CpuCompat, compat, new QVBoxLayout(compat));
    column->addWidget(compat);
    column->addStretch(1);
}

void frmM88Op::buildScreenPage()
{
    QWidget* pg = page(Screen);
    auto* column = new QVBoxLayout(pg);
    column->addWidget(valueGroup(3, pg));
    addFlagBoxes(ScreenBoxes, pg, column);
    column->addStretch(1);
}

void frmM88Op::buildSoundPage()
{
    QWidget* pg = page(Sound);
    auto* columns = new QHBoxLayout(pg);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    left->addWidget(valueGroup(kRateIndex, pg));
    left->addWidget(newLabel(indexed(QStringLiteral("lblM88_81Op"), 0), QStringLiteral("周波数 直指定"), pg));
    // The KHz label goes in as the `after` widget. optM88_14Op_Click puts the box, its arrows and
    // both labels in use only while 直指定 is chosen.
    numberRow(left, pg, QStringLiteral("txtM88_8Op"), 0,
              newLabel(indexed(QStringLiteral("lblM88_82Op"), 0), QStringLiteral("KHz"), pg));

    QGroupBox* buffer = newFrame(QString(), QStringLiteral("PCM バッファ(&B)"), pg);
    // The box sits in a vertical layout of its own, so its row ends in stretch.
    numberRow(new QVBoxLayout(buffer), buffer, QStringLiteral("txtM88_1Op"), kBuffer);
    left->addWidget(buffer);

    // The LPF check box and the cutoff and order boxes share one horizontal row. numberRow adds no
    // stretch inside it, so the row's single stretch comes last.
    auto* filter = new QHBoxLayout;
    addFlagBoxes(SoundFilter, pg, filter);
    numberRow(filter, pg, QStringLiteral("txtM88_1Op"), kCutoff);
    numberRow(filter, pg, QStringLiteral("txtM88_1Op"), kOrder);
    filter->addStretch(1);
    left->addLayout(filter);
    left->addStretch(1);

    // The two FM sound chips: a choice without a byte of its own stands
    // beside the choices that have one.
    QGroupBox* chip44 = newFrame(QString(), QStringLiteral("FM 音源 (&44h)"), pg);
    auto* c44 = new QVBoxLayout(chip44);
    // optM88_2 and optM88_21 keep no byte. They are the neutral choices that bindFlagOptions shows
    // when none of the bytes in their group is 1.
    c44->addWidget(newOption(QStringLiteral("optM88_2"), QStringLiteral("OPN 相当(&1)"), chip44));
    // optM88_2Op(4) keeps M88Flags(4) and optM88_3op(0) keeps M88Flag2(0). On A8h, optM88_2Op(18)
    // and (19) keep M88Flags(18) and (19).
    c44->addWidget(newOption(indexed(QStringLiteral("optM88_2Op"), 4), QStringLiteral("OPNA 相当(&2)"), chip44));
    c44->addWidget(newOption(indexed(QStringLiteral("optM88_3op"), 0), QStringLiteral("なし(V2時OPN)"), chip44));
    right->addWidget(chip44);
    QGroupBox* chipA8 = newFrame(QString(), QStringLiteral("FM 音源 (A&8h)"), pg);
    auto* cA8 = new QVBoxLayout(chipA8);
    cA8->addWidget(newOption(indexed(QStringLiteral("optM88_2Op"), 18), QStringLiteral("OPN 相当"), chipA8));
    cA8->addWidget(newOption(indexed(QStringLiteral("optM88_2Op"), 19), QStringLiteral("OPNA 相当"), chipA8));
    cA8->addWidget(newOption(QStringLiteral("optM88_21"), QStringLiteral("なし"), chipA8));
    right->addWidget(chipA8);
    addFlagBoxes(SoundBoxes, pg, right);
    right->addStretch(1);
}

void frmM88Op::buildVolumePage()
{
    QWidget* pg = page(Volume);
    auto* column = new QVBoxLayout(pg);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    // Grid rows 0 to 9 hold the sliders for M88Val(9) to (18), each ranging from 60 to 120 and
    // starting at the neutral 100.
    for (int i = kFirstVolume; i <= kLastVolume; ++i)
        sliderRow(grid, i - kFirstVolume, u16(kVolumes[i - kFirstVolume]), QStringLiteral("sldM88_1Op"), i,
                  QStringLiteral("lblM88_1Op"), kVolumeLow, kVolumeHigh, 5, 10)
            ->setValue(kVolumeNeutral);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Each button passes the first slider it resets, and cmdR_Sound_Click works out the last one;
    // the buttons are named cmdR_Sound(9) and cmdR_Sound(13).
    for (auto [index, caption] : {std::pair{kFirstVolume, "Reset Source"}, {kFirstRhythmPart, "Reset Rhythm"}}) {
        QPushButton* b = newButton(indexed(QStringLiteral("cmdR_Sound"), index), QLatin1String(caption), pg);
        connect(b, &QPushButton::clicked, this, [this, index] { cmdR_Sound_Click(index); });
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    column->addStretch(1);
}

void frmM88Op::buildDipPage()
{
    QWidget* pg = page(Dip);
    auto* column = new QVBoxLayout(pg);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    constexpr int kRows = 6;
    for (int k = 0; k < 12; ++k) {
        const DipSwitch& s = kDipSwitches[k];
        // Six rows with two switches per row: switch k = 7 stands at row 1, columns 2 and 3.
        const int row = k % kRows, col = (k / kRows) * 2;
        auto* caption = new QLabel(u16(s.caption), pg);
        // Each pair sits in a group box of its own, so its two radios exclude each other and no
        // other pair.
        auto* frame = new QGroupBox(pg);
        auto* pair = new QHBoxLayout(frame);
        QRadioButton* off = newOption(indexed(QStringLiteral("optM88_4Op"), 2 * k), u16(s.off), frame);
        QRadioButton* on = newOption(indexed(QStringLiteral("optM88_4Op"), 2 * k + 1), u16(s.on), frame);
        pair->addWidget(off);
        pair->addWidget(on);
        caption->setBuddy(off);
        grid->addWidget(caption, row, col);
        grid->addWidget(frame, row, col + 1);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    QPushButton* reset = newButton(QStringLiteral("cmdDefault"), QStringLiteral("Dfault"), pg);
    connect(reset, &QPushButton::clicked, this, [this] { cmdDefault_Click(); });
    bottom->addWidget(reset);
    column->addStretch(1);
    column->addLayout(bottom);
}

void frmM88Op::buildOtherPage()
{
    QWidget* pg = page(Other);
    auto* column = new QVBoxLayout(pg);
    auto* mouse = new QHBoxLayout;
    // Sensitivity runs from 1 to 10 and starts at 4; this slider has no value label.
    QSlider* slider = newSlider(indexed(QStringLiteral("sldM88_1Op"), kMouseSense), 1, 10, 1, 4, 1, pg);
    slider->setValue(4);
    auto* caption = new QLabel(QStringLiteral("感度(&P)　　 敏"), pg);
    caption->setBuddy(slider);
    mouse->addWidget(caption);
    mouse->addWidget(slider);
    mouse->addWidget(new QLabel(QStringLiteral("鈍"), pg));
    column->addLayout(mouse);
    addFlagBoxes(OtherBoxes, pg, column);
    column->addStretch(1);
}

void frmM88Op::buildEnvironmentPage()
{
    QWidget* pg = page(Environment);
    auto* column = new QVBoxLayout(pg);
    column->addWidget(valueGroup(8, pg));
    addFlagBoxes(EnvironmentBoxes, pg, column);
    column->addStretch(1);
}

void frmM88Op::buildRomeoPage()
{
    QWidget* pg = page(Romeo);
    auto* column = new QVBoxLayout(pg);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    // The delay runs from 0 to 500 and starts at 100; once bound, its label shows the value
    // followed by " ms".
    sliderRow(grid, 0, QStringLiteral("発音遅延(&L)"), QStringLiteral("sldM88_7Op"), 0, QStringLiteral("lblM88_7Op"), 0,
              500, 5, 50)
        ->setValue(100);
    column->addStretch(1);
}

void frmM88Op::buildPcgPage()
{
    QWidget* pg = page(Pcg);
    auto* column = new QVBoxLayout(pg);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    // These sliders share the range, captions and Mute text of the first three volumes, but are
    // named sldM88_6Op and keep M88PcgVol.
    for (int k = 0; k < 3; ++k)
        sliderRow(grid, k, u16(kVolumes[k]), QStringLiteral("sldM88_6Op"), k, QStringLiteral("lblM88_6Op"), kVolumeLow,
                  kVolumeHigh, 5, 10)
            ->setValue(kVolumeNeutral);
    column->addStretch(1);
}

void frmM88Op::buildFm98Page()
{
    QWidget* pg = page(Fm98);
    auto* column = new QVBoxLayout(pg);
    numberRow(column, pg, QStringLiteral("txtM88_7Op"), 1);
    auto* port = new QHBoxLayout;
    // The item texts begin with 0 to 4. The list keeps M88Val(25) and is bound with
    // ListValue::LeadingNumber.
    QComboBox* list = newList(indexed(QStringLiteral("cbxM88_1Op"), kFm98Port),
                              {QStringLiteral("0 - AUTO"), QStringLiteral("1 - 0088"), QStringLiteral("2 - 0188"),
                               QStringLiteral("3 - 0288"), QStringLiteral("4 - 0388")},
                              pg);
    auto* caption = new QLabel(QStringLiteral("FM音源のI/Oポート"), pg);
    caption->setBuddy(list);
    port->addWidget(caption);
    port->addWidget(list);
    port->addStretch(1);
    column->addLayout(port);
    for (const ValueBox& b : {kFm98Dram, kFm98Ports})
        column->addWidget(newCheck(indexed(QStringLiteral("chkM88_1Op"), b.index), u16(b.caption), pg));
    numberRow(column, pg, QStringLiteral("txtM88_8Op"), 1);
    numberRow(column, pg, QStringLiteral("txtM88_8Op"), 2);
    column->addStretch(1);
}

// ---- rules ----------------------------------------------------------------------

QCheckBox* frmM88Op::flagBox(int bit) const
{
    // Looks only in M88Flags, because every bit with a rule belongs to that set.
    return control<QCheckBox>(flagBoxName(FlagSet::Flags, bit));
}

// Each flag rule and the rate rule also run once on the current state, so the enabled and in-use
// controls agree with their boxes before anything changes.
void frmM88Op::rules()
{
    // The flag boxes with rules: each rule runs on every change of its box.
    for (int bit : {kBitFullSpeed, kBitJoypad, kBitNoWait, kBitNoMenuKey, kBitMouse}) {
        connect(flagBox(bit), &QCheckBox::toggled, this, [this, bit](bool on) { chkM88_2Op_Click(bit, on); });
        chkM88_2Op_Click(bit, flagBox(bit)->isChecked());
    }
    // Greyed as laid out: the directory is always remembered.
    flagBox(1)->setEnabled(false);
    // The cutoff and order boxes follow the LPF box of M88Flag2.
    enableWhile(control<QCheckBox>(flagBoxName(FlagSet::Flag2, kFilterBit)),
                {control<QLineEdit>(indexed(QStringLiteral("txtM88_1Op"), kCutoff)),
                 control<QLineEdit>(indexed(QStringLiteral("txtM88_1Op"), kOrder))});

    // toggled fires both when 直指定 is chosen and when another rate replaces it, so the handler sees
    // both edges.
    connect(control<QRadioButton>(indexed(QStringLiteral("optM88_14Op"), kRateDirect)), &QRadioButton::toggled, this,
            [this] { optM88_14Op_Click(); });
    optM88_14Op_Click();

    auto* speed = control<QSlider>(indexed(QStringLiteral("sldM88_1Op"), kSpeed));
    // The speed and bank handlers are not run here, because the page builders already set both to
    // values that agree.
    connect(speed, &QSlider::valueChanged, this, [this] { sldM88_1Op_Change(kSpeed); });
    connect(control<QLineEdit>(indexed(QStringLiteral("txtM88_1Op"), kBanks)), &QLineEdit::textChanged, this,
            [this] { txtM88_1Op_Change(kBanks); });
}

// Keeps three pairs from being ticked together: full speed and no wait, joypad and mouse, no menu
// key and mouse. Ticking one unticks its partner, whose own toggled handler then runs with off;
// unticking leaves the partner alone. For example, ticking mouse while joypad is on unticks
// joypad, which disables swap buttons, and then enables mouse as joystick.
void frmM88Op::chkM88_2Op_Click(int index, bool on)
{
    const auto untick = [this](int bit) { flagBox(bit)->setChecked(false); };
    switch (index) {
    case kBitFullSpeed:
        if (on)
            untick(kBitNoWait);
        // The clock box and its arrows are in use only while full speed is off.
        setInUse(control<QLineEdit>(indexed(QStringLiteral("txtM88_1Op"), kClock)), !on);
        setInUse(control<UpDown>(indexed(QStringLiteral("udnM88_1Op"), kClock)), !on);
        break;
    case kBitJoypad:
        if (on)
            untick(kBitMouse);
        flagBox(kBitSwapButtons)->setEnabled(on);
        break;
    case kBitNoWait:
        if (on)
            untick(kBitFullSpeed);
        // While no wait is ticked, the whole speed row (caption, slider and percentage) is
        // disabled.
        for (const QString& name :
             {indexed(QStringLiteral("lblM88_12Op"), 0), indexed(QStringLiteral("lblM88_12Op"), 1),
              indexed(QStringLiteral("sldM88_1Op"), kSpeed)})
            control<QWidget>(name)->setEnabled(!on);
        break;
    case kBitNoMenuKey:
        if (on)
            untick(kBitMouse);
        break;
    case kBitMouse:
        if (on) {
            untick(kBitNoMenuKey);
            untick(kBitJoypad);
        }
        flagBox(kBitMouseAsJoystick)->setEnabled(on);
        break;
    default:
        break;
    }
}

void frmM88Op::optM88_14Op_Click()
{
    // The direct rate is usable exactly while "直指定" is chosen; its box
    // keeps its number either way.
    const bool direct = control<QRadioButton>(indexed(QStringLiteral("optM88_14Op"), kRateDirect))->isChecked();
    for (const QString& name : {indexed(QStringLiteral("lblM88_81Op"), 0), indexed(QStringLiteral("lblM88_82Op"), 0),
                                indexed(QStringLiteral("txtM88_8Op"), 0), indexed(QStringLiteral("udnM88_8Op"), 0)})
        setInUse(control<QWidget>(name), direct);
}

void frmM88Op::sldM88_1Op_Change(int index)
{
    if (index != kSpeed)
        return;
    // The speed goes in steps of 10 percent: a position between two steps
    // moves to the nearer one (halfway up).
    auto* slider = control<QSlider>(indexed(QStringLiteral("sldM88_1Op"), kSpeed));
    const int v = slider->value();
    const int r = v % kSpeedStep;
    // For example, 137 has r = 7 and snaps to 140, 134 snaps to 130, and 135 goes up to 140. Both
    // ends of the range, 20 and 200, lie on the grid, so the result never leaves it.
    const int snapped = v / kSpeedStep * kSpeedStep + (r >= 5 ? kSpeedStep : 0);
    if (snapped != v) {
        slider->setValue(snapped); // runs this again, which writes the label
        return;
    }
    control<QLabel>(indexed(QStringLiteral("lblM88_12Op"), 1))->setText(QString::number(v) + u'%');
}

void frmM88Op::cmdR_Sound_Click(int index)
{
    // Reset Source (9) resets sliders 9 to 12, and Reset Rhythm (13) resets 13 to 18.
    const int last = index == kFirstVolume ? kFirstRhythmPart - 1 : kLastVolume;
    for (int i = index; i <= last; ++i)
        control<QSlider>(indexed(QStringLiteral("sldM88_1Op"), i))->setValue(kVolumeNeutral);
}

void frmM88Op::txtM88_1Op_Change(int index)
{
    if (index != kBanks)
        return;
    // The KB label follows every edit: "4" shows 128 KB, while an empty box, 0, a negative number
    // or text that is not a number shows Nothing.
    const QString text = control<QLineEdit>(indexed(QStringLiteral("txtM88_1Op"), kBanks))->text().trimmed();
    bool ok = false;
    const int banks = text.toInt(&ok);
    control<QLabel>(indexed(QStringLiteral("lblM88_1Op"), kBanks))
        ->setText(!ok || banks <= 0 ? QStringLiteral("Nothing")
                                    : QString::number(banks * kBankKB) + QStringLiteral(" KB"));
}

void frmM88Op::cmdDefault_Click()
{
    // For example, switch 0 has reset 1, so optM88_4Op(1), BASIC, is selected.
    for (int k = 0; k < 12; ++k)
        control<QRadioButton>(indexed(QStringLiteral("optM88_4Op"), 2 * k + kDipSwitches[k].reset))->setChecked(true);
}

// ---- loading and storing ----------------------------------------------------------

void frmM88Op::bindFlagOptions(QRadioButton* neutral, const std::vector<std::pair<QRadioButton*, FieldRef>>& options)
{
    // One choice of several, each but the neutral one kept in a byte of its
    // own (1 while chosen). Where more than one byte holds 1, the later one
    // is shown and storing clears the others; a byte other than 0 and 1 is
    // stored back as it was while the choice stays as loaded.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(neutral);
    for (const auto& [button, f] : options)
        group->addButton(button);
    // The button shown at load sits in one shared cell read by both steps, so storing can tell
    // whether the choice has changed since loading.
    auto loaded = std::make_shared<QAbstractButton*>(nullptr);
    addStep(
        [neutral, options, loaded](const WorkCopy& w) {
            QRadioButton* pick = neutral;
            for (const auto& [button, f] : options)
                if (w.integer(f) == 1)
                    pick = button;
            pick->setChecked(true);
            *loaded = pick;
        },
        [group, options, loaded](WorkCopy& w) {
            QAbstractButton* chosen = group->checkedButton();
            for (const auto& [button, f] : options) {
                const qint64 stored = w.integer(f);
                // Example: M88Flags(4) = 2 and M88Flag2(0) = 0 load as the neutral choice. Storing
                // that choice unchanged keeps the 2 and writes 0 to M88Flag2(0), while choosing
                // OPNA writes 1 and 0.
                if (chosen == *loaded && stored != 0 && stored != 1)
                    continue;
                // With the neutral button chosen, every byte in the group is written 0.
                w.setInteger(f, chosen == button ? 1 : 0);
            }
        });
}

void frmM88Op::bindAll()
{
    // These helpers find controls by the names they were built under, and `choices` pairs each
    // radio of a group with the value in its name.
    const auto box = [this](const QString& name, int index) { return control<QLineEdit>(indexed(name, index)); };
    const QString txt1 = QStringLiteral("txtM88_1Op");
    const auto choices = [this](int index) {
        const ValueGroup& g = groupOf(index);
        std::vector<Choice> out;
        for (const ValueChoice& c : g.choices)
            out.push_back({control<QRadioButton>(indexed(u16(g.name), c.value)), c.value});
        return out;
    };
    const auto sliderOf = [this](const QString& name, int index) { return control<QSlider>(indexed(name, index)); };
    const auto labelOf = [this](const QString& name, int index) { return control<QLabel>(indexed(name, index)); };
    const auto check = [this](int index) { return control<QCheckBox>(indexed(QStringLiteral("chkM88_1Op"), index)); };

    // 1. M88Val(0) to (27) in ascending order; (28) to (31) are not the
    //    dialog's.
    bindOptions(choices(0), val(0));
    bindNumber(box(txt1, kClock), val(kClock), boxRule(numberBox(txt1, kClock), 1));
    // The slider can show only 20 to 200 on the grid of 10. Loading records the stored value,
    // whether it lies on that grid, and the position the slider ends on. Storing writes the slider
    // only when the stored value was on the grid or the slider has been moved. After one store the
    // record holds the slider's value, so later stores always write.
    addStep(
        [this](const WorkCopy& w) {
            auto* slider = control<QSlider>(indexed(QStringLiteral("sldM88_1Op"), kSpeed));
            speedStored_ = int(w.integer(val(kSpeed)));
            speedOnGrid_ = speedStored_ >= kSpeedLow && speedStored_ <= kSpeedHigh && speedStored_ % kSpeedStep == 0;
            slider->setValue(std::clamp(speedStored_, kSpeedLow, kSpeedHigh));
            // Read after setValue because the snapping handler may have moved it: a stored 137
            // ends at 140, and a stored 5 ends at 20.
            speedShown_ = slider->value();
        },
        [this](WorkCopy& w) {
            const int now = control<QSlider>(indexed(QStringLiteral("sldM88_1Op"), kSpeed))->value();
            // For example, 137 loaded with the slider left at 140 keeps 137, while moving the
            // slider to 150 stores 150.
            if (!speedOnGrid_ && now == speedShown_)
                return;
            w.setInteger(val(kSpeed), now);
            speedOnGrid_ = true;
        });
    bindOptions(choices(3), val(3));
    std::vector<Choice> rates = choices(kRateIndex);
    // The extra choice pairs the 44k radio with code 4, so a stored 4 loads as 44k.
    rates.push_back({control<QRadioButton>(indexed(QStringLiteral("optM88_14Op"), kRate44k)), kRateOld44k});
    bindOptions(rates, val(kRateIndex));
    {
        NumberRule buffer = boxRule(numberBox(txt1, kBuffer), 5);
        // Kept in units of 10 ms, shown in ms.
        buffer.display = [](double v) { return QString::number(qint64(v) * 10); };
        // For example, a stored 25 shows as 250, and typing 255 adjusts to 25, the truncation of
        // 25.5.
        buffer.adjust = [](double ms) { return std::trunc(ms / 10); };
        bindNumber(box(txt1, kBuffer), val(kBuffer), buffer);
    }
    bindSlider(sliderOf(QStringLiteral("sldM88_1Op"), kMouseSense), val(kMouseSense));
    bindOptions(choices(7), val(7));
    bindOptions(choices(8), val(8));
    // M88Val(9) to (18) use volumeText for their labels.
    for (int i = kFirstVolume; i <= kLastVolume; ++i)
        bindSlider(sliderOf(QStringLiteral("sldM88_1Op"), i), val(i), labelOf(QStringLiteral("lblM88_1Op"), i),
                   volumeText);
    // The bank box stands for two bytes: the banks minus 1 (19) and whether
    // there are any (20). No banks leave the count as it was.
    filterDigits(box(txt1, kBanks), numberBox(txt1, kBanks).cap);
    box(txt1, kBanks)->setMaxLength(numberBox(txt1, kBanks).maxLength);
    const auto bankText = [](const WorkCopy& w) {
        // For example, M88Val(20) = 1 with M88Val(19) = 3 shows 4, while M88Val(20) = 0 shows 0
        // whatever byte 19 holds.
        return w.integer(val(kBanksPresent)) == 0 ? QStringLiteral("0") : QString::number(w.integer(val(kBanks)) + 1);
    };
    addStep(
        [this, bankText](const WorkCopy& w) {
            // The loaded text is kept in bankText_ so that storing can tell whether the box was
            // edited.
            bankText_ = bankText(w);
            control<QLineEdit>(indexed(QStringLiteral("txtM88_1Op"), kBanks))->setText(bankText_);
        },
        [this, bankText](WorkCopy& w) {
            auto* banks = control<QLineEdit>(indexed(QStringLiteral("txtM88_1Op"), kBanks));
            const QString text = banks->text();
            // Unedited text leaves both bytes as they were.
            if (text == bankText_)
                return;
            bool ok = false;
            const int n = text.trimmed().toInt(&ok);
            // An empty box or 0 stores no banks and leaves the count as it was. A number of 1 or
            // more whose n − 1 passes the count field's fits check stores present and n − 1, so 8
            // stores 7. Any other text puts back the text of the stored bytes.
            if (text.trimmed().isEmpty() || (ok && n == 0)) {
                w.setInteger(val(kBanksPresent), 0);
            } else if (ok && n >= 1 && val(kBanks).fits(qint64(n) - 1)) {
                w.setInteger(val(kBanksPresent), 1);
                w.setInteger(val(kBanks), n - 1);
            } else {
                banks->setText(bankText(w));
            }
            // Remembered after every store, so storing the same text a second time writes nothing.
            bankText_ = banks->text();
        });
    bindNumber(box(txt1, kCutoff), val(kCutoff), boxRule(numberBox(txt1, kCutoff), 1));
    bindNumber(box(txt1, kOrder), val(kOrder), boxRule(numberBox(txt1, kOrder), 1));
    bindCheck(check(kRnd4m88.index), val(kRnd4m88.index));
    bindCheck(check(kRomeo.index), val(kRomeo.index));
    bindList(control<QComboBox>(indexed(QStringLiteral("cbxM88_1Op"), kFm98Port)), val(kFm98Port),
             ListValue::LeadingNumber);
    bindCheck(check(kFm98Dram.index), val(kFm98Dram.index));
    bindCheck(check(kFm98Ports.index), val(kFm98Ports.index));

    // 2. The flag bytes, M88Flags then M88Flag2, each in ascending bit order
    //    (where two excluding boxes are both set, the later one wins).
    for (FlagSet set : {FlagSet::Flags, FlagSet::Flag2})
        for (int bit = 0; bit < 32; ++bit)
            for (const FlagBox& f : kFlagBoxes) {
                // Bits without a table entry, such as M88Flags(4), (18), (19) and M88Flag2(0),
                // bind no box here; the FM chip choices below keep them.
                if (f.set != set || f.bit != bit)
                    continue;
                QCheckBox* b = control<QCheckBox>(flagBoxName(set, bit));
                const FieldRef ref = flagField(set, bit);
                if (f.kind == FlagKind::AlwaysOn)
                    addStep([b](const WorkCopy&) { b->setChecked(true); },
                            [ref](WorkCopy& w) { w.setInteger(ref, 1); });
                else
                    bindCheck(b, ref, f.kind == FlagKind::Inverted ? CheckSense::Inverted : CheckSense::Direct);
            }
    // Bound after all the flag check boxes, so the chip bytes load and store after the rest of
    // both flag sets.
    bindFlagOptions(control<QRadioButton>(QStringLiteral("optM88_2")),
                    {{control<QRadioButton>(indexed(QStringLiteral("optM88_2Op"), 4)), flagField(FlagSet::Flags, 4)},
                     {control<QRadioButton>(indexed(QStringLiteral("optM88_3op"), 0)), flagField(FlagSet::Flag2, 0)}});
    bindFlagOptions(
        control<QRadioButton>(QStringLiteral("optM88_21")),
        {{control<QRadioButton>(indexed(QStringLiteral("optM88_2Op"), 18)), flagField(FlagSet::Flags, 18)},
         {control<QRadioButton>(indexed(QStringLiteral("optM88_2Op"), 19)), flagField(FlagSet::Flags, 19)}});

    // 3. The modules 0 to 7 (8 to 19 are not the dialog's).
    for (int p = 0; p < 8; ++p)
        bindCheck(control<QCheckBox>(indexed(QStringLiteral("chkM88_5Op"), p)),
                  field(&EmuOpt88Rec::M88Module, size_t(p)));

    // 4. The DIP switches, 0 on the left and 1 on the right (any other byte
    //    shows neither and is kept).
    for (int k = 0; k < 12; ++k)
        bindOptions({{control<QRadioButton>(indexed(QStringLiteral("optM88_4Op"), 2 * k)), 0},
                     {control<QRadioButton>(indexed(QStringLiteral("optM88_4Op"), 2 * k + 1)), 1}},
                    field(&EmuOpt88Rec::M88Switch, size_t(k)));

    // 5. The PCG volumes, 6. M88Int(0) and (1), 7. M88Long(0) to (2).
    for (int k = 0; k < 3; ++k)
        bindSlider(sliderOf(QStringLiteral("sldM88_6Op"), k), field(&EmuOpt88Rec::M88PcgVol, size_t(k)),
                   labelOf(QStringLiteral("lblM88_6Op"), k), volumeText);
    // The label shows the delay in ms, for example "100 ms".
    bindSlider(sliderOf(QStringLiteral("sldM88_7Op"), 0), field(&EmuOpt88Rec::M88Int, 0),
               labelOf(QStringLiteral("lblM88_7Op"), 0),
               [](int v) { return QString::number(v) + QStringLiteral(" ms"); });
    bindNumber(box(QStringLiteral("txtM88_7Op"), 1), field(&EmuOpt88Rec::M88Int, 1),
               boxRule(numberBox(QStringLiteral("txtM88_7Op"), 1), 0));
    const QString txt8 = QStringLiteral("txtM88_8Op");
    bindNumber(box(txt8, 0), field(&EmuOpt88Rec::M88Long, 0), boxRule(numberBox(txt8, 0), 22050));
    // M88Long(1) and (2) come from the FM98 page's wait boxes, which hold up to six digits and
    // store 0 when empty.
    for (int k = 1; k <= 2; ++k)
        bindNumber(box(txt8, k), field(&EmuOpt88Rec::M88Long, size_t(k)), boxRule(numberBox(txt8, k), 0));
}

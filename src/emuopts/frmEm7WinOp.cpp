/*
 * Builds the EM7 for Win32 option dialog on OptionDialog, in three pages. The keyboard page has a
 * swap check box and two pairs of option buttons. The performance and timer pages are laid out
 * from the sliders() table. The constructor then binds each control to a field of EmuOptFMRec. The
 * check box and the option pairs go to Em7Val(0) to (2). A plain slider goes to Em7Val at its own
 * index, and the hundredths slider goes to Em7Int(0). The two timer sliders are found again by
 * name, so that 標準値 can set them.
 */
#include "emuopts/frmEm7WinOp.h"
#include "platform/qt/formcontrols.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace emuopts;

namespace {

// These values index both page() and the grids array, so they must follow the order of the tab
// captions given to the base: キーボード他, パフォーマンス, タイマ.
enum Page { Keyboard, Performance, Timers };

// The sliders: page, control array and index, caption, range and steps, the
// scale labels under it (left to right), the unit after the value label,
// and the field it edits.
struct SliderDef {
    Page page;
    // The array name and index together form the slider's object name, such as sldEm7Win_1Op(3).
    // The constructor looks this name up, and valueLabel rewrites it.
    const char* array; // "sldEm7Win_1Op" or "sldEm7Win_2Op"
    int index;
    const char16_t* caption;
    // The range, the two step sizes and the tick interval, passed to newSlider in that order.
    int min, max, smallStep, largeStep, tick;
    // The scale labels are spread out with equal stretches between them: two labels sit at the
    // ends, and a third sits in the middle.
    std::vector<const char16_t*> scale;
    const char16_t* unit;
    // This also picks the field. True binds Em7Int at the index, and false binds Em7Val.
    bool hundredths; // the value label shows the position / 100 as "0.00"
};

// This is a function-local static. The pointers that the constructor keeps in `made` point into it
// and stay valid while the program runs.
const std::vector<SliderDef>& sliders()
{
    static const std::vector<SliderDef> defs = {
        {Performance, "sldEm7Win_1Op", 3, u"CPU速度", 0, 255, 1, 16, 16, {u"遅い", u"速い"}, nullptr, false},
        {Performance, "sldEm7Win_1Op", 4, u"画面更新", 1, 60, 1, 10, 10, {u"1", u"30", u"60"}, u"回/秒", false},
        {Timers, "sldEm7Win_1Op", 5, u"サブCPUタイマ", 10, 50, 1, 5, 5, {u"10", u"50"}, u"ms", false},
        {Timers, "sldEm7Win_2Op", 0, u"メインCPUタイマ", 100, 500, 1, 50, 50, {u"1.0", u"5.0"}, u"ms", true},
    };
    return defs;
}

// The standard timer values of "標準値".
constexpr int kSubTimer = 20, kMainTimer = 203;

// For example, 203 gives "2.03" and 100 gives "1.00".
QString hundredths(int v) { return QString::number(v / 100.0, 'f', 2); }

// The label that shows a slider's value: lblEm7Win_1Op(3) for sldEm7Win_1Op(3).
QString valueLabel(const SliderDef& s)
{
    // mid(3) drops "sld". For example, "sldEm7Win_2Op" with index 0 becomes
    // IndexedName("lblEm7Win_2Op", 0).
    return IndexedName(QStringLiteral("lbl") + QLatin1String(s.array).mid(3), s.index);
}

} // namespace

frmEm7WinOp::frmEm7WinOp(QWidget* parent)
    : OptionDialog({QStringLiteral("frmEm7WinOp"),
                    QStringLiteral("EM7 for Win32 設定"),
                    Family::FM7,
                    {QStringLiteral("キーボード他"), QStringLiteral("パフォーマンス"), QStringLiteral("タイマ")},
                    QStringLiteral("OK"),
                    QStringLiteral("更新"),
                    QStringLiteral("ｷｬﾝｾﾙ")},
                   parent)
{
    // キーボード他: the key layout, the boot mode and the display mode.
    QWidget* keys = page(Keyboard);
    auto* keyColumn = new QVBoxLayout(keys);
    QGroupBox* layoutFrame = newFrame(QStringLiteral("Frame1"), QStringLiteral("キーレイアウト"), keys);
    auto* layoutGrid = new QGridLayout(layoutFrame);
    QCheckBox* swap = newCheck(indexed(QStringLiteral("chkEm7Win_1Op"), 0), QStringLiteral("キーレイアウトの変更"), layoutFrame);
    layoutGrid->addWidget(swap, 0, 0, 2, 1);
    layoutGrid->addWidget(new QLabel(QStringLiteral("［半角/全角］ --> ［ESC］"), layoutFrame), 0, 1);
    layoutGrid->addWidget(new QLabel(QStringLiteral("［ESC］ --> ［BREAK］"), layoutFrame), 1, 1);
    keyColumn->addWidget(layoutFrame);
    // Makes a frame with two option buttons, name(0) and name(1), holding the values 0 and 1. It
    // returns them as Choices, which are bound after all the controls exist.
    const auto group = [this, keys, keyColumn](const QString& frameName, const QString& caption, const QString& name,
                                               const QString& first, const QString& second) {
        QGroupBox* f = newFrame(frameName, caption, keys);
        auto* row = new QHBoxLayout(f);
        std::vector<Choice> choices;
        for (int k : {0, 1}) {
            QRadioButton* b = newOption(indexed(name, k), k == 0 ? first : second, f);
            row->addWidget(b);
            choices.push_back({b, k});
        }
        row->addStretch(1);
        keyColumn->addWidget(f);
        return choices;
    };
    const std::vector<Choice> boot = group(QStringLiteral("Frame2"), QStringLiteral("Boot mode"),
                                           QStringLiteral("optEm7Win_11Op"), QStringLiteral("Basic"), QStringLiteral("DOS"));
    const std::vector<Choice> display =
        group(QStringLiteral("Frame3"), QStringLiteral("ディスプレイモード"), QStringLiteral("optEm7Win_12Op"),
              QStringLiteral("Windows"), QStringLiteral("Full Screen"));
    keyColumn->addStretch(1);

    // パフォーマンス and タイマ: one row of caption, slider, value label and
    // unit per slider, the scale below the slider.
    QGridLayout* grids[3] = {nullptr, new QGridLayout(page(Performance)), new QGridLayout(page(Timers))};
    std::vector<std::pair<QSlider*, const SliderDef*>> made;
    for (const SliderDef& s : sliders()) {
        QWidget* pg = page(s.page);
        QGridLayout* g = grids[s.page];
        // Each slider takes two rows: its own row, and row + 1 for its scale. The count check puts
        // the first slider of a page at row 0. Each later slider goes below the last scale row, so
        // the second performance slider lands on row 2.
        const int row = g->count() == 0 ? 0 : g->rowCount();
        g->addWidget(new QLabel(QString::fromUtf16(s.caption), pg), row, 0);
        QSlider* slider = newSlider(indexed(QLatin1String(s.array), s.index), s.min, s.max, s.smallStep, s.largeStep,
                                    s.tick, pg);
        slider->setMinimumWidth(200);
        g->addWidget(slider, row, 1);
        // The value label's first text is the slider's minimum, as the
        // slider's position is before anything is loaded.
        QLabel* value = newLabel(valueLabel(s), s.hundredths ? hundredths(s.min) : QString::number(s.min), pg);
        // The label is wide enough for four digits, so values such as "255" or "2.03" fit.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(value, row, 2);
        if (s.unit)
            g->addWidget(new QLabel(QString::fromUtf16(s.unit), pg), row, 3);
        auto* scale = new QHBoxLayout;
        for (size_t k = 0; k < s.scale.size(); ++k) {
            if (k > 0)
                scale->addStretch(1);
            scale->addWidget(new QLabel(QString::fromUtf16(s.scale[k]), pg));
        }
        g->addLayout(scale, row + 1, 1);
        made.push_back({slider, &s});
    }
    // Column 4 takes the spare width, which keeps columns 0 to 3 at their natural size. An empty
    // stretching row below pushes the rows to the top.
    for (QGridLayout* g : {grids[Performance], grids[Timers]}) {
        g->setColumnStretch(4, 1);
        g->setRowStretch(g->rowCount(), 1);
    }
    // These names must match the sliders() entries for the sub and main CPU timers.
    subTimer_ = control<QSlider>(QStringLiteral("sldEm7Win_1Op(5)"));
    mainTimer_ = control<QSlider>(QStringLiteral("sldEm7Win_2Op(0)"));
    auto* standard = new QPushButton(QStringLiteral("標準値"), page(Timers));
    standard->setObjectName(QStringLiteral("cmdDefault"));
    // The button goes on the row below the last scale row, across columns 0 to 3, aligned right.
    grids[Timers]->addWidget(standard, grids[Timers]->rowCount(), 0, 1, 4, Qt::AlignRight);
    connect(standard, &QPushButton::clicked, this, [this] { cmdDefault_Click(); });

    // Loading and storing: Em7Val(0) to (5), then Em7Int(0).
    bindCheck(swap, field(&EmuOptFMRec::Em7Val, 0));
    bindOptions(boot, field(&EmuOptFMRec::Em7Val, 1));
    bindOptions(display, field(&EmuOptFMRec::Em7Val, 2));
    for (const auto& [slider, s] : made) {
        // The slider's index is reused as the field index. The main CPU timer, index 0, binds
        // Em7Int(0), and the others bind Em7Val(3) to (5).
        const FieldRef f = s->hundredths ? field(&EmuOptFMRec::Em7Int, size_t(s->index))
                                         : field(&EmuOptFMRec::Em7Val, size_t(s->index));
        // Only the hundredths slider gets a formatter. The other sliders pass an empty function.
        bindSlider(slider, f, control<QLabel>(valueLabel(*s)),
                   s->hundredths ? std::function<QString(int)>(hundredths) : std::function<QString(int)>());
    }
}

// Sets only the two timer sliders. The CPU speed and screen-refresh sliders keep their positions.
void frmEm7WinOp::cmdDefault_Click()
{
    subTimer_->setValue(kSubTimer);
    mainTimer_->setValue(kMainTimer);
}

/*
 * Builds the WinX1 dialog's four pages from tables: option groups, sliders, check boxes and the
 * joystick lists. Every control is recorded by its element number in the maps controls, choices
 * and labels. A final loop then binds WinX1Val(0) to (19) in ascending order. For each element,
 * the binder is picked by what was recorded: an option group first, then a check box, slider or
 * list.
 */
#include "emuopts/frmWinX1Op.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <map>

using namespace emuopts;

namespace {

// Page numbers in the order of the captions passed to OptionDialog.
enum Page { Display, Sound, Machine, Joystick };

const QString kNote = QStringLiteral("設定は、WinX1起動時に有効になります。");

// The option groups: frame caption, buttons (value, caption) in the order
// they stand, and how many columns they fill.
struct Group {
    // The WinX1Val index the group stores; each button's first member is the value stored when it
    // is checked.
    int element;
    const char16_t* frame;
    std::vector<std::pair<int, const char16_t*>> buttons;
    int columns = 1;
};
const std::vector<Group>& groups()
{
    // Values need not follow position. 44kHz stands fourth but stores 4, and no button stores 3. A
    // frame button stores its divisor, so 1/6 stores 6.
    static const std::vector<Group> g = {
        {3, u"サンプルレート", {{0, u"サウンド無し"}, {1, u"11kHz"}, {2, u"22kHz"}, {4, u"44kHz"}}},
        {6, u"ラインスキップ", {{1, u"ON"}, {0, u"OFF"}}},
        {7,
         u"表示フレーム数",
         {{1, u"フル (60Hz)"}, {2, u"1/2 (30Hz)"}, {3, u"1/3 (20Hz)"}, {4, u"1/4 (15Hz)"}, {6, u"1/6 (10Hz)"},
          {12, u"1/12 (5Hz)"}},
         2},
        {9, u"画面モード", {{1, u"ノーマル"}, {0, u"ハイレゾ"}}},
        {10, u"IPL-ROM", {{1, u"X1"}, {2, u"X1turbo"}}},
    };
    return g;
}

// The sliders: frame caption, range, page step and the value they show
// before anything is loaded.
struct Slider {
    int element;
    const char16_t* frame;
    // design is only the starting position; loading the record replaces it.
    int min, max, pageStep, tick, design;
};
constexpr Slider kSliders[] = {
    {4, u"バッファサイズ", 10, 200, 38, 19, 50},
    {2, u"PSG音量", 0, 16, 3, 1, 10},
    {1, u"OPM音量", 0, 16, 3, 1, 12},
};

struct Check {
    int element;
    const char16_t* caption;
};
constexpr Check kSoundChecks[] = {
    {0, u"FM音源 （OPM） を使用する"},
    {5, u"起動時のDirectSound初期化失敗を警告する"},
    {19, u"ろみお"},
};

// The joystick buttons: Btn1 upper left, Btn3 upper right, Btn2 lower left,
// Btn4 lower right.
constexpr int kButtonPlace[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}}; // column, row

// Sixteen items "0 - ボタン 0" to "15 - ボタン 15"; the leading number is what the list stores through
// LeadingNumber.
QStringList hostButtons()
{
    QStringList items;
    for (int b = 0; b < 16; ++b)
        items << QStringLiteral("%1 - ボタン %1").arg(b);
    return items;
}

} // namespace

frmWinX1Op::frmWinX1Op(QWidget* parent)
    : OptionDialog({QStringLiteral("frmWinX1Op"),
                    QStringLiteral("WinX1 設定"),
                    Family::X1,
                    {QStringLiteral("表示設定"), QStringLiteral("サウンド設定"), QStringLiteral("X1設定"),
                     QStringLiteral("ジョイスティック設定")},
                    QStringLiteral("OK"),
                    QStringLiteral("適用(&A)"),
                    QStringLiteral("ｷｬﾝｾﾙ")},
                   parent)
{
    const auto name = [](const char* prefix, int element) { return indexed(QLatin1String(prefix), element); };
    std::map<int, QWidget*> controls; // by element
    std::map<int, std::vector<Choice>> choices;
    std::map<int, QLabel*> labels;

    // Looks the element up in groups() and records each button with its value in choices[element].
    // An element with no table entry stops the program through qFatal at construction.
    const auto groupFrame = [&](int element, QWidget* parent) {
        for (const Group& g : groups()) {
            if (g.element != element)
                continue;
            QGroupBox* frame = newFrame(QString(), QString::fromUtf16(g.frame), parent);
            auto* grid = new QGridLayout(frame);
            for (size_t k = 0; k < g.buttons.size(); ++k) {
                const auto& [value, caption] = g.buttons[k];
                // Several columns fill row by row (フル, 1/3, 1/6 on the
                // left, 1/2, 1/4, 1/12 on the right).
                const int r = int(k) / g.columns;
                const int c = int(k) % g.columns;
                QRadioButton* b =
                    newOption(indexed(QStringLiteral("optWinX1_1%1Op").arg(element), value), QString::fromUtf16(caption),
                              frame);
                grid->addWidget(b, r, c);
                choices[element].push_back({b, value});
            }
            return frame;
        }
        qFatal("frmWinX1Op: no option group for element %d", element);
    };
    const auto note = [&](QWidget* parent) { return new QLabel(kNote, parent); };

    // 表示設定: frame divisor and line skip side by side, the lamp, the note.
    {
        QWidget* p = page(Display);
        auto* grid = new QGridLayout(p);
        grid->addWidget(groupFrame(7, p), 0, 0);
        grid->addWidget(groupFrame(6, p), 0, 1, Qt::AlignTop);
        QCheckBox* lamp = newCheck(name("chkWinX1_1Op", 8), QStringLiteral("FDDアクセスランプを表示する"), p);
        controls[8] = lamp;
        grid->addWidget(lamp, 1, 0, 1, 2);
        grid->addWidget(note(p), 2, 0, 1, 2);
        grid->setRowStretch(3, 1);
    }
    // サウンド設定: sample rate on the left, the three sliders on the right,
    // the check boxes below.
    {
        QWidget* p = page(Sound);
        auto* grid = new QGridLayout(p);
        grid->addWidget(groupFrame(3, p), 0, 0, Qt::AlignTop);
        auto* right = new QVBoxLayout;
        for (const Slider& s : kSliders) {
            QGroupBox* frame = newFrame(QString(), QString::fromUtf16(s.frame), p);
            auto* line = new QGridLayout(frame);
            QSlider* slider = newSlider(name("sldWinX1_1Op", s.element), s.min, s.max, 1, s.pageStep, s.tick, frame);
            slider->setValue(s.design);
            QLabel* label = newLabel(name("lblWinX1_1Op", s.element), QString::number(s.design), frame);
            // Reserves the width of four digits, more than the widest value 200, so the row does
            // not shift as the number changes.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
            line->addWidget(slider, 0, 0);
            line->addWidget(label, 0, 1);
            controls[s.element] = slider;
            labels[s.element] = label;
            right->addWidget(frame);
        }
        grid->addLayout(right, 0, 1);
        int row = 1;
        // Check boxes start at row 1, under the row holding the sample rate and the sliders.
        for (const Check& c : kSoundChecks) {
            QCheckBox* box = newCheck(name("chkWinX1_1Op", c.element), QString::fromUtf16(c.caption), p);
            controls[c.element] = box;
            grid->addWidget(box, row++, 0, 1, 2);
        }
        grid->setRowStretch(row, 1);
    }
    // X1設定: IPL-ROM and screen mode side by side, the note.
    {
        QWidget* p = page(Machine);
        auto* grid = new QGridLayout(p);
        grid->addWidget(groupFrame(10, p), 0, 0);
        grid->addWidget(groupFrame(9, p), 0, 1);
        grid->addWidget(note(p), 1, 0, 1, 2);
        grid->setRowStretch(2, 1);
    }
    // ジョイスティック設定: the two joysticks, one above the other.
    {
        QWidget* p = page(Joystick);
        auto* column = new QVBoxLayout(p);
        for (int stick = 0; stick < 2; ++stick) {
            QGroupBox* frame =
                newFrame(QString(), stick == 0 ? QStringLiteral("JoyStick1") : QStringLiteral("JoyStick2"), p);
            auto* grid = new QGridLayout(frame);
            grid->addWidget(new QLabel(QStringLiteral("JoyStick 名称"), frame), 0, 0, 1, 4);
            for (int b = 0; b < 4; ++b) {
                // Joystick 1 uses elements 11 to 14, joystick 2 uses 15 to 18; for example,
                // joystick 2's Btn3 (b = 2) is element 17.
                const int element = 11 + 4 * stick + b;
                // Row 0 holds the name label, hence the 1 +. Each place takes two grid columns,
                // label and list, hence the doubling. Example: Btn3's place {1, 0} gives row 1,
                // columns 2 and 3.
                const int r = 1 + kButtonPlace[b][1], c = 2 * kButtonPlace[b][0];
                grid->addWidget(new QLabel(QStringLiteral("Btn%1:").arg(b + 1), frame), r, c);
                QComboBox* list = newList(name("cbxWinX1_1Op", element), hostButtons(), frame);
                grid->addWidget(list, r, c + 1);
                controls[element] = list;
            }
            column->addWidget(frame);
        }
        column->addStretch(1);
    }

    // Loading and storing: WinX1Val(0) to (19) in ascending order; 20 to 23
    // are no control's.
    for (int i = 0; i <= 19; ++i) {
        const FieldRef f = field(&EmuOptX1Rec::WinX1Val, size_t(i));
        if (choices.count(i)) {
            bindOptions(choices[i], f);
        } else if (auto* box = qobject_cast<QCheckBox*>(controls.at(i))) {
            bindCheck(box, f);
        } else if (auto* slider = qobject_cast<QSlider*>(controls.at(i))) {
            bindSlider(slider, f, labels.at(i));
        } else {
            // Only the joystick lists reach this branch; every other element is a group, check box
            // or slider.
            bindList(qobject_cast<QComboBox*>(controls.at(i)), f, ListValue::LeadingNumber);
        }
    }
}

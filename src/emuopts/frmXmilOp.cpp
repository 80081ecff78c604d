/*
 * Builds the X millennium option dialog's two pages from small tables: lists, number boxes,
 * captioned rows and check frames. It then binds each control to a field of the X1 record. Lists
 * carry their stored value in the leading digits of every entry. Number boxes take their typing
 * cap, length and empty-box value from kBoxes, and sliders drive a volume label. The constructor
 * first builds all controls, collecting the option groups and slider labels. It then walks XmilVal
 * 0 to 34, choosing a binding by the kind of control named for each element, and last binds the
 * single fields of the other arrays.
 */
#include "emuopts/frmXmilOp.h"
#include "platform/qt/formcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <map>

using namespace emuopts;

namespace {

enum Page { Configure, Other };

// The lists, by control name; every entry begins with the value it stands
// for.
const std::map<QString, QStringList>& lists()
{
    // The map is built once, on the first call. The keys must match the names indexed() produces,
    // because the binding loop looks lists up by that name. The sampling-rate entries are padded
    // to two characters before the dash, so "9  - 62500" reads as 9 and "11 - 96000" as 11.
    static const std::map<QString, QStringList> items = {
        {QStringLiteral("cbxXmil_1Op(2)"), {"1 - X1", "2 - turbo", "3 - turboZ"}},
        {QStringLiteral("cbxXmil_1Op(3)"),
         {"4 - 4 MHz", "5 - 5 MHz", "6 - 6 MHz", "8 - 8 MHz", "10 - 10 MHz", "12 - 12 MHz"}},
        {QStringLiteral("cbxXmil_1Op(6)"), {"0 - Raster", "1 - 60 FPS", "2 - 30 FPS", "3 - 20 FPS", "4 - 15 FPS"}},
        {QStringLiteral("cbxXmil_1Op(13)"),
         {"11 - 96000", "10 - 88200", "9  - 62500", "8  - 55500", "7  - 48000", "6  - 44100", "5  - 33075",
          "4  - 32000", "3  - 24000", "2  - 22050", "1  - 16000", "0  - 11025"}},
        {QStringLiteral("cbxXmil_3Op(0)"), {"0 - OFF", "1 - ON"}},
        {QStringLiteral("cbxXmil_3Op(1)"), {"0 - OFF", "1 - ON"}},
        {QStringLiteral("cbxXmil_4Op(0)"), {"0 - HIGH RESO", "1 - Standard"}},
        {QStringLiteral("cbxXmil_4Op(2)"), {"0 - 2D", "1 - 2HD"}},
    };
    return items;
}

// The number boxes: typing cap, length, the value an empty box stores, and
// the range and step of the up-down beside it.
struct Box {
    const char* box;
    int index;
    // The up-down's base name; it takes the same index as its box.
    const char* upDown;
    // cap limits what can be typed, maxLength is the box length, and empty is stored for a blank
    // box. min, max and step bound only the up-down.
    int cap, maxLength, empty, min, max, step;
};
// Seek Volume refuses typing above 100 and stores 80 when blank. Buffer stores 100 when blank and
// steps from 100 to 1000. The LPF cutoff steps by 100 up to 48000.
constexpr Box kBoxes[] = {
    {"txtXmil_1Op", 7, "udnXmil_1Op", 255, 3, 0, 0, 255, 1},
    {"txtXmil_1Op", 8, "udnXmil_1Op", 255, 3, 0, 0, 255, 1},
    {"txtXmil_1Op", 9, "udnXmil_1Op", 255, 3, 0, 0, 255, 1},
    {"txtXmil_1Op", 18, "udnXmil_1Op", 100, 3, 80, 0, 100, 1},
    {"txtXmil_2Op", 0, "udnXmil_2Op", 1000, 4, 100, 100, 1000, 1},
    {"txtXmil_5Op", 0, "udnXmil_5Op", 48000, 5, 0, 0, 48000, 100},
};

const Box& boxOf(const QString& name)
{
    // A linear search over the table. A name missing from it stops the program, so every box named
    // in the rows must have an entry here.
    for (const Box& b : kBoxes)
        if (name == IndexedName(QLatin1String(b.box), b.index))
            return b;
    qFatal("frmXmilOp: no number box %s", qPrintable(name));
}

// The table's min and max do not enter the rule; they bound only the up-down. A typed value
// outside them can still be stored.
NumberRule ruleOf(const Box& b)
{
    // A number the box takes is stored whatever its cap, when it fits the
    // field; anything else keeps the value loaded.
    NumberRule r;
    r.cap = b.cap;
    r.maxLength = b.maxLength;
    r.empty = b.empty;
    r.low = 0;
    return r;
}

// A row of a frame: its caption and the controls to its right, by name
// (a list, a number box with its up-down, a slider with its value label,
// or an option group "optXmil_1nOp" with its captions); a text after
// them ("Hz", "ms").
struct Row {
    const char16_t* caption;
    const char* control;
    // An optional unit caption placed right after the row's controls.
    const char16_t* after = nullptr;
};

// The check boxes in the order they stand in their frame.
struct Checks {
    const char16_t* frame;
    std::vector<std::pair<int, const char16_t*>> boxes;
};

// The volume labels: "Mute" at 0, otherwise the decibels (the value - 30).
QString volumeText(int v) { return v <= 0 ? QStringLiteral("Mute") : QString::number(v - 30); }

} // namespace

frmXmilOp::frmXmilOp(QWidget* parent)
    : OptionDialog({QStringLiteral("frmXmilOp"),
                    QStringLiteral("X millennium 設定"),
                    Family::X1,
                    {QStringLiteral("Configure"), QStringLiteral("その他オプション")},
                    QStringLiteral("OK"),
                    QStringLiteral("適用(&A)"),
                    QStringLiteral("ｷｬﾝｾﾙ")},
                   parent)
{
    // Filled by the options lambda while the pages are built, then read by the binding loop.
    // Building must therefore come before binding.
    std::map<int, std::vector<Choice>> groups; // by element
    // A slider is bound only if it has an entry here, so the binding loop also uses this map to
    // recognise slider elements.
    std::map<QString, QLabel*> valueLabels;   // by slider

    // The controls of a row, placed from `column` on.
    const auto rowControls = [&](QGridLayout* grid, int row, int column, const QString& name) {
        QWidget* parent = grid->parentWidget();
        if (lists().count(name)) {
            grid->addWidget(newList(name, lists().at(name), parent), row, column, 1, 2, Qt::AlignLeft);
            return column + 2;
        }
        if (name.startsWith(QLatin1String("txt"))) {
            const Box& b = boxOf(name);
            QLineEdit* box = newNumberBox(name, parent);
            grid->addWidget(box, row, column);
            grid->addWidget(newUpDown(indexed(QLatin1String(b.upDown), b.index), box, b.min, b.max, b.step, parent),
                            row, column + 1);
            return column + 2;
        }
        if (name.startsWith(QLatin1String("sld"))) {
            // Range 0 to 50, arrow step 1, page step 5, and a tick every 5.
            QSlider* s = newSlider(name, 0, 50, 1, 5, 5, parent);
            grid->addWidget(s, row, column, 1, 2);
            QLabel* label = newLabel(QStringLiteral("lbl") + name.mid(3), QString(), parent);
            // The label keeps at least the width of "Mute0", whatever text the slider gives it.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("Mute0")));
            grid->addWidget(label, row, column + 2);
            valueLabels[name] = label;
            return column + 3;
        }
        // Any name that is not a listed list, a txt box or a sld slider stops the program.
        qFatal("frmXmilOp: no control %s", qPrintable(name));
    };
    // An option group in a borderless frame of its own.
    const auto options = [&](QGridLayout* grid, int row, int element,
                             std::initializer_list<const char16_t*> captions) {
        auto* frame = new QWidget(grid->parentWidget());
        auto* line = new QHBoxLayout(frame);
        line->setContentsMargins(0, 0, 0, 0);
        int value = 0;
        for (const char16_t* caption : captions) {
            // Values count from 0 in caption order. For element 11, Real, 400line and Custom store
            // 0, 1 and 2.
            QRadioButton* b = newOption(indexed(QStringLiteral("optXmil_1%1Op").arg(element), value),
                                        QString::fromUtf16(caption), frame);
            line->addWidget(b);
            groups[element].push_back({b, value++});
        }
        // The group spans columns 1 to 3, leaving column 4 free for a control after it.
        grid->addWidget(frame, row, 1, 1, 3, Qt::AlignLeft);
    };
    const auto captionedRows = [&](QGroupBox* frame, QGridLayout* grid, const std::vector<Row>& rows) {
        int r = 0;
        for (const Row& row : rows) {
            grid->addWidget(new QLabel(QString::fromUtf16(row.caption), frame), r, 0);
            const int next = rowControls(grid, r, 1, QLatin1String(row.control));
            if (row.after)
                grid->addWidget(new QLabel(QString::fromUtf16(row.after), frame), r, next);
            ++r;
        }
        return r;
    };
    const auto checkFrame = [&](QWidget* parent, const Checks& c) {
        QGroupBox* frame = newFrame(QString(), QString::fromUtf16(c.frame), parent);
        auto* column = new QVBoxLayout(frame);
        for (const auto& [element, caption] : c.boxes)
            column->addWidget(newCheck(indexed(QStringLiteral("chkXmil_1Op"), element), QString::fromUtf16(caption), frame));
        return frame;
    };
    const auto listFrame = [&](QWidget* parent, const char16_t* caption, const std::vector<Row>& rows) {
        QGroupBox* frame = newFrame(QString(), QString::fromUtf16(caption), parent);
        captionedRows(frame, new QGridLayout(frame), rows);
        return frame;
    };

    // Configure: "Sound" above "Screen".
    {
        QWidget* p = page(Configure);
        auto* column = new QVBoxLayout(p);
        QGroupBox* sound = newFrame(QString(), QStringLiteral("Sound"), p);
        auto* grid = new QGridLayout(sound);
        captionedRows(sound, grid,
                      {{u"Sampling Rate", "cbxXmil_1Op(13)", u"Hz"},
                       {u"Buffer", "txtXmil_2Op(0)", u"ms"},
                       {u"Seek Volume", "txtXmil_1Op(18)"},
                       {u"LPF Cutoff Freq", "txtXmil_5Op(0)", u"Hz"},
                       {u"OPM Volume", "sldXmil_1Op(28)"},
                       {u"PSG Volume", "sldXmil_1Op(29)"}});
        auto* checks = new QVBoxLayout;
        for (const auto& [element, caption] : std::vector<std::pair<int, const char16_t*>>{
                 {14, u"Sound High Priority"},
                 {16, u"Use PuchiNoise Gen"},
                 {15, u"Force DirectSound3"},
                 {25, u"Use ROEMO"},
                 {27, u"Use YMF288 SSG"}})
            checks->addWidget(newCheck(indexed(QStringLiteral("chkXmil_1Op"), element), QString::fromUtf16(caption), sound));
        checks->addStretch(1);
        // The check boxes stand in column 5 and span all six rows, to the right of the captioned
        // rows, which reach column 3 at most.
        grid->addLayout(checks, 0, 5, 6, 1);
        column->addWidget(sound);

        QGroupBox* screen = newFrame(QString(), QStringLiteral("Screen"), p);
        auto* rows = new QGridLayout(screen);
        rows->addWidget(new QLabel(QStringLiteral("Text Type"), screen), 0, 0);
        options(rows, 0, 10, {u"Real", u"Enhanced"});
        rows->addWidget(new QLabel(QStringLiteral("Text Effect"), screen), 1, 0);
        options(rows, 1, 11, {u"Real", u"400line", u"Custom"});
        // The Custom text-effect box sits on the same row as its option group, in the column left
        // free after it.
        rowControls(rows, 1, 4, QStringLiteral("txtXmil_1Op(9)"));
        rows->addWidget(new QLabel(QStringLiteral("Black Light"), screen), 2, 0);
        rowControls(rows, 2, 1, QStringLiteral("txtXmil_1Op(8)"));
        rows->addWidget(new QLabel(QStringLiteral("Skipline Light"), screen), 2, 3);
        rowControls(rows, 2, 4, QStringLiteral("txtXmil_1Op(7)"));
        // The stretch column on the right keeps the Screen controls packed to the left.
        rows->setColumnStretch(6, 1);
        column->addWidget(screen);
        column->addStretch(1);
    }
    // その他オプション: two columns of frames.
    {
        QWidget* p = page(Other);
        auto* columns = new QHBoxLayout(p);
        auto* left = new QVBoxLayout;
        left->addWidget(listFrame(p, u"Run Mode",
                                  {{u"IPL-ROM", "cbxXmil_1Op(2)"},
                                   {u"CPU Clock", "cbxXmil_1Op(3)"},
                                   {u"SkipFlame", "cbxXmil_1Op(6)"}}));
        left->addWidget(listFrame(p, u"DIP-SW", {{u"Boot Mode", "cbxXmil_4Op(2)"}, {u"Display", "cbxXmil_4Op(0)"}}));
        left->addWidget(listFrame(p, u"Disp", {{u"Clock Disp", "cbxXmil_3Op(0)"}, {u"Flame Disp", "cbxXmil_3Op(1)"}}));
        left->addStretch(1);
        auto* right = new QVBoxLayout;
        right->addWidget(checkFrame(p, {u"Screen", {{5, u"No Wait"}, {4, u"Skip Line"}, {26, u"Information Bar"}}}));
        right->addWidget(
            checkFrame(p, {u"Device", {{22, u"MOUSE"}, {19, u"Joystick"}, {21, u"Joy Reverse"}, {20, u"Joy Rapid"}}}));
        right->addWidget(checkFrame(p, {u"Sound", {{12, u"FM Board"}, {17, u"SeekSound"}}}));
        right->addStretch(1);
        columns->addLayout(left);
        columns->addLayout(right);
    }

    // Loading and storing: XmilVal(0) to (34) by the kind of control each
    // has (none for 0, 1, 23, 24 and 30 to 34), then XmilInt(0), XmilCbx3(0)
    // and (1), XmilCbx4(0) and (2), XmilLong(0).
    const auto bindBox = [this](const QString& name, const FieldRef& f) {
        bindNumber(control<QLineEdit>(name), f, ruleOf(boxOf(name)));
    };
    const auto bindLeading = [this](const QString& name, const FieldRef& f) {
        bindList(control<QComboBox>(name), f, ListValue::LeadingNumber);
    };
    // The order of the tests decides the binding: list, then check box, number box, option group
    // and slider. Element 13 binds its list, 18 its box, 10 its options and 28 its slider.
    // Elements with no control get no binding, so their bytes are written back as loaded.
    for (int i = 0; i <= 34; ++i) {
        const FieldRef f = field(&EmuOptX1Rec::XmilVal, size_t(i));
        const QString list = indexed(QStringLiteral("cbxXmil_1Op"), i);
        const QString check = indexed(QStringLiteral("chkXmil_1Op"), i);
        const QString box = indexed(QStringLiteral("txtXmil_1Op"), i);
        const QString slider = indexed(QStringLiteral("sldXmil_1Op"), i);
        // The test looks in the list table, not among the widgets. Every list in the table is
        // created on one of the pages above.
        if (lists().count(list))
            bindLeading(list, f);
        else if (findChild<QCheckBox*>(check))
            bindCheck(control<QCheckBox>(check), f);
        else if (findChild<QLineEdit*>(box))
            bindBox(box, f);
        else if (groups.count(i))
            bindOptions(groups[i], f);
        else if (valueLabels.count(slider))
            bindSlider(control<QSlider>(slider), f, valueLabels[slider], volumeText);
    }
    // The Buffer box is element 0 of the txtXmil_2Op family but is bound to XmilInt, not XmilVal.
    bindBox(QStringLiteral("txtXmil_2Op(0)"), field(&EmuOptX1Rec::XmilInt, 0));
    for (int k : {0, 1})
        bindLeading(indexed(QStringLiteral("cbxXmil_3Op"), k), field(&EmuOptX1Rec::XmilCbx3, size_t(k)));
    for (int k : {0, 2})
        bindLeading(indexed(QStringLiteral("cbxXmil_4Op"), k), field(&EmuOptX1Rec::XmilCbx4, size_t(k)));
    // The LPF cutoff box is bound to XmilLong(0).
    bindBox(QStringLiteral("txtXmil_5Op(0)"), field(&EmuOptX1Rec::XmilLong, 0));
}

/*
 * Builds the single j80 options page and binds its controls to the record's fields. The page has a
 * sound frame with three mode choices, a buffer size and an adjustment strength, and an options
 * frame with three switches, a screen line limit and the start-up power state. Each control is
 * created through the OptionDialog helpers under an indexed name, then bound to one J80Val byte or
 * to J80Int(0). Each of the three number boxes takes its arrows' range and step, and its store
 * rule, from one J80Number, so the box and its rule share their bounds.
 */
#include "emuopts/frmJ80Op.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace emuopts;

namespace {

// The number boxes: the value, its bounds (what the store accepts, and what
// the box's arrows and typing allow), the value stored for an empty or
// unacceptable box, and the arrows' step.
struct J80Number {
    const char* box;
    int index;
    const char* upDown;
    int low, high, fallback, step;
};
// The buffer box is txtJ80_2Op(0) but keeps J80Int(0); the other two boxes are txtJ80_1Op(1) and
// (4) and keep J80Val(1) and (4), so their index matches the byte they store.
constexpr J80Number kBuffer{"txtJ80_2Op", 0, "udnJ80_2Op", 0, 1000, 100, 10};
constexpr J80Number kStrength{"txtJ80_1Op", 1, "udnJ80_1Op", 0, 100, 50, 1};
// The line limit starts at 25, so 25 is both its lowest value and what an empty or unacceptable
// box stores.
constexpr J80Number kLines{"txtJ80_1Op", 4, "udnJ80_1Op", 25, 64, 25, 1};

// Both cap and high take the upper bound, and an empty box and an unacceptable one both store the
// fallback. Four characters are enough for the widest bound, 1000.
NumberRule ruleOf(const J80Number& n)
{
    NumberRule r;
    r.cap = n.high;
    r.maxLength = 4;
    r.empty = n.fallback;
    r.invalid = n.fallback;
    r.low = n.low;
    r.high = n.high;
    return r;
}

} // namespace

frmJ80Op::frmJ80Op(QWidget* parent)
    : OptionDialog({QStringLiteral("frmJ80Op"), QStringLiteral("j80 設定"), Family::PC88, {}}, parent)
{
    QWidget* body = page();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);

    // Puts the caption, the box and its arrows in columns 0 to 2 of one grid row, all parented to
    // the grid's widget. The arrows get the box and its J80Number range and step. Returns the box
    // so the constructor can bind it later.
    const auto numberRow = [this](QGridLayout* grid, int row, const QString& caption, const J80Number& n) {
        QWidget* parent = grid->parentWidget();
        grid->addWidget(new QLabel(caption, parent), row, 0);
        QLineEdit* box = newNumberBox(indexed(QLatin1String(n.box), n.index), parent);
        grid->addWidget(box, row, 1);
        grid->addWidget(newUpDown(indexed(QLatin1String(n.upDown), n.index), box, n.low, n.high, n.step, parent), row,
                        2);
        return box;
    };

    // Sound: the three modes in one row ("通常", "軽量版", "サウンドなし"),
    // the buffer size and the adjustment strength.
    QGroupBox* sound = newFrame(QStringLiteral("Frame2"), QStringLiteral("サウンド設定  ( SOUND )"), body);
    auto* soundGrid = new QGridLayout(sound);
    auto* modes = new QHBoxLayout;
    // The radio index is the stored value, not the position: optJ80_10Op(0) is the silent mode,
    // which stands last in the row.
    QRadioButton* normal = newOption(indexed(QStringLiteral("optJ80_10Op"), 1), QStringLiteral("通常"), sound);
    QRadioButton* light = newOption(indexed(QStringLiteral("optJ80_10Op"), 2), QStringLiteral("軽量版"), sound);
    QRadioButton* silent = newOption(indexed(QStringLiteral("optJ80_10Op"), 0), QStringLiteral("サウンドなし"), sound);
    for (QRadioButton* b : {normal, light, silent})
        modes->addWidget(b);
    modes->addStretch(1);
    soundGrid->addLayout(modes, 0, 0, 1, 4);
    // The buffer row is laid out before the strength row but bound after all of J80Val, because it
    // keeps J80Int(0).
    QLineEdit* buffer = numberRow(soundGrid, 1, QStringLiteral("バッファサイズ (msec)"), kBuffer);
    QLineEdit* strength = numberRow(soundGrid, 2, QStringLiteral("調整強度"), kStrength);
    soundGrid->setColumnStretch(3, 1);
    column->addWidget(sound);

    // Options: the three switches, the line count beside its switch, the
    // power state at start.
    QGroupBox* options = newFrame(QStringLiteral("Frame1"), QStringLiteral("オプション設定"), body);
    auto* optGrid = new QGridLayout(options);
    QCheckBox* noDisk = newCheck(indexed(QStringLiteral("chkJ80_1Op"), 2), QStringLiteral("ディスクシステムを使用しない"),
                                 options);
    optGrid->addWidget(noDisk, 0, 0, 1, 5);
    QCheckBox* limit = newCheck(indexed(QStringLiteral("chkJ80_1Op"), 3), QStringLiteral("画面行数を制限する"), options);
    optGrid->addWidget(limit, 1, 0);
    optGrid->addWidget(new QLabel(QStringLiteral("行数制限数"), options), 1, 1);
    // Built by hand rather than with numberRow because it shares row 1 with its switch and
    // caption, in columns 2 and 3.
    QLineEdit* lines = newNumberBox(indexed(QLatin1String(kLines.box), kLines.index), options);
    optGrid->addWidget(lines, 1, 2);
    optGrid->addWidget(newUpDown(indexed(QLatin1String(kLines.upDown), kLines.index), lines, kLines.low, kLines.high,
                                 kLines.step, options),
                       1, 3);
    QCheckBox* dusty = newCheck(indexed(QStringLiteral("chkJ80_1Op"), 5), QStringLiteral("VRAMバッファを２ページに増やす"),
                                options);
    optGrid->addWidget(dusty, 2, 0, 1, 5);
    auto* power = new QHBoxLayout;
    power->addWidget(new QLabel(QStringLiteral("起動時の電源状態"), options));
    QRadioButton* off = newOption(indexed(QStringLiteral("optJ80_16Op"), 0), QStringLiteral("OFF"), options);
    QRadioButton* on = newOption(indexed(QStringLiteral("optJ80_16Op"), 1), QStringLiteral("ON"), options);
    power->addWidget(off);
    power->addWidget(on);
    power->addStretch(1);
    optGrid->addLayout(power, 3, 0, 1, 5);
    optGrid->setColumnStretch(4, 1);
    column->addWidget(options);

    // Loading and storing: J80Val(0) to (6) in ascending order, then J80Int(0).
    const auto val = [](int i) { return field(&EmuOpt88Rec::J80Val, size_t(i)); };
    bindOptions({{silent, 0}, {normal, 1}, {light, 2}}, val(0));
    bindNumber(strength, val(1), ruleOf(kStrength));
    bindCheck(noDisk, val(2));
    bindCheck(limit, val(3));
    bindNumber(lines, val(4), ruleOf(kLines));
    bindCheck(dusty, val(5));
    bindOptions({{off, 0}, {on, 1}}, val(6));
    bindNumber(buffer, field(&EmuOpt88Rec::J80Int, 0), ruleOf(kBuffer));
}

/*
 * Builds the X1R switch dialog. All rows are laid out first, with the switch boxes collected in
 * order, and binding is done afterwards: every switch, then every value, so loading and storing
 * handle X1rSw(0) to (5) before X1rVal and X1rLong. An added step turns a ROM value of 0 into
 * kFirstRom. storeDefaults shows the switch line that MakeX1rOpt builds from the work copy.
 */
#include "emuopts/frmX1rOp.h"

#include "launch/x1switches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace emuopts;

namespace {

constexpr const char16_t* kSwitches[6] = {
    u" /T\u3000\u3000\u3000IPL-ROM の指定",     u" /R\u3000\u3000\u3000解像度",
    u" /W\u3000\u3000\u3000ウェイト",           u" /U\u3000\u3000\u3000フレームスキップ",
    u" /0\u3000\u3000\u3000スキップラインなし", u" /X\u3000\u3000\u30001ラスタのサイクル数",
};

// X1R has no IPL-ROM 0: a stored 0 shows neither ROM and is stored as the
// first one.
constexpr qint64 kFirstRom = 1;

} // namespace

frmX1rOp::frmX1rOp(QWidget* parent)
    : SwitchDialog({QStringLiteral("frmX1rOp"), QStringLiteral("X1R 設定"), Family::X1, {}}, parent)
{
    // Collected in row order, so sw[i] is switch i and binds to X1rSw(i).
    std::vector<QCheckBox*> sw;
    const auto row = [&](int i) {
        sw.push_back(addSwitch(indexed(QStringLiteral("chkX1r_1Op"), i), QString::fromUtf16(kSwitches[i])));
    };
    row(0);
    const std::vector<Choice> rom =
        addOptions(QStringLiteral("optX1r_20Op"), {{1, u"IPLROM.X1"}, {2, u"IPLROM.X1T"}}, QStringLiteral("Frame1"));
    row(1);
    const std::vector<Choice> resolution =
        addOptions(QStringLiteral("optX1r_21Op"), {{0, u"Standard"}, {1, u"HighReso"}}, QStringLiteral("Frame2"));
    row(2);
    const std::vector<Choice> wait =
        addOptions(QStringLiteral("optX1r_22Op"), {{0, u"OFF"}, {1, u"ON"}}, QStringLiteral("Frame3"));
    row(3);
    QComboBox* frames = addList(indexed(QStringLiteral("cbxX1r_2Op"), 3),
                                {QStringLiteral("0 - 60 FPS"), QStringLiteral("1 - 30 FPS"),
                                 QStringLiteral("2 - 20 FPS"), QStringLiteral("3 - 15 FPS")});
    // Switch 4 has no value control; the cycle box that follows belongs to switch 5.
    row(4);
    row(5);
    QLineEdit* cycles = addNumber(indexed(QStringLiteral("txtX1r_3Op"), 0), indexed(QStringLiteral("udnX1r_3Op"), 0),
                                  0, 65535, 50);

    // The switches first, then their values.
    for (size_t i = 0; i < sw.size(); ++i)
        bindCheck(sw[i], field(&EmuOptX1Rec::X1rSw, i));
    const FieldRef romField = field(&EmuOptX1Rec::X1rVal, 0);
    bindOptions(rom, romField);
    // Registered right after the ROM binding. It leaves 1 and 2 unchanged and turns only a 0 into
    // 1.
    addStep({}, [romField](WorkCopy& w) {
        if (w.integer(romField) == 0)
            w.setInteger(romField, kFirstRom);
    });
    bindOptions(resolution, field(&EmuOptX1Rec::X1rVal, 1));
    bindOptions(wait, field(&EmuOptX1Rec::X1rVal, 2));
    bindList(frames, field(&EmuOptX1Rec::X1rVal, 3), ListValue::LeadingNumber);
    // At most five digits, capped at 65535; an empty box counts as 250.
    NumberRule r;
    r.cap = 65535;
    r.maxLength = 5;
    r.empty = 250;
    r.low = 0;
    bindNumber(cycles, field(&EmuOptX1Rec::X1rLong, 0), r);
}

void frmX1rOp::storeDefaults(const WorkCopy& copy)
{
    // Same as frmX1emuOp's, with X1R's switch line under txtX1rOp.
    showSwitches(QStringLiteral("txtX1rOp"), MakeX1rOpt(copy.as<EmuOptX1Rec>()));
}

/*
 * Builds the X1EMU switch dialog one row at a time. Each row is a switch check box bound to
 * X1emuSw(i), followed by its value's control when it has one. Binding follows row order, switch
 * then value, which is the order of loading and storing. storeDefaults turns the work copy into a
 * switch line with MakeX1emuOpt and shows it under txtX1emuOp.
 */
#include "emuopts/frmX1emuOp.h"

#include "launch/x1switches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace emuopts;

namespace {

// Index i is switch i and row i; the text is only the check box caption.
constexpr const char16_t* kSwitches[9] = {
    u" /M0\u3000\u3000メニュー・オフ\u3000（F10終了）",
    u" /I\u3000\u3000\u3000 IPLスキップ 2D'n'番起動",
    u" /Ｔ\u3000\u3000\u3000IPL-ROM",
    u" /R\u3000\u3000\u3000X1解像度",
    u" /D\u3000\u3000\u3000ディップスイッチ",
    u" /K\u3000\u3000\u3000キーボード",
    u" /U\u3000\u3000\u3000フレームスキップ",
    u" /W\u3000\u3000\u3000ウェイト",
    u" 機種別設定",
};

// Sixteen items "0" to "9" and "A" to "F", for the X1emuD list.
QStringList hexDigits()
{
    QStringList digits;
    for (int d = 0; d < 16; ++d)
        digits << QString::number(d, 16).toUpper();
    return digits;
}

} // namespace

frmX1emuOp::frmX1emuOp(QWidget* parent)
    : SwitchDialog({QStringLiteral("frmX1emuOp"), QStringLiteral("X1EMU 設定"), Family::X1, {}}, parent)
{
    // Value indices differ from switch indices: switch 1 stores in X1emuVal(0), switch 7 in
    // X1emuVal(5), and switch 4 in X1emuD instead.
    const auto value = [](size_t i) { return field(&EmuOptX1Rec::X1emuVal, i); };
    // Row by row: the switch, then its value, in the order the dialog loads
    // and stores them.
    const auto row = [&](int i) {
        bindCheck(addSwitch(indexed(QStringLiteral("chkX1emu_1Op"), i), QString::fromUtf16(kSwitches[i])),
                  field(&EmuOptX1Rec::X1emuSw, size_t(i)));
    };

    row(0);
    row(1);
    // Up to two digits, capped at 27; an empty box counts as 0.
    NumberRule drive;
    drive.cap = 27;
    drive.maxLength = 2;
    drive.empty = 0;
    drive.low = 0;
    bindNumber(addNumber(indexed(QStringLiteral("txtX1emu_2Op"), 1), indexed(QStringLiteral("udnX1emu_2Op"), 1), 0,
                         27, 1),
               value(0), drive);
    row(2);
    bindOptions(addOptions(QStringLiteral("optX1emu_22Op"), {{0, u"無し"}, {1, u"IPLROM.X1"}, {2, u"IPLROM.X1T"}}),
                value(1));
    row(3);
    bindOptions(addOptions(QStringLiteral("optX1emu_23Op"), {{0, u"Standard"}, {1, u"HighReso"}}), value(2));
    row(4);
    bindList(addList(indexed(QStringLiteral("cbxX1emu_3Op"), 4), hexDigits()), field(&EmuOptX1Rec::X1emuD),
             ListValue::LeadingText);
    row(5);
    bindOptions(addOptions(QStringLiteral("optX1emu_25Op"), {{0, u"ノーマル"}, {1, u"割込無し"}, {2, u"使わない"}}),
                value(3));
    row(6);
    // The stored value is the item's leading number, not its position: the sixth item stores 8.
    bindList(addList(indexed(QStringLiteral("cbxX1emu_2Op"), 6),
                     {QStringLiteral("0 - 60 FPS"), QStringLiteral("1 - 30 FPS"), QStringLiteral("2 - 20 FPS"),
                      QStringLiteral("3 - 15 FPS"), QStringLiteral("4 - 12 FPS"), QStringLiteral("8 - 7 FPS"),
                      QStringLiteral("16 - 3 FPS"), QStringLiteral("32 - 2 FPS")}),
             value(4), ListValue::LeadingNumber);
    row(7);
    bindOptions(addOptions(QStringLiteral("optX1emu_27Op"), {{0, u"OFF"}, {1, u"V-SYNC"}, {2, u"TIMER"}}), value(5));
    row(8);
    bindList(addList(indexed(QStringLiteral("cbxX1emu_2Op"), 8),
                     {QStringLiteral("0 - PC-ATモード（マシンチェック無し）"),
                      QStringLiteral("1 - PC-98モード（マシンチェック無し）"),
                      QStringLiteral("2 - PC-98モード（マシンチェック無し テキスト ON）"),
                      QStringLiteral("3 - PC-ATモード（マシンチェック無し V-SYNC 周期 60.00Hz）"),
                      QStringLiteral("4 - PC-98モード（マシンチェック無し V-SYNC 周期 70.01Hz）")},
                     true),
             value(6), ListValue::LeadingNumber);
}

void frmX1emuOp::storeDefaults(const WorkCopy& copy)
{
    // Called with the work copy being stored as defaults; the switch line shown is built from it.
    showSwitches(QStringLiteral("txtX1emuOp"), MakeX1emuOpt(copy.as<EmuOptX1Rec>()));
}

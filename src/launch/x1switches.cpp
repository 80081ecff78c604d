#include "launch/x1switches.h"

#include "platform/text.h"

#include <array>

namespace {

// Where the value written directly after a switch comes from.
enum class Value : u8 {
    None,
    Byte,        // an element of the value bytes (X1rVal, X1emuVal)
    Long,        // X1rLong(0)
    DipChar,     // the character of X1emuD as stored
    MachineType, // X1emuVal(6) picks the whole switch
};

struct X1Switch {
    const char* text;
    Value value;
    size_t element = 0; // Byte: index into the value bytes
};

// By flag index: X1rSw(0) to X1rSw(5).
constexpr std::array<X1Switch, 6> kX1rSwitches = {{
    {"/T", Value::Byte, 0},
    {"/R", Value::Byte, 1},
    {"/W", Value::Byte, 2},
    {"/U", Value::Byte, 3},
    {"/0", Value::None},
    {"/X", Value::Long},
}};

// By flag index: X1emuSw(0) to X1emuSw(8).
constexpr std::array<X1Switch, 9> kX1emuSwitches = {{
    {"/M0", Value::None},
    {"/I", Value::Byte, 0},
    {"/T", Value::Byte, 1},
    {"/R", Value::Byte, 2},
    {"/D", Value::DipChar},
    {"/K", Value::Byte, 3},
    {"/U", Value::Byte, 4},
    {"/W", Value::Byte, 5},
    {"", Value::MachineType},
}};

constexpr size_t kMachineTypeElement = 6;
constexpr std::array<const char*, 5> kMachineTypes = {"/A", "/9", "/!", "/A6000", "/97001"};

// Appends the switches whose flag is exactly 1, each after one blank; the
// result is trimmed. `piece` gives a switch's text, or a null string when
// the switch writes nothing.
template <size_t N, class Flags, class Piece>
QString joinSwitches(const std::array<X1Switch, N>& table, const Flags& flags, Piece piece)
{
    QString s;
    for (size_t i = 0; i < N; ++i) {
        if (!IsOn(flags[i]))
            continue;
        const QString p = piece(table[i]);
        if (!p.isNull())
            s += u' ' + p;
    }
    return plat::trimBlanks(s);
}

} // namespace

BuiltText MakeX1rOpt(const EmuOptX1Rec& o)
{
    return {joinSwitches(kX1rSwitches, o.X1rSw,
                         [&](const X1Switch& sw) {
                             const QString t = QLatin1String(sw.text);
                             switch (sw.value) {
                             case Value::Byte:
                                 return t + CfgNum(o.X1rVal[sw.element]);
                             case Value::Long:
                                 return t + CfgNum(o.X1rLong[0]);
                             default:
                                 return t;
                             }
                         }),
            QString()};
}

BuiltText MakeX1emuOpt(const EmuOptX1Rec& o)
{
    // The DIP switch character follows /D as stored (a blank included). A
    // line break or a TAB there would split the command line, so such a
    // record is refused.
    const QString dip = plat::fromCp932(o.X1emuD.raw());
    if (IsOn(o.X1emuSw[4])) {
        const QString why = LineBreakingText(dip, u"\t");
        if (!why.isEmpty())
            return {QString(), QStringLiteral("X1EMU の /D の値: ") + why};
    }

    return {joinSwitches(kX1emuSwitches, o.X1emuSw,
                         [&](const X1Switch& sw) {
                             const QString t = QLatin1String(sw.text);
                             switch (sw.value) {
                             case Value::Byte:
                                 return t + CfgNum(o.X1emuVal[sw.element]);
                             case Value::DipChar:
                                 return t + dip;
                             case Value::MachineType: {
                                 const u8 type = o.X1emuVal[kMachineTypeElement];
                                 return type < kMachineTypes.size() ? QString::fromLatin1(kMachineTypes[type])
                                                                    : QString();
                             }
                             default:
                                 return t;
                             }
                         }),
            QString()};
}

#include "launch/p88srcfg.h"

#include "platform/text.h"
#include "store/filekinds.h"

#include <array>

namespace {

// What follows the letter of a switch.
enum class Arg : u8 {
    None,     // the letter alone
    Byte,     // P88srByte of the switch's argument slot
    Number,   // P88srLong of the switch's argument slot (slots 8-14)
    TwoBytes, // -V: the byte of its slot, a blank, the byte of the next slot
    JoyKeys,  // -j: the six joystick key codes as stored
};

// By switch index. Switch 19 (-s1) owns argument slot 4 in P88srArgSw, but
// that slot is the second value of -V; -s1 itself takes no argument.
constexpr std::array<Arg, 44> kArgOf = [] {
    std::array<Arg, 44> a{};
    for (int i : {0, 1, 17, 29, 31, 38})
        a[size_t(i)] = Arg::Byte;
    for (int i : {2, 3, 13, 14, 16, 21, 32})
        a[size_t(i)] = Arg::Number;
    a[18] = Arg::TwoBytes;
    a[33] = Arg::JoyKeys;
    return a;
}();

constexpr int kFirstNumberSlot = 8;

// The first argument slot that names switch `sw`, -1 when none does.
int slotOf(int sw)
{
    for (size_t j = 0; j < P88srArgSw.size(); ++j)
        if (P88srArgSw[j] == sw)
            return int(j);
    return -1;
}

// The argument of switch `sw`, directly after its letter. A slot the switch
// cannot be read from (the tables not yet filled) gives no argument.
QString argumentOf(const EmuOpt88Rec& o, int sw, Arg kind, const QString& joyKeys)
{
    if (kind == Arg::None)
        return QString();
    if (kind == Arg::JoyKeys)
        return joyKeys;
    const int j = slotOf(sw);
    if (j < 0)
        return QString();
    switch (kind) {
    case Arg::Byte:
        return size_t(j) < o.P88srByte.size() ? CfgNum(o.P88srByte[size_t(j)]) : QString();
    case Arg::TwoBytes:
        return size_t(j) + 1 < o.P88srByte.size()
                   ? CfgNum(o.P88srByte[size_t(j)]) + u' ' + CfgNum(o.P88srByte[size_t(j) + 1])
                   : QString();
    case Arg::Number:
        return j >= kFirstNumberSlot && size_t(j - kFirstNumberSlot) < o.P88srLong.size()
                   ? CfgNum(o.P88srLong[size_t(j - kFirstNumberSlot)])
                   : QString();
    default:
        return QString();
    }
}

} // namespace

BuiltText MakeP88srCfg(const EmuOpt88Rec& options)
{
    // The key codes go into the line exactly as stored, two characters each;
    // a blank or a line break among them would split the line into other
    // switches, so such a record is refused.
    QString joyKeys;
    if (IsOn(options.P88srSw[33])) {
        for (const auto& key : options.P88srJoyKey)
            joyKeys += plat::fromCp932(key.raw());
        const QString why = LineBreakingText(joyKeys, u" \t");
        if (!why.isEmpty())
            return {QString(), QStringLiteral("P88SR のジョイスティックキー: ") + why};
    }

    QString s;
    for (size_t i = 0; i < options.P88srSw.size(); ++i) {
        if (!IsOn(options.P88srSw[i]))
            continue;
        // The unused entries 40-43 have no letter; their flags (which no
        // dialog sets) give a bare " -".
        s += QStringLiteral(" -") + plat::trimBlanks(P88srSwName[i]) + argumentOf(options, int(i), kArgOf[i], joyKeys);
    }
    return {plat::trimBlanks(s), QString()};
}

#include "launch/x88kopt.h"

#include <array>

namespace {

enum class Form : u8 {
    Number,   // the stored value
    OnOff,    // "on" for exactly 1, "off" for any other value
    Choice,   // the text of the stored value; a value past the list writes no switch
    Scaled,   // 0 gives the zero text, any other value value x factor
    BoostLim, // Scaled, written only while boost mode (element 2) is on
    Drive,    // the stored value, written only while element 4 counts this drive
};

struct X88Switch {
    const char* name;
    Form form;
    int factor = 0;                       // Scaled, BoostLim
    const char* zeroText = nullptr;       // Scaled, BoostLim
    std::array<const char*, 6> choices{}; // Choice, ended by nullptr
};

constexpr int kBoostElement = 2;
constexpr int kDrivesElement = 4;
constexpr int kFirstDriveElement = 5;

// One entry per element of X88Val, in the order of the switches.
const std::array<X88Switch, 24> kSwitches = {{
    {"basic", Form::Choice, 0, nullptr, {"n", "v1s", "v1h", "v2", "n80v1", "n80v2"}},
    {"clock", Form::Number},
    {"boost", Form::OnOff},
    {"boostlim", Form::BoostLim, 25, "v-max"},
    {"drives", Form::Number},
    {"drive1", Form::Drive},
    {"drive2", Form::Drive},
    {"drive3", Form::Drive},
    {"drive4", Form::Drive},
    {"readonly", Form::OnOff},
    {"framerate", Form::Number},
    {"interlace", Form::OnOff},
    {"directinput", Form::OnOff},
    {"imedisable", Form::OnOff},
    {"directsound", Form::OnOff},
    {"dsoundfreq", Form::Scaled, 11025, "48000"},
    {"dsoundbit", Form::Number},
    {"dsoundch", Form::Number},
    {"beepvolume", Form::Number},
    {"beepmute", Form::OnOff},
    {"parallel", Form::Choice, 0, nullptr, {"null", "pr201"}},
    {"crtvsync", Form::Choice, 0, nullptr, {"24", "15"}},
    {"waitemu", Form::OnOff},
    {"oldcompat", Form::OnOff},
}};

// The value part of element i, or a null string when no switch is written.
QString valueOf(const EmuOpt88Rec& o, size_t i)
{
    const X88Switch& sw = kSwitches[i];
    const u8 v = o.X88Val[i];
    switch (sw.form) {
    case Form::Number:
        return CfgNum(v);
    case Form::OnOff:
        return IsOn(v) ? QStringLiteral("on") : QStringLiteral("off");
    case Form::Choice:
        return v < sw.choices.size() && sw.choices[v] ? QString::fromLatin1(sw.choices[v]) : QString();
    case Form::BoostLim:
        if (!IsOn(o.X88Val[kBoostElement]))
            return QString();
        [[fallthrough]];
    case Form::Scaled:
        return v == 0 ? QString::fromLatin1(sw.zeroText) : CfgNum(int64_t(v) * sw.factor);
    case Form::Drive:
        return o.X88Val[kDrivesElement] >= int(i) - kFirstDriveElement + 1 ? CfgNum(v) : QString();
    }
    return QString();
}

} // namespace

BuiltText MakeX88kOpt(const EmuOpt88Rec& options)
{
    QString s = QStringLiteral("-saveenv:off");
    for (size_t i = 0; i < kSwitches.size(); ++i) {
        const QString value = valueOf(options, i);
        if (!value.isNull())
            s += QStringLiteral(" -") + QLatin1String(kSwitches[i].name) + u':' + value;
    }
    return {s, QString()};
}

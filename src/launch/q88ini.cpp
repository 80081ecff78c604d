/*
 * Builds the QUASI88 option text, one switch per line, by walking the 60 Q88Val bytes in index
 * order. kQ88Switches gives each index a form: MakeQ88Ini writes Flag, Number and Choice indexes
 * itself and hands OwnRule indexes to AddOwnRule, which also reads the indexes they own, Q88Int,
 * Q88Sng, Q88Long and the context. After that loop come the DIP switch mask built from Q88Dip,
 * then ROM boot and the baud rate. All lines gather in one CfgLines, whose result is returned.
 */
#include "launch/q88ini.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// How a Q88Val index becomes lines.
enum class Form : u8 {
    None,    // not written, or read only together with the index that owns it
    Flag,    // the switch when the byte is exactly 1
    Number,  // always: the switch, a blank and the byte
    Choice,  // always: the switch the byte selects; none past the list
    OwnRule, // written by a rule of its own in AddOwnRule
};

// text is used by Flag and Number; choices is used by Choice and indexed by the stored byte. The
// defaults (None, "", empty) let every index the table never names write nothing.
struct Q88Switch {
    Form form = Form::None;
    const char* text = "";
    std::span<const char* const> choices{};
};

// A Choice byte picks an element directly: Q88Val(0) = 2 writes "-v1h", and a byte of 4 or more
// writes nothing.
constexpr const char* kBasicModes[] = {"-n", "-v1s", "-v1h", "-v2"};
constexpr const char* kCpuClocks[] = {"-4mhz", "-8mhz"};
constexpr const char* kSoundBoards[] = {"-nosound", "-sd", "-sd2"};
constexpr const char* kSoundBuffers[] = {"-sdlbufsize 512", "-sdlbufsize 1024", "-sdlbufsize 2048",
                                         "-sdlbufsize 4096", "-sdlbufsize 8192"};
constexpr const char* kPointers[] = {"-nomouse", "-mouse", "-joymouse", "-joystick", "-joykey"};
// Selected by Q88Dip(6), not by a Q88Val index; it is written after the DIP mask.
constexpr const char* kBaudRates[] = {"-baudrate 75",   "-baudrate 150",  "-baudrate 300",
                                      "-baudrate 600",  "-baudrate 1200", "-baudrate 2400",
                                      "-baudrate 4800", "-baudrate 9600", "-baudrate 19200"};

// Functions that F6 to F10 can carry; 0 is no assignment.
constexpr const char* kQ88FuncKeyName[27] = {
    "",           "FRATE-UP",    "FRATE-DOWN",  "VOLUME-UP",   "VOLUME-DOWN", "PAUSE",   "RESIZE",
    "NOWAIT",     "SPEED-UP",    "SPEED-DOWN",  "MOUSE-HIDE",  "DGA",         "SNAPSHOT", "SUSPEND",
    "IMAGE-NEXT1", "IMAGE-PREV1", "IMAGE-NEXT2", "IMAGE-PREV2", "NUMLOCK",     "RESET",   "KANA",
    "ROMAJI",     "CAPS",        "KETTEI",      "HENKAN",      "ZENKAKU",     "PC",
};

// Q88Val indexes with a rule of their own, and the indexes they own.
enum Q88Index : std::size_t {
    // The owned indexes (kExtRamBoards, kRomVersion, kFullScreenSize and kFirstFuncKey to
    // kFirstFuncKey + 4) are left None in kQ88Switches, so they are written only through the rule
    // of their owner and never a second time.
    kExtRam = 4,
    kExtRamBoards = 5,
    kSetVersion = 6,
    kRomVersion = 7,
    kLoadValues = 16,
    kClock = 17,
    kSoundClock = 18,
    kWaitFreq = 20,
    kWindowSize = 26,
    kFullScreenSize = 27,
    kSampleFreq = 36,
    kVolume = 39,
    kFuncKeys = 45,
    kFirstFuncKey = 46, // F6; F7 to F10 follow
};

// Filled once by an immediately invoked lambda. OwnRule is assigned last and changes only the
// form, so those entries keep an empty text.
constexpr std::array<Q88Switch, 60> kQ88Switches = [] {
    std::array<Q88Switch, 60> t{};
    struct Named {
        std::size_t index;
        const char* text;
    };
    const Named flags[] = {
        {2, "-printer TESS_QUASI88_PRN.TXT"}, {3, "-serialout TESS_QUASI88_SER.TXT"},
        {8, "-jisho"}, {9, "-nologo"}, {10, "-english"}, {11, "-sleep"}, {12, "-button2menu"}, {13, "-menu"},
        {14, "-timestop"}, {19, "-nowait"}, {21, "-fdc_wait"}, {22, "-exchange"}, {23, "-hsbasic"},
        {25, "-autoskip"}, {28, "-half"}, {29, "-hide_mouse"}, {30, "-15k"}, {31, "-digital"},
        {32, "-nointerp"}, {33, "-interlace"}, {35, "-fmgen"}, {51, "-tenkey"}, {52, "-cursor"},
        {53, "-numlock"}, {56, "-joyswap"},
    };
    const Named numbers[] = {
        {15, "-cpu"},    {24, "-frameskip"}, {38, "-sdlbufnum"}, {40, "-fmvol"},  {41, "-psgvol"},
        {42, "-beepvol"}, {43, "-rhythmvol"}, {44, "-adpcmvol"}, {54, "-romaji"}, {57, "-joyassign"},
    };
    for (const Named& n : flags)
        t[n.index] = {Form::Flag, n.text, {}};
    for (const Named& n : numbers)
        t[n.index] = {Form::Number, n.text, {}};
    t[0] = {Form::Choice, "", kBasicModes};
    t[1] = {Form::Choice, "", kCpuClocks};
    t[34] = {Form::Choice, "", kSoundBoards};
    t[37] = {Form::Choice, "", kSoundBuffers};
    t[55] = {Form::Choice, "", kPointers};
    for (std::size_t i : {kExtRam, kSetVersion, kLoadValues, kClock, kSoundClock, kWaitFreq, kWindowSize,
                          kSampleFreq, kVolume, kFuncKeys})
        t[i].form = Form::OwnRule;
    return t;
}();

// Fixed sampling frequencies by the selector Q88Val(36); 0 takes the rate
// kept in Q88Long(0).
constexpr int kSampleFreqs[] = {0, 11025, 22050, 44100, 48000};

// DIP switches: Q88Dip(j) is bit j + 1; j = 5 (ROM boot) and 6 (baud rate)
// are no DIP switches.
constexpr std::size_t kDipRomBoot = 5;
constexpr std::size_t kDipBaudRate = 6;

QString Latin(const char* text) { return QString::fromLatin1(text); }

// The prefix carries its own trailing blank: "-extram " with 2 gives "-extram 2".
void AddNumber(CfgLines& lines, const char* prefix, int64_t value)
{
    lines.line(Latin(prefix) + CfgNum(value));
}

// A float that has no decimal form (infinity, NaN) leaves its switch out, so
// QUASI88 keeps its own value.
void AddFloat(CfgLines& lines, const char* prefix, float value)
{
    if (std::isfinite(value))
        lines.line(Latin(prefix) + CfgFloat(value));
}

// Writes the lines of one OwnRule index. Most rules write nothing unless their own byte is on; the
// volume is written unconditionally, and the sampling frequency and function keys branch on their
// byte's value.
void AddOwnRule(CfgLines& lines, std::size_t index, const EmuOpt88Rec& o, const Q88IniContext& context)
{
    const auto& v = o.Q88Val;
    switch (index) {
    case kExtRam:
        if (IsOn(v[kExtRam]))
            AddNumber(lines, "-extram ", v[kExtRamBoards]);
        break;
    case kSetVersion:
        if (IsOn(v[kSetVersion]))
            AddNumber(lines, "-setver ", v[kRomVersion]);
        break;
    case kLoadValues:
        if (IsOn(v[kLoadValues])) {
            AddNumber(lines, "-subload ", o.Q88Int[0]);
            AddNumber(lines, "-load ", o.Q88Int[1]);
        }
        break;
    case kClock:
        if (IsOn(v[kClock]))
            AddFloat(lines, "-clock ", o.Q88Sng[0]);
        break;
    case kSoundClock:
        if (IsOn(v[kSoundClock])) {
            AddFloat(lines, "-soundclock ", o.Q88Sng[1]);
            AddFloat(lines, "-vsync ", o.Q88Sng[2]);
        }
        break;
    case kWaitFreq:
        if (IsOn(v[kWaitFreq]))
            AddFloat(lines, "-waitfreq ", o.Q88Sng[3]);
        break;
    case kWindowSize:
        if (!IsOn(v[kWindowSize]))
            break;
        // The fixed 640 by 480 is used only when both the full-screen-size byte and
        // context.fullScreen are on; otherwise the stored Q88Int(2) and Q88Int(3) are written.
        if (IsOn(v[kFullScreenSize]) && IsOn(context.fullScreen)) {
            lines.line(QStringLiteral("-width 640"));
            lines.line(QStringLiteral("-height 480"));
        } else {
            AddNumber(lines, "-width ", o.Q88Int[2]);
            AddNumber(lines, "-height ", o.Q88Int[3]);
        }
        break;
    // Selector 3 gives "-samplefreq 44100". Selector 0 takes Q88Long(0), and 5 or more writes
    // nothing.
    case kSampleFreq: {
        const u8 selector = v[kSampleFreq];
        if (selector == 0)
            AddNumber(lines, "-samplefreq ", o.Q88Long[0]);
        else if (selector < std::size(kSampleFreqs))
            AddNumber(lines, "-samplefreq ", kSampleFreqs[selector]);
        break;
    }
    case kVolume:
        // The byte is stored with an offset of 32 and shifted on a signed value: 32 gives "-volume
        // 0", 40 gives 8 and 0 gives -32.
        AddNumber(lines, "-volume ", int64_t(v[kVolume]) - 32);
        break;
    case kFuncKeys:
        // Selector 0 assigns F6 to F10 one by one, 1 writes "-menukey", 2 writes "-kanjikey", and
        // any other value writes nothing. For example, Q88Val(47) = 5 writes "-f7 PAUSE".
        if (v[kFuncKeys] == 0) {
            for (std::size_t f = 0; f < 5; ++f) {
                const u8 function = v[kFirstFuncKey + f];
                // 0 is no assignment; a number past the list is none either.
                if (function != 0 && function < std::size(kQ88FuncKeyName))
                    lines.line(QStringLiteral("-f%1 ").arg(6 + f) + Latin(kQ88FuncKeyName[function]));
            }
        } else if (v[kFuncKeys] == 1) {
            lines.line(QStringLiteral("-menukey"));
        } else if (v[kFuncKeys] == 2) {
            lines.line(QStringLiteral("-kanjikey"));
        }
        break;
    default:
        break;
    }
}

} // namespace

BuiltText MakeQ88Ini(const EmuOpt88Rec& o, const Q88IniContext& context)
{
    CfgLines lines;

    // An OwnRule index writes its lines at its own position in index order, so its switches sit
    // among the table switches around it.
    for (std::size_t i = 0; i < kQ88Switches.size(); ++i) {
        const Q88Switch& s = kQ88Switches[i];
        const u8 value = o.Q88Val[i];
        switch (s.form) {
        case Form::Flag:
            if (IsOn(value))
                lines.line(Latin(s.text));
            break;
        case Form::Number:
            // Written even for 0: a Q88Val(15) of 0 gives "-cpu 0".
            lines.line(Latin(s.text) + u' ' + CfgNum(value));
            break;
        case Form::Choice:
            if (value < s.choices.size())
                lines.line(Latin(s.choices[value]));
            break;
        case Form::OwnRule:
            AddOwnRule(lines, i, o, context);
            break;
        case Form::None:
            break;
        }
    }

    // Q88Dip(j) sets bit j + 1, so bit 0 is never set. With Q88Dip(0) and Q88Dip(2) on, the mask
    // is 2 + 8 = 10. The line is written even when the mask is 0.
    int64_t dip = 0;
    for (std::size_t j = 0; j < o.Q88Dip.size(); ++j) {
        if (j != kDipRomBoot && j != kDipBaudRate && IsOn(o.Q88Dip[j]))
            dip += int64_t(1) << (j + 1);
    }
    lines.line(QStringLiteral("-dipsw 0x") + CfgHex(uint64_t(dip)));

    if (IsOn(o.Q88Dip[kDipRomBoot]))
        lines.line(QStringLiteral("-romboot"));
    // Q88Dip(6) is a selector, not a flag: 3 writes "-baudrate 600", and 9 or more writes no baud
    // rate.
    if (o.Q88Dip[kDipBaudRate] < std::size(kBaudRates))
        lines.line(Latin(kBaudRates[o.Q88Dip[kDipBaudRate]]));

    return lines.result();
}

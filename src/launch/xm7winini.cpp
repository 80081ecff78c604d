/*
 * Builds the full XM7.INI text from an FM-7 option record by walking fixed tables rather than
 * writing keys by hand. Each section table lists its keys in file order, and each key has a record
 * index and a form. The form picks the array (Xm7Val or Xm7Int) and how the stored number becomes
 * the written value. MakeXm7WinIni writes the sections in kSections order with an empty line
 * between them. It drops V3-only keys unless Version's byte is 3. Right after the Keyboard keys it
 * appends the key map that AddKeyMap builds. All lines collect in one CfgLines, whose result is
 * returned.
 */
#include "launch/xm7winini.h"

#include <array>
#include <span>

namespace {

// How a key takes its value from the record.
enum class Xm7Form : u8 {
    Val,         // Xm7Val(index)
    Int,         // Xm7Int(index)
    SampleRate,  // sampling selector Xm7Val(index) as Hz
    MousePort,   // Xm7Val(index), 0 written as 1
    SubBusy,     // "SubBusyDelay=0" only when Xm7Val(index) is on
};

// One key of a section. `index` selects an element of Xm7Int for the Int form and of Xm7Val for
// every other form, so the same number can mean two different fields.
struct Xm7Key {
    const char16_t* name;
    Xm7Form form;
    u8 index;
    bool v3Only;  // only for the V3 machine (Version=3)
};

// Keys are written in table order. FastMMRSpeed is the only key of this section that is left out
// for machines other than V3.
constexpr Xm7Key kGeneral[] = {
    {u"Version", Xm7Form::Val, 0, false},         {u"CycleSteal", Xm7Form::Val, 1, false},
    {u"MainSpeed", Xm7Form::Int, 0, false},       {u"MMRSpeed", Xm7Form::Int, 1, false},
    {u"FastMMRSpeed", Xm7Form::Int, 5, true},     {u"SubSpeed", Xm7Form::Int, 2, false},
    {u"TapeFullSpeed", Xm7Form::Val, 2, false},   {u"TapeFullSpeedMode", Xm7Form::Val, 38, false},
    {u"FullSpeed", Xm7Form::Val, 37, false},      {u"AutoSpeedAdjust", Xm7Form::Val, 39, false},
    {u"FDDWait", Xm7Form::Val, 40, false},
};

// SampleRate and SoundBuffer both carry index 3 but read different arrays: SampleRate converts
// Xm7Val[3] through SampleRateOf, while SoundBuffer writes Xm7Int[3] as it is.
constexpr Xm7Key kSound[] = {
    {u"SampleRate", Xm7Form::SampleRate, 3, false}, {u"SoundBuffer", Xm7Form::Int, 3, false},
    {u"BeepFreq", Xm7Form::Int, 4, false},          {u"FMHQmode", Xm7Form::Val, 4, false},
    {u"StereoOut", Xm7Form::Val, 5, false},         {u"TapeMon", Xm7Form::Val, 6, false},
    {u"UseROMEO", Xm7Form::Val, 41, false},         {u"FDDSound", Xm7Form::Val, 42, false},
};

constexpr Xm7Key kKeyboard[] = {
    {u"RealTimeKeyScan", Xm7Form::Val, 43, false},
    {u"UseArrowFor10Key", Xm7Form::Val, 44, false},
    {u"Arrow8Dir", Xm7Form::Val, 45, false},
};

// Port 0 entirely before port 1.
constexpr Xm7Key kJoyStick[] = {
    {u"Type0", Xm7Form::Val, 7, false},   {u"Rapid0", Xm7Form::Val, 8, false},  {u"Rapid1", Xm7Form::Val, 9, false},
    {u"Code0", Xm7Form::Val, 10, false},  {u"Code1", Xm7Form::Val, 11, false},  {u"Code2", Xm7Form::Val, 12, false},
    {u"Code3", Xm7Form::Val, 13, false},  {u"Code4", Xm7Form::Val, 14, false},  {u"Code5", Xm7Form::Val, 15, false},
    {u"Code6", Xm7Form::Val, 16, false},  {u"Type1", Xm7Form::Val, 17, false},  {u"Rapid10", Xm7Form::Val, 18, false},
    {u"Rapid11", Xm7Form::Val, 19, false}, {u"Code10", Xm7Form::Val, 20, false}, {u"Code11", Xm7Form::Val, 21, false},
    {u"Code12", Xm7Form::Val, 22, false}, {u"Code13", Xm7Form::Val, 23, false}, {u"Code14", Xm7Form::Val, 24, false},
    {u"Code15", Xm7Form::Val, 25, false}, {u"Code16", Xm7Form::Val, 26, false},
};

constexpr Xm7Key kScreen[] = {
    {u"DD480Line", Xm7Form::Val, 27, false},  {u"FullScan", Xm7Form::Val, 28, false},
    {u"FullScanFS", Xm7Form::Val, 46, false}, {u"DD480Status", Xm7Form::Val, 29, false},
    {u"DDTrueColor", Xm7Form::Val, 47, true},
};

constexpr Xm7Key kOption[] = {
    {u"OPNEnable", Xm7Form::Val, 48, false},      {u"WHGEnable", Xm7Form::Val, 30, false},
    {u"THGEnable", Xm7Form::Val, 31, false},      {u"DigitizeEnable", Xm7Form::Val, 32, false},
    {u"ExtRAMEnable", Xm7Form::Val, 33, true},    {u"MouseEmulation", Xm7Form::Val, 35, false},
    {u"MousePort", Xm7Form::MousePort, 36, false}, {u"SubBusyDelay", Xm7Form::SubBusy, 34, false},
};

struct Xm7Section {
    const char16_t* name;
    std::span<const Xm7Key> keys;
    bool keyMap;  // the key map follows the keys, after an empty line
};

// Keyboard is the only section with keyMap set, so the key map lines sit between its three keys
// and the JoyStick section.
constexpr Xm7Section kSections[] = {
    {u"General", kGeneral, false},   {u"Sound", kSound, false},   {u"Keyboard", kKeyboard, true},
    {u"JoyStick", kJoyStick, false}, {u"Screen", kScreen, false}, {u"Option", kOption, false},
};

// The sampling selector as a rate: multiples of 11025 Hz, 48 and 96 kHz;
// anything else is the usual 44.1 kHz.
int64_t SampleRateOf(u8 selector)
{
    // Traced: selector 2 gives 22050, 4 gives 44100 and 8 gives 88200. Selector 0 gives 0.
    // Selector 5 gives 48000 and 9 gives 96000. Any other value, such as 3 or 200, gives 44100.
    switch (selector) {
    case 0:
    case 2:
    case 4:
    case 8:
        return int64_t(selector) * 11025;
    case 5:
        return 48000;
    case 9:
        return 96000;
    default:
        return 44100;
    }
}

// FM-7 key codes that carry a key map entry.
constexpr int kFirstFmKey = 1;
// Both ends are inclusive, so Xm7Key elements 1 to 102 are read and element 0 never is.
constexpr int kLastFmKey = 102;

// The key map is stored per FM-7 key; XM7 wants it per DirectInput key.
// When several FM-7 keys share one DirectInput key, the smallest code wins.
void AddKeyMap(CfgLines& lines, const EmuOptFMRec& o)
{
    // Indexed by DirectInput code. A u8 code always fits the 256 slots, and a zero slot means no
    // FM-7 key maps there.
    std::array<int, 256> fmKeyOf{};  // 0: no FM-7 key
    for (int k = kFirstFmKey; k <= kLastFmKey; ++k) {
        const u8 d = o.Xm7Key[std::size_t(k)];
        // A code of 0 marks an unmapped FM-7 key and is skipped. Because k rises, the first writer
        // of a slot keeps it. Example: FM-7 keys 5 and 9 both set to code 0x20 leave fmKeyOf[0x20]
        // = 5.
        if (d != 0 && fmKeyOf[d] == 0)
            fmKeyOf[d] = k;
    }
    // Slot 0 is never filled, so the loop starts at 1. It writes one "Key" line per mapped code in
    // ascending code order, with the FM-7 key code as the value.
    for (int d = 1; d < int(fmKeyOf.size()); ++d) {
        if (fmKeyOf[std::size_t(d)] != 0)
            lines.key(QStringLiteral("Key") + CfgNum(d), fmKeyOf[std::size_t(d)]);
    }
}

} // namespace

BuiltText MakeXm7WinIni(const EmuOptFMRec& o)
{
    // Decided once from Version's own byte; every v3Only key in every section is gated by it.
    const bool v3 = o.Xm7Val[0] == 3;
    CfgLines lines;
    bool first = true;
    for (const Xm7Section& s : kSections) {
        // An empty line goes before every section but the first, so the text neither starts with a
        // blank line nor has two in a row.
        if (!first)
            lines.line(QString());
        first = false;
        lines.section(QString::fromUtf16(s.name));
        for (const Xm7Key& k : s.keys) {
            if (k.v3Only && !v3)
                continue;
            const QString name = QString::fromUtf16(k.name);
            // Read for every key; the Int form ignores it and reads Xm7Int instead.
            const u8 val = o.Xm7Val[k.index];
            switch (k.form) {
            case Xm7Form::Val:
                lines.key(name, int64_t(val));
                break;
            case Xm7Form::Int:
                lines.key(name, int64_t(o.Xm7Int[k.index]));
                break;
            case Xm7Form::SampleRate:
                lines.key(name, SampleRateOf(val));
                break;
            case Xm7Form::MousePort:
                // A stored 0 is written as port 1; e.g. 0 → 1, 1 → 1, 2 → 2.
                lines.key(name, int64_t(val == 0 ? 1 : val));
                break;
            case Xm7Form::SubBusy:
                // When the byte is off, no SubBusyDelay line is written at all; when it is on, the
                // line is written with the value 0.
                if (IsOn(val))
                    lines.key(name, int64_t(0));
                break;
            }
        }
        // The key map follows after its own empty line, still inside the same section.
        if (s.keyMap) {
            lines.line(QString());
            AddKeyMap(lines, o);
        }
    }
    return lines.result();
}

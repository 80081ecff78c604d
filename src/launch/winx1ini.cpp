/*
 * Builds the WinX1 settings text: one WinX1 section whose keys follow kKeys in file order. ValueOf
 * derives each value from the key's form, using either its WinX1Val byte or the boot directory
 * from the context. Keys of the Empty form are still written, with no value.
 */
#include "launch/winx1ini.h"

namespace {

// How a key takes its value.
enum class WinX1Form : u8 {
    Empty,       // nothing after "="
    BootDir,     // the boot directory
    Bool,        // WinX1Val(index): "true" when on, else "false"
    Dec,         // WinX1Val(index) in decimal
    SampleRate,  // WinX1Val(index) × 11025
    FrameNum,    // 60 / frame divisor WinX1Val(index), single precision
    DipSw,       // WinX1Val(index) in decimal, at least two digits
};

// index matters only for forms that read a byte. Empty and BootDir keep 0, and their byte is read
// but never used.
struct WinX1Key {
    const char16_t* name;
    WinX1Form form;
    u8 index = 0;
};

// File order is not index order: UseRomeo reads WinX1Val(19) but comes right after DSFailAlert.
constexpr WinX1Key kKeys[] = {
    {u"WinPosX", WinX1Form::Empty},
    {u"WinPosY", WinX1Form::Empty},
    {u"StartDir", WinX1Form::BootDir},
    {u"OPM", WinX1Form::Bool, 0},
    {u"OPM_Volume", WinX1Form::Dec, 1},
    {u"PSG_Volume", WinX1Form::Dec, 2},
    {u"SampleRate", WinX1Form::SampleRate, 3},
    {u"BufferSize", WinX1Form::Dec, 4},
    {u"DSFailAlert", WinX1Form::Bool, 5},
    {u"UseRomeo", WinX1Form::Bool, 19},
    {u"SkipLine", WinX1Form::Bool, 6},
    {u"FrameNum", WinX1Form::FrameNum, 7},
    {u"FDD_LED", WinX1Form::Bool, 8},
    {u"DIP_SW", WinX1Form::DipSw, 9},
    {u"IPL_TYPE", WinX1Form::Dec, 10},
    {u"Joy1Button1", WinX1Form::Dec, 11},
    {u"Joy1Button2", WinX1Form::Dec, 12},
    {u"Joy1Button3", WinX1Form::Dec, 13},
    {u"Joy1Button4", WinX1Form::Dec, 14},
    {u"Joy2Button1", WinX1Form::Dec, 15},
    {u"Joy2Button2", WinX1Form::Dec, 16},
    {u"Joy2Button3", WinX1Form::Dec, 17},
    {u"Joy2Button4", WinX1Form::Dec, 18},
};

constexpr int64_t kRateStep = 11025;
constexpr float kFramesPerSecond = 60.0f;

QString ValueOf(const WinX1Key& k, const EmuOptX1Rec& o, const WinX1IniContext& c)
{
    const u8 v = o.WinX1Val[k.index];
    switch (k.form) {
    case WinX1Form::Empty:
        return QString();
    case WinX1Form::BootDir:
        return c.bootDir;
    case WinX1Form::Bool:
        return CfgBool(IsOn(v));
    case WinX1Form::Dec:
        return CfgNum(v);
    // A byte of 4 gives 4 × 11025 = 44100, and 0 gives 0.
    case WinX1Form::SampleRate:
        return CfgNum(int64_t(v) * kRateStep);
    // A divisor of 3 gives 60 / 3 = 20, written by CfgFloat.
    case WinX1Form::FrameNum:
        // The dialog offers divisors from 1; a stored 0 means every frame.
        return CfgFloat(kFramesPerSecond / float(v == 0 ? 1 : v));
    case WinX1Form::DipSw:
        // A value under 10 is padded to two digits: 5 gives "05", while 12 stays "12".
        return v < 10 ? u'0' + CfgNum(v) : CfgNum(v);
    }
    return QString();
}

} // namespace

BuiltText MakeWinX1Ini(const EmuOptX1Rec& o, const WinX1IniContext& c)
{
    CfgLines lines;
    lines.section(QStringLiteral("WinX1"));
    for (const WinX1Key& k : kKeys)
        lines.key(QString::fromUtf16(k.name), ValueOf(k, o, c));
    return lines.result();
}

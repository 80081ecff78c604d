#include "launch/xmilini.h"

#include <array>

namespace {

// How a key takes its value.
enum class XmilForm : u8 {
    Empty,     // nothing after "="
    Bool,      // XmilVal(index): "true" when on, else "false"
    NotBool,   // XmilVal(index): "false" when on, else "true"
    Dec,       // XmilVal(index) in decimal
    Hex2,      // XmilVal(index) as two-digit hex
    Vol30,     // XmilVal(index) - 30 (stored 30 is 0 dB)
    SnapDir,   // screenshot directory with "\" appended
    DspClock,  // clock display on bit 0, frame display on bit 1
    Resolute,  // display resolution on bit 0, boot mode on bit 2, as hex
    Cpu,       // XmilVal(index): MHz for T-Tune, else 8 MHz or not
    SampleHz,  // rate selector XmilVal(index)
    Latency,   // XmilInt(0)
    LpfFreq,   // XmilLong(0)
};

struct XmilKey {
    const char16_t* name;
    XmilForm form;
    u8 index = 0;
};

// The names are the emulator's own, letter case included ("WindposX" beside
// "WindPosY").
constexpr XmilKey kKeys[] = {
    {u"WindposX", XmilForm::Empty},
    {u"WindPosY", XmilForm::Empty},
    {u"Win_Snap", XmilForm::Bool, 0},
    {u"backgrnd", XmilForm::Dec, 1},
    {u"DspClock", XmilForm::DspClock},
    {u"StartDir", XmilForm::Empty},
    {u"bmap_Dir", XmilForm::SnapDir},
    {u"IPL_TYPE", XmilForm::Dec, 2},
    {u"cpu_8MHz", XmilForm::Cpu, 3},
    {u"Resolute", XmilForm::Resolute},
    {u"SkipLine", XmilForm::Bool, 4},
    {u"s_NOWAIT", XmilForm::Bool, 5},
    {u"SkpFrame", XmilForm::Dec, 6},
    {u"LinLIGHT", XmilForm::Hex2, 7},
    {u"BlkLIGHT", XmilForm::Hex2, 8},
    {u"TxtLIGHT", XmilForm::Hex2, 9},
    {u"Text_Ext", XmilForm::Bool, 10},
    {u"Text_400", XmilForm::Dec, 11},
    {u"OPMsound", XmilForm::Bool, 12},
    {u"SampleHz", XmilForm::SampleHz, 13},
    {u"Latencys", XmilForm::Latency},
    {u"SoundPly", XmilForm::Bool, 14},
    {u"D_Sound3", XmilForm::Bool, 15},
    {u"PUCHInos", XmilForm::Bool, 16},
    {u"Seek_Snd", XmilForm::Bool, 17},
    {u"Seek_Vol", XmilForm::Dec, 18},
    {u"Joystick", XmilForm::Bool, 19},
    {u"btnRAPID", XmilForm::Bool, 20},
    {u"btn_MODE", XmilForm::Bool, 21},
    {u"MouseInt", XmilForm::Bool, 22},
    {u"Info_Bar", XmilForm::Bool, 26},
    {u"ROMEO_SW", XmilForm::Bool, 25},
    // The option byte is kept the other way round from the emulator's key.
    {u"OPM_ONLY", XmilForm::NotBool, 27},
    {u"OPM_Mvol", XmilForm::Vol30, 28},
    {u"PSG_Mvol", XmilForm::Vol30, 29},
    {u"OPMLPFFr", XmilForm::LpfFreq},
    {u"clocknow", XmilForm::Dec, 23},
    {u"clockfnt", XmilForm::Dec, 24},
};

constexpr std::array<int64_t, 12> kSampleHz = {11025, 16000, 22050, 24000, 32000, 33075,
                                                44100, 48000, 55500, 62500, 88200, 96000};
constexpr int64_t kDefaultSampleHz = 22050;

// The X millennium dialog stores MHz; the standard build knows only 4 or 8.
constexpr u8 kCpu4MHz = 4;

QString ValueOf(const XmilKey& k, const EmuOptX1Rec& o, const XmilIniContext& c)
{
    const u8 v = o.XmilVal[k.index];
    switch (k.form) {
    case XmilForm::Empty:
        return QString();
    case XmilForm::Bool:
        return CfgBool(IsOn(v));
    case XmilForm::NotBool:
        return CfgBool(!IsOn(v));
    case XmilForm::Dec:
        return CfgNum(v);
    case XmilForm::Hex2:
        return CfgHex(v, 2);
    case XmilForm::Vol30:
        return CfgNum(int64_t(v) - 30);
    case XmilForm::SnapDir:
        return c.snapDir + u'\\';
    case XmilForm::DspClock:
        return CfgNum(int64_t(o.XmilCbx3[0]) + 2 * int64_t(o.XmilCbx3[1]));
    case XmilForm::Resolute:
        return CfgHex(uint64_t(o.XmilCbx4[0]) + 4 * uint64_t(o.XmilCbx4[2]), 2);
    case XmilForm::Cpu:
        if (IsOn(c.tuneBuild))
            return CfgNum(v);
        return CfgBool(v != kCpu4MHz);
    case XmilForm::SampleHz:
        return CfgNum(v < kSampleHz.size() ? kSampleHz[v] : kDefaultSampleHz);
    case XmilForm::Latency:
        return CfgNum(o.XmilInt[0]);
    case XmilForm::LpfFreq:
        return CfgNum(o.XmilLong[0]);
    }
    return QString();
}

} // namespace

BuiltText MakeXmilIni(const EmuOptX1Rec& o, const XmilIniContext& c)
{
    CfgLines lines;
    lines.section(QStringLiteral("Xmillennium"));
    for (const XmilKey& k : kKeys)
        lines.key(QString::fromUtf16(k.name), ValueOf(k, o, c));
    return lines.result();
}

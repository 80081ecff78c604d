#include "launch/em7winini.h"

namespace {

struct Em7Key {
    const char16_t* name;
    bool fromInt;  // Em7Int(index) rather than Em7Val(index)
    u8 index;
};

// EM7 reads its keys in this order, not in the order of the record.
constexpr Em7Key kKeys[] = {
    {u"CpuWait", false, 3},   {u"FlipFreq", false, 4}, {u"SubNmi", false, 5},  {u"McpuIrq", true, 0},
    {u"KeyCh_ESC", false, 0}, {u"BootMode", false, 1}, {u"DspMode", false, 2},
};

} // namespace

BuiltText MakeEm7WinIni(const EmuOptFMRec& o)
{
    CfgLines lines;
    lines.section(QStringLiteral("T1_SETTING"));
    for (const Em7Key& k : kKeys)
        lines.key(QString::fromUtf16(k.name), k.fromInt ? int64_t(o.Em7Int[k.index]) : int64_t(o.Em7Val[k.index]));
    return lines.result();
}

#include "launch/pc88winini.h"

#include <cstddef>
#include <cstdint>

namespace {

// The ten keys in file order, each with its source: a Pc8Val byte or a
// Pc8Vol volume. The order is fixed; the two volumes sit between Sampling and
// FPS.
struct Pc8Key {
    const char* key;
    bool volume; // Pc8Vol(index) instead of Pc8Val(index)
    std::size_t index;
};

constexpr Pc8Key kKeys[] = {
    {"Mode", false, 0},      {"Speed", false, 1},         {"Sampling", false, 2},   {"FMvolume", true, 0},
    {"SSGvolume", true, 1},  {"FPS", false, 3},           {"Imode", false, 4},      {"SoundPriority", false, 5},
    {"VirtualKey", false, 6}, {"FMdevice", false, 7},
};

} // namespace

BuiltText MakePc88WinIni(const EmuOpt88Rec& o)
{
    CfgLines lines;
    lines.section(QStringLiteral("PC88Win"));
    for (const Pc8Key& k : kKeys) {
        const int64_t value = k.volume ? int64_t(o.Pc8Vol[k.index]) : int64_t(o.Pc8Val[k.index]);
        lines.key(QString::fromLatin1(k.key), value);
    }
    return lines.result();
}

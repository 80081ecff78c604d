#include "launch/m88ini.h"

#include "platform/text.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// M88Val indexes with a meaning of their own.
enum M88ValIndex : std::size_t {
    kSampleRate = 4,
    kEramBanks = 19,
    kEramOn = 20,
    kRomeoOn = 24,
    kFm98IoPort = 25,
    kFm98UseDram = 26,
    kFm98Port0Ax = 27,
};

// M88Module: extension modules with a section of their own.
constexpr std::size_t kModulePcgSound = 4;
constexpr std::size_t kModuleFm98 = 7;

// A key whose value is an M88Val byte times a fixed factor.
struct ScaledKey {
    const char* key;
    std::size_t index;
    int factor;
};

constexpr ScaledKey kKeysBeforeSound[] = {
    {"CPUClock", 1, 10},
    {"Speed", 2, 10},
    {"RefreshTiming", 3, 1},
    {"BASICMode", 0, 1},
};

constexpr ScaledKey kKeysAfterSwitches[] = {
    {"SoundBuffer", 5, 10},
    {"MouseSensibility", 6, 1},
    {"CPUMode", 7, 1},
    {"KeyboardType", 8, 1},
};

constexpr ScaledKey kLowPassKeys[] = {
    {"LPFCutoff", 21, 1000},
    {"LPFOrder", 22, 1},
};

// Sample rates by the selector M88Val(4); the selector 9 means the rate kept
// in M88Long(0), anything past the table the usual 22050 Hz.
constexpr std::array<int, 9> kSampleRates = {0, 11025, 22050, 44100, 44100, 48000, 55467, 88200, 96000};
constexpr u8 kSampleRateDirect = 9;
constexpr int kSampleRateFallback = 22050;

// The ten volume keys and the M88Val byte of each. FM98 and ROMEO make the
// sound themselves, so the emulated chips are silenced while they are in use.
struct VolumeKey {
    const char* key;
    std::size_t index;
};
constexpr VolumeKey kVolumeKeys[] = {
    {"VolumeFM", 9},  {"VolumeSSG", 10}, {"VolumeADPCM", 11}, {"VolumeRhythm", 12}, {"VolumeBD", 13},
    {"VolumeSD", 14}, {"VolumeTOP", 15}, {"VolumeHH", 16},    {"VolumeTOM", 17},    {"VolumeRIM", 18},
};
constexpr std::size_t kVolumeAdpcm = 11;

// Bits a key never carries, whatever the record holds.
constexpr uint32_t kFlagsNeverSet = (1u << 11) | (1u << 28) | (1u << 31);
constexpr uint32_t kFlag2Kept = 0x3u | 0x1FE0u; // bits 0, 1 and 5 to 12

// The value of a bit-field key: bit i is set when flags(i) is on (exactly 1).
// Any other byte leaves its bit clear, so no byte can reach a neighbouring
// bit or one of the bits the key must never carry.
template <std::size_t N>
int64_t BitSum(const std::array<u8, N>& flags, uint64_t keptBits)
{
    int64_t sum = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const uint64_t bit = uint64_t(1) << i;
        if ((keptBits & bit) && IsOn(flags[i]))
            sum += int64_t(bit);
    }
    return sum;
}

void AddScaled(CfgLines& lines, const EmuOpt88Rec& o, const ScaledKey* begin, const ScaledKey* end)
{
    for (const ScaledKey* k = begin; k != end; ++k)
        lines.key(QString::fromLatin1(k->key), int64_t(o.M88Val[k->index]) * k->factor);
}

template <std::size_t N>
void AddScaled(CfgLines& lines, const EmuOpt88Rec& o, const ScaledKey (&keys)[N])
{
    AddScaled(lines, o, keys, keys + N);
}

int64_t SampleRate(const EmuOpt88Rec& o)
{
    const u8 selector = o.M88Val[kSampleRate];
    if (selector < kSampleRates.size())
        return kSampleRates[selector];
    if (selector == kSampleRateDirect)
        return o.M88Long[0];
    return kSampleRateFallback;
}

} // namespace

BuiltText MakeM88Ini(const EmuOpt88Rec& o, const M88IniContext& context)
{
    const bool fm98 = IsOn(o.M88Module[kModuleFm98]);
    const bool romeo = IsOn(o.M88Val[kRomeoOn]);
    const bool fm98Dram = IsOn(o.M88Val[kFm98UseDram]);

    CfgLines lines;
    lines.section(QStringLiteral("M88p2 for Windows"));
    lines.key(QStringLiteral("BIOSPath"), plat::trimBlanks(context.m88Dir));
    lines.key(QStringLiteral("Directory"), context.bootDir);
    lines.key(QStringLiteral("Flags"), BitSum(o.M88Flags, ~uint64_t(kFlagsNeverSet)));
    lines.key(QStringLiteral("Flag2"), BitSum(o.M88Flag2, kFlag2Kept));
    AddScaled(lines, o, kKeysBeforeSound);
    lines.key(QStringLiteral("Sound"), SampleRate(o));
    lines.key(QStringLiteral("Switches"), BitSum(o.M88Switch, ~uint64_t(0)));
    AddScaled(lines, o, kKeysAfterSwitches);
    lines.key(QStringLiteral("ROMEOLatency"), o.M88Int[0]);
    lines.key(QStringLiteral("ERAMBank"), IsOn(o.M88Val[kEramOn]) ? int64_t(o.M88Val[kEramBanks]) + 1 : 0);
    AddScaled(lines, o, kLowPassKeys);

    for (const VolumeKey& v : kVolumeKeys) {
        int64_t volume = o.M88Val[v.index];
        // With FM98 or ROMEO only the ADPCM may still sound, and that only
        // while FM98 does not play it from its own DRAM.
        if ((fm98 || romeo) && !(v.index == kVolumeAdpcm && (romeo || !fm98Dram)))
            volume = 0;
        lines.key(QString::fromLatin1(v.key), volume);
    }

    if (IsOn(o.M88Module[kModulePcgSound])) {
        lines.line(QString());
        lines.section(QStringLiteral("PCG_SOUND"));
        for (std::size_t i = 0; i < o.M88PcgVol.size(); ++i)
            lines.key(QStringLiteral("Volume%1").arg(i), o.M88PcgVol[i]);
    }

    if (fm98) {
        lines.line(QString());
        lines.section(QStringLiteral("FM98"));
        lines.key(QStringLiteral("LATENCY"), o.M88Int[1]);
        lines.key(QStringLiteral("IOPORT"), o.M88Val[kFm98IoPort]);
        lines.key(QStringLiteral("FMWAIT"), o.M88Long[1]);
        lines.key(QStringLiteral("USE_DRAM"), fm98Dram ? 1 : 0);
        lines.key(QStringLiteral("DRAM_WAIT"), o.M88Long[2]);
        lines.key(QStringLiteral("USE_0AXH"), IsOn(o.M88Val[kFm98Port0Ax]) ? 1 : 0);
    }

    // The text begins with "[" and ends with CR LF, so it has no surrounding
    // blanks to trim.
    return lines.result();
}

/*
 * Tests MakeM88Ini, which turns an EmuOpt88Rec and an M88IniContext (the M88 directory, then the
 * boot directory) into INI text, returned as a BuiltText. The first two tests compare whole files,
 * one built from the factory record and one from an all-zero record. The table test then changes
 * one thing at a time from the factory record. It checks that a run of consecutive lines appears,
 * optionally at the very end, that listed lines are absent, or that the build is refused. A
 * refused build has ok() false, a non-empty error and empty text.
 */
#include "launch/m88ini.h"
#include "support/builder_testing.h"

#include "platform/text.h"
#include "store/emuoptdefaults.h"
#include "store/fixedtext.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks the result twice: as a string, and as CP932 bytes after conversion, so the non-ASCII boot
// directory is also exercised through the encoding step.
TEST(M88Ini, FactoryRecordGivesTheWholeFile)
{
    // The first context value is written as BIOSPath and the second as Directory.
    const M88IniContext context{QStringLiteral("Z:\\EMU\\M88"), QStringLiteral("Z:\\ゲーム\\BOOT")};
    const BuiltText r = MakeM88Ini(FactoryRecord<EmuOpt88Rec>(), context);
    // ASSERT rather than EXPECT, so a failed build stops here and its error is printed instead of
    // a text comparison against empty output.
    ASSERT_TRUE(r.ok()) << r.error.toStdString();

    // The key order is fixed: the section header, the two paths, the numeric keys, and then ten
    // volume keys after LPFOrder.
    const QStringList expected = {
        "[M88p2 for Windows]",
        "BIOSPath=Z:\\EMU\\M88",
        QStringLiteral("Directory=Z:\\ゲーム\\BOOT"),
        "Flags=3",
        "Flag2=0",
        "CPUClock=40",
        "Speed=1000",
        "RefreshTiming=3",
        "BASICMode=49",
        "Sound=22050",
        "Switches=1829",
        "SoundBuffer=200",
        "MouseSensibility=4",
        "CPUMode=2",
        "KeyboardType=0",
        "ROMEOLatency=100",
        "ERAMBank=4",
        "LPFCutoff=8000",
        "LPFOrder=4",
        "VolumeFM=100",
        "VolumeSSG=100",
        "VolumeADPCM=100",
        "VolumeRhythm=100",
        "VolumeBD=100",
        "VolumeSD=100",
        "VolumeTOP=100",
        "VolumeHH=100",
        "VolumeTOM=100",
        "VolumeRIM=100",
    };
    // The byte form below ends every line with CR LF, including the last, so CrLfText yields the
    // same layout from the list.
    EXPECT_EQ(r.text, CrLfText(expected)) << r.text.toStdString();

    // As written to disk: ゲーム is 83 51, 81 5B, 83 80 in Shift-JIS.
    const QByteArray expectedBytes = "[M88p2 for Windows]\r\n"
                                     "BIOSPath=Z:\\EMU\\M88\r\n"
                                     "Directory=Z:\\\x83\x51\x81\x5B\x83\x80\\BOOT\r\n"
                                     "Flags=3\r\n"
                                     "Flag2=0\r\n"
                                     "CPUClock=40\r\n"
                                     "Speed=1000\r\n"
                                     "RefreshTiming=3\r\n"
                                     "BASICMode=49\r\n"
                                     "Sound=22050\r\n"
                                     "Switches=1829\r\n"
                                     "SoundBuffer=200\r\n"
                                     "MouseSensibility=4\r\n"
                                     "CPUMode=2\r\n"
                                     "KeyboardType=0\r\n"
                                     "ROMEOLatency=100\r\n"
                                     "ERAMBank=4\r\n"
                                     "LPFCutoff=8000\r\n"
                                     "LPFOrder=4\r\n"
                                     "VolumeFM=100\r\n"
                                     "VolumeSSG=100\r\n"
                                     "VolumeADPCM=100\r\n"
                                     "VolumeRhythm=100\r\n"
                                     "VolumeBD=100\r\n"
                                     "VolumeSD=100\r\n"
                                     "VolumeTOP=100\r\n"
                                     "VolumeHH=100\r\n"
                                     "VolumeTOM=100\r\n"
                                     "VolumeRIM=100\r\n";
    // toCp932 returns an optional; it is asserted before dereferencing, so a conversion failure
    // reports cleanly instead of crashing.
    const auto bytes = plat::toCp932(r.text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, expectedBytes);
}

// With every byte zero, no key gets an offset or a floor: ERAMBank is 0 because its enable byte is
// 0, and Sound is 0 by rate entry 0. An empty M88 directory still builds and gives "BIOSPath="
// rather than a refusal.
TEST(M88Ini, AllZeroRecordAndEmptyDirectory)
{
    const BuiltText r = MakeM88Ini(EmuOpt88Rec{}, M88IniContext{QString(), QStringLiteral("Z:\\BOOT")});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const QStringList expected = {
        "[M88p2 for Windows]", "BIOSPath=",       "Directory=Z:\\BOOT", "Flags=0",         "Flag2=0",
        "CPUClock=0",          "Speed=0",         "RefreshTiming=0",    "BASICMode=0",     "Sound=0",
        "Switches=0",          "SoundBuffer=0",   "MouseSensibility=0", "CPUMode=0",       "KeyboardType=0",
        "ROMEOLatency=0",      "ERAMBank=0",      "LPFCutoff=0",        "LPFOrder=0",      "VolumeFM=0",
        "VolumeSSG=0",         "VolumeADPCM=0",   "VolumeRhythm=0",     "VolumeBD=0",      "VolumeSD=0",
        "VolumeTOP=0",         "VolumeHH=0",      "VolumeTOM=0",        "VolumeRIM=0",
    };
    EXPECT_EQ(r.text, CrLfText(expected)) << r.text.toStdString();
}

// Each case starts from the factory record with M88 in Z:\EMU\M88 and the boot
// directory Z:\BOOT. `block` must stand in the text as consecutive lines (at
// its very end when `tail`); no line may equal an entry of `absent`.
TEST(M88Ini, Cases)
{
    // One row of the table; only name, set and block are required.
    struct Case {
        const char* name;
        // Mutates the fresh factory record and context before the build.
        std::function<void(EmuOpt88Rec&, M88IniContext&)> set;
        QStringList block;
        // When true, the block's last line must also be the text's last line.
        bool tail = false;
        // Lines that must not appear anywhere, compared as whole lines.
        QStringList absent = {};
        // When true, only the failure fields are checked and block, tail and absent are ignored.
        bool refused = false;
    };
    using R = EmuOpt88Rec;
    using C = M88IniContext;
    // Used where the FM98 module with DRAM on zeroes all ten volumes, ADPCM included.
    const QStringList zeroVolumes = {"VolumeFM=0", "VolumeSSG=0",  "VolumeADPCM=0", "VolumeRhythm=0",
                                     "VolumeBD=0", "VolumeSD=0",   "VolumeTOP=0",   "VolumeHH=0",
                                     "VolumeTOM=0", "VolumeRIM=0"};
    // Listed as absent to show that a case adds no FM98 section.
    const QStringList fm98Off = {"[FM98]"};
    const Case cases[] = {
        // The sample rate by M88Val(4).
        {"rate 0", [](R& o, C&) { o.M88Val[4] = 0; }, {"BASICMode=49", "Sound=0", "Switches=1829"}},
        {"rate 1", [](R& o, C&) { o.M88Val[4] = 1; }, {"Sound=11025"}},
        {"rate 2", [](R& o, C&) { o.M88Val[4] = 2; }, {"Sound=22050"}},
        {"rate 3", [](R& o, C&) { o.M88Val[4] = 3; }, {"Sound=44100"}},
        {"rate 4", [](R& o, C&) { o.M88Val[4] = 4; }, {"Sound=44100"}},
        {"rate 5", [](R& o, C&) { o.M88Val[4] = 5; }, {"Sound=48000"}},
        {"rate 6", [](R& o, C&) { o.M88Val[4] = 6; }, {"Sound=55467"}},
        {"rate 7", [](R& o, C&) { o.M88Val[4] = 7; }, {"Sound=88200"}},
        {"rate 8", [](R& o, C&) { o.M88Val[4] = 8; }, {"Sound=96000"}},
        {"rate 9 takes M88Long(0)",
         [](R& o, C&) {
             // Rate 9 is the only entry that reads M88Long[0], and it writes the value unchanged;
             // rates 10 and 255 fall back to 22050, the same value the factory record gives.
             o.M88Val[4] = 9;
             o.M88Long[0] = 32000;
         },
         {"Sound=32000"}},
        {"rate 10 past the table", [](R& o, C&) { o.M88Val[4] = 10; }, {"Sound=22050"}},
        {"rate 255 past the table", [](R& o, C&) { o.M88Val[4] = 255; }, {"Sound=22050"}},
        {"M88Long(0) is read only by rate 9", [](R& o, C&) { o.M88Long[0] = 32000; }, {"Sound=22050"}},

        // Bit fields.
        {"Flags all 1: bits 0-30 without 11 and 28",
         [](R& o, C&) { o.M88Flags.fill(1); },
         {"Flags=1879046143"}},
        {"Flags bits 11, 28 and 31 are never set",
         [](R& o, C&) {
             // The record is cleared first, so only these three positions are 1; those positions
             // never reach the output, giving Flags=0.
             o.M88Flags = {};
             o.M88Flags[11] = o.M88Flags[28] = o.M88Flags[31] = 1;
         },
         {"Flags=0"}},
        {"a Flags byte of 2 is off and reaches no other bit",
         [](R& o, C&) {
             // Only a byte of exactly 1 sets its bit, so 2 and 255 contribute nothing, not even to
             // neighbouring bits: Flags=1 comes from position 0 alone, and all ones gives 2^31-1
             // minus 2^11 and 2^28.
             o.M88Flags = {};
             o.M88Flags[0] = 1;
             o.M88Flags[10] = 2;
             o.M88Flags[30] = 255;
         },
         {"Flags=1"}},
        {"Flag2 all 1: bits 0, 1 and 5-12", [](R& o, C&) { o.M88Flag2.fill(1); }, {"Flag2=8163"}},
        {"Flag2 bytes of 255 are off", [](R& o, C&) { o.M88Flag2.fill(255); }, {"Flag2=0"}},
        {"Switches all 1", [](R& o, C&) { o.M88Switch.fill(1); }, {"Switches=4095"}},
        {"Switches bytes of 2 are off",
         [](R& o, C&) {
             o.M88Switch = {};
             o.M88Switch[3] = 1;
             o.M88Switch[11] = 2;
         },
         {"Switches=8"}},

        // Scaled values and the keys around them.
        {"largest bytes scaled",
         [](R& o, C&) {
             // CPUClock, Speed and SoundBuffer are multiplied by 10 (255 becomes 2550) and
             // LPFCutoff by 1000 (255000); the other keys take the byte as is. M88Val[4],
             // M88Int[0] and M88Val[19]/[20] are untouched, so Sound, ROMEOLatency and ERAMBank
             // keep their factory values.
             o.M88Val[0] = 255;
             o.M88Val[1] = 255;
             o.M88Val[2] = 255;
             o.M88Val[3] = 255;
             o.M88Val[5] = 255;
             o.M88Val[6] = 255;
             o.M88Val[7] = 255;
             o.M88Val[8] = 255;
             o.M88Val[21] = 255;
             o.M88Val[22] = 255;
         },
         {"CPUClock=2550", "Speed=2550", "RefreshTiming=255", "BASICMode=255", "Sound=22050", "Switches=1829",
          "SoundBuffer=2550", "MouseSensibility=255", "CPUMode=255", "KeyboardType=255", "ROMEOLatency=100",
          "ERAMBank=4", "LPFCutoff=255000", "LPFOrder=255"}},
        {"ROMEO latency negative", [](R& o, C&) { o.M88Int[0] = -20; }, {"ROMEOLatency=-20"}},
        {"extension RAM 3 banks", [](R& o, C&) { o.M88Val[19] = 3; }, {"ERAMBank=4"}},
        {"extension RAM 255 banks", [](R& o, C&) { o.M88Val[19] = 255; }, {"ERAMBank=256"}},
        {"extension RAM off", [](R& o, C&) { o.M88Val[20] = 0; }, {"ERAMBank=0"}},
        {"extension RAM byte 2 is off", [](R& o, C&) { o.M88Val[20] = 2; }, {"ERAMBank=0"}},

        // Volumes.
        {"each volume from its own byte",
         [](R& o, C&) {
             // M88Val[9] to M88Val[18] feed the ten volumes in key order: i=0 writes 1 into
             // M88Val[9] for VolumeFM, and i=9 writes 10 into M88Val[18] for VolumeRIM. With no
             // module section, the volumes are the last lines.
             for (int i = 0; i < 10; ++i)
                 o.M88Val[size_t(9 + i)] = u8(1 + i);
         },
         {"LPFOrder=4", "VolumeFM=1", "VolumeSSG=2", "VolumeADPCM=3", "VolumeRhythm=4", "VolumeBD=5", "VolumeSD=6",
          "VolumeTOP=7", "VolumeHH=8", "VolumeTOM=9", "VolumeRIM=10"},
         true},
        {"ROMEO silences all but ADPCM",
         [](R& o, C&) {
             // With M88Val[24] exactly 1, every volume becomes 0 except ADPCM, which keeps its
             // byte of 50; no FM98 section is added.
             o.M88Val[24] = 1;
             o.M88Val[11] = 50;
         },
         {"VolumeFM=0", "VolumeSSG=0", "VolumeADPCM=50", "VolumeRhythm=0", "VolumeBD=0", "VolumeSD=0", "VolumeTOP=0",
          "VolumeHH=0", "VolumeTOM=0", "VolumeRIM=0"},
         true,
         fm98Off},
        {"ROMEO byte 2 is off",
         [](R& o, C&) { o.M88Val[24] = 2; },
         {"VolumeFM=100", "VolumeSSG=100", "VolumeADPCM=100", "VolumeRhythm=100"}},
        {"ROMEO keeps ADPCM even when FM98 plays it from DRAM",
         [](R& o, C&) {
             // With ROMEO on, ADPCM stays at 50 even with FM98 and DRAM on; without ROMEO, that
             // combination drops ADPCM to 0.
             o.M88Val[24] = 1;
             o.M88Module[7] = 1;
             o.M88Val[26] = 1;
             o.M88Val[11] = 50;
         },
         {"VolumeFM=0", "VolumeSSG=0", "VolumeADPCM=50", "VolumeRhythm=0"}},

        // Extension module sections.
        {"FM98 with ADPCM in its DRAM",
         [](R& o, C&) {
             // With M88Val[26] at 1, ADPCM also goes to 0. The FM98 section follows a blank line
             // and takes LATENCY from M88Int[1], IOPORT from M88Val[25], FMWAIT and DRAM_WAIT from
             // M88Long[1] and M88Long[2] (a negative value is kept), and USE_DRAM and USE_0AXH
             // from M88Val[26] and M88Val[27].
             o.M88Module[7] = 1;
             o.M88Val[11] = 50;
             o.M88Int[1] = 30;
             o.M88Val[25] = 2;
             o.M88Long[1] = 100000;
             o.M88Val[26] = 1;
             o.M88Long[2] = -1;
             o.M88Val[27] = 1;
         },
         zeroVolumes + QStringList{"", "[FM98]", "LATENCY=30", "IOPORT=2", "FMWAIT=100000", "USE_DRAM=1",
                                   "DRAM_WAIT=-1", "USE_0AXH=1"},
         true,
         {"[PCG_SOUND]"}},
        {"FM98 without DRAM keeps the ADPCM volume",
         [](R& o, C&) {
             // Without DRAM, FM98 zeroes every volume but ADPCM. In the factory record the FM98
             // fields all give 0.
             o.M88Module[7] = 1;
             o.M88Val[11] = 50;
         },
         {"VolumeFM=0", "VolumeSSG=0", "VolumeADPCM=50", "VolumeRhythm=0", "VolumeBD=0", "VolumeSD=0", "VolumeTOP=0",
          "VolumeHH=0", "VolumeTOM=0", "VolumeRIM=0", "", "[FM98]", "LATENCY=0", "IOPORT=0", "FMWAIT=0",
          "USE_DRAM=0", "DRAM_WAIT=0", "USE_0AXH=0"},
         true},
        {"FM98 DRAM and port bytes of 2 are off",
         [](R& o, C&) {
             // Bytes of 2 give USE_DRAM=0 and USE_0AXH=0, and ADPCM keeps 50 as in the no-DRAM
             // case, so only 1 counts as on.
             o.M88Module[7] = 1;
             o.M88Val[11] = 50;
             o.M88Val[26] = 2;
             o.M88Val[27] = 2;
         },
         {"VolumeADPCM=50", "VolumeRhythm=0", "VolumeBD=0", "VolumeSD=0", "VolumeTOP=0", "VolumeHH=0", "VolumeTOM=0",
          "VolumeRIM=0", "", "[FM98]", "LATENCY=0", "IOPORT=0", "FMWAIT=0", "USE_DRAM=0", "DRAM_WAIT=0",
          "USE_0AXH=0"},
         true},
        {"PCG sound module",
         [](R& o, C&) {
             // The PCG section writes M88PcgVol as it is, 255 included, and leaves the main
             // volumes at 100.
             o.M88Module[4] = 1;
             o.M88PcgVol = {10, 20, 255};
         },
         {"VolumeRIM=100", "", "[PCG_SOUND]", "Volume0=10", "Volume1=20", "Volume2=255"},
         true,
         fm98Off},
        {"both modules: PCG before FM98",
         [](R& o, C&) {
             // Each section is preceded by a blank line, PCG first; FM98 still zeroes the main
             // volumes, so VolumeRIM=0 comes just before the PCG section.
             o.M88Module[4] = 1;
             o.M88Module[7] = 1;
         },
         {"VolumeRIM=0", "", "[PCG_SOUND]", "Volume0=100", "Volume1=100", "Volume2=100", "", "[FM98]",
          "LATENCY=0", "IOPORT=0", "FMWAIT=0", "USE_DRAM=0", "DRAM_WAIT=0", "USE_0AXH=0"},
         true},
        {"module bytes of 2 are off",
         [](R& o, C&) {
             // Absent also lists the empty string, so not even a separating blank line may appear.
             o.M88Module[4] = 2;
             o.M88Module[7] = 2;
         },
         {"VolumeFM=100", "VolumeSSG=100"},
         false,
         {"[PCG_SOUND]", "[FM98]", ""}},
        {"other modules add no section",
         [](R& o, C&) {
             // Every module position except 4 and 7 is set, and the text still ends at VolumeRIM.
             o.M88Module.fill(1);
             o.M88Module[4] = o.M88Module[7] = 0;
         },
         {"VolumeRIM=100"},
         true},

        // Directories.
        {"blanks around the M88 directory are removed",
         [](R&, C& c) { c.m88Dir = QStringLiteral("  Z:\\EMU\\M 88  "); },
         {"[M88p2 for Windows]", "BIOSPath=Z:\\EMU\\M 88", "Directory=Z:\\BOOT", "Flags=3"}},
        {"M88 directory with CR", [](R&, C& c) { c.m88Dir = QStringLiteral("Z:\\EMU\r\\M88"); }, {}, false, {}, true},
        {"boot directory with LF", [](R&, C& c) { c.bootDir = QStringLiteral("Z:\\BOOT\n"); }, {}, false, {}, true},
        {"boot directory with NUL",
         [](R&, C& c) { c.bootDir = QString::fromUtf16(u"Z:\\B\0OT", 7); },
         {},
         false,
         {},
         true},
    };

    // Each case starts from a fresh record and context, so changes never carry over; SCOPED_TRACE
    // names the failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmuOpt88Rec o = FactoryRecord<EmuOpt88Rec>();
        M88IniContext context{QStringLiteral("Z:\\EMU\\M88"), QStringLiteral("Z:\\BOOT")};
        c.set(o, context);
        const BuiltText r = MakeM88Ini(o, context);
        // A refusal must leave no partial text behind.
        if (c.refused) {
            EXPECT_FALSE(r.ok());
            EXPECT_FALSE(r.error.isEmpty());
            EXPECT_TRUE(r.text.isEmpty());
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        // The check at 323 treats a negative index from FindBlock as a block that was not found.
        const QStringList lines = CrLfLines(r.text);
        const qsizetype at = FindBlock(lines, c.block);
        EXPECT_GE(at, 0) << r.text.toStdString();
        // The block ends exactly at the last line only when its start plus its length equals the
        // line count.
        if (c.tail) {
            EXPECT_EQ(at + c.block.size(), lines.size()) << r.text.toStdString();
        }
        for (const QString& a : c.absent)
            EXPECT_FALSE(lines.contains(a)) << a.toStdString();
    }
}

} // namespace

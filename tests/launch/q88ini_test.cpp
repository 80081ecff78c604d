/*
 * Tests MakeQ88Ini, which builds a CRLF-separated list of command-line switches, one per line,
 * from a record's Q88Val bytes, Q88Int, Q88Long, Q88Sng and Q88Dip fields plus the fullScreen flag
 * of a Q88IniContext. Some lines, such as the volumes, CPU and DIP word, are always written, while
 * flags and optional values appear only when their controlling byte is 1. Selectors map a byte to
 * a fixed switch, and a selector past its list writes nothing. The case table compares either the
 * whole text or a consecutive block, then checks that named lines or line prefixes are absent.
 */
#include "launch/q88ini.h"
#include "support/builder_testing.h"

#include "platform/text.h"
#include "store/emuoptdefaults.h"
#include "store/fixedtext.h"

#include <QStringList>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

namespace {

// The Q88Val indexes of the on/off switches.
constexpr std::size_t kFlagIndexes[] = {2,  3,  8,  9,  10, 11, 12, 13, 14, 19, 21, 22, 23,
                                        25, 28, 29, 30, 31, 32, 33, 35, 51, 52, 53, 56};

// What a record of zeros gives.
const QStringList kZeroLines = {
    "-n",          "-4mhz",         "-cpu 0",         "-frameskip 0",  "-nosound",     "-samplefreq 0",
    "-sdlbufsize 512", "-sdlbufnum 0", "-volume -32",  "-fmvol 0",      "-psgvol 0",    "-beepvol 0",
    "-rhythmvol 0", "-adpcmvol 0",   "-romaji 0",      "-nomouse",      "-joyassign 0", "-dipsw 0x0",
    "-baudrate 75",
};

TEST(Q88Ini, FactoryRecordGivesTheWholeText)
{
    const BuiltText r = MakeQ88Ini(FactoryRecord<EmuOpt88Rec>(), Q88IniContext{});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();

    // The factory record gives 19 lines, ending in -baudrate 300.
    const char expected[] = "-v2\r\n"
                            "-4mhz\r\n"
                            "-cpu 0\r\n"
                            "-frameskip 12\r\n"
                            "-sd\r\n"
                            "-samplefreq 22050\r\n"
                            "-sdlbufsize 1024\r\n"
                            "-sdlbufnum 4\r\n"
                            "-volume 0\r\n"
                            "-fmvol 100\r\n"
                            "-psgvol 20\r\n"
                            "-beepvol 60\r\n"
                            "-rhythmvol 100\r\n"
                            "-adpcmvol 100\r\n"
                            "-romaji 0\r\n"
                            "-nomouse\r\n"
                            "-joyassign 1\r\n"
                            "-dipsw 0x391A\r\n"
                            "-baudrate 300\r\n";
    EXPECT_EQ(r.text, QString::fromLatin1(expected)) << r.text.toStdString();
    // The CP932 bytes must equal the literal, which shows the text has no characters outside
    // ASCII.
    const auto bytes = plat::toCp932(r.text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, QByteArray(expected));
}

TEST(Q88Ini, AllZeroRecord)
{
    const BuiltText r = MakeQ88Ini(EmuOpt88Rec{}, Q88IniContext{});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // The -volume line is the byte minus 32, so a zero byte gives -32. Selector bytes of 0 give
    // -n, -4mhz, -nosound, -sdlbufsize 512, -nomouse and -baudrate 75.
    EXPECT_EQ(r.text, CrLfText(kZeroLines)) << r.text.toStdString();
}

// Each case starts from a record of zeros. `block` must stand in the text as
// consecutive lines (the whole text when `whole`); `absent` names lines that
// must not be there, an entry ending in a blank any line beginning with it.
TEST(Q88Ini, Cases)
{
    struct Case {
        const char* name;
        // The context is passed as well so the window-size cases can set fullScreen.
        std::function<void(EmuOpt88Rec&, Q88IniContext&)> set;
        QStringList block;
        QStringList absent = {};
        bool whole = false;
    };
    using R = EmuOpt88Rec;
    using C = Q88IniContext;
    // NaN and the infinities show that a value that is not finite drops its switch.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Each entry ends in a blank, so it matches any function-key line whatever function it names.
    const QStringList fKeys = {"-f6 ", "-f7 ", "-f8 ", "-f9 ", "-f10 "};

    const Case cases[] = {
        // On/off switches.
        {"every flag switch on, in index order",
         [](R& o, C&) {
             // All 25 flag indexes are turned on, and the whole text shows each flag at its index
             // position among the always-written numbers.
             for (std::size_t i : kFlagIndexes)
                 o.Q88Val[i] = 1;
         },
         {"-n",          "-4mhz",       "-printer TESS_QUASI88_PRN.TXT", "-serialout TESS_QUASI88_SER.TXT",
          "-jisho",      "-nologo",     "-english",
          "-sleep",      "-button2menu", "-menu",         "-timestop",    "-cpu 0",       "-nowait",
          "-fdc_wait",   "-exchange",   "-hsbasic",       "-frameskip 0", "-autoskip",    "-half",
          "-hide_mouse", "-15k",        "-digital",       "-nointerp",    "-interlace",   "-nosound",
          "-fmgen",      "-samplefreq 0", "-sdlbufsize 512", "-sdlbufnum 0", "-volume -32", "-fmvol 0",
          "-psgvol 0",   "-beepvol 0",  "-rhythmvol 0",   "-adpcmvol 0",  "-tenkey",      "-cursor",
          "-numlock",    "-romaji 0",   "-nomouse",       "-joyswap",     "-joyassign 0", "-dipsw 0x0",
          "-baudrate 75"},
         {},
         true},
        {"flag bytes of 2 and 255 are off",
         [](R& o, C&) {
             // Odd indexes get 2 and even ones 255, and the output equals the zero record because
             // only 1 counts as on.
             for (std::size_t i : kFlagIndexes)
                 o.Q88Val[i] = i % 2 ? 2 : 255;
         },
         kZeroLines,
         {},
         true},
        {"unused indexes add nothing",
         [](R& o, C&) {
             // Indexes 58 and 59 are not read at all.
             o.Q88Val[58] = 1;
             o.Q88Val[59] = 1;
         },
         kZeroLines,
         {},
         true},

        // Numbers always written.
        {"numbers of every size",
         [](R& o, C&) {
             // These bytes are written unchanged: 15 -cpu, 24 -frameskip, 38 -sdlbufnum, 40-44 the
             // five channel volumes, 54 -romaji and 57 -joyassign.
             o.Q88Val[15] = 2;
             o.Q88Val[24] = 255;
             o.Q88Val[38] = 8;
             o.Q88Val[40] = 1;
             o.Q88Val[41] = 2;
             o.Q88Val[42] = 3;
             o.Q88Val[43] = 4;
             o.Q88Val[44] = 5;
             o.Q88Val[54] = 1;
             o.Q88Val[57] = 2;
         },
         {"-n", "-4mhz", "-cpu 2", "-frameskip 255", "-nosound", "-samplefreq 0", "-sdlbufsize 512",
          "-sdlbufnum 8", "-volume -32", "-fmvol 1", "-psgvol 2", "-beepvol 3", "-rhythmvol 4", "-adpcmvol 5",
          "-romaji 1", "-nomouse", "-joyassign 2", "-dipsw 0x0", "-baudrate 75"},
         {},
         true},
        {"volume 32 is 0", [](R& o, C&) { o.Q88Val[39] = 32; }, {"-sdlbufnum 0", "-volume 0", "-fmvol 0"}},
        {"volume 255 is 223", [](R& o, C&) { o.Q88Val[39] = 255; }, {"-volume 223"}},

        // Selectors.
        {"BASIC V1S", [](R& o, C&) { o.Q88Val[0] = 1; }, {"-v1s", "-4mhz"}, {"-n"}},
        {"BASIC V1H", [](R& o, C&) { o.Q88Val[0] = 2; }, {"-v1h", "-4mhz"}},
        {"BASIC 4 has no switch", [](R& o, C&) { o.Q88Val[0] = 4; }, {"-4mhz"}, {"-n", "-v1s", "-v1h", "-v2"}},
        {"8 MHz", [](R& o, C&) { o.Q88Val[1] = 1; }, {"-n", "-8mhz", "-cpu 0"}},
        {"CPU clock 2 has no switch", [](R& o, C&) { o.Q88Val[1] = 2; }, {"-n", "-cpu 0"}, {"-4mhz", "-8mhz"}},
        {"sound board 2", [](R& o, C&) { o.Q88Val[34] = 2; }, {"-frameskip 0", "-sd2", "-samplefreq 0"}},
        {"sound board 3 has no switch",
         [](R& o, C&) { o.Q88Val[34] = 3; },
         {"-frameskip 0", "-samplefreq 0"},
         {"-nosound", "-sd", "-sd2"}},
        {"free sampling frequency", [](R& o, C&) { o.Q88Long[0] = 32000; }, {"-samplefreq 32000"}},
        {"sampling 11025", [](R& o, C&) { o.Q88Val[36] = 1; }, {"-samplefreq 11025"}},
        {"sampling 44100", [](R& o, C&) { o.Q88Val[36] = 3; }, {"-samplefreq 44100"}},
        {"sampling 48000 ignores the free value",
         [](R& o, C&) {
             // Q88Long[0] is written only while selector 36 is 0; selectors 1, 3 and 4 give 11025,
             // 44100 and 48000, and 5 drops -samplefreq entirely.
             o.Q88Val[36] = 4;
             o.Q88Long[0] = 32000;
         },
         {"-samplefreq 48000"}},
        {"sampling 5 has no switch",
         [](R& o, C&) { o.Q88Val[36] = 5; },
         {"-nosound", "-sdlbufsize 512"},
         {"-samplefreq "}},
        {"buffer 8192", [](R& o, C&) { o.Q88Val[37] = 4; }, {"-sdlbufsize 8192", "-sdlbufnum 0"}},
        {"buffer 5 has no switch",
         [](R& o, C&) { o.Q88Val[37] = 5; },
         {"-samplefreq 0", "-sdlbufnum 0"},
         {"-sdlbufsize "}},
        {"joystick as keys", [](R& o, C&) { o.Q88Val[55] = 4; }, {"-romaji 0", "-joykey", "-joyassign 0"}},
        {"mouse 5 has no switch",
         [](R& o, C&) { o.Q88Val[55] = 5; },
         {"-romaji 0", "-joyassign 0"},
         {"-nomouse", "-mouse", "-joymouse", "-joystick", "-joykey"}},

        // Switches with values of other fields.
        {"extension RAM", [](R& o, C&) {
             // Byte 4 turns on -extram with its value from byte 5, placed between -4mhz and -cpu.
             o.Q88Val[4] = 1;
             o.Q88Val[5] = 2;
         }, {"-4mhz", "-extram 2", "-cpu 0"}},
        {"extension RAM byte 2 is off", [](R& o, C&) {
             // The RAM size is set but the switch byte is 2, so no -extram appears.
             o.Q88Val[4] = 2;
             o.Q88Val[5] = 2;
         }, {"-4mhz", "-cpu 0"}, {"-extram "}},
        {"forced ROM version", [](R& o, C&) {
             // Byte 6 turns on -setver with its value from byte 7.
             o.Q88Val[6] = 1;
             o.Q88Val[7] = 9;
         }, {"-4mhz", "-setver 9", "-cpu 0"}},
        {"forced ROM version byte 255 is off", [](R& o, C&) {
             o.Q88Val[6] = 255;
             o.Q88Val[7] = 9;
         }, {"-4mhz", "-cpu 0"}, {"-setver "}},
        {"load values", [](R& o, C&) {
             // Byte 16 enables both -subload (Q88Int[0]) and -load (Q88Int[1]), and the signed -1
             // is kept.
             o.Q88Val[16] = 1;
             o.Q88Int[0] = -1;
             o.Q88Int[1] = 300;
         }, {"-cpu 0", "-subload -1", "-load 300", "-frameskip 0"}},
        {"load values off", [](R& o, C&) {
             // Without byte 16 the stored load values are not written.
             o.Q88Int[0] = 6;
             o.Q88Int[1] = 300;
         }, {"-cpu 0", "-frameskip 0"}, {"-subload ", "-load "}},
        {"load values byte 2 is off", [](R& o, C&) {
             o.Q88Val[16] = 2;
             o.Q88Int[0] = 6;
         }, {"-cpu 0", "-frameskip 0"}, {"-subload ", "-load "}},
        {"clocks and frequencies", [](R& o, C&) {
             o.Q88Val[17] = 1;
             o.Q88Val[18] = 1;
             o.Q88Val[20] = 1;
             // Bytes 17, 18 and 20 enable four switches fed by Q88Sng[0..3]. Values print with at
             // most six decimals and no trailing zeros, so 60/7 gives 8.571428 and 8.0 gives 8.
             o.Q88Sng = {3.9936f, 8.0f, 55.4f, 60.0f / 7.0f, 0.0f};
         }, {"-cpu 0", "-clock 3.9936", "-soundclock 8", "-vsync 55.4", "-waitfreq 8.571428", "-frameskip 0"}},
        {"clock bytes of 2 are off", [](R& o, C&) {
             o.Q88Val[17] = 2;
             o.Q88Val[18] = 2;
             o.Q88Val[20] = 2;
             o.Q88Sng = {3.9936f, 3.9936f, 55.4f, 55.4f, 0.0f};
         }, {"-cpu 0", "-frameskip 0"}, {"-clock ", "-soundclock ", "-vsync ", "-waitfreq "}},
        {"a value that is no number leaves its switch out", [](R& o, C&) {
             o.Q88Val[17] = 1;
             o.Q88Val[18] = 1;
             o.Q88Val[20] = 1;
             // NaN, +inf and -inf each drop their own switch while the finite 55.4 still gives
             // -vsync.
             o.Q88Sng = {nan, inf, 55.4f, -inf, 0.0f};
         }, {"-cpu 0", "-vsync 55.4", "-frameskip 0"}, {"-clock ", "-soundclock ", "-waitfreq "}},

        // Window size.
        {"stored window size", [](R& o, C&) {
             // Byte 26 writes -width and -height from Q88Int[2] and Q88Int[3], between -frameskip
             // and -nosound.
             o.Q88Val[26] = 1;
             o.Q88Int[2] = 800;
             o.Q88Int[3] = 600;
         }, {"-frameskip 0", "-width 800", "-height 600", "-nosound"}},
        {"640x480 in full screen", [](R& o, C& c) {
             o.Q88Val[26] = 1;
             o.Q88Val[27] = 1;
             o.Q88Int[2] = 800;
             o.Q88Int[3] = 600;
             // 640x480 replaces the stored size only when byte 27 and the context's fullScreen are
             // both exactly 1; the next four cases break one condition at a time.
             c.fullScreen = 1;
         }, {"-frameskip 0", "-width 640", "-height 480", "-nosound"}},
        {"640x480 asked but not full screen", [](R& o, C&) {
             o.Q88Val[26] = 1;
             o.Q88Val[27] = 1;
             o.Q88Int[2] = 800;
             o.Q88Int[3] = 600;
         }, {"-width 800", "-height 600"}},
        {"full screen without 640x480", [](R& o, C& c) {
             o.Q88Val[26] = 1;
             o.Q88Int[2] = 800;
             o.Q88Int[3] = 600;
             c.fullScreen = 1;
         }, {"-width 800", "-height 600"}},
        {"640x480 byte 2 is off", [](R& o, C& c) {
             o.Q88Val[26] = 1;
             o.Q88Val[27] = 2;
             o.Q88Int[2] = 800;
             o.Q88Int[3] = 600;
             c.fullScreen = 1;
         }, {"-width 800", "-height 600"}},
        {"full-screen flag 2 is off", [](R& o, C& c) {
             o.Q88Val[26] = 1;
             o.Q88Val[27] = 1;
             o.Q88Int[2] = 800;
             o.Q88Int[3] = 600;
             c.fullScreen = 2;
         }, {"-width 800", "-height 600"}},
        {"window size byte 2 is off", [](R& o, C& c) {
             // With byte 26 off, no size is written even though byte 27 and fullScreen are both 1.
             o.Q88Val[26] = 2;
             o.Q88Val[27] = 1;
             c.fullScreen = 1;
         }, {"-frameskip 0", "-nosound"}, {"-width ", "-height "}},

        // Function keys.
        {"functions on F6-F10", [](R& o, C&) {
             // Bytes 46-50 assign functions to F6-F10, and a zero byte (here 49) leaves its key
             // unassigned.
             o.Q88Val[46] = 1;
             o.Q88Val[47] = 11;
             o.Q88Val[48] = 26;
             o.Q88Val[50] = 19;
         }, {"-adpcmvol 0", "-f6 FRATE-UP", "-f7 DGA", "-f8 PC", "-f10 RESET", "-romaji 0"}, {"-f9 "}},
        {"no functions assigned", [](R&, C&) {}, {"-adpcmvol 0", "-romaji 0"}, fKeys},
        {"menu key instead of functions", [](R& o, C&) {
             // Byte 45 is a mode: 1 writes -menukey, 2 -kanjikey and 3 nothing, and any of them
             // suppresses the F6-F10 assignments.
             o.Q88Val[45] = 1;
             o.Q88Val[46] = 1;
             o.Q88Val[50] = 19;
         }, {"-adpcmvol 0", "-menukey", "-romaji 0"}, fKeys},
        {"kanji key", [](R& o, C&) {
             o.Q88Val[45] = 2;
             o.Q88Val[46] = 1;
         }, {"-adpcmvol 0", "-kanjikey", "-romaji 0"}, fKeys},
        {"function-key mode 3 writes nothing", [](R& o, C&) {
             o.Q88Val[45] = 3;
             o.Q88Val[46] = 1;
         }, {"-adpcmvol 0", "-romaji 0"}, fKeys + QStringList{"-menukey", "-kanjikey"}},
        {"function numbers past the list are no assignment", [](R& o, C&) {
             // Function numbers 27 and 255 lie past the list and assign nothing, while 20 and 13
             // still map to names.
             o.Q88Val[46] = 27;
             o.Q88Val[47] = 255;
             o.Q88Val[48] = 20;
             o.Q88Val[49] = 13;
         }, {"-adpcmvol 0", "-f8 KANA", "-f9 SUSPEND", "-romaji 0"}, {"-f6 ", "-f7 ", "-f10 "}},

        // DIP switches, ROM boot and baud rate.
        {"all DIP switches on", [](R& o, C&) {
             // Q88Dip[i] sets bit i+1 of the DIP word, skipping indexes 5 and 6. Indexes 0-4 give
             // 0x3E and 7-12 give 0x3F00, so the sum is 0x3F3E.
             o.Q88Dip.fill(1);
             o.Q88Dip[5] = 0;
             // Index 5 is the ROM boot flag and index 6 the baud-rate selector, so zeroing them
             // keeps -romboot off and the rate at 75.
             o.Q88Dip[6] = 0;
         }, {"-joyassign 0", "-dipsw 0x3F3E", "-baudrate 75"}, {"-romboot"}},
        {"DIP switches 4 and 7 are bits 5 and 8", [](R& o, C&) {
             o.Q88Dip[4] = 1;
             o.Q88Dip[7] = 1;
         }, {"-dipsw 0x120"}},
        {"DIP switch 12 alone", [](R& o, C&) { o.Q88Dip[12] = 1; }, {"-dipsw 0x2000"}},
        {"DIP bytes of 2 and 255 are off", [](R& o, C&) {
             // Only index 1 is exactly 1, giving bit 2 (0x4). Byte 255 in the baud slot is past
             // the selector list, so -baudrate is dropped.
             o.Q88Dip.fill(255);
             o.Q88Dip[0] = 2;
             o.Q88Dip[1] = 1;
         }, {"-joyassign 0", "-dipsw 0x4"}, {"-romboot", "-baudrate "}},
        {"ROM boot", [](R& o, C&) { o.Q88Dip[5] = 1; }, {"-dipsw 0x0", "-romboot", "-baudrate 75"}},
        {"fastest baud rate", [](R& o, C&) { o.Q88Dip[6] = 8; }, {"-dipsw 0x0", "-baudrate 19200"}},
        {"baud rate 9600", [](R& o, C&) { o.Q88Dip[6] = 7; }, {"-baudrate 9600"}},
        {"baud-rate selector 9 writes nothing", [](R& o, C&) { o.Q88Dip[6] = 9; }, {"-joyassign 0", "-dipsw 0x0"},
         {"-baudrate "}},

        {"fields of the other emulators are not read", [](R& o, C&) {
             // Filling the other emulators' fields leaves the all-zero output unchanged.
             o.M88Val.fill(1);
             o.Pc8Val.fill(1);
             o.J80Val.fill(1);
         }, kZeroLines, {}, true},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmuOpt88Rec o{};
        // A default context has fullScreen off, so only cases that set it get 640x480.
        Q88IniContext context;
        c.set(o, context);
        const BuiltText r = MakeQ88Ini(o, context);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        // The text is split at CR LF so blocks and absent entries compare against whole lines.
        const QStringList lines = CrLfLines(r.text);
        if (c.whole) {
            EXPECT_EQ(lines, c.block) << r.text.toStdString();
        } else {
            // FindBlock must find the expected lines in this order with nothing between them.
            EXPECT_GE(FindBlock(lines, c.block), 0) << r.text.toStdString();
        }
        for (const QString& a : c.absent) {
            for (const QString& l : lines) {
                // An entry ending in a blank matches as a prefix; any other entry must equal the
                // whole line.
                const bool hit = a.endsWith(u' ') ? l.startsWith(a) : l == a;
                EXPECT_FALSE(hit) << l.toStdString();
            }
        }
    }
}

} // namespace

/*
 * Checks MakeX88kOpt, which turns the X88Val bytes of the 88 record into one line of dash
 * switches. Most switches are always written, so each case states its result as edits of the text
 * a zero record gives. Each byte is mapped through a list, scaled, or printed as a number, and a
 * value past its list drops that switch altogether. The boost limiter and the per-drive switches
 * are written only when the boost flag and the drive count allow them.
 */
#include "launch/x88kopt.h"

#include "store/emuoptdefaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// What a record of zeros gives: every switch that is always written.
const QString kAllZero = QStringLiteral(
    "-saveenv:off -basic:n -clock:0 -boost:off -drives:0 -readonly:off -framerate:0 -interlace:off "
    "-directinput:off -imedisable:off -directsound:off -dsoundfreq:48000 -dsoundbit:0 -dsoundch:0 "
    "-beepvolume:0 -beepmute:off -parallel:null -crtvsync:24 -waitemu:off -oldcompat:off");

// These are the X88Val indices that are plain on/off bytes, in the order their switches appear: 2
// boost, 9 readonly, 11 interlace, 12 directinput, 13 imedisable, 14 directsound, 19 beepmute, 22
// waitemu and 23 oldcompat.
const int kOnOffElements[] = {2, 9, 11, 12, 13, 14, 19, 22, 23};

} // namespace

TEST(X88kOpt, FactoryRecord)
{
    // The record starts zeroed with its text fields blanked, the same as in the case loop, and
    // only then receives the factory values.
    EmuOpt88Rec r{};
    BlankTextFields(r);
    SetFactoryEmuOpt88(r);
    const BuiltText b = MakeX88kOpt(r);
    ASSERT_TRUE(b.ok());
    // The factory text shows the mapped forms: basic:v2 is basic value 3, dsoundfreq:44100 is
    // frequency byte 4, and a drive count of 2 adds drive1 and drive2.
    EXPECT_EQ(b.text,
              QStringLiteral("-saveenv:off -basic:v2 -clock:4 -boost:off -drives:2 -drive1:1 -drive2:2 -readonly:off "
                             "-framerate:20 -interlace:off -directinput:on -imedisable:off -directsound:on "
                             "-dsoundfreq:44100 -dsoundbit:8 -dsoundch:1 -beepvolume:50 -beepmute:off "
                             "-parallel:null -crtvsync:24 -waitemu:off -oldcompat:off"));
}

// Each case changes elements of a zero record; the expected text is the
// all-zero text with the listed pieces replaced (an empty replacement drops
// the switch together with the blank before it).
TEST(X88kOpt, Cases)
{
    using Edits = std::vector<std::pair<const char*, const char*>>;
    // Each case holds a change to a zero record and the replacements that turn kAllZero into the
    // expected text.
    struct Case {
        const char* name;
        std::function<void(EmuOpt88Rec&)> set;
        Edits edits;
    } cases[] = {
        {"all zero", [](EmuOpt88Rec&) {}, {}},
        {"basic v1s", [](EmuOpt88Rec& r) { r.X88Val[0] = 1; }, {{"-basic:n", "-basic:v1s"}}},
        {"basic v1h", [](EmuOpt88Rec& r) { r.X88Val[0] = 2; }, {{"-basic:n", "-basic:v1h"}}},
        {"basic v2", [](EmuOpt88Rec& r) { r.X88Val[0] = 3; }, {{"-basic:n", "-basic:v2"}}},
        {"basic n80v1", [](EmuOpt88Rec& r) { r.X88Val[0] = 4; }, {{"-basic:n", "-basic:n80v1"}}},
        {"basic n80v2", [](EmuOpt88Rec& r) { r.X88Val[0] = 5; }, {{"-basic:n", "-basic:n80v2"}}},
        {"values past their lists write no switch",
         [](EmuOpt88Rec& r) {
             // A basic value of 6 is one past the list n, v1s, v1h, v2, n80v1, n80v2. Parallel and
             // crtvsync values of 2 are one past null, pr201 and 24, 15. Each of these switches is
             // therefore left out.
             r.X88Val[0] = 6;
             r.X88Val[20] = 2;
             r.X88Val[21] = 2;
         },
         {{" -basic:n", ""}, {" -parallel:null", ""}, {" -crtvsync:24", ""}}},
        {"largest values past their lists",
         [](EmuOpt88Rec& r) {
             r.X88Val[0] = 255;
             r.X88Val[20] = 255;
             r.X88Val[21] = 255;
         },
         {{" -basic:n", ""}, {" -parallel:null", ""}, {" -crtvsync:24", ""}}},
        {"printer and 15 kHz CRT",
         [](EmuOpt88Rec& r) {
             r.X88Val[20] = 1;
             r.X88Val[21] = 1;
         },
         {{"-parallel:null", "-parallel:pr201"}, {"-crtvsync:24", "-crtvsync:15"}}},
        {"boost limiter without boost",
         [](EmuOpt88Rec& r) { r.X88Val[3] = 4; },
         {}},
        {"boost limiter",
         [](EmuOpt88Rec& r) {
             // The limiter is X88Val[3] times 25, so 4 gives 100 and 255 gives 6375, while 0 is
             // written as v-max. It follows -boost:on only when X88Val[2] is exactly 1.
             r.X88Val[2] = 1;
             r.X88Val[3] = 4;
         },
         {{"-boost:off", "-boost:on -boostlim:100"}}},
        {"boost limiter at most",
         [](EmuOpt88Rec& r) {
             r.X88Val[2] = 1;
             r.X88Val[3] = 0;
         },
         {{"-boost:off", "-boost:on -boostlim:v-max"}}},
        {"boost limiter of the largest byte",
         [](EmuOpt88Rec& r) {
             r.X88Val[2] = 1;
             r.X88Val[3] = 255;
         },
         {{"-boost:off", "-boost:on -boostlim:6375"}}},
        {"boost byte 2 is off and writes no limiter",
         [](EmuOpt88Rec& r) {
             // A boost byte of 2 counts as off, so the limiter byte is not written even though it
             // is set.
             r.X88Val[2] = 2;
             r.X88Val[3] = 4;
         },
         {}},
        {"two drives of four settings",
         [](EmuOpt88Rec& r) {
             // X88Val[4] is the drive count and X88Val[5..8] are the four drive settings. Only as
             // many drive switches as the count allows are written, at most four, so with a count
             // of 2 the settings 3 and 4 are never read.
             r.X88Val[4] = 2;
             r.X88Val[5] = 1;
             r.X88Val[6] = 2;
             r.X88Val[7] = 3;
             r.X88Val[8] = 4;
         },
         {{"-drives:0", "-drives:2 -drive1:1 -drive2:2"}}},
        {"four drives",
         [](EmuOpt88Rec& r) {
             // The settings are written as decimal bytes, 255 included. A count of 255 still
             // writes only four drive switches.
             r.X88Val[4] = 4;
             r.X88Val[5] = 10;
             r.X88Val[6] = 20;
             r.X88Val[7] = 30;
             r.X88Val[8] = 255;
         },
         {{"-drives:0", "-drives:4 -drive1:10 -drive2:20 -drive3:30 -drive4:255"}}},
        {"more drives than settings",
         [](EmuOpt88Rec& r) { r.X88Val[4] = 255; },
         {{"-drives:0", "-drives:255 -drive1:0 -drive2:0 -drive3:0 -drive4:0"}}},
        {"no drive counted",
         [](EmuOpt88Rec& r) {
             // With a drive count of 0, only -drives:0 is written and the drive settings are not
             // read.
             r.X88Val[5] = 1;
             r.X88Val[8] = 4;
         },
         {}},
        {"sound frequency 44100", [](EmuOpt88Rec& r) { r.X88Val[15] = 4; },
         {{"-dsoundfreq:48000", "-dsoundfreq:44100"}}},
        {"sound frequency 11025", [](EmuOpt88Rec& r) { r.X88Val[15] = 1; },
         {{"-dsoundfreq:48000", "-dsoundfreq:11025"}}},
        {"sound frequency of the largest byte", [](EmuOpt88Rec& r) { r.X88Val[15] = 255; },
         {{"-dsoundfreq:48000", "-dsoundfreq:2811375"}}},
        {"plain numbers",
         [](EmuOpt88Rec& r) {
             // These bytes are written unchanged as decimal numbers. The sound frequency in
             // X88Val[15] is handled differently: it is multiplied by 11025, so 1 gives 11025, 4
             // gives 44100 and 255 gives 2811375, and 0 stands for 48000.
             r.X88Val[1] = 8;
             r.X88Val[10] = 60;
             r.X88Val[16] = 16;
             r.X88Val[17] = 2;
             r.X88Val[18] = 255;
         },
         {{"-clock:0", "-clock:8"},
          {"-framerate:0", "-framerate:60"},
          {"-dsoundbit:0", "-dsoundbit:16"},
          {"-dsoundch:0", "-dsoundch:2"},
          {"-beepvolume:0", "-beepvolume:255"}}},
        {"every on/off element on",
         [](EmuOpt88Rec& r) {
             // Turning the boost byte on while the limiter byte is 0 also brings in
             // -boostlim:v-max.
             for (int i : kOnOffElements)
                 r.X88Val[size_t(i)] = 1;
         },
         {{"-boost:off", "-boost:on -boostlim:v-max"},
          {"-readonly:off", "-readonly:on"},
          {"-interlace:off", "-interlace:on"},
          {"-directinput:off", "-directinput:on"},
          {"-imedisable:off", "-imedisable:on"},
          {"-directsound:off", "-directsound:on"},
          {"-beepmute:off", "-beepmute:on"},
          {"-waitemu:off", "-waitemu:on"},
          {"-oldcompat:off", "-oldcompat:on"}}},
        {"on/off bytes of 2 and more are off",
         [](EmuOpt88Rec& r) {
             // Only a byte of exactly 1 is on, so each of these other values leaves its switch at
             // off.
             const u8 values[] = {2, 3, 7, 128, 255, 2, 9, 200, 254};
             size_t k = 0;
             for (int i : kOnOffElements)
                 r.X88Val[size_t(i)] = values[k++];
         },
         {}},
        {"elements 24-31 are not read",
         [](EmuOpt88Rec& r) {
             // Bytes 24 to 31 have no switch, so setting them leaves the zero text unchanged.
             for (size_t i = 24; i < 32; ++i)
                 r.X88Val[i] = 1;
         },
         {}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmuOpt88Rec r{};
        BlankTextFields(r);
        c.set(r);
        QString expected = kAllZero;
        for (const auto& [from, to] : c.edits) {
            // Asserting that the piece is present catches an edit that would replace nothing and
            // still let the comparison pass.
            ASSERT_TRUE(expected.contains(QLatin1String(from))) << from;
            // When the source piece has a leading blank, that blank is removed too, which keeps
            // single blanks between the switches.
            expected.replace(QLatin1String(from), QLatin1String(to));
        }
        const BuiltText b = MakeX88kOpt(r);
        EXPECT_TRUE(b.ok());
        EXPECT_EQ(b.text, expected);
    }
}

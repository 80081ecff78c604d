/*
 * Checks the two X1 command-line builders, MakeX1rOpt and MakeX1emuOpt, with table cases that each
 * start from the factory record and change a few bytes. A switch is written only when its flag
 * byte is exactly 1. Each switch takes its value from a byte of its own, and the pieces are joined
 * with single blanks in a fixed order. MakeX1emuOpt can also refuse a record, and then it must
 * return no text.
 */
#include "launch/x1switches.h"
#include "support/builder_testing.h"

#include "store/emuoptdefaults.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

} // namespace

TEST(X1Switches, FactoryRecordTurnsNoSwitchOn)
{
    const EmuOptX1Rec r = FactoryRecord<EmuOptX1Rec>();
    const BuiltText x1r = MakeX1rOpt(r);
    const BuiltText x1emu = MakeX1emuOpt(r);
    // The factory record has every flag off, so both builders succeed and return empty text.
    ASSERT_TRUE(x1r.ok());
    ASSERT_TRUE(x1emu.ok());
    EXPECT_EQ(x1r.text, QString());
    EXPECT_EQ(x1emu.text, QString());
}

TEST(X1Switches, X1rCases)
{
    // Each case pairs a change to the factory record with the exact text that MakeX1rOpt must
    // return for it.
    struct Case {
        const char* name;
        std::function<void(EmuOptX1Rec&)> set;
        const char* text;
    } cases[] = {
        {"nothing on", [](EmuOptX1Rec&) {}, ""},
        {"resolution alone", [](EmuOptX1Rec& r) {
             r.X1rSw[1] = 1;
             r.X1rVal[1] = 1;
         }, "/R1"},
        {"IPL, /0 and cycles", [](EmuOptX1Rec& r) {
             // Flag 4 writes a bare /0 with no value. Flag 5 takes its number from X1rLong[0] and
             // not from X1rVal.
             r.X1rSw[0] = r.X1rSw[4] = r.X1rSw[5] = 1;
             r.X1rVal[0] = 1;
             r.X1rLong[0] = 250;
         }, "/T1 /0 /X250"},
        {"every switch with the factory values", [](EmuOptX1Rec& r) {
             for (size_t i = 0; i < 6; ++i)
                 r.X1rSw[i] = 1;
         }, "/T1 /R0 /W1 /U0 /0 /X250"},
        {"each value from its own byte", [](EmuOptX1Rec& r) {
             for (size_t i = 0; i < 6; ++i)
                 r.X1rSw[i] = 1;
             // Values 4 to 6 are set to 9 to show that /0 and /X never read X1rVal. X1rLong[0] at
             // its minimum checks that the cycle count is written signed and in full.
             r.X1rVal = {4, 5, 6, 2, 9, 9, 9};
             r.X1rLong = {INT32_MIN, 7, 7};
         }, "/T4 /R5 /W6 /U2 /0 /X-2147483648"},
        {"largest byte", [](EmuOptX1Rec& r) {
             // The value byte is written in decimal, up to 255.
             r.X1rSw[3] = 1;
             r.X1rVal[3] = 255;
         }, "/U255"},
        {"flag bytes of 2 are off", [](EmuOptX1Rec& r) {
             // Only a byte of exactly 1 counts as on, so 2 and 255 leave every switch out.
             for (size_t i = 0; i < 6; ++i)
                 r.X1rSw[i] = 2;
             r.X1rSw[2] = 255;
         }, ""},
        {"flags 6-8 are not read", [](EmuOptX1Rec& r) { r.X1rSw[6] = r.X1rSw[7] = r.X1rSw[8] = 1; }, ""},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh factory record, so no change carries over into the next
        // case.
        EmuOptX1Rec r = FactoryRecord<EmuOptX1Rec>();
        c.set(r);
        const BuiltText b = MakeX1rOpt(r);
        EXPECT_TRUE(b.ok());
        EXPECT_EQ(b.text, QString::fromLatin1(c.text));
    }
}

TEST(X1Switches, X1emuCases)
{
    const auto allOn = [](EmuOptX1Rec& r) {
        for (size_t i = 0; i < 9; ++i)
            r.X1emuSw[i] = 1;
    };
    // Makes a change that turns on switch 8, whose text depends on the machine type in
    // X1emuVal[6]: 0 gives /A, 1 gives /9, 2 gives /!, 3 gives /A6000, 4 gives /97001, and 5 or
    // more gives nothing.
    const auto machine = [](u8 type) {
        return [type](EmuOptX1Rec& r) {
            r.X1emuSw[8] = 1;
            r.X1emuVal[6] = type;
        };
    };
    struct Case {
        const char* name;
        std::function<void(EmuOptX1Rec&)> set;
        const char* text; // nullptr: refused
    } cases[] = {
        {"nothing on", [](EmuOptX1Rec&) {}, ""},
        {"every switch, each value from its own byte", [&](EmuOptX1Rec& r) {
             allOn(r);
             // Switch 0 writes /M0 whatever the values are. Switches 1 to 3 read X1emuVal[0..2],
             // switch 4 writes the DIP character, and switches 5 to 7 read X1emuVal[3..5], so the
             // bytes run out of step with the switch numbers.
             r.X1emuVal = {2, 1, 3, 4, 5, 6, 0, 9, 9, 9};
             r.X1emuD.setBytes("7");
         }, "/M0 /I2 /T1 /R3 /D7 /K4 /U5 /W6 /A"},
        {"later switch first: no leading blank", [](EmuOptX1Rec& r) {
             // The first switch written has no blank in front of it, whichever switch that is.
             r.X1emuSw[7] = 1;
             r.X1emuVal[5] = 2;
         }, "/W2"},
        {"DIP switch with the factory character", [](EmuOptX1Rec& r) { r.X1emuSw[4] = 1; }, "/D0"},
        {"machine type 0", machine(0), "/A"},
        {"machine type 1", machine(1), "/9"},
        {"machine type 2", machine(2), "/!"},
        {"machine type 3", machine(3), "/A6000"},
        {"machine type 4", machine(4), "/97001"},
        {"machine type past the table", machine(5), ""},
        {"machine type 255 between switches", [](EmuOptX1Rec& r) {
             // A machine type past the table adds neither text nor a blank, so the result is /M0
             // with nothing after it.
             r.X1emuSw[0] = r.X1emuSw[8] = 1;
             r.X1emuVal[6] = 255;
         }, "/M0"},
        {"flag bytes of 2 are off", [](EmuOptX1Rec& r) {
             for (size_t i = 0; i < 9; ++i)
                 r.X1emuSw[i] = 2;
         }, ""},
        {"flags 9-11 are not read", [](EmuOptX1Rec& r) { r.X1emuSw[9] = r.X1emuSw[10] = r.X1emuSw[11] = 1; }, ""},
        {"blank DIP character while /D is off", [](EmuOptX1Rec& r) {
             // /D is off, so the blank character is never read and only /K0 appears.
             r.X1emuD.setBytes(" ");
             r.X1emuSw[5] = 1;
         }, "/K0"},
        {"blank DIP character: two blanks before the next switch", [](EmuOptX1Rec& r) {
             // The blank character is written as it is. /D, then that blank, then the joining
             // blank give two blanks before /K0. Only a blank at the very end is trimmed.
             r.X1emuSw[4] = r.X1emuSw[5] = 1;
             r.X1emuD.setBytes(" ");
         }, "/D  /K0"},
        {"blank DIP character as the last switch is trimmed", [](EmuOptX1Rec& r) {
             r.X1emuSw[4] = 1;
             r.X1emuD.setBytes(" ");
         }, "/D"},
        {"DIP character never stored (zero byte)", [](EmuOptX1Rec& r) {
             // A zero byte, a carriage return or a TAB as the DIP character makes the builder
             // refuse the record.
             r.X1emuSw[4] = 1;
             r.X1emuD = FixedText<1>{};
         }, nullptr},
        {"DIP character a line break", [](EmuOptX1Rec& r) {
             r.X1emuSw[4] = 1;
             r.X1emuD.setBytes("\r");
         }, nullptr},
        {"DIP character a TAB", [](EmuOptX1Rec& r) {
             r.X1emuSw[4] = 1;
             r.X1emuD.setBytes("\t");
         }, nullptr},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmuOptX1Rec r = FactoryRecord<EmuOptX1Rec>();
        c.set(r);
        const BuiltText b = MakeX1emuOpt(r);
        // A null expected text means the record is refused: ok() must be false and the text must
        // be empty.
        if (c.text) {
            EXPECT_TRUE(b.ok()) << b.error.toStdString();
            EXPECT_EQ(b.text, QString::fromLatin1(c.text));
        } else {
            EXPECT_FALSE(b.ok());
            EXPECT_TRUE(b.text.isEmpty());
        }
    }
}

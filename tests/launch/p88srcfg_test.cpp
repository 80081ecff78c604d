/*
 * Tests MakeP88srCfg, which turns a record's switch bytes, byte slots, long slots and joystick key
 * codes into one command line of space-separated switches. Each case starts from quietRecord,
 * applies its own changes and then expects either an exact text or a refusal with empty text. The
 * cases show that only a switch byte of 1 counts as on, that output follows switch index order
 * rather than the order fields were set, and that a malformed key code refuses the whole build
 * while -j is on.
 */
#include "launch/p88srcfg.h"
#include "support/builder_testing.h"

#include "store/emuoptdefaults.h"
#include "store/filekinds.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// A blank record with the factory joystick key codes, every switch off.
EmuOpt88Rec quietRecord()
{
    // The factory record keeps the joystick key codes, so the joystick case expects the text these
    // factory codes give.
    EmuOpt88Rec r = FactoryRecord<EmuOpt88Rec>();
    // With every switch cleared, a case sees only the switches it turns on, and "all flags off"
    // expects empty text.
    r.P88srSw.fill(0);
    return r;
}

class P88srCfg : public ::testing::Test {
protected:
    // InitTable runs before each test, ahead of every MakeP88srCfg call.
    void SetUp() override { InitTable(); }
};

} // namespace

TEST_F(P88srCfg, FactoryRecordGivesTheTwoDiskSwitches)
{
    const BuiltText b = MakeP88srCfg(FactoryRecord<EmuOpt88Rec>());
    ASSERT_TRUE(b.ok()) << b.error.toStdString();
    // Only the two drive switches are on in the factory record, and they take their values from
    // byte slots 0 and 1.
    EXPECT_EQ(b.text, QStringLiteral("-a1 -b2"));
}

TEST_F(P88srCfg, Cases)
{
    struct Case {
        const char* name;
        std::function<void(EmuOpt88Rec&)> set;
        // A null text means MakeP88srCfg must fail and leave its text empty.
        const char* text; // nullptr: refused
    } cases[] = {
        {"all flags off", [](EmuOpt88Rec&) {}, ""},
        {"drive 1 alone",
         [](EmuOpt88Rec& r) {
             r.P88srSw[0] = 1;
             r.P88srByte[0] = 2;
         },
         "-a2"},
        {"FM and ADPCM volume",
         [](EmuOpt88Rec& r) {
             // Switch 18 writes two byte slots, 3 and 4, after one letter and separated by a
             // single space.
             r.P88srSw[18] = 1;
             r.P88srByte[3] = 10;
             r.P88srByte[4] = 12;
         },
         "-V10 12"},
        {"-s1 ignores slot 4",
         [](EmuOpt88Rec& r) {
             // Byte slot 4 is set but -s1 writes no value, so a switch with no slot ignores
             // neighbouring data.
             r.P88srSw[19] = 1;
             r.P88srByte[4] = 77;
         },
         "-s1"},
        {"joystick keys", [](EmuOpt88Rec& r) { r.P88srSw[33] = 1; }, "-j100204065052"},
        {"table order with single blanks",
         [](EmuOpt88Rec& r) {
             // The switches are set as 36, 4, 2, but the text comes out as 2, 4, 36 (-w, -c, -G)
             // with one blank between them.
             r.P88srSw[36] = 1;
             r.P88srSw[4] = 1;
             r.P88srSw[2] = 1;
             r.P88srLong[0] = 1000;
         },
         "-w1000 -c -G"},
        {"negative number",
         [](EmuOpt88Rec& r) {
             r.P88srSw[21] = 1;
             r.P88srLong[5] = -5;
         },
         "-o-5"},
        {"extreme values",
         [](EmuOpt88Rec& r) {
             r.P88srSw[2] = 1;
             // The full int32 range is printed in decimal with its sign, and byte 255 prints as
             // 255, not -1.
             r.P88srLong[0] = INT32_MIN;
             r.P88srSw[3] = 1;
             r.P88srLong[1] = INT32_MAX;
             r.P88srSw[38] = 1;
             r.P88srByte[7] = 255;
         },
         "-w-2147483648 -W2147483647 -i255"},
        {"flag byte 2 is off",
         [](EmuOpt88Rec& r) {
             // A switch byte of 2 counts as off, so only drive 2 appears.
             r.P88srSw[0] = 2;
             r.P88srSw[1] = 1;
             r.P88srByte[1] = 3;
         },
         "-b3"},
        {"flag byte 255 is off", [](EmuOpt88Rec& r) { r.P88srSw[33] = 255; }, ""},
        {"switches without a letter give a bare dash",
         [](EmuOpt88Rec& r) {
             r.P88srSw[4] = 1;
             // Switch 40 has no letter, so it adds a lone dash after -c.
             r.P88srSw[40] = 1;
         },
         "-c -"},
        {"every switch with its own slot",
         [](EmuOpt88Rec& r) {
             // Byte slots 8 and 9 (99) and long slot 8 (999) appear nowhere in the expected text,
             // so no switch reads them.
             for (int i = 0; i < 40; ++i)
                 r.P88srSw[size_t(i)] = 1;
             r.P88srByte = {1, 2, 3, 10, 12, 6, 7, 8, 99, 99};
             r.P88srLong = {100, 200, 300, 400, 500, 600, 700, 999, 999};
         },
         "-a1 -b2 -w100 -W200 -c -v0 -v1s -v1 -4 -M -S -J -d -F300 -FF400 -F0 -p500 -f3 -V10 12 -s1 -s2 "
         "-o600 -A -l -N -T -k -P -7 -n6 -t -H7 -m700 -j100204065052 -E -e -G -D -i8 -R9"},
        {"key codes unused while -j is off",
         [](EmuOpt88Rec& r) {
             // Key codes are checked only while switch 33 (-j) is on, so a bad code here still
             // builds.
             r.P88srJoyKey[2].setBytes(" 1");
             r.P88srSw[4] = 1;
         },
         "-c"},
        {"key code with a blank",
         [](EmuOpt88Rec& r) {
             r.P88srSw[33] = 1;
             // A one-character code in a two-character field is refused.
             r.P88srJoyKey[2].setBytes("4");
         },
         nullptr},
        {"key code smuggling a switch",
         [](EmuOpt88Rec& r) {
             r.P88srSw[33] = 1;
             // A blank inside a code would split the -j argument and start a separate switch, so
             // the build is refused.
             r.P88srJoyKey[5].setBytes(" D");
         },
         nullptr},
        {"key code with a line break",
         [](EmuOpt88Rec& r) {
             r.P88srSw[33] = 1;
             r.P88srJoyKey[0].setBytes("1\n");
         },
         nullptr},
        {"key code with a TAB",
         [](EmuOpt88Rec& r) {
             r.P88srSw[33] = 1;
             r.P88srJoyKey[1].setBytes("\t2");
         },
         nullptr},
        {"key codes never stored (zero bytes)",
         [](EmuOpt88Rec& r) {
             r.P88srSw[33] = 1;
             // A code of zero bytes is refused.
             r.P88srJoyKey[3] = FixedText<2>{};
         },
         nullptr},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh record, so no settings carry over from one case to the next.
        EmuOpt88Rec r = quietRecord();
        c.set(r);
        const BuiltText b = MakeP88srCfg(r);
        if (c.text) {
            EXPECT_TRUE(b.ok()) << b.error.toStdString();
            EXPECT_EQ(b.text, QString::fromLatin1(c.text));
        } else {
            EXPECT_FALSE(b.ok());
            // A refused build must also leave no partial text behind.
            EXPECT_TRUE(b.text.isEmpty());
        }
    }
}

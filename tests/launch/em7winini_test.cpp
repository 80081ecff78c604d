/*
 * Checks that MakeEm7WinIni writes an EmuOptFMRec as one [T1_SETTING] section of seven key=value
 * lines, each ending in CR LF. The factory record's text is compared once as a string and once
 * after conversion to code page 932. The table cases each start from a zeroed record, so every
 * expected value comes only from the case's own change.
 */
#include "launch/em7winini.h"
#include "support/builder_testing.h"
#include "platform/text.h"
#include "store/emuoptdefaults.h"
#include "store/fixedtext.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(Em7WinIni, FactoryRecordGivesTheWholeIni)
{
    const QByteArray expected = "[T1_SETTING]\r\n"
                                "CpuWait=240\r\n"
                                "FlipFreq=30\r\n"
                                "SubNmi=20\r\n"
                                "McpuIrq=203\r\n"
                                "KeyCh_ESC=1\r\n"
                                "BootMode=0\r\n"
                                "DspMode=0\r\n";
    const BuiltText r = MakeEm7WinIni(FactoryRecord<EmuOptFMRec>());
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.text, QString::fromLatin1(expected));
    // The expected text is plain ASCII, so its code page 932 bytes must equal the Latin-1 literal
    // byte for byte.
    const auto bytes = plat::toCp932(r.text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, expected);
}

TEST(Em7WinIni, Cases)
{
    struct Case {
        const char* name;
        std::function<void(EmuOptFMRec&)> change;  // applied to a zeroed record
        const char* text;
    } cases[] = {
        {"all zero",
         [](EmuOptFMRec&) {},
         "[T1_SETTING]\r\nCpuWait=0\r\nFlipFreq=0\r\nSubNmi=0\r\nMcpuIrq=0\r\nKeyCh_ESC=0\r\nBootMode=0\r\nDspMode=0\r\n"},
        {"each field lands on its own key",
         [](EmuOptFMRec& r) {
             // The keys map as CpuWait=Em7Val[3], FlipFreq=[4], SubNmi=[5], KeyCh_ESC=[0],
             // BootMode=[1], DspMode=[2] and McpuIrq=Em7Int[0]. Distinct values show this:
             // Em7Val[6..8] and Em7Int[1..2] appear nowhere in the text.
             r.Em7Val = {1, 2, 3, 4, 5, 6, 7, 8, 9};
             r.Em7Int = {10, 11, 12};
         },
         "[T1_SETTING]\r\nCpuWait=4\r\nFlipFreq=5\r\nSubNmi=6\r\nMcpuIrq=10\r\nKeyCh_ESC=1\r\nBootMode=2\r\nDspMode=3\r\n"},
        {"largest bytes and a negative timer",
         [](EmuOptFMRec& r) {
             r.Em7Val.fill(255);
             // McpuIrq comes out as -32768, so the timer is written as a signed number.
             r.Em7Int[0] = -32768;
         },
         "[T1_SETTING]\r\nCpuWait=255\r\nFlipFreq=255\r\nSubNmi=255\r\nMcpuIrq=-32768\r\nKeyCh_ESC=255\r\nBootMode=255\r\n"
         "DspMode=255\r\n"},
        {"the XM7 fields do not take part",
         [](EmuOptFMRec& r) {
             r.DefEmuRun = 3;
             r.Xm7Val.fill(9);
             r.Xm7Int.fill(9);
             r.Xm7Key.fill(9);
         },
         "[T1_SETTING]\r\nCpuWait=0\r\nFlipFreq=0\r\nSubNmi=0\r\nMcpuIrq=0\r\nKeyCh_ESC=0\r\nBootMode=0\r\nDspMode=0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmuOptFMRec rec{};
        // Every case starts from the same record with its text fields set by BlankTextFields, so
        // only the lambda's changes differ.
        BlankTextFields(rec);
        c.change(rec);
        const BuiltText r = MakeEm7WinIni(rec);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.text, QString::fromLatin1(c.text));
    }
}

} // namespace

/*
 * Checks MakeWinX1Ini, which turns the WinX1Val bytes of an EmuOptX1Rec and the boot directory of
 * a WinX1IniContext into a [WinX1] INI section with CRLF line ends. One test compares the factory
 * record's whole text, also as CP932 bytes. The other test runs a table of cases. Each case
 * changes a factory record, then looks for text fragments or for a refusal, and checks that the
 * record is left as it was.
 */
#include "launch/winx1ini.h"
#include "support/builder_testing.h"
#include "platform/text.h"
#include "store/emuoptdefaults.h"
#include "store/fixedtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

namespace {

// Written unchanged as the StartDir value, as the first test's expected text shows.
const QString kBootDir = QStringLiteral("C:\\EMU\\TESSBOOT");

TEST(WinX1Ini, FactoryRecordGivesTheWholeIni)
{
    const QByteArray expected = "[WinX1]\r\n"
                                "WinPosX=\r\n"
                                "WinPosY=\r\n"
                                "StartDir=C:\\EMU\\TESSBOOT\r\n"
                                "OPM=true\r\n"
                                "OPM_Volume=12\r\n"
                                "PSG_Volume=10\r\n"
                                "SampleRate=22050\r\n"
                                "BufferSize=50\r\n"
                                "DSFailAlert=true\r\n"
                                "UseRomeo=true\r\n"
                                "SkipLine=true\r\n"
                                "FrameNum=60\r\n"
                                "FDD_LED=true\r\n"
                                "DIP_SW=00\r\n"
                                "IPL_TYPE=1\r\n"
                                "Joy1Button1=0\r\n"
                                "Joy1Button2=1\r\n"
                                "Joy1Button3=2\r\n"
                                "Joy1Button4=3\r\n"
                                "Joy2Button1=0\r\n"
                                "Joy2Button2=1\r\n"
                                "Joy2Button3=2\r\n"
                                "Joy2Button4=3\r\n";
    const BuiltText r = MakeWinX1Ini(FactoryRecord<EmuOptX1Rec>(), WinX1IniContext{kBootDir});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.text, QString::fromLatin1(expected));
    // Every character of the expected text is ASCII, so its CP932 form must be exactly the same
    // bytes.
    const auto bytes = plat::toCp932(r.text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, expected);
}

using Change = std::function<void(EmuOptX1Rec&)>;

Change Val(std::size_t i, u8 v)
{
    // Captures i and v by value, because the lambda is stored in the table and runs after Val
    // returns.
    return [=](EmuOptX1Rec& r) { r.WinX1Val[i] = v; };
}

// SampleRate is byte 3 times 11025 (4 gives 44100, 255 gives 2811375, the factory 2 gives 22050).
// FrameNum is 60 divided by byte 7, with 0 taken as 1, shown to seven significant digits without
// trailing zeros (7 gives 8.571428, 8 gives 7.5).
TEST(WinX1Ini, Cases)
{
    // Fragments that span several lines also fix the order of the keys around the changed value.
    struct Case {
        const char* name;
        Change change;  // applied to the factory record
        QString bootDir;
        std::vector<const char*> present;  // empty when the text is refused
    } cases[] = {
        {"sampling 44 kHz", Val(3, 4), kBootDir, {"PSG_Volume=10\r\nSampleRate=44100\r\nBufferSize="}},
        {"no sound", Val(3, 0), kBootDir, {"SampleRate=0\r\n"}},
        {"largest rate byte", Val(3, 255), kBootDir, {"SampleRate=2811375\r\n"}},
        {"every frame", Val(7, 1), kBootDir, {"SkipLine=true\r\nFrameNum=60\r\nFDD_LED="}},
        {"every second frame", Val(7, 2), kBootDir, {"FrameNum=30\r\n"}},
        {"every third frame", Val(7, 3), kBootDir, {"FrameNum=20\r\n"}},
        {"every eighth frame", Val(7, 8), kBootDir, {"FrameNum=7.5\r\n"}},
        {"every seventh frame", Val(7, 7), kBootDir, {"FrameNum=8.571428\r\n"}},
        {"every ninth frame", Val(7, 9), kBootDir, {"FrameNum=6.666667\r\n"}},
        {"largest divisor", Val(7, 255), kBootDir, {"FrameNum=0.2352941\r\n"}},
        {"a divisor of 0 is every frame", Val(7, 0), kBootDir, {"FrameNum=60\r\n"}},
        {"DIP switch below 10", Val(9, 5), kBootDir, {"FDD_LED=true\r\nDIP_SW=05\r\nIPL_TYPE="}},
        {"DIP switch 10", Val(9, 10), kBootDir, {"DIP_SW=10\r\n"}},
        {"DIP switch 12", Val(9, 12), kBootDir, {"DIP_SW=12\r\n"}},
        {"DIP switch 255", Val(9, 255), kBootDir, {"DIP_SW=255\r\n"}},
        {"true/false bytes of 0",
         [](EmuOptX1Rec& r) {
             // Byte 0 is OPM, 5 DSFailAlert, 6 SkipLine, 8 FDD_LED and 19 UseRomeo; UseRomeo is
             // written between DSFailAlert and SkipLine despite its byte index.
             for (std::size_t i : {0, 5, 6, 8, 19})
                 r.WinX1Val[i] = 0;
         },
         kBootDir,
         {"OPM=false\r\n", "DSFailAlert=false\r\nUseRomeo=false\r\nSkipLine=false\r\n", "FDD_LED=false\r\n"}},
        {"ROMEO after the DirectSound alert",
         [](EmuOptX1Rec& r) {
             r.WinX1Val[5] = 0;
             r.WinX1Val[19] = 1;
         },
         kBootDir,
         {"BufferSize=50\r\nDSFailAlert=false\r\nUseRomeo=true\r\nSkipLine=true\r\n"}},
        {"true/false bytes of 2 and 255 count as off",
         [](EmuOptX1Rec& r) {
             // Bytes of 2 and 255 give false just as 0 does; only the factory value 1 is seen
             // giving true.
             r.WinX1Val[0] = 2;
             r.WinX1Val[8] = 255;
             r.WinX1Val[19] = 2;
         },
         kBootDir,
         {"OPM=false\r\n", "FDD_LED=false\r\n", "UseRomeo=false\r\n"}},
        {"decimal keys each from their own byte",
         [](EmuOptX1Rec& r) {
             // Distinct values show which byte feeds which key: 1 and 2 the volumes, 4 BufferSize,
             // 10 IPL_TYPE, and 11 to 18 the joystick buttons in order.
             const u8 values[] = {1, 200, 201, 2, 202, 1, 1, 1, 1, 0, 2, 11, 12, 13, 14, 15, 16, 17, 18, 1};
             std::copy(std::begin(values), std::end(values), r.WinX1Val.begin());
             r.WinX1Val[20] = 99;
             r.WinX1Val[23] = 99;
         },
         kBootDir,
         {"OPM_Volume=200\r\nPSG_Volume=201\r\n", "BufferSize=202\r\n", "IPL_TYPE=2\r\n",
          "Joy1Button1=11\r\nJoy1Button2=12\r\nJoy1Button3=13\r\nJoy1Button4=14\r\n"
          "Joy2Button1=15\r\nJoy2Button2=16\r\nJoy2Button3=17\r\nJoy2Button4=18\r\n"}},
        {"boot directory as held",
         [](EmuOptX1Rec&) {},
         QStringLiteral("Z:\\a b\\TESSBOOT"),
         {"WinPosY=\r\nStartDir=Z:\\a b\\TESSBOOT\r\nOPM="}},
        {"boot directory with LF is refused", [](EmuOptX1Rec&) {}, QStringLiteral("C:\\EMU\n"), {}},
        {"boot directory with CR is refused", [](EmuOptX1Rec&) {}, QStringLiteral("C:\\EMU\r\\TESSBOOT"), {}},
        {"boot directory with NUL is refused", [](EmuOptX1Rec&) {}, QString::fromUtf16(u"C:\\\0EMU", 6), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmuOptX1Rec rec = FactoryRecord<EmuOptX1Rec>();
        c.change(rec);
        const EmuOptX1Rec before = rec;
        const BuiltText r = MakeWinX1Ini(rec, WinX1IniContext{c.bootDir});
        EXPECT_EQ(rec, before);
        // A boot directory holding CR, LF or NUL is refused with an error and empty text.
        if (c.present.empty()) {
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(r.text.isEmpty());
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_TRUE(r.text.startsWith(QStringLiteral("[WinX1]\r\nWinPosX=\r\nWinPosY=\r\nStartDir=")));
        // One header line plus 23 keys, each ended by CRLF; a value that broke into extra lines
        // would change this count.
        EXPECT_EQ(r.text.count(QStringLiteral("\r\n")), 24);
        // Bytes 20 and 23 are set to 99 in one case, so no key may take its value from either.
        EXPECT_FALSE(r.text.contains(QStringLiteral("99")));
        for (const char* p : c.present)
            EXPECT_TRUE(r.text.contains(QString::fromLatin1(p))) << "missing: " << p;
    }
}

} // namespace

/*
 * Checks MakeXmilIni, which writes the Xmil fields of the X1 record as a single Xmillennium
 * section of CRLF lines. The screenshot directory and a build flag come from an XmilIniContext.
 * The factory record with kSnapDir must give the expected text exactly, and the same bytes after
 * CP932 conversion. Each table case changes the factory record and picks the flag and directory.
 * It then either looks for pieces of the text or, when no pieces are listed, expects a refusal
 * with empty text. Building must leave the record unchanged.
 */
#include "launch/xmilini.h"
#include "support/builder_testing.h"
#include "platform/text.h"
#include "store/emuoptdefaults.h"
#include "store/fixedtext.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// This screenshot directory is used by most cases. The builder adds one backslash after it when
// writing bmap_Dir.
const QString kSnapDir = QStringLiteral("D:\\SHOT\\X1");

TEST(XmilIni, FactoryRecordGivesTheWholeIni)
{
    const QByteArray expected = "[Xmillennium]\r\n"
                                "WindposX=\r\n"
                                "WindPosY=\r\n"
                                "Win_Snap=true\r\n"
                                "backgrnd=0\r\n"
                                "DspClock=0\r\n"
                                "StartDir=\r\n"
                                "bmap_Dir=D:\\SHOT\\X1\\\r\n"
                                "IPL_TYPE=2\r\n"
                                "cpu_8MHz=false\r\n"
                                "Resolute=01\r\n"
                                "SkipLine=true\r\n"
                                "s_NOWAIT=false\r\n"
                                "SkpFrame=1\r\n"
                                "LinLIGHT=00\r\n"
                                "BlkLIGHT=00\r\n"
                                "TxtLIGHT=00\r\n"
                                "Text_Ext=false\r\n"
                                "Text_400=0\r\n"
                                "OPMsound=false\r\n"
                                "SampleHz=22050\r\n"
                                "Latencys=1000\r\n"
                                "SoundPly=true\r\n"
                                "D_Sound3=false\r\n"
                                "PUCHInos=true\r\n"
                                "Seek_Snd=false\r\n"
                                "Seek_Vol=80\r\n"
                                "Joystick=false\r\n"
                                "btnRAPID=false\r\n"
                                "btn_MODE=false\r\n"
                                "MouseInt=false\r\n"
                                "Info_Bar=false\r\n"
                                "ROMEO_SW=false\r\n"
                                "OPM_ONLY=true\r\n"
                                "OPM_Mvol=0\r\n"
                                "PSG_Mvol=0\r\n"
                                "OPMLPFFr=0\r\n"
                                "clocknow=0\r\n"
                                "clockfnt=0\r\n";
    // Build flag 0 selects the standard build, which writes cpu_8MHz as true or false.
    const BuiltText r = MakeXmilIni(FactoryRecord<EmuOptX1Rec>(), XmilIniContext{0, kSnapDir});
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.text, QString::fromLatin1(expected));
    const auto bytes = plat::toCp932(r.text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, expected);
}

using Change = std::function<void(EmuOptX1Rec&)>;

// Makes a change that sets one XmilVal byte, for cases that touch a single value.
Change Val(std::size_t i, u8 v)
{
    return [=](EmuOptX1Rec& r) { r.XmilVal[i] = v; };
}

// Only build flag 1 writes the clock byte XmilVal[3] as a number. Any other flag, 2 included,
// writes true or false, with 8 and 10 giving true and 4 giving false. SampleHz maps XmilVal[13]
// through a twelve-entry table from 11025 to 96000, and 12 or more falls back to 22050.
TEST(XmilIni, Cases)
{
    // Each case holds the change, the build flag and directory passed in the context, and the
    // substrings the text must contain.
    struct Case {
        const char* name;
        Change change;  // applied to the factory record
        u8 tuneBuild;
        QString snapDir;
        std::vector<const char*> present;  // empty when the text is refused
    } cases[] = {
        {"standard build at 8 MHz", Val(3, 8), 0, kSnapDir, {"IPL_TYPE=2\r\ncpu_8MHz=true\r\nResolute="}},
        {"standard build at 4 MHz", Val(3, 4), 0, kSnapDir, {"cpu_8MHz=false\r\n"}},
        {"T-Tune build writes the clock", Val(3, 10), 1, kSnapDir, {"IPL_TYPE=2\r\ncpu_8MHz=10\r\nResolute="}},
        {"T-Tune build at 4 MHz", Val(3, 4), 1, kSnapDir, {"cpu_8MHz=4\r\n"}},
        {"a build flag of 2 is the standard build", Val(3, 10), 2, kSnapDir, {"cpu_8MHz=true\r\n"}},
        {"sample rate 0", Val(13, 0), 0, kSnapDir, {"OPMsound=false\r\nSampleHz=11025\r\nLatencys="}},
        {"sample rate 1", Val(13, 1), 0, kSnapDir, {"SampleHz=16000\r\n"}},
        {"sample rate 2", Val(13, 2), 0, kSnapDir, {"SampleHz=22050\r\n"}},
        {"sample rate 3", Val(13, 3), 0, kSnapDir, {"SampleHz=24000\r\n"}},
        {"sample rate 4", Val(13, 4), 0, kSnapDir, {"SampleHz=32000\r\n"}},
        {"sample rate 5", Val(13, 5), 0, kSnapDir, {"SampleHz=33075\r\n"}},
        {"sample rate 6", Val(13, 6), 0, kSnapDir, {"SampleHz=44100\r\n"}},
        {"sample rate 7", Val(13, 7), 0, kSnapDir, {"SampleHz=48000\r\n"}},
        {"sample rate 8", Val(13, 8), 0, kSnapDir, {"SampleHz=55500\r\n"}},
        {"sample rate 9", Val(13, 9), 0, kSnapDir, {"SampleHz=62500\r\n"}},
        {"sample rate 10", Val(13, 10), 0, kSnapDir, {"SampleHz=88200\r\n"}},
        {"sample rate 11", Val(13, 11), 0, kSnapDir, {"SampleHz=96000\r\n"}},
        {"sample rate 12 past the table", Val(13, 12), 0, kSnapDir, {"SampleHz=22050\r\n"}},
        {"sample rate 255 past the table", Val(13, 255), 0, kSnapDir, {"SampleHz=22050\r\n"}},
        {"volumes below the middle", Val(28, 0), 0, kSnapDir, {"OPM_Mvol=-30\r\nPSG_Mvol=0\r\n"}},
        {"volumes above the middle",
         [](EmuOptX1Rec& r) {
             // Both volumes are their byte minus 30, written signed, so 0 gives -30, 255 gives 225
             // and 31 gives 1.
             r.XmilVal[28] = 255;
             r.XmilVal[29] = 31;
         },
         0,
         kSnapDir,
         {"OPM_Mvol=225\r\nPSG_Mvol=1\r\n"}},
        {"OPM only when the byte is 0", Val(27, 0), 0, kSnapDir, {"ROMEO_SW=false\r\nOPM_ONLY=true\r\n"}},
        {"not OPM only when the byte is 1", Val(27, 1), 0, kSnapDir, {"OPM_ONLY=false\r\n"}},
        {"a byte of 2 counts as off, so OPM only", Val(27, 2), 0, kSnapDir, {"OPM_ONLY=true\r\n"}},
        {"true/false bytes of 2 and 255 count as off",
         [](EmuOptX1Rec& r) {
             // Only a byte of exactly 1 is true, so 2 and 255 write false. OPM_ONLY, from
             // XmilVal[27], works the other way round: it stays true unless its byte is exactly 1.
             r.XmilVal[0] = 2;
             r.XmilVal[14] = 255;
         },
         0,
         kSnapDir,
         {"Win_Snap=false\r\n", "SoundPly=false\r\n"}},
        {"true/false keys each from their own byte",
         [](EmuOptX1Rec& r) {
             // Each true/false key reads a byte of its own, which the mix of 0s and 1s checks.
             // SkpFrame, from XmilVal[6], comes out as a number, 0 here.
             for (std::size_t i : {4, 6, 14, 16})
                 r.XmilVal[i] = 0;
             for (std::size_t i : {5, 10, 12, 15, 17, 19, 20, 21, 22, 25, 26})
                 r.XmilVal[i] = 1;
         },
         0,
         kSnapDir,
         {"SkipLine=false\r\ns_NOWAIT=true\r\nSkpFrame=0\r\n", "Text_Ext=true\r\n", "OPMsound=true\r\n",
          "SoundPly=false\r\nD_Sound3=true\r\nPUCHInos=false\r\nSeek_Snd=true\r\n",
          "Joystick=true\r\nbtnRAPID=true\r\nbtn_MODE=true\r\nMouseInt=true\r\nInfo_Bar=true\r\nROMEO_SW=true\r\n"}},
        {"Info_Bar and ROMEO_SW are not swapped",
         [](EmuOptX1Rec& r) {
             // Info_Bar reads XmilVal[25] and ROMEO_SW reads XmilVal[26]. Opposite values show up
             // any swap of the two.
             r.XmilVal[25] = 1;
             r.XmilVal[26] = 0;
         },
         0,
         kSnapDir,
         {"Info_Bar=false\r\nROMEO_SW=true\r\n"}},
        {"decimal keys",
         [](EmuOptX1Rec& r) {
             // These keys are written as plain decimal bytes: backgrnd from XmilVal[1], Text_400
             // from 11, Seek_Vol from 18, and clocknow and clockfnt from 23 and 24.
             r.XmilVal[1] = 3;
             r.XmilVal[11] = 2;
             r.XmilVal[18] = 255;
             r.XmilVal[23] = 1;
             r.XmilVal[24] = 7;
         },
         0,
         kSnapDir,
         {"backgrnd=3\r\n", "Text_400=2\r\n", "Seek_Vol=255\r\n", "clocknow=1\r\nclockfnt=7\r\n"}},
        {"lightness in two-digit hex",
         [](EmuOptX1Rec& r) {
             // The lightness bytes XmilVal[7..9] are written as two uppercase hex digits, so 10
             // gives 0A. Resolute is also hex: XmilCbx4[0] plus four times XmilCbx4[2], with the
             // other combos ignored, so 255 and 255 give 1275, written 4FB, without byte overflow.
             // DspClock is decimal: XmilCbx3[0] plus twice XmilCbx3[1], up to 765.
             r.XmilVal[7] = 0;
             r.XmilVal[8] = 10;
             r.XmilVal[9] = 255;
         },
         0,
         kSnapDir,
         {"LinLIGHT=00\r\nBlkLIGHT=0A\r\nTxtLIGHT=FF\r\n"}},
        {"resolution ignores the middle combo",
         [](EmuOptX1Rec& r) { r.XmilCbx4 = {1, 1, 0, 1, 1}; },
         0,
         kSnapDir,
         {"Resolute=01\r\n"}},
        {"boot mode on bit 2", [](EmuOptX1Rec& r) { r.XmilCbx4 = {0, 0, 1, 0, 0}; }, 0, kSnapDir, {"Resolute=04\r\n"}},
        {"both DIP combos", [](EmuOptX1Rec& r) { r.XmilCbx4 = {1, 0, 1, 0, 0}; }, 0, kSnapDir, {"Resolute=05\r\n"}},
        {"large DIP values add up without overflow",
         [](EmuOptX1Rec& r) { r.XmilCbx4 = {255, 0, 255, 0, 0}; },
         0,
         kSnapDir,
         {"Resolute=4FB\r\n"}},
        {"clock display on bit 0", [](EmuOptX1Rec& r) { r.XmilCbx3 = {1, 0, 1, 1, 1}; }, 0, kSnapDir, {"DspClock=1\r\n"}},
        {"frame display on bit 1", [](EmuOptX1Rec& r) { r.XmilCbx3 = {0, 1, 0, 0, 0}; }, 0, kSnapDir, {"DspClock=2\r\n"}},
        {"both displays", [](EmuOptX1Rec& r) { r.XmilCbx3 = {1, 1, 0, 0, 0}; }, 0, kSnapDir, {"DspClock=3\r\n"}},
        {"large display values add up",
         [](EmuOptX1Rec& r) { r.XmilCbx3 = {255, 255, 0, 0, 0}; },
         0,
         kSnapDir,
         {"DspClock=765\r\n"}},
        {"signed latency and filter",
         [](EmuOptX1Rec& r) {
             // Latencys comes from XmilInt[0] and OPMLPFFr from XmilLong[0], both signed. The
             // later slots hold other numbers to show they are not read. The minimum is written as
             // -2147483647 - 1 because 2147483648 alone does not fit in an int.
             r.XmilInt = {-1, 5, 6};
             r.XmilLong = {-2147483647 - 1, 7, 8};
         },
         0,
         kSnapDir,
         {"Latencys=-1\r\n", "OPMLPFFr=-2147483648\r\n"}},
        {"largest filter", [](EmuOptX1Rec& r) { r.XmilLong[0] = 2147483647; }, 0, kSnapDir, {"OPMLPFFr=2147483647\r\n"}},
        {"screenshot directory gets one backslash",
         [](EmuOptX1Rec&) {},
         0,
         QStringLiteral("C:\\TESSARO"),
         {"StartDir=\r\nbmap_Dir=C:\\TESSARO\\\r\nIPL_TYPE="}},
        {"screenshot directory with LF is refused", [](EmuOptX1Rec&) {}, 0, QStringLiteral("D:\\SHOT\nX1"), {}},
        {"screenshot directory with CR is refused", [](EmuOptX1Rec&) {}, 0, QStringLiteral("D:\\SHOT\r"), {}},
        {"screenshot directory with NUL is refused", [](EmuOptX1Rec&) {}, 0, QString::fromUtf16(u"D:\\\0X1", 5), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmuOptX1Rec rec = FactoryRecord<EmuOptX1Rec>();
        c.change(rec);
        const EmuOptX1Rec before = rec;
        // The context carries the case's build flag and screenshot directory.
        const BuiltText r = MakeXmilIni(rec, XmilIniContext{c.tuneBuild, c.snapDir});
        EXPECT_EQ(rec, before);
        // An empty present list marks a refusal: a directory holding an LF, a CR or a NUL must
        // make the builder fail and return no text.
        if (c.present.empty()) {
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(r.text.isEmpty());
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        // Every accepted text starts with the section header and the two empty window-position
        // keys.
        EXPECT_TRUE(r.text.startsWith(QStringLiteral("[Xmillennium]\r\nWindposX=\r\nWindPosY=\r\n")));
        // The last line is always clockfnt followed by XmilVal[24] of the changed record.
        EXPECT_TRUE(r.text.endsWith(QStringLiteral("clockfnt=") + QString::number(rec.XmilVal[24]) + QStringLiteral("\r\n")));
        for (const char* p : c.present)
            EXPECT_TRUE(r.text.contains(QString::fromLatin1(p))) << "missing: " << p;
    }
}

} // namespace

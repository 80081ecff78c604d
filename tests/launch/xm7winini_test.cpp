/*
 * Checks MakeXm7WinIni, which writes the FM record as a CRLF ini text with General, Sound,
 * Keyboard, JoyStick, Screen and Option sections. The factory record must give kFactoryIni
 * exactly, and the same bytes again after conversion to CP932. Each table case changes the factory
 * record, then looks for pieces that must or must not appear and for the closing lines, and checks
 * that building leaves the record unchanged. The key map is written inverted, as one line per
 * DirectInput key naming the FM-7 code it carries, sorted by key.
 */
#include "launch/xm7winini.h"
#include "support/builder_testing.h"
#include "platform/text.h"
#include "store/emuoptdefaults.h"
#include "store/fixedtext.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The factory key map read the other way round: each DirectInput key with
// the FM-7 key code that carries it.
const char kFactoryKeyMap[] = "Key1=92\r\n"
                              "Key2=2\r\nKey3=3\r\nKey4=4\r\nKey5=5\r\nKey6=6\r\nKey7=7\r\nKey8=8\r\nKey9=9\r\n"
                              "Key10=10\r\nKey11=11\r\nKey12=12\r\n"
                              "Key14=15\r\nKey15=16\r\nKey16=17\r\nKey17=18\r\nKey18=19\r\nKey19=20\r\n"
                              "Key20=21\r\nKey21=22\r\nKey22=23\r\nKey23=24\r\nKey24=25\r\nKey25=26\r\n"
                              "Key26=28\r\nKey27=41\r\nKey28=29\r\nKey29=82\r\n"
                              "Key30=30\r\nKey31=31\r\nKey32=32\r\nKey33=33\r\nKey34=34\r\nKey35=35\r\n"
                              "Key36=36\r\nKey37=37\r\nKey38=38\r\nKey39=39\r\n"
                              "Key42=83\r\nKey43=52\r\nKey44=42\r\nKey45=43\r\nKey46=44\r\nKey47=45\r\n"
                              "Key48=46\r\nKey49=47\r\nKey50=48\r\nKey51=49\r\nKey52=50\r\nKey53=51\r\n"
                              "Key54=84\r\nKey55=54\r\nKey57=53\r\nKey58=85\r\n"
                              "Key59=93\r\nKey60=94\r\nKey61=95\r\nKey62=96\r\nKey63=97\r\nKey64=98\r\n"
                              "Key65=99\r\nKey66=100\r\nKey67=101\r\nKey68=102\r\n"
                              "Key71=58\r\nKey72=59\r\nKey73=60\r\nKey74=57\r\nKey75=62\r\nKey76=63\r\n"
                              "Key77=64\r\nKey78=56\r\nKey79=66\r\nKey80=67\r\nKey81=68\r\nKey82=70\r\nKey83=71\r\n"
                              "Key112=88\r\nKey121=87\r\nKey123=86\r\nKey125=14\r\n"
                              "Key144=13\r\nKey145=27\r\nKey146=40\r\nKey148=1\r\n"
                              "Key156=69\r\nKey157=90\r\nKey181=55\r\n"
                              "Key199=73\r\nKey200=77\r\nKey201=74\r\nKey203=79\r\nKey205=81\r\n"
                              "Key207=76\r\nKey208=80\r\nKey209=78\r\nKey210=72\r\nKey211=75\r\n";

// This is the whole factory text. Its version is 3, so FastMMRSpeed, DDTrueColor and ExtRAMEnable
// are present, and there is no SubBusyDelay line because that byte is off. The key map lines sit
// between two blank lines after the Keyboard section and have no header of their own.
const QByteArray kFactoryIni = QByteArray("[General]\r\n"
                                          "Version=3\r\n"
                                          "CycleSteal=1\r\n"
                                          "MainSpeed=1799\r\n"
                                          "MMRSpeed=1565\r\n"
                                          "FastMMRSpeed=2016\r\n"
                                          "SubSpeed=1998\r\n"
                                          "TapeFullSpeed=1\r\n"
                                          "TapeFullSpeedMode=0\r\n"
                                          "FullSpeed=0\r\n"
                                          "AutoSpeedAdjust=0\r\n"
                                          "FDDWait=0\r\n"
                                          "\r\n"
                                          "[Sound]\r\n"
                                          "SampleRate=44100\r\n"
                                          "SoundBuffer=100\r\n"
                                          "BeepFreq=1200\r\n"
                                          "FMHQmode=1\r\n"
                                          "StereoOut=0\r\n"
                                          "TapeMon=0\r\n"
                                          "UseROMEO=1\r\n"
                                          "FDDSound=0\r\n"
                                          "\r\n"
                                          "[Keyboard]\r\n"
                                          "RealTimeKeyScan=0\r\n"
                                          "UseArrowFor10Key=0\r\n"
                                          "Arrow8Dir=1\r\n"
                                          "\r\n")
                             + kFactoryKeyMap
                             + QByteArray("\r\n"
                                          "[JoyStick]\r\n"
                                          "Type0=0\r\n"
                                          "Rapid0=0\r\n"
                                          "Rapid1=0\r\n"
                                          "Code0=112\r\nCode1=113\r\nCode2=114\r\nCode3=115\r\nCode4=0\r\nCode5=116\r\nCode6=117\r\n"
                                          "Type1=0\r\n"
                                          "Rapid10=0\r\n"
                                          "Rapid11=0\r\n"
                                          "Code10=112\r\nCode11=113\r\nCode12=114\r\nCode13=115\r\nCode14=0\r\nCode15=116\r\n"
                                          "Code16=117\r\n"
                                          "\r\n"
                                          "[Screen]\r\n"
                                          "DD480Line=0\r\n"
                                          "FullScan=0\r\n"
                                          "FullScanFS=0\r\n"
                                          "DD480Status=1\r\n"
                                          "DDTrueColor=0\r\n"
                                          "\r\n"
                                          "[Option]\r\n"
                                          "OPNEnable=1\r\n"
                                          "WHGEnable=1\r\n"
                                          "THGEnable=1\r\n"
                                          "DigitizeEnable=1\r\n"
                                          "ExtRAMEnable=0\r\n"
                                          "MouseEmulation=0\r\n"
                                          "MousePort=1\r\n");

TEST(Xm7WinIni, FactoryRecordGivesTheWholeIni)
{
    const BuiltText r = MakeXm7WinIni(FactoryRecord<EmuOptFMRec>());
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.text, QString::fromLatin1(kFactoryIni));
    // Only plain ASCII is written, so the CP932 bytes must match the expected bytes one for one.
    const auto bytes = plat::toCp932(r.text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, kFactoryIni);
}

// In a table case, present and absent are substrings looked for anywhere in the text. Ending, when
// set, must be a suffix of the text.
struct Xm7Case {
    const char* name;
    std::function<void(EmuOptFMRec&)> change;  // applied to the factory record
    std::vector<const char*> present;
    std::vector<const char*> absent;
    const char* ending = nullptr;  // the last lines of the text
};

void ClearKeyMap(EmuOptFMRec& r)
{
    // A zero in every slot means no FM-7 code is mapped, so no Key line is written.
    r.Xm7Key.fill(0);
}

TEST(Xm7WinIni, Cases)
{
    // Only an Xm7Val[0] of exactly 3 writes the V3 lines, and both 2 and 4 drop them. SampleRate
    // comes from Xm7Val[3]: 0 gives 0, 2 gives 22050, 5 gives 48000, 8 gives 88200 and 9 gives
    // 96000, while 1, 3, 6, 7, 10 and 255 all give 44100.
    const Xm7Case cases[] = {
        {"version 2 drops the V3 lines",
         [](EmuOptFMRec& r) { r.Xm7Val[0] = 2; },
         {"Version=2\r\n", "MMRSpeed=1565\r\nSubSpeed=1998\r\n", "DD480Status=1\r\n\r\n[Option]\r\n",
          "DigitizeEnable=1\r\nMouseEmulation=0\r\n"},
         {"FastMMRSpeed", "DDTrueColor", "ExtRAMEnable"}},
        {"version 4 is no V3 either",
         [](EmuOptFMRec& r) { r.Xm7Val[0] = 4; },
         {"MMRSpeed=1565\r\nSubSpeed=1998\r\n"},
         {"FastMMRSpeed", "DDTrueColor", "ExtRAMEnable"}},
        {"version 3 writes the V3 values",
         [](EmuOptFMRec& r) {
             // With version 3, each extra line comes from its own slot: FastMMRSpeed from
             // Xm7Int[5], DDTrueColor from Xm7Val[47] and ExtRAMEnable from Xm7Val[33]. The speeds
             // are written signed, with MainSpeed taken from Xm7Int[0].
             r.Xm7Int[5] = -7;
             r.Xm7Val[47] = 1;
             r.Xm7Val[33] = 1;
         },
         {"MMRSpeed=1565\r\nFastMMRSpeed=-7\r\nSubSpeed=1998\r\n", "DD480Status=1\r\nDDTrueColor=1\r\n\r\n",
          "DigitizeEnable=1\r\nExtRAMEnable=1\r\nMouseEmulation=0\r\n"}},
        {"signed speeds", [](EmuOptFMRec& r) { r.Xm7Int[0] = -32768; }, {"MainSpeed=-32768\r\n"}},
        {"empty key map leaves two empty lines", ClearKeyMap, {"Arrow8Dir=1\r\n\r\n\r\n[JoyStick]\r\n"}, {"\nKey"}},
        {"shared DirectInput key goes to the smallest FM-7 code",
         [](EmuOptFMRec& r) {
             ClearKeyMap(r);
             // Xm7Key is indexed by FM-7 code and holds the DirectInput key. When codes 47 and 12
             // share key 30, only the line for the smaller code, 12, is written, so each key keeps
             // a single line.
             r.Xm7Key[47] = 30;
             r.Xm7Key[12] = 30;
         },
         {"Arrow8Dir=1\r\n\r\nKey30=12\r\n\r\n[JoyStick]\r\n"}},
        {"codes 0 and 103 on are never read",
         [](EmuOptFMRec& r) {
             ClearKeyMap(r);
             // Only codes 1 to 102 are read, so the entries at 0, 103 and 109 write nothing and
             // only the blank lines around the key map remain.
             r.Xm7Key[0] = 5;
             r.Xm7Key[103] = 6;
             r.Xm7Key[109] = 7;
         },
         {"Arrow8Dir=1\r\n\r\n\r\n[JoyStick]\r\n"}},
        {"lines go by DirectInput key, first and last codes included",
         [](EmuOptFMRec& r) {
             ClearKeyMap(r);
             // Lines are sorted by the stored DirectInput key, not by code. Keys 255, 1, 200 and 7
             // at codes 1, 102, 5 and 6 come out as Key1=102, Key7=6, Key200=5, Key255=1.
             r.Xm7Key[1] = 255;
             r.Xm7Key[102] = 1;
             r.Xm7Key[5] = 200;
             r.Xm7Key[6] = 7;
         },
         {"Arrow8Dir=1\r\n\r\nKey1=102\r\nKey7=6\r\nKey200=5\r\nKey255=1\r\n\r\n[JoyStick]\r\n"}},
        {"sampling 0", [](EmuOptFMRec& r) { r.Xm7Val[3] = 0; }, {"SampleRate=0\r\n"}},
        {"sampling 1", [](EmuOptFMRec& r) { r.Xm7Val[3] = 1; }, {"SampleRate=44100\r\n"}},
        {"sampling 2", [](EmuOptFMRec& r) { r.Xm7Val[3] = 2; }, {"SampleRate=22050\r\n"}},
        {"sampling 3", [](EmuOptFMRec& r) { r.Xm7Val[3] = 3; }, {"SampleRate=44100\r\n"}},
        {"sampling 5", [](EmuOptFMRec& r) { r.Xm7Val[3] = 5; }, {"SampleRate=48000\r\n"}},
        {"sampling 6", [](EmuOptFMRec& r) { r.Xm7Val[3] = 6; }, {"SampleRate=44100\r\n"}},
        {"sampling 7", [](EmuOptFMRec& r) { r.Xm7Val[3] = 7; }, {"SampleRate=44100\r\n"}},
        {"sampling 8", [](EmuOptFMRec& r) { r.Xm7Val[3] = 8; }, {"SampleRate=88200\r\n"}},
        {"sampling 9", [](EmuOptFMRec& r) { r.Xm7Val[3] = 9; }, {"SampleRate=96000\r\n"}},
        {"sampling 10", [](EmuOptFMRec& r) { r.Xm7Val[3] = 10; }, {"SampleRate=44100\r\n"}},
        {"sampling 255", [](EmuOptFMRec& r) { r.Xm7Val[3] = 255; }, {"SampleRate=44100\r\n"}},
        {"mouse port 0 is port 1", [](EmuOptFMRec& r) { r.Xm7Val[36] = 0; }, {}, {}, "MouseEmulation=0\r\nMousePort=1\r\n"},
        {"mouse port 2", [](EmuOptFMRec& r) { r.Xm7Val[36] = 2; }, {}, {}, "MousePort=2\r\n"},
        {"sub busy delay on",
         [](EmuOptFMRec& r) { r.Xm7Val[34] = 1; },
         {},
         {},
         "MousePort=1\r\nSubBusyDelay=0\r\n"},
        {"sub busy byte 2 counts as off", [](EmuOptFMRec& r) { r.Xm7Val[34] = 2; }, {}, {"SubBusyDelay"}, "MousePort=1\r\n"},
        {"joystick ports in order",
         [](EmuOptFMRec& r) {
             // Each joystick port reads ten bytes in a row. Port 0 takes Type0, Rapid0, Rapid1 and
             // Code0..6 from Xm7Val[7..16]. Port 1 takes Type1, Rapid10, Rapid11 and Code10..16
             // from Xm7Val[17..26], so byte 26 becomes Code16.
             r.Xm7Val[7] = 1;
             r.Xm7Val[9] = 3;
             r.Xm7Val[17] = 2;
             r.Xm7Val[19] = 4;
             r.Xm7Val[26] = 99;
         },
         {"[JoyStick]\r\nType0=1\r\nRapid0=0\r\nRapid1=3\r\nCode0=112\r\n",
          "Code6=117\r\nType1=2\r\nRapid10=0\r\nRapid11=4\r\nCode10=112\r\n", "Code16=99\r\n\r\n[Screen]\r\n"}},
        {"values 49 and on are not written",
         [](EmuOptFMRec& r) {
             // Every slot past the last one written, Xm7Val from 49 and Xm7Int from 6, is filled
             // with 177, so any read of them would show up as a line ending in =177.
             for (std::size_t i = 49; i < r.Xm7Val.size(); ++i)
                 r.Xm7Val[i] = 177;
             for (std::size_t i = 6; i < r.Xm7Int.size(); ++i)
                 r.Xm7Int[i] = 177;
         },
         {},
         {"=177\r\n"}},
    };
    for (const Xm7Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmuOptFMRec rec = FactoryRecord<EmuOptFMRec>();
        c.change(rec);
        // The copy lets the test show that building does not change the record it is given.
        const EmuOptFMRec before = rec;
        const BuiltText r = MakeXm7WinIni(rec);
        EXPECT_EQ(rec, before);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        // Every text must start with the General section header, whatever the change.
        EXPECT_TRUE(r.text.startsWith(QStringLiteral("[General]\r\n")));
        for (const char* p : c.present)
            EXPECT_TRUE(r.text.contains(QString::fromLatin1(p))) << "missing: " << p;
        for (const char* a : c.absent)
            EXPECT_FALSE(r.text.contains(QString::fromLatin1(a))) << "unexpected: " << a;
        // The ending check pins the closing lines. MousePort comes from Xm7Val[36], with 0 written
        // as 1. A final SubBusyDelay=0 line is added only when Xm7Val[34] is exactly 1.
        if (c.ending) {
            EXPECT_TRUE(r.text.endsWith(QString::fromLatin1(c.ending))) << r.text.right(60).toStdString();
        }
    }
}

} // namespace

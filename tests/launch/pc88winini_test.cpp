/*
 * Tests MakePc88WinIni, which writes a "[PC88Win]" section with ten keys in a fixed order. Each
 * line ends in CR LF. Eight keys take the eight Pc8Val bytes in order, and the two Pc8Vol volumes
 * sit between Sampling and FPS. The factory test also checks that the text converts to CP932 bytes
 * identical to the literal, so the file written to disk matches byte for byte.
 */
#include "launch/pc88winini.h"
#include "support/builder_testing.h"

#include "platform/text.h"
#include "store/emuoptdefaults.h"
#include "store/fixedtext.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(Pc88WinIni, FactoryRecordGivesTheWholeFile)
{
    const BuiltText r = MakePc88WinIni(FactoryRecord<EmuOpt88Rec>());
    ASSERT_TRUE(r.ok()) << r.error.toStdString();

    const char expected[] = "[PC88Win]\r\n"
                            "Mode=2\r\n"
                            "Speed=0\r\n"
                            "Sampling=0\r\n"
                            "FMvolume=512\r\n"
                            "SSGvolume=256\r\n"
                            "FPS=60\r\n"
                            "Imode=1\r\n"
                            "SoundPriority=1\r\n"
                            "VirtualKey=0\r\n"
                            "FMdevice=1\r\n";
    EXPECT_EQ(r.text, QString::fromLatin1(expected));
    // The conversion succeeds and gives the same bytes as the literal, which holds only because
    // the text has no characters outside ASCII.
    const auto bytes = plat::toCp932(r.text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, QByteArray(expected));
}

TEST(Pc88WinIni, KeysCarryTheirOwnFieldInFixedOrder)
{
    struct Case {
        const char* name;
        std::function<void(EmuOpt88Rec&)> set;
        QStringList lines;
    };
    // Each case starts from an all-zero record, not the factory one, so any nonzero value in the
    // expected lines comes from the case itself.
    const Case cases[] = {
        {"all zero: header and ten keys of 0",
         [](EmuOpt88Rec&) {},
         {"[PC88Win]", "Mode=0", "Speed=0", "Sampling=0", "FMvolume=0", "SSGvolume=0", "FPS=0", "Imode=0",
          "SoundPriority=0", "VirtualKey=0", "FMdevice=0"}},
        {"volumes 1024 and 300",
         [](EmuOpt88Rec& o) {
             o.Pc8Vol = {1024, 300};
         },
         {"[PC88Win]", "Mode=0", "Speed=0", "Sampling=0", "FMvolume=1024", "SSGvolume=300", "FPS=0", "Imode=0",
          "SoundPriority=0", "VirtualKey=0", "FMdevice=0"}},
        {"each byte under its own key, volumes between Sampling and FPS",
         [](EmuOpt88Rec& o) {
             // Byte i goes to the i-th key after the header, skipping the two volume keys: bytes
             // 0-2 feed Mode, Speed and Sampling, and bytes 3-7 feed FPS to FMdevice.
             o.Pc8Val = {1, 2, 3, 4, 5, 6, 7, 8};
             o.Pc8Vol = {9, 10};
         },
         {"[PC88Win]", "Mode=1", "Speed=2", "Sampling=3", "FMvolume=9", "SSGvolume=10", "FPS=4", "Imode=5",
          "SoundPriority=6", "VirtualKey=7", "FMdevice=8"}},
        {"negative volumes keep their sign, large bytes stay whole",
         [](EmuOpt88Rec& o) {
             o.Pc8Val.fill(255);
             // Volumes are signed and keep their sign, down to -32768, while bytes of 255 stay 255
             // instead of turning negative.
             o.Pc8Vol = {-1, -32768};
         },
         {"[PC88Win]", "Mode=255", "Speed=255", "Sampling=255", "FMvolume=-1", "SSGvolume=-32768", "FPS=255",
          "Imode=255", "SoundPriority=255", "VirtualKey=255", "FMdevice=255"}},
        {"fields of the other emulators are not read",
         [](EmuOpt88Rec& o) {
             // Filling the other emulators' fields leaves the all-zero output unchanged, so only
             // Pc8Val and Pc8Vol are read.
             o.M88Val.fill(7);
             o.Q88Val.fill(7);
             o.X88Val.fill(7);
             o.J80Val.fill(7);
         },
         {"[PC88Win]", "Mode=0", "Speed=0", "Sampling=0", "FMvolume=0", "SSGvolume=0", "FPS=0", "Imode=0",
          "SoundPriority=0", "VirtualKey=0", "FMdevice=0"}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmuOpt88Rec o{};
        c.set(o);
        const BuiltText r = MakePc88WinIni(o);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        // The expected text is the line list joined by CrLfText, and on failure the actual text is
        // printed.
        EXPECT_EQ(r.text, CrLfText(c.lines)) << r.text.toStdString();
    }
}

} // namespace

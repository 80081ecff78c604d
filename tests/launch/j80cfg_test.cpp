/*
 * Checks the J80 builders and the context loader. MakeJ80Cfg turns a J80CfgContext of paths and
 * addresses, plus the record's sound numbers, into tab-separated lines ending in CR LF. MakeJ80Opt
 * turns flag bytes of the same EmuOpt88Rec into a space-separated switch string.
 * J80CfgContext::fromCfg copies stored paths and addresses into a context. The file cases start
 * from fullContext and the factory record and give their expected text as edits of kFullText. A
 * path or address holding TAB, CR, LF or NUL makes MakeJ80Cfg refuse with no text.
 */
#include "launch/j80cfg.h"
#include "support/builder_testing.h"

#include "platform/text.h"
#include "store/emuoptdefaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

J80CfgContext fullContext()
{
    // Sets every path and address except fontAddress, so the FONT line of the full text carries no
    // address while ROMs, ROM4 and DISK do.
    J80CfgContext c;
    c.romsFile = QStringLiteral("C:\\EMU\\J80\\PC88.ROM");
    c.romsAddress = QStringLiteral("16000");
    c.rom4File = QStringLiteral("C:\\EMU\\J80\\ROM4.ROM");
    c.rom4Address = QStringLiteral("6000");
    c.fontFile = QStringLiteral("C:\\EMU\\J80\\FONT.ROM");
    c.diskFile = QStringLiteral("C:\\EMU\\J80\\DISK.ROM");
    c.diskAddress = QStringLiteral("C000");
    c.crtFile = QStringLiteral("C:\\EMU\\J80\\CRT.TXT");
    c.keyFile = QStringLiteral("C:\\EMU\\J80\\KEY.TXT");
    c.penDir = QStringLiteral("D:\\PEN");
    c.bootDir = QStringLiteral("Z:\\BOOT");
    return c;
}

// Each line is a TAB, the entry name, a TAB and the path with slashes for backslashes, plus a TAB
// and 0x followed by the address when one is given. The boot directory gets a trailing slash for
// -CMT, -D88 and -TMP. SOUND takes 100 and 50 from the factory record.
const QString kFullText = QStringLiteral("\tROMs\tC:/EMU/J80/PC88.ROM\t0x16000\r\n"
                                         "\tROM4\tC:/EMU/J80/ROM4.ROM\t0x6000\r\n"
                                         "\tFONT\tC:/EMU/J80/FONT.ROM\r\n"
                                         "\tDISK\tC:/EMU/J80/DISK.ROM\t0xC000\r\n"
                                         "\t-CRT\tC:/EMU/J80/CRT.TXT\r\n"
                                         "\t-KEY\tC:/EMU/J80/KEY.TXT\r\n"
                                         "\t-CMT\tZ:/BOOT/\r\n"
                                         "\t-D88\tZ:/BOOT/\r\n"
                                         "\t-TMP\tZ:/BOOT/\r\n"
                                         "\t-PEN\tD:/PEN\r\n"
                                         "\tSOUND\t100\t50\r\n");

} // namespace

TEST(J80Cfg, FactoryRecordFile)
{
    // ROM4, DISK and the pen directory are left empty, so the ROM4 and DISK lines are dropped and
    // -PEN falls back to the boot directory without its slash.
    J80CfgContext c;
    c.romsFile = QStringLiteral("C:\\EMU\\J80\\PC88.ROM");
    c.romsAddress = QStringLiteral("16000");
    c.fontFile = QStringLiteral("C:\\EMU\\J80\\FONT.ROM");
    c.crtFile = QStringLiteral("C:\\EMU\\J80\\CRT.TXT");
    c.keyFile = QStringLiteral("C:\\EMU\\J80\\KEY.TXT");
    // A non-ASCII boot directory checks that the text survives conversion to code page 932
    // unchanged in every line that uses it.
    c.bootDir = QStringLiteral("Z:\\ゲーム\\BOOT");

    const BuiltText b = MakeJ80Cfg(FactoryRecord<EmuOpt88Rec>(), c);
    ASSERT_TRUE(b.ok()) << b.error.toStdString();
    EXPECT_EQ(b.text, QStringLiteral("\tROMs\tC:/EMU/J80/PC88.ROM\t0x16000\r\n"
                                     "\tFONT\tC:/EMU/J80/FONT.ROM\r\n"
                                     "\t-CRT\tC:/EMU/J80/CRT.TXT\r\n"
                                     "\t-KEY\tC:/EMU/J80/KEY.TXT\r\n"
                                     "\t-CMT\tZ:/ゲーム/BOOT/\r\n"
                                     "\t-D88\tZ:/ゲーム/BOOT/\r\n"
                                     "\t-TMP\tZ:/ゲーム/BOOT/\r\n"
                                     "\t-PEN\tZ:/ゲーム/BOOT\r\n"
                                     "\tSOUND\t100\t50\r\n"));

    // ゲ 83 51, ー 81 5B, ム 83 80
    const QByteArray boot = QByteArray("Z:/") + QByteArray("\x83\x51\x81\x5B\x83\x80") + QByteArray("/BOOT");
    // The boot directory's bytes are spliced into the expected bytes four times: three times with
    // a slash and once for -PEN without one.
    const QByteArray expected = QByteArray("\tROMs\tC:/EMU/J80/PC88.ROM\t0x16000\r\n"
                                           "\tFONT\tC:/EMU/J80/FONT.ROM\r\n"
                                           "\t-CRT\tC:/EMU/J80/CRT.TXT\r\n"
                                           "\t-KEY\tC:/EMU/J80/KEY.TXT\r\n") +
                                "\t-CMT\t" + boot + "/\r\n" + "\t-D88\t" + boot + "/\r\n" + "\t-TMP\t" + boot +
                                "/\r\n" + "\t-PEN\t" + boot + "\r\n" + "\tSOUND\t100\t50\r\n";
    const auto bytes = plat::toCp932(b.text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, expected);
    // Nine lines, each ending in CR LF.
    EXPECT_EQ(bytes->count('\n'), 9);
    EXPECT_EQ(bytes->count("\r\n"), 9);
    // Equal counts of LF, CR LF and CR show that no bare CR or LF slips into the file.
    EXPECT_EQ(bytes->count('\r'), 9);
    EXPECT_TRUE(bytes->endsWith("\r\n"));
}

TEST(J80Cfg, FactoryRecordSwitches)
{
    const BuiltText b = MakeJ80Opt(FactoryRecord<EmuOpt88Rec>());
    // The factory record turns no switch on, so the result is ok with an empty switch text.
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.text, QString());
}

// Each case changes the full context or the record; the expected text is the
// full text with the listed pieces replaced, or nothing at all when refused.
TEST(J80Cfg, FileCases)
{
    using Edits = std::vector<std::pair<QString, QString>>;
    // A case with refused set expects failure and empty text, and its edits are ignored. Otherwise
    // the edits turn kFullText into the expected text. A file of only blanks counts as absent, as
    // the DISK case shows.
    struct Case {
        const char* name;
        std::function<void(J80CfgContext&, EmuOpt88Rec&)> set;
        Edits edits;
        bool refused = false;
    } cases[] = {
        {"every entry", [](J80CfgContext&, EmuOpt88Rec&) {}, {}},
        {"ROMs without an address",
         [](J80CfgContext& c, EmuOpt88Rec&) { c.romsAddress.clear(); },
         {{"PC88.ROM\t0x16000\r\n", "PC88.ROM\r\n"}}},
        {"no ROM4 file: no ROM4 entry, its address unused",
         [](J80CfgContext& c, EmuOpt88Rec&) { c.rom4File.clear(); },
         {{"\tROM4\tC:/EMU/J80/ROM4.ROM\t0x6000\r\n", ""}}},
        {"no DISK file: no DISK entry, its address unused",
         [](J80CfgContext& c, EmuOpt88Rec&) { c.diskFile = QStringLiteral("   "); },
         {{"\tDISK\tC:/EMU/J80/DISK.ROM\t0xC000\r\n", ""}}},
        {"no pen directory: the boot directory without a slash",
         [](J80CfgContext& c, EmuOpt88Rec&) { c.penDir.clear(); },
         {{"\t-PEN\tD:/PEN\r\n", "\t-PEN\tZ:/BOOT\r\n"}}},
        {"empty files of the entries that are always written",
         [](J80CfgContext& c, EmuOpt88Rec&) {
             // ROMs, FONT, -CRT and -KEY are written even with an empty path, leaving the field
             // empty. ROMs still keeps its address, giving TAB, ROMs, two TABs, then 0x16000.
             c.romsFile.clear();
             c.fontFile.clear();
             c.crtFile.clear();
             c.keyFile.clear();
         },
         {{"\tROMs\tC:/EMU/J80/PC88.ROM\t", "\tROMs\t\t"},
          {"\tFONT\tC:/EMU/J80/FONT.ROM\r\n", "\tFONT\t\r\n"},
          {"\t-CRT\tC:/EMU/J80/CRT.TXT\r\n", "\t-CRT\t\r\n"},
          {"\t-KEY\tC:/EMU/J80/KEY.TXT\r\n", "\t-KEY\t\r\n"}}},
        {"surrounding blanks are trimmed",
         [](J80CfgContext& c, EmuOpt88Rec&) {
             // After trimming, every value equals the full context's, so the case expects the full
             // text unchanged.
             c.romsFile = QStringLiteral("  ") + c.romsFile + QStringLiteral("  ");
             c.romsAddress = QStringLiteral(" 16000 ");
             c.penDir = QStringLiteral(" D:\\PEN ");
             c.bootDir = QStringLiteral(" Z:\\BOOT ");
         },
         {}},
        {"every backslash becomes a slash",
         [](J80CfgContext& c, EmuOpt88Rec&) {
             // The UNC path comes out as //SV/share/a b/PC88.ROM: only the backslashes change, and
             // the inner space is kept.
             c.romsFile = QStringLiteral("\\\\SV\\share\\a b\\PC88.ROM");
             c.bootDir = QStringLiteral("Z:\\T\\B");
         },
         {{"C:/EMU/J80/PC88.ROM", "//SV/share/a b/PC88.ROM"},
          {"Z:/BOOT/", "Z:/T/B/"},
          {"Z:/BOOT/", "Z:/T/B/"},
          {"Z:/BOOT/", "Z:/T/B/"}}},
        {"address copied as typed",
         [](J80CfgContext& c, EmuOpt88Rec&) { c.fontAddress = QStringLiteral("zz"); },
         {{"FONT.ROM\r\n", "FONT.ROM\t0xzz\r\n"}}},
        {"sound values",
         [](J80CfgContext&, EmuOpt88Rec& r) {
             // SOUND writes J80Int[0] and then J80Val[1]; -1 keeps its sign and 255 is written as
             // a plain number.
             r.J80Int[0] = -1;
             r.J80Val[1] = 255;
         },
         {{"\tSOUND\t100\t50", "\tSOUND\t-1\t255"}}},
        {"largest buffer",
         [](J80CfgContext&, EmuOpt88Rec& r) {
             // Both sound numbers are written as stored, here 32767 and 0.
             r.J80Int[0] = 32767;
             r.J80Val[1] = 0;
         },
         {{"\tSOUND\t100\t50", "\tSOUND\t32767\t0"}}},
        {"TAB in a path", [](J80CfgContext& c, EmuOpt88Rec&) { c.romsFile += u'\t'; }, {}, true},
        {"TAB in an optional path", [](J80CfgContext& c, EmuOpt88Rec&) { c.rom4File.insert(3, u'\t'); }, {}, true},
        {"CR in a path", [](J80CfgContext& c, EmuOpt88Rec&) { c.crtFile.insert(3, u'\r'); }, {}, true},
        {"LF in an address", [](J80CfgContext& c, EmuOpt88Rec&) { c.diskAddress = QStringLiteral("C0\n0"); }, {},
         true},
        {"TAB in the boot directory", [](J80CfgContext& c, EmuOpt88Rec&) { c.bootDir += QStringLiteral("\tX"); },
         {}, true},
        {"NUL in the pen directory", [](J80CfgContext& c, EmuOpt88Rec&) { c.penDir += QChar(0); }, {}, true},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts afresh from the full context and the factory record, so no case's
        // changes reach the next.
        J80CfgContext context = fullContext();
        EmuOpt88Rec r = FactoryRecord<EmuOpt88Rec>();
        c.set(context, r);
        const BuiltText b = MakeJ80Cfg(r, context);
        // A refusal must leave no partial text, and the case's edits are not consulted.
        if (c.refused) {
            EXPECT_FALSE(b.ok());
            EXPECT_TRUE(b.text.isEmpty());
            continue;
        }
        QString expected = kFullText;
        // Each edit replaces the first remaining occurrence, so repeated pairs walk down the text.
        // The three identical Z:/BOOT/ pairs rewrite -CMT, -D88 and -TMP in turn.
        for (const auto& [from, to] : c.edits) {
            const qsizetype at = expected.indexOf(from);
            // Stops the case when a from piece is missing, so a mistyped edit cannot leave the
            // expected text unchanged.
            ASSERT_GE(at, 0) << from.toStdString();
            expected.replace(at, from.size(), to);
        }
        EXPECT_TRUE(b.ok()) << b.error.toStdString();
        EXPECT_EQ(b.text, expected);
    }
}

TEST(J80Cfg, ContextFromConfiguration)
{
    // Starts from a zeroed configuration with blank text fields and gives each field a distinct
    // value, so a field read from the wrong place shows up.
    CfgRec cfg{};
    BlankTextFields(cfg);
    cfg.J80RomsFile.set(QStringLiteral("A:\\ROMS"));
    cfg.J80Rom4File.set(QStringLiteral("A:\\ROM4"));
    cfg.J80FontFile.set(QStringLiteral("A:\\FONT"));
    cfg.J80DiskFile.set(QStringLiteral("A:\\DISK"));
    cfg.J80CrtFile.set(QStringLiteral("A:\\CRT"));
    cfg.J80KeyFile.set(QStringLiteral("A:\\KEY"));
    cfg.J80PenDir.set(QStringLiteral("A:\\PEN"));
    cfg.J80RomsAddress.set(QStringLiteral("1"));
    cfg.J80Rom4Address.set(QStringLiteral("2"));
    cfg.J80FontAddress.set(QStringLiteral("3"));
    cfg.J80DiskAddress.set(QStringLiteral("4"));

    // The boot directory comes from the second argument rather than the configuration. The values
    // keep their backslashes; MakeJ80Cfg turns them into slashes only when it writes them.
    const J80CfgContext c = J80CfgContext::fromCfg(cfg, QStringLiteral("Z:\\BOOT"));
    const std::pair<QString, const char*> fields[] = {
        {c.romsFile, "A:\\ROMS"}, {c.rom4File, "A:\\ROM4"}, {c.fontFile, "A:\\FONT"}, {c.diskFile, "A:\\DISK"},
        {c.crtFile, "A:\\CRT"},   {c.keyFile, "A:\\KEY"},   {c.penDir, "A:\\PEN"},    {c.romsAddress, "1"},
        {c.rom4Address, "2"},     {c.fontAddress, "3"},     {c.diskAddress, "4"},     {c.bootDir, "Z:\\BOOT"},
    };
    for (const auto& [got, want] : fields)
        EXPECT_EQ(got, QString::fromLatin1(want));
}

TEST(J80Cfg, SwitchCases)
{
    // J80Val[0] of 0 gives -silent, 2 gives -light and any other value gives nothing. J80Val[2],
    // [5] and [6] give -nodisk, -dusty and -on. J80Val[3] adds col= with J80Val[4]. Each flag
    // counts only when its byte is exactly 1.
    struct Case {
        const char* name;
        std::function<void(EmuOpt88Rec&)> set;
        const char* text;
    } cases[] = {
        {"normal sound, all flags off", [](EmuOpt88Rec& r) { r.J80Val[0] = 1; }, ""},
        {"no sound", [](EmuOpt88Rec& r) { r.J80Val[0] = 0; }, "-silent"},
        {"light sound", [](EmuOpt88Rec& r) { r.J80Val[0] = 2; }, "-light"},
        {"sound mode past the three modes", [](EmuOpt88Rec& r) { r.J80Val[0] = 3; }, ""},
        {"sound mode 255", [](EmuOpt88Rec& r) { r.J80Val[0] = 255; }, ""},
        {"light, line limit and power on",
         [](EmuOpt88Rec& r) {
             // Switches come in a fixed order joined by single spaces: the sound switch, -nodisk,
             // col=, -dusty, then -on.
             r.J80Val[0] = 2;
             r.J80Val[3] = 1;
             r.J80Val[4] = 20;
             r.J80Val[6] = 1;
         },
         "-light col=20 -on"},
        {"line limit without its flag", [](EmuOpt88Rec& r) { r.J80Val[4] = 20; }, ""},
        {"every switch",
         [](EmuOpt88Rec& r) {
             r.J80Val[0] = 0;
             r.J80Val[2] = 1;
             r.J80Val[3] = 1;
             r.J80Val[4] = 255;
             r.J80Val[5] = 1;
             r.J80Val[6] = 1;
         },
         "-silent -nodisk col=255 -dusty -on"},
        {"flag bytes of 2 are off",
         [](EmuOpt88Rec& r) {
             // Only a byte of 1 turns a flag on. With J80Val[3] at 2, col=20 is left out even
             // though J80Val[4] holds 20.
             r.J80Val[2] = 2;
             r.J80Val[3] = 2;
             r.J80Val[4] = 20;
             r.J80Val[5] = 2;
             r.J80Val[6] = 255;
         },
         ""},
        {"bytes 7-9 and the other ints are not read",
         [](EmuOpt88Rec& r) {
             // Setting unread bytes to 1, the value that turns a flag on, shows they have no
             // effect on the text.
             r.J80Val[7] = r.J80Val[8] = r.J80Val[9] = 1;
             r.J80Int[1] = r.J80Int[2] = 1;
         },
         ""},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a zeroed record with blank text fields and sound mode 1, the mode
        // that writes no switch, so the baseline text is empty.
        EmuOpt88Rec r{};
        BlankTextFields(r);
        r.J80Val[0] = 1;
        c.set(r);
        const BuiltText b = MakeJ80Opt(r);
        // None of the byte combinations here makes the switch builder fail.
        EXPECT_TRUE(b.ok());
        EXPECT_EQ(b.text, QString::fromLatin1(c.text));
    }
}

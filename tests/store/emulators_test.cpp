/*
 * Pins the emulator table against kExpected, a hand-written copy of what each emulator number has
 * meant to the rest of the program. The table is reached through FindEmulator, Emulators and
 * EmulatorsOf, and through the name, directory, program and image-extension lookups. The first
 * test walks numbers -1 to 30: only listed numbers may resolve, and an unknown number falls back
 * to its digits as name, with no directory field, no program and no image extension. The other
 * tests cover the flags that swap directory or program, grouping by family, and the texts every
 * row must carry. All tests share the global Cfg, which the fixture resets after each one.
 */
#include "store/emulators.h"
#include "store/filekinds.h"
#include "store/variables.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// What the run, the main window and the option dialogs have always taken an
// emulator number to mean.
struct Expected {
    int16_t emuNo;
    HardWareKind family;
    const char* name;
    // A pointer to a CfgRec member, so the first test can check which field of the global Cfg the
    // lookup returns by comparing addresses.
    PathText CfgRec::*dir;
    const char* program;
    EmuKind kind;
    const char* images; // blank-separated
    bool takesFmPan;
    bool drivesRomeo;
    // Its save directory: Cfg field (null: none), run-time path, the flag its
    // check waits for, when it is checked, the check's messages.
    EmulatorSaveDir save = {};
};

using enum SaveDirCheckAt;

// Rows run in ascending number within each family. A row without a braced save part leaves save
// zeroed, which the checks read as having no save directory.
const Expected kExpected[] = {
    {1, HardWarePC88, "P88SR", &CfgRec::P88srDir, "P88SR.EXE", EmuKind::Dos, "D88 T88", true, false,
     {&CfgRec::P88SaveDir, &P88SavePath, &CfgRec::P88srUse, AfterImageDirs,
      u"P88SR Saveディレクトリが不正です。修正して下さい！"}},
    {2, HardWarePC88, "M88", &CfgRec::M88Dir, "M88.EXE", EmuKind::Windows, "D88 T88", true, true,
     {&CfgRec::M88SaveDir, &M88SavePath, &CfgRec::M88Use, AfterOwnSnapDir, u"M88 Saveディレクトリが不正です。修正して下さい！",
      u"M88SaveディレクトリとM88実行ディレクトリが同一です。修正して下さい！"}},
    {3, HardWarePC88, "PC88Win", &CfgRec::PC88WinDir, "PC88WIN.EXE", EmuKind::Windows, "D88", true, false},
    {4, HardWarePC88, "X88000", &CfgRec::X88kDir, "X88000.EXE", EmuKind::Windows, "D88 T88 CMT N80", false, false},
    {5, HardWarePC88, "QUASI88", &CfgRec::QUASI88Dir, "QUASI88.EXE", EmuKind::Windows, "D88", true, false,
     {&CfgRec::QUASI88SaveDir, &QUASI88SavePath, &CfgRec::QUASI88Use, AfterSnapDirs,
      u"QUASI88 Saveディレクトリが不正です。修正して下さい！"}},
    {6, HardWarePC88, "j80", &CfgRec::J80Dir, "j80.jar", EmuKind::Java, "D88 T88 CMT", false, false},
    {11, HardWareFM7, "XM7 for DOS", &CfgRec::Xm7DosDir, "XM7.EXE", EmuKind::Dos, "D77 2D T77", false, false,
     {&CfgRec::Xm7DosSaveDir, &Xm7DosSavePath, &CfgRec::Xm7DosUse, AfterSnapDirs,
      u"XM7dos Saveディレクトリが不正です。修正して下さい！"}},
    {12, HardWareFM7, "XM7 for Win32", &CfgRec::Xm7WinDir, "XM7.EXE", EmuKind::Windows, "D77 2D T77 VFD", false, true,
     {&CfgRec::Xm7WinSaveDir, &Xm7WinSavePath, &CfgRec::Xm7WinUse, AfterSnapDirs,
      u"XM7Win Saveディレクトリが不正です。修正して下さい！"}},
    {13, HardWareFM7, "EM7", &CfgRec::Em7WinDir, "EM7.EXE", EmuKind::Windows, "VFD VTP", false, false},
    {21, HardWareX1, "X1R", &CfgRec::X1rDir, "X1R.COM", EmuKind::Dos, "D88 2D TAP", false, false},
    {22, HardWareX1, "X millennium", &CfgRec::XmilDir, "Xmillennium.exe", EmuKind::Windows, "D88 2D TAP", false, true,
     {&CfgRec::XmilSaveDir, &XmilSavePath, &CfgRec::XmilUse, AfterSnapDirs,
      u"Xmillenium Saveディレクトリが不正です。修正して下さい！"}},
    {23, HardWareX1, "X1EMU", &CfgRec::X1emuDir, "X1EMU.EXE", EmuKind::Dos, "D88 2D TAP", false, false},
    {24, HardWareX1, "WinX1", &CfgRec::WinX1Dir, "winx1.exe", EmuKind::Windows, "D88 2D", false, true,
     {&CfgRec::WinX1SaveDir, &WinX1SavePath, &CfgRec::WinX1IkaUse, AfterSnapDirs,
      u"WinX1Ika Saveディレクトリが不正です。修正して下さい！"}},
};

// A message as text; "(none)" for none.
std::string text(const char16_t* message)
{
    // Both sides become std::string, so EXPECT_EQ compares the contents of the messages rather
    // than two pointers, and prints readable text when they differ.
    return message ? QString::fromUtf16(message).toStdString() : std::string("(none)");
}

// Linear search that returns null for a number without a row, such as 7 or 20. The first test
// takes null to mean FindEmulator must also find nothing.
const Expected* expectedFor(int emuNo)
{
    for (const Expected& e : kExpected)
        if (e.emuNo == emuNo)
            return &e;
    return nullptr;
}

// Every extension any emulator takes, and some none does.
const QStringList kAllExts = {QStringLiteral("D88"), QStringLiteral("T88"), QStringLiteral("CMT"),
                              QStringLiteral("N80"), QStringLiteral("D77"), QStringLiteral("2D"),
                              QStringLiteral("T77"), QStringLiteral("VFD"), QStringLiteral("VTP"),
                              QStringLiteral("TAP"), QStringLiteral("LZH"), QStringLiteral("")};

class EmulatorTable : public ::testing::Test {
protected:
    // Cfg is global, so a set ika flag would leak into later tests and change what
    // EmulatorProgramName(24) returns.
    void TearDown() override { Cfg.WinX1IkaUse = 0; }
};

} // namespace

TEST_F(EmulatorTable, EveryNumberMeansWhatItAlwaysMeant)
{
    // The program-name check below assumes the default build of emulator 24.
    Cfg.WinX1IkaUse = 0;
    // The range -1 to 30 covers the space below the first number, the gaps 7 to 10 and 14 to 20
    // between families, and 25 to 30 after the last.
    for (int no = -1; no <= 30; ++no) {
        SCOPED_TRACE(no);
        const Emulator* row = FindEmulator(no);
        const Expected* want = expectedFor(no);
        // Existence must agree before any field is compared. ASSERT ends the whole test on a
        // mismatch because the checks below dereference both pointers.
        ASSERT_EQ(row != nullptr, want != nullptr);
        if (!want) {
            // An unknown number is shown as its digits: EmulatorName(7) must be "7".
            EXPECT_EQ(EmulatorName(no), QString::number(no));
            EXPECT_EQ(EmulatorDirField(no, 0), nullptr);
            EXPECT_EQ(EmulatorProgramName(no), QString());
            for (const QString& ext : kAllExts)
                EXPECT_FALSE(IsEmuImageExt(int16_t(no), ext)) << ext.toStdString();
            continue;
        }
        EXPECT_EQ(row->emuNo, no);
        EXPECT_EQ(row->family, want->family);
        EXPECT_EQ(EmulatorName(no), QString::fromLatin1(want->name));
        // Compared by address, so the lookup must return the field inside the global Cfg. Argument
        // 0 asks for the directory used when the tune flag is off.
        EXPECT_EQ(EmulatorDirField(no, 0), &(Cfg.*want->dir));
        EXPECT_EQ(EmulatorProgramName(no), QString::fromLatin1(want->program));
        EXPECT_EQ(row->kind, want->kind);
        EXPECT_EQ(row->takesFmPan, want->takesFmPan);
        EXPECT_EQ(row->drivesRomeo, want->drivesRomeo);
        EXPECT_EQ(row->save.field, want->save.field);
        EXPECT_EQ(row->save.path, want->save.path);
        EXPECT_EQ(row->save.checkedWhile, want->save.checkedWhile);
        EXPECT_EQ(row->save.at, want->save.at);
        // Null on both sides compares equal as "(none)"; a null on only one side shows up as a
        // text mismatch.
        EXPECT_EQ(text(row->save.fault), text(want->save.fault));
        EXPECT_EQ(text(row->save.sameAsProgramDir), text(want->save.sameAsProgramDir));
        // For example, "D88 T88 CMT" becomes the list D88, T88, CMT.
        const QStringList images = QString::fromLatin1(want->images).split(u' ');
        for (const QString& ext : kAllExts) {
            EXPECT_EQ(IsEmuImageExt(int16_t(no), ext), images.contains(ext)) << ext.toStdString();
            // The lower-case query must give the same answer, so matching ignores case. LZH and
            // the empty string are in no images list, so every emulator must refuse them.
            EXPECT_EQ(IsEmuImageExt(int16_t(no), ext.toLower()), images.contains(ext)) << ext.toStdString();
        }
    }
}

TEST_F(EmulatorTable, BuildsThatChooseAnotherDirectoryOrProgram)
{
    // Only X millennium has a T-Tune directory; the tune flag moves no other.
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.emuNo);
        // Argument 1 asks for the directory used with the tune flag set. Every row except EmuXmil
        // must still give its usual field.
        const PathText* tuned = EmulatorDirField(e.emuNo, 1);
        EXPECT_EQ(tuned, e.emuNo == EmuXmil ? &Cfg.XmilTDir : &(Cfg.*e.dir));
    }
    // Only WinX1 has an ika build.
    Cfg.WinX1IkaUse = 1;
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.emuNo);
        EXPECT_EQ(EmulatorProgramName(e.emuNo),
                  e.emuNo == EmuWinX1 ? QStringLiteral("WinX1_ika.exe") : QString::fromLatin1(e.program));
    }
}

TEST_F(EmulatorTable, FamiliesHoldTheirEmulatorsInOrder)
{
    // Families 0, 1 and 2 must list their emulator numbers in ascending order. The out-of-range
    // families -1 and 3 must give empty lists.
    const std::vector<std::vector<int>> want = {{1, 2, 3, 4, 5, 6}, {11, 12, 13}, {21, 22, 23, 24}};
    for (int family = -1; family <= 3; ++family) {
        SCOPED_TRACE(family);
        std::vector<int> got;
        for (const Emulator& e : EmulatorsOf(family)) {
            EXPECT_EQ(e.family, family);
            got.push_back(e.emuNo);
        }
        EXPECT_EQ(got, family >= 0 && family <= 2 ? want[size_t(family)] : std::vector<int>{});
    }
    // The full table must have exactly as many rows as kExpected, 13.
    EXPECT_EQ(Emulators().size(), std::size(kExpected));
}

// Every row, also one added later, names its emulator where a user reads
// it: the directory check's message and the file dialog's entry of its
// program; and it names its program, directory field and use flag.
TEST_F(EmulatorTable, EveryRowSaysWhichEmulatorItIs)
{
    // This loop walks the real table rather than kExpected, so a newly added row is checked even
    // before kExpected lists it.
    for (const Emulator& e : Emulators()) {
        SCOPED_TRACE(e.emuNo);
        ASSERT_TRUE(e.name && *e.name);
        const QString name = QString::fromLatin1(e.name);
        EXPECT_TRUE(e.program && *e.program) << "the row of " << e.name << " names no program";
        EXPECT_TRUE(e.dir && e.use) << "the row of " << e.name << " has no directory field or use flag";
        // The name is searched case-insensitively inside the UTF-16 message.
        EXPECT_TRUE(e.dirFault && QString::fromUtf16(e.dirFault).contains(name, Qt::CaseInsensitive))
            << "the directory check's message of " << e.name << " does not name it";
        EXPECT_TRUE(e.programEntry && QString::fromUtf16(e.programEntry).contains(QLatin1String(e.program), Qt::CaseInsensitive))
            << "the file dialog's entry of " << e.name << " does not name its program";
        // Only a row that has a save field must also give its run-time path and its flag, and its
        // message must contain the word Save.
        if (e.save.field) {
            EXPECT_TRUE(e.save.path && e.save.checkedWhile) << "the save directory of " << e.name;
            EXPECT_TRUE(e.save.fault && QString::fromUtf16(e.save.fault).contains(u"Save"))
                << "the save directory check's message of " << e.name;
        }
    }
}

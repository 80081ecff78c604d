/*
 * Covers FileDlgFilters, which turns a file kind into the description and pattern pairs the picker
 * shows, and OpenFileDlg, which shows the picker and reduces the chosen path according to a mode.
 * Image, screenshot and manual kinds take ExtTable rows in the order stored in Cfg.filterOrder.
 * The archive kind adds the combined text of the family in CurHardWare. Program and special kinds
 * give one fixed entry and unknown kinds give none. Each test starts from InitCfg and InitTable on
 * the StoreEnv fixture, whose scripted ui answers picker calls from pickResults and records each
 * call in picks.
 */
#include "store/filedlg.h"

#include "store/cfg.h"
#include "store/filekinds.h"
#include "store/variables.h"
#include "support/store_env.h"

namespace {

using plat::FileFilter;

QString u(const char* s) { return QString::fromUtf8(s); }

FileFilter ext(const char* e)
{
    // The entry produced by one extension row. ext("D88") gives the description "D88", then the
    // literal file text, then "(*.D88)", with the pattern "*.D88".
    return {u(e) + u("ﾌｧｲﾙ (*.") + u(e) + u(")"), u("*.") + u(e)};
}

// The filter text of a combined row serves as both description and pattern.
FileFilter text(const char* f) { return {u(f), u(f)}; }

class FileDlgTest : public StoreEnv {
protected:
    void SetUp() override
    {
        StoreEnv::SetUp();
        // The tests rely on InitCfg giving the factory filter orders and on InitTable filling
        // ExtTable. Both run after the base setup.
        InitCfg();
        InitTable();
    }
};

TEST_F(FileDlgTest, FactoryOrderListsEachKindsRows)
{
    struct Case {
        int kind;
        std::vector<FileFilter> want;
    };
    const Case cases[] = {
        {FileKindPC88,
         {ext("D88"), ext("T88"), ext("CMT"), ext("N80"), text("*.LZH;*.ZIP;*.CAB;*.D88;*.T88;*.CMT;*.N80")}},
        {FileKindFM7,
         {ext("D77"), ext("VFD"), ext("2D"), ext("T77"), ext("VTP"),
          text("*.LZH;*.ZIP;*.CAB;*.D77;*.VFD;*.2D;*.T77;*.VTP")}},
        // The factory order names row 5 too, which is empty for the X1: the list ends there.
        {FileKindX1, {ext("D88"), ext("2D"), ext("TAP"), text("*.LZH;*.ZIP;*.CAB;*.D88;*.2D;*.TAP")}},
        {FileKindScr, {ext("PNG"), ext("JPG"), ext("BMP"), text("*.PNG;*.JPG;*.BMP")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileDlgFilters(uint8_t(c.kind)), c.want) << "kind " << c.kind;

    const auto manuals = FileDlgFilters(FileKindMan);
    // The manual kind has 11 extension rows and its combined text in row 12, all listed in the
    // factory order.
    ASSERT_EQ(manuals.size(), 12u);
    // Index 2 is row 3 of the manual column.
    EXPECT_EQ(manuals[2], (FileFilter{u("HTMLﾌｧｲﾙ (*.HTML)"), u("*.HTML")}));
    EXPECT_EQ(manuals[11].pattern, u("*.TXT;*.PDF;*.HTML;*.HTM;*.MHT;*.CHM;*.DOC;*.XLS;*.PNG;*.JPG;*.BMP"));
}

TEST_F(FileDlgTest, ArchivesAreOfferedWithTheShownFamilysImages)
{
    const std::vector<FileFilter> archives = {ext("LZH"), ext("ZIP"), ext("CAB")};
    struct Case {
        u8 hardWare;
        const char* combined; // nullptr: no combined entry
    } cases[] = {
        {HardWarePC88, "*.LZH;*.ZIP;*.CAB;*.D88;*.T88;*.CMT;*.N80"},
        {HardWareFM7, "*.LZH;*.ZIP;*.CAB;*.D77;*.VFD;*.2D;*.T77;*.VTP"},
        {HardWareX1, "*.LZH;*.ZIP;*.CAB;*.D88;*.2D;*.TAP"},
        {3, nullptr},
    };
    for (const auto& c : cases) {
        // FileKindArc reads the global CurHardWare. Family 3 has no images, so only the three
        // archive entries remain.
        CurHardWare = c.hardWare;
        auto want = archives;
        if (c.combined)
            want.push_back(text(c.combined));
        EXPECT_EQ(FileDlgFilters(FileKindArc), want) << "family " << int(c.hardWare);
    }
}

TEST_F(FileDlgTest, UserOrderDecidesWhatIsListedAndWhere)
{
    struct Case {
        const char* name;
        std::vector<u8> order; // kind 0's order; the remaining slots are 0
        std::vector<FileFilter> want;
    };
    // For {2, 21, 1}: row 2 (T88) is listed, then 21 is past the last row and stops the list
    // before row 1. For {4, 6, 1}: row 6 of this kind is empty because the combined text sits in
    // row 5, so the list ends after N80. A 0 in the first slot gives an empty list.
    const Case cases[] = {
        {"reordered", {2, 1, 3}, {ext("T88"), ext("D88"), ext("CMT")}},
        {"filter text first", {5, 2}, {text("*.LZH;*.ZIP;*.CAB;*.D88;*.T88;*.CMT;*.N80"), ext("T88")}},
        {"first slot 0", {0, 1, 2}, {}},
        {"row past 20 ends", {2, 21, 1}, {ext("T88")}},
        {"empty row ends", {4, 6, 1}, {ext("N80")}},
    };
    for (const Case& c : cases) {
        // All 20 slots are cleared first so slots left from an earlier case cannot extend the next
        // one.
        for (int s = 0; s < 20; ++s)
            Cfg.filterOrder(0, s) = 0;
        for (size_t s = 0; s < c.order.size(); ++s)
            Cfg.filterOrder(0, int(s)) = c.order[s];
        EXPECT_EQ(FileDlgFilters(FileKindPC88), c.want) << c.name;
    }
}

TEST_F(FileDlgTest, AllTwentySlotsAreRead)
{
    // A kind may list a row in every slot; the last one still counts.
    for (int s = 0; s < 20; ++s)
        Cfg.filterOrder(FileKindMan, s) = u8(s < 19 ? 1 : 9);
    const auto list = FileDlgFilters(FileKindMan);
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list[0], ext("TXT"));
    EXPECT_EQ(list[19], ext("PNG"));
}

TEST_F(FileDlgTest, ProgramsAndSpecialFilesHaveOneFixedEntry)
{
    struct Case {
        int kind;
        const char* description;
        const char* pattern;
    } cases[] = {
        {101, "P88SR (P88SR.EXE)", "P88SR.EXE"},
        {102, "M88 (M88.EXE)", "M88.EXE"},
        {103, "PC88WIN (PC88WIN.EXE)", "PC88WIN.EXE"},
        {104, "X88000 (X88000.EXE)", "X88000.EXE"},
        {105, "QUASI88 (QUASI88.EXE)", "QUASI88.EXE"},
        {106, "j80 (j80.jar)", "j80.jar"},
        {111, "XM7 for DOS (XM7.EXE)", "XM7.EXE"},
        {112, "XM7 for Win32 (XM7.EXE)", "XM7.EXE"},
        {113, "EM7 for Win32 (EM7.EXE)", "EM7.EXE"},
        {121, "X1R (X1R.COM)", "X1R.COM"},
        {122, "X millennium and T-Tune/ika-Tune(Xmillennium.exe)", "Xmillennium.exe"},
        {123, "X1EMU (X1EMU.EXE)", "X1EMU.EXE"},
        {124, "WinX1 (winx1.exe)", "winx1.exe"},
        {DlgFmPan, "PAN Set for PC8801 (FMPAN.D88)", "FMPAN.D88"},
        {DlgJavaVM, "Sun JavaVM (java.exe,javaw.exe)", "java.exe;javaw.exe"},
        {DlgJ80Rom, "j80 ROM File (*.ROM)", "*.ROM"},
        {DlgJ80Font, "j80 FONT File (*.FON)", "*.FON"},
        {DlgJ80File, "j80 CRT/KEY/PEN File (*.*)", "*.*"},
    };
    // Program kinds are 100 plus the emulator number, for example 112 for emulator 12. Each
    // special Dlg kind has its own fixed entry.
    for (const Case& c : cases)
        EXPECT_EQ(FileDlgFilters(uint8_t(c.kind)), (std::vector<FileFilter>{{u(c.description), u(c.pattern)}}))
            << "kind " << c.kind;

    // Numbers beside the used ones, such as 100, 107, 114 and 125, and higher ones up to 255, must
    // give an empty list.
    for (int kind : {6, 7, 100, 107, 110, 114, 120, 125, 150, 199, 200, 206, 255})
        EXPECT_TRUE(FileDlgFilters(uint8_t(kind)).empty()) << "kind " << kind;
}

TEST_F(FileDlgTest, ResultByMode)
{
    struct Case {
        const char* name;
        std::optional<const char*> picked; // nullopt: cancelled
        u8 mode;
        const char* want;
    } cases[] = {
        {"full path", "Z:\\GAMES\\X.D88", DlgFullPath, "Z:\\GAMES\\X.D88"},
        {"directory", "Z:\\GAMES\\SUB\\X.D88", DlgDirOnly, "Z:\\GAMES\\SUB"},
        {"directory of a drive root file", "C:\\X.D88", DlgDirOnly, "C:"},
        {"file name", "Z:\\GAMES\\表示.D88", DlgFileName, "表示.D88"},
        {"unknown mode", "Z:\\GAMES\\X.D88", 3, ""},
        {"cancel full path", std::nullopt, DlgFullPath, ""},
        {"cancel directory", std::nullopt, DlgDirOnly, ""},
        {"cancel file name", std::nullopt, DlgFileName, ""},
    };
    for (const Case& c : cases) {
        ui.pickResults.clear();
        // Each case queues exactly one picker answer, with nullopt acting as a cancel.
        ui.pickResults.push_back(c.picked ? std::optional<QString>(u(*c.picked)) : std::nullopt);
        // A cancel and the unknown mode 3 both give an empty string. DlgDirOnly cuts at the last
        // backslash, so "C:\X.D88" gives "C:" with no trailing separator.
        EXPECT_EQ(OpenFileDlg(nullptr, FileKindPC88, c.mode, QString()), u(c.want)) << c.name;
    }
    // Expected to stay 0 while every picker call has an answer queued.
    EXPECT_EQ(ui.unscripted, 0);
}

TEST_F(FileDlgTest, PickerGetsTitleFiltersAndInitialDirectory)
{
    CurHardWare = HardWareFM7;
    ui.pickResults.push_back(std::nullopt);
    // With the FM7 family current, the archive kind gives three archive entries plus the FM7
    // combined text, four in all.
    OpenFileDlg(nullptr, FileKindArc, DlgFullPath, u("Z:\\ARCHIVES\\FM7"));
    ui.pickResults.push_back(std::nullopt);
    OpenFileDlg(nullptr, DlgJ80Rom, DlgFileName, QString());

    ASSERT_EQ(ui.picks.size(), 2u);
    EXPECT_EQ(ui.picks[0].title, u("ファイルを選択して下さい。"));
    EXPECT_EQ(ui.picks[0].initialDir, u("Z:\\ARCHIVES\\FM7"));
    ASSERT_EQ(ui.picks[0].filters.size(), 4u);
    EXPECT_EQ(ui.picks[0].filters[0], ext("LZH"));
    EXPECT_EQ(ui.picks[0].filters[3].pattern, u("*.LZH;*.ZIP;*.CAB;*.D77;*.VFD;*.2D;*.T77;*.VTP"));
    EXPECT_EQ(ui.picks[1].initialDir, QString());
    EXPECT_EQ(ui.picks[1].filters, (std::vector<FileFilter>{{u("j80 ROM File (*.ROM)"), u("*.ROM")}}));
}

} // namespace

/*
 * Tests IsSafePath and CheckDirectories against a scratch disk whose paths are handed out in
 * Windows form by Disk. IsSafePath is driven by case tables that first create the files and
 * directories they name. Each CheckDirectories case pairs a name with a setup function that edits
 * the global Cfg, builds what it needs on disk and returns the one message box expected, or none.
 * expectOutcome then recomputes the paths with SetDirectories, runs CheckDirectories and compares
 * the recorded boxes. Further tests fix faults one at a time to pin the reporting order, and
 * cross-check the kSaveDirs table against the store's emulator rows.
 */
#include "store/dirs.h"

#include "store/cfg.h"
#include "store/emulators.h"
#include "store/filekinds.h"
#include "store/variables.h"
#include "support/store_env.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Scratch paths in Windows form, created on request.
struct Disk {
    // A reference into the fixture's scratch directory, so a Disk must not outlive the fixture
    // that owns it.
    const ScratchDir& s;
    // Creates the directory under the scratch root before returning its Windows path, so PathDir
    // and PathExists checks see it.
    QString dir(const QString& rel) const
    {
        s.mkdir(rel);
        return s.win(rel);
    }
    // Writes a one-byte file, so the path names a real regular file.
    QString file(const QString& rel) const
    {
        s.write(rel, "x");
        return s.win(rel);
    }
    // Creates nothing; the path exists only if an earlier call made it.
    QString none(const QString& rel) const { return s.win(rel); }
};

// Flips the case of every letter and leaves other characters alone, e.g. "M88.EXE" becomes
// "m88.exe"; used to show that name matching ignores case.
QString swapCase(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return out;
}

class DirsFixture : public StoreEnv {
protected:
    // The base SetUp runs first because it supplies tmp, which TmpBootDir is built from; every
    // IsSafePath case involving TmpBootDir depends on this assignment.
    void SetUp() override
    {
        StoreEnv::SetUp();
        InitTable();
        TmpBootDir = tmp + QStringLiteral("\\TESSBOOT");
    }
    // Constructed after the base class, so the scratch member it refers to already exists.
    Disk disk{scratch};
};

// --- IsSafePath ------------------------------------------------------------

using DirsIsSafePath = DirsFixture;

// Protected locations (TMP, TEMP, the Windows and system directories) are refused whether named
// exactly, below, in another case, through ".." segments, or by a sibling that shares their
// leading characters; TmpBootDir itself is allowed but not anything inside it.
TEST_F(DirsIsSafePath, LocationRules)
{
    // These files exist so that the PathFile and PathExists cases fail for their location rather
    // than for being missing.
    disk.file("tmp/f.txt");
    disk.file("temp/f.txt");
    disk.file("windows/f.txt");
    disk.file("system/f.txt");
    disk.file("tmp/TESSBOOT/f.txt");
    disk.dir("tmpORARY/x");
    disk.dir("windowsX");
    struct Case {
        const char* what;
        QString path;
        uint8_t kind;
        uint8_t unc;
        bool safe;
    };
    // Fields are: label, path, kind of check, whether UNC paths are allowed, expected result. UNC
    // paths pass only with the flag set, and even then the Windows directory is refused.
    const Case cases[] = {
        {"empty", "", PathAny, 1, false},
        {"blanks only", "    ", PathAny, 1, false},
        {"the program directory", app, PathDir, 0, true},
        {"TMP itself", tmp, PathDir, 0, false},
        {"TMP in lower case", tmp.toLower(), PathAny, 0, false},
        {"file under TMP", tmp + "\\f.txt", PathFile, 0, false},
        {"sibling whose name begins with TMP", tmp + "ORARY\\x", PathAny, 0, false},
        {"TEMP itself", temp, PathDir, 0, false},
        {"file under TEMP", temp + "\\f.txt", PathFile, 0, false},
        {"Windows dir itself", windows, PathDir, 0, false},
        {"file under the Windows dir", windows + "\\f.txt", PathExists, 0, false},
        {"sibling whose name begins with the Windows dir", windows + "X", PathDir, 0, false},
        {"system dir itself", system, PathDir, 0, false},
        {"file under the system dir, upper case", (system + "\\f.txt").toUpper(), PathAny, 0, false},
        {"protected dir with UNC allowed", windows, PathAny, 1, false},
        {"TmpBootDir exactly", TmpBootDir, PathDir, 0, true},
        {"TmpBootDir in lower case", TmpBootDir.toLower(), PathAny, 0, true},
        {"TmpBootDir in upper case", TmpBootDir.toUpper(), PathAny, 0, true},
        {"file inside TmpBootDir", TmpBootDir + "\\f.txt", PathFile, 0, false},
        {"dots resolving into the Windows dir", app + "\\..\\windows\\x", PathAny, 0, false},
        {"dots resolving out of TMP", tmp + "\\..\\app", PathDir, 0, true},
        {"dots above the drive root", "Z:\\..\\x", PathAny, 0, false},
        {"many dots above the drive root", app + QString("\\..").repeated(40) + "\\x", PathAny, 0, false},
        {"UNC path without UNC allowed", "\\\\server\\share\\x", PathAny, 0, false},
        {"UNC path with UNC allowed", "\\\\server\\share\\x", PathAny, 1, true},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case and its path, since one test covers every row.
        SCOPED_TRACE(std::string(c.what) + ": " + c.path.toStdString());
        EXPECT_EQ(IsSafePath(c.path, c.kind, c.unc), c.safe);
    }
}

// PathAny accepts a missing path, PathExists needs a file or a directory, PathFile needs a file,
// and PathDir also accepts a file, as the fourth row shows.
TEST_F(DirsIsSafePath, KindTests)
{
    // All three live under app, which IsSafePath accepts, so only the kind of check decides each
    // result.
    const QString file = disk.file("app/f.txt");
    const QString dir = disk.dir("app/sub");
    const QString missing = disk.none("app/none");
    struct Case {
        const char* what;
        QString path;
        uint8_t kind;
        bool safe;
    };
    // The other-case row drops the first two characters, swaps the case of the rest and puts "Z:"
    // back, so only the part after the drive changes; this relies on scratch paths being on drive
    // Z:.
    const Case cases[] = {
        {"file, any", file, PathAny, true},
        {"file, exists", file, PathExists, true},
        {"file, file", file, PathFile, true},
        {"file, directory lookup finds a file too", file, PathDir, true},
        {"file in other letter case, file", swapCase(file.mid(2)).prepend("Z:"), PathFile, true},
        {"directory, any", dir, PathAny, true},
        {"directory, exists", dir, PathExists, true},
        {"directory, file", dir, PathFile, false},
        {"directory, directory", dir, PathDir, true},
        {"missing, any", missing, PathAny, true},
        {"missing, exists", missing, PathExists, false},
        {"missing, file", missing, PathFile, false},
        {"missing, directory", missing, PathDir, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsSafePath(c.path, c.kind, 0), c.safe);
    }
}

// --- CheckDirectories --------------------------------------------------------

const QString kImageTitle = QStringLiteral("ｲﾒｰｼﾞﾌｧｲﾙﾃﾞｨﾚｸﾄﾘが不正");
const QString kImageText = QStringLiteral("用のｲﾒｰｼﾞﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘが不正です");
const QString kSnapTitle = QStringLiteral("ScreenShotﾃﾞｨﾚｸﾄﾘが不正");
const QString kSnapText = QStringLiteral("用のScreenShot&生成ﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘが不正です");
const QString kPatTitle = QStringLiteral("PAT用ﾃﾞｨﾚｸﾄﾘが不正");
const QString kPatText = QStringLiteral("用のPATﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘが不正です");
const QString kManTitle = QStringLiteral("MANUAL用ﾃﾞｨﾚｸﾄﾘが不正");
const QString kManText = QStringLiteral("用のﾏﾆｭｱﾙﾌｧｲﾙ格納ﾃﾞｨﾚｸﾄﾘが不正です");
const QString kM88Same = QStringLiteral("M88SaveディレクトリとM88実行ディレクトリが同一です。修正して下さい！");
const QString kM88Save = QStringLiteral("M88 Saveディレクトリが不正です。修正して下さい！");
const QString kP88Save = QStringLiteral("P88SR Saveディレクトリが不正です。修正して下さい！");
const QString kFmPan = QStringLiteral("FMPAN.D88ﾌｧｲﾙが不正です！");
const QString kXmilSame = QStringLiteral("X millennium本体とT-Tune/Ika-Tuneは別ディレクトリに指定してください！");
const QString kXmilT = QStringLiteral("X millennium T-Tune/Ika-Tune用ﾃﾞｨﾚｸﾄﾘが不正です！");

// What CheckDirectories must show; no title means it must pass silently.
struct Expect {
    QString title;
    QString text;
};

Expect passes() { return {}; }
// Faults that do not name a machine use the title "TESSARO" and the bare text.
Expect plain(const QString& text) { return {QStringLiteral("TESSARO"), text}; }
// Builds the text as hardware name + what + blank line + directory + blank line + closing line,
// e.g. "PC88" + kImageText + "\r\n\r\n" + dir + "\r\n\r\n" + the closing line.
Expect machine(const QString& title, const char* hw, const QString& what, const QString& dir)
{
    return {title, QString::fromLatin1(hw) + what + "\r\n\r\n" + dir + "\r\n\r\n" + "正しいﾃﾞｨﾚｸﾄﾘを設定し直してください"};
}

// setup runs inside the test body after the fixture's SetUp, so it edits a freshly set-up Cfg and
// scratch disk.
struct CheckCase {
    std::string name;
    std::function<Expect(const Disk&)> setup;
};

// Lets gtest print a parameter by its name instead of dumping the bytes of the std::function.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Member pointers to an emulator's on flag and program directory in CfgRec, plus the program file
// expected there and the message when it is not found.
struct Emulator {
    const char* name;
    u8 CfgRec::*use;
    PathText CfgRec::*dir;
    const char* program;
    const char* message;
};

// Later cases index this array directly ([0] P88SR, [1] M88, [5] J80, [6] XM7Dos, [10] Xmil), so
// reordering it changes what those cases expect.
const Emulator kEmulators[] = {
    {"P88SR", &CfgRec::P88srUse, &CfgRec::P88srDir, "P88SR.EXE", "P88SRの実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {"M88", &CfgRec::M88Use, &CfgRec::M88Dir, "M88.EXE", "M88の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {"PC88Win", &CfgRec::PC88WinUse, &CfgRec::PC88WinDir, "PC88WIN.EXE", "PC88Winの実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {"X88000", &CfgRec::X88kUse, &CfgRec::X88kDir, "X88000.EXE", "X88000の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {"QUASI88", &CfgRec::QUASI88Use, &CfgRec::QUASI88Dir, "QUASI88.EXE",
     "QUASI88の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {"J80", &CfgRec::J80Use, &CfgRec::J80Dir, "j80.jar", "j80の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {"XM7Dos", &CfgRec::Xm7DosUse, &CfgRec::Xm7DosDir, "XM7.EXE", "XM7 for Dosの実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {"XM7Win", &CfgRec::Xm7WinUse, &CfgRec::Xm7WinDir, "XM7.EXE",
     "XM7 for Win32(V3.0)の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {"EM7Win", &CfgRec::Em7WinUse, &CfgRec::Em7WinDir, "EM7.EXE", "EM7 for Win32の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {"X1R", &CfgRec::X1rUse, &CfgRec::X1rDir, "X1R.COM", "X1EMU RealMode(X1R.COM)の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {"Xmil", &CfgRec::XmilUse, &CfgRec::XmilDir, "Xmillennium.exe", "X millennium の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {"X1EMU", &CfgRec::X1emuUse, &CfgRec::X1emuDir, "X1EMU.EXE", "X1EMU の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
    {"WinX1", &CfgRec::WinX1Use, &CfgRec::WinX1Dir, "winx1.exe", "WinX1 の実行ファイルﾃﾞｨﾚｸﾄﾘが不正です！"},
};

// A missing or unusable emulator program is reported in the plain TESSARO box.
Expect exeFault(const Emulator& e) { return plain(QString::fromUtf8(e.message)); }

struct J80File {
    const char* name;
    PathText CfgRec::*field;
    const char* message;
};

// Index 0 (Roms) and 3 (Key) are used by name-specific cases below.
const J80File kJ80Files[] = {
    {"Roms", &CfgRec::J80RomsFile, "j80のROMsファイルが不正です！"},
    {"Font", &CfgRec::J80FontFile, "j80のFONTファイルが不正です！"},
    {"Crt", &CfgRec::J80CrtFile, "j80のCRTファイルが不正です！"},
    {"Key", &CfgRec::J80KeyFile, "j80のKEYファイルが不正です！"},
};

// j80 switched on with its program and every file it needs in place.
void completeJ80(const Disk& d)
{
    // Program and all four files are put in place so that only the setting a case breaks
    // afterwards can fault, e.g. Roms becomes "j80/files/Roms.bin".
    Cfg.J80Use = 1;
    d.file("j80/j80.jar");
    Cfg.J80Dir.set(d.dir("j80"));
    for (const J80File& f : kJ80Files)
        (Cfg.*f.field).set(d.file(QStringLiteral("j80/files/") + f.name + ".bin"));
}

// X millennium switched on with its program in place.
void completeXmil(const Disk& d)
{
    // Switches the emulator on with its program present, so T-Tune cases get past the program
    // check.
    Cfg.XmilUse = 1;
    d.file("xmil/Xmillennium.exe");
    Cfg.XmilDir.set(d.dir("xmil"));
}

// Every emulator's save directory, in the order they are checked: the flag
// that has it checked, and the message when it is not usable.
struct SaveDir {
    const char* name;
    int16_t emuNo;
    u8 CfgRec::*use;
    PathText CfgRec::*dir;
    const char* message;
};

// The emuNo values must match the store rows (checked by a test below), and the order must be the
// order of checking, which TheEarlierRowsMessageComesFirst relies on.
const SaveDir kSaveDirs[] = {
    {"P88SR", 1, &CfgRec::P88srUse, &CfgRec::P88SaveDir, "P88SR Saveディレクトリが不正です。修正して下さい！"},
    {"M88", 2, &CfgRec::M88Use, &CfgRec::M88SaveDir, "M88 Saveディレクトリが不正です。修正して下さい！"},
    {"QUASI88", 5, &CfgRec::QUASI88Use, &CfgRec::QUASI88SaveDir, "QUASI88 Saveディレクトリが不正です。修正して下さい！"},
    {"Xm7Dos", 11, &CfgRec::Xm7DosUse, &CfgRec::Xm7DosSaveDir, "XM7dos Saveディレクトリが不正です。修正して下さい！"},
    {"Xm7Win", 12, &CfgRec::Xm7WinUse, &CfgRec::Xm7WinSaveDir, "XM7Win Saveディレクトリが不正です。修正して下さい！"},
    {"Xmil", 22, &CfgRec::XmilUse, &CfgRec::XmilSaveDir, "Xmillenium Saveディレクトリが不正です。修正して下さい！"},
    {"WinX1Ika", 24, &CfgRec::WinX1IkaUse, &CfgRec::WinX1SaveDir,
     "WinX1Ika Saveディレクトリが不正です。修正して下さい！"},
};

// Linear search by emulator number; returns nullptr when no row has it.
const SaveDir* saveDirOf(int emuNo)
{
    for (const SaveDir& s : kSaveDirs)
        if (s.emuNo == emuNo)
            return &s;
    return nullptr;
}

// Runs while the parameterized suite is being registered, before any fixture exists, so the setups
// only run later inside each test.
std::vector<CheckCase> checkCases()
{
    std::vector<CheckCase> v;
    auto add = [&](std::string name, std::function<Expect(const Disk&)> setup) {
        v.push_back({std::move(name), std::move(setup)});
    };

    // The fixture leaves every setting blank, and blank settings must pass.
    add("BlankSettingsMeanTheProgramDir", [](const Disk&) { return passes(); });
    add("EveryDirSetAndPresent", [](const Disk& d) {
        Cfg.ImageDir88.set(d.dir("img/88"));
        Cfg.ImageDirFM.set(d.dir("img/fm"));
        Cfg.ImageDirX1.set(d.dir("img/x1"));
        Cfg.SnapDir88.set(d.dir("snap/88"));
        Cfg.SnapDirFM.set(d.dir("snap/fm"));
        Cfg.SnapDirX1.set(d.dir("snap/x1"));
        Cfg.PatSaveDir88.set(d.dir("pat/88"));
        Cfg.PatSaveDirFM.set(d.dir("pat/fm"));
        Cfg.PatSaveDirX1.set(d.dir("pat/x1"));
        Cfg.ManDir88.set(d.dir("man/88"));
        Cfg.ManDirFM.set(d.dir("man/fm"));
        Cfg.ManDirX1.set(d.dir("man/x1"));
        return passes();
    });

    // 1. Image directories.
    add("Image88Missing", [](const Disk& d) {
        const QString dir = d.none("img88");
        Cfg.ImageDir88.set(dir);
        return machine(kImageTitle, "PC88", kImageText, dir);
    });
    add("ImageFMMissing", [](const Disk& d) {
        const QString dir = d.none("imgfm");
        Cfg.ImageDirFM.set(dir);
        return machine(kImageTitle, "FM7", kImageText, dir);
    });
    add("ImageX1UnderWindowsDirStopsThere", [](const Disk& d) {
        const QString dir = d.dir("windows/img");
        Cfg.ImageDirX1.set(dir);
        // This missing screenshot directory is a later fault; only the image fault may be shown,
        // which proves checking stops at the first fault.
        Cfg.SnapDir88.set(d.none("snap88"));
        return machine(kImageTitle, "X1", kImageText, dir);
    });
    // Refused even though the directory exists, because it is a protected location.
    add("ImageFMIsTheSystemDir", [](const Disk& d) {
        const QString dir = d.dir("system");
        Cfg.ImageDirFM.set(dir);
        return machine(kImageTitle, "FM7", kImageText, dir);
    });
    // The FM7 image directory is reported ahead of the PC88 screenshot directory.
    add("ImageFMBeforeSnap88", [](const Disk& d) {
        const QString dir = d.none("imgfm");
        Cfg.ImageDirFM.set(dir);
        Cfg.SnapDir88.set(d.none("snap88"));
        return machine(kImageTitle, "FM7", kImageText, dir);
    });

    // Names Windows cannot hold, although this file system has them, are
    // refused like missing directories.
    struct BadName {
        const char* test;
        PathText CfgRec::*field;
        const char* hw;
        const QString* title;
        const QString* text;
        // For "imgfm." the directory "imgfm" exists, and for "pat88 /in" the directory "pat88/in"
        // exists, yet the typed names must still be refused.
        const char* made;  // the native directory
        const char* typed; // what the setting names
    };
    // Static so that the element references captured by the lambdas below outlive this function.
    static const BadName badNames[] = {
        {"ImageDirWithAColon", &CfgRec::ImageDir88, "PC88", &kImageTitle, &kImageText, "img:88", "img:88"},
        {"ImageDirEndingInADot", &CfgRec::ImageDirFM, "FM7", &kImageTitle, &kImageText, "imgfm", "imgfm."},
        {"SnapDirWithAStar", &CfgRec::SnapDirX1, "X1", &kSnapTitle, &kSnapText, "snap*x1", "snap*x1"},
        {"PatDirBelowANameEndingInABlank", &CfgRec::PatSaveDir88, "PC88", &kPatTitle, &kPatText, "pat88/in",
         "pat88 /in"},
        {"ManualDirWithAQuestionMark", &CfgRec::ManDirFM, "FM7", &kManTitle, &kManText, "man?fm", "man?fm"},
    };
    for (const BadName& b : badNames) {
        add(b.test, [&b](const Disk& d) {
            d.dir(QString::fromUtf8(b.made));
            const QString dir = d.none(QString::fromUtf8(b.typed));
            (Cfg.*b.field).set(dir);
            return machine(*b.title, b.hw, *b.text, dir);
        });
    }
    add("SaveDirWithAPipe", [](const Disk& d) {
        Cfg.QUASI88Use = 1;
        // The directory really exists; only the '|' in its name makes it unusable.
        Cfg.QUASI88SaveDir.set(d.dir("q88|save"));
        return plain(QStringLiteral("QUASI88 Saveディレクトリが不正です。修正して下さい！"));
    });
    add("ProgramDirWithAngleBrackets", [](const Disk& d) {
        Cfg.M88Use = 1;
        d.file("m88<x>/M88.EXE");
        Cfg.M88Dir.set(d.dir("m88<x>"));
        // A separate, existing save directory lets the save checks pass, so the brackets in the
        // program directory's name are what faults.
        Cfg.M88SaveDir.set(d.dir("m88save"));
        return exeFault(kEmulators[1]);
    });
    add("FmPanFileBelowAQuote", [](const Disk& d) {
        // FmPanUse is not set here, yet the file is still checked and refused for the quote in its
        // parent's name.
        Cfg.FmPanFile.set(d.file("pan\"dir/FMPAN.D88"));
        return plain(kFmPan);
    });

    // 2. P88SR save directory.
    add("P88SaveMissing", [](const Disk& d) {
        Cfg.P88srUse = 1;
        Cfg.P88SaveDir.set(d.none("p88save"));
        // Also missing but checked later; the P88SR save message must come first.
        Cfg.SnapDir88.set(d.none("snap88"));
        return plain(kP88Save);
    });
    add("P88SaveMissingFlagTwo", [](const Disk& d) {
        // A flag of 2 does not turn the save directory check on.
        Cfg.P88srUse = 2;
        Cfg.P88SaveDir.set(d.none("p88save"));
        return passes();
    });

    // 3. Screenshot directories and the M88 save directory.
    add("Snap88Missing", [](const Disk& d) {
        const QString dir = d.none("snap88");
        Cfg.SnapDir88.set(dir);
        return machine(kSnapTitle, "PC88", kSnapText, dir);
    });
    add("SnapX1Missing", [](const Disk& d) {
        const QString dir = d.none("snapx1");
        Cfg.SnapDirX1.set(dir);
        return machine(kSnapTitle, "X1", kSnapText, dir);
    });
    add("SnapFMUnderTempDir", [](const Disk& d) {
        const QString dir = d.dir("temp/snap");
        Cfg.SnapDirFM.set(dir);
        return machine(kSnapTitle, "FM7", kSnapText, dir);
    });
    add("M88SaveIsTheM88Dir", [](const Disk& d) {
        Cfg.M88Use = 1;
        d.file("m88/M88.EXE");
        Cfg.M88Dir.set(d.dir("m88"));
        Cfg.M88SaveDir.set(d.dir("m88"));
        return plain(kM88Same);
    });
    // The save path is not created in this case; the comparison ignores case and reports sameness
    // rather than a missing save directory.
    add("M88SaveIsTheM88DirInOtherLetterCase", [](const Disk& d) {
        Cfg.M88Use = 1;
        d.file("emu/M88emu/M88.EXE");
        Cfg.M88Dir.set(d.dir("emu/M88emu"));
        Cfg.M88SaveDir.set(d.none("EMU/m88EMU"));
        return plain(kM88Same);
    });
    // Same last path segment but different parents: only whole paths are compared.
    add("M88DirsWithTheSameLastNameDiffer", [](const Disk& d) {
        Cfg.M88Use = 1;
        d.file("a/M88/M88.EXE");
        Cfg.M88Dir.set(d.dir("a/M88"));
        Cfg.M88SaveDir.set(d.dir("b/M88"));
        return passes();
    });
    // Equal but missing paths give the save-directory message, not the sameness one.
    add("M88BothDirsMissing", [](const Disk& d) {
        Cfg.M88Use = 1;
        Cfg.M88Dir.set(d.none("m88"));
        Cfg.M88SaveDir.set(d.none("m88"));
        return plain(kM88Save);
    });
    add("M88SaveMissing", [](const Disk& d) {
        Cfg.M88Use = 1;
        d.file("m88/M88.EXE");
        Cfg.M88Dir.set(d.dir("m88"));
        Cfg.M88SaveDir.set(d.none("m88save"));
        return plain(kM88Save);
    });
    // With M88 off, neither its sameness nor its directories are checked.
    add("M88SameDirsButM88Off", [](const Disk& d) {
        Cfg.M88Use = 0;
        Cfg.M88Dir.set(d.dir("m88"));
        Cfg.M88SaveDir.set(d.dir("m88"));
        return passes();
    });
    // Together with the next case this places the M88 checks after the PC88 screenshot directory
    // and before the FM7 one.
    add("Snap88ComesBeforeM88", [](const Disk& d) {
        Cfg.M88Use = 1;
        Cfg.M88Dir.set(d.dir("m88"));
        Cfg.M88SaveDir.set(d.dir("m88"));
        const QString dir = d.none("snap88");
        Cfg.SnapDir88.set(dir);
        return machine(kSnapTitle, "PC88", kSnapText, dir);
    });
    add("M88ComesBeforeSnapFM", [](const Disk& d) {
        Cfg.M88Use = 1;
        Cfg.M88Dir.set(d.dir("m88"));
        Cfg.M88SaveDir.set(d.dir("m88"));
        Cfg.SnapDirFM.set(d.none("snapfm"));
        return plain(kM88Same);
    });

    // 4. Save directories of the other emulators.
    for (const SaveDir& s : kSaveDirs) {
        if (s.emuNo == EmuP88sr || s.emuNo == EmuM88)
            continue; // checked before the screenshot directories, above
        // The missing PAT directory is a later fault, so save directories must be checked before
        // PAT directories.
        add(std::string(s.name) + "SaveMissing", [&s](const Disk& d) {
            Cfg.*s.use = 1;
            (Cfg.*s.dir).set(d.none("save"));
            Cfg.PatSaveDir88.set(d.none("pat88"));
            return plain(QString::fromUtf8(s.message));
        });
        // Flags 0 and 2 leave the save directory unchecked.
        for (u8 flag : {u8(0), u8(2)}) {
            add(std::string(s.name) + "SaveMissingFlag" + std::to_string(flag), [&s, flag](const Disk& d) {
                Cfg.*s.use = flag;
                (Cfg.*s.dir).set(d.none("save"));
                return passes();
            });
        }
    }
    // kSaveDirs ties WinX1SaveDir to WinX1IkaUse, so turning on WinX1Use alone does not check it.
    add("WinX1SaveMissingWithoutIka", [](const Disk& d) {
        Cfg.WinX1Use = 1;
        d.file("winx1/winx1.exe");
        Cfg.WinX1Dir.set(d.dir("winx1"));
        Cfg.WinX1SaveDir.set(d.none("save"));
        return passes();
    });

    // 5. PAT directories.
    add("Pat88Missing", [](const Disk& d) {
        const QString dir = d.none("pat88");
        Cfg.PatSaveDir88.set(dir);
        // The missing manual directory must lose to the PAT directory checked before it.
        Cfg.ManDir88.set(d.none("man88"));
        return machine(kPatTitle, "PC88", kPatText, dir);
    });
    add("PatX1Missing", [](const Disk& d) {
        const QString dir = d.none("patx1");
        Cfg.PatSaveDirX1.set(dir);
        return machine(kPatTitle, "X1", kPatText, dir);
    });

    // 6. Manual directories.
    add("ManFMMissing", [](const Disk& d) {
        const QString dir = d.none("manfm");
        Cfg.ManDirFM.set(dir);
        // FMPAN is checked after the manual directories, so only the manual fault shows.
        Cfg.FmPanFile.set(d.none("FMPAN.D88"));
        return machine(kManTitle, "FM7", kManText, dir);
    });
    add("ManX1Missing", [](const Disk& d) {
        const QString dir = d.none("manx1");
        Cfg.ManDirX1.set(dir);
        return machine(kManTitle, "X1", kManText, dir);
    });

    // 7. FMPAN disk.
    add("FmPanMissing", [](const Disk& d) {
        Cfg.FmPanUse = 1;
        Cfg.FmPanFile.set(d.none("FMPAN.D88"));
        Cfg.P88srUse = 1; // its program directory is blank: a later fault
        return plain(kFmPan);
    });
    add("FmPanIsADirectory", [](const Disk& d) {
        // A directory at the FMPAN path is refused like a missing file.
        Cfg.FmPanFile.set(d.dir("FMPAN.D88"));
        return plain(kFmPan);
    });
    add("FmPanPresent", [](const Disk& d) {
        Cfg.FmPanUse = 1;
        Cfg.FmPanFile.set(d.file("FMPAN.D88"));
        return passes();
    });
    // A blank FMPAN path passes even with FmPanUse on.
    add("FmPanBlankWhileUsed", [](const Disk&) {
        Cfg.FmPanUse = 1;
        return passes();
    });

    // 8. Emulator programs.
    for (const Emulator& e : kEmulators) {
        const std::string n = e.name;
        const QString folder = QStringLiteral("emu/") + e.name;
        // folder is loop-local, so it is captured by value; e refers into the static kEmulators
        // and stays valid.
        add(n + "DirMissing", [&e, folder](const Disk& d) {
            Cfg.*e.use = 1;
            (Cfg.*e.dir).set(d.none(folder));
            return exeFault(e);
        });
        add(n + "ProgramMissing", [&e, folder](const Disk& d) {
            Cfg.*e.use = 1;
            // The directory exists but holds no program, giving the same fault as a missing
            // directory.
            d.file(folder + "/readme.txt");
            (Cfg.*e.dir).set(d.dir(folder));
            return exeFault(e);
        });
        add(n + "ProgramInOtherLetterCase", [&e, folder](const Disk& d) {
            // j80's files are checked after its program, so they are put in place first, letting
            // this case pass once the program is found.
            if (e.dir == &CfgRec::J80Dir)
                completeJ80(d);
            Cfg.*e.use = 1;
            // e.g. "j80.jar" is written as "J80.JAR"; the program lookup must ignore case.
            d.file(folder + "/" + swapCase(QString::fromLatin1(e.program)));
            (Cfg.*e.dir).set(d.dir(folder));
            return passes();
        });
        add(n + "FlagTwoIsOff", [&e](const Disk&) {
            // Flag 2 switches the checks off even though the program directory is blank.
            Cfg.*e.use = 2;
            return passes();
        });
    }
    add("M88ProgramIsADirectory", [](const Disk& d) {
        Cfg.M88Use = 1;
        // A directory named like the program does not count as the program.
        d.dir("m88/M88.EXE");
        Cfg.M88Dir.set(d.dir("m88"));
        return exeFault(kEmulators[1]);
    });

    // j80's files, checked after its program.
    for (const J80File& f : kJ80Files) {
        add(std::string("J80") + f.name + "FileMissing", [&f](const Disk& d) {
            completeJ80(d);
            (Cfg.*f.field).set(d.none("j80/none.bin"));
            return plain(QString::fromUtf8(f.message));
        });
    }
    add("J80KeyFileIsADirectory", [](const Disk& d) {
        completeJ80(d);
        Cfg.J80KeyFile.set(d.dir("j80/keydir"));
        return plain(QString::fromUtf8(kJ80Files[3].message));
    });
    add("J80AllFilesMissingReportsRoms", [](const Disk& d) {
        completeJ80(d);
        // With all four blank, the Roms file is the one reported, so blank is a fault for these
        // files and Roms is checked first.
        for (const J80File& f : kJ80Files)
            (Cfg.*f.field).set(QString());
        return plain(QString::fromUtf8(kJ80Files[0].message));
    });
    add("J80ProgramMissingBeforeFiles", [](const Disk& d) {
        completeJ80(d);
        // This directory holds the four files but not j80.jar, so the program fault comes before
        // any file check.
        Cfg.J80Dir.set(d.dir("j80/files"));
        return exeFault(kEmulators[5]);
    });

    // X millennium's T-Tune/Ika-Tune directory.
    add("XmilTIsTheXmilDir", [](const Disk& d) {
        completeXmil(d);
        Cfg.XmilTUse = 1;
        // The T-Tune directory reuses the X millennium directory string, which must give the
        // sameness message.
        Cfg.XmilTDir.set(Cfg.XmilDir.str());
        return plain(kXmilSame);
    });
    add("XmilTMissingWhileTOff", [](const Disk& d) {
        completeXmil(d);
        Cfg.XmilTUse = 0;
        // XmilTUse is 0, yet a set but missing T-Tune directory is still reported.
        Cfg.XmilTDir.set(d.none("xmilt"));
        return plain(kXmilT);
    });
    add("XmilTWithoutProgram", [](const Disk& d) {
        completeXmil(d);
        Cfg.XmilTUse = 1;
        // The directory exists but without the X millennium program, which is still a fault.
        d.file("xmilt/readme.txt");
        Cfg.XmilTDir.set(d.dir("xmilt"));
        return plain(kXmilT);
    });
    add("XmilTWithProgram", [](const Disk& d) {
        completeXmil(d);
        Cfg.XmilTUse = 1;
        d.file("xmilt/Xmillennium.exe");
        Cfg.XmilTDir.set(d.dir("xmilt"));
        return passes();
    });
    add("XmilTNotCheckedWhileXmilOff", [](const Disk& d) {
        // With X millennium off, even a missing T-Tune directory passes.
        Cfg.XmilUse = 0;
        Cfg.XmilTUse = 1;
        Cfg.XmilTDir.set(d.none("xmilt"));
        return passes();
    });

    // Order among the emulators.
    add("P88srProgramBeforeXm7Dos", [](const Disk& d) {
        // Both programs are missing; P88SR's fault is reported ahead of XM7 for Dos's.
        Cfg.P88srUse = 1;
        Cfg.P88srDir.set(d.none("p88"));
        Cfg.Xm7DosUse = 1;
        Cfg.Xm7DosDir.set(d.none("xm7"));
        return exeFault(kEmulators[0]);
    });
    return v;
}

class DirsCheckBase : public DirsFixture {
protected:
    // Recomputes the paths from Cfg, runs the check and compares what it showed.
    void expectOutcome(const Expect& want)
    {
        // Earlier runs in the same test leave boxes behind; without clearing, the count and
        // boxes[0] would be wrong.
        ui.clear();
        // Paths are derived from Cfg, so they must be recomputed after every change to Cfg and
        // before each check.
        SetDirectories();
        const bool ok = CheckDirectories();
        if (want.title.isEmpty()) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(ui.boxes.empty()) << ui.texts().join(" | ").toStdString();
            return;
        }
        EXPECT_FALSE(ok);
        // A fatal assert here guards boxes[0] below; the joined texts show which boxes appeared
        // instead.
        ASSERT_EQ(ui.boxes.size(), 1u) << ui.texts().join(" | ").toStdString();
        const plat::RecordingUi::Box& box = ui.boxes[0];
        EXPECT_EQ(box.icon(), plat::MB_ICONEXCLAMATION);
        EXPECT_EQ(box.buttons(), plat::MB_OK);
        EXPECT_EQ(box.title.toStdString(), want.title.toStdString());
        EXPECT_EQ(box.text.toStdString(), want.text.toStdString());
    }
};

class DirsCheckDirectories : public DirsCheckBase, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DirsCheckDirectories, ShowsTheFirstFaultOrPasses)
{
    // Runs the case's setup against this test's fresh disk, then checks the outcome it returned.
    const Expect want = GetParam().setup(disk);
    expectOutcome(want);
}

// gtest uses each case name as the test name, so names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DirsCheckDirectories, ::testing::ValuesIn(checkCases()),
                         [](const ::testing::TestParamInfo<CheckCase>& i) { return i.param.name; });

using DirsCheckDirectoriesOrder = DirsCheckBase;

// Every kind of fault at once: each run names the next one until all are fixed.
TEST_F(DirsCheckDirectoriesOrder, FaultsAreReportedOneAtATimeInOrder)
{
    // The missing paths are recorded first so the expected texts name exactly the directories
    // shown.
    const QString imageFM = disk.none("imgfm");
    const QString snapX1 = disk.none("snapx1");
    const QString pat88 = disk.none("pat88");
    const QString manX1 = disk.none("manx1");
    Cfg.ImageDirFM.set(imageFM);
    Cfg.P88srUse = 1;
    Cfg.P88SaveDir.set(disk.none("p88save"));
    Cfg.M88Use = 1;
    disk.file("m88/M88.EXE");
    Cfg.M88Dir.set(disk.dir("m88"));
    Cfg.M88SaveDir.set(disk.dir("m88"));
    Cfg.SnapDirX1.set(snapX1);
    Cfg.Xm7DosUse = 1;
    Cfg.Xm7DosSaveDir.set(disk.none("xm7save"));
    Cfg.XmilUse = 1;
    Cfg.XmilSaveDir.set(disk.none("xmilsave"));
    Cfg.PatSaveDir88.set(pat88);
    Cfg.ManDirX1.set(manX1);
    Cfg.FmPanFile.set(disk.none("FMPAN.D88"));
    Cfg.P88srDir.set(disk.none("p88"));
    Cfg.Xm7DosDir.set(disk.none("xm7"));
    Cfg.XmilDir.set(disk.none("xmil"));
    // XmilTUse stays off, but a set T-Tune directory is still checked, as XmilTMissingWhileTOff
    // shows.
    Cfg.XmilTDir.set(disk.none("xmilt"));

    const Disk& d = disk;
    struct Step {
        Expect fault;
        std::function<void()> fix;
    };
    // Each step is the fault expected next and the change that clears it; the sameness fix points
    // the save directory at a new missing path, which yields the plain M88 save fault as the next
    // step.
    const Step steps[] = {
        {machine(kImageTitle, "FM7", kImageText, imageFM), [&] { d.dir("imgfm"); }},
        {plain(kP88Save), [&] { d.dir("p88save"); }},
        {plain(kM88Same), [&] { Cfg.M88SaveDir.set(d.none("m88save")); }},
        {plain(kM88Save), [&] { d.dir("m88save"); }},
        {machine(kSnapTitle, "X1", kSnapText, snapX1), [&] { d.dir("snapx1"); }},
        {plain("XM7dos Saveディレクトリが不正です。修正して下さい！"), [&] { d.dir("xm7save"); }},
        {plain("Xmillenium Saveディレクトリが不正です。修正して下さい！"), [&] { d.dir("xmilsave"); }},
        {machine(kPatTitle, "PC88", kPatText, pat88), [&] { d.dir("pat88"); }},
        {machine(kManTitle, "X1", kManText, manX1), [&] { d.dir("manx1"); }},
        {plain(kFmPan), [&] { d.file("FMPAN.D88"); }},
        {exeFault(kEmulators[0]), [&] { d.file("p88/P88SR.EXE"); }},
        {exeFault(kEmulators[6]), [&] { d.file("xm7/XM7.EXE"); }},
        {exeFault(kEmulators[10]), [&] { d.file("xmil/Xmillennium.exe"); }},
        {plain(kXmilT), [&] { d.file("xmilt/Xmillennium.exe"); }},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        expectOutcome(s.fault);
        // A fatal assert inside expectOutcome only leaves that helper, so the loop checks here and
        // stops before running the fix.
        if (HasFatalFailure())
            return;
        s.fix();
    }
    // Once every fault is fixed, the same settings must pass with no box.
    expectOutcome(passes());
}

using DirsSaveDirectories = DirsCheckBase;

// Each store row's save directory is checked with its message while its flag
// is 1, and not while the flag is 0 or 2.
TEST_F(DirsSaveDirectories, EachRowsSaveDirectoryIsCheckedWhileItsFlagIsOn)
{
    // Each kSaveDirs row must name the same CfgRec save field as the store row with its emulator
    // number.
    for (const SaveDir& want : kSaveDirs) {
        const auto* row = FindEmulator(want.emuNo);
        ASSERT_NE(row, nullptr) << want.name;
        EXPECT_EQ(row->save.field, want.dir) << "the store row of " << want.name << " has another save directory";
    }
    // Every store row with a save field must have a kSaveDirs row, and rows without one must have
    // none.
    for (const auto& e : Emulators()) {
        SCOPED_TRACE(e.name);
        const SaveDir* want = saveDirOf(e.emuNo);
        if (!e.save.field) {
            EXPECT_EQ(want, nullptr) << "the store row has no save directory";
            continue;
        }
        ASSERT_NE(want, nullptr) << "its save directory is not in kSaveDirs";
        for (const u8 flag : {u8(1), u8(0), u8(2)}) {
            SCOPED_TRACE("flag " + std::to_string(flag));
            // Resets Cfg so one flag's settings do not leak into the next run.
            ClearCfg();
            Cfg.*want->use = flag;
            (Cfg.*e.save.field).set(disk.none(QStringLiteral("save")));
            expectOutcome(flag == 1 ? plain(QString::fromUtf8(want->message)) : passes());
        }
    }
}

// Two unusable save directories: the message of the one checked first.
TEST_F(DirsSaveDirectories, TheEarlierRowsMessageComesFirst)
{
    // Adjacent pairs in kSaveDirs order; each pair checks that the earlier row's message wins.
    for (size_t i = 0; i + 1 < std::size(kSaveDirs); ++i) {
        const SaveDir& first = kSaveDirs[i];
        const SaveDir& next = kSaveDirs[i + 1];
        SCOPED_TRACE(std::string(first.name) + " before " + next.name);
        ClearCfg();
        // The later row is set first, so the result cannot come from the order of assignment.
        for (const SaveDir* s : {&next, &first}) {
            Cfg.*s->use = 1;
            (Cfg.*s->dir).set(disk.none(QStringLiteral("save/") + QString::fromLatin1(s->name)));
        }
        expectOutcome(plain(QString::fromUtf8(first.message)));
    }
}

} // namespace

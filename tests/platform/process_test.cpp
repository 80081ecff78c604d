/*
 * Tests the process layer: splitting a Windows-style command line, telling a program's kind from
 * its bytes, resolving a bare name against a working directory and then PATH, turning Windows-form
 * absolute paths into native ones, and starting, waiting for and reaping children. The launch
 * tests run the TESSARO_STANDIN program. They steer it with TESSARO_STANDIN_SCRIPT or a file named
 * after the program plus ".script". They then read the report it writes under
 * TESSARO_STANDIN_REPORT as lines of "key value". EnvVar sets these variables per scope, so a test
 * must create them before startProgram for the child to inherit them.
 */
#include "platform/process.h"
#include "platform/paths.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <QFile>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace plat;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
public:
    // Records whether the variable existed, and its old value, before overwriting it, so the
    // destructor can tell an empty old value from an unset one.
    EnvVar(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvVar()
    {
        // qgetenv gives an empty array both for an unset variable and for an empty one, so had_
        // decides whether the variable is removed again or restored, even to empty.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the string passed in must outlive the object; every caller here
    // passes a literal.
    const char* name_;
    bool had_;
    QByteArray old_;
};

void makeRunnable(const fs::path& p)
{
    // perm_options::add keeps the existing read and write bits and only adds execute for owner,
    // group and others.
    fs::permissions(p, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
}

// A copy of the stand-in emulator under another name.
void copyStandin(const fs::path& to)
{
    // The parent may not exist yet, as "bin" does not for bin/wine; overwrite_existing lets the
    // copy succeed when the target is already there.
    fs::create_directories(to.parent_path());
    fs::copy_file(TESSARO_STANDIN, to, fs::copy_options::overwrite_existing);
    makeRunnable(to);
}

// Builds the smallest image the kind check should call Windows in a 256-byte buffer: "MZ" at
// offset 0, the e_lfanew field at 0x3C holding 0x80, and the "PE\0\0" signature at 0x80.
QByteArray peImage()
{
    QByteArray b(0x100, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    b[0x3C] = char(0x80);
    // The explicit length of 4 keeps both NUL bytes of the signature, which a plain C-string copy
    // would stop before.
    b.replace(0x80, 4, QByteArray("PE\0\0", 4));
    return b;
}

// The report lines of a stand-in run.
QList<QByteArray> reportOf(const fs::path& dir, const QString& name, int64_t pid)
{
    // The report file is "<name>-<pid>.txt"; for example, name "wine" and pid 4242 give
    // wine-4242.txt in dir. A file that cannot be opened yields an empty list rather than an
    // error.
    QFile f(fromFsPath(dir / toFsPath(QStringLiteral("%1-%2.txt").arg(name).arg(pid))));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    // A report ending in a newline splits into a trailing empty element; dropping it makes last()
    // the final report line, which the tests compare with "end N".
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The values of the report lines that begin with `key` and a blank.
QList<QByteArray> valuesOf(const QList<QByteArray>& lines, const QByteArray& key)
{
    // For key "arg", the line "arg 2 -opt" yields "2 -opt"; a line "args x" does not match,
    // because the blank after the key is required.
    QList<QByteArray> out;
    for (const QByteArray& l : lines)
        if (l.startsWith(key + ' '))
            out << l.mid(key.size() + 1);
    return out;
}

// Checks every 20 ms until the pid has no /proc entry or withinMs has passed; withinMs 0 gives
// exactly one check. A true result also shows that the parent reaped the child.
bool processGone(int64_t pid, int withinMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(withinMs);
    for (;;) {
        // A zombie still has its /proc entry.
        if (!fs::exists("/proc/" + std::to_string(pid)))
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace

// Backslashes are literal unless they run into a quote. Then 2n backslashes give n and the quote
// toggles quoting, while 2n+1 give n and a literal quote; for example, a\\\"b gives a\"b. The
// failing line is streamed into the message so the case can be found.
TEST(CommandLine, SplitsByTheWindowsRules)
{
    struct Case {
        const char* line;
        QStringList args;
    } cases[] = {
        {R"(P88SR.EXE GAME.D88)", {"P88SR.EXE", "GAME.D88"}},
        {"  a \t  b  ", {"a", "b"}},
        {"", {}},
        {"   ", {}},
        {R"("C:\Program Files\M88\M88.EXE" -x)", {R"(C:\Program Files\M88\M88.EXE)", "-x"}},
        {R"(a"b c"d e)", {"ab cd", "e"}},
        {R"(a "" b)", {"a", "", "b"}},
        {R"("")", {""}},
        {R"(a\"b)", {R"(a"b)"}},
        {R"(a\\"b c")", {R"(a\b c)"}},
        {R"(a\\\"b)", {R"(a\"b)"}},
        {R"(C:\dir\ x)", {R"(C:\dir\)", "x"}},
        {R"(\\server\share\x)", {R"(\\server\share\x)"}},
        // A backslash before the closing quote escapes it: the quoted part goes on.
        {R"("C:\dir\" x)", {R"(C:\dir" x)"}},
        {R"("C:\dir\\" x)", {R"(C:\dir\)", "x"}},
        {R"("a ""b"" c")", {R"(a "b" c)"}},
        {R"("unclosed  part)", {"unclosed  part"}},
        {R"(-opt="a b")", {"-opt=a b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitWindowsCommandLine(QString::fromUtf8(c.line)), c.args) << c.line;
}

// The kind comes from the leading bytes and the run bit, not from the name. ELF or "#!" count as
// Native only with an execute bit, a PE signature at e_lfanew means Windows, other MZ images and
// the .COM files are Dos, an empty file is Other, and an absent path is Missing.
TEST(ProgramKinds, AreToldByContent)
{
    ScratchDir s;
    QByteArray mzOnly(0x100, '\0');
    mzOnly[0] = 'M';
    mzOnly[1] = 'Z';
    mzOnly[0x3C] = char(0x80);
    // An "NE" signature where a PE one would be keeps the image MZ-only, so it is expected as Dos.
    mzOnly.replace(0x80, 2, "NE");
    // An MZ file whose signature offset cannot be read must fall back to Dos rather than Other.
    QByteArray peOutside = peImage().left(0x80); // e_lfanew points past the end
    struct Case {
        const char* name;
        QByteArray bytes; // empty: not created
        bool runBit;
        ProgramKind kind;
    } cases[] = {
        {"elf", QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(64, '\0'), true, ProgramKind::Native},
        {"elf-no-run-bit", QByteArray("\x7f" "ELF\x02\x01\x01", 7), false, ProgramKind::Other},
        {"script", "#!/bin/sh\nexit 0\n", true, ProgramKind::Native},
        {"script-no-run-bit", "#!/bin/sh\nexit 0\n", false, ProgramKind::Other},
        {"M88.EXE", peImage(), false, ProgramKind::Windows},
        {"XM7.EXE", mzOnly, false, ProgramKind::Dos},
        {"TINY.EXE", "MZ\x90", false, ProgramKind::Dos},
        {"OUTSIDE.EXE", peOutside, false, ProgramKind::Dos},
        {"X1R.COM", "\xe9\x10\x00 code", false, ProgramKind::Dos},
        {"lower.com", "\xeb\xfe", false, ProgramKind::Dos},
        {"PE.COM", peImage(), false, ProgramKind::Windows}, // the header decides, not the name
        {"README.TXT", "just text", true, ProgramKind::Other},
        {"EMPTY.EXE", "", false, ProgramKind::Other},
        {"ABSENT.EXE", "", false, ProgramKind::Missing},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        // A Missing case writes nothing, so its name never exists in the directory.
        if (c.kind != ProgramKind::Missing) {
            s.write(name, c.bytes);
            if (c.runBit)
                makeRunnable(s.native(name));
        }
        EXPECT_EQ(programKind(s.native(name)), c.kind) << c.name;
    }
    // A directory with a program-like name must count as Missing, not as Other.
    s.mkdir(QStringLiteral("folder.exe"));
    EXPECT_EQ(programKind(s.native(QStringLiteral("folder.exe"))), ProgramKind::Missing);
}

// The working directory, given in Windows form, is searched first, case-insensitively, with ".EXE"
// added when the name has no extension. Only a bare name goes on to PATH, and fromPath tells which
// search found it.
TEST(ProgramLookup, BareNamesInTheWorkingDirectoryThenOnPath)
{
    ScratchDir s;
    s.write(QStringLiteral("emu/P88SR.EXE"), peImage());
    s.write(QStringLiteral("emu/sub/TOOL.EXE"), peImage());
    s.write(QStringLiteral("bin/mytool"), "#!/bin/sh\n");
    makeRunnable(s.native(QStringLiteral("bin/mytool")));
    // PATH holds only the scratch bin directory for this test; EnvVar restores it at the end of
    // the scope.
    EnvVar path("PATH", fromFsPath(s.native(QStringLiteral("bin"))).toUtf8());
    const QString emu = s.win(QStringLiteral("emu"));

    struct Case {
        const char* arg;
        const char* native; // relative to the scratch directory; nullptr: missing
        ProgramKind kind;
        bool fromPath;
    } cases[] = {
        {"P88SR.EXE", "emu/P88SR.EXE", ProgramKind::Windows, false},
        {"p88sr", "emu/P88SR.EXE", ProgramKind::Windows, false}, // ".EXE" added, case ignored
        {"sub\\tool.exe", "emu/sub/TOOL.EXE", ProgramKind::Windows, false},
        {"sub/TOOL", "emu/sub/TOOL.EXE", ProgramKind::Windows, false},
        {"mytool", "bin/mytool", ProgramKind::Native, true},
        {"M88.EXE", nullptr, ProgramKind::Missing, false},
        {"sub\\mytool", nullptr, ProgramKind::Missing, false}, // a path is never looked up on PATH
    };
    for (const Case& c : cases) {
        const ResolvedProgram r = resolveProgram(QString::fromLatin1(c.arg), emu);
        EXPECT_EQ(r.kind, c.kind) << c.arg;
        EXPECT_EQ(r.fromPath, c.fromPath) << c.arg;
        // Missing cases check only kind and fromPath; their native path is left unchecked.
        if (c.native) {
            EXPECT_EQ(r.native, s.native(QString::fromLatin1(c.native))) << c.arg;
        }
    }
    // An absolute path ignores the working directory.
    EXPECT_EQ(resolveProgram(s.win(QStringLiteral("emu/sub/TOOL.EXE")), s.win(QStringLiteral("bin"))).native,
              s.native(QStringLiteral("emu/sub/TOOL.EXE")));
}

// Only absolute Windows paths on a drive that maps to a native directory change: Z: maps to /, the
// case is matched to the files on disk, and backslashes become slashes. In an argument with "=",
// only the text after the first "=" is tried. Relative paths, UNC paths and drives with no mapping
// pass through unchanged.
TEST(NativePaths, WindowsFormAbsolutePathsBecomeNative)
{
    ScratchDir s;
    s.write(QStringLiteral("Boot/GAME.D88"), "x");
    s.mkdir(QStringLiteral("prefix"));
    // The prefix is an empty directory, so the C:\GAMES case has no drive to map to and must stay
    // as written.
    EnvVar prefix("WINEPREFIX", fromFsPath(s.native(QStringLiteral("prefix"))).toUtf8()); // no C: drive
    const QString boot = fromFsPath(s.native(QStringLiteral("Boot")));
    const QString bootWin = s.win(QStringLiteral("Boot"));
    // The same path with forward slashes and, below, in lower case shows that both are accepted
    // and that the output takes the case found on disk.
    QString bootSlash = bootWin;
    bootSlash.replace(u'\\', u'/');

    struct Case {
        QString in, out;
    } cases[] = {
        {bootWin + QStringLiteral("\\game.d88"), boot + QStringLiteral("/GAME.D88")},
        {bootSlash.toLower() + QStringLiteral("/"), boot + QStringLiteral("/")},
        {bootWin + QStringLiteral("\\"), boot + QStringLiteral("/")},
        {QStringLiteral("Z:\\"), QStringLiteral("/")},
        {QStringLiteral("-Duser.dir=") + bootWin, QStringLiteral("-Duser.dir=") + boot},
        {QStringLiteral("-jar"), QStringLiteral("-jar")},
        {QStringLiteral("j80.jar"), QStringLiteral("j80.jar")},
        {QStringLiteral("boot\\GAME.D88"), QStringLiteral("boot\\GAME.D88")},
        {QStringLiteral("Z:relative"), QStringLiteral("Z:relative")},
        {QStringLiteral("C:\\GAMES\\A.D88"), QStringLiteral("C:\\GAMES\\A.D88")}, // no such drive
        {QStringLiteral("\\\\server\\share\\A.D88"), QStringLiteral("\\\\server\\share\\A.D88")},
        {QStringLiteral("x=y=Z:\\tmp"), QStringLiteral("x=y=Z:\\tmp")}, // only after the first "="
        {QString(), QString()},
    };
    QStringList in, expected;
    for (const Case& c : cases) {
        in << c.in;
        expected << c.out;
    }
    // All cases go through in one call, which must keep their order and count, the empty argument
    // included.
    EXPECT_EQ(convertPathsForNative(in), expected);
}

TEST(Start, NativeProgramGetsNativePathsInItsWorkingDirectory)
{
    ScratchDir s;
    copyStandin(s.native(QStringLiteral("emu/P88SR.EXE")));
    s.write(QStringLiteral("emu/P88SR.EXE.script"), "read GAME.D88\nexit 0\n");
    s.write(QStringLiteral("Boot/GAME.D88"), "disk image");
    s.mkdir(QStringLiteral("reports"));
    EnvVar report("TESSARO_STANDIN_REPORT", fromFsPath(s.native(QStringLiteral("reports"))).toUtf8());

    const QString bootWin = s.win(QStringLiteral("Boot"));
    const QString line = QStringLiteral("\"%1\\P88SR.EXE\" \"%2\\game.d88\" -opt \"a b\" \"$(touch pwned)\" Z:\\tmp\\")
                             .arg(s.win(QStringLiteral("emu")), bootWin);
    // The lower-cased working directory must still resolve on disk; the report's cwd line checks
    // the native result.
    StartResult r = startProgram(line, bootWin.toLower());
    ASSERT_TRUE(r.started) << r.error.toStdString();
    ASSERT_TRUE(r.child);
    EXPECT_EQ(r.kind, ProgramKind::Native);
    // The report file name depends on the pid, so the handle and the result must agree on it.
    EXPECT_EQ(r.child->pid(), r.pid);
    EXPECT_EQ(waitWhileResponsive(*r.child, {}, 20), 0);

    const auto lines = reportOf(s.native(QStringLiteral("reports")), QStringLiteral("P88SR.EXE"), r.pid);
    const QByteArray boot = fromFsPath(s.native(QStringLiteral("Boot"))).toUtf8();
    // mid(1) skips argument 0, the program path, so the first value checked is argument 1.
    EXPECT_EQ(valuesOf(lines, "arg").mid(1),
              (QList<QByteArray>{"1 " + boot + "/GAME.D88", "2 -opt", "3 a b", "4 $(touch pwned)", "5 /tmp/"}));
    EXPECT_EQ(valuesOf(lines, "cwd"), QList<QByteArray>{boot});
    EXPECT_EQ(valuesOf(lines, "file"), QList<QByteArray>{"GAME.D88"}); // nothing ran "touch"
    // The read command reports the file's contents, which shows that the relative name resolved in
    // the native working directory.
    EXPECT_EQ(valuesOf(lines, "read"), QList<QByteArray>{"GAME.D88 disk image"});
}

// The wait must block until the child is gone, return its status and pump once per poll. An exit
// of 259 leaves only 259 & 0xFF = 3 in a POSIX status. A SIGABRT crash reads as 128 + SIGABRT,
// with termSignal set.
TEST(Wait, ReturnsTheChildsStatusOnlyAfterItEnded)
{
    struct Case {
        const char* script;
        int status;
        int signal;
        int runsMs; // how long the child runs at least
        const char* lastLine;
    } cases[] = {
        {"exit 259", 259 & 0xFF, 0, 0, "end 259"},
        {"sleep 400\nexit 5", 5, 0, 400, "end 5"},
        {"", 0, 0, 0, "end 0"},
        {"crash", 128 + SIGABRT, SIGABRT, 0, "crash"},
    };
    constexpr int pollMs = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScratchDir s;
        EnvVar report("TESSARO_STANDIN_REPORT", fromFsPath(s.native()).toUtf8());
        EnvVar script("TESSARO_STANDIN_SCRIPT", c.script);
        // The program path is given quoted and in Windows form, as in a user's command line.
        StartResult r = startProgram(QStringLiteral("\"%1\"").arg(toWindows(TESSARO_STANDIN)), s.win());
        ASSERT_TRUE(r.started) << r.error.toStdString();

        int pumps = 0;
        const auto t0 = std::chrono::steady_clock::now();
        // The lambda counts pump calls; pollMs sets the sleep between checks.
        const int status = waitWhileResponsive(*r.child, [&] { ++pumps; }, pollMs);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();

        EXPECT_EQ(status, c.status);
        EXPECT_EQ(r.child->termSignal(), c.signal);
        EXPECT_TRUE(r.child->hasEnded());
        // A zero wait means the child must already be reaped when waitWhileResponsive returns, not
        // merely ended.
        EXPECT_TRUE(processGone(r.pid, 0)) << "the child was not collected";
        // The loop checks, sleeps and pumps; even a child that is already gone
        // costs one round.
        EXPECT_GE(ms, std::max(c.runsMs, pollMs));
        // A child that runs 400 ms spans several 50 ms polls and so needs at least two pumps; one
        // that ends at once still gets one.
        EXPECT_GE(pumps, c.runsMs > 0 ? 2 : 1);
        // For example, a 420 ms wait allows at most 420 / 50 = 8 pumps.
        EXPECT_LE(pumps, ms / pollMs) << "one pump per poll, after its sleep";
        const auto lines = reportOf(s.native(), QStringLiteral("tessaro_standin"), r.pid);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.last(), QByteArray(c.lastLine));
    }
}

TEST(Wait, AHandleWithoutAProcessEndsAtTheFirstPoll)
{
    // A handle made from pid 0 has no process, so the wait returns 0 after a single poll and a
    // single pump.
    ChildProcess none(0);
    int pumps = 0;
    EXPECT_EQ(waitWhileResponsive(none, [&] { ++pumps; }, 1), 0);
    EXPECT_EQ(pumps, 1);
}

// A copy of the TESSARO_STANDIN program named wine, on the narrowed PATH, records the exact argv
// wine is handed: the program name as written, then the arguments left in Windows form.
TEST(Start, WindowsProgramRunsUnderWineWithTheArgumentsAsBuilt)
{
    ScratchDir s;
    copyStandin(s.native(QStringLiteral("bin/wine"))); // the stand-in plays wine
    s.write(QStringLiteral("emu/M88.EXE"), peImage());
    EnvVar path("PATH", fromFsPath(s.native(QStringLiteral("bin"))).toUtf8());
    EnvVar report("TESSARO_STANDIN_REPORT", fromFsPath(s.native()).toUtf8());
    EnvVar script("TESSARO_STANDIN_SCRIPT", "exit 0");

    const QString disk = s.win(QStringLiteral("Boot/GAME.D88"));
    StartResult r = startProgram(QStringLiteral("M88.EXE \"%1\" -f").arg(disk), s.win(QStringLiteral("emu")));
    ASSERT_TRUE(r.started) << r.error.toStdString();
    EXPECT_EQ(r.kind, ProgramKind::Windows);
    EXPECT_EQ(r.program, fromFsPath(s.native(QStringLiteral("bin/wine"))));
    EXPECT_EQ(waitWhileResponsive(*r.child, {}, 20), 0);

    const auto lines = reportOf(s.native(), QStringLiteral("wine"), r.pid);
    // The expected disk path has its backslashes doubled, as the report writes them.
    EXPECT_EQ(valuesOf(lines, "arg").mid(1), (QList<QByteArray>{"1 M88.EXE", "2 " + disk.toUtf8().replace("\\", "\\\\"), "3 -f"}));
    // The child runs in the native form of the emulator's directory.
    EXPECT_EQ(valuesOf(lines, "cwd"), QList<QByteArray>{fromFsPath(s.native(QStringLiteral("emu"))).toUtf8()});
}

// Every refusal gives started false, pid 0 and no child handle, yet still reports the kind found
// and an error text. PATH holds no wine, so the PE image cannot run either.
TEST(Start, RefusesWhatCannotRunHere)
{
    ScratchDir s;
    // With e_lfanew left at 0, the signature read is "MZ" itself, so this image counts as Dos.
    QByteArray mzOnly(0x40, '\0');
    mzOnly[0] = 'M';
    mzOnly[1] = 'Z';
    s.write(QStringLiteral("emu/X1R.COM"), "\xe9\x10\x00");
    s.write(QStringLiteral("emu/XM7.EXE"), mzOnly);
    s.write(QStringLiteral("emu/M88.EXE"), peImage());
    s.write(QStringLiteral("emu/DATA.EXE"), "not a program");
    s.mkdir(QStringLiteral("empty"));
    EnvVar path("PATH", fromFsPath(s.native(QStringLiteral("empty"))).toUtf8()); // no wine

    struct Case {
        const char* line;
        ProgramKind kind;
        const char* message;
    } cases[] = {
        {"X1R.COM", ProgramKind::Dos, "DOSのプログラムはこの環境では起動できません: X1R.COM"},
        {"XM7.EXE -f", ProgramKind::Dos, "DOSのプログラムはこの環境では起動できません: XM7.EXE"},
        {"M88.EXE", ProgramKind::Windows, "wine"},
        {"DATA.EXE", ProgramKind::Other, "実行できる形式ではありません: DATA.EXE"},
        {"\"NOPE.EXE\" GAME.D88", ProgramKind::Missing, "見つかりません: NOPE.EXE"},
        {"  ", ProgramKind::Missing, "指定されていません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const StartResult r = startProgram(QString::fromUtf8(c.line), s.win(QStringLiteral("emu")));
        EXPECT_FALSE(r.started);
        EXPECT_EQ(r.pid, 0);
        EXPECT_FALSE(r.child);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.message))) << r.error.toStdString();
    }
    // A working directory that does not exist gives its own error even for a program that exists
    // elsewhere.
    const StartResult noDir = startProgram(QStringLiteral("M88.EXE"), s.win(QStringLiteral("gone")));
    EXPECT_FALSE(noDir.started);
    EXPECT_TRUE(noDir.error.contains(QStringLiteral("作業フォルダ"))) << noDir.error.toStdString();
}

// Both a detached child and one whose StartResult is dropped while running must be reaped with no
// wait call; processGone allows 5 s for the 150 ms script to end.
TEST(Start, ChildrenNobodyWaitsForAreCollected)
{
    ScratchDir s;
    EnvVar report("TESSARO_STANDIN_REPORT", fromFsPath(s.native()).toUtf8());
    EnvVar script("TESSARO_STANDIN_SCRIPT", "sleep 150\nexit 0");
    const QString line = QStringLiteral("\"%1\"").arg(toWindows(TESSARO_STANDIN));

    const StartResult detached = startDetached(line, s.win());
    ASSERT_TRUE(detached.started) << detached.error.toStdString();
    // A detached start returns a pid but no handle to wait on.
    EXPECT_FALSE(detached.child);

    int64_t abandoned = 0;
    {
        StartResult r = startProgram(line, s.win());
        ASSERT_TRUE(r.started);
        abandoned = r.pid;
    } // the handle goes while the child still runs

    EXPECT_TRUE(processGone(detached.pid, 5000)) << "detached child left as a zombie";
    EXPECT_TRUE(processGone(abandoned, 5000)) << "abandoned child left as a zombie";
    const auto lines = reportOf(s.native(), QStringLiteral("tessaro_standin"), detached.pid);
    ASSERT_FALSE(lines.isEmpty());
    // The detached child ran its script to the end rather than being stopped when its start
    // returned.
    EXPECT_EQ(lines.last(), QByteArray("end 0"));
}

// The later launch tests rely on the stand-in's script; its file commands
// change the boot directory as an emulator would.
TEST(Standin, ScriptChangesFilesInItsWorkingDirectory)
{
    // The script runs line by line: "#" lines are skipped, and \x01, \r and \n escapes become
    // bytes. A failing or unknown command is reported and the script goes on, and "exit 0" stops
    // it before the final write.
    ScratchDir s;
    s.write(QStringLiteral("boot/GAME.D88"), "disk");
    EnvVar report("TESSARO_STANDIN_REPORT", fromFsPath(s.native()).toUtf8());
    EnvVar script("TESSARO_STANDIN_SCRIPT",
                  "# an emulator's session\n"
                  "modify GAME.D88 \\x01+saved\n"
                  "write SCREEN.BMP BM\\r\\n\n"
                  "modify MISSING.D88 x\n"
                  "files\n"
                  "bogus\n"
                  "exit 0\n"
                  "write NEVER.TXT x\n");
    StartResult r = startProgram(QStringLiteral("\"%1\"").arg(toWindows(TESSARO_STANDIN)), s.win(QStringLiteral("boot")));
    ASSERT_TRUE(r.started) << r.error.toStdString();
    EXPECT_EQ(waitWhileResponsive(*r.child, {}, 10), 0);

    EXPECT_EQ(s.read(QStringLiteral("boot/GAME.D88")), QByteArray("disk\x01+saved"));
    EXPECT_EQ(s.read(QStringLiteral("boot/SCREEN.BMP")), QByteArray("BM\r\n"));
    EXPECT_FALSE(s.exists(QStringLiteral("boot/MISSING.D88")));
    EXPECT_FALSE(s.exists(QStringLiteral("boot/NEVER.TXT")));
    const auto lines = reportOf(s.native(), QStringLiteral("tessaro_standin"), r.pid);
    // 11 is the new size: "disk" (4 bytes) plus "\x01+saved" (7 bytes).
    EXPECT_TRUE(lines.contains("modified GAME.D88 11"));
    EXPECT_TRUE(lines.contains("wrote SCREEN.BMP 4"));
    EXPECT_TRUE(lines.contains("error modify MISSING.D88 No such file or directory"));
    EXPECT_TRUE(lines.contains("error unknown bogus"));
    // One file listing is made at start and one by the files command, after SCREEN.BMP was
    // written; MISSING.D88 appears in neither.
    EXPECT_EQ(valuesOf(lines, "file"), (QList<QByteArray>{"GAME.D88", "GAME.D88", "SCREEN.BMP"}));
    EXPECT_EQ(lines.last(), QByteArray("end 0"));
}

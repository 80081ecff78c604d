// The keys typed into the emulators and the clipboard they paste from, per
// emulator rule, as the recording key sender receives them from a started
// stand-in's run; and the bare start of the emulators.
#include "run_env.h"

#include "platform/x11keys.h"

#include <QGuiApplication>

namespace {

// The clipboard needs a GUI application; every test of this program shares one.
class GuiApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        // offscreen is used only when no platform is set, so a platform given by the environment
        // is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // argc_ and argv_ are members because QGuiApplication requires them to stay valid for as
        // long as it lives.
        app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    }
    // Resetting the pointer destroys the application once all tests have run.
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "launch_run";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QGuiApplication> app_;
};
// Registering during static initialization makes googletest call SetUp before the first test.
// googletest takes ownership of the pointer.
const auto* const kGui = ::testing::AddGlobalTestEnvironment(new GuiApplication);

struct Sent {
    QString keys;
    QString clipboard; // "" for keys that load nothing
};

struct KeyRow {
    const char* what;
    int16_t emu;
    // When true, " FMPAN.D88" is appended to the command line.
    bool fmpanOnLine;
    // The image name expected on the clipboard; tape holds a second image for the rules that load
    // two.
    const char* clip;
    const char* tape;
    std::function<void(CfgRec&)> cfg;
    // Passed through to the launch: in the rows, 1 changes M88's full-screen keys from %{ENTER} to
    // %F.
    u8 rnd4m88;
    std::vector<Sent> expected;
    int firstWait; // of the first step, with a keystroke wait of 750 ms; -1: no step
};

void noCfg(CfgRec&) {}

std::vector<KeyRow> keyRows()
{
    // An empty expected list means no keys are sent, for example when the disk goes on the command
    // line. Full-screen keys come after any image keys, as in WinX1ImageThenFullScreen and
    // XmilFullScreen.
    return {
        {"X88000Cmt", 4, false, "GAME.CMT", "", noCfg, 0, {{"%ITO^V%O{ENTER}", "GAME.CMT"}}, 0},
        {"X88000T88", 4, false, "game.t88", "", noCfg, 0, {{"%ITO^V%O{ENTER}", "game.t88"}}, 0},
        {"X88000N80", 4, false, "GAME.N80", "", noCfg, 0, {{"%IM^V%O", "GAME.N80"}}, 0},
        {"X88000DiskOnTheLine", 4, false, "", "", noCfg, 0, {}, -1},
        {"M88Disk", 2, false, "GAME.D88", "", noCfg, 0, {{"%DC^V%O", "GAME.D88"}}, 0},
        {"M88TapeWithoutPause", 2, false, "GAME.T88", "", noCfg, 0, {{"%TT^V%O", "GAME.T88"}}, 0},
        {"M88AfterFmPan", 2, true, "GAME.D88", "", noCfg, 0, {{"%DC^V%O", "GAME.D88"}}, 750},
        {"PC88WinAfterFmPan", 3, true, "GAME.D88", "", noCfg, 0, {{"%D{ENTER}{ENTER}^V%O", "GAME.D88"}}, 750},
        {"PC88WinWithoutFmPan", 3, false, "GAME.D88", "", noCfg, 0, {}, -1},
        {"XmilOneDisk", 22, false, "A.D88", "", noCfg, 0, {{"{F10}0O^V%O", "A.D88"}}, 0},
        {"XmilTwoDisks", 22, false, "A.D88", "B.D88", noCfg, 0, {{"{F10}0O^V%O", "A.D88"}, {"{F10}1O^V%O", "B.D88"}}, 0},
        {"XmilTape", 22, false, "T.tap", "", noCfg, 0, {{"{F10}CO^V%O", "T.tap"}}, 0},
        {"WinX1", 24, false, "W.2D", "", noCfg, 0, {{"%FB^V%O", "W.2D"}}, 0},
        {"Xm7WinDiskOnTheLine", 12, false, "", "", noCfg, 0, {}, -1},
        {"X88000FullScreen", 4, false, "", "", [](CfgRec& c) { c.X88AllScr = 1; }, 0, {{"%{ENTER}", ""}}, -1},
        {"M88FullScreen", 2, false, "", "", [](CfgRec& c) { c.M88AllScr = 1; }, 0, {{"%{ENTER}", ""}}, -1},
        {"M88FullScreenWithRnd4m88", 2, false, "", "", [](CfgRec& c) { c.M88AllScr = 1; }, 1, {{"%F", ""}}, -1},
        {"Xm7WinFullScreen", 12, false, "", "", [](CfgRec& c) { c.Xm7WinAllScr = 1; }, 0, {{"%{ENTER}", ""}}, -1},
        {"WinX1ImageThenFullScreen", 24, false, "W.D88", "", [](CfgRec& c) { c.WinX1AllScr = 1; }, 0,
         {{"%FB^V%O", "W.D88"}, {"%{ENTER}", ""}}, 0},
        {"XmilFullScreen", 22, false, "A.D88", "", [](CfgRec& c) { c.XmilAllScr = 1; }, 0,
         {{"{F10}0O^V%O", "A.D88"}, {"{F10}SF", ""}}, 0},
        {"Em7HasNoFullScreenKeys", 13, false, "E.VFD", "", [](CfgRec& c) { c.Em7WinAllScr = 1; }, 0, {}, -1},
        {"PC88WinHasNoFullScreenKeys", 3, false, "", "", [](CfgRec& c) { c.Pc8AllScr = 1; }, 0, {}, -1},
    };
}

class KeyRules : public RunEnv, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(KeyRules, TheEmulatorGetsItsKeysWithTheImageNameOnTheClipboard)
{
    const KeyRow& row = GetParam();
    // The row's configuration is applied before anything reads Cfg.
    row.cfg(Cfg);
    scratch.mkdir("emu/any");
    installStandin("emu/any/EMU.EXE");
    // Rows that put FMPAN.D88 on the line expect the first step to wait one keystroke wait, 750
    // ms.
    const QString line = scratch.win("emu/any/EMU.EXE") + (row.fmpanOnLine ? QStringLiteral(" FMPAN.D88") : QString());
    // The clipboard is seeded so that a send before any image was loaded can be checked to still
    // see "before".
    plat::setClipboardText(QStringLiteral("before"));

    const LaunchOutcome out = LaunchAndWait(line, row.emu, QString::fromLatin1(row.clip), QString::fromLatin1(row.tape),
                                            row.rnd4m88);

    ASSERT_TRUE(out.started) << out.error.toStdString();
    const StandinReport r = onlyReport();
    ASSERT_EQ(keys.sent.size(), row.expected.size());
    // The clipboard expected at each send. A step with an empty clipboard keeps what the step
    // before it left; for example, XmilFullScreen's second send still sees A.D88.
    QString clipboard = QStringLiteral("before");
    for (size_t i = 0; i < row.expected.size(); ++i) {
        const Sent& want = row.expected[i];
        if (!want.clipboard.isEmpty())
            clipboard = want.clipboard;
        EXPECT_EQ(plat::keyStrokesText(keys.sent[i].strokes), want.keys) << i;
        EXPECT_EQ(keys.sent[i].clipboard, clipboard) << i;
        // Each send records the process it was aimed at, and that pid must appear in the started
        // program's report.
        EXPECT_TRUE(r.has(QStringLiteral("pid ") + QString::number(keys.sent[i].pid))) << i;
    }
    // LaunchAndWait on its own only disables and enables the window; there is no status text and
    // no minimize.
    EXPECT_EQ(window.events, (QStringList{"disable", "enable"}));

    Cfg.WinSendWait = 750;
    // ImageKeySteps works out the plan again with the 750 ms wait set; an empty plan is compared
    // as -1.
    const auto steps = ImageKeySteps(line, row.emu, QString::fromLatin1(row.clip), QString::fromLatin1(row.tape));
    EXPECT_EQ(steps.empty() ? -1 : steps.front().waitMs, row.firstWait);
}

INSTANTIATE_TEST_SUITE_P(Rules, KeyRules, ::testing::ValuesIn(keyRows()),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RunEnv, KeysThatCannotBeSentAreReportedAndTheRunWaitsForTheEmulator)
{
    scratch.mkdir("emu/any");
    installStandin("emu/any/X88000.EXE");
    // The script keeps the process running for 500 ms, so it is still alive when sending the keys
    // fails.
    scratch.write("emu/any/X88000.EXE.script", "sleep 500\nexit 0\n");
    // The recording sender fails every send with this message.
    keys.failWith = plat::noDisplayMessage();

    const LaunchOutcome out = LaunchAndWait(scratch.win("emu/any/X88000.EXE"), 4, "GAME.CMT", QString(), 0);

    EXPECT_TRUE(out.started);
    // The failed attempt is still recorded, and no second one follows.
    EXPECT_EQ(keys.sent.size(), 1u);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.contains(plat::noDisplayMessage())) << shown().toStdString();
    EXPECT_TRUE(ui.boxes[0].text.contains("GAME.CMT"));
    // The run still waited for the program to end: its report holds "end 0".
    EXPECT_TRUE(onlyReport().has("end 0"));
    EXPECT_TRUE(window.enabled);
}

TEST_F(RunEnv, EveryImageWhoseKeysWereNotSentIsNamed)
{
    struct Case {
        const char* what;
        int16_t emu;
        const char* clip;
        const char* second;
        QStringList named;
    } cases[] = {
        {"XmilTwoDisks", 22, "A.D88", "B.D88", {"A.D88", "B.D88"}},
        {"XmilOneDisk", 22, "A.D88", "", {"A.D88"}},
        {"WinX1", 24, "W.2D", "", {"W.2D"}},
    };
    scratch.mkdir("emu/any");
    installStandin("emu/any/EMU.EXE");
    scratch.write("emu/any/EMU.EXE.script", "sleep 500\nexit 0\n");
    keys.failWith = plat::noDisplayMessage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        // Both records are cleared for each case, so the counts below belong to that case alone.
        keys.sent.clear();

        const LaunchOutcome out = LaunchAndWait(scratch.win("emu/any/EMU.EXE"), c.emu, QString::fromLatin1(c.clip),
                                                QString::fromLatin1(c.second), 0);

        EXPECT_TRUE(out.started);
        EXPECT_EQ(keys.sent.size(), 1u) << "nothing more is typed after a failure";
        ASSERT_EQ(ui.boxes.size(), 1u);
        const QString text = ui.boxes[0].text;
        // The second line of the message, counting lines split at CRLF from 0.
        const QString line = text.section(QStringLiteral("\r\n"), 1, 1);
        EXPECT_TRUE(line.startsWith(QStringLiteral("イメージはエミュレータのメニューから読み込んでください: ")))
            << text.toStdString();
        // After ": " the names are joined by 、. XmilTwoDisks names both images, although only one
        // send was tried.
        EXPECT_EQ(line.section(QStringLiteral(": "), 1).split(QStringLiteral("、")), c.named) << text.toStdString();
    }
}

// Waits for the emulator's window as the X11 sender does, until the process
// ends or 10 s have passed.
class WindowWaitingSender : public plat::KeySender {
public:
    using KeySender::send;
    // Ignores the strokes and checks running every 10 ms for up to 10 s, returning false as soon
    // as it reports that the process has ended.
    bool send(const std::vector<plat::KeyStroke>&, int64_t, const plat::StillRunning& running) override
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            // A null StillRunning is skipped, and the loop then runs the full 10 s.
            if (running && !running()) {
                sawEnd = true;
                return false;
            }
            QThread::msleep(10);
        }
        return false;
    }
    QString lastError() const override { return plat::processEndedMessage(); }
    bool sawEnd = false;
};

TEST_F(RunEnv, AnEmulatorThatEndsWhileItsWindowIsAwaitedIsNotWaitedFor)
{
    scratch.mkdir("emu/any");
    installStandin("emu/any/X88000.EXE");
    scratch.write("emu/any/X88000.EXE.script", "exit 3\n");
    WindowWaitingSender sender;
    // This sender replaces the recording one for this test.
    plat::setKeySender(&sender);
    QElapsedTimer t;
    t.start();

    // Emulator number 22 with two images selects the Xmil key rules, whatever the program file is
    // called.
    const LaunchOutcome out = LaunchAndWait(scratch.win("emu/any/X88000.EXE"), 22, "A.D88", "B.D88", 0);

    // Far below the sender's 10 s, so the wait ended together with the process.
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_TRUE(sender.sawEnd);
    EXPECT_TRUE(out.started);
    // The exit status 3 is passed through, and the process ending on its own brings up no box.
    EXPECT_EQ(out.exitStatus, 3);
    EXPECT_TRUE(ui.boxes.empty()) << shown().toStdString();
    EXPECT_TRUE(onlyReport().has("end 3"));
    EXPECT_TRUE(window.enabled);
}

TEST_F(RunEnv, Rnd4m88StartsBesideM88WhenTheTitleAsksForIt)
{
    scratch.mkdir("emu/M88");
    installStandin("emu/M88/M88.EXE");
    installStandin("emu/M88/RND4M88.EXE");
    ASSERT_TRUE(Cfg.M88Dir.set(scratch.win("emu/M88")));

    // The last argument, 1, is the rnd4m88 flag that asks for RND4M88.EXE next to M88.
    const LaunchOutcome out = LaunchAndWait(scratch.win("emu/M88/M88.EXE"), 2, QString(), QString(), 1);

    ASSERT_TRUE(out.started);
    // Waits up to 5 s for two reports. The names are sorted because the two programs report in no
    // fixed order.
    const auto all = reportsAfter(5000, 2);
    QStringList names;
    for (const auto& r : all)
        names << r.name;
    names.sort();
    EXPECT_EQ(names, (QStringList{"M88.EXE", "RND4M88.EXE"}));
}

// --- bare starts ------------------------------------------------------------------

struct BareRow {
    const char* what;
    int16_t emu;
    // Passed to RunEmulatorBare together with emu.
    u8 hardWare;
    std::function<void(CfgRec&)> cfg;
    // A pointer to member, so each row picks which Cfg field receives its directory.
    PathText CfgRec::*dirField; // the directory the program lies in
    const char* program;
    // The arguments the program must receive; empty for every row except J80.
    QStringList args;
};

class BareStarts : public RunEnv, public ::testing::WithParamInterface<BareRow> {};

TEST_P(BareStarts, TheProgramStartsInItsDirectoryWithoutATitle)
{
    const BareRow& row = GetParam();
    row.cfg(Cfg);
    // Every other directory holds no program.
    scratch.mkdir("emu/empty");
    // Every directory in this list is pointed at an empty folder first, so only the row's own
    // directory holds a program, and looking in the wrong one finds nothing.
    for (PathText* f : {&Cfg.P88srDir, &Cfg.M88Dir, &Cfg.J80Dir, &Cfg.XmilDir, &Cfg.XmilTDir, &Cfg.WinX1Dir}) {
        ASSERT_TRUE(f->set(scratch.win("emu/empty")));
    }
    const QString dir = QStringLiteral("emu/") + QString::fromLatin1(row.what);
    scratch.mkdir(dir);
    installStandin(dir + u'/' + QString::fromLatin1(row.program));
    ASSERT_TRUE((Cfg.*row.dirField).set(scratch.win(dir)));

    EXPECT_TRUE(RunEmulatorBare(row.hardWare, row.emu));

    const auto all = reportsAfter(5000, 1);
    ASSERT_EQ(all.size(), 1u) << shown().toStdString();
    EXPECT_EQ(all[0].name, QString::fromLatin1(row.program));
    EXPECT_EQ(all[0].args, row.args);
    // The program starts with its own directory as the working directory.
    EXPECT_EQ(all[0].cwd, plat::fromFsPath(scratch.native(dir)));
    EXPECT_TRUE(ui.boxes.empty()) << shown().toStdString();
}

// WinX1_ika.exe is chosen only with WinX1IkaUse set, and XmilTDir only with XmilTUse set. J80
// without a Java VM path runs java -jar j80.jar.
INSTANTIATE_TEST_SUITE_P(
    Programs, BareStarts,
    ::testing::Values(
        BareRow{"M88", 2, 0, noCfg, &CfgRec::M88Dir, "M88.EXE", {}},
        BareRow{"WinX1Ika", 24, 2, [](CfgRec& c) { c.WinX1IkaUse = 1; }, &CfgRec::WinX1Dir, "WinX1_ika.exe", {}},
        BareRow{"WinX1", 24, 2, noCfg, &CfgRec::WinX1Dir, "winx1.exe", {}},
        BareRow{"J80WithoutJavaVmPath", 6, 0, noCfg, &CfgRec::J80Dir, "java", {"-jar", "j80.jar"}},
        BareRow{"XmilTTuneInUse", 22, 2, [](CfgRec& c) { c.XmilTUse = 1; }, &CfgRec::XmilTDir, "Xmillennium.exe", {}},
        BareRow{"XmilStandard", 22, 2, noCfg, &CfgRec::XmilDir, "Xmillennium.exe", {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(RunEnv, ABareStartThatCannotRunIsReported)
{
    scratch.mkdir("emu/X1R");
    // The .COM file holds four bytes given in hex. The start must fail with a message that names
    // DOS, and no process report must exist.
    scratch.write("emu/X1R/X1R.COM", QByteArray::fromHex("b44ccd21"));
    ASSERT_TRUE(Cfg.X1rDir.set(scratch.win("emu/X1R")));

    // Emulator number 21 takes its directory from X1rDir.
    EXPECT_FALSE(RunEmulatorBare(2, 21));

    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("DOS"))) << shown().toStdString();
    EXPECT_TRUE(reports().empty());
}

} // namespace

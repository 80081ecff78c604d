// Windows emulators start through `wine` in a Japanese UTF-8 locale and get
// the image names as built: here a stand-in plays `wine` (first on PATH) and
// reports its arguments, its environment and the image it opened.
#include "run_env.h"

#include "platform/process.h"
#include "platform/shortname.h"

namespace {

// The smallest file that passes for a Windows program: an MZ header whose
// e_lfanew points at "PE\0\0".
QByteArray windowsProgram()
{
    QByteArray exe(0x40, '\0');
    exe[0] = 'M';
    exe[1] = 'Z';
    exe[0x3C] = 0x40;
    return exe + QByteArray("PE\0\0", 4) + QByteArray(64, '\0');
}

class WineTest : public RunEnv {
protected:
    void SetUp() override
    {
        RunEnv::SetUp();
        Cfg.DefOpt = 1;
        oldPath_ = qgetenv("PATH");
        oldLang_ = qgetenv("LANG");
        oldLcAll_ = qgetenv("LC_ALL");
        hadLcAll_ = qEnvironmentVariableIsSet("LC_ALL");
        scratch.mkdir("bin");
        installStandin("bin/wine");
        // The "Windows program" opens the image its command line names last.
        scratch.write("bin/wine.script", "read-arg -1\nexit 0\n");
        qputenv("PATH", QFile::encodeName(plat::fromFsPath(scratch.native("bin"))) + ':' + oldPath_);
        qputenv("LANG", "C.UTF-8");
        qputenv("LC_ALL", "C");
        image = d88Disk("DISK1", 64, 'd');
        scratch.write(QStringLiteral("images/ディスク壱.D88"), image);
    }
    void TearDown() override
    {
        qputenv("PATH", oldPath_);
        qputenv("LANG", oldLang_);
        if (hadLcAll_)
            qputenv("LC_ALL", oldLcAll_);
        else
            qunsetenv("LC_ALL");
        RunEnv::TearDown();
    }

    // A Windows program under `program` in emu/<rel>; the directory goes into `field`.
    void installWindowsEmu(PathText& field, const QString& rel, const QString& program)
    {
        scratch.mkdir(QStringLiteral("emu/") + rel);
        scratch.write(QStringLiteral("emu/") + rel + u'/' + program, windowsProgram());
        ASSERT_TRUE(field.set(scratch.win(QStringLiteral("emu/") + rel)));
    }

    // The value of an "env" line of a report, or "<unset>".
    static QString envOf(const StandinReport& r, const QString& name)
    {
        for (const QString& line : r.lines)
            if (line.startsWith(QStringLiteral("env ") + name + u' '))
                return line.mid(5 + name.size());
        return QStringLiteral("<unset>");
    }

    QByteArray image;

private:
    QByteArray oldPath_, oldLang_, oldLcAll_;
    bool hadLcAll_ = false;
};

TEST_F(WineTest, AWindowsEmulatorRunsUnderWineInAJapaneseLocaleAndOpensTheLongName)
{
    installWindowsEmu(Cfg.X88kDir, "X88000", "X88000.EXE");
    addTitle(0, scratch.win(QStringLiteral("images/ディスク壱.D88")), QStringLiteral("ディスク壱.D88"));

    EXPECT_EQ(RunTitle(0, 4), TitleRunEnd::Completed);

    const StandinReport r = onlyReport();
    EXPECT_EQ(r.name, "wine");
    ASSERT_GE(r.args.size(), 2);
    EXPECT_EQ(r.args.front(), scratch.win("emu/X88000/X88000.EXE"));
    EXPECT_EQ(r.args.back(), QStringLiteral("ディスク壱.D88"));
    EXPECT_EQ(r.cwd, plat::fromFsPath(scratch.native("app/TESSBOOT")));
    EXPECT_EQ(envOf(r, "LANG"), "ja_JP.UTF-8");
    EXPECT_EQ(envOf(r, "LC_ALL"), "ja_JP.UTF-8");
    EXPECT_EQ(r.reads.value(QStringLiteral("ディスク壱.D88")), image) << r.lines.join(u'\n').toStdString();
    EXPECT_TRUE(ui.boxes.empty()) << shown().toStdString();
}

TEST_F(WineTest, AWindowsProgramGivenTheShortNameOpensTheAlias)
{
    // P88SR takes the 8.3 name of the image on its command line.
    installWindowsEmu(Cfg.P88srDir, "P88SR", "P88SR.EXE");
    addTitle(0, scratch.win(QStringLiteral("images/ディスク壱.D88")), QStringLiteral("ディスク壱.D88"));

    EXPECT_EQ(RunTitle(0, 1), TitleRunEnd::Completed);

    const StandinReport r = onlyReport();
    ASSERT_GE(r.args.size(), 2);
    const QString alias = r.args.back();
    EXPECT_TRUE(plat::isValidShortName(alias)) << alias.toStdString();
    EXPECT_NE(alias, QStringLiteral("ディスク壱.D88"));
    EXPECT_TRUE(alias.endsWith(QStringLiteral(".D88"))) << alias.toStdString();
    EXPECT_EQ(r.reads.value(alias), image) << r.lines.join(u'\n').toStdString();
    EXPECT_EQ(envOf(r, "LANG"), "ja_JP.UTF-8");
    EXPECT_EQ(envOf(r, "LC_ALL"), "ja_JP.UTF-8");
    // The alias goes with the run; the image is stored as it was.
    EXPECT_TRUE(bootFiles().isEmpty());
    EXPECT_EQ(scratch.read(QStringLiteral("images/ディスク壱.D88")), image);
}

TEST_F(WineTest, ANativeEmulatorKeepsTheProgramsOwnLocale)
{
    installEmu(Cfg.X88kDir, "X88000", "X88000.EXE", "read-arg -1\nexit 0\n");
    addTitle(0, scratch.win(QStringLiteral("images/ディスク壱.D88")), QStringLiteral("ディスク壱.D88"));

    EXPECT_EQ(RunTitle(0, 4), TitleRunEnd::Completed);

    const StandinReport r = onlyReport();
    EXPECT_EQ(r.name, "X88000.EXE");
    EXPECT_EQ(envOf(r, "LANG"), "C.UTF-8");
    EXPECT_EQ(envOf(r, "LC_ALL"), "C");
    EXPECT_EQ(r.reads.value(QStringLiteral("ディスク壱.D88")), image);
}

TEST_F(WineTest, ABareStartOfAWindowsEmulatorGetsTheLocaleToo)
{
    installWindowsEmu(Cfg.M88Dir, "M88", "M88.EXE");
    scratch.write("bin/wine.script", "exit 0\n");

    EXPECT_TRUE(RunEmulatorBare(0, 2));

    const auto all = reportsAfter(5000, 1);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].args, QStringList{QStringLiteral("M88.EXE")});
    EXPECT_EQ(envOf(all[0], "LANG"), "ja_JP.UTF-8");
    EXPECT_EQ(envOf(all[0], "LC_ALL"), "ja_JP.UTF-8");
}

} // namespace

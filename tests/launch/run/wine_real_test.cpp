// The launch pipeline with real Wine and a Windows program of ours (built
// here with mingw-w64) in the emulator's place: it opens the image named
// ディスク壱.D88 by its long name and by its 8.3 name, and reads the INI the
// run wrote with GetPrivateProfileStringA. Skipped where wine or mingw-w64
// is not installed (WineTest covers the locale with a stand-in everywhere).
#include "run_env.h"

#include "launch/xm7winini.h"
#include "platform/shortname.h"

#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace {

class RealWineTest : public RunEnv {
protected:
    void SetUp() override
    {
        RunEnv::SetUp();
        wine_ = QStandardPaths::findExecutable(QStringLiteral("wine"));
        const QString gcc = QStandardPaths::findExecutable(QStringLiteral("x86_64-w64-mingw32-gcc"));
        if (wine_.isEmpty() || gcc.isEmpty())
            GTEST_SKIP() << "wine and x86_64-w64-mingw32-gcc (mingw-w64) are not both installed: "
                            "the check with real Wine is left out";
        Cfg.DefOpt = 1;
        old_ = {qgetenv("WINEPREFIX"), qgetenv("WINEDEBUG")};
        // One prefix for these tests, kept between runs: making one takes long.
        qputenv("WINEPREFIX", QFile::encodeName(QDir::tempPath()) + "/tessaro-test-wine-" + QByteArray::number(getuid()));
        qputenv("WINEDEBUG", "-all");
        qputenv("TESSARO_WINPROG_REPORT", scratch.win("report/winprog.txt").toUtf8());

        QString output;
        exe_ = plat::fromFsPath(scratch.native("winprog.exe"));
        ASSERT_TRUE(run(gcc, {"-municode", "-mwindows", "-O2", "-o", exe_, TESSARO_WINPROG_SOURCE, "-lshell32"}, &output))
            << output.toStdString();
        ASSERT_TRUE(run(QStandardPaths::findExecutable(QStringLiteral("wineboot")), {}, &output)) << output.toStdString();
        image = d88Disk("DISK1", 64, 'd');
    }
    void TearDown() override
    {
        if (!wine_.isEmpty()) {
            qputenv("WINEPREFIX", old_.first);
            qputenv("WINEDEBUG", old_.second);
            qunsetenv("TESSARO_WINPROG_REPORT");
        }
        RunEnv::TearDown();
    }

    static bool run(const QString& program, const QStringList& args, QString* output)
    {
        QProcess p;
        p.start(program, args);
        const bool ok = p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return ok;
    }

    // Our Windows program under an emulator's program name.
    void installWinprog(PathText& field, const QString& rel, const QString& program)
    {
        scratch.mkdir(QStringLiteral("emu/") + rel);
        std::error_code ec;
        fs::copy_file(plat::toFsPath(exe_), scratch.native(QStringLiteral("emu/") + rel + u'/' + program), ec);
        ASSERT_FALSE(ec) << ec.message();
        ASSERT_TRUE(field.set(scratch.win(QStringLiteral("emu/") + rel)));
    }

    // Our program as an emulator's `program`, a title of `family` whose image
    // is `name`, run on emulator `emuNo`: what the program reported.
    QStringList runTitleWith(PathText& field, const QString& rel, const QString& program, u8 family, int16_t emuNo,
                             const QString& name)
    {
        installWinprog(field, rel, program);
        scratch.write(QStringLiteral("images/") + name, image);
        addTitle(family, scratch.win(QStringLiteral("images/") + name), name);
        EXPECT_EQ(RunTitle(family, emuNo), TitleRunEnd::Completed);
        return QString::fromUtf8(scratch.read("report/winprog.txt")).split(u'\n', Qt::SkipEmptyParts);
    }
    // The first line that starts with `head`, or "".
    static QString lineOf(const QStringList& lines, const QString& head)
    {
        for (const QString& l : lines)
            if (l.startsWith(head))
                return l;
        return QString();
    }
    static QString hexCp932(const QString& name) { return QString::fromLatin1(plat::toCp932(name)->toHex().toUpper()); }

    QByteArray image;

private:
    QString wine_, exe_;
    std::pair<QByteArray, QByteArray> old_;
};

TEST_F(RealWineTest, AWindowsProgramOpensTheJapaneseNameAndItsShortName)
{
    const QString name = QStringLiteral("ディスク壱.D88");
    const QStringList lines = runTitleWith(Cfg.X88kDir, "X88000", "X88000.EXE", 0, 4, name);

    const QString all = lines.join(u'\n');
    EXPECT_EQ(lineOf(lines, "start"), QStringLiteral("start acp=932 cwd=") + BootDir) << all.toStdString();
    EXPECT_EQ(lineOf(lines, "image "), QStringLiteral("image ") + name + QStringLiteral(" lossy=0")) << all.toStdString();
    EXPECT_TRUE(lineOf(lines, "open-long-").startsWith(QStringLiteral("open-long-ok ") + hexCp932(name)))
        << all.toStdString();
    EXPECT_TRUE(lineOf(lines, "open-short-").startsWith(QStringLiteral("open-short-ok "))) << all.toStdString();
    // Written through both names, the image came back to where it is stored.
    EXPECT_EQ(scratch.read(QStringLiteral("images/") + name), image + "+W+W");
    EXPECT_TRUE(ui.boxes.empty()) << shown().toStdString();
}

TEST_F(RealWineTest, AWindowsProgramGivenOurShortNameOpensIt)
{
    // P88SR gets the 8.3 name that the boot directory holds as an alias.
    const QString name = QStringLiteral("ディスク壱.D88");
    const QStringList lines = runTitleWith(Cfg.P88srDir, "P88SR", "P88SR.EXE", 0, 1, name);

    const QString all = lines.join(u'\n');
    EXPECT_TRUE(lineOf(lines, "start").startsWith(QStringLiteral("start acp=932 "))) << all.toStdString();
    // The 8.3 name keeps double-byte characters: it needs code page 932 too.
    const QString given = lineOf(lines, "image ").section(u' ', 1, 1);
    EXPECT_TRUE(plat::isValidShortName(given)) << all.toStdString();
    EXPECT_NE(given, name);
    EXPECT_TRUE(lineOf(lines, "open-long-").startsWith(QStringLiteral("open-long-ok "))) << all.toStdString();
    EXPECT_EQ(scratch.read(QStringLiteral("images/") + name), image + "+W+W");
}

TEST_F(RealWineTest, AWindowsProgramReadsTheIniTheRunWrote)
{
    const QString name = QStringLiteral("ディスク壱.D77");
    const QStringList lines = runTitleWith(Cfg.Xm7WinDir, "XM7", "XM7.EXE", 1, 12, name);

    // The first key of the first section, as the builder wrote it.
    const QStringList ini = MakeXm7WinIni(Cfg.DefEmuOptFM).text.split(QStringLiteral("\r\n"));
    ASSERT_GE(ini.size(), 2);
    const QString expected = QStringLiteral("ini XM7.INI ") + ini[0] + u' ' + ini[1];
    EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n" << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lineOf(lines, "open-long-").startsWith(QStringLiteral("open-long-ok ") + hexCp932(name)))
        << lines.join(u'\n').toStdString();
}

} // namespace

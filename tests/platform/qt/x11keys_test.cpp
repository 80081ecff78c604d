// Real keystrokes: the X11 sender types into stand-in emulator windows on a
// private Xvfb server, and the stand-ins report what arrived.
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/x11keys.h"
#include "support/xvfb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace plat;

namespace {

QList<QByteArray> reportOf(const QTemporaryDir& dir, const QString& name, int64_t pid)
{
    QFile f(dir.filePath(QStringLiteral("%1-%2.txt").arg(name).arg(pid)));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Keeps only the key lines, in the order they were written, without their four-character prefix
// "key ".
QList<QByteArray> keysOf(const QList<QByteArray>& lines)
{
    QList<QByteArray> out;
    for (const QByteArray& l : lines)
        if (l.startsWith("key "))
            out << l.mid(4);
    return out;
}

} // namespace

class X11KeysTest : public QObject {
    Q_OBJECT

    QTemporaryDir reports_;

    // Handed to waitWhileResponsive so the test's own events keep being processed while it waits.
    static void pump() { QCoreApplication::processEvents(); }

    // Starts a stand-in (or `program`) with a script and returns its start result.
    StartResult startStandin(const QByteArray& script, const QString& program = QString())
    {
        // Set before starting, so the new process inherits the script through its environment.
        qputenv("TESSARO_STANDIN_SCRIPT", script);
        const QString exe = program.isEmpty() ? toWindows(TESSARO_STANDIN) : program;
        // The program path is quoted as one command-line word; both paths go over in Windows form.
        return startProgram(u'"' + exe + u'"', toWindows(toFsPath(reports_.path())));
    }

    // Waits until the stand-in's report holds `line`.
    bool reportHas(int64_t pid, const QByteArray& line)
    {
        // 500 tries 20 ms apart give up after about 10 s.
        for (int i = 0; i < 500; ++i) {
            if (reportOf(reports_, QStringLiteral("tessaro_standin"), pid).contains(line))
                return true;
            QTest::qWait(20);
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DISPLAY();
        QVERIFY(reports_.isValid());
        qputenv("TESSARO_STANDIN_REPORT", reports_.path().toUtf8());
    }

    void menuKeysAndThePastedNameReachTheEmulator()
    {
        StartResult r = startStandin("window\nclose-after 4 20000\nexit 0");
        QVERIFY2(r.started, qPrintable(r.error));
        QVERIFY(setClipboardText(QStringLiteral("GAME.D88")));

        X11KeySender sender;
        QString error;
        QVERIFY2(sendKeyText(sender, QStringLiteral("%DC^V%O"), r.pid, &error), qPrintable(error));
        QCOMPARE(waitWhileResponsive(*r.child, pump, 50), 0);

        const auto lines = reportOf(reports_, QStringLiteral("tessaro_standin"), r.pid);
        QCOMPARE(keysOf(lines),
                 (QList<QByteArray>{"Alt+D", "C", "Ctrl+V clipboard=GAME.D88", "Alt+O"}));
        QVERIFY(lines.contains("closed 4"));
    }

    void keysGoToTheStartedProgramNotTheFocusedWindow()
    {
        StartResult target = startStandin("window\nclose-after 3 20000\nexit 0");
        QVERIFY2(target.started, qPrintable(target.error));
        // Waiting for the first window's focus makes sure the second window opens later and takes
        // the focus away.
        QVERIFY(reportHas(target.pid, "focus yes"));
        // Another program's window opens later and takes the focus.
        StartResult other = startStandin("window\nclose-after 1 3000\nexit 0");
        QVERIFY2(other.started, qPrintable(other.error));
        QVERIFY(reportHas(other.pid, "focus yes"));

        X11KeySender sender;
        QString error;
        QVERIFY2(sendKeyText(sender, QStringLiteral("{F10}SF"), target.pid, &error), qPrintable(error));
        QCOMPARE(waitWhileResponsive(*target.child, pump, 50), 0);
        QCOMPARE(waitWhileResponsive(*other.child, pump, 50), 0);

        QCOMPARE(keysOf(reportOf(reports_, QStringLiteral("tessaro_standin"), target.pid)),
                 (QList<QByteArray>{"F10", "S", "F"}));
        const auto otherLines = reportOf(reports_, QStringLiteral("tessaro_standin"), other.pid);
        QCOMPARE(keysOf(otherLines), QList<QByteArray>{});
        // The other window got no keys and ended by its own time limit.
        QVERIFY(otherLines.contains("timeout 0"));
    }

    void aWindowOfAChildProcessCounts()
    {
        // As with wine, the window may belong to a child of the started process.
        QTemporaryDir dir;
        const QString launcher = dir.filePath(QStringLiteral("launcher"));
        QFile f(launcher);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n\"" + QByteArray(TESSARO_STANDIN) + "\"\nexit 0\n");
        f.close();
        // Without the owner execute bit the launcher could not be run.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);

        qputenv("TESSARO_STANDIN_REPORT", dir.path().toUtf8());
        StartResult r = startStandin("window\nclose-after 1 20000\nexit 0", toWindows(toFsPath(launcher)));
        qputenv("TESSARO_STANDIN_REPORT", reports_.path().toUtf8());
        QVERIFY2(r.started, qPrintable(r.error));
        X11KeySender sender;
        QString error;
        QVERIFY2(sendKeyText(sender, QStringLiteral("%{ENTER}"), r.pid, &error), qPrintable(error));
        QCOMPARE(waitWhileResponsive(*r.child, pump, 50), 0);

        // The stand-in's pid is the child's: find its report by name.
        const QStringList found = QDir(dir.path()).entryList({QStringLiteral("tessaro_standin-*.txt")});
        QCOMPARE(found.size(), 1);
        QFile report(dir.filePath(found.front()));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QCOMPARE(keysOf(report.readAll().split('\n')), QList<QByteArray>{"Alt+ENTER"});
    }

    void aProgramThatEndsBeforeItsWindowShowsIsNotWaitedFor()
    {
        StartResult r = startStandin("sleep 200\nexit 0");
        QVERIFY2(r.started, qPrintable(r.error));
        X11KeySender sender; // waits up to 10 s for a window
        QElapsedTimer t;
        t.start();
        ChildProcess& child = *r.child;
        // The callback lets the sender stop waiting as soon as the child's poll reports an end,
        // instead of waiting out the full window time.
        QVERIFY(!sendKeyText(sender, QStringLiteral("%F"), r.pid, nullptr, [&child] { return !child.poll(); }));
        QVERIFY2(t.elapsed() < 3000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(sender.lastError(), processEndedMessage());
        QVERIFY(child.hasEnded());
        QCOMPARE(child.exitStatus(), 0);
    }

    void aProgramWithoutAWindowGetsNoKeys()
    {
        StartResult r = startStandin("sleep 5000\nexit 0");
        QVERIFY2(r.started, qPrintable(r.error));
        X11KeySender::Options options;
        // Cuts the wait for a window to 300 ms, so the failure comes quickly.
        options.windowWaitMs = 300;
        X11KeySender sender(options);
        QVERIFY(!sendKeyText(sender, QStringLiteral("%F"), r.pid));
        QVERIFY2(sender.lastError().contains(QStringLiteral("ウィンドウが見つかりません")), qPrintable(sender.lastError()));
        kill(pid_t(r.pid), SIGTERM);
        // A process ended by a signal is expected to report 128 plus the signal's number.
        QCOMPARE(waitWhileResponsive(*r.child, pump, 20), 128 + SIGTERM);
    }
};

int main(int argc, char** argv)
{
    return RunOnTestDisplay<QGuiApplication, X11KeysTest>(argc, argv, QStringLiteral("the X11 keystroke test"));
}

#include "x11keys_test.moc"

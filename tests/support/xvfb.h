// A private Xvfb server for the tests that need a real X display. The test
// program starts it before its application connects.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStandardPaths>
#include <QTest>
#include <QString>

#include <optional>
#include <vector>

#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// A server the test starts and stops: it writes one line on its standard
// output once it is ready to be used (a display number, a bus address).
class LineServer {
public:
    // The server's first line without its end, or nullopt when it did not
    // start or wrote no line within 15 seconds.
    std::optional<QByteArray> start(const QList<QByteArray>& args)
    {
        if (args.isEmpty() || pid_ > 0)
            return std::nullopt;
        int fds[2];
        if (pipe(fds) != 0)
            return std::nullopt;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        for (const QByteArray& a : args)
            argv.push_back(const_cast<char*>(a.constData()));
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid_ = 0;
            close(fds[0]);
            return std::nullopt;
        }
        QByteArray line;
        pollfd p{fds[0], POLLIN, 0};
        while (!line.endsWith('\n') && poll(&p, 1, 15000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1)
                break;
            line += c;
        }
        close(fds[0]);
        if (!line.endsWith('\n'))
            return std::nullopt;
        return line.trimmed();
    }
    ~LineServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

private:
    pid_t pid_ = 0;
};

// An Xvfb server on a display it picks itself (-displayfd).
class Xvfb {
public:
    // The display name (":N"), or nullopt when the server did not come up.
    std::optional<QByteArray> start(const QString& program)
    {
        const std::optional<QByteArray> number =
            server_.start({program.toUtf8(), "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        if (!number)
            return std::nullopt;
        return ':' + *number;
    }

private:
    LineServer server_;
};

// Starts `server` and points the program at it (DISPLAY, the xcb platform).
// Without it the program runs offscreen, and `skipReason` (Xvfb is not
// installed) or `startError` (it did not come up) says why; `what` names the
// test in those texts.
inline void startTestDisplay(Xvfb& server, const QString& what, QString& skipReason, QString& startError)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    std::optional<QByteArray> display;
    if (xvfb.isEmpty())
        skipReason = QStringLiteral("Xvfb is not installed; %1 needs it").arg(what);
    else if (!(display = server.start(xvfb)))
        startError = QStringLiteral("Xvfb did not start (%1)").arg(xvfb);
    if (display) {
        qputenv("DISPLAY", *display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// Why the display is missing, for the test's initTestCase: skip without an
// installed Xvfb, fail when it would not start.
struct TestDisplay {
    static inline QString skipReason;
    static inline QString startError;
};

// In initTestCase: the whole program is skipped without Xvfb and fails when
// it would not start.
#define REQUIRE_TEST_DISPLAY()                                                                                         \
    do {                                                                                                               \
        if (!TestDisplay::skipReason.isEmpty())                                                                        \
            QSKIP(qPrintable(TestDisplay::skipReason));                                                                \
        if (!TestDisplay::startError.isEmpty())                                                                        \
            QFAIL(qPrintable(TestDisplay::startError));                                                                \
    } while (false)

// The main of a test program that needs a real display: starts the server,
// then the application of type App on it, then runs the Test object.
template <class App, class Test>
int RunOnTestDisplay(int argc, char** argv, const QString& what)
{
    // The server must be up before the application connects to it.
    Xvfb server;
    startTestDisplay(server, what, TestDisplay::skipReason, TestDisplay::startError);
    App app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// The signals that end a program reach the event loop: the callback runs
// there with the signal's number, and the former handlers come back when
// the bridge goes.
#include "platform/termsignals.h"

#include <QCoreApplication>
#include <QTest>

#include <csignal>
#include <unistd.h>

namespace {
volatile sig_atomic_t formerHandlerSaw = 0;
extern "C" void formerHandler(int signo) { formerHandlerSaw = signo; }
} // namespace

class TermSignalsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void signalReachesTheEventLoop_data()
    {
        QTest::addColumn<int>("signo");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }

    void signalReachesTheEventLoop()
    {
        QFETCH(int, signo);
        struct sigaction mine {};
        mine.sa_handler = formerHandler;
        sigemptyset(&mine.sa_mask);
        struct sigaction before {};
        QCOMPARE(::sigaction(signo, &mine, &before), 0);
        formerHandlerSaw = 0;
        {
            QList<int> seen;
            plat::TerminationSignals bridge([&](int s) { seen << s; });
            QVERIFY(bridge.ok());
            // A second bridge cannot take the handlers over.
            plat::TerminationSignals second([](int) {});
            QVERIFY(!second.ok());

            QCOMPARE(::kill(::getpid(), signo), 0);
            // Nothing runs inside the handler: the callback waits for the loop.
            QVERIFY(seen.isEmpty());
            QTRY_COMPARE(seen, QList<int>{signo});
            QCOMPARE(int(formerHandlerSaw), 0);

            // Two at once are both told.
            QCOMPARE(::kill(::getpid(), signo), 0);
            QCOMPARE(::kill(::getpid(), signo), 0);
            QTRY_COMPARE(seen.size(), 3);
        }
        // The former handler is back.
        QCOMPARE(::kill(::getpid(), signo), 0);
        QCOMPARE(int(formerHandlerSaw), signo);
        ::sigaction(signo, &before, nullptr);
    }
};

QTEST_GUILESS_MAIN(TermSignalsTest)
#include "termsignals_test.moc"

// The program's own start-up, run as a process of its own for the start-up
// benchmark: TESSARO from the program directory given as the first argument
// (TMP and TEMP from the environment). Once the main window shows its list
// and has painted, it prints one line
//     filled <rows> <ns asleep in the start-up's fixed waits> <resident KiB>
// and ends as the program ends.
//
// With "--read <file>" it reads the file as cat does instead and prints
//     read <bytes> <ns>
// so that the benchmark sets the start-up against a read made in the same
// conditions, by a process just started.

#include "app/tessaro_app.h"

#include "bench/bench_lists.h"

#include "mainwin/frmMain.h"
#include "platform/paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>

namespace {

// The resident memory of this process, in KiB (VmRSS); -1 when unknown.
long long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--read") {
        const QString file = plat::toWindows(plat::toFsPath(QString::fromLocal8Bit(argv[2])));
        QElapsedTimer clock;
        clock.start();
        const qint64 bytes = ChunkedRawRead(file);
        const qint64 ns = clock.nsecsElapsed();
        std::printf("read %lld %lld\n", static_cast<long long>(bytes), static_cast<long long>(ns));
        return bytes > 0 ? 0 : 1;
    }
    if (argc < 2)
        return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    frmMain::Sources.programDir = [dir] { return plat::toWindows(plat::toFsPath(dir)); };
    return RunTessaro(1, argv, [](frmMain& w) {
        QCoreApplication::processEvents();
        std::printf("filled %d %lld %lld\n", w.ListRowCount(), static_cast<long long>(frmMain::PausedNs),
                    residentKiB());
        std::fflush(stdout);
        QTimer::singleShot(0, &w, [&w] { w.close(); });
    });
}

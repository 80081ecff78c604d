// The program's start-up from process start to the filled, painted list, on
// the offscreen platform, for a PC-8801 list of 0, 3,000 and 30,000 titles.
// The fixed waits of the start-up (100 ms after the splash, 1,000 ms before
// the window shows) are counted apart by the program and subtracted: what
// is left is the start-up's own work. The work that 30,000 titles add to an
// empty list's start-up is set against reading their list file as cat does
// (1 MiB at a time into one buffer) in a process just started, as the
// start-up reads it; a read repeated in one process finds the file's pages
// in the processor's caches and is faster than any start-up can be (it is
// shown too). The resident memory the 30,000 titles add is set against the
// file's size.
//
// Each run starts build/bin/startup_probe, which runs the program's start-up
// as TESSARO does. Run with --benchmark_report_aggregates_only=true for the
// medians alone.

#include "bench/bench_lists.h"
#include "bench/ratio_reporter.h"

#include "platform/paths.h"
#include "store/cfg.h"
#include "store/variables.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

namespace {

QString root;
std::map<int, QString> programDirs; // by title count
std::map<int, long long> residentKiB;

QString nativeDir(const QString& name) { return root + u'/' + name; }

// A program directory with the factory configuration and a list of `titles`.
bool makeProgramDir(int titles)
{
    const QString native = nativeDir(QStringLiteral("app%1").arg(titles));
    QDir().mkpath(native);
    AppPath = plat::toWindows(plat::toFsPath(native));
    InitCfg();
    if (!SaveCfg() || !WriteBenchList(AppPath, titles))
        return false;
    programDirs[titles] = native;
    return true;
}

struct Run {
    double seconds = -1; // process start to the filled list, waits not counted
    int rows = -1;
    long long kib = -1;
};

// Starts the probe with `args`; `line` gets the first line it prints and the
// time from starting the process to that line, in nanoseconds.
qint64 runProbe(const QStringList& args, QList<QByteArray>* line)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMP"), nativeDir(QStringLiteral("tmp")));
    env.insert(QStringLiteral("TEMP"), nativeDir(QStringLiteral("temp")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    p.start(QStringLiteral(TESSARO_STARTUP_PROBE), args);
    qint64 elapsed = -1;
    while (p.waitForReadyRead(30000)) {
        if (!p.canReadLine())
            continue;
        elapsed = clock.nsecsElapsed();
        *line = p.readLine().trimmed().split(' ');
        break;
    }
    if (!p.waitForFinished(30000))
        p.kill();
    return elapsed;
}

// One start of the program.
Run startOnce(int titles)
{
    QList<QByteArray> f;
    const qint64 elapsed = runProbe({programDirs[titles]}, &f);
    Run run;
    if (elapsed >= 0 && f.size() == 4 && f[0] == "filled") {
        run.rows = f[1].toInt();
        run.seconds = double(elapsed - f[2].toLongLong()) / 1e9;
        run.kib = f[3].toLongLong();
    }
    return run;
}

QString listFile30k() { return programDirs[30000] + QStringLiteral("/TESSARO.LST"); }

void startUp(benchmark::State& state, int titles)
{
    for (auto _ : state) {
        const Run run = startOnce(titles);
        if (run.rows != titles || run.seconds < 0) {
            state.SkipWithError("the program did not show the list");
            return;
        }
        state.SetIterationTime(run.seconds);
        residentKiB[titles] = run.kib;
    }
}

void StartUp0(benchmark::State& state) { startUp(state, 0); }
void StartUp3k(benchmark::State& state) { startUp(state, 3000); }
void StartUp30k(benchmark::State& state) { startUp(state, 30000); }

// The read as cat makes it, by a process just started.
void ChunkedRawRead30k(benchmark::State& state)
{
    for (auto _ : state) {
        QList<QByteArray> f;
        if (runProbe({QStringLiteral("--read"), listFile30k()}, &f) < 0 || f.size() != 3 || f[0] != "read"
            || f[1].toLongLong() <= 0) {
            state.SkipWithError("the list cannot be read");
            return;
        }
        state.SetIterationTime(double(f[2].toLongLong()) / 1e9);
    }
}

// The same read repeated in this process, for comparison.
void ChunkedRawRead30kRepeated(benchmark::State& state)
{
    const QString list = plat::toWindows(plat::toFsPath(listFile30k()));
    for (auto _ : state)
        if (ChunkedRawRead(list) <= 0)
            state.SkipWithError("the list cannot be read");
}

// Each start is one repetition; the ratios take the median start, which a
// start slowed down by other work on the machine does not move.
constexpr int kStarts = 9;
BENCHMARK(StartUp0)->UseManualTime()->Iterations(1)->Repetitions(kStarts)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp3k)->UseManualTime()->Iterations(1)->Repetitions(kStarts)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp30k)->UseManualTime()->Iterations(1)->Repetitions(kStarts)->Unit(benchmark::kMillisecond);
BENCHMARK(ChunkedRawRead30k)->UseManualTime()->Iterations(1)->Repetitions(kStarts)->Unit(benchmark::kMillisecond);
BENCHMARK(ChunkedRawRead30kRepeated)->Repetitions(kStarts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    root = dir.path();
    QDir().mkpath(nativeDir(QStringLiteral("tmp")));
    QDir().mkpath(nativeDir(QStringLiteral("temp")));
    for (int titles : {0, 3000, 30000}) {
        if (!makeProgramDir(titles)) {
            std::fprintf(stderr, "cannot write the program directory\n");
            return 1;
        }
        // A first start brings the program and the list into the caches.
        if (startOnce(titles).rows != titles) {
            std::fprintf(stderr, "the program did not start with %d titles\n", titles);
            return 1;
        }
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printDifferenceRatio("StartUp30k", "StartUp0", "ChunkedRawRead30k", 5.0);
    // Against the read that finds the file in the caches, for comparison.
    reporter.printDifferenceRatio("StartUp30k", "StartUp0", "ChunkedRawRead30kRepeated", 5.0);
    if (residentKiB.count(0) && residentKiB.count(30000)) {
        const double added = double(residentKiB[30000] - residentKiB[0]) * 1024.0;
        const double fileSize = double(QFileInfo(listFile30k()).size());
        std::printf("resident memory: %lld KiB with 0 titles, %lld KiB with 30,000\n", residentKiB[0],
                    residentKiB[30000]);
        RatioReporter::printTarget("memory 30,000 titles add / size of their list file", added, fileSize, 1.0);
    }
    benchmark::Shutdown();
    return 0;
}

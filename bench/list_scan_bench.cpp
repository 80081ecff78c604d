// A full scan of a 30,000-title PC-8801 list (open, then every record read
// with the six list texts decoded) against reading the same file as cat
// does, 1 MiB at a time into one buffer: the least any scan has to do.

#include "bench/bench_lists.h"
#include "bench/ratio_reporter.h"

#include "platform/paths.h"
#include "store/variables.h"

#include <QTemporaryDir>

namespace {

constexpr int kTitles = 30000;

QString listFile() { return AppPath + QStringLiteral("\\TESSARO.LST"); }

void ChunkedRawRead(benchmark::State& state)
{
    for (auto _ : state) {
        if (ChunkedRawRead(listFile()) <= 0)
            state.SkipWithError("the list cannot be read");
    }
}

void ListScan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanBenchList());
}

BENCHMARK(ChunkedRawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ListScan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    AppPath = plat::toWindows(plat::toFsPath(dir.path()));
    if (!WriteBenchList(AppPath, kTitles))
        return 1;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("ListScan", "ChunkedRawRead", 3.0);
    benchmark::Shutdown();
    return 0;
}

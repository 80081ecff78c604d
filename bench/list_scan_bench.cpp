// A full scan of a 30,000-title PC-8801 list (open, then every record read
// with the six list texts decoded) against one raw read of the same file.

#include "bench/bench_lists.h"
#include "bench/ratio_reporter.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "store/clsLst.h"
#include "store/variables.h"

#include <QTemporaryDir>

namespace {

constexpr int kTitles = 30000;
QTemporaryDir* scratch = nullptr;

void RawRead(benchmark::State& state)
{
    for (auto _ : state) {
        auto bytes = plat::readFile(AppPath + QStringLiteral("\\TESSARO.LST"));
        benchmark::DoNotOptimize(bytes);
    }
}

void ListScan(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanBenchList());
}

BENCHMARK(RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ListScan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    scratch = &dir;
    AppPath = plat::toWindows(plat::toFsPath(dir.path()));
    WriteBenchList(AppPath, kTitles);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("ListScan", "RawRead", 5.0);
    benchmark::Shutdown();
    return 0;
}

// The full reload of the title list (LoadLstView) of a 30,000-title PC-8801
// list into the main window on the offscreen platform, rows laid out,
// against the plain store scan of the same file (open, then every record
// read with the six list texts decoded); the reload of 30,000 titles against
// 3,000; and sorting the 30,000 titles by title and by maker (the sort
// command, from registration order, rows laid out) against the store scan.
// The window paints between the runs, outside the measured time.

#include "bench/bench_lists.h"
#include "bench/ratio_reporter.h"

#include "mainwin/frmMain.h"
#include "mainwin/mainstate.h"
#include "platform/paths.h"
#include "store/cfg.h"
#include "store/variables.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

frmMain* window = nullptr;
QString dir30k, dir3k;

// A program directory holding a PC-8801 list of `titles` records.
QString makeListDir(const QString& root, int titles)
{
    const QString native = root + QStringLiteral("/list") + QString::number(titles);
    QDir().mkpath(native);
    const QString app = plat::toWindows(plat::toFsPath(native));
    WriteBenchList(app, titles);
    return app;
}

// The rows laid out in the view (a layout the view put off until it is
// needed happens here; one already done costs nothing).
void laidOut()
{
    benchmark::DoNotOptimize(window->lstD88->visualRect(window->ListRow(window->ListRowCount() - 1)));
}

// The list in registration order, laid out.
void reload()
{
    Cfg.SortCode = 0;
    window->LoadLstView();
    laidOut();
}

// The window paints what changed, outside the measured time.
void paint(benchmark::State& state)
{
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
}

void storeScan(benchmark::State& state, const QString& app)
{
    AppPath = app;
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanBenchList());
}

void loadListView(benchmark::State& state, const QString& app, int titles)
{
    AppPath = app;
    for (auto _ : state) {
        reload();
        if (window->ListRowCount() != titles)
            state.SkipWithError("the list does not hold every title");
        paint(state);
    }
}

// The sort command of a sort code, each time from registration order.
void sortList(benchmark::State& state, int code)
{
    AppPath = dir30k;
    for (auto _ : state) {
        state.PauseTiming();
        reload();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->mnuPopSortRun_Click(code);
        laidOut();
    }
    if (Cfg.SortCode != code)
        state.SkipWithError("the list was not sorted");
}

void StoreScan30k(benchmark::State& state) { storeScan(state, dir30k); }
void LoadLstView30k(benchmark::State& state) { loadListView(state, dir30k, 30000); }
void LoadLstView3k(benchmark::State& state) { loadListView(state, dir3k, 3000); }
void SortByTitle30k(benchmark::State& state) { sortList(state, 2); }
void SortByMaker30k(benchmark::State& state) { sortList(state, 6); }

BENCHMARK(StoreScan30k)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLstView30k)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLstView3k)->Unit(benchmark::kMillisecond);
BENCHMARK(SortByTitle30k)->Unit(benchmark::kMillisecond);
BENCHMARK(SortByMaker30k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    dir30k = makeListDir(dir.path(), 30000);
    dir3k = makeListDir(dir.path(), 3000);

    // The main window after start-up: the PC-8801 family, registration
    // order, progress on the status bar.
    InitCfg();
    Cfg.SortCode = 0;
    CurHardWare = 0;
    SplashEndFlag = 1;
    ItemKeyPrefix = QStringLiteral("K");
    frmMain w;
    window = &w;
    w.show();
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("LoadLstView30k", "StoreScan30k", 1.5);
    reporter.printRatio("LoadLstView30k", "LoadLstView3k", 11.0);
    reporter.printRatio("SortByTitle30k", "StoreScan30k", 4.0);
    reporter.printRatio("SortByMaker30k", "StoreScan30k", 4.0);
    benchmark::Shutdown();
    window = nullptr;
    return 0;
}

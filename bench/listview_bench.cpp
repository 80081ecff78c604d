// The full reload of the title list (LoadLstView) of a 30,000-title PC-8801
// list into the main window on the offscreen platform, against the plain
// store scan of the same file (open, then every record read with the six
// list texts decoded); and the reload of 30,000 titles against 3,000.

#include "bench/bench_lists.h"
#include "bench/ratio_reporter.h"

#include "mainwin/frmMain.h"
#include "mainwin/mainvars.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "store/cfg.h"
#include "store/clsLst.h"
#include "store/variables.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include "mainwin/titlelistmodel.h"
#include <cstdlib>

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
        window->LoadLstView();
        if (window->ListRowCount() != titles)
            state.SkipWithError("the list does not hold every title");
    }
    // The next reload of another list starts from no rows either way.
    window->lstRows()->clear();
}

void StoreScan30k(benchmark::State& state) { storeScan(state, dir30k); }
void LoadLstView30k(benchmark::State& state) { loadListView(state, dir30k, 30000); }
void LoadLstView3k(benchmark::State& state) { loadListView(state, dir3k, 3000); }

BENCHMARK(StoreScan30k)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLstView30k)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadLstView3k)->Unit(benchmark::kMillisecond);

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
    reporter.printRatio("LoadLstView30k", "StoreScan30k", 3.0);
    reporter.printRatio("LoadLstView30k", "LoadLstView3k", 12.0);
    benchmark::Shutdown();
    window = nullptr;
    return 0;
}

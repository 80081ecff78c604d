// A full scan of a 30,000-title PC-8801 list (open, then every record read
// with the six list texts decoded) against one raw read of the same file.

#include "bench/ratio_reporter.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "store/clsLst.h"
#include "store/variables.h"

#include <QTemporaryDir>

namespace {

constexpr int kTitles = 30000;
QTemporaryDir* scratch = nullptr;

void makeList()
{
    LstRec rec{};
    BlankTextFields(rec);
    QByteArray file = clsLst::Header(0);
    file.reserve(24 + qsizetype(kTitles) * qsizetype(LstRec::kSize));
    for (int i = 0; i < kTitles; ++i) {
        rec.Title.set(QString::fromUtf8("ゲームタイトル第%1号 The Adventure").arg(i));
        rec.Genre.set(QString::fromUtf8(i % 2 ? "RPG" : "アクション"));
        rec.Maker.set(QString::fromUtf8("日本ファルコム"));
        rec.Column1.set(QStringLiteral("Disk %1").arg(i % 4));
        rec.Column2.set(QString::fromUtf8("備考"));
        rec.SaleDate.set(QStringLiteral("1986/%1").arg(i % 12 + 1));
        rec.Comment.set(QString::fromUtf8("説明文がここに入ります。").repeated(10));
        rec.JituFile.set(QStringLiteral("Z:\\games\\pc88\\title%1.zip").arg(i));
        rec.StartFileName.set(QStringLiteral("TITLE%1.D88").arg(i));
        file += RecordToBytes(rec);
    }
    plat::replaceFile(AppPath + QStringLiteral("\\TESSARO.LST"), file);
}

void RawRead(benchmark::State& state)
{
    for (auto _ : state) {
        auto bytes = plat::readFile(AppPath + QStringLiteral("\\TESSARO.LST"));
        benchmark::DoNotOptimize(bytes);
    }
}

void ListScan(benchmark::State& state)
{
    for (auto _ : state) {
        clsLst lst;
        lst.InitLst(0);
        qsizetype chars = 0;
        while (lst.NextLoad() != 0) {
            chars += lst.GetTitle().size() + lst.GetGenre().size() + lst.GetMaker().size()
                     + lst.GetColumn1().size() + lst.GetColumn2().size() + lst.GetSaleDate().size();
        }
        benchmark::DoNotOptimize(chars);
    }
}

BENCHMARK(RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ListScan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    scratch = &dir;
    AppPath = plat::toWindows(plat::toFsPath(dir.path()));
    makeList();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("ListScan", "RawRead", 5.0);
    benchmark::Shutdown();
    return 0;
}

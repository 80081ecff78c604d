// Generated PC-8801 title lists for the benchmarks.
#pragma once

#include "platform/files.h"
#include "store/clsLst.h"

#include <QByteArray>
#include <QString>

// The bytes of a TESSARO.LST of `titles` records with Japanese texts; the
// start files take every image kind of the list in turn (and some none).
inline QByteArray BenchListBytes(int titles)
{
    LstRec rec{};
    BlankTextFields(rec);
    QByteArray file = clsLst::Header(0);
    file.reserve(24 + qsizetype(titles) * qsizetype(LstRec::kSize));
    static const char* const exts[] = {"D88", "T88", "CMT", "N80", "LZH", ""};
    for (int i = 0; i < titles; ++i) {
        rec.Title.set(QString::fromUtf8("ゲームタイトル第%1号 The Adventure").arg(i));
        rec.Genre.set(QString::fromUtf8(i % 2 ? "RPG" : "アクション"));
        rec.Maker.set(QString::fromUtf8("日本ファルコム"));
        rec.Column1.set(QStringLiteral("Disk %1").arg(i % 4));
        rec.Column2.set(QString::fromUtf8("備考"));
        rec.SaleDate.set(QStringLiteral("1986/%1").arg(i % 12 + 1));
        rec.Comment.set(QString::fromUtf8("説明文がここに入ります。").repeated(10));
        rec.JituFile.set(QStringLiteral("Z:\\games\\pc88\\title%1.zip").arg(i));
        rec.StartFileName.set(QStringLiteral("TITLE%1.").arg(i) + QLatin1String(exts[i % 6]));
        file += RecordToBytes(rec);
    }
    return file;
}

// Writes such a list as `appDir`\TESSARO.LST.
inline bool WriteBenchList(const QString& appDir, int titles)
{
    return plat::replaceFile(appDir + QStringLiteral("\\TESSARO.LST"), BenchListBytes(titles));
}

// One full scan of the current list as the title list reads it: open, then
// every record with its six list texts decoded. Returns the characters read.
inline qsizetype ScanBenchList()
{
    clsLst lst;
    lst.InitLst(0);
    qsizetype chars = 0;
    while (lst.NextLoad() != 0) {
        chars += lst.GetTitle().size() + lst.GetGenre().size() + lst.GetMaker().size() + lst.GetColumn1().size()
                 + lst.GetColumn2().size() + lst.GetSaleDate().size();
    }
    return chars;
}

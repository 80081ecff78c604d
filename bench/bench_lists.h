// Generated PC-8801 title lists for the benchmarks, the list scan they are
// measured against, and the raw read that bounds both.
#pragma once

#include "platform/files.h"
#include "platform/paths.h"
#include "store/clsLst.h"

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace bench_detail {

// A small deterministic generator, so that every run sorts the same texts.
struct Lcg {
    uint32_t state;
    uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    template <std::size_t N>
    const char* pick(const char* const (&table)[N])
    {
        return table[next() % N];
    }
};

// Titles, makers and genres as a real library holds them: Japanese and
// Latin texts, full-width and half-width letters, mixed letter case, many
// titles of one maker, series with numbers.
inline const char* const kTitleHeads[] = {
    "", "", "", "ザ・", "スーパー", "新", "真・", "Ｔｈｅ ", "the ", "THE ", "ｻﾞ・", "大", "帰ってきた",
};
inline const char* const kTitleWords[] = {
    "ドラゴンナイト", "ハイドライド", "イース", "ザナドゥ", "ソーサリアン", "ロードモナーク", "ウィザードリィ",
    "ブラックオニキス", "夢幻の心臓", "信長の野望", "三國志", "大戦略", "テグザー", "ポートピア連続殺人事件",
    "軽井沢誘拐案内", "ALPHOS", "Lode Runner", "lode runner", "Xevious", "ｇａｌａｘｉａｎ", "ＧＡＬＡＸＩＡＮ",
    "天使たちの午後", "ぷよぷよ", "ドラゴンスレイヤー", "スナッチャー", "ラストハルマゲドン", "ファンタジアン",
    "Mr.Do!", "mr.do!", "琥珀色の遺言", "マイト・アンド・マジック", "ｻﾞｸｿﾝ", "アークス", "ファイナルゾーン",
};
inline const char* const kTitleTails[] = {
    "", "", "", " II", " III", " 完結編", " Special", " ～Ancient Ys Vanished～", " 第%1巻", " Vol.%1",
    " ｾｯﾄ", " (Disk %1)", " Ｒｅｔｕｒｎｓ", " 2",
};
inline const char* const kMakers[] = {
    "日本ファルコム", "光栄", "エニックス", "T&E SOFT", "t&e soft", "ハドソン", "HUDSON SOFT", "ＢＰＳ", "アスキー",
    "システムソフト", "工画堂スタジオ", "ボーステック", "ブローダーバンドジャパン", "クリスタルソフト", "dB-SOFT",
    "DB-SOFT", "マイクロキャビン", "ザインソフト", "ポニカ", "ポニーキャニオン", "スクウェア", "チャンピオンソフト",
    "コンパイル", "ｺﾝﾊﾟｲﾙ", "アルシスソフトウェア", "グレイト", "ウルフチーム", "ｗｏｌｆ ｔｅａｍ", "システムサコム",
    "ソフトスタジオWING", "リバーヒルソフト", "ビクター音楽産業", "テクノソフト", "TECHNOSOFT", "フェアリーテール",
    "エルフ", "アリスソフト", "スタジオパンサー", "データウエスト", "", "ＮＥＣ", "nec",
};
inline const char* const kGenres[] = {"RPG", "rpg", "アクション", "アドベンチャー", "シューティング", "SLG", "パズル", ""};

} // namespace bench_detail

// The bytes of a TESSARO.LST of `titles` records; the start files take
// every image kind of the list in turn (and some none).
inline QByteArray BenchListBytes(int titles)
{
    using namespace bench_detail;
    LstRec rec{};
    BlankTextFields(rec);
    QByteArray file = clsLst::Header(0);
    file.reserve(24 + qsizetype(titles) * qsizetype(LstRec::kSize));
    static const char* const exts[] = {"D88", "T88", "CMT", "N80", "LZH", ""};
    Lcg lcg{12345};
    for (int i = 0; i < titles; ++i) {
        QString tail = QString::fromUtf8(lcg.pick(kTitleTails));
        if (tail.contains(QLatin1String("%1")))
            tail = tail.arg(lcg.next() % 9 + 1);
        rec.Title.set(QString::fromUtf8(lcg.pick(kTitleHeads)) + QString::fromUtf8(lcg.pick(kTitleWords)) + tail);
        rec.Genre.set(QString::fromUtf8(lcg.pick(kGenres)));
        rec.Maker.set(QString::fromUtf8(lcg.pick(kMakers)));
        rec.Column1.set(QStringLiteral("Disk %1").arg(i % 4));
        rec.Column2.set(QString::fromUtf8(i % 3 ? "備考" : ""));
        rec.SaleDate.set(QStringLiteral("%1/%2").arg(1981 + int(lcg.next() % 12)).arg(lcg.next() % 12 + 1, 2, 10, QLatin1Char('0')));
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
// Like the program's one list object, the scanning object lives on from one
// scan to the next.
inline qsizetype ScanBenchList()
{
    static clsLst lst;
    lst.InitLst(0);
    qsizetype chars = 0;
    while (lst.NextLoad() != 0) {
        chars += lst.GetTitle().size() + lst.GetGenre().size() + lst.GetMaker().size() + lst.GetColumn1().size()
                 + lst.GetColumn2().size() + lst.GetSaleDate().size();
    }
    return chars;
}

// Reads a file as cat does, 1 MiB at a time into one buffer that is reused
// (touched once, before the first run). Returns the bytes read, -1 when the
// file cannot be read.
inline qint64 ChunkedRawRead(const QString& winPath)
{
    static std::vector<char> buffer(std::size_t(1) << 20, 0);
    const auto native = plat::toNative(winPath);
    if (!native)
        return -1;
    const int fd = ::open(native->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    qint64 total = 0;
    for (;;) {
        const ssize_t r = ::read(fd, buffer.data(), buffer.size());
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            total = -1;
        if (r <= 0)
            break;
        total += r;
    }
    ::close(fd);
    return total;
}

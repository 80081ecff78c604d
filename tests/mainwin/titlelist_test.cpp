// The rows of the title list: what they show against what the list store
// reads (Japanese texts, blanks, icons by start file), rows read from the
// file against rows added one by one, the sort order of every column, keys,
// the drop highlight, and a list longer than one read-ahead of the store.
#include "list_fixture.h"

#include "mainwin/frmSearch.h"
#include "mainwin/titlelistmodel.h"
#include "platform/text.h"
#include "store/pathtext.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <numeric>

namespace {

const int kLength[3] = {2284, 1887, 1820};

// What the list store reads for each record of a family, in file order.
struct StoredTitle {
    int32_t position = 0;
    QStringList texts; // title, genre, maker, column 1, column 2, sale date
    QString startFile;
};

std::vector<StoredTitle> storedTitles(u8 family)
{
    std::vector<StoredTitle> out;
    clsLst lst;
    if (!lst.InitLst(family))
        return out;
    for (int32_t p = lst.NextLoad(); p != 0; p = lst.NextLoad())
        out.push_back({p,
                       {lst.GetTitle(), lst.GetGenre(), lst.GetMaker(), lst.GetColumn1(), lst.GetColumn2(),
                        lst.GetSaleDate()},
                       lst.GetStartFileName()});
    return out;
}

// The image key a start file gets: its extension when the image list has it.
QString iconKeyOf(const frmMain& w, const QString& startFile)
{
    const QString ext = GetExt(startFile);
    return w.imlImage().contains(ext) ? ext : QString();
}

// Titles whose texts and start files are the hard cases of decoding and of
// the icon rule: blanks around texts, a trail byte that is a backslash (表,
// ソ), half-width katakana, a full-width space at the end (kept), the wave
// dash that is stored as a full-width tilde, a title of exactly 100 bytes,
// empty columns; start files with a dot in a directory name, full-width
// extensions, several dots, forward slashes, nothing after the dot.
std::vector<ListTitle> hardTitles()
{
    const auto t = [](const char* title, const char* genre, const char* maker, const char* start) {
        ListTitle l{QString::fromUtf8(title), QString::fromUtf8(genre), QString::fromUtf8(maker),
                    QStringLiteral("Disk 1"), QString::fromUtf8("備考"), QStringLiteral("1986/04")};
        l.startFile = QString::fromUtf8(start);
        return l;
    };
    return {
        t("  表示テスト  ", "RPG", "日本ファルコム", "GAME.d88"),
        t("ｹﾞｰﾑ ﾀｲﾄﾙ", "ｱｸｼｮﾝ", "", "GAME.LZH"),
        t("ソーサリアン　", "", "ソフト", "GAME"),
        t("〜波〜", "アドベンチャー", "T&E SOFT", ""),
        t(QString(50, QChar(0x6F22)).toUtf8().constData(), "SLG", "光栄", "DIR.D88\\GAME"),
        t("Mixed Case Title", "rpg", "enix", "表.T88"),
        t("", "", "", "ソ.t77"),
        t("Ａｌｐｈａ", "パズル", "ＢＰＳ", "GAME.Ｄ８８"),
        t("Two.Dots", "", "", "A.B.2d"),
        t("Slash", "", "", "x/y.TAP"),
        t("Dot", "", "", "GAME."),
        t("Only Ext", "", "", ".vfd"),
        t("Long Ext", "", "", "GAME.D88X"),
        t("Kana Name", "", "", "ｹﾞｰﾑ.cmt"),
        t("Dir Dot", "", "", "DIR.TAP/GAME"),
    };
}

// Titles that each column orders in its own way: letter case, full-width
// and half-width forms, hiragana, katakana and kanji, equal texts (which keep
// their order), empty texts.
std::vector<ListTitle> sortTitles()
{
    const auto t = [](const char* title, const char* genre, const char* maker, const char* c1, const char* c2,
                      const char* sale) {
        return ListTitle{QString::fromUtf8(title), QString::fromUtf8(genre), QString::fromUtf8(maker),
                         QString::fromUtf8(c1),    QString::fromUtf8(c2),    QString::fromUtf8(sale)};
    };
    return {
        t("b", "RPG", "光栄", "2", "", "1985/04"),
        t("A", "rpg", "エニックス", "10", "ｂ", "1987"),
        t("ａ", "アクション", "T&E SOFT", "1", "b", "1983/12"),
        t("Ａ", "", "t&e soft", "２", "Ｂ", ""),
        t("あ", "ＲＰＧ", "日本ファルコム", "", "ソ", "1986/07"),
        t("ア", "SLG", "ＢＰＳ", "Disk 1", "表", "1984/02"),
        t("ｱ", "アドベンチャー", "エニックス", "disk 1", "", "1987"),
        t("a", "RPG", "bps", "ｄｉｓｋ", "あ", "1983/12"),
        t("表", "slg", "光栄", "3", "ア", "昭和60年"),
        t("ソ", "パズル", "", "1", "ｱ", "1985/04"),
    };
}

// The order the list has always sorted a column in: letter case aside,
// equal texts keeping their order.
QStringList keysSortedBy(const std::vector<StoredTitle>& stored, int column, bool descending, const QString& prefix)
{
    std::vector<size_t> order(stored.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = QString::compare(stored[a].texts[column], stored[b].texts[column], Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    QStringList keys;
    for (size_t i : order)
        keys << prefix + QString::number(stored[i].position);
    return keys;
}

} // namespace

class TitleListTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;

    bool startWith(u8 family, const std::vector<ListTitle>& titles, u8 sortCode = 0)
    {
        return startWithList(*env, family, titles, sortCode);
    }

    // Every row shows its record as the store reads it, in the given order.
    void compareRows(int firstRow, const std::vector<StoredTitle>& stored, const QString& prefix)
    {
        frmMain& w = *env->win;
        for (size_t i = 0; i < stored.size(); ++i) {
            const QModelIndex row = w.ListRow(firstRow + int(i));
            QVERIFY(row.isValid());
            QCOMPARE(frmMain::ItemKey(row), prefix + QString::number(stored[i].position));
            for (int c = 0; c < 6; ++c)
                QCOMPARE(rowText(row, c), stored[i].texts[c]);
            const QString icon = iconKeyOf(w, stored[i].startFile);
            QCOMPARE(frmMain::ItemIconKey(row), icon);
            QCOMPARE(row.data(Qt::DecorationRole).value<QIcon>().isNull(), icon.isEmpty());
        }
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    // Rows read from the list file and rows added one by one from the store's
    // current record show the same texts and icons, and both show what the
    // store reads.
    void rowsShowWhatTheStoreReads_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("PC-8x01") << 0;
        QTest::newRow("X1") << 2;
    }

    void rowsShowWhatTheStoreReads()
    {
        QFETCH(int, family);
        QVERIFY(startWith(u8(family), hardTitles()));
        frmMain& w = *env->win;
        const std::vector<StoredTitle> stored = storedTitles(u8(family));
        QCOMPARE(stored.size(), hardTitles().size());
        QCOMPARE(w.ListRowCount(), int(stored.size()));
        // The stored forms of the hard cases.
        QCOMPARE(stored[0].texts[0], QString::fromUtf8("表示テスト"));
        QCOMPARE(stored[2].texts[0], QString::fromUtf8("ソーサリアン　"));
        QCOMPARE(stored[3].texts[0], QString::fromUtf8("～波～"));
        QCOMPARE(stored[4].texts[0].size(), 50);
        compareRows(0, stored, QStringLiteral("K"));
        QCOMPARE(env->rowIcons(),
                 (QStringList{QStringLiteral("D88"), {}, {}, {}, {}, QStringLiteral("T88"), QStringLiteral("T77"), {},
                              QStringLiteral("2D"), QStringLiteral("TAP"), {}, QStringLiteral("VFD"), {},
                              QStringLiteral("CMT"), {}}));

        // The same records added as the title editor adds them.
        for (const StoredTitle& t : stored) {
            QVERIFY(Lst.GetLst(t.position));
            w.AddLstItem(t.position);
        }
        QCOMPARE(w.ListRowCount(), int(2 * stored.size()));
        compareRows(int(stored.size()), stored, QStringLiteral("K"));
    }

    // Rows keep the icons' height when the first row has no icon (the view
    // takes every row's height from the first one).
    void rowsWithoutIconKeepTheIconsHeight()
    {
        ListTitle plain{QStringLiteral("Plain"), {}, {}, {}, {}, {}};
        plain.startFile = QStringLiteral("README");
        ListTitle disk{QStringLiteral("Disk"), {}, {}, {}, {}, {}};
        QVERIFY(startWith(0, {plain, disk}));
        frmMain& w = *env->win;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(frmMain::ItemIconKey(w.ListRow(0)).isEmpty());
        QCOMPARE(frmMain::ItemIconKey(w.ListRow(1)), QStringLiteral("D88"));
        const int iconHeight = w.lstD88->iconSize().height();
        QVERIFY(w.lstD88->visualRect(w.ListRow(0)).height() >= iconHeight);
        QVERIFY(w.lstD88->visualRect(w.ListRow(1)).height() >= iconHeight);
    }

    // Sorting by any column, both ways, gives the order the list has always
    // had: texts compared with letter case aside, equal texts in their
    // previous order.
    void sortOrdersAsTheListAlwaysHas_data()
    {
        QTest::addColumn<int>("code");
        for (int code = 2; code <= 13; ++code)
            QTest::newRow(qPrintable(QStringLiteral("code %1").arg(code))) << code;
    }

    void sortOrdersAsTheListAlwaysHas()
    {
        QFETCH(int, code);
        QVERIFY(startWith(1, sortTitles()));
        frmMain& w = *env->win;
        const auto stored = storedTitles(1);
        w.mnuPopSortRun_Click(code);
        QCOMPARE(int(Cfg.SortCode), code);
        QCOMPARE(env->rowKeys(), keysSortedBy(stored, code / 2 - 1, code % 2 == 1, QStringLiteral("K")));
    }

    // The title order pinned down: folded letters first (A a, b), then
    // hiragana, katakana, kanji, full-width letters, half-width katakana.
    void titleOrderOfJapaneseAndWideLetters()
    {
        QVERIFY(startWith(1, sortTitles()));
        frmMain& w = *env->win;
        const auto titles = [] {
            QStringList out;
            for (const char* s : {"A", "a", "b", "あ", "ア", "ソ", "表", "ａ", "Ａ", "ｱ"})
                out << QString::fromUtf8(s);
            return out;
        }();
        w.mnuPopSortRun_Click(2);
        QCOMPARE(env->rowTexts(0), titles);
        // Descending: equal titles keep their order ("ａ" before "Ａ", "A"
        // before "a").
        w.mnuPopSortRun_Click(3);
        QStringList down = titles;
        std::reverse(down.begin(), down.end());
        std::swap(down[1], down[2]);
        std::swap(down[8], down[9]);
        QCOMPARE(env->rowTexts(0), down);
    }

    // Keys are found only as they are written: the letter and the position
    // without leading zeros or anything after it.
    void keysAreFoundOnlyAsWritten()
    {
        QVERIFY(startWith(0, numberedTitles(3)));
        frmMain& w = *env->win;
        QCOMPARE(w.FindItemByKey(QStringLiteral("K2309")).row(), 1);
        for (const char* key : {"K02309", "k2309", "Y2309", "K2309 ", "K", "", "2309", "K+2309", "K2310"})
            QVERIFY2(!w.FindItemByKey(QString::fromLatin1(key)).isValid(), key);
        QCOMPARE(frmMain::KeyPosition(QStringLiteral("K4593")), 4593);
        QCOMPARE(frmMain::KeyPosition(QStringLiteral("Kx")), -1);
    }

    // A row rewritten in place keeps its key and place; the drop highlight
    // paints one row and follows it through a sort.
    void rewrittenRowAndHighlight()
    {
        QVERIFY(startWith(0, numberedTitles(4)));
        frmMain& w = *env->win;
        TitleListModel* rows = w.lstRows();
        QVERIFY(Lst.GetLst(25 + kLength[0]));
        Lst.SetTitle(QStringLiteral("Zulu"));
        Lst.SetStartFileName(QStringLiteral("Z.TAP"));
        w.SetLstItem(w.ListRow(1));
        QCOMPARE(env->rowTexts(0).at(1), QStringLiteral("Zulu"));
        QCOMPARE(env->rowIcons().at(1), QStringLiteral("TAP"));
        QCOMPARE(frmMain::ItemKey(w.ListRow(1)), QStringLiteral("K%1").arg(25 + kLength[0]));

        const QBrush back(Qt::darkBlue), fore(Qt::white);
        rows->setHighlight(w.ListRow(1).siblingAtColumn(3), back, fore);
        QCOMPARE(w.DropHighlight(), w.ListRow(1));
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(w.ListRow(1).siblingAtColumn(c).data(Qt::BackgroundRole).value<QBrush>(), back);
            QCOMPARE(w.ListRow(1).siblingAtColumn(c).data(Qt::ForegroundRole).value<QBrush>(), fore);
            QVERIFY(!w.ListRow(0).siblingAtColumn(c).data(Qt::BackgroundRole).isValid());
        }
        w.mnuPopSortRun_Click(3); // Zulu first
        QCOMPARE(rowText(w.DropHighlight(), 0), QStringLiteral("Zulu"));
        QCOMPARE(w.DropHighlight().row(), 0);
        rows->setHighlight(QModelIndex(), back, fore);
        QVERIFY(!w.DropHighlight().isValid());
        QVERIFY(!w.ListRow(0).data(Qt::BackgroundRole).isValid());
    }

    // A list longer than what the store reads ahead at once: every row, a
    // sort, a search that scrolls its find into view, and a deletion with
    // re-keying in the sorted list.
    void longListReloadsSortsSearchesAndDeletes()
    {
        constexpr int kTitles = 1200;
        std::vector<ListTitle> titles;
        for (int i = 0; i < kTitles; ++i) {
            ListTitle t{QStringLiteral("タイトル %1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("RPG"),
                        QString::fromUtf8(i % 3 == 0 ? "光栄" : i % 3 == 1 ? "エニックス" : "ＢＰＳ"), {}, {}, {}};
            t.startFile = QStringLiteral("G%1.D88").arg(i);
            titles.push_back(t);
        }
        QVERIFY(startWith(0, titles));
        frmMain& w = *env->win;
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(" ( 1200 Images )")));
        auto stored = storedTitles(0);
        QCOMPARE(int(stored.size()), kTitles);
        compareRows(0, stored, QStringLiteral("K"));

        w.mnuPopSortRun_Click(6); // maker ascending
        QStringList keys = keysSortedBy(stored, 2, false, QStringLiteral("K"));
        QCOMPARE(env->rowKeys(), keys);

        // The search finds a title far down the list and shows it.
        w.mnuEditSearch_Click();
        auto* d = qobject_cast<frmSearch*>(w.SearchDialog());
        QVERIFY(d);
        const QString wanted = QStringLiteral("タイトル 1198");
        d->txtFindText->setText(wanted);
        d->chkMatch->setChecked(true);
        d->cmdSerch->click();
        const QModelIndex found = w.SelectedRow();
        QVERIFY(found.isValid());
        QCOMPARE(rowText(found, 0), wanted);
        QCOMPARE(found.row(), int(keys.indexOf(QStringLiteral("K%1").arg(25 + 1198 * kLength[0]))));
        QCoreApplication::processEvents();
        QVERIFY(w.lstD88->viewport()->rect().contains(rowRect(w, found.row()).center()));

        // Deleting it: the rows keep their order, every key moves to the
        // other letter and the ones behind the record move up.
        env->env.ui.answer({plat::IDYES});
        w.mnuPopDeleteItem_Click();
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(" ( 1199 Images )")));
        const int32_t gone = 25 + 1198 * kLength[0];
        keys.removeAll(QStringLiteral("K%1").arg(gone));
        QStringList rekeyed;
        for (const QString& k : keys) {
            int32_t q = frmMain::KeyPosition(k);
            rekeyed << QStringLiteral("Y%1").arg(q > gone ? q - kLength[0] : q);
        }
        QCOMPARE(env->rowKeys(), rekeyed);
        stored = storedTitles(0);
        QCOMPARE(int(stored.size()), kTitles - 1);
        // Each row still shows the record its new key names.
        for (int i = 0; i < w.ListRowCount(); i += 37) {
            const int32_t p = frmMain::KeyPosition(frmMain::ItemKey(w.ListRow(i)));
            QCOMPARE(rowText(w.ListRow(i), 0), stored[size_t((p - 25) / kLength[0])].texts[0]);
        }
    }
};

QTEST_MAIN(TitleListTest)
#include "titlelist_test.moc"

// Sorting the title list from both menus and the column headers, the free
// column captions, the column widths, grid lines and the screenshot pane.
#include "list_fixture.h"

#include <QHeaderView>

namespace {

// Byte positions in the saved TESSARO.CFG. The tests only compare the byte found there with the
// matching Cfg value, to show that a sort or a toggle was written to disk at once.
constexpr int kSortCodeOffset = 11209;
constexpr int kScrComViewOffset = 11207;
constexpr int kGridViewOffset = 11208;

// Five PC-8x01 titles; each column orders them differently, letter case
// differs between them, and two genres repeat.
std::vector<ListTitle> sortTitles()
{
    // Each column gives a different order. Column 1 holds 3, 1, 5, 2, 4, so ascending by it is
    // records 2, 4, 1, 5, 3. The sale years run 1985, 1987, 1983, 1986, 1984, so ascending by date
    // is 3, 5, 1, 4, 2.
    return {
        {QStringLiteral("delta"), QStringLiteral("RPG"), QStringLiteral("Enix"), QStringLiteral("3"),
         QStringLiteral("b"), QStringLiteral("1985/04")},
        {QStringLiteral("Alpha"), QStringLiteral("ACT"), QStringLiteral("falcom"), QStringLiteral("1"),
         QStringLiteral("E"), QStringLiteral("1987/01")},
        {QStringLiteral("Charlie"), QStringLiteral("RPG"), QStringLiteral("Koei"), QStringLiteral("5"),
         QStringLiteral("a"), QStringLiteral("1983/12")},
        {QStringLiteral("bravo"), QStringLiteral("SLG"), QStringLiteral("ASCII"), QStringLiteral("2"),
         QStringLiteral("D"), QStringLiteral("1986/07")},
        {QStringLiteral("Echo"), QStringLiteral("ACT"), QStringLiteral("Dempa"), QStringLiteral("4"),
         QStringLiteral("c"), QStringLiteral("1984/02")},
    };
}

// Titles and keys of the records in the given order (1-based numbers).
QStringList titlesInOrder(std::initializer_list<int> records)
{
    // Numbers must lie in 1..5, the five records above: record n is all[n - 1].
    const auto all = sortTitles();
    QStringList titles;
    for (int n : records)
        titles << all[size_t(n - 1)].title;
    return titles;
}

} // namespace

// Each test writes a configuration and the five sortTitles records as the family-0 list, then
// starts the main window through MainEnv. It then drives a sort item, a header click or a view
// toggle. Afterwards it checks the rows, the marks in both menus, the global Cfg and the bytes on
// disk.
class ListSortTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;

    // The QVERIFY checks inside writeCfg and writeTitles only return from those helpers. The
    // failure flag is therefore read here, so the window never starts on a half-written program
    // directory.
    bool startWith(const std::function<void(CfgRec&)>& adjust = {})
    {
        env->writeCfg(adjust);
        writeTitles(0, sortTitles());
        if (QTest::currentTestFailed())
            return false;
        return env->start();
    }

    // The raw bytes of the configuration as last saved, for reading single bytes at the k…Offset
    // positions.
    QByteArray cfgBytes() const { return env->env.scratch.read(QStringLiteral("app/TESSARO.CFG")); }

    // The sort items checked in one of the two menus.
    QList<int> checkedCodes(bool popup) const
    {
        QList<int> codes;
        // Codes 0 to 13 cover registration order and the six columns. Each has an ascending (even)
        // code and a descending (odd) code. Exactly one of them should carry the check mark.
        for (int code = 0; code < 14; ++code)
            if (env->win->SortItem(code, popup)->isChecked())
                codes << code;
        return codes;
    }

    void clickHeader(int column)
    {
        QHeaderView* header = env->win->lstD88->header();
        // The column is 1-based, like the sort codes' columns (title 1 … sale date 6), so its
        // header section is column - 1. The click lands in the middle of that section, in viewport
        // coordinates.
        const QPoint at(header->sectionViewportPosition(column - 1) + header->sectionSize(column - 1) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

private Q_SLOTS:
    void init()
    {
        // A fresh MainEnv per test resets the globals it sets; cleanup destroys it again.
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    void sortCommandsOrderTheRows_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("popup");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("keys");

        // L goes to keysOf with "K" for every row, so only the record order differs between the
        // expected key lists.
        const int L = 2284;
        // The order lists 1-based record numbers from the top row down. For example, genre
        // descending gives SLG (record 4), then RPG records 1 and 3, then ACT records 2 and 5,
        // which is {4, 1, 3, 2, 5}. Ties stay in record order even when descending.
        struct Row {
            const char* name;
            int code;
            std::initializer_list<int> order;
        };
        // Expected orders worked out by hand from the five records: texts
        // compare without regard to letter case, equal texts keep their
        // record order.
        const Row rows[] = {
            {"title ascending", 2, {2, 4, 3, 1, 5}},  {"title descending", 3, {5, 1, 3, 4, 2}},
            {"genre ascending", 4, {2, 5, 1, 3, 4}},  {"genre descending", 5, {4, 1, 3, 2, 5}},
            {"maker ascending", 6, {4, 5, 1, 2, 3}},  {"maker descending", 7, {3, 2, 1, 5, 4}},
            {"column 1 ascending", 8, {2, 4, 1, 5, 3}}, {"column 1 descending", 9, {3, 5, 1, 4, 2}},
            {"column 2 ascending", 10, {3, 1, 5, 4, 2}}, {"column 2 descending", 11, {2, 4, 5, 1, 3}},
            {"sale date ascending", 12, {3, 5, 1, 4, 2}}, {"sale date descending", 13, {2, 4, 1, 5, 3}},
        };
        // Each of the twelve orders is checked once from each menu, giving 24 rows.
        for (const Row& r : rows) {
            for (bool popup : {false, true}) {
                QTest::addRow("%s, %s", r.name, popup ? "pop-up menu" : "View menu")
                    << r.code << popup << titlesInOrder(r.order) << keysOf(QStringLiteral("K"), L, r.order);
            }
        }
    }

    void sortCommandsOrderTheRows()
    {
        QFETCH(int, code);
        QFETCH(bool, popup);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, keys);
        QVERIFY(startWith());
        frmMain& w = *env->win;
        // The factory code is 0, so only the registration item is checked before the command.
        QCOMPARE(checkedCodes(false), QList<int>{0});

        w.SortItem(code, popup)->trigger();

        QCOMPARE(env->rowTexts(0), titles);
        QCOMPARE(env->rowKeys(), keys);
        // One command must update everything at once: the rows, their keys, the global code, the
        // single check mark in each menu, and the saved file. The file is checked both as a raw
        // byte and through a full decode.
        QCOMPARE(int(Cfg.SortCode), code);
        QCOMPARE(checkedCodes(false), QList<int>{code});
        QCOMPARE(checkedCodes(true), QList<int>{code});
        QCOMPARE(int(u8(cfgBytes().at(kSortCodeOffset))), code);
        QCOMPARE(int(env->cfgOnDisk().SortCode), code);
    }

    // Clicking a header sorts by its column; a second click on the column
    // sorted ascending sorts it descending.
    void headerClicksAlternate_data()
    {
        QTest::addColumn<int>("startCode");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QList<int>>("codes");

        // Column c sorts by code 2c ascending and 2c + 1 descending. Title three times from code 0
        // gives 2, 3, 2. A click on any other column starts ascending, and so does a click on
        // genre while it is descending (5 → 4).
        QTest::newRow("title three times") << 0 << QList<int>{1, 1, 1} << QList<int>{2, 3, 2};
        QTest::newRow("genre descending, then genre") << 5 << QList<int>{2} << QList<int>{4};
        QTest::newRow("genre descending, then maker") << 5 << QList<int>{3} << QList<int>{6};
        QTest::newRow("sale date twice") << 0 << QList<int>{6, 6} << QList<int>{12, 13};
        QTest::newRow("free column 2, then free column 1") << 0 << QList<int>{5, 4} << QList<int>{10, 8};
        QTest::newRow("registration descending, then title") << 1 << QList<int>{1} << QList<int>{2};
    }

    void headerClicksAlternate()
    {
        QFETCH(int, startCode);
        QFETCH(QList<int>, columns);
        QFETCH(QList<int>, codes);
        // The captured startCode goes into the configuration before start-up, so the start state
        // is checked first.
        QVERIFY(startWith([&](CfgRec& c) { c.SortCode = u8(startCode); }));
        frmMain& w = *env->win;
        QCOMPARE(checkedCodes(false), QList<int>{startCode});

        for (int i = 0; i < columns.size(); ++i) {
            clickHeader(columns[i]);
            QCOMPARE(int(Cfg.SortCode), codes[i]);
            QCOMPARE(checkedCodes(false), QList<int>{codes[i]});
            QCOMPARE(checkedCodes(true), QList<int>{codes[i]});
            QCOMPARE(int(u8(cfgBytes().at(kSortCodeOffset))), codes[i]);
            // The rows follow the column's texts in the code's direction.
            const QStringList texts = env->rowTexts(columns[i] - 1);
            // The expected order is the column's own texts sorted without regard to letter case,
            // reversed when the code is odd (descending).
            QStringList sorted = texts;
            std::sort(sorted.begin(), sorted.end(),
                      [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
            if (codes[i] % 2 == 1)
                std::reverse(sorted.begin(), sorted.end());
            QCOMPARE(texts, sorted);
        }
        // Header clicks only reorder; the five rows stay five.
        QCOMPARE(w.ListRowCount(), 5);
    }

    void registrationOrderReloads_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("keys");

        // Code 0 is record order and code 1 is its reverse, with keys in the same order.
        QTest::newRow("ascending: record order")
            << 0 << titlesInOrder({1, 2, 3, 4, 5}) << keysOf(QStringLiteral("K"), 2284, {1, 2, 3, 4, 5});
        QTest::newRow("descending: last record first")
            << 1 << titlesInOrder({5, 4, 3, 2, 1}) << keysOf(QStringLiteral("K"), 2284, {5, 4, 3, 2, 1});
    }

    void registrationOrderReloads()
    {
        QFETCH(int, code);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, keys);
        // The list starts sorted by maker (code 6) so that returning to record order visibly moves
        // rows. The maker column confirms the start order without regard to case: falcom falls
        // between Enix and Koei.
        QVERIFY(startWith([](CfgRec& c) { c.SortCode = 6; }));
        frmMain& w = *env->win;
        QCOMPARE(env->rowTexts(2), (QStringList{QStringLiteral("ASCII"), QStringLiteral("Dempa"), QStringLiteral("Enix"),
                                                QStringLiteral("falcom"), QStringLiteral("Koei")}));
        // A row is selected first to show that a registration-order reload drops the selection,
        // unlike a column sort (see sortKeepsTheSelectedRow).
        selectRow(w, 2);
        QVERIFY(w.SelectedRow().isValid());

        w.SortItem(code, false)->trigger();

        QCOMPARE(env->rowTexts(0), titles);
        QCOMPARE(env->rowKeys(), keys);
        // After the reload nothing is selected and the status bar shows the no-selection text. The
        // current index sits on the first row, whose key is the first expected key.
        QVERIFY(!w.SelectedRow().isValid());
        QCOMPARE(w.StatusText(), QStringLiteral("未選択．． "));
        QCOMPARE(checkedCodes(false), QList<int>{code});
        QCOMPARE(checkedCodes(true), QList<int>{code});
        QCOMPARE(int(u8(cfgBytes().at(kSortCodeOffset))), code);
        QCOMPARE(frmMain::ItemKey(w.lstD88->currentIndex()), keys.first());
    }

    // A stored code sorts the list at start-up and after a family switch.
    void storedCodeSortsEveryReload()
    {
        // Code 9 is column 1 descending. Column 1 (model column 3) holds 3, 1, 5, 2, 4, so right
        // after start-up it reads 5 down to 1.
        QVERIFY(startWith([](CfgRec& c) { c.SortCode = 9; }));
        frmMain& w = *env->win;
        QCOMPARE(env->rowTexts(3), (QStringList{QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("3"),
                                                QStringLiteral("2"), QStringLiteral("1")}));
        QCOMPARE(checkedCodes(false), QList<int>{9});
        QCOMPARE(checkedCodes(true), QList<int>{9});

        // The FM-7 list, in record order Golf, Hotel, Foxtrot by column 1.
        writeTitles(1, {{QStringLiteral("Golf"), {}, {}, QStringLiteral("b"), {}, {}},
                        {QStringLiteral("Hotel"), {}, {}, QStringLiteral("c"), {}, {}},
                        {QStringLiteral("Foxtrot"), {}, {}, QStringLiteral("a"), {}, {}}});
        // writeTitles reports trouble through QVERIFY, which only leaves that helper, so the flag
        // is checked here before going on.
        QVERIFY(!QTest::currentTestFailed());
        // A 0 is written into the saved sort byte before the family switch. Two things follow. The
        // reloaded rows must still follow the in-memory code 9. And the byte reads 9 afterwards
        // only if the switch saved the configuration again.
        QByteArray stale = cfgBytes();
        stale[kSortCodeOffset] = 0;
        env->env.scratch.write(QStringLiteral("app/TESSARO.CFG"), stale);
        // Index 1 is the FM-7 list. Its column 1 values b, c, a, sorted descending, give Hotel,
        // Golf, Foxtrot, i.e. records 2, 1, 3.
        w.cbxHardWare->setCurrentIndex(1);

        QCOMPARE(env->rowTexts(0), (QStringList{QStringLiteral("Hotel"), QStringLiteral("Golf"), QStringLiteral("Foxtrot")}));
        QCOMPARE(env->rowKeys(), keysOf(QStringLiteral("K"), 1887, {2, 1, 3}));
        QCOMPARE(checkedCodes(false), QList<int>{9});
        // The sort saved the configuration again.
        QCOMPARE(int(u8(cfgBytes().at(kSortCodeOffset))), 9);
    }

    void sortKeepsTheSelectedRow()
    {
        QVERIFY(startWith());
        frmMain& w = *env->win;
        // In record order Charlie is record 3, at row 2. Title descending gives Echo, delta,
        // Charlie, so Charlie is still at row 2 and still selected.
        selectRow(w, 2); // Charlie
        QCOMPARE(rowText(w.SelectedRow(), 0), QStringLiteral("Charlie"));

        w.SortItem(3, false)->trigger();

        QVERIFY(w.SelectedRow().isValid());
        QCOMPARE(rowText(w.SelectedRow(), 0), QStringLiteral("Charlie"));
        QCOMPARE(rowIndex(w, w.SelectedRow()), 2);
    }

    // ---- columns and view options

    void freeColumnNamesAreTrimmed_data()
    {
        QTest::addColumn<QString>("name1");
        QTest::addColumn<QString>("name2");
        QTest::addColumn<QString>("header4");
        QTest::addColumn<QString>("header5");

        QTest::newRow("factory names") << QStringLiteral("Free Col1") << QStringLiteral("Free Col2")
                                       << QStringLiteral("Free Col1") << QStringLiteral("Free Col2");
        QTest::newRow("blanks around") << QStringLiteral("  Publisher   ") << QStringLiteral("発売元 ")
                                       << QStringLiteral("Publisher") << QStringLiteral("発売元");
        // Four spaces trim to an empty caption, and a null name gives an empty caption as well.
        QTest::newRow("all blank") << QStringLiteral("    ") << QString() << QString() << QString();
    }

    void freeColumnNamesAreTrimmed()
    {
        QFETCH(QString, name1);
        QFETCH(QString, name2);
        QFETCH(QString, header4);
        QFETCH(QString, header5);
        QVERIFY(startWith([&](CfgRec& c) {
            c.FreeColName1.set(name1);
            c.FreeColName2.set(name2);
        }));
        frmMain& w = *env->win;

        // Captions are read from the list's model, the same source the header shows.
        const auto header = [&](int column) { return w.lstD88->model()->headerData(column, Qt::Horizontal).toString(); };
        QCOMPARE(header(0), QStringLiteral("Title"));
        QCOMPARE(header(1), QStringLiteral("Genre"));
        QCOMPARE(header(2), QStringLiteral("Maker"));
        QCOMPARE(header(3), header4);
        QCOMPARE(header(4), header5);
        QCOMPARE(header(5), QStringLiteral("Sale Date"));
        // Menu items are indexed by the same 1-based column numbers as the header: 1 title, 4 and
        // 5 the free columns, 6 sale date. The free items show the trimmed caption followed by
        // their fixed suffix.
        for (bool popup : {false, true}) {
            const auto& menus = popup ? w.mnuPopSortColumn : w.mnuViewSortColumn;
            QCOMPARE(menus[4]->title(), header4 + QStringLiteral("毎(&1)"));
            QCOMPARE(menus[5]->title(), header5 + QStringLiteral("毎(&2)"));
            QCOMPARE(menus[1]->title(), QStringLiteral("タイトル毎(&T)"));
            QCOMPARE(menus[6]->title(), QStringLiteral("発売時期 毎(&S)"));
        }
    }

    // Resetting the widths sets the design widths and saves nothing; the
    // exit stores them.
    void columnWidthReset()
    {
        // All six widths start at 1500 so that any width changed by the reset is visible.
        QVERIFY(startWith([](CfgRec& c) { c.ColWidth = {1500, 1500, 1500, 1500, 1500, 1500}; }));
        frmMain& w = *env->win;
        // The saved bytes are kept to show that the reset itself writes nothing.
        const QByteArray before = cfgBytes();
        for (int i = 0; i < 6; ++i)
            QCOMPARE(w.lstD88->columnWidth(i), w.ToPixels(1500));

        w.munViewColumnClear->trigger();

        // InitCfg overwrites the global Cfg with factory values. The loaded record is therefore
        // kept and put back, or the rest of the test would run on factory settings.
        const CfgRec loaded = Cfg;
        InitCfg();
        const auto factory = Cfg.ColWidth;
        Cfg = loaded;
        for (int i = 0; i < 6; ++i)
            QCOMPARE(w.lstD88->columnWidth(i), w.ToPixels(factory[size_t(i)]));
        QCOMPARE(cfgBytes(), before);

        // Closing the window is what stores the widths. The file must then hold the factory
        // numbers themselves, not values converted back from pixels.
        w.close();
        // The design widths themselves, not their pixels in twips.
        const CfgRec stored = env->cfgOnDisk();
        for (int i = 0; i < 6; ++i)
            QCOMPARE(stored.ColWidth[size_t(i)], factory[size_t(i)]);
    }

    void gridToggle_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("shown at start") << 1;
        QTest::newRow("hidden at start") << 0;
    }

    void gridToggle()
    {
        QFETCH(int, stored);
        QVERIFY(startWith([&](CfgRec& c) { c.GridView = u8(stored); }));
        frmMain& w = *env->win;
        bool on = stored == 1;
        QCOMPARE(w.mnuViewGrid->isChecked(), on);

        // Three toggles from each start state pass through both states and end opposite to the
        // start. Every step checks the menu mark, the list's grid-line extended style, Cfg and the
        // saved byte.
        for (int i = 0; i < 3; ++i) {
            w.mnuViewGrid->trigger();
            on = !on;
            QCOMPARE(w.mnuViewGrid->isChecked(), on);
            QCOMPARE(bool(GetLvExStyle(w.lstD88) & LVS_EX_GRIDLINES), on);
            QCOMPARE(int(Cfg.GridView), on ? 1 : 0);
            QCOMPARE(int(cfgBytes().at(kGridViewOffset)), on ? 1 : 0);
        }
    }

    void paneToggle_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("shown at start") << 1;
        QTest::newRow("hidden at start") << 0;
    }

    void paneToggle()
    {
        QFETCH(int, stored);
        QVERIFY(startWith([&](CfgRec& c) { c.ScrComView = u8(stored); }));
        frmMain& w = *env->win;
        // A fixed size and one pass of the event loop give the pane and the list real geometry
        // before widths are compared.
        w.resize(900, 600);
        QCoreApplication::processEvents();
        bool on = stored == 1;
        QCOMPARE(w.mnuViewScrCom->isChecked(), on);

        for (int i = 0; i < 3; ++i) {
            w.mnuViewScrCom->trigger();
            on = !on;
            QCOMPARE(w.mnuViewScrCom->isChecked(), on);
            QCOMPARE(w.fraScrCom->isVisible(), on);
            QCOMPARE(int(Cfg.ScrComView), on ? 1 : 0);
            QCOMPARE(int(cfgBytes().at(kScrComViewOffset)), on ? 1 : 0);
            // With the pane shown, the list ends 105 twips left of the pane's left edge. With it
            // hidden, the list spans the central widget less 240 twips. Both are worked in twips
            // and converted with ToPixels.
            if (on)
                QCOMPARE(w.lstD88->width(), w.ToPixels(w.ToTwips(w.fraScrCom->x()) - 105));
            else
                QCOMPARE(w.lstD88->width(), w.ToPixels(w.ToTwips(w.centralWidget()->width()) - 240));
            // The layout pass keeps the width the toggle gave.
            const int width = w.lstD88->width();
            // Form_Resize is the layout pass. It must reach the same width, or the next resize
            // would undo what the toggle set.
            w.Form_Resize();
            QCOMPARE(w.lstD88->width(), width);
        }
    }
};

QTEST_MAIN(ListSortTest)
#include "listsort_test.moc"

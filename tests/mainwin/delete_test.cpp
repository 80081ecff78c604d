// Deleting the selected title: the question, the record leaving the list
// file, the rows behind it re-keyed under the other letter, and a failed
// rewrite that leaves everything as it was.
#include "list_fixture.h"

#include "platform/shellfileop.h"

namespace {

// The titles of the records a list file holds, in file order.
QStringList titlesInFile(u8 family)
{
    // A list that cannot be opened yields a single marker entry, so a comparison with any expected
    // title list, the empty one included, fails and shows why.
    clsLst lst;
    if (!lst.InitLst(family))
        return {QStringLiteral("<unreadable>")};
    QStringList titles;
    // NextLoad returns zero once no record is left; each nonzero return leaves the next record
    // loaded for GetTitle.
    while (lst.NextLoad() != 0)
        titles << lst.GetTitle();
    return titles;
}

std::vector<ListTitle> fourTitles()
{
    // Four records, Alpha to Delta, written in this order, so Alpha is record 1 and Delta is
    // record 4.
    return {{QStringLiteral("Alpha"), QStringLiteral("ACT"), {}, {}, {}, {}},
            {QStringLiteral("Bravo"), QStringLiteral("RPG"), {}, {}, {}, {}},
            {QStringLiteral("Charlie"), QStringLiteral("SLG"), {}, {}, {}, {}},
            {QStringLiteral("Delta"), QStringLiteral("AVG"), {}, {}, {}, {}}};
}

// Record length of each family's list, indexed by family 0 to 2. A row key is a letter plus the
// record's position, 25 plus (record - 1) times this length, so in family 1 the keys of records 1
// to 3 end in 25, 1912 and 3799.
const int kLength[3] = {2284, 1887, 1820};

} // namespace

// Every test starts from a fresh MainEnv made in init. cleanup clears the file-operation failure
// hook before destroying the environment, so a hook left by a failed test cannot make later file
// operations fail.
class DeleteTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;

    bool startWith(u8 family, const std::vector<ListTitle>& titles, u8 sortCode = 0)
    {
        // The default sortCode of 0 leaves the rows in file order.
        return startWithList(*env, family, titles, sortCode);
    }

    QString listFile(u8 family) const
    {
        // The family indexes this table directly, so only 0, 1 and 2 are valid.
        static const char* names[3] = {"app/TESSARO.LST", "app/TESSARO.LFM", "app/TESSARO.LX1"};
        return QLatin1String(names[family]);
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup()
    {
        plat::setFileOpFailureHook({});
        env.reset();
    }

    // Twelve rows, one for each of the four records in each of the three families; titlesLeft is
    // the four titles with the deleted one removed.
    void deletionRemovesTheRecordAndRekeys_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("titlesLeft");

        const QStringList all{QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie"),
                              QStringLiteral("Delta")};
        for (int family : {0, 1, 2}) {
            for (int row = 0; row < 4; ++row) {
                QStringList left = all;
                left.removeAt(row);
                QTest::addRow("family %d, record %d", family, row + 1) << family << row << left;
            }
        }
    }

    void deletionRemovesTheRecordAndRekeys()
    {
        QFETCH(int, family);
        QFETCH(int, row);
        QFETCH(QStringList, titlesLeft);
        QVERIFY(startWith(u8(family), fourTitles()));
        frmMain& w = *env->win;
        // Before the deletion the keys use the letter K and the positions of records 1 to 4.
        QCOMPARE(env->rowKeys(), keysOf(QStringLiteral("K"), kLength[family], {1, 2, 3, 4}));
        selectRow(w, row);
        QCOMPARE(rowText(w.SelectedRow(), 0), fourTitles()[size_t(row)].title);
        // Queues Yes as the answer to the next message box, which is the confirmation the deletion
        // asks for.
        env->env.ui.answer({plat::IDYES});

        w.mnuPopDeleteItem->trigger();

        QCOMPARE(env->env.ui.boxes.size(), size_t(1));
        const auto& box = env->env.ui.boxes[0];
        QCOMPARE(box.text, QStringLiteral("Title [ ") + fourTitles()[size_t(row)].title
                               + QStringLiteral(" ]\r\n削除してよろしいですか？"));
        QCOMPARE(box.title, QStringLiteral("TESSARO"));
        QCOMPARE(box.icon(), int(plat::MB_ICONQUESTION));
        QCOMPARE(box.buttons(), int(plat::MB_YESNO));
        // kDefaultMask isolates the default-button bits; MB_DEFBUTTON2 makes the second button,
        // No, the default, so pressing Enter does not delete.
        QCOMPARE(box.style & plat::kDefaultMask, int(plat::MB_DEFBUTTON2));

        QCOMPARE(titlesInFile(u8(family)), titlesLeft);
        QCOMPARE(env->rowTexts(0), titlesLeft);
        // Rows before the deleted one keep their position, those behind it
        // move forward by one record; every key takes the other letter.
        QStringList keys;
        // Three rows remain, at positions 25, 25 + length and 25 + 2 × length, whichever record
        // was deleted; in family 0 these are Y25, Y2309 and Y4593.
        for (int i = 1; i <= 3; ++i)
            keys << QStringLiteral("Y") + QString::number(25 + (i - 1) * kLength[family]);
        QCOMPARE(env->rowKeys(), keys);
        QCOMPARE(ItemKeyPrefix, QStringLiteral("Y"));
        // Each key names its row's record in the file.
        for (int i = 0; i < 3; ++i) {
            // Loading the record at each key's position must give the title of the row that
            // carries the key, so keys and file agree after the rewrite.
            clsLst lst;
            QVERIFY(lst.InitLst(u8(family)));
            QVERIFY(lst.GetLst(frmMain::KeyPosition(keys[i])));
            QCOMPARE(lst.GetTitle(), env->rowTexts(0)[i]);
        }
        // After the deletion the caption counts three titles and nothing is selected. The status
        // bar shows the no-selection text, and the delete item stays disabled until a row is
        // chosen again.
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(" ( 3 Images )")));
        QVERIFY(!w.SelectedRow().isValid());
        QCOMPARE(w.StatusText(), QStringLiteral("未選択．． "));
        QVERIFY(w.lstD88->isVisible());
        QVERIFY(!w.mnuPopDeleteItem->isEnabled());
    }

    void answersOtherThanYesChangeNothing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(plat::IDNO);
        // IDCANCEL stands for the box being closed without pressing a button.
        QTest::newRow("closed") << int(plat::IDCANCEL);
    }

    void answersOtherThanYesChangeNothing()
    {
        QFETCH(int, answer);
        QVERIFY(startWith(0, fourTitles()));
        frmMain& w = *env->win;
        // Raw bytes of the list file, compared after the answer to prove the file was not
        // rewritten.
        const QByteArray before = env->env.scratch.read(listFile(0));
        selectRow(w, 1);
        env->env.ui.answer({answer});

        // The Edit menu item goes through the same confirmation as the pop-up item.
        w.mnuEditDeleteItem->trigger();

        QCOMPARE(env->env.ui.boxes.size(), size_t(1));
        QCOMPARE(env->env.scratch.read(listFile(0)), before);
        // Nothing changed, so the keys keep the letter K and row 1 stays selected.
        QCOMPARE(env->rowKeys(), keysOf(QStringLiteral("K"), 2284, {1, 2, 3, 4}));
        QCOMPARE(rowIndex(w, w.SelectedRow()), 1);
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(" ( 4 Images )")));
    }

    // Each deletion switches the letter; the positions keep following the
    // records.
    void lettersAlternate()
    {
        QVERIFY(startWith(0, fourTitles()));
        frmMain& w = *env->win;

        selectRow(w, 0);
        env->env.ui.answer({plat::IDYES});
        w.mnuPopDeleteItem->trigger();
        // With Alpha gone, the file holds Bravo, Charlie and Delta, keyed Y25, Y2309 and Y4593.
        QCOMPARE(env->rowKeys(), keysOf(QStringLiteral("Y"), 2284, {1, 2, 3}));

        // Row 1 is now Charlie; deleting it switches the letter back to K and leaves Bravo and
        // Delta as records 1 and 2.
        selectRow(w, 1);
        env->env.ui.answer({plat::IDYES});
        w.mnuPopDeleteItem->trigger();
        QCOMPARE(env->rowKeys(), keysOf(QStringLiteral("K"), 2284, {1, 2}));
        QCOMPARE(env->rowTexts(0), (QStringList{QStringLiteral("Bravo"), QStringLiteral("Delta")}));
        QCOMPARE(titlesInFile(0), (QStringList{QStringLiteral("Bravo"), QStringLiteral("Delta")}));
        QCOMPARE(ItemKeyPrefix, QStringLiteral("K"));
    }

    // In a sorted list the rows keep their order; each key still names its
    // own record.
    void sortedListKeepsItsOrder()
    {
        // Title descending: Delta, Charlie, Bravo, Alpha.
        QVERIFY(startWith(0, fourTitles(), 3));
        frmMain& w = *env->win;
        // Sort code 3 puts Delta, record 4, first, so the keys are the positions of records 4, 3,
        // 2 and 1, starting with K6877 (25 + 3 × 2284).
        QCOMPARE(env->rowKeys(), keysOf(QStringLiteral("K"), 2284, {4, 3, 2, 1}));

        selectRow(w, 2); // Bravo, record 2
        env->env.ui.answer({plat::IDYES});
        w.mnuPopDeleteItem->trigger();

        QCOMPARE(env->rowTexts(0), (QStringList{QStringLiteral("Delta"), QStringLiteral("Charlie"), QStringLiteral("Alpha")}));
        // The file now holds Alpha, Charlie and Delta as records 1 to 3. Delta's key becomes
        // Y4593, Charlie's Y2309 and Alpha's Y25, while the rows stay in descending order.
        QCOMPARE(env->rowKeys(), keysOf(QStringLiteral("Y"), 2284, {3, 2, 1}));
        QCOMPARE(titlesInFile(0), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Charlie"), QStringLiteral("Delta")}));
    }

    void lastTitleLeavesAnEmptyList()
    {
        QVERIFY(startWith(2, {{QStringLiteral("Solo"), {}, {}, {}, {}, {}}}));
        frmMain& w = *env->win;
        selectRow(w, 0);
        QVERIFY(w.mnuEditDeleteItem->isEnabled());
        env->env.ui.answer({plat::IDYES});

        w.mnuPopDeleteItem->trigger();

        QCOMPARE(w.ListRowCount(), 0);
        QCOMPARE(titlesInFile(2), QStringList());
        // Only the family's header remains in the file.
        QCOMPARE(env->env.scratch.read(listFile(2)), clsLst::Header(2));
        QVERIFY(w.windowTitle().endsWith(QStringLiteral(" ( 0 Images )")));
        QVERIFY(!w.mnuPopDeleteItem->isEnabled());
        QVERIFY(!w.mnuEditDeleteItem->isEnabled());
    }

    // The rewritten list cannot be moved into place: the file, the rows,
    // their keys and the selection stay, and the user is told.
    void failedRewriteChangesNothing()
    {
        QVERIFY(startWith(0, fourTitles()));
        frmMain& w = *env->win;
        const QByteArray before = env->env.scratch.read(listFile(0));
        selectRow(w, 1);
        const QString caption = w.windowTitle();
        int moves = 0;
        // The hook returns true to fail every move and lets every other operation through;
        // counting the moves proves the deletion reached the step that puts the rewritten file in
        // place.
        plat::setFileOpFailureHook([&](plat::FileOpKind op, const QString&) {
            if (op != plat::FileOpKind::Move)
                return false;
            ++moves;
            return true;
        });
        env->env.ui.answer({plat::IDYES});

        w.mnuPopDeleteItem->trigger();
        // Cleared right after the trigger so that the later deletion in this test can succeed.
        plat::setFileOpFailureHook({});

        QVERIFY(moves > 0);
        QCOMPARE(env->env.scratch.read(listFile(0)), before);
        QCOMPARE(env->rowKeys(), keysOf(QStringLiteral("K"), 2284, {1, 2, 3, 4}));
        QCOMPARE(env->rowTexts(0).size(), 4);
        QCOMPARE(ItemKeyPrefix, QStringLiteral("K"));
        QCOMPARE(w.windowTitle(), caption);
        QCOMPARE(rowIndex(w, w.SelectedRow()), 1);
        QVERIFY(w.lstD88->isVisible());
        QVERIFY(w.StatusText().startsWith(QStringLiteral("選択中．． Bravo")));

        // Two boxes in all: the confirmation first, then the failure notice naming the title.
        QCOMPARE(env->env.ui.boxes.size(), size_t(2));
        const auto& box = env->env.ui.boxes[1];
        QVERIFY2(box.text.contains(QStringLiteral("Bravo")) && box.text.contains(QStringLiteral("削除できませんでした")),
                 qPrintable(box.text));
        QCOMPARE(box.icon(), int(plat::MB_ICONEXCLAMATION));
        QCOMPARE(box.buttons(), int(plat::MB_OK));
        QCOMPARE(box.title, QStringLiteral("TESSARO"));

        // A later deletion works on the unchanged keys.
        env->env.ui.answer({plat::IDYES});
        w.mnuPopDeleteItem->trigger();
        QCOMPARE(titlesInFile(0), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Charlie"), QStringLiteral("Delta")}));
        // Bravo, still on row 1, is deleted this time, and only this successful deletion switches
        // the letter from K to Y.
        QCOMPARE(env->rowKeys(), keysOf(QStringLiteral("Y"), 2284, {1, 2, 3}));
    }

    void nothingSelectedAsksNothing()
    {
        QVERIFY(startWith(0, fourTitles()));
        frmMain& w = *env->win;
        QVERIFY(!w.SelectedRow().isValid());

        // The click handlers are called directly, bypassing the menu items' enabled state, so the
        // handlers themselves must ask nothing and change nothing when no row is selected.
        w.mnuPopDeleteItem_Click();
        w.mnuEditDeleteItem_Click();

        QCOMPARE(env->env.ui.boxes.size(), size_t(0));
        QCOMPARE(titlesInFile(0).size(), 4);
    }
};

QTEST_MAIN(DeleteTest)
#include "delete_test.moc"

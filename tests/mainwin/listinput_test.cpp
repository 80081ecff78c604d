// The title list's mouse and keys: choosing a row by press, drag and
// release (scrolling at the edges), the double click, Enter, Space, Delete
// and the arrow keys, and files dropped on the list.
#include "list_fixture.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// Five titles in record order, with default emulator numbers 2, 0, 1, 9 and 12 and start files of
// different extensions. The key and mouse tests rely on row 1 being Bravo and row 4 being Echo.
std::vector<ListTitle> inputTitles()
{
    return {{QStringLiteral("Alpha"), {}, {}, {}, {}, {}, QStringLiteral("ALPHA.D88"), 2},
            {QStringLiteral("Bravo"), {}, {}, {}, {}, {}, QStringLiteral("BRAVO.D88"), 0},
            {QStringLiteral("Charlie"), {}, {}, {}, {}, {}, QStringLiteral("CHARLIE.T88"), 1},
            {QStringLiteral("Delta"), {}, {}, {}, {}, {}, QStringLiteral("DELTA.D88"), 9},
            {QStringLiteral("Echo"), {}, {}, {}, {}, {}, QStringLiteral("ECHO.D88"), 12}};
}

// A point in the empty part of the rows area, below the last row and away
// from the bottom edge.
QPoint besideTheRows(const frmMain& w)
{
    // Takes a point one row height below the last row's bottom, 5 pixels in from the left.
    // pressAndRelease checks that no row is there and that it stays more than 10 pixels above the
    // bottom edge.
    const QRect last = rowRect(w, w.ListRowCount() - 1);
    return QPoint(5, last.bottom() + last.height());
}

// Gives the start of the status text for a chosen title. Callers use startsWith because more text
// follows the opening parenthesis.
QString statusOf(const QString& title) { return QStringLiteral("選択中．． ") + title + QStringLiteral(" ("); }

} // namespace

// The emulator-run and editor hooks are pointed at runs and editorOpened, so the tests count
// requests instead of acting on them; init empties both.
class ListInputTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;
    // Emulator numbers passed to startEmuRun, in call order.
    QList<int> runs;
    // Number of times showLstMakeChange was called.
    int editorOpened = 0;

    // Starts on a family's list; P88SR, M88, XM7win and WinX1 count as in
    // use afterwards (their programs are not needed for the buttons), and
    // `inUse` may change that.
    bool startWith(u8 family, const std::vector<ListTitle>& titles, const std::function<void(CfgRec&)>& adjust = {},
                   const std::function<void(CfgRec&)>& inUse = {})
    {
        env->writeCfg([&](CfgRec& c) {
            c.HardWare = family;
            if (adjust)
                adjust(c);
        });
        writeTitles(family, titles);
        if (QTest::currentTestFailed())
            return false;
        // The hooks are installed before the window starts, so any request it makes from then on
        // is recorded.
        MainHooks.startEmuRun = [this](int emuNo) { runs << emuNo; };
        MainHooks.showLstMakeChange = [this] { ++editorOpened; };
        if (!env->start())
            return false;
        // These flags are set on the live Cfg after start, so the file written above need not
        // carry them; inUse runs afterwards and can still turn one off.
        Cfg.P88srUse = Cfg.M88Use = Cfg.Xm7WinUse = Cfg.WinX1Use = 1;
        if (inUse)
            inUse(Cfg);
        // Clears the selection, so rows whose selectedBefore is −1 begin with no title chosen.
        env->win->SetNoSelectTitle();
        return true;
    }

    // Hides the pop-up menu after its visibility has been checked, so it does not stay open.
    void closePopup() { env->win->mnuPop->hide(); }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
        runs.clear();
        editorOpened = 0;
    }
    void cleanup() { env.reset(); }

    // Enter, and a double click with DblClickProc 1, press the run button of
    // the selected title's default emulator when it is enabled.
    void defaultEmulatorRuns_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("defEmuRun");
        QTest::addColumn<QString>("startFile");
        QTest::addColumn<bool>("m88InUse");
        QTest::addColumn<bool>("select");
        QTest::addColumn<int>("run"); // 0: nothing

        // The run column is the number startEmuRun should receive. For the FM-7 and X1 rows it
        // differs from defEmuRun (2 gives 12, 4 gives 24).
        QTest::newRow("PC-8x01, M88") << 0 << 2 << QStringLiteral("A.D88") << true << true << 2;
        QTest::newRow("PC-8x01, P88SR") << 0 << 1 << QStringLiteral("A.T88") << true << true << 1;
        QTest::newRow("M88 not in use") << 0 << 2 << QStringLiteral("A.D88") << false << true << 0;
        QTest::newRow("M88 cannot take the image") << 0 << 2 << QStringLiteral("A.CMT") << true << true << 0;
        QTest::newRow("no default emulator") << 0 << 0 << QStringLiteral("A.D88") << true << true << 0;
        QTest::newRow("no emulator 9 on the PC-8x01") << 0 << 9 << QStringLiteral("A.D88") << true << true << 0;
        // On the PC-8x01 list, 12 starts nothing.
        QTest::newRow("number of another family") << 0 << 12 << QStringLiteral("A.D88") << true << true << 0;
        QTest::newRow("no title selected") << 0 << 2 << QStringLiteral("A.D88") << true << false << 0;
        QTest::newRow("FM-7, XM7win") << 1 << 2 << QStringLiteral("A.D77") << true << true << 12;
        QTest::newRow("X1, WinX1") << 2 << 4 << QStringLiteral("A.2D") << true << true << 24;
    }

    void defaultEmulatorRuns()
    {
        QFETCH(int, family);
        QFETCH(int, defEmuRun);
        QFETCH(QString, startFile);
        QFETCH(bool, m88InUse);
        QFETCH(bool, select);
        QFETCH(int, run);
        const std::vector<ListTitle> titles{
            {QStringLiteral("Other"), {}, {}, {}, {}, {}, QStringLiteral("B.D88"), 0},
            {QStringLiteral("Game"), {}, {}, {}, {}, {}, startFile, u8(defEmuRun)}};
        QVERIFY(startWith(u8(family), titles, {}, [&](CfgRec& c) { c.M88Use = m88InUse ? 1 : 0; }));
        frmMain& w = *env->win;
        const QList<int> expected = run ? QList<int>{run} : QList<int>{};

        if (select)
            selectRow(w, 1);
        // Enter is sent through the widget first, then given straight to lstD88_KeyPress as key
        // code 13; both paths must run the same emulator.
        QTest::keyClick(w.lstD88, Qt::Key_Return);
        QCOMPARE(runs, expected);

        runs.clear();
        w.lstD88_KeyPress(13);
        QCOMPARE(runs, expected);

        // A double click chooses the row under it, then acts like Enter.
        runs.clear();
        // The environment is rebuilt because DblClickProc is written into the configuration before
        // start.
        env.reset(); // a fresh start with DblClickProc 1
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
        QVERIFY(startWith(u8(family), titles, [](CfgRec& c) { c.DblClickProc = 1; },
                          [&](CfgRec& c) { c.M88Use = m88InUse ? 1 : 0; }));
        frmMain& w2 = *env->win;
        if (select) {
            ListMouse(w2).doubleClick(rowPoint(w2, 1));
            QCOMPARE(rowIndex(w2, w2.SelectedRow()), 1);
        } else {
            // Beside the rows: no title is chosen.
            ListMouse(w2).doubleClick(besideTheRows(w2));
            QVERIFY(!w2.SelectedRow().isValid());
        }
        QCOMPARE(runs, expected);
        // With DblClickProc 1, a double click never opens the editor.
        QCOMPARE(editorOpened, 0);
    }

    void doubleClickOpensTheEditor_data()
    {
        QTest::addColumn<int>("proc");
        QTest::addColumn<bool>("onRow");
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("run");

        QTest::newRow("edit") << 0 << true << 1 << 0;
        // A double click beside the rows chooses nothing and opens nothing.
        QTest::newRow("edit, beside the rows") << 0 << false << 0 << 0;
        // Alpha's default emulator 2 with ALPHA.D88 and M88 in use gives run 2. A DblClickProc of
        // 0, or any value other than 1, opens the editor instead.
        QTest::newRow("run") << 1 << true << 0 << 2;
        QTest::newRow("any other value edits") << 7 << true << 1 << 0;
    }

    void doubleClickOpensTheEditor()
    {
        QFETCH(int, proc);
        QFETCH(bool, onRow);
        QFETCH(int, editor);
        QFETCH(int, run);
        QVERIFY(startWith(0, inputTitles(), [&](CfgRec& c) { c.DblClickProc = u8(proc); }));
        frmMain& w = *env->win;

        ListMouse(w).doubleClick(onRow ? rowPoint(w, 0) : besideTheRows(w));

        QCOMPARE(editorOpened, editor);
        QCOMPARE(runs, run ? QList<int>{run} : QList<int>{});
        QCOMPARE(rowIndex(w, w.SelectedRow()), onRow ? 0 : -1);
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("selectedBefore");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("popup");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QString>("status");

        // The question is answered No, so Delete leaves the row chosen and the list at five rows.
        QTest::newRow("Delete asks") << int(Qt::Key_Delete) << 1 << 1 << false << 1 << statusOf(QStringLiteral("Bravo"));
        QTest::newRow("Delete without a title") << int(Qt::Key_Delete) << -1 << 0 << false << -1 << QStringLiteral("未選択．． ");
        QTest::newRow("Space opens the pop-up menu") << int(Qt::Key_Space) << 2 << 0 << true << 2
                                                     << statusOf(QStringLiteral("Charlie"));
        QTest::newRow("Space without a title") << int(Qt::Key_Space) << -1 << 0 << true << -1 << QStringLiteral("未選択．． ");
        // Down moves from row 1 to row 2, Up from row 3 to row 2, and End from row 0 to the last
        // row, 4.
        QTest::newRow("Down shows the next title") << int(Qt::Key_Down) << 1 << 0 << false << 2
                                                   << statusOf(QStringLiteral("Charlie"));
        QTest::newRow("Up shows the title before") << int(Qt::Key_Up) << 3 << 0 << false << 2
                                                   << statusOf(QStringLiteral("Charlie"));
        QTest::newRow("End shows the last title") << int(Qt::Key_End) << 0 << 0 << false << 4
                                                  << statusOf(QStringLiteral("Echo"));
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, selectedBefore);
        QFETCH(int, questions);
        QFETCH(bool, popup);
        QFETCH(int, selectedAfter);
        QFETCH(QString, status);
        QVERIFY(startWith(0, inputTitles()));
        frmMain& w = *env->win;
        if (selectedBefore >= 0)
            selectRow(w, selectedBefore);
        // Queues a No answer for the first message box, so any delete question is refused.
        env->env.ui.answer({plat::IDNO});

        QTest::keyClick(w.lstD88, Qt::Key(key));

        QCOMPARE(int(env->env.ui.boxes.size()), questions);
        if (questions)
            QVERIFY(env->env.ui.boxes[0].text.endsWith(QStringLiteral("削除してよろしいですか？")));
        QCOMPARE(w.mnuPop->isVisible(), popup);
        closePopup();
        QCOMPARE(rowIndex(w, w.SelectedRow()), selectedAfter);
        QVERIFY2(w.StatusText().startsWith(status), qPrintable(w.StatusText()));
        // Still five rows, so no key removed a title.
        QCOMPARE(w.ListRowCount(), 5);
        // None of these keys starts an emulator.
        QCOMPARE(runs, QList<int>());
    }

    // A press highlights the row under the pointer; the release chooses it.
    void pressAndRelease_data()
    {
        QTest::addColumn<int>("pressRow"); // -1: beside the rows
        QTest::addColumn<int>("releaseRow");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<bool>("popup");

        // After a drag the row under the release is chosen. A release beside the rows chooses
        // nothing and clears the earlier choice.
        QTest::newRow("click on the third row") << 2 << 2 << int(Qt::LeftButton) << 2 << false;
        QTest::newRow("drag down") << 0 << 3 << int(Qt::LeftButton) << 3 << false;
        QTest::newRow("drag up") << 4 << 1 << int(Qt::LeftButton) << 1 << false;
        QTest::newRow("drag off the rows") << 3 << -1 << int(Qt::LeftButton) << -1 << false;
        QTest::newRow("beside the rows") << -1 << -1 << int(Qt::LeftButton) << -1 << false;
        // The right button clears the choice and opens the pop-up menu. The middle button clears
        // it without the menu.
        QTest::newRow("right button") << 2 << 2 << int(Qt::RightButton) << -1 << true;
        QTest::newRow("middle button") << 2 << 2 << int(Qt::MiddleButton) << -1 << false;
    }

    void pressAndRelease()
    {
        QFETCH(int, pressRow);
        QFETCH(int, releaseRow);
        QFETCH(int, button);
        QFETCH(int, selectedAfter);
        QFETCH(bool, popup);
        QVERIFY(startWith(0, inputTitles()));
        frmMain& w = *env->win;
        // Row 1 is chosen first, so the test can show that a press leaves the choice and status
        // text unchanged until the release.
        selectRow(w, 1);
        QCOMPARE(rowIndex(w, w.SelectedRow()), 1);
        const QString statusBefore = w.StatusText();
        QVERIFY(statusBefore.startsWith(statusOf(QStringLiteral("Bravo"))));
        const QPoint beside = besideTheRows(w);
        QVERIFY(!w.lstD88->indexAt(beside).isValid());
        // The point beside the rows stays more than 10 pixels above the bottom, so moving there
        // does not trigger edge scrolling.
        QVERIFY(beside.y() < w.lstD88->viewport()->height() - 10);
        const QPoint pressAt = pressRow >= 0 ? rowPoint(w, pressRow) : beside;
        const QPoint releaseAt = releaseRow >= 0 ? rowPoint(w, releaseRow) : beside;
        ListMouse mouse(w);

        mouse.press(pressAt, Qt::MouseButton(button));
        if (button == Qt::LeftButton) {
            // While the button is held only the highlight follows the pointer.
            QCOMPARE(rowIndex(w, w.DropHighlight()), pressRow);
            mouse.move(releaseAt);
            QCOMPARE(rowIndex(w, w.DropHighlight()), releaseRow);
            QVERIFY(!w.SelectedRow().isValid());
            QCOMPARE(w.StatusText(), statusBefore);
        }
        mouse.release(releaseAt, Qt::MouseButton(button));

        QCOMPARE(rowIndex(w, w.SelectedRow()), selectedAfter);
        QVERIFY(!w.DropHighlight().isValid());
        if (selectedAfter >= 0) {
            QVERIFY(w.StatusText().startsWith(statusOf(inputTitles()[size_t(selectedAfter)].title)));
            // The delete item in the pop-up menu is enabled only while a title is chosen.
            QVERIFY(w.mnuPopDeleteItem->isEnabled());
        } else {
            QCOMPARE(w.StatusText(), QStringLiteral("未選択．． "));
            QVERIFY(!w.mnuPopDeleteItem->isEnabled());
        }
        QCOMPARE(w.mnuPop->isVisible(), popup);
        closePopup();
    }

    // Holding the pointer beyond an edge scrolls the list one row per pass
    // and highlights the row at that edge.
    void dragScrollsAtTheEdges_data()
    {
        QTest::addColumn<bool>("up");
        QTest::newRow("above the top edge") << true;
        QTest::newRow("below the bottom edge") << false;
    }

    void dragScrollsAtTheEdges()
    {
        QFETCH(bool, up);
        QVERIFY(startWith(0, numberedTitles(60)));
        frmMain& w = *env->win;
        QTreeView* list = w.lstD88;
        QWidget* rows = list->viewport();
        const auto topRow = [&] { return list->indexAt(QPoint(1, 1)).row(); };
        // For the upward case the view starts at row 20, leaving room to scroll up. processEvents
        // lets the view apply the scroll before topRow reads it.
        list->scrollTo(w.ListRow(up ? 20 : 0), QAbstractItemView::PositionAtTop);
        QCoreApplication::processEvents();
        const int firstShown = topRow();
        QCOMPARE(firstShown, up ? 20 : 0);
        const int shown = rows->height() / rowRect(w, 0).height();
        QVERIFY2(shown < 40, "the list must be longer than its view");
        ListMouse mouse(w);
        const QPoint pressAt = rowPoint(w, firstShown + 3);
        // The pointer is held 5 pixels outside the top or bottom of the rows area.
        const QPoint edge(pressAt.x(), up ? -5 : rows->height() + 5);

        mouse.press(pressAt);
        mouse.move(edge);
        // One pass scrolls by one row.
        const int before = topRow();
        // A single tracking pass is run directly, so exactly one row of scrolling can be checked;
        // later checks wait up to 10 seconds for repeated passes.
        w.TrackListPointer();
        QCOMPARE(topRow(), before + (up ? -1 : 1));

        const int last = w.ListRowCount() - 1;
        if (up) {
            // Going up ends with row 0 at the top and highlighted. Going down ends with the last
            // row highlighted and at least partly in view.
            QTRY_COMPARE_WITH_TIMEOUT(topRow(), 0, 10000);
            QTRY_COMPARE(rowIndex(w, w.DropHighlight()), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(rowIndex(w, w.DropHighlight()), last, 10000);
            QVERIFY(rows->rect().intersects(rowRect(w, last)));
        }
        // Scrolling only moves the highlight; nothing is chosen while the button is held.
        QVERIFY(!w.SelectedRow().isValid());
        mouse.release(edge);

        const int chosen = up ? 0 : last;
        QCOMPARE(rowIndex(w, w.SelectedRow()), chosen);
        // Row 0 is "Title 001" and the last row, 59, is "Title 060".
        QVERIFY(w.StatusText().startsWith(statusOf(QStringLiteral("Title %1").arg(chosen + 1, 3, 10, QLatin1Char('0')))));
        // The release ends the scrolling.
        const int after = topRow();
        // If the scrolling had not stopped, 150 ms would be enough for the top row to change.
        QTest::qWait(150);
        QCOMPARE(topRow(), after);
    }

    // Moving back from the edge into the rows stops the scrolling.
    void dragBackStopsScrolling()
    {
        QVERIFY(startWith(0, numberedTitles(60)));
        frmMain& w = *env->win;
        QTreeView* list = w.lstD88;
        const auto topRow = [&] { return list->indexAt(QPoint(1, 1)).row(); };
        ListMouse mouse(w);
        const QPoint inside = rowPoint(w, 2);

        mouse.press(inside);
        mouse.move(QPoint(inside.x(), list->viewport()->height() + 5));
        // Waits until the list has scrolled by at least two rows.
        QTRY_VERIFY(topRow() >= 2);
        mouse.move(inside);
        const int stopped = topRow();
        QTest::qWait(150);
        QCOMPARE(topRow(), stopped);
        // After moving back, the highlight is on column 0 of the row now under the pointer, which
        // may differ from the row first pressed.
        QCOMPARE(w.DropHighlight(), list->indexAt(inside).siblingAtColumn(0));
        mouse.release(inside);
        QCOMPARE(w.SelectedRow(), list->indexAt(inside).siblingAtColumn(0));
    }

    void dropRegistersTheFiles_data()
    {
        QTest::addColumn<QString>("content"); // files, text, web
        QTest::addColumn<QString>("outcome"); // done, cancelled, failed
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("three files") << QStringLiteral("files") << QStringLiteral("done") << true << QStringList();
        QTest::newRow("cancelled") << QStringLiteral("files") << QStringLiteral("cancelled") << true
                                   << QStringList{QStringLiteral("D&D登録は中止されました")};
        QTest::newRow("registration failed") << QStringLiteral("files") << QStringLiteral("failed") << true
                                             << QStringList();
        QTest::newRow("text") << QStringLiteral("text") << QStringLiteral("done") << false << QStringList();
        QTest::newRow("web address") << QStringLiteral("web") << QStringLiteral("done") << false << QStringList();
    }

    void dropRegistersTheFiles()
    {
        QFETCH(QString, content);
        QFETCH(QString, outcome);
        QFETCH(bool, registered);
        QFETCH(QStringList, messages);
        QVERIFY(startWith(0, inputTitles()));
        frmMain& w = *env->win;
        // Files are written under the application folder's "New Games". The hook is expected to
        // receive env->env.app joined with backslash-separated names, in drop order.
        env->env.scratch.mkdir(QStringLiteral("app/New Games"));
        const QStringList names{QStringLiteral("One.d88"), QStringLiteral("Two.D88"), QStringLiteral("Three.t88")};
        QList<QUrl> urls;
        QStringList expected;
        for (const QString& n : names) {
            env->env.scratch.write(QStringLiteral("app/New Games/") + n, QByteArray("image"));
            urls << QUrl::fromLocalFile(QString::fromStdString(env->env.scratch.native(QStringLiteral("app/New Games/") + n).string()));
            expected << env->env.app + QStringLiteral("\\New Games\\") + n;
        }
        QList<QStringList> calls;
        bool disabledDuringCall = false;
        // The hook records each call and whether the window was disabled during it. It throws for
        // the failed row and returns true only for the done row, so the cancelled row returns
        // false.
        MainHooks.registerDroppedFiles = [&](const QStringList& files) {
            calls << files;
            disabledDuringCall = !w.isEnabled();
            if (outcome == QLatin1String("failed"))
                throw std::runtime_error("registration window failed");
            return outcome == QLatin1String("done");
        };
        QMimeData mime;
        if (content == QLatin1String("files"))
            mime.setUrls(urls);
        else if (content == QLatin1String("web"))
            mime.setUrls({QUrl(QStringLiteral("https://example.invalid/game.d88"))});
        else
            mime.setText(QStringLiteral("some text"));
        QWidget* rows = w.lstD88->viewport();
        const QPoint at = rowPoint(w, 1);

        // An enter event goes before the drop, both to the rows area, in the order the window
        // system sends them.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rows, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rows, &drop);

        // Text and a web address never reach registration; only local files do.
        QCOMPARE(calls.size(), registered ? 1 : 0);
        if (registered) {
            QCOMPARE(calls[0], expected);
            QVERIFY(disabledDuringCall);
        }
        // The window is enabled again afterwards, including after the hook threw.
        QVERIFY(w.isEnabled());
        // Only a cancelled registration shows a message; a failure that throws shows none.
        QCOMPARE(env->env.ui.texts(), messages);
        // Every message box shown uses the information icon and an OK button, under the TESSARO
        // title.
        for (const auto& box : env->env.ui.boxes) {
            QCOMPARE(box.icon(), int(plat::MB_ICONINFORMATION));
            QCOMPARE(box.buttons(), int(plat::MB_OK));
            QCOMPARE(box.title, QStringLiteral("TESSARO"));
        }
    }
};

QTEST_MAIN(ListInputTest)
#include "listinput_test.moc"

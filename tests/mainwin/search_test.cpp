// The list search dialog: finding by title or by the other columns, from the
// first row or after the selection, whole texts or beginnings.
#include "list_fixture.h"

#include "mainwin/frmSearch.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

namespace {

// Five rows whose order is the list order the expectations index into: each test reads
// searchTitles()[row].title back for the row it expects. "ドラ" is both a whole title (row 1) and
// the beginning of rows 0 and 3, so one text separates beginning matches from whole ones and lets
// repeated searches step through 0, 1 and 3.
std::vector<ListTitle> searchTitles()
{
    // Fields run title, genre, maker, the two free columns, then sale date, as the other-column
    // rows show: "RPG" as a whole text finds row 3 and not the ARPG rows, "5inch" finds row 0,
    // "名作" row 2 and "1986" row 3.
    return {
        {QStringLiteral("ドラゴンスレイヤー"), QStringLiteral("ARPG"), QStringLiteral("日本ファルコム"), QStringLiteral("5inch"),
         {}, QStringLiteral("1984/09")},
        {QStringLiteral("ドラ"), QStringLiteral("ACT"), QStringLiteral("テスト"), {}, {}, QStringLiteral("1985/01")},
        {QStringLiteral("Xanadu"), QStringLiteral("ARPG"), QStringLiteral("日本ファルコム"), {}, QStringLiteral("名作"),
         QStringLiteral("1985/10")},
        {QStringLiteral("ドラゴンクエスト"), QStringLiteral("RPG"), QStringLiteral("エニックス"), {}, {}, QStringLiteral("1986/05")},
        {QStringLiteral("Ys"), QStringLiteral("ARPG"), QStringLiteral("日本ファルコム"), {}, {}, QStringLiteral("1987/06")},
    };
}

} // namespace

// Each test drives the dialog opened from the Edit menu of a window started on the five titles
// written in init.
class SearchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;

    // Goes through the menu action as a user would, then asks the window for its dialog;
    // qobject_cast gives null when the window holds none or another kind, which callers check with
    // QVERIFY.
    frmSearch* openDialog()
    {
        env->win->mnuEditSearch->trigger();
        return qobject_cast<frmSearch*>(env->win->SearchDialog());
    }

private Q_SLOTS:
    // Each test function, and each data row, gets a new environment with the five titles written
    // as family 0 before the window starts.
    void init()
    {
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
        env->writeCfg();
        writeTitles(0, searchTitles());
        // writeTitles reports failure through QVERIFY, which only returns from that helper, so the
        // test asks QTest whether anything failed before it starts the window.
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
    }
    // Dropping the environment closes the window and its dialog, so no search state carries into
    // the next row.
    void cleanup() { env.reset(); }

    void dialogOpensWithItsDesignChoices()
    {
        frmSearch* d = openDialog();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        // The dialog is modeless; the check at the end confirms the main window stays enabled
        // while it is open.
        QVERIFY(!d->isModal());
        QCOMPARE(d->windowTitle(), QStringLiteral("リスト検索"));
        QCOMPARE(d->Label1->text(), QStringLiteral("検索する文字列"));
        QCOMPARE(d->Frame1->title(), QStringLiteral("検索するカラム"));
        QCOMPARE(d->optTSerch->text(), QStringLiteral("タイトル"));
        QCOMPARE(d->optGMSerch->text(), QStringLiteral("メーカー / ジャンル 他"));
        QCOMPARE(d->Frame2->title(), QStringLiteral("検索開始位置"));
        QCOMPARE(d->optSelectSerch->text(), QStringLiteral("リスト選択位置より検索"));
        QCOMPARE(d->optTopSerch->text(), QStringLiteral("常に先頭から検索"));
        QCOMPARE(d->chkMatch->text(), QStringLiteral("完全一致のみ検索"));
        QCOMPARE(d->cmdSerch->text(), QStringLiteral("次を検索(&F)"));
        QCOMPARE(d->cmdCancel->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        QCOMPARE(d->cmdHelpContext->text(), QStringLiteral("?"));
        // Design defaults: title column, from the top, beginnings allowed, and the search button
        // answers Enter.
        QVERIFY(d->optTSerch->isChecked());
        QVERIFY(d->optTopSerch->isChecked());
        QVERIFY(!d->chkMatch->isChecked());
        QVERIFY(d->cmdSerch->isDefault());
        // Each control must also be findable by its object name, not only through the member
        // pointers.
        for (const char* name : {"txtFindText", "optTSerch", "optGMSerch", "optSelectSerch", "optTopSerch", "chkMatch",
                                 "cmdSerch", "cmdCancel", "cmdHelpContext"})
            QVERIFY2(d->findChild<QWidget*>(QLatin1String(name)), name);

        // One dialog at a time; the main window stays usable.
        QCOMPARE(openDialog(), d);
        QVERIFY(env->win->isEnabled());
    }

    // Columns: the text, optGMSerch instead of optTSerch, optSelectSerch instead of optTopSerch,
    // the whole-text box, the row selected first, how many times the search button is pressed, and
    // the row expected afterwards.
    void searchFindsTheRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("otherColumns");
        QTest::addColumn<bool>("fromSelection");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("selectedBefore"); // -1: none
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("selectedAfter"); // -1: none

        // A beginning match from the top finds row 0 first, while the whole text "ドラ" matches only
        // row 1.
        QTest::newRow("title beginning") << QStringLiteral("ドラ") << false << false << false << -1 << 1 << 0;
        QTest::newRow("title whole") << QStringLiteral("ドラ") << false << false << true << -1 << 1 << 1;
        // From the top ignores the selection: with row 3 selected, both presses land on row 0.
        QTest::newRow("from the top again and again") << QStringLiteral("ドラ") << false << false << false << 3 << 2 << 0;
        QTest::newRow("after the selection") << QStringLiteral("ドラ") << false << true << false << 0 << 1 << 1;
        // Each press searches after the row it has just selected: 0, then 1, then 3.
        QTest::newRow("after the selection, stepping") << QStringLiteral("ドラ") << false << true << false << 0 << 2 << 3;
        // Nothing matches after row 3 and the search does not wrap, so the selection stays on 3.
        QTest::newRow("after the selection, nothing more") << QStringLiteral("ドラ") << false << true << false << 3 << 1 << 3;
        // Ys is the last row; searching after it finds nothing, so row 4 stays selected and the
        // status is untouched.
        QTest::newRow("after the last row") << QStringLiteral("Ys") << false << true << false << 4 << 1 << 4;
        // With no selection the from-selection search starts at the first row and finds Ys at row
        // 4.
        QTest::newRow("from the selection without one") << QStringLiteral("Ys") << false << true << false << -1 << 1 << 4;
        // Matching ignores letter case, whole texts included.
        QTest::newRow("letter case aside") << QStringLiteral("xanadu") << false << false << true << -1 << 1 << 2;
        QTest::newRow("middle of a title is no beginning") << QStringLiteral("ゴン") << false << false << false << -1 << 1 << -1;
        QTest::newRow("text is not trimmed") << QStringLiteral(" Ys") << false << false << false << -1 << 1 << -1;
        // A text of blanks finds nothing and leaves row 2 selected with the status unchanged.
        QTest::newRow("blanks only") << QStringLiteral("   ") << false << false << false << 2 << 1 << 2;
        QTest::newRow("maker") << QStringLiteral("エニックス") << true << false << true << -1 << 1 << 3;
        QTest::newRow("maker beginning after the selection") << QStringLiteral("日本") << true << true << false << 0 << 1 << 2;
        // Whole-text matching holds for the other columns too: "日本" is only the beginning of the
        // maker, so row 1 stays.
        QTest::newRow("maker beginning, whole asked") << QStringLiteral("日本") << true << false << true << 1 << 1 << 1;
        QTest::newRow("genre") << QStringLiteral("RPG") << true << false << true << -1 << 1 << 3;
        QTest::newRow("free column 1") << QStringLiteral("5inch") << true << false << false << -1 << 1 << 0;
        QTest::newRow("free column 2") << QStringLiteral("名作") << true << false << false << -1 << 1 << 2;
        QTest::newRow("sale date") << QStringLiteral("1986") << true << false << false << -1 << 1 << 3;
        // The two column choices do not overlap: a title is not found through the other columns,
        // nor a maker through the title.
        QTest::newRow("a title is not searched with the other columns") << QStringLiteral("Xanadu") << true << false
                                                                        << false << -1 << 1 << -1;
        QTest::newRow("a maker is not searched with the title") << QStringLiteral("エニックス") << false << false
                                                                << false << -1 << 1 << -1;
    }

    void searchFindsTheRow()
    {
        QFETCH(QString, text);
        QFETCH(bool, otherColumns);
        QFETCH(bool, fromSelection);
        QFETCH(bool, whole);
        QFETCH(int, selectedBefore);
        QFETCH(int, presses);
        QFETCH(int, selectedAfter);
        frmMain& w = *env->win;
        // The comparison after this confirms the starting state, -1 for no selection included.
        if (selectedBefore >= 0)
            selectRow(w, selectedBefore);
        QCOMPARE(rowIndex(w, w.SelectedRow()), selectedBefore);
        // Kept to prove that a search selecting no new row leaves the status bar alone.
        const QString statusBefore = w.StatusText();

        frmSearch* d = openDialog();
        QVERIFY(d);
        d->txtFindText->setText(text);
        (otherColumns ? d->optGMSerch : d->optTSerch)->setChecked(true);
        (fromSelection ? d->optSelectSerch : d->optTopSerch)->setChecked(true);
        d->chkMatch->setChecked(whole);
        // Real mouse clicks on the button, so each press goes through the dialog's own handler.
        for (int i = 0; i < presses; ++i)
            QTest::mouseClick(d->cmdSerch, Qt::LeftButton);

        QCOMPARE(rowIndex(w, w.SelectedRow()), selectedAfter);
        // Only a move to a different row updates the status; a search that finds nothing, or finds
        // the row already selected, leaves it as it was.
        if (selectedAfter >= 0 && selectedAfter != selectedBefore) {
            const QString title = searchTitles()[size_t(selectedAfter)].title;
            // The status must begin with the selected title and an opening parenthesis; what
            // follows is not checked here.
            QVERIFY2(w.StatusText().startsWith(QStringLiteral("選択中．． ") + title + QStringLiteral(" (")),
                     qPrintable(w.StatusText()));
            // The list's current index follows the selection, compared on column 0 where
            // SelectedRow points.
            QCOMPARE(w.lstD88->currentIndex().siblingAtColumn(0), w.SelectedRow());
        } else {
            QCOMPARE(w.StatusText(), statusBefore);
        }
        // Searching never closes the dialog.
        QVERIFY(d->isVisible());
    }

    void enterSearchesAndEscCloses()
    {
        frmMain& w = *env->win;
        QPointer<frmSearch> d = openDialog();
        QVERIFY(d);
        d->txtFindText->setText(QStringLiteral("Ys"));
        d->optGMSerch->setChecked(true);
        d->chkMatch->setChecked(true);
        // Ys exists only as a title, so a whole-text search of the other columns selects nothing.
        QTest::keyClick(d->txtFindText, Qt::Key_Return);
        QVERIFY(!w.SelectedRow().isValid());

        d->optTSerch->setChecked(true);
        // Enter in the text box runs the default button, now on the title column, which finds row
        // 4.
        QTest::keyClick(d->txtFindText, Qt::Key_Return);
        QCOMPARE(rowIndex(w, w.SelectedRow()), 4);

        QTest::keyClick(d, Qt::Key_Escape);
        // QPointer turns null only once the dialog is destroyed, so Escape deletes it rather than
        // hiding it; QTRY_VERIFY waits for a deferred deletion.
        QTRY_VERIFY(!d);
        // The window drops its pointer too, so the next openDialog builds a new dialog.
        QVERIFY(!w.SearchDialog());

        // The next one comes with the design choices again.
        frmSearch* again = openDialog();
        QVERIFY(again);
        // Nothing carries over from the closed dialog: the text is empty and every option is back
        // at its default.
        QVERIFY(again->txtFindText->text().isEmpty());
        QVERIFY(again->optTSerch->isChecked());
        QVERIFY(again->optTopSerch->isChecked());
        QVERIFY(!again->chkMatch->isChecked());
    }

    void cancelClosesTheDialog()
    {
        QPointer<frmSearch> d = openDialog();
        QVERIFY(d);
        // Cancel takes the same path as Escape: the dialog is destroyed and the window forgets it.
        QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
        QTRY_VERIFY(!d);
        QVERIFY(!env->win->SearchDialog());
    }

    // A found row far down the list is scrolled into view.
    void foundRowIsShown()
    {
        // The five-title environment from init is replaced by one with 120 numbered titles,
        // rebuilt in the same steps.
        env.reset();
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
        env->writeCfg();
        writeTitles(0, numberedTitles(120));
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;
        frmSearch* d = openDialog();
        d->txtFindText->setText(QStringLiteral("Title 117"));
        d->chkMatch->setChecked(true);

        d->cmdSerch->click();

        QCOMPARE(rowIndex(w, w.SelectedRow()), 116);
        // Lets the view finish scrolling and layout before the row's rectangle is measured.
        QCoreApplication::processEvents();
        const QRect rect = rowRect(w, w.SelectedRow().row());
        // The centre of the found row must lie in the visible part of the list.
        QVERIFY(w.lstD88->viewport()->rect().contains(rect.center()));
    }

    void helpOpensTheHelpFile()
    {
        frmSearch* d = openDialog();
        // The help file is written after the dialog opens, under the scratch application directory
        // that env.app names in backslash form.
        env->env.scratch.write(QStringLiteral("app/TESSARO.HLP"), QByteArray("help"));
        d->cmdHelpContext->click();
        // Opening is checked through the recorded documents: exactly that one file, by its full
        // path.
        QCOMPARE(env->env.ui.openedDocuments, QStringList{env->env.app + QStringLiteral("\\TESSARO.HLP")});
    }
};

QTEST_MAIN(SearchTest)
#include "search_test.moc"

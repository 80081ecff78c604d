// The category list editor: opened from the Tools menu, its boxes filled
// from the five list files, add and delete with their messages in order,
// each change written to its file at once, completion while typing.
#include "editor_env.h"

#include "app/app_testing.h"

#include "editor/frmColEditor.h"

#include <QTest>

namespace {

// A list file begins with its own name and a version string, with no padding, and the records
// follow it directly. For "TESSARO.GNR" that is 11 + 13 = 24 bytes.
QByteArray colHeader(const char* name) { return QByteArray(name) + " Version 0.11"; }

// Records are fixed-width fields laid end to end with no separator, so n values give n × width
// bytes. field() yields exactly width bytes for each value, as the record comparisons in these
// tests rely on.
QByteArray colRecords(const QStringList& values, int width)
{
    QByteArray out;
    for (const QString& v : values)
        out += field(v, width);
    return out;
}

// The genre list a fresh program starts with. The first box must show it in this order, and the
// genre file must hold it again at the end, because the one genre added is later deleted.
const QStringList kFactoryGenres{QStringLiteral("ACT"), QStringLiteral("ADV"), QStringLiteral("ETC"),
                                 QStringLiteral("PZL"), QStringLiteral("QIZ"), QStringLiteral("RCG"),
                                 QStringLiteral("RPG"), QStringLiteral("SLG"), QStringLiteral("STG"),
                                 QStringLiteral("TBL")};

// Types a text key by key into a focused edit field, as a keyboard or an
// input method delivers it.
void typeText(QLineEdit* edit, const QString& text)
{
    for (const QChar c : text) {
        // keyClick with a char maps an ASCII character to its key. Kana and kanji have no key
        // code, so they are sent as an unknown key that carries the character as its text.
        if (c.unicode() < 128)
            QTest::keyClick(edit, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Empties an edit field as a user does: everything selected, then Backspace.
void eraseText(QLineEdit* edit)
{
    // With everything selected, one Backspace removes the whole text through the key path, so the
    // box reacts as it would to a user's key.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
}

// Reads the items in list order; an empty box gives an empty list.
QStringList itemsOfBox(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// One press of an add or delete button, with what the box holds, the
// answers given and the messages that must follow, in order.
struct Step {
    // The label given to QVERIFY2, and matched by name to catch the genre box right after one
    // particular step.
    const char* what;
    // An index into cmdColFile: even indexes add and odd ones delete, and button / 2 picks the
    // box. So 0/1 is genre, 2/3 maker, 4/5 free column 1, 6/7 free column 2 and 8/9 sale date.
    int button;
    QString typed;   // keys typed into the emptied box
    QString boxText; // what the box holds then (completion included)
    int selectEntry; // an entry chosen from the list instead, or -1
    // Replies queued for the message boxes this press opens, taken in order; empty when the press
    // only warns.
    std::vector<int> answers;
    // The texts of every box opened by the press, compared as a whole list, so an extra or a
    // missing box fails the step.
    QStringList messages;
    int style; // of the last message
};

} // namespace

// Each test builds a fresh editor environment in init and drops it in cleanup, so files and hooks
// from one test never reach the next.
class ColEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorEnv> env;

    // Names the two free columns in the config and gives the CL2 list a blank entry and "ABC" in
    // 20-byte records. It then starts the program with ConnectWindows wiring, so the Tools menu
    // opens the editor.
    void startProgram()
    {
        env->main.writeProgramFiles([](CfgRec& c) {
            c.FreeColName1.set(QStringLiteral("シリーズ"));
            c.FreeColName2.set(QStringLiteral("Media"));
        });
        // A free column 2 list with a blank entry among its values.
        env->writeApp(QStringLiteral("TESSARO.CL2"),
                      colHeader("TESSARO.CL2") + colRecords({QString(), QStringLiteral("ABC")}, 20));
        env->main.wire = ConnectWindows;
        QVERIFY(env->main.start());
        // Messages from startup are dropped, so only those caused by the editor are counted.
        env->main.env.ui.clear();
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<EditorEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup()
    {
        // The environment goes first and the hooks are emptied after it. A hook such as showHelp
        // captures a test's local counter by reference and must not outlive that test.
        env.reset();
        EmptyAllHooks();
    }

    void addAndDeleteWithTheirMessages()
    {
        startProgram();
        const int excl = plat::MB_OK | plat::MB_ICONEXCLAMATION;
        const int yesNo = plat::MB_YESNO;
        const std::vector<Step> steps{
            {"add nothing", 0, QStringLiteral("  "), QStringLiteral("  "), -1, {}, {QStringLiteral("追加項目を入力して下さい")}, excl},
            {"add a present genre", 0, QStringLiteral(" rpg "), QStringLiteral(" rpg "), -1, {}, {QStringLiteral("登録済みです")}, excl},
            {"add, answered No", 0, QStringLiteral("HOR"), QStringLiteral("HOR"), -1, {plat::IDNO}, {QStringLiteral("[HOR] を追加しますか？")}, yesNo},
            {"add, answered Yes", 0, QStringLiteral("HOR"), QStringLiteral("HOR"), -1, {plat::IDYES}, {QStringLiteral("[HOR] を追加しますか？")}, yesNo},
            {"delete nothing chosen", 1, QString(), QString(), -1, {}, {QStringLiteral("項目を選択してください")}, excl},
            {"delete an absent maker", 3, QStringLiteral("Nobody"), QStringLiteral("Nobody"), -1, {}, {QStringLiteral("TESSARO.MKR に存在しません")}, excl},
            {"delete, answered No", 1, QStringLiteral("h"), QStringLiteral("HOR"), -1, {plat::IDNO}, {QStringLiteral("[HOR] を削除しますか？")}, yesNo},
            {"delete, answered Yes", 1, QStringLiteral("HOR"), QStringLiteral("HOR"), -1, {plat::IDYES}, {QStringLiteral("[HOR] を削除しますか？")}, yesNo},
            {"add a maker", 2, QStringLiteral("Nihon Soft"), QStringLiteral("Nihon Soft"), -1, {plat::IDYES}, {QStringLiteral("[Nihon Soft] を追加しますか？")}, yesNo},
            {"add to free column 1", 4, QStringLiteral("限定版"), QStringLiteral("限定版"), -1, {plat::IDYES}, {QStringLiteral("[限定版] を追加しますか？")}, yesNo},
            {"delete the blank entry chosen", 7, QString(), QString(), 0, {plat::IDYES}, {QStringLiteral("[] を削除しますか？")}, yesNo},
            {"add a sale date", 8, QStringLiteral("1985年"), QStringLiteral("1985年"), -1, {plat::IDYES}, {QStringLiteral("[1985年] を追加しますか？")}, yesNo},
            {"delete from free column 2", 7, QStringLiteral("Nothing"), QStringLiteral("Nothing"), -1, {}, {QStringLiteral("TESSARO.CL2 に存在しません")}, excl},
        };

        plat::RecordingUi& ui = env->main.env.ui;
        QStringList all;
        QStringList genresAfterAdd;
        bool seen = false;
        // The handler runs while the editor is shown. A failing QCOMPARE inside the lambda only
        // leaves the lambda, which is why currentTestFailed is checked once the menu trigger has
        // returned.
        whenModal<frmColEditor>(
            [&](frmColEditor* d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("ｶﾗﾑﾌｧｲﾙ (GNR/MKR/CL1～3) ｴﾃﾞｨﾀ"));
                QCOMPARE(itemsOfBox(d->cbxColFile[0]), kFactoryGenres);
                // The blank CL2 entry written by startProgram loads as an empty first item, ahead
                // of ABC.
                QCOMPARE(itemsOfBox(d->cbxColFile[3]), (QStringList{QString(), QStringLiteral("ABC")}));
                for (const Step& s : steps) {
                    // Worked: button 7 gives kind 3, the free column 2 box; button 8 gives kind 4,
                    // the sale date box.
                    const int kind = s.button / 2;
                    QComboBox* box = d->cbxColFile[size_t(kind)];
                    // Step "delete the blank entry chosen" picks index 0, the blank entry, which
                    // typing cannot name. Every other step types into the emptied line edit, so
                    // completion runs.
                    if (s.selectEntry >= 0) {
                        box->setCurrentIndex(s.selectEntry);
                    } else {
                        box->lineEdit()->setFocus();
                        eraseText(box->lineEdit());
                        // In "delete, answered No" the typed "h" completes to "HOR", added two
                        // steps earlier, so boxText differs from typed there.
                        typeText(box->lineEdit(), s.typed);
                    }
                    QVERIFY2(box->currentText() == s.boxText, s.what);
                    // Only the boxes opened by this press are compared, counted from the size
                    // before the click.
                    const size_t before = ui.boxes.size();
                    ui.replies.assign(s.answers.begin(), s.answers.end());
                    d->cmdColFile[size_t(s.button)]->click();
                    QStringList shown;
                    for (size_t i = before; i < ui.boxes.size(); ++i)
                        shown << ui.boxes[i].text;
                    QVERIFY2(shown == s.messages, s.what);
                    // Every step opens at least one box, so back() always has an element here.
                    // Warnings use OK with an exclamation icon, and questions use Yes/No.
                    QVERIFY2(ui.boxes.back().style == s.style, s.what);
                    QVERIFY2(ui.boxes.back().title == QStringLiteral("TESSARO"), s.what);
                    all << shown;
                    // The genres are read right after HOR is added, because the later "delete,
                    // answered Yes" removes it again.
                    if (QLatin1String(s.what) == QLatin1String("add, answered Yes"))
                        genresAfterAdd = itemsOfBox(d->cbxColFile[0]);
                }
                // Deleting the chosen blank entry leaves only ABC; the failed delete of "Nothing"
                // changes nothing.
                QCOMPARE(itemsOfBox(d->cbxColFile[3]), QStringList{QStringLiteral("ABC")});
                // The sale date box held nothing before, so only the added value is there.
                QCOMPARE(itemsOfBox(d->cbxColFile[4]), QStringList{QStringLiteral("1985年")});
                d->cmdOK->click();
                QVERIFY(!d->isVisible());
            },
            &seen);
        env->main.win->mnuToolColEditor->trigger();
        QVERIFY(seen);
        QVERIFY(!QTest::currentTestFailed());

        QStringList expected;
        for (const Step& s : steps)
            expected << s.messages;
        // Every step's messages, concatenated in step order, must equal what the whole run showed.
        QCOMPARE(all, expected);
        QCOMPARE(ui.unscripted, 0);
        // HOR was appended at the end of the list, not sorted in.
        QCOMPARE(genresAfterAdd, kFactoryGenres + QStringList{QStringLiteral("HOR")});

        // Every change is in its file as the category services write it.
        QCOMPARE(env->main.env.scratch.read(QStringLiteral("app/TESSARO.GNR")),
                 colHeader("TESSARO.GNR") + colRecords(kFactoryGenres, 20));
        // Only the added maker is in the maker file, in 30-byte records where the other lists use
        // 20.
        QCOMPARE(env->main.env.scratch.read(QStringLiteral("app/TESSARO.MKR")),
                 colHeader("TESSARO.MKR") + colRecords({QStringLiteral("Nihon Soft")}, 30));
        QCOMPARE(env->main.env.scratch.read(QStringLiteral("app/TESSARO.CL1")),
                 colHeader("TESSARO.CL1") + colRecords({QStringLiteral("限定版")}, 20));
        // The CL2 file is rewritten without its blank record.
        QCOMPARE(env->main.env.scratch.read(QStringLiteral("app/TESSARO.CL2")),
                 colHeader("TESSARO.CL2") + colRecords({QStringLiteral("ABC")}, 20));
        // The sale date file holds the one value added, behind its own header.
        QCOMPARE(env->main.env.scratch.read(QStringLiteral("app/TESSARO.SAL")),
                 colHeader("TESSARO.SAL") + colRecords({QStringLiteral("1985年")}, 20));
        QVERIFY(!env->main.exists(QStringLiteral("TESSARO.CTP")));
    }

    void controlsAndCaptions()
    {
        startProgram();
        int helpCalls = 0;
        // Help must be asked for the editor itself, with context 0, and exactly once per click.
        EditorHooks.showHelp = [&](QWidget* owner, int context) {
            QCOMPARE(owner->objectName(), QStringLiteral("frmColEditor"));
            QCOMPARE(context, 0);
            ++helpCalls;
        };
        frmColEditor d(env->main.win.get());
        // The free column labels join the configured names from startProgram to their file names
        // with an ASCII space, while the genre and maker labels use an ideographic space.
        QCOMPARE(d.lblFreeColName1->text(), QStringLiteral("シリーズ TESSARO.CL1"));
        QCOMPARE(d.lblFreeColName2->text(), QStringLiteral("Media TESSARO.CL2"));
        QCOMPARE(d.Label1->text(), QStringLiteral("ジャンル　TESSARO.GNR"));
        QCOMPARE(d.Label2->text(), QStringLiteral("メーカー　TESSARO.MKR"));
        QCOMPARE(d.Label3->text(), QStringLiteral("発売時期 TESSARO.SAL"));
        // Each of the ten buttons, found by its object name "cmdColFile(i)", must be the same
        // object as the array entry, so code that uses either reaches the same button.
        for (int i = 0; i < 10; ++i) {
            QPushButton* b = d.findChild<QPushButton*>(QStringLiteral("cmdColFile(%1)").arg(i));
            QVERIFY(b);
            QCOMPARE(b, d.cmdColFile[size_t(i)]);
            QCOMPARE(b->text(), i % 2 == 0 ? QStringLiteral("追加") : QStringLiteral("削除"));
        }
        for (int i = 0; i < 5; ++i)
            QCOMPARE(d.findChild<QComboBox*>(QStringLiteral("cbxColFile(%1)").arg(i)), d.cbxColFile[size_t(i)]);
        // Twips at 15 to the pixel: the maker's delete button at 5640, 840.
        QCOMPARE(d.logicalDpiX(), 96);
        // Worked: 5640 / 15 = 376 and 840 / 15 = 56. Checking 96 dpi first keeps that ratio of
        // twips to pixels fixed.
        QCOMPARE(d.cmdColFile[3]->geometry(), QRect(376, 56, 41, 20));
        d.cmdHelpContext->click();
        QCOMPARE(helpCalls, 1);
    }

    void typingCompletesFromTheList()
    {
        startProgram();
        frmColEditor d(env->main.win.get());
        // The dialog is shown and exposed so that focus and key events reach its line edit.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QComboBox* genre = d.cbxColFile[0];
        QLineEdit* edit = genre->lineEdit();
        edit->setFocus();

        // Completion takes the list's case and selects the part that was not typed: "rp" becomes
        // "RPG", with the selection starting at 2 and covering "G".
        typeText(edit, QStringLiteral("rp"));
        QCOMPARE(genre->currentText(), QStringLiteral("RPG"));
        QCOMPARE(edit->selectionStart(), 2);
        QCOMPARE(edit->selectedText(), QStringLiteral("G"));
        // Backspace takes the completed part away and completes nothing.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(genre->currentText(), QStringLiteral("RP"));
        // A second Backspace removes a typed letter, and it still completes nothing.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(genre->currentText(), QStringLiteral("R"));
        // The next typed letter completes again.
        typeText(edit, QStringLiteral("c"));
        QCOMPARE(genre->currentText(), QStringLiteral("RCG"));

        // A text longer than the record is cut back while it is typed.
        eraseText(edit);
        // Worked: 19 'x' fill 19 of the 20 bytes, and "あ" needs two bytes in CP932, which would
        // make 21. So it is refused and the text stays at 19 characters.
        typeText(edit, QString(19, u'x') + QStringLiteral("あ"));
        QCOMPARE(genre->currentText(), QString(19, u'x'));
        QComboBox* maker = d.cbxColFile[1];
        maker->lineEdit()->setFocus();
        // Maker records are 30 bytes wide, so the 31st 'm' is dropped.
        typeText(maker->lineEdit(), QString(31, u'm'));
        QCOMPARE(maker->currentText(), QString(30, u'm'));
        // Nothing was written by typing.
        QCOMPARE(env->main.env.scratch.read(QStringLiteral("app/TESSARO.GNR")),
                 colHeader("TESSARO.GNR") + colRecords(kFactoryGenres, 20));
    }

    // Keys reach the combo box that has the focus (not its line edit);
    // Backspace and Delete stop the completion there too.
    void keysAtTheFocusedBoxStopTheCompletion()
    {
        startProgram();
        frmColEditor d(env->main.win.get());
        d.show();
        d.activateWindow();
        // The window must be active, or key clicks sent to the focus widget go nowhere.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QComboBox* genre = d.cbxColFile[0];
        genre->setFocus();
        // Keys are sent to whatever widget has the focus, so the focus must sit on the combo box
        // itself.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(genre));
        const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("rp"));
        QCOMPARE(genre->currentText(), QStringLiteral("RPG"));
        // Delete takes away the selected "G" and leaves "RP" without completing again.
        key(Qt::Key_Delete);
        QCOMPARE(genre->currentText(), QStringLiteral("RP"));
        key(Qt::Key_Backspace);
        // Two Backspaces remove both typed letters; an empty text completes nothing.
        key(Qt::Key_Backspace);
        QCOMPARE(genre->currentText(), QString());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("s"));
        // "s" completes to SLG, the first genre starting with S in list order, ahead of STG.
        QCOMPARE(genre->currentText(), QStringLiteral("SLG"));
        key(Qt::Key_Backspace);
        QCOMPARE(genre->currentText(), QStringLiteral("S"));
    }
};

QTEST_MAIN(ColEditorTest)
#include "coleditor_test.moc"

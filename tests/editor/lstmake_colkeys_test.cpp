// The category boxes of the title editor under real key presses: typing
// completes from the box's list, Backspace and Delete stop the completion,
// so that a user can shorten a completed text, keep a prefix of an item or
// empty the box, and what the box shows is what is stored.
#include "editor_env.h"

class LstMakeColKeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorEnv> env;

    // The editor on a new PC-8x01 title, shown and active, the genre box
    // focused.
    frmLstMake& openWithGenreFocused()
    {
        env->main.writeProgramFiles([](CfgRec& c) { c.HardWare = 0; });
        env->writeApp(QStringLiteral("GAME.D88"), "d");
        if (!env->main.start())
            qFatal("program did not start");
        env->main.env.ui.clear();
        frmLstMake& ed = env->openNew();
        ed.activateWindow();
        if (!QTest::qWaitForWindowActive(&ed))
            qWarning("editor window not active");
        ed.cbxColFile[0]->setFocus();
        return ed;
    }

    // Sends keys to whatever has the focus, as the keyboard does.
    static void type(const QString& keys)
    {
        for (const QChar c : keys) {
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            switch (c.unicode()) {
            case u'<': QTest::keyClick(focused, Qt::Key_Backspace); break;
            case u'>': QTest::keyClick(focused, Qt::Key_Delete); break;
            case u'^': QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier); break;
            default: QTest::keyClicks(focused, QString(c)); break;
            }
        }
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<EditorEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    void keysAtTheFocusedBox_data()
    {
        // "<" is Backspace, ">" Delete, "^" Ctrl+A. The factory genres are
        // ACT, ADV, ETC, PZL, QIZ, RCG, RPG, SLG, STG, TBL.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("selected"); // the completed tail, still selected
        QTest::newRow("typing completes") << "rp" << "RPG" << "G";
        QTest::newRow("Backspace shortens a completed text") << "rp<" << "RP" << "";
        QTest::newRow("Delete shortens a completed text") << "r>" << "R" << "";
        QTest::newRow("prefix of an item, kept with Delete") << "ac>" << "AC" << "";
        QTest::newRow("Backspace twice empties the box") << "s<<" << "" << "";
        QTest::newRow("select all and Delete empties the box") << "stg^>" << "" << "";
        QTest::newRow("typing after Backspace completes again") << "r<p" << "RPG" << "G";
        QTest::newRow("a text of no item stays as typed") << "xyz" << "xyz" << "";
    }

    void keysAtTheFocusedBox()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, selected);
        frmLstMake& ed = openWithGenreFocused();
        QComboBox* genre = ed.cbxColFile[0];
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(genre));

        type(keys);

        QCOMPARE(genre->currentText(), shown);
        QCOMPARE(genre->lineEdit()->selectedText(), selected);

        // What the box shows is what the title stores.
        ed.txtTitle->setText(QStringLiteral("T"));
        ed.txtJituFile->setText(QStringLiteral("GAME.D88"));
        ed.cmdOK->click();
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("リストを登録しました")});
        QCOMPARE(env->record(0, 3).mid(100, 20), field(shown, 20));
    }
};

QTEST_MAIN(LstMakeColKeysTest)
#include "lstmake_colkeys_test.moc"

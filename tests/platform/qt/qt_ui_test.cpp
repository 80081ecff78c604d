// The Qt message box: what the user sees and which answer comes back.
#include "platform/qt/qt_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace plat;

class QtUiTest : public QObject {
    Q_OBJECT

    struct Seen {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QString defaultButton;
    };

    // Shows a box, notes what it looks like and presses the button whose label
    // starts with `press` (or Escape when `press` is empty).
    static int showAndPress(int style, const QString& press, Seen& seen)
    {
        // The single-shot timer fires once the message box's modal loop is running, so the lambda
        // finds the box as the active modal widget; capturing by reference holds because
        // showAndPress returns only after msgBox does.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            for (QAbstractButton* b : box->buttons())
                seen.buttons << b->text();
            if (box->defaultButton())
                seen.defaultButton = box->defaultButton()->text();
            // An empty press means Escape; the data rows expect this to give IDNO on a yes/no box
            // and IDCANCEL on an OK/Cancel box.
            if (press.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            // Labels are matched by prefix, so anything a label carries after the word does not
            // matter.
            for (QAbstractButton* b : box->buttons())
                if (b->text().startsWith(press))
                    b->click();
        });
        QtUi ui;
        // The text uses CRLF on purpose; showsTitleTextIconAndButtons expects the box to show it
        // with a plain newline.
        return ui.msgBox(QStringLiteral("一行目\r\n二行目"), style, QStringLiteral("題名"));
    }

private Q_SLOTS:
    void showsTitleTextIconAndButtons()
    {
        Seen seen;
        const int r = showAndPress(MB_YESNO | MB_ICONEXCLAMATION, QStringLiteral("いいえ"), seen);
        QCOMPARE(r, int(IDNO));
        QCOMPARE(seen.title, QStringLiteral("題名"));
        QCOMPARE(seen.text, QStringLiteral("一行目\n二行目"));
        // MB_ICONEXCLAMATION shows as Qt's Warning icon; the data rows map MB_ICONINFORMATION to
        // Information, MB_ICONQUESTION to Question and MB_ICONSTOP to Critical.
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.buttons.size(), 2);
        // Without an MB_DEFBUTTON flag, the first button, はい, is the default.
        QVERIFY(seen.defaultButton.startsWith(QStringLiteral("はい")));
    }

    void answersEachButtonSet_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("icon");
        QTest::newRow("ok info") << int(MB_OK | MB_ICONINFORMATION) << "OK" << int(IDOK) << int(QMessageBox::Information);
        QTest::newRow("yes/no/cancel") << int(MB_YESNOCANCEL | MB_ICONQUESTION) << "キャンセル" << int(IDCANCEL)
                                       << int(QMessageBox::Question);
        QTest::newRow("retry") << int(MB_RETRYCANCEL | MB_ICONSTOP) << "再試行" << int(IDRETRY) << int(QMessageBox::Critical);
        // The style has no icon flag, so no icon is expected.
        QTest::newRow("escape on yes/no is no") << int(MB_YESNO | MB_DEFBUTTON2) << "" << int(IDNO) << int(QMessageBox::NoIcon);
        QTest::newRow("escape on ok/cancel is cancel") << int(MB_OKCANCEL) << "" << int(IDCANCEL) << int(QMessageBox::NoIcon);
    }
    void answersEachButtonSet()
    {
        QFETCH(int, style);
        QFETCH(QString, press);
        QFETCH(int, answer);
        QFETCH(int, icon);
        Seen seen;
        QCOMPARE(showAndPress(style, press, seen), answer);
        QCOMPARE(int(seen.icon), icon);
    }

    void secondButtonCanBeTheDefault()
    {
        Seen seen;
        showAndPress(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QStringLiteral("はい"), seen);
        // MB_DEFBUTTON2 moves the default to the second button.
        QVERIFY(seen.defaultButton.startsWith(QStringLiteral("いいえ")));
    }
};

QTEST_MAIN(QtUiTest)
#include "qt_ui_test.moc"

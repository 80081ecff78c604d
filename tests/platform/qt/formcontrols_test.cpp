// The names of control-array elements: "name(index)", the form every window
// and its tests find an element by.
#include "platform/qt/formcontrols.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

class FormControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void indexedName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first element") << QStringLiteral("fraOp") << 0 << QStringLiteral("fraOp(0)");
        QTest::newRow("two digits") << QStringLiteral("cmdEmuRun") << 13 << QStringLiteral("cmdEmuRun(13)");
        QTest::newRow("digits and underscore in the name")
            << QStringLiteral("chkX88_1Op") << 18 << QStringLiteral("chkX88_1Op(18)");
        QTest::newRow("three digits") << QStringLiteral("optX88_14Op") << 255 << QStringLiteral("optX88_14Op(255)");
    }

    void indexedName()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QCOMPARE(IndexedName(name, index), expected);
    }

    // A control made under the name is found by the name written out.
    void elementIsFoundByItsWrittenName()
    {
        QWidget form;
        QPushButton* made = NewButton(IndexedName(QStringLiteral("cmdColFile"), 7), QStringLiteral("追加"), &form);
        QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("cmdColFile(7)")), made);
        QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("cmdColFile7")));
    }
};

QTEST_MAIN(FormControlsTest)
#include "formcontrols_test.moc"

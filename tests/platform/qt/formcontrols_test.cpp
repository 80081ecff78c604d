// The names of control-array elements: "name(index)", the form every window
// and its tests find an element by; the caption a label gives a control for
// assistive tools.
#include "platform/qt/formcontrols.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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

    // A caption of the user's naming names an editable combo box and its
    // edit field; the label becomes the box's buddy unless that would show a
    // "&" of the caption as a mnemonic mark.
    void labelNamesAComboBoxAndItsEditField_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("buddy");
        QTest::newRow("plain caption") << QStringLiteral("シリーズ TESSARO.CL1") << true;
        QTest::newRow("caption with an ampersand") << QStringLiteral("R&D TESSARO.CL1") << false;
    }
    void labelNamesAComboBoxAndItsEditField()
    {
        QFETCH(QString, caption);
        QFETCH(bool, buddy);
        QWidget form;
        auto* label = new QLabel(QStringLiteral("Free Col 1 TESSARO.CL1"), &form);
        auto* box = new QComboBox(&form);
        box->setEditable(true);
        label->setText(caption);
        NameByLabel(label, box);
        QCOMPARE(label->buddy() == box, buddy);
        QCOMPARE(label->text(), caption);
        QCOMPARE(box->accessibleName(), caption);
        QCOMPARE(box->lineEdit()->accessibleName(), caption);
    }
};

QTEST_MAIN(FormControlsTest)
#include "formcontrols_test.moc"

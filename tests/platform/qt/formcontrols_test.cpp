// The names of control-array elements: "name(index)", the form every window
// and its tests find an element by; the caption a label gives a control for
// assistive tools; what labels a combo box by its row.
#include "platform/qt/formcontrols.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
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
    // edit field, and its label becomes the box's buddy (what labels it for
    // assistive tools), whatever the caption holds: the label still shows
    // the caption to the letter, as a label without a buddy does, a "&"
    // being no mnemonic mark, and it is read as the caption.
    void labelNamesAComboBoxAndItsEditField_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("plain caption") << QStringLiteral("シリーズ TESSARO.CL1");
        QTest::newRow("caption with an ampersand") << QStringLiteral("R&D TESSARO.CL1");
        QTest::newRow("ampersand at the end") << QStringLiteral("R&");
        QTest::newRow("two ampersands") << QStringLiteral("R&&D");
    }
    void labelNamesAComboBoxAndItsEditField()
    {
        QFETCH(QString, caption);
        QWidget form;
        auto* label = new QLabel(QStringLiteral("Free Col 1 TESSARO.CL1"), &form);
        auto* box = new QComboBox(&form);
        box->setEditable(true);
        label->setText(caption);
        NameByLabel(label, box);
        QCOMPARE(label->buddy(), box);
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Name), caption);
        QCOMPARE(box->accessibleName(), caption);
        QCOMPARE(box->lineEdit()->accessibleName(), caption);

        // What it shows, beside a label of the caption without a buddy (and
        // one of nothing, to see that the text is drawn at all).
        auto* plain = new QLabel(caption, &form);
        auto* blank = new QLabel(&form);
        for (QLabel* l : {label, plain, blank})
            l->resize(240, 30);
        const QImage shown = label->grab().toImage();
        QVERIFY2(plain->grab().toImage() != blank->grab().toImage(), "no text is drawn here");
        QVERIFY2(shown == plain->grab().toImage(),
                 qPrintable(QStringLiteral("the label shows \"%1\" otherwise than as written").arg(caption)));
    }

    // A box with nothing beside it that says what it chooses is read with
    // the caption given, through a label that is never shown; a box with a
    // buddy keeps it, and nothing shown changes.
    void comboBoxIsNamedByACaptionNotShown()
    {
        QWidget form;
        auto* box = NewNamed<QComboBox>(QStringLiteral("cbxHardWare"), &form);
        box->addItems({QStringLiteral("PC-8x01"), QStringLiteral("FM-7 & FM77AV")});
        box->setGeometry(8, 0, 153, 20);
        auto* other = NewNamed<QComboBox>(QStringLiteral("cbxOther"), &form);
        auto* buddy = new QLabel(QStringLiteral("Other"), &form);
        buddy->setBuddy(other);

        NameByCaption(box, QStringLiteral("機種"));
        NameByCaption(other, QStringLiteral("R&D"));
        form.show();

        QCOMPARE(box->accessibleName(), QStringLiteral("機種"));
        QCOMPARE(other->accessibleName(), QStringLiteral("R&D"));
        QList<QLabel*> labels = form.findChildren<QLabel*>();
        labels.removeOne(buddy);
        QCOMPARE(labels.size(), 1);
        QLabel* hidden = labels.first();
        QCOMPARE(hidden->buddy(), box);
        QCOMPARE(hidden->accessibleName(), QStringLiteral("機種"));
        QVERIFY(!hidden->isVisible());
        QCOMPARE(buddy->buddy(), other);
    }

    // A combo box named by its row is labelled for assistive tools by what
    // a sighted user reads beside it: the label in front (its buddy from
    // now on, past a colon and a value shown between them); the titled
    // frame it lies in, where nothing is nearer; else a label that is never
    // shown, carrying the caption of a check box in front or of a frame
    // further out. Nothing shown changes, and naming twice adds nothing.
    void comboBoxIsLabelledByItsRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("byLabelInFront");
        QTest::addColumn<bool>("byHiddenLabel");
        QTest::newRow("label in front") << int(LabelInFront) << QStringLiteral("CPU Clock") << true << false;
        QTest::newRow("label past a colon and a value")
            << int(LabelColonValue) << QStringLiteral("ＦＭ音量") << true << false;
        QTest::newRow("check box in front") << int(CheckInFront) << QStringLiteral("-f　　　FM音源") << false << true;
        QTest::newRow("frame around it") << int(InFrame) << QStringLiteral("パラレルポート") << false << false;
        QTest::newRow("frame further out") << int(InFrameFurtherOut) << QStringLiteral("パラレルポート") << false << true;
    }
    void comboBoxIsLabelledByItsRow()
    {
        QFETCH(int, row);
        QFETCH(QString, caption);
        QFETCH(bool, byLabelInFront);
        QFETCH(bool, byHiddenLabel);
        QWidget form;
        auto* top = new QGridLayout(&form);
        QWidget* holder = &form;
        QGridLayout* grid = top;
        if (row == InFrame || row == InFrameFurtherOut) {
            auto* frame = new QGroupBox(caption, &form);
            top->addWidget(frame, 0, 0);
            holder = frame;
            grid = new QGridLayout(frame);
            if (row == InFrameFurtherOut) {
                holder = new QWidget(frame);
                grid->addWidget(holder, 0, 0);
                grid = new QGridLayout(holder);
            }
        }
        QWidget* inFront = nullptr;
        int column = 0;
        if (row == CheckInFront)
            inFront = new QCheckBox(QStringLiteral(" ") + caption, holder);
        else if (row == LabelInFront || row == LabelColonValue)
            inFront = new QLabel(caption, holder);
        if (inFront)
            grid->addWidget(inFront, 0, column++);
        if (row == LabelColonValue)
            for (const QString& between : {QStringLiteral("［％］　　　："), QStringLiteral("100")})
                grid->addWidget(new QLabel(between, holder), 0, column++);
        auto* box = NewNamed<QComboBox>(QStringLiteral("cbxTest(1)"), holder);
        box->addItems({QStringLiteral("0 - なし"), QStringLiteral("1 - あり")});
        grid->addWidget(box, 0, column);
        const QList<QLabel*> labelsBefore = holder->findChildren<QLabel*>();

        NameByRow(box);
        NameByRow(box);
        form.show();

        QCOMPARE(box->accessibleName(), caption);
        QCOMPARE(RowCaption(box), caption);
        if (auto* label = qobject_cast<QLabel*>(inFront)) {
            QCOMPARE(label->buddy() == box, byLabelInFront);
            QCOMPARE(label->text(), caption);
        }
        if (auto* check = qobject_cast<QCheckBox*>(inFront))
            QCOMPARE(check->text(), QStringLiteral(" ") + caption);
        QList<QLabel*> added;
        for (QLabel* label : holder->findChildren<QLabel*>())
            if (!labelsBefore.contains(label))
                added << label;
        QCOMPARE(added.size(), byHiddenLabel ? 1 : 0);
        if (byHiddenLabel) {
            QLabel* hidden = added.first();
            QCOMPARE(hidden->parentWidget(), holder);
            QCOMPARE(hidden->buddy(), box);
            QCOMPARE(hidden->accessibleName(), caption);
            QVERIFY(!hidden->isVisible());
        }
    }

private:
    enum Row { LabelInFront, LabelColonValue, CheckInFront, InFrame, InFrameFurtherOut };
};

QTEST_MAIN(FormControlsTest)
#include "formcontrols_test.moc"

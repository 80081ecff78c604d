// Qt's own dialogs speak Japanese once the program has loaded Qt's
// translations: the standard buttons and the file picker.
#include "platform/qt/qt_ui.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Each helper builds a fresh widget, so every text is read as it stands when the widget is made,
// both before and after the Japanese translations are installed.
class QtTranslationTest : public QObject {
    Q_OBJECT

    static QString pickerLabel(const char* name)
    {
        QFileDialog dialog;
        // Without this option no Qt widgets are built for the picker, and findChild would have no
        // labels to find.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        // A missing label gives a marker text, so the comparison fails and shows it.
        return label ? label->text() : QStringLiteral("<none>");
    }

    static QString buttonText(QDialogButtonBox::StandardButton which)
    {
        QDialogButtonBox box(which);
        return box.button(which)->text();
    }

private Q_SLOTS:
    void qtTextsComeInJapanese()
    {
        // English before.
        QCOMPARE(buttonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
        // The ampersand marks the mnemonic letter in Qt's untranslated label.
        QCOMPARE(pickerLabel("fileNameLabel"), QStringLiteral("File &name:"));

        QVERIFY(plat::installQtJapanese(*qApp));

        QVERIFY(buttonText(QDialogButtonBox::Cancel).startsWith(QStringLiteral("キャンセル")));
        QVERIFY(buttonText(QDialogButtonBox::Open).startsWith(QStringLiteral("開く")));
        const QString fileName = pickerLabel("fileNameLabel");
        QVERIFY2(fileName.contains(QStringLiteral("ファイル名")), qPrintable(fileName));
        const QString lookIn = pickerLabel("lookInLabel");
        // This only checks that the label is no longer the English text; the Japanese wording is
        // not pinned.
        QVERIFY2(!lookIn.startsWith(QStringLiteral("Look")), qPrintable(lookIn));
    }
};

QTEST_MAIN(QtTranslationTest)
#include "qt_translation_test.moc"

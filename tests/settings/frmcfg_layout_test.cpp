// frmCfg's text boxes: each is named by its own label (what screen readers
// and test drivers read), described by its frame or emulator, and wide
// enough to show a usual path whole.
#include "settings/frmCfg.h"
#include "settings/frmJ80Rom.h"
#include "settings/frmOpt.h"
#include "settings_testing.h"

#include "store/cfg.h"
#include "store/dirs.h"
#include "store/filekinds.h"
#include "store/variables.h"
#include "support/program_env.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QGroupBox>

#include <memory>

namespace {
// Returns the caret rectangle the line edit reports to input methods, in the box's own
// coordinates; the path test reads its centre with the cursor at the start and at the end to
// measure how far the shown text runs.
QRect caret(const QLineEdit* box) { return box->inputMethodQuery(Qt::ImCursorRectangle).toRect(); }
} // namespace

// Each slot works in a fresh ProgramEnv made in init and dropped in cleanup, so no test sees
// another's files or configuration.
class FrmCfgLayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramEnv> env;

private Q_SLOTS:
    // Runs once for the whole case, before the first init.
    void initTestCase() { InitTable(); }

    // If a QVERIFY here fails, the test function of that round is not run.
    void init()
    {
        env = std::make_unique<ProgramEnv>();
        QVERIFY(env->setUp());
        // Each dialog is built from the factory configuration with its directories set, so labels,
        // pages and visible boxes do not depend on an earlier test's edits.
        InitCfg();
        SetDirectories();
    }

    void cleanup()
    {
        // tearDown runs while the environment still exists; reset then drops it so the next init
        // starts from a new one.
        env->tearDown();
        env.reset();
    }

    // Each row gives a box's object name, the accessible name it must have (its label) and the
    // description it must have (the caption of its frame or emulator). A suffix such as "(0)"
    // picks one member of a family of boxes, so the same field on different frames is checked
    // against different captions.
    void textBoxesAreNamedByTheirLabel_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("group");
        QTest::newRow("image directory") << "txtImageDir(0)" << QStringLiteral("イメージファイルDIR")
                                         << QStringLiteral("PC-8ｘ01のパス設定");
        QTest::newRow("screenshot directory") << "txtSnapDir(1)" << QStringLiteral("ScreenShot&生成ﾌｧｲﾙDIR")
                                              << QStringLiteral("FM-7用のパス設定");
        QTest::newRow("PAT directory") << "txtPatSaveDir(2)" << QStringLiteral("*.PATファイルDIR")
                                       << QStringLiteral("X1 のパス設定");
        QTest::newRow("manual directory") << "txtManDir(2)" << QStringLiteral("マニュアルファイルDIR")
                                          << QStringLiteral("X1 のパス設定");
        QTest::newRow("FMPAN file") << "txtFmPanFile" << QStringLiteral("FMPAN.D88ファイル指定")
                                    << QStringLiteral("PC-8ｘ01のパス設定");
        // From here on the description comes from the emulator's caption rather than a family
        // frame.
        QTest::newRow("executable directory") << "txtM88Dir" << QStringLiteral("EXE") << QStringLiteral("M88を使用する");
        QTest::newRow("j80 jar") << "txtJ80Dir" << QStringLiteral("JAR") << QStringLiteral("j80を使用する");
        QTest::newRow("save directory") << "txtQUASI88SaveDir" << QStringLiteral("Save")
                                        << QStringLiteral("QUASI88を使用する");
        QTest::newRow("T-Tune directory") << "txtXmilTDir" << QStringLiteral("T/Ika")
                                          << QStringLiteral("X millenniumを使用する");
        QTest::newRow("option preview") << "txtX1emuOp" << QStringLiteral("Def") << QStringLiteral("X1EMUを使用する");
    }

    void textBoxesAreNamedByTheirLabel()
    {
        QFETCH(QString, box);
        QFETCH(QString, label);
        QFETCH(QString, group);
        // Built fresh per row and never shown; the accessible name and description are read
        // without any layout.
        frmCfg dialog;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(ctl<QLineEdit>(&dialog, box));
        // Stops the row before a null interface would be used.
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), label);
        QCOMPARE(a->text(QAccessible::Description), group);
    }

    // No box is named by a frame caption, and none is nameless.
    void noBoxTakesAFrameCaption()
    {
        frmCfg dialog;
        // The group box captions are gathered first so that each box's name can be checked against
        // every one of them.
        QStringList captions;
        for (const QGroupBox* frame : dialog.findChildren<QGroupBox*>())
            captions << frame->title();
        // Proves the captions were found; with an empty list, the check below would pass for any
        // name.
        QVERIFY(captions.contains(QStringLiteral("PC-8ｘ01のパス設定")));
        const QList<QLineEdit*> boxes = dialog.findChildren<QLineEdit*>();
        // A lower bound on the boxes found, so that the loop covers the dialog's boxes and not
        // just a few.
        QVERIFY(boxes.size() >= 30);
        for (QLineEdit* box : boxes) {
            const QString name = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name);
            // The object name in the message tells which box failed.
            QVERIFY2(!name.isEmpty(), qPrintable(box->objectName()));
            QVERIFY2(!captions.contains(name), qPrintable(box->objectName() + u' ' + name));
        }
    }

    // The other settings dialogs name their boxes the same way.
    void optionAndRomBoxesAreNamedByTheirLabel_data()
    {
        // An empty group, as in the default screenshot row, means the box must have an empty
        // description.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("group");
        QTest::newRow("column name") << "frmOpt" << "txtFreeColName2" << QStringLiteral("Column 2名称")
                                     << QStringLiteral("任意カラムの名称");
        QTest::newRow("Java VM") << "frmOpt" << "txtJavaVMPath" << QStringLiteral("JavaVM指定(java.exe, javaw.exe)")
                                 << QStringLiteral("JavaVM(JDKorJRE)を指定");
        QTest::newRow("default screenshot") << "frmOpt" << "txtDefScrPath"
                                            << QStringLiteral("ﾃﾞﾌｫﾙﾄｽｸﾘｰﾝｼｮｯﾄを指定") << QString();
        QTest::newRow("ROM file") << "frmJ80Rom" << "txtJ80RomsFile" << QStringLiteral("j80 ROMs ファイル")
                                  << QStringLiteral("j80 ROMファイルを指定");
        QTest::newRow("ROM address") << "frmJ80Rom" << "txtJ80RomsAddress" << QStringLiteral("j80 ROMs ファイル 先頭アドレス(HEX)")
                                     << QStringLiteral("j80 ROMファイルを指定");
    }

    void optionAndRomBoxesAreNamedByTheirLabel()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, box);
        QFETCH(QString, label);
        QFETCH(QString, group);
        // Held through QDialog so both dialogs share the checks below; any name other than frmOpt
        // gets frmJ80Rom.
        std::unique_ptr<QDialog> d;
        if (dialog == u"frmOpt")
            d = std::make_unique<frmOpt>();
        else
            d = std::make_unique<frmJ80Rom>();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(ctl<QLineEdit>(d.get(), box));
        QCOMPARE(a->text(QAccessible::Name), label);
        QCOMPARE(a->text(QAccessible::Description), group);
        // No text box of the dialog is nameless.
        for (QLineEdit* e : d->findChildren<QLineEdit*>()) {
            // A spin box's own line edit is named through the spin box, so it is left out of the
            // nameless check.
            if (qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
                continue;
            QVERIFY2(!QAccessible::queryAccessibleInterface(e)->text(QAccessible::Name).isEmpty(),
                     qPrintable(e->objectName()));
        }
    }

    // Every path box shows a usual path whole, on every page.
    void boxesShowAUsualPathWhole()
    {
        frmCfg dialog;
        // Shown and waited on because caret geometry needs a real layout, and an unshown box
        // reports isVisible false and would be skipped.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString path = frmCfg::UsualPath();
        auto* tabs = ctl<QTabBar>(&dialog, QStringLiteral("tbsHardWare"));
        // Steps through three pages of the tab bar; boxes on other pages are hidden and are
        // checked when their own page comes up.
        for (int page = 0; page < 3; ++page) {
            tabs->setCurrentIndex(page);
            // Lets the page change take effect before visibility is read.
            QCoreApplication::processEvents();
            for (QLineEdit* box : dialog.findChildren<QLineEdit*>()) {
                if (!box->isVisible())
                    continue;
                box->setText(path);
                // With the cursor at 0 the line edit shows the start of the text; at the end it
                // scrolls if the text is wider than the box. For example, with an inner width of
                // 200 px and a path advance of 300 px, the end caret stops near 200, so end -
                // start is about 198, which is less than 299 and fails.
                box->setCursorPosition(0);
                const int start = caret(box).center().x();
                box->setCursorPosition(int(path.size()));
                const int end = caret(box).center().x();
                // Had the text been scrolled to show its end, the caret would
                // stand short of the text's full advance from its start.
                QVERIFY2(end - start >= box->fontMetrics().horizontalAdvance(path) - 1,
                         qPrintable(box->objectName()));
                // Also the caret at the end must lie inside the contents rectangle, so the last
                // character is not cut by the frame.
                QVERIFY2(caret(box).right() <= box->contentsRect().right(), qPrintable(box->objectName()));
            }
        }
    }
};

QTEST_MAIN(FrmCfgLayoutTest)
#include "frmcfg_layout_test.moc"

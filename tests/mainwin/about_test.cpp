// Version text, the splash and the About box, and the list's extended styles.
#include "main_env.h"

#include "mainwin/frmAbout.h"
#include "mainwin/frmTitle.h"
#include "mainwin/mainwidgets.h"

#include <QLabel>
#include <QPlainTextEdit>

// Qt Test case class; each private slot runs as one test, and a slot ending in _data supplies the
// rows that its namesake reads with QFETCH.
class AboutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void versionText_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("text");
        // The rows pin how VersionText joins its parts: major, a dot, then minor and revision
        // written together with no separator. So 0,16,1 gives "0.161" and 1,2,10 gives "1.210",
        // while a zero revision is left off, giving "0.16".
        QTest::newRow("revision 1") << 0 << 16 << 1 << QStringLiteral("0.161");
        QTest::newRow("revision 0") << 0 << 16 << 0 << QStringLiteral("0.16");
        QTest::newRow("two-digit revision") << 1 << 2 << 10 << QStringLiteral("1.210");
    }

    void versionText()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, text);
        QCOMPARE(VersionText(major, minor, revision), text);
    }

    void aboutBox()
    {
        // The About box needs the program environment set up first; env.ui records the URLs the
        // dialog opens, and tearDown at the end undoes setUp.
        ProgramEnv env;
        QVERIFY(env.setUp());
        frmAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        // QStringList::value returns an empty string for an index past the end, so a title with
        // too few lines fails the comparisons instead of crashing the test.
        const QStringList lines = about.lblTitle->text().split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("TESSARO  Ver ") + AppVersionText());
        QCOMPARE(lines.value(1), QString());
        QVERIFY(lines.value(3).endsWith(QStringLiteral("on MS Windows")));

        // The sections of the contents, in order.
        const QString contents = about.txtContents->toPlainText();
        // Each heading is searched from where the previous one was found. indexOf returns -1 for a
        // missing heading, which fails found >= at, and a heading that sits before the previous
        // one is never reached, so both presence and order are checked.
        qsizetype at = 0;
        for (const QString& heading :
             {QStringLiteral("－対応CFG・LST Ver.－"), QStringLiteral("－対応Emulators PC-88 \x1E PC-80－"),
              QStringLiteral("－対応Emulators FM-7 －"), QStringLiteral("－対応Emulators X1 －"),
              QStringLiteral("－対応Tools－"), QStringLiteral("－対応M88拡張モジュール－"),
              QStringLiteral("－Special Thanks－")}) {
            const qsizetype found = contents.indexOf(heading, at);
            QVERIFY2(found >= at, qPrintable(heading));
            at = found;
        }
        // Each family's emulators under its heading, up to the blank line.
        const QStringList all = contents.split(u'\n');
        // Collects the lines after the line equal to heading, stopping at the first empty line or
        // the end of the text; when the heading is absent, at is -1 and the loop condition stops
        // at once, giving an empty list.
        const auto listedUnder = [&all](const QString& heading) {
            QStringList listed;
            const qsizetype at = all.indexOf(heading);
            for (qsizetype i = at + 1; at >= 0 && i < all.size() && !all[i].isEmpty(); ++i)
                listed << all[i];
            return listed;
        };
        QCOMPARE(listedUnder(QStringLiteral("－対応Emulators PC-88 \x1E PC-80－")),
                 QStringList({QStringLiteral("P88SR"), QStringLiteral("M88"), QStringLiteral("PC88Win"),
                              QStringLiteral("X88000"), QStringLiteral("QUASI88"), QStringLiteral("j80")}));
        QCOMPARE(listedUnder(QStringLiteral("－対応Emulators FM-7 －")),
                 QStringList({QStringLiteral("XM7 for DOS"), QStringLiteral("XM7 for Win32 (V2)"),
                              QStringLiteral("XM7 for Win32 (V3)"), QStringLiteral("EM7 for Win32")}));
        QCOMPARE(listedUnder(QStringLiteral("－対応Emulators X1 －")),
                 QStringList({QStringLiteral("X1EMU RealMode (X1R)"), QStringLiteral("X millennium"),
                              QStringLiteral("X millennium T-Tune / ika-Tune"), QStringLiteral("X1EMU"),
                              QStringLiteral("WinX1"), QStringLiteral("WinX1 ika")}));
        QVERIFY(about.txtContents->isReadOnly());

        // The click must hand the label's own text to the platform layer as exactly one opened
        // URL.
        QTest::mouseClick(about.lblWebPage, Qt::LeftButton);
        QCOMPARE(env.ui.openedUrls, QStringList{about.lblWebPage->text()});
        about.cmdOK->click();
        QCOMPARE(about.result(), int(QDialog::Accepted));
        env.tearDown();
    }

    void splashShowsTheVersion()
    {
        // Form_Load clears SplashEndFlag, which is set to 1 beforehand so the clearing shows, and
        // closing the splash sets it back to 1; the version label carries two trailing newlines.
        frmTitle splash;
        SplashEndFlag = 1;
        splash.Form_Load();
        QCOMPARE(SplashEndFlag, u8(0));
        QCOMPARE(splash.lblVer->text(), AppVersionText() + QStringLiteral("\n\n"));
        QCOMPARE(splash.lblProductName->text(), QStringLiteral("TESSARO"));
        splash.close();
        QCOMPARE(SplashEndFlag, u8(1));
    }

    void listStyles_data()
    {
        QTest::addColumn<uint>("before");
        QTest::addColumn<int>("set");
        QTest::addColumn<uint>("bits");
        QTest::addColumn<uint>("after");
        // With flag 1 the bits are ORed in, so 0x20 with 0x1 gives 0x21 and a bit already set
        // stays set. With flag 0 the bits are toggled, so 0x21 with 0x1 gives 0x20, 0x20 with 0x1
        // gives 0x21, and 0x21 with 0x20 gives 0x1.
        QTest::newRow("add grid") << 0x20u << 1 << 0x1u << 0x21u;
        QTest::newRow("add present bit") << 0x21u << 1 << 0x1u << 0x21u;
        QTest::newRow("toggle off") << 0x21u << 0 << 0x1u << 0x20u;
        // Flag 0 on bits that are off switches them on.
        QTest::newRow("toggle on") << 0x20u << 0 << 0x1u << 0x21u;
        QTest::newRow("full row off") << 0x21u << 0 << 0x20u << 0x1u;
    }

    void listStyles()
    {
        QFETCH(uint, before);
        QFETCH(int, set);
        QFETCH(uint, bits);
        QFETCH(uint, after);
        QTreeView view;
        // Flag 1 puts the row's starting bits on a fresh view before the call under test.
        SetLvExStyle(&view, 1, before);
        // The call returns the style after the change, and GetLvExStyle must read the same value
        // back from the view.
        QCOMPARE(SetLvExStyle(&view, int16_t(set), bits), after);
        QCOMPARE(GetLvExStyle(&view), after);
        // The view's selection behaviour follows the full-row-select bit of the resulting style:
        // whole rows when it is set, single items otherwise.
        QCOMPARE(view.selectionBehavior(),
                 (after & LVS_EX_FULLROWSELECT) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"

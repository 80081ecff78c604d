// frmDirSansyo: where it opens, what OK writes back (and creates), Cancel,
// the directory list and the drives of this machine.
#include "widgets/frmDirSansyo.h"

#include "support/controls.h"

#include "platform/paths.h"
#include "platform/ui.h"
#include "store/variables.h"
#include "support/program_env.h"

#include <QAccessible>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

// Each test gets a fresh ProgramEnv and a WINEPREFIX pointing at the scratch "prefix" directory,
// so the dialog sees only the drive links a test makes under dosdevices; cleanup restores the
// previous WINEPREFIX.
class FrmDirSansyoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramEnv> env;
    QByteArray oldPrefix;
    // Needed besides oldPrefix, because an empty value cannot tell an unset variable from one set
    // to "".
    bool hadPrefix = false;

    // Creates the directory with its parents and returns its Windows-form path, so a test can make
    // a place and type it in one step.
    QString dir(const QString& rel) const
    {
        env->scratch.mkdir(rel);
        return env->scratch.win(rel);
    }
    // "<s>" stands for the scratch directory in Windows form.
    QString expand(QString text) const { return text.replace(QStringLiteral("<s>"), env->scratch.win()); }

    // A Wine drive letter that leads to a scratch directory.
    void addDrive(QChar letter, const QString& rel) const
    {
        dir(rel);
        // The link is named like "d:" in dosdevices, lowercase letter plus colon, and points at
        // the scratch directory, which makes that letter a drive.
        fs::create_directory_symlink(env->scratch.native(rel),
                                     env->scratch.native(QStringLiteral("prefix/dosdevices/") + letter.toLower() + u':'));
    }

    // Compares trimmed text, so blanks around an entry's name do not matter; gives the first match
    // or nullptr.
    static QListWidgetItem* itemNamed(QListWidget* list, const QString& name)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().trimmed() == name)
                return list->item(i);
        return nullptr;
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<ProgramEnv>();
        QVERIFY(env->setUp());
        // Both are read before WINEPREFIX is overwritten below.
        hadPrefix = qEnvironmentVariableIsSet("WINEPREFIX");
        oldPrefix = qgetenv("WINEPREFIX");
        // The dosdevices directory must exist before any drive link is added to it.
        dir(QStringLiteral("prefix/dosdevices"));
        qputenv("WINEPREFIX", env->scratch.native(QStringLiteral("prefix")).c_str());
        // The working directory is "cwd" so the rows that fall back to the current directory, and
        // relative paths, have a known place.
        QVERIFY(plat::setCurrentDir(dir(QStringLiteral("cwd"))));
    }

    void cleanup()
    {
        if (hadPrefix)
            qputenv("WINEPREFIX", oldPrefix);
        else
            qunsetenv("WINEPREFIX");
        // tearDown runs before the environment is freed, while its scratch directory still exists.
        env->tearDown();
        env.reset();
    }

    void opensAtTheBoxDirectory_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        QTest::newRow("existing directory") << "<s>\\Images" << "<s>\\Images";
        // The box shows the directory's spelling on disk, without the trailing backslash.
        QTest::newRow("typed in another letter case") << "<s>\\IMAGES\\" << "<s>\\Images";
        // Both an empty box and a missing directory fall back to the current directory, "<s>\cwd".
        QTest::newRow("empty box") << "" << "<s>\\cwd";
        QTest::newRow("directory that does not exist") << "<s>\\nowhere" << "<s>\\cwd";
    }
    void opensAtTheBoxDirectory()
    {
        QFETCH(QString, box);
        QFETCH(QString, shown);
        dir(QStringLiteral("Images"));
        QLineEdit target(expand(box));
        frmDirSansyo browser;
        browser.InitDirSansyo(&target);
        browser.show();
        QCOMPARE(ctl<QLineEdit>(&browser, QStringLiteral("txtSansyoDir"))->text(), expand(shown));
        // The scratch directory lies on Z: in Windows form, so Z: is the selected drive in every
        // row.
        QCOMPARE(ctl<QComboBox>(&browser, QStringLiteral("drvSansyo"))->currentText(), QStringLiteral("Z:"));
        QVERIFY(env->ui.boxes.empty());
        // The path box carries its label's name.
        QCOMPARE(QAccessible::queryAccessibleInterface(ctl<QLineEdit>(&browser, QStringLiteral("txtSansyoDir")))
                     ->text(QAccessible::Name),
                 QStringLiteral("ディレクトリ"));
    }

    void okWritesTheDirectoryBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer"); // to the question whether to create it; 0 when none is asked
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("created");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("written"); // "" when the box keeps its text
        // The question asked before creating a directory that is missing.
        const QString ask = QStringLiteral("指定したディレクトリは存在しません\r\n\r\n新しいディレクトリを作成しますか？");
        QTest::newRow("existing directory") << "<s>\\games" << 0 << QStringList{} << "" << true << "<s>\\games";
        QTest::newRow("trailing backslash stays")
            << "<s>\\games\\" << 0 << QStringList{} << "" << true << "<s>\\games\\";
        QTest::newRow("native path") << "/games" << 0 << QStringList{} << "" << true << "<s>\\games";
        // The written path joins the current directory and the typed text without collapsing "..".
        QTest::newRow("relative to the current directory")
            << "..\\games" << 0 << QStringList{} << "" << true << "<s>\\cwd\\..\\games";
        QTest::newRow("new directory, yes") << "<s>\\games\\new" << int(plat::IDYES) << QStringList{ask}
                                            << "games/new" << true << "<s>\\games\\new";
        QTest::newRow("new directory, no")
            << "<s>\\games\\new" << int(plat::IDNO) << QStringList{ask} << "" << false << "";
        // Yes is answered, but the missing parent makes creation fail: a second message follows,
        // nothing is made and the dialog stays open.
        QTest::newRow("parent missing")
            << "<s>\\missing\\new" << int(plat::IDYES) << QStringList{ask, QStringLiteral("ドライブ名が無効です")} << ""
            << false << "";
        // No dosdevices link exists for Q:, so the path is refused without a question.
        QTest::newRow("drive that does not exist")
            << "Q:\\games" << 0 << QStringList{QStringLiteral("無効なパス名です")} << "" << false << "";
    }
    void okWritesTheDirectoryBack()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QStringList, messages);
        QFETCH(QString, created);
        QFETCH(bool, closed);
        QFETCH(QString, written);
        dir(QStringLiteral("games"));
        if (typed.startsWith(u'/'))
            typed = plat::fromFsPath(env->scratch.native()) + typed;
        // Only rows that expect the question script an answer; unscripted counts questions asked
        // without one and must stay 0.
        if (answer)
            env->ui.answer({answer});

        QLineEdit target(QStringLiteral("before"));
        frmDirSansyo browser;
        browser.InitDirSansyo(&target);
        browser.show();
        setText(&browser, QStringLiteral("txtSansyoDir"), expand(typed));
        click(&browser, QStringLiteral("cmdOK"));

        QCOMPARE(env->ui.texts(), messages);
        for (const auto& box : env->ui.boxes) {
            QCOMPARE(box.title, AppTitle);
            // The first message, when an answer was scripted, is the question and has the
            // information icon; every other box has the exclamation icon. In "parent missing" the
            // question gets information and "ドライブ名が無効です" gets exclamation.
            const int icon = box.text == messages.value(0) && answer ? plat::MB_ICONINFORMATION : plat::MB_ICONEXCLAMATION;
            QCOMPARE(box.icon(), icon);
        }
        QCOMPARE(env->ui.unscripted, 0);
        QCOMPARE(browser.isVisible(), !closed);
        QCOMPARE(target.text(), written.isEmpty() ? QStringLiteral("before") : expand(written));
        if (!created.isEmpty())
            QVERIFY(fs::is_directory(env->scratch.native(created)));
        // "games/new" may exist only in rows that report having created it.
        QVERIFY(!env->scratch.exists(QStringLiteral("games/new")) || !created.isEmpty());
        QVERIFY(!env->scratch.exists(QStringLiteral("missing")));
        // Every closing row without creation resolves to games, including "cwd\..\games", and OK
        // also makes it the current directory.
        if (closed && created.isEmpty())
            QCOMPARE(plat::currentDir(), env->scratch.win(QStringLiteral("games")));
    }

    // Names Windows cannot hold are refused before anything is created or
    // written back, also when this file system has such a directory.
    void namesWindowsCannotHoldAreRefused_data()
    {
        QTest::addColumn<QString>("typed"); // below the scratch directory
        QTest::addColumn<bool>("exists");   // made beforehand, natively
        QTest::newRow("star") << "new*dir" << false;
        QTest::newRow("question mark") << "new?dir" << false;
        QTest::newRow("bar") << "new|dir" << false;
        QTest::newRow("colon inside a name") << "new:dir" << false;
        QTest::newRow("less than") << "new<dir" << false;
        QTest::newRow("greater than") << "new>dir" << false;
        QTest::newRow("quote") << "new\"dir" << false;
        QTest::newRow("trailing dot") << "newdir." << false;
        QTest::newRow("trailing blank inside the path") << "newdir \\x" << false;
        QTest::newRow("existing directory with a colon") << "old:dir" << true;
        QTest::newRow("existing directory, trailing dot") << "games." << true;
    }
    void namesWindowsCannotHoldAreRefused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, exists);
        dir(QStringLiteral("games"));
        if (exists && !typed.endsWith(u'.'))
            dir(typed);
        const QStringList before = entriesOf(env->scratch.native());
        // Were the question asked, it would be answered Yes.
        env->ui.answer({plat::IDYES});

        QLineEdit target(QStringLiteral("before"));
        frmDirSansyo browser;
        browser.InitDirSansyo(&target);
        browser.show();
        setText(&browser, QStringLiteral("txtSansyoDir"), env->scratch.win() + u'\\' + typed);
        click(&browser, QStringLiteral("cmdOK"));

        // A single message shows the name was refused before the creation question, even though a
        // Yes was scripted.
        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("ドライブ名が無効です")});
        QCOMPARE(env->ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        QVERIFY(browser.isVisible());
        QCOMPARE(target.text(), QStringLiteral("before"));
        QCOMPARE(entriesOf(env->scratch.native()), before);
        // A refused name leaves the current directory at "cwd".
        QCOMPARE(plat::currentDir(), env->scratch.win(QStringLiteral("cwd")));
    }

    void cancelLeavesTheBoxAlone_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("window closed") << "close";
    }
    void cancelLeavesTheBoxAlone()
    {
        QFETCH(QString, how);
        // The box starts at "cwd" and the dialog's own box is changed to "other"; each way of
        // cancelling must leave the target box at "cwd".
        QLineEdit target(env->scratch.win(QStringLiteral("cwd")));
        frmDirSansyo browser;
        browser.InitDirSansyo(&target);
        browser.show();
        setText(&browser, QStringLiteral("txtSansyoDir"), dir(QStringLiteral("other")));
        if (how == u"cancel")
            click(&browser, QStringLiteral("cmdCancel"));
        else if (how == u"escape")
            QTest::keyClick(ctl<QLineEdit>(&browser, QStringLiteral("txtSansyoDir")), Qt::Key_Escape);
        else
            browser.close();
        QVERIFY(!browser.isVisible());
        QCOMPARE(target.text(), env->scratch.win(QStringLiteral("cwd")));
        QVERIFY(env->ui.boxes.empty());
    }

    void listKeysOpenTheHighlightedEntry_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void listKeysOpenTheHighlightedEntry()
    {
        QFETCH(int, key);
        dir(QStringLiteral("tree/alpha"));
        dir(QStringLiteral("tree/Beta/inner"));
        dir(QStringLiteral("tree/.hidden"));
        QLineEdit target(env->scratch.win(QStringLiteral("tree")));
        frmDirSansyo browser;
        browser.InitDirSansyo(&target);
        browser.show();
        auto* list = ctl<QListWidget>(&browser, QStringLiteral("dirSansyo"));
        QVERIFY(itemNamed(list, QStringLiteral("alpha")));
        QVERIFY(!itemNamed(list, QStringLiteral(".hidden")));

        list->setCurrentItem(itemNamed(list, QStringLiteral("Beta")));
        QTest::keyClick(list, Qt::Key(key));
        // Opening Beta moves the path box into it and refills the list with its subdirectory.
        QCOMPARE(ctl<QLineEdit>(&browser, QStringLiteral("txtSansyoDir"))->text(),
                 env->scratch.win(QStringLiteral("tree/Beta")));
        QVERIFY(itemNamed(list, QStringLiteral("inner")));

        // The root comes back with its backslash.
        list->setCurrentItem(itemNamed(list, QStringLiteral("Z:\\")));
        QTest::keyClick(list, Qt::Key(key));
        QCOMPARE(ctl<QLineEdit>(&browser, QStringLiteral("txtSansyoDir"))->text(), QStringLiteral("Z:\\"));
        click(&browser, QStringLiteral("cmdOK"));
        QCOMPARE(target.text(), QStringLiteral("Z:\\"));
    }

    void winePrefixDrivesAreOffered()
    {
        addDrive(u'D', QStringLiteral("ddrive"));
        dir(QStringLiteral("ddrive/games"));
        // A plain file not named like a drive letter, which Drives() must not list.
        env->scratch.write(QStringLiteral("prefix/dosdevices/com1"), "");
        QCOMPARE(frmDirSansyo::Drives(), (QList<QChar>{u'D', u'Z'}));

        QLineEdit target;
        frmDirSansyo browser;
        browser.InitDirSansyo(&target);
        browser.show();
        auto* drives = ctl<QComboBox>(&browser, QStringLiteral("drvSansyo"));
        drives->setCurrentIndex(drives->findText(QStringLiteral("D:")));
        // Choosing a drive shows that drive's root.
        QCOMPARE(ctl<QLineEdit>(&browser, QStringLiteral("txtSansyoDir"))->text(), QStringLiteral("D:\\"));
        auto* list = ctl<QListWidget>(&browser, QStringLiteral("dirSansyo"));
        list->setCurrentItem(itemNamed(list, QStringLiteral("games")));
        QTest::keyClick(list, Qt::Key_Return);
        click(&browser, QStringLiteral("cmdOK"));
        QCOMPARE(target.text(), QStringLiteral("D:\\games"));
        QVERIFY(env->ui.boxes.empty());
    }

    void driveThatCannotBeReadGoesBack()
    {
        addDrive(u'E', QStringLiteral("edrive"));
        QLineEdit target(env->scratch.win(QStringLiteral("cwd")));
        frmDirSansyo browser;
        browser.InitDirSansyo(&target);
        browser.show();
        // Removing the target after the dialog opened leaves a dangling link, so E: is listed but
        // cannot be read.
        fs::remove(env->scratch.native(QStringLiteral("edrive")));

        auto* drives = ctl<QComboBox>(&browser, QStringLiteral("drvSansyo"));
        drives->setCurrentIndex(drives->findText(QStringLiteral("E:")));
        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("ドライブが無効です")});
        QCOMPARE(env->ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        // After the message the drive selection returns to Z: and the path box is unchanged.
        QCOMPARE(drives->currentText(), QStringLiteral("Z:"));
        QCOMPARE(ctl<QLineEdit>(&browser, QStringLiteral("txtSansyoDir"))->text(),
                 env->scratch.win(QStringLiteral("cwd")));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, calling init before and
// cleanup after each one, once per data row.
QTEST_MAIN(FrmDirSansyoTest)
#include "frmdirsansyo_test.moc"

// The Qt file picker: the type list it is given, what it offers from a real
// directory and the path that comes back.
#include "platform/paths.h"
#include "platform/qt/qt_ui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace plat;

// One temporary directory, filled by initTestCase with two .D88 names of different case and one
// .TXT, serves every test and lives as long as the test object.
class FilePickerTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    static void touch(const QString& path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    // The enabled names the dialog's list shows for its current directory,
    // once its directory reader has listed at least `atLeast` of them.
    static QStringList offeredNames(QFileDialog* dialog, int atLeast)
    {
        // Looked up by object name; without the view or its model, no names are offered and the
        // caller's comparison fails.
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        if (!view || !view->model())
            return {};
        QStringList names;
        QAbstractItemModel* model = view->model();
        (void)QTest::qWaitFor([&] {
            names.clear();
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < model->rowCount(root); ++r) {
                const QModelIndex index = model->index(r, 0, root);
                // Rows the dialog has disabled are not offered to the user, so only enabled ones
                // count.
                if (model->flags(index) & Qt::ItemIsEnabled)
                    names << index.data().toString();
            }
            return names.size() >= atLeast;
        }, 5000);
        return names;
    }

    // Runs `inside` on the picker once it is shown. The picker is cancelled
    // afterwards unless `inside` closed it, so that a failed check cannot
    // leave the test waiting.
    static std::optional<QString> pick(const std::vector<FileFilter>& filters, const QString& initialDir,
                                       const std::function<void(QFileDialog*)>& inside)
    {
        // pickOpenFile blocks in the dialog's own event loop, so a zero timer is what runs the
        // checks while the dialog is shown.
        QTimer::singleShot(0, [inside] {
            // QPointer becomes null if `inside` deletes the dialog, so the visibility check never
            // touches a freed object.
            QPointer<QFileDialog> dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                QFAIL("no file dialog is shown");
                return;
            }
            inside(dialog);
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        QtUi ui;
        return ui.pickOpenFile(nullptr, QStringLiteral("ファイルを選択して下さい。"), filters, initialDir);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        touch(dir_.filePath(QStringLiteral("game.d88")));
        touch(dir_.filePath(QStringLiteral("OTHER.TXT")));
        touch(dir_.filePath(QStringLiteral("SECOND.D88")));
    }

    void nameFilterMatchesEitherCase_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // Each letter becomes a class of both cases, for example *.2D gives *.2[dD]. ";"-separated
        // patterns are joined by blanks, and the result is appended in parentheses, even after a
        // description that already has some.
        QTest::newRow("extension") << QStringLiteral("D88ﾌｧｲﾙ (*.D88)") << QStringLiteral("*.D88")
                                   << QStringLiteral("D88ﾌｧｲﾙ (*.D88) (*.[dD]88)");
        QTest::newRow("several patterns")
            << QStringLiteral("*.LZH;*.ZIP;*.2D") << QStringLiteral("*.LZH;*.ZIP;*.2D")
            << QStringLiteral("*.LZH;*.ZIP;*.2D (*.[lL][zZ][hH] *.[zZ][iI][pP] *.2[dD])");
        QTest::newRow("program names") << QStringLiteral("Sun JavaVM (java.exe,javaw.exe)")
                                       << QStringLiteral("java.exe;javaw.exe")
                                       << QStringLiteral("Sun JavaVM (java.exe,javaw.exe) "
                                                         "([jJ][aA][vV][aA].[eE][xX][eE] "
                                                         "[jJ][aA][vV][aA][wW].[eE][xX][eE])");
        QTest::newRow("everything") << QStringLiteral("j80 CRT/KEY/PEN File (*.*)") << QStringLiteral("*.*")
                                    << QStringLiteral("j80 CRT/KEY/PEN File (*.*) (*.*)");
    }
    void nameFilterMatchesEitherCase()
    {
        QFETCH(QString, description);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(QtUi::nameFilter({description, pattern}), expected);
    }

    void offersMatchingFilesOfEitherCaseAndReturnsTheWindowsPath()
    {
        const std::vector<FileFilter> filters = {{QStringLiteral("D88ﾌｧｲﾙ (*.D88)"), QStringLiteral("*.D88")},
                                                 {QStringLiteral("TXTﾌｧｲﾙ (*.TXT)"), QStringLiteral("*.TXT")}};
        QString title, selectedFilter, shownDir;
        QStringList offered;
        // The initial directory is passed in Windows form, as callers give it.
        const auto result = pick(filters, toWindows(toFsPath(dir_.path())), [&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            selectedFilter = dialog->selectedNameFilter();
            shownDir = dialog->directory().absolutePath();
            offered = offeredNames(dialog, 2);
            auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
            QVERIFY(view);
            const QModelIndexList found =
                view->model()->match(view->model()->index(0, 0, view->rootIndex()), Qt::DisplayRole,
                                     QStringLiteral("game.d88"), 1, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            // Selecting the row and clicking Open goes through the dialog's own accept path
            // instead of setting a result directly.
            view->setCurrentIndex(found.first());
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QVERIFY(buttons && buttons->button(QDialogButtonBox::Open));
            buttons->button(QDialogButtonBox::Open)->click();
        });
        QCOMPARE(title, QStringLiteral("ファイルを選択して下さい。"));
        // The first entry is selected, shown by its description alone.
        QCOMPARE(selectedFilter, filters.front().description);
        QCOMPARE(shownDir, QDir(dir_.path()).absolutePath());
        offered.sort();
        QCOMPARE(offered, QStringList({QStringLiteral("SECOND.D88"), QStringLiteral("game.d88")}));
        QVERIFY(result.has_value());
        QCOMPARE(*result, toWindows(toFsPath(dir_.filePath(QStringLiteral("game.d88")))));
        // The returned path is in Windows form, on the Z: drive.
        QVERIFY(result->startsWith(QStringLiteral("Z:\\")));
    }

    void cancelGivesNothing()
    {
        // Rejecting inside the callback leaves the dialog hidden, so pick does not reject it
        // again, and the cancelled pick yields no value.
        const auto result = pick({{QStringLiteral("D88ﾌｧｲﾙ (*.D88)"), QStringLiteral("*.D88")}},
                                 toWindows(toFsPath(dir_.path())), [](QFileDialog* dialog) { dialog->reject(); });
        QVERIFY(!result.has_value());
    }
};

QTEST_MAIN(FilePickerTest)
#include "file_picker_test.moc"

// Files dragged from another program onto the title list on a private Xvfb
// server: the drag source speaks the X11 drag-and-drop protocol as a file
// manager does; the program shows its progress window, the summary, and the
// three new rows.
#include "ddadd_env.h"

#include "support/xvfb.h"

#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

using Files = QList<QPair<QString, QByteArray>>;

struct Progress {
    int number = 0;
    QString count, path, total;
    bool visible = false, mainEnabled = true;
};

// With TESSARO_TEST_SHOTS set to a directory, the screen is saved there at
// each step, for a person to look at.
void shoot(const QString& name)
{
    const QByteArray dir = qgetenv("TESSARO_TEST_SHOTS");
    if (dir.isEmpty())
        return;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(QString::fromLocal8Bit(dir) + u'/' + name + QStringLiteral(".png"));
}

} // namespace

class DDAddX11Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        REQUIRE_TEST_DISPLAY();
    }

    void threeFilesDraggedFromAnotherProgram()
    {
        DDAddEnv env;
        QVERIFY(env.setUp());
        env.main.writeProgramFiles([](CfgRec& c) {
            c.HardWare = 0;
            c.ArcSerch = 0;
            c.TxtIn = 1;
        });
        ScratchDir& scratch = env.main.env.scratch;
        scratch.write(QStringLiteral("downloads/Space Trip.d88"), QByteArray(400, 's'));
        scratch.write(QStringLiteral("downloads/冒険.D88"), QByteArray(400, 'b'));
        QVERIFY(!env.makeArchive(QStringLiteral("downloads/PUZZLE.ZIP"),
                                 Files{{QStringLiteral("PUZZLE.D88"), QByteArray(300, 'p')},
                                       {QStringLiteral("PUZZLE.txt"), cp932(QStringLiteral("タイトル:パズル王\r\n"))}})
                     .isEmpty());
        QVERIFY(env.start());
        frmMain& w = *env.main.win;
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        shoot(QStringLiteral("1-before"));

        QList<Progress> seen;
        frmDDAdd::FileStarted = [&](frmDDAdd& form, int i) {
            seen << Progress{i, form.lblFileCnt->text(), form.lblFileName->text(), form.lblMaxCnt->text(),
                             form.isVisible(), w.isEnabled()};
            if (i == 2) {
                QCoreApplication::processEvents();
                shoot(QStringLiteral("2-progress"));
            }
        };

        // Drop in the middle of the list's rows, in screen coordinates.
        QWidget* rows = w.lstD88->viewport();
        const QPoint at = rows->mapToGlobal(QPoint(rows->width() / 2, rows->height() / 2));
        QStringList args{QString::number(at.x()), QString::number(at.y())};
        const QStringList rels{QStringLiteral("downloads/Space Trip.d88"), QStringLiteral("downloads/冒険.D88"),
                               QStringLiteral("downloads/PUZZLE.ZIP")};
        for (const QString& r : rels)
            args << plat::fromFsPath(scratch.native(r));
        QProcess drag;
        drag.start(QStringLiteral(TESSARO_XDND_DRAG), args);
        QVERIFY2(drag.waitForStarted(), qPrintable(drag.errorString()));
        // The drop is handled by this program's event loop, which must run
        // while the source waits for its answers.
        QTRY_VERIFY_WITH_TIMEOUT(drag.state() == QProcess::NotRunning, 30000);
        const QByteArray output = drag.readAllStandardOutput() + drag.readAllStandardError();
        QVERIFY2(drag.exitStatus() == QProcess::NormalExit && drag.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("finished accepted"), output.constData());
        shoot(QStringLiteral("3-after"));

        // The progress window showed each file in turn, the main window
        // locked meanwhile.
        QCOMPARE(seen.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(seen[i].count, QString::number(i + 1));
            QCOMPARE(seen[i].path, scratch.win(rels[i]));
            QCOMPARE(seen[i].total, QStringLiteral("/ 3 件目を登録中．．．"));
            QVERIFY(seen[i].visible);
            QVERIFY(!seen[i].mainEnabled);
        }
        QCOMPARE(env.main.env.ui.texts(), QStringList{ddSummary(3, 0)});
        QCOMPARE(env.main.rowTexts(0).mid(3), (QStringList{QStringLiteral("Space Trip"), QStringLiteral("冒険"),
                                                           QStringLiteral("パズル王")}));
        QCOMPARE(w.windowTitle(), frmMain::WindowTitleText() + QStringLiteral(" ( 6 Images )"));
        QVERIFY(w.SelectedRow().isValid());
        QCOMPARE(w.SelectedRow().data().toString(), QStringLiteral("パズル王"));
        QCOMPARE(env.record(0, 5).mid(710, 100), field(QStringLiteral("PUZZLE.D88"), 100));
        QVERIFY(w.isEnabled());
        QVERIFY(!frmDDAdd::instance());
        QCOMPARE(env.bootFiles(), QStringList());
    }
};

int main(int argc, char** argv)
{
    return RunOnTestDisplay<QApplication, DDAddX11Test>(argc, argv, QStringLiteral("the drag-and-drop test"));
}

#include "ddadd_x11_test.moc"

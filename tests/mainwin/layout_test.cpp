// The layout pass: footer, pane and list kept to the window's edges.
#include "main_env.h"

#include <QFrame>
#include <QPlainTextEdit>

// Each test gets a fresh MainEnv from init and loses it in cleanup, so configuration written for
// one data row never reaches the next. Every position and size is compared in twips after
// rounding.
class LayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;

    // Converts pixels to whole twips, rounding to the nearest integer. At the 15 twips per pixel
    // checked below, 4 pixels give 60.
    int tw(int pixels) const { return qRound(env->win->ToTwips(pixels)); }

    // Makes the inner area `width` × `height` twips and lays it out.
    void setInnerSize(int width, int height)
    {
        frmMain& w = *env->win;
        // At 15 twips per pixel, a request of 12000 × 9000 twips becomes 800 × 600 pixels.
        const QSize inner(w.ToPixels(width), w.ToPixels(height));
        // Adds only the difference between the wanted and current central area to the window size,
        // so the frame, menu and status bar keep their own sizes.
        w.resize(w.size() + inner - w.centralWidget()->size());
        // The resize may land later than the call, so this waits until the central area really has
        // the new size.
        QTRY_COMPARE(w.centralWidget()->size(), inner);
        // Runs the layout pass once the size has settled, so the checks below see its result.
        w.Form_Resize();
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    void offscreenScreenHasFifteenTwipsPerPixel()
    {
        frmMain w;
        // Every twip figure in these tests assumes this ratio, so each expected value is a
        // multiple of 15; for example, 9375 twips is 625 pixels.
        QCOMPARE(w.TwipsPerPixel(), 15.0);
    }

    void initialLayout_data()
    {
        QTest::addColumn<int>("scrComView");
        QTest::addColumn<int>("listWidth");
        // 4095 is the pane's x of 4200 less a 105 gap. 9135 is the 9375 width less 120 on each
        // side.
        QTest::newRow("pane shown") << 1 << 4095;
        QTest::newRow("pane hidden") << 0 << 9135;
    }

    void initialLayout()
    {
        QFETCH(int, scrComView);
        QFETCH(int, listWidth);
        env->writeProgramFiles([&](CfgRec& c) { c.ScrComView = u8(scrComView); });
        // writeProgramFiles reports its failures through QVERIFY, which cannot end this function,
        // so the test stops here itself.
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;
        // The window comes up at its design size.
        QCOMPARE(tw(w.centralWidget()->width()), 9375);
        QCOMPARE(tw(w.centralWidget()->height()), 6060);

        w.Form_Resize();

        // 4680 is 6060 − 1380, the same rule that controlsFollowTheEdges checks at other heights.
        for (QFrame* footer : w.fraFotter) {
            QCOMPARE(tw(footer->y()), 4680);
            QCOMPARE(tw(footer->x()), 120);
            QCOMPARE(tw(footer->width()), 9375);
        }
        // 4275 = 6060 − 1785. The detail box is 4275 − 3465 = 810, and the list is 6060 − 1845 =
        // 4215.
        QCOMPARE(tw(w.fraScrCom->height()), 4275);
        QCOMPARE(tw(w.fraScrCom->x()), 4200);
        QCOMPARE(tw(w.fraScrCom->y()), 300);
        QCOMPARE(tw(w.txtSyosai->height()), 810);
        QCOMPARE(tw(w.lstD88->height()), 4215);
        QCOMPARE(tw(w.lstD88->width()), listWidth);
        QCOMPARE(tw(w.lstD88->x()), 120);
        QCOMPARE(tw(w.lstD88->y()), 360);
        // The status bar's bottom edge lies on the inner height.
        QCOMPARE(tw(w.stbMain->y() + w.stbMain->height()), 6060);
        QCOMPARE(tw(w.cbxHardWare->x()), 120);
        QCOMPARE(tw(w.txtHardImagePath->x()), 3840);
    }

    void controlsFollowTheEdges_data()
    {
        QTest::addColumn<int>("scrComView");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // At 12000 × 9000, the footer sits at 7620 and the pane is 7215 high at x 6825. The list
        // is 7155 high and 6720 wide with the pane, or 11760 wide without it.
        QTest::newRow("larger, pane") << 1 << 12000 << 9000;
        QTest::newRow("larger, no pane") << 0 << 12000 << 9000;
        // At 6000 wide with no pane, the list is 5760 wide.
        QTest::newRow("narrow, no pane") << 0 << 6000 << 7500;
    }

    void controlsFollowTheEdges()
    {
        QFETCH(int, scrComView);
        QFETCH(int, width);
        QFETCH(int, height);
        env->writeProgramFiles([&](CfgRec& c) { c.ScrComView = u8(scrComView); });
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;

        setInnerSize(width, height);

        QCOMPARE(tw(w.fraFotter[0]->y()), height - 1380);
        QCOMPARE(tw(w.fraScrCom->height()), height - 1785);
        QCOMPARE(tw(w.fraScrCom->x()), width - 5175);
        QCOMPARE(tw(w.txtSyosai->height()), height - 1785 - 3465);
        QCOMPARE(tw(w.lstD88->height()), height - 1845);
        QCOMPARE(tw(w.lstD88->width()), scrComView == 1 ? width - 5175 - 105 : width - 240);
        // Widths of the footers and the pane, and the list's corner, stay.
        QCOMPARE(tw(w.fraFotter[0]->width()), 9375);
        QCOMPARE(tw(w.fraScrCom->width()), 5055);
        QCOMPARE(tw(w.lstD88->y()), 360);
    }

    // A height that would come out negative is refused; the control keeps
    // its last size and the rest is still laid out.
    void tooSmallKeepsLastSizes()
    {
        env->writeProgramFiles();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;
        // At 1500 twips high, the list would need 1500 − 1845 = −345, so its pixel height is kept
        // from here.
        const int listHeight = w.lstD88->height();

        setInnerSize(7500, 1500);

        QCOMPARE(w.lstD88->height(), listHeight);
        // The width is still updated: 7500 − 240 = 7260, and the footer moves to 1500 − 1380 =
        // 120.
        QCOMPARE(tw(w.lstD88->width()), 7500 - 240);
        QCOMPARE(tw(w.fraFotter[1]->y()), 1500 - 1380);
    }

    void lastWindowStateFollowsTheWindow()
    {
        env->writeProgramFiles();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        frmMain& w = *env->win;

        w.setWindowState(Qt::WindowMaximized);
        // The value recorded on maximising is kept through the minimise that follows.
        QCOMPARE(LastWindowState, u8(2));
        w.setWindowState(Qt::WindowMinimized);
        QCOMPARE(LastWindowState, u8(2));
        // Without a tray a minimised window stays a window.
        QVERIFY(w.isVisible());
        w.setWindowState(Qt::WindowNoState);
        // Returning to the normal state records 0.
        QCOMPARE(LastWindowState, u8(0));
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"

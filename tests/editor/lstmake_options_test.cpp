// The title editor's option frame: per family the default emulator list, the
// option buttons with their captions and use flags, the option dialogs opened
// in title mode on the title's own record, and that record stored with the
// title.
#include "editor_env.h"

#include <utility>
#include <vector>

using Call = std::pair<int, int>; // emuNo, mode

// Each test starts the program on one family, with an adjustment to Cfg, and opens a new title in
// the editor. The tests then check the option frame through its widgets, through the requests
// recorded in calls, and through the bytes the editor stores.
class LstMakeOptionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorEnv> env;
    // Every emuNo and mode pair the editor passes to EditorHooks.openOptionDialog, in order. It is
    // cleared in init and again before each button click, so a comparison sees that click only.
    std::vector<Call> calls;

    // Cfg gets the family through the program files. The adjustment is applied to the live Cfg
    // only after start returns.
    void startProgram(int family, const std::function<void(CfgRec&)>& adjust)
    {
        env->main.writeProgramFiles([&](CfgRec& c) { c.HardWare = u8(family); });
        // Stops here if writeProgramFiles already failed a check, since a failed QVERIFY returns
        // only from the helper it is in.
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->main.start());
        // Emulators in use need their directories at start-up; the editor
        // reads only the flags.
        adjust(Cfg);
        env->main.env.ui.clear();
        // The hook stands in for the dialog and records each request instead of showing anything.
        // A test that assigns its own hook after this call replaces it.
        EditorHooks.openOptionDialog = [this](int emuNo, u8 mode) { calls.push_back({emuNo, int(mode)}); };
    }

    // Turns on all thirteen use flags of the three families, so every family shows each of its
    // buttons enabled.
    static void useAll(CfgRec& c)
    {
        for (u8* f : {&c.P88srUse, &c.M88Use, &c.PC88WinUse, &c.X88kUse, &c.QUASI88Use, &c.J80Use, &c.Xm7DosUse,
                      &c.Xm7WinUse, &c.Em7WinUse, &c.X1rUse, &c.XmilUse, &c.X1emuUse, &c.WinX1Use})
            *f = 1;
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<EditorEnv>();
        QVERIFY(env->setUp());
        // init runs before every data row, so requests left by an earlier row never reach this
        // row's comparisons.
        calls.clear();
    }
    void cleanup() { env.reset(); }

    void buttonsOpenTheDialogsInTitleMode_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("emulators");
        QTest::addColumn<QList<int>>("opened"); // emuNo per button, 0 = the XM7dos message
        QTest::addColumn<QString>("secondLabel");
        // The emulator list starts with the unset entry 未設定 at index 0, so index n is the n-th
        // emulator; the PC-8x01 buttons ask for emuNo 1 to 6 in button order.
        QTest::newRow("PC-8x01")
            << 0
            << QStringList{QStringLiteral("P88SR"), QStringLiteral("M88"), QStringLiteral("PC88Win"),
                           QStringLiteral("X88000"), QStringLiteral("QUASI88"), QStringLiteral("j80")}
            << QStringList{QStringLiteral("未設定"), QStringLiteral("P88SR"), QStringLiteral("M88"),
                           QStringLiteral("PC88Win"), QStringLiteral("X88000"), QStringLiteral("QUASI88"),
                           QStringLiteral("j80")}
            << QList<int>{1, 2, 3, 4, 5, 6} << QStringLiteral("2番目以降のイメージ名（P88SRでのみ有効）");
        // The 0 for the first FM-7 button marks XM7dos, which answers with a message and opens no
        // dialog; the other two buttons ask for 12 and 13.
        QTest::newRow("FM-7") << 1
                              << QStringList{QStringLiteral("XM7dos"), QStringLiteral("XM7win"), QStringLiteral("EM7")}
                              << QStringList{QStringLiteral("未設定"), QStringLiteral("XM7 for DOS"),
                                             QStringLiteral("XM7 for Win32"), QStringLiteral("EM7 for Win32")}
                              << QList<int>{0, 12, 13} << QStringLiteral("2番目指定イメージ名（XM7DOSのみ有効）");
        // The four X1 buttons ask for emuNo 21 to 24, and the second-image label names the one
        // emulator the field does not apply to.
        QTest::newRow("X1") << 2
                            << QStringList{QStringLiteral("X1R設定"), QStringLiteral("Xmille設定"),
                                           QStringLiteral("X1EMU設定"), QStringLiteral("WinX1設定")}
                            << QStringList{QStringLiteral("未設定"), QStringLiteral("X1R"), QStringLiteral("Xmillennium"),
                                           QStringLiteral("X1EMU"), QStringLiteral("WinX1")}
                            << QList<int>{21, 22, 23, 24} << QStringLiteral("2番目指定イメージ名（WinX1以外有効）");
    }

    void buttonsOpenTheDialogsInTitleMode()
    {
        QFETCH(int, family);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, emulators);
        QFETCH(QList<int>, opened);
        QFETCH(QString, secondLabel);
        startProgram(family, useAll);
        frmLstMake& ed = env->openNew();

        QStringList items;
        for (int i = 0; i < ed.cbxDefEmuRun->count(); ++i)
            items << ed.cbxDefEmuRun->itemText(i);
        QCOMPARE(items, emulators);
        QCOMPARE(ed.lblSecondFile->text(), secondLabel);

        // Every family has nine buttons. Those past the family's caption count read "-----", are
        // disabled and are not clicked.
        for (int i = 0; i < 9; ++i) {
            QPushButton* b = ed.findChild<QPushButton*>(QStringLiteral("cmdEmuOp%1").arg(i + 1));
            QVERIFY(b);
            if (i >= captions.size()) {
                QCOMPARE(b->text(), QStringLiteral("-----"));
                QVERIFY(!b->isEnabled());
                continue;
            }
            QCOMPARE(b->text(), captions[i]);
            QVERIFY(b->isEnabled());
            calls.clear();
            env->main.env.ui.clear();
            b->click();
            if (opened[i] == 0) {
                QVERIFY(calls.empty());
                QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("XM7dosはオプション設定できません")});
            } else {
                // Each enabled button asks exactly once, for its own emuNo with mode 1, and shows
                // no message box.
                QCOMPARE(calls, (std::vector<Call>{{opened[i], 1}}));
                QCOMPARE(env->main.env.ui.texts(), QStringList());
            }
        }
    }

    void onlyEmulatorsInUseHaveButtons()
    {
        // Only M88 and QUASI88 are in use, so only the second and fifth buttons are enabled.
        startProgram(0, [](CfgRec& c) {
            c.M88Use = 1;
            c.QUASI88Use = 1;
        });
        frmLstMake& ed = env->openNew();
        QList<bool> enabled;
        for (QPushButton* b : ed.cmdEmuOp)
            enabled << b->isEnabled();
        QCOMPARE(enabled, (QList<bool>{false, true, false, false, true, false, false, false, false}));
        // The default emulator list still holds all six PC-8x01 emulators plus the unset entry, 7
        // items, whatever is in use.
        QCOMPARE(ed.cbxDefEmuRun->count(), 7);
    }

    void titleOptionsAreStoredWithTheTitle_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("button");  // 1-based
        QTest::addColumn<int>("offset");  // of the changed byte in the option block
        QTest::newRow("PC-8x01 M88") << 0 << 2 << 103;      // M88Val(0)
        QTest::newRow("FM-7 EM7") << 1 << 3 << 191;         // Em7Val(0)
        QTest::newRow("X1 WinX1") << 2 << 4 << 115;         // WinX1Val(0)
    }

    void titleOptionsAreStoredWithTheTitle()
    {
        QFETCH(int, family);
        QFETCH(int, button);
        QFETCH(int, offset);
        // DefEmuRun is 2 in all three family defaults, so the editor opens on index 2 in any
        // family. The test then picks index 1, so byte 0 of the stored block shows the title's own
        // choice.
        startProgram(family, [&](CfgRec& c) {
            useAll(c);
            c.DefEmuOpt88.DefEmuRun = 2;
            c.DefEmuOptFM.DefEmuRun = 2;
            c.DefEmuOptX1.DefEmuRun = 2;
        });
        // The dialog changes the title's record in place, as the option
        // dialogs do in title mode.
        EditorHooks.openOptionDialog = [](int, u8 mode) {
            // Requests in any other mode leave the records alone. All three families' current
            // records are set, since the hook does not know which family is shown.
            if (mode != OpModeCur)
                return;
            CurEmuOpt88.M88Val[0] = 77;
            CurEmuOptFM.Em7Val[0] = 77;
            CurEmuOptX1.WinX1Val[0] = 77;
        };
        // The image's extension belongs to the family under test: D88, D77 or TAP.
        const QString image = family == 0 ? QStringLiteral("A.D88") : family == 1 ? QStringLiteral("A.D77")
                                                                                  : QStringLiteral("A.TAP");
        env->writeApp(image, "i");
        // A copy taken before the editor opens, to show after the save that the dialog's changes
        // reached the title's record only.
        const CfgRec defaults = Cfg;
        frmLstMake& ed = env->openNew();
        QCOMPARE(ed.cbxDefEmuRun->currentIndex(), 2);
        ed.txtTitle->setText(QStringLiteral("T"));
        ed.txtJituFile->setText(image);
        ed.cmdEmuOp[size_t(button - 1)]->click();
        // The title runs on the first emulator by default.
        ed.cbxDefEmuRun->setCurrentIndex(1);
        ed.cmdOK->click();
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("リストを登録しました")});

        // The option block begins at 1581 plus the family's second-image width; byte 0 is the
        // default emulator, 1 after the change above.
        const QByteArray options = env->record(family, 3).mid(1581 + secondWidth(family));
        QCOMPARE(int(options.at(0)), 1);
        QCOMPARE(int(u8(options.at(offset))), 77);
        // The family defaults stay as they were.
        QVERIFY(Cfg.DefEmuOpt88 == defaults.DefEmuOpt88);
        QVERIFY(Cfg.DefEmuOptFM == defaults.DefEmuOptFM);
        QVERIFY(Cfg.DefEmuOptX1 == defaults.DefEmuOptX1);
    }

    void newTitleDiscardsOptionsOfTheUnsavedOne()
    {
        startProgram(0, useAll);
        // An option change made for a title that is never saved; cmdNew_Click must reset the
        // current record to the family default.
        EditorHooks.openOptionDialog = [](int, u8) { CurEmuOpt88.M88Val[5] = 9; };
        frmLstMake& ed = env->openNew();
        ed.cmdEmuOp[1]->click();
        QCOMPARE(CurEmuOpt88.M88Val[5], u8(9));
        ed.cmdNew_Click();
        QVERIFY(CurEmuOpt88 == Cfg.DefEmuOpt88);
    }
};

QTEST_MAIN(LstMakeOptionsTest)
#include "lstmake_options_test.moc"

// frmX1emuOp: its rows, lists and captions, what it shows of the factory
// record, value controls usable exactly while their switch is ticked, the
// key filter of the /I box, what it stores (values it cannot show
// included), and the switch line X1EMU and the settings dialog get from it.
#include "emuopts_testing.h"

#include "emuopts/frmX1emuOp.h"
#include "launch/x1switches.h"

#include <QGroupBox>

using namespace emuopts;

namespace {

// The value controls of each switch.
const std::map<int, QStringList>& valueControls()
{
    // Maps each row index to the names of the controls its tick box enables. Row 0 (/M0) has none,
    // and each option group lists every button so that every button is checked.
    static const std::map<int, QStringList> controls = {
        {0, {}},
        {1, {"txtX1emu_2Op(1)", "udnX1emu_2Op(1)"}},
        {2, {"optX1emu_22Op(0)", "optX1emu_22Op(1)", "optX1emu_22Op(2)"}},
        {3, {"optX1emu_23Op(0)", "optX1emu_23Op(1)"}},
        {4, {"cbxX1emu_3Op(4)"}},
        {5, {"optX1emu_25Op(0)", "optX1emu_25Op(1)", "optX1emu_25Op(2)"}},
        {6, {"cbxX1emu_2Op(6)"}},
        {7, {"optX1emu_27Op(0)", "optX1emu_27Op(1)", "optX1emu_27Op(2)"}},
        {8, {"cbxX1emu_2Op(8)"}},
    };
    return controls;
}

// The value index is not the row: row 1 stores in val(0), rows 2 and 3 in val(1) and val(2), and
// rows 5 to 8 in val(3) to val(6), while row 4 (/D) stores a character in X1emuD.
FieldRef sw(int i) { return field(&EmuOptX1Rec::X1emuSw, size_t(i)); }
FieldRef val(int i) { return field(&EmuOptX1Rec::X1emuVal, size_t(i)); }

} // namespace

// init prepares the fixture before each test and fails the test if that fails; cleanup undoes it,
// and every test opens its own dialog through the fixture.
class FrmX1emuOpTest : public QObject {
    Q_OBJECT

    DialogFixture<frmX1emuOp> f;

    // Mode 0 edits the settings record and feeds the preview; mode 1 is the title mode checked in
    // the last test.
    frmX1emuOp* open(u8 mode = 0) { return f.open(mode); }
    // The /I drive number box of row 1, looked up by name on the dialog the fixture holds, so it
    // is only usable after open.
    QLineEdit* drive() const { return ctl<QLineEdit>(f.dialog.get(), QStringLiteral("txtX1emu_2Op(1)")); }

private Q_SLOTS:
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    void theRowsAndTheirLists()
    {
        frmX1emuOp* d = open();
        QCOMPARE(ctl<QGroupBox>(d, QStringLiteral("fraOp(1)"))->title(), QStringLiteral("基本"));
        // The captions pad with ideographic spaces (U+3000), which must match exactly.
        QCOMPARE(ctl<QCheckBox>(d, QStringLiteral("chkX1emu_1Op(0)"))->text(),
                 QString::fromUtf16(u" /M0\u3000\u3000メニュー・オフ\u3000（F10終了）"));
        QCOMPARE(ctl<QCheckBox>(d, QStringLiteral("chkX1emu_1Op(1)"))->text(),
                 QString::fromUtf16(u" /I\u3000\u3000\u3000 IPLスキップ 2D'n'番起動"));
        QCOMPARE(ctl<QCheckBox>(d, QStringLiteral("chkX1emu_1Op(2)"))->text(),
                 QString::fromUtf16(u" /Ｔ\u3000\u3000\u3000IPL-ROM"));
        QCOMPARE(ctl<QCheckBox>(d, QStringLiteral("chkX1emu_1Op(8)"))->text(), QStringLiteral(" 機種別設定"));
        // No row 9 exists, so the rows run 0 to 8, matching the nine switches of valueControls.
        QVERIFY(!d->findChild<QCheckBox*>(QStringLiteral("chkX1emu_1Op(9)")));
        // Collects every item text of a list in order, so whole lists can be compared at once.
        const auto items = [d](const QString& name) {
            auto* l = ctl<QComboBox>(d, name);
            QStringList out;
            for (int i = 0; i < l->count(); ++i)
                out << l->itemText(i);
            return out;
        };
        // The /D list offers one hex digit per index, 0 to F.
        QCOMPARE(items(QStringLiteral("cbxX1emu_3Op(4)")),
                 (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"}));
        // The frame-skip list jumps from 4 to 8, 16 and 32, so index and stored value part after
        // index 4: index 6 stores 16 and index 7 stores 32.
        QCOMPARE(items(QStringLiteral("cbxX1emu_2Op(6)")),
                 (QStringList{"0 - 60 FPS", "1 - 30 FPS", "2 - 20 FPS", "3 - 15 FPS", "4 - 12 FPS", "8 - 7 FPS",
                              "16 - 3 FPS", "32 - 2 FPS"}));
        QCOMPARE(items(QStringLiteral("cbxX1emu_2Op(8)")).value(2),
                 QStringLiteral("2 - PC-98モード（マシンチェック無し テキスト ON）"));
        QCOMPARE(ctl<QRadioButton>(d, QStringLiteral("optX1emu_25Op(1)"))->text(), QStringLiteral("割込無し"));
        QCOMPARE(ctl<QRadioButton>(d, QStringLiteral("optX1emu_27Op(1)"))->text(), QStringLiteral("V-SYNC"));
        // Two characters cover the whole 0 to 27 range the up-down allows.
        QCOMPARE(drive()->maxLength(), 2);
    }

    void theFactoryRecordOpens()
    {
        frmX1emuOp* d = open();
        // In the factory record no switch is ticked, so every value control is disabled while
        // still showing its default.
        for (int i = 0; i < 9; ++i)
            QVERIFY(!ticked(d, QStringLiteral("chkX1emu_1Op(%1)").arg(i)));
        for (const auto& [sw, names] : valueControls())
            for (const QString& name : names)
                QVERIFY2(!inUse(d, name), qPrintable(name));
        // The defaults shown are 1 for the IPL-ROM group, 2 for the wait group and 0 elsewhere,
        // with "0" in the drive box.
        QCOMPARE(shown(d, QStringLiteral("optX1emu_22Op")), QVariant(1)); // IPLROM.X1
        QCOMPARE(shown(d, QStringLiteral("optX1emu_27Op")), QVariant(2)); // TIMER
        QCOMPARE(shown(d, QStringLiteral("optX1emu_23Op")), QVariant(0)); // Standard
        QCOMPARE(shown(d, QStringLiteral("optX1emu_25Op")), QVariant(0)); // ノーマル
        QCOMPARE(shownText(d, QStringLiteral("cbxX1emu_3Op(4)")), QStringLiteral("0"));
        QCOMPARE(shownText(d, QStringLiteral("cbxX1emu_2Op(6)")), QStringLiteral("0 - 60 FPS"));
        QCOMPARE(shown(d, QStringLiteral("cbxX1emu_2Op(8)")), QVariant(0));
        QCOMPARE(drive()->text(), QStringLiteral("0"));
        // With no switch ticked, the preview gets the key followed by an empty line.
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(f.previews, QStringList{QStringLiteral("txtX1emuOp=")});
    }

    // One data row for each switch, 0 to 8.
    void valuesAreUsableExactlyWhileTheirSwitchIsTicked_data()
    {
        QTest::addColumn<int>("sw");
        for (int i = 0; i < 9; ++i)
            QTest::addRow("switch %d", i) << i;
    }
    void valuesAreUsableExactlyWhileTheirSwitchIsTicked()
    {
        QFETCH(int, sw);
        frmX1emuOp* d = open();
        // Ticking and then unticking checks both states of the same switch; usableOnlyWith returns
        // an empty string when it finds nothing amiss for that state.
        for (bool on : {true, false}) {
            tick(d, QStringLiteral("chkX1emu_1Op(%1)").arg(sw), on);
            QCOMPARE(usableOnlyWith(d, valueControls(), sw, on), QString());
        }
    }

    // A choice made while the switch was on survives unticking: it stays shown, and OK stores
    // val(5)=1 with sw(7)=0.
    void theWaitIsStoredWhileItsSwitchIsOff()
    {
        frmX1emuOp* d = open();
        tick(d, QStringLiteral("chkX1emu_1Op(7)"));
        userSet(d, QStringLiteral("optX1emu_27Op"), 1);
        tick(d, QStringLiteral("chkX1emu_1Op(7)"), false);
        QCOMPARE(shown(d, QStringLiteral("optX1emu_27Op")), QVariant(1));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(storedValue(val(5)), 1);
        QCOMPARE(storedValue(sw(7)), 0);
    }

    // The filter tests the current text plus the key against 27, even when the text is selected.
    // "2" then 7 gives 27 and passes, 8 would give 28, and selected "2" with 9 is tested as 29, so
    // both are refused. A third character is refused by the two-character limit.
    void typing_data()
    {
        typingColumns();
        QTest::newRow("2 then 7") << "txtX1emu_2Op(1)" << "2" << false << "7" << "27";
        QTest::newRow("2 then 8 is refused") << "txtX1emu_2Op(1)" << "2" << false << "8" << "2";
        QTest::newRow("a third character is refused") << "txtX1emu_2Op(1)" << "00" << false << "0" << "00";
        QTest::newRow("selected 2, 9 is tested as 29") << "txtX1emu_2Op(1)" << "2" << true << "9" << "2";
        QTest::newRow("letters and signs do nothing") << "txtX1emu_2Op(1)" << "1" << false << "x-. " << "1";
    }
    void typing()
    {
        // Row 1 is ticked first so that the box is usable and takes keys.
        frmX1emuOp* d = open();
        tick(d, QStringLiteral("chkX1emu_1Op(1)"));
        typeTheRow(d);
    }

    // The up-down clamps: three steps up from 26 stop at 27, and three steps down from 1 stop at
    // 0.
    void theUpDownStepsWithin0To27()
    {
        frmX1emuOp* d = open();
        tick(d, QStringLiteral("chkX1emu_1Op(1)"));
        auto* udn = ctl<UpDown>(d, QStringLiteral("udnX1emu_2Op(1)"));
        drive()->setText(QStringLiteral("26"));
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(udn->upButton(), Qt::LeftButton);
        QCOMPARE(drive()->text(), QStringLiteral("27"));
        drive()->setText(QStringLiteral("1"));
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(udn->downButton(), Qt::LeftButton);
        QCOMPARE(drive()->text(), QStringLiteral("0"));
    }

    // Pasting skips the key filter. An empty box stores 0, and 99 is kept although it is above 27,
    // since it fits the byte. Text that is not a number leaves the stored value as it was.
    void whatTheDriveBoxStores_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::newRow("empty: 0") << "" << 0;
        QTest::newRow("27") << "27" << 27;
        QTest::newRow("pasted 99 fits the byte") << "99" << 99;
        QTest::newRow("pasted text keeps the value") << "x1" << 5;
        QTest::newRow("pasted -1 keeps the value") << "-1" << 5;
    }
    void whatTheDriveBoxStores()
    {
        QFETCH(QString, text);
        QFETCH(int, stored);
        // Seeding 5 before opening lets the "keeps the value" rows tell a kept value from a reset
        // one.
        putValue(val(0), 5);
        frmX1emuOp* d = open();
        tick(d, QStringLiteral("chkX1emu_1Op(1)"));
        pasteInto(drive(), text);
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(storedValue(val(0)), stored);
        // After Apply the box is rewritten from what was stored, so an empty box then reads "0".
        QCOMPARE(drive()->text(), QString::number(stored));
    }

    // choice is a list index or a button number. The /D row stores the chosen digit as a
    // character, so index 15 stores 'F'.
    void whatAChoiceStores_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("choice");
        QTest::addColumn<FieldRef>("where");
        QTest::addColumn<int>("stored");
        QTest::newRow("16 - 3 FPS") << 6 << "cbxX1emu_2Op(6)" << QVariant(6) << val(4) << 16;
        QTest::newRow("32 - 2 FPS") << 6 << "cbxX1emu_2Op(6)" << QVariant(7) << val(4) << 32;
        QTest::newRow("machine mode 3") << 8 << "cbxX1emu_2Op(8)" << QVariant(3) << val(6) << 3;
        QTest::newRow("IPLROM.X1T") << 2 << "optX1emu_22Op" << QVariant(2) << val(1) << 2;
        QTest::newRow("無し") << 2 << "optX1emu_22Op" << QVariant(0) << val(1) << 0;
        QTest::newRow("HighReso") << 3 << "optX1emu_23Op" << QVariant(1) << val(2) << 1;
        QTest::newRow("使わない") << 5 << "optX1emu_25Op" << QVariant(2) << val(3) << 2;
        QTest::newRow("OFF") << 7 << "optX1emu_27Op" << QVariant(0) << val(5) << 0;
        QTest::newRow("/D F") << 4 << "cbxX1emu_3Op(4)" << QVariant(15) << field(&EmuOptX1Rec::X1emuD) << int('F');
    }
    void whatAChoiceStores()
    {
        QFETCH(int, row);
        QFETCH(QString, control);
        QFETCH(QVariant, choice);
        QFETCH(FieldRef, where);
        QFETCH(int, stored);
        frmX1emuOp* d = open();
        tick(d, QStringLiteral("chkX1emu_1Op(%1)").arg(row));
        userSet(d, control, choice);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(storedValue(where), stored);
        // Ticking the row and pressing OK also stores 1 in its switch byte.
        QCOMPARE(storedValue(sw(row)), 1);
    }

    // A value no control offers shows nothing selected (-1), or an unticked box for a switch byte.
    // A plain OK stores it back unchanged, and it is replaced only once something is picked. Frame
    // skip 5 matches no item, and picking index 5 then stores 8; 'G' or a blank is kept for /D,
    // and picking index 10 stores 'A'.
    void valuesTheDialogCannotShowAreKept_data()
    {
        QTest::addColumn<FieldRef>("where");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariant>("picked");
        QTest::addColumn<int>("pickedStores");
        QTest::newRow("IPL-ROM 3") << val(1) << 3 << "optX1emu_22Op" << 2 << QVariant(0) << 0;
        QTest::newRow("keyboard 9") << val(3) << 9 << "optX1emu_25Op" << 5 << QVariant(1) << 1;
        QTest::newRow("frame skip 5") << val(4) << 5 << "cbxX1emu_2Op(6)" << 6 << QVariant(5) << 8;
        QTest::newRow("machine mode 7") << val(6) << 7 << "cbxX1emu_2Op(8)" << 8 << QVariant(4) << 4;
        QTest::newRow("DIP switch G") << field(&EmuOptX1Rec::X1emuD) << int('G') << "cbxX1emu_3Op(4)" << 4
                                      << QVariant(10) << int('A');
        QTest::newRow("DIP switch blank") << field(&EmuOptX1Rec::X1emuD) << int(' ') << "cbxX1emu_3Op(4)" << 4
                                          << QVariant(1) << int('1');
        QTest::newRow("switch byte 2") << sw(0) << 2 << "chkX1emu_1Op(0)" << 0 << QVariant(true) << 1;
    }
    void valuesTheDialogCannotShowAreKept()
    {
        QFETCH(FieldRef, where);
        QFETCH(int, value);
        QFETCH(QString, control);
        QFETCH(int, row);
        QFETCH(QVariant, picked);
        QFETCH(int, pickedStores);
        // Tick boxes report false when nothing is shown; lists and groups report -1.
        const QVariant shows = control.startsWith(QLatin1String("chk")) ? QVariant(false) : QVariant(-1);
        // The seeded value itself is what OK must store when the control is left alone; the lambda
        // ticks the row first so that the control can be picked.
        checkStoredValue<frmX1emuOp>(f, where, value, control, shows, value, picked, pickedStores,
                                     [row](frmX1emuOp* d) { tick(d, QStringLiteral("chkX1emu_1Op(%1)").arg(row)); });
    }

    // Every value is set the same way, so only ticked rows appear, in row order. Drive 3, the
    // factory IPL-ROM 1 and wait 2 give "/I3 /T1 /W2"; list index 12 gives "/DC" and index 6 gives
    // "/U16".
    void theSwitchLine_data()
    {
        QTest::addColumn<QList<int>>("on");
        QTest::addColumn<QString>("line");
        QTest::newRow("/I /T /W") << QList<int>{1, 2, 7} << "/I3 /T1 /W2";
        QTest::newRow("/M0 and /K") << QList<int>{0, 5} << "/M0 /K1";
        QTest::newRow("machine mode 3 alone") << QList<int>{8} << "/A6000";
        QTest::newRow("/D and /U") << QList<int>{4, 6} << "/DC /U16";
        QTest::newRow("none") << QList<int>{} << "";
    }
    void theSwitchLine()
    {
        QFETCH(QList<int>, on);
        QFETCH(QString, line);
        frmX1emuOp* d = open();
        for (int i : on)
            tick(d, QStringLiteral("chkX1emu_1Op(%1)").arg(i));
        // Set through the controls, whichever switch is on (disabled ones by
        // their values' setters).
        drive()->setText(QStringLiteral("3"));
        // Row 5's choice 1 appears as "/K1" in the line.
        if (on.contains(5))
            userSet(d, QStringLiteral("optX1emu_25Op"), 1);
        ctl<QComboBox>(d, QStringLiteral("cbxX1emu_3Op(4)"))->setCurrentIndex(12);
        ctl<QComboBox>(d, QStringLiteral("cbxX1emu_2Op(6)"))->setCurrentIndex(6);
        ctl<QComboBox>(d, QStringLiteral("cbxX1emu_2Op(8)"))->setCurrentIndex(3);
        click(d, QStringLiteral("cmdApply"));
        // The line is built from the settings record, so Apply must already have stored into
        // Cfg.DefEmuOptX1; the preview carries the same text after its key.
        QCOMPARE(MakeX1emuOpt(Cfg.DefEmuOptX1).text, line);
        QCOMPARE(f.previews, QStringList{QStringLiteral("txtX1emuOp=") + line});
    }

    // Title mode writes CurEmuOptX1 instead: its line becomes "/M0 /K1", the config image stays
    // byte for byte the same, and no preview is sent even after both Apply and OK.
    void titleModeLeavesTheSettingsDialogAlone()
    {
        const QByteArray cfg = cfgImage();
        frmX1emuOp* d = open(1);
        tick(d, QStringLiteral("chkX1emu_1Op(0)"));
        tick(d, QStringLiteral("chkX1emu_1Op(5)"));
        userSet(d, QStringLiteral("optX1emu_25Op"), 1);
        click(d, QStringLiteral("cmdApply"));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(MakeX1emuOpt(CurEmuOptX1).text, QStringLiteral("/M0 /K1"));
        QCOMPARE(cfgImage(), cfg);
        QVERIFY(f.previews.isEmpty());
    }
};

QTEST_MAIN(FrmX1emuOpTest)
#include "frmx1emuop_test.moc"

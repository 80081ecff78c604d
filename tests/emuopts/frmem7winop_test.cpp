// frmEm7WinOp: its three pages and what they show of the factory record, the
// sliders with their value labels and ends, "標準値", the option groups, the
// values it cannot show, and the EM7.INI that EM7 gets from what was set
// through it.
#include "emuopts_testing.h"

#include "emuopts/frmEm7WinOp.h"
#include "launch/em7winini.h"

#include <QGroupBox>
#include <QLabel>

using namespace emuopts;

// Each test gets a fresh dialog. init must set up the fixture and cleanup tears it down, so
// whatever is written to Cfg.DefEmuOptFM before open() is what the dialog loads.
class FrmEm7WinOpTest : public QObject {
    Q_OBJECT

    DialogFixture<frmEm7WinOp> f;

    // Mode 0 edits the record in Cfg, which is checked through rec() and cfgImage(). theIniEm7Gets
    // opens with 1 and then reads CurEmuOptFM, while the config image stays as it was.
    frmEm7WinOp* open(u8 mode = 0) { return f.open(mode); }
    // Returns a reference. Writes made through it before open() set what the dialog shows, and
    // reads after Apply or OK see what it stored.
    EmuOptFMRec& rec() { return Cfg.DefEmuOptFM; }
    QSlider* slider(const QString& name) const { return ctl<QSlider>(f.dialog.get(), name); }
    QString label(const QString& name) const { return ctl<QLabel>(f.dialog.get(), name)->text(); }
    // Real keys to a slider on its page.
    void keyOn(const QString& name, Qt::Key key) const
    {
        QSlider* s = slider(name);
        auto* tabs = ctl<QTabBar>(f.dialog.get(), QStringLiteral("tbsOptions"));
        // Selects the page whose frame fraOp(k) holds the slider, so the slider is shown and can
        // take focus.
        for (int k = 0; k < tabs->count(); ++k)
            if (ctl<QWidget>(f.dialog.get(), QStringLiteral("fraOp(%1)").arg(k))->isAncestorOf(s))
                tabs->setCurrentIndex(k);
        QWidget* focus = focusOn(s);
        // A real key reaches the slider only if it has focus. Checking first stops the key from
        // landing on another widget and moving nothing.
        QCOMPARE(focus, static_cast<QWidget*>(s));
        QTest::keyClick(focus, key);
    }

private Q_SLOTS:
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    // These are the factory values as shown: CPU speed 240, refresh 30, sub-CPU timer 20, and
    // "2.03" for a stored 203. The main-CPU timer's label prints the value divided by 100 with two
    // decimals, so 100 gives "1.00" and 500 gives "5.00".
    void theFactoryRecordOpens()
    {
        frmEm7WinOp* d = open();
        QCOMPARE(ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->currentIndex(), 0);
        QVERIFY(ticked(d, QStringLiteral("chkEm7Win_1Op(0)")));
        QCOMPARE(ctl<QCheckBox>(d, QStringLiteral("chkEm7Win_1Op(0)"))->text(), QStringLiteral("キーレイアウトの変更"));
        QCOMPARE(shown(d, QStringLiteral("optEm7Win_11Op")), QVariant(0));
        QCOMPARE(shown(d, QStringLiteral("optEm7Win_12Op")), QVariant(0));
        QCOMPARE(ctl<QRadioButton>(d, QStringLiteral("optEm7Win_11Op(1)"))->text(), QStringLiteral("DOS"));
        QCOMPARE(ctl<QRadioButton>(d, QStringLiteral("optEm7Win_12Op(1)"))->text(), QStringLiteral("Full Screen"));
        QCOMPARE(label(QStringLiteral("lblEm7Win_1Op(3)")), QStringLiteral("240"));
        QCOMPARE(label(QStringLiteral("lblEm7Win_1Op(4)")), QStringLiteral("30"));
        QCOMPARE(label(QStringLiteral("lblEm7Win_1Op(5)")), QStringLiteral("20"));
        QCOMPARE(label(QStringLiteral("lblEm7Win_2Op(0)")), QStringLiteral("2.03"));
        QCOMPARE(ctl<QPushButton>(d, QStringLiteral("cmdDefault"))->text(), QStringLiteral("標準値"));
        // The "標準値" button stands on the third page, fraOp(2), not beside OK and Cancel.
        QVERIFY(ctl<QWidget>(d, QStringLiteral("fraOp(2)"))->isAncestorOf(ctl<QWidget>(d, QStringLiteral("cmdDefault"))));
        // Each group in its frame, on the first page.
        const std::vector<std::pair<QString, QString>> frames = {{"chkEm7Win_1Op(0)", "キーレイアウト"},
                                                                 {"optEm7Win_11Op(0)", "Boot mode"},
                                                                 {"optEm7Win_12Op(0)", "ディスプレイモード"}};
        // Each control's direct parent must be the group box with the caption, and that box must
        // lie on the first page.
        for (const auto& [control, caption] : frames) {
            QWidget* w = ctl<QWidget>(d, control);
            QCOMPARE(qobject_cast<QGroupBox*>(w->parentWidget())->title(), caption);
            QVERIFY(ctl<QWidget>(d, QStringLiteral("fraOp(0)"))->isAncestorOf(w));
        }
    }

    // Each row names a slider, the page it is on, its range, its single and page steps, and the
    // label texts at both ends. The tick interval is expected to equal the page step.
    void theSliders_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("small");
        QTest::addColumn<int>("large");
        QTest::addColumn<QString>("lowText");
        QTest::addColumn<QString>("highText");
        QTest::newRow("CPU speed") << "sldEm7Win_1Op(3)" << 1 << 0 << 255 << 1 << 16 << "0" << "255";
        QTest::newRow("screen refresh") << "sldEm7Win_1Op(4)" << 1 << 1 << 60 << 1 << 10 << "1" << "60";
        QTest::newRow("sub-CPU timer") << "sldEm7Win_1Op(5)" << 2 << 10 << 50 << 1 << 5 << "10" << "50";
        // Because this label shows value/100, the ends 100 and 500 read "1.00" and "5.00" rather
        // than the raw numbers.
        QTest::newRow("main-CPU timer") << "sldEm7Win_2Op(0)" << 2 << 100 << 500 << 1 << 50 << "1.00" << "5.00";
    }
    void theSliders()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, small);
        QFETCH(int, large);
        QFETCH(QString, lowText);
        QFETCH(QString, highText);
        frmEm7WinOp* d = open();
        QSlider* s = slider(name);
        QVERIFY(ctl<QWidget>(d, QStringLiteral("fraOp(%1)").arg(page))->isAncestorOf(s));
        QCOMPARE(s->minimum(), low);
        QCOMPARE(s->maximum(), high);
        QCOMPARE(s->singleStep(), small);
        QCOMPARE(s->pageStep(), large);
        QCOMPARE(s->tickInterval(), large);
        // The value label has the slider's name with "lbl" in place of "sld", so
        // "sldEm7Win_1Op(3)" gives "lblEm7Win_1Op(3)".
        const QString value = QStringLiteral("lbl") + name.mid(3);
        const int start = s->value();
        // Right adds the single step and PageDown takes off the page step. The CPU speed goes 240,
        // 241, then 225, and the main-CPU timer goes 203, 204, then 154.
        keyOn(name, Qt::Key_Right);
        QCOMPARE(s->value(), start + small);
        keyOn(name, Qt::Key_PageDown);
        QCOMPARE(s->value(), start + small - large);
        keyOn(name, Qt::Key_End);
        QCOMPARE(label(value), highText);
        // Apply stores End's value and leaves the dialog open, so the same dialog can then store
        // Home's value through OK.
        click(d, QStringLiteral("cmdApply"));
        // Sliders named "_2Op" map to Em7Int[0]. The rest map to Em7Val at the index in
        // parentheses: for "sldEm7Win_1Op(5)" the section after '(' is "5)", and chopping gives 5.
        const FieldRef fld = name.contains(QStringLiteral("_2Op"))
                                 ? field(&EmuOptFMRec::Em7Int, 0)
                                 : field(&EmuOptFMRec::Em7Val, size_t(name.section(u'(', 1).chopped(1).toInt()));
        // Re-encodes rec() on each call, so the one lambda sees first what Apply stored and then
        // what OK stored.
        const auto stored = [&] { return WorkCopy(Family::FM7, RecordToBytes(rec())).integer(fld); };
        QCOMPARE(stored(), qint64(high));
        keyOn(name, Qt::Key_Home);
        QCOMPARE(label(value), lowText);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(stored(), qint64(low));
    }

    // "標準値" puts back only the two timers, to 20 and 203. CPU speed and refresh stay at their
    // ends, and the key layout box and boot mode keep the user's changes.
    void theStandardValuesResetOnlyTheTimers()
    {
        // Taken before opening, so the checks below show that neither the button nor Cancel
        // touches the stored config.
        const QByteArray before = cfgImage();
        frmEm7WinOp* d = open();
        for (const char* name : {"sldEm7Win_1Op(3)", "sldEm7Win_1Op(4)", "sldEm7Win_1Op(5)", "sldEm7Win_2Op(0)"})
            keyOn(QLatin1String(name), Qt::Key_End);
        userSet(d, QStringLiteral("chkEm7Win_1Op(0)"), false);
        userSet(d, QStringLiteral("optEm7Win_11Op"), 1);
        auto* standard = ctl<QPushButton>(d, QStringLiteral("cmdDefault"));
        QTest::mouseClick(standard, Qt::LeftButton);
        QCOMPARE(slider(QStringLiteral("sldEm7Win_1Op(5)"))->value(), 20);
        QCOMPARE(slider(QStringLiteral("sldEm7Win_2Op(0)"))->value(), 203);
        QCOMPARE(label(QStringLiteral("lblEm7Win_1Op(5)")), QStringLiteral("20"));
        QCOMPARE(label(QStringLiteral("lblEm7Win_2Op(0)")), QStringLiteral("2.03"));
        QCOMPARE(slider(QStringLiteral("sldEm7Win_1Op(3)"))->value(), 255);
        QCOMPARE(slider(QStringLiteral("sldEm7Win_1Op(4)"))->value(), 60);
        QVERIFY(!ticked(d, QStringLiteral("chkEm7Win_1Op(0)")));
        QCOMPARE(shown(d, QStringLiteral("optEm7Win_11Op")), QVariant(1));
        // Nothing is stored by it.
        QCOMPARE(cfgImage(), before);
        click(d, QStringLiteral("cmdCancel"));
        QCOMPARE(cfgImage(), before);

        // Stored, the timers come back to the standard values.
        rec().Em7Val[5] = 35;
        // The timers are stored off their standard values (35 and 450), so finding 20 and 203
        // after OK shows the button's values were stored.
        rec().Em7Int[0] = 450;
        d = open();
        QTest::mouseClick(ctl<QPushButton>(d, QStringLiteral("cmdDefault")), Qt::LeftButton);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(rec().Em7Val[5]), 20);
        QCOMPARE(int(rec().Em7Int[0]), 203);
    }

    // element is the Em7Val index where the group stores its button's index.
    void theOptionGroupsStoreTheirIndex_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("element");
        QTest::newRow("Full Screen") << "optEm7Win_12Op" << 1 << 2;
        QTest::newRow("DOS") << "optEm7Win_11Op" << 1 << 1;
    }
    void theOptionGroupsStoreTheirIndex()
    {
        QFETCH(QString, group);
        QFETCH(int, button);
        QFETCH(int, element);
        QByteArray expected = cfgImage();
        // Only the element's byte may differ from the current image, and it must hold the chosen
        // button's index.
        expected[11779 + 191 + element] = char(button);
        frmEm7WinOp* d = open();
        auto* b = ctl<QRadioButton>(d, QStringLiteral("%1(%2)").arg(group).arg(button));
        // A real mouse click inside the button, so the dialog takes it as the user's choice,
        // checked by isChecked before OK.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
        QVERIFY(b->isChecked());
        click(d, QStringLiteral("cmdOK"));
        // The whole image is compared, so no other byte may move.
        QCOMPARE(cfgImage(), expected);
    }

    void valuesTheDialogCannotShowAreKept_data()
    {
        QTest::addColumn<int>("element"); // Em7Val index; 10: Em7Int(0)
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("shows");
        QTest::addColumn<QString>("labelText");
        QTest::addColumn<QVariant>("pick");
        QTest::addColumn<int>("storedPicked");
        // Each row stores a value the control cannot show. Key layout byte 2 shows unticked, and
        // boot mode 3 and display mode 9 show no button (-1). Each slider shows its nearest end:
        // refresh 0 as 1, sub-CPU 200 as 50, and main-CPU -3 as 100 with "1.00".
        QTest::newRow("key layout byte 2") << 0 << 2 << "chkEm7Win_1Op(0)" << QVariant(false) << "" << QVariant(true) << 1;
        QTest::newRow("boot mode 3") << 1 << 3 << "optEm7Win_11Op" << QVariant(-1) << "" << QVariant(0) << 0;
        QTest::newRow("display mode 9") << 2 << 9 << "optEm7Win_12Op" << QVariant(-1) << "" << QVariant(1) << 1;
        QTest::newRow("screen refresh 0") << 4 << 0 << "sldEm7Win_1Op(4)" << QVariant(1) << "1" << QVariant(2) << 2;
        QTest::newRow("sub-CPU timer 200") << 5 << 200 << "sldEm7Win_1Op(5)" << QVariant(50) << "50" << QVariant(49)
                                           << 49;
        QTest::newRow("main-CPU timer -3") << 10 << -3 << "sldEm7Win_2Op(0)" << QVariant(100) << "1.00" << QVariant(101)
                                           << 101;
    }
    void valuesTheDialogCannotShowAreKept()
    {
        QFETCH(int, element);
        QFETCH(int, value);
        QFETCH(QString, control);
        QFETCH(QVariant, shows);
        QFETCH(QString, labelText);
        QFETCH(QVariant, pick);
        QFETCH(int, storedPicked);
        // Em7Int is written through i16 and Em7Val through u8, so a row's value must fit the field
        // it goes to.
        if (element == 10)
            rec().Em7Int[0] = i16(value);
        else
            rec().Em7Val[size_t(element)] = u8(value);
        const QByteArray before = cfgImage();
        frmEm7WinOp* d = open();
        QCOMPARE(shown(d, control), shows);
        // An empty labelText marks a control with no value label.
        if (!labelText.isEmpty())
            QCOMPARE(label(QStringLiteral("lbl") + control.mid(3)), labelText);
        // Apply without a user change must store the hidden value back byte for byte. Only the
        // pick made next replaces it.
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(cfgImage(), before);
        userSet(d, control, pick);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(element == 10 ? int(rec().Em7Int[0]) : int(rec().Em7Val[size_t(element)]), storedPicked);
    }

    // Mode 1 writes to CurEmuOptFM, from which MakeEm7WinIni builds the text, while the saved
    // config image stays as it was.
    void theIniEm7Gets()
    {
        const QByteArray cfg = cfgImage();
        frmEm7WinOp* d = open(1);
        userSet(d, QStringLiteral("chkEm7Win_1Op(0)"), false);
        auto* dos = ctl<QRadioButton>(d, QStringLiteral("optEm7Win_11Op(1)"));
        QTest::mouseClick(dos, Qt::LeftButton, {}, QPoint(4, dos->height() / 2));
        // 240 + 16 is past the maximum of 255, so the slider stops at 255 and the ini reads
        // CpuWait=255.
        keyOn(QStringLiteral("sldEm7Win_1Op(3)"), Qt::Key_PageUp);  // 240 + 16
        keyOn(QStringLiteral("sldEm7Win_1Op(4)"), Qt::Key_End);     // 60
        keyOn(QStringLiteral("sldEm7Win_1Op(5)"), Qt::Key_Left);    // 19
        // The main-CPU timer's page step of 50 takes 203 to 253, written as McpuIrq=253.
        keyOn(QStringLiteral("sldEm7Win_2Op(0)"), Qt::Key_PageUp);  // 253
        click(d, QStringLiteral("cmdOK"));

        const BuiltText ini = MakeEm7WinIni(CurEmuOptFM);
        QVERIFY(ini.ok());
        // KeyCh_ESC=0 comes from the unticked key layout box, BootMode=1 from the DOS button, and
        // DspMode=0 from the untouched display group.
        QCOMPARE(ini.text, QStringLiteral("[T1_SETTING]\r\nCpuWait=255\r\nFlipFreq=60\r\nSubNmi=19\r\nMcpuIrq=253\r\n"
                                          "KeyCh_ESC=0\r\nBootMode=1\r\nDspMode=0\r\n"));
        // The config image is unchanged, so mode 1 left Cfg as it was.
        QCOMPARE(cfgImage(), cfg);
    }
};

QTEST_MAIN(FrmEm7WinOpTest)
#include "frmem7winop_test.moc"

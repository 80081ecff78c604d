// frmPc88WinOp: its two frames and what they show of the factory record,
// the key filters and the refresh rate's lone 0, the spin buttons, the FM
// volume that is shown but not edited, what typed, pasted and emptied boxes
// store, lists whose byte matches no entry, and the PC88WIN.INI that PC88Win
// gets from what was set through it.
#include "emuopts_testing.h"

#include "emuopts/frmPc88WinOp.h"
#include "launch/pc88winini.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

using namespace emuopts;

// Each test opens its own dialog through the fixture. Mode 0 edits Cfg.DefEmuOpt88, while mode 1
// edits CurEmuOpt88 and leaves the configuration image as it was.
class FrmPc88WinOpTest : public QObject {
    Q_OBJECT

    DialogFixture<frmPc88WinOp> f;

    frmPc88WinOp* open(u8 mode = 0) { return f.open(mode); }
    QLineEdit* box(const QString& name) const { return ctl<QLineEdit>(f.dialog.get(), name); }
    QString listText(const QString& name) const { return ctl<QComboBox>(f.dialog.get(), name)->currentText(); }
    // This is the record that mode 0 reads and stores.
    EmuOpt88Rec& rec() { return Cfg.DefEmuOpt88; }

private Q_SLOTS:
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    // In each frame, every control must sit inside that frame and below the row above it. It must
    // also have a label in that frame with the row's text and the control as its buddy.
    void theFramesAndTheFactoryRecord()
    {
        frmPc88WinOp* d = open();
        // Each frame's rows from the top: label, control.
        const std::vector<std::pair<QString, QStringList>> frames = {
            {QStringLiteral("Frame1"),
             {"動作モード", "cbxPc8_1Op(0)", "CPUクロック", "cbxPc8_1Op(1)", "リフレッシュレート", "txtPc8_1Op(3)",
              "インタレースモード", "cbxPc8_1Op(4)", "仮想キーコード", "cbxPc8_1Op(6)"}},
            {QStringLiteral("Frame2"),
             {"音源デバイス", "cbxPc8_1Op(7)", "サンプリングレート", "cbxPc8_1Op(2)", "FM音源のボリューム",
              "txtPc8_2Op(0)", "SSG･BEEP音源ボリューム", "txtPc8_2Op(1)", "音の優先", "cbxPc8_1Op(5)"}},
        };
        for (const auto& [name, rows] : frames) {
            auto* frame = ctl<QGroupBox>(d, name);
            int lastTop = -1;
            // The rows alternate between label text and control name, so r steps by two.
            for (int r = 0; r < rows.size(); r += 2) {
                QWidget* w = ctl<QWidget>(d, rows[r + 1]);
                QVERIFY(frame->isAncestorOf(w));
                QVERIFY2(w->y() > lastTop, qPrintable(rows[r + 1]));
                lastTop = w->y();
                bool labelled = false;
                for (QLabel* l : frame->findChildren<QLabel*>())
                    labelled |= l->text() == rows[r] && l->buddy() == w;
                QVERIFY2(labelled, qPrintable(rows[r]));
            }
        }
        QCOMPARE(ctl<QGroupBox>(d, QStringLiteral("Frame1"))->title(), QStringLiteral("動作設定  ( Options )"));
        QCOMPARE(ctl<QGroupBox>(d, QStringLiteral("Frame2"))->title(), QStringLiteral("サウンド設定  ( Sound )"));
        QVERIFY(ctl<QGroupBox>(d, QStringLiteral("Frame1"))->y() < ctl<QGroupBox>(d, QStringLiteral("Frame2"))->y());

        const std::vector<std::pair<const char*, const char*>> factory = {
            {"cbxPc8_1Op(0)", "2 - V2 Mode"}, {"cbxPc8_1Op(1)", "0 - 4 MHz"},    {"cbxPc8_1Op(2)", "0 - 44 KHz"},
            {"cbxPc8_1Op(4)", "1 - ON"},      {"cbxPc8_1Op(5)", "1 - ON"},       {"cbxPc8_1Op(6)", "0 - OFF(106)"},
            {"cbxPc8_1Op(7)", "1 - OPNA"},    {"txtPc8_1Op(3)", "60"},           {"txtPc8_2Op(0)", "512"},
            {"txtPc8_2Op(1)", "256"},
        };
        // Names that start with c are lists and are read by their current text; the others are
        // boxes.
        for (const auto& [control, text] : factory) {
            const QString name = QLatin1String(control);
            QCOMPARE(name.startsWith(u'c') ? listText(name) : box(name)->text(), QString::fromUtf8(text));
        }
        // The dialog has no tab bar. A "( Max 1024 )" note label must appear somewhere in it.
        QVERIFY(!d->findChild<QTabBar*>());
        bool note = false;
        for (QLabel* l : d->findChildren<QLabel*>())
            note |= l->text() == QStringLiteral("( Max 1024 )");
        QVERIFY(note);
    }

    // A stored FM volume of 300 is shown but cannot be changed. Its box and up-down are disabled,
    // and its background is the dialog's Window colour. Neither Tab nor a click on the up-down
    // alters it, and OK leaves 300 in the record.
    void theFmVolumeIsShownNotEdited()
    {
        rec().Pc8Vol[0] = 300;
        frmPc88WinOp* d = open();
        QLineEdit* fm = box(QStringLiteral("txtPc8_2Op(0)"));
        QCOMPARE(fm->text(), QStringLiteral("300"));
        QVERIFY(!fm->isEnabled());
        QCOMPARE(fm->palette().color(QPalette::Base), d->palette().color(QPalette::Window));
        QVERIFY(!ctl<UpDown>(d, QStringLiteral("UpDown2"))->isEnabled());
        // Tab goes round every control of the dialog and never stops in it.
        QWidget* focus = focusOn(ctl<QWidget>(d, QStringLiteral("cbxPc8_1Op(0)")));
        QSet<QWidget*> visited;
        // Focus is checked after each of sixteen Tab presses. It must never rest on the FM box,
        // and the SSG box must be among the controls reached.
        for (int i = 0; i < 16; ++i) {
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = d->focusWidget();
            QVERIFY(focus != fm);
            visited << focus;
        }
        QVERIFY(visited.contains(ctl<QWidget>(d, QStringLiteral("txtPc8_2Op(1)"))));
        // Asking for focus on the disabled box leaves focus on another widget.
        QVERIFY(focusOn(fm) != fm);
        QTest::mouseClick(ctl<UpDown>(d, QStringLiteral("UpDown2"))->upButton(), Qt::LeftButton);
        QCOMPARE(fm->text(), QStringLiteral("300"));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(rec().Pc8Vol[0]), 300);
    }

    void typing_data()
    {
        typingColumns();
        // The refresh box takes two characters and caps at 60. 6 then 1 would give 61, so that key
        // is refused.
        QTest::newRow("refresh: 6 then 1 leaves 6") << "txtPc8_1Op(3)" << "" << false << "61" << "6";
        QTest::newRow("refresh: 6 then 0 gives 60") << "txtPc8_1Op(3)" << "" << false << "60" << "60";
        // A 0 typed into the empty refresh box is dropped. Typed after a 6, it completes 60.
        QTest::newRow("refresh: a lone 0 is emptied") << "txtPc8_1Op(3)" << "" << false << "0" << "";
        // With 60 selected, the 5 is tested as appended: 605 is above 60, so the key is refused.
        QTest::newRow("refresh: 60 selected, 5 is tested as 605") << "txtPc8_1Op(3)" << "60" << true << "5" << "60";
        QTest::newRow("refresh: two characters at most") << "txtPc8_1Op(3)" << "" << false << "123" << "12";
        // The SSG cap is 1024. 1024 is accepted, while 1025 is refused.
        QTest::newRow("SSG: 102 then 4 gives 1024") << "txtPc8_2Op(1)" << "102" << false << "4" << "1024";
        QTest::newRow("SSG: 102 then 5 stays 102") << "txtPc8_2Op(1)" << "102" << false << "5" << "102";
        QTest::newRow("SSG: 0 is a volume") << "txtPc8_2Op(1)" << "" << false << "0" << "0";
        QTest::newRow("letters and signs do nothing") << "txtPc8_2Op(1)" << "1" << false << "x-. " << "1";
    }
    // After the row's keys, one Backspace at the end must leave the text that backspaced(after)
    // gives.
    void typing()
    {
        frmPc88WinOp* d = open();
        typeTheRow(d);
        // The check stops here if typing already failed, since the Backspace check would then
        // start from the wrong text.
        if (QTest::currentTestFailed())
            return;
        QFETCH(QString, box);
        QFETCH(QString, after);
        QLineEdit* e = this->box(box);
        e->end(false);
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), backspaced(after));
    }

    void whatTheBoxesStore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text"); // pasted into the emptied box
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shows");
        // An emptied refresh box stores 1 and is rewritten to show 1. A pasted 00 stores 0 but
        // keeps showing "00".
        QTest::newRow("refresh emptied stores 1") << "txtPc8_1Op(3)" << "" << 1 << "1";
        QTest::newRow("refresh 00 stores 0") << "txtPc8_1Op(3)" << "00" << 0 << "00";
        QTest::newRow("refresh 99 fits its byte") << "txtPc8_1Op(3)" << "99" << 99 << "99";
        QTest::newRow("refresh no number keeps the value") << "txtPc8_1Op(3)" << "6x" << 60 << "60";
        QTest::newRow("SSG emptied stores 0") << "txtPc8_2Op(1)" << "" << 0 << "0";
        QTest::newRow("SSG 2000 fits its field") << "txtPc8_2Op(1)" << "2000" << 2000 << "2000";
        // The paste is cut to the box's four characters, so 40000 becomes 4000 before it is
        // stored.
        QTest::newRow("SSG 40000 is cut to four characters") << "txtPc8_2Op(1)" << "40000" << 4000 << "4000";
        QTest::newRow("SSG no number keeps the value") << "txtPc8_2Op(1)" << "1e3" << 256 << "256";
    }
    void whatTheBoxesStore()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(QString, shows);
        frmPc88WinOp* d = open();
        QLineEdit* e = box(name);
        // The box is emptied first, so a paste inserts into empty text. Rows with empty text leave
        // the box empty.
        e->clear();
        QApplication::clipboard()->setText(text);
        if (!text.isEmpty())
            e->paste();
        click(d, QStringLiteral("cmdApply"));
        // The refresh rate is stored in Pc8Val[3] and the SSG volume in Pc8Vol[1].
        const int value = name == QStringLiteral("txtPc8_1Op(3)") ? rec().Pc8Val[3] : rec().Pc8Vol[1];
        QCOMPARE(value, stored);
        QCOMPARE(e->text(), shows);
    }

    void storedNumbersComeBackUntouched_data()
    {
        // Index 3 seeds Pc8Val[3]; index 10 + k seeds Pc8Vol[k].
        QTest::addColumn<int>("index"); // 3 refresh rate, 10 + k volume k
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shows");
        // A stored 0 shows as an empty box. 200 and 30000 are cut to the box's length, showing as
        // 20 and 3000.
        QTest::newRow("refresh 0 shows an empty box") << 3 << 0 << "txtPc8_1Op(3)" << "";
        QTest::newRow("refresh 200 is too long for the box") << 3 << 200 << "txtPc8_1Op(3)" << "20";
        QTest::newRow("FM volume 30000 is too long") << 10 << 30000 << "txtPc8_2Op(0)" << "3000";
        QTest::newRow("SSG volume -300") << 11 << -300 << "txtPc8_2Op(1)" << "-300";
    }
    void storedNumbersComeBackUntouched()
    {
        QFETCH(int, index);
        QFETCH(int, value);
        QFETCH(QString, name);
        QFETCH(QString, shows);
        if (index == 3)
            rec().Pc8Val[3] = u8(value);
        else
            rec().Pc8Vol[size_t(index - 10)] = i16(value);
        const QByteArray before = cfgImage();
        frmPc88WinOp* d = open();
        QCOMPARE(box(name)->text(), shows);
        click(d, QStringLiteral("cmdOK"));
        // OK with no edits must leave every byte unchanged, so the shortened texts are never
        // written back.
        QCOMPARE(cfgImage(), before);
    }

    void spinButtonsStepWithinTheirRanges_data()
    {
        QTest::addColumn<QString>("upDown");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("refresh rate") << "UpDown1" << "txtPc8_1Op(3)" << 1 << 60;
        QTest::newRow("SSG volume") << "UpDown3" << "txtPc8_2Op(1)" << 0 << 1024;
    }
    void spinButtonsStepWithinTheirRanges()
    {
        QFETCH(QString, upDown);
        QFETCH(QString, name);
        QFETCH(int, low);
        QFETCH(int, high);
        frmPc88WinOp* d = open();
        auto* udn = ctl<UpDown>(d, upDown);
        QLineEdit* e = box(name);
        // Two up clicks from high - 1 must stop at high. Two Down keys from low + 1 must stop at
        // low, so the refresh rate never steps to 0.
        e->setText(QString::number(high - 1));
        QTest::mouseClick(udn->upButton(), Qt::LeftButton);
        QTest::mouseClick(udn->upButton(), Qt::LeftButton);
        QCOMPARE(e->text(), QString::number(high));
        e->setText(QString::number(low + 1));
        pressKey(e, Qt::Key_Down);
        pressKey(e, Qt::Key_Down);
        QCOMPARE(e->text(), QString::number(low));
        // The FM up-down's maximum is 512 even though the control is disabled.
        QCOMPARE(ctl<UpDown>(d, QStringLiteral("UpDown2"))->maximum(), 512);
    }

    // Bytes 7 and 2 match no entry, so lists 0 and 7 show index -1, and Apply keeps the bytes.
    // Picking entry 1 in list 0 stores 1, while list 7's byte stays 2.
    void aByteNoEntryCarriesIsKept()
    {
        rec().Pc8Val[0] = 7;
        rec().Pc8Val[7] = 2;
        const QByteArray before = cfgImage();
        frmPc88WinOp* d = open();
        QCOMPARE(shown(d, QStringLiteral("cbxPc8_1Op(0)")), QVariant(-1));
        QCOMPARE(shown(d, QStringLiteral("cbxPc8_1Op(7)")), QVariant(-1));
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(cfgImage(), before);
        userSet(d, QStringLiteral("cbxPc8_1Op(0)"), 1);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(rec().Pc8Val[0]), 1);
        QCOMPARE(int(rec().Pc8Val[7]), 2);
        // Every entry stores the number it begins with.
        d = open();
        // List 3 is skipped because index 3 is the refresh box. In every other list, entry k must
        // store k and its text must begin with "k - ".
        for (int i : {0, 1, 2, 4, 5, 6, 7}) {
            auto* list = ctl<QComboBox>(d, QStringLiteral("cbxPc8_1Op(%1)").arg(i));
            for (int k = 0; k < list->count(); ++k) {
                list->setCurrentIndex(k);
                click(d, QStringLiteral("cmdApply"));
                QCOMPARE(int(rec().Pc8Val[size_t(i)]), k);
                QVERIFY(list->itemText(k).startsWith(QString::number(k) + QStringLiteral(" - ")));
            }
        }
    }

    void theIniPc88WinGets()
    {
        const QByteArray cfg = cfgImage();
        // Mode 1 is used, so the edits land in CurEmuOpt88 and the configuration image must stay
        // unchanged.
        frmPc88WinOp* d = open(1);
        userSet(d, QStringLiteral("cbxPc8_1Op(0)"), 1); // V1H
        userSet(d, QStringLiteral("cbxPc8_1Op(1)"), 1); // 8 MHz
        QLineEdit* refresh = box(QStringLiteral("txtPc8_1Op(3)"));
        refresh->selectAll();
        QTest::keyClick(focusOn(refresh), Qt::Key_Backspace);
        // The leading 0 is dropped, the 3 is kept and the second 0 completes 30.
        type(refresh, QStringLiteral("030"));            // the lone 0 goes
        QLineEdit* ssg = box(QStringLiteral("txtPc8_2Op(1)"));
        ssg->selectAll();
        QTest::keyClick(focusOn(ssg), Qt::Key_Backspace);
        // 1, 10, 100 and 1000 are all at or under 1024, but 10009 is not, so the box holds 1000.
        type(ssg, QStringLiteral("10009"));              // 10009 is past the cap
        userSet(d, QStringLiteral("cbxPc8_1Op(7)"), 0); // OPN
        userSet(d, QStringLiteral("cbxPc8_1Op(2)"), 1); // 22 KHz
        click(d, QStringLiteral("cmdOK"));

        // The INI lists its keys in the order shown, one per CRLF-ended line. FMvolume=512 is the
        // factory value, since the FM box cannot be edited.
        const BuiltText ini = MakePc88WinIni(CurEmuOpt88);
        QVERIFY(ini.ok());
        QCOMPARE(ini.text, QStringLiteral("[PC88Win]\r\nMode=1\r\nSpeed=1\r\nSampling=1\r\nFMvolume=512\r\n"
                                          "SSGvolume=1000\r\nFPS=30\r\nImode=1\r\nSoundPriority=1\r\n"
                                          "VirtualKey=0\r\nFMdevice=0\r\n"));
        QCOMPARE(cfgImage(), cfg);
    }
};

// QTEST_MAIN creates the application and runs every private slot, calling init before each one and
// cleanup after it.
QTEST_MAIN(FrmPc88WinOpTest)
#include "frmpc88winop_test.moc"

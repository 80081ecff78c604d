// frmX88kOp: where its controls stand, what it shows of the factory record,
// the fallbacks and the values it cannot show, the drive count and drive
// rules, the boost limiter, the key filter and spin buttons of the drive
// boxes, what a pasted number stores, and the switches X88000 gets from
// what was set through it.
#include "emuopts_testing.h"

#include "emuopts/frmX88kOp.h"
#include "launch/x88kopt.h"

#include <QClipboard>
#include <QGroupBox>
#include <QToolButton>

using namespace emuopts;

namespace {

// Builds the object name of a drive control; the index is 4 + k, so drive 1 is "(5)" and drive 4
// is "(8)", e.g. drive("txtX88_1Op", 3) gives "txtX88_1Op(7)". The same 4 + k indexes the drive
// bytes in val().
QString drive(const char* kind, int k) { return QStringLiteral("%1(%2)").arg(QLatin1String(kind)).arg(4 + k); }

} // namespace

// Each slot opens the dialog through the fixture f, which init() sets up and cleanup() tears down,
// so every test starts from the record the fixture prepares and sees none of the previous test's
// edits.
class FrmX88kOpTest : public QObject {
    Q_OBJECT

    DialogFixture<frmX88kOp> f;

    // Passes mode to the fixture; the test that passes 1 reads its result from CurEmuOpt88, the
    // others read Cfg.DefEmuOpt88 through val().
    frmX88kOp* open(u8 mode = 0) { return f.open(mode); }
    // The 32 bytes of the default record: tests write bytes here before open() and read them back
    // after Apply or OK.
    std::array<u8, 32>& val() { return Cfg.DefEmuOpt88.X88Val; }
    // Drive k runs from 1 to 4; the box, tick and spin control of one drive share the index 4 + k.
    QLineEdit* box(int k) const { return ctl<QLineEdit>(f.dialog.get(), drive("txtX88_1Op", k)); }
    QCheckBox* check(int k) const { return ctl<QCheckBox>(f.dialog.get(), drive("chkX88_1Op", k)); }
    UpDown* upDown(int k) const { return ctl<UpDown>(f.dialog.get(), drive("udnX88", k)); }
    QString listText(const QString& name) const { return ctl<QComboBox>(f.dialog.get(), name)->currentText(); }
    // Clicks a radio button as the user would, on a page the user can see.
    void clickOption(const QString& name) const
    {
        // Finds the page frame fraOp(k) that holds the button and makes its tab current before the
        // click, so the button is on the visible page when the mouse reaches it.
        auto* b = ctl<QRadioButton>(f.dialog.get(), name);
        if (auto* tabs = f.dialog->findChild<QTabBar*>())
            for (int k = 0; k < tabs->count(); ++k)
                if (ctl<QWidget>(f.dialog.get(), QStringLiteral("fraOp(%1)").arg(k))->isAncestorOf(b))
                    tabs->setCurrentIndex(k);
        // The click lands 4 pixels from the left edge, at half height, on the button's indicator
        // side rather than in the middle of a long caption.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }

private Q_SLOTS:
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    // Each row gives a control's name, the index of the page frame fraOp(page) that must contain
    // it, and the title of the group box that is its direct parent.
    void theControlsStandOnTheirPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("frame"); // the caption of the frame around it; "" none
        QTest::newRow("Basic Mode") << "cbxX88_1Op(0)" << 0 << "モード・クロック";
        QTest::newRow("CPU clock") << "cbxX88_1Op(1)" << 0 << "モード・クロック";
        QTest::newRow("boost") << "chkX88_1Op(2)" << 0 << "ブーストモード";
        QTest::newRow("limiter") << "cbxX88_1Op(3)" << 0 << "ブーストモード";
        QTest::newRow("CRT") << "optX88_121Op(1)" << 0 << "CRT(&C)";
        QTest::newRow("wait") << "chkX88_1Op(22)" << 0 << "ブーストモード";
        QTest::newRow("old models") << "chkX88_1Op(23)" << 0 << "ブーストモード";
        QTest::newRow("drive count") << "optX88_14Op(3)" << 1 << "ディスク(&D)";
        QTest::newRow("drive 4") << "chkX88_1Op(8)" << 1 << "ディスクイメージ設定";
        QTest::newRow("drive 4 box") << "txtX88_1Op(8)" << 1 << "ディスクイメージ設定";
        QTest::newRow("read-only") << "chkX88_1Op(9)" << 1 << "ディスクイメージ設定";
        QTest::newRow("update rate") << "cbxX88_1Op(10)" << 2 << "";
        QTest::newRow("interlace") << "optX88_111Op(0)" << 2 << "インタレース(&I)";
        QTest::newRow("DirectInput") << "optX88_112Op(1)" << 3 << "DirectInput(&I)";
        QTest::newRow("IME") << "optX88_113Op(1)" << 3 << "IME(&M)";
        QTest::newRow("DirectSound") << "optX88_114Op(0)" << 4 << "DirectSound(&S)";
        QTest::newRow("PCM rate") << "cbxX88_1Op(15)" << 4 << "PCM";
        QTest::newRow("PCM bits") << "cbxX88_1Op(16)" << 4 << "PCM";
        QTest::newRow("PCM channels") << "cbxX88_1Op(17)" << 4 << "PCM";
        QTest::newRow("beeper volume") << "sldX88_1Op(18)" << 4 << "BEEP音量(&V)";
        QTest::newRow("beeper mute") << "chkX88_1Op(19)" << 4 << "BEEP音量(&V)";
        QTest::newRow("printer") << "cbxX88_1Op(20)" << 5 << "パラレルポート";
    }
    void theControlsStandOnTheirPages()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QString, frame);
        frmX88kOp* d = open();
        QWidget* w = ctl<QWidget>(d, name);
        QVERIFY(ctl<QWidget>(d, QStringLiteral("fraOp(%1)").arg(page))->isAncestorOf(w));
        // qobject_cast yields null when the parent is not a QGroupBox; the test then compares an
        // empty QString, so a "" row means the control sits directly on the page.
        auto* group = qobject_cast<QGroupBox*>(w->parentWidget());
        QCOMPARE(group ? group->title() : QString(), frame);
    }

    // Opens the untouched record and checks every control against it, together with the enabling
    // that follows from boost being off and the drive count being 2.
    void theFactoryRecordOpens()
    {
        frmX88kOp* d = open();
        // List controls are checked by the caption of their current entry, not by position.
        const std::vector<std::pair<const char*, const char*>> lists = {
            {"cbxX88_1Op(0)", "V2 Mode"},        {"cbxX88_1Op(1)", "4 MHz"},  {"cbxX88_1Op(3)", "V-MAX"},
            {"cbxX88_1Op(10)", "20フレーム/秒"}, {"cbxX88_1Op(15)", "44100"}, {"cbxX88_1Op(16)", "8ビット"},
            {"cbxX88_1Op(17)", "モノラル"},      {"cbxX88_1Op(20)", "なし"},
        };
        for (const auto& [list, entry] : lists)
            QCOMPARE(listText(QString::fromUtf8(list)), QString::fromUtf8(entry));
        // Radio groups are compared by the index of the checked button, the slider by its value.
        const std::vector<std::pair<const char*, int>> others = {
            {"optX88_14Op", 2},  {"optX88_111Op", 0}, {"optX88_112Op", 1},   {"optX88_113Op", 0},
            {"optX88_114Op", 1}, {"optX88_121Op", 0}, {"sldX88_1Op(18)", 50},
        };
        for (const auto& [control, value] : others)
            QCOMPARE(shown(d, QLatin1String(control)), QVariant(value));
        for (int i : {2, 9, 19, 22, 23})
            QVERIFY(!ticked(d, QStringLiteral("chkX88_1Op(%1)").arg(i)));
        // The limiter waits for boost; drives 1 and 2 hold disks 1 and 2,
        // drives 3 and 4 lie beyond the count.
        QVERIFY(!ctl<QComboBox>(d, QStringLiteral("cbxX88_1Op(3)"))->isEnabled());
        // Drives 3 and 4 show "0" in their boxes: as whatADriveStores shows, a drive without a
        // disk is shown as 0.
        const QStringList texts{"1", "2", "0", "0"};
        for (int k = 1; k <= 4; ++k) {
            QCOMPARE(box(k)->text(), texts[k - 1]);
            QCOMPARE(check(k)->isChecked(), k <= 2);
            QCOMPARE(check(k)->isEnabled(), k <= 2);
            QCOMPARE(box(k)->isEnabled(), k <= 2);
            QCOMPARE(upDown(k)->isEnabled(), k <= 2);
            // The caption uses a full-width digit: 0xFF10 + 1 is the full-width "１", so drive 1
            // reads "ドライブ １".
            QCOMPARE(check(k)->text(), QStringLiteral("ドライブ %1").arg(QChar(0xFF10 + k)));
        }
        // The dialog opens on its first page.
        auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
        QCOMPARE(tabs->currentIndex(), 0);
    }

    // A value the control has no place for: what it shows, what OK stores
    // for it untouched, and what it stores once the user picks `pick`.
    void valuesWithoutTheirControl_data()
    {
        // byte indexes val(); value is written there before opening; shows is what the control
        // displays; storedUntouched is what Apply keeps; pick is the user's choice and
        // storedPicked what OK then stores.
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("shows");
        QTest::addColumn<int>("storedUntouched");
        QTest::addColumn<QVariant>("pick");
        QTest::addColumn<int>("storedPicked");
        // Radio groups store the index of the button they show even when untouched: a count of 0
        // or 9 shows the 4-drive button, and Apply stores 4.
        QTest::newRow("drive count 0 shows 4 drives") << 4 << 0 << "optX88_14Op" << QVariant(4) << 4 << QVariant(1) << 1;
        QTest::newRow("drive count 9 shows 4 drives") << 4 << 9 << "optX88_14Op" << QVariant(4) << 4 << QVariant(3) << 3;
        QTest::newRow("interlace 7 shows しない") << 11 << 7 << "optX88_111Op" << QVariant(0) << 0 << QVariant(1) << 1;
        QTest::newRow("DirectInput 7 shows 使用する") << 12 << 7 << "optX88_112Op" << QVariant(1) << 1 << QVariant(0) << 0;
        QTest::newRow("IME 7 shows 許可する") << 13 << 7 << "optX88_113Op" << QVariant(0) << 0 << QVariant(1) << 1;
        QTest::newRow("DirectSound 7 shows 使用する") << 14 << 7 << "optX88_114Op" << QVariant(1) << 1 << QVariant(0) << 0;
        QTest::newRow("CRT 2 shows 24KHz") << 21 << 2 << "optX88_121Op" << QVariant(0) << 0 << QVariant(1) << 1;
        // A list shows no entry (-1) for a value it lacks and Apply keeps the raw byte; a pick
        // stores the value behind the entry, not its position, e.g. "clock 5" keeps 5 but position
        // 1 stores 8.
        QTest::newRow("BASIC mode 6") << 0 << 6 << "cbxX88_1Op(0)" << QVariant(-1) << 6 << QVariant(5) << 5;
        QTest::newRow("clock 5") << 1 << 5 << "cbxX88_1Op(1)" << QVariant(-1) << 5 << QVariant(1) << 8;
        QTest::newRow("limiter 4") << 3 << 4 << "cbxX88_1Op(3)" << QVariant(-1) << 4 << QVariant(7) << 16;
        QTest::newRow("update rate 25") << 10 << 25 << "cbxX88_1Op(10)" << QVariant(-1) << 25 << QVariant(3) << 60;
        QTest::newRow("PCM rate 3") << 15 << 3 << "cbxX88_1Op(15)" << QVariant(-1) << 3 << QVariant(3) << 0;
        QTest::newRow("PCM bits 12") << 16 << 12 << "cbxX88_1Op(16)" << QVariant(-1) << 12 << QVariant(1) << 16;
        QTest::newRow("PCM channels 0") << 17 << 0 << "cbxX88_1Op(17)" << QVariant(-1) << 0 << QVariant(1) << 2;
        QTest::newRow("printer 2") << 20 << 2 << "cbxX88_1Op(20)" << QVariant(-1) << 2 << QVariant(1) << 1;
        // A check box shows a byte other than 0 or 1 as unticked and keeps it on Apply; ticking it
        // stores 1.
        QTest::newRow("boost byte 2") << 2 << 2 << "chkX88_1Op(2)" << QVariant(false) << 2 << QVariant(true) << 1;
        QTest::newRow("read-only byte 3") << 9 << 3 << "chkX88_1Op(9)" << QVariant(false) << 3 << QVariant(true) << 1;
        QTest::newRow("mute byte 9") << 19 << 9 << "chkX88_1Op(19)" << QVariant(false) << 9 << QVariant(true) << 1;
        // The slider is capped at 100 for display, yet Apply still stores 150 as read.
        QTest::newRow("beeper volume 150") << 18 << 150 << "sldX88_1Op(18)" << QVariant(100) << 150 << QVariant(60)
                                           << 60;
    }
    void valuesWithoutTheirControl()
    {
        QFETCH(int, byte);
        QFETCH(int, value);
        QFETCH(QString, control);
        QFETCH(QVariant, shows);
        QFETCH(int, storedUntouched);
        QFETCH(QVariant, pick);
        QFETCH(int, storedPicked);
        // Set before the snapshot, so the expected image already holds the value; only what the
        // dialog later writes to this byte can differ.
        val()[size_t(byte)] = u8(value);
        QByteArray expected = cfgImage();
        frmX88kOp* d = open();
        QCOMPARE(shown(d, control), shows);
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(int(val()[size_t(byte)]), storedUntouched);
        // Nothing else moved.
        expected[11332 + 276 + byte] = char(storedUntouched);
        QCOMPARE(cfgImage(), expected);
        // After the first Apply the same dialog stays open, so the pick is made on the control
        // that was just compared.
        userSet(d, control, pick);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(val()[size_t(byte)]), storedPicked);
    }

    // With the count at 4 every drive is within the count, so each tick is usable; with no disk in
    // any drive, the box and spin stay disabled and the box takes the window colour.
    void allDrivesWithoutADiskStayWithout()
    {
        // 255 marks a drive without a disk.
        for (int k = 1; k <= 4; ++k)
            val()[size_t(4 + k)] = 255;
        val()[4] = 4;
        const QByteArray before = cfgImage();
        frmX88kOp* d = open();
        for (int k = 1; k <= 4; ++k) {
            QCOMPARE(box(k)->text(), QStringLiteral("0"));
            QVERIFY(!check(k)->isChecked());
            QVERIFY(check(k)->isEnabled());
            QVERIFY(!box(k)->isEnabled());
            QVERIFY(!upDown(k)->isEnabled());
            QCOMPARE(box(k)->palette().color(QPalette::Base), d->palette().color(QPalette::Window));
        }
        click(d, QStringLiteral("cmdOK"));
        // OK stores 255 again for every drive and 4 for the count: the image is unchanged.
        QCOMPARE(cfgImage(), before);
    }

    void aDriveBeyondTheCountKeepsItsDisk()
    {
        // The factory count is 2, so drive 3 lies beyond it.
        val()[7] = 3; // drive 3 holds disk 3, the count is 2
        frmX88kOp* d = open();
        QVERIFY(check(3)->isChecked());
        QVERIFY(!check(3)->isEnabled());
        // The tick is disabled, yet the box of a drive that holds a disk stays enabled with a
        // white base, and Apply keeps its disk number.
        QVERIFY(box(3)->isEnabled());
        QCOMPARE(box(3)->palette().color(QPalette::Base), QColor(255, 255, 255));
        QCOMPARE(box(3)->text(), QStringLiteral("3"));
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(int(val()[7]), 3);

        // Up to 3 drives: drive 3 becomes usable and stays ticked.
        clickOption(QStringLiteral("optX88_14Op(3)"));
        QVERIFY(check(3)->isEnabled());
        QVERIFY(check(3)->isChecked());
        QVERIFY(!check(4)->isEnabled());
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(int(val()[4]), 3);
        QCOMPARE(int(val()[7]), 3);

        // Down to 1 drive: drives 2 and 3 are cleared at once.
        clickOption(QStringLiteral("optX88_14Op(1)"));
        for (int k = 2; k <= 4; ++k) {
            QVERIFY(!check(k)->isChecked());
            QVERIFY(!check(k)->isEnabled());
            QVERIFY(!box(k)->isEnabled());
        }
        // Only the tick is cleared; the box still shows the disk number, but OK stores 255 for
        // each cleared drive.
        QCOMPARE(box(2)->text(), QStringLiteral("2")); // the box keeps its text
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(val()[4]), 1);
        QCOMPARE(int(val()[5]), 1);
        QCOMPARE(int(val()[6]), 255);
        QCOMPARE(int(val()[7]), 255);
        QCOMPARE(int(val()[8]), 255);
    }

    // Cancel drops the count of 4 and the tick; reopening reloads from the record and applies its
    // count of 2 again, disabling drives 3 and 4.
    void aReopenedDialogAppliesTheCountAgain()
    {
        frmX88kOp* d = open();
        clickOption(QStringLiteral("optX88_14Op(4)"));
        tick(d, drive("chkX88_1Op", 4));
        click(d, QStringLiteral("cmdCancel"));
        // Same dialog, loaded again from the record (count 2).
        f.reopen();
        QCOMPARE(shown(d, QStringLiteral("optX88_14Op")), QVariant(2));
        QVERIFY(!check(3)->isEnabled());
        QVERIFY(!check(4)->isEnabled());
        QVERIFY(!check(4)->isChecked());
    }

    // before is drive 1's byte, text is pasted into its box, tickIt is the final state of its
    // tick, and stored and shows are the byte and box text after Apply.
    void whatADriveStores_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("tickIt");
        QTest::addColumn<QString>("text"); // pasted
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shows");
        QTest::newRow("ticked with an empty box") << 255 << true << "" << 0 << "0";
        QTest::newRow("ticked as loaded") << 255 << true << "0" << 0 << "0";
        QTest::newRow("64") << 1 << true << "64" << 64 << "64";
        // 100 is above the spin range of 0 to 64 but fits the byte, so it is stored as pasted.
        QTest::newRow("a disk number past the cap that fits") << 1 << true << "100" << 100 << "100";
        // A number that fails to fit (925), 255, or text that is no number leaves the disk read at
        // opening (7), and the box shows it again after Apply.
        QTest::newRow("925 does not fit: the disk read stays") << 7 << true << "925" << 7 << "7";
        QTest::newRow("255 is no disk number: the disk read stays") << 7 << true << "255" << 7 << "7";
        QTest::newRow("no number: the disk read stays") << 7 << true << "1x" << 7 << "7";
        // With no disk read at opening, text that is no number stores 0 and the box shows "0".
        QTest::newRow("no number on a drive that had none: 0") << 255 << true << "-" << 0 << "0";
        // A cleared drive stores 255 whatever the box holds, and the box keeps its text.
        QTest::newRow("cleared: 255 whatever the box") << 7 << false << "12" << 255 << "12";
    }
    void whatADriveStores()
    {
        QFETCH(int, before);
        QFETCH(bool, tickIt);
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(QString, shows);
        // Byte 5 is drive 1.
        val()[5] = u8(before);
        frmX88kOp* d = open();
        // Ticks first so the box is enabled when the text goes in.
        tick(d, drive("chkX88_1Op", 1), true);
        QLineEdit* e = box(1);
        // Pasting goes round the key filter that typingADiskNumber exercises, so texts such as
        // "100" or "1x" reach the box; selectAll makes the paste replace the whole text.
        QApplication::clipboard()->setText(text);
        e->selectAll();
        if (text.isEmpty())
            e->clear();
        else
            e->paste();
        // Sets the final tick state only after the text is in, so the cleared row still has its
        // pasted text.
        tick(d, drive("chkX88_1Op", 1), tickIt);
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(int(val()[5]), stored);
        QCOMPARE(e->text(), shows);
        // Shown again as stored.
        click(d, QStringLiteral("cmdOK"));
        // A fresh open reads the stored byte: the drive is ticked unless 255 was stored, and 255
        // shows as "0".
        d = open();
        QCOMPARE(check(1)->isChecked(), stored != 255);
        QCOMPARE(box(1)->text(), QString::number(stored == 255 ? 0 : stored));
    }

    // The columns come from typingColumns(); this test reads box and after after typeTheRow has
    // typed the row.
    void typingADiskNumber_data()
    {
        typingColumns();
        // The filter tests the text the key would give: "641" is past 64, so the 1 is refused;
        // "65" refuses the 5 for the same reason.
        QTest::newRow("6 4 1 leaves 64") << "txtX88_1Op(5)" << "" << false << "641" << "64";
        QTest::newRow("7 into an empty box") << "txtX88_1Op(6)" << "" << false << "7" << "7";
        QTest::newRow("65 leaves 6") << "txtX88_1Op(5)" << "" << false << "65" << "6";
        // A leading zero is kept as typed; the byte gets 64.
        QTest::newRow("0 6 4 gives 064") << "txtX88_1Op(6)" << "" << false << "064" << "064";
        // With "64" selected, 1 is tested as "641", not as a replacement of the selection, so it
        // is refused.
        QTest::newRow("selected 64, 1 is tested as 641") << "txtX88_1Op(5)" << "64" << true << "1" << "64";
        QTest::newRow("letters and signs do nothing") << "txtX88_1Op(5)" << "1" << false << "a-+. " << "1";
    }
    void typingADiskNumber()
    {
        frmX88kOp* d = open();
        // Page 1 holds the drive boxes; typing goes to visible controls.
        ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->setCurrentIndex(1);
        typeTheRow(d);
        // typeTheRow reports through QTest; a failure there ends the test before the Apply check.
        if (QTest::currentTestFailed())
            return;
        QFETCH(QString, box);
        QFETCH(QString, after);
        click(d, QStringLiteral("cmdApply"));
        // Recovers the drive from the box name: for "txtX88_1Op(5)" the text after '(' is "5)",
        // chopping gives "5", and 5 - 4 is drive 1.
        const int k = box.section(u'(', 1).chopped(1).toInt() - 4;
        // The stored byte is the number the box holds, so "064" stores 64.
        QCOMPARE(int(val()[size_t(4 + k)]), after.toInt());
        // Moves the cursor to the end without selecting, then Backspace must remove one character
        // as backspaced() expects.
        this->box(k)->end(false);
        QTest::keyClick(this->box(k), Qt::Key_Backspace);
        QCOMPARE(this->box(k)->text(), backspaced(after));
    }

    // The spin buttons are limited to 0 through 64 and drive the box text.
    void spinButtonsStepFrom0To64()
    {
        frmX88kOp* d = open();
        ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->setCurrentIndex(1);
        QCOMPARE(upDown(1)->minimum(), 0);
        QCOMPARE(upDown(1)->maximum(), 64);
        // From 63 two up steps stop at 64; from drive 2's "2" three Down keys stop at 0.
        box(1)->setText(QStringLiteral("63"));
        QTest::mouseClick(upDown(1)->upButton(), Qt::LeftButton);
        QTest::mouseClick(upDown(1)->upButton(), Qt::LeftButton);
        QCOMPARE(box(1)->text(), QStringLiteral("64"));
        pressKey(box(2), Qt::Key_Down);
        pressKey(box(2), Qt::Key_Down);
        pressKey(box(2), Qt::Key_Down);
        QCOMPARE(box(2)->text(), QStringLiteral("0"));
        // Not while the drive is cleared.
        tick(d, drive("chkX88_1Op", 2), false);
        QTest::mouseClick(upDown(2)->upButton(), Qt::LeftButton);
        QCOMPARE(box(2)->text(), QStringLiteral("0"));
    }

    // The limiter is enabled only while boost is ticked, and keeps its choice while disabled.
    void theLimiterFollowsBoostAndKeepsItsValue()
    {
        frmX88kOp* d = open();
        auto* limiter = ctl<QComboBox>(d, QStringLiteral("cbxX88_1Op(3)"));
        auto* boost = ctl<QCheckBox>(d, QStringLiteral("chkX88_1Op(2)"));
        QTest::mouseClick(boost, Qt::LeftButton, {}, QPoint(4, boost->height() / 2));
        QVERIFY(boost->isChecked());
        QVERIFY(limiter->isEnabled());
        // Enabled, the limiter has a white base.
        QCOMPARE(limiter->palette().color(QPalette::Base), QColor(255, 255, 255));
        limiter->setCurrentIndex(limiter->findText(QStringLiteral("150%")));
        QTest::mouseClick(boost, Qt::LeftButton, {}, QPoint(4, boost->height() / 2));
        QVERIFY(!limiter->isEnabled());
        click(d, QStringLiteral("cmdOK"));
        // OK stores boost as 0 and the limiter as 6, the value behind "150%", although the limiter
        // was disabled.
        QCOMPARE(int(val()[2]), 0);
        QCOMPARE(int(val()[3]), 6);
        d = open();
        limiter = ctl<QComboBox>(d, QStringLiteral("cbxX88_1Op(3)"));
        QCOMPARE(limiter->currentText(), QStringLiteral("150%"));
        QVERIFY(!limiter->isEnabled());
    }

    // Each row names one radio button, the byte of its group, and the button's index, which OK
    // stores there.
    void theOptionGroupsStoreTheirIndex_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("stored");
        QTest::newRow("する") << "optX88_111Op(1)" << 11 << 1;
        QTest::newRow("DirectInput 使用しない") << "optX88_112Op(0)" << 12 << 0;
        QTest::newRow("禁止する") << "optX88_113Op(1)" << 13 << 1;
        QTest::newRow("DirectSound 使用しない") << "optX88_114Op(0)" << 14 << 0;
        QTest::newRow("15KHz") << "optX88_121Op(1)" << 21 << 1;
        QTest::newRow("4ドライブ") << "optX88_14Op(4)" << 4 << 4;
    }
    void theOptionGroupsStoreTheirIndex()
    {
        QFETCH(QString, button);
        QFETCH(int, byte);
        QFETCH(int, stored);
        frmX88kOp* d = open();
        QByteArray expected = cfgImage();
        // The expected image differs from the one at opening only in the group's byte.
        expected[11332 + 276 + byte] = char(stored);
        clickOption(button);
        QVERIFY(ctl<QRadioButton>(d, button)->isChecked());
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(cfgImage(), expected);
    }

    void theSwitchesX88000Gets()
    {
        // Mode 1 edits CurEmuOpt88, which MakeX88kOpt reads below.
        frmX88kOp* d = open(1);
        auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
        userSet(d, QStringLiteral("cbxX88_1Op(0)"), 2);                       // V1H Mode
        userSet(d, QStringLiteral("cbxX88_1Op(1)"), 1);                       // 8 MHz
        tick(d, QStringLiteral("chkX88_1Op(2)"));                              // boost
        userSet(d, QStringLiteral("cbxX88_1Op(3)"), 5);                       // 200%
        clickOption(QStringLiteral("optX88_121Op(1)"));                       // 15KHz
        clickOption(QStringLiteral("optX88_14Op(3)"));                        // 3 drives
        tick(d, drive("chkX88_1Op", 3));
        box(3)->clear();
        // After 7, a 9 would make 79, past 64, so the filter refuses it and drive 3 stores 7,
        // giving -drive3:7.
        type(box(3), QStringLiteral("79"));                                    // 9 is dropped
        tick(d, QStringLiteral("chkX88_1Op(9)"));                              // read-only
        tabs->setCurrentIndex(4);
        userSet(d, QStringLiteral("cbxX88_1Op(15)"), 1);                      // 22050
        userSet(d, QStringLiteral("cbxX88_1Op(17)"), 1);                      // stereo
        auto* volume = ctl<QSlider>(d, QStringLiteral("sldX88_1Op(18)"));
        // End moves the slider to its maximum, giving -beepvolume:100.
        QTest::keyClick(focusOn(volume), Qt::Key_End);
        clickOption(QStringLiteral("optX88_114Op(0)"));                       // no DirectSound
        userSet(d, QStringLiteral("cbxX88_1Op(20)"), 1);                      // PC-PR201
        click(d, QStringLiteral("cmdOK"));

        // ok() must hold before the text is compared.
        const BuiltText opt = MakeX88kOpt(CurEmuOpt88);
        QVERIFY(opt.ok());
        QCOMPARE(opt.text,
                 QStringLiteral("-saveenv:off -basic:v1h -clock:8 -boost:on -boostlim:200 -drives:3 -drive1:1 "
                                "-drive2:2 -drive3:7 -readonly:on -framerate:20 -interlace:off -directinput:on "
                                "-imedisable:off -directsound:off -dsoundfreq:22050 -dsoundbit:8 -dsoundch:2 "
                                "-beepvolume:100 -beepmute:off -parallel:pr201 -crtvsync:15 -waitemu:off "
                                "-oldcompat:off"));
        // The defaults are as they were.
        QCOMPARE(MakeX88kOpt(Cfg.DefEmuOpt88).text,
                 QStringLiteral("-saveenv:off -basic:v2 -clock:4 -boost:off -drives:2 -drive1:1 -drive2:2 "
                                "-readonly:off -framerate:20 -interlace:off -directinput:on -imedisable:off "
                                "-directsound:on -dsoundfreq:44100 -dsoundbit:8 -dsoundch:1 -beepvolume:50 "
                                "-beepmute:off -parallel:null -crtvsync:24 -waitemu:off -oldcompat:off"));
    }
};

QTEST_MAIN(FrmX88kOpTest)
#include "frmx88kop_test.moc"

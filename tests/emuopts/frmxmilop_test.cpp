// frmXmilOp: the pages its controls stand on, what it shows of the factory
// record, the volume labels, the key filters and up-downs, what each number
// box stores (fallbacks and numbers that do not fit included), the values it
// cannot show, and the Xmillennium.ini that X millennium gets from it.
#include "emuopts_testing.h"

#include "emuopts/frmXmilOp.h"
#include "launch/xmilini.h"

#include <QLabel>

using namespace emuopts;

namespace {

// Gives a FieldRef to byte i of XmilVal. The tests use it to preset a value with putValue, to read
// one back with storedValue, and, through its offset, to patch one byte of the record image in
// choicesAndTheirBytes.
FieldRef val(int i) { return field(&EmuOptX1Rec::XmilVal, size_t(i)); }
// The buffer box txtXmil_2Op(0) does not store into XmilVal. It stores into element 0 of XmilInt,
// which is why a pasted 9999 fits there.
const FieldRef kBuffer = field(&EmuOptX1Rec::XmilInt, 0);
// The LPF box txtXmil_5Op(0) stores into element 0 of XmilLong. That field holds 51000 and 99999,
// values a byte cannot hold.
const FieldRef kLpf = field(&EmuOptX1Rec::XmilLong, 0);

} // namespace

// The fixture f opens each dialog. init and cleanup wrap every test, so each test starts from the
// record the fixture sets up, and theFactoryRecordOpens relies on that.
class FrmXmilOpTest : public QObject {
    Q_OBJECT

    DialogFixture<frmXmilOp> f;

    // Mode 0 is the default. With it, the tests read the result from Cfg.DefEmuOptX1.
    // theIniXMillenniumGets opens with 1 and builds its ini from CurEmuOptX1.
    frmXmilOp* open(u8 mode = 0) { return f.open(mode); }

private Q_SLOTS:
    // QVERIFY here fails the test before its body runs if the fixture cannot be set up.
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    // Each row gives a control's object name, the index of the fraOp page that must contain it,
    // and the caption expected on buttons. Non-buttons carry an empty caption that is never
    // compared.
    void theControlsStandOnTheirPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption"); // check boxes and option buttons
        // These controls sit on page 0: the sound options, the sample rate, the buffer, LPF and
        // seek-volume boxes, the volume slider and label, and the three light boxes.
        for (const auto& [name, caption] : std::vector<std::pair<const char*, const char*>>{
                 {"chkXmil_1Op(14)", "Sound High Priority"},
                 {"chkXmil_1Op(15)", "Force DirectSound3"},
                 {"chkXmil_1Op(16)", "Use PuchiNoise Gen"},
                 {"chkXmil_1Op(25)", "Use ROEMO"},
                 {"chkXmil_1Op(27)", "Use YMF288 SSG"},
                 {"optXmil_110Op(1)", "Enhanced"},
                 {"optXmil_111Op(1)", "400line"},
                 {"optXmil_111Op(2)", "Custom"},
                 {"cbxXmil_1Op(13)", ""},
                 {"txtXmil_2Op(0)", ""},
                 {"txtXmil_1Op(18)", ""},
                 {"txtXmil_5Op(0)", ""},
                 {"sldXmil_1Op(28)", ""},
                 {"lblXmil_1Op(29)", ""},
                 {"txtXmil_1Op(7)", ""},
                 {"txtXmil_1Op(8)", ""},
                 {"txtXmil_1Op(9)", ""}})
            QTest::newRow(name) << name << 0 << caption;
        // These controls sit on page 1: display, input and drive options, and the CPU, IPL-ROM,
        // frame-rate, clock and resolution lists.
        for (const auto& [name, caption] : std::vector<std::pair<const char*, const char*>>{
                 {"chkXmil_1Op(4)", "Skip Line"},
                 {"chkXmil_1Op(5)", "No Wait"},
                 {"chkXmil_1Op(26)", "Information Bar"},
                 {"chkXmil_1Op(22)", "MOUSE"},
                 {"chkXmil_1Op(19)", "Joystick"},
                 {"chkXmil_1Op(21)", "Joy Reverse"},
                 {"chkXmil_1Op(20)", "Joy Rapid"},
                 {"chkXmil_1Op(12)", "FM Board"},
                 {"chkXmil_1Op(17)", "SeekSound"},
                 {"cbxXmil_1Op(2)", ""},
                 {"cbxXmil_1Op(3)", ""},
                 {"cbxXmil_1Op(6)", ""},
                 {"cbxXmil_3Op(0)", ""},
                 {"cbxXmil_3Op(1)", ""},
                 {"cbxXmil_4Op(0)", ""},
                 {"cbxXmil_4Op(2)", ""}})
            QTest::newRow(name) << name << 1 << caption;
    }
    void theControlsStandOnTheirPages()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QString, caption);
        frmXmilOp* d = open();
        QWidget* w = ctl<QWidget>(d, name);
        // isAncestorOf also accepts controls nested inside frames on the page, not only its direct
        // children.
        QVERIFY(ctl<QWidget>(d, QStringLiteral("fraOp(%1)").arg(page))->isAncestorOf(w));
        // No control depends on another.
        QVERIFY(inUse(d, name));
        // Only check boxes and option buttons have their caption compared. Combo boxes, line
        // edits, sliders and labels pass an empty caption that goes unused.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            QCOMPARE(b->text(), caption);
    }

    void theLists()
    {
        frmXmilOp* d = open();
        auto* rates = ctl<QComboBox>(d, QStringLiteral("cbxXmil_1Op(13)"));
        // The 12 rates run from code 11 (96000) at index 0 down to code 0 (11025) at index 11. The
        // list index is therefore the reverse of the stored code, as choicesAndTheirBytes
        // confirms.
        QCOMPARE(rates->count(), 12);
        QCOMPARE(rates->itemText(0), QStringLiteral("11 - 96000"));
        // Single-digit codes are followed by two spaces, so "9  - 62500" lines up with "11 -
        // 96000".
        QCOMPARE(rates->itemText(2), QStringLiteral("9  - 62500"));
        QCOMPARE(rates->itemText(11), QStringLiteral("0  - 11025"));
        QCOMPARE(ctl<QComboBox>(d, QStringLiteral("cbxXmil_1Op(3)"))->itemText(5), QStringLiteral("12 - 12 MHz"));
        QCOMPARE(ctl<QComboBox>(d, QStringLiteral("cbxXmil_1Op(6)"))->itemText(0), QStringLiteral("0 - Raster"));
        QCOMPARE(ctl<QComboBox>(d, QStringLiteral("cbxXmil_1Op(2)"))->itemText(2), QStringLiteral("3 - turboZ"));
        QCOMPARE(ctl<QComboBox>(d, QStringLiteral("cbxXmil_4Op(0)"))->itemText(0), QStringLiteral("0 - HIGH RESO"));
        QCOMPARE(ctl<QComboBox>(d, QStringLiteral("cbxXmil_4Op(2)"))->itemText(1), QStringLiteral("1 - 2HD"));
        // The length limits match the largest values the key filters accept: 3 digits for light
        // (255) and seek volume (100), 4 for the buffer (1000), and 5 for the LPF (48000).
        for (const char* box : {"txtXmil_1Op(7)", "txtXmil_1Op(18)"})
            QCOMPARE(ctl<QLineEdit>(d, QLatin1String(box))->maxLength(), 3);
        QCOMPARE(ctl<QLineEdit>(d, QStringLiteral("txtXmil_2Op(0)"))->maxLength(), 4);
        QCOMPARE(ctl<QLineEdit>(d, QStringLiteral("txtXmil_5Op(0)"))->maxLength(), 5);
    }

    void theFactoryRecordOpens()
    {
        frmXmilOp* d = open();
        // The tab bar opens on page 0, whichever page was shown last.
        QCOMPARE(ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->currentIndex(), 0);
        QCOMPARE(shownText(d, QStringLiteral("cbxXmil_1Op(13)")), QStringLiteral("2  - 22050"));
        QCOMPARE(shownText(d, QStringLiteral("txtXmil_2Op(0)")), QStringLiteral("1000"));
        QCOMPARE(shownText(d, QStringLiteral("txtXmil_1Op(18)")), QStringLiteral("80"));
        QCOMPARE(shownText(d, QStringLiteral("txtXmil_5Op(0)")), QStringLiteral("0"));
        // The label reads "0" for slider position 30, not position 0. theVolumeLabels shows that
        // position 0 reads "Mute".
        QCOMPARE(shownText(d, QStringLiteral("lblXmil_1Op(28)")), QStringLiteral("0"));
        QCOMPARE(shownText(d, QStringLiteral("lblXmil_1Op(29)")), QStringLiteral("0"));
        for (int i : {7, 8, 9})
            QCOMPARE(shownText(d, QStringLiteral("txtXmil_1Op(%1)").arg(i)), QStringLiteral("0"));
        // For an option-button group, shown gives the index of the checked button. Both groups
        // start on their first button.
        QCOMPARE(shown(d, QStringLiteral("optXmil_110Op")), QVariant(0));
        QCOMPARE(shown(d, QStringLiteral("optXmil_111Op")), QVariant(0));
        QCOMPARE(shownText(d, QStringLiteral("cbxXmil_1Op(2)")), QStringLiteral("2 - turbo"));
        QCOMPARE(shownText(d, QStringLiteral("cbxXmil_1Op(3)")), QStringLiteral("4 - 4 MHz"));
        QCOMPARE(shownText(d, QStringLiteral("cbxXmil_1Op(6)")), QStringLiteral("1 - 60 FPS"));
        QCOMPARE(shownText(d, QStringLiteral("cbxXmil_4Op(2)")), QStringLiteral("0 - 2D"));
        QCOMPARE(shownText(d, QStringLiteral("cbxXmil_4Op(0)")), QStringLiteral("1 - Standard"));
        QCOMPARE(shownText(d, QStringLiteral("cbxXmil_3Op(0)")), QStringLiteral("0 - OFF"));
        QCOMPARE(shownText(d, QStringLiteral("cbxXmil_3Op(1)")), QStringLiteral("0 - OFF"));
        // Every checked check box is collected by name and then sorted, so the order of
        // findChildren does not matter. Exactly these three may be checked.
        QStringList checked;
        for (QCheckBox* c : d->findChildren<QCheckBox*>())
            if (c->isChecked())
                checked << c->objectName();
        checked.sort();
        // The sort is by string, so "(4)" comes after "(16)": at the first differing character,
        // '4' sorts after '1'.
        QCOMPARE(checked, (QStringList{"chkXmil_1Op(14)", "chkXmil_1Op(16)", "chkXmil_1Op(4)"}));
    }

    void theVolumeLabels_data()
    {
        // The label reads position minus 30, except that 0 reads Mute. For example, 1 gives -29,
        // 10 gives -20 and 50 gives 20.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("label");
        QTest::newRow("0 is Mute") << 0 << "Mute";
        QTest::newRow("1") << 1 << "-29";
        QTest::newRow("10") << 10 << "-20";
        QTest::newRow("30 is 0") << 30 << "0";
        QTest::newRow("50") << 50 << "20";
    }
    void theVolumeLabels()
    {
        QFETCH(int, position);
        QFETCH(QString, label);
        frmXmilOp* d = open();
        // Both volume sliders share the range 0..50 and a page step of 5. A setValue from code
        // updates the label just as a drag would.
        for (int i : {28, 29}) {
            auto* s = ctl<QSlider>(d, QStringLiteral("sldXmil_1Op(%1)").arg(i));
            QCOMPARE(s->minimum(), 0);
            QCOMPARE(s->maximum(), 50);
            QCOMPARE(s->pageStep(), 5);
            s->setValue(position);
            QCOMPARE(shownText(d, QStringLiteral("lblXmil_1Op(%1)").arg(i)), label);
        }
        // OK stores the slider position itself (0..50), not the signed label value, in XmilVal 28
        // and 29.
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(storedValue(val(28)), position);
        QCOMPARE(storedValue(val(29)), position);
        // And shown so again.
        d = open();
        // Reopening reads the stored position back and shows the same label, so the conversion
        // runs the same way in both directions.
        QCOMPARE(shownText(d, QStringLiteral("lblXmil_1Op(28)")), label);
    }

    void typing_data()
    {
        // Each row gives the box, its starting text, whether that text is selected, the keys typed
        // one by one, and the text left afterwards.
        typingColumns();
        // For "256", the 2 and the 5 are accepted. Appending 6 would make 256, above the 255 cap,
        // so the 6 is dropped and "25" remains.
        QTest::newRow("light 256 is refused") << "txtXmil_1Op(7)" << "" << false << "256" << "25";
        QTest::newRow("light 255") << "txtXmil_1Op(9)" << "" << false << "255" << "255";
        QTest::newRow("seek volume 101 is refused") << "txtXmil_1Op(18)" << "" << false << "101" << "10";
        // The buffer is capped at 1000, so the final 1 of 1001 is refused. A value below 100 is
        // not refused, because the filter only checks the upper cap.
        QTest::newRow("buffer 1001 is refused") << "txtXmil_2Op(0)" << "" << false << "1001" << "100";
        QTest::newRow("buffer below 100") << "txtXmil_2Op(0)" << "" << false << "50" << "50";
        QTest::newRow("LPF 50000 is refused") << "txtXmil_5Op(0)" << "" << false << "50000" << "5000";
        QTest::newRow("LPF 48000") << "txtXmil_5Op(0)" << "" << false << "48000" << "48000";
        // With a selection, the filter still tests the digit as if it were appended to the whole
        // text. 4800 plus "1" gives 48001, over the cap, so the selection survives. 1000 plus "1"
        // gives 10001, which fits, so the 1 replaces the selection.
        QTest::newRow("LPF 4800 selected, 1 is tested as 48001") << "txtXmil_5Op(0)" << "4800" << true << "1"
                                                                 << "4800";
        QTest::newRow("LPF 1000 selected, 1 replaces it (10001)") << "txtXmil_5Op(0)" << "1000" << true << "1"
                                                                  << "1";
        // The filter drops letters, the minus sign and the dot alike, so the text stays "1".
        QTest::newRow("letters do nothing") << "txtXmil_1Op(8)" << "1" << false << "a-." << "1";
    }
    void typing() { typeTheRow(open()); }

    void theUpDowns_data()
    {
        // Each row gives the up-down, its box, the starting text, the number of steps (negative
        // steps go down), and the text expected afterwards.
        upDownColumns();
        // 254 stepped up 3 times stops at 255; 99 stepped up stops at 100. Stepping never passes
        // the box's cap.
        QTest::newRow("light to 255") << "udnXmil_1Op(8)" << "txtXmil_1Op(8)" << "254" << 3 << "255";
        QTest::newRow("seek volume to 100") << "udnXmil_1Op(18)" << "txtXmil_1Op(18)" << "99" << 3 << "100";
        // 101 stepped down 3 times stops at 100, which is the buffer's floor for the up-down.
        QTest::newRow("buffer down to 100") << "udnXmil_2Op(0)" << "txtXmil_2Op(0)" << "101" << -3 << "100";
        // From 50, below the floor, one step up gives 101. The value is raised to 100 first and
        // then stepped.
        QTest::newRow("buffer up from 50 starts at 100") << "udnXmil_2Op(0)" << "txtXmil_2Op(0)" << "50" << 1
                                                         << "101";
        // The LPF steps by 100: 0 plus 2 steps gives 200. 47950 plus 1 step gives 48000, capped
        // rather than 48050.
        QTest::newRow("LPF by 100") << "udnXmil_5Op(0)" << "txtXmil_5Op(0)" << "0" << 2 << "200";
        QTest::newRow("LPF to 48000") << "udnXmil_5Op(0)" << "txtXmil_5Op(0)" << "47950" << 1 << "48000";
    }
    void theUpDowns() { stepTheRow(open()); }

    void whatTheBoxesStore_data()
    {
        // Each row gives the box, the field it stores into, the pasted text, and the value
        // expected after Apply. The field is preset to 17, so an expected 17 means the old value
        // was kept.
        QTest::addColumn<QString>("box");
        QTest::addColumn<FieldRef>("where");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("stored");
        // An empty box stores a fallback: 0 for light, 80 for seek volume, 100 for the buffer, 0
        // for the LPF.
        QTest::newRow("empty light: 0") << "txtXmil_1Op(7)" << val(7) << "" << qint64(0);
        QTest::newRow("empty seek volume: 80") << "txtXmil_1Op(18)" << val(18) << "" << qint64(80);
        QTest::newRow("empty buffer: 100") << "txtXmil_2Op(0)" << kBuffer << "" << qint64(100);
        QTest::newRow("empty LPF: 0") << "txtXmil_5Op(0)" << kLpf << "" << qint64(0);
        // A buffer of 50 or 0 is stored as it stands, even though the up-down would not go below
        // 100.
        QTest::newRow("buffer 50") << "txtXmil_2Op(0)" << kBuffer << "50" << qint64(50);
        QTest::newRow("buffer 0") << "txtXmil_2Op(0)" << kBuffer << "0" << qint64(0);
        QTest::newRow("LPF 123 (no multiple of 100)") << "txtXmil_5Op(0)" << kLpf << "123" << qint64(123);
        // 200 is above the seek cap of 100 but still fits a byte, so it is stored. Light values of
        // 300 and 925 exceed 255, so the preset 17 stays.
        QTest::newRow("pasted seek volume 200 fits its byte") << "txtXmil_1Op(18)" << val(18) << "200" << qint64(200);
        QTest::newRow("pasted light 300 keeps the value") << "txtXmil_1Op(8)" << val(8) << "300" << qint64(17);
        QTest::newRow("pasted light 925 keeps the value") << "txtXmil_1Op(9)" << val(9) << "925" << qint64(17);
        QTest::newRow("pasted buffer 9999 fits") << "txtXmil_2Op(0)" << kBuffer << "9999" << qint64(9999);
        QTest::newRow("pasted LPF 99999 fits") << "txtXmil_5Op(0)" << kLpf << "99999" << qint64(99999);
        // Text that is not a whole non-negative number leaves the preset 17, just like an
        // oversized light value does.
        QTest::newRow("pasted text keeps the value") << "txtXmil_5Op(0)" << kLpf << "4k" << qint64(17);
        QTest::newRow("pasted -1 keeps the value") << "txtXmil_2Op(0)" << kBuffer << "-1" << qint64(17);
    }
    void whatTheBoxesStore()
    {
        QFETCH(QString, box);
        QFETCH(FieldRef, where);
        QFETCH(QString, text);
        QFETCH(qint64, stored);
        // The value is preset before opening, so the dialog loads 17 into the box.
        putValue(where, 17);
        frmXmilOp* d = open();
        auto* e = ctl<QLineEdit>(d, box);
        // Pasting puts the whole text in at once, so the per-key cap seen in the typing rows does
        // not apply.
        pasteInto(e, text);
        // Apply stores without closing the dialog, so the box can still be read afterwards.
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(storedValue(where), stored);
        // After Apply the box is refilled from the record. A refused text therefore reads back as
        // 17, and an empty seek volume as 80.
        QCOMPARE(e->text(), QString::number(stored));
    }

    void aValueTypedBeforeTheEndIsStoredWhenItFits()
    {
        // The filter tests the digit appended at the end; typed in front it
        // may make a number above the cap.
        frmXmilOp* d = open();
        auto* light = ctl<QLineEdit>(d, QStringLiteral("txtXmil_1Op(7)"));
        auto* lpf = ctl<QLineEdit>(d, QStringLiteral("txtXmil_5Op(0)"));
        light->setText(QStringLiteral("25"));
        lpf->setText(QStringLiteral("1000"));
        for (QLineEdit* e : {light, lpf}) {
            focusOn(e);
            // This moves the cursor to the start without selecting, so the 5 is inserted in front
            // of the existing text.
            e->home(false);
            QTest::keyClick(e, Qt::Key_5); // tested as 255 and 10005
        }
        QCOMPARE(light->text(), QStringLiteral("525"));
        QCOMPARE(lpf->text(), QStringLiteral("51000"));
        click(d, QStringLiteral("cmdOK"));
        // 525 does not fit its byte: the loaded 0 stays; 51000 fits its field.
        QCOMPARE(storedValue(val(7)), 0);
        QCOMPARE(storedValue(kLpf), 51000);
    }

    // Each row gives a control, the choice made as a user would, the byte it stores into, and the
    // value expected in that byte.
    void choicesAndTheirBytes_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("choice");
        QTest::addColumn<FieldRef>("where");
        QTest::addColumn<int>("stored");
        QTest::newRow("Custom") << "optXmil_111Op" << QVariant(2) << val(11) << 2;
        QTest::newRow("400line") << "optXmil_111Op" << QVariant(1) << val(11) << 1;
        QTest::newRow("Enhanced") << "optXmil_110Op" << QVariant(1) << val(10) << 1;
        // The rate list index reverses the code: index 0 stores 11 and index 11 stores 0. The CPU
        // index 5 stores 12 and the IPL-ROM index 2 stores 3, so the stored codes are not the list
        // indexes.
        QTest::newRow("96000") << "cbxXmil_1Op(13)" << QVariant(0) << val(13) << 11;
        QTest::newRow("11025") << "cbxXmil_1Op(13)" << QVariant(11) << val(13) << 0;
        QTest::newRow("12 MHz") << "cbxXmil_1Op(3)" << QVariant(5) << val(3) << 12;
        QTest::newRow("turboZ") << "cbxXmil_1Op(2)" << QVariant(2) << val(2) << 3;
        QTest::newRow("Raster") << "cbxXmil_1Op(6)" << QVariant(0) << val(6) << 0;
        QTest::newRow("Clock Disp ON") << "cbxXmil_3Op(0)" << QVariant(1) << field(&EmuOptX1Rec::XmilCbx3, 0) << 1;
        QTest::newRow("Flame Disp ON") << "cbxXmil_3Op(1)" << QVariant(1) << field(&EmuOptX1Rec::XmilCbx3, 1) << 1;
        QTest::newRow("HIGH RESO") << "cbxXmil_4Op(0)" << QVariant(0) << field(&EmuOptX1Rec::XmilCbx4, 0) << 0;
        QTest::newRow("2HD") << "cbxXmil_4Op(2)" << QVariant(1) << field(&EmuOptX1Rec::XmilCbx4, 2) << 1;
        QTest::newRow("Use YMF288 SSG") << "chkXmil_1Op(27)" << QVariant(true) << val(27) << 1;
        QTest::newRow("Skip Line off") << "chkXmil_1Op(4)" << QVariant(false) << val(4) << 0;
    }
    void choicesAndTheirBytes()
    {
        QFETCH(QString, control);
        QFETCH(QVariant, choice);
        QFETCH(FieldRef, where);
        QFETCH(int, stored);
        frmXmilOp* d = open();
        userSet(d, control, choice);
        // The expected image is the whole record with only the target byte replaced. Comparing all
        // the bytes catches OK writing to any other field.
        QByteArray expected = RecordToBytes(Cfg.DefEmuOptX1);
        expected[where.offset] = char(stored);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(RecordToBytes(Cfg.DefEmuOptX1), expected);
    }

    // The custom light box and its up-down stay enabled for every text effect, including those
    // other than Custom.
    void theCustomLightIsEditableWhateverTheEffect()
    {
        frmXmilOp* d = open();
        for (int effect : {0, 1, 2}) {
            userSet(d, QStringLiteral("optXmil_111Op"), effect);
            QVERIFY(inUse(d, QStringLiteral("txtXmil_1Op(9)")));
            QVERIFY(inUse(d, QStringLiteral("udnXmil_1Op(9)")));
        }
    }

    void valuesTheDialogCannotShowAreKept_data()
    {
        // Each row presets a value the control cannot show, gives what the control then shows (-1
        // for no selection), a choice the user then makes, and what that choice stores.
        QTest::addColumn<FieldRef>("where");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("shows");
        QTest::addColumn<QVariant>("picked");
        QTest::addColumn<int>("pickedStores");
        // IPL-ROM 0 is not in the list, so nothing is selected. Picking index 0 stores 1, because
        // the list starts at code 1.
        QTest::newRow("IPL-ROM 0") << val(2) << 0 << "cbxXmil_1Op(2)" << QVariant(-1) << QVariant(0) << 1;
        // 7 MHz is not listed. Picking index 3 stores 8.
        QTest::newRow("CPU 7 MHz") << val(3) << 7 << "cbxXmil_1Op(3)" << QVariant(-1) << QVariant(3) << 8;
        // Code 12 lies beyond the top code of 11. Picking index 9 stores 11 - 9 = 2.
        QTest::newRow("sample rate 12") << val(13) << 12 << "cbxXmil_1Op(13)" << QVariant(-1) << QVariant(9) << 2;
        QTest::newRow("clock display 2") << field(&EmuOptX1Rec::XmilCbx3, 0) << 2 << "cbxXmil_3Op(0)" << QVariant(-1)
                                         << QVariant(1) << 1;
        QTest::newRow("text type 3") << val(10) << 3 << "optXmil_110Op" << QVariant(-1) << QVariant(1) << 1;
        QTest::newRow("text effect 9") << val(11) << 9 << "optXmil_111Op" << QVariant(-1) << QVariant(0) << 0;
        // A byte of 7 shows as unchecked, and ticking the box stores 1.
        QTest::newRow("check box byte 7") << val(5) << 7 << "chkXmil_1Op(5)" << QVariant(false) << QVariant(true) << 1;
        // The slider shows 60 clamped to its maximum of 50. Moving it to 40 stores 40.
        QTest::newRow("volume 60 at the right end") << val(28) << 60 << "sldXmil_1Op(28)" << QVariant(50)
                                                    << QVariant(40) << 40;
    }
    void valuesTheDialogCannotShowAreKept()
    {
        QFETCH(FieldRef, where);
        QFETCH(int, value);
        QFETCH(QString, control);
        QFETCH(QVariant, shows);
        QFETCH(QVariant, picked);
        QFETCH(int, pickedStores);
        // The preset value is passed a second time as the value that must stay stored while the
        // control is left untouched.
        checkStoredValue(f, where, value, control, shows, value, picked, pickedStores);
    }

    void theIniXMillenniumGets_data()
    {
        // Only the CPU line depends on the build: 0 gives cpu_8MHz=true and 1 gives cpu_8MHz=8.
        QTest::addColumn<int>("tuneBuild");
        QTest::addColumn<QString>("cpuLine");
        QTest::newRow("standard build") << 0 << "cpu_8MHz=true";
        QTest::newRow("T-Tune build") << 1 << "cpu_8MHz=8";
    }
    void theIniXMillenniumGets()
    {
        QFETCH(int, tuneBuild);
        QFETCH(QString, cpuLine);
        // Mode 1 makes OK store into CurEmuOptX1, which is the record the ini is built from below.
        frmXmilOp* d = open(1);
        auto* cpu = ctl<QComboBox>(d, QStringLiteral("cbxXmil_1Op(3)"));
        // The entries are chosen by their text, so the test does not depend on list order. The
        // rate list runs backwards.
        cpu->setCurrentIndex(cpu->findText(QStringLiteral("8 - 8 MHz")));
        auto* rate = ctl<QComboBox>(d, QStringLiteral("cbxXmil_1Op(13)"));
        rate->setCurrentIndex(rate->findText(QStringLiteral("6  - 44100")));
        auto* lpf = ctl<QLineEdit>(d, QStringLiteral("txtXmil_5Op(0)"));
        // Selecting all first lets the typed text replace "0". Typed key by key, 3000 and 200 stay
        // within the filter caps.
        lpf->selectAll();
        type(lpf, QStringLiteral("3000"));
        auto* light = ctl<QLineEdit>(d, QStringLiteral("txtXmil_1Op(8)"));
        light->selectAll();
        // 200 in decimal is C8 in hex, which gives the BlkLIGHT=C8 line.
        type(light, QStringLiteral("200"));
        // The box is unchecked on the factory record, so this click turns it on, and the ini then
        // reads OPM_ONLY=false.
        ctl<QCheckBox>(d, QStringLiteral("chkXmil_1Op(27)"))->click();
        // Slider 29 at position 0 (Mute) gives PSG_Mvol=-30. Slider 28 keeps position 30, which
        // gives OPM_Mvol=0.
        ctl<QSlider>(d, QStringLiteral("sldXmil_1Op(29)"))->setValue(0);
        // Turning on both the clock and the frame display yields the single line DspClock=3.
        ctl<QComboBox>(d, QStringLiteral("cbxXmil_3Op(0)"))->setCurrentIndex(1);
        ctl<QComboBox>(d, QStringLiteral("cbxXmil_3Op(1)"))->setCurrentIndex(1);
        ctl<QComboBox>(d, QStringLiteral("cbxXmil_4Op(2)"))->setCurrentIndex(1);
        click(d, QStringLiteral("cmdOK"));

        // The second argument carries the build flag and a path. Only the build flag changes a
        // line checked here.
        const BuiltText ini = MakeXmilIni(CurEmuOptX1, {u8(tuneBuild), QStringLiteral("D:\\SHOT\\X1")});
        QVERIFY(ini.ok());
        // CRLF is required on both sides, so a whole line must match and a longer value with the
        // same start fails. Latencys=1000 and Seek_Vol=80 come from the untouched factory buffer
        // and seek volume.
        for (const QString& line : {cpuLine, QStringLiteral("SampleHz=44100"), QStringLiteral("OPMLPFFr=3000"),
                                    QStringLiteral("BlkLIGHT=C8"), QStringLiteral("OPM_ONLY=false"),
                                    QStringLiteral("PSG_Mvol=-30"), QStringLiteral("OPM_Mvol=0"),
                                    QStringLiteral("DspClock=3"), QStringLiteral("Resolute=05"),
                                    QStringLiteral("Latencys=1000"), QStringLiteral("Seek_Vol=80")})
            QVERIFY2(ini.text.contains(QStringLiteral("\r\n") + line + QStringLiteral("\r\n")), qPrintable(line));
        // The defaults are untouched.
        QVERIFY(MakeXmilIni(Cfg.DefEmuOptX1, {0, QString()}).text.contains(QStringLiteral("\r\nSampleHz=22050\r\n")));
    }
};

QTEST_MAIN(FrmXmilOpTest)
#include "frmxmilop_test.moc"

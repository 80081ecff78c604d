// frmWinX1Op: the pages its controls stand on, what it shows of the factory
// record, the sliders with their labels and keys, what each option button
// and list stores, the values it cannot show, and the WinX1 INI that WinX1
// gets from it.
#include "emuopts_testing.h"

#include "emuopts/frmWinX1Op.h"
#include "launch/winx1ini.h"

#include <QGroupBox>
#include <QLabel>

using namespace emuopts;

namespace {

// Addresses byte i of the record's WinX1Val array, so a test can work out where one option sits in
// the raw bytes of a record.
FieldRef val(int i) { return field(&EmuOptX1Rec::WinX1Val, size_t(i)); }

// A mouse click on an option button's circle, where a user clicks.
void clickOption(const QWidget* d, const QString& name)
{
    // Clicks at x = 6, halfway down, so the press falls on the round indicator at the button's
    // left edge rather than on its caption; the check below fails with the control's name when the
    // click did not select it.
    auto* b = ctl<QRadioButton>(d, name);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    QVERIFY2(b->isChecked(), qPrintable(name));
}

// Reads the number label that stands beside slider i, for example lblWinX1_1Op(4) beside the
// buffer slider sldWinX1_1Op(4).
QString label(const QWidget* d, int i) { return ctl<QLabel>(d, QStringLiteral("lblWinX1_1Op(%1)").arg(i))->text(); }

} // namespace

class FrmWinX1OpTest : public QObject {
    Q_OBJECT

    DialogFixture<frmWinX1Op> f;

    // Opens the dialog through the fixture; the tests pass modes 0 and 1, and each mode's record
    // is read with RecordForMode(Family::X1, mode).
    frmWinX1Op* open(u8 mode = 0) { return f.open(mode); }

private Q_SLOTS:
    // Each test function starts from a fresh fixture and ends by tearing it down, so records
    // changed by one test are not seen by the next.
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    void theControlsStandOnTheirPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("frame");
        QTest::newRow("12") << "optWinX1_17Op(12)" << 0 << "1/12 (5Hz)" << "表示フレーム数";
        QTest::newRow("ON") << "optWinX1_16Op(1)" << 0 << "ON" << "ラインスキップ";
        QTest::newRow("lamp") << "chkWinX1_1Op(8)" << 0 << "FDDアクセスランプを表示する" << "";
        QTest::newRow("44kHz") << "optWinX1_13Op(4)" << 1 << "44kHz" << "サンプルレート";
        QTest::newRow("no sound") << "optWinX1_13Op(0)" << 1 << "サウンド無し" << "サンプルレート";
        QTest::newRow("OPM volume") << "sldWinX1_1Op(1)" << 1 << "" << "OPM音量";
        QTest::newRow("PSG volume") << "sldWinX1_1Op(2)" << 1 << "" << "PSG音量";
        QTest::newRow("buffer") << "sldWinX1_1Op(4)" << 1 << "" << "バッファサイズ";
        QTest::newRow("OPM") << "chkWinX1_1Op(0)" << 1 << "FM音源 （OPM） を使用する" << "";
        QTest::newRow("DirectSound") << "chkWinX1_1Op(5)" << 1 << "起動時のDirectSound初期化失敗を警告する" << "";
        QTest::newRow("ROMEO") << "chkWinX1_1Op(19)" << 1 << "ろみお" << "";
        QTest::newRow("X1turbo") << "optWinX1_110Op(2)" << 2 << "X1turbo" << "IPL-ROM";
        QTest::newRow("ハイレゾ") << "optWinX1_19Op(0)" << 2 << "ハイレゾ" << "画面モード";
        QTest::newRow("joystick 1 button 1") << "cbxWinX1_1Op(11)" << 3 << "" << "JoyStick1";
        QTest::newRow("joystick 2 button 4") << "cbxWinX1_1Op(18)" << 3 << "" << "JoyStick2";
    }
    void theControlsStandOnTheirPages()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QString, caption);
        QFETCH(QString, frame);
        frmWinX1Op* d = open();
        QWidget* w = ctl<QWidget>(d, name);
        // Each tab page is a frame named fraOp(page), so a control stands on page 2 only if
        // fraOp(2) is one of its ancestors.
        QVERIFY(ctl<QWidget>(d, QStringLiteral("fraOp(%1)").arg(page))->isAncestorOf(w));
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            QCOMPARE(b->text(), caption);
        if (!frame.isEmpty()) {
            // The frame caption must belong to the control's direct parent, so moving a control
            // out of its group box fails here even if it stays on the right page.
            auto* box = qobject_cast<QGroupBox*>(w->parentWidget());
            QVERIFY(box);
            QCOMPARE(box->title(), frame);
        }
    }

    void theNotesAndTheJoystickLayout()
    {
        frmWinX1Op* d = open();
        // The note that settings take effect when WinX1 starts has to appear on both page 0 and
        // page 2, anywhere among each frame's labels.
        for (int page : {0, 2}) {
            bool found = false;
            for (QLabel* l : ctl<QWidget>(d, QStringLiteral("fraOp(%1)").arg(page))->findChildren<QLabel*>())
                found = found || l->text() == QStringLiteral("設定は、WinX1起動時に有効になります。");
            QVERIFY(found);
        }
        auto* list = ctl<QComboBox>(d, QStringLiteral("cbxWinX1_1Op(11)"));
        // Each button list offers the sixteen button numbers 0 to 15, and the number is the first
        // part of each item's text.
        QCOMPARE(list->count(), 16);
        QCOMPARE(list->itemText(0), QStringLiteral("0 - ボタン 0"));
        QCOMPARE(list->itemText(15), QStringLiteral("15 - ボタン 15"));
        // Btn1 upper left, Btn3 upper right, Btn2 lower left, Btn4 lower right.
        d->resize(d->sizeHint());
        ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->setCurrentIndex(3);
        QApplication::processEvents();
        const auto at = [d](int i) { return ctl<QWidget>(d, QStringLiteral("cbxWinX1_1Op(%1)").arg(i))->geometry(); };
        // Lists 11 and 13 share a row, 12 sits under 11, and 14 sits under 13; together these
        // place the four buttons of joystick 1 in a two-by-two square.
        QCOMPARE(at(11).top(), at(13).top());
        QVERIFY(at(11).left() < at(13).left());
        QCOMPARE(at(11).left(), at(12).left());
        QVERIFY(at(12).top() > at(11).top());
        QCOMPARE(at(14).top(), at(12).top());
        QCOMPARE(at(14).left(), at(13).left());
    }

    void theLabelsShowTheDesignValuesBeforeLoading()
    {
        // A dialog built directly, not through the fixture, has loaded no record, so these numbers
        // come from the form's design alone and match the factory volumes and buffer size.
        frmWinX1Op d;
        QCOMPARE(label(&d, 1), QStringLiteral("12"));
        QCOMPARE(label(&d, 2), QStringLiteral("10"));
        QCOMPARE(label(&d, 4), QStringLiteral("50"));
    }

    void theFactoryRecordOpens()
    {
        frmWinX1Op* d = open();
        for (int i : {0, 5, 8, 19})
            QVERIFY(ticked(d, QStringLiteral("chkWinX1_1Op(%1)").arg(i)));
        // The factory record puts 12 in element 1 and 50 in element 4, and the labels must match
        // the sliders once the record is loaded.
        QCOMPARE(shown(d, QStringLiteral("sldWinX1_1Op(1)")), QVariant(12));
        QCOMPARE(label(d, 1), QStringLiteral("12"));
        QCOMPARE(shown(d, QStringLiteral("sldWinX1_1Op(2)")), QVariant(10));
        QCOMPARE(shown(d, QStringLiteral("sldWinX1_1Op(4)")), QVariant(50));
        QCOMPARE(label(d, 4), QStringLiteral("50"));
        QCOMPARE(shown(d, QStringLiteral("optWinX1_13Op")), QVariant(2));
        QCOMPARE(shown(d, QStringLiteral("optWinX1_16Op")), QVariant(1));
        QCOMPARE(shown(d, QStringLiteral("optWinX1_17Op")), QVariant(1));
        QCOMPARE(shown(d, QStringLiteral("optWinX1_19Op")), QVariant(0));
        QCOMPARE(shown(d, QStringLiteral("optWinX1_110Op")), QVariant(1));
        // The configuration's factory buttons: 0, 1, 2, 3 for both joysticks.
        for (int i = 11; i <= 18; ++i)
            QCOMPARE(shown(d, QStringLiteral("cbxWinX1_1Op(%1)").arg(i)), QVariant((i - 11) % 4));
    }

    void whatAChoiceStores_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("choice");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("stored");
        QTest::newRow("44kHz stores 4") << "optWinX1_13Op" << QVariant(4) << 3 << 4;
        QTest::newRow("no sound") << "optWinX1_13Op" << QVariant(0) << 3 << 0;
        QTest::newRow("11kHz") << "optWinX1_13Op" << QVariant(1) << 3 << 1;
        QTest::newRow("1/12 stores 12") << "optWinX1_17Op" << QVariant(12) << 7 << 12;
        QTest::newRow("1/6") << "optWinX1_17Op" << QVariant(6) << 7 << 6;
        QTest::newRow("line skip OFF") << "optWinX1_16Op" << QVariant(0) << 6 << 0;
        QTest::newRow("ノーマル") << "optWinX1_19Op" << QVariant(1) << 9 << 1;
        QTest::newRow("X1turbo") << "optWinX1_110Op" << QVariant(2) << 10 << 2;
        QTest::newRow("button 10") << "cbxWinX1_1Op(12)" << QVariant(10) << 12 << 10;
        QTest::newRow("button 15") << "cbxWinX1_1Op(18)" << QVariant(15) << 18 << 15;
        QTest::newRow("OPM volume at its right end") << "sldWinX1_1Op(1)" << QVariant(16) << 1 << 16;
        QTest::newRow("ROMEO off") << "chkWinX1_1Op(19)" << QVariant(false) << 19 << 0;
    }
    void whatAChoiceStores()
    {
        QFETCH(QString, control);
        QFETCH(QVariant, choice);
        QFETCH(int, element);
        QFETCH(int, stored);
        frmWinX1Op* d = open();
        // Sets the control through userSet and builds the expected record by hand: the factory
        // bytes with only the option's own byte replaced. Any other byte that OK rewrites makes
        // the comparison fail.
        userSet(d, control, choice);
        QByteArray expected = RecordToBytes(Cfg.DefEmuOptX1);
        expected[val(element).offset] = char(stored);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(RecordToBytes(Cfg.DefEmuOptX1), expected);
    }

    void theSlidersAndTheirKeys_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("position");
        // Every row starts from the factory positions of 12, 10 and 50. For example, 12 plus nine
        // right-arrow steps would be 21, but the slider stops at 16. One PageDown takes PSG from
        // 10 to 7, and one PageUp takes the buffer from 50 to 88.
        QTest::newRow("OPM volume, right arrow") << 1 << int(Qt::Key_Right) << 1 << 13;
        QTest::newRow("OPM volume stops at 16") << 1 << int(Qt::Key_Right) << 9 << 16;
        QTest::newRow("PSG volume, page down") << 2 << int(Qt::Key_PageDown) << 1 << 7;
        QTest::newRow("PSG volume stops at 0") << 2 << int(Qt::Key_Left) << 20 << 0;
        QTest::newRow("buffer, page up") << 4 << int(Qt::Key_PageUp) << 1 << 88;
        QTest::newRow("buffer stops at 200") << 4 << int(Qt::Key_End) << 1 << 200;
        QTest::newRow("buffer stops at 10") << 4 << int(Qt::Key_Home) << 1 << 10;
    }
    void theSlidersAndTheirKeys()
    {
        QFETCH(int, index);
        QFETCH(int, key);
        QFETCH(int, presses);
        QFETCH(int, position);
        frmWinX1Op* d = open();
        // Switches to the sound page, where the sliders stand, before keys are sent to one of
        // them.
        ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->setCurrentIndex(1);
        auto* slider = ctl<QSlider>(d, QStringLiteral("sldWinX1_1Op(%1)").arg(index));
        for (int i = 0; i < presses; ++i)
            pressKey(slider, Qt::Key(key));
        QCOMPARE(slider->value(), position);
        QCOMPARE(label(d, index), QString::number(position));
        click(d, QStringLiteral("cmdOK"));
        // After OK the record's byte must equal the slider's position, so the key path, the label
        // and the stored value all agree.
        QCOMPARE(storedValue(val(index)), position);
    }

    void valuesTheDialogCannotShowAreKept_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("shows");
        QTest::addColumn<QVariant>("picked");
        QTest::addColumn<int>("pickedStores");
        // A value with no matching option button is shown as -1, meaning no button is selected. An
        // out-of-range slider value appears clamped, as 20 shows at 16 and 255 at 200. The byte
        // keeps its raw value until the user picks something, and the pick is then stored as it
        // stands.
        QTest::newRow("sample rate 3") << 3 << 3 << "optWinX1_13Op" << QVariant(-1) << QVariant(1) << 1;
        QTest::newRow("frame divisor 5") << 7 << 5 << "optWinX1_17Op" << QVariant(-1) << QVariant(4) << 4;
        QTest::newRow("line skip 2") << 6 << 2 << "optWinX1_16Op" << QVariant(-1) << QVariant(0) << 0;
        QTest::newRow("screen mode 2") << 9 << 2 << "optWinX1_19Op" << QVariant(-1) << QVariant(1) << 1;
        QTest::newRow("IPL-ROM 0") << 10 << 0 << "optWinX1_110Op" << QVariant(-1) << QVariant(1) << 1;
        QTest::newRow("OPM volume 20") << 1 << 20 << "sldWinX1_1Op(1)" << QVariant(16) << QVariant(15) << 15;
        QTest::newRow("buffer 5") << 4 << 5 << "sldWinX1_1Op(4)" << QVariant(10) << QVariant(11) << 11;
        QTest::newRow("buffer 255") << 4 << 255 << "sldWinX1_1Op(4)" << QVariant(200) << QVariant(199) << 199;
        QTest::newRow("joystick button 16") << 14 << 16 << "cbxWinX1_1Op(14)" << QVariant(-1) << QVariant(9) << 9;
        // A check box byte of 2 shows unticked, and ticking the box stores 1, not the old 2.
        QTest::newRow("check box byte 2") << 8 << 2 << "chkWinX1_1Op(8)" << QVariant(false) << QVariant(true) << 1;
    }
    void valuesTheDialogCannotShowAreKept()
    {
        QFETCH(int, element);
        QFETCH(int, value);
        QFETCH(QString, control);
        QFETCH(QVariant, shows);
        QFETCH(QVariant, picked);
        QFETCH(int, pickedStores);
        // Each row plants value, checks what the control shows, confirms that OK leaves value in
        // the record, then picks again and checks the stored result.
        checkStoredValue(f, val(element), value, control, shows, value, picked, pickedStores);
    }

    void theUnusedBytesComeBack()
    {
        // Seeds elements 20 to 23 with 220 to 223. No control in the dialog writes these bytes, so
        // they must come back unchanged.
        for (int i = 20; i <= 23; ++i)
            putValue(val(i), 200 + i);
        // Copies the seeded defaults into CurEmuOptX1, so the records read for both modes carry
        // the same seeded bytes.
        CurEmuOptX1 = Cfg.DefEmuOptX1;
        for (u8 mode : {u8(0), u8(1)}) {
            const QByteArray before = RecordForMode(Family::X1, mode).read();
            frmWinX1Op* d = open(mode);
            // Clicks every option button and sets every list to item 7, so every control the
            // dialog has writes a changed value before OK.
            for (QRadioButton* b : d->findChildren<QRadioButton*>())
                b->click();
            for (QComboBox* l : d->findChildren<QComboBox*>())
                l->setCurrentIndex(7);
            click(d, QStringLiteral("cmdOK"));
            const QByteArray after = RecordForMode(Family::X1, mode).read();
            // Checks the four seeded bytes and every byte that comes before WinX1Val, so the
            // dialog's writes must stay inside its own elements.
            QCOMPARE(after.mid(val(20).offset, 4), before.mid(val(20).offset, 4));
            QCOMPARE(after.left(val(0).offset), before.left(val(0).offset));
        }
    }

    void theIniWinX1Gets()
    {
        // Uses mode 1 and then builds the INI from CurEmuOptX1, the record that the same test's
        // dialog has just changed.
        frmWinX1Op* d = open(1);
        ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->setCurrentIndex(1);
        clickOption(d, QStringLiteral("optWinX1_13Op(4)"));
        // From the factory buffer size of 50, one PageUp gives 88, which the INI must then show as
        // BufferSize=88.
        pressKey(ctl<QSlider>(d, QStringLiteral("sldWinX1_1Op(4)")), Qt::Key_PageUp);
        ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->setCurrentIndex(0);
        // Divisor 3 must come out as FrameNum=20, the same scale on which the 1/12 caption reads
        // 5Hz.
        clickOption(d, QStringLiteral("optWinX1_17Op(3)"));
        clickOption(d, QStringLiteral("optWinX1_16Op(0)"));
        // List 16 is the second button of joystick 2. Joy1Button2=1 and UseRomeo=true are factory
        // values left as they were.
        ctl<QComboBox>(d, QStringLiteral("cbxWinX1_1Op(16)"))->setCurrentIndex(10);
        click(d, QStringLiteral("cmdOK"));

        const BuiltText ini = MakeWinX1Ini(CurEmuOptX1, {QStringLiteral("Z:\\tmp\\TESSBOOT")});
        QVERIFY(ini.ok());
        for (const char* line : {"SampleRate=44100", "BufferSize=88", "FrameNum=20", "SkipLine=false",
                                 "Joy2Button2=10", "Joy1Button2=1", "UseRomeo=true"})
            QVERIFY2(ini.text.contains(QStringLiteral("\r\n") + QLatin1String(line) + QStringLiteral("\r\n")), line);
        // The factory record's sample rate of 2 must come out as 22050, which shows how a stored
        // rate index becomes the rate in the INI.
        QVERIFY(MakeWinX1Ini(Cfg.DefEmuOptX1, {}).text.contains(QStringLiteral("\r\nSampleRate=22050\r\n")));
    }
};

QTEST_MAIN(FrmWinX1OpTest)
#include "frmwinx1op_test.moc"

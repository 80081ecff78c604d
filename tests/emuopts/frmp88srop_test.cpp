// frmP88srOp: the pages its switches stand on, what it shows of the factory
// record, the argument controls usable exactly while their switch is
// ticked, the joystick preview, the key filter and up-downs, what it stores
// (values it cannot show included), the settings dialog's preview in mode 0,
// and the switch line P88SR gets from what was set through it.
#include "emuopts_testing.h"

#include "emuopts/frmP88srOp.h"
#include "launch/p88srcfg.h"
#include "platform/text.h"

#include <QClipboard>
#include <QLabel>
#include <QToolButton>

using namespace emuopts;

namespace {

// Every argument control, by the switch that makes it usable.
const std::map<int, QStringList>& argumentControls()
{
    // Keyed by switch index. A switch with no entry, such as 4, has no argument control. Switch 18
    // owns both volume boxes (18 and 19) and their up-downs. Switch 33 owns the six key lists and
    // the preview label. The map is built once, so every test and data function walks the same
    // list.
    static const std::map<int, QStringList> controls = {
        {0, {"txtP88_2Op(0)", "udnP88(0)"}},
        {1, {"txtP88_2Op(1)", "udnP88(1)"}},
        {2, {"txtP88_3Op(2)", "udnP88(2)"}},
        {3, {"txtP88_3Op(3)", "udnP88(3)"}},
        {13, {"txtP88_3Op(13)", "udnP88(13)"}},
        {14, {"txtP88_3Op(14)", "udnP88(14)"}},
        {16, {"txtP88_3Op(16)", "udnP88(16)"}},
        {17, {"cbxP88_2Op(17)"}},
        {18, {"txtP88_2Op(18)", "txtP88_2Op(19)", "udnP88(18)", "udnP88(19)"}},
        {21, {"txtP88_3Op(21)", "udnP88(21)"}},
        {29, {"cbxP88_2Op(29)"}},
        {31, {"cbxP88_2Op(31)"}},
        {32, {"txtP88_3Op(32)", "udnP88(32)"}},
        {33, {"cbxP88_4Op(0)", "cbxP88_4Op(1)", "cbxP88_4Op(2)", "cbxP88_4Op(3)", "cbxP88_4Op(4)", "cbxP88_4Op(5)",
              "lblP88_4Op"}},
        {38, {"cbxP88_2Op(38)"}},
    };
    // A std::map iterates in ascending key order, so the data rows and the nested loops always
    // visit switches 0, 1, 2, 3, 13, 14 and so on, up to 38.
    return controls;
}

// The page of each switch, as the dialog's description places them.
int pageOf(int sw)
{
    // Switches 38 and 39 fall outside the ranges below, so they are placed first: 38 on page 2 and
    // 39 on page 3.
    if (sw == 38)
        return 2;
    if (sw == 39)
        return 3;
    // The first range whose last switch is not below sw gives the page: 0-4 page 0, 5-11 page 1,
    // 12-15 page 2, 16-22 page 3, 23-29 page 4, 30-33 page 5, 34-37 page 6. For example, 13 passes
    // 4 and 11 but not 15, so it is on page 2, and 18 is on page 3.
    for (auto [last, page] : {std::pair{4, 0}, {11, 1}, {15, 2}, {22, 3}, {29, 4}, {33, 5}, {37, 6}})
        if (sw <= last)
            return page;
    // Only switches above 37 other than 38 and 39 reach here. A negative switch already matched
    // the first range and got page 0.
    return -1;
}

} // namespace

// Each test opens its own dialog through the fixture. The fixture also records every preview the
// settings dialog receives.
class FrmP88srOpTest : public QObject {
    Q_OBJECT

    DialogFixture<frmP88srOp> f;
    // Each entry is "txtP88srOp=" followed by a switch line, in the order the dialog sent them.
    QStringList& previews = f.previews;

    // Mode 0 edits Cfg.DefEmuOpt88 and feeds the preview. Mode 1 edits CurEmuOpt88 and leaves both
    // the configuration and the previews untouched, as titleModeLeavesTheSettingsDialogAlone
    // checks.
    frmP88srOp* open(u8 mode = 0) { return f.open(mode); }
    // A line edit or list counts as in use only when it is enabled and its Base colour matches its
    // state. That colour is white while enabled and the dialog's Window colour while disabled. A
    // mismatch prints a warning and also makes the answer false, so a control that is enabled but
    // greyed fails the comparisons.
    bool inUse(const QString& name) const
    {
        QWidget* w = ctl<QWidget>(f.dialog.get(), name);
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            const QColor expected = w->isEnabled() ? QColor(255, 255, 255) : f.dialog->palette().color(QPalette::Window);
            if (w->palette().color(QPalette::Base) != expected)
                qWarning("%s: background does not follow its state", qPrintable(name));
            return w->isEnabled() && w->palette().color(QPalette::Base) == expected;
        }
        // Up-downs and the label carry no background rule, so only their enabled state counts.
        return w->isEnabled();
    }
    // Reads what a control shows: a list's current text, a box's text or a label's text.
    QString text(const QString& name) const
    {
        QWidget* w = ctl<QWidget>(f.dialog.get(), name);
        if (auto* l = qobject_cast<QComboBox*>(w))
            return l->currentText();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        // Because an up-down yields an empty string, comparing its text before and after a change
        // always matches.
        return QString(); // an up-down shows nothing of its own
    }

private Q_SLOTS:
    // A failing setup aborts the test function before it opens a dialog.
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    // For each of the 40 switches, the check box must sit inside the fraOp frame that pageOf
    // names. Its caption must also start with " -" and the switch's trimmed name from P88srSwName.
    // A 41st box must not exist.
    void theSwitchesStandOnTheirPages()
    {
        frmP88srOp* d = open();
        for (int i = 0; i < 40; ++i) {
            auto* box = ctl<QCheckBox>(d, QStringLiteral("chkP88_1Op(%1)").arg(i));
            QVERIFY2(ctl<QWidget>(d, QStringLiteral("fraOp(%1)").arg(pageOf(i)))->isAncestorOf(box),
                     qPrintable(box->objectName()));
            // " -" and the switch's letter, as the switch table names it.
            QVERIFY2(box->text().startsWith(QStringLiteral(" -") + plat::trimBlanks(P88srSwName[size_t(i)])),
                     qPrintable(box->text()));
        }
        QVERIFY(!d->findChild<QCheckBox*>(QStringLiteral("chkP88_1Op(40)")));
        QCOMPARE(ctl<QCheckBox>(d, QStringLiteral("chkP88_1Op(33)"))->text(),
                 QStringLiteral(" -j　　 　JOYSTICKのキーにキーボードのキーを割り当てる"));
        QCOMPARE(ctl<QCheckBox>(d, QStringLiteral("chkP88_1Op(29)"))->text(), QStringLiteral(" -n"));
        // Every key list holds 90 entries. Each entry is a two-character code, a dash and the
        // key's name.
        QCOMPARE(ctl<QComboBox>(d, QStringLiteral("cbxP88_4Op(0)"))->count(), 90);
        QCOMPARE(ctl<QComboBox>(d, QStringLiteral("cbxP88_4Op(5)"))->itemText(44), QStringLiteral("54 - \\"));
        QCOMPARE(ctl<QComboBox>(d, QStringLiteral("cbxP88_2Op(31)"))->itemText(0), QStringLiteral("1  - SHIFT"));
    }

    // In the factory record only switches 0 and 1 are ticked, so OK must send "-a1 -b2" as the
    // only preview.
    void theFactoryRecordOpens()
    {
        frmP88srOp* d = open();
        QVERIFY(ticked(d, QStringLiteral("chkP88_1Op(0)")));
        QVERIFY(ticked(d, QStringLiteral("chkP88_1Op(1)")));
        // The check sw <= 1 requires the controls of switches 0 and 1 to be usable and every other
        // control, including the pair under 18, to be unusable.
        for (const auto& [sw, names] : argumentControls())
            for (const QString& name : names)
                QCOMPARE(inUse(name), sw <= 1);
        QCOMPARE(text(QStringLiteral("txtP88_2Op(0)")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("txtP88_2Op(1)")), QStringLiteral("2"));
        QCOMPARE(text(QStringLiteral("txtP88_2Op(18)")), QStringLiteral("9"));
        QCOMPARE(text(QStringLiteral("txtP88_2Op(19)")), QStringLiteral("128"));
        QCOMPARE(text(QStringLiteral("cbxP88_2Op(17)")), QStringLiteral("0 - 0088h"));
        QCOMPARE(text(QStringLiteral("cbxP88_2Op(29)")), QStringLiteral("1 -テキスト反転抑制"));
        QCOMPARE(text(QStringLiteral("cbxP88_2Op(31)")), QStringLiteral("1  - SHIFT"));
        QCOMPARE(text(QStringLiteral("cbxP88_2Op(38)")), QStringLiteral("7 - タイマ＋VSYNC＋FM音源"));
        const QStringList keys{"10 - t 8", "02 - t 2", "04 - t 4", "06 - t 6", "50 - x", "52 - z"};
        for (int k = 0; k < 6; ++k)
            QCOMPARE(text(QStringLiteral("cbxP88_4Op(%1)").arg(k)), keys[k]);
        // The label stays empty because switch 33 is not ticked in the factory record.
        QCOMPARE(text(QStringLiteral("lblP88_4Op")), QString());
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(previews, QStringList{QStringLiteral("txtP88srOp=-a1 -b2")});
    }

    // There is one row per switch that has controls, plus switch 4. Ticking switch 4 must leave
    // every argument control unusable.
    void argumentsAreUsableExactlyWhileTheirSwitchIsTicked_data()
    {
        QTest::addColumn<int>("sw");
        for (const auto& [sw, names] : argumentControls())
            QTest::addRow("switch %d", sw) << sw;
        QTest::newRow("switch 4 has none") << 4;
    }
    void argumentsAreUsableExactlyWhileTheirSwitchIsTicked()
    {
        QFETCH(int, sw);
        // Switches 0 and 1 are unticked so that, while sw is ticked, its own controls are the only
        // usable ones.
        Cfg.DefEmuOpt88.P88srSw[0] = Cfg.DefEmuOpt88.P88srSw[1] = 0;
        frmP88srOp* d = open();
        const QStringList mine = argumentControls().count(sw) ? argumentControls().at(sw) : QStringList{};
        const QString box = QStringLiteral("chkP88_1Op(%1)").arg(sw);
        // The texts are taken before any tick, so the loop below can show that toggling changes no
        // number and no selection.
        std::map<QString, QString> texts;
        for (const auto& [other, names] : argumentControls())
            for (const QString& name : names)
                texts[name] = text(name);
        // With the switch ticked, exactly its controls are usable; once it is unticked, none are.
        for (bool on : {true, false}) {
            tick(d, box, on);
            for (const auto& [other, names] : argumentControls())
                for (const QString& name : names) {
                    QCOMPARE(inUse(name), on && mine.contains(name));
                    // Numbers and selections stay whatever the switch.
                    if (name != QStringLiteral("lblP88_4Op"))
                        QCOMPARE(text(name), texts[name]);
                }
        }
    }

    // While switch 33 is ticked, the label shows "-j" followed by the six key codes in list order.
    // The factory codes 10, 02, 04, 06, 50 and 52 give -j100204065052. Choosing A0 in the fifth
    // list replaces its 50.
    void theJoystickPreview()
    {
        frmP88srOp* d = open();
        auto* label = ctl<QLabel>(d, QStringLiteral("lblP88_4Op"));
        tick(d, QStringLiteral("chkP88_1Op(33)"));
        QCOMPARE(label->text(), QStringLiteral("-j100204065052"));
        auto* buttonA = ctl<QComboBox>(d, QStringLiteral("cbxP88_4Op(4)"));
        buttonA->setCurrentIndex(buttonA->findText(QStringLiteral("A0 - Tab")));
        QCOMPARE(label->text(), QStringLiteral("-j10020406A052"));
        tick(d, QStringLiteral("chkP88_1Op(33)"), false);
        QCOMPARE(label->text(), QString());
        // Off, a new choice leaves the label empty.
        buttonA->setCurrentIndex(0);
        QCOMPARE(label->text(), QString());
        QVERIFY(!buttonA->isEnabled());
    }

    void typing_data()
    {
        // The typing columns give the box, its starting text, whether that text is selected, the
        // keys typed and the expected text. This test adds the switch that must be ticked first.
        typingColumns();
        QTest::addColumn<int>("sw");
        // A key is refused when the text with that key added would pass the box's cap. For
        // example, 6 then 5 would give 65, above drive 1's cap of 64, so the box keeps 6. The next
        // row's 64 is accepted.
        QTest::newRow("drive 1: 6 then 5") << "txtP88_2Op(0)" << "" << false << "65" << "6" << 0;
        QTest::newRow("drive 1: 6 then 4") << "txtP88_2Op(0)" << "" << false << "64" << "64" << 0;
        QTest::newRow("FM volume cap 127") << "txtP88_2Op(18)" << "12" << false << "8" << "12" << 18;
        // Starting from 25, the 5 gives 255, exactly the cap. The 6 would then give 2556, so the
        // box keeps 255.
        QTest::newRow("ADPCM volume cap 255") << "txtP88_2Op(19)" << "25" << false << "56" << "255" << 18;
        QTest::newRow("-F: 60001 cannot be typed") << "txtP88_3Op(13)" << "6000" << false << "1" << "6000" << 13;
        QTest::newRow("-w: 65535") << "txtP88_3Op(2)" << "6553" << false << "5" << "65535" << 2;
        QTest::newRow("-w: 65536 cannot be typed") << "txtP88_3Op(2)" << "6553" << false << "6" << "6553" << 2;
        // With the text selected, the key is still tested as if appended: 6553 plus 7 is 65537,
        // above 65535. The key is refused even though replacing the selection would have given 7.
        QTest::newRow("-w: selected, 7 is tested as 65537") << "txtP88_3Op(2)" << "6553" << true << "7" << "6553"
                                                              << 2;
        QTest::newRow("letters do nothing") << "txtP88_3Op(32)" << "1" << false << "x!" << "1" << 32;
    }
    // The switch is ticked so the box is enabled, and its page is shown so the box is visible
    // before the keys go in.
    void typing()
    {
        QFETCH(int, sw);
        frmP88srOp* d = open();
        tick(d, QStringLiteral("chkP88_1Op(%1)").arg(sw));
        ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->setCurrentIndex(pageOf(sw));
        typeTheRow(d);
    }

    void upDownsStepWithinTheBoxesCaps_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("top");
        QTest::newRow("drive 1") << 0 << "txtP88_2Op(0)" << 64;
        QTest::newRow("FM volume") << 18 << "txtP88_2Op(18)" << 127;
        QTest::newRow("ADPCM volume") << 19 << "txtP88_2Op(19)" << 255;
        QTest::newRow("-F") << 13 << "txtP88_3Op(13)" << 60000;
        QTest::newRow("-m") << 32 << "txtP88_3Op(32)" << 65535;
    }
    // Two up clicks from top - 1 must stop at top, and a down click from 0 must stay at 0. Box 19
    // is enabled by switch 18, which owns both volume boxes.
    void upDownsStepWithinTheBoxesCaps()
    {
        QFETCH(int, index);
        QFETCH(QString, box);
        QFETCH(int, top);
        frmP88srOp* d = open();
        auto* udn = ctl<UpDown>(d, QStringLiteral("udnP88(%1)").arg(index));
        QCOMPARE(udn->minimum(), 0);
        QCOMPARE(udn->maximum(), top);
        auto* e = ctl<QLineEdit>(d, box);
        // Index 19 has no switch of its own, so switch 18 is ticked for it.
        tick(d, QStringLiteral("chkP88_1Op(%1)").arg(index == 19 ? 18 : index));
        e->setText(QString::number(top - 1));
        QTest::mouseClick(udn->upButton(), Qt::LeftButton);
        QTest::mouseClick(udn->upButton(), Qt::LeftButton);
        QCOMPARE(e->text(), QString::number(top));
        e->setText(QStringLiteral("0"));
        QTest::mouseClick(udn->downButton(), Qt::LeftButton);
        QCOMPARE(e->text(), QStringLiteral("0"));
    }

    void whatIsStored_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slot"); // argument slot: 0-7 P88srByte, 8-14 P88srLong
        QTest::addColumn<qint64>("before");
        QTest::addColumn<qint64>("stored");
        // The slots map to fields as follows: drive 1 is byte 0, -w is long 0 (slot 8), FM volume
        // is byte 3, ADPCM is byte 4, box 16 is long 4 (slot 12) and -m is long 6 (slot 14).
        QTest::newRow("an emptied byte box stores 0") << "txtP88_2Op(0)" << "" << 0 << qint64(1) << qint64(0);
        QTest::newRow("an emptied number box stores 0") << "txtP88_3Op(2)" << "" << 8 << qint64(77) << qint64(0);
        // A paste bypasses the per-key cap, so 200 reaches the FM byte even though typing stops at
        // 127.
        QTest::newRow("a number past the typing cap that fits") << "txtP88_2Op(18)" << "200" << 3 << qint64(9)
                                                                << qint64(200);
        // 925 is above 255, so the byte keeps its 128. The box is then rewritten to show 128.
        QTest::newRow("925 does not fit the ADPCM byte") << "txtP88_2Op(19)" << "925" << 4 << qint64(128)
                                                         << qint64(128);
        QTest::newRow("no number keeps the value") << "txtP88_3Op(16)" << "1e3" << 12 << qint64(500) << qint64(500);
        QTest::newRow("-m 99999 fits its 32 bits") << "txtP88_3Op(32)" << "99999" << 14 << qint64(0)
                                                   << qint64(99999);
    }
    void whatIsStored()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(int, slot);
        QFETCH(qint64, before);
        QFETCH(qint64, stored);
        // Reads back the same field that the row's slot seeded.
        auto value = [slot]() -> qint64 {
            return slot < 8 ? Cfg.DefEmuOpt88.P88srByte[size_t(slot)] : Cfg.DefEmuOpt88.P88srLong[size_t(slot - 8)];
        };
        // The field is seeded before the dialog opens, so the box starts from the row's before
        // value.
        if (slot < 8)
            Cfg.DefEmuOpt88.P88srByte[size_t(slot)] = u8(before);
        else
            Cfg.DefEmuOpt88.P88srLong[size_t(slot - 8)] = i32(before);
        frmP88srOp* d = open();
        // Pasted: the box's own Paste, no keys.
        auto* e = ctl<QLineEdit>(d, box);
        QApplication::clipboard()->setText(text);
        e->selectAll();
        // An empty row clears the box instead of pasting.
        if (text.isEmpty())
            e->clear();
        else
            e->paste();
        // After Apply the box shows the stored number. That is why an emptied box reads 0 and a
        // refused paste reads the earlier value.
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(value(), stored);
        QCOMPARE(e->text(), QString::number(stored));
    }

    // The key list stores its two-character code as raw bytes, here "A0" in P88srJoyKey[4].
    // Reopening the dialog finds that code and shows the same entry.
    void aJoystickKeyIsStoredAndShownAgain()
    {
        frmP88srOp* d = open();
        auto* buttonA = ctl<QComboBox>(d, QStringLiteral("cbxP88_4Op(4)"));
        buttonA->setCurrentIndex(buttonA->findText(QStringLiteral("A0 - Tab")));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(Cfg.DefEmuOpt88.P88srJoyKey[4].raw(), QByteArray("A0"));
        d = open();
        QCOMPARE(text(QStringLiteral("cbxP88_4Op(4)")), QStringLiteral("A0 - Tab"));
    }

    // A number entered while its switch was ticked is still stored after the switch is turned off.
    // The switch byte becomes 0 while long 0 holds 300. Reopening shows 300 in a disabled box, and
    // the single preview stays "-a1 -b2", so -w is left out.
    void aValueStoredWhileItsSwitchIsOffComesBack()
    {
        frmP88srOp* d = open();
        tick(d, QStringLiteral("chkP88_1Op(2)"));
        setText(d, QStringLiteral("txtP88_3Op(2)"), QStringLiteral("300"));
        tick(d, QStringLiteral("chkP88_1Op(2)"), false);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(Cfg.DefEmuOpt88.P88srSw[2]), 0);
        QCOMPARE(int(Cfg.DefEmuOpt88.P88srLong[0]), 300);
        open();
        QCOMPARE(text(QStringLiteral("txtP88_3Op(2)")), QStringLiteral("300"));
        QVERIFY(!inUse(QStringLiteral("txtP88_3Op(2)")));
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.first(), QStringLiteral("txtP88srOp=-a1 -b2"));
    }

    void valuesTheDialogCannotShowAreKept_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("shows");
        QTest::addColumn<QVariant>("picked");
        QTest::addColumn<QByteArray>("storedThen");
        // Picking index 2 stores byte 2.
        QTest::newRow("-f port 9") << "cbxP88_2Op(17)" << QVariant(-1) << QVariant(2) << QByteArray("\2");
        // Picking index 3 stores 0x10, which is 16, the same value "16 - CTRL" gives -H in the
        // switch line test.
        QTest::newRow("-H modifier 2") << "cbxP88_2Op(31)" << QVariant(-1) << QVariant(3) << QByteArray("\x10");
        // Picking index 1 stores the code "01".
        QTest::newRow("key code ZZ") << "cbxP88_4Op(0)" << QVariant(-1) << QVariant(1) << QByteArray("01");
        // Ticking the box stores 1.
        QTest::newRow("switch byte 3") << "chkP88_1Op(5)" << QVariant(false) << QVariant(true) << QByteArray("\1");
        // Typing 7 stores the long as four bytes, low byte first.
        QTest::newRow("a wait too long for its box") << "txtP88_3Op(3)" << QVariant("12345") << QVariant("7")
                                                     << QByteArray("\7\0\0\0", 4);
    }
    void valuesTheDialogCannotShowAreKept()
    {
        QFETCH(QString, control);
        QFETCH(QVariant, shows);
        QFETCH(QVariant, picked);
        QFETCH(QByteArray, storedThen);
        // Each branch seeds a value that no control can show and records where that field lies in
        // the record's bytes. The list seeds select index -1, a switch byte of 3 leaves the box
        // unticked, and 1234567 shows only as its first five digits, 12345.
        EmuOpt88Rec& r = Cfg.DefEmuOpt88;
        FieldRef f;
        if (control == QStringLiteral("cbxP88_2Op(17)")) {
            r.P88srByte[2] = 9;
            f = field(&EmuOpt88Rec::P88srByte, 2);
        } else if (control == QStringLiteral("cbxP88_2Op(31)")) {
            r.P88srByte[6] = 2;
            f = field(&EmuOpt88Rec::P88srByte, 6);
        } else if (control == QStringLiteral("cbxP88_4Op(0)")) {
            r.P88srJoyKey[0].setBytes("ZZ");
            f = field(&EmuOpt88Rec::P88srJoyKey, 0);
        } else if (control == QStringLiteral("chkP88_1Op(5)")) {
            r.P88srSw[5] = 3;
            f = field(&EmuOpt88Rec::P88srSw, 5);
        } else {
            r.P88srLong[1] = 1234567;
            f = field(&EmuOpt88Rec::P88srLong, 1);
        }
        // The image is taken before the dialog opens, so Apply with nothing changed must leave
        // every byte as it was, including the unshowable value.
        const QByteArray before = cfgImage();
        frmP88srOp* d = open();
        QCOMPARE(shown(d, control), shows);
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(cfgImage(), before);
        userSet(d, control, picked);
        click(d, QStringLiteral("cmdOK"));
        // Only the edited field's bytes are compared, taken at its offset and width.
        QCOMPARE(RecordToBytes(r).mid(f.offset, f.width), storedThen);
    }

    // A blank code "  " selects the first entry, 00 - t 0, and OK then stores "00" in place of the
    // blanks.
    void aBlankKeyCodeSelectsTheFirstKey()
    {
        Cfg.DefEmuOpt88.P88srJoyKey[1].setBytes("  ");
        frmP88srOp* d = open();
        QCOMPARE(text(QStringLiteral("cbxP88_4Op(1)")), QStringLiteral("00 - t 0"));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(Cfg.DefEmuOpt88.P88srJoyKey[1].raw(), QByteArray("00"));
    }

    // In mode 1, ticking switch 4 and pressing Apply and OK changes CurEmuOpt88 only. The
    // configuration image and the previews stay as they were.
    void titleModeLeavesTheSettingsDialogAlone()
    {
        const QByteArray cfg = cfgImage();
        frmP88srOp* d = open(1);
        tick(d, QStringLiteral("chkP88_1Op(4)"));
        click(d, QStringLiteral("cmdApply"));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(CurEmuOpt88.P88srSw[4]), 1);
        QCOMPARE(cfgImage(), cfg);
        QVERIFY(previews.isEmpty());
    }

    // The expected line breaks down as follows: -a3 is drive 1 set to 3 and -b2 is the factory
    // drive 2. -w300 comes next. -V carries both volume bytes after the single switch 18, and -H16
    // comes from the CTRL entry. -j shows A0 for button A.
    void theSwitchLineP88srGets()
    {
        frmP88srOp* d = open();
        setText(d, QStringLiteral("txtP88_2Op(0)"), QStringLiteral("3"));
        tick(d, QStringLiteral("chkP88_1Op(2)"));
        setText(d, QStringLiteral("txtP88_3Op(2)"), QStringLiteral("300"));
        tick(d, QStringLiteral("chkP88_1Op(18)"));
        setText(d, QStringLiteral("txtP88_2Op(18)"), QStringLiteral("100"));
        setText(d, QStringLiteral("txtP88_2Op(19)"), QStringLiteral("200"));
        tick(d, QStringLiteral("chkP88_1Op(31)"));
        auto* hot = ctl<QComboBox>(d, QStringLiteral("cbxP88_2Op(31)"));
        hot->setCurrentIndex(hot->findText(QStringLiteral("16 - CTRL")));
        tick(d, QStringLiteral("chkP88_1Op(33)"));
        auto* buttonA = ctl<QComboBox>(d, QStringLiteral("cbxP88_4Op(4)"));
        buttonA->setCurrentIndex(buttonA->findText(QStringLiteral("A0 - Tab")));
        click(d, QStringLiteral("cmdApply"));
        // The switches appear in index order: 0, 1, 2, 18, 31, 33.
        const QString line = QStringLiteral("-a3 -b2 -w300 -V100 200 -H16 -j10020406A052");
        QCOMPARE(MakeP88srCfg(Cfg.DefEmuOpt88).text, line);
        QCOMPARE(previews.last(), QStringLiteral("txtP88srOp=") + line);
        // The same line for a title.
        click(d, QStringLiteral("cmdOK"));
        // The title dialog starts from a copy of the settings just applied.
        CurEmuOpt88 = Cfg.DefEmuOpt88;
        d = open(1);
        tick(d, QStringLiteral("chkP88_1Op(4)"));
        click(d, QStringLiteral("cmdOK"));
        // Switch 4's -c lands between -w and -V, so the line follows switch index and not the
        // order of ticking.
        QCOMPARE(MakeP88srCfg(CurEmuOpt88).text, QStringLiteral("-a3 -b2 -w300 -c -V100 200 -H16 -j10020406A052"));
    }
};

// QTEST_MAIN creates the application and runs every private slot, calling init before each one and
// cleanup after it.
QTEST_MAIN(FrmP88srOpTest)
#include "frmp88srop_test.moc"

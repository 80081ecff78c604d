// frmX1rOp: its rows and captions, what it shows of the factory record,
// value controls usable exactly while their switch is ticked, the key filter
// and up-down of the /X box, what it stores (the IPL-ROM fallback and values
// it cannot show included), and the switch line X1R and the settings dialog
// get from it.
#include "emuopts_testing.h"

#include "emuopts/frmX1rOp.h"
#include "launch/x1switches.h"

#include <QGroupBox>

using namespace emuopts;

namespace {

// The value controls of each switch.
const std::map<int, QStringList>& valueControls()
{
    // Maps each row to the controls its tick box enables. Row 0's buttons are numbered 1 and 2,
    // matching the IPL-ROM values they store, and row 4 (/0) has no value control.
    static const std::map<int, QStringList> controls = {
        {0, {"optX1r_20Op(1)", "optX1r_20Op(2)"}},
        {1, {"optX1r_21Op(0)", "optX1r_21Op(1)"}},
        {2, {"optX1r_22Op(0)", "optX1r_22Op(1)"}},
        {3, {"cbxX1r_2Op(3)"}},
        {4, {}},
        {5, {"txtX1r_3Op(0)", "udnX1r_3Op(0)"}},
    };
    return controls;
}

// Switch and value bytes share the row index here, so row 3 stores in val(3). The /X cycle count
// lives in X1rLong[0] and is compared as qint64.
FieldRef sw(int i) { return field(&EmuOptX1Rec::X1rSw, size_t(i)); }
FieldRef val(int i) { return field(&EmuOptX1Rec::X1rVal, size_t(i)); }
const FieldRef kCycles = field(&EmuOptX1Rec::X1rLong, 0);

} // namespace

class FrmX1rOpTest : public QObject {
    Q_OBJECT

    DialogFixture<frmX1rOp> f;

    frmX1rOp* open(u8 mode = 0) { return f.open(mode); }
    // The /X cycle box of row 5, only usable after open.
    QLineEdit* cycles() const { return ctl<QLineEdit>(f.dialog.get(), QStringLiteral("txtX1r_3Op(0)")); }

private Q_SLOTS:
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    void theRowsAndTheirCaptions()
    {
        frmX1rOp* d = open();
        QCOMPARE(ctl<QGroupBox>(d, QStringLiteral("fraOp(1)"))->title(), QStringLiteral("基本"));
        const QStringList captions = {
            QString::fromUtf16(u" /T\u3000\u3000\u3000IPL-ROM の指定"),
            QString::fromUtf16(u" /R\u3000\u3000\u3000解像度"),
            QString::fromUtf16(u" /W\u3000\u3000\u3000ウェイト"),
            QString::fromUtf16(u" /U\u3000\u3000\u3000フレームスキップ"),
            QString::fromUtf16(u" /0\u3000\u3000\u3000スキップラインなし"),
            QString::fromUtf16(u" /X\u3000\u3000\u30001ラスタのサイクル数"),
        };
        for (int i = 0; i < 6; ++i)
            QCOMPARE(ctl<QCheckBox>(d, QStringLiteral("chkX1r_1Op(%1)").arg(i))->text(), captions[i]);
        // No row 6 exists, so the rows run 0 to 5.
        QVERIFY(!d->findChild<QCheckBox*>(QStringLiteral("chkX1r_1Op(6)")));
        // Each pair of options is a frame (and a group) of its own.
        const QStringList frames{QStringLiteral("Frame1"), QStringLiteral("Frame2"), QStringLiteral("Frame3")};
        const QStringList texts{"IPLROM.X1", "IPLROM.X1T", "Standard", "HighReso", "OFF", "ON"};
        // Rows 0 to 2 each have two buttons inside their own frame, and their texts are taken in
        // pairs at 2*sw+k.
        for (int sw = 0; sw < 3; ++sw) {
            QWidget* frame = ctl<QWidget>(d, frames[sw]);
            for (int k = 0; k < 2; ++k) {
                auto* b = ctl<QRadioButton>(d, valueControls().at(sw)[k]);
                QVERIFY(frame->isAncestorOf(b));
                QCOMPARE(b->text(), texts[2 * sw + k]);
            }
        }
        auto* list = ctl<QComboBox>(d, QStringLiteral("cbxX1r_2Op(3)"));
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        // With only four items, the index is the stored value, 0 to 3.
        QCOMPARE(items, (QStringList{"0 - 60 FPS", "1 - 30 FPS", "2 - 20 FPS", "3 - 15 FPS"}));
        // Five characters are enough for 65535.
        QCOMPARE(cycles()->maxLength(), 5);
    }

    void theFactoryRecordOpens()
    {
        frmX1rOp* d = open();
        for (int i = 0; i < 6; ++i)
            QVERIFY(!ticked(d, QStringLiteral("chkX1r_1Op(%1)").arg(i)));
        for (const auto& [sw, names] : valueControls())
            for (const QString& name : names)
                QVERIFY2(!inUse(d, name), qPrintable(name));
        // The factory view shows IPL-ROM 1, resolution 0, wait 1, frame skip 0 and 250 cycles, all
        // disabled.
        QCOMPARE(shown(d, QStringLiteral("optX1r_20Op")), QVariant(1));
        QCOMPARE(shown(d, QStringLiteral("optX1r_21Op")), QVariant(0));
        QCOMPARE(shown(d, QStringLiteral("optX1r_22Op")), QVariant(1));
        QCOMPARE(ctl<QComboBox>(d, QStringLiteral("cbxX1r_2Op(3)"))->currentText(), QStringLiteral("0 - 60 FPS"));
        QCOMPARE(cycles()->text(), QStringLiteral("250"));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(f.previews, QStringList{QStringLiteral("txtX1rOp=")});
    }

    void valuesAreUsableExactlyWhileTheirSwitchIsTicked_data()
    {
        QTest::addColumn<int>("sw");
        for (int i = 0; i < 6; ++i)
            QTest::addRow("switch %d", i) << i;
    }
    void valuesAreUsableExactlyWhileTheirSwitchIsTicked()
    {
        QFETCH(int, sw);
        frmX1rOp* d = open();
        // Taken before any tick, so the later comparison shows that toggling a switch does not
        // reset the value.
        const QVariant shownBefore = shown(d, QStringLiteral("optX1r_22Op"));
        for (bool on : {true, false}) {
            tick(d, QStringLiteral("chkX1r_1Op(%1)").arg(sw), on);
            QCOMPARE(usableOnlyWith(d, valueControls(), sw, on), QString());
        }
        // Values stay as they were whatever the switch.
        QCOMPARE(shown(d, QStringLiteral("optX1r_22Op")), shownBefore);
        QCOMPARE(cycles()->text(), QStringLiteral("250"));
    }

    // The filter tests the current text plus the key against 65535, even when the text is
    // selected. "6553" and 5 make 65535 and pass, but 6 would make 65536. Selected "250" and 7 is
    // tested as 2507, passes and replaces the selection with "7"; selected "65535" and 1 is tested
    // as 655351 and is refused.
    void typing_data()
    {
        typingColumns();
        QTest::newRow("6553 then 5") << "txtX1r_3Op(0)" << "6553" << false << "5" << "65535";
        QTest::newRow("6553 then 6 is refused") << "txtX1r_3Op(0)" << "6553" << false << "6" << "6553";
        QTest::newRow("250 selected, 7 passes (2507)") << "txtX1r_3Op(0)" << "250" << true << "7" << "7";
        QTest::newRow("65535 selected, 1 is refused (655351)") << "txtX1r_3Op(0)" << "65535" << true << "1" << "65535";
        QTest::newRow("letters and signs do nothing") << "txtX1r_3Op(0)" << "12" << false << "a-+. " << "12";
    }
    void typing()
    {
        frmX1rOp* d = open();
        // Row 5 is ticked first so that the cycle box is usable.
        tick(d, QStringLiteral("chkX1r_1Op(5)"));
        typeTheRow(d);
        backspaceAfterTheRow(d);
    }

    // Each click steps by 50 and clamps: two steps up from 250 give 350, 65500 stops at 65535, and
    // 30 stops at 0.
    void theUpDownStepsBy50_data()
    {
        upDownColumns();
        QTest::newRow("up from 250") << "udnX1r_3Op(0)" << "txtX1r_3Op(0)" << "250" << 2 << "350";
        QTest::newRow("stops at 65535") << "udnX1r_3Op(0)" << "txtX1r_3Op(0)" << "65500" << 1 << "65535";
        QTest::newRow("stops at 0") << "udnX1r_3Op(0)" << "txtX1r_3Op(0)" << "30" << -1 << "0";
    }
    void theUpDownStepsBy50()
    {
        frmX1rOp* d = open();
        tick(d, QStringLiteral("chkX1r_1Op(5)"));
        stepTheRow(d);
    }

    // Pasting skips the key filter. An empty box stores 250, the factory count, not the seeded
    // 400, and 99999 is kept because it fits the long field. "-5" and "1e3" leave 400 stored.
    void whatTheCyclesBoxStores_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("empty: 250") << "" << qint64(250);
        QTest::newRow("0") << "0" << qint64(0);
        QTest::newRow("65535") << "65535" << qint64(65535);
        QTest::newRow("pasted 99999 fits the field") << "99999" << qint64(99999);
        QTest::newRow("pasted -5 keeps the value") << "-5" << qint64(400);
        QTest::newRow("pasted text keeps the value") << "1e3" << qint64(400);
    }
    void whatTheCyclesBoxStores()
    {
        QFETCH(QString, text);
        QFETCH(qint64, stored);
        // Seeding 400 before opening lets kept values be told apart from reset ones.
        putValue(kCycles, 400);
        frmX1rOp* d = open();
        tick(d, QStringLiteral("chkX1r_1Op(5)"));
        pasteInto(cycles(), text);
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(storedValue(kCycles), stored);
        QCOMPARE(cycles()->text(), QString::number(stored));
    }

    // Values are stored whatever their switch. Cycles 300 and resolution 1 were set while ticked,
    // and frame-skip index 3 was set with its switch never ticked; all are stored, yet with no
    // switch on the line is empty.
    void aValueIsStoredWhileItsSwitchIsOff()
    {
        frmX1rOp* d = open();
        tick(d, QStringLiteral("chkX1r_1Op(5)"));
        setText(d, QStringLiteral("txtX1r_3Op(0)"), QStringLiteral("300"));
        tick(d, QStringLiteral("chkX1r_1Op(5)"), false);
        QVERIFY(!inUse(d, QStringLiteral("txtX1r_3Op(0)")));
        QVERIFY(!inUse(d, QStringLiteral("udnX1r_3Op(0)")));
        tick(d, QStringLiteral("chkX1r_1Op(1)"));
        userSet(d, QStringLiteral("optX1r_21Op"), 1);
        tick(d, QStringLiteral("chkX1r_1Op(1)"), false);
        QVERIFY(!inUse(d, QStringLiteral("optX1r_21Op(1)")));
        QCOMPARE(shown(d, QStringLiteral("optX1r_21Op")), QVariant(1));
        ctl<QComboBox>(d, QStringLiteral("cbxX1r_2Op(3)"))->setCurrentIndex(3);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(storedValue(kCycles), 300);
        QCOMPARE(storedValue(val(3)), 3);
        QCOMPARE(storedValue(val(1)), 1);
        QCOMPARE(storedValue(sw(5)), 0);
        QCOMPARE(MakeX1rOpt(Cfg.DefEmuOptX1).text, QString());
    }

    // IPL-ROM 0 matches neither button, and a plain OK stores the fallback 1. Other values no
    // control offers (3, 5, 255, frame skip 7, switch byte 2) show nothing and are kept until
    // something is picked.
    void storedValuesAndWhatTheyShow_data()
    {
        QTest::addColumn<FieldRef>("stored");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("shows");
        QTest::addColumn<int>("untouched"); // stored by OK when left alone
        QTest::addColumn<QVariant>("picked");
        QTest::addColumn<int>("pickedStores");
        QTest::newRow("IPL-ROM 0: neither, stored as 1") << val(0) << 0 << "optX1r_20Op" << QVariant(-1) << 1
                                                         << QVariant(2) << 2;
        QTest::newRow("IPL-ROM 3: neither, kept") << val(0) << 3 << "optX1r_20Op" << QVariant(-1) << 3 << QVariant(1)
                                                  << 1;
        QTest::newRow("IPL-ROM 2") << val(0) << 2 << "optX1r_20Op" << QVariant(2) << 2 << QVariant(1) << 1;
        QTest::newRow("resolution 5: neither, kept") << val(1) << 5 << "optX1r_21Op" << QVariant(-1) << 5
                                                     << QVariant(0) << 0;
        QTest::newRow("wait 255: neither, kept") << val(2) << 255 << "optX1r_22Op" << QVariant(-1) << 255
                                                 << QVariant(1) << 1;
        QTest::newRow("frame skip 2") << val(3) << 2 << "cbxX1r_2Op(3)" << QVariant(2) << 2 << QVariant(0) << 0;
        QTest::newRow("frame skip 7: nothing, kept") << val(3) << 7 << "cbxX1r_2Op(3)" << QVariant(-1) << 7
                                                     << QVariant(1) << 1;
        QTest::newRow("switch byte 2: off, kept") << sw(3) << 2 << "chkX1r_1Op(3)" << QVariant(false) << 2
                                                  << QVariant(true) << 1;
    }
    void storedValuesAndWhatTheyShow()
    {
        QFETCH(FieldRef, stored);
        QFETCH(int, value);
        QFETCH(QString, control);
        QFETCH(QVariant, shows);
        QFETCH(int, untouched);
        QFETCH(QVariant, picked);
        QFETCH(int, pickedStores);
        // The row of a value byte is the index of the byte; its switch makes
        // the control usable.
        const int row = stored.offset >= val(0).offset ? stored.offset - val(0).offset : stored.offset - sw(0).offset;
        checkStoredValue<frmX1rOp>(f, stored, value, control, shows, untouched, picked, pickedStores,
                                   [row](frmX1rOp* d) { tick(d, QStringLiteral("chkX1r_1Op(%1)").arg(row)); });
    }

    void theSwitchLine_data()
    {
        QTest::addColumn<QList<int>>("on");
        QTest::addColumn<QString>("line");
        // "/T1 /U2 /X250" comes from IPL-ROM choice 1, list index 2 and the factory cycle count.
        // Resolution 1 gives "/R1" and wait 0 gives "/W0", while /0 carries no value.
        QTest::newRow("/T /U /X") << QList<int>{0, 3, 5} << "/T1 /U2 /X250";
        QTest::newRow("/R alone") << QList<int>{1} << "/R1";
        QTest::newRow("/W and /0") << QList<int>{2, 4} << "/W0 /0";
        QTest::newRow("none") << QList<int>{} << "";
    }
    void theSwitchLine()
    {
        QFETCH(QList<int>, on);
        QFETCH(QString, line);
        frmX1rOp* d = open();
        for (int i : on)
            tick(d, QStringLiteral("chkX1r_1Op(%1)").arg(i));
        userSet(d, QStringLiteral("optX1r_20Op"), 1);
        userSet(d, QStringLiteral("optX1r_21Op"), 1);
        userSet(d, QStringLiteral("optX1r_22Op"), 0);
        ctl<QComboBox>(d, QStringLiteral("cbxX1r_2Op(3)"))->setCurrentIndex(2);
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(MakeX1rOpt(Cfg.DefEmuOptX1).text, line);
        QCOMPARE(f.previews, QStringList{QStringLiteral("txtX1rOp=") + line});
        // OK sends a second preview after the one from Apply.
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(f.previews.size(), 2);
    }

    // Title mode writes CurEmuOptX1, which gives "/0", while the config image stays unchanged and
    // no preview is sent.
    void titleModeLeavesTheSettingsDialogAlone()
    {
        const QByteArray cfg = cfgImage();
        frmX1rOp* d = open(1);
        tick(d, QStringLiteral("chkX1r_1Op(4)"));
        click(d, QStringLiteral("cmdApply"));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(MakeX1rOpt(CurEmuOptX1).text, QStringLiteral("/0"));
        QCOMPARE(cfgImage(), cfg);
        QVERIFY(f.previews.isEmpty());
    }
};

QTEST_MAIN(FrmX1rOpTest)
#include "frmx1rop_test.moc"

// frmJ80Op: what it shows of the factory record, its key filter, up-downs
// and tab order, what it stores for every number (fallbacks included), the
// values it cannot show, and the switches and j80.cfg that j80 gets from
// what was set through it.
#include "emuopts_testing.h"

#include "emuopts/frmJ80Op.h"
#include "launch/j80cfg.h"

#include <QGroupBox>
#include <QToolButton>

using namespace emuopts;

// Each test opens a fresh frmJ80Op on the fixture. Values written to Cfg.DefEmuOpt88 before open()
// are what it loads.
class FrmJ80OpTest : public QObject {
    Q_OBJECT

    DialogFixture<frmJ80Op> f;

    // Mode 0 edits Cfg.DefEmuOpt88. whatJ80GetsFromTheDialog opens with 1 and afterwards reads
    // CurEmuOpt88.
    frmJ80Op* open(u8 mode = 0) { return f.open(mode); }
    QLineEdit* box(const QString& name) const { return ctl<QLineEdit>(f.dialog.get(), name); }

private Q_SLOTS:
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    // Factory values: sound button 1 (通常), buffer 100, strength 50, the three boxes unticked, line
    // count 25, and the power group on OFF (index 0).
    void theFactoryRecordOpensAsDefaults()
    {
        frmJ80Op* d = open();
        QCOMPARE(shown(d, QStringLiteral("optJ80_10Op")), QVariant(1)); // 通常
        QCOMPARE(ctl<QRadioButton>(d, QStringLiteral("optJ80_10Op(1)"))->text(), QStringLiteral("通常"));
        QCOMPARE(box(QStringLiteral("txtJ80_2Op(0)"))->text(), QStringLiteral("100"));
        QCOMPARE(box(QStringLiteral("txtJ80_1Op(1)"))->text(), QStringLiteral("50"));
        for (int i : {2, 3, 5})
            QVERIFY(!ticked(d, QStringLiteral("chkJ80_1Op(%1)").arg(i)));
        QCOMPARE(box(QStringLiteral("txtJ80_1Op(4)"))->text(), QStringLiteral("25"));
        QCOMPARE(shown(d, QStringLiteral("optJ80_16Op")), QVariant(0)); // OFF
        // The line count box is usable whatever the switch beside it.
        QVERIFY(box(QStringLiteral("txtJ80_1Op(4)"))->isEnabled());
        QCOMPARE(ctl<QGroupBox>(d, QStringLiteral("Frame2"))->title(), QStringLiteral("サウンド設定  ( SOUND )"));
        QCOMPARE(ctl<QGroupBox>(d, QStringLiteral("Frame1"))->title(), QStringLiteral("オプション設定"));
    }

    void theTabOrder()
    {
        frmJ80Op* d = open();
        QStringList chain;
        QWidget* first = ctl<QWidget>(d, QStringLiteral("optJ80_10Op(1)"));
        // Walks the focus chain from the first sound button and keeps only widgets that take Tab
        // focus, until fourteen names are gathered. The sound group starts with button 1, so 通常
        // comes before サウンドなし (button 0).
        for (QWidget* w = first; chain.size() < 14; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                chain << w->objectName();
        QCOMPARE(chain, (QStringList{"optJ80_10Op(1)", "optJ80_10Op(2)", "optJ80_10Op(0)", "txtJ80_2Op(0)",
                                     "txtJ80_1Op(1)", "chkJ80_1Op(2)", "chkJ80_1Op(3)", "txtJ80_1Op(4)",
                                     "chkJ80_1Op(5)", "optJ80_16Op(0)", "optJ80_16Op(1)", "cmdOK", "cmdCancel",
                                     "cmdApply"}));
    }

    // typingColumns() sets the columns these rows fill: the box, its starting text, whether that
    // text is selected, the keys typed, and the text expected after them.
    void typing_data()
    {
        typingColumns();
        // The filter tests the text a key would make. "10" then "0" makes "100" and is accepted,
        // "101" is refused, and for the line count "65" is refused while "64" is accepted.
        QTest::newRow("strength 10 then 0 gives 100") << "txtJ80_1Op(1)" << "10" << false << "0" << "100";
        QTest::newRow("strength 10 then 1 is refused") << "txtJ80_1Op(1)" << "10" << false << "1" << "10";
        QTest::newRow("line count 6 then 5 is refused") << "txtJ80_1Op(4)" << "6" << false << "5" << "6";
        QTest::newRow("line count 6 then 4 gives 64") << "txtJ80_1Op(4)" << "6" << false << "4" << "64";
        // With the box empty, "7" is accepted even though it is below the line count's stored
        // fallback of 25. That bound is applied only when storing.
        QTest::newRow("no lower bound while typing") << "txtJ80_1Op(4)" << "" << false << "7" << "7";
        // With "1000" selected, "5" is tested as appended ("10005") rather than as replacing the
        // selection, and it is refused.
        QTest::newRow("buffer 1000 selected, 5 is tested as 10005")
            << "txtJ80_2Op(0)" << "1000" << true << "5" << "1000";
        QTest::newRow("letters and signs do nothing") << "txtJ80_2Op(0)" << "12" << false << "a-. " << "12";
        // Typing stops at four characters, so the fifth "0" is refused.
        QTest::newRow("four characters at most") << "txtJ80_2Op(0)" << "" << false << "00000" << "0000";
    }
    void typing()
    {
        // typeTheRow fetches and types the row itself. A failure there returns before the
        // Backspace check, which relies on the typed text.
        typeTheRow(open());
        if (QTest::currentTestFailed())
            return;
        // Backspace always passes: it takes the selection, or the last digit.
        QFETCH(QString, box);
        QFETCH(QString, after);
        QLineEdit* e = this->box(box);
        // Recorded before the key is sent. A selection goes whole and leaves empty text; otherwise
        // the last character of after goes, so "100" becomes "10".
        const bool selected = e->hasSelectedText();
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), selected ? QString() : after.chopped(1));
    }

    // setText bypasses the key filter, so out-of-range values reach storing. Line counts 7 and 65
    // store 25. An empty strength, 925 or "1a" store 50 (925 is not taken modulo 256). Buffers of
    // 1001 and 9999 store 100. After Apply, the box shows what was stored.
    void storingTheNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shows");
        QTest::newRow("line count 7 is below 25") << "txtJ80_1Op(4)" << "7" << 25 << "25";
        QTest::newRow("line count 64") << "txtJ80_1Op(4)" << "64" << 64 << "64";
        QTest::newRow("line count 65 (pasted)") << "txtJ80_1Op(4)" << "65" << 25 << "25";
        QTest::newRow("strength empty") << "txtJ80_1Op(1)" << "" << 50 << "50";
        QTest::newRow("strength 0") << "txtJ80_1Op(1)" << "0" << 0 << "0";
        QTest::newRow("strength 925 (pasted) does not wrap") << "txtJ80_1Op(1)" << "925" << 50 << "50";
        QTest::newRow("strength not a number") << "txtJ80_1Op(1)" << "1a" << 50 << "50";
        QTest::newRow("buffer 1001 (pasted)") << "txtJ80_2Op(0)" << "1001" << 100 << "100";
        QTest::newRow("buffer 1000") << "txtJ80_2Op(0)" << "1000" << 1000 << "1000";
        QTest::newRow("buffer 0") << "txtJ80_2Op(0)" << "0" << 0 << "0";
        QTest::newRow("buffer 9999 (pasted)") << "txtJ80_2Op(0)" << "9999" << 100 << "100";
    }
    void storingTheNumbers()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(QString, shows);
        frmJ80Op* d = open();
        box(name)->setText(text);
        click(d, QStringLiteral("cmdApply"));
        // The buffer box stores to J80Int[0], the strength to J80Val[1], and any other name here
        // is the line count in J80Val[4].
        const int value = name == QStringLiteral("txtJ80_2Op(0)") ? Cfg.DefEmuOpt88.J80Int[0]
                          : name == QStringLiteral("txtJ80_1Op(1)") ? Cfg.DefEmuOpt88.J80Val[1]
                                                                    : Cfg.DefEmuOpt88.J80Val[4];
        QCOMPARE(value, stored);
        QCOMPARE(box(name)->text(), shows);
    }

    // The line count of 40 is stored even though chkJ80_1Op(3) stays unticked and stores 0.
    void theLineCountIsStoredWithTheLimitOff()
    {
        frmJ80Op* d = open();
        QVERIFY(!ticked(d, QStringLiteral("chkJ80_1Op(3)")));
        box(QStringLiteral("txtJ80_1Op(4)"))->setText(QStringLiteral("40"));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(Cfg.DefEmuOpt88.J80Val[4]), 40);
        QCOMPARE(int(Cfg.DefEmuOpt88.J80Val[3]), 0);
    }

    // element is the J80Val index: 0 for the sound group, 6 for the power group.
    void theButtonsStoreTheirIndex_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("element");
        QTest::newRow("サウンドなし") << "optJ80_10Op" << 0 << 0;
        QTest::newRow("軽量版") << "optJ80_10Op" << 2 << 0;
        QTest::newRow("通常") << "optJ80_10Op" << 1 << 0;
        QTest::newRow("ON") << "optJ80_16Op" << 1 << 6;
    }
    void theButtonsStoreTheirIndex()
    {
        QFETCH(QString, group);
        QFETCH(int, button);
        QFETCH(int, element);
        Cfg.DefEmuOpt88.J80Val[0] = 2; // so that 通常 is a change too
        frmJ80Op* d = open();
        userSet(d, group, button);
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(Cfg.DefEmuOpt88.J80Val[size_t(element)]), button);
    }

    // A stored 7 or 5 leaves its group with no button selected, and a box byte of 2 shows
    // unticked. Apply must store each back unchanged.
    void valuesTheDialogCannotShowAreKept_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("shows");
        QTest::newRow("sound mode 7") << 0 << 7 << "optJ80_10Op" << QVariant(-1);
        QTest::newRow("power state 5") << 6 << 5 << "optJ80_16Op" << QVariant(-1);
        QTest::newRow("check box byte 2") << 2 << 2 << "chkJ80_1Op(2)" << QVariant(false);
    }
    void valuesTheDialogCannotShowAreKept()
    {
        QFETCH(int, element);
        QFETCH(int, value);
        QFETCH(QString, control);
        QFETCH(QVariant, shows);
        Cfg.DefEmuOpt88.J80Val[size_t(element)] = u8(value);
        const QByteArray before = cfgImage();
        frmJ80Op* d = open();
        QCOMPARE(shown(d, control), shows);
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(cfgImage(), before);
        // Chosen by the user, the control's value is stored.
        const bool group = control.startsWith(QStringLiteral("opt"));
        // A group gets button 1 and a box gets a tick, and both must store 1 in place of the
        // hidden value.
        userSet(d, control, group ? QVariant(1) : QVariant(true));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(Cfg.DefEmuOpt88.J80Val[size_t(element)]), 1);
    }

    // The buffer moves by 10 and stops at 1000 and at 0, and a strength of 100 does not rise. The
    // line count takes a value below 25 as 25 before stepping, so one step up from 7 gives 26.
    void upDowns_data()
    {
        QTest::addColumn<QString>("upDown");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("after");
        QTest::newRow("buffer by 10") << "udnJ80_2Op(0)" << "txtJ80_2Op(0)" << "100" << 2 << "120";
        QTest::newRow("buffer stops at 1000") << "udnJ80_2Op(0)" << "txtJ80_2Op(0)" << "995" << 1 << "1000";
        QTest::newRow("buffer stops at 0") << "udnJ80_2Op(0)" << "txtJ80_2Op(0)" << "5" << -1 << "0";
        QTest::newRow("strength by 1") << "udnJ80_1Op(1)" << "txtJ80_1Op(1)" << "100" << 1 << "100";
        QTest::newRow("line count from below 25") << "udnJ80_1Op(4)" << "txtJ80_1Op(4)" << "7" << 1 << "26";
        QTest::newRow("line count stops at 25") << "udnJ80_1Op(4)" << "txtJ80_1Op(4)" << "25" << -1 << "25";
    }
    void upDowns()
    {
        QFETCH(QString, upDown);
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(int, steps);
        QFETCH(QString, after);
        frmJ80Op* d = open();
        auto* udn = ctl<UpDown>(d, upDown);
        box(name)->setText(before);
        // The sign of steps picks the up or down button, and its size is the number of clicks.
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::mouseClick(steps > 0 ? udn->upButton() : udn->downButton(), Qt::LeftButton);
        QCOMPARE(box(name)->text(), after);
    }

    // Only the sound switch differs between rows: 0 gives -silent, 2 gives -light, and 1 (通常)
    // gives none. The other switches come from the same settings in every row, with col=40 taken
    // from the line count.
    void whatJ80GetsFromTheDialog_data()
    {
        QTest::addColumn<int>("sound");
        QTest::addColumn<QString>("switches");
        QTest::newRow("no sound") << 0 << "-silent -nodisk col=40 -dusty -on";
        QTest::newRow("light") << 2 << "-light -nodisk col=40 -dusty -on";
        QTest::newRow("normal") << 1 << "-nodisk col=40 -dusty -on";
    }
    void whatJ80GetsFromTheDialog()
    {
        QFETCH(int, sound);
        QFETCH(QString, switches);
        frmJ80Op* d = open(1);
        // userSet on a group name takes the button's index.
        userSet(d, QStringLiteral("optJ80_10Op"), sound);
        tick(d, QStringLiteral("chkJ80_1Op(2)"));
        tick(d, QStringLiteral("chkJ80_1Op(3)"));
        setText(d, QStringLiteral("txtJ80_1Op(4)"), QStringLiteral("40"));
        tick(d, QStringLiteral("chkJ80_1Op(5)"));
        userSet(d, QStringLiteral("optJ80_16Op"), 1);
        setText(d, QStringLiteral("txtJ80_2Op(0)"), QStringLiteral("300"));
        setText(d, QStringLiteral("txtJ80_1Op(1)"), QStringLiteral("70"));
        click(d, QStringLiteral("cmdOK"));

        // The switches are built from CurEmuOpt88, where mode 1 put the choices.
        QCOMPARE(MakeJ80Opt(CurEmuOpt88).text, switches);
        // The cfg's SOUND line carries the buffer (300) and the strength (70), separated by tabs.
        const BuiltText cfg = MakeJ80Cfg(CurEmuOpt88, J80CfgContext::fromCfg(Cfg, QStringLiteral("Z:\\tmp\\boot")));
        QVERIFY(cfg.ok());
        QVERIFY2(cfg.text.contains(QStringLiteral("\tSOUND\t300\t70\r\n")), qPrintable(cfg.text));
        // The defaults still give no switch.
        QCOMPARE(MakeJ80Opt(Cfg.DefEmuOpt88).text, QString());
    }
};

QTEST_MAIN(FrmJ80OpTest)
#include "frmj80op_test.moc"

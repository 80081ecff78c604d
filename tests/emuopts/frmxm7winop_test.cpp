// frmXm7WinOp: what it shows of the factory record, its enabling rules, key
// filter and number fallbacks, "Default", every control's element, the
// values it cannot show, the joystick ports and their button lists (also
// over a second opening), the FM-7 key map with its presets and the
// key-assignment dialog frmXm7WinOp2 (real double-clicks), and the XM7.INI
// that XM7 gets from what was set through it.
#include "emuopts_testing.h"
#include "fm7keys_expected.h"

#include "emuopts/frmXm7WinOp.h"
#include "emuopts/frmXm7WinOp2.h"
#include "launch/xm7winini.h"

#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

using namespace emuopts;

namespace {

// Names of the check boxes and lists by element e, the index into Xm7Val, and of the number boxes
// by i, the index into Xm7Int.
QString check(int e) { return QStringLiteral("chkXm7Win_1Op(%1)").arg(e); }
QString list(int e) { return QStringLiteral("cbxXm7Win_1Op(%1)").arg(e); }
QString box(int i) { return QStringLiteral("txtXm7Win_2Op(%1)").arg(i); }

// The offsets of the XM7 fields in the FM-7 record.
int valAt(int e) { return 1 + e; }
// Xm7Int[i] takes two bytes from 61 + 2 * i, low byte first, as storingTheNumbers writes them.
int intAt(int i) { return 61 + 2 * i; }
// Xm7Key[code] is the byte 81 + code.
int keyAt(int code) { return 81 + code; }

// Serialises the default FM record afresh on each call; comparing whole images makes any stray
// change fail.
QByteArray defaults() { return RecordToBytes(Cfg.DefEmuOptFM); }

// `bytes` with the single bytes `changes` (offset, value) put in.
QByteArray with(QByteArray bytes, std::initializer_list<std::pair<int, int>> changes)
{
    for (auto [at, v] : changes)
        bytes[at] = char(v);
    return bytes;
}

// Two upper-case hex digits, e.g. 1 gives "01" and 0x5A gives "5A", as in the key map's first
// column.
QString hex(int code) { return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper(); }

} // namespace

// Each slot opens the dialog through the fixture f, which init() sets up and cleanup() tears down,
// so every test starts from the record the fixture prepares.
class FrmXm7WinOpTest : public QObject {
    Q_OBJECT

    DialogFixture<frmXm7WinOp> f;

    // The tests that pass 1 read CurEmuOptFM, the others Cfg.DefEmuOptFM.
    frmXm7WinOp* open(u8 mode = 0) { return f.open(mode); }
    frmXm7WinOp* d() const { return f.dialog.get(); }
    QComboBox* combo(int e) const { return ctl<QComboBox>(d(), list(e)); }
    QTreeWidget* keyMap() const { return ctl<QTreeWidget>(d(), QStringLiteral("lsvXm7Win_3Op")); }

    // Null when no row matches, as for 0x59 and 0x5B, or when more than one does.
    QTreeWidgetItem* row(int code) const
    {
        const QList<QTreeWidgetItem*> found = keyMap()->findItems(hex(code), Qt::MatchExactly, 0);
        return found.size() == 1 ? found.first() : nullptr;
    }
    QString nameOn(int code) const { return row(code)->text(frmXm7WinOp::ColDikName); }

    // Goes to page `k` with real Ctrl+Tab keys from the focused control.
    void toPage(int k)
    {
        auto* tabs = ctl<QTabBar>(d(), QStringLiteral("tbsOptions"));
        for (int n = 0; n < 6 && tabs->currentIndex() != k; ++n) {
            QWidget* focus = d()->focusWidget();
            pressKey(focus ? focus : tabs, Qt::Key_Tab, Qt::ControlModifier);
        }
        QCOMPARE(tabs->currentIndex(), k);
    }

    // Double-clicks the row of `code` with the mouse and runs `inside` on
    // the key-assignment dialog; false when none opened.
    bool doubleClick(int code, const std::function<void(frmXm7WinOp2*)>& inside)
    {
        // Page 2 holds the key map; the row is scrolled into view so its rectangle lies inside the
        // viewport.
        toPage(2);
        QTreeWidgetItem* item = row(code);
        if (!item)
            return false;
        keyMap()->scrollToItem(item);
        const QPoint at = keyMap()->visualItemRect(item).center();
        bool seen = false;
        // Arranges for inside to run on the modal frmXm7WinOp2 and for seen to be set when it
        // does, before the clicks that open it.
        whenModal<frmXm7WinOp2>(inside, &seen);
        // As the mouse sends a double click: press and release, then the
        // second press as a double click.
        QTest::mouseClick(keyMap()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(keyMap()->viewport(), Qt::LeftButton, {}, at);
        return seen;
    }

    // Double-clicks the row of `code`, picks `name` and presses OK.
    bool assign(int code, const QString& name)
    {
        // A failing QVERIFY inside the lambda leaves only the lambda; the test is still marked
        // failed.
        return doubleClick(code, [&](frmXm7WinOp2* s) {
            auto* names = ctl<QComboBox>(s, QStringLiteral("cbxDIKMap"));
            const int at = names->findText(name);
            QVERIFY(at >= 0);
            names->setCurrentIndex(at);
            QTest::mouseClick(ctl<QPushButton>(s, QStringLiteral("cmdOK")), Qt::LeftButton);
        });
    }

private Q_SLOTS:
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    // Opens the untouched record and checks every page's controls against it, page by page.
    void theFactoryRecordOpensAsDefaults()
    {
        open();
        // QVERIFY2 names the control that shows the wrong value.
        const auto shows = [this](const QString& name, const QVariant& v) {
            QVERIFY2(shown(d(), name) == v, qPrintable(name));
        };
        QCOMPARE(ctl<QTabBar>(d(), QStringLiteral("tbsOptions"))->currentIndex(), 0);
        // 全般
        shows(QStringLiteral("optXm7Win_10Op"), 3);
        // The & in the caption is the mnemonic of that button.
        QCOMPARE(ctl<QRadioButton>(d(), QStringLiteral("optXm7Win_10Op(3)"))->text(), QStringLiteral("FM77AV40E&X"));
        shows(QStringLiteral("optXm7Win_11Op"), 1);
        for (auto [i, text] : {std::pair{0, "1799"}, {1, "1565"}, {5, "2016"}, {2, "1998"}})
            shows(box(i), QString::fromLatin1(text));
        shows(check(2), true);
        shows(check(38), false);
        // Element 38 is enabled because its master, element 2, is ticked.
        QVERIFY(ctl<QCheckBox>(d(), check(38))->isEnabled());
        for (int e : {37, 39, 40})
            shows(check(e), false);
        // ｻｳﾝﾄﾞ
        shows(QStringLiteral("optXm7Win_13Op"), 4);
        shows(check(4), true);
        shows(check(41), true);
        shows(check(6), false);
        shows(check(42), false);
        shows(box(3), QStringLiteral("100"));
        QCOMPARE(combo(5)->currentText(), QStringLiteral("モノラル"));
        shows(box(4), QStringLiteral("1200"));
        // ｷｰﾎﾞｰﾄﾞ
        shows(check(44), false);
        shows(check(45), true);
        // Element 45 stays disabled because its master, element 44, is unticked.
        QVERIFY(!ctl<QCheckBox>(d(), check(45))->isEnabled());
        shows(check(43), false);
        QCOMPARE(nameOn(0x01), QStringLiteral("DIK_KANJI"));
        // ｼﾞｮｲｽﾃｨｯｸ: both ports unused, the direction list with its defaults.
        for (int type : {7, 17}) {
            QCOMPARE(combo(type)->currentText(), QStringLiteral("使用しない"));
            QCOMPARE(combo(type + 1)->currentText(), QStringLiteral("なし"));
            QCOMPARE(combo(type + 2)->currentText(), QStringLiteral("なし"));
            const QStringList want{"↑", "↓", "←", "→", "使用しない", "Aボタン", "Bボタン"};
            for (int k = 0; k < 7; ++k) {
                QCOMPARE(combo(type + 3 + k)->count(), 7);
                QCOMPARE(combo(type + 3 + k)->currentText(), want[k]);
            }
        }
        // ｽｸﾘｰﾝ
        shows(QStringLiteral("optXm7Win_127Op"), 0);
        for (int e : {28, 46, 47})
            shows(check(e), false);
        shows(check(29), true);
        // ｵﾌﾟｼｮﾝ
        for (int e : {48, 30, 31, 32})
            shows(check(e), true);
        for (int e : {33, 34, 35})
            shows(check(e), false);
        shows(QStringLiteral("optXm7Win_136Op"), 1);
        // The buttons of the frame with this dialog's captions.
        QCOMPARE(ctl<QPushButton>(d(), QStringLiteral("cmdCancel"))->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    }

    // One row per check-box element.
    void everyCheckBoxEditsItsElement_data()
    {
        QTest::addColumn<int>("element");
        for (int e : {2, 4, 6, 28, 29, 30, 31, 32, 33, 34, 35, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48})
            QTest::addRow("%d", e) << e;
    }
    void everyCheckBoxEditsItsElement()
    {
        QFETCH(int, element);
        // Both masters ticked, so that every box can be clicked.
        Cfg.DefEmuOptFM.Xm7Val[2] = Cfg.DefEmuOptFM.Xm7Val[44] = 1;
        const QByteArray before = defaults();
        open();
        auto* c = ctl<QCheckBox>(d(), check(element));
        QVERIFY(c->isEnabled());
        const bool was = c->isChecked();
        // The click lands 6 pixels from the left, on the indicator side.
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2));
        QCOMPARE(c->isChecked(), !was);
        click(d(), QStringLiteral("cmdOK"));
        // OK stores 1 for a box that was unticked and 0 for one that was ticked; no other byte
        // moves.
        QCOMPARE(defaults(), with(before, {{valAt(element), was ? 0 : 1}}));
    }

    // Each row pairs a master with the box it enables.
    void enablingRules_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<int>("dependent");
        QTest::newRow("tape full speed, then its mode") << 2 << 38;
        QTest::newRow("cursor keys as ten-key, then eight directions") << 44 << 45;
    }
    void enablingRules()
    {
        QFETCH(int, master);
        QFETCH(int, dependent);
        Cfg.DefEmuOptFM.Xm7Val[size_t(master)] = 0;
        Cfg.DefEmuOptFM.Xm7Val[size_t(dependent)] = 0;
        open();
        auto* m = ctl<QCheckBox>(d(), check(master));
        auto* dep = ctl<QCheckBox>(d(), check(dependent));
        QVERIFY(!dep->isEnabled());
        m->click();
        QVERIFY(dep->isEnabled());
        dep->click();
        m->click();
        QVERIFY(!dep->isEnabled());
        // Unticking the master disables the dependent but leaves its tick.
        QVERIFY(dep->isChecked());
        // A disabled box keeps and stores its value.
        click(d(), QStringLiteral("cmdOK"));
        QCOMPARE(int(Cfg.DefEmuOptFM.Xm7Val[size_t(master)]), 0);
        QCOMPARE(int(Cfg.DefEmuOptFM.Xm7Val[size_t(dependent)]), 1);
    }

    // Box 0 takes four digits but no fifth; box 3 refuses a digit that would pass 1000, so "1001"
    // leaves "100"; box 4 stops at four characters.
    void typing_data()
    {
        typingColumns();
        QTest::newRow("a speed takes 4000") << box(0) << "" << false << "4000" << "4000";
        QTest::newRow("no digit after 4000") << box(0) << "4000" << false << "0" << "4000";
        QTest::newRow("buffer: 1001 exceeds 1000") << box(3) << "" << false << "1001" << "100";
        QTest::newRow("buffer: 1000") << box(3) << "" << false << "1000" << "1000";
        // Only the upper bound is checked while typing: 5 is accepted though box 3's spin stops at
        // 40.
        QTest::newRow("no lower bound while typing") << box(3) << "" << false << "5" << "5";
        // With "2016" selected the 7 is tested against the full box and refused.
        QTest::newRow("a selected full box refuses a digit") << box(5) << "2016" << true << "7" << "2016";
        QTest::newRow("BEEP: four characters at most") << box(4) << "" << false << "99999" << "9999";
        QTest::newRow("letters, signs and points do nothing") << box(1) << "" << false << "a-1.+" << "1";
    }
    void typing()
    {
        typeTheRow(open());
        if (QTest::currentTestFailed())
            return;
        // The shared helper then checks a Backspace on the box the row typed into.
        backspaceAfterTheRow(f.dialog.get());
    }

    // index picks the number box and its spin; steps counts up clicks when positive and down
    // clicks when negative.
    void theSpinButtons_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("after");
        // Box 0 steps by 1; box 2 stops at 1.
        QTest::newRow("speed up by 1") << 0 << "1799" << 2 << "1801";
        QTest::newRow("speed stops at 1") << 2 << "1" << -1 << "1";
        // Box 3 steps by 10 between 40 and 1000: from 100 three down steps give 70, from 45 one
        // down step stops at 40.
        QTest::newRow("buffer by 10") << 3 << "100" << -3 << "70";
        QTest::newRow("buffer stops at 40") << 3 << "45" << -1 << "40";
        QTest::newRow("buffer stops at 1000") << 3 << "995" << 1 << "1000";
        // Box 4 stops at 9999; one up step from 50, below its range, ends at 101.
        QTest::newRow("BEEP from below 100") << 4 << "50" << 1 << "101";
        QTest::newRow("BEEP stops at 9999") << 4 << "9999" << 1 << "9999";
    }
    void theSpinButtons()
    {
        QFETCH(int, index);
        QFETCH(QString, before);
        QFETCH(int, steps);
        QFETCH(QString, after);
        open();
        auto* spin = ctl<UpDown>(d(), QStringLiteral("updXm7Win_2Op(%1)").arg(index));
        ctl<QLineEdit>(d(), box(index))->setText(before);
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::mouseClick(steps > 0 ? spin->upButton() : spin->downButton(), Qt::LeftButton);
        QCOMPARE(ctl<QLineEdit>(d(), box(index))->text(), after);
    }

    // setText goes round the key filter, so a value below the spin range, text that is no number
    // or 5000 reach the box.
    void storingTheNumbers_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shows");
        QTest::newRow("speed 0") << 0 << "0" << 0 << "0";
        QTest::newRow("buffer 5, below its spin range") << 3 << "5" << 5 << "5";
        QTest::newRow("BEEP 50") << 4 << "50" << 50 << "50";
        // Text that is no number keeps the stored value, and Apply puts it back in the box.
        QTest::newRow("pasted text that is no number keeps the value") << 5 << "20x6" << 2016 << "2016";
        QTest::newRow("pasted letters in the buffer box") << 3 << "ms" << 100 << "100";
        // 5000 is past box 3's typing and spin limit of 1000, yet it is stored as set.
        QTest::newRow("pasted 5000 fits the field") << 3 << "5000" << 5000 << "5000";
    }
    void storingTheNumbers()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(QString, shows);
        const QByteArray before = defaults();
        open();
        ctl<QLineEdit>(d(), box(index))->setText(text);
        click(d(), QStringLiteral("cmdApply"));
        QCOMPARE(int(Cfg.DefEmuOptFM.Xm7Int[size_t(index)]), stored);
        QCOMPARE(ctl<QLineEdit>(d(), box(index))->text(), shows);
        QByteArray expected = before;
        // Only the two bytes of Xm7Int[index] may change, low byte first.
        expected[intAt(index)] = char(stored & 0xFF);
        expected[intAt(index) + 1] = char((stored >> 8) & 0xFF);
        QCOMPARE(defaults(), expected);
    }

    // An empty box stores its lower bound: 1 for the speed boxes and box 5, 40 for box 3 and 100
    // for box 4.
    void emptyBoxesStoreTheLowerBounds()
    {
        open();
        for (int i = 0; i < 6; ++i)
            ctl<QLineEdit>(d(), box(i))->clear();
        click(d(), QStringLiteral("cmdOK"));
        const std::array<int, 6> want{1, 1, 1, 40, 100, 1};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(int(Cfg.DefEmuOptFM.Xm7Int[size_t(i)]), want[size_t(i)]);
    }

    // Default refills only the speed boxes 0, 1, 2 and 5 with the factory figures; box 3 keeps
    // 300, and nothing reaches the record before OK, so Cancel leaves it as it was.
    void defaultPutsTheFactorySpeedsBackIntoTheBoxesOnly()
    {
        const QByteArray before = defaults();
        open();
        for (int i : {0, 1, 2, 5})
            ctl<QLineEdit>(d(), box(i))->setText(QStringLiteral("7"));
        ctl<QLineEdit>(d(), box(3))->setText(QStringLiteral("300"));
        click(d(), QStringLiteral("cmdDefault"));
        for (auto [i, text] : {std::pair{0, "1799"}, {1, "1565"}, {2, "1998"}, {5, "2016"}, {3, "300"}})
            QCOMPARE(ctl<QLineEdit>(d(), box(i))->text(), QString::fromLatin1(text));
        QCOMPARE(defaults(), before);
        click(d(), QStringLiteral("cmdCancel"));
        QCOMPARE(defaults(), before);
    }

    // choice is a radio button's Index or a list position; stored is what OK puts in the element's
    // byte, which for a list is the entry's value, e.g. list(14) at position 6 stores 117.
    void optionButtonsAndListsStoreTheirValues_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("choice"); // the button's Index, or the list position
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("stored");
        for (int v : {1, 2})
            QTest::addRow("machine %d", v) << "optXm7Win_10Op" << v << 0 << v;
        QTest::newRow("low speed") << "optXm7Win_11Op" << 0 << 1 << 0;
        for (int v : {0, 2, 5, 8, 9})
            QTest::addRow("sampling %d", v) << "optXm7Win_13Op" << v << 3 << v;
        QTest::newRow("640x480") << "optXm7Win_127Op" << 1 << 27 << 1;
        QTest::newRow("mouse on port 2") << "optXm7Win_136Op" << 2 << 36 << 2;
        QTest::newRow("stereo (THG)") << list(5) << 3 << 5 << 3;
        QTest::newRow("port 1: PORT2 interface") << list(7) << 2 << 7 << 2;
        QTest::newRow("port 2: 電波新聞社") << list(17) << 4 << 17 << 4;
        QTest::newRow("port 1 A: 25/秒 is 9") << list(8) << 9 << 8 << 9;
        QTest::newRow("port 2 B: 8/秒 is 7") << list(19) << 7 << 19 << 7;
        QTest::newRow("port 1 center: B button") << list(14) << 6 << 14 << 117;
        QTest::newRow("port 2 up: unused") << list(20) << 0 << 20 << 0;
    }
    void optionButtonsAndListsStoreTheirValues()
    {
        QFETCH(QString, control);
        QFETCH(int, choice);
        QFETCH(int, element);
        QFETCH(int, stored);
        Cfg.DefEmuOptFM.Xm7Val[0] = 3;
        // Taken after the setup, so the chosen element's byte is the only difference OK may make.
        const QByteArray before = defaults();
        open();
        userSet(d(), control, choice);
        click(d(), QStringLiteral("cmdOK"));
        QCOMPARE(defaults(), with(before, {{valAt(element), stored}}));
    }

    // A stored 0 opens with button 1 checked, and OK stores 1.
    void aStoredMousePort0OpensAsPort1AndIsStoredAs1()
    {
        Cfg.DefEmuOptFM.Xm7Val[36] = 0;
        open();
        QCOMPARE(shown(d(), QStringLiteral("optXm7Win_136Op")), QVariant(1));
        click(d(), QStringLiteral("cmdOK"));
        QCOMPARE(int(Cfg.DefEmuOptFM.Xm7Val[36]), 1);
    }

    // element and value are written before opening; shows is what the control displays; choose is
    // the user's pick and stored what OK then writes.
    void valuesTheDialogCannotShowAreKept_data()
    {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QVariant>("shows");
        QTest::addColumn<QVariant>("choose");
        QTest::addColumn<int>("stored");
        // A radio group with nothing checked (-1) or a list with no entry keeps the raw value on
        // Apply; a check box shows byte 2 unticked and keeps it.
        QTest::newRow("machine 9") << 0 << 9 << "optXm7Win_10Op" << QVariant(-1) << QVariant(2) << 2;
        QTest::newRow("cycle steal 5") << 1 << 5 << "optXm7Win_11Op" << QVariant(-1) << QVariant(0) << 0;
        QTest::newRow("sampling 1") << 3 << 1 << "optXm7Win_13Op" << QVariant(-1) << QVariant(8) << 8;
        QTest::newRow("screen mode 2") << 27 << 2 << "optXm7Win_127Op" << QVariant(-1) << QVariant(1) << 1;
        QTest::newRow("mouse port 3") << 36 << 3 << "optXm7Win_136Op" << QVariant(-1) << QVariant(2) << 2;
        QTest::newRow("check box byte 2") << 37 << 2 << check(37) << QVariant(false) << QVariant(true) << 1;
        QTest::newRow("output mode 4") << 5 << 4 << list(5) << QVariant(-1) << QVariant(2) << 2;
        QTest::newRow("port type 5") << 7 << 5 << list(7) << QVariant(-1) << QVariant(4) << 4;
        QTest::newRow("rapid fire 10") << 8 << 10 << list(8) << QVariant(-1) << QVariant(9) << 9;
        // The button boxes show a default in place of a code they lack, and
        // store it (aButtonCodeWithoutAnEntryRunsTheButtonShown).
    }
    void valuesTheDialogCannotShowAreKept()
    {
        QFETCH(int, element);
        QFETCH(int, value);
        QFETCH(QString, control);
        QFETCH(QVariant, shows);
        QFETCH(QVariant, choose);
        QFETCH(int, stored);
        Cfg.DefEmuOptFM.Xm7Val[size_t(element)] = u8(value);
        const QByteArray before = defaults();
        open();
        QCOMPARE(shown(d(), control), shows);
        click(d(), QStringLiteral("cmdApply"));
        // Apply keeps the unshown value, so the image is unchanged.
        QCOMPARE(defaults(), before);
        // Chosen by the user, the control's value is stored.
        userSet(d(), control, choose);
        click(d(), QStringLiteral("cmdOK"));
        QCOMPARE(defaults(), with(before, {{valAt(element), stored}}));
    }

    // A button code that the port's list lacks shows the default of that position, and OK stores
    // the value of what was shown.
    void aButtonCodeWithoutAnEntryRunsTheButtonShown()
    {
        // Port 1 with the direction list, port 2 on the keyboard; codes the
        // lists have no entry for.
        CurEmuOptFM.Xm7Val[10] = 200;
        CurEmuOptFM.Xm7Val[14] = 0x7F;
        CurEmuOptFM.Xm7Val[17] = 3;
        CurEmuOptFM.Xm7Val[25] = 0x59;
        open(1);
        toPage(3);
        QCOMPARE(combo(10)->currentText(), QStringLiteral("↑"));
        QCOMPARE(combo(14)->currentText(), QStringLiteral("使用しない"));
        QCOMPARE(combo(25)->currentText(), QStringLiteral("使用しない"));
        click(d(), QStringLiteral("cmdOK"));
        // Element 10 stores 112, the value behind "↑"; elements 14 and 25 store 0, for "使用しない".
        QCOMPARE(int(CurEmuOptFM.Xm7Val[10]), 112);
        QCOMPARE(int(CurEmuOptFM.Xm7Val[14]), 0);
        QCOMPARE(int(CurEmuOptFM.Xm7Val[25]), 0);
        // XM7 runs the buttons the user saw.
        const BuiltText ini = MakeXm7WinIni(CurEmuOptFM);
        QVERIFY(ini.ok());
        // Code n comes from element 10 + n, so element 25 is Code15; Type1 is port 2's type,
        // element 17.
        for (const char* line : {"\r\nCode0=112\r\n", "\r\nCode4=0\r\n", "\r\nType1=3\r\n", "\r\nCode15=0\r\n"})
            QVERIFY2(ini.text.contains(QLatin1String(line)), line);
        for (const char* gone : {"Code0=200", "Code4=127", "Code15=89"})
            QVERIFY2(!ini.text.contains(QLatin1String(gone)), gone);
    }

    // Only a change to or from the keyboard type rebuilds a port's seven button lists.
    void thePortTypeSwitchesTheButtonLists()
    {
        open();
        toPage(3);
        const auto buttons = [this](int port) {
            QStringList texts;
            for (int k = 0; k < 7; ++k)
                texts << combo((port == 1 ? 10 : 20) + k)->currentText();
            return texts;
        };
        const QStringList directions{"↑", "↓", "←", "→", "使用しない", "Aボタン", "Bボタン"};
        // Between two types other than the keyboard the choices stay.
        combo(13)->setCurrentIndex(0);
        combo(7)->setCurrentIndex(2);
        QCOMPARE(combo(13)->currentText(), QStringLiteral("使用しない"));
        QCOMPARE(combo(13)->count(), 7);
        // The keyboard: all seven hold the key list, on "使用しない".
        combo(7)->setCurrentIndex(3);
        for (int e = 10; e <= 16; ++e) {
            QCOMPARE(combo(e)->count(), 101);
            QCOMPARE(combo(e)->currentText(), QStringLiteral("使用しない"));
        }
        QCOMPARE(buttons(2), directions); // the other port is left alone
        const int z = combo(15)->findText(QStringLiteral("Z"));
        QVERIFY(z > 0);
        combo(15)->setCurrentIndex(z);
        click(d(), QStringLiteral("cmdOK"));
        QCOMPARE(int(Cfg.DefEmuOptFM.Xm7Val[7]), 3);
        // Z stores its code 0x2A; the six untouched keyboard lists store 0.
        QCOMPARE(int(Cfg.DefEmuOptFM.Xm7Val[15]), 0x2A);
        for (int e : {10, 11, 12, 13, 14, 16})
            QCOMPARE(int(Cfg.DefEmuOptFM.Xm7Val[size_t(e)]), 0);

        // Reopening loads the keyboard type with its key list and the stored Z.
        f.reopen();
        QCOMPARE(combo(7)->currentText(), QStringLiteral("キーボード"));
        QCOMPARE(combo(15)->count(), 101);
        QCOMPARE(combo(15)->currentText(), QStringLiteral("Z"));
        // Back to "使用しない": the direction list with its defaults.
        combo(7)->setCurrentIndex(0);
        QCOMPARE(buttons(1), directions);
        QCOMPARE(combo(15)->count(), 7);
    }

    // The key list holds "使用しない" with value 0, then each legend that is not empty, in ascending
    // code order as the QMap iterates, with the code as the item's value.
    void theKeyListHasEveryLegendInCodeOrder()
    {
        Cfg.DefEmuOptFM.Xm7Val[7] = 3;
        open();
        const QMap<int, expected::Legends> legends = expected::legends();
        QComboBox* keys = combo(10);
        QCOMPARE(keys->itemText(0), QStringLiteral("使用しない"));
        QCOMPARE(keys->itemData(0).toInt(), 0);
        int i = 1;
        for (auto it = legends.begin(); it != legends.end(); ++it) {
            if (it->legend.isEmpty())
                continue;
            QCOMPARE(keys->itemText(i), it->legend);
            QCOMPARE(keys->itemData(i).toInt(), it.key());
            ++i;
        }
        QCOMPARE(keys->count(), i);
        // The main and the ten-key "1" share a caption, not a value.
        QCOMPARE(keys->itemData(keys->findText(QStringLiteral("1"))).toInt(), 0x02);
    }

    // Cancel drops the edits; a later opening reloads from the record, not from the last opening's
    // state.
    void aSecondOpeningStartsFromTheRecordNotFromTheLastOpening()
    {
        // Port 1 on the keyboard with a code its list lacks.
        Cfg.DefEmuOptFM.Xm7Val[7] = 3;
        // 0x59 is missing from the key list, so element 15 shows "使用しない".
        Cfg.DefEmuOptFM.Xm7Val[15] = 0x59;
        const QByteArray before = defaults();
        open();
        QCOMPARE(combo(15)->currentText(), QStringLiteral("使用しない"));
        combo(15)->setCurrentIndex(combo(15)->findText(QStringLiteral("Z")));
        combo(20)->setCurrentIndex(0);
        click(d(), QStringLiteral("cmdCancel"));

        f.reopen();
        QCOMPARE(combo(15)->count(), 101);
        QCOMPARE(combo(15)->currentText(), QStringLiteral("使用しない"));
        QCOMPARE(combo(20)->currentText(), QStringLiteral("↑"));
        click(d(), QStringLiteral("cmdOK"));
        // What the boxes showed is stored in place of the codes they lacked
        // (the factory codes are directions, which the key list lacks).
        QCOMPARE(defaults(), with(before, {{valAt(10), 0}, {valAt(11), 0}, {valAt(12), 0}, {valAt(13), 0},
                                           {valAt(14), 0}, {valAt(15), 0}, {valAt(16), 0}}));

        // The initialiser resets the lists too, and so does a port type
        // that the record holds on a later opening.
        Cfg.DefEmuOptFM.Xm7Val[7] = 0;
        Cfg.DefEmuOptFM.Xm7Val[15] = 0x59;
        // After InitXm7WinOp(0) the next opening rebuilds the lists for type 0, and 0x59, missing
        // again, shows its position's default, "Aボタン".
        d()->InitXm7WinOp(0);
        f.reopen();
        QCOMPARE(combo(15)->count(), 7);
        QCOMPARE(combo(15)->currentText(), QStringLiteral("Aボタン"));
    }

    // 100 rows from code 01 to 66, with no row for 0x59 or 0x5B.
    void theKeyMapRows()
    {
        open();
        QTreeWidget* map = keyMap();
        QCOMPARE(map->topLevelItemCount(), 100);
        QCOMPARE(map->topLevelItem(0)->text(0), QStringLiteral("01"));
        QCOMPARE(map->topLevelItem(0)->text(1), QStringLiteral("ESC"));
        QCOMPARE(map->topLevelItem(99)->text(0), QStringLiteral("66"));
        QCOMPARE(map->topLevelItem(99)->text(1), QStringLiteral("PF10"));
        QVERIFY(!row(0x59) && !row(0x5B));
        QCOMPARE(row(0x0E)->text(1), QStringLiteral("\\"));
        QCOMPARE(row(0x0E)->text(2), QStringLiteral("ー"));
        QCOMPARE(row(0x36)->text(1), QStringLiteral("*"));
        QCOMPARE(row(0x36)->text(2), QStringLiteral("テンキー"));
        // Row data is "k" and the code in decimal: 0x5A is 90.
        QCOMPARE(row(0x5A)->data(0, Qt::UserRole).toString(), QStringLiteral("k90"));
        // The header and its widths in pixels; the number column is hidden.
        QStringList headers;
        for (int c = 0; c < 5; ++c)
            headers << map->headerItem()->text(c);
        QCOMPARE(headers, (QStringList{"No.", "英　数", "か　な", "DirectXｷｰID", "ｷｰ"}));
        // The width is 820 / 15, i.e. 54 pixels.
        QCOMPARE(map->columnWidth(1), 820 / 15);
        QVERIFY(map->isColumnHidden(frmXm7WinOp::ColNumber));
        // The factory map is the 106-key preset.
        QCOMPARE(nameOn(0x01), QStringLiteral("DIK_KANJI"));
        QCOMPARE(nameOn(0x5A), QStringLiteral("DIK_RCONTROL"));
        QCOMPARE(nameOn(0x5C), QStringLiteral("DIK_ESCAPE"));
        // Row 0x3D has no PC key: its name is empty and the hidden number column holds "0".
        QCOMPARE(nameOn(0x3D), QString());
        QCOMPARE(row(0x3D)->text(frmXm7WinOp::ColNumber), QStringLiteral("0"));
        QCOMPARE(nameOn(0x41), QString());
    }

    // Each row gives a preset button's index and the names some rows must show afterwards; an
    // empty name means that row gets no PC key.
    void thePresets_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QList<QPair<int, QString>>>("names");
        using Names = QList<QPair<int, QString>>;
        QTest::newRow("101") << 0
                             << Names{{0x01, "DIK_GRAVE"}, {0x56, "DIK_NUMLOCK"}, {0x29, ""},
                                      {0x34, ""}, {0x57, ""}, {0x58, ""}};
        QTest::newRow("106") << 1 << Names{{0x01, "DIK_KANJI"}, {0x57, "DIK_CONVERT"}};
        QTest::newRow("PC-98") << 2
                               << Names{{0x01, "DIK_ESCAPE"}, {0x5C, "DIK_SYSRQ"}, {0x5A, "DIK_KANA"},
                                        {0x58, "DIK_KANJI"}};
    }
    void thePresets()
    {
        QFETCH(int, preset);
        using Names = QList<QPair<int, QString>>;
        QFETCH(Names, names);
        // Hand edits and unnamed numbers are overwritten, check boxes and
        // the bytes without a row are not.
        Cfg.DefEmuOptFM.Xm7Key[0x20] = 84;
        Cfg.DefEmuOptFM.Xm7Key[0] = 7;
        Cfg.DefEmuOptFM.Xm7Key[0x59] = 9;
        Cfg.DefEmuOptFM.Xm7Key[0x6D] = 11;
        // The expected image is this record with each kPresets row's number for the preset; the
        // bytes set above stay unless a preset row covers them.
        QByteArray expected = defaults();
        for (const expected::PresetRow& r : expected::kPresets)
            expected[keyAt(r.code)] = char(r.number[preset]);
        open();
        toPage(2);
        QTest::mouseClick(ctl<QPushButton>(d(), QStringLiteral("cmdXm7Win_3Op(%1)").arg(preset)), Qt::LeftButton);
        for (const auto& [code, name] : names)
            QCOMPARE(nameOn(code), name);
        click(d(), QStringLiteral("cmdOK"));
        QCOMPARE(defaults(), expected);
        // The button keeps its caption after being pressed.
        QCOMPARE(ctl<QPushButton>(d(), QStringLiteral("cmdXm7Win_3Op(%1)").arg(preset))->text(),
                 (QStringList{"10&1マップ", "10&6マップ", "PC-&98マップ"}[preset]));
    }

    // The 106 preset over the factory record stores nothing new: the factory map is that preset.
    void theFactoryMapUnderThe106PresetStaysAsItIs()
    {
        const QByteArray before = defaults();
        open();
        click(d(), QStringLiteral("cmdXm7Win_3Op(1)"));
        click(d(), QStringLiteral("cmdOK"));
        QCOMPARE(defaults(), before);
    }

    // changes lists (code, number) pairs OK must store; map is written to the record before
    // opening.
    void assigningAPcKeyByDoubleClick_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("opensOn");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QList<QPair<int, int>>>("changes"); // code, number
        QTest::addColumn<QList<QPair<int, int>>>("map");     // put into the record first
        using Changes = QList<QPair<int, int>>;
        // Giving DIK_ESCAPE (number 1) to row 01 takes it from row 5C, which had it in the factory
        // map and now gets 0.
        QTest::newRow("ESC takes DIK_ESCAPE from BREAK")
            << 0x01 << "DIK_KANJI" << "DIK_ESCAPE" << Changes{{0x01, 1}, {0x5C, 0}} << Changes{};
        // A row with no PC key opens on DIK_ESCAPE, the list's first entry.
        QTest::newRow("a key without a PC key opens on DIK_ESCAPE")
            << 0x3D << "DIK_ESCAPE" << "DIK_ESCAPE" << Changes{{0x3D, 1}, {0x5C, 0}} << Changes{};
        // DIK_Q (16) given to row 2A clears row 11, which held it.
        QTest::newRow("a PC key moved to a second row leaves the first empty")
            << 0x2A << "DIK_Z" << "DIK_Q" << Changes{{0x2A, 16}, {0x11, 0}} << Changes{};
        // F12 (88) was on no row, so only row 3D changes.
        QTest::newRow("a PC key nobody had") << 0x3D << "DIK_ESCAPE" << "DIK_F12" << Changes{{0x3D, 88}} << Changes{};
        QTest::newRow("the key the row already has changes nothing")
            << 0x20 << "DIK_D" << "DIK_D" << Changes{} << Changes{};
        // "Q" and "A" share DIK_A in the record.
        QTest::newRow("the key the row already has leaves the other rows with it alone")
            << 0x1E << "DIK_A" << "DIK_A" << Changes{} << Changes{{0x11, 30}};
    }
    void assigningAPcKeyByDoubleClick()
    {
        QFETCH(int, code);
        QFETCH(QString, opensOn);
        QFETCH(QString, choose);
        using Changes = QList<QPair<int, int>>;
        QFETCH(Changes, changes);
        QFETCH(Changes, map);
        for (const auto& [c, n] : map)
            Cfg.DefEmuOptFM.Xm7Key[size_t(c)] = u8(n);
        const QByteArray before = defaults();
        QByteArray expected = before;
        for (const auto& [c, n] : changes)
            expected[keyAt(c)] = char(n);
        open();
        QString offered;
        QVERIFY(doubleClick(code, [&](frmXm7WinOp2* s) {
            // Read before the choice, as the name the dialog opened on.
            offered = ctl<QComboBox>(s, QStringLiteral("cbxDIKMap"))->currentText();
            auto* names = ctl<QComboBox>(s, QStringLiteral("cbxDIKMap"));
            names->setCurrentIndex(names->findText(choose));
            QTest::mouseClick(ctl<QPushButton>(s, QStringLiteral("cmdOK")), Qt::LeftButton);
        }));
        QCOMPARE(offered, opensOn);
        QCOMPARE(nameOn(code), choose);
        // A row cleared by the move shows no name.
        for (const auto& [c, n] : changes)
            if (n == 0)
                QCOMPARE(nameOn(c), QString());
        // Nothing reaches the record before OK.
        QCOMPARE(defaults(), before);
        click(d(), QStringLiteral("cmdOK"));
        QCOMPARE(defaults(), expected);
    }

    // A cancelled assignment, by Cancel or by the close box, leaves the row as the preset left it.
    void cancellingTheKeyAssignmentChangesNothing()
    {
        open();
        // Row 01 edited with OK, then changed by a preset ...
        QVERIFY(assign(0x01, QStringLiteral("DIK_ESCAPE")));
        // The 101 preset overwrites the assignment just made, so row 01 goes back to DIK_GRAVE.
        click(d(), QStringLiteral("cmdXm7Win_3Op(0)"));
        QCOMPARE(nameOn(0x01), QStringLiteral("DIK_GRAVE"));
        QByteArray expected = defaults();
        for (const expected::PresetRow& r : expected::kPresets)
            expected[keyAt(r.code)] = char(r.number[0]);
        // ... then double-clicked and cancelled, by the button and by the
        // close box.
        for (bool closeBox : {false, true})
            QVERIFY(doubleClick(0x01, [&](frmXm7WinOp2* s) {
                auto* names = ctl<QComboBox>(s, QStringLiteral("cbxDIKMap"));
                names->setCurrentIndex(names->findText(QStringLiteral("DIK_ESCAPE")));
                if (closeBox)
                    s->close();
                else
                    QTest::mouseClick(ctl<QPushButton>(s, QStringLiteral("cmdCancel")), Qt::LeftButton);
            }));
        QCOMPARE(nameOn(0x01), QStringLiteral("DIK_GRAVE"));
        QCOMPARE(nameOn(0x5C), QStringLiteral("DIK_ESCAPE"));
        click(d(), QStringLiteral("cmdOK"));
        QCOMPARE(defaults(), expected);
    }

    // An answer counts only when it names the double-clicked row, ends with OK and carries a
    // number that has a name.
    void onlyAnAnswerForTheRowByOkCounts()
    {
        const QByteArray before = defaults();
        open();
        // An answer for another key, closed with OK.
        QVERIFY(doubleClick(0x01, [this](frmXm7WinOp2* s) {
            d()->SetDIKNo(QStringLiteral("02"), QStringLiteral("30"));
            s->accept();
        }));
        // An answer for this key, but the dialog closed without OK.
        QVERIFY(doubleClick(0x01, [this](frmXm7WinOp2* s) {
            d()->SetDIKNo(QStringLiteral("01"), QStringLiteral("30"));
            s->reject();
        }));
        // A number past the name table.
        QVERIFY(doubleClick(0x01, [this](frmXm7WinOp2* s) {
            // 300 lies past the name table, so it is ignored though it names row 01 and ends with
            // OK.
            d()->SetDIKNo(QStringLiteral("01"), QStringLiteral("300"));
            s->accept();
        }));
        QCOMPARE(nameOn(0x01), QStringLiteral("DIK_KANJI"));
        QCOMPARE(nameOn(0x1E), QStringLiteral("DIK_A"));
        click(d(), QStringLiteral("cmdOK"));
        QCOMPARE(defaults(), before);
    }

    // Bytes without a row, or with a number without a name, survive Apply.
    void keyMapBytesWithoutARowOrWithoutANameAreKept()
    {
        for (int code : {0, 0x59, 0x5B, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D})
            Cfg.DefEmuOptFM.Xm7Key[size_t(code)] = u8(200 + code % 50);
        Cfg.DefEmuOptFM.Xm7Key[0x20] = 84; // no name
        // One PC key on two rows.
        Cfg.DefEmuOptFM.Xm7Key[0x11] = 30;
        const QByteArray before = defaults();
        open();
        QCOMPARE(nameOn(0x20), QString());
        QCOMPARE(row(0x20)->text(frmXm7WinOp::ColNumber), QStringLiteral("84"));
        QCOMPARE(nameOn(0x11), QStringLiteral("DIK_A"));
        QCOMPARE(nameOn(0x1E), QStringLiteral("DIK_A"));
        click(d(), QStringLiteral("cmdApply"));
        QCOMPARE(defaults(), before);
        // Giving that PC key to a third row clears it from both.
        QVERIFY(assign(0x2A, QStringLiteral("DIK_A")));
        click(d(), QStringLiteral("cmdOK"));
        // Assigning DIK_A to row 2A clears both rows that held it.
        QCOMPARE(defaults(), with(before, {{keyAt(0x2A), 30}, {keyAt(0x11), 0}, {keyAt(0x1E), 0}}));
    }

    // number is the text the dialog opens with; selected is the entry it must show.
    void theKeyAssignmentDialog_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("selected");
        // 0, a number without a name and text that is no number all open on the first entry,
        // DIK_ESCAPE.
        QTest::newRow("no PC key") << "0" << "DIK_ESCAPE";
        QTest::newRow("a named one") << "148" << "DIK_KANJI";
        QTest::newRow("a number without a name") << "84" << "DIK_ESCAPE";
        QTest::newRow("no number at all") << "x" << "DIK_ESCAPE";
    }
    void theKeyAssignmentDialog()
    {
        QFETCH(QString, number);
        QFETCH(QString, selected);
        open();
        fm7keys::DikNameTable names = fm7keys::InitDIKName();
        // Replacing name 0 shows that entry 0 of the table is never listed: the list starts at
        // number 1.
        names[0] = QStringLiteral("NEVER_LISTED");
        frmXm7WinOp2 s(d());
        s.InitLoad(QStringLiteral("1C"), number, names);
        s.show();
        QCOMPARE(s.objectName(), QStringLiteral("frmXm7WinOp2"));
        QCOMPARE(s.windowTitle(), QStringLiteral("割り当てキーの選択"));
        QCOMPARE(ctl<QLabel>(&s, QStringLiteral("lblXm7WinOp2Msg"))->text(),
                 QStringLiteral("キー番号1Cへ割り当てるキーを、\nコンボボックスから選択して下さい。\n([OK]で決定します)"));
        QCOMPARE(ctl<QLabel>(&s, QStringLiteral("Label1"))->text(), QStringLiteral("現在のキー"));
        auto* list = ctl<QComboBox>(&s, QStringLiteral("cbxDIKMap"));
        // 144 entries, each with its number as the item's value.
        QCOMPARE(list->count(), 144);
        QCOMPARE(list->itemText(0), QStringLiteral("DIK_ESCAPE"));
        QCOMPARE(list->itemData(0).toInt(), 1);
        QCOMPARE(list->findText(QStringLiteral("NEVER_LISTED")), -1);
        QCOMPARE(list->currentText(), selected);
        QCOMPARE(ctl<QPushButton>(&s, QStringLiteral("cmdCancel"))->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        QVERIFY(ctl<QPushButton>(&s, QStringLiteral("cmdOK"))->isDefault());
        // The list has focus, so keys go straight to it.
        QCOMPARE(s.focusWidget(), static_cast<QWidget*>(list));
        // Esc closes it as Cancel.
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(!s.isVisible());
        QCOMPARE(s.result(), int(QDialog::Rejected));
    }

    // OK with the list untouched answers the number the dialog opened on; Esc answers nothing;
    // Enter is OK.
    void theKeyAssignmentAnswersOnlyOnOk()
    {
        open();
        // OK without touching the list gives the number it opened on.
        QVERIFY(doubleClick(0x1E, [&](frmXm7WinOp2* s) {
            click(s, QStringLiteral("cmdOK"));
        }));
        QCOMPARE(nameOn(0x1E), QStringLiteral("DIK_A"));
        // Esc is Cancel.
        QVERIFY(doubleClick(0x1E, [&](frmXm7WinOp2* s) {
            auto* list = ctl<QComboBox>(s, QStringLiteral("cbxDIKMap"));
            list->setCurrentIndex(list->findText(QStringLiteral("DIK_B")));
            QTest::keyClick(list, Qt::Key_Escape);
            QVERIFY(!s->isVisible());
        }));
        QCOMPARE(nameOn(0x1E), QStringLiteral("DIK_A"));
        // Enter is OK: the last name (DIK_MEDIASELECT, 237) for row 1C.
        QVERIFY(doubleClick(0x1C, [&](frmXm7WinOp2* s) {
            QWidget* list = s->focusWidget();
            QCOMPARE(list, static_cast<QWidget*>(ctl<QComboBox>(s, QStringLiteral("cbxDIKMap"))));
            // End selects the list's last entry, DIK_MEDIASELECT (237), and Return accepts it.
            QTest::keyClick(list, Qt::Key_End);
            QTest::keyClick(list, Qt::Key_Return);
            QVERIFY(!s->isVisible());
        }));
        QCOMPARE(nameOn(0x1C), QStringLiteral("DIK_MEDIASELECT"));
        QCOMPARE(row(0x1C)->text(frmXm7WinOp::ColNumber), QStringLiteral("237"));
        QVERIFY(assign(0x1E, QStringLiteral("DIK_B")));
        QCOMPARE(nameOn(0x1E), QStringLiteral("DIK_B"));
        QCOMPARE(nameOn(0x2E), QString()); // "B" had DIK_B
        // DIK_B is 48, and row 2E, which held it, is cleared.
        QCOMPARE(row(0x1E)->text(frmXm7WinOp::ColNumber), QStringLiteral("48"));
    }

    void whatXm7GetsFromTheDialog()
    {
        // Mode 1 edits CurEmuOptFM; the saved image must come through OK unchanged.
        frmXm7WinOp* dlg = open(1);
        userSet(dlg, QStringLiteral("optXm7Win_10Op"), 1);
        toPage(1);
        // Sampling button 9 gives SampleRate=96000.
        userSet(dlg, QStringLiteral("optXm7Win_13Op"), 9);
        auto* buffer = ctl<QLineEdit>(dlg, box(3));
        // A full box refuses digits even while selected: Backspace first.
        buffer->selectAll();
        pressKey(buffer, Qt::Key_Backspace);
        type(buffer, QStringLiteral("250"));
        toPage(2);
        QVERIFY(assign(0x01, QStringLiteral("DIK_ESCAPE")));
        toPage(3);
        combo(7)->setCurrentIndex(3);
        // Port 1 on the keyboard with Z at element 15 gives Type0=3 and Code5=42, the 0x2A of Z.
        combo(15)->setCurrentIndex(combo(15)->findText(QStringLiteral("Z")));
        toPage(5);
        tick(dlg, check(34));
        const QByteArray cfg = cfgImage();
        click(dlg, QStringLiteral("cmdOK"));
        QCOMPARE(cfgImage(), cfg);

        // ok() must hold before the lines are searched; each is matched with its CRLF on both
        // sides, so a longer value cannot match.
        const BuiltText ini = MakeXm7WinIni(CurEmuOptFM);
        QVERIFY(ini.ok());
        // Key lines take the PC key's number and store the row's code in decimal: DIK_ESCAPE,
        // number 1, on row 01 gives Key1=1.
        for (const char* line : {"\r\nVersion=1\r\n", "\r\nSampleRate=96000\r\n", "\r\nSoundBuffer=250\r\n",
                                 "\r\nKey1=1\r\n", "\r\nType0=3\r\n", "\r\nCode5=42\r\n", "\r\nSubBusyDelay=0\r\n"})
            QVERIFY2(ini.text.contains(QLatin1String(line)), line);
        // ESC no longer has DIK_KANJI, BREAK no longer DIK_ESCAPE; no V3 lines.
        for (const char* gone : {"Key148=", "Key1=92", "FastMMRSpeed=", "DDTrueColor=", "ExtRAMEnable="})
            QVERIFY2(!ini.text.contains(QLatin1String(gone)), gone);
        // The factory record still gives Key1=92: DIK_ESCAPE on row 5C, which is 92.
        QVERIFY(MakeXm7WinIni(Cfg.DefEmuOptFM).text.contains(QStringLiteral("\r\nKey1=92\r\n")));
    }
};

QTEST_MAIN(FrmXm7WinOpTest)
#include "frmxm7winop_test.moc"

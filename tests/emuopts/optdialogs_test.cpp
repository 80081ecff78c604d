// Every registered option dialog, opened as the program opens it (the
// registry, modal): its window and pages, Ctrl+Tab with real keys, the
// record it edits by mode, the bytes it must leave alone, Apply then Cancel,
// and a new opening. A dialog that is added needs its row in dialogRows().
#include "emuopts_testing.h"

#include <QRadioButton>

#include <set>

using namespace emuopts;

namespace {

struct Span {
    int offset;
    int length;
};

// Elements first to first + count - 1 of a record array.
template <class Rec, class M>
Span span(M Rec::*member, std::size_t first, std::size_t count)
{
    const FieldRef a = field(member, first);
    const FieldRef b = field(member, first + count - 1);
    return {a.offset, b.offset + b.width - a.offset};
}

struct DialogRow {
    int emuNo;
    Family family;
    QString form, caption;
    QStringList pages;
    QStringList buttons; // OK, Cancel, Apply
    // The values the dialog owns (every other byte must come back as it was).
    std::vector<Span> owned;
    // A control the test changes: the value it is set to and stored, the
    // value it is set to after that, and where the first one is stored.
    QString probe;
    QVariant applied, later;
    FieldRef probeField;
    QByteArray probeBytes;
};

const std::vector<DialogRow>& dialogRows()
{
    static const std::vector<DialogRow> rows = [] {
        const QStringList plain{QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("更新")};
        std::vector<DialogRow> r;
        r.push_back({1,
                     Family::PC88,
                     QStringLiteral("frmP88srOp"),
                     QStringLiteral("P88SR設定"),
                     {QStringLiteral("基本"), QStringLiteral("モード選択"), QStringLiteral("動作関係"),
                      QStringLiteral("音源"), QStringLiteral("画面処理"), QStringLiteral("キーボード"),
                      QStringLiteral("その他")},
                     plain,
                     {span(&EmuOpt88Rec::P88srSw, 0, 40), span(&EmuOpt88Rec::P88srByte, 0, 8),
                      span(&EmuOpt88Rec::P88srLong, 0, 7), span(&EmuOpt88Rec::P88srJoyKey, 0, 6)},
                     QStringLiteral("chkP88_1Op(4)"),
                     true,
                     false,
                     field(&EmuOpt88Rec::P88srSw, 4),
                     QByteArray(1, '\1')});
        r.push_back({6,
                     Family::PC88,
                     QStringLiteral("frmJ80Op"),
                     QStringLiteral("j80 設定"),
                     {},
                     plain,
                     {span(&EmuOpt88Rec::J80Val, 0, 7), span(&EmuOpt88Rec::J80Int, 0, 1)},
                     QStringLiteral("chkJ80_1Op(2)"),
                     true,
                     false,
                     field(&EmuOpt88Rec::J80Val, 2),
                     QByteArray(1, '\1')});
        return r;
    }();
    return rows;
}

const DialogRow& row(int emuNo)
{
    for (const DialogRow& r : dialogRows())
        if (r.emuNo == emuNo)
            return r;
    qFatal("no test row for emulator %d", emuNo);
}

QByteArray image(Family f, u8 mode) { return RecordForMode(f, mode).read(); }

void setImage(Family f, u8 mode, const QByteArray& bytes) { RecordForMode(f, mode).write(bytes); }

QByteArray randomImage(Family f, unsigned seed)
{
    switch (f) {
    case Family::FM7:
        return RecordToBytes(randomRecord<EmuOptFMRec>(seed));
    case Family::X1:
        return RecordToBytes(randomRecord<EmuOptX1Rec>(seed));
    default:
        return RecordToBytes(randomRecord<EmuOpt88Rec>(seed));
    }
}

} // namespace

class OptDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<OptionsEnv> env;

    // One data row per registered dialog.
    void perDialog()
    {
        QTest::addColumn<int>("emuNo");
        for (const OptionDialogEntry& e : OptionDialogs())
            QTest::newRow(e.formName) << e.emuNo;
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<OptionsEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    void theRegistry()
    {
        std::set<int> seen;
        for (const OptionDialogEntry& e : OptionDialogs()) {
            QVERIFY2(std::set<int>({1, 2, 3, 4, 5, 6, 12, 13, 21, 22, 23, 24}).count(e.emuNo), e.formName);
            QVERIFY2(seen.insert(e.emuNo).second, e.formName);
            QCOMPARE(QString::fromLatin1(e.formName), row(e.emuNo).form);
            QCOMPARE(FindOptionDialog(e.emuNo), &e);
        }
        // XM7 for DOS has none; its button opens nothing.
        QVERIFY(!FindOptionDialog(11));
        const QByteArray before = cfgImage();
        for (int emuNo = 0; emuNo <= 30; ++emuNo)
            if (!FindOptionDialog(emuNo))
                OpenOptionDialog(emuNo, 0);
        QCOMPARE(cfgImage(), before);
    }

    void theWindowAndItsPages_data() { perDialog(); }
    void theWindowAndItsPages()
    {
        QFETCH(int, emuNo);
        const DialogRow& r = row(emuNo);
        QVERIFY(openModal(emuNo, 0, [&](OptionDialog* d) {
            QCOMPARE(d->objectName(), r.form);
            QCOMPARE(d->windowTitle(), r.caption);
            QCOMPARE(d->family(), r.family);
            QCOMPARE(ctl<QPushButton>(d, QStringLiteral("cmdOK"))->text(), r.buttons[0]);
            QCOMPARE(ctl<QPushButton>(d, QStringLiteral("cmdCancel"))->text(), r.buttons[1]);
            QCOMPARE(ctl<QPushButton>(d, QStringLiteral("cmdApply"))->text(), r.buttons[2]);
            QVERIFY(ctl<QPushButton>(d, QStringLiteral("cmdOK"))->isDefault());
            QCOMPARE(d->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
            QCOMPARE(d->minimumSize(), d->maximumSize());
            QVERIFY(d->isModal());
            QWidget* probe = ctl<QWidget>(d, r.probe);
            if (r.pages.isEmpty()) {
                QVERIFY(!d->findChild<QTabBar*>());
                pressKey(probe, Qt::Key_Tab, Qt::ControlModifier);
                QVERIFY(d->isVisible());
                return;
            }
            auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
            QStringList captions;
            for (int i = 0; i < tabs->count(); ++i)
                captions << tabs->tabText(i);
            QCOMPARE(captions, r.pages);
            QCOMPARE(tabs->currentIndex(), 0);
            // Ctrl+Tab from the focused control goes round every page.
            for (int n = 1; n <= int(r.pages.size()); ++n) {
                QWidget* focus = tabs->currentIndex() == 0 ? probe->window()->focusWidget() : tabs;
                pressKey(focus ? focus : tabs, Qt::Key_Tab, Qt::ControlModifier);
                const int expected = n % int(r.pages.size());
                QCOMPARE(tabs->currentIndex(), expected);
                for (int k = 0; k < r.pages.size(); ++k)
                    QCOMPARE(ctl<QWidget>(d, QStringLiteral("fraOp(%1)").arg(k))->isVisibleTo(d), k == expected);
            }
            tabs->setCurrentIndex(1);
            pressKey(tabs, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(tabs->currentIndex(), 1);
            pressKey(tabs, Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(tabs->currentIndex(), 1);
        }));
    }

    void factoryValuesComeBackByteIdentical_data() { perDialog(); }
    void factoryValuesComeBackByteIdentical()
    {
        QFETCH(int, emuNo);
        for (u8 mode : {u8(0), u8(1)}) {
            const QByteArray cfg = cfgImage();
            const QByteArray cur = image(row(emuNo).family, 1);
            QVERIFY(openModal(emuNo, mode, [](OptionDialog* d) { click(d, QStringLiteral("cmdOK")); }));
            QCOMPARE(cfgImage(), cfg);
            QCOMPARE(image(row(emuNo).family, 1), cur);
        }
    }

    void bytesOutsideTheDialogsFieldsAreKept_data() { perDialog(); }
    void bytesOutsideTheDialogsFieldsAreKept()
    {
        QFETCH(int, emuNo);
        const DialogRow& r = row(emuNo);
        std::set<int> owned;
        for (const Span& s : r.owned)
            for (int b = s.offset; b < s.offset + s.length; ++b)
                owned.insert(b);
        QVERIFY(!owned.count(0)); // DefEmuRun is no dialog's
        for (unsigned seed = 1; seed <= 6; ++seed) {
            const QByteArray before = randomImage(r.family, seed);
            setImage(r.family, 0, before);
            const QByteArray cfg = cfgImage();
            QVERIFY(openModal(emuNo, 0, [](OptionDialog* d) { click(d, QStringLiteral("cmdOK")); }));
            const QByteArray after = image(r.family, 0);
            QCOMPARE(after.size(), before.size());
            for (int b = 0; b < before.size(); ++b)
                if (!owned.count(b) && after[b] != before[b])
                    QFAIL(qPrintable(QStringLiteral("seed %1: byte %2 changed").arg(seed).arg(b)));
            // Nothing of Cfg outside the record either.
            QByteArray rest = cfgImage();
            const int at = r.family == Family::PC88 ? 11332 : r.family == Family::FM7 ? 11779 : 11985;
            QCOMPARE(cfg.mid(at, before.size()), before);
            rest.replace(at, after.size(), before);
            QCOMPARE(rest, cfg);
        }
    }

    void applyThenCancelKeepsTheAppliedValues_data() { perDialog(); }
    void applyThenCancelKeepsTheAppliedValues()
    {
        QFETCH(int, emuNo);
        const DialogRow& r = row(emuNo);
        QByteArray expected = image(r.family, 0);
        expected.replace(r.probeField.offset, r.probeBytes.size(), r.probeBytes);
        QVERIFY(openModal(emuNo, 0, [&](OptionDialog* d) {
            userSet(d, r.probe, r.applied);
            click(d, QStringLiteral("cmdApply"));
            QVERIFY(d->isVisible());
            QCOMPARE(image(r.family, 0), expected);
            userSet(d, r.probe, r.later);
            click(d, QStringLiteral("cmdCancel"));
        }));
        QCOMPARE(image(r.family, 0), expected);
    }

    void theModeChoosesTheRecord_data()
    {
        QTest::addColumn<int>("emuNo");
        QTest::addColumn<int>("mode");
        for (const OptionDialogEntry& e : OptionDialogs())
            for (int mode : {0, 1, 7})
                QTest::addRow("%s mode %d", e.formName, mode) << e.emuNo << mode;
    }
    void theModeChoosesTheRecord()
    {
        QFETCH(int, emuNo);
        QFETCH(int, mode);
        const DialogRow& r = row(emuNo);
        const QByteArray cfg = cfgImage();
        const QByteArray def = image(r.family, 0);
        const QByteArray cur = image(r.family, 1);
        QVERIFY(openModal(emuNo, u8(mode), [&](OptionDialog* d) {
            userSet(d, r.probe, r.applied);
            click(d, QStringLiteral("cmdOK"));
        }));
        QByteArray expected = mode == 0 ? def : cur;
        expected.replace(r.probeField.offset, r.probeBytes.size(), r.probeBytes);
        if (mode == 0) {
            QCOMPARE(image(r.family, 0), expected);
            QCOMPARE(image(r.family, 1), cur);
        } else {
            QCOMPARE(image(r.family, 1), expected);
            QCOMPARE(cfgImage(), cfg);
        }
    }

    void cancelAndTheCloseBoxStoreNothing_data() { perDialog(); }
    void cancelAndTheCloseBoxStoreNothing()
    {
        QFETCH(int, emuNo);
        const DialogRow& r = row(emuNo);
        const QByteArray cfg = cfgImage();
        for (bool closeBox : {false, true}) {
            QVERIFY(openModal(emuNo, 0, [&](OptionDialog* d) {
                userSet(d, r.probe, r.applied);
                if (closeBox)
                    d->close();
                else
                    click(d, QStringLiteral("cmdCancel"));
            }));
            QCOMPARE(cfgImage(), cfg);
        }
    }

    void aNewOpeningStartsOnPageOneWithTheStoredValues_data() { perDialog(); }
    void aNewOpeningStartsOnPageOneWithTheStoredValues()
    {
        QFETCH(int, emuNo);
        const DialogRow& r = row(emuNo);
        QVERIFY(openModal(emuNo, 0, [&](OptionDialog* d) {
            QVERIFY(shown(d, r.probe) != r.applied);
            userSet(d, r.probe, r.applied);
            if (auto* tabs = d->findChild<QTabBar*>())
                pressKey(tabs, Qt::Key_Tab, Qt::ControlModifier);
            click(d, QStringLiteral("cmdOK"));
        }));
        QVERIFY(openModal(emuNo, 0, [&](OptionDialog* d) {
            if (auto* tabs = d->findChild<QTabBar*>()) {
                QCOMPARE(tabs->currentIndex(), 0);
                QVERIFY(ctl<QWidget>(d, QStringLiteral("fraOp(0)"))->isVisibleTo(d));
            }
            QCOMPARE(shown(d, r.probe), r.applied);
        }));
    }
};

QTEST_MAIN(OptDialogsTest)
#include "optdialogs_test.moc"

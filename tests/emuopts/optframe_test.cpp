// The option dialog frame on a small dialog of its own: how each kind of
// control loads and stores its value (values it cannot show included), the
// number boxes' key filter and up-downs, enabling rules, pages and Ctrl+Tab
// with real keys, the buttons, the close box, and the preview in mode 0.
#include "emuopts_testing.h"

#include "emuopts/optframe.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <bit>

using namespace emuopts;

namespace {

// Records the numbers as little-endian bytes of the given width.
QByteArray le(qint64 v, int width)
{
    // Each pass takes the lowest remaining byte, so the result is least significant byte first.
    // For example, le(-1000, 2) gives 0x18 then 0xFC. The arithmetic shift keeps the sign bits of
    // a negative value, and the mask keeps one byte of them.
    QByteArray b;
    for (int i = 0; i < width; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}
// Copies the float's bit pattern into a 32-bit integer and writes its four bytes. The rows can
// then compare stored floats byte for byte, which is exact bit equality rather than closeness.
QByteArray f32(float v)
{
    return le(std::bit_cast<quint32>(v), 4);
}

} // namespace

// One control of every kind on three pages.
class frmFixture : public OptionDialog {
    Q_OBJECT
public:
    // The pages default to three. withoutPagesCtrlTabDoesNothing passes an empty list instead. The
    // name, title and the three button texts given to OptionDialog here are the ones theWindow
    // reads back.
    explicit frmFixture(const QStringList& pages = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")})
        : OptionDialog({QStringLiteral("frmFixture"), QStringLiteral("Fixture 設定"), Family::PC88, pages,
                        QStringLiteral("OK"), QStringLiteral("適用(&A)"), QStringLiteral("ｷｬﾝｾﾙ")})
    {
        // This layout is parented to page 0 at once. The layouts for pages 1 and 2 are only placed
        // at the end of the constructor.
        auto* p0 = new QVBoxLayout(page(0));
        // The tests find these two boxes as chkFix(0) and chkFix(1).
        QCheckBox* direct = newCheck(indexed(QStringLiteral("chkFix"), 0), QStringLiteral("direct"), page(0));
        QCheckBox* inverted = newCheck(indexed(QStringLiteral("chkFix"), 1), QStringLiteral("inverted"), page(0));
        p0->addWidget(direct);
        p0->addWidget(inverted);
        // Each Choice pairs a button with the value it stands for: drive buttons stand for 1 to 4,
        // interlace buttons for 0 and 1.
        std::vector<Choice> drives, interlace;
        for (int v = 1; v <= 4; ++v) {
            drives.push_back({newOption(indexed(QStringLiteral("optFix_4Op"), v), QString::number(v), page(0)), v});
            p0->addWidget(drives.back().button);
        }
        for (int v = 0; v <= 1; ++v) {
            interlace.push_back({newOption(indexed(QStringLiteral("optFix_11Op"), v), QString::number(v), page(0)), v});
            p0->addWidget(interlace.back().button);
        }

        // With fewer than two pages, this group falls back to page 0. The same happens at the
        // third group, so a dialog without pages still holds every control.
        QWidget* one = pages.size() > 1 ? page(1) : page(0);
        // It is made without a parent so that it can either become page 1's layout or be nested
        // inside p0 further down.
        auto* p1 = new QVBoxLayout;
        // This list is bound by item data, so the stored byte is 4 or 8, not the row index. A
        // loaded 8 shows row 1, and picking row 0 stores 4.
        QComboBox* byData = newList(indexed(QStringLiteral("cbxFix"), 0), {}, one);
        for (auto [text, data] : {std::pair{"4 MHz", 4}, {"8 MHz", 8}})
            byData->addItem(QLatin1String(text), data);
        // Bound by leading number, so the entries stand for 1, 8 and 16. A loaded 16 shows row 2,
        // and picking row 1 stores 8.
        QComboBox* byNumber = newList(indexed(QStringLiteral("cbxFix"), 1),
                                      {QStringLiteral("1  - SHIFT"), QStringLiteral("8  - GRPH"), QStringLiteral("16 - CTRL")},
                                      one);
        // Bound by position, so the row index itself is stored. A loaded 9 lies beyond the three
        // rows, selects nothing, and is kept.
        QComboBox* byPosition =
            newList(indexed(QStringLiteral("cbxFix"), 2), {QStringLiteral("512"), QStringLiteral("1024"), QStringLiteral("2048")}, one);
        // Bound by leading text into a two-byte field. The bytes "A0" show row 2, picking row 1
        // stores "10", and the blank bytes "  " show row 0 and store "00".
        QComboBox* byText = newList(indexed(QStringLiteral("cbxFix"), 3),
                                    {QStringLiteral("00 - t 0"), QStringLiteral("10 - t 8"), QStringLiteral("A0 - Tab")}, one);
        // A list filled with a default entry selected before it is matched.
        QComboBox* withDefault = newList(indexed(QStringLiteral("cbxFix"), 4), {}, one);
        // A braced list of QComboBox pointers deduces one element type, so no explicit list type
        // is needed here, unlike the mixed list further down.
        for (QWidget* w : {byData, byNumber, byPosition, byText, withDefault})
            p1->addWidget(w);

        QWidget* two = pages.size() > 2 ? page(2) : page(0);
        auto* p2 = new QVBoxLayout;
        QLineEdit* byteBox = newNumberBox(indexed(QStringLiteral("txtFix"), 0), two);
        QLineEdit* rangeBox = newNumberBox(indexed(QStringLiteral("txtFix"), 1), two);
        QLineEdit* floatBox = newNumberBox(indexed(QStringLiteral("txtFix"), 2), two);
        // The up-down on rangeBox steps by 10 within 0..1000. For example, 995 up gives 1000, 5
        // down gives 0, 4000 down gives 990, and an empty box up gives 10.
        UpDown* udn = newUpDown(indexed(QStringLiteral("udnFix"), 1), rangeBox, 0, 1000, 10, two);
        // The range is 0..100, so a loaded 200 shows as 100.
        QSlider* slider = newSlider(indexed(QStringLiteral("sldFix"), 0), 0, 100, 1, 10, 10, two);
        QLabel* label = newLabel(indexed(QStringLiteral("lblFix"), 0), QStringLiteral("0"), two);
        // The widgets here have different types, so the braced list cannot deduce one element
        // type; it is spelled as QWidget pointers.
        for (QWidget* w : std::initializer_list<QWidget*>{byteBox, rangeBox, udn, floatBox, slider, label})
            p2->addWidget(w);
        // The layout is set on its own page only when that page exists apart from page 0.
        // Otherwise it is nested, so page 0 never gets a second layout.
        if (one != page(0))
            one->setLayout(p1);
        else
            p0->addLayout(p1);
        if (two != page(0))
            two->setLayout(p2);
        else
            p0->addLayout(p2);

        // byteBox and byNumber are usable only while direct is ticked.
        // dependentsAreUsableExactlyWhileTheirSwitchIsTicked checks this, along with the grey base
        // colour.
        enableWhile(direct, {byteBox, byNumber});

        // The load part and the store part each record their name.
        // loadingRunsTheRulesInBindingOrder then expects "first" before "last" on opening, and
        // "store first" before "store last" on Apply.
        addStep([this](const WorkCopy&) { steps << QStringLiteral("first"); }, [this](WorkCopy&) {
            steps << QStringLiteral("store first");
        });
        // Only 1 ticks this box. A 5 shows it clear and is kept unless the user ticks it, after
        // which 1 is stored.
        bindCheck(direct, field(&EmuOpt88Rec::X88Val, 2));
        // The inverted sense means 0 ticks the box and clearing it stores 1. A loaded 1 shows it
        // clear.
        bindCheck(inverted, field(&EmuOpt88Rec::M88Flags, 0), CheckSense::Inverted);
        // The trailing 4 is the load fallback. A loaded 0 has no button, so button 4 is shown and
        // 4 is stored on Apply.
        bindOptions(drives, field(&EmuOpt88Rec::X88Val, 4), 4);
        // With no fallback, a loaded 7 selects no button (-1) and stays 7 unless a button is
        // chosen.
        bindOptions(interlace, field(&EmuOpt88Rec::X88Val, 11));
        bindList(byData, field(&EmuOpt88Rec::X88Val, 1), ListValue::ItemData);
        bindList(byNumber, field(&EmuOpt88Rec::P88srByte, 6), ListValue::LeadingNumber);
        bindList(byPosition, field(&EmuOpt88Rec::Q88Val, 37), ListValue::Position);
        bindList(byText, field(&EmuOpt88Rec::P88srJoyKey, 0), ListValue::LeadingText, 0);
        // This step is added before the binding of withDefault, and steps run in binding order. So
        // on each load the list is refilled with "mid" selected before its own load step looks for
        // a match.
        addStep(
            [withDefault](const WorkCopy&) {
                withDefault->clear();
                for (auto [text, data] : {std::pair{"off", 0}, {"low", 1}, {"mid", 2}, {"high", 3}})
                    withDefault->addItem(QLatin1String(text), data);
                withDefault->setCurrentIndex(2);
            },
            {});
        // With ShownFallback, an unmatched 9 leaves the preselected row 2 showing, and its data 2
        // is stored. A matching 3 selects "high" and keeps 3.
        bindList(withDefault, field(&EmuOpt88Rec::X88Val, 3), ListValue::ItemData, -1, Unmatched::ShownFallback);
        // Cap 64 and three characters limit typing only: 6 then 5 is refused because 65 exceeds
        // the cap. On store, 200 is still written because it fits the byte, while 925, -1 and "1x"
        // leave the loaded 12.
        NumberRule byteRule;
        byteRule.cap = 64;
        byteRule.maxLength = 3;
        bindNumber(byteBox, field(&EmuOpt88Rec::P88srByte, 0), byteRule);
        // The empty and invalid fallbacks are 100, and the range is 0..1000 on a 16-bit field. So
        // 1001, 40000 and an empty box all store 100. A loaded -1000 is shown cut to "-100" by the
        // four-character limit.
        NumberRule range;
        range.cap = 1000;
        range.maxLength = 4;
        range.empty = range.invalid = 100;
        range.low = 0;
        range.high = 1000;
        bindNumber(rangeBox, field(&EmuOpt88Rec::J80Int, 0), range);
        // The decimal point lets one '.' through. The range 1..100 sends 0.5 to the fallback
        // 3.9936. Cap 100 refuses a 0 after "100" because 1000 exceeds it, but then lets the point
        // through, giving "100.".
        NumberRule real;
        real.cap = 100;
        real.decimalPoint = true;
        real.empty = real.invalid = 3.9936;
        real.low = 1.0;
        real.high = 100.0;
        bindNumber(floatBox, field(&EmuOpt88Rec::Q88Sng, 0), real);
        // The label shows the slider value through this formatter, as "v=" and the number, both on
        // load and as the slider moves.
        bindSlider(slider, field(&EmuOpt88Rec::X88Val, 18), label, [](int v) { return QStringLiteral("v=%1").arg(v); });
        // Registered after all the other bindings, so by the time it runs the enabling rule has
        // already applied the loaded state of direct. loadingRunsTheRulesInBindingOrder sets
        // X88Val[2] to 1 first, so it expects true.
        addStep(
            [this, byteBox](const WorkCopy&) {
                steps << QStringLiteral("last");
                // The rules of the controls bound before ran while loading.
                enabledWhileLoading = byteBox->isEnabled();
            },
            [this](WorkCopy&) { steps << QStringLiteral("store last"); });
    }

    using OptionDialog::markChosen;

    // The names recorded by the load and store parts of the first and last steps, in the order
    // they ran.
    QStringList steps;
    // Whether byteBox was enabled when the last load step ran.
    bool enabledWhileLoading = false;

protected:
    // theModeChoosesTheRecordAndThePreview expects this preview exactly once, as "txtFixOp=1",
    // after OK in mode 0. In the other modes it expects no preview at all.
    void storeDefaults(const WorkCopy& copy) override
    {
        showPreview(QStringLiteral("txtFixOp"), QString::number(copy.integer(field(&EmuOpt88Rec::X88Val, 2))));
    }
};

class OptFrameTest : public QObject {
    Q_OBJECT

    DialogFixture<frmFixture> f;
    // A reference into the fixture, so each test reads the previews recorded for its own dialog.
    QStringList& previews = f.previews;

    // The dialog made first in the test, opened (again) in `mode`.
    frmFixture* open(u8 mode = 0) { return f.dialog ? f.reopen(mode) : f.open(mode); }
    // The parameter f shadows the member fixture f here and in put. The result is the field's
    // bytes, taken from a serialized image of the default record.
    QByteArray stored(const FieldRef& f) const { return RecordToBytes(Cfg.DefEmuOpt88).mid(f.offset, f.width); }
    // The record is edited through its byte image, so only the bytes of this one field change.
    // Callers pass exactly f.width bytes.
    void put(const FieldRef& f, const QByteArray& bytes)
    {
        QByteArray image = RecordToBytes(Cfg.DefEmuOpt88);
        image.replace(f.offset, f.width, bytes);
        RecordFromBytes(Cfg.DefEmuOpt88, image);
    }

private Q_SLOTS:
    // Qt Test calls init before each test function and each data row, and cleanup after it, so
    // every row starts from a fresh fixture.
    void init() { QVERIFY(f.setUp()); }
    void cleanup() { f.tearDown(); }

    // Each row names a control and its field offset, gives the bytes to load, what the control
    // shows, and an optional user change. It then gives the bytes expected after Apply and, for
    // number boxes only, the text expected after the store.
    void controlsLoadAndStoreTheirValues_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QVariant>("shows");
        QTest::addColumn<QVariant>("userSets"); // invalid: left alone
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("boxAfter"); // number boxes: the text after the store

        const auto off = [](const FieldRef& f) { return f.offset; };
        const int x88_2 = off(field(&EmuOpt88Rec::X88Val, 2)), flag0 = off(field(&EmuOpt88Rec::M88Flags, 0));
        const int drives = off(field(&EmuOpt88Rec::X88Val, 4)), inter = off(field(&EmuOpt88Rec::X88Val, 11));
        const int clock = off(field(&EmuOpt88Rec::X88Val, 1)), hot = off(field(&EmuOpt88Rec::P88srByte, 6));
        const int buf = off(field(&EmuOpt88Rec::Q88Val, 37)), joy = off(field(&EmuOpt88Rec::P88srJoyKey, 0));
        const int level = off(field(&EmuOpt88Rec::X88Val, 3));
        const int byte0 = off(field(&EmuOpt88Rec::P88srByte, 0)), j80 = off(field(&EmuOpt88Rec::J80Int, 0));
        const int sng = off(field(&EmuOpt88Rec::Q88Sng, 0)), beep = off(field(&EmuOpt88Rec::X88Val, 18));
        // A default QVariant is invalid, which the test reads as "the user leaves the control
        // alone".
        const QVariant untouched;
        // Single-byte 0 and 1, the values most check, option and list rows load or expect.
        const QByteArray b0 = le(0, 1), b1 = le(1, 1);

        QTest::newRow("check: 1 ticks it") << "chkFix(0)" << x88_2 << b1 << QVariant(true) << untouched << b1 << "";
        QTest::newRow("check: ticking stores 1") << "chkFix(0)" << x88_2 << b0 << QVariant(false) << QVariant(true)
                                                 << b1 << "";
        QTest::newRow("check: 5 shows clear, kept when untouched")
            << "chkFix(0)" << x88_2 << le(5, 1) << QVariant(false) << untouched << le(5, 1) << "";
        QTest::newRow("check: 5 then ticked stores 1")
            << "chkFix(0)" << x88_2 << le(5, 1) << QVariant(false) << QVariant(true) << b1 << "";
        QTest::newRow("inverted: 0 ticks it, clearing stores 1")
            << "chkFix(1)" << flag0 << b0 << QVariant(true) << QVariant(false) << b1 << "";
        QTest::newRow("inverted: 1 shows clear") << "chkFix(1)" << flag0 << b1 << QVariant(false) << untouched << b1
                                                 << "";
        QTest::newRow("options: the button of the value") << "optFix_4Op" << drives << le(3, 1) << QVariant(3)
                                                           << QVariant(1) << b1 << "";
        QTest::newRow("options: no button, the load fallback is shown and stored")
            << "optFix_4Op" << drives << b0 << QVariant(4) << untouched << le(4, 1) << "";
        QTest::newRow("options: no button, no fallback: none, kept")
            << "optFix_11Op" << inter << le(7, 1) << QVariant(-1) << untouched << le(7, 1) << "";
        QTest::newRow("options: no button, then chosen") << "optFix_11Op" << inter << le(7, 1) << QVariant(-1)
                                                         << QVariant(1) << b1 << "";
        QTest::newRow("list by item data") << "cbxFix(0)" << clock << le(8, 1) << QVariant(1) << QVariant(0)
                                           << le(4, 1) << "";
        QTest::newRow("list by item data: unmatched kept")
            << "cbxFix(0)" << clock << le(6, 1) << QVariant(-1) << untouched << le(6, 1) << "";
        QTest::newRow("list by leading number") << "cbxFix(1)" << hot << le(16, 1) << QVariant(2) << QVariant(1)
                                                << le(8, 1) << "";
        QTest::newRow("list by leading number: unmatched kept")
            << "cbxFix(1)" << hot << le(2, 1) << QVariant(-1) << untouched << le(2, 1) << "";
        QTest::newRow("list by leading number: unmatched, then picked")
            << "cbxFix(1)" << hot << le(2, 1) << QVariant(-1) << QVariant(0) << b1 << "";
        QTest::newRow("list by position") << "cbxFix(2)" << buf << le(2, 1) << QVariant(2) << untouched << le(2, 1)
                                          << "";
        QTest::newRow("list by position: beyond the list kept")
            << "cbxFix(2)" << buf << le(9, 1) << QVariant(-1) << untouched << le(9, 1) << "";
        QTest::newRow("list by text") << "cbxFix(3)" << joy << QByteArray("A0") << QVariant(2) << QVariant(1)
                                      << QByteArray("10") << "";
        QTest::newRow("list by text: blank picks the first entry")
            << "cbxFix(3)" << joy << QByteArray("  ") << QVariant(0) << untouched << QByteArray("00") << "";
        QTest::newRow("list by text: unmatched kept") << "cbxFix(3)" << joy << QByteArray("ZZ") << QVariant(-1)
                                                      << untouched << QByteArray("ZZ") << "";
        QTest::newRow("list with a shown fallback: the value's entry")
            << "cbxFix(4)" << level << le(3, 1) << QVariant(3) << untouched << le(3, 1) << "";
        QTest::newRow("list with a shown fallback: unmatched shows the default, which is stored")
            << "cbxFix(4)" << level << le(9, 1) << QVariant(2) << untouched << le(2, 1) << "";
        QTest::newRow("list with a shown fallback: unmatched, then picked")
            << "cbxFix(4)" << level << le(9, 1) << QVariant(2) << QVariant(1) << b1 << "";
        QTest::newRow("number: shown and stored") << "txtFix(0)" << byte0 << le(12, 1) << QVariant("12")
                                                  << QVariant("40") << le(40, 1) << "40";
        QTest::newRow("number: past the typing cap but fitting the byte")
            << "txtFix(0)" << byte0 << le(12, 1) << QVariant("12") << QVariant("200") << le(200, 1) << "200";
        QTest::newRow("number: 925 does not fit a byte, the loaded value stays")
            << "txtFix(0)" << byte0 << le(12, 1) << QVariant("12") << QVariant("925") << le(12, 1) << "12";
        QTest::newRow("number: negative does not fit a byte")
            << "txtFix(0)" << byte0 << le(12, 1) << QVariant("12") << QVariant("-1") << le(12, 1) << "12";
        QTest::newRow("number: no number, the loaded value stays")
            << "txtFix(0)" << byte0 << le(12, 1) << QVariant("12") << QVariant("1x") << le(12, 1) << "12";
        QTest::newRow("number: empty stores the empty value")
            << "txtFix(0)" << byte0 << le(12, 1) << QVariant("12") << QVariant("") << b0 << "0";
        QTest::newRow("number: longer than the box is shown cut, kept when untouched")
            << "txtFix(1)" << j80 << le(-1000, 2) << QVariant("-100") << untouched << le(-1000, 2) << "-100";
        QTest::newRow("number: in range") << "txtFix(1)" << j80 << le(100, 2) << QVariant("100") << QVariant("1000")
                                          << le(1000, 2) << "1000";
        QTest::newRow("number: out of range takes the fallback")
            << "txtFix(1)" << j80 << le(300, 2) << QVariant("300") << QVariant("1001") << le(100, 2) << "100";
        QTest::newRow("number: too large for 16 bits takes the fallback")
            << "txtFix(1)" << j80 << le(300, 2) << QVariant("300") << QVariant("40000") << le(100, 2) << "100";
        QTest::newRow("number: empty takes the fallback")
            << "txtFix(1)" << j80 << le(300, 2) << QVariant("300") << QVariant("") << le(100, 2) << "100";
        QTest::newRow("float: shown with 7 digits") << "txtFix(2)" << sng << f32(3.9936f) << QVariant("3.9936")
                                                    << untouched << f32(3.9936f) << "3.9936";
        QTest::newRow("float: in range") << "txtFix(2)" << sng << f32(3.9936f) << QVariant("3.9936")
                                         << QVariant("55.4") << f32(55.4f) << "55.4";
        QTest::newRow("float: below the range takes the fallback")
            << "txtFix(2)" << sng << f32(8.0f) << QVariant("8") << QVariant("0.5") << f32(3.9936f) << "3.9936";
        QTest::newRow("slider") << "sldFix(0)" << beep << le(50, 1) << QVariant(50) << QVariant(70) << le(70, 1)
                                << "";
        QTest::newRow("slider: past its end shows the end, kept when untouched")
            << "sldFix(0)" << beep << le(200, 1) << QVariant(100) << untouched << le(200, 1) << "";
        QTest::newRow("slider: past its end, then moved") << "sldFix(0)" << beep << le(200, 1) << QVariant(100)
                                                          << QVariant(30) << le(30, 1) << "";
    }
    void controlsLoadAndStoreTheirValues()
    {
        QFETCH(QString, control);
        QFETCH(int, offset);
        QFETCH(QByteArray, before);
        QFETCH(QVariant, shows);
        QFETCH(QVariant, userSets);
        QFETCH(QByteArray, after);
        QFETCH(QString, boxAfter);

        // The width comes from the row's bytes, for example 2 for J80Int and 4 for the float. One
        // FieldRef therefore serves every row for put and stored.
        const FieldRef f{Family::PC88, offset, int(before.size()), Wire::U8};
        put(f, before);
        // Snapshot taken after the row's bytes are in place, so the later comparison isolates what
        // the dialog itself wrote.
        const QByteArray image = RecordToBytes(Cfg.DefEmuOpt88);
        frmFixture* d = open();
        QCOMPARE(shown(d, control), shows);
        if (userSets.isValid())
            userSet(d, control, userSets);
        // Apply stores without closing the dialog, so the box text can still be read after the
        // store.
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(stored(f), after);
        if (!boxAfter.isEmpty())
            QCOMPARE(shown(d, control).toString(), boxAfter);
        // Nothing else of the record moved.
        QByteArray expected = image;
        // The expected image is the snapshot with only the row's field replaced. A stray write to
        // any other byte fails the comparison.
        expected.replace(offset, after.size(), after);
        QCOMPARE(RecordToBytes(Cfg.DefEmuOpt88), expected);
        // A second store does not undo the first.
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(RecordToBytes(Cfg.DefEmuOpt88), expected);
    }

    // Three fields get values their controls cannot show: the slider shows its end at 200, the
    // check box shows clear for 5, and the list has no entry for 9. Each control is then marked
    // chosen.
    void aControlMarkedChosenStoresWhatItShows()
    {
        // Values no control can show: shown as the slider's end, unticked,
        // no list entry.
        put(field(&EmuOpt88Rec::X88Val, 18), le(200, 1));
        put(field(&EmuOpt88Rec::X88Val, 2), le(5, 1));
        put(field(&EmuOpt88Rec::Q88Val, 37), le(9, 1));
        const QByteArray image = RecordToBytes(Cfg.DefEmuOpt88);
        frmFixture* d = open();
        // A reset button that sets the slider to the end it already shows.
        ctl<QSlider>(d, QStringLiteral("sldFix(0)"))->setValue(100);
        d->markChosen(ctl<QSlider>(d, QStringLiteral("sldFix(0)")));
        d->markChosen(ctl<QCheckBox>(d, QStringLiteral("chkFix(0)")));
        d->markChosen(ctl<QComboBox>(d, QStringLiteral("cbxFix(2)"))); // selects nothing: nothing to store
        d->markChosen(ctl<QLabel>(d, QStringLiteral("lblFix(0)")));    // bound to nothing
        click(d, QStringLiteral("cmdApply"));
        QByteArray expected = image;
        // The slider stores the 100 it shows. The check box stores 0 because it showed clear. The
        // list, with nothing selected, leaves 9 in place.
        expected[field(&EmuOpt88Rec::X88Val, 18).offset] = char(100);
        expected[field(&EmuOpt88Rec::X88Val, 2).offset] = char(0);
        QCOMPARE(RecordToBytes(Cfg.DefEmuOpt88), expected);
        // Only until the next opening.
        put(field(&EmuOpt88Rec::X88Val, 18), le(200, 1));
        d = open();
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(Cfg.DefEmuOpt88.X88Val[18]), 200);
    }

    void aControlChangedBackAfterAnApplyStoresItsValue()
    {
        // 5 cannot be shown; ticked and applied it is 1; cleared again it is 0.
        put(field(&EmuOpt88Rec::X88Val, 2), le(5, 1));
        frmFixture* d = open();
        tick(d, QStringLiteral("chkFix(0)"));
        click(d, QStringLiteral("cmdApply"));
        // The first Apply turns the unshowable 5 into 1. The second Apply must still write the
        // cleared box, even though the control now shows what it showed at load.
        QCOMPARE(int(Cfg.DefEmuOpt88.X88Val[2]), 1);
        tick(d, QStringLiteral("chkFix(0)"), false);
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(int(Cfg.DefEmuOpt88.X88Val[2]), 0);
    }

    void keyFilterOfTheNumberBoxes_data()
    {
        // By their use here, each row gives a box, its starting text, whether that text is
        // selected, the keys typed, and the text expected.
        typingColumns();
        QTest::newRow("6 then 4 under cap 64") << "txtFix(0)" << "" << false << "64" << "64";
        QTest::newRow("6 then 5 over cap 64") << "txtFix(0)" << "" << false << "65" << "6";
        QTest::newRow("letters never pass") << "txtFix(0)" << "1" << false << "a-+ ." << "1";
        QTest::newRow("three characters at most") << "txtFix(0)" << "" << false << "0000" << "000";
        QTest::newRow("0, 6, 4 give 064") << "txtFix(1)" << "" << false << "064" << "064";
        // The filter judges the digit against the whole text, even when selected: "1000" plus 5
        // gives 10005, which breaks the cap and the length, so it is refused.
        QTest::newRow("the digit is appended to the whole text, selected or not")
            << "txtFix(1)" << "1000" << true << "5" << "1000";
        // "10" plus 7 gives 107, which passes, so the typed digit then replaces the selection and
        // leaves "7".
        QTest::newRow("a digit that passes replaces the selection") << "txtFix(1)" << "10" << true << "7" << "7";
        // "ab1" is no number, so the digit is refused even though the box already holds text that
        // is not a number.
        QTest::newRow("text that is no number takes no digit") << "txtFix(1)" << "ab" << false << "1" << "ab";
        QTest::newRow("decimal point") << "txtFix(2)" << "3" << false << ".99" << "3.99";
        QTest::newRow("a second point is no number") << "txtFix(2)" << "3." << false << "." << "3.";
        QTest::newRow("decimal cap 100") << "txtFix(2)" << "100" << false << "0." << "100.";
    }
    // txtFix(0) is disabled until chkFix(0) is ticked, and the number boxes sit on page 2, which
    // must be shown so the keys reach them.
    void keyFilterOfTheNumberBoxes()
    {
        frmFixture* d = open();
        tick(d, QStringLiteral("chkFix(0)")); // makes txtFix(0) usable
        ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->setCurrentIndex(2);
        typeTheRow(d);
    }

    void backspaceAndTheEditingKeysPass()
    {
        frmFixture* d = open();
        tick(d, QStringLiteral("chkFix(0)"));
        ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->setCurrentIndex(2);
        auto* e = ctl<QLineEdit>(d, QStringLiteral("txtFix(0)"));
        e->setText(QStringLiteral("64"));
        // focusOn returns the widget that receives the keys. The keys below are sent there rather
        // than to the line edit itself.
        QWidget* focus = focusOn(e);
        e->end(false);
        QTest::keyClick(focus, Qt::Key_Backspace);
        QCOMPARE(e->text(), QStringLiteral("6"));
        QTest::keyClick(focus, Qt::Key_Home);
        QTest::keyClick(focus, Qt::Key_Delete);
        QCOMPARE(e->text(), QString());
    }

    // Ctrl+V with "4x" on the clipboard leaves "12", since the key is filtered. Calling paste()
    // directly bypasses the filter. On Apply, "4x" is no number, so the range box's invalid
    // fallback 100 is stored and written back into the box.
    void controlKeysTypeNothingButPastingIsStoredByTheRules()
    {
        frmFixture* d = open();
        ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->setCurrentIndex(2);
        auto* e = ctl<QLineEdit>(d, QStringLiteral("txtFix(1)"));
        e->setText(QStringLiteral("12"));
        QApplication::clipboard()->setText(QStringLiteral("4x"));
        QWidget* focus = focusOn(e);
        e->selectAll();
        QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->text(), QStringLiteral("12"));
        // The box's own Paste (its context menu) is no key: the text goes in
        // and the store decides.
        e->selectAll();
        e->paste();
        QCOMPARE(e->text(), QStringLiteral("4x"));
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(int(Cfg.DefEmuOpt88.J80Int[0]), 100);
        QCOMPARE(e->text(), QStringLiteral("100"));
    }

    void upDownStepsItsBoxWithinItsRange_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("after");
        QTest::newRow("up by its step") << "100" << 1 << "110";
        QTest::newRow("down by its step") << "100" << -1 << "90";
        QTest::newRow("not past the top") << "995" << 1 << "1000";
        QTest::newRow("not below the bottom") << "5" << -1 << "0";
        // 4000 lies above the range: it is brought back to 1000 and then stepped down to 990.
        QTest::newRow("a number outside the range comes back into it") << "4000" << -1 << "990";
        QTest::newRow("no number starts from the bottom") << "" << 1 << "10";
    }
    // Each row is checked twice, first with mouse clicks on the up-down's arrows and then with the
    // Up and Down keys in the box.
    void upDownStepsItsBoxWithinItsRange()
    {
        QFETCH(QString, before);
        QFETCH(int, steps);
        QFETCH(QString, after);
        frmFixture* d = open();
        ctl<QTabBar>(d, QStringLiteral("tbsOptions"))->setCurrentIndex(2);
        auto* box = ctl<QLineEdit>(d, QStringLiteral("txtFix(1)"));
        auto* udn = ctl<UpDown>(d, QStringLiteral("udnFix(1)"));
        box->setText(before);
        // The sign of steps picks the arrow; its magnitude is the number of clicks.
        QToolButton* arrow = steps > 0 ? udn->upButton() : udn->downButton();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::mouseClick(arrow, Qt::LeftButton);
        QCOMPARE(box->text(), after);
        // The arrow keys in the box step it the same way.
        box->setText(before);
        for (int i = 0; i < std::abs(steps); ++i)
            pressKey(box, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(box->text(), after);
    }

    // chkFix(0) loads unticked here. Its dependents are disabled, and the box's base colour is the
    // dialog's window colour. They are enabled and white while ticked, and grey again when
    // cleared.
    void dependentsAreUsableExactlyWhileTheirSwitchIsTicked()
    {
        frmFixture* d = open();
        auto* box = ctl<QLineEdit>(d, QStringLiteral("txtFix(0)"));
        auto* list = ctl<QComboBox>(d, QStringLiteral("cbxFix(1)"));
        const QColor grey = d->palette().color(QPalette::Window);
        QVERIFY(!box->isEnabled());
        QVERIFY(!list->isEnabled());
        QCOMPARE(box->palette().color(QPalette::Base), grey);
        tick(d, QStringLiteral("chkFix(0)"));
        QVERIFY(box->isEnabled());
        QVERIFY(list->isEnabled());
        QCOMPARE(box->palette().color(QPalette::Base), QColor(255, 255, 255));
        QCOMPARE(list->palette().color(QPalette::Base), QColor(255, 255, 255));
        box->setText(QStringLiteral("33"));
        tick(d, QStringLiteral("chkFix(0)"), false);
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->palette().color(QPalette::Base), grey);
        // Disabling the box keeps the typed 33, and OK stores it even though the box is disabled.
        QCOMPARE(box->text(), QStringLiteral("33"));
        // A disabled box is stored all the same.
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(Cfg.DefEmuOpt88.P88srByte[0]), 33);
    }

    void loadingRunsTheRulesInBindingOrder()
    {
        // Setting the switch before opening lets the last step see byteBox already enabled.
        Cfg.DefEmuOpt88.X88Val[2] = 1;
        frmFixture* d = open();
        // The withDefault step records nothing, so only the first and last steps appear in the
        // list after loading.
        QCOMPARE(d->steps, (QStringList{QStringLiteral("first"), QStringLiteral("last")}));
        QVERIFY(d->enabledWhileLoading);
        // The label must already carry the formatted slider value after loading, without the
        // slider having been moved.
        QCOMPARE(ctl<QLabel>(d, QStringLiteral("lblFix(0)"))->text(),
                 QStringLiteral("v=%1").arg(Cfg.DefEmuOpt88.X88Val[18]));
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(d->steps, (QStringList{QStringLiteral("first"), QStringLiteral("last"), QStringLiteral("store first"),
                                        QStringLiteral("store last")}));
    }

    // The dialog is checked to be a tool window with no minimize or maximize button and a fixed
    // size. Its frame must be centred on its screen within 2 pixels of Manhattan distance.
    void theWindow()
    {
        frmFixture* d = open();
        QCOMPARE(d->objectName(), QStringLiteral("frmFixture"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Fixture 設定"));
        QCOMPARE(ctl<QPushButton>(d, QStringLiteral("cmdOK"))->text(), QStringLiteral("OK"));
        QCOMPARE(ctl<QPushButton>(d, QStringLiteral("cmdApply"))->text(), QStringLiteral("適用(&A)"));
        QCOMPARE(ctl<QPushButton>(d, QStringLiteral("cmdCancel"))->text(), QStringLiteral("ｷｬﾝｾﾙ"));
        QVERIFY(ctl<QPushButton>(d, QStringLiteral("cmdOK"))->isDefault());
        QCOMPARE(d->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(d->minimumSize(), d->maximumSize());
        const QPoint centre = d->screen()->geometry().center();
        QVERIFY2((d->frameGeometry().center() - centre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 centre %5,%6").arg(d->x()).arg(d->y()).arg(d->width()).arg(d->height()).arg(centre.x()).arg(centre.y())));
        // The tab order ends with OK, Cancel and Apply.
        auto* ok = ctl<QPushButton>(d, QStringLiteral("cmdOK"));
        // OK hands the focus to Cancel; the existing comment puts Apply after them.
        QCOMPARE(ok->nextInFocusChain(), static_cast<QWidget*>(ctl<QPushButton>(d, QStringLiteral("cmdCancel"))));
    }

    void aSubDialogGetsTheSameWindow()
    {
        // A FixedDialog outside any option dialog gets the same window kind, fixed size and
        // centring.
        FixedDialog sub;
        auto* column = new QVBoxLayout(&sub);
        column->addWidget(new QLabel(QStringLiteral("ディップスイッチ設定"), &sub));
        column->addWidget(new QPushButton(QStringLiteral("戻る"), &sub));
        sub.show();
        QCOMPARE(sub.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(sub.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(sub.minimumSize(), sub.maximumSize());
        QVERIFY((sub.frameGeometry().center() - sub.screen()->geometry().center()).manhattanLength() <= 2);
        // Centred again at the next opening.
        sub.hide();
        sub.move(0, 0);
        sub.show();
        QVERIFY((sub.frameGeometry().center() - sub.screen()->geometry().center()).manhattanLength() <= 2);
    }

    void ctrlTabGoesRoundThePages_data()
    {
        QTest::addColumn<QString>("focus"); // the control that has the focus
        QTest::newRow("a check box") << "chkFix(0)";
        QTest::newRow("an option button") << "optFix_4Op(2)";
        QTest::newRow("the tab strip") << "tbsOptions";
        QTest::newRow("an OK button") << "cmdOK";
    }
    void ctrlTabGoesRoundThePages()
    {
        QFETCH(QString, focus);
        frmFixture* d = open();
        auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
        QWidget* target = ctl<QWidget>(d, focus);
        QCOMPARE(tabs->currentIndex(), 0);
        // Ctrl+Tab goes 0, 1, 2 and back to 0. The fourth press checks that the wrap to 1 keeps
        // going.
        for (int expected : {1, 2, 0, 1}) {
            // A control of the page shown has the focus, as with a user.
            QWidget* now = tabs->currentIndex() == 0 || target == tabs || focus == QStringLiteral("cmdOK")
                               ? target
                               : static_cast<QWidget*>(tabs);
            pressKey(now, Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(tabs->currentIndex(), expected);
            // Each fraOp(k) frame is visible only when it is the current page, so the tab index
            // and the pages shown must agree.
            for (int k = 0; k < 3; ++k)
                QCOMPARE(ctl<QWidget>(d, QStringLiteral("fraOp(%1)").arg(k))->isVisibleTo(d), k == expected);
        }
    }

    void otherKeysDoNotSwitchPages_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Shift+Backtab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Tab) << int(Qt::ShiftModifier);
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+Alt+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("Ctrl+PageDown") << int(Qt::Key_PageDown) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+PageUp") << int(Qt::Key_PageUp) << int(Qt::ControlModifier);
    }
    void otherKeysDoNotSwitchPages()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        frmFixture* d = open();
        auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
        // Starting on page 1 means a switch either way would show. Each key is tried both from a
        // list on that page and from the tab strip.
        tabs->setCurrentIndex(1);
        for (QWidget* target : {static_cast<QWidget*>(ctl<QComboBox>(d, QStringLiteral("cbxFix(0)"))),
                                static_cast<QWidget*>(tabs)}) {
            pressKey(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            QCOMPARE(tabs->currentIndex(), 1);
        }
    }

    // Ctrl+Tab twice reaches page 2. After Cancel and a new opening, the dialog must be back on
    // page 0 and show the stored value, not the tick that was cancelled.
    void aNewOpeningStartsOnThePageOneWithTheStoredValues()
    {
        frmFixture* d = open();
        auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsOptions"));
        pressKey(ctl<QCheckBox>(d, QStringLiteral("chkFix(0)")), Qt::Key_Tab, Qt::ControlModifier);
        pressKey(tabs, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 2);
        tick(d, QStringLiteral("chkFix(0)"));
        click(d, QStringLiteral("cmdCancel"));
        open();
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(ctl<QWidget>(d, QStringLiteral("fraOp(0)"))->isVisibleTo(d));
        QVERIFY(!ticked(d, QStringLiteral("chkFix(0)")));
    }

    void withoutPagesCtrlTabDoesNothing()
    {
        // The fixture builds this dialog with no pages, so every control sits on page 0 through
        // the fallbacks in the constructor.
        f.make = [] { return std::make_unique<frmFixture>(QStringList{}); };
        frmFixture* d = f.open();
        QVERIFY(!d->findChild<QTabBar*>());
        QVERIFY(!d->findChild<QWidget*>(QStringLiteral("fraOp(0)")));
        // Ctrl+Tab with no tab strip must neither switch anything nor close the dialog, and OK
        // still stores.
        pressKey(ctl<QCheckBox>(d, QStringLiteral("chkFix(0)")), Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(d->isVisible());
        tick(d, QStringLiteral("chkFix(0)"));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(int(Cfg.DefEmuOpt88.X88Val[2]), 1);
    }

    void buttonsAndKeysStoreOrNot_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stores");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("OK") << "cmdOK" << true << false;
        QTest::newRow("Apply") << "cmdApply" << true << true;
        QTest::newRow("Cancel") << "cmdCancel" << false << false;
        QTest::newRow("Enter") << "Enter" << true << false;
        QTest::newRow("Esc") << "Esc" << false << false;
        QTest::newRow("close box") << "close" << false << false;
    }
    void buttonsAndKeysStoreOrNot()
    {
        QFETCH(QString, how);
        QFETCH(bool, stores);
        QFETCH(bool, staysOpen);
        // A whole-configuration snapshot, so the ways that do not store can be checked to leave
        // every byte unchanged.
        const QByteArray before = cfgImage();
        frmFixture* d = open();
        auto* box = ctl<QCheckBox>(d, QStringLiteral("chkFix(0)"));
        tick(d, QStringLiteral("chkFix(0)"));
        if (how == QStringLiteral("Enter"))
            pressKey(box, Qt::Key_Return);
        else if (how == QStringLiteral("Esc"))
            pressKey(box, Qt::Key_Escape);
        else if (how == QStringLiteral("close"))
            d->close();
        else
            click(d, how);
        // The check expects X88Val[2] to start at 0 after setUp, so 1 means the tick was stored.
        QCOMPARE(int(Cfg.DefEmuOpt88.X88Val[2]), stores ? 1 : 0);
        QCOMPARE(d->isVisible(), staysOpen);
        if (!stores)
            QCOMPARE(cfgImage(), before);
    }

    void applyThenCancelKeepsWhatApplyStored()
    {
        frmFixture* d = open();
        tick(d, QStringLiteral("chkFix(0)"));
        click(d, QStringLiteral("cmdApply"));
        // The factory flag 1 shows the inverted box clear; ticking it would store 0.
        tick(d, QStringLiteral("chkFix(1)"));
        // Cancel drops only the unapplied tick of chkFix(1); the 1 stored by Apply stays.
        click(d, QStringLiteral("cmdCancel"));
        QCOMPARE(int(Cfg.DefEmuOpt88.X88Val[2]), 1);
        QCOMPARE(int(Cfg.DefEmuOpt88.M88Flags[0]), 1);
    }

    void theModeChoosesTheRecordAndThePreview_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("0: the defaults") << 0;
        QTest::newRow("1: the current title") << 1;
        // A mode of 7 is expected to behave exactly like mode 1.
        QTest::newRow("7 counts as 1") << 7;
    }
    // Mode 0 edits the default record and shows the preview; other modes edit CurEmuOpt88. Each
    // branch also checks that the other record or configuration stayed byte for byte the same.
    void theModeChoosesTheRecordAndThePreview()
    {
        QFETCH(int, mode);
        const QByteArray cfg = cfgImage();
        const QByteArray cur = RecordToBytes(CurEmuOpt88);
        frmFixture* d = open(u8(mode));
        tick(d, QStringLiteral("chkFix(0)"));
        click(d, QStringLiteral("cmdOK"));
        if (mode == 0) {
            QCOMPARE(int(Cfg.DefEmuOpt88.X88Val[2]), 1);
            QCOMPARE(RecordToBytes(CurEmuOpt88), cur);
            QCOMPARE(previews, QStringList{QStringLiteral("txtFixOp=1")});
        } else {
            QCOMPARE(int(CurEmuOpt88.X88Val[2]), 1);
            QCOMPARE(cfgImage(), cfg);
            QVERIFY(previews.isEmpty());
        }
    }

    // The dialog is built directly, not through the fixture, and shown on a record of its own in
    // mode 1.
    void anyRecordOfTheFamilyCanBeTheTarget()
    {
        // The converter edits a block of its own.
        EmuOpt88Rec own = randomRecord<EmuOpt88Rec>(7);
        // The seeded random record may already hold 1 here, so it is forced to 0 to make the tick
        // observable.
        own.X88Val[2] = 0;
        const QByteArray cfg = cfgImage();
        frmFixture d;
        d.ShowOn(own, 1);
        QCOMPARE(d.OpMode(), u8(1));
        tick(&d, QStringLiteral("chkFix(0)"));
        click(&d, QStringLiteral("cmdOK"));
        QCOMPARE(int(own.X88Val[2]), 1);
        // Editing the caller's own record must leave the configuration untouched.
        QCOMPARE(cfgImage(), cfg);
    }
};

// QTEST_MAIN provides main for the test. The moc include is needed because the Q_OBJECT classes
// are declared in this .cpp file.
QTEST_MAIN(OptFrameTest)
#include "optframe_test.moc"

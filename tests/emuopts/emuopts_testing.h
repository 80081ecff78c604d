// Helpers of the option dialog tests: the program environment with factory
// option records, opening a dialog through the registry while the test works
// it, reading and setting controls of any kind, real keys to the focused
// control, and the bytes of the option records.
#pragma once

#include "settings/settings_testing.h"

#include "emuopts/optregistry.h"
#include "store/cfg.h"
#include "store/filekinds.h"
#include "store/variables.h"
#include "support/program_env.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QVariant>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>

// A program environment with the factory configuration; every current
// title record is a copy of its family's defaults.
class OptionsEnv {
public:
    bool setUp()
    {
        if (!env.setUp())
            return false;
        InitTable();
        InitCfg();
        CurEmuOpt88 = Cfg.DefEmuOpt88;
        CurEmuOptFM = Cfg.DefEmuOptFM;
        CurEmuOptX1 = Cfg.DefEmuOptX1;
        return true;
    }
    ~OptionsEnv() { env.tearDown(); }

    ProgramEnv env;
};

inline QByteArray cfgImage() { return RecordToBytes(Cfg); }

// A record of random bytes (the same for the same seed).
template <Record R>
R randomRecord(unsigned seed)
{
    std::mt19937 gen(seed);
    QByteArray bytes(qsizetype(R::kSize), '\0');
    for (char& b : bytes)
        b = char(gen() & 0xFF);
    R r{};
    RecordFromBytes(r, bytes);
    return r;
}

// Opens the dialog of `emuNo` through the registry in `mode` and runs
// `inside` on it while it is modal; false when no dialog appeared.
inline bool openModal(int emuNo, u8 mode, const std::function<void(emuopts::OptionDialog*)>& inside,
                      const emuopts::OptionDialogHost& host = {})
{
    bool seen = false;
    whenModal<emuopts::OptionDialog>(inside, &seen);
    emuopts::OpenOptionDialog(emuNo, mode, host);
    return seen;
}

// The state a control shows: a check box its tick, a list its selected
// position, a box its text, a slider its position; for an option group
// (named by its prefix, "optJ80_10Op") the Index of its selected button,
// -1 when none is.
inline QVariant shown(const QWidget* root, const QString& name)
{
    QWidget* w = root->findChild<QWidget*>(name);
    if (auto* c = qobject_cast<QCheckBox*>(w))
        return c->isChecked();
    if (auto* l = qobject_cast<QComboBox*>(w))
        return l->currentIndex();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* s = qobject_cast<QSlider*>(w))
        return s->value();
    if (w)
        qFatal("no state for control %s", qPrintable(name));
    for (QRadioButton* r : root->findChildren<QRadioButton*>()) {
        const QString n = r->objectName();
        if (n.startsWith(name + u'(') && r->isChecked())
            return n.mid(name.size() + 1).chopped(1).toInt();
    }
    return -1;
}

// Changes a control as a user would: clicks a check box whose tick differs
// or the option button `name(value)`, picks a list position, replaces a
// box's text, moves a slider.
inline void userSet(const QWidget* root, const QString& name, const QVariant& value)
{
    QWidget* w = root->findChild<QWidget*>(name);
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        if (c->isChecked() != value.toBool())
            c->click();
    } else if (auto* l = qobject_cast<QComboBox*>(w)) {
        l->setCurrentIndex(value.toInt());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(value.toString());
    } else if (auto* s = qobject_cast<QSlider*>(w)) {
        s->setValue(value.toInt());
    } else if (!w) {
        ctl<QRadioButton>(root, name + u'(' + QString::number(value.toInt()) + u')')->click();
    } else {
        qFatal("cannot set control %s", qPrintable(name));
    }
}

// Real keys: gives `target` the focus of its window and returns the widget
// that has the focus then, which is where a key typed now arrives.
inline QWidget* focusOn(QWidget* target)
{
    target->setFocus(Qt::OtherFocusReason);
    QWidget* focus = target->window()->focusWidget();
    return focus ? focus : target;
}

inline void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(focusOn(target), key, mods);
}

// Types `text` into a box with real key events, each checked by the box's
// filter.
inline void type(QLineEdit* box, const QString& text)
{
    QTest::keyClicks(focusOn(box), text);
}

// The columns of a table of keys typed into a number box: the box, its text
// before, whether all of it is selected, the keys, its text after.
inline void typingColumns()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
}

// Types the keys of the current row into its box below `root`, one real key
// event each, and checks what the box holds then.
inline void typeTheRow(const QWidget* root)
{
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    auto* e = ctl<QLineEdit>(root, box);
    e->setText(before);
    QWidget* focus = focusOn(e);
    QCOMPARE(focus, static_cast<QWidget*>(e));
    if (selectAll)
        e->selectAll();
    else
        e->end(false);
    QTest::keyClicks(focus, keys);
    QCOMPARE(e->text(), after);
}

// True when a control is usable: enabled, and a number box or list white
// then (the dialog's colour while disabled).
inline bool inUse(const QWidget* dialog, const QString& name)
{
    QWidget* w = ctl<QWidget>(dialog, name);
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
        const QColor expected = w->isEnabled() ? QColor(255, 255, 255) : dialog->palette().color(QPalette::Window);
        if (w->palette().color(QPalette::Base) != expected)
            return false;
    }
    return w->isEnabled();
}

// Every control of `rows` (value controls by the switch that makes them
// usable) is usable exactly while it belongs to `row` and `on` holds; names
// the first control that is not so, or gives "".
inline QString usableOnlyWith(const QWidget* dialog, const std::map<int, QStringList>& rows, int row, bool on)
{
    for (const auto& [other, names] : rows)
        for (const QString& name : names)
            if (inUse(dialog, name) != (on && other == row))
                return name;
    return QString();
}

// The text a list, box or label shows.
inline QString shownText(const QWidget* root, const QString& name)
{
    QWidget* w = ctl<QWidget>(root, name);
    if (auto* l = qobject_cast<QComboBox*>(w))
        return l->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    return ctl<QLabel>(root, name)->text();
}

// What Backspace at the end of a box leaves of its text: all but the last
// character; an empty box stays empty.
inline QString backspaced(const QString& text)
{
    return text.isEmpty() ? text : text.chopped(1);
}

// After typeTheRow: Backspace always passes the filter; it takes the
// selection, or else the last character of what the row left.
inline void backspaceAfterTheRow(const QWidget* root)
{
    QFETCH(QString, box);
    QFETCH(QString, after);
    auto* e = ctl<QLineEdit>(root, box);
    const bool selected = e->hasSelectedText();
    QTest::keyClick(e, Qt::Key_Backspace);
    QCOMPARE(e->text(), selected ? QString() : backspaced(after));
}

// Puts `text` into a box as a paste would (the box's own Paste, no keys);
// an empty text clears the box.
inline void pasteInto(QLineEdit* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    box->selectAll();
    if (text.isEmpty())
        box->clear();
    else
        box->paste();
}

// The columns of a table of clicks on an up-down: the up-down, its box, the
// box's text before, the clicks (up when positive, down when negative), the
// box's text after.
inline void upDownColumns()
{
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("after");
}

// Clicks the up-down of the current row below `root` with the mouse and
// checks what its box holds then.
inline void stepTheRow(const QWidget* root)
{
    QFETCH(QString, upDown);
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(int, steps);
    QFETCH(QString, after);
    auto* udn = ctl<emuopts::UpDown>(root, upDown);
    auto* box = ctl<QLineEdit>(root, name);
    box->setText(before);
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::mouseClick(steps > 0 ? udn->upButton() : udn->downButton(), Qt::LeftButton);
    QCOMPARE(box->text(), after);
}

// The value a field holds in the record of a mode (0: the defaults in Cfg),
// and a value put there; a one-character text counts as its byte.
inline qint64 storedValue(const emuopts::FieldRef& f, u8 mode = 0)
{
    const QByteArray image = emuopts::RecordForMode(f.family, mode).read();
    if (f.isText() && f.width == 1)
        return u8(image[f.offset]);
    return emuopts::WorkCopy(f.family, image).integer(f);
}
inline void putValue(const emuopts::FieldRef& f, qint64 value, u8 mode = 0)
{
    emuopts::WorkCopy w(f.family, emuopts::RecordForMode(f.family, mode).read());
    if (f.isText() && f.width == 1) {
        QByteArray image = w.image();
        image[f.offset] = char(value);
        w = emuopts::WorkCopy(f.family, image);
    } else {
        w.setInteger(f, value);
    }
    emuopts::RecordForMode(f.family, mode).write(w.image());
}

// A dialog of type D shown without waiting on the record of a mode, with
// the previews it sends recorded, in a fresh program environment.
template <class D>
class DialogFixture {
public:
    bool setUp()
    {
        env = std::make_unique<OptionsEnv>();
        previews.clear();
        return env->setUp();
    }
    void tearDown()
    {
        dialog.reset();
        env.reset();
    }
    // Opens a new dialog (made by `make` when set).
    D* open(u8 mode = 0)
    {
        dialog = make ? make() : std::make_unique<D>();
        return reopen(mode);
    }
    // Opens the dialog made last once more.
    D* reopen(u8 mode = 0)
    {
        dialog->InitMode(mode);
        emuopts::OptionDialogHost host;
        host.preview = [this](const QString& box, const QString& text) { previews << box + u'=' + text; };
        dialog->ShowOn(emuopts::RecordForMode(dialog->family(), mode), mode, host);
        return dialog.get();
    }

    std::unique_ptr<OptionsEnv> env;
    std::unique_ptr<D> dialog;
    std::function<std::unique_ptr<D>()> make;
    QStringList previews;
};

// A stored value seen through a dialog of the defaults: it opens with
// `control` showing `shows`; Apply stores `untouched` in its place and
// changes nothing else; once the user sets the control to `picked` (after
// `prepare`, which may make the control usable), OK stores `pickedStores`.
template <class D>
void checkStoredValue(DialogFixture<D>& f, const emuopts::FieldRef& where, qint64 value, const QString& control,
                      const QVariant& shows, qint64 untouched, const QVariant& picked, qint64 pickedStores,
                      const std::function<void(D*)>& prepare = {})
{
    putValue(where, untouched);
    const QByteArray expected = cfgImage();
    putValue(where, value);
    D* d = f.open();
    QCOMPARE(shown(d, control), shows);
    click(d, QStringLiteral("cmdApply"));
    QCOMPARE(cfgImage(), expected);
    if (prepare)
        prepare(d);
    userSet(d, control, picked);
    click(d, QStringLiteral("cmdOK"));
    QCOMPARE(storedValue(where), pickedStores);
}

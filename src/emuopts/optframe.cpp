/*
 * Provides the shared machinery of the option dialogs. FixedDialog keeps a fixed size and centres
 * itself on every show made by the program. OptionDialog adds a tab bar, stacked pages, OK, Cancel
 * and Apply, and makers for named controls. Each bind call adds a Binding that ties one control to
 * one field of a WorkCopy. load, OpenOn and ShowOn reach Form_Load, which reads the record, runs
 * every binding's load and then loaded, and installs key filters. Save runs each store in binding
 * order and writes the image back. An untouched control whose value it could not show leaves those
 * bytes unchanged.
 */
#include "emuopts/optframe.h"

#include "launch/cfgtext.h"
#include "platform/qt/formcontrols.h"
#include "platform/qt/windowplace.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace emuopts {

namespace {

// A whole number written in decimal ("-" allowed, blanks around it ignored);
// nothing for any other text.
std::optional<qint64> wholeNumber(const QString& text)
{
    // " -12 " gives -12, while "+5", "1.0" and "-" give nothing. At most 18 characters means at
    // most 18 digits, which always fit a qint64.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!(t[i].isDigit() && t[i].unicode() < 128) && !(i == 0 && t[i] == u'-' && t.size() > 1))
            return std::nullopt;
    return t.toLongLong();
}

// A decimal number with an optional fraction ("." as the point).
std::optional<double> decimalNumber(const QString& text)
{
    bool ok = false;
    // The C locale makes "." the point whatever the user's locale. Infinity and NaN are rejected.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The number the first two characters of a list entry form, blanks removed.
std::optional<qint64> leadingNumber(const QString& entry)
{
    // "9  - 62500" gives "9 " and then 9. "11 - 96000" gives 11.
    QString head = entry.left(2);
    head.remove(u' ');
    return wholeNumber(head);
}

QString plainNumber(double v, bool isFloat)
{
    // Integer fields are cut toward zero by the cast.
    return isFloat ? CfgFloat(float(v)) : QString::number(qint64(v));
}

} // namespace

// ---- bindings ---------------------------------------------------------------

// One control bound to one value of the working copy. A value the control
// cannot show is noted at load; the store then writes the control's value
// only when the user changed the control from what the load showed.
class OptionDialog::Binding {
public:
    virtual ~Binding() = default;
    virtual void load(const WorkCopy& w) = 0;
    // The whole load is over (rules may have changed the control since).
    virtual void loaded() { shown_ = state(); }
    virtual void store(WorkCopy& w) = 0;
    // True when `control` is (one of) the control(s) bound.
    virtual bool binds(const QWidget*) const { return false; }
    // The value the control shows was chosen: store it.
    void chosen() { representable_ = true; }

protected:
    virtual int state() const { return 0; }
    // True when the store must leave the stored bytes alone.
    bool keepStored() const { return !representable_ && state() == shown_; }

    bool representable_ = true;
    int shown_ = 0;
};

namespace {

using Binding = OptionDialog::Binding;

class CheckBinding : public Binding {
public:
    CheckBinding(QCheckBox* box, FieldRef f, CheckSense sense) : box_(box), f_(f), sense_(sense) {}
    bool binds(const QWidget* w) const override { return w == box_; }
    void load(const WorkCopy& w) override
    {
        const qint64 v = w.integer(f_);
        // Only 0 and 1 can be shown; 2, for example, shows unchecked in either sense.
        representable_ = v == 0 || v == 1;
        box_->setChecked(sense_ == CheckSense::Direct ? v == 1 : v == 0);
    }
    void store(WorkCopy& w) override
    {
        if (keepStored())
            return;
        const bool on = box_->isChecked();
        // The Direct sense stores 1 when checked. The other sense stores 1 when unchecked and 0
        // when checked.
        w.setInteger(f_, (sense_ == CheckSense::Direct) == on ? 1 : 0);
        // From now on the field matches the control, so later Applies store whatever it shows.
        representable_ = true;
    }

private:
    int state() const override { return box_->isChecked() ? 1 : 0; }
    QCheckBox* box_;
    FieldRef f_;
    CheckSense sense_;
};

class OptionsBinding : public Binding {
public:
    OptionsBinding(QButtonGroup* group, std::vector<Choice> choices, FieldRef f, std::optional<qint64> fallback)
        : group_(group), choices_(std::move(choices)), f_(f), fallback_(fallback)
    {
    }
    void load(const WorkCopy& w) override
    {
        const qint64 v = w.integer(f_);
        const Choice* pick = find(v);
        // A fallback applies only when the value matches no choice. It then counts as shown, so
        // the fallback's value is stored at the next Save.
        if (!pick && fallback_)
            pick = find(*fallback_);
        representable_ = pick != nullptr;
        if (pick) {
            pick->button->setChecked(true);
            return;
        }
        // Nothing selected: an exclusive group cannot be emptied directly.
        group_->setExclusive(false);
        for (const Choice& c : choices_)
            c.button->setChecked(false);
        group_->setExclusive(true);
    }
    void store(WorkCopy& w) override
    {
        const int i = state();
        // With no button checked, the state is -1 and nothing is written.
        if (i < 0 || keepStored())
            return;
        w.setInteger(f_, choices_[size_t(i)].value);
        representable_ = true;
    }
    bool binds(const QWidget* w) const override
    {
        return std::any_of(choices_.begin(), choices_.end(), [w](const Choice& c) { return c.button == w; });
    }

private:
    const Choice* find(qint64 v) const
    {
        for (const Choice& c : choices_)
            if (c.value == v)
                return &c;
        return nullptr;
    }
    int state() const override
    {
        for (size_t i = 0; i < choices_.size(); ++i)
            if (choices_[i].button->isChecked())
                return int(i);
        return -1;
    }
    QButtonGroup* group_;
    std::vector<Choice> choices_;
    FieldRef f_;
    std::optional<qint64> fallback_;
};

class ListBinding : public Binding {
public:
    ListBinding(QComboBox* list, FieldRef f, ListValue how, int emptyEntry, Unmatched unmatched)
        : list_(list), f_(f), how_(how), emptyEntry_(emptyEntry), unmatched_(unmatched)
    {
    }
    bool binds(const QWidget* w) const override { return w == list_; }
    void load(const WorkCopy& w) override
    {
        int pick = -1;
        // Text fields compare the stored text, blanks removed, with the first width characters of
        // each entry. An empty stored text picks emptyEntry when one is given.
        if (how_ == ListValue::LeadingText) {
            QString stored = w.text(f_);
            stored.remove(u' ');
            if (stored.isEmpty() && emptyEntry_ >= 0)
                pick = emptyEntry_;
            for (int i = 0; pick < 0 && i < list_->count(); ++i)
                if (!stored.isEmpty() && list_->itemText(i).left(f_.width) == stored)
                    pick = i;
        } else {
            const qint64 v = w.integer(f_);
            // Number fields pick the first entry whose value equals the stored number.
            for (int i = 0; pick < 0 && i < list_->count(); ++i)
                if (valueOf(i) == v)
                    pick = i;
        }
        // The default the list shows stands in for the value, and is stored.
        if (pick < 0 && unmatched_ == Unmatched::ShownFallback)
            pick = list_->currentIndex();
        representable_ = pick >= 0;
        // An index of -1 leaves the list showing no entry.
        list_->setCurrentIndex(pick);
    }
    void store(WorkCopy& w) override
    {
        const int i = list_->currentIndex();
        if (i < 0 || keepStored())
            return;
        if (how_ == ListValue::LeadingText) {
            // When the text cannot be set or the number does not fit, the bytes and representable_
            // are both left as they were.
            if (!w.setText(f_, list_->itemText(i).left(f_.width)))
                return;
        } else {
            const std::optional<qint64> v = valueOf(i);
            if (!v || !f_.fits(*v))
                return;
            w.setInteger(f_, *v);
        }
        representable_ = true;
    }

private:
    std::optional<qint64> valueOf(int i) const
    {
        switch (how_) {
        case ListValue::ItemData: {
            bool ok = false;
            const qint64 v = list_->itemData(i).toLongLong(&ok);
            // Item data that does not convert to a number never matches and is never stored.
            return ok ? std::optional<qint64>(v) : std::nullopt;
        }
        case ListValue::LeadingNumber:
            return leadingNumber(list_->itemText(i));
        case ListValue::Position:
            // The entry's position is its value, so the third entry stores 2.
            return i;
        default:
            return std::nullopt;
        }
    }
    int state() const override { return list_->currentIndex(); }
    QComboBox* list_;
    FieldRef f_;
    ListValue how_;
    int emptyEntry_;
    Unmatched unmatched_;
};

class NumberBinding : public Binding {
public:
    NumberBinding(QLineEdit* box, FieldRef f, NumberRule rule) : box_(box), f_(f), rule_(std::move(rule)) {}
    bool binds(const QWidget* w) const override { return w == box_; }
    void load(const WorkCopy& w) override
    {
        // A stored number longer than the box takes is shown cut; left so,
        // it is not stored cut.
        const QString full = shown(w.number(f_));
        box_->setText(full);
        // The box cuts text to its maxLength. With length 3 and 1000 stored, it shows "100", and
        // the store skips while the text is still "100".
        representable_ = box_->text() == full;
        loadedText_ = box_->text();
    }
    void store(WorkCopy& w) override
    {
        const QString text = box_->text();
        // The test compares text, not state, so retyping the cut text also counts as untouched.
        if (!representable_ && text == loadedText_)
            return;
        representable_ = true;
        std::optional<double> value;
        // Stays true when the box must be rewritten from the stored value. A plain valid entry
        // leaves the user's text, so "007" stores 7 and still reads "007".
        bool decided = true; // by a fallback, a clamp or the kept value
        if (text.trimmed().isEmpty()) {
            value = rule_.empty;
        } else if (const std::optional<double> n = parse(text); n && *n >= rule_.low && *n <= rule_.high) {
            const double adjusted = rule_.adjust ? rule_.adjust(*n) : *n;
            // An adjusted value that does not fit the field is replaced by rule_.invalid.
            if (f_.fits(adjusted)) {
                value = adjusted;
                decided = adjusted != *n;
            } else {
                value = rule_.invalid;
            }
        } else {
            value = rule_.invalid;
        }
        if (value)
            w.setNumber(f_, *value);
        if (decided)
            box_->setText(shown(w.number(f_)));
    }

private:
    std::optional<double> parse(const QString& text) const
    {
        if (f_.isFloat())
            return decimalNumber(text);
        if (const std::optional<qint64> n = wholeNumber(text))
            return double(*n);
        return std::nullopt;
    }
    QString shown(double v) const { return rule_.display ? rule_.display(v) : plainNumber(v, f_.isFloat()); }
    QLineEdit* box_;
    FieldRef f_;
    NumberRule rule_;
    QString loadedText_;
};

class SliderBinding : public Binding {
public:
    SliderBinding(QSlider* slider, FieldRef f) : slider_(slider), f_(f) {}
    bool binds(const QWidget* w) const override { return w == slider_; }
    void load(const WorkCopy& w) override
    {
        const double v = w.number(f_);
        // Only whole values inside the range can be shown. A stored 60 on a 0 to 50 slider shows
        // 50 and stays 60 until the slider is moved.
        representable_ = v >= slider_->minimum() && v <= slider_->maximum() && v == std::trunc(v);
        slider_->setValue(int(std::clamp(v, double(slider_->minimum()), double(slider_->maximum()))));
    }
    void store(WorkCopy& w) override
    {
        // A value that does not fit the field writes nothing and leaves representable_ unchanged.
        if (keepStored() || !f_.fits(double(slider_->value())))
            return;
        w.setNumber(f_, slider_->value());
        representable_ = true;
    }

private:
    int state() const override { return slider_->value(); }
    QSlider* slider_;
    FieldRef f_;
};

class StepBinding : public Binding {
public:
    // Free steps that run in binding order among the others. Either function may be empty.
    StepBinding(std::function<void(const WorkCopy&)> load, std::function<void(WorkCopy&)> store)
        : load_(std::move(load)), store_(std::move(store))
    {
    }
    void load(const WorkCopy& w) override
    {
        if (load_)
            load_(w);
    }
    void store(WorkCopy& w) override
    {
        if (store_)
            store_(w);
    }

private:
    std::function<void(const WorkCopy&)> load_;
    std::function<void(WorkCopy&)> store_;
};

} // namespace

// ---- UpDown -----------------------------------------------------------------

UpDown::UpDown(QLineEdit* buddy, int min, int max, int step, QWidget* parent)
    : QWidget(parent), buddy_(buddy), min_(min), max_(max), step_(step)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        // The two arrow buttons together are 22 pixels high. They take no focus, so the tab order
        // passes over them.
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        column->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
    // The filter lets the Up and Down keys in the box step the value.
    buddy_->installEventFilter(this);
}

void UpDown::stepBy(int steps)
{
    if (!isEnabled())
        return;
    const std::optional<qint64> now = wholeNumber(buddy_->text());
    // Unreadable text counts as min, and text out of range is clamped first. With 100 to 1000, a
    // blank box stepped up gives 101, and "5000" stepped up gives 1000.
    const qint64 from = now ? std::clamp<qint64>(*now, min_, max_) : min_;
    const qint64 to = std::clamp<qint64>(from + qint64(steps) * step_, min_, max_);
    buddy_->setText(QString::number(to));
}

void UpDown::nameButtons()
{
    // The box's accessible name, or else its row caption, prefixes the arrows, giving for example
    // "Buffer ▲".
    const QString box = buddy_->accessibleName().isEmpty() ? RowCaption(buddy_) : buddy_->accessibleName();
    const QString prefix = box.isEmpty() ? QString() : box + u' ';
    up_->setAccessibleName(prefix + QStringLiteral("▲"));
    down_->setAccessibleName(prefix + QStringLiteral("▼"));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == buddy_ && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
            stepBy(k->key() == Qt::Key_Up ? 1 : -1);
            // The arrow key is consumed, so the box does not move its caret as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the dialog --------------------------------------------------------------

FixedDialog::FixedDialog(QWidget* parent) : QDialog(parent)
{
    // A tool window with a title and a close button, and no minimise or maximise buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void FixedDialog::nameListsForReaders()
{
    // This runs once per dialog; controls made after the first show are not named.
    if (listsNamed_)
        return;
    listsNamed_ = true;
    // Controls of this window only: not those of a sub-dialog it owns, nor
    // a combo box's drop-down (a window of its own); nor a view's header.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->window() == this && !qobject_cast<QHeaderView*>(w) &&
            (qobject_cast<QComboBox*>(w) || qobject_cast<QSlider*>(w) || qobject_cast<QAbstractItemView*>(w)))
            NameByRow(w);
}

void FixedDialog::showEvent(QShowEvent* event)
{
    nameListsForReaders();
    // The dialog takes its layout's size and cannot be resized.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Left = (screen width - window width) / 2, the window with its borders.
    if (layout())
        layout()->activate();
    plat::centreOnScreen(this);
}

OptionDialog::OptionDialog(const DialogShape& shape, QWidget* parent) : FixedDialog(parent), shape_(shape)
{
    setObjectName(shape_.formName);
    setWindowTitle(shape_.caption);

    auto* top = new QVBoxLayout(this);
    // With no page captions there is one page, named fraBody, and no tab bar.
    const int pages = shape_.pages.isEmpty() ? 1 : int(shape_.pages.size());
    if (!shape_.pages.isEmpty()) {
        tbsOptions_ = new QTabBar(this);
        tbsOptions_->setObjectName(QStringLiteral("tbsOptions"));
        tbsOptions_->setDrawBase(true);
        for (const QString& caption : shape_.pages)
            tbsOptions_->addTab(caption);
        top->addWidget(tbsOptions_);
    }
    // The pages lie on top of each other; the dialog keeps the size of the
    // largest.
    auto* stack = new QGridLayout;
    for (int k = 0; k < pages; ++k) {
        auto* frame = new QWidget(this);
        frame->setObjectName(shape_.pages.isEmpty() ? QStringLiteral("fraBody") : indexed(QStringLiteral("fraOp"), k));
        QSizePolicy policy = frame->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        frame->setSizePolicy(policy);
        // Only the first page starts visible.
        frame->setVisible(k == 0);
        stack->addWidget(frame, 0, 0);
        pages_.push_back(frame);
    }
    top->addLayout(stack);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const auto button = [this, row](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        row->addWidget(b);
        return b;
    };
    // The buttons are laid out left to right as OK, Cancel, Apply, after a stretch that pushes
    // them to the right.
    cmdOK_ = button("cmdOK", shape_.ok);
    cmdCancel_ = button("cmdCancel", shape_.cancel);
    cmdApply_ = button("cmdApply", shape_.apply);
    cmdOK_->setDefault(true);
    top->addLayout(row);

    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdApply_, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    if (tbsOptions_)
        connect(tbsOptions_, &QTabBar::currentChanged, this, [this](int i) { tbsOptions_Click(i); });
}

OptionDialog::~OptionDialog() = default;

QWidget* OptionDialog::page(int k) const
{
    // Asking for a page that does not exist stops the program.
    if (k < 0 || size_t(k) >= pages_.size())
        qFatal("%s: no page %d", qPrintable(shape_.formName), k);
    return pages_[size_t(k)];
}

QString OptionDialog::indexed(const QString& name, int index)
{
    return IndexedName(name, index);
}

void OptionDialog::missingControl(const QString& name) const
{
    qFatal("%s: no control %s of that kind", qPrintable(shape_.formName), qPrintable(name));
}

QCheckBox* OptionDialog::newCheck(const QString& name, const QString& caption, QWidget* parent)
{
    return NewNamed<QCheckBox>(name, caption, parent);
}

QRadioButton* OptionDialog::newOption(const QString& name, const QString& caption, QWidget* parent)
{
    // Auto-exclusive, so that it is an option button to assistive tools too;
    // what it excludes is the QButtonGroup it is put in (bindOptions), never
    // the siblings that happen to share its parent.
    return NewNamed<QRadioButton>(name, caption, parent);
}

QComboBox* OptionDialog::newList(const QString& name, const QStringList& items, QWidget* parent)
{
    auto* l = NewNamed<QComboBox>(name, parent);
    l->setEditable(false);
    l->addItems(items);
    // A new list starts with no entry chosen.
    l->setCurrentIndex(-1);
    l->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return l;
}

QLineEdit* OptionDialog::newNumberBox(const QString& name, QWidget* parent)
{
    auto* e = NewNamed<QLineEdit>(name, parent);
    // Wide enough for seven digits plus a margin.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8);
    e->setAlignment(Qt::AlignRight);
    // Kept so nameForReaders can name each box after its row.
    numberBoxes_.push_back(e);
    return e;
}

UpDown* OptionDialog::newUpDown(const QString& name, QLineEdit* buddy, int min, int max, int step, QWidget* parent)
{
    return NewNamed<UpDown>(name, buddy, min, max, step, parent);
}

QSlider* OptionDialog::newSlider(const QString& name, int min, int max, int smallStep, int largeStep,
                                 int tickInterval, QWidget* parent)
{
    auto* s = NewNamed<QSlider>(name, Qt::Horizontal, parent);
    s->setRange(min, max);
    s->setSingleStep(smallStep);
    s->setPageStep(largeStep);
    s->setTickInterval(tickInterval);
    s->setTickPosition(QSlider::TicksBelow);
    return s;
}

QLabel* OptionDialog::newLabel(const QString& name, const QString& text, QWidget* parent)
{
    return NewNamed<QLabel>(name, text, parent);
}

QGroupBox* OptionDialog::newFrame(const QString& name, const QString& caption, QWidget* parent)
{
    return NewNamed<QGroupBox>(name, caption, parent);
}

QPushButton* OptionDialog::newButton(const QString& name, const QString& caption, QWidget* parent)
{
    return NewNamed<QPushButton>(name, caption, parent);
}

void OptionDialog::setInUse(QWidget* control, bool on)
{
    control->setEnabled(on);
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)) {
        // A control in use gets a white background; one not in use takes the window colour.
        const QColor colour = on ? QColor(255, 255, 255) : palette().color(QPalette::Window);
        QPalette p = control->palette();
        p.setColor(QPalette::Base, colour);
        p.setColor(QPalette::Button, colour);
        control->setPalette(p);
    }
}

void OptionDialog::enableWhile(QCheckBox* master, std::vector<QWidget*> dependents)
{
    const auto apply = [this, dependents](bool on) {
        for (QWidget* w : dependents)
            setInUse(w, on);
    };
    connect(master, &QCheckBox::toggled, this, apply);
    // The dependents are set at once to match the check box, and again on every toggle.
    apply(master->isChecked());
}

void OptionDialog::filterDigits(QLineEdit* box, double cap, bool decimalPoint)
{
    // Each box has one filter; a second call replaces its cap and point setting.
    for (auto& [b, f] : filters_)
        if (b == box) {
            f = {cap, decimalPoint};
            return;
        }
    filters_.push_back({box, {cap, decimalPoint}});
}

void OptionDialog::bindCheck(QCheckBox* box, const FieldRef& f, CheckSense sense)
{
    bindings_.push_back(std::make_unique<CheckBinding>(box, f, sense));
}

QButtonGroup* OptionDialog::bindOptions(const std::vector<Choice>& choices, const FieldRef& f,
                                        std::optional<qint64> loadFallback)
{
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (const Choice& c : choices) {
        // Every option value must fit its field; this is checked when binding, so the store never
        // meets one that does not.
        if (!f.fits(c.value))
            qFatal("%s: option value %lld does not fit its field", qPrintable(shape_.formName), c.value);
        group->addButton(c.button);
    }
    bindings_.push_back(std::make_unique<OptionsBinding>(group, choices, f, loadFallback));
    return group;
}

void OptionDialog::bindList(QComboBox* list, const FieldRef& f, ListValue how, int emptyEntry, Unmatched unmatched)
{
    // A text field needs LeadingText, and LeadingText needs a text field.
    if ((how == ListValue::LeadingText) != f.isText())
        qFatal("%s: list %s does not suit its field", qPrintable(shape_.formName), qPrintable(list->objectName()));
    bindings_.push_back(std::make_unique<ListBinding>(list, f, how, emptyEntry, unmatched));
}

void OptionDialog::bindNumber(QLineEdit* box, const FieldRef& f, const NumberRule& rule)
{
    for (const std::optional<double>& v : {rule.empty, rule.invalid})
        if (v && !f.fits(*v))
            qFatal("%s: a fallback of %s does not fit its field", qPrintable(shape_.formName),
                   qPrintable(box->objectName()));
    if (rule.maxLength > 0)
        box->setMaxLength(rule.maxLength);
    // A negative cap means the box gets no digit filter.
    if (rule.cap >= 0)
        filterDigits(box, rule.cap, rule.decimalPoint);
    bindings_.push_back(std::make_unique<NumberBinding>(box, f, rule));
}

void OptionDialog::bindSlider(QSlider* slider, const FieldRef& f, QLabel* label, std::function<QString(int)> labelText)
{
    if (label) {
        // The label follows each value change and is set once now for the current value.
        const auto show = [label, labelText](int v) { label->setText(labelText ? labelText(v) : QString::number(v)); };
        connect(slider, &QSlider::valueChanged, label, show);
        show(slider->value());
    }
    bindings_.push_back(std::make_unique<SliderBinding>(slider, f));
}

void OptionDialog::addStep(std::function<void(const WorkCopy&)> load, std::function<void(WorkCopy&)> store)
{
    bindings_.push_back(std::make_unique<StepBinding>(std::move(load), std::move(store)));
}

void OptionDialog::markChosen(QWidget* control)
{
    // Marks every binding of the control, so the next Save stores its shown value even though it
    // was not touched.
    for (const auto& b : bindings_)
        if (b->binds(control))
            b->chosen();
}

void OptionDialog::storeDefaults(const WorkCopy&) {}

void OptionDialog::showPreview(const QString& box, const QString& text)
{
    if (host_.preview)
        host_.preview(box, text);
}

// ---- opening, storing, closing --------------------------------------------------

void OptionDialog::load(RecordRef target, u8 mode, const OptionDialogHost& host)
{
    // A record of another machine family stops the program.
    if (target.family() != shape_.family)
        qFatal("%s: opened on a record of another machine family", qPrintable(shape_.formName));
    target_ = target;
    opMode_ = mode;
    host_ = host;
    Form_Load();
}

void OptionDialog::Open(const OptionDialogHost& host)
{
    OpenOn(RecordForMode(shape_.family, opMode_), opMode_, host);
}

void OptionDialog::OpenOn(RecordRef target, u8 mode, const OptionDialogHost& host)
{
    load(target, mode, host);
    // OpenOn waits modally in exec; ShowOn returns at once after show.
    exec();
}

void OptionDialog::ShowOn(RecordRef target, u8 mode, const OptionDialogHost& host)
{
    load(target, mode, host);
    show();
}

void OptionDialog::placeButtonsLast()
{
    // The dialog's own controls come first in the tab order (in the order
    // they were made), then OK, Cancel and Apply.
    QWidget* last = nullptr;
    // One pass around the focus chain finds the last focusable control of the dialog that is not
    // one of the three buttons.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w != cmdOK_ && w != cmdCancel_ && w != cmdApply_ && isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            last = w;
    if (last)
        setTabOrder(last, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    setTabOrder(cmdCancel_, cmdApply_);
    buttonsPlaced_ = true;
}

void OptionDialog::nameForReaders()
{
    // The row's caption, not the frame's (which a box inside a frame would
    // be announced with otherwise).
    for (QLineEdit* box : numberBoxes_)
        NameByRow(box);
    nameListsForReaders();
    for (UpDown* upDown : findChildren<UpDown*>())
        upDown->nameButtons();
}

void OptionDialog::Form_Load()
{
    // This happens on the first load only.
    if (!buttonsPlaced_) {
        placeButtonsLast();
        nameForReaders();
    }

    // Page 1 first, whatever was shown before.
    if (tbsOptions_) {
        // Setting the index to 0 fires currentChanged, which shows page 1. When the index is
        // already 0 no signal comes, so the pages are switched directly.
        if (tbsOptions_->currentIndex() != 0)
            tbsOptions_->setCurrentIndex(0);
        else
            tbsOptions_Click(0);
    }

    work_ = WorkCopy(shape_.family, target_->read());
    // loading_ is true only while the loads run.
    loading_ = true;
    for (const auto& b : bindings_)
        b->load(work_);
    loading_ = false;
    // shown_ is taken only after every load, so it reflects any control that a later load changed.
    for (const auto& b : bindings_)
        b->loaded();
    watchKeys();
}

void OptionDialog::Save()
{
    // A Save before any load has no record and does nothing.
    if (!target_)
        return;
    for (const auto& b : bindings_)
        b->store(work_);
    // The base storeDefaults does nothing.
    if (editingDefaults())
        storeDefaults(work_);
    // The whole working image is written back, including bytes no binding touched.
    target_->write(work_.image());
}

void OptionDialog::cmdOK_Click()
{
    Save();
    // OK saves and closes, while Apply saves and stays open. Cancel closes without saving but
    // keeps what earlier Applies wrote.
    accept();
}

void OptionDialog::cmdApply_Click()
{
    Save();
}

void OptionDialog::tbsOptions_Click(int index)
{
    for (size_t k = 0; k < pages_.size(); ++k)
        pages_[k]->setVisible(int(k) == index);
}

bool OptionDialog::Form_KeyDown(QKeyEvent* event)
{
    // Ctrl+Tab, with Ctrl alone: the next page, from the last to the first.
    return plat::nextPageOnCtrlTab(tbsOptions_, event);
}

bool OptionDialog::digitFilter(QLineEdit* box, QKeyEvent* event)
{
    // A true result swallows the key. Boxes with no filter let every key through.
    const auto it = std::find_if(filters_.begin(), filters_.end(), [box](const auto& f) { return f.first == box; });
    if (it == filters_.end())
        return false;
    // Keys that type no character (arrows, Delete, Tab, Enter, Esc) are not
    // the filter's business.
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    // Ctrl with a letter types a control character (Ctrl+V is 22), which is
    // no digit either, whatever text the platform attaches to the key.
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return true;
    const QString typed = event->text();
    // Backspace passes through.
    if (typed.isEmpty() || typed == u"\b")
        return false;
    const QChar c = typed.at(0);
    const KeyFilter& f = it->second;
    const bool digit = c >= u'0' && c <= u'9';
    // Text of more than one character, or anything other than an ASCII digit or an allowed point,
    // is swallowed.
    if (typed.size() != 1 || !(digit || (f.decimalPoint && c == u'.')))
        return true;
    // The text the box would hold with the key appended at its end, whatever
    // the caret position or selection.
    const QString formed = box->text() + c;
    std::optional<double> n;
    if (f.decimalPoint)
        n = decimalNumber(formed);
    else if (const std::optional<qint64> whole = wholeNumber(formed))
        n = double(*whole);
    // A formed text that does not parse is refused, such as a lone "." or a second point.
    return !n || *n > f.cap;
}

void OptionDialog::watchKeys()
{
    installEventFilter(this);
    // Filters go on the dialog and on every child existing now, so a control made later is not
    // filtered.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool OptionDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Page switching is checked first, for a key in any control, before the digit filter.
        if (Form_KeyDown(key))
            return true;
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && digitFilter(box, key))
            return true;
    }
    return FixedDialog::eventFilter(watched, event);
}

} // namespace emuopts

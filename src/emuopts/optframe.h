// The frame every emulator option dialog is built on.
//
// A dialog edits the part of one option record (EmuOpt88Rec, EmuOptFMRec or
// EmuOptX1Rec) that belongs to its emulator. It never edits the record in
// place: opening copies the whole target record into a working copy and fills
// the controls from it; the store (OK, Apply) reads the controls into the
// working copy and copies the whole copy back over the target. Every byte no
// control owns (DefEmuRun, the other emulators' parts, unused elements)
// therefore comes back unchanged. The target is a parameter: the registry
// (optregistry.h) picks it by the initialiser's mode (0: the family's
// defaults in Cfg; any other value: the current title's record), and any
// other record of the family can be edited with OpenOn (the converter's own
// block; OpenOptionDialogOn of optregistry.h makes a fresh dialog for it).
//
// The frame gives every dialog:
//  - the window (FixedDialog): caption, fixed-size tool window, centred on
//    the screen, OK (default button, Enter), Cancel (Esc, and the close box)
//    and Apply with the dialog's own captions;
//  - the pages: a tab strip tbsOptions with the dialog's captions over the
//    page frames fraOp(0)..fraOp(n-1); a new opening shows page 1; Ctrl+Tab
//    (Ctrl alone) goes to the next page and from the last to the first, from
//    whichever control has the focus; Ctrl+Shift+Tab does not switch pages,
//    Shift+Tab only moves the focus back;
//  - the bindings: each control is bound to one value of the record (a
//    FieldRef: field, array index), loaded and stored in the order in which
//    the dialog binds them;
//  - the digit filter of the number boxes (digits and Backspace only; a digit
//    that would make the text, with the digit appended at its end, exceed the
//    box's cap is dropped), up-down controls stepping a box, enabling rules,
//    and the switch-line preview of the settings dialog in mode 0;
//  - what assistive tools read: number boxes, lists, sliders and list views
//    by the caption a sighted user reads beside them (NameByRow of
//    formcontrols.h: the label in front, the switch's check box, the frame's
//    title where nothing is nearer), up-down buttons by their box. A
//    sub-dialog gets its lists, sliders and list views named so when it is
//    first shown.
//
// How a dialog is described
// -------------------------
// A dialog is a class frmXxxOp derived from OptionDialog (with Q_OBJECT), in
// files of its own (frmXxxOp.h/.cpp). Its constructor hands the frame a
// DialogShape (form name, caption, family, tab captions, button captions),
// then
//  1. builds its controls on page(k) (page() alone in a dialog without tabs)
//     with newCheck, newOption, newList, newNumberBox, newUpDown, newSlider,
//     newLabel, newFrame, each named by its control name, arrays with their
//     index (indexed("chkP88_1Op", 3) gives "chkP88_1Op(3)"); repetitive
//     controls come from tables of captions and indexes; a list whose entries
//     carry item data gets them with addItem(text, value) after newList;
//  2. adds its rules: enableWhile(master, dependents) for "enabled exactly
//     while ticked" (number boxes and lists turn white or take the dialog's
//     colour), and plain connections to toggled / currentIndexChanged /
//     valueChanged / textChanged for anything else (value labels, a group
//     that enables others, reset buttons that set controls). These signals
//     fire when the dialog's own code sets a value too, so rules and value
//     labels apply while loading, as a user's click would. A reset button
//     calls markChosen(control) for each control it sets, so that the value
//     it put there is stored even where the control looked the same before;
//  3. binds the controls in the dialog's load order:
//       bindCheck(box, field, sense)      byte 1 = ticked (Inverted: 0)
//       bindOptions({{button, value}...}, field, loadFallback)
//       bindList(list, field, ListValue::..., emptyEntry, unmatched)
//       bindNumber(box, field, NumberRule{cap, maxLength, empty, invalid,
//                  low, high, adjust, display})
//       bindSlider(slider, field, label, labelText)
//       addStep(load, store)              anything else, in its place (a
//                                         work array, a key map, two bytes
//                                         behind one box)
//     where field is field(&EmuOpt88Rec::X88Val, 4) and the like. Loading
//     runs the bindings in that order, storing likewise; nothing reads or
//     writes outside the FieldRefs given (field() refuses an element that
//     does not exist, WorkCopy a value of another family);
//  4. overrides storeDefaults() when it shows a switch line in the settings
//     dialog after storing the defaults (mode 0): showPreview(box, text);
//  5. offers its initialiser (InitXxxOp(mode) calling InitMode) and gets its
//     row in the registry table of optregistry.cpp (EmuNo, form name,
//     factory); the settings dialog and the title editor then open it.
// A sub-dialog (not an option dialog: no record, no Apply) derives from
// FixedDialog for its window.
// Its tests: a row in dialogRows() of tests/emuopts/optdialogs_test.cpp (the
// values it owns, one control to change), which runs every registered dialog
// through the common cases, and a test file of its own edge cases, with the
// helpers of tests/emuopts/emuopts_testing.h (DialogFixture, shown, userSet,
// typingColumns/typeTheRow, openModal).
//
// Values a control cannot show
// ----------------------------
// A stored value that matches no option button, list entry or slider
// position (or a check-box byte other than 0 and 1) selects nothing, or
// (slider) the nearest end; a number too long for its box is shown cut. When
// the user leaves such a control as it was loaded, the store writes the
// stored bytes back unchanged; once the user changes it (or markChosen names
// it), the control's value is stored. Where the dialog's rule names what a
// control shows for such a value, the control shows it and the store writes
// exactly that, touched or not: an option group given a load fallback shows
// that button, a list bound with Unmatched::ShownFallback keeps the default
// entry it was filled with. A number box stores its text only when the
// text is a number that fits the field (and the rule's range); otherwise the
// rule's fallback, or the value the working copy holds, is stored and shown
// in the box. Nothing ever wraps or truncates.
#pragma once

#include "emuopts/optrecord.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabBar;
class QToolButton;

namespace emuopts {

// What an opened dialog may use of its opener.
struct OptionDialogHost {
    // The window the dialog is modal over (and centred with).
    QWidget* owner = nullptr;
    // Puts a switch line into one of the settings dialog's preview boxes, by
    // its name ("txtP88srOp", "txtX1rOp", "txtX1emuOp"). Called only by a
    // dialog that stores the defaults (mode 0).
    std::function<void(const QString& box, const QString& text)> preview;
};

// The window of a dialog.
struct DialogShape {
    QString formName; // objectName, "frmP88srOp"
    QString caption;  // window title
    Family family = Family::PC88;
    QStringList pages; // tab captions; empty: one page and no tab strip
    QString ok = QStringLiteral("OK");
    QString apply = QStringLiteral("更新");
    QString cancel = QStringLiteral("Cancel");
};

// How a check box reads its byte.
enum class CheckSense { Direct, Inverted };

// One option button of a group and the value it stores.
struct Choice {
    QRadioButton* button = nullptr;
    qint64 value = 0;
};

// What a list selects for a stored value that none of its entries carries.
enum class Unmatched {
    // No entry; the stored value is kept until the user picks one.
    Nothing,
    // The entry the list already shows (the default it was filled with just
    // before) stays selected, and the store writes it: what the user sees
    // is what the record holds. With no entry shown, as Nothing.
    ShownFallback,
};

// What the entries of a list stand for.
enum class ListValue {
    ItemData,      // the entry's item data
    LeadingNumber, // the number its first two characters form, blanks removed
    Position,      // its 0-based position
    LeadingText,   // its first characters (as many as the text field is wide)
};

// The rules of a number box.
struct NumberRule {
    static constexpr double kNone = std::numeric_limits<double>::infinity();
    // Typing: a digit is dropped when the text with it appended exceeds the
    // cap (and a text that is no number counts as exceeding it). Below 0: no
    // key filter at all.
    double cap = -1;
    // Typing: "." passes when the text with it appended is still a number.
    bool decimalPoint = false;
    // Characters the box takes (0: no limit).
    int maxLength = 0;
    // Stored for an empty box; nullopt: the working copy's value stays.
    std::optional<double> empty = 0.0;
    // Stored for a text that is no number, that does not fit the field or
    // lies outside [low, high]; nullopt: the working copy's value stays.
    std::optional<double> invalid;
    double low = -kNone, high = kNone;
    // Turns an accepted number into the stored one (rounding, clamps).
    std::function<double(double)> adjust;
    // The text shown for a stored value (default: plain decimal, floats
    // with at most 7 significant digits).
    std::function<QString(double)> display;
};

// A spin button beside a number box: steps the box's number by `step`
// within [min, max] (a box that holds no number starts from min). The Up and
// Down keys in the box step it too.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit* buddy, int min, int max, int step, QWidget* parent);
    void stepBy(int steps);
    // Names the two buttons for assistive tools after the box they step:
    // "<caption> ▲" and "<caption> ▼".
    void nameButtons();
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }
    int minimum() const { return min_; }
    int maximum() const { return max_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int min_, max_, step_;
};

// The window of the option dialogs and of their sub-dialogs: a fixed-size
// tool window without minimise and maximise buttons, centred on the screen
// (its whole frame) whenever it is opened. A sub-dialog (a DIP-switch or key
// assignment dialog) derives from it, gives its OK button setDefault(true)
// and its Cancel button, where it has one, the reject() slot (Esc).
class FixedDialog : public QDialog {
    Q_OBJECT
public:
    explicit FixedDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    // Lists, sliders and list views are read by assistive tools with the
    // caption beside them (NameByRow), once: the first showing does it for
    // a dialog that did not before.
    void nameListsForReaders();

private:
    bool listsNamed_ = false;
};

class OptionDialog : public FixedDialog {
    Q_OBJECT
public:
    // One bound control (optframe.cpp).
    class Binding;

    OptionDialog(const DialogShape& shape, QWidget* parent = nullptr);
    ~OptionDialog() override;

    Family family() const { return shape_.family; }

    // The initialiser: keeps the mode for the next opening and does nothing
    // else. 0 edits the family's defaults in Cfg; any other value the
    // current title's record.
    void InitMode(u8 mode) { opMode_ = mode; }
    u8 OpMode() const { return opMode_; }

    // Opens modally on the record the kept mode selects and returns when the
    // dialog has closed.
    void Open(const OptionDialogHost& host = {});
    // Opens modally on `target`; `mode` 0 counts as editing the defaults.
    void OpenOn(RecordRef target, u8 mode, const OptionDialogHost& host = {});
    // Loads from `target` and shows the dialog without waiting.
    void ShowOn(RecordRef target, u8 mode, const OptionDialogHost& host = {});

    // The store: every bound control into the working copy, then the whole
    // copy over the target.
    void Save();


protected:
    // ---- building ----
    // Page frame fraOp(k); in a dialog without tabs the one page.
    QWidget* page(int k = 0) const;
    static QString indexed(const QString& name, int index);
    // The control `name` of this dialog; a wrong name ends the program.
    template <class T>
    T* control(const QString& name) const
    {
        T* w = findChild<T*>(name);
        if (!w)
            missingControl(name);
        return w;
    }
    QCheckBox* newCheck(const QString& name, const QString& caption, QWidget* parent);
    QRadioButton* newOption(const QString& name, const QString& caption, QWidget* parent);
    // A drop-down list (no typing, not sorted) with the given entries and
    // no selection.
    QComboBox* newList(const QString& name, const QStringList& items, QWidget* parent);
    QLineEdit* newNumberBox(const QString& name, QWidget* parent);
    UpDown* newUpDown(const QString& name, QLineEdit* buddy, int min, int max, int step, QWidget* parent);
    QSlider* newSlider(const QString& name, int min, int max, int smallStep, int largeStep, int tickInterval,
                       QWidget* parent);
    QLabel* newLabel(const QString& name, const QString& text, QWidget* parent);
    QGroupBox* newFrame(const QString& name, const QString& caption, QWidget* parent);
    // A push button of the dialog's own (a reset button); its click is the
    // dialog's to connect.
    QPushButton* newButton(const QString& name, const QString& caption, QWidget* parent);

    // ---- rules ----
    // The dependents are enabled exactly while `master` is ticked (from now
    // on: they start disabled); number boxes and lists among them turn white
    // when enabled and take the dialog's colour when disabled.
    void enableWhile(QCheckBox* master, std::vector<QWidget*> dependents);
    // Enables or disables one control with its colour.
    void setInUse(QWidget* control, bool on);
    // The key filter of a number box (bindNumber sets it from its rule).
    void filterDigits(QLineEdit* box, double cap, bool decimalPoint = false);

    // ---- bindings, in load and store order ----
    void bindCheck(QCheckBox* box, const FieldRef& f, CheckSense sense = CheckSense::Direct);
    QButtonGroup* bindOptions(const std::vector<Choice>& choices, const FieldRef& f,
                              std::optional<qint64> loadFallback = std::nullopt);
    // `emptyEntry`: for a text field, the entry a blank stored text selects.
    // `unmatched`: what a stored value without an entry selects.
    void bindList(QComboBox* list, const FieldRef& f, ListValue how, int emptyEntry = -1,
                  Unmatched unmatched = Unmatched::Nothing);
    void bindNumber(QLineEdit* box, const FieldRef& f, const NumberRule& rule);
    void bindSlider(QSlider* slider, const FieldRef& f, QLabel* label = nullptr,
                    std::function<QString(int)> labelText = {});
    void addStep(std::function<void(const WorkCopy&)> load, std::function<void(WorkCopy&)> store);
    // The user (or a reset button acting for the user) has chosen the value
    // `control` shows: the store writes it from now on, also where it looks
    // the same as the load's stand-in for a value the control could not show
    // (a fallback button, a slider at its end). Until the next opening.
    void markChosen(QWidget* control);

    // ---- hooks ----
    // Mode 0 only: runs after the controls were stored and before the copy
    // goes back to Cfg (the switch-line previews).
    virtual void storeDefaults(const WorkCopy& copy);
    void showPreview(const QString& box, const QString& text);
    bool editingDefaults() const { return opMode_ == 0; }
    bool loading() const { return loading_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[noreturn]] void missingControl(const QString& name) const;
    void placeButtonsLast();
    // Number boxes, lists, sliders and up-down buttons get the names a
    // screen reader says.
    void nameForReaders();
    void load(RecordRef target, u8 mode, const OptionDialogHost& host);
    void Form_Load();
    void cmdOK_Click();
    void cmdApply_Click();
    void tbsOptions_Click(int index);
    bool Form_KeyDown(QKeyEvent* event);
    bool digitFilter(QLineEdit* box, QKeyEvent* event);
    void watchKeys();

    DialogShape shape_;
    u8 opMode_ = 0;
    std::optional<RecordRef> target_;
    OptionDialogHost host_;
    WorkCopy work_;
    bool loading_ = false;
    bool buttonsPlaced_ = false;

    QTabBar* tbsOptions_ = nullptr;
    std::vector<QWidget*> pages_;
    std::vector<QLineEdit*> numberBoxes_;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;

    std::vector<std::unique_ptr<Binding>> bindings_;
    struct KeyFilter {
        double cap;
        bool decimalPoint;
    };
    std::vector<std::pair<QLineEdit*, KeyFilter>> filters_;
};

} // namespace emuopts

/*
 * Adapts an editable QComboBox to the ColCombo interface the category functions work through, and
 * prepares a form's category boxes and their Backspace flag. Every change to the item list runs
 * under a signal blocker and then puts the edit text back, so filling a box neither replaces what
 * is typed nor reaches the form's change handler.
 */
#include "editor/colcombo.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {
// Runs a change of the item list, then puts the edit text back quietly.
template <class F>
void keepingText(QComboBox* combo, F&& change)
{
    // Signals stay blocked over both the change and the restore, so no editTextChanged fires for
    // either.
    const QString kept = combo->currentText();
    {
        const QSignalBlocker block(combo);
        change();
        if (combo->currentText() != kept)
            combo->setEditText(kept);
    }
}
} // namespace

void ComboColBox::clearItems()
{
    keepingText(combo_, [this] { combo_->clear(); });
}

void ComboColBox::addItem(const QString& text)
{
    keepingText(combo_, [&] { combo_->addItem(text); });
}

int ComboColBox::itemCount() const { return combo_->count(); }

QString ComboColBox::itemText(int index) const { return combo_->itemText(index); }

QString ComboColBox::text() const { return combo_->currentText(); }

void ComboColBox::setText(const QString& text)
{
    combo_->setEditText(text);
    // The cursor goes to the end, e.g. after "ABC" it stands at 3, so typing continues after the
    // text.
    if (QLineEdit* edit = combo_->lineEdit())
        edit->setCursorPosition(int(text.size()));
}

void ComboColBox::selectItem(int index)
{
    combo_->setCurrentIndex(index);
    // The item may already be the current one while the text differs.
    combo_->setEditText(combo_->itemText(index));
}

void ComboColBox::setTextSelection(int start, int length)
{
    if (QLineEdit* edit = combo_->lineEdit())
        edit->setSelection(start, length);
}

void PrepareColComboBox(QComboBox* combo, QObject* keyFilter)
{
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    // NoInsert keeps Enter from adding the typed text as an item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setDuplicatesEnabled(true);
    combo->installEventFilter(keyFilter);
    combo->lineEdit()->installEventFilter(keyFilter);
}

uint8_t ColComboKeyFlag(const std::array<QComboBox*, 5>& boxes, const QObject* watched, const QEvent* event,
                        uint8_t flag)
{
    if (event->type() != QEvent::KeyPress)
        return flag;
    for (const QComboBox* box : boxes) {
        // The first box that owns `watched`, directly or through its line edit, decides.
        if (watched != box && watched != box->lineEdit())
            continue;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
            return 1;
        // Keys without text (arrows, Shift) keep the flag: Backspace then Left still leaves 1.
        return key->text().isEmpty() ? flag : 0;
    }
    return flag;
}

// A category drop-down box (an editable QComboBox) as the category functions
// of the store see it.
#pragma once

#include "store/colfile.h"

#include <array>
#include <cstdint>

class QComboBox;
class QEvent;
class QObject;

class ComboColBox : public ColCombo {
public:
    explicit ComboColBox(QComboBox* combo) : combo_(combo) {}

    // Filling the list never changes what stands in the edit field: Qt would
    // otherwise put the first item there when the list was empty.
    void clearItems() override;
    void addItem(const QString& text) override;
    int itemCount() const override;
    QString itemText(int index) const override;
    QString text() const override;
    void setText(const QString& text) override;
    void selectItem(int index) override;
    void setTextSelection(int start, int length) override;

private:
    QComboBox* combo_;
};

// Makes a combo box a category box: editable, without Qt's own completion
// and without adding typed texts to its list. `keyFilter` (the form) sees its
// keys where they arrive: at the combo box, which has the focus and hands
// them to its line edit directly (past any filter of the line edit), and at
// the line edit itself.
void PrepareColComboBox(QComboBox* combo, QObject* keyFilter);

// The Backspace flag of a form's category boxes after `event` reached
// `watched`: for a key pressed at one of the boxes, 1 after Backspace (and
// after Delete, which removes text as Backspace does, so that neither
// completes again) and 0 after a key that types a character; otherwise the
// flag as it was.
uint8_t ColComboKeyFlag(const std::array<QComboBox*, 5>& boxes, const QObject* watched, const QEvent* event,
                        uint8_t flag);

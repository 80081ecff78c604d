// A category drop-down box (an editable QComboBox) as the category functions
// of the store see it.
#pragma once

#include "store/colfile.h"

#include <cstdint>

class QComboBox;
class QKeyEvent;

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
// and without adding typed texts to its list.
void PrepareColComboBox(QComboBox* combo);

// The Backspace flag of a category box after a key pressed in its edit
// field: 1 after Backspace (and after Delete, which removes text as
// Backspace does, so that neither completes again), 0 after a key that types
// a character; other keys leave it as it was.
uint8_t ColComboKeyFlag(const QKeyEvent* key, uint8_t flag);

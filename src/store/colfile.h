// The five category lists (genres, makers, free columns, sale dates) that the
// title editor's drop-down boxes offer.
#pragma once

#include <QString>
#include <cstdint>

enum ColFileKind : int16_t { ColGenre = 0, ColMaker = 1, ColFree1 = 2, ColFree2 = 3, ColSale = 4 };

// What the category functions need of a drop-down box with an edit field.
class ColCombo {
public:
    virtual ~ColCombo() = default;
    virtual void clearItems() = 0;
    virtual void addItem(const QString& text) = 0;
    virtual int itemCount() const = 0;
    virtual QString itemText(int index) const = 0;
    virtual QString text() const = 0;
    // Replaces the edit text and puts the caret at its end.
    virtual void setText(const QString& text) = 0;
    // Selects an item: the edit text becomes the item's text.
    virtual void selectItem(int index) = 0;
    // Selects part of the edit text (start and length in characters).
    virtual void setTextSelection(int start, int length) = 0;
};

// Width, old width and file name of a kind; unchanged for a kind outside 0-4
// (and the old width for kinds 2-4).
void GetColFileInfo(int16_t kind, int& width, int& oldWidth, QString& fileName);
// Creates the file with its header (and the factory genres for kind 0).
bool MakeColFile(int16_t kind, const QString& fileName, int width);
// Makes sure the file exists in the current format and fills the box.
void LoadColFile(int16_t kind, ColCombo& combo);
// Appends a value; mode 1 asks and reports, any other mode is quiet.
// `writeFailed`, when given, tells a value that was to be appended but could
// not be (the file could not be read or written) from one that needed none.
bool AddColFileItem(int16_t kind, int mode, const QString& text, bool* writeFailed = nullptr);
// Removes every record equal to the value, after asking.
bool DeleteColFileItem(int16_t kind, int mode, const QString& text);
// Completes the typed text from the box's items (called on every change).
void CompleteColText(int16_t kind, int backspaceFlag, ColCombo& combo);

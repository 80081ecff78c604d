// Small widgets of the main window: labels that can be clicked and the
// extended styles of the title list. The screenshot picture is one of the
// shared widgets.
#pragma once

#include <QPixmap>

#include "widgets/scrimage.h"

#include <QImage>
#include <QLabel>
#include <QStyledItemDelegate>
#include <cstdint>

class QAbstractItemView;

// A label with a click event (the save-slot labels). A disabled label
// receives no clicks.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Text colour, as the save-slot rule reads it.
    void setTextColor(const QColor& c);
    QColor textColor() const;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// Extended list-view styles, as the title list knows them.
inline constexpr uint32_t LVS_EX_GRIDLINES = 0x1;
inline constexpr uint32_t LVS_EX_FULLROWSELECT = 0x20;

// Switches extended styles of a list view: with `set` non-zero the bits are
// added, with 0 they are toggled (which switches off bits that are on).
// Returns the new style.
uint32_t SetLvExStyle(QAbstractItemView* view, int16_t set, uint32_t bits);
uint32_t GetLvExStyle(const QAbstractItemView* view);

// Draws the grid lines of a list view whose style asks for them, and gives
// every row at least the height of a row that shows an icon (a view of
// uniform rows takes all heights from its first row, which may have none).
class GridLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The program's logo, a rounded square with a "T", drawn at `size` pixels.
QPixmap TessaroLogo(int size);

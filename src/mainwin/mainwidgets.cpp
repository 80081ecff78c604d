/*
 * Implements the clickable label, the extended list-view style kept as a dynamic property on the
 * view, the grid-line delegate that reads that style, and the drawn logo. SetLvExStyle and
 * GetLvExStyle share the property, so a view that was never styled reads as 0. The delegate checks
 * the grid bit on every paint, and the full-row bit switches the view's selection behaviour.
 */
#include "mainwin/mainwidgets.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {
constexpr const char* kExStyleProperty = "lvExStyle";
}

void ClickLabel::setTextColor(const QColor& c)
{
    QPalette p = palette();
    // Both the active and inactive palettes get the colour, so the text keeps it when the window
    // loses focus. textColor reads the active one.
    p.setColor(QPalette::Active, QPalette::WindowText, c);
    p.setColor(QPalette::Inactive, QPalette::WindowText, c);
    setPalette(p);
}

QColor ClickLabel::textColor() const { return palette().color(QPalette::Active, QPalette::WindowText); }

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    // A click counts only on a left-button release inside the label. A press dragged out and
    // released elsewhere emits nothing.
    if (isEnabled() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT clicked();
}

uint32_t GetLvExStyle(const QAbstractItemView* view)
{
    return view->property(kExStyleProperty).toUInt();
}

uint32_t SetLvExStyle(QAbstractItemView* view, int16_t set, uint32_t bits)
{
    const uint32_t current = GetLvExStyle(view);
    // With set 0 the bits are XORed. Passing 0x1 turns a style of 0x21 into 0x20, but turns 0x20
    // into 0x21, switching the bit on.
    const uint32_t style = set != 0 ? (current | bits) : (current ^ bits);
    view->setProperty(kExStyleProperty, style);
    // Every call resets the selection behaviour from the full-row bit, whichever bits were passed.
    view->setSelectionBehavior((style & LVS_EX_FULLROWSELECT) ? QAbstractItemView::SelectRows
                                                              : QAbstractItemView::SelectItems);
    view->viewport()->update();
    return style;
}

void GridLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // A paint with no view, or on a view without the grid bit, draws only the standard item.
    if (!view || !(GetLvExStyle(view) & LVS_EX_GRIDLINES))
        return;
    painter->save();
    painter->setPen(option.palette.color(QPalette::Mid));
    const QRect r = option.rect;
    // Each cell draws only its right and bottom edges; the cells beside and below it supply the
    // other edges.
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

QSize GridLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (!view)
        return size;
    QStyleOptionViewItem withIcon = option;
    initStyleOption(&withIcon, index);
    // An item that already shows an icon already has the right height.
    if (withIcon.features & QStyleOptionViewItem::HasDecoration)
        return size;
    // The height is measured again as if the item had an icon of the view's icon size, and the
    // larger of the two heights is used.
    withIcon.features |= QStyleOptionViewItem::HasDecoration;
    withIcon.decorationSize = view->iconSize();
    QStyle* style = view->style();
    const QSize iconRow = style->sizeFromContents(QStyle::CT_ItemViewItem, &withIcon, QSize(), view);
    size.setHeight(std::max(size.height(), iconRow.height()));
    return size;
}

QPixmap TessaroLogo(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 70, 140));
    p.setPen(Qt::NoPen);
    // The margin and the corner radius scale with size. For 96 the margin is 4, the radius is
    // about 13.7 and the letter is 56 pixels.
    const qreal margin = size / 24.0;
    p.drawRoundedRect(QRectF(margin, margin, size - 2 * margin, size - 2 * margin), size / 7.0, size / 7.0);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(size * 7 / 12);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("T"));
    p.end();
    return pm;
}

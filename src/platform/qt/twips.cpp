/*
 * Converts twips to pixels by the widget's horizontal logical DPI, rounding: 1440 twips at 96 DPI
 * give 96 pixels.
 */
#include "platform/qt/twips.h"

#include <QWidget>
#include <QtMath>

int TwipsToPixels(const QWidget* w, int twips) { return qRound(twips * w->logicalDpiX() / 1440.0); }

void PlaceInTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsToPixels(w, left), TwipsToPixels(w, top), TwipsToPixels(w, width), TwipsToPixels(w, height));
}

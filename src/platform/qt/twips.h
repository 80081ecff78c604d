// Positions given in twips (1440 per inch: 15 per pixel at 96 dots per
// inch), as the forms are laid out.
#pragma once

class QWidget;

// Pixels of `twips` on the screen of `w`.
int TwipsToPixels(const QWidget* w, int twips);
// Places `w` inside its parent at a position and size in twips.
void PlaceInTwips(QWidget* w, int left, int top, int width, int height);

// Screenshots shown for a title.
#pragma once

#include <QImage>
#include <QString>

// Where a screenshot is shown (the main window's and the editor's picture).
class ScrTarget {
public:
    virtual ~ScrTarget() = default;
    virtual void setPicture(const QImage& image) = 0; // a null image clears it
};

// The "no screenshot" picture, taken from the main window at start-up.
extern QImage NoScrPicture;

// Shows the screenshot file in the target; on failure the target shows the
// fallback (fallbackFlag 1) or nothing. True when the file is shown.
bool LoadScrPicture(ScrTarget& target, const QString& path, int fallbackFlag);
// Decodes a PNG file into the target.
bool LoadPngPicture(ScrTarget& target, const QString& path);
// The default screenshot, or NoScrPicture.
void ShowScrDefault(ScrTarget& target);

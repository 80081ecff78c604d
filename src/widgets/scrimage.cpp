/*
 * Keeps the given image and shows a copy scaled to fit the label, aspect ratio kept, redone on
 * every resize; a null image clears the label.
 */
#include "widgets/scrimage.h"

#include <QPixmap>

ScrImage::ScrImage(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    // A fixed minimum lets layouts shrink the label below its current pixmap's size.
    setMinimumSize(1, 1);
}

void ScrImage::setPicture(const QImage& image)
{
    image_ = image;
    showScaled();
}

void ScrImage::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    showScaled();
}

void ScrImage::showScaled()
{
    if (image_.isNull()) {
        clear();
        return;
    }
    setPixmap(QPixmap::fromImage(image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The screenshot picture that several windows show: the main window's
// detail pane, the title editor's preview and the program options' default
// screenshot.
#pragma once

#include "store/scrpicture.h"

#include <QImage>
#include <QLabel>

// The screenshot image: holds the picture it shows, scaled into its box.
class ScrImage : public QLabel, public ScrTarget {
    Q_OBJECT
public:
    explicit ScrImage(QWidget* parent = nullptr);
    void setPicture(const QImage& image) override;
    QImage picture() const { return image_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void showScaled();
    QImage image_;
};

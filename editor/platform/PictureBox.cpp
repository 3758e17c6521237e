/*
 * Holds an RGB32 image the widget's size that callers draw on. paintEvent copies it to the screen,
 * and resizeEvent keeps old pixels at the top left and fills new area with the window colour.
 */
#include "editor/platform/PictureBox.h"

#include <QFontMetrics>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int PictureBox::LineHeight() const {
    return QFontMetrics(font(), this).height();
}

void PictureBox::Refresh() {
    // A visible box repaints at once, so what was drawn shows before the caller goes on; a hidden
    // one only queues an update.
    if (isVisible())
        repaint();
    else
        update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull())
        painter.fillRect(rect(), palette().color(QPalette::Window));
    else
        painter.drawImage(0, 0, picture_);
}

void PictureBox::resizeEvent(QResizeEvent*) {
    if (size().isEmpty()) {
        picture_ = QImage();
    } else if (picture_.size() != size()) {
        QImage resized(size(), QImage::Format_RGB32);
        resized.fill(palette().color(QPalette::Window));
        if (!picture_.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(0, 0, picture_);
        }
        picture_ = resized;
    }
    if (OnResize) OnResize();
}

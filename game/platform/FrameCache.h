#pragma once
// The last screen painted, kept whole. Most paints of a screen that has not
// changed (the window uncovered, the same state painted again) are then one copy
// of the kept frame instead of its picture, boxes and texts drawn again.
#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QSize>
#include <functional>

#include "game/platform/Canvas.h"

class FrameCache {
  public:
    // Paints what `draw` draws onto `target`. `draw` runs each time, onto a canvas
    // that records its calls: the kept frame is copied when they are the very calls
    // of the last paint, onto the same kind of image. A frame is kept only once it
    // is painted a second time, so that a screen that changes on every paint costs
    // no more than drawing it.
    void Paint(Canvas& target, const std::function<void(Canvas&)>& draw);

  private:
    // What besides the calls decides the pixels.
    struct Surface {
        QSize size;
        QImage::Format format = QImage::Format_Invalid;
        QPen pen;
        QBrush brush;
        QPainter::RenderHints hints;
        bool operator==(const Surface& o) const {
            return size == o.size && format == o.format && pen == o.pen && brush == o.brush &&
                   hints == o.hints;
        }
    };

    Surface surface_;
    CanvasRecording last_;
    CanvasRecording current_;
    QImage frame_;
    bool frameKept_ = false;  // frame_ holds what last_ draws on surface_
};

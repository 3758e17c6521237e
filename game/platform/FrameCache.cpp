/*
 * Paints a screen through a recording of its drawing calls, compared with the previous paint's
 * recording. When the calls and the surface match a second time, the frame is rendered once into
 * frame_ and is then copied whole. A target that is not a plain image, or whose settings were
 * already changed, is drawn on directly.
 */
#include "game/platform/FrameCache.h"

void FrameCache::Paint(Canvas& target, const std::function<void(Canvas&)>& draw) {
    const QImage* image = target.PlainImage();
    if (!image || !target.UntouchedSettings()) {
        draw(target);
        return;
    }
    const QPainter& painter = *target.painter_;
    const Surface surface{target.size_, image->format(), painter.pen(), painter.brush(),
                          painter.renderHints()};
    current_.Clear();
    {
        Canvas recorder(target.size_, current_);
        draw(recorder);
    }
    // A frame that leaves some of the old pixels showing is not the same frame
    // on another paint.
    if (!current_.CoversWhole(surface.size)) {
        current_.PlayOnto(target);
        current_.Clear();
        last_.Clear();
        frameKept_ = false;
        return;
    }
    // First time these calls are seen on this surface: they are played, then kept in last_ for the
    // next comparison, with the pictures dropped but their keys kept.
    if (!(surface == surface_) || current_ != last_) {
        current_.PlayOnto(target);
        current_.ForgetPictures();
        std::swap(current_, last_);
        surface_ = surface;
        frameKept_ = false;
        return;
    }
    if (!frameKept_) {
        if (frame_.size() != surface.size || frame_.format() != surface.format)
            frame_ = QImage(surface.size, surface.format);
        QPainter framePainter(&frame_);
        framePainter.setPen(surface.pen);
        framePainter.setBrush(surface.brush);
        // Clearing every hint and then setting the surface's leaves the frame painter with exactly
        // the target's hints.
        framePainter.setRenderHints(~surface.hints, false);
        framePainter.setRenderHints(surface.hints, true);
        Canvas canvas(framePainter, surface.size);
        current_.PlayOnto(canvas);
        frameKept_ = true;
    }
    // Reached only on a repeat: a plain image with untouched settings, the same surface, and the
    // same calls as last_.
    target.painter_->drawImage(0, 0, frame_);
    // The target's colours and font as drawing would have left them.
    current_.PlayOnto(target, true);
    current_.Clear();
}

/*
 * Paints the game's shapes, texts and pictures through a QPainter, or records them as a list of
 * calls that can be compared and replayed later. Fonts are shared per point size in one static
 * map, and each font keeps the layouts of its texts and ready-painted images of them, with one
 * byte budget over all sizes. The painter's pen, brush and font are changed only when they differ,
 * and the canvas tracks whether the shape pen or the text pen is in the painter. Level and upright
 * edges drawn with an even-width opaque pen are filled as rectangles instead of stroked. A
 * recording replays through the same Canvas methods, optionally applying only the settings.
 */
#include "game/platform/Canvas.h"

#include <QPen>
#include <algorithm>
#include <map>
#include <memory>

#include "bank/QuestionArea.h"
#include "game/platform/Bitmap.h"

namespace {

// A function-local static, built on first use; it owns one GameFont per point size for the
// program's life, and every kept layout and painted image hangs off those fonts.
std::map<int, std::unique_ptr<GameFont>>& Fonts() {
    static std::map<int, std::unique_ptr<GameFont>> fonts;
    return fonts;
}

// The bytes of all painted texts kept (GameFont::PaintedText), over all sizes.
qsizetype textImageBytes = 0;

}  // namespace

// operator[] adds an empty slot for a new size; the font is made once, and the returned reference
// stays valid because the map holds it by unique_ptr.
const GameFont& GameFont::At(int points) {
    auto& slot = Fonts()[points];
    if (!slot) {
        slot.reset(new GameFont(questionarea::FontAt(points)));
    }
    return *slot;
}

const GameFont::Layout& GameFont::LayoutOf(const QString& text) const {
    // Questions come and go; a bound keeps a long session from piling up old ones.
    constexpr qsizetype kMaxKept = 512;
    // Layouts are keyed by the exact text: a hit returns the stored one, and a miss measures the
    // text and prepares its glyphs once.
    auto it = layouts_.constFind(text);
    if (it != layouts_.constEnd()) return *it;
    // When the 513th distinct text arrives, every kept layout goes at once, and the bytes of their
    // painted images are taken off the shared count so that the byte budget stays right.
    if (layouts_.size() >= kMaxKept) {
        for (const Layout& l : std::as_const(layouts_))
            for (const Layout::Image& kept : l.images) textImageBytes -= kept.image.sizeInBytes();
        layouts_.clear();
    }
    QStaticText glyphs(text);
    glyphs.setTextFormat(Qt::PlainText);
    glyphs.prepare(QTransform(), font);
    return *layouts_.insert(text, Layout{metrics.horizontalAdvance(text), std::move(glyphs), {}});
}

// These are the Canvas constructor's hints (shapes unsmoothed, text smoothed), so a text painted
// in advance matches one painted in place.
void PaintGlyphs(QPainter& painter, const GameFont& font, const GameFont::Layout& layout, QPoint at,
                 const QColor& colour) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font.font);
    painter.setPen(colour);
    painter.drawStaticText(QPointF(at), layout.glyphs);
}

// False when any glyph pixel falls outside the text's box of layout.width by height (an overhang
// or a descender below the line height, for instance); such a text cannot be copied as an image of
// that box.
bool GameFont::GlyphsStayInside(const Layout& layout, const QColor& colour,
                                QImage::Format format) const {
    // The glyphs on a margin as tall as the text, in the picture's own format and
    // colour (both decide how a platform smooths text), once on black and once on
    // white: a pixel they touch changes on one of them at least.
    const int m = height;
    // For a text 100 wide at height 20, the probe is 140x60 and the box lies at (20,20), 100x20.
    const QRect inside(m, m, layout.width, height);
    for (const QColor fill : {QColor(Qt::black), QColor(Qt::white)}) {
        QImage probe(layout.width + 2 * m, height + 2 * m, format);
        probe.fill(fill);
        {
            QPainter painter(&probe);
            PaintGlyphs(painter, *this, layout, QPoint(m, m), colour);
        }
        for (int y = 0; y < probe.height(); ++y)
            for (int x = 0; x < probe.width(); ++x)
                if (!inside.contains(x, y) && probe.pixel(x, y) != fill.rgb()) return false;
    }
    return true;
}

const QImage* GameFont::PaintedText(const Layout& layout, const QColor& colour,
                                    const QColor& background, QImage::Format format) const {
    // An empty text has nothing to paint, and TextOut then falls back to filling a zero-width box.
    if (layout.width <= 0) return nullptr;
    // Each combination of text colour, background and pixel format is painted once and kept on the
    // layout itself.
    for (const Layout::Image& kept : layout.images) {
        if (kept.colour == colour.rgb() && kept.background == background.rgb() &&
            kept.format == format)
            return kept.image.isNull() ? nullptr : &kept.image;
    }
    // A full-HD frame's texts take some 140 KB; past 256 KB the old ones go.
    constexpr qsizetype kMaxBytes = 256 << 10;
    QImage image;
    if (GlyphsStayInside(layout, colour, format)) {
        image = QImage(layout.width, height, format);
        // Over the budget, the painted images of every layout in every font are dropped together
        // and the count restarts at zero; the layouts themselves stay.
        if (textImageBytes + image.sizeInBytes() > kMaxBytes) {
            for (const auto& [points, font] : Fonts())
                for (const Layout& l : std::as_const(font->layouts_)) l.images.clear();
            textImageBytes = 0;
        }
        // The background is filled first, so the copied image also covers the box that the slower
        // path fills behind the glyphs.
        image.fill(background);
        QPainter painter(&image);
        PaintGlyphs(painter, *this, layout, QPoint(0, 0), colour);
    }
    // A text that reaches outside is remembered too (as a null image): it is drawn each time.
    textImageBytes += image.sizeInBytes();
    layout.images.push_back({colour.rgb(), background.rgb(), format, image});
    return image.isNull() ? nullptr : &layout.images.back().image;
}

// The pen the painter already holds serves as the shape pen until SetPen, and the font starts at
// the size fontPoints_ holds.
Canvas::Canvas(QPainter& painter, QSize size)
    : painter_(&painter), size_(size), shapePen_(painter.pen()) {
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setFont(GameFont::At(fontPoints_).font);
}

// With no painter, every setting and drawing call only appends to the recording, so painter_ is
// never used while recording_ is set.
Canvas::Canvas(QSize size, CanvasRecording& recording)
    : painter_(nullptr), recording_(&recording), size_(size) {}

CanvasRecording::Call& Canvas::Record(CanvasRecording::Call::Kind kind) {
    CanvasRecording::Call& call = recording_->calls_.emplace_back();
    call.kind = kind;
    return call;
}

// Gives the target image only when drawImage would put pixels there unchanged: an image device at
// pixel ratio 1, with no transform, clip, other composition mode or opacity. Otherwise it gives
// null, and TextOut paints the glyphs.
const QImage* Canvas::PlainImage() const {
    if (!painter_) return nullptr;
    const QPaintDevice* device = painter_->device();
    if (!device || device->devType() != QInternal::Image || device->devicePixelRatio() != 1 ||
        !painter_->transform().isIdentity() || painter_->hasClipping() ||
        painter_->compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter_->opacity() != 1.0)
        return nullptr;
    return static_cast<const QImage*>(device);
}

// True while no pen or brush of its own has been set, the shape pen is the one in the painter, and
// the font settings still equal black text, a white brush and size 10.
bool Canvas::UntouchedSettings() const {
    return !ownShapePen_ && !brushInPainter_ && penInPainter_ == PenInPainter::Shape &&
           fontColour_ == QColor(Qt::black) && brushColour_ == QColor(Qt::white) &&
           fontPoints_ == 10;
}

// The painter's pen changes only when a shape or a text needs another one:
// every box and text sets its colours, mostly the same as before.
void Canvas::SetPen(const QColor& colour, int width) {
    if (recording_) {
        auto& call = Record(CanvasRecording::Call::Kind::Pen);
        call.colour = colour;
        call.v[0] = width;
        return;
    }
    // Setting a new pen only marks that the painter no longer holds it; UseShapePen hands it over
    // the next time a stroke needs it.
    if (ownShapePen_ && shapePen_.color() == colour && shapePen_.width() == width) return;
    QPen pen(colour);
    pen.setWidth(width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    shapePen_ = pen;
    ownShapePen_ = true;
    penInPainter_ = PenInPainter::None;
}

void Canvas::UseShapePen() {
    if (penInPainter_ == PenInPainter::Shape) return;
    painter_->setPen(shapePen_);
    penInPainter_ = PenInPainter::Shape;
}

void Canvas::UseTextPen() {
    // The painter's colour is compared too, because SetFontColour only stores the colour without
    // touching the painter.
    if (penInPainter_ == PenInPainter::Text && painter_->pen().color() == fontColour_) return;
    painter_->setPen(fontColour_);
    penInPainter_ = PenInPainter::Text;
}

void Canvas::SetBrush(const QColor& colour) {
    if (recording_) {
        Record(CanvasRecording::Call::Kind::Brush).colour = colour;
        return;
    }
    if (brushInPainter_ && colour == brushColour_) return;
    brushColour_ = colour;
    brushInPainter_ = true;
    painter_->setBrush(colour);
}

void Canvas::SetFontColour(const QColor& colour) {
    fontColour_ = colour;
    if (recording_) Record(CanvasRecording::Call::Kind::FontColour).colour = colour;
}

void Canvas::SetFontSize(int points) {
    if (recording_) {
        // Kept as well: the texts' widths and heights are measured at this size.
        fontPoints_ = points;
        Record(CanvasRecording::Call::Kind::FontSize).v[0] = points;
        return;
    }
    // The font is swapped only on a real size change, since every text sets its size and most keep
    // the same one.
    if (points == fontPoints_) return;
    fontPoints_ = points;
    painter_->setFont(GameFont::At(points).font);
}

void Canvas::Polygon(const QPoint* points, int count) {
    if (recording_) {
        auto& call = Record(CanvasRecording::Call::Kind::Polygon);
        // All polygons share one point vector; the call keeps the offset and the count, and
        // PlayOnto reads them back from there.
        call.v[0] = int(recording_->points_.size());
        call.v[1] = count;
        recording_->points_.insert(recording_->points_.end(), points, points + count);
        return;
    }
    UseShapePen();
    painter_->drawPolygon(points, count);
}

// Level and upright edges of an opaque, solid pen of even width cover whole
// pixels: filling their rectangles gives the stroker's very pixels without
// running it (the side panel, the chart's grid and bars). `h` is half the width.
bool Canvas::EdgesAreRectangles(int* h) const {
    // An even width is needed so the stroke splits evenly about the edge: width 4 gives h = 2, and
    // a line at y covers rows y-2 to y+1.
    const int w = shapePen_.width();
    *h = w / 2;
    return shapePen_.style() == Qt::SolidLine && shapePen_.color().alpha() == 255 && w >= 2 &&
           w % 2 == 0;
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (recording_) {
        auto& call = Record(CanvasRecording::Call::Kind::Rectangle);
        call.v[0] = x1, call.v[1] = y1, call.v[2] = x2, call.v[3] = y2;
        return;
    }
    // The corners are put in order, so swapped corners give the same rectangle.
    const QRect r(QPoint(std::min(x1, x2), std::min(y1, y2)),
                  QPoint(std::max(x1, x2), std::max(y1, y2)));
    int h = 0;
    // Square mitre corners and an opaque brush are required, because fillRect replaces pixels
    // where a stroke or fill would blend them.
    if (EdgesAreRectangles(&h) && shapePen_.joinStyle() == Qt::MiterJoin && brushInPainter_ &&
        brushColour_.alpha() == 255) {
        const QRect outer = r.adjusted(-h, -h, h, h);
        const QRect inside = r.adjusted(h, h, -h, -h);
        // When the pen is as thick as the box, nothing is left inside and the outline is one solid
        // block.
        if (!inside.isValid()) {
            painter_->fillRect(outer, shapePen_.color());
            return;
        }
        // Each pixel once: the outline's four strips around the inside, so that a
        // large panel is not filled twice.
        const QColor& edge = shapePen_.color();
        // Rectangle(10,10,110,60) with pen width 4 gives outer (8,8)-(112,62) and inside
        // (12,12)-(108,58): top rows 8-11, bottom rows 59-62, left columns 8-11, right columns
        // 109-112.
        painter_->fillRect(
            QRect(outer.left(), outer.top(), outer.width(), inside.top() - outer.top()), edge);
        painter_->fillRect(QRect(outer.left(), inside.bottom() + 1, outer.width(),
                                 outer.bottom() - inside.bottom()),
                           edge);
        painter_->fillRect(
            QRect(outer.left(), inside.top(), inside.left() - outer.left(), inside.height()), edge);
        painter_->fillRect(QRect(inside.right() + 1, inside.top(), outer.right() - inside.right(),
                                 inside.height()),
                           edge);
        painter_->fillRect(inside, brushColour_);
        return;
    }
    // Otherwise Qt strokes the outline with the shape pen and fills it with whatever brush the
    // painter holds.
    UseShapePen();
    painter_->drawRect(r);
}

void Canvas::Line(int x1, int y1, int x2, int y2) {
    if (recording_) {
        auto& call = Record(CanvasRecording::Call::Kind::Line);
        call.v[0] = x1, call.v[1] = y1, call.v[2] = x2, call.v[3] = y2;
        return;
    }
    int h = 0;
    // Square caps reach h past each end: Line(0,5,10,5) at width 2 (h = 1) fills x from -1 to 10
    // and y from 4 to 5.
    if ((x1 == x2 || y1 == y2) && EdgesAreRectangles(&h) && shapePen_.capStyle() == Qt::SquareCap) {
        painter_->fillRect(QRect(QPoint(std::min(x1, x2) - h, std::min(y1, y2) - h),
                                 QPoint(std::max(x1, x2) + h - 1, std::max(y1, y2) + h - 1)),
                           shapePen_.color());
        return;
    }
    UseShapePen();
    painter_->drawLine(x1, y1, x2, y2);
}

void Canvas::TextOut(int x, int y, const QString& text) {
    if (recording_) {
        auto& call = Record(CanvasRecording::Call::Kind::Text);
        call.v[0] = x, call.v[1] = y;
        call.text = text;
        return;
    }
    const GameFont& f = GameFont::At(fontPoints_);
    const GameFont::Layout& layout = f.LayoutOf(text);
    // On a picture, with opaque colours and nothing else in the way, the text is
    // copied ready painted: blending its glyphs each time costs most of a frame.
    const QImage* image = PlainImage();
    // Both colours must be opaque, because copying an image replaces the pixels beneath it.
    if (image && fontColour_.alpha() == 255 && brushColour_.alpha() == 255) {
        if (const QImage* painted =
                f.PaintedText(layout, fontColour_, brushColour_, image->format())) {
            painter_->drawImage(QPoint(x, y), *painted);
            return;
        }
    }
    // The slower path fills the background box first and then draws the glyphs over it, as the
    // painted image would show them.
    painter_->fillRect(QRect(x, y, layout.width, f.height), brushColour_);
    UseTextPen();
    painter_->drawStaticText(QPointF(x, y), layout.glyphs);
}

int Canvas::TextWidth(const QString& text) const {
    return GameFont::At(fontPoints_).LayoutOf(text).width;
}

// The height depends on the font size alone, whatever the text.
int Canvas::TextHeight(const QString&) const {
    return GameFont::At(fontPoints_).height;
}

void Canvas::StretchDraw(const QRect& target, const Bitmap& picture) {
    // An empty target draws nothing, not even the black box of a missing picture.
    if (target.isEmpty()) return;
    DrawScaled(target, picture.ScaledTo(target.size()));
}

void Canvas::DrawScaled(const QRect& target, const QImage& scaled) {
    if (recording_) {
        auto& call = Record(CanvasRecording::Call::Kind::Picture);
        call.v[0] = target.x(), call.v[1] = target.y();
        call.v[2] = target.width(), call.v[3] = target.height();
        call.picture = scaled;
        // Recorded calls are compared by the image's cache key, not by its pixels.
        call.pictureKey = scaled.cacheKey();
        return;
    }
    if (scaled.isNull()) {
        painter_->fillRect(target, Qt::black);  // a picture that failed to load shows as black
        return;
    }
    painter_->drawImage(target.topLeft(), scaled);
}

void CanvasRecording::Clear() {
    calls_.clear();
    points_.clear();
}

// The cache keys stay, so comparisons still hold; if replayed, these pictures draw as black boxes,
// because their images are now null.
void CanvasRecording::ForgetPictures() {
    for (Call& call : calls_)
        if (call.kind == Call::Kind::Picture) call.picture = QImage();
}

// Polygon points are not held in the call; CanvasRecording's comparison checks the shared point
// vector.
bool CanvasRecording::Call::operator==(const Call& other) const {
    return kind == other.kind && colour == other.colour && std::equal(v, v + 4, other.v) &&
           text == other.text && pictureKey == other.pictureKey;
}

bool CanvasRecording::operator==(const CanvasRecording& other) const {
    return calls_ == other.calls_ && points_ == other.points_;
}

// Settings are skipped, and the first drawing call decides: true only for an opaque picture
// covering all of `size`. Any other first drawing call, or no drawing at all, gives false.
bool CanvasRecording::CoversWhole(QSize size) const {
    for (const Call& call : calls_) {
        switch (call.kind) {
            case Call::Kind::Pen:
            case Call::Kind::Brush:
            case Call::Kind::FontColour:
            case Call::Kind::FontSize:
                continue;
            case Call::Kind::Picture:
                // A missing picture is painted black.
                return QRect(call.v[0], call.v[1], call.v[2], call.v[3])
                           .contains(QRect(QPoint(), size)) &&
                       !call.picture.hasAlphaChannel();
            default:
                return false;
        }
    }
    return false;
}

// With settingsOnly, the pens, brushes, font colour and size are applied without drawing, leaving
// the canvas set as the recording leaves it.
void CanvasRecording::PlayOnto(Canvas& canvas, bool settingsOnly) const {
    for (const Call& call : calls_) {
        const int* v = call.v;
        switch (call.kind) {
            case Call::Kind::Pen:
                canvas.SetPen(call.colour, v[0]);
                break;
            case Call::Kind::Brush:
                canvas.SetBrush(call.colour);
                break;
            case Call::Kind::FontColour:
                canvas.SetFontColour(call.colour);
                break;
            case Call::Kind::FontSize:
                canvas.SetFontSize(v[0]);
                break;
            case Call::Kind::Polygon:
                if (!settingsOnly) canvas.Polygon(points_.data() + v[0], v[1]);
                break;
            case Call::Kind::Rectangle:
                if (!settingsOnly) canvas.Rectangle(v[0], v[1], v[2], v[3]);
                break;
            case Call::Kind::Line:
                if (!settingsOnly) canvas.Line(v[0], v[1], v[2], v[3]);
                break;
            case Call::Kind::Text:
                if (!settingsOnly) canvas.TextOut(v[0], v[1], call.text);
                break;
            case Call::Kind::Picture:
                if (!settingsOnly) canvas.DrawScaled(QRect(v[0], v[1], v[2], v[3]), call.picture);
                break;
        }
    }
}

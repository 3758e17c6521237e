#pragma once
// The drawing surface the game paints on: the window, a picture, or an image in
// a test or benchmark. Shapes are drawn without anti-aliasing so that boxes and
// lines land on whole pixels; text is smoothed. A canvas can also record its
// calls instead of painting, to be played onto another canvas later.
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <vector>

class Bitmap;
class Canvas;

// The calls made on a recording canvas, in order, with what each was given.
class CanvasRecording {
  public:
    void Clear();
    // Plays the calls onto `canvas`; `settingsOnly` plays only the colours, pen and
    // font size, leaving the canvas as the calls left theirs.
    void PlayOnto(Canvas& canvas, bool settingsOnly = false) const;
    // True when the first drawing covers the whole `size` with an opaque picture,
    // so that the result does not depend on what was there before.
    bool CoversWhole(QSize size) const;
    // Lets go of the pictures drawn; they stay known by their key (QImage::cacheKey).
    void ForgetPictures();
    // The same calls with the same arguments, pictures compared by their key.
    bool operator==(const CanvasRecording& other) const;
    bool operator!=(const CanvasRecording& other) const { return !(*this == other); }

  private:
    friend class Canvas;
    struct Call {
        enum class Kind : unsigned char {
            Pen,
            Brush,
            FontColour,
            FontSize,
            Polygon,
            Rectangle,
            Line,
            Text,
            Picture
        };
        Kind kind;
        QColor colour;
        int v[4] = {0, 0, 0, 0};  // a width or size, coordinates, or the points' first and count
        QString text;
        QImage picture;  // the scaled picture, until ForgetPictures
        qint64 pictureKey = 0;
        bool operator==(const Call& other) const;
    };
    std::vector<Call> calls_;
    std::vector<QPoint> points_;  // every polygon's corners, one after the other
};

class Canvas {
  public:
    // The canvas draws with the painter's device for `size`. The painter must outlive it.
    Canvas(QPainter& painter, QSize size);
    // A canvas of `size` that paints nothing: its calls go into `recording`.
    Canvas(QSize size, CanvasRecording& recording);

    int Width() const { return size_.width(); }
    int Height() const { return size_.height(); }

    void SetPen(const QColor& colour, int width);
    // The fill of shapes, and the background of text.
    void SetBrush(const QColor& colour);
    void SetFontColour(const QColor& colour);
    // Points as at 96 dpi, so the picture does not depend on the screen.
    void SetFontSize(int points);
    int FontSize() const { return fontPoints_; }

    void Polygon(const QPoint* points, int count);
    // Corners inclusive: the outline's centre runs through them.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Line(int x1, int y1, int x2, int y2);
    // Text with its top left at (x, y) on a background of the brush colour.
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    // Draws the picture stretched over the rectangle.
    void StretchDraw(const QRect& target, const Bitmap& picture);

  private:
    friend class CanvasRecording;
    friend class FrameCache;
    void DrawScaled(const QRect& target, const QImage& scaled);
    CanvasRecording::Call& Record(CanvasRecording::Call::Kind kind);
    // The image the painter draws on when nothing (transform, clip, opacity,
    // blending, device pixels) stands between it and the image's own pixels.
    const QImage* PlainImage() const;
    // No colour, pen or font size set since the canvas was made.
    bool UntouchedSettings() const;
    void UseShapePen();
    void UseTextPen();
    bool EdgesAreRectangles(int* h) const;

    QPainter* painter_;  // null on a recording canvas
    CanvasRecording* recording_ = nullptr;
    QSize size_;
    QPen shapePen_;             // the pen of shapes: the painter's own until SetPen
    bool ownShapePen_ = false;  // SetPen was called
    enum class PenInPainter { None, Shape, Text } penInPainter_ = PenInPainter::Shape;
    bool brushInPainter_ = false;
    QColor fontColour_{Qt::black};
    QColor brushColour_{Qt::white};
    int fontPoints_ = 10;
};

// The game's font at a size in points: Arial bold (Liberation Sans where Arial is
// missing), sized in pixels as at 96 dpi. Fonts and their metrics are made once per size.
struct GameFont {
    explicit GameFont(const QFont& f) : font(f), metrics(f), height(metrics.height()) {}
    QFont font;
    QFontMetrics metrics;
    int height;  // metrics.height(), which asks the font engine each time
    static const GameFont& At(int points);

    // A text's width and its laid-out glyphs. The same few dozen texts are painted
    // on every frame, so their layout is kept instead of shaping them each time.
    struct Layout {
        int width = 0;
        QStaticText glyphs;
        // The text already painted on its background, per colours and image format
        // (a null image where its glyphs reach outside the background).
        struct Image {
            QRgb colour;
            QRgb background;
            QImage::Format format;
            QImage image;
        };
        mutable std::vector<Image> images;
    };
    const Layout& LayoutOf(const QString& text) const;
    // The text painted in `colour` on `background`, as TextOut paints it; null when
    // its glyphs reach outside their background, so a copy would differ.
    const QImage* PaintedText(const Layout& layout, const QColor& colour, const QColor& background,
                              QImage::Format format) const;

  private:
    bool GlyphsStayInside(const Layout& layout, const QColor& colour, QImage::Format format) const;
    mutable QHash<QString, Layout> layouts_;
};

// Draws a text's glyphs with its top left at `at`, as every text of the game is drawn.
void PaintGlyphs(QPainter& painter, const GameFont& font, const GameFont::Layout& layout, QPoint at,
                 const QColor& colour);

/*
 * Draws the About library's pictures into QImages with QPainter: the two banner variants, the logo
 * and the two pointing-hand bitmaps. Band paints a shared background, then either beams, sparkles
 * and the wordmark or a diamond pattern and the wordmark, and ends with the gold rule. Every band
 * helper draws in pixel coordinates of the 798 x 136 band. Logo paints at 256 x 256 and scales
 * down. HandShape and HandMask both read the same kHand rows and differ only in which characters
 * turn black.
 */
#include "about/artwork/Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace artwork {

namespace {

const QColor kNavyTop(0x0A, 0x16, 0x3F);
const QColor kNavyBottom(0x16, 0x2F, 0x7A);
const QColor kGold(0xF2, 0xC1, 0x4E);
const QColor kPaleGold(0xFF, 0xE7, 0xA8);

// All band helpers draw in these coordinates, since Band never scales or translates the painter.
constexpr int kBandWidth = 798;
constexpr int kBandHeight = 136;
constexpr double kPi = 3.14159265358979323846;

void PaintBackground(QPainter& p) {
    QLinearGradient sky(0, 0, 0, kBandHeight);
    sky.setColorAt(0, kNavyTop);
    sky.setColorAt(1, kNavyBottom);
    p.fillRect(0, 0, kBandWidth, kBandHeight, sky);
}

// A fan of soft gold beams from a spotlight off the band's right edge.
void PaintBeams(QPainter& p, QPointF source, int count, double spread) {
    // save and restore keep the NoPen and brush changes from reaching later helpers that draw with
    // the same painter.
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Beam angles are spaced evenly from kPi - spread/2 to kPi + spread/2, around kPi, which
        // points left into the band; with 9 beams and spread 0.9 the step is 0.1125 rad.
        const double angle = kPi - spread / 2 + spread * i / (count - 1);
        const double length = 900;
        QPainterPath beam;
        beam.moveTo(source);
        // Each beam is a thin wedge 0.07 rad wide whose far edge lies 900 pixels out, long enough
        // to cross the whole band.
        beam.lineTo(source + QPointF(std::cos(angle - 0.035), std::sin(angle - 0.035)) * length);
        beam.lineTo(source + QPointF(std::cos(angle + 0.035), std::sin(angle + 0.035)) * length);
        beam.closeSubpath();
        // The radial fade covers the same 900 pixels, from alpha 70 at the source to 0 at the far
        // edge, so the beams dim with distance.
        QRadialGradient fade(source, length);
        QColor near = kGold;
        near.setAlpha(70);
        QColor far = kGold;
        far.setAlpha(0);
        fade.setColorAt(0, near);
        fade.setColorAt(1, far);
        p.setBrush(fade);
        p.drawPath(beam);
    }
    p.restore();
}

// The star has four points: its eight vertices alternate between the full radius and 0.28 of it, a
// quarter turn apart, starting straight up at -kPi/2 because y grows downward.
void PaintStar(QPainter& p, QPointF centre, double radius, const QColor& colour) {
    QPainterPath star;
    for (int i = 0; i < 8; ++i) {
        const double r = i % 2 == 0 ? radius : radius * 0.28;
        const double angle = -kPi / 2 + i * kPi / 4;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * r;
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.fillPath(star, colour);
}

void PaintSparkles(QPainter& p) {
    // Fixed places, so every build draws the same picture.
    const struct {
        double x, y, r;
    } sparkles[] = {{520, 28, 7}, {585, 70, 4},  {640, 22, 5},  {700, 96, 6},
                    {742, 40, 4}, {470, 104, 3}, {612, 112, 3}, {770, 118, 5}};
    for (const auto& s : sparkles) PaintStar(p, QPointF(s.x, s.y), s.r, kPaleGold);
}

void PaintWordmark(QPainter& p, const QString& subtitle) {
    QFont mark(QStringLiteral("DejaVu Serif"));
    mark.setPixelSize(54);
    mark.setBold(true);
    mark.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(mark);
    // The gradient spans y 20 to 80, roughly the glyphs' height above the baseline at y 80, so the
    // letters go from pale at the top to dark gold at the foot.
    QLinearGradient gold(0, 20, 0, 80);
    gold.setColorAt(0, kPaleGold);
    gold.setColorAt(0.55, kGold);
    gold.setColorAt(1, QColor(0xB8, 0x86, 0x1E));
    QPainterPath text;
    text.addText(40, 80, mark, QStringLiteral("ZORVIK"));
    // The shadow is the same outline moved 2 right and 3 down in translucent black. It is filled
    // first so that the gold fill covers all of it except the offset edge.
    p.fillPath(text.translated(2, 3), QColor(0, 0, 0, 110));
    p.fillPath(text, gold);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(19);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(small);
    p.setPen(kPaleGold);
    p.drawText(QPointF(44, 112), subtitle);
}

void PaintGoldRule(QPainter& p) {
    QLinearGradient rule(0, 0, kBandWidth, 0);
    rule.setColorAt(0, QColor(0xB8, 0x86, 0x1E));
    rule.setColorAt(0.5, kPaleGold);
    rule.setColorAt(1, QColor(0xB8, 0x86, 0x1E));
    // A 5-pixel strip along the bottom edge, pale in the middle and dark gold at both ends; Band
    // paints it last so it lies over everything else.
    p.fillRect(0, kBandHeight - 5, kBandWidth, 5, rule);
}

// Gold diamonds in rows across the right half: the full edition's pattern.
void PaintDiamonds(QPainter& p) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 14; ++column) {
            // Odd rows are shifted half a step (13 of 26 pixels) to stagger the grid; x runs from
            // 440 to 791.
            const double x = 440 + column * 26 + (row % 2) * 13;
            const double y = 12 + row * 26;
            // Opacity grows toward the right: at x 440, fade is 20/380 ≈ 0.05 and alpha is 36; at
            // x 791, fade is ≈ 0.98 and alpha is 147.
            const double fade = (x - 420) / 380.0;
            QColor colour = kGold;
            colour.setAlpha(static_cast<int>(30 + 120 * fade));
            QPainterPath diamond;
            diamond.moveTo(x, y - 9);
            diamond.lineTo(x + 9, y);
            diamond.lineTo(x, y + 9);
            diamond.lineTo(x - 9, y);
            diamond.closeSubpath();
            p.fillPath(diamond, colour);
        }
    }
    p.restore();
}

}  // namespace

QImage Band(BandKind kind) {
    // RGB32 has no alpha channel; PaintBackground fills every pixel before anything else is drawn.
    QImage image(kBandWidth, kBandHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintBackground(p);
    if (kind == BandKind::Free) {
        // The beam source lies 60 pixels beyond the right edge and 40 pixels above the top.
        PaintBeams(p, QPointF(kBandWidth + 60, -40), 9, 0.9);
        PaintSparkles(p);
        PaintWordmark(p, QStringLiteral("INGYENES PROGRAM"));
    } else {
        PaintDiamonds(p);
        PaintWordmark(p, QStringLiteral("TELJES VÁLTOZAT"));
    }
    PaintGoldRule(p);
    return image;
}

QImage Logo() {
    // Drawn large and scaled down, for smooth edges at 32 x 32.
    constexpr int kLarge = 256;
    // Premultiplied ARGB cleared to transparent, so the corners outside the disc stay see-through
    // after scaling.
    QImage large(kLarge, kLarge, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::transparent);
    QPainter p(&large);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(QPointF(100, 90), 150);
    disc.setColorAt(0, QColor(0x2A, 0x4F, 0xB8));
    disc.setColorAt(1, kNavyTop);
    p.setBrush(disc);
    p.setPen(QPen(kGold, 18));
    // The 18-pixel pen is centred on the circle's edge, so the ring spans 3 to 253 and stays
    // inside the 256-pixel image.
    p.drawEllipse(QRectF(12, 12, 232, 232));
    QFont mark(QStringLiteral("DejaVu Serif"));
    mark.setPixelSize(190);
    mark.setBold(true);
    QPainterPath question;
    question.addText(0, 0, mark, QStringLiteral("?"));
    const QRectF box = question.boundingRect();
    // addText puts the glyph on a baseline at y 0, so the path is moved by its bounding box to
    // centre it at (128, 128), whatever the font's metrics.
    question.translate(128 - box.center().x(), 128 - box.center().y());
    p.fillPath(question, kPaleGold);
    // The painter must end before the image is scaled and converted.
    p.end();
    return large.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

namespace {

// The hand, row by row: '#' outline (black), '.' inside (white), ' ' transparent.
// clang-format off
const char* const kHand[] = {
    "     ##",
    "    #..#",
    "    #..#",
    "    #..#",
    "    #..#",
    "    #..###",
    "    #..#..###",
    "    #..#..#..###",
    "    #..#..#..#..#",
    " ## #..#..#..#..#",
    "#..##..#..#..#..#",
    "#...#...........#",
    " #..............#",
    " #..............#",
    "  #.............#",
    "  #............#",
    "   #...........#",
    "   #..........#",
    "    #.........#",
    "    #.........#",
    "    ###########",
};
// clang-format on

QImage HandPicture(bool mask) {
    // The rows cover only 21 of the 32 lines. Cells past each row's end and below the last row
    // stay white.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    int y = 0;
    for (const char* row : kHand) {
        for (int x = 0; row[x] != 0; ++x) {
            // The mask blacks out every non-space cell, both outline and inside. The shape blacks
            // out only the '#' outline and leaves the inside white.
            const bool black = mask ? row[x] != ' ' : row[x] == '#';
            if (black) image.setPixel(x, y, qRgb(0, 0, 0));
        }
        ++y;
    }
    // The image holds only pure black and white, so converting it to one bit per pixel keeps it
    // exact.
    return image.convertToFormat(QImage::Format_Mono);
}

}  // namespace

QImage HandShape() {
    return HandPicture(false);
}

QImage HandMask() {
    return HandPicture(true);
}

}  // namespace artwork

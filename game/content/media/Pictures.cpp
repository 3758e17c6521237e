// The three studio backgrounds, painted with QPainter: gradients for the set, additive layers
// for light (beams, lamps, glows, sparkles), and a touch of grain so the gradients do not band
// once saved at 24 bits.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/content/media/MediaGen.h"
#include "game/content/media/Synth.h"

namespace media {

namespace {

// Every layer, blur and grain loop here assumes pictures exactly W by H.
constexpr int W = kPictureWidth;
constexpr int H = kPictureHeight;
constexpr double kPi = 3.14159265358979323846;

// A fully transparent premultiplied layer. When AddLight adds it, unpainted pixels add zero, so
// only what was drawn on it brightens the canvas.
QImage NewLayer() {
    QImage layer(W, H, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

// One pass of a box blur along rows (or columns) of a premultiplied image.
void BoxPass(QImage& img, int radius, bool rows) {
    // With rows set, each line is one scanline. Otherwise each line is one x column, read down
    // through every scanline.
    const int lines = rows ? img.height() : img.width();
    const int length = rows ? img.width() : img.height();
    std::vector<uint32_t> in(length);
    const int span = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> QRgb& {
            return rows ? reinterpret_cast<QRgb*>(img.scanLine(line))[i]
                        : reinterpret_cast<QRgb*>(img.scanLine(i))[line];
        };
        // The line is copied first so the running sum reads the original pixels while results
        // overwrite the image in place.
        for (int i = 0; i < length; ++i) in[i] = at(i);
        // The sums hold each of the four 8-bit channels of the 32-bit pixel separately. The first
        // window covers -radius..radius, with indexes clamped to the edge pixel. For radius 2
        // (span 5), the first output averages in[0] three times with in[1] and in[2].
        int sum[4] = {0, 0, 0, 0};
        auto px = [&](int i) { return in[std::clamp(i, 0, length - 1)]; };
        for (int i = -radius; i <= radius; ++i) {
            const uint32_t p = px(i);
            for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xff;
        }
        for (int i = 0; i < length; ++i) {
            uint32_t out = 0;
            // Each channel is the truncated average of bytes, so it stays within 0..255. Colour
            // channels averaged like alpha never exceed the averaged alpha, which keeps the
            // premultiplied form valid.
            for (int c = 0; c < 4; ++c) out |= static_cast<uint32_t>(sum[c] / span) << (8 * c);
            at(i) = out;
            // The window slides by adding the pixel entering at i+radius+1 and dropping the one
            // leaving at i-radius. Clamping repeats the edge pixels, so the sum always covers span
            // values and each pixel costs the same whatever the radius.
            const uint32_t add = px(i + radius + 1), sub = px(i - radius);
            for (int c = 0; c < 4; ++c)
                sum[c] += static_cast<int>((add >> (8 * c)) & 0xff) -
                          static_cast<int>((sub >> (8 * c)) & 0xff);
        }
    }
}

// Three box passes each way come close to a Gaussian blur.
void Blur(QImage& img, int radius) {
    // A radius below 1 leaves the image unchanged.
    if (radius < 1) return;
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(img, radius, true);
        BoxPass(img, radius, false);
    }
}

// Adds light: a layer composited with the Plus mode brightens what is under it.
void AddLight(QImage& canvas, const QImage& layer, double opacity = 1.0) {
    QPainter p(&canvas);
    // Plus adds source and destination channel by channel and saturates at 255, so overlapping
    // lights brighten towards white. The opacity scales the layer before the addition.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setOpacity(opacity);
    p.drawImage(0, 0, layer);
}

QColor WithAlpha(QColor c, double alpha) {
    // Alpha is clamped so callers can pass products of strengths without range checks; a strength
    // of 2.0 gives full alpha.
    c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

// The falloff stops are full strength at the centre, 45% at a quarter of the radius, 12% at 60%
// and zero at the edge, so the ellipse's outline never shows.
void Glow(QPainter& p, QPointF at, double radius, QColor color, double strength) {
    QRadialGradient g(at, radius);
    g.setColorAt(0.0, WithAlpha(color, strength));
    g.setColorAt(0.25, WithAlpha(color, strength * 0.45));
    g.setColorAt(0.6, WithAlpha(color, strength * 0.12));
    g.setColorAt(1.0, WithAlpha(color, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, radius, radius);
}

// A four-pointed glint with a soft core.
void Sparkle(QPainter& p, QPointF at, double size, QColor color, double angle = 0.0) {
    Glow(p, at, size * 0.6, color, 0.8);
    p.save();
    p.translate(at);
    p.rotate(angle);
    // Two arms, with the painter turned 90 degrees between them, make four points. Each ray is a
    // lens 2*size long whose curves bend towards control points 0.06*size off the axis. The
    // gradient puts the white at its middle and fades both tips to nothing.
    for (int arm = 0; arm < 2; ++arm) {
        QLinearGradient g(QPointF(-size, 0), QPointF(size, 0));
        g.setColorAt(0.0, WithAlpha(color, 0));
        g.setColorAt(0.5, WithAlpha(Qt::white, 0.95));
        g.setColorAt(1.0, WithAlpha(color, 0));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        QPainterPath ray;
        ray.moveTo(-size, 0);
        ray.quadTo(0, -size * 0.06, size, 0);
        ray.quadTo(0, size * 0.06, -size, 0);
        p.drawPath(ray);
        p.rotate(90);
    }
    // Restoring drops the translation and rotation before the white core is drawn in the caller's
    // coordinates.
    p.restore();
    Glow(p, at, size * 0.18, Qt::white, 1.0);
}

// A cone of light from a lamp towards a spot, fading with distance.
void Beam(QPainter& p, QPointF from, QPointF to, double spread, QColor color, double strength) {
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    // n is the unit normal to the beam's axis. The cone is 0.12*spread wide at the lamp and
    // 2*spread at the target. From (40,-20) to (300,380) with spread 70, that is 8.4 px at the
    // lamp and 140 px at the floor.
    const QPointF n(-d.y() / len, d.x() / len);
    QPainterPath cone;
    cone.moveTo(from + n * (spread * 0.06));
    cone.lineTo(to + n * spread);
    cone.lineTo(to - n * spread);
    cone.lineTo(from - n * (spread * 0.06));
    cone.closeSubpath();
    // The gradient runs along the axis: full strength at the lamp, 55% a third of the way down,
    // and zero at the target, so each beam dies out before its far end.
    QLinearGradient g(from, to);
    g.setColorAt(0.0, WithAlpha(color, strength));
    g.setColorAt(0.35, WithAlpha(color, strength * 0.55));
    g.setColorAt(1.0, WithAlpha(color, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(cone);
}

// Beams are drawn sharp on their own layer, softened, and added as light.
struct BeamSpec {
    QPointF from, to;
    double spread;
    QColor color;
    double strength;
};
// The layer's painter also uses Plus, so where beams cross their light adds up before the whole
// layer is blurred with radius softness and added to the canvas.
void AddBeams(QImage& canvas, const std::vector<BeamSpec>& beams, int softness = 5) {
    QImage layer = NewLayer();
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        for (const BeamSpec& b : beams) Beam(p, b.from, b.to, b.spread, b.color, b.strength);
    }
    Blur(layer, softness);
    AddLight(canvas, layer);
}

// Three nested glows make a lamp: a faint halo at 3x size, a coloured body at 1.2x and a white
// core at 0.45x. Size 10 gives radii 30, 12 and 4.5.
void Lamp(QPainter& p, QPointF at, double size, QColor color) {
    Glow(p, at, size * 3.0, color, 0.35);
    Glow(p, at, size * 1.2, color, 0.8);
    Glow(p, at, size * 0.45, Qt::white, 1.0);
}

// The dark studio air: deep navy above, violet at the horizon.
void Backdrop(QImage& canvas, double horizon) {
    QPainter p(&canvas);
    // The sky gradient spans 0..horizon and the floor gradient spans horizon..H, so the colours
    // meet at the horizon line.
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0.0, QColor(3, 4, 18));
    sky.setColorAt(0.45, QColor(12, 14, 52));
    sky.setColorAt(0.8, QColor(36, 16, 80));
    sky.setColorAt(1.0, QColor(58, 22, 104));
    p.fillRect(QRectF(0, 0, W, horizon), sky);
    QLinearGradient floor(0, horizon, 0, H);
    floor.setColorAt(0.0, QColor(50, 20, 92));
    floor.setColorAt(0.3, QColor(16, 9, 42));
    floor.setColorAt(1.0, QColor(4, 4, 16));
    p.fillRect(QRectF(0, horizon, W, H - horizon), floor);
    // Haze where the back wall meets the floor, so the horizon is a glow rather than an edge.
    p.setRenderHint(QPainter::Antialiasing);
    // Moving to the horizon's centre and scaling y by 0.09 squashes a circle of radius 384 (W*0.6)
    // into an ellipse 768 wide and about 69 high, lying along the horizon. The transform is never
    // undone because the painter ends with the function.
    p.translate(W / 2.0, horizon);
    p.scale(1.0, 0.09);
    QRadialGradient haze(QPointF(0, 0), W * 0.6);
    haze.setColorAt(0.0, QColor(170, 110, 255, 150));
    haze.setColorAt(0.5, QColor(110, 60, 200, 70));
    haze.setColorAt(1.0, QColor(60, 20, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(haze);
    p.drawEllipse(QPointF(0, 0), W * 0.6, W * 0.6);
}

// Rows of small bulbs along arcs: the light wall at the back of the set.
void LightArcs(QPainter& p, QPointF centre, double r0, double r1, int arcs, double from, double to,
               QColor color, double strength) {
    for (int a = 0; a < arcs; ++a) {
        // The radius steps evenly from r0 to r1. std::max(1, arcs-1) keeps a single arc from
        // dividing by zero and places it at r0.
        const double r = r0 + (r1 - r0) * a / std::max(1, arcs - 1);
        // The bulb count is the arc length divided by a 9 px spacing. For r = 250 over 8..172
        // degrees: 250 * 2.862 / 9 = 79.5, truncated to 79. The loop includes b == bulbs, so 80
        // bulbs are placed.
        const int bulbs = static_cast<int>(r * (to - from) * kPi / 180.0 / 9.0);
        for (int b = 0; b <= bulbs; ++b) {
            const double ang = (from + (to - from) * b / std::max(1, bulbs)) * kPi / 180.0;
            // The y offset is negated and scaled by 0.55, so the arcs rise above the centre and
            // look flattened by perspective.
            const QPointF at = centre + QPointF(std::cos(ang) * r, -std::sin(ang) * r * 0.55);
            // (a+b) % 2 alternates bulbs between 60% and 100% of strength, in a checker pattern
            // across neighbouring arcs.
            Glow(p, at, 3.2, color, strength * (0.6 + 0.4 * ((a + b) % 2)));
        }
    }
}

// The round stage: a glossy disc with lit rims, seen from the audience.
void Stage(QImage& canvas, QPointF c, double rx, double ry, QColor rim, double brightness) {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    // The step down to the floor.
    QLinearGradient side(0, c.y(), 0, c.y() + ry * 0.5);
    side.setColorAt(0.0, QColor(40, 30, 90));
    side.setColorAt(1.0, QColor(8, 6, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(side);
    // The side is the stage ellipse shifted down by 0.22*ry (9.68 px for ry 44). It is drawn first
    // so the top covers all but its lower crescent.
    p.drawEllipse(QPointF(c.x(), c.y() + ry * 0.22), rx, ry);
    // The gradient is centred at the origin because the disc is drawn after translating to c and
    // scaling y by ry/rx. That turns a circle of radius rx into the rx by ry ellipse and flattens
    // the gradient with it. lighter(100*brightness) leaves the centre unchanged at 1.0 and
    // brightens it by 30% at 1.3.
    QRadialGradient top(QPointF(0, 0), rx);
    top.setColorAt(0.0, QColor(110, 100, 200).lighter(static_cast<int>(100 * brightness)));
    top.setColorAt(0.45, QColor(56, 44, 140));
    top.setColorAt(1.0, QColor(24, 16, 70));
    p.setBrush(top);
    p.save();
    p.translate(c);
    p.scale(1.0, ry / rx);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
    // The canvas painter is ended here because AddLight opens another painter on the same image,
    // and a paint device takes one active painter at a time.
    p.end();

    QImage light = NewLayer();
    {
        QPainter l(&light);
        l.setRenderHint(QPainter::Antialiasing);
        l.setBrush(Qt::NoBrush);
        // Rim strips and the inner rings of the floor pattern.
        for (int ring = 0; ring < 4; ++ring) {
            // k shrinks by 0.22 per ring, giving 1.0, 0.78, 0.56 and 0.34 of the radii. Only ring
            // 0 uses the rim colour, wider and more opaque; the inner rings are faint lavender.
            const double k = 1.0 - ring * 0.22;
            l.setPen(
                QPen(WithAlpha(ring == 0 ? rim : QColor(150, 140, 255), ring == 0 ? 0.9 : 0.35),
                     ring == 0 ? 2.2 : 1.2));
            l.drawEllipse(c, rx * k, ry * k);
        }
        l.setPen(QPen(WithAlpha(rim, 0.6), 2.0));
        l.drawEllipse(QPointF(c.x(), c.y() + ry * 0.22), rx, ry);
        // The hot spot where the follow spots meet.
        QRadialGradient spot(QPointF(0, 0), rx * 0.45);
        // brightness scales the hot spot's alpha: at 1.3 the centre alpha is 156 and the middle
        // stop's is 65.
        spot.setColorAt(0.0, QColor(255, 255, 255, static_cast<int>(120 * brightness)));
        spot.setColorAt(0.5, QColor(160, 170, 255, static_cast<int>(50 * brightness)));
        spot.setColorAt(1.0, QColor(0, 0, 0, 0));
        l.setPen(Qt::NoPen);
        l.setBrush(spot);
        l.save();
        l.translate(c);
        l.scale(1.0, ry / rx);
        l.drawEllipse(QPointF(0, 0), rx * 0.45, rx * 0.45);
        l.restore();
    }
    // A blurred copy is added at 1.2 for bloom, then the sharp layer at 0.8 on top, so the rings
    // keep a crisp core inside their glow.
    QImage soft = light;
    Blur(soft, 4);
    AddLight(canvas, soft, 1.2);
    AddLight(canvas, light, 0.8);
}

// Reflections of the light beams in the glossy floor: soft vertical streaks.
void FloorShine(QImage& canvas, double horizon, const std::vector<double>& xs, QColor color,
                double strength) {
    QImage layer = NewLayer();
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        for (double x : xs) {
            QLinearGradient g(0, horizon, 0, H);
            g.setColorAt(0.0, WithAlpha(color, strength));
            g.setColorAt(1.0, WithAlpha(color, 0.0));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            // Each streak is 14 px wide, centred on x, and runs from the horizon to the bottom,
            // fading downwards before the radius-6 blur spreads it.
            p.drawRect(QRectF(x - 7, horizon, 14, H - horizon));
        }
    }
    Blur(layer, 6);
    AddLight(canvas, layer);
}

// Film grain: breaks the 8-bit steps of smooth gradients.
void Grain(QImage& canvas, uint64_t seed) {
    synth::Rng rng(seed);
    for (int y = 0; y < H; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = 0; x < W; ++x) {
            // One offset d is applied to all three channels, so grain changes brightness without
            // tinting. Each picture seeds its own generator (11, 22, 33). qRgb writes every pixel
            // with full alpha, matching the RGB32 conversion that follows.
            const int d = static_cast<int>(rng.Uniform() * 5.0) - 2;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                           std::clamp(qBlue(c) + d, 0, 255));
        }
    }
}

QFont LogoFont(int pixels) {
    // The family is asked for by name. The Serif style hint lets Qt pick another serif font where
    // that one is not installed.
    QFont font(QStringLiteral("Liberation Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

// "Vagyonka" (or another word) in polished gold, with a dark edge and a warm halo, centred on
// `centre`.
void Logo(QImage& canvas, QPointF centre, int pixels, double glow,
          const QString& word = QStringLiteral("Vagyonka")) {
    QPainterPath text;
    text.addText(0, 0, LogoFont(pixels), word);
    // addText places the baseline at y 0, so the path's bounding box is measured and the path
    // moved until the box's centre lands on centre. r is the moved box, whose top and bottom set
    // the span of the gold gradient.
    const QRectF box = text.boundingRect();
    text.translate(centre - box.center());
    const QRectF r = text.boundingRect();

    // The halo is the text filled and stroked with a pen 16% of the size (about 17 px at 104). It
    // is blurred with radius pixels/9, at least 2 (11 at 104), and added at glow opacity. A glow
    // of 0 adds nothing.
    QImage halo = NewLayer();
    {
        QPainter p(&halo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(
            QPen(QColor(255, 170, 40), pixels * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 190, 60));
        p.drawPath(text);
    }
    Blur(halo, std::max(2, pixels / 9));
    AddLight(canvas, halo, glow);

    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    // Drop shadow and dark edge first, so the gold sits on them.
    p.setPen(
        QPen(QColor(40, 16, 0, 220), pixels * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The shadow is the outline alone, shifted 2 px right and 3 px down and drawn before the edge
    // and the gold.
    p.drawPath(text.translated(2, 3));
    p.setPen(QPen(QColor(70, 30, 0), pixels * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(text);
    // The dark dip at 0.52 followed by the bright stop at 0.56 draws a sharp horizontal reflection
    // line across the letters.
    QLinearGradient gold(0, r.top(), 0, r.bottom());
    gold.setColorAt(0.0, QColor(255, 250, 215));
    gold.setColorAt(0.3, QColor(255, 222, 110));
    gold.setColorAt(0.52, QColor(214, 142, 14));
    gold.setColorAt(0.56, QColor(250, 196, 60));
    gold.setColorAt(0.85, QColor(255, 236, 150));
    gold.setColorAt(1.0, QColor(200, 130, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(text);
    // A thin bright bevel along the upper edges.
    p.setClipPath(text);
    p.setPen(QPen(QColor(255, 255, 240, 170), pixels * 0.018));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text.translated(-pixels * 0.012, -pixels * 0.016));
}

// Head-and-shoulder silhouettes in rows, the back rows lit from the stage, the front ones
// in shadow, each with a thin edge of light along the top.
void Audience(QImage& canvas, double top, double bottom, double x0, double x1, int rows,
              QColor rimLight, uint64_t seed) {
    synth::Rng rng(seed);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < rows; ++row) {
        // u runs from 0 at the back row to 1 at the front, and a single row counts as front.
        // Across the rows, head size grows from 4.5 to 12, shade darkens from 34 to 10 and rim
        // alpha falls from 0.5 to 0.2.
        const double u = rows == 1 ? 1.0 : static_cast<double>(row) / (rows - 1);
        const double y = top + (bottom - top) * u;
        const double head = 4.5 + 7.5 * u;
        const double gap = head * 2.05;
        const int shade = static_cast<int>(34 - 24 * u);
        // Each row starts at a random point within one gap, and each step is 90% to 112% of the
        // gap, so heads never line up in columns.
        for (double x = x0 + rng.Uniform() * gap; x < x1; x += gap * rng.Range(0.9, 1.12)) {
            const double hx = x + rng.Bipolar() * head * 0.15;
            const double hy = y + rng.Bipolar() * head * 0.25;
            const double k = rng.Range(0.9, 1.1);
            const QRectF headBox(hx - head * 0.62 * k, hy - head * 0.8 * k, head * 1.24 * k,
                                 head * 1.6 * k);
            const QRectF body(hx - head * 1.1, hy + head * 0.55, head * 2.2, head * 2.6);
            p.setBrush(WithAlpha(rimLight, 0.5 - 0.3 * u));
            // The rim-coloured shape is drawn 1.2 px higher first. The dark figure then covers all
            // of it except a thin lit line along the top.
            p.drawEllipse(headBox.translated(0, -1.2));
            p.drawRoundedRect(body.translated(0, -1.2), head * 0.8, head * 0.8);
            // The colour (shade/2, shade/3, shade) is a dark blue-violet: a shade of 34 gives (17,
            // 11, 34).
            p.setBrush(QColor(shade / 2, shade / 3, shade));
            p.drawEllipse(headBox);
            p.drawRoundedRect(body, head * 0.8, head * 0.8);
        }
    }
}

// --- The lifeline icons --------------------------------------------------------------------

// A dark oval badge with a metal rim, filling a lifeline's click rectangle.
void Badge(QPainter& p, const QRect& area) {
    // The rect is inset by half a pixel and the ellipse by one more, so the 2 px rim stays inside
    // the click area. For kComputerLifeline the rim's outer edge runs from 402.5 to 450.5.
    const QRectF r = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    // The fill's centre is raised by a quarter of the height, so the badge is lighter towards its
    // top.
    QRadialGradient fill(r.center() - QPointF(0, r.height() * 0.25), r.width() * 0.7);
    fill.setColorAt(0.0, QColor(44, 60, 150));
    fill.setColorAt(0.6, QColor(14, 20, 70));
    fill.setColorAt(1.0, QColor(6, 8, 30));
    QLinearGradient rim(r.topLeft(), r.bottomLeft());
    rim.setColorAt(0.0, QColor(250, 240, 200));
    rim.setColorAt(0.5, QColor(190, 150, 60));
    rim.setColorAt(1.0, QColor(250, 220, 140));
    p.setPen(QPen(QBrush(rim), 2.0));
    p.setBrush(fill);
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    // Glassy highlight on the upper half.
    QLinearGradient gloss(r.topLeft(), QPointF(r.left(), r.center().y()));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawEllipse(
        QRectF(r.left() + r.width() * 0.15, r.top() + 3, r.width() * 0.7, r.height() * 0.45));
}

void FiftyFiftyIcon(QPainter& p, const QRect& area) {
    Badge(p, area);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255));
    // The label is centred in the area moved down by 1 px.
    p.drawText(QRectF(area).adjusted(0, 1, 0, 0), Qt::AlignCenter, QStringLiteral("50:50"));
}

void TelephoneIcon(QPainter& p, const QRect& area) {
    Badge(p, area);
    // A classic handset: an arched grip with an ear cup and a mouth cup at its ends.
    p.save();
    // The handset is drawn in pixel offsets from a point 1 px below the badge's centre. The grip
    // arcs from x -10 to 10, and the cups sit at ±12.5 px, tilted ±18 degrees.
    p.translate(QRectF(area).center() + QPointF(0, 1));
    const QColor white(250, 252, 255);
    QPainterPath grip;
    grip.moveTo(-10, 3);
    grip.cubicTo(-7, -9, 7, -9, 10, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(white, 4.5, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(grip);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    for (int side : {-1, 1}) {
        p.save();
        p.translate(side * 12.5, 6.0);
        p.rotate(side * 18.0);
        p.drawRoundedRect(QRectF(-7.5, -4, 15, 8), 3.5, 3.5);
        p.restore();
    }
    p.restore();
}

void AudienceIcon(QPainter& p, const QRect& area) {
    Badge(p, area);
    const QRectF r(area);
    const double cx = r.center().x();
    p.save();
    QPainterPath inside;
    inside.addEllipse(r.adjusted(3, 3, -3, -3));
    // Clipping to the badge inset by 3 px keeps the chart and the figures from crossing the rim.
    p.setClipPath(inside);
    // A small vote chart above three people.
    const double heights[] = {5, 10, 7, 3};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        // Four bars 4.5 px wide, one every 6 px from 11.5 px left of centre, all stand on y =
        // top+17. The second bar, 10 px high, is the tallest and the only gold one.
        const double x = cx - 11.5 + i * 6;
        p.setBrush(i == 1 ? QColor(255, 215, 90) : QColor(160, 210, 255));
        p.drawRect(QRectF(x, r.top() + 17 - heights[i], 4.5, heights[i]));
    }
    p.setBrush(QColor(255, 255, 255));
    // The side figures are drawn first and the middle one last, 15% larger and 1.5 px higher, so
    // it overlaps them.
    for (int i : {-1, 1, 0}) {
        const double s = i == 0 ? 1.15 : 1.0;
        const double x = cx + i * 12.5;
        const double top = r.top() + 19.5 + (i == 0 ? 0 : 1.5);
        p.drawEllipse(QPointF(x, top + 3 * s), 3.1 * s, 3.1 * s);
        p.drawRoundedRect(QRectF(x - 6 * s, top + 7 * s, 12 * s, 12 * s), 5 * s, 5 * s);
    }
    p.restore();
}

}  // namespace

// ---------------------------------------------------------------------------------------------

QImage MakeHatter() {
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    // The title screen's horizon sits lower (345) than the question and prize screens' (300),
    // leaving room for the big logo.
    const double horizon = 345;
    Backdrop(img, horizon);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // A wide violet bloom behind the logo and the light wall around it.
        Glow(p, QPointF(320, 250), 330, QColor(110, 40, 200), 0.55);
        Glow(p, QPointF(320, 240), 200, QColor(60, 90, 230), 0.35);
    }
    {
        QImage bulbs = NewLayer();
        QPainter p(&bulbs);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        // Three arcs at radii 250, 275 and 300 span 8..172 degrees around (320, 300), drawn on a
        // separate layer that AddLight adds.
        LightArcs(p, QPointF(320, 300), 250, 300, 3, 8, 172, QColor(120, 150, 255), 0.5);
        p.end();
        AddLight(img, bulbs);
    }
    const QColor cool(120, 170, 255), warm(255, 150, 230), white(220, 220, 255);
    AddBeams(img, {
                      {{40, -20}, {300, 380}, 70, cool, 0.28},
                      {{125, -20}, {360, 390}, 60, white, 0.22},
                      {{600, -20}, {340, 380}, 70, cool, 0.28},
                      {{515, -20}, {280, 390}, 60, white, 0.22},
                      {{-20, 80}, {260, 330}, 50, warm, 0.2},
                      {{660, 80}, {380, 330}, 50, warm, 0.2},
                  });
    // The stage is drawn after the beams, so its opaque disc covers the beam light beneath it and
    // then adds its own rim lights.
    Stage(img, QPointF(320, 392), 250, 44, QColor(120, 200, 255), 1.0);
    FloorShine(img, horizon, {60, 125, 515, 580}, QColor(140, 160, 255), 0.25);
    {
        QImage lamps = NewLayer();
        QPainter p(&lamps);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        for (double x : {40.0, 125.0, 515.0, 600.0}) Lamp(p, QPointF(x, 2), 10, cool);
        // Ring of light round the logo, like an orbit.
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(QColor(140, 170, 255, 90 - 25 * i), 3.0 + i * 3));
            // Three nearly equal ellipses, from 262x86 to 264x88, use pens from 3 to 9 px with
            // alpha 90, 65 and 40. After the radius-1 blur they read as one soft ring.
            p.drawEllipse(QPointF(320, 242), 262 + i, 86 + i);
        }
        p.end();
        Blur(lamps, 1);
        AddLight(img, lamps);
    }
    // The logo is painted after the ring and the lamps, so the gold sits on top of their light.
    Logo(img, QPointF(320, 236), 104, 0.9);
    {
        QImage glints = NewLayer();
        QPainter p(&glints);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        Sparkle(p, QPointF(148, 196), 22, QColor(255, 220, 140), 15);
        Sparkle(p, QPointF(505, 272), 16, QColor(255, 220, 140), -10);
        Sparkle(p, QPointF(420, 189), 10, QColor(200, 220, 255), 0);
        Sparkle(p, QPointF(58, 242), 9, QColor(200, 220, 255), 0);
        Sparkle(p, QPointF(582, 242), 9, QColor(200, 220, 255), 0);
        p.end();
        AddLight(img, glints);
    }
    // Grain comes after every light. Converting to RGB32 drops alpha; GenerateAll later converts
    // again to RGB888 for the BMP.
    Grain(img, 11);
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage MakeJatek() {
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    const double horizon = 300;
    Backdrop(img, horizon);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        Glow(p, QPointF(170, 260), 260, QColor(110, 40, 200), 0.5);
        Glow(p, QPointF(170, 250), 140, QColor(70, 100, 240), 0.3);
        // The dark strip the lifeline badges sit on.
        QLinearGradient bar(0, 10, 0, 70);
        bar.setColorAt(0.0, QColor(30, 34, 90, 200));
        bar.setColorAt(1.0, QColor(8, 8, 30, 230));
        p.setPen(QPen(QColor(120, 130, 220, 160), 1.5));
        p.setBrush(bar);
        // The strip covers x 388..628 and y 12..68, enclosing all three lifeline rectangles (x
        // 402..615, y 20..61) with a margin.
        p.drawRoundedRect(QRectF(388, 12, 240, 56), 28, 28);
    }
    {
        QImage bulbs = NewLayer();
        QPainter p(&bulbs);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        LightArcs(p, QPointF(170, 262), 150, 190, 3, 10, 170, QColor(120, 150, 255), 0.5);
        p.end();
        AddLight(img, bulbs);
    }
    const QColor cool(120, 170, 255), warm(255, 150, 230), white(220, 220, 255);
    AddBeams(img, {
                      {{20, -20}, {150, 330}, 55, cool, 0.3},
                      {{110, -20}, {190, 330}, 45, white, 0.22},
                      {{320, -20}, {180, 330}, 55, cool, 0.3},
                      {{-20, 60}, {150, 300}, 40, warm, 0.18},
                      {{360, 60}, {200, 300}, 40, warm, 0.18},
                  });
    Stage(img, QPointF(170, 318), 160, 30, QColor(120, 200, 255), 1.1);
    FloorShine(img, horizon, {20, 110, 320}, QColor(140, 160, 255), 0.22);
    {
        QImage lamps = NewLayer();
        QPainter p(&lamps);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        for (double x : {20.0, 110.0, 320.0}) Lamp(p, QPointF(x, 2), 9, cool);
        Sparkle(p, QPointF(250, 150), 12, QColor(200, 220, 255), 10);
        Sparkle(p, QPointF(60, 190), 8, QColor(255, 220, 160), 0);
        p.end();
        AddLight(img, lamps);
    }
    // The logo here is small (44 px) and sits over the left-hand stage, away from the lifeline
    // strip.
    Logo(img, QPointF(170, 228), 44, 0.6);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The icons are drawn into the same rectangles the game uses for clicks, so what players
        // see matches where clicks land. The grain applied afterwards covers them too.
        FiftyFiftyIcon(p, kComputerLifeline);
        TelephoneIcon(p, kTelephoneLifeline);
        AudienceIcon(p, kAudienceLifeline);
    }
    Grain(img, 22);
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage MakeStudio() {
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    const double horizon = 300;
    Backdrop(img, horizon);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The bright heart of the set.
        Glow(p, QPointF(320, 250), 300, QColor(120, 50, 210), 0.6);
        Glow(p, QPointF(320, 240), 150, QColor(120, 150, 255), 0.5);
        // A big screen arch behind the stage.
        QLinearGradient screen(0, 120, 0, 290);
        screen.setColorAt(0.0, QColor(40, 60, 160));
        screen.setColorAt(1.0, QColor(90, 40, 170));
        p.setPen(QPen(QColor(160, 190, 255), 2));
        p.setBrush(screen);
        QPainterPath arch;
        arch.moveTo(200, 290);
        arch.lineTo(200, 190);
        arch.cubicTo(200, 110, 440, 110, 440, 190);
        arch.lineTo(440, 290);
        arch.closeSubpath();
        // The 0.75 opacity lets the purple glow behind show through the screen; it is reset so
        // later strokes are opaque.
        p.setOpacity(0.75);
        p.drawPath(arch);
        p.setOpacity(1.0);
        // The screen's LED rows.
        p.save();
        p.setClipPath(arch);
        p.setPen(QPen(QColor(10, 10, 40, 70), 1));
        // Dark lines every 4 px from y 120 to 288, clipped to the arch, read as LED rows.
        for (int y = 120; y < 290; y += 4) p.drawLine(QPointF(200, y), QPointF(440, y));
        p.restore();
        // The lighting truss along the top.
        p.setPen(QPen(QColor(90, 96, 140), 2));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(0, 34), QPointF(W, 34));
        p.drawLine(QPointF(0, 48), QPointF(W, 48));
        // Diagonals every 14 px join the upper rail at x to the lower rail at x+14, forming the
        // truss's zigzag.
        for (int x = 0; x < W; x += 14) p.drawLine(QPointF(x, 34), QPointF(x + 14, 48));
    }
    {
        QImage bulbs = NewLayer();
        QPainter p(&bulbs);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        LightArcs(p, QPointF(320, 290), 150, 170, 2, 0, 180, QColor(140, 170, 255), 0.5);
        LightArcs(p, QPointF(320, 300), 280, 300, 2, 20, 160, QColor(200, 120, 255), 0.4);
        p.end();
        AddLight(img, bulbs);
    }
    const QColor cool(120, 170, 255), warm(255, 150, 230), white(220, 220, 255);
    std::vector<BeamSpec> beams;
    const double lampXs[] = {40, 130, 220, 420, 510, 600};
    for (int i = 0; i < 6; ++i) {
        const double x = lampXs[i];
        // Each target mirrors its lamp across the centre at 35%: x 40 aims at 320 + (-280)(-0.35)
        // = 418, so the beams cross over the stage.
        const QPointF target(320 + (x - 320) * -0.35, 330);
        // Beams alternate by index: odd lamps white, even ones cool.
        beams.push_back({{x, 50}, target, 45, i % 2 ? white : cool, 0.22});
    }
    beams.push_back({{320, 40}, {320, 320}, 60, white, 0.25});
    beams.push_back({{-30, 150}, {300, 300}, 40, warm, 0.18});
    beams.push_back({{670, 150}, {340, 300}, 40, warm, 0.18});
    AddBeams(img, beams);
    // The logo goes on the screen arch before the stage, audience and lamps are drawn over the
    // lower set.
    Logo(img, QPointF(320, 178), 40, 0.7);
    Stage(img, QPointF(320, 318), 200, 34, QColor(120, 200, 255), 1.3);
    FloorShine(img, horizon, {130, 320, 510}, QColor(140, 160, 255), 0.2);
    // Banks of seats on both sides, rising away from the stage, and the front rows.
    Audience(img, 250, 350, 0, 150, 4, QColor(140, 120, 255), 31);
    Audience(img, 250, 350, 490, W, 4, QColor(140, 120, 255), 32);
    Audience(img, 380, 392, -10, W + 10, 1, QColor(160, 150, 255), 33);
    {
        QImage lamps = NewLayer();
        QPainter p(&lamps);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        for (int i = 0; i < 6; ++i) Lamp(p, QPointF(lampXs[i], 50), 8, cool);
        Lamp(p, QPointF(320, 40), 11, white);
        // The large sparkle at (320, 250) marks the stage's bright heart.
        Sparkle(p, QPointF(320, 250), 40, QColor(200, 220, 255), 0);
        Sparkle(p, QPointF(257, 164), 8, QColor(255, 220, 160), 20);
        Sparkle(p, QPointF(392, 190), 9, QColor(255, 230, 180), -15);
        p.end();
        AddLight(img, lamps);
    }
    Grain(img, 33);
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage MakeGameIcon(int size) {
    // Drawn large and scaled down once, so every size has the same proportions; the smallest
    // sizes drop the halo and the ring's fine dots, which would only blur.
    const int S = 256;
    QImage big(S, S, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        // The tile is inset 8 px from the 256 px canvas and has 44 px corners, leaving room for
        // the border stroke.
        tile.addRoundedRect(QRectF(8, 8, S - 16, S - 16), 44, 44);
        QRadialGradient stage(QPointF(S / 2.0, S * 0.42), S * 0.7);
        stage.setColorAt(0.0, QColor(92, 52, 170));
        stage.setColorAt(0.55, QColor(40, 24, 104));
        stage.setColorAt(1.0, QColor(12, 8, 44));
        p.fillPath(tile, stage);
        p.setClipPath(tile);
        // The studio's lit ring, seen from the front.
        p.setBrush(Qt::NoBrush);
        // The ring is stroked twice along the same ellipse: a wide translucent blue, then a thin
        // pale line over it.
        p.setPen(QPen(QColor(120, 150, 255, 200), 7));
        p.drawEllipse(QPointF(S / 2.0, S * 0.56), S * 0.42, S * 0.2);
        p.setPen(QPen(QColor(200, 215, 255, 230), 2.5));
        p.drawEllipse(QPointF(S / 2.0, S * 0.56), S * 0.42, S * 0.2);
        // Clipping is turned off so the gold border, centred on the tile's edge, is not cut to its
        // inner half.
        p.setClipping(false);
        p.setPen(QPen(QColor(255, 200, 90, 150), 4));
        p.drawPath(tile);
    }
    // Small icons get a bigger letter (230 against 200) and a halo opacity of 0. A 32 px icon
    // scales 230 by 32/256 to about 29 px.
    Logo(big, QPointF(S / 2.0, S * 0.5), size >= 48 ? 200 : 230, size >= 48 ? 0.8 : 0.0,
         QStringLiteral("V"));
    // The 256 px drawing is scaled once with smooth filtering, by 0.1875 for 48 px, and returned
    // as straight (non-premultiplied) ARGB32.
    return big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

const std::vector<Picture>& Pictures() {
    // The list is a function-local static, built on the first call. Each entry pairs an output
    // file name with the function that paints it.
    static const std::vector<Picture> pictures = {
        {"Hatter.bmp", MakeHatter},
        {"Jatek.bmp", MakeJatek},
        {"Studio.bmp", MakeStudio},
    };
    return pictures;
}

}  // namespace media

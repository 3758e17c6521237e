/*
 * Paints a vertical colour gradient onto a surface's picture, with an optional icon and an upward
 * caption, then asks the surface to show it. Each colour setter stores the value, resolves it to
 * red, green and blue through olecolor::Translate and repaints when a surface is set. Draw reads
 * those components together with the surface's size, font and dpi and the image list.
 * RoundHalfEven and MulDiv do the rounding for the gradient steps, the caption's pixel height and
 * its offset.
 */
#include "editor/logo/cLogo.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "editor/platform/ImageList.h"
#include "editor/platform/OleColor.h"
#include "editor/platform/PictureBox.h"
#include "platform/Cp1250.h"

// Halves go to the even neighbour, also below zero: -2.5 floors to -3 with a rest of 0.5, and -3
// is odd, so -2 comes back.
long RoundHalfEven(double value) {
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest > 0.5) return long(down) + 1;
    if (rest < 0.5) return long(down);
    return std::fmod(down, 2.0) == 0 ? long(down) : long(down) + 1;
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c < 0 ? -c : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Rounds the magnitude by adding half the divisor before dividing, then applies the sign:
    // MulDiv(8, 96, 72) is (768 + 36) / 72 = 11.
    const long long magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return int(negative ? -magnitude : magnitude);
}

cLogo::cLogo() {
    // The fields start at 0, so the start colour's write changes nothing while the
    // end colour's resolves the button face at once; no surface is set yet.
    StartColor(0);
    EndColor(olecolor::ButtonFace);
}

void cLogo::SetColour(std::uint32_t colour, std::uint32_t& value, Components& components) {
    if (colour == value) return;
    value = colour;
    const QColor rgb = olecolor::Translate(colour);
    components = {std::int16_t(rgb.red()), std::int16_t(rgb.green()), std::int16_t(rgb.blue())};
    if (surface_) Draw(true);
}

void cLogo::StartColor(std::uint32_t colour) {
    SetColour(colour, startColor_, start_);
}

void cLogo::EndColor(std::uint32_t colour) {
    SetColour(colour, endColor_, end_);
}

QFont cLogo::CaptionFont(const QFont& surfaceFont, int dpi, bool* ok) {
    const long points = RoundHalfEven(surfaceFont.pointSizeF());
    const int height = MulDiv(int(points), dpi, 72);
    *ok = height > 0;
    QFont font(surfaceFont.family());
    if (*ok) font.setPixelSize(height);
    font.setWeight(surfaceFont.bold() ? QFont::Bold : QFont::Normal);
    font.setItalic(surfaceFont.italic());
    font.setUnderline(surfaceFont.underline());
    font.setStrikeOut(surfaceFont.strikeOut());
    return font;
}

void cLogo::Draw(bool AlignCenter) {
    if (!surface_) return;
    QImage* picture = surface_->DeviceContext();
    if (!picture) return;
    const QSize outer = surface_->OuterSize();
    const int H = outer.height();
    const int W = outer.width();
    // The gradient's step divides by the height: a strip 0 pixels high ends here.
    if (H <= 0) return;

    QPainter dc(picture);
    // Band height is one pixel up to H = 509, then H / 255, so H = 600 gives bands of 2.
    const int b = H / 255 > 0 ? H / 255 : 1;
    Components current = start_;
    Components d;
    for (std::size_t c = 0; c < 3; ++c) d[c] = std::int16_t(end_[c] - start_[c]);
    for (int y = H; y >= 0; y -= b) {
        dc.fillRect(QRect(0, y - b, W, b), QColor(current[0], current[1], current[2]));
        // Each band's colour is the start plus the share (H - y) / H of the difference: with H =
        // 510 and a difference of 100, y = 255 gives start + 50.
        for (std::size_t c = 0; c < 3; ++c)
            current[c] = std::int16_t(start_[c] + RoundHalfEven(double(H - y) * d[c] / H));
    }

    int ty = H - 2;
    if (imageList_ && iconIndex_ > 0) {
        const QImage icon = imageList_->Image(iconIndex_);
        if (!icon.isNull()) dc.drawImage(QPoint((W - 16) / 2, H - 18), icon);
        // With an icon, the caption starts 20 pixels above the bottom edge instead of 2, clear of
        // the icon that spans H - 18 to H - 2.
        ty = H - 20;
    }

    bool fontMade = false;
    const QFont font = CaptionFont(surface_->Font(), surface_->LogicalDpiY(), &fontMade);
    // A font that cannot be made leaves the caption out and still shows the gradient.
    if (fontMade) {
        const int tx =
            AlignCenter
                ? int(RoundHalfEven((surface_->InnerWidth() - surface_->LineHeight()) / 2.0))
                : 0;
        // The text goes out in the system's single-byte code page, as the platform writes it.
        const QString text = cp1250::Decode(cp1250::Encode(caption_));
        dc.setFont(font);
        dc.setPen(surface_->ForeColor());
        dc.setBackgroundMode(Qt::TransparentMode);
        dc.translate(tx, ty);
        // After the -90 degree turn, x runs up the strip and y to the right, so a baseline at the
        // ascent keeps the letters to the right of tx.
        dc.rotate(-90);
        dc.drawText(0, QFontMetrics(font).ascent(), text);
    }
    // The painter lets go of the picture before the surface is asked to show it.
    dc.end();
    surface_->Refresh();
}

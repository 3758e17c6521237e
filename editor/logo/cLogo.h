#pragma once
// The logo strip's painter: a gradient from the bottom edge (the start colour)
// to the top edge (the end colour), an optional 16 x 16 icon near the bottom and
// a one-line caption written upwards. It draws onto its surface's picture and
// then asks the surface to show it.
#include <QFont>
#include <QString>
#include <array>
#include <cstdint>

class ImageList;
class PictureSurface;

class cLogo {
  public:
    cLogo();

    void hImageList(const ImageList* images) { imageList_ = images; }
    void IconIndex(std::int32_t index) { iconIndex_ = index; }
    void Caption(const QString& caption) { caption_ = caption; }
    QString Caption() const { return caption_; }
    void DrawingObject(PictureSurface* surface) { surface_ = surface; }
    std::uint32_t StartColor() const { return startColor_; }
    void StartColor(std::uint32_t colour);
    std::uint32_t EndColor() const { return endColor_; }
    void EndColor(std::uint32_t colour);
    void Draw(bool AlignCenter);

    // The caption's font for a surface font and the device's vertical dpi: its face,
    // height -MulDiv(points, dpi, 72) with the points rounded, bold or normal weight,
    // italic, underline and strike-out as the surface font has them. A font of no
    // height cannot be made: `ok` is then false.
    static QFont CaptionFont(const QFont& surfaceFont, int dpi, bool* ok);

    // The resolved red, green and blue of the two colours.
    using Components = std::array<std::int16_t, 3>;
    const Components& StartComponents() const { return start_; }
    const Components& EndComponents() const { return end_; }

  private:
    // Stores a new colour value and its components; repaints when a surface is set.
    void SetColour(std::uint32_t colour, std::uint32_t& value, Components& components);

    PictureSurface* surface_ = nullptr;
    QString caption_;
    std::uint32_t startColor_ = 0;
    Components start_{0, 0, 0};
    std::uint32_t endColor_ = 0;
    Components end_{0, 0, 0};
    const ImageList* imageList_ = nullptr;
    std::int32_t iconIndex_ = 0;
};

// Rounds to the nearest whole number, halves to the even neighbour (2.5 gives 2).
long RoundHalfEven(double value);
// a * b / c rounded to the nearest whole number, halves away from zero; -1 when c is 0.
int MulDiv(int a, int b, int c);

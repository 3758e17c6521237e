#pragma once
// Positions and sizes in twips (1/1440 inch) and their one conversion to pixels:
// 15 twips a pixel at 96 dpi, following the screen's logical dpi.
#include <QRect>

struct TwipRect {
    double left = 0, top = 0, width = 0, height = 0;
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
};

// A line from (x1, y1) to (x2, y2).
struct TwipLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class TwipsScale {
  public:
    explicit TwipsScale(double dpi = 96.0) : dpi_(dpi > 0 ? dpi : 96.0) {}
    // The scale of the screen `widget` is on (the primary screen without one).
    static TwipsScale For(const class QWidget* widget);

    double Dpi() const { return dpi_; }
    int Pixels(double twips) const;
    double Twips(int pixels) const { return pixels * 1440.0 / dpi_; }
    // Edges are converted one by one, so neighbouring rectangles stay neighbours.
    QRect Rect(const TwipRect& rect) const;

  private:
    double dpi_;
};

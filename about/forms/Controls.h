#pragma once
// The few controls the windows need beyond Qt's own: link labels with the hand cursor,
// the title's shadow, lines drawn on the window, and the design's fonts and artwork.
#include <QCursor>
#include <QLabel>
#include <QPixmap>

#include "about/forms/Twips.h"

// The design's font families mapped onto the fonts at hand: Tahoma onto a condensed
// DejaVu Sans, Arial onto Liberation Sans, Courier New onto Liberation Mono.
enum class DesignFamily { Tahoma, Arial, CourierNew };
QFont DesignFont(DesignFamily family, double points);

// The library's own pictures, kept in it as resources.
QPixmap FreeBandPicture();
QPixmap FullBandPicture();
QPixmap DefaultLogo();
// The 32 x 32 monochrome pointing hand, hot spot at its fingertip (5, 0).
QCursor HandCursor();

// A label that opens something: the hand cursor, reachable with Tab and opened with
// Enter or Space, and presented to screen readers as a link.
class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    explicit LinkLabel(QWidget* parent);
    void SetUnderline(bool underline);
    bool Underlined() const { return font().underline(); }

  signals:
    void Clicked();
    void MouseMoved();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool pressed_ = false;
};

// The grey copy of a title that lies beneath it; screen readers skip it.
class ShadowLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ShadowLabel(QWidget* parent);
};

// Lets screen readers see LinkLabel as a link and skip ShadowLabel; installed once.
void InstallAccessibility();

// A line of the design: colour, pen width in pixels, and whether the pen stays inside
// the line's bounds (below a level line) or is centred on it.
struct DesignLine {
    TwipLine line;
    QColor colour;
    int width = 1;
    bool inside = false;
};
void PaintLines(QWidget* window, const TwipsScale& scale, const std::vector<DesignLine>& lines);

// Places a control at its design rectangle.
void Place(QWidget* control, const TwipsScale& scale, const TwipRect& rect);

/*
 * Converts twips to pixels at a screen's logical dpi.
 */
#include "about/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

TwipsScale TwipsScale::For(const QWidget* widget) {
    const QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all, 96 dpi is used.
    return TwipsScale(screen ? screen->logicalDotsPerInch() : 96.0);
}

int TwipsScale::Pixels(double twips) const {
    // Worked: at 96 dpi 1020 twips gives 68 pixels; at 120 dpi 4440 twips gives 370.
    return static_cast<int>(std::lround(twips * dpi_ / 1440.0));
}

QRect TwipsScale::Rect(const TwipRect& rect) const {
    const int left = Pixels(rect.left), top = Pixels(rect.top);
    return QRect(left, top, Pixels(rect.Right()) - left, Pixels(rect.Bottom()) - top);
}

#pragma once
// The colours the game's design fixes, as red, green, blue numbers. Tests compare
// pixels with these and never with the game's own constants, so a wrong constant
// in the game shows up as a wrong pixel.
#include <QColor>
#include <ostream>

namespace design {

inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kGrey(128, 128, 128);
inline const QColor kPurple(128, 0, 128);
inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kFrame(128, 128, 255);  // outlines and separator lines
inline const QColor kAmber(255, 192, 0);    // the chosen answer, the current ladder row
inline const QColor kGreen(0, 255, 0);      // the correct answer while it blinks
inline const QColor kCross(255, 64, 64);    // the crosses over used lifelines

}  // namespace design

// Lets GoogleTest print a colour as its numbers in failure messages.
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}

#pragma once
// The About library's own pictures, drawn in code (no binary files in the sources).
#include <QImage>

namespace artwork {

enum class BandKind { Free, Full };

// The banner across the top of an about window: 798 x 136, twice its designed size.
QImage Band(BandKind kind);
// The built-in logo: 32 x 32, a gold question mark on a deep blue disc.
QImage Logo();
// The pointing hand: black outline on white (HandShape), and where it is opaque
// (HandMask, black); 32 x 32, fingertip at (5, 0).
QImage HandShape();
QImage HandMask();

}  // namespace artwork

#pragma once
// The editor's windows are laid out in twips (1/1440 inch): 15 twips a pixel at
// 96 dpi, following the screen's logical dpi. The one conversion every window uses.
#include <QtGlobal>

inline int TwipsToPixels(int twips, qreal logicalDpi = 96.0) {
    return qRound(twips * logicalDpi / 1440.0);
}

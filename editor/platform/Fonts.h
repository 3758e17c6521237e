#pragma once
// The fonts the editor's windows were designed with, or the closest installed ones.
#include <QFont>

// Tahoma where it is installed, else the condensed DejaVu Sans, whose letters come
// closest to Tahoma's widths, else DejaVu Sans.
inline QFont TahomaFont(qreal points, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

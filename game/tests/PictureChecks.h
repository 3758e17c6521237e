#pragma once
// Small helpers for tests that look at pictures.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdio>

// Pixels of exactly `colour` in an area of the picture.
inline int CountColour(const QImage& image, QRect area, const QColor& colour) {
    area = area.intersected(image.rect());
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += QColor(image.pixel(x, y)) == colour;
    return n;
}

// Saves the picture of a failing check where a person can look at it.
inline void SaveFailedPicture(const QImage& image, QString name) {
    const QString dir = QDir::temp().filePath(QStringLiteral("vagyonka-failed-screens"));
    QDir().mkpath(dir);
    const QString path = QStringLiteral("%1/%2.png").arg(dir, name.replace('/', '_'));
    image.save(path);
    std::printf("picture saved to %s\n", qPrintable(path));
}

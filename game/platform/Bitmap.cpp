/*
 * Loads a BMP file into a 32-bit RGB image and keeps one smoothly scaled copy for stretched
 * drawing; drawing onto the picture or loading again drops that copy, so the next ScaledTo
 * rescales.
 */
#include "game/platform/Bitmap.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "game/platform/Canvas.h"

bool Bitmap::LoadFromFile(const QString& fileName, QString* error) {
    // Both images are cleared first, so a failed load leaves the bitmap empty rather than holding
    // the old picture.
    image_ = QImage();
    scaled_ = QImage();
    QImageReader reader(fileName, "BMP");
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        if (error) {
            *error = QFileInfo::exists(fileName)
                         ? QStringLiteral("A kép nem olvasható: %1").arg(fileName)
                         : QStringLiteral("A fájl nem nyitható meg: %1").arg(fileName);
        }
        return false;
    }
    image_ = loaded.convertToFormat(QImage::Format_RGB32);
    return true;
}

void Bitmap::Draw(const std::function<void(Canvas&)>& paint) {
    if (image_.isNull()) return;
    {
        QPainter painter(&image_);
        Canvas canvas(painter, image_.size());
        paint(canvas);
    }
    scaled_ = QImage();
}

const QImage& Bitmap::ScaledTo(QSize size) const {
    if (image_.isNull()) return image_;
    if (size == image_.size()) return image_;
    // The kept copy is reused only while the asked size stays the same, so asking for 800x600
    // twice scales once.
    if (scaled_.size() != size)
        scaled_ = image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return scaled_;
}

#pragma once
// A picture loaded from a Windows bitmap file. Drawing it stretched over the
// window reuses the last scaled copy until the size or the picture changes.
#include <QImage>
#include <QString>
#include <functional>

class Canvas;

class Bitmap {
  public:
    // Loads the picture; on failure the bitmap is empty and `error` receives a text for the user.
    bool LoadFromFile(const QString& fileName, QString* error);
    bool IsEmpty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const QImage& Image() const { return image_; }

    // Draws onto the picture itself (its pixel coordinates).
    void Draw(const std::function<void(Canvas&)>& paint);

    // The picture smoothly scaled to `size`; a null image when the bitmap is empty.
    const QImage& ScaledTo(QSize size) const;

  private:
    QImage image_;
    mutable QImage scaled_;
};

#pragma once
// Our stand-in for the image list control: keyed images of one size, kept in
// the order they were added. Positions count from 1, as the control's do.
#include <QImage>
#include <QString>
#include <vector>

class ImageList {
  public:
    explicit ImageList(QSize size = QSize(16, 16)) : size_(size) {}

    QSize ImageSize() const { return size_; }
    // Adds an image under a key; a picture of another size is scaled to the list's size.
    void Add(const QString& key, const QImage& image);
    int Count() const { return int(images_.size()); }
    // The position (from 1) of the image with this key; 0 when there is none.
    int ItemIndex(const QString& key) const;
    // The key of the image at a position counted from 0; empty when out of range.
    QString Key(int index) const;
    // The image at a position counted from 0; a null image when out of range.
    QImage Image(int index) const;

  private:
    struct Entry {
        QString key;
        QImage image;
    };
    QSize size_;
    std::vector<Entry> images_;
};

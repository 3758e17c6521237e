/*
 * Stores keyed images scaled to one size, looked up by key or by position.
 */
#include "editor/platform/ImageList.h"

void ImageList::Add(const QString& key, const QImage& image) {
    QImage picture = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.size() != size_)
        picture = picture.scaled(size_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    images_.push_back({key, picture});
}

// ItemIndex counts from 1, while Key and Image count from 0: the first image is ItemIndex 1 but
// Image(0).
int ImageList::ItemIndex(const QString& key) const {
    for (std::size_t i = 0; i < images_.size(); ++i)
        if (images_[i].key == key) return int(i) + 1;
    return 0;
}

QString ImageList::Key(int index) const {
    if (index < 0 || index >= Count()) return {};
    return images_[std::size_t(index)].key;
}

QImage ImageList::Image(int index) const {
    if (index < 0 || index >= Count()) return {};
    return images_[std::size_t(index)].image;
}

// The runtime's picture and window interfaces, implemented over QImage and QWidget.
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/component/qt/ComQt.h"

namespace comqt {

namespace {

// True only when `a` is non-null and its 16 bytes equal `b`'s, so a null interface id matches
// nothing and QueryInterface answers COM_E_NOINTERFACE for it.
bool SameGuid(const ComGuid* a, const ComGuid& b) {
    return a && std::memcmp(a, &b, sizeof b) == 0;
}

// Reference counting shared by the two objects below; `Self` derives from the interface.
template <typename Self, typename Interface>
struct Counted {
    // Answers only for IID_ComUnknown and the object's own id, with the same pointer for both, and
    // adds a reference for the caller; `*object` is cleared first so a refused query never leaves
    // a stale pointer behind.
    static ComStatus QueryInterface(Interface* self, const ComGuid* iid, void** object,
                                    const ComGuid& own) {
        if (!object) return COM_E_POINTER;
        *object = nullptr;
        if (!SameGuid(iid, IID_ComUnknown) && !SameGuid(iid, own)) return COM_E_NOINTERFACE;
        AddRef(self);
        *object = self;
        return COM_S_OK;
    }
    // `refs` is atomic, so AddRef and Release coming from different threads do not lose counts.
    static uint32_t AddRef(Interface* self) { return ++static_cast<Self*>(self)->refs; }
    static uint32_t Release(Interface* self) {
        auto* object = static_cast<Self*>(self);
        // The Release that brings the count to zero deletes the object; it then returns 0, and the
        // pointer must not be used again.
        const uint32_t left = --object->refs;
        if (left == 0) delete object;
        return left;
    }
};

constexpr int kMaxPictureSide = 4096;

// Derives from ComPicture so the table functions can static_cast the interface pointer back to the
// full object; the count starts at 1, the reference MakeComPicture hands to its ComPtr through
// Adopt.
struct QtPicture : ComPicture {
    std::atomic<uint32_t> refs{1};
    // MakeComPicture stores ARGB32 here, so each scanline holds `width` 32-bit 0xAARRGGBB values,
    // which is the layout CopyPixels promises.
    QImage image;  // ARGB32, not premultiplied
};
using PictureCount = Counted<QtPicture, ComPicture>;

ComStatus PictureQuery(ComPicture* self, const ComGuid* iid, void** object) {
    return PictureCount::QueryInterface(self, iid, object, IID_ComPicture);
}
ComStatus PictureSize(ComPicture* self, int32_t* width, int32_t* height) {
    if (!width || !height) return COM_E_POINTER;
    const QImage& image = static_cast<QtPicture*>(self)->image;
    *width = image.width();
    *height = image.height();
    return COM_S_OK;
}
// Destination rows are packed at `width` values each while source rows are read through
// constScanLine: for a 3 x 2 image, row 1 goes to pixels + 3 as 12 bytes.
ComStatus PictureCopy(ComPicture* self, uint32_t* pixels, int32_t width, int32_t height) {
    if (!pixels) return COM_E_POINTER;
    const QImage& image = static_cast<QtPicture*>(self)->image;
    // The buffer must match the stored size exactly; a caller that sized it from GetSize passes
    // these same numbers.
    if (width != image.width() || height != image.height()) return COM_E_INVALIDARG;
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels + static_cast<size_t>(y) * width, image.constScanLine(y),
                    static_cast<size_t>(width) * sizeof(uint32_t));
    return COM_S_OK;
}
// Slot order must follow ComPictureVtbl: QueryInterface, AddRef, Release, GetSize, CopyPixels.
const ComPictureVtbl kPictureVtbl = {PictureQuery, PictureCount::AddRef, PictureCount::Release,
                                     PictureSize, PictureCopy};

struct QtWindow : ComWindow {
    std::atomic<uint32_t> refs{1};
    // The QPointer turns null when the widget is destroyed, which is how both getters below answer
    // 0 and null instead of dangling.
    QPointer<QWidget> widget;
};
using WindowCount = Counted<QtWindow, ComWindow>;

ComStatus WindowQuery(ComWindow* self, const ComGuid* iid, void** object) {
    return WindowCount::QueryInterface(self, iid, object, IID_ComWindow);
}
ComStatus WindowNativeId(ComWindow* self, uint64_t* id) {
    if (!id) return COM_E_POINTER;
    const QWidget* widget = static_cast<QtWindow*>(self)->widget.data();
    *id = widget ? static_cast<uint64_t>(widget->internalWinId()) : 0;
    return COM_S_OK;
}
ComStatus WindowWidget(ComWindow* self, void** widget) {
    if (!widget) return COM_E_POINTER;
    *widget = static_cast<QtWindow*>(self)->widget.data();
    return COM_S_OK;
}
const ComWindowVtbl kWindowVtbl = {WindowQuery, WindowCount::AddRef, WindowCount::Release,
                                   WindowNativeId, WindowWidget};

}  // namespace

ComPtr<ComPicture> MakeComPicture(const QImage& image) {
    // A null image gives an empty ComPtr, which the callee reads as its default picture.
    if (image.isNull()) return {};
    auto* picture = new QtPicture;
    picture->vtbl = &kPictureVtbl;
    picture->image = image.convertToFormat(QImage::Format_ARGB32);
    return ComPtr<ComPicture>::Adopt(picture);
}

ComPtr<ComPicture> MakeComPicture(const QIcon& icon) {
    if (icon.isNull()) return {};
    const QList<QSize> sizes = icon.availableSizes();
    // availableSizes is empty for a scalable icon, so 256 x 256 is asked for instead.
    QSize largest(256, 256);  // a scalable icon has no sizes of its own
    if (!sizes.isEmpty())
        largest = *std::max_element(sizes.begin(), sizes.end(), [](QSize a, QSize b) {
            return a.width() * a.height() < b.width() * b.height();
        });
    return MakeComPicture(icon.pixmap(largest).toImage());
}

QImage ImageFromComPicture(ComPicture* picture) {
    if (!picture) return {};
    int32_t width = 0, height = 0;
    if (COM_FAILED(picture->vtbl->GetSize(picture, &width, &height))) return {};
    // Rejects zero, negative and oversized sides before allocating; the largest accepted image,
    // 4096 x 4096 at 4 bytes per pixel, takes 64 MiB.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) return {};
    QImage image(width, height, QImage::Format_ARGB32);
    // A failed allocation shows as a null QImage.
    if (image.isNull()) return {};
    // QImage rows of 32-bit pixels carry no padding, so the picture fills them directly.
    if (image.bytesPerLine() != width * 4) return {};
    // The picture writes straight into the image's buffer; if it fails, the partly filled image is
    // dropped.
    if (COM_FAILED(picture->vtbl->CopyPixels(picture, reinterpret_cast<uint32_t*>(image.bits()),
                                             width, height)))
        return {};
    return image;
}

ComPtr<ComWindow> MakeComWindow(QWidget* widget) {
    if (!widget) return {};
    auto* window = new QtWindow;
    window->vtbl = &kWindowVtbl;
    window->widget = widget;
    // Adopt takes the object's initial reference, so the returned ComPtr holds the only one.
    return ComPtr<ComWindow>::Adopt(window);
}

QWidget* WidgetOf(ComWindow* window) {
    if (!window) return nullptr;
    void* widget = nullptr;
    // Null when the reference is null, GetWidget fails, or the widget has been destroyed.
    if (COM_FAILED(window->vtbl->GetWidget(window, &widget))) return nullptr;
    return static_cast<QWidget*>(widget);
}

}  // namespace comqt

// The Qt helpers: counted pointers, pictures both ways, window references, messages.
#include <gtest/gtest.h>

#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "platform/QtPrinters.h"
#include "platform/component/qt/ComQt.h"

namespace {

uint32_t CountOf(ComPicture* picture) {
    picture->vtbl->AddRef(picture);
    return picture->vtbl->Release(picture);
}

// Catches a smart pointer that leaks or double-releases through copies and moves.
TEST(ComPtr, CopiesCountAndMovesDoNot) {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    comqt::ComPtr<ComPicture> first = comqt::MakeComPicture(image);
    ASSERT_TRUE(first);
    EXPECT_EQ(CountOf(first.get()), 1u);
    {
        comqt::ComPtr<ComPicture> copy = first;
        EXPECT_EQ(CountOf(first.get()), 2u);
        comqt::ComPtr<ComPicture> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(CountOf(first.get()), 2u);
    }
    EXPECT_EQ(CountOf(first.get()), 1u);
    ComPicture* raw = first.Detach();
    EXPECT_EQ(raw->vtbl->Release(raw), 0u);
}

// Catches colour channels swapped, premultiplied pixels or rows out of order on the way
// through a picture.
TEST(ComPicture, ImageSurvivesTheRoundTrip) {
    QImage image(3, 2, QImage::Format_ARGB32);
    const QRgb pixels[] = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 128),    qRgba(0, 0, 255, 0),
                           qRgba(10, 20, 30, 40), qRgba(200, 100, 50, 255), qRgba(1, 2, 3, 4)};
    for (int i = 0; i < 6; ++i) image.setPixel(i % 3, i / 3, pixels[i]);
    auto picture = comqt::MakeComPicture(image);
    int32_t width = 0, height = 0;
    ASSERT_EQ(picture->vtbl->GetSize(picture.get(), &width, &height), COM_S_OK);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    const QImage back = comqt::ImageFromComPicture(picture.get());
    ASSERT_EQ(back.size(), QSize(3, 2));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(back.pixel(i % 3, i / 3), pixels[i]) << i;
    uint32_t buffer[6];
    EXPECT_EQ(picture->vtbl->CopyPixels(picture.get(), buffer, 2, 3), COM_E_INVALIDARG);
}

// Catches an icon reduced to a small size instead of its largest image, or a null icon
// that becomes an empty picture instead of none.
TEST(ComPicture, FromIconTakesTheLargestImage) {
    QIcon icon;
    QPixmap small(16, 16), large(48, 48);
    small.fill(Qt::blue);
    large.fill(Qt::yellow);
    icon.addPixmap(small);
    icon.addPixmap(large);
    const QImage image = comqt::ImageFromComPicture(comqt::MakeComPicture(icon).get());
    EXPECT_EQ(image.size(), QSize(48, 48));
    EXPECT_EQ(image.pixel(24, 24), QColor(Qt::yellow).rgba());
    EXPECT_FALSE(comqt::MakeComPicture(QIcon()));
}

// A picture from elsewhere that claims a size; CopyPixels must never be reached.
struct LyingPicture : ComPicture {
    int32_t width, height;
    bool copied = false;
};
ComStatus LyingQuery(ComPicture*, const ComGuid*, void**) {
    return COM_E_NOINTERFACE;
}
uint32_t LyingCount(ComPicture*) {
    return 1;
}
ComStatus LyingSize(ComPicture* self, int32_t* width, int32_t* height) {
    *width = static_cast<LyingPicture*>(self)->width;
    *height = static_cast<LyingPicture*>(self)->height;
    return COM_S_OK;
}
ComStatus LyingCopy(ComPicture* self, uint32_t*, int32_t, int32_t) {
    static_cast<LyingPicture*>(self)->copied = true;
    return COM_S_OK;
}
const ComPictureVtbl kLyingVtbl = {LyingQuery, LyingCount, LyingCount, LyingSize, LyingCopy};

class PictureSize : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {};

// Catches an allocation sized by a foreign picture's numbers.
TEST_P(PictureSize, OutOfRangeSizesGiveNoImage) {
    LyingPicture picture;
    picture.vtbl = &kLyingVtbl;
    picture.width = GetParam().first;
    picture.height = GetParam().second;
    EXPECT_TRUE(comqt::ImageFromComPicture(&picture).isNull());
    EXPECT_FALSE(picture.copied);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureSize,
                         ::testing::Values(std::make_pair(0, 10), std::make_pair(10, -1),
                                           std::make_pair(4097, 1),
                                           std::make_pair(100000, 100000)));

// Catches a window reference that dangles after its widget is destroyed.
TEST(ComWindow, AnswersNullOnceTheWidgetIsGone) {
    auto widget = std::make_unique<QWidget>();
    comqt::ComPtr<ComWindow> window = comqt::MakeComWindow(widget.get());
    EXPECT_EQ(comqt::WidgetOf(window.get()), widget.get());
    widget.reset();
    EXPECT_EQ(comqt::WidgetOf(window.get()), nullptr);
    uint64_t id = 123;
    EXPECT_EQ(window->vtbl->GetNativeId(window.get(), &id), COM_S_OK);
    EXPECT_EQ(id, 0u);
    void* iface = nullptr;
    EXPECT_EQ(window->vtbl->QueryInterface(window.get(), &IID_ComPicture, &iface),
              COM_E_NOINTERFACE);
    EXPECT_EQ(iface, nullptr);
}

// Catches a message that drops the description the failing call left, or that is
// empty when there is none.
TEST(ErrorMessage, UsesTheRecordOrTheStatus) {
    const QString text = QStringLiteral("A könyvtár hiányzik.");
    ComSetErrorInfo(nullptr, 0, reinterpret_cast<const ComChar*>(text.utf16()),
                    static_cast<uint32_t>(text.size()));
    EXPECT_EQ(comqt::TakeErrorMessage(COM_E_MODNOTFOUND),
              QStringLiteral("A könyvtár hiányzik. (hibakód: 0x8007007e)"));
    EXPECT_EQ(comqt::TakeErrorMessage(COM_E_CLASSNOTREG),
              QStringLiteral("Az osztály nincs bejegyezve. (hibakód: 0x80040154)"));
}

}  // namespace

// The library's own pictures, as built into it.
#include <gtest/gtest.h>

#include <QBitmap>
#include <QImage>

#include "about/forms/Controls.h"

namespace {

// Catches a cursor whose hot spot is not the fingertip, or a shape and mask that do not
// agree (a grey or inverted hand).
TEST(Artwork, HandCursorPointsWithItsFingertip) {
    const QCursor hand = HandCursor();
    EXPECT_EQ(hand.hotSpot(), QPoint(5, 0));
    const QImage shape = hand.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mask = hand.mask().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shape.size(), QSize(32, 32));
    ASSERT_EQ(mask.size(), QSize(32, 32));
    // A bitmap's set bits are its colour1 (black): the tip is an opaque black pixel.
    EXPECT_EQ(qGray(shape.pixel(5, 0)), 0);
    EXPECT_EQ(qGray(mask.pixel(5, 0)), 0);
    EXPECT_NE(qGray(mask.pixel(0, 0)), 0);  // transparent corner
    EXPECT_NE(qGray(mask.pixel(31, 31)), 0);
    // Inside the finger: opaque and white.
    EXPECT_EQ(qGray(mask.pixel(5, 3)), 0);
    EXPECT_NE(qGray(shape.pixel(5, 3)), 0);
}

// Catches missing or misnamed resources.
TEST(Artwork, PicturesAreInTheLibrary) {
    EXPECT_EQ(FreeBandPicture().size(), QSize(798, 136));
    EXPECT_EQ(FullBandPicture().size(), QSize(798, 136));
    EXPECT_NE(FreeBandPicture().toImage(), FullBandPicture().toImage());
    const QImage logo = DefaultLogo().toImage();
    ASSERT_EQ(logo.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(logo.pixel(16, 16)), 255);
}

}  // namespace

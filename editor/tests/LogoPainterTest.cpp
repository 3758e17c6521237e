// The logo strip's painter: the gradient's bands and colours at the rows the
// design names, the icon and the caption's place, the colour rules and the
// silent failures. A failing picture is saved for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QPalette>

#include "editor/logo/cLogo.h"
#include "editor/platform/ImageList.h"
#include "editor/platform/OleColor.h"
#include "editor/tests/EditorTestHost.h"
#include "platform/QtPrinters.h"

namespace {

const std::uint32_t kBlue200 = olecolor::Rgb(0, 0, 200);

QColor At(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y));
}

void SaveOnFailure(const QImage& image, const char* name) {
    if (!::testing::Test::HasFailure()) return;
    const QString folder = QDir::temp().filePath(QStringLiteral("quizwright-failed-pictures"));
    QDir().mkpath(folder);
    image.save(folder + '/' + QLatin1String(name) + ".png");
}

// A painter on a strip of the given height, with no caption (so rows show only the gradient).
struct Strip {
    explicit Strip(int height, int width = 23) : surface(QSize(width, height)) {
        logo.DrawingObject(&surface);
        logo.StartColor(0);
        logo.EndColor(kBlue200);
    }
    ImageSurface surface;
    cLogo logo;
};

// The bands that each row should show: the blue of row y, from the design's formula.
struct RowCase {
    int height;
    int row;
    int blue;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << "row " << c.row << " of " << c.height;
}

class GradientRows : public ::testing::TestWithParam<RowCase> {};

// Catches an off-by-one in the band loop or rounding that is not half-to-even.
TEST_P(GradientRows, RowHasTheBandsColour) {
    const RowCase c = GetParam();
    Strip strip(c.height);
    const QColor pixel = At(strip.surface.image, 5, c.row);
    EXPECT_EQ(pixel.red(), 0);
    EXPECT_EQ(pixel.green(), 0);
    EXPECT_EQ(pixel.blue(), c.blue) << "row " << c.row << " of a " << c.height << "-px strip";
    SaveOnFailure(strip.surface.image, "gradient-row");
}

INSTANTIATE_TEST_SUITE_P(
    Logo, GradientRows,
    ::testing::Values(
        // 338 px: one band per row; the bottom two rows keep the start colour.
        RowCase{338, 337, 0}, RowCase{338, 336, 0}, RowCase{338, 335, 1}, RowCase{338, 0, 199},
        // 336 * 200 / 338 = 198.8 rounds up, 2 * 200 / 338 = 1.18 rounds down.
        RowCase{338, 334, 1},
        // 600 px: bands of 2 rows; the bottom four rows (two bands) have the start colour.
        RowCase{600, 599, 0}, RowCase{600, 598, 0}, RowCase{600, 597, 0}, RowCase{600, 596, 0},
        RowCase{600, 595, 1}, RowCase{600, 594, 1},
        // The top band of 600 px: 598 * 200 / 600 = 199.33.
        RowCase{600, 0, 199}, RowCase{600, 1, 199}));

// Catches bands painted row by row instead of b rows at a time, or the wrong count of bands.
TEST(Logo, TallStripPaintsBandsOfEqualRows) {
    Strip strip(600);
    for (int y = 0; y < 600; y += 2)
        EXPECT_EQ(At(strip.surface.image, 3, y), At(strip.surface.image, 3, y + 1))
            << "band at " << y;
    SaveOnFailure(strip.surface.image, "tall-strip");
}

// Catches a half rounded away from zero: 0.5 must give 0 and 1.5 must give 2.
TEST(Logo, RoundingIsHalfToEven) {
    const struct {
        double value;
        long rounded;
    } cases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},  {198.8, 199},
                 {9.75, 10}, {8.25, 8}, {-0.5, 0}, {-1.5, -2}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

// Catches the caption font's height or weight not following the surface's font.
TEST(Logo, CaptionFontHeightFromThePointsAndTheDpi) {
    const struct {
        double points;
        bool bold;
        int dpi;
        int pixels;
    } cases[] = {
        {9.75, false, 96, 13}, {8.25, true, 96, 11}, {9.75, false, 120, 17}, {12, false, 96, 16}};
    for (const auto& c : cases) {
        QFont surface(QStringLiteral("Arial"));
        surface.setPointSizeF(c.points);
        surface.setBold(c.bold);
        surface.setItalic(true);
        bool ok = false;
        const QFont font = cLogo::CaptionFont(surface, c.dpi, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(font.pixelSize(), c.pixels) << c.points << " pt at " << c.dpi << " dpi";
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_TRUE(font.italic());
        EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    }
}

// The columns and rows the caption's white pixels occupy.
QRect CaptionBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).lightness() > 150) box |= QRect(x, y, 1, 1);
    return box;
}

struct CaptionCase {
    const char* name;
    bool withIcon;
    bool alignCenter;
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.name;
}

class CaptionPlace : public ::testing::TestWithParam<CaptionCase> {};

// Catches the caption starting at the wrong row (2 px above the bottom, or above the
// icon), running downwards, or not centred across the strip.
TEST_P(CaptionPlace, StartsAboveTheBottomOrTheIcon) {
    const CaptionCase c = GetParam();
    ImageSurface surface(QSize(23, 338));
    ImageList images;
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage green(16, 16, QImage::Format_ARGB32);
    green.fill(Qt::green);
    images.Add(QStringLiteral("first"), red);
    images.Add(QStringLiteral("second"), green);
    cLogo logo;
    logo.Caption(QStringLiteral("Kérdésszerkesztő"));
    logo.StartColor(0);
    logo.EndColor(kBlue200);
    logo.DrawingObject(&surface);
    if (c.withIcon) {
        logo.hImageList(&images);
        logo.IconIndex(1);
    }
    logo.Draw(c.alignCenter);
    const QImage& image = surface.image;
    const int H = 338;
    if (c.withIcon) {
        // The second image, its top row at H - 18, centred: x = (23 - 16) / 2 = 3.
        EXPECT_EQ(At(image, 3, H - 18), QColor(Qt::green));
        EXPECT_EQ(At(image, 18, H - 3), QColor(Qt::green));
        EXPECT_NE(At(image, 3, H - 19), QColor(Qt::green));
        EXPECT_NE(At(image, 2, H - 10), QColor(Qt::green));
    }
    // Ignore the icon's pixels: look above it.
    QImage above = image.copy(0, 0, 23, c.withIcon ? H - 18 : H);
    const QRect box = CaptionBox(above);
    ASSERT_FALSE(box.isNull()) << "no caption painted";
    const int ty = c.withIcon ? H - 20 : H - 2;
    EXPECT_LE(box.bottom(), ty) << "the caption runs upwards from row ty";
    EXPECT_GE(box.bottom(), ty - 3) << "the caption starts at row ty";
    EXPECT_GT(box.height(), 60) << "the caption is written upwards, not across";
    const int lineHeight = surface.LineHeight();
    const int tx = c.alignCenter ? int(RoundHalfEven((23 - lineHeight) / 2.0)) : 0;
    EXPECT_GE(box.left(), tx);
    EXPECT_LE(box.right(), tx + lineHeight);
    SaveOnFailure(image, c.name);
}

INSTANTIATE_TEST_SUITE_P(Logo, CaptionPlace,
                         ::testing::Values(CaptionCase{"caption_plain", false, true},
                                           CaptionCase{"caption_left", false, false},
                                           CaptionCase{"caption_icon", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches a caption that is not moved to the left edge (tx = 0) without AlignCenter.
TEST(Logo, WithoutAlignCenterTheCaptionMovesByTx) {
    ImageSurface centred(QSize(23, 338));
    ImageSurface left(QSize(23, 338));
    for (auto [surface, align] : {std::pair{&centred, true}, std::pair{&left, false}}) {
        cLogo logo;
        logo.Caption(QStringLiteral("Kérdésszerkesztő"));
        logo.EndColor(kBlue200);
        logo.DrawingObject(surface);
        logo.Draw(align);
    }
    const int tx = int(RoundHalfEven((23 - centred.LineHeight()) / 2.0));
    ASSERT_GT(tx, 0);
    const QRect a = CaptionBox(centred.image);
    const QRect b = CaptionBox(left.image);
    EXPECT_EQ(a.left() - b.left(), tx);
    EXPECT_EQ(a.top(), b.top());
    EXPECT_LE(b.left(), 4) << "letter tops near the left edge";
}

// Catches an icon drawn for IconIndex 0, which means none.
TEST(Logo, IconIndexZeroDrawsNoIcon) {
    ImageSurface surface(QSize(23, 338));
    ImageList images;
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    images.Add(QStringLiteral("only"), red);
    cLogo logo;
    logo.DrawingObject(&surface);
    logo.hImageList(&images);
    logo.IconIndex(0);
    logo.Draw(true);
    for (int y = 0; y < 338; ++y)
        for (int x = 0; x < 23; ++x) ASSERT_NE(At(surface.image, x, y), QColor(Qt::red));
}

// Catches a repaint on an equal write, a missing repaint on a changed one, and a write
// that paints before a surface is set.
TEST(Logo, ColourWritesRepaintOnlyWhenTheyChangeSomething) {
    ImageSurface surface(QSize(23, 338));
    cLogo logo;
    logo.StartColor(0);
    logo.EndColor(kBlue200);
    EXPECT_EQ(surface.refreshes, 0) << "no surface yet";
    logo.DrawingObject(&surface);
    EXPECT_EQ(surface.refreshes, 0) << "setting the surface does not paint";
    logo.EndColor(kBlue200);
    logo.StartColor(0);
    EXPECT_EQ(surface.refreshes, 0) << "equal writes do nothing";
    logo.EndColor(olecolor::Rgb(0, 200, 0));
    EXPECT_EQ(surface.refreshes, 1);
    EXPECT_EQ(At(surface.image, 5, 0).green(), 199);
    logo.StartColor(olecolor::Rgb(200, 0, 0));
    EXPECT_EQ(surface.refreshes, 2);
    EXPECT_EQ(At(surface.image, 5, 337), QColor(200, 0, 0));
    EXPECT_EQ(logo.StartColor(), olecolor::Rgb(200, 0, 0));
}

// Catches a system colour stored resolved, or resolved to something else than the
// palette's colour for that purpose.
TEST(Logo, SystemColoursResolveToThePalette) {
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Button, QColor(12, 34, 56));
    palette.setColor(QPalette::Highlight, QColor(78, 90, 12));
    QGuiApplication::setPalette(palette);
    cLogo logo;
    EXPECT_EQ(logo.EndColor(), olecolor::ButtonFace) << "the value is kept unresolved";
    EXPECT_EQ(logo.EndComponents(), (cLogo::Components{12, 34, 56}));
    EXPECT_EQ(logo.StartColor(), 0u);
    EXPECT_EQ(logo.StartComponents(), (cLogo::Components{0, 0, 0}));
    logo.StartColor(olecolor::SystemBit | 13u);
    EXPECT_EQ(logo.StartComponents(), (cLogo::Components{78, 90, 12}));
    logo.StartColor(olecolor::SystemBit | 200u);
    EXPECT_EQ(logo.StartComponents(), (cLogo::Components{0, 0, 0})) << "unknown entry";
    QGuiApplication::setPalette(saved);
}

// Catches a crash or a paint without a surface, and a refresh of a strip 0 pixels high.
TEST(Logo, FailuresAreSilent) {
    cLogo logo;
    logo.EndColor(kBlue200);
    logo.Draw(true);  // no surface: nothing at all

    ImageSurface flat(QSize(23, 0));
    logo.DrawingObject(&flat);
    logo.Draw(true);
    EXPECT_EQ(flat.refreshes, 0);

    ImageSurface later(QSize(23, 338));
    const QImage before = later.image;
    cLogo unset;
    unset.Draw(true);
    unset.DrawingObject(&later);
    EXPECT_EQ(later.image, before) << "Draw before DrawingObject painted later";
}

}  // namespace

// A screen that has changed since its frame was kept must be painted anew: each
// change, painted over a kept frame, gives the very pixels of a game that paints
// the changed screen for the first time.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>

#include "game/platform/Bitmap.h"
#include "game/platform/Canvas.h"
#include "game/platform/FrameCache.h"
#include "game/tests/GameFixture.h"
#include "game/tests/PictureChecks.h"

namespace {

// Stands where a paint fails to cover the image.
const QColor kUnpainted(255, 0, 255);

QImage PaintOf(TForm1& form, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kUnpainted);
    {
        QPainter painter(&image);
        Canvas canvas(painter, size);
        form.FormPaint(canvas);
    }
    return image;
}

// The question screen of level 7, its four answers shown, nothing chosen.
void ShowQuestion(TForm1& form) {
    form.ScreenMode = 1;
    form.Level = 7;
    form.ShownLine1 = QStringLiteral("Melyik folyó ered a Fekete-erdőben?");
    form.ShownLine2 = QStringLiteral("Csak egy válasz helyes.");
    form.ShownAnswers = {QString(), "Rajna", "Duna", "Elba", "Tisza"};
    form.Revealed = 4;
}

struct FrameChange {
    const char* name;
    std::function<void(TForm1&)> change;
    QSize size{800, 600};
    QSize sizeAfter{800, 600};
};

std::ostream& operator<<(std::ostream& os, const FrameChange& c) {
    return os << c.name;
}

class KeptFrame : public ::testing::TestWithParam<FrameChange> {};

TEST_P(KeptFrame, AChangeIsPaintedOverIt) {
    const FrameChange& c = GetParam();
    GameFixture kept(c.size);
    kept.Start(QuestionFileBuilder(15).Prizes(StandardPrizes()).Questions(1).Bytes());
    ShowQuestion(*kept.form);
    // The third paint of the same screen is the kept frame.
    QImage before;
    for (int i = 0; i < 3; ++i) before = PaintOf(*kept.form, c.size);

    GameFixture fresh(c.sizeAfter);
    fresh.Start(QuestionFileBuilder(15).Prizes(StandardPrizes()).Questions(1).Bytes());
    ShowQuestion(*fresh.form);
    c.change(*fresh.form);
    const QImage want = PaintOf(*fresh.form, c.sizeAfter);
    ASSERT_NE(want, before) << "the change shows nothing";

    c.change(*kept.form);
    // Painted anew, then kept, then copied from the kept frame.
    for (int i = 0; i < 3; ++i) {
        const QImage got = PaintOf(*kept.form, c.sizeAfter);
        if (got != want) {
            SaveFailedPicture(got, QStringLiteral("KeptFrame-%1-%2").arg(c.name).arg(i));
            SaveFailedPicture(want, QStringLiteral("KeptFrame-%1-want").arg(c.name));
            FAIL() << "paint " << i << " after the change differs from a first paint";
        }
    }
}

const auto kDrawOnPicture = [](TForm1& f) {
    f.GameBitmap.Draw([](Canvas& canvas) {
        canvas.SetPen(TForm1::CrossColour, 3);
        canvas.Line(100, 100, 300, 200);
    });
};

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptFrame,
    ::testing::Values(FrameChange{"QuestionLine",
                                  [](TForm1& f) { f.ShownLine1 = "Melyik folyó ered Svájcban?"; }},
                      FrameChange{"AnswerText", [](TForm1& f) { f.ShownAnswers[3] = "Majna"; }},
                      FrameChange{"FewerAnswersShown", [](TForm1& f) { f.Revealed = 2; }},
                      FrameChange{"Selection", [](TForm1& f) { f.Chosen = 3; }},
                      FrameChange{"HalvedAnswers",
                                  [](TForm1& f) {
                                      f.Halved = true;
                                      f.Removed1 = 1;
                                      f.Removed2 = 4;
                                  }},
                      FrameChange{"PhoneSuggestion",
                                  [](TForm1& f) {
                                      f.PhoneShown = true;
                                      f.PhoneAnswer = 4;
                                  }},
                      FrameChange{"PrizeLevel", [](TForm1& f) { f.Level = 8; }},
                      FrameChange{"AudienceChart",
                                  [](TForm1& f) {
                                      f.ChartShown = true;
                                      f.Votes = {0, 14, 51, 23, 12};
                                  }},
                      FrameChange{"ScreenMode", [](TForm1& f) { f.ScreenMode = 3; }},
                      FrameChange{"PictureDrawnOn", kDrawOnPicture},
                      // At the picture's own size the unscaled picture itself is drawn.
                      FrameChange{
                          "PictureDrawnOnAtItsSize", kDrawOnPicture, {640, 480}, {640, 480}},
                      FrameChange{"WindowSize", [](TForm1&) {}, {800, 600}, {1024, 600}}),
    [](const ::testing::TestParamInfo<FrameChange>& info) { return info.param.name; });

// A drawing that leaves pixels of the image as they were is never copied from a
// kept frame: the old pixels differ from paint to paint.
TEST(FrameCache, PaintsADrawingThatLeavesOldPixelsEachTime) {
    const QSize size(64, 32);
    FrameCache cache;
    const auto draw = [](Canvas& canvas) {
        canvas.SetPen(QColor(255, 255, 255), 2);
        canvas.Line(0, 16, 63, 16);
        canvas.SetFontSize(14);
    };
    for (const QColor old : {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(old);
        QPainter painter(&image);
        Canvas canvas(painter, size);
        cache.Paint(canvas, draw);
        EXPECT_EQ(QColor(image.pixel(10, 4)), old);
        EXPECT_EQ(QColor(image.pixel(10, 16)), QColor(255, 255, 255));
        EXPECT_EQ(canvas.FontSize(), 14);
    }
}

// Copied from the kept frame, the canvas is left with the colours and font size
// the drawing set, as if it had drawn: a text drawn after it looks the same.
TEST(FrameCache, LeavesTheCanvasAsDrawingWould) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage plain(16, 16, QImage::Format_RGB32);
    plain.fill(QColor(0, 64, 96));
    const QString path = dir.filePath(QStringLiteral("plain.bmp"));
    ASSERT_TRUE(plain.save(path, "BMP"));
    Bitmap picture;
    ASSERT_TRUE(picture.LoadFromFile(path, nullptr));

    const QSize size(200, 60);
    FrameCache cache;
    const auto draw = [&](Canvas& canvas) {
        canvas.StretchDraw(QRect(QPoint(), size), picture);
        canvas.SetFontSize(14);
        canvas.SetBrush(QColor(255, 0, 0));
        canvas.SetFontColour(QColor(255, 255, 0));
    };
    QImage first;
    for (int i = 0; i < 3; ++i) {
        QImage image(size, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            Canvas canvas(painter, size);
            cache.Paint(canvas, draw);
            EXPECT_EQ(canvas.FontSize(), 14) << "paint " << i;
            canvas.TextOut(10, 10, QStringLiteral("Vagyonka"));
        }
        if (i == 0)
            first = image;
        else
            EXPECT_EQ(image, first) << "paint " << i;
    }
    EXPECT_EQ(QColor(first.pixel(2, 2)), QColor(0, 64, 96));
    EXPECT_EQ(QColor(first.pixel(10, 10)), QColor(255, 0, 0));
}

}  // namespace

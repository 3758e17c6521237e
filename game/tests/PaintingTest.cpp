// Every screen rendered into an image and checked at the coordinates the
// layout gives. A failing check saves its picture for a person to look at.
#include <gtest/gtest.h>

#include <cmath>

#include "game/platform/Canvas.h"
#include "game/tests/DesignColours.h"
#include "game/tests/GameFixture.h"
#include "game/tests/PictureChecks.h"

namespace {

using namespace design;

// Compares only red, green and blue, each within `tolerance`, and ignores alpha. For example,
// (10,20,30) and (14,20,26) are near at tolerance 4 but not at 3.
bool Near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// An exact RGB match. It is a named function, not a lambda, so that EXPECT_PRED2 can print both
// colours when a check fails.
bool Same(const QColor& a, const QColor& b) {
    return Near(a, b, 0);
}

// Formats a colour for failure messages as rgb(r,g,b).
std::string Name(const QColor& c) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
}

// The rightmost bright (text) pixel in a band of rows, or -1.
int RightmostBright(const QImage& image, int top, int bottom) {
    // Scans columns from the right edge leftwards and, within each column, the rows top to bottom
    // inclusive. The first column holding any pixel with lightness above 180 is the answer.
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = top; y <= bottom; ++y)
            if (QColor(image.pixel(x, y)).lightness() > 180) return x;
    // Also the result when top > bottom, since then no row is looked at.
    return -1;
}

// Each test runs once for every size given to INSTANTIATE_TEST_SUITE_P below, on a new game built
// for that size.
class Screens : public ::testing::TestWithParam<QSize> {
  protected:
    void SetUp() override {
        // The fixture takes the window size from the parameter, so it is created here rather than
        // held as a plain member.
        game = std::make_unique<GameFixture>(GetParam());
        QuestionFileBuilder file(15);
        // The standard prize list gives the ladder and prize screens real texts to draw.
        file.Prizes(StandardPrizes()).Ordering(1).Questions(2);
        game->Start(file.Bytes());
        // W and H are cached so that every expected coordinate can be written relative to the
        // window size.
        W = GetParam().width();
        H = GetParam().height();
    }
    void TearDown() override {
        // Passing tests save nothing.
        if (!HasFailure()) return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // For a parameterised test the name carries the size suffix after a slash, which
        // SaveFailedPicture turns into an underscore, e.g. "Title_640x480-640x480".
        SaveFailedPicture(image(), QStringLiteral("%1-%2x%3").arg(info->name()).arg(W).arg(H));
    }

    TForm1& form() { return *game->form; }
    // The last frame the host painted; the reference lives as long as `game`.
    const QImage& image() const { return game->host.Frame(); }
    QColor At(int x, int y) const { return QColor(image().pixel(x, y)); }
    // ScreenMode must be set before Repaint, since the repaint draws the screen of the current
    // mode.
    void Show(int mode) {
        form().ScreenMode = mode;
        form().Repaint();
    }
    // A question on screen with short answers, all revealed.
    void ShowQuestion(int mode = 1) {
        // Revealed = 4 makes all four answers drawn, CorrectPos 2 points at "Budapest", and Level
        // 5 is the current row the ladder test checks.
        form().ShownLine1 = QStringLiteral("Mi a fővárosa Magyarországnak?");
        form().ShownLine2 = QStringLiteral("Második sor");
        // Slot 0 stays empty so that answers 1 to 4 line up with boxes A to D.
        form().ShownAnswers = {QString(), "Pécs", "Budapest", "Győr", "Eger"};
        form().CorrectPos = 2;
        form().Revealed = 4;
        form().Level = 5;
        Show(mode);
    }

    std::unique_ptr<GameFixture> game;
    int W = 0;
    int H = 0;
};

// Each argument is evaluated more than once (x and y twice, colour twice), so pass no expressions
// with side effects.
#define EXPECT_PIXEL(x, y, colour)       \
    EXPECT_PRED2(Same, At(x, y), colour) \
        << "at (" << (x) << ", " << (y) << ") want " << Name(colour)

}  // namespace

TEST_P(Screens, Title) {
    // Mode -1 is the title screen.
    Show(-1);
    EXPECT_PIXEL(W / 2, H / 2, GameFixture::HatterColour);
    // The credit line is looked for in rows 10 to 25 across the whole width.
    const QRect credit(0, 10, W, 16);
    EXPECT_GT(CountColour(image(), credit, kWhite), 50) << "the credit line";
    EXPECT_GT(CountColour(image(), credit, kBlack), 50) << "on black";
    // Mirroring turns the leftmost bright column into the rightmost: mirrored column m is original
    // column W-1-m, so m = 600 at W = 640 gives left = 39.
    const int left = W - 1 - RightmostBright(image().mirrored(true, false), 10, 25);
    const int right = RightmostBright(image(), 10, 25);
    // Centred means the left margin (left) and the right margin (W-1-right) differ by at most 4
    // px. For example, left 100 and right 538 at W = 640 give margins of 100 and 101.
    EXPECT_LE(std::abs((W - 1 - right) - left), 4) << "centred: " << left << ".." << right;
}

TEST_P(Screens, MainMenu) {
    Show(0);
    // The menu's boxes sit in two rows centred near H-60 and H-20, each framed at x = 5.
    EXPECT_PIXEL(5, H - 60, kFrame);
    EXPECT_PIXEL(5, H - 20, kFrame);
    EXPECT_PIXEL(15, H - 60, kFrame);                        // tip of "Sorkérdés"
    EXPECT_PIXEL(W / 2 - 45, H - 60, kBlack);                // its fill
    EXPECT_PIXEL(W - 45, H - 60, kBlack);                    // "Új játék"
    EXPECT_PIXEL((W / 4) * 3 - 20, H - 20, kBlack);          // "Kilépés"
    // The gap between the two rows shows the background picture, not a box.
    EXPECT_PIXEL(W / 2, H - 40, GameFixture::HatterColour);  // between the rows
    EXPECT_PIXEL(W / 2, H / 2, GameFixture::HatterColour);
    EXPECT_GT(CountColour(image(), QRect(40, H - 68, 80, 16), kWhite), 30) << "Sorkérdés";
    EXPECT_GT(CountColour(image(), QRect(W / 2 + 40, H - 68, 60, 16), kWhite), 30) << "Új játék";
    EXPECT_GT(CountColour(image(), QRect(W / 4 + 25, H - 28, 60, 16), kWhite), 30) << "Kilépés";
}

TEST_P(Screens, QuestionWithLadder) {
    // Answer B is the chosen one.
    form().Chosen = 2;
    ShowQuestion();
    // the side panel
    EXPECT_PIXEL(W - 300, 200, kFrame);
    EXPECT_PIXEL(W - 20, 200, kFrame);
    EXPECT_PIXEL(W - 25, 200, kBlack);
    // the question box and the separator lines
    EXPECT_PIXEL(5, H - 100, kFrame);
    EXPECT_PIXEL(5, H - 51, kFrame);
    EXPECT_PIXEL(5, H - 22, kFrame);
    EXPECT_PIXEL(W - 25, H - 100, kBlack);
    // the chosen answer (B) in amber, the others black
    EXPECT_PIXEL(W - 40, H - 51, kAmber);
    EXPECT_PIXEL((W - 60) / 2 - 10, H - 51, kBlack);
    EXPECT_PIXEL((W - 60) / 2 - 10, H - 22, kBlack);
    EXPECT_PIXEL(W - 40, H - 22, kBlack);
    // letters in amber, on the chosen box in black
    EXPECT_GT(CountColour(image(), QRect(40, H - 57, 14, 12), kAmber), 5) << "A:";
    EXPECT_GT(CountColour(image(), QRect(W / 2 + 40, H - 57, 14, 12), kBlack), 5) << "B: on amber";
    EXPECT_GT(CountColour(image(), QRect(60, H - 28, 40, 12), kWhite), 10) << "answer C's text";
    EXPECT_PIXEL(W / 4, 60, GameFixture::JatekColour);

    // the ladder: row i centred on H-150-i*r, level 5 current
    const int r = (H - 250) / 16;
    // A 9-pixel-high band around the row's centre, covering x from W-200 to W-101, where the prize
    // text lies.
    const auto row = [&](int i) { return QRect(W - 200, H - 150 - i * r - 4, 100, 9); };
    // W-255 falls inside the current row's amber bar, left of the level number; LadderRows uses
    // the same column.
    EXPECT_PIXEL(W - 255, H - 150 - 5 * r, kAmber);
    EXPECT_GT(CountColour(image(), row(5), kBlack), 5) << "current prize in black";
    EXPECT_GT(CountColour(image(), row(4), kAmber), 5) << "ordinary prize in amber";
    EXPECT_EQ(CountColour(image(), row(4), kWhite), 0);
    EXPECT_GT(CountColour(image(), row(10), kWhite), 5) << "safe prize in white";
    EXPECT_EQ(CountColour(image(), row(10), kAmber), 0);
    // Stars are looked for in a 10x10 square at x = W-212, one level below (row 3) and two above
    // (row 7) the current level.
    EXPECT_GT(CountColour(image(), QRect(W - 212, H - 150 - 3 * r - 2, 10, 10), kWhite), 0)
        << "a star beside a passed level";
    EXPECT_EQ(CountColour(image(), QRect(W - 212, H - 150 - 7 * r - 2, 10, 10), kWhite), 0)
        << "no star above the current level";
}

TEST_P(Screens, HelpersAndBlinkColourTheAnswerBoxes) {
    // A and D are removed and the telephone named C.
    form().Halved = true;
    form().Removed1 = 1;
    form().Removed2 = 4;
    form().PhoneShown = true;
    form().PhoneAnswer = 3;
    ShowQuestion();
    // C's box (left column, bottom row) is blue for the telephone's answer.
    EXPECT_PIXEL((W - 60) / 2 - 10, H - 22, kBlue);
    // removed answers keep their empty black boxes
    EXPECT_EQ(CountColour(image(), QRect(40, H - 58, 120, 14), kAmber), 0);
    EXPECT_EQ(CountColour(image(), QRect(40, H - 58, 120, 14), kWhite), 0);
    EXPECT_PIXEL(60, H - 51, kBlack);
    // D's text area (right column, bottom row) shows no white.
    EXPECT_EQ(CountColour(image(), QRect(W / 2 + 40, H - 29, 120, 14), kWhite), 0);

    // the evaluation redraws only the question area, with the correct answer green
    form().Chosen = 3;
    form().Timer1.SetEnabled(false);
    form().State = GameState::Ertekel;
    form().Ticks = 0;
    form().Timer1Timer();
    // B is the correct answer, so its box turns green on the first tick.
    EXPECT_PIXEL(W - 40, H - 51, kGreen);
    // C is both chosen and the telephone's answer, and it shows amber.
    EXPECT_PIXEL((W - 60) / 2 - 10, H - 22, kAmber) << "the chosen answer wins over the telephone";
    form().Timer1Timer();
    // The second tick switches the green off again.
    EXPECT_PIXEL(W - 40, H - 51, kBlack) << "blink off";
}

TEST_P(Screens, AudienceChart) {
    form().ChartShown = true;
    form().Votes = {0, 40, 30, 0, 30};
    ShowQuestion();
    // The chart's 280 px are split into 9 slots, and bar j fills slots 2j-1 to 2j. For j = 1 this
    // is lround(31.11) = 31 to lround(62.22) = 62 px after W-297, which matches the 640x480
    // ChartBars case (374 to 405).
    const double c = 280.0 / 9.0;
    for (int j = 1; j <= 4; ++j) {
        const int xl = W - 297 + int(std::lround((2 * j - 1) * c));
        const int xr = W - 297 + int(std::lround(2 * j * c));
        // The bar height scales with H-260: 40 votes at 640x480 give round(220 × 0.4) = 88 px
        // above the foot at H-153.
        const int height = int(std::lround((H - 260) * form().Votes[size_t(j)] / 100.0));
        const int mid = (xl + xr) / 2;
        // Bars 4 px or lower skip the inner probes, which would fall on or above their top; D's 0
        // votes gives height 0.
        if (height > 4) {
            EXPECT_PIXEL(mid, H - 153 - height / 2, kRed) << "bar " << j;
            EXPECT_PIXEL(mid, H - 153 - height + 2, kRed) << "top of bar " << j;
        }
        // Checked even for an empty bar: 6 px above its top must not be red.
        EXPECT_FALSE(Same(At(mid, H - 153 - height - 6), kRed)) << "above bar " << j;
        // Each column's label sits in the row starting at y = 117.
        EXPECT_GT(CountColour(image(), QRect(xl, 117, 30, 12), kWhite), 5) << "label " << j;
    }
    // The frame line under the labels is at y = 133.
    EXPECT_PIXEL(W - 100, 133, kFrame);
    // The row where level 5 would be shows no amber, because the chart takes the ladder's place.
    EXPECT_EQ(
        CountColour(image(), QRect(W - 200, H - 150 - 5 * ((H - 250) / 16) - 4, 100, 9), kAmber), 0)
        << "no ladder under the chart";

    // A full 100% bar must reach H-153-(H-260), and xl+10 stays inside bar A.
    form().Votes = {0, 100, 0, 0, 0};
    Show(1);
    const int xl = W - 297 + int(std::lround(c));
    EXPECT_PIXEL(xl + 10, H - 153 - (H - 260) + 2, kRed) << "100% is H-260 high";
}

TEST_P(Screens, Confirmation) {
    form().Chosen = 2;
    ShowQuestion(3);
    // Mode 3 draws the confirmation box near the left edge around y = H-200, with two grey buttons
    // on y = H-170 split by a frame line at x = 110.
    EXPECT_PIXEL(185, H - 200, kGrey);
    EXPECT_PIXEL(20, H - 200, kFrame);
    EXPECT_PIXEL(90, H - 170, kGrey);
    EXPECT_PIXEL(180, H - 170, kGrey);
    EXPECT_PIXEL(110, H - 170, kFrame) << "the line between the buttons";
    EXPECT_GT(CountColour(image(), QRect(70, H - 206, 80, 12), kWhite), 20) << "Megjelöljük?";
    // The chosen box B stays unlit while the question is being confirmed.
    EXPECT_PIXEL(W - 40, H - 51, kBlack) << "no highlight while asking";
}

TEST_P(Screens, PrizeScreen) {
    form().Level = 5;
    // Mode 2 is the prize screen: an amber band on y = H-50 from x = 30 to W-30, framed at x = 5.
    Show(2);
    EXPECT_PIXEL(30, H - 50, kAmber);
    EXPECT_PIXEL(W - 30, H - 50, kAmber);
    EXPECT_PIXEL(5, H - 50, kFrame);
    EXPECT_PIXEL(W / 2, H / 3, GameFixture::StudioColour);
    const int black = CountColour(image(), QRect(W / 2 - 150, H - 70, 300, 40), kBlack);
    EXPECT_GT(black, 300) << "the prize in large black letters";
    // Centring is checked by finding no black at all left of the 300-px text band: at 640 wide
    // this is x = 15 to 154.
    EXPECT_EQ(CountColour(image(), QRect(15, H - 70, W / 2 - 180, 40), kBlack), 0) << "centred";
}

TEST_P(Screens, OrderingScreens) {
    form().ShownLine1 = "Rendezd!";
    form().QuestionIndex = 0;
    // Slot 0 is unused, as with the answers.
    form().Letters = {QChar(), 'C', 'A', 'D', 'B'};
    // Mode 4 shows the hint line at the top.
    Show(4);
    EXPECT_GT(CountColour(image(), QRect(10, 10, 100, 16), kWhite), 20) << "the hint";
    EXPECT_PIXEL(W - 25, H - 100, kBlack);

    // In mode 5 only the first two items are revealed.
    form().Revealed = 2;
    Show(5);
    // The item column starts at 390/640 of the width: 390 at 640 and lround(832.4) = 832 at 1366.
    const int x0 = int(std::lround(W * 390 / 640.0));
    // Items lie at y = 100, 150 and 200, and the unrevealed third shows the background picture.
    EXPECT_PIXEL(W - 20, 100, kBlack);
    EXPECT_PIXEL(W - 20, 150, kBlack);
    EXPECT_PIXEL(x0, 100, kFrame);
    EXPECT_PIXEL(W - 20, 200, GameFixture::JatekColour) << "the third item is not revealed yet";
    EXPECT_GT(CountColour(image(), QRect(x0 + 15, 94, 16, 12), kAmber), 5) << "its letter";
    EXPECT_GT(CountColour(image(), QRect(x0 + 40, 94, 60, 12), kWhite), 10) << "its text";
}

// Only the game picture scales: its crosses move with it, the boxes keep their size.
TEST_P(Screens, PictureAndCrossesScaleWithTheWindow) {
    // The correct answer is set first because the computer chooses its two removals from the other
    // boxes.
    form().CorrectPos = 1;
    form().UseComputer();
    ShowQuestion();
    // The computer cross is centred at (429.5, 40) in the 640x480 picture, as in the Crosses
    // cases. At 1366x768 this scales to (917, 64).
    const int x = int(std::lround(429.5 * W / 640.0));
    const int y = int(std::lround(40 * H / 480.0));
    // Each channel may differ by up to 40 here instead of matching exactly.
    EXPECT_PRED3(Near, At(x, y), kCross, 40);
    // The side panel is still framed at W-300 at every size.
    EXPECT_PIXEL(W - 300, 200, kFrame);
}

TEST_P(Screens, LongQuestionLinesShrinkDownToSixPoints) {
    // About 1.3 times too wide at 10 points: fits once shrunk.
    QString line;
    // The line grows a phrase at a time until at 10 points it is at least 1.3 times the W-60 the
    // question has.
    while (GameFont::At(10).metrics.horizontalAdvance(line) < (W - 60) * 1.3)
        line += "Hosszú kérdés ";
    form().ShownLine1 = line.trimmed();
    form().ShownAnswers = {QString(), "a", "b", "c", "d"};
    form().Revealed = 4;
    Show(1);
    // Rows H-118 to H-106 hold the first question line.
    const int end = RightmostBright(image(), H - 118, H - 106);
    EXPECT_LE(end, W - 20) << "shrunk to fit";
    // At 640 wide the text must reach at least x = 435, i.e. three quarters of 580.
    EXPECT_GE(end, (W - 60) * 3 / 4) << "but not smaller than needed";

    // Far too wide: size 6, overflowing.
    form().ShownLine1 = line + line + line;
    Show(1);
    EXPECT_GE(RightmostBright(image(), H - 118, H - 106), W - 10);
}

// Test names get the suffix "640x480" or "1366x768".
INSTANTIATE_TEST_SUITE_P(Sizes, Screens, ::testing::Values(QSize(640, 480), QSize(1366, 768)),
                         [](const auto& info) {
                             return QStringLiteral("%1x%2")
                                 .arg(info.param.width())
                                 .arg(info.param.height())
                                 .toStdString();
                         });

// Texts painted before are copied instead of drawn again: the copy must give the
// very pixels that drawing them gives (a clipped painter always draws).
TEST(ScreenText, CopiedTextsMatchDrawnTexts) {
    // 1024x768 is a size the Screens suite does not cover.
    GameFixture game(QSize(1024, 768));
    game.Start(QuestionFileBuilder(15).Prizes(StandardPrizes()).Questions(1).Bytes());
    TForm1& form = *game.form;
    form.ShownLine1 = QStringLiteral("Melyik a leghosszabb folyó Magyarországon?");
    form.ShownAnswers = {QString(), "Duna", "Tisza", "Rába", "Dráva"};
    form.Revealed = 4;
    form.Chosen = 3;
    for (const int mode : {0, 1, 2, 3}) {
        form.ScreenMode = mode;
        QImage copied(1024, 768, QImage::Format_RGB32);
        QImage drawn(1024, 768, QImage::Format_RGB32);
        // Both passes paint into the same `copied` image, so what the second pass copies covers
        // exactly what the first drew.
        for (int pass = 0; pass < 2; ++pass) {  // the second pass copies what the first kept
            QPainter painter(&copied);
            Canvas canvas(painter, copied.size());
            form.FormPaint(canvas);
        }
        {
            QPainter painter(&drawn);
            // This painter is clipped, so it draws every text afresh.
            painter.setClipRect(drawn.rect());
            Canvas canvas(painter, drawn.size());
            form.FormPaint(canvas);
        }
        // Whole images are compared, so a single differing pixel fails.
        EXPECT_TRUE(copied == drawn) << "screen " << mode;
    }
}

namespace {

// Saves the picture of a failing check for a person to look at.
void SaveIfFailed(const QImage& image, const QString& name) {
    // This only sees failures recorded so far; an ASSERT that fails returns from the test before
    // this call, and then no picture is saved.
    if (::testing::Test::HasFailure()) SaveFailedPicture(image, name);
}

struct CrossCase {
    const char* name;
    int which;  // 0 computer, 1 telephone, 2 audience
    // The two diagonals of the X, in the 640x480 picture's own coordinates.
    QLine strokes[2];
};

class Crosses : public ::testing::TestWithParam<CrossCase> {};

}  // namespace

// Catches a cross in the wrong place or colour, or on the wrong lifeline's picture.
TEST_P(Crosses, UsedLifelineIsCrossedOutInThePictureAndOnScreen) {
    const CrossCase& c = GetParam();
    GameFixture game;
    game.Start(QuestionFileBuilder(15).Questions(1).Bytes());
    TForm1& form = *game.form;
    form.ScreenMode = 1;
    form.CorrectPos = 1;
    // Indexed by CrossCase::which.
    const std::function<void()> use[] = {[&] { form.UseComputer(); }, [&] { form.UsePhone(); },
                                         [&] { form.UseAudience(); }};
    use[c.which]();
    const QImage& picture = form.GameBitmap.Image();
    const QImage& screen = game.host.Frame();  // 640 x 480: the picture one to one
    for (const QLine& stroke : c.strokes) {
        // Five points along each stroke, staying clear of the very ends. For example, t = 0.5 on
        // (452,25)-(407,55) gives lround(429.5) = 430 and y = 40.
        for (const double t : {0.05, 0.25, 0.5, 0.75, 0.95}) {
            const QPoint p(int(std::lround(stroke.x1() + t * stroke.dx())),
                           int(std::lround(stroke.y1() + t * stroke.dy())));
            EXPECT_EQ(QColor(picture.pixel(p)), kCross) << p.x() << "," << p.y();
            EXPECT_EQ(QColor(screen.pixel(p)), kCross) << p.x() << "," << p.y();
        }
    }
    // Between the arms of the X, and the other lifelines' pictures, stay as they were.
    const QRect box = QRect(c.strokes[0].p1(), c.strokes[0].p2()).normalized();
    // The midpoints of the box's left, top and right edges lie between the arms of the X, away
    // from either stroke.
    for (const QPoint p :
         {QPoint(box.left(), box.center().y()), QPoint(box.center().x(), box.top()),
          QPoint(box.right(), box.center().y())})
        EXPECT_EQ(QColor(picture.pixel(p)), GameFixture::JatekColour) << p.x() << "," << p.y();
    // The three pictures are centred near x = 429, 507 and 585 on row 40; the one within 30 px of
    // this case's box is its own and is skipped.
    for (const int other : {429, 507, 585}) {
        if (std::abs(other - box.center().x()) < 30) continue;
        EXPECT_EQ(QColor(picture.pixel(other, 40)), GameFixture::JatekColour) << other;
    }
    SaveIfFailed(picture, QStringLiteral("cross-%1").arg(c.name));
}

INSTANTIATE_TEST_SUITE_P(
    Lifelines, Crosses,
    ::testing::Values(CrossCase{"computer", 0, {QLine(452, 25, 407, 55), QLine(407, 25, 452, 55)}},
                      CrossCase{"telephone", 1, {QLine(487, 25, 527, 55), QLine(527, 25, 487, 55)}},
                      CrossCase{"audience", 2, {QLine(562, 25, 609, 55), QLine(609, 25, 562, 55)}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Where the design puts a ladder row, worked out by hand for a window size.
struct LadderCase {
    int width, height, levelCount, level;
    // For example, 1366x768 with 15 levels: (768-250)/16 = 32, so level 15 gives 618-480 = 138. At
    // 640x480 with 12 levels: 230/13 = 17, so level 12 gives 330-204 = 126.
    int centreY;  // H - 150 - level * ((H - 250) / (levelCount + 1))
};

class LadderRows : public ::testing::TestWithParam<LadderCase> {};

}  // namespace

// Catches a wrong row height or row position of the prize ladder.
TEST_P(LadderRows, CurrentLevelsBarIsCentredOnItsRow) {
    const LadderCase& c = GetParam();
    GameFixture game(QSize(c.width, c.height));
    std::vector<QString> prizes = StandardPrizes();
    // One entry more than the level count.
    prizes.resize(size_t(c.levelCount) + 1);
    game.Start(QuestionFileBuilder(c.levelCount).Prizes(prizes).Questions(1).Bytes());
    game.form->Level = c.level;
    game.form->ScreenMode = 1;
    game.form->Repaint();
    const QImage& image = game.host.Frame();
    const int x = c.width - 255;  // inside the amber bar, left of the level's number
    // The scans below only measure a bar when they start inside it.
    ASSERT_EQ(QColor(image.pixel(x, c.centreY)), kAmber);
    // Walks up and down from the centre to the last amber row on each side.
    int top = c.centreY, bottom = c.centreY;
    while (QColor(image.pixel(x, top - 1)) == kAmber) --top;
    while (QColor(image.pixel(x, bottom + 1)) == kAmber) ++bottom;
    // top + bottom - 2·centreY is twice the bar middle's offset, so at most 2 means within 1 px.
    // For example, 132 to 145 around 138 gives 1.
    EXPECT_LE(std::abs(top + bottom - 2 * c.centreY), 2)
        << "amber from " << top << " to " << bottom;
    // At least 13 amber rows.
    EXPECT_GE(bottom - top, 12) << "a bar as tall as a line of 12-point text";
    SaveIfFailed(image, QStringLiteral("ladder-%1x%2-%3").arg(c.width).arg(c.height).arg(c.level));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LadderRows,
    ::testing::Values(LadderCase{1366, 768, 15, 15, 138}, LadderCase{1366, 768, 15, 1, 586},
                      LadderCase{640, 480, 15, 15, 120}, LadderCase{640, 480, 15, 1, 316},
                      LadderCase{640, 480, 12, 12, 126}, LadderCase{640, 480, 12, 1, 313}));

namespace {

// A bar of the audience chart, worked out by hand: its column, and its top for
// the votes given (the bars stand on y = H - 153).
struct BarCase {
    int width, height;
    int answer, votes;
    int left, right, top;
    // At 640x480: (480-260)/30 = 7.33, which rounds to 7, so the line is at 330-7 = 323. At
    // 1366x768: 16.93 rounds to 17, giving 601.
    int gridY;  // the lowest grid line, H - 150 - round((H - 260) / 30)
};

class ChartBars : public ::testing::TestWithParam<BarCase> {};

}  // namespace

// Catches bars in the wrong column, of the wrong height, or in the wrong colours,
// and a grid not in purple.
TEST_P(ChartBars, BarsStandInTheirColumnsAtTheirHeight) {
    const BarCase& c = GetParam();
    GameFixture game(QSize(c.width, c.height));
    game.Start(QuestionFileBuilder(15).Questions(1).Bytes());
    TForm1& form = *game.form;
    form.ChartShown = true;
    form.Votes = {0, 0, 0, 0, 0};
    form.Votes[size_t(c.answer)] = c.votes;
    form.ScreenMode = 1;
    form.Repaint();
    const QImage& image = game.host.Frame();
    const auto at = [&](int x, int y) { return QColor(image.pixel(x, y)); };
    // At 640x480 the foot is at 327. 75 votes give round(220 × 0.75) = 165, so top = 162, as in
    // the first case.
    const int bottom = c.height - 153;
    const int middle = (c.left + c.right) / 2;
    if (c.votes > 0) {
        EXPECT_EQ(at(c.left + 2, c.top + 2), kRed);
        EXPECT_EQ(at(c.right - 2, bottom - 2), kRed);
        EXPECT_EQ(at(middle, (c.top + bottom) / 2), kRed);
        EXPECT_NE(at(middle, c.top - 3), kRed) << "above the bar";
    }
    // The foot row is red in every case, including 0 votes.
    EXPECT_EQ(at(middle, bottom), kRed) << "the foot of the bar, also at 0%";
    EXPECT_NE(at(c.left - 3, bottom - 1), kRed) << "left of the column";
    EXPECT_NE(at(c.right + 3, bottom - 1), kRed) << "right of the column";
    // 5 px up is bar (not black) once the bar is taller than that. At 640x480, 2 votes give only
    // round(4.4) = 4 px, so the rule switches at more than 2 votes.
    EXPECT_NE(at(middle, bottom - 5), c.votes > 2 ? kBlack : kRed);
    // W-297+4 lies left of bar A's column, where only the grid is drawn.
    EXPECT_EQ(at(c.width - 297 + 4, c.gridY), kPurple) << "the grid, left of bar A";
    EXPECT_EQ(at(c.width - 297 + 4, c.gridY - 4), kBlack) << "between grid lines";
    EXPECT_EQ(at(c.width - 100, 133), kFrame) << "the line under the labels";
    SaveIfFailed(image, QStringLiteral("chart-%1x%2-%3").arg(c.width).arg(c.height).arg(c.answer));
}

// The columns follow the 280/9 split: at 1366, bar D starts at 1069 + lround(7 × 31.11) = 1287.
INSTANTIATE_TEST_SUITE_P(Bars, ChartBars,
                         ::testing::Values(BarCase{640, 480, 1, 75, 374, 405, 162, 323},
                                           BarCase{640, 480, 2, 100, 436, 467, 107, 323},
                                           BarCase{640, 480, 3, 25, 499, 530, 272, 323},
                                           BarCase{640, 480, 4, 0, 561, 592, 327, 323},
                                           BarCase{1366, 768, 1, 75, 1100, 1131, 234, 601},
                                           BarCase{1366, 768, 4, 25, 1287, 1318, 488, 601}));

namespace {

class KeyLegend : public ::testing::TestWithParam<QSize> {};

}  // namespace

// Catches a key legend that runs off the window's edge, wraps, or lies over anything of
// the menu: its ink stays in one line at the top, the rest of the picture above the
// menu's boxes is the bare background.
TEST_P(KeyLegend, OneWholeLineAtTheTopCoveringNothing) {
    const QSize size = GetParam();
    GameFixture game(size);
    game.Start(QuestionFileBuilder(15).Prizes(StandardPrizes()).Ordering(1).Questions(1).Bytes());
    game.form->ScreenMode = 0;
    game.form->Repaint();
    const QImage& image = game.host.Frame();
    const int W = size.width();
    const int H = size.height();
    const QString name = QStringLiteral("menu-legend-%1x%2").arg(W).arg(H);
    // For a person to look at: VAGYONKA_KEEP_SCREENS names a folder.
    const QString keep = qEnvironmentVariable("VAGYONKA_KEEP_SCREENS");
    if (!keep.isEmpty()) image.save(QDir(keep).filePath(name + ".png"));

    // The legend must fit in the top 30 rows.
    const QRect band(0, 0, W, 30);
    EXPECT_GT(CountColour(image, band, kWhite), 150) << "the legend's text";
    const int right = RightmostBright(image, 0, 29);
    // Text ending right of a third of the width is taken as a whole line.
    EXPECT_GE(right, W / 3) << "a line, not a word";
    EXPECT_LE(right, W - 10) << "the line ends inside the window";
    // Rows 30 through H-74 must be all background: nothing of the legend or the menu reaches them.
    const QRect between(0, 30, W, H - 73 - 30);
    EXPECT_EQ(CountColour(image, between, GameFixture::HatterColour),
              between.width() * between.height())
        << "nothing drawn between the legend and the menu";
    if (HasFailure()) SaveFailedPicture(image, name);
}

// Test names get suffixes such as "800x600".
INSTANTIATE_TEST_SUITE_P(Sizes, KeyLegend,
                         ::testing::Values(QSize(640, 480), QSize(800, 600), QSize(1920, 1080)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

// What the player sees after every change that a tick, the end of a sound or
// an action makes: checked in the picture the host last received, because a
// missing repaint leaves the old picture on the screen while the fields are
// already right. A failing test saves that picture for a person to look at.
#include <gtest/gtest.h>

#include <QPainter>

#include "game/platform/Canvas.h"
#include "game/tests/DesignColours.h"
#include "game/tests/GameScript.h"
#include "game/tests/PictureChecks.h"

namespace {

using namespace design;

// Positions on a 640 x 480 window, worked out from the layout by hand.
constexpr int W = 640;
constexpr int H = 480;
constexpr int kLadderRowHeight = 14;                // (480 - 250) / 16
constexpr int kBarFoot = 327;                       // H - 153
const int kBarMiddle[5] = {0, 389, 451, 514, 576};  // columns 2, 4, 6, 8 of nine
const QPoint kCrossCentre[3] = {{429, 40}, {507, 40}, {585, 40}};

// The pixels of an area that `ink` picks, cropped to where they are: the shape
// of a text painted there, wherever it stands.
QImage InkShape(const QImage& image, QRect area, bool (*ink)(const QColor&)) {
    area &= image.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ink(QColor(image.pixel(x, y)))) box |= QRect(x, y, 1, 1);
    if (box.isNull()) return {};
    QImage shape(box.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            shape.setPixel(x, y, ink(QColor(image.pixel(box.x() + x, box.y() + y))) ? 0 : 255);
    return shape;
}

// Black text on amber, and white or amber text on black (the frame colour's red
// of 128 stays out).
bool Dark(const QColor& c) {
    return c.lightness() < 128;
}
bool Bright(const QColor& c) {
    return c.red() > 160;
}

// A text as the canvas paints it in the game's font.
QImage PaintedText(const QString& text, int points, const QColor& colour,
                   const QColor& background) {
    QImage image(W, 100, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    Canvas canvas(painter, image.size());
    canvas.SetFontSize(points);
    canvas.SetBrush(background);
    canvas.SetFontColour(colour);
    canvas.TextOut(10, 10, text);
    painter.end();
    return image;
}

// True when the area shows exactly `text` as the game paints it at 10 points.
::testing::AssertionResult ShowsText(const QImage& frame, QRect area, const QString& text,
                                     const QColor& colour) {
    const QImage painted = InkShape(frame, area, Bright);
    const QImage expected =
        InkShape(PaintedText(text, 10, colour, kBlack), QRect(0, 0, W, 100), Bright);
    if (!painted.isNull() && painted == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the area does not show \"" << text.toStdString() << "\"";
}

class OnScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<QString> prizes = StandardPrizes();
        game.Start(QuestionFileBuilder(15).Prizes(prizes).Ordering(2).Questions(3).Bytes(), 5);
    }
    void TearDown() override {
        if (!HasFailure()) return;
        SaveFailedPicture(host.Frame(),
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    QColor At(int x, int y) const { return QColor(host.Frame().pixel(x, y)); }
    QColor At(QPoint p) const { return At(p.x(), p.y()); }
    int Count(QRect area, const QColor& colour) const {
        return CountColour(host.Frame(), area, colour);
    }

    // A point of answer box p's fill, clear of its letter and text.
    static QPoint BoxFill(int p) { return {p % 2 == 1 ? 280 : 600, p <= 2 ? H - 51 : H - 22}; }
    // The answer's text is painted in its box (white letters after "A:").
    bool AnswerShown(int p) const {
        const int x = p % 2 == 1 ? 60 : W / 2 + 60;
        const int y = p <= 2 ? H - 51 : H - 22;
        return Count(QRect(x, y - 6, 60, 12), kWhite) > 10;
    }
    int AnswersShown() const {
        int n = 0;
        for (int p = 1; p <= 4; ++p) n += AnswerShown(p);
        return n;
    }
    bool ShowsMenu() const {
        return At(W / 2, H / 2) == GameFixture::HatterColour && At(5, H - 60) == kFrame &&
               At(W - 45, H - 60) == kBlack && At((W / 4) * 3 - 20, H - 20) == kBlack;
    }
    bool ShowsTitle() const {
        return At(W / 2, H / 2) == GameFixture::HatterColour &&
               At(5, H - 60) == GameFixture::HatterColour &&
               Count(QRect(0, 10, W, 16), kWhite) > 50;
    }
    bool ShowsPrizeScreen() const {
        return At(W / 2, H / 3) == GameFixture::StudioColour && At(30, H - 50) == kAmber;
    }
    bool ShowsConfirmation() const { return At(185, H - 200) == kGrey; }
    // The question screen waiting for Space: the hint and no question box.
    bool ShowsHintOnly() const {
        return Count(QRect(10, 10, 110, 14), kWhite) > 20 &&
               At(W - 25, H - 100) == GameFixture::JatekColour;
    }
    bool ShowsQuestionBox() const { return At(W - 25, H - 100) == kBlack; }
    // The ladder row painted amber, or 0.
    int AmberLadderRow() const {
        for (int i = 1; i <= 15; ++i)
            if (At(W - 255, H - 150 - i * kLadderRowHeight) == kAmber) return i;
        return 0;
    }
    bool ShowsChart() const { return At(W - 297 + 4, 323) == kPurple; }
    // Height of answer j's bar above its foot, as painted.
    int BarHeight(int j) const {
        int top = kBarFoot;
        while (top > 100 && At(kBarMiddle[j], top - 1) == kRed) --top;
        return kBarFoot - top;
    }

    GameFixture game;
    TestHost& host = game.host;
    TForm1& form = *game.form;
    GameScript script{game};
};

}  // namespace

// Catches the intro's end switching to the menu without painting it.
TEST_F(OnScreen, IntroGivesWayToThePaintedMenu) {
    form.Repaint();  // the window's first paint
    EXPECT_TRUE(ShowsTitle());
    script.UntilMenu().Then([&] { EXPECT_TRUE(ShowsMenu()); }).Run();
    EXPECT_FALSE(host.Stuck());
}

// Catches a question shown before Space, or its answers left unpainted after it.
TEST_F(OnScreen, NewGameShowsTheHintThenTheQuestionWithAllFourAnswers) {
    script.UntilMenu();
    host.Click(game.NewGame());
    script.UntilWaitingForSpace().Then([&] {
        EXPECT_TRUE(ShowsHintOnly());
        EXPECT_EQ(AnswersShown(), 0);
        EXPECT_EQ(AmberLadderRow(), 1);
    });
    script.Space().Then([&] {
        EXPECT_TRUE(ShowsQuestionBox());
        EXPECT_EQ(AnswersShown(), 4);
        EXPECT_EQ(Count(QRect(10, 10, 110, 14), kWhite), 0) << "the hint is gone";
    });
    script.Run();
    EXPECT_FALSE(host.Stuck());
}

// Catches answers painted in other boxes than the ones they are shown (and
// judged) in, or letters painted in the wrong boxes.
TEST_F(OnScreen, EachBoxShowsItsOwnAnswerAndLetter) {
    script.UntilMenu().Then([&] {
        // answers that all differ, so that any mix-up shows
        for (int level = 1; level <= 15; ++level)
            for (TKerdes& q : form.QuestionTables[size_t(level)])
                for (int k = 1; k <= 4; ++k)
                    q.Answers[size_t(k)] = QStringLiteral("%1. válasz %2").arg(k).arg(level);
    });
    script.NewGame().Then([&] {
        for (int p = 1; p <= 4; ++p) {
            const int left = p % 2 == 1 ? 0 : W / 2;
            const int right = p % 2 == 1 ? (W - 60) / 2 + 15 : W - 15;
            const int y = p <= 2 ? H - 51 : H - 22;
            const QString letter = QString(QChar(u'A' + p - 1)) + QLatin1Char(':');
            EXPECT_TRUE(ShowsText(host.Frame(), QRect(left + 38, y - 10, 20, 21), letter, kAmber))
                << "box " << p;
            EXPECT_TRUE(ShowsText(host.Frame(),
                                  QRect(left + 59, y - 10, right - 13 - left - 59, 21),
                                  form.ShownAnswers[size_t(p)], kWhite))
                << "box " << p;
        }
    });
    script.Run();
    EXPECT_FALSE(host.Stuck());
}

// Catches "Igen" or "Nem" leaving the confirmation on the screen.
TEST_F(OnScreen, ConfirmationAnswersShowAtOnce) {
    script.UntilMenu().NewGame();
    host.Click(game.Answer(2)).Then([&] {
        EXPECT_TRUE(ShowsConfirmation());
        EXPECT_NE(At(BoxFill(2)), kAmber) << "not highlighted while asking";
    });
    host.Click(game.No()).Then([&] {
        EXPECT_FALSE(ShowsConfirmation());
        for (int p = 1; p <= 4; ++p) EXPECT_EQ(At(BoxFill(p)), kBlack) << p;
    });
    host.Click(game.Answer(3)).Click(game.Yes()).Then([&] {
        EXPECT_FALSE(ShowsConfirmation());
        EXPECT_EQ(At(BoxFill(3)), kAmber) << "the marked answer";
    });
    script.Run();
    EXPECT_FALSE(host.Stuck());
}

// Catches a blink that is not painted, starts dark or stays lit, and an
// evaluation whose end does not paint the prize screen.
TEST_F(OnScreen, CorrectAnswerBlinksOnScreenThenThePrizeScreenIsPainted) {
    script.UntilMenu().NewGame().Answer(false);
    std::vector<QColor> correct, chosen;
    for (int tick = 1; tick <= 9; ++tick) {
        host.AdvanceUntil(
            [&, tick] { return form.State == GameState::Ertekel && form.Ticks == tick; });
        host.Then([&] {
            correct.push_back(At(BoxFill(form.CorrectPos)));
            chosen.push_back(At(BoxFill(form.Chosen)));
        });
    }
    host.Advance(200).Then([&] {
        EXPECT_EQ(form.State, GameState::Reagal);
        EXPECT_TRUE(ShowsPrizeScreen());
    });
    script.Run();
    ASSERT_EQ(correct.size(), 9u);
    for (size_t i = 0; i < correct.size(); ++i) {
        EXPECT_EQ(correct[i], i % 2 == 0 ? kGreen : kBlack) << "tick " << i + 1;
        EXPECT_EQ(chosen[i], kAmber) << "tick " << i + 1;
    }
}

// Catches the prize screen's end changing the state without painting what follows.
TEST_F(OnScreen, PrizeScreenGivesWayToThePaintedMenuAfterALoss) {
    script.UntilMenu().NewGame().Answer(false).UntilPrizeScreen().Then(
        [&] { EXPECT_TRUE(ShowsPrizeScreen()); });
    script.UntilMenu().Then([&] {
        EXPECT_TRUE(ShowsMenu());
        EXPECT_FALSE(ShowsPrizeScreen());
    });
    script.Run();
    EXPECT_FALSE(host.Stuck());
}

// Catches the next question's answers or the ladder's new row left unpainted.
TEST_F(OnScreen, PrizeScreenGivesWayToTheNextQuestionAfterAWin) {
    script.UntilMenu().NewGame().Answer(true).UntilPrizeScreen();
    host.AdvanceUntil([&] { return host.Waiting(); }).Then([&] {
        EXPECT_TRUE(ShowsHintOnly());
        EXPECT_EQ(AmberLadderRow(), 2);
    });
    script.Space().Then([&] {
        EXPECT_EQ(AnswersShown(), 4);
        EXPECT_EQ(AmberLadderRow(), 2);
        for (int p = 1; p <= 4; ++p) EXPECT_EQ(At(BoxFill(p)), kBlack) << "no mark left over";
    });
    script.Run();
    EXPECT_FALSE(host.Stuck());
}

// Catches Esc and "Kilépés" changing the state without painting their screens.
TEST_F(OnScreen, EscShowsTheMenuAndQuittingShowsTheTitle) {
    script.UntilMenu().NewGame();
    host.Click(game.Lifeline(1)).Esc().Then([&] { EXPECT_TRUE(ShowsMenu()); });
    host.Click(game.Quit()).Then([&] { EXPECT_TRUE(ShowsTitle()); });
    script.Run();
    EXPECT_FALSE(host.Stuck());
}

// Catches the ordering practice's steps, each made on Space or at a sound's
// end, not reaching the screen.
TEST_F(OnScreen, OrderingPracticeShowsEachStep) {
    const int x0 = 390;  // the solution's left edge at 640 pixels
    const auto itemLetterShown = [&](int k) {
        return Count(QRect(x0 + 15, 50 + 50 * k - 6, 16, 12), kAmber) > 5;
    };
    const auto letters = [&] {
        int n = 0;
        for (int p = 1; p <= 4; ++p) {
            const int x = p % 2 == 1 ? 40 : W / 2 + 40;
            const int y = p <= 2 ? H - 51 : H - 22;
            n += Count(QRect(x, y - 6, 14, 12), kAmber) > 5;
        }
        return n;
    };
    script.UntilMenu();
    host.Click(game.Ordering());
    script.UntilWaitingForSpace().Then([&] {
        EXPECT_EQ(At(W / 2, H / 2), GameFixture::HatterColour);
        EXPECT_GT(Count(QRect(10, 10, 110, 14), kWhite), 20) << "the hint";
        EXPECT_FALSE(ShowsQuestionBox());
    });
    script.Space().UntilWaitingForSpace().Then([&] {
        EXPECT_TRUE(ShowsQuestionBox());
        EXPECT_EQ(letters(), 0) << "the items come on the next Space";
    });
    script.Space().Then([&] { EXPECT_EQ(letters(), 4); });
    host.AdvanceUntil([&] { return form.State == GameState::Sorba2; });
    script.Space().Then([&] {
        EXPECT_EQ(At(500, 300), kBlack) << "the solution's side is blanked";
        EXPECT_EQ(At(300, 300), GameFixture::JatekColour);
        EXPECT_EQ(At(x0, 5), kBlack) << "from x = 390";
        EXPECT_EQ(At(x0 - 1, 5), GameFixture::JatekColour) << "and not before";
        EXPECT_FALSE(itemLetterShown(1));
    });
    for (int k = 1; k <= 4; ++k) {
        script.Space().Then([&, k] {
            EXPECT_TRUE(itemLetterShown(k)) << "item " << k;
            // the stored item k, with the letter it was shown under
            const int y = 50 + 50 * k;
            const TKerdes& item = form.QuestionTables[0][size_t(form.QuestionIndex)];
            EXPECT_TRUE(ShowsText(host.Frame(), QRect(x0 + 13, y - 10, 25, 21),
                                  QString(form.Letters[size_t(k)]) + QLatin1Char(':'), kAmber));
            EXPECT_TRUE(ShowsText(host.Frame(), QRect(x0 + 40, y - 10, W - 14 - x0 - 40, 21),
                                  item.Answers[size_t(k)], kWhite));
            EXPECT_EQ(At(x0, 50 + 50 * k), kFrame) << "item " << k << "'s box";
            if (k == 4) return;
            EXPECT_FALSE(itemLetterShown(k + 1)) << "item " << k + 1;
        });
    }
    script.Space().Then([&] { EXPECT_TRUE(ShowsMenu()); });
    script.Run();
    EXPECT_FALSE(host.Stuck());
}

namespace {

class OnScreenLifeline;

// One lifeline: what the screen shows at the click and once its sound is over.
struct LifelineScreens {
    const char* name;
    int which;  // 0 computer, 1 telephone, 2 audience
    void (*atClick)(const OnScreenLifeline&);
    void (*atResult)(const OnScreenLifeline&);
};

class OnScreenLifeline : public OnScreen, public ::testing::WithParamInterface<LifelineScreens> {
  public:
    void ComputerAtClick() const {
        for (int p = 1; p <= 4; ++p) {
            const bool removed = p == form.Removed1 || p == form.Removed2;
            EXPECT_EQ(AnswerShown(p), !removed) << "answer " << p;
        }
    }
    void PhoneAtClick() const {
        for (int p = 1; p <= 4; ++p) EXPECT_EQ(At(BoxFill(p)), kBlack) << "no suggestion yet";
    }
    void PhoneAtResult() const {
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(At(BoxFill(p)), p == form.PhoneAnswer ? kBlue : kBlack) << "box " << p;
    }
    void AudienceAtClick() const {
        EXPECT_TRUE(ShowsChart());
        EXPECT_EQ(AmberLadderRow(), 0) << "the chart replaces the ladder";
        for (int j = 1; j <= 4; ++j) EXPECT_LE(BarHeight(j), 2) << "empty bar " << j;
    }
    void AudienceAtResult() const {
        EXPECT_TRUE(ShowsChart());
        for (int j = 1; j <= 4; ++j) {
            const int want = int(std::lround(220 * form.Votes[size_t(j)] / 100.0));
            EXPECT_NEAR(BarHeight(j), want, 2) << "bar " << j << ", " << form.Votes[size_t(j)];
        }
    }
};

}  // namespace

// Catches a lifeline whose click or whose result (at the end of its sound)
// changes the fields but not the picture.
TEST_P(OnScreenLifeline, ClickAndResultReachTheScreen) {
    const LifelineScreens& c = GetParam();
    script.UntilMenu().NewGame();
    host.Then([&] { EXPECT_EQ(At(kCrossCentre[c.which]), GameFixture::JatekColour); });
    host.Click(game.Lifeline(c.which)).Then([&] {
        EXPECT_EQ(At(kCrossCentre[c.which]), kCross) << "the cross";
        c.atClick(*this);
    });
    host.AdvanceUntil([&] { return form.State == GameState::Jatek; }).Then([&] {
        c.atResult(*this);
    });
    script.Run();
    EXPECT_FALSE(host.Stuck());
}

INSTANTIATE_TEST_SUITE_P(
    Lifelines, OnScreenLifeline,
    ::testing::Values(
        LifelineScreens{"computer", 0, [](const OnScreenLifeline& t) { t.ComputerAtClick(); },
                        [](const OnScreenLifeline& t) { t.ComputerAtClick(); }},
        LifelineScreens{"telephone", 1, [](const OnScreenLifeline& t) { t.PhoneAtClick(); },
                        [](const OnScreenLifeline& t) { t.PhoneAtResult(); }},
        LifelineScreens{"audience", 2, [](const OnScreenLifeline& t) { t.AudienceAtClick(); },
                        [](const OnScreenLifeline& t) { t.AudienceAtResult(); }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct PrizeCase {
    const char* name;
    int level;   // where the player answers
    bool right;  // correctly or not
    const char* prize;
};

class PrizeOnScreen : public OnScreen, public ::testing::WithParamInterface<PrizeCase> {};

}  // namespace

// Catches a prize screen painted with another amount than the one the player
// takes home (say, before the fall to the safe level).
TEST_P(PrizeOnScreen, ShowsTheAmountReached) {
    const PrizeCase& c = GetParam();
    script.UntilMenu().NewGame();
    for (int level = 1; level < c.level; ++level)
        script.Answer(true).UntilPrizeScreen().UntilNextQuestionOrMenu();
    script.Answer(c.right).UntilPrizeScreen();
    host.Advance(1000).Then([&] {
        ASSERT_TRUE(ShowsPrizeScreen());
        // inside the amber box, clear of its pointed ends
        const QImage painted = InkShape(host.Frame(), QRect(42, H - 73, W - 84, 47), Dark);
        const QImage expected = InkShape(
            PaintedText(QString::fromUtf8(c.prize), 30, kBlack, kAmber), QRect(0, 0, W, 100), Dark);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(painted.size(), expected.size()) << c.prize;
        EXPECT_TRUE(painted == expected) << c.prize;
    });
    script.Run();
    EXPECT_FALSE(host.Stuck());
}

INSTANTIATE_TEST_SUITE_P(Prizes, PrizeOnScreen,
                         ::testing::Values(PrizeCase{"RightAtOne", 1, true, "5 000 Ft"},
                                           PrizeCase{"WrongAtOne", 1, false, "0 Ft"},
                                           PrizeCase{"WrongAtSeven", 7, false, "100 000 Ft"},
                                           PrizeCase{"WrongAtTwelve", 12, false, "1 500 000 Ft"}),
                         [](const auto& info) { return std::string(info.param.name); });

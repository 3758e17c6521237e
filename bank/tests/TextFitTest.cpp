// Whether a text fits its box: the quick bound must never answer differently from
// measuring the text with the game's font.
#include <gtest/gtest.h>

#include "bank/QuestionArea.h"
#include "bank/check/TextFit.h"

namespace {

struct FitCase {
    const char* name;
    TextBox box;
    QString unit;  // repeated until well past the box's room
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class FitAgrees : public ::testing::TestWithParam<FitCase> {};

}  // namespace

// Catches the quick bound calling a text fitting that the game's own measure finds
// too wide (or the reverse), at every length around the box's edge.
TEST_P(FitAgrees, WithTheGamesMeasure) {
    const FitCase& c = GetParam();
    const TextFit fit;
    QString text;
    bool sawFit = false;
    bool sawTooWide = false;
    while (text.size() < 400) {
        const bool measured =
            questionarea::TextWidthAt(TextFit::FontSize(c.box), text) <= TextFit::Room(c.box);
        ASSERT_EQ(fit.Fits(c.box, text), measured) << text.size() << " characters";
        sawFit |= measured;
        sawTooWide |= !measured;
        text += c.unit[text.size() % c.unit.size()];
    }
    EXPECT_TRUE(sawFit);
    EXPECT_TRUE(sawTooWide);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FitAgrees,
    ::testing::Values(FitCase{"QuestionLineWords", TextBox::QuestionLine, "Melyik folyó "},
                      FitCase{"QuestionLineKerning", TextBox::QuestionLine, "AVAWTaYoLT"},
                      FitCase{"AnswerAccents", TextBox::Answer, "ŐŰőűÁÉ "},
                      FitCase{"AnswerNarrow", TextBox::Answer, "il.,'"},
                      FitCase{"AnswerWide", TextBox::Answer, "WM—"},
                      FitCase{"OrderingItem", TextBox::OrderingItem, "Eukleidész "}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches the rooms drifting from the screen the check is made for: 640 × 480.
TEST(TextFit, RoomsOfTheGamesScreen) {
    EXPECT_EQ(TextFit::Room(TextBox::QuestionLine), 580);
    EXPECT_EQ(TextFit::Room(TextBox::Answer), 270);
    EXPECT_EQ(TextFit::Room(TextBox::OrderingItem), 210);
}

// Catches a text too wide by far measured as fitting (its width overflowing an int), or
// measured whole for seconds: a single line of millions of characters.
TEST(TextFit, AFarTooWideTextIsTooWide) {
    const TextFit fit;
    for (const qsizetype length : {qsizetype(3000), qsizetype(8'000'000)}) {
        const QString text(length, QLatin1Char('W'));
        EXPECT_FALSE(fit.Fits(TextBox::Answer, text)) << length;
        EXPECT_GT(fit.Width(TextBox::Answer, text), TextFit::Room(TextBox::Answer)) << length;
    }
}

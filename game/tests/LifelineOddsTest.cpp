// The random rules of the lifelines, measured over many draws with a fixed seed.
#include <gtest/gtest.h>

#include "game/tests/GameFixture.h"

namespace {

class LifelineOdds : public ::testing::Test {
  protected:
    void SetUp() override {
        game.host.paintEnabled = false;
        game.Start(QuestionFileBuilder(15).Questions(1).Bytes(), 12345);
        form.CorrectPos = 3;
    }
    void Halve(int removed1, int removed2) {
        form.Halved = true;
        form.Removed1 = removed1;
        form.Removed2 = removed2;
    }
    GameFixture game;
    TForm1& form = *game.form;
    static constexpr int kDraws = 40000;
};

// The same odds with the correct answer in each box in turn: a rule that sends
// the extra share to a fixed box would pass with the correct answer in that box.
class LifelineOddsAt : public LifelineOdds, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        LifelineOdds::SetUp();
        correct = GetParam();
        form.CorrectPos = correct;
    }
    // The boxes after the correct one, cyclically: the computer removes the first
    // two, the third is the wrong answer it keeps.
    int After(int steps) const { return (correct - 1 + steps) % 4 + 1; }
    int correct = 0;
};

}  // namespace

// Catches a telephone that favours the wrong box or names the correct one too rarely.
TEST_P(LifelineOddsAt, TelephoneNamesTheCorrectAnswerFiveTimesInEight) {
    int counts[5] = {};
    for (int i = 0; i < kDraws; ++i) {
        form.PhoneResult();
        ++counts[form.PhoneAnswer];
    }
    EXPECT_NEAR(counts[correct] / double(kDraws), 5.0 / 8, 0.015);
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(counts[After(k)] / double(kDraws), 1.0 / 8, 0.01) << After(k);
    EXPECT_TRUE(form.PhoneShown);
}

// Catches a telephone that names a removed answer or errs as often as before the removal.
TEST_P(LifelineOddsAt, AfterTheRemovalTheTelephoneIsRightSevenTimesInEight) {
    Halve(After(1), After(2));
    int counts[5] = {};
    for (int i = 0; i < kDraws; ++i) {
        form.PhoneResult();
        ++counts[form.PhoneAnswer];
    }
    EXPECT_EQ(counts[After(1)] + counts[After(2)], 0) << "never a removed answer";
    EXPECT_NEAR(counts[correct] / double(kDraws), 7.0 / 8, 0.015);
    EXPECT_NEAR(counts[After(3)] / double(kDraws), 1.0 / 8, 0.015);
}

// Catches votes that do not add up, favour the wrong box, or go to a removed answer.
TEST_P(LifelineOddsAt, AudienceVotesAddUpTo100WithTheirAverages) {
    for (const bool halved : {false, true}) {
        form.Halved = false;
        if (halved) Halve(After(1), After(2));
        double sums[5] = {};
        const int polls = 4000;
        for (int i = 0; i < polls; ++i) {
            form.AudienceResult();
            ASSERT_EQ(form.Votes[1] + form.Votes[2] + form.Votes[3] + form.Votes[4], 100);
            for (int p = 1; p <= 4; ++p) sums[p] += form.Votes[size_t(p)];
            if (halved) {
                ASSERT_EQ(form.Votes[size_t(After(1))] + form.Votes[size_t(After(2))], 0);
            }
        }
        if (!halved) {
            EXPECT_NEAR(sums[correct] / polls, 37.5, 0.5);
            for (int k = 1; k <= 3; ++k)
                EXPECT_NEAR(sums[After(k)] / polls, 20.83, 0.5) << After(k);
        } else {
            EXPECT_NEAR(sums[correct] / polls, 79.17, 0.5);
            EXPECT_NEAR(sums[After(3)] / polls, 20.83, 0.5);
        }
    }
    EXPECT_TRUE(form.ChartShown);
}

INSTANTIATE_TEST_SUITE_P(Correct, LifelineOddsAt, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) {
                             return std::string(1, char('A' + info.param - 1));
                         });

TEST_F(LifelineOdds, ComputerNeverRemovesTheCorrectAnswer) {
    int keptWrong[5] = {};
    for (int i = 0; i < 8000; ++i) {
        form.CorrectPos = i % 4 + 1;
        form.ComputerAvailable = true;
        form.UseComputer();
        ASSERT_NE(form.Removed1, form.CorrectPos);
        ASSERT_NE(form.Removed2, form.CorrectPos);
        ASSERT_NE(form.Removed1, form.Removed2);
        ASSERT_GE(std::min(form.Removed1, form.Removed2), 1);
        ASSERT_LE(std::max(form.Removed1, form.Removed2), 4);
        if (form.CorrectPos == 1) ++keptWrong[10 - 1 - form.Removed1 - form.Removed2];
    }
    // With the correct answer at A, the wrong answer kept is B, C or D equally often.
    for (int p = 2; p <= 4; ++p) EXPECT_NEAR(keptWrong[p] / 2000.0, 1.0 / 3, 0.04) << p;
}

// The random rules of the lifelines, measured over many draws with a fixed seed.
#include <gtest/gtest.h>

#include "GameFixture.h"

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

}  // namespace

TEST_F(LifelineOdds, TelephoneNamesTheCorrectAnswerFiveTimesInEight) {
    int counts[5] = {};
    for (int i = 0; i < kDraws; ++i) {
        form.PhoneResult();
        ++counts[form.PhoneAnswer];
    }
    EXPECT_NEAR(counts[3] / double(kDraws), 5.0 / 8, 0.015);
    for (int p : {1, 2, 4}) EXPECT_NEAR(counts[p] / double(kDraws), 1.0 / 8, 0.01) << p;
    EXPECT_TRUE(form.PhoneShown);
}

TEST_F(LifelineOdds, AfterTheRemovalTheTelephoneIsRightSevenTimesInEight) {
    Halve(1, 4);
    int counts[5] = {};
    for (int i = 0; i < kDraws; ++i) {
        form.PhoneResult();
        ++counts[form.PhoneAnswer];
    }
    EXPECT_EQ(counts[1] + counts[4], 0) << "never a removed answer";
    EXPECT_NEAR(counts[3] / double(kDraws), 7.0 / 8, 0.015);
    EXPECT_NEAR(counts[2] / double(kDraws), 1.0 / 8, 0.015);
}

TEST_F(LifelineOdds, AudienceVotesAddUpTo100WithTheirAverages) {
    for (const bool halved : {false, true}) {
        form.Halved = false;
        if (halved) Halve(2, 4);
        double sums[5] = {};
        const int polls = 4000;
        for (int i = 0; i < polls; ++i) {
            form.AudienceResult();
            ASSERT_EQ(form.Votes[1] + form.Votes[2] + form.Votes[3] + form.Votes[4], 100);
            for (int p = 1; p <= 4; ++p) sums[p] += form.Votes[size_t(p)];
            if (halved) {
                ASSERT_EQ(form.Votes[2] + form.Votes[4], 0);
            }
        }
        if (!halved) {
            EXPECT_NEAR(sums[3] / polls, 37.5, 0.5);
            for (int p : {1, 2, 4}) EXPECT_NEAR(sums[p] / polls, 20.83, 0.5) << p;
        } else {
            EXPECT_NEAR(sums[3] / polls, 79.17, 0.5);
            EXPECT_NEAR(sums[1] / polls, 20.83, 0.5);
        }
    }
    EXPECT_TRUE(form.ChartShown);
}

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

// Where "OK" puts the answers: the correct one at a uniformly drawn position and the
// wrong ones in a uniformly drawn order, from a generator that is never seeded.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <map>

#include "editor/question/frmQuestion.h"
#include "editor/record/SharedRecord.h"
#include "platform/tests/ChiSquare.h"

namespace {

using Placement = std::array<int, 5>;

using chisquare::kUpper23;
using chisquare::kUpper3;
using chisquare::Statistic;

struct Tally {
    std::vector<int> correctAt = std::vector<int>(4);  // by the correct answer's position
    std::vector<int> joint = std::vector<int>(24);     // by position and wrong answers' order
    std::array<std::vector<int>, 3> wrongAt{std::vector<int>(4), std::vector<int>(4),
                                            std::vector<int>(4)};  // by each wrong box's position
};

Tally Count(const std::function<Placement()>& draw, int n) {
    Tally t;
    for (int i = 0; i < n; ++i) {
        const Placement p = draw();
        ++t.correctAt[size_t(p[0] - 1)];
        std::array<int, 3> order{};
        int k = 0;
        for (int s = 1; s <= 4; ++s) {
            if (s == p[0]) continue;
            order[size_t(k++)] = p[size_t(s)];
            ++t.wrongAt[size_t(p[size_t(s)] - 1)][size_t(s - 1)];
        }
        // The wrong boxes' order as one of the six permutations of 1, 2, 3.
        const int perm = (order[0] - 1) * 2 + (order[1] > order[2] ? 1 : 0);
        ++t.joint[size_t((p[0] - 1) * 6 + perm)];
    }
    return t;
}

// The wrong-answer boxes 1, 2, 3 in their typed order at the places other than p[0].
Placement WrongInTypedOrder(Placement p) {
    int k = 1;
    for (int s = 1; s <= 4; ++s)
        if (s != p[0]) p[size_t(s)] = k++;
    return p;
}

bool LooksFair(const Tally& t) {
    if (Statistic(t.correctAt) > kUpper3 || Statistic(t.joint) > kUpper23) return false;
    for (const auto& w : t.wrongAt)
        if (Statistic(w) > kUpper3) return false;
    return true;
}

}  // namespace

// Catches a placement that is not a permutation: the correct answer's box at r, each
// wrong-answer box exactly once elsewhere.
TEST(Placement, EveryDrawPlacesEachAnswerOnce) {
    frmQuestion::ResetGenerator();
    for (int i = 0; i < 2000; ++i) {
        const Placement p = frmQuestion::DrawPlacement();
        ASSERT_GE(p[0], 1);
        ASSERT_LE(p[0], 4);
        std::array<int, 4> boxes{};
        for (int s = 1; s <= 4; ++s) boxes[size_t(s - 1)] = p[size_t(s)];
        EXPECT_EQ(p[size_t(p[0])], 0);
        std::sort(boxes.begin(), boxes.end());
        EXPECT_EQ(boxes, (std::array<int, 4>{0, 1, 2, 3}));
    }
}

// Catches a biased placement: over many acceptances the correct answer stands at
// each position about a quarter of the time, each wrong answer likewise, and every
// order of the wrong answers is as likely as any other. The same checks reject two
// plausible faults (wrong answers kept in typed order; the position drawn from 3).
TEST(Placement, IsUniform) {
    constexpr int kDraws = 48000;
    frmQuestion::ResetGenerator();
    const Tally fair = Count(frmQuestion::DrawPlacement, kDraws);
    EXPECT_TRUE(LooksFair(fair)) << Statistic(fair.correctAt) << " " << Statistic(fair.joint);
    for (int c : fair.correctAt) EXPECT_NEAR(c / double(kDraws), 0.25, 0.01);

    frmQuestion::ResetGenerator();
    const Tally inOrder =
        Count([] { return WrongInTypedOrder(frmQuestion::DrawPlacement()); }, kDraws);
    EXPECT_FALSE(LooksFair(inOrder));

    std::mt19937 biased;
    const Tally fromThree = Count(
        [&biased] {
            Placement p{};
            p[0] = int(biased() % 3) + 1;  // position 4 never drawn
            return WrongInTypedOrder(p);
        },
        kDraws);
    EXPECT_FALSE(LooksFair(fromThree));
}

// Catches a generator seeded from the clock or reseeded per dialog: after a reset it
// is a default-constructed engine, and the same draws come again.
TEST(Placement, NeverSeededSoEveryRunDrawsTheSame) {
    frmQuestion::ResetGenerator();
    EXPECT_TRUE(frmQuestion::Generator() == std::mt19937());
    std::vector<Placement> first;
    for (int i = 0; i < 50; ++i) first.push_back(frmQuestion::DrawPlacement());
    frmQuestion::ResetGenerator();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(frmQuestion::DrawPlacement(), first[size_t(i)]) << i;
}

// Catches "OK" not using the placement it draws, or a dialog that reseeds: a run of
// acceptances in fresh dialogs stores exactly the draws of the shared generator.
TEST(Placement, OkStoresTheDrawnPlacement) {
    SetDefaultLevels();
    frmQuestion::ResetGenerator();
    std::vector<Placement> expected;
    for (int i = 0; i < 200; ++i) expected.push_back(frmQuestion::DrawPlacement());
    frmQuestion::ResetGenerator();
    const std::array<QString, 4> typed = {"jó", "r1", "r2", "r3"};
    for (int i = 0; i < 200; ++i) {
        gQuestion.clear();
        frmQuestion form(nullptr);
        for (size_t b = 0; b < 4; ++b) form.txtAnswer[b]->setText(typed[b]);
        form.cboLevels->setCurrentIndex(1 + i % 15);
        form.cmdOK->click();
        ASSERT_EQ(gCancel, 0);
        const Placement& p = expected[size_t(i)];
        EXPECT_EQ(gAnswers[0], QString::number(p[0]));
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(gAnswers[size_t(s)], typed[size_t(p[size_t(s)])]);
    }
}

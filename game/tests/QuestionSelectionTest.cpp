// Picking, shuffling, dumping and presenting questions.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>
#include <map>

#include "game/tests/GameFixture.h"
#include "platform/tests/ChiSquare.h"

namespace {

class Selection : public ::testing::Test {
  protected:
    void Start(const QByteArray& file, unsigned seed = 7) { game.Start(file, seed); }
    // Runs NextQuestion(level) with Space pressed whenever it waits.
    void Pick(int level) {
        host.Then([this, level] { form.NextQuestion(level); }).Space().Space();
        host.Run();
        ASSERT_FALSE(host.Stuck());
    }
    // Table and index of the question on screen.
    std::pair<int, int> Shown() const {
        for (int level = 0; level <= 15; ++level)
            for (size_t i = 0; i < form.QuestionTables[level].size(); ++i)
                if (form.QuestionTables[level][i].TextLine1 == form.ShownLine1)
                    return {level, int(i)};
        return {-1, -1};
    }

    TempFolderInMemory tempFolder;  // every pick rewrites the dump
    GameFixture game;
    TForm1& form = *game.form;
    TestHost& host = game.host;
};

QByteArray Levels(std::vector<int> counts) {
    QuestionFileBuilder file(int(counts.size()));
    file.Ordering(1);
    for (size_t i = 0; i < counts.size(); ++i) {
        std::vector<QuestionSpec> qs;
        for (int k = 1; k <= counts[i]; ++k)
            qs.push_back(QuestionFileBuilder::Numbered(int(i) + 1, k, (k % 4) + 1));
        file.Level(int(i) + 1, qs);
    }
    return file.Bytes();
}

}  // namespace

struct NearestCase {
    const char* name;
    std::vector<int> counts;  // questions of levels 1, 2, ...
    int requested;
    int expected;
};
void PrintTo(const NearestCase& c, std::ostream* os) {
    *os << c.name;
}

class NearestLevel : public Selection, public ::testing::WithParamInterface<NearestCase> {};

// Catches a fallback that takes the farthest level (or the first one found from the
// wrong end) instead of the nearest: two candidates on the side the rule looks at, at
// different distances.
TEST_P(NearestLevel, TakesTheNearestCandidateOnItsSide) {
    const NearestCase& c = GetParam();
    Start(Levels(c.counts));
    Pick(c.requested);
    EXPECT_EQ(Shown().first, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Candidates, NearestLevel,
    ::testing::Values(NearestCase{"TwoAboveNearIsTaken", {1, 0, 0, 1, 0, 1}, 2, 4},
                      NearestCase{"TwoAboveNextOneUp", {0, 0, 1, 1, 1}, 1, 3},
                      NearestCase{"TwoBelowNearIsTaken", {1, 0, 1, 0, 0}, 5, 3},
                      NearestCase{"TwoBelowNextOneDown", {1, 1, 1, 0, 0}, 5, 3},
                      NearestCase{"NothingAboveTheNearestBelow", {1, 1, 0, 0}, 3, 2},
                      NearestCase{"RequestedLevelItself", {1, 1, 1}, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty level takes its question from the nearest level above, then below.
TEST_F(Selection, UsedUpLevelsFallBackUpThenDown) {
    Start(Levels({1, 0, 0, 1, 1}));
    Pick(2);
    EXPECT_EQ(Shown().first, 4);
    Pick(2);
    EXPECT_EQ(Shown().first, 5);
    Pick(2);
    EXPECT_EQ(Shown().first, 1) << "nothing above: the nearest level below";
    EXPECT_EQ(form.Level, 1) << "the ladder level does not change";
    Pick(3);
    EXPECT_EQ(host.messages.back(), QString::fromUtf8("Nincs több kérdés!"));
    EXPECT_EQ(form.ScreenMode, 0);
    EXPECT_EQ(form.State, GameState::Ujjatek);
}

TEST_F(Selection, TheOnlyUnaskedQuestionAmongManyIsPicked) {
    Start(Levels({500}));
    for (auto& q : form.QuestionTables[1]) q.Asked = true;
    form.QuestionTables[1][317].Asked = false;
    Pick(1);
    EXPECT_EQ(Shown(), std::make_pair(1, 317));
    EXPECT_EQ(form.QuestionIndex, 317);
    EXPECT_TRUE(form.QuestionTables[1][317].Asked);
}

TEST_F(Selection, ShuffleKeepsLettersAndCorrectPositionConsistent) {
    Start(Levels({40}));
    for (int n = 0; n < 40; ++n) {
        Pick(1);
        const auto [level, index] = Shown();
        const TKerdes& q = form.QuestionTables[level][size_t(index)];
        for (int k = 1; k <= 4; ++k) {
            const int shownAt = form.Letters[size_t(k)].unicode() - u'A' + 1;
            ASSERT_GE(shownAt, 1);
            ASSERT_LE(shownAt, 4);
            EXPECT_EQ(form.ShownAnswers[size_t(shownAt)], q.Answers[size_t(k)]);
        }
        EXPECT_EQ(form.ShownAnswers[size_t(form.CorrectPos)], q.Answers[size_t(q.Correct)]);
        EXPECT_EQ(form.Revealed, 4);
        EXPECT_TRUE(form.AnswersEnabled);
    }
}

// Over many picks the correct answer stands in each box equally often.
TEST_F(Selection, CorrectAnswerIsInEveryBoxEquallyOften) {
    Start(Levels({1}));
    host.paintEnabled = false;
    const int picks = 2000;
    std::vector<int> counts(4);
    for (int n = 0; n < picks; ++n) {
        form.QuestionTables[1][0].Asked = false;
        form.QuestionTables[1][0].Correct = n % 4 + 1;  // whatever the stored position
        host.Then([this] { form.NextQuestion(1); }).Space();
        host.Run();
        ++counts[size_t(form.CorrectPos - 1)];
    }
    EXPECT_LT(chisquare::Statistic(counts), chisquare::kUpper3)
        << counts[0] << " " << counts[1] << " " << counts[2] << " " << counts[3];
}

namespace {

// One question shuffled over and over with its correct answer stored at one
// position (the parameter). Averaging over the stored positions would hide a
// shuffle that keeps or merely rotates the stored order.
class Shuffle : public ::testing::TestWithParam<int> {
  protected:
    static constexpr int kPicks = 2400;  // 100 of each of the 24 orders expected
    TempFolderInMemory tempFolder;       // every pick rewrites the dump
    GameFixture game;
};

std::string Counts(const std::map<QString, int>& counts) {
    std::string text;
    for (const auto& [key, n] : counts) text += key.toStdString() + "=" + std::to_string(n) + " ";
    return text;
}

}  // namespace

// Catches a shuffle that is biased for one stored position or favours some
// orders (no shuffle, a rotation, swaps with any place), though the correct
// answer's box looks fair on average.
TEST_P(Shuffle, EveryOrderAndEveryBoxEquallyOften) {
    const int stored = GetParam();
    game.host.paintEnabled = false;
    game.Start(Levels({1}), 1000u + unsigned(stored));
    TForm1& form = *game.form;
    TKerdes& question = form.QuestionTables[1][0];
    question.Correct = stored;

    std::map<QString, int> orders;  // the letters stored answers 1..4 were shown under
    std::map<QString, int> boxes;   // the box of the correct answer
    for (int n = 0; n < kPicks; ++n) {
        question.Asked = false;
        game.host.Then([&] { form.NextQuestion(1); }).Space();
        game.host.Run();
        QString order;
        for (int k = 1; k <= 4; ++k) order += form.Letters[size_t(k)];
        ++orders[order];
        ++boxes[QString(QChar(u'A' + form.CorrectPos - 1))];
        ASSERT_EQ(form.ShownAnswers[size_t(form.CorrectPos)], question.Answers[size_t(stored)]);
    }

    ASSERT_EQ(boxes.size(), 4u) << Counts(boxes);
    std::vector<int> boxCounts;
    for (const auto& entry : boxes) boxCounts.push_back(entry.second);
    EXPECT_LT(chisquare::Statistic(boxCounts), chisquare::kUpper3) << Counts(boxes);

    ASSERT_EQ(orders.size(), 24u) << "every order comes up: " << Counts(orders);
    std::vector<int> orderCounts;
    for (const auto& [order, n] : orders) {
        QString letters = order;
        std::sort(letters.begin(), letters.end());
        ASSERT_EQ(letters, "ABCD") << "each letter once: " << order.toStdString();
        orderCounts.push_back(n);
    }
    EXPECT_LT(chisquare::Statistic(orderCounts), chisquare::kUpper23) << Counts(orders);
}

INSTANTIATE_TEST_SUITE_P(Stored, Shuffle, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "At" + std::to_string(info.param); });

TEST_F(Selection, DumpAfterAPickListsEveryLevelWithWhatIsLeft) {
    Start(Levels({1, 0, 2}));
    Pick(1);
    const QByteArray dump = game.ReadFile("A.qst");
    EXPECT_EQ(dump, form.DumpBytes());
    EXPECT_TRUE(dump.contains("[1]\r\n0\r\n[2]\r\n0\r\n[3]\r\n2\r\n")) << dump.constData();
    EXPECT_TRUE(dump.contains("[0]\r\n1\r\n"));
    Pick(0);
    EXPECT_TRUE(game.ReadFile("A.qst").contains("[0]\r\n0\r\n[1]"));
}

// Catches a dump that cannot be written told with the platform's empty words, or at every
// question: where "A.qst" cannot be replaced (here a folder stands in its way) the game
// says why once and plays on.
TEST_F(Selection, ADumpThatCannotBeWrittenIsToldOnceWithItsReason) {
    Start(Levels({3}));
    ASSERT_TRUE(QDir(game.PathOf(QString())).mkdir(QStringLiteral("A.qst")));
    Pick(1);
    Pick(1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].startsWith(QString::fromUtf8("Az „A.qst” fájl nem írható: ")))
        << host.messages[0].toStdString();
    EXPECT_FALSE(host.messages[0].contains(QStringLiteral("Unknown error")));
    EXPECT_EQ(form.CountUnasked(1), 1);
}

// The presentation: hint, Space, the question with empty boxes, then the answers.
TEST_F(Selection, PresentationWaitsForSpace) {
    Start(Levels({3}));
    host.Then([this] { form.NextQuestion(1); });
    host.Then([this] {
        EXPECT_TRUE(host.Waiting());
        EXPECT_FALSE(form.AnswersEnabled);
        EXPECT_FALSE(form.ShownLine1.isEmpty());
    });
    host.Key('x').Then([this] { EXPECT_TRUE(host.Waiting()) << "only Space goes on"; });
    // A Space followed by another key before the wait sees it is forgotten.
    host.Then([this] {
        form.FormKeyPress(' ');
        form.FormKeyPress('q');
    });
    host.Then([this] { EXPECT_TRUE(host.Waiting()); });
    host.Space();
    host.Run();
    EXPECT_FALSE(host.Stuck());
    EXPECT_EQ(form.Revealed, 4);
    EXPECT_TRUE(form.AnswersEnabled);
}

TEST_F(Selection, OrderingQuestionIsPresentedInTwoStepsWithItsMusic) {
    Start(Levels({1}));
    host.Then([this] { form.NextQuestion(0); }).Space();
    host.Then([this] {
        EXPECT_TRUE(host.Waiting());
        EXPECT_EQ(form.Revealed, 0);
    });
    host.Space();
    host.Run();
    EXPECT_EQ(form.State, GameState::Sorba1);
    EXPECT_EQ(form.Revealed, 4);
    EXPECT_EQ(form.CorrectPos, 0);
    EXPECT_TRUE(host.timer.Enabled());
    EXPECT_EQ(host.player.played.back(), "Sorba1.wav");
}

// Without a writable "A.qst" the game says so once and goes on presenting questions.
TEST_F(Selection, DumpThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
    Start(Levels({3}));
    ASSERT_TRUE(QDir(game.PathOf("")).mkdir("A.qst"));  // a folder in the way of the file
    Pick(1);
    Pick(1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].contains("A.qst"));
    EXPECT_TRUE(form.AnswersEnabled);
    EXPECT_EQ(form.CountUnasked(1), 1);
    EXPECT_TRUE(QFileInfo(game.PathOf("A.qst")).isDir()) << "nothing half-written left behind";
}

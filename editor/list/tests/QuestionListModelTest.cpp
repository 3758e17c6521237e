// The question list's store: filling rows, reading them back, level order, limits.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include "editor/list/QuestionListModel.h"
#include "editor/record/SharedRecord.h"
#include "platform/QtPrinters.h"

namespace {

QuestionFields Fields(int level, const QString& question, int position = 1,
                      std::array<QString, 4> answers = {"A", "B", "C", "D"}) {
    QuestionFields f;
    f.level = level;
    f.question = question;
    f.answers[0] = QString::number(position);
    for (size_t i = 0; i < 4; ++i) f.answers[i + 1] = answers[i];
    return f;
}

std::vector<QString> Questions(const QuestionListModel& model) {
    std::vector<QString> out;
    for (int i = 0; i < model.Count(); ++i)
        out.push_back(model.Row(i).Cell(QuestionListModel::ColQuestion));
    return out;
}

struct RowCase {
    int position;
    QString correct;
    std::array<QString, 3> wrong;  // sub-items 3..5
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << "position " << c.position;
}

class PutQuestionPositions : public ::testing::TestWithParam<RowCase> {};

}  // namespace

// Catches wrong answers filed in the wrong sub-items or a tag that is not the position.
TEST_P(PutQuestionPositions, FillsTheRowFromTheFields) {
    const RowCase& c = GetParam();
    QuestionListModel model;
    ASSERT_EQ(model.PutQuestion(Fields(7, "Q;;", c.position)), 0);
    const QuestionRow& row = model.Row(0);
    EXPECT_EQ(row.Cell(QuestionListModel::ColLevel), "7");
    EXPECT_EQ(row.tag, c.position);
    EXPECT_EQ(row.Cell(QuestionListModel::ColQuestion), "Q;;");
    EXPECT_EQ(row.Cell(QuestionListModel::ColCorrect), c.correct);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(row.Cell(QuestionListModel::ColWrong1 + i), c.wrong[i]) << i;
}

// Catches GetQuestion putting the answers back in other display positions.
TEST_P(PutQuestionPositions, GetQuestionGivesBackWhatWasPut) {
    QuestionListModel model;
    const QuestionFields put = Fields(12, "first;second;", GetParam().position);
    model.PutQuestion(put);
    gQuestion.clear();
    gAnswers = {};
    gLevel = 0;
    model.GetQuestion(0);
    EXPECT_EQ(gLevel, 12);
    EXPECT_EQ(gQuestion, put.question);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(gAnswers[i], put.answers[i]) << i;
}

// Catches a round trip through the shared record that changes the row.
TEST_P(PutQuestionPositions, GetThenPutLeavesTheRowAsItWas) {
    QuestionListModel model;
    model.PutQuestion(Fields(3, "x;y;", GetParam().position));
    const QuestionRow before = model.Row(0);
    model.GetQuestion(0);
    QuestionFields back;
    back.question = gQuestion;
    back.answers = gAnswers;
    back.level = gLevel;
    EXPECT_EQ(model.PutQuestion(back, 0), 0);
    for (int c = 0; c < QuestionListModel::ColumnCount; ++c)
        EXPECT_EQ(model.Row(0).Cell(c), before.Cell(c)) << c;
    EXPECT_EQ(model.Row(0).tag, before.tag);
}

INSTANTIATE_TEST_SUITE_P(
    EachPosition, PutQuestionPositions,
    ::testing::Values(RowCase{1, "A", {"B", "C", "D"}}, RowCase{2, "B", {"A", "C", "D"}},
                      RowCase{3, "C", {"A", "B", "D"}}, RowCase{4, "D", {"A", "B", "C"}}),
    [](const auto& info) { return "Position" + std::to_string(info.param.position); });

// Catches reading a position outside 1..4 out of the answers' bounds: the correct
// answer is then entry p when there is one, and the wrong answers are not written.
TEST(QuestionListModel, PositionOutsideOneToFourWritesNoWrongAnswers) {
    const struct {
        QString position;
        QString correct;
    } cases[] = {{"0", "0"}, {"5", ""}, {"-1", ""}, {"x", "x"}, {"99999999999", ""}};
    for (const auto& c : cases) {
        QuestionListModel model;
        QuestionFields f = Fields(1, "q;;");
        model.PutQuestion(Fields(1, "old;;", 1, {"a", "b", "c", "d"}));
        f.answers[0] = c.position;
        ASSERT_EQ(model.PutQuestion(f, 0), 0);
        EXPECT_EQ(model.Row(0).Cell(QuestionListModel::ColCorrect), c.correct)
            << c.position.toStdString();
        EXPECT_EQ(model.Row(0).Cell(QuestionListModel::ColWrong1), "b") << c.position.toStdString();
        model.GetQuestion(0);  // must not read past the row's sub-items
        EXPECT_EQ(gAnswers[0], QString::number(model.Row(0).tag));
    }
}

// Catches an edit that appends instead of writing the given row, or writes a row that
// does not exist.
TEST(QuestionListModel, PutQuestionIntoARowReplacesOnlyThatRow) {
    QuestionListModel model;
    model.PutQuestion(Fields(1, "one;;"));
    model.PutQuestion(Fields(2, "two;;"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_EQ(model.PutQuestion(Fields(5, "edited;;"), 0), 0);
    EXPECT_EQ(Questions(model), (std::vector<QString>{"edited;;", "two;;"}));
    EXPECT_EQ(model.Row(0).level, 5);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.PutQuestion(Fields(1, "x;;"), 2), -1);
    EXPECT_EQ(model.PutQuestion(Fields(1, "x;;"), -1), -1);
    EXPECT_EQ(model.Count(), 2);
}

namespace {

struct SortCase {
    const char* name;
    std::vector<int> levels;    // rows in the order they were added; the question is its index
    std::vector<int> expected;  // indexes after sorting
};

void PrintTo(const SortCase& c, std::ostream* os) {
    *os << c.name;
}

class SortListCases : public ::testing::TestWithParam<SortCase> {};

}  // namespace

// Catches text comparison ("10" before "9"), an unstable sort, or a sort that loses rows.
TEST_P(SortListCases, SortsByLevelNumericallyKeepingEqualLevelsInOrder) {
    QuestionListModel model;
    const SortCase& c = GetParam();
    for (size_t i = 0; i < c.levels.size(); ++i)
        model.PutQuestion(Fields(c.levels[i], QString::number(i)));
    model.SortList();
    std::vector<QString> expected;
    for (int i : c.expected) expected.push_back(QString::number(i));
    EXPECT_EQ(Questions(model), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SortListCases,
    ::testing::Values(SortCase{"NineBeforeTen", {10, 9}, {1, 0}},
                      SortCase{"NewLevelTenBetweenNineAndFifteen", {2, 9, 15, 10}, {0, 1, 3, 2}},
                      SortCase{"EqualLevelsKeepTheirOrder", {3, 1, 3, 1, 3}, {1, 3, 0, 2, 4}},
                      SortCase{"AlreadySorted", {1, 1, 2, 15}, {0, 1, 2, 3}},
                      SortCase{"Reversed", {15, 14, 13, 2, 1}, {4, 3, 2, 1, 0}},
                      SortCase{"Empty", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a sort that leaves a view's selection on the old position instead of the row.
TEST(QuestionListModel, SelectionAndPersistentIndexesFollowTheirRows) {
    QuestionListModel model;
    for (int level : {5, 3, 1, 4}) model.PutQuestion(Fields(level, QString::number(level)));
    QItemSelectionModel selection(&model);
    selection.select(model.index(0, 0),
                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QPersistentModelIndex four(model.index(3, 2));
    model.SortList();
    ASSERT_EQ(selection.selectedRows().size(), 1);
    EXPECT_EQ(selection.selectedRows()[0].row(), 3);
    EXPECT_EQ(model.Row(3).Cell(QuestionListModel::ColQuestion), "5");
    EXPECT_EQ(four.row(), 2);
    EXPECT_EQ(four.column(), 2);
}

// Catches a list that grows past what a file's 16-bit counts can hold.
TEST(QuestionListModel, RefusesAnAppendBeyondTheLimit) {
    QuestionListModel model;
    std::vector<QuestionFields> many(QuestionListModel::MaxRows - 1, Fields(1, "q;;"));
    EXPECT_EQ(model.AppendQuestions(many), QuestionListModel::MaxRows - 1);
    EXPECT_FALSE(model.IsFull());
    EXPECT_EQ(model.PutQuestion(Fields(2, "last;;")), QuestionListModel::MaxRows - 1);
    EXPECT_TRUE(model.IsFull());
    EXPECT_EQ(model.PutQuestion(Fields(3, "one too many;;")), -1);
    EXPECT_EQ(model.AppendQuestions({Fields(3, "more;;")}), 0);
    EXPECT_EQ(model.Count(), QuestionListModel::MaxRows);
    EXPECT_EQ(model.PutQuestion(Fields(4, "edit;;"), 0), 0);  // editing a full list still works
}

// Catches a bulk append that ignores rows already there or the limit.
TEST(QuestionListModel, BulkAppendFillsOnlyTheRoomLeft) {
    QuestionListModel model;
    model.AppendQuestions(
        std::vector<QuestionFields>(QuestionListModel::MaxRows - 2, Fields(1, "q;;")));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    const std::vector<QuestionFields> five(5, Fields(2, "new;;", 3));
    EXPECT_EQ(model.AppendQuestions(five), 2);
    EXPECT_EQ(model.Count(), QuestionListModel::MaxRows);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.Row(QuestionListModel::MaxRows - 1).Cell(QuestionListModel::ColCorrect), "C");
}

// Catches removing the wrong row or disturbing the order of the others.
TEST(QuestionListModel, RemoveTakesOneRowAndKeepsTheOthersInOrder) {
    QuestionListModel model;
    for (const char* q : {"a", "b", "c"}) model.PutQuestion(Fields(1, q));
    EXPECT_TRUE(model.RemoveQuestion(1));
    EXPECT_EQ(Questions(model), (std::vector<QString>{"a", "c"}));
    EXPECT_FALSE(model.RemoveQuestion(2));
    EXPECT_FALSE(model.RemoveQuestion(-1));
    model.Clear();
    EXPECT_EQ(model.Count(), 0);
    EXPECT_EQ(model.rowCount(), 0);
}

// Catches cells a user could edit in place, or a cell text a screen reader cannot read.
TEST(QuestionListModel, CellsAreReadOnlyAndReadable) {
    QuestionListModel model;
    model.PutQuestion(Fields(9, "Kérdés;;", 2, {"w", "Jó", "x", "y"}));
    const QModelIndex correct = model.index(0, QuestionListModel::ColCorrect);
    EXPECT_FALSE(model.flags(correct) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(correct) & Qt::ItemIsSelectable);
    EXPECT_EQ(model.data(correct).toString(), "Jó");
    EXPECT_EQ(model.data(correct, Qt::AccessibleTextRole).toString(), "Jó");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::UserRole).toInt(), 2);
    EXPECT_FALSE(model.setData(correct, "changed"));
    EXPECT_FALSE(model.data(model.index(1, 0)).isValid());
}

// Undo and redo through frmMain: sequences of adds, edits, removals, ladder changes
// and clearing, undone to the start and redone to the end, must give back the
// very rows and the very file bytes of each end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "bank/EditorWriter.h"
#include "editor/record/SharedRecord.h"
#include "editor/tests/FormFixture.h"
#include "platform/QtPrinters.h"

namespace {

using Rows = std::vector<std::pair<int, QString>>;

struct Step {
    const char* what;
    std::function<void(FormFixture&)> run;
};

Step Add(int level, const char* text) {
    return {"add", [=](FormFixture& f) {
                f.DialogAccepts(Question(level, text));
                f.form->AddQuestion();
            }};
}
Step Edit(int row, int level, const char* text) {
    return {"edit", [=](FormFixture& f) {
                f.host.Select(f.form->lvQst, row);
                f.DialogAccepts(Question(level, text, "", 2, {"w", "x", "y", "z"}));
                f.form->EditQuestion();
            }};
}
Step Remove(int row) {
    return {"remove", [=](FormFixture& f) {
                f.host.Select(f.form->lvQst, row);
                f.host.answers.push_back(MsgResult::Yes);
                f.form->RemoveQuestion();
            }};
}
Step Levels(int level, const char* prize) {
    return {"levels", [=](FormFixture& f) {
                f.host.levelDialog = [=] { gLevels[size_t(level)] = QString::fromUtf8(prize); };
                f.form->ShowLevels();
            }};
}
Step Clear() {
    return {"clear", [](FormFixture& f) {
                f.host.answers.push_back(MsgResult::No);
                f.form->NewList();
            }};
}

struct UndoCase {
    const char* name;
    std::vector<Step> steps;
    Rows after;  // the rows at the end, in the list's order
};

void PrintTo(const UndoCase& c, std::ostream* os) {
    *os << c.name;
}

class UndoRedo : public ::testing::TestWithParam<UndoCase> {};

struct Snapshot {
    Rows rows;
    QByteArray bytes;
    bool operator==(const Snapshot& o) const { return rows == o.rows && bytes == o.bytes; }
};

Snapshot Take(const FormFixture& f) {
    return {f.Rows(), WriteQuestionFile(gLevels, f.form->lvQst.Rows()).bytes};
}

bool InLevelOrder(const FormFixture& f) {
    const auto& rows = f.form->lvQst.Rows();
    return std::is_sorted(rows.begin(), rows.end(), [](const QuestionRow& a, const QuestionRow& b) {
        return a.level < b.level;
    });
}

}  // namespace

// Catches an undo that puts a row back elsewhere, loses or doubles one, forgets the
// ladder, or a redo that does not do the same again; and rows out of level order.
TEST_P(UndoRedo, BackToTheStartAndForwardToTheEnd) {
    const UndoCase& c = GetParam();
    FormFixture f;
    f.AddRows({Question(1, "a1"), Question(2, "b2"), Question(3, "c3"), Question(3, "d3"),
               Question(5, "e5")});
    std::vector<Snapshot> states{Take(f)};
    for (const Step& step : c.steps) {
        step.run(f);
        EXPECT_TRUE(InLevelOrder(f)) << "after " << step.what;
        states.push_back(Take(f));
    }
    EXPECT_EQ(f.Rows(), c.after);
    ASSERT_EQ(f.form->undoStack.count(), int(c.steps.size()));
    for (size_t i = states.size() - 1; i > 0; --i) {
        f.form->undoStack.undo();
        EXPECT_EQ(Take(f), states[i - 1]) << "undoing step " << i << ", " << c.steps[i - 1].what;
    }
    for (size_t i = 1; i < states.size(); ++i) {
        f.form->undoStack.redo();
        EXPECT_EQ(Take(f), states[i]) << "redoing step " << i << ", " << c.steps[i - 1].what;
    }
    EXPECT_FALSE(f.host.unansweredBox);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, UndoRedo,
    ::testing::Values(
        UndoCase{"AddIntoALevel",
                 {Add(3, "new3"), Add(1, "new1"), Add(9, "new9")},
                 {{1, "a1;;"},
                  {1, "new1;;"},
                  {2, "b2;;"},
                  {3, "c3;;"},
                  {3, "d3;;"},
                  {3, "new3;;"},
                  {5, "e5;;"},
                  {9, "new9;;"}}},
        // An edited row keeps its place among the rows of its new level that stood
        // before and after it, as a stable sort leaves it.
        UndoCase{"EditMovesUpAndDown",
                 {Edit(1, 3, "b-to-3"), Edit(3, 1, "d-to-1"), Edit(4, 5, "e-same")},
                 {{1, "a1;;"}, {1, "d-to-1;;"}, {3, "b-to-3;;"}, {3, "c3;;"}, {5, "e-same;;"}}},
        UndoCase{
            "RemoveFirstMiddleLast", {Remove(0), Remove(1), Remove(2)}, {{2, "b2;;"}, {3, "d3;;"}}},
        UndoCase{"LadderAndRows",
                 {Levels(4, "négyes"), Add(4, "new4"), Levels(0, "3|semmi"), Remove(0)},
                 {{2, "b2;;"}, {3, "c3;;"}, {3, "d3;;"}, {4, "new4;;"}, {5, "e5;;"}}},
        UndoCase{"ClearThenBuildAgain",
                 {Remove(2), Clear(), Add(2, "x2"), Add(1, "y1"), Edit(0, 2, "y-to-2")},
                 {{2, "y-to-2;;"}, {2, "x2;;"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches an edit left with "Mégse" counted as a change: nothing to undo, still saved.
TEST(UndoRedo, CancelledEditIsNoChange) {
    FormFixture f;
    f.AddRows({Question(1, "a1"), Question(2, "b2")});
    f.host.Select(f.form->lvQst, 1);
    f.DialogCancels();
    f.form->EditQuestion();
    EXPECT_EQ(f.form->undoStack.count(), 0);
    EXPECT_FALSE(f.form->IsModified());
}

// Catches the selection lost when an edit moves the row: the edited row stays selected.
TEST(UndoRedo, EditedRowStaysSelected) {
    FormFixture f;
    f.AddRows({Question(1, "a1"), Question(2, "b2"), Question(3, "c3")});
    f.host.Select(f.form->lvQst, 0);
    f.DialogAccepts(Question(3, "a-to-3"));
    f.form->EditQuestion();
    // Before "c3", which stood after it.
    ASSERT_EQ(f.host.SelectedRow(), 1);
    EXPECT_EQ(f.form->lvQst.Row(1).Cell(1), QStringLiteral("a-to-3;;"));
    EXPECT_EQ(f.host.scrolledTo.back(), 1);
}

// The list commands through frmMain: "add", "edit" and "remove" with the question
// dialog and the message boxes answered by the script.
#include <gtest/gtest.h>

#include "editor/record/SharedRecord.h"
#include "editor/tests/FormFixture.h"
#include "platform/QtPrinters.h"

namespace {

using Rows = std::vector<std::pair<int, QString>>;

// Catches a new row not put into level order, or gQuestion left filled after an add.
TEST(ListCommands, AddPlacesTheQuestionByLevel) {
    FormFixture f;
    // Rows as a file would load them, at levels 2, 9 and 15.
    f.AddRows({Question(2, "két"), Question(9, "kilenc"), Question(15, "tizenöt")});
    f.DialogAccepts(Question(10, "tíz"));
    f.form->AddQuestion();
    // Level 10 sorts between 9 and 15; a row's text is its two lines, each followed by ';'.
    EXPECT_EQ(f.Rows(), (Rows{{2, "két;;"}, {9, "kilenc;;"}, {10, "tíz;;"}, {15, "tizenöt;;"}}));
    EXPECT_TRUE(gQuestion.isEmpty()) << "the next add opens blank";
    EXPECT_TRUE(f.host.scrolledTo.empty()) << "the new row is not scrolled to";
    EXPECT_EQ(f.host.SelectedRow(), -1) << "the new row is not selected";
}

// One add run: whether the scripted dialog accepts, the rows expected, and whether gQuestion
// should still hold the typed text.
struct AddCase {
    const char* name;
    bool accept;
    int rowsAfter;
    bool recordKeepsTyping;
};

void PrintTo(const AddCase& c, std::ostream* os) {
    *os << c.name;
}

class AddOutcome : public ::testing::TestWithParam<AddCase> {};

// Catches "Mégse" adding a row, or an accepted add leaving the typed text for the next one.
TEST_P(AddOutcome, OnlyAnAcceptedDialogAddsARow) {
    const AddCase& c = GetParam();
    FormFixture f;
    f.host.questionDialog = [&] {
        // The dialog fills the whole record before it returns, and only gCancel differs between
        // the cases.
        gQuestion = QStringLiteral("gépelt;sor;");  // as a refused "OK" leaves it
        gLevel = 1;
        gAnswers = {"1", "a", "b", "c", "d"};
        gCancel = c.accept ? 0 : 1;
    };
    f.form->AddQuestion();
    EXPECT_EQ(f.form->lvQst.Count(), c.rowsAfter);
    // After an accepted add gQuestion is empty; after a cancel it still holds "gépelt;sor;".
    EXPECT_EQ(gQuestion.isEmpty(), !c.recordKeepsTyping);
}

INSTANTIATE_TEST_SUITE_P(ListCommands, AddOutcome,
                         ::testing::Values(AddCase{"accepted", true, 1, false},
                                           AddCase{"cancelled", false, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches an add after an edit opening blank instead of with the edited question.
TEST(ListCommands, AddAfterEditOpensWithTheEditedQuestion) {
    FormFixture f;
    f.AddRows({Question(4, "Szerkesztett", "kérdés", 3, {"w", "x", "y", "z"})});
    f.host.Select(f.form->lvQst, 0);
    // The edit is cancelled, yet it leaves the edited question in the record, and the add that
    // follows opens with it.
    f.DialogCancels();
    f.form->EditQuestion();
    QString opened;
    f.host.questionDialog = [&] {
        opened = gQuestion;
        gCancel = 1;
    };
    f.form->AddQuestion();
    EXPECT_EQ(opened, QStringLiteral("Szerkesztett;kérdés;"));
    EXPECT_EQ(gLevel, 4);
    // gAnswers[0] holds the correct answer's position as text, 3 here.
    EXPECT_EQ(gAnswers[0], QStringLiteral("3"));
}

// Catches the row-count limit not enforced, or enforced only after the user typed.
TEST(ListCommands, AddToAFullListIsRefusedBeforeTheDialog) {
    FormFixture f;
    // MaxRows copies of one question; the next line shows that MaxRows is 32767.
    std::vector<QuestionFields> many(QuestionListModel::MaxRows, Question(1, "Q"));
    f.AddRows(many);
    ASSERT_EQ(f.form->lvQst.Count(), 32767);
    f.DialogAccepts(Question(1, "one too many"));
    f.form->AddQuestion();
    EXPECT_EQ(f.host.questionDialogs, 0);
    EXPECT_EQ(f.form->lvQst.Count(), 32767);
    ASSERT_EQ(f.host.messages.size(), 1u);
    // The message names the limit as a number.
    EXPECT_TRUE(f.host.messages[0].prompt.contains(QStringLiteral("32767")));
    EXPECT_EQ(f.host.messages[0].icon, MsgIcon::Exclamation);
}

// One edit run on the middle row, "öt": what the dialog leaves in the record, the rows after, the
// row scrolled to and selected, and that row's cell 2.
struct EditCase {
    const char* name;
    std::function<void()> dialog;
    Rows after;
    int scrolledRow;
    QString correctAnswer;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class EditOutcome : public ::testing::TestWithParam<EditCase> {};

// Catches "Mégse" changing the row, the row not re-sorted or not scrolled to, or a
// refused "OK" (typed lines kept in gQuestion) not reaching the row.
TEST_P(EditOutcome, RowTakesWhatTheDialogLeftInTheRecord) {
    const EditCase& c = GetParam();
    FormFixture f;
    f.AddRows({Question(1, "egy"), Question(5, "öt", "", 2, {"A", "B", "C", "D"}),
               Question(9, "kilenc")});
    // Row 1 is "öt", at level 5 with answer 2 of A to D correct, so its cell 2 shows "B".
    f.host.Select(f.form->lvQst, 1);
    f.host.questionDialog = c.dialog;
    f.form->EditQuestion();
    EXPECT_EQ(f.Rows(), c.after);
    ASSERT_EQ(f.host.scrolledTo.size(), 1u);
    EXPECT_EQ(f.host.scrolledTo[0], c.scrolledRow);
    EXPECT_EQ(f.host.SelectedRow(), c.scrolledRow) << "the selection follows the row";
    // Cell 2 holds the text of the correct answer.
    EXPECT_EQ(f.form->lvQst.Row(c.scrolledRow).Cell(2), c.correctAnswer);
}

INSTANTIATE_TEST_SUITE_P(
    ListCommands, EditOutcome,
    ::testing::Values(EditCase{"cancel_keeps_the_row", [] { gCancel = 1; },
                               Rows{{1, "egy;;"}, {5, "öt;;"}, {9, "kilenc;;"}}, 1, "B"},
                      EditCase{"ok_moves_to_its_level",
                               [] {
                                   // Level 12 sorts after 9, so the row moves to index 2 and the
                                   // list scrolls there.
                                   gLevel = 12;
                                   // Position 4 of the reordered answers is "B", so cell 2 still
                                   // shows "B" after the move.
                                   gAnswers = {"4", "A", "C", "D", "B"};
                                   gCancel = 0;
                               },
                               Rows{{1, "egy;;"}, {9, "kilenc;;"}, {12, "öt;;"}}, 2, "B"},
                      EditCase{"refused_ok_then_cancel",
                               [] {
                                   // gCancel is 1, yet the row takes the changed lines left in
                                   // gQuestion.
                                   gQuestion = QStringLiteral("átírt;sor;");
                                   gCancel = 1;
                               },
                               Rows{{1, "egy;;"}, {5, "átírt;sor;"}, {9, "kilenc;;"}}, 1, "B"}),
    [](const auto& info) { return std::string(info.param.name); });

// One remove run: the selected row (-1 for none), the scripted answers, the rows after, and the
// single prompt expected.
struct RemoveCase {
    const char* name;
    int selected;
    std::vector<MsgResult> answers;
    Rows after;
    QString message;
};

void PrintTo(const RemoveCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoveOutcome : public ::testing::TestWithParam<RemoveCase> {};

// Catches a removal without the question, the wrong row removed, or "Nem" removing.
TEST_P(RemoveOutcome, RemovesOnlyOnYes) {
    const RemoveCase& c = GetParam();
    FormFixture f;
    f.AddRows({Question(1, "egy"), Question(2, "A", "B"), Question(3, "három")});
    f.host.Select(f.form->lvQst, c.selected);
    // One scripted answer per box; the no-selection case needs none.
    f.host.answers.assign(c.answers.begin(), c.answers.end());
    f.form->RemoveQuestion();
    EXPECT_EQ(f.Rows(), c.after);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].prompt, c.message);
    EXPECT_EQ(f.host.messages[0].title, EditorTitle());
    EXPECT_FALSE(f.host.unansweredBox);
}

// Common start of the confirm prompt; each case appends the selected row's text.
const QString kAsk = QStringLiteral("Valóban törölni kívánja a következő kérdést?\r\n\r\n");

INSTANTIATE_TEST_SUITE_P(
    ListCommands, RemoveOutcome,
    ::testing::Values(
        RemoveCase{"nothing_selected",
                   -1,
                   {},
                   Rows{{1, "egy;;"}, {2, "A;B;"}, {3, "három;;"}},
                   QStringLiteral("A törléshez jelöljön ki egy kérdést!")},
        RemoveCase{"no_keeps",
                   1,
                   {MsgResult::No},
                   Rows{{1, "egy;;"}, {2, "A;B;"}, {3, "három;;"}},
                   kAsk + "A;B;"},
        RemoveCase{
            "yes_removes", 1, {MsgResult::Yes}, Rows{{1, "egy;;"}, {3, "három;;"}}, kAsk + "A;B;"},
        RemoveCase{"yes_removes_last",
                   2,
                   {MsgResult::Yes},
                   Rows{{1, "egy;;"}, {2, "A;B;"}},
                   kAsk + QStringLiteral("három;;")}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches edit running without a selected row.
TEST(ListCommands, EditWithoutASelectionOnlyTells) {
    FormFixture f;
    f.AddRows({Question(1, "egy")});
    f.form->EditQuestion();
    EXPECT_EQ(f.host.questionDialogs, 0);
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].prompt,
              QStringLiteral("A szerkesztéshez jelöljön ki egy kérdést!"));
    // The no-selection notice has only an OK button, unlike the Yes/No confirmation of a removal.
    EXPECT_EQ(f.host.messages[0].buttons, MsgButtons::OK);
    EXPECT_EQ(f.host.messages[0].icon, MsgIcon::Exclamation);
}

}  // namespace

/*
 * Provides the shared setup for the form tests. Question() builds a record: the two question lines
 * go into one field joined as "line1;line2;", and answers[0] holds the correct answer's position
 * as text ahead of the four answers. The constructor resets the globals frmMain shares with the
 * question dialog before creating and loading the form, so each test starts the same.
 * DialogAccepts and DialogCancels replace the host's dialog with one that only sets those globals.
 */
#include "editor/tests/FormFixture.h"

#include "editor/record/SharedRecord.h"

QuestionFields Question(int level, const QString& line1, const QString& line2, int correct,
                        std::array<QString, 4> answers) {
    QuestionFields fields;
    fields.level = level;
    // For example, Question(1, "egy") gives "egy;;", the text kListRows expects.
    fields.question = line1 + ';' + line2 + ';';
    fields.answers[0] = QString::number(correct);
    for (int i = 0; i < 4; ++i) fields.answers[std::size_t(i) + 1] = answers[std::size_t(i)];
    return fields;
}

FormFixture::FormFixture() {
    // The ladder, the dialog globals and gCancel are shared state, reset before the form is built
    // so earlier tests leave no trace.
    SetDefaultLevels();
    gQuestion.clear();
    gAnswers = {};
    gLevel = 0;
    gCancel = 0;
    form = std::make_unique<frmMain>(host);
    form->Form_Load();
    // CloseWindow then asks the form's unload check, so a test sees a close refused just as the
    // window would.
    host.mayClose = [this] { return form->Form_QueryUnload(); };
}

FormFixture::~FormFixture() {
    // This runs before any member is destroyed, so the persistent index is released while the
    // list's model still exists.
    host.selected = QPersistentModelIndex();
}

void FormFixture::AddRows(const std::vector<QuestionFields>& rows) {
    form->lvQst.AppendQuestions(rows);
    // Sorting after appending puts the rows in the order the editor keeps them, which is the order
    // Rows() reports.
    form->lvQst.SortList();
}

std::vector<std::pair<int, QString>> FormFixture::Rows() const {
    std::vector<std::pair<int, QString>> rows;
    for (const QuestionRow& row : form->lvQst.Rows()) rows.emplace_back(row.level, row.Cell(1));
    return rows;
}

void FormFixture::DialogAccepts(const QuestionFields& fields) {
    host.questionDialog = [fields] {
        gQuestion = fields.question;
        gAnswers = fields.answers;
        // gLevel is narrowed to a byte; fields.level is expected to fit.
        gLevel = std::uint8_t(fields.level);
        // Zero tells frmMain the dialog was accepted.
        gCancel = 0;
    };
}

void FormFixture::DialogCancels() {
    host.questionDialog = [] { gCancel = 1; };
}

// The list commands "add", "edit" and "remove" over lvQst and the question dialog.
#include "editor/form/EditCommands.h"
#include "editor/form/frmMain.h"
#include "editor/platform/EditorHost.h"
#include "editor/record/SharedRecord.h"

QuestionFields frmMain::RecordFields() {
    QuestionFields fields;
    fields.question = gQuestion;
    fields.answers = gAnswers;
    fields.level = gLevel;
    return fields;
}

int frmMain::SelectedRowOrTell(const QString& message) {
    const int row = host_.SelectedRow();
    if (row < 0) Tell(message, MsgIcon::Exclamation);
    return row;
}

void frmMain::AddQuestion() {
    // Refused before the dialog opens, so nobody types a question that cannot be kept.
    if (lvQst.IsFull()) {
        Tell(QStringLiteral("A kérdéslista megtelt: legfeljebb %1 kérdést tartalmazhat. "
                            "Új kérdés felviteléhez előbb töröljön egyet.")
                 .arg(QuestionListModel::MaxRows),
             MsgIcon::Exclamation);
        return;
    }
    host_.ShowQuestionDialog();
    if (gCancel != 0) return;
    undoStack.push(new AddQuestionCommand(lvQst, QuestionRow::FromFields(RecordFields())));
    gQuestion.clear();
}

void frmMain::EditQuestion() {
    const int row = SelectedRowOrTell(QStringLiteral("A szerkesztéshez jelöljön ki egy kérdést!"));
    if (row < 0) return;
    lvQst.GetQuestion(row);
    host_.ShowQuestionDialog();
    // Whatever the dialog's outcome: after "Mégse" the record still holds the row, which
    // then comes back unchanged and is no change.
    QuestionRow edited = QuestionRow::FromFields(RecordFields(), &lvQst.Row(row));
    if (edited == lvQst.Row(row)) return host_.EnsureRowVisible(row);
    auto* command = new EditQuestionCommand(lvQst, row, std::move(edited));
    undoStack.push(command);
    host_.EnsureRowVisible(command->Row());
}

void frmMain::RemoveQuestion() {
    const int row = SelectedRowOrTell(QStringLiteral("A törléshez jelöljön ki egy kérdést!"));
    if (row < 0) return;
    const QString prompt = QStringLiteral("Valóban törölni kívánja a következő kérdést?") +
                           QStringLiteral("\r\n\r\n") +
                           lvQst.Row(row).Cell(QuestionListModel::ColQuestion);
    if (host_.MsgBox(prompt, MsgButtons::YesNo, MsgIcon::Question, EditorTitle()) != MsgResult::Yes)
        return;
    undoStack.push(new RemoveQuestionCommand(lvQst, row));
}

// The list commands "add", "edit" and "remove" over lvQst and the question dialog.
#include <QPersistentModelIndex>

#include "EditorHost.h"
#include "SharedRecord.h"
#include "frmMain.h"

QuestionFields frmMain::RecordFields() {
    QuestionFields fields;
    fields.question = gQuestion;
    fields.answers = gAnswers;
    fields.level = gLevel;
    return fields;
}

void frmMain::AddQuestion() {
    // Refused before the dialog opens, so nobody types a question that cannot be kept.
    if (lvQst.IsFull()) {
        host_.MsgBox(QStringLiteral("A kérdéslista megtelt: legfeljebb %1 kérdést tartalmazhat. "
                                    "Új kérdés felviteléhez előbb töröljön egyet.")
                         .arg(QuestionListModel::MaxRows),
                     MsgButtons::OK, MsgIcon::Exclamation, EditorTitle());
        return;
    }
    host_.ShowQuestionDialog();
    if (gCancel != 0) return;
    lvQst.PutQuestion(RecordFields());
    lvQst.SortList();
    gQuestion.clear();
}

void frmMain::EditQuestion() {
    const int row = host_.SelectedRow();
    if (row < 0) {
        host_.MsgBox(QStringLiteral("A szerkesztéshez jelöljön ki egy kérdést!"), MsgButtons::OK,
                     MsgIcon::Exclamation, EditorTitle());
        return;
    }
    // The row is remembered as an index that follows it through the sort.
    const QPersistentModelIndex remembered(lvQst.index(row, 0));
    lvQst.GetQuestion(row);
    host_.ShowQuestionDialog();
    // Whatever the dialog's outcome: after "Mégse" the record still holds the row.
    lvQst.PutQuestion(RecordFields(), remembered.row());
    lvQst.SortList();
    host_.EnsureRowVisible(remembered.row());
}

void frmMain::RemoveQuestion() {
    const int row = host_.SelectedRow();
    if (row < 0) {
        host_.MsgBox(QStringLiteral("A törléshez jelöljön ki egy kérdést!"), MsgButtons::OK,
                     MsgIcon::Exclamation, EditorTitle());
        return;
    }
    const QString prompt = QStringLiteral("Valóban törölni kívánja a következő kérdést?") +
                           QStringLiteral("\r\n\r\n") +
                           lvQst.Row(row).cells[QuestionListModel::ColQuestion];
    if (host_.MsgBox(prompt, MsgButtons::YesNo, MsgIcon::Question, EditorTitle()) != MsgResult::Yes)
        return;
    lvQst.RemoveQuestion(row);
}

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
    lvQst.PutQuestion(RecordFields());
    lvQst.SortList();
    gQuestion.clear();
}

void frmMain::EditQuestion() {
    const int row = SelectedRowOrTell(QStringLiteral("A szerkesztéshez jelöljön ki egy kérdést!"));
    if (row < 0) return;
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
    const int row = SelectedRowOrTell(QStringLiteral("A törléshez jelöljön ki egy kérdést!"));
    if (row < 0) return;
    const QString prompt = QStringLiteral("Valóban törölni kívánja a következő kérdést?") +
                           QStringLiteral("\r\n\r\n") +
                           lvQst.Row(row).Cell(QuestionListModel::ColQuestion);
    if (host_.MsgBox(prompt, MsgButtons::YesNo, MsgIcon::Question, EditorTitle()) != MsgResult::Yes)
        return;
    lvQst.RemoveQuestion(row);
}

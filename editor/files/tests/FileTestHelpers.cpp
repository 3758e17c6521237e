/*
 * Converts between the tests' compact Q records and the model's QuestionFields, reads files for
 * comparison, and gives QuestionFields equality and printing so test assertions can compare and
 * show rows.
 */
#include "FileTestHelpers.h"

#include <QFile>
#include <ostream>

#include "Cp1250.h"
#include "SharedRecord.h"

QuestionFields ToFields(const Q& q) {
    QuestionFields f;
    f.level = q.level;
    f.question = q.question;
    // Slot zero of answers carries the correct answer's position as text, and the four answers
    // follow in slots one to four.
    f.answers[0] = QString::number(q.position);
    for (size_t i = 0; i < 4; ++i) f.answers[i + 1] = q.answers[i];
    return f;
}

void Fill(QuestionListModel& model, const std::vector<Q>& questions) {
    for (const Q& q : questions) model.PutQuestion(ToFields(q));
}

std::vector<QuestionFields> RowsOf(const QuestionListModel& model) {
    std::vector<QuestionFields> rows;
    for (int i = 0; i < model.Count(); ++i) rows.push_back(model.FieldsOf(i));
    return rows;
}

std::vector<QuestionFields> FieldsOf(const std::vector<QuestionRow>& rows) {
    std::vector<QuestionFields> fields;
    for (const QuestionRow& row : rows) fields.push_back(row.Fields());
    return fields;
}

std::array<QString, 16> DefaultLadder() {
    // The ladder is read back from the global gLevels right after SetDefaultLevels resets it.
    SetDefaultLevels();
    return gLevels;
}

QByteArray Win(const QString& text) {
    return cp1250::Encode(text);
}

QByteArray BundledQuestionFile() {
    QFile file(QStringLiteral(BUNDLED_QUESTION_FILE));
    // An unreadable file yields an empty array.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as the marker text rather than as nothing, so it differs
    // from an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool operator==(const QuestionFields& a, const QuestionFields& b) {
    return a.level == b.level && a.question == b.question && a.answers == b.answers;
}

void PrintTo(const QuestionFields& f, std::ostream* os) {
    *os << "{level " << f.level << ", " << f.question.toStdString() << ", [";
    for (const QString& a : f.answers) *os << a.toStdString() << "|";
    *os << "]}";
}

#pragma once
// Small helpers for the file tests: lists and files made in code.
#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

#include "QtPrinters.h"
#include "QuestionListModel.h"

// A question as the tests write it: its level, the correct answer's display position
// and the four answers in display order.
struct Q {
    int level;
    int position;
    QString question;  // "first;second;"
    std::array<QString, 4> answers;
};

QuestionFields ToFields(const Q& q);
// Fills `model` with the questions, in the given order.
void Fill(QuestionListModel& model, const std::vector<Q>& questions);
// Every row of the list as fields, in list order.
std::vector<QuestionFields> RowsOf(const QuestionListModel& model);
// Rows as the shared record would hold them, one after another.
std::vector<QuestionFields> FieldsOf(const std::vector<QuestionRow>& rows);
// The start-up ladder.
std::array<QString, 16> DefaultLadder();
// UTF-8 source text as the file's Windows-1250 bytes.
QByteArray Win(const QString& text);
// The path of a file made at build time by the game's content.
QByteArray BundledQuestionFile();
// What a file on the disk holds, or "<missing>".
QByteArray Contents(const QString& path);

bool operator==(const QuestionFields& a, const QuestionFields& b);
void PrintTo(const QuestionFields& f, std::ostream* os);

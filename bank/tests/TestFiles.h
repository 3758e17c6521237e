#pragma once
// Question files, rows and CSV tables made in code for the tests.
#include <QByteArray>
#include <QString>
#include <array>
#include <iosfwd>
#include <vector>

#include "bank/GameReader.h"
#include "bank/QuestionRow.h"
#include "platform/QtPrinters.h"

// UTF-8 source text as Windows-1250 bytes.
QByteArray Win(const QString& text);
// The prize part of a ladder of `levels` levels.
QString PrizePart(int levels);
// A small bank the checks find nothing wrong in: two levels of two questions and
// one ordering question. Its lines:
//   1 "2", 2 "[Nyeremenyek]", 3-5 prizes, 6 "[0]", 7 count, 8-9 the ordering question,
//   10 "[1]", 11 count, 12-15 two questions, 16 "[2]", 17 count, 18-21 two questions.
QString CleanBank();
extern const QString kOrderingSection;
extern const QString kLevelOne;
extern const QString kLevelTwo;
// The bundled question file, as the build makes it.
QByteArray BundledQuestionFile();

// A question as the tests write it: its level, the correct answer's display position
// and the four answers in display order.
struct Q {
    int level;
    int position;
    QString question;  // "first;second;"
    std::array<QString, 4> answers;
};

QuestionFields ToFields(const Q& q);
// Appends the questions to `rows` as the list makes rows of them, in the given order.
void Fill(std::vector<QuestionRow>& rows, const std::vector<Q>& questions);
// Rows as the shared record would hold them, one after another.
std::vector<QuestionFields> FieldsOf(const std::vector<QuestionRow>& rows);
// What a file on the disk holds, or "<missing>".
QByteArray Contents(const QString& path);

bool operator==(const QuestionFields& a, const QuestionFields& b);
void PrintTo(const QuestionFields& f, std::ostream* os);

// A file as the game reads it, into the tables of a new game window (15 levels, no
// prizes), and what the game said while reading.
struct GameRead {
    GameTables tables;
    QStringList messages;
};
GameRead ReadAsTheGame(QByteArrayView bytes);

#pragma once
// Question files and CSV tables made in code for the tests.
#include <QByteArray>
#include <QString>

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

#pragma once
// Question files of any size with realistic Hungarian text, for the benchmarks:
// questions of 40-60 characters, answers of about 15, spread over fifteen levels.
#include <QByteArray>
#include <QString>

// `count` questions in all: a few ordering questions, the rest over levels 1..15.
// The same count always gives the same bytes (Windows-1250, CR LF).
QByteArray GenerateQuestionFile(int count);

// The path of a generated file of `count` questions, written on first use into a
// temporary folder that lasts the whole run.
QString GeneratedQuestionFilePath(int count);

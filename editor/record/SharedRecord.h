#pragma once
// The editor's shared record: the program-wide fields through which the main
// window, the file commands and the two dialogs hand one question and the prize
// ladder to each other.
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

#include "bank/FileRules.h"

// The prize ladder. Entry 0 is the count of levels in decimal, "|" and the level-0
// prize ("15|0 Ft"); entries 1..15 are the prizes of levels 1..15.
extern LadderTexts gLevels;
// The question's text: its first line, ";", its second line, ";".
extern QString gQuestion;
// Entry 0 is the display position (1..4) of the correct answer in decimal; entries
// 1..4 are the four answers in display order.
extern std::array<QString, 5> gAnswers;
// The question's level, 1..15.
extern std::uint8_t gLevel;
// The result of the last dialog: 0 after "OK", 1 after the question dialog's "Mégse",
// -1 after the prize levels dialog's "Mégse".
extern std::int16_t gCancel;

// Puts the start-up ladder into gLevels: "15|0 Ft" and the default prizes.
void SetDefaultLevels();

// The application's title, "Zorvik Kérdésszerkesztő": the main window's caption and
// the caption of every message box without a title of its own.
const QString& EditorTitle();

#pragma once
// The rules of the question file that both programs' readers and the editor's
// writer share. Where the game's and the editor's readers differ is written down
// in bank/README.md.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// The highest level; the tables run from 0 (the ordering questions) to here.
constexpr int MaxLevel = 15;
// The most questions the editor's list holds: it counts them in 16-bit signed integers.
constexpr int MaxQuestions = 32767;
// The header of the prize section.
constexpr char PrizeSectionHeader[] = "[Nyeremenyek]";

// The leading integer of a text as the runtime's Val reads it: spaces skipped, an
// optional sign, the digits up to the first other character ("12abc" is 12, "x" is 0).
// A long run of digits saturates instead of overflowing.
int LeadingInteger(QByteArrayView text);
int LeadingInteger(QStringView text);

// A section header: a line that starts with "[", whose level is the leading integer up
// to the first "]" (no "]" gives level 0). Nothing for any other line.
std::optional<int> SectionLevel(QByteArrayView line);

// The default ladder: "0 Ft" (level 0) and "5 000 Ft" .. "40 000 000 Ft" (1..15).
const std::array<QString, MaxLevel + 1>& DefaultPrizes();

// The ladder as the editor's shared record holds it: entry 0 is the count of levels in
// decimal, "|" and the level-0 prize ("15|0 Ft"); entries 1..15 the prizes.
using LadderTexts = std::array<QString, MaxLevel + 1>;
// The default ladder in that form.
LadderTexts DefaultLadder();
// The ladder's count: the number at the start of entry 0, before its first "|".
int LevelCountOf(const QString& ladderEntry0);

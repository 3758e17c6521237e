/*
 * Computes statistics from a question file's bytes as the game reads them through ReadAsGame, and
 * formats them as Hungarian terminal text. ComputeStats fills the per-level question counts, how
 * many games can be played without a repeat, and where the correct answers sit per level. It also
 * keeps the `longest` longest question lines and answers through Keep, which holds a short list
 * sorted longest first. StatsText only formats a BankStats and reads no file.
 */
#include "bank/check/BankStats.h"

#include <QStringList>
#include <algorithm>

#include "bank/GameBank.h"

namespace {

// Inserts a text into `kept`, which stays sorted by length (longest first) and holds at most
// `longest` entries. When the list is full, a text no longer than the shortest kept one is dropped
// at once. Example: longest 2, kept lengths {9,5}, a text of 7 goes in at index 1 to give {9,7,5},
// and pop_back leaves {9,7}.
void Keep(std::vector<BankStats::LongText>& kept, int longest, int line, QStringView text) {
    if (longest <= 0) return;
    if (int(kept.size()) == longest && kept.back().length >= text.size()) return;
    const BankStats::LongText entry{line, int(text.size()), text.toString()};
    const auto at =
        std::upper_bound(kept.begin(), kept.end(), entry,
                         [](const BankStats::LongText& a, const BankStats::LongText& b) {
                             // upper_bound with ">" places a new text after those of equal length,
                             // so equal lengths keep the order in which they were met.
                             return a.length > b.length;
                         });
    kept.insert(at, entry);
    if (int(kept.size()) > longest) kept.pop_back();
}

}  // namespace

BankStats ComputeStats(const QByteArray& fileBytes, int longest) {
    const GameBank bank = ReadAsGame(fileBytes);
    BankStats s;
    // With no ladder, the block below is skipped, so both game counts stay 0 and nothing is
    // divided by zero.
    s.levelCount = bank.nothingRead ? 0 : std::max(bank.levelCount, 0);
    for (size_t k = 0; k < 16; ++k) s.questionsPerLevel[k] = int(bank.tables[k].size());
    s.ordering = s.questionsPerLevel[0];
    const int total = bank.QuestionsInGame();
    if (s.levelCount > 0) {
        // One game takes one question per level, so this is the total divided by the ladder's
        // size. Example: 47 questions on 15 levels give 3 games.
        s.gamesInAll = total / s.levelCount;
        // Starting at `total` lets the minimum come from the levels alone; the level with the
        // fewest questions bounds the games in which each question comes from its own level.
        int least = total;
        for (int k = 1; k <= s.levelCount; ++k)
            least = std::min(least, s.questionsPerLevel[size_t(k)]);
        s.gamesAtOwnLevels = least;
    }
    for (size_t k = 0; k < 16; ++k)
        for (const GameQuestion& q : bank.tables[k]) {
            // Row 0 (ordering questions) gets no positions. `correct` is clamped to 0..4, so an
            // out-of-range value is counted in slot 0 or 4 instead of indexing past the inner
            // array.
            if (k > 0) ++s.positions[k][size_t(std::clamp(q.correct, 0, 4))];
            // Both lines of a question compete in one list under the question's line; answers are
            // listed at the line after it.
            Keep(s.longestQuestions, longest, q.line, q.line1);
            Keep(s.longestQuestions, longest, q.line, q.line2);
            for (const QStringView a : q.answers) Keep(s.longestAnswers, longest, q.line + 1, a);
        }
    return s;
}

QString StatsText(const BankStats& s, const QString& fileName) {
    QStringList out;
    out << QStringLiteral("%1: %2 szint, %3 sorkérdés")
               .arg(fileName)
               .arg(s.levelCount)
               .arg(s.ordering);
    out << QStringLiteral("Teljes játék ismétlés nélkül: %1 (minden kérdés a saját szintjéről: %2)")
               .arg(s.gamesInAll)
               .arg(s.gamesAtOwnLevels);
    out << QStringLiteral("Szint  Kérdés  Helyes válasz helye: 1.  2.  3.  4.");
    for (int k = 1; k <= 15; ++k) {
        // A level above the ladder is shown only when it holds questions, and is then marked as
        // being above the ladder.
        if (k > s.levelCount && s.questionsPerLevel[size_t(k)] == 0) continue;
        const auto& p = s.positions[size_t(k)];
        out << QStringLiteral("%1  %2                     %3 %4 %5 %6%7")
                   .arg(k, 5)
                   .arg(s.questionsPerLevel[size_t(k)], 6)
                   .arg(p[1], 3)
                   .arg(p[2], 3)
                   .arg(p[3], 3)
                   .arg(p[4], 3)
                   .arg(k > s.levelCount ? QStringLiteral("  (a létra fölött)") : QString());
    }
    const auto list = [&out](const QString& title, const std::vector<BankStats::LongText>& texts) {
        out << title;
        for (const BankStats::LongText& t : texts)
            out << QStringLiteral("  %1. sor, %2 karakter: %3")
                       .arg(t.line)
                       .arg(t.length)
                       .arg(t.text);
    };
    list(QStringLiteral("Leghosszabb kérdéssorok:"), s.longestQuestions);
    list(QStringLiteral("Leghosszabb válaszok:"), s.longestAnswers);
    // The lines are joined with line feeds, and the text ends with one.
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

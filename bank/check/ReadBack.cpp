/*
 * Checks that a file written from a TableImport reads back the same through the editor's reader
 * and the game's reader. The editor must read the whole file, with the same number of questions,
 * the same fields in level order, the same ordering questions and the same ladder. After that the
 * game's ladder, prizes and ordering count are compared with the editor's, and each game question
 * is matched to the editor's row at its level. The check stops at the first difference and puts it
 * in `difference`; the counters show how far it got.
 */
#include "bank/check/ReadBack.h"

#include <algorithm>

#include "bank/EditorReader.h"
#include "bank/FileRules.h"
#include "bank/GameBank.h"

namespace {

// Compares only level, question text and answers.
bool SameFields(const QuestionFields& a, const QuestionFields& b) {
    return a.level == b.level && a.question == b.question && a.answers == b.answers;
}

// The question text the game's two lines make, when the editor's text is exactly
// two fields (otherwise the game reads other lines by design).
bool TwoFields(const QString& text) {
    // Example: "a;b;" passes; "a;b;c;" has three semicolons and ";a;b" does not end with one, so
    // both fail.
    return text.count(QLatin1Char(';')) == 2 && text.endsWith(QLatin1Char(';'));
}

}  // namespace

ReadBackResult ReadBack(const TableImport& import, const QByteArray& file) {
    ReadBackResult r;
    const QuestionFileContents editor = ReadQuestionFile(file);
    r.editorQuestions = int(editor.questions.size());
    // Any question left out, over the limit, or cut off by a stop means the editor lost part of
    // the file, so nothing further is compared.
    if (editor.Rejected() || editor.leftOut > 0 || editor.overLimit > 0 ||
        editor.stoppedAtLine > 0) {
        r.difference = QStringLiteral("the editor does not read the file whole");
        return r;
    }
    std::vector<QuestionFields> expected;
    for (const QuestionRow& row : import.questions) expected.push_back(row.Fields());
    // The comparison below expects the editor's list in level order. The stable sort keeps the
    // import's order within a level.
    std::stable_sort(
        expected.begin(), expected.end(),
        [](const QuestionFields& a, const QuestionFields& b) { return a.level < b.level; });
    if (expected.size() != editor.questions.size()) {
        r.difference = QStringLiteral("the editor reads %1 questions, the import made %2")
                           .arg(editor.questions.size())
                           .arg(expected.size());
        return r;
    }
    for (size_t i = 0; i < expected.size(); ++i)
        if (!SameFields(expected[i], editor.questions[i].Fields())) {
            r.difference = QStringLiteral("the editor reads question %1 differently").arg(i + 1);
            return r;
        }
    // When the import made no ordering questions, any the editor reads are accepted here.
    if (!import.ordering.empty() && editor.ordering != import.ordering) {
        r.difference = QStringLiteral("the editor reads other ordering questions");
        return r;
    }
    const int ladder = LevelCountOf(import.levels[0]);
    if (editor.levelCount != ladder) {
        r.difference = QStringLiteral("the editor reads another ladder");
        return r;
    }

    // With an empty ladder, the game is not consulted and `gameQuestions` stays 0.
    if (ladder < 1) return r;  // the game reads nothing of such a file, and says so
    const GameBank game = ReadAsGame(file);
    if (game.levelCount != ladder) {
        r.difference = QStringLiteral("the game reads another ladder");
        return r;
    }
    // Prizes 0..ladder are compared. value(k) gives a default value for a k past the editor's
    // list, so a short list counts as a difference unless the game's prize matches that default.
    for (int k = 0; k <= ladder; ++k)
        if (game.prizes[size_t(k)] != editor.prizes.value(k)) {
            r.difference = QStringLiteral("the game reads another prize for level %1").arg(k);
            return r;
        }
    // The game is expected to hold at least one ordering question even when the editor reads none.
    // Example: the editor reads 0, so 1 is expected; the editor reads 3, so 3 is expected.
    const size_t ordering = std::max<size_t>(editor.ordering.size(), 1);
    if (game.tables[0].size() != ordering) {
        r.difference = QStringLiteral("the game reads %1 ordering questions, the editor %2")
                           .arg(game.tables[0].size())
                           .arg(ordering);
        return r;
    }
    // One cursor walks the editor's list once, since both sides run by level. Editor rows the game
    // skipped at a lower level are passed over here, and are caught by the per-level count check
    // below.
    size_t row = 0;
    for (int k = 1; k <= ladder; ++k) {
        for (const GameQuestion& q : game.tables[size_t(k)]) {
            while (row < editor.questions.size() && editor.questions[row].level < k) ++row;
            if (row >= editor.questions.size() || editor.questions[row].level != k) {
                r.difference = QStringLiteral(
                                   "the game reads a question at level %1 the editor "
                                   "does not")
                                   .arg(k);
                return r;
            }
            const QuestionFields f = editor.questions[row++].Fields();
            // The editor's first answer field holds the correct answer's number; fields 1..4 are
            // compared with the game's four answers.
            bool same = q.correct == f.answers[0].toInt();
            for (size_t a = 0; a < 4; ++a) same = same && q.answers[a] == f.answers[a + 1];
            if (TwoFields(f.question))
                same = same &&
                       q.line1.toString().append(u';').append(q.line2).append(u';') == f.question;
            if (!same) {
                r.difference = QStringLiteral("the game reads the question at line %1 differently")
                                   .arg(q.line);
                return r;
            }
            ++r.gameQuestions;
        }
        // Counts the editor's rows at this level, so that extra editor rows the game does not read
        // show up as a difference.
        int editorAtLevel = 0;
        for (const auto& e : editor.questions) editorAtLevel += e.level == k ? 1 : 0;
        if (int(game.tables[size_t(k)].size()) != editorAtLevel) {
            r.difference = QStringLiteral("the game reads %1 questions at level %2, the editor %3")
                               .arg(game.tables[size_t(k)].size())
                               .arg(k)
                               .arg(editorAtLevel);
            return r;
        }
    }
    return r;
}

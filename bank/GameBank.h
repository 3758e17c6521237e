#pragma once
// The question bank as the game reads it, with the lines of the file where each
// thing stands, for the checks and the statistics: the game's own reader runs over
// the bytes, and what it kept, left out and said is copied out here.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <memory>
#include <vector>

// A question's texts are places in the game's own decoded copy of the file, which
// the GameBank keeps: a bank of tens of thousands of questions makes no string per
// text. They live as long as the GameBank (or a copy of it) they came from.
struct GameQuestion {
    QStringView line1;
    QStringView line2;
    std::array<QStringView, 4>
        answers;      // in stored order; for an ordering question the correct order
    int correct = 0;  // 1..4; 0 for an ordering question
    int line = 0;     // 1-based line of its first line in the file
};

struct GameBank {
    static constexpr int Tables = 16;  // level 0 (ordering) to 15

    int levelCount = 0;  // as the game holds it: at most 15, below 1 when nothing was read
    std::array<QString, Tables> prizes;
    int prizeSectionLine = 0;  // 0 when the file has none (the game keeps its own prizes)
    std::array<std::vector<GameQuestion>, Tables> tables;
    // What the game would show in message boxes while reading, in order.
    QStringList messages;
    // Lines of entries the game leaves out, and why.
    std::vector<int> badCorrectLines;
    std::vector<int> cutOffLines;
    // Section headers whose entries the game does not read, with their levels.
    struct Skipped {
        int line;
        int level;
    };
    std::vector<Skipped> skippedSections;
    // The line at which the game stops reading, or 0.
    int stoppedAtLine = 0;
    // The game read nothing: its first number is not a level count of 1 or more.
    bool nothingRead = false;

    int QuestionsInGame() const;  // levels 1..levelCount

    // The tables the game's reader made, kept for the texts its questions point into.
    std::shared_ptr<const void> reader;
};

// Runs the game's reader over a question file's bytes.
GameBank ReadAsGame(const QByteArray& bytes);

// 1-based line numbers of byte offsets, counting lines as both readers do (a CR
// ends a line, an LF right after it belongs to that end).
class LineIndex {
  public:
    explicit LineIndex(const QByteArray& bytes);
    int LineAt(qsizetype offset) const;
    // The same, looking forward from line `from` (1-based) for an offset at or after
    // that line's start: quick for offsets met front to back.
    int LineAfter(qsizetype offset, int from) const;
    // The bytes of a line (1-based), without its line end; empty outside the file.
    QByteArrayView Line(const QByteArray& bytes, int line) const;

  private:
    std::vector<qsizetype> starts_;  // the offset of each line's first byte
};

#pragma once
// The question file as the game reads it, and the "A.qst" it writes back: the
// questions it has not asked yet. The game's form calls these; the checks of qst read
// a file through the same code. How the game's reading differs from the editor's is
// written down in bank/README.md.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

#include "bank/FileRules.h"
#include "bank/TKerdes.h"

// Larger files are refused rather than half-read: a place in the text is at most
// 2^32 - 1 characters.
constexpr qint64 LargestGameFile = qint64(256) << 20;

// What the game holds of the question files it has read. A file read again, or
// another one, replaces the tables it has sections for and keeps the others.
struct GameTables {
    // The number of prize levels: the file's first number, at most 15; below 1 when
    // the file gave none.
    int levelCount = 0;
    // The prize texts of levels 0..levelCount, replaced by a file's prize section.
    std::array<QString, MaxLevel + 1> prizes;
    // The questions of each level; level 0 holds the ordering questions.
    std::array<std::vector<TKerdes>, MaxLevel + 1> questions;
    std::array<int, MaxLevel + 1> counts{};
    // The decoded text of each file read, which the questions' texts are places in.
    std::vector<QString> texts;
};

// Where the reader found what it read, as byte offsets into the file, for tools that
// report by line. The game itself asks for none.
struct QuestionReadTrace {
    // The first line of every record kept, table by table, in table order.
    std::array<std::vector<qsizetype>, MaxLevel + 1> records;
    // Entries left out for a correct-answer number outside 1..4.
    std::vector<qsizetype> badCorrect;
    // Entries cut off after their first line by the end of the file.
    std::vector<qsizetype> cutOff;
    // Section headers whose entries were not read (a level above the count or
    // outside the tables): their lines are then met as further lines.
    struct Skipped {
        qsizetype offset;
        int level;
    };
    std::vector<Skipped> skippedSections;
    // The prize section's header, or -1.
    qsizetype prizeSection = -1;
    // Where a count that is not a whole integer (or is negative) stopped the reading
    // (0: the level count itself, so nothing was read), or -1.
    qsizetype stoppedAt = -1;
};

// A question file's bytes, read straight into the second half of the room of the text
// they decode to: the reader decodes them in place once it has found the fields, so the
// file is never held twice.
class GameFileBytes {
  public:
    // Room for `size` bytes (at most LargestGameFile), to be read to Data().
    explicit GameFileBytes(qsizetype size) : text_(size, Qt::Uninitialized), size_(size) {}
    // A copy of bytes at hand.
    explicit GameFileBytes(QByteArrayView bytes);
    char* Data() { return reinterpret_cast<char*>(text_.data()) + text_.size(); }
    qsizetype Size() const { return size_; }
    // Fewer bytes than there was room for were read.
    void Shrink(qsizetype read) { size_ = std::clamp<qsizetype>(read, 0, size_); }

  private:
    friend QStringList ReadGameFile(GameFileBytes file, GameTables& tables,
                                    QuestionReadTrace* trace);
    QString text_;
    qsizetype size_;
};

// Reads a question file's bytes into `tables` as the game does. Returns what the game
// tells the player while reading, in order (empty when all went well). With `trace`,
// also notes where each thing was found.
QStringList ReadGameFile(GameFileBytes file, GameTables& tables,
                         QuestionReadTrace* trace = nullptr);
QStringList ReadGameFile(QByteArrayView bytes, GameTables& tables,
                         QuestionReadTrace* trace = nullptr);

// The bytes of "A.qst": the level count, the prizes of levels 0..levelCount and the
// questions of levels 0..levelCount not asked yet.
QByteArray GameDumpBytes(int levelCount, const std::array<QString, MaxLevel + 1>& prizes,
                         const std::array<std::vector<TKerdes>, MaxLevel + 1>& questions);

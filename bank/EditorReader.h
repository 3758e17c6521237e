#pragma once
// The question file as the editor reads it: Windows-1250 text with CR LF line ends,
// into rows of its list. Pure functions over data: they show nothing and change no
// shared state. How this reading differs from the game's is written down in
// bank/README.md.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "bank/FileRules.h"
#include "bank/QuestionRow.h"

// Reads a question file line by line, front to back, as TextLines.h splits it.
class QuestionFileLines {
  public:
    explicit QuestionFileLines(QByteArrayView bytes);
    // Reads the next line into Line(); false at the end of the file (Line() is
    // then empty).
    bool GNL();
    // The current line, decoded from Windows-1250.
    const QString& Line() const;
    // The raw bytes of the current line, for checks that need no decoding.
    QByteArrayView LineBytes() const { return raw_; }
    // 1-based number of the current line; 0 before the first GNL.
    int LineNumber() const { return number_; }
    // The bytes not read yet, up to the end of the file.
    QByteArrayView Rest() const { return QByteArrayView(pos_, end_ - pos_); }

  private:
    const char* pos_;
    const char* end_;
    QByteArrayView raw_;
    mutable QString line_;  // decoded when first asked for
    mutable bool decoded_ = true;
    int number_ = 0;
};

// An ordering question (level 0) as the file holds it: its two lines, decoded but
// otherwise untouched, so that writing them back gives the same bytes. The first
// line holds the question's two text lines, the second the four items in their
// correct order, each ended by ";".
struct OrderingQuestion {
    QString line1;
    QString line2;

    bool operator==(const OrderingQuestion& o) const {
        return line1 == o.line1 && line2 == o.line2;
    }
};

struct QuestionFileContents {
    // Non-empty when the file was refused ("Hibás fájl."); nothing else is then set.
    QString error;
    // The ladder's count from line 1, at most 15.
    int levelCount = 0;
    // The prize texts read, for levels 0, 1, ... (at most levelCount + 1; fewer when
    // the file ends early).
    QStringList prizes;
    // Questions in file order as the list's rows, each at the level of its own
    // section header. At most MaxQuestions.
    std::vector<QuestionRow> questions;
    // The ordering questions of every level-0 section, in file order. The editor does
    // not edit them; it writes them back as they came.
    std::vector<OrderingQuestion> ordering;
    // Questions not taken: a position other than 1..4, a level outside 1..15, or an
    // entry cut off by the end of the file.
    int leftOut = 0;
    // Questions not taken because the list holds at most MaxQuestions.
    int overLimit = 0;
    // Questions a section's count promised that the file ended before.
    int missing = 0;
    // 0 when the file was read to its end; otherwise the line at which reading
    // stopped because it was not a section's count (what came before is kept).
    int stoppedAtLine = 0;

    bool Rejected() const { return !error.isEmpty(); }
};

// Where the reader found what it read, for tools that report by line: 1-based line
// numbers of each entry's first line.
struct QuestionFileTrace {
    std::vector<int> questions;  // one for each of QuestionFileContents::questions
    std::vector<int> ordering;   // one for each of QuestionFileContents::ordering
    enum class Why { Position, Level, CutOff, OverLimit };
    struct LeftOut {
        int line;
        Why why;
    };
    std::vector<LeftOut> leftOut;  // the entries counted in leftOut and overLimit
};

// Reads a question file's bytes. The ordering sections are kept as they stand;
// every level section up to the end of the file is read. With `trace`, also notes
// the line of every entry.
QuestionFileContents ReadQuestionFile(QByteArrayView bytes, QuestionFileTrace* trace = nullptr);

// Stores what a file read into the ladder: entry 0 becomes the count, "|" and the
// level-0 prize, entries 1.. the prizes read; the others keep their texts. Does
// nothing for a refused file.
void ApplyLadder(const QuestionFileContents& contents, LadderTexts& levels);

// The message to show after a file was read (left-out questions, a stop before
// the end), or empty when there is nothing to say.
QString ReadNotice(const QuestionFileContents& contents);

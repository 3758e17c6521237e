// Feeds arbitrary bytes to the editor's question file reader, stores what it read
// as the editor does, saves it and reads the saved file again. Whatever the input,
// what was read must be consistent, must always be savable, and the saved file must
// read back into the very same rows and ladder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bank/EditorWriter.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// A refused read must leave rows, prizes and level count empty. An accepted one must keep 0 to 15
// levels, at most one prize more than levels, and at most MaxQuestions rows.
void Check(const QuestionFileContents& read) {
    if (read.Rejected()) {
        if (!read.questions.empty() || !read.prizes.isEmpty() || read.levelCount != 0)
            Fail("a refused file gave contents");
        return;
    }
    if (read.levelCount < 0 || read.levelCount > 15) Fail("level count outside 0..15");
    if (read.prizes.size() > read.levelCount + 1) Fail("more prizes than the ladder holds");
    if (int(read.questions.size()) > MaxQuestions) Fail("more rows than the list holds");
    if (read.leftOut < 0 || read.overLimit < 0 || read.stoppedAtLine < 0) Fail("negative count");
    for (const QuestionRow& row : read.questions) {
        const QuestionFields q = row.Fields();
        if (q.level < 1 || q.level > 15) Fail("question level outside 1..15");
        // The first answer field holds the correct position as a single digit from 1 to 4, and the
        // four answer texts may not hold a ';'.
        if (q.answers[0].size() != 1 || q.answers[0][0] < QLatin1Char('1') ||
            q.answers[0][0] > QLatin1Char('4'))
            Fail("position outside 1..4");
        for (size_t k = 1; k <= 4; ++k)
            if (q.answers[k].contains(QLatin1Char(';'))) Fail("answer holding a ';'");
    }
}

std::vector<QuestionFields> RowsOf(const std::vector<QuestionRow>& list) {
    std::vector<QuestionFields> rows;
    for (const QuestionRow& row : list) rows.push_back(row.Fields());
    return rows;
}

// Rows are compared one by one on level, question and answers, so the order must match too.
bool Same(const std::vector<QuestionFields>& a, const std::vector<QuestionFields>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].level != b[i].level || a[i].question != b[i].question ||
            a[i].answers != b[i].answers)
            return false;
    return true;
}

// What "open" leaves in the editor: the ladder and the list in level order.
struct Opened {
    LadderTexts levels;
    std::vector<QuestionRow> list;
};

// The ladder starts from the defaults and takes what the file gives. The stable sort keeps rows of
// the same level in their file order, so both reads sort alike.
void Open(const QuestionFileContents& read, Opened& into) {
    into.levels = DefaultLadder();
    ApplyLadder(read, into.levels);
    into.list = read.questions;
    std::stable_sort(into.list.begin(), into.list.end(),
                     [](const QuestionRow& a, const QuestionRow& b) { return a.level < b.level; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QuestionFileContents read = ReadQuestionFile(bytes);
    Check(read);
    if (read.Rejected()) return 0;

    Opened first;
    Open(read, first);
    // The first ladder entry carries the level count, and it must give back the count that was
    // read.
    if (LevelCountOf(first.levels[0]) != read.levelCount) Fail("ladder stored with another count");
    if (first.list.size() != read.questions.size()) Fail("rows lost on the way into the list");

    const QuestionFileBytes saved = WriteQuestionFile(first.levels, first.list);
    if (saved.Refused()) Fail("what was read cannot be saved");

    const QuestionFileContents again = ReadQuestionFile(saved.bytes);
    Check(again);
    // A file written by the editor must read with nothing left out, nothing over the limit and no
    // early stop.
    if (again.Rejected() || again.leftOut != 0 || again.overLimit != 0 || again.stoppedAtLine != 0)
        Fail("the saved file does not read back cleanly");
    Opened second;
    Open(again, second);
    // The second read must give the same ladder and, after sorting, the same rows.
    if (second.levels != first.levels) Fail("the saved file reads back with another ladder");
    if (!Same(RowsOf(second.list), RowsOf(first.list)))
        Fail("the saved file reads back with other rows");
    return 0;
}

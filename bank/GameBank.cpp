/*
 * Runs the game's reader over a file's bytes with a trace of byte offsets, then turns those
 * offsets into 1-based line numbers through LineIndex. Questions are copied out as views into the
 * reader's decoded text, and the reader's tables are held through a shared pointer so that those
 * views stay valid while any copy of the bank lives.
 */
#include "bank/GameBank.h"

#include <algorithm>
#include <cstring>

#include "bank/GameReader.h"

namespace {

// The only reader of the game's record type.
GameQuestion FromGame(const TKerdes& q, int line) {
    GameQuestion out;
    out.line1 = q.TextLine1.View();
    out.line2 = q.TextLine2.View();
    // The game's record numbers its answers from 1 and leaves slot 0 unused, so slot k+1 goes to
    // answers[k].
    for (size_t k = 0; k < 4; ++k) out.answers[k] = q.Answers[k + 1].View();
    out.correct = q.Correct;
    out.line = line;
    return out;
}

std::vector<int> LinesOf(const LineIndex& index, const std::vector<qsizetype>& offsets) {
    std::vector<int> lines;
    lines.reserve(offsets.size());
    for (qsizetype offset : offsets) lines.push_back(index.LineAt(offset));
    return lines;
}

}  // namespace

int GameBank::QuestionsInGame() const {
    int n = 0;
    // Level 0, the ordering questions, is not counted, and a levelCount below 1 gives 0.
    for (int k = 1; k <= std::min(levelCount, Tables - 1); ++k) n += int(tables[size_t(k)].size());
    return n;
}

LineIndex::LineIndex(const QByteArray& bytes) {
    starts_.push_back(0);
    const char* data = bytes.constData();
    const char* const end = data + bytes.size();
    for (const char* p = data; p < end;) {
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p)));
        if (!cr) break;
        p = cr + 1;
        if (p < end && *p == '\n') ++p;
        starts_.push_back(p - data);
    }
}

int LineIndex::LineAt(qsizetype offset) const {
    // The result is the count of starts at or before the offset: with starts {0, 3}, offset 2
    // gives 1 and offset 3 gives 2.
    return int(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin());
}

int LineIndex::LineAfter(qsizetype offset, int from) const {
    // A hint out of range, or one whose line starts after the offset, falls back to the full
    // search, so the result is the same as LineAt.
    if (from < 1 || size_t(from) > starts_.size() || starts_[size_t(from - 1)] > offset)
        return LineAt(offset);
    // A few steps forward, as from one record to the next; a search beyond.
    size_t line = size_t(from);
    // `line` indexes the start of the line after `from`, and the first start beyond the offset
    // gives the answer.
    for (int step = 0; step < 8; ++step, ++line)
        if (line >= starts_.size() || starts_[line] > offset) return int(line);
    return int(std::upper_bound(starts_.begin() + qsizetype(line), starts_.end(), offset) -
               starts_.begin());
}

QByteArrayView LineIndex::Line(const QByteArray& bytes, int line) const {
    if (line < 1 || size_t(line) > starts_.size()) return {};
    const qsizetype begin = starts_[size_t(line - 1)];
    // The last line runs to the end of the bytes.
    qsizetype end = size_t(line) < starts_.size() ? starts_[size_t(line)] : bytes.size();
    while (end > begin && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r')) --end;
    return QByteArrayView(bytes).sliced(begin, end - begin);
}

GameBank ReadAsGame(const QByteArray& bytes) {
    GameBank bank;
    // As a new game window holds the bank before it reads a file: 15 levels.
    const auto tables = std::make_shared<GameTables>();
    bank.reader = tables;
    tables->levelCount = MaxLevel;
    QuestionReadTrace trace;
    bank.messages = ReadGameFile(bytes, *tables, &trace);
    const LineIndex index(bytes);

    bank.levelCount = tables->levelCount;
    bank.prizes = tables->prizes;
    bank.prizeSectionLine = trace.prizeSection < 0 ? 0 : index.LineAt(trace.prizeSection);
    for (size_t k = 0; k < size_t(GameBank::Tables); ++k) {
        const std::vector<TKerdes>& table = tables->questions[k];
        const std::vector<qsizetype>& offsets = trace.records[k];
        std::vector<GameQuestion>& out = bank.tables[k];
        out.reserve(table.size());
        int line = 0;  // a table's records stand in file order
        for (size_t i = 0; i < table.size(); ++i) {
            if (i < offsets.size()) line = index.LineAfter(offsets[i], line);
            out.push_back(FromGame(table[i], i < offsets.size() ? line : 0));
        }
    }
    // stoppedAt 0 means the very first number was refused.
    bank.nothingRead = trace.stoppedAt == 0 || tables->levelCount < 1;
    bank.badCorrectLines = LinesOf(index, trace.badCorrect);
    bank.cutOffLines = LinesOf(index, trace.cutOff);
    for (const QuestionReadTrace::Skipped& s : trace.skippedSections)
        bank.skippedSections.push_back({index.LineAt(s.offset), s.level});
    if (trace.stoppedAt >= 0) {
        // The count that stopped it stands after blanks and empty lines.
        qsizetype at = trace.stoppedAt;
        while (at < bytes.size() && QByteArrayView(" \t\r\n").contains(bytes[at])) ++at;
        // Blanks are skipped so that the line is the offending number's own, not that of the line
        // end before it.
        bank.stoppedAtLine = index.LineAt(at);
    }
    return bank;
}

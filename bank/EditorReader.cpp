#include "bank/EditorReader.h"

#include <algorithm>
#include <limits>

#include "bank/Wording.h"
#include "platform/Cp1250.h"
#include "platform/TextLines.h"

namespace {

using textlines::TakeField;

const QString kBadFile = QStringLiteral("Hibás fájl.");

// A count standing on its own line: blanks skipped, then a run of non-blank
// characters that must be a whole non-negative integer; the rest of the line is
// ignored. Counts beyond an int saturate, and nothing is ever sized by them.
bool ParseCount(QByteArrayView line, int* value) {
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size() && line[i] == '+') ++i;
    const qsizetype digits = i;
    long long n = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        n = std::min<long long>(n * 10 + (line[i] - '0'), std::numeric_limits<int>::max());
    if (i == digits) return false;
    if (i < line.size() && line[i] != ' ' && line[i] != '\t') return false;
    *value = int(n);
    return true;
}

// The text of the file's sections, decoded once: the rows read from it share it,
// each holding where its sub-items lie.
struct FileText {
    QString text;
    const char* start = nullptr;  // the byte that the text's first character comes from

    QuestionRow::Range RangeOf(QByteArrayView bytes) const {
        if (bytes.isEmpty()) return {};
        return {bytes.data() - start, bytes.size()};
    }
};

// The correct answer's position a question line starts with: a single digit 1..4
// and a ';'; 0 when it has none.
int EntryPosition(QByteArrayView questionLine) {
    if (questionLine.size() < 2 || questionLine[0] < '1' || questionLine[0] > '4' ||
        questionLine[1] != ';')
        return 0;
    return questionLine[0] - '0';
}

// A question entry's two lines into a new row at the end of `rows`. Each range goes
// straight to its place in the row: a full file makes 32 767 of them.
void AppendEntry(QByteArrayView questionLine, QByteArrayView answerLine, int level, int position,
                 const FileText& file, std::vector<QuestionRow>& rows) {
    QuestionRow& row = rows.emplace_back(QuestionRow::InText(level, position, file.text));
    row.SetRange(QuestionRow::ColQuestion, file.RangeOf(questionLine.sliced(2)));
    // The answers in display order go to the correct answer's column, or else to the
    // wrong answers' in ascending order.
    for (int s = 1; s <= 4; ++s) {
        const int column = s == position  ? QuestionRow::ColCorrect
                           : s < position ? QuestionRow::ColWrong1 + s - 1
                                          : QuestionRow::ColWrong1 + s - 2;
        row.SetRange(column, file.RangeOf(TakeField(answerLine)));
    }
}

enum class Section { Read, EndOfFile, Stopped };

// One section after the prizes: its header, its count and its entries. Ordering
// sections are kept as they stand; levels outside 1..15 are passed over and counted.
Section ReadSection(QuestionFileLines& in, const FileText& file, QuestionFileContents& out,
                    QuestionFileTrace* trace) {
    // Blank lines between sections (say, at the end of a file edited by hand) are
    // no sections.
    if (in.LineBytes().trimmed().isEmpty()) return Section::Read;
    const std::optional<int> header = SectionLevel(in.LineBytes());
    if (!header) {
        out.stoppedAtLine = in.LineNumber();
        return Section::Stopped;
    }
    if (!in.GNL()) return Section::EndOfFile;
    int count = 0;
    if (!ParseCount(in.LineBytes(), &count)) {
        out.stoppedAtLine = in.LineNumber();
        return Section::Stopped;
    }
    const int level = *header;
    const bool kept = level >= 1 && level <= MaxLevel;
    // The file ends before the entries its count promised: they are missing.
    const auto missingFrom = [&](int entry) {
        if (level != 0) out.missing = count - entry;
        return Section::EndOfFile;
    };
    const auto leftOut = [&](int line, QuestionFileTrace::Why why) {
        if (why == QuestionFileTrace::Why::OverLimit)
            ++out.overLimit;
        else
            ++out.leftOut;
        if (trace) trace->leftOut.push_back({line, why});
    };
    for (int i = 0; i < count; ++i) {
        if (!in.GNL()) return missingFrom(i);
        const QByteArrayView questionLine = in.LineBytes();
        const int line = in.LineNumber();
        const bool whole = in.GNL();
        if (level == 0) {
            if (!whole) return Section::EndOfFile;
            out.ordering.push_back({cp1250::Decode(questionLine), in.Line()});
            if (trace) trace->ordering.push_back(line);
            continue;
        }
        int position = 0;
        if (!whole) {
            leftOut(line, QuestionFileTrace::Why::CutOff);
        } else if (!kept) {
            leftOut(line, QuestionFileTrace::Why::Level);
        } else if ((position = EntryPosition(questionLine)) == 0) {
            leftOut(line, QuestionFileTrace::Why::Position);
        } else if (int(out.questions.size()) >= MaxQuestions) {
            leftOut(line, QuestionFileTrace::Why::OverLimit);
        } else {
            AppendEntry(questionLine, in.LineBytes(), level, position, file, out.questions);
            if (trace) trace->questions.push_back(line);
        }
        if (!whole) return missingFrom(i + 1);
    }
    return Section::Read;
}

}  // namespace

QuestionFileLines::QuestionFileLines(QByteArrayView bytes) {
    const QByteArrayView text = textlines::UpToEndOfFile(bytes);
    pos_ = text.data();
    end_ = text.data() + text.size();
}

bool QuestionFileLines::GNL() {
    if (pos_ >= end_) {
        raw_ = {};
        line_.clear();
        decoded_ = true;
        return false;
    }
    raw_ = textlines::NextLine(pos_, end_);
    decoded_ = false;
    ++number_;
    return true;
}

const QString& QuestionFileLines::Line() const {
    if (!decoded_) {
        line_ = cp1250::Decode(raw_);
        decoded_ = true;
    }
    return line_;
}

QuestionFileContents ReadQuestionFile(QByteArrayView bytes, QuestionFileTrace* trace) {
    QuestionFileContents out;
    QuestionFileLines in(bytes);
    int count = 0;
    if (!in.GNL() || !ParseCount(in.LineBytes(), &count)) {
        out.error = kBadFile;
        return out;
    }
    out.levelCount = std::min(count, MaxLevel);
    if (!in.GNL() || !in.LineBytes().startsWith(PrizeSectionHeader)) {
        out.error = kBadFile;
        out.levelCount = 0;
        return out;
    }
    for (int i = 0; i <= out.levelCount; ++i) {
        if (!in.GNL()) return out;
        out.prizes.append(in.Line());
    }
    // Room for as many questions as the file can hold (an entry takes at least 11
    // bytes), never more than the list takes.
    out.questions.reserve(size_t(std::min<qsizetype>(MaxQuestions, bytes.size() / 11)));
    // The sections' text is decoded once; the rows take only where their texts lie.
    const FileText file{cp1250::Decode(in.Rest()), in.Rest().data()};
    while (in.GNL())
        if (ReadSection(in, file, out, trace) != Section::Read) break;
    // The rows keep the text they share alive. When they take less than half of it (a
    // file mostly of other things), each gets a string of its own instead.
    qsizetype used = 0;
    for (const QuestionRow& row : out.questions) used += row.TextSize();
    if (used < file.text.size() / 2)
        for (QuestionRow& row : out.questions) row = row.Unshared();
    return out;
}

void ApplyLadder(const QuestionFileContents& contents, LadderTexts& levels) {
    if (contents.Rejected()) return;
    // A file that ends before its level-0 prize leaves the prize as it was.
    const qsizetype bar = levels[0].indexOf(QLatin1Char('|'));
    const QString zero = !contents.prizes.isEmpty() ? contents.prizes[0]
                         : bar < 0                  ? levels[0]
                                                    : levels[0].mid(bar + 1);
    levels[0] = QString::number(contents.levelCount) + QLatin1Char('|') + zero;
    const qsizetype last = std::min<qsizetype>(contents.prizes.size() - 1, MaxLevel);
    for (qsizetype i = 1; i <= last; ++i) levels[size_t(i)] = contents.prizes[i];
}

QString ReadNotice(const QuestionFileContents& contents) {
    QStringList parts;
    if (contents.leftOut > 0)
        parts << QStringLiteral(
                     "%1 kérdés kimaradt, mert hibás: a helyes válasz sorszáma nem 1 és 4 "
                     "közötti, a szintje nem 1 és 15 közötti, vagy a fájl vége félbevágta.")
                     .arg(contents.leftOut);
    if (contents.overLimit > 0)
        parts << QStringLiteral("%1 kérdés kimaradt, mert a lista legfeljebb %2 kérdést tárolhat.")
                     .arg(contents.overLimit)
                     .arg(MaxQuestions);
    if (contents.missing > 0)
        parts << QStringLiteral(
                     "%1 kérdés hiányzik: a fájl véget ér, mielőtt a szakasza "
                     "kérdésszáma szerinti összes kérdés következne.")
                     .arg(contents.missing);
    if (contents.stoppedAtLine > 0)
        parts << QStringLiteral(
                     "A fájl olvasása %1 %2. sorban megállt, mert ott nem szakaszfejléc vagy "
                     "kérdésszám áll; az addig beolvasott kérdések megmaradtak.")
                     .arg(ArticleFor(contents.stoppedAtLine))
                     .arg(contents.stoppedAtLine);
    return parts.join(QStringLiteral("\n\n"));
}

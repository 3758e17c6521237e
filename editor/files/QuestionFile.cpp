#include "QuestionFile.h"

#include <QFileInfo>
#include <QSaveFile>
#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif
#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <optional>

#include "Cp1250.h"
#include "ChunksInOrder.h"
#include "SharedDecoding.h"
#include "SharedRecord.h"
#include "TextLines.h"

namespace {

using textlines::TakeField;

const QString kBadFile = QStringLiteral("Hibás fájl.");
const char kPrizeSection[] = "[Nyeremenyek]";
constexpr int kMaxLevel = 15;

// The ordering question every file gets, as bytes: the editor does not edit them.
const QByteArray& OrderingSection() {
    static const QByteArray lines = cp1250::Encode(
        QStringLiteral("[0]\r\n1\r\n"
                       "Állítsd születésük sorrendjébe az alábbi matematikusokat!;;\r\n"
                       "Thalesz;Pithagorasz;Arisztotelész;Eukleidész;\r\n"));
    return lines;
}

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

// A section header: "[" then the level up to the first "]", as the game reads it
// (no "]" or no number gives level 0). A line without "[" is no header.
bool ParseHeader(const QString& line, int* level) {
    if (!line.startsWith(QLatin1Char('['))) return false;
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    *level = close < 0 ? 0 : LeadingInteger(QStringView(line).sliced(1, close - 1));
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
    int level = 0;
    if (!ParseHeader(in.Line(), &level)) {
        out.stoppedAtLine = in.LineNumber();
        return Section::Stopped;
    }
    if (!in.GNL()) return Section::EndOfFile;
    int count = 0;
    if (!ParseCount(in.LineBytes(), &count)) {
        out.stoppedAtLine = in.LineNumber();
        return Section::Stopped;
    }
    const bool kept = level >= 1 && level <= kMaxLevel;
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
        } else if (int(out.questions.size()) >= QuestionListModel::MaxRows) {
            leftOut(line, QuestionFileTrace::Why::OverLimit);
        } else {
            AppendEntry(questionLine, in.LineBytes(), level, position, file, out.questions);
            if (trace) trace->questions.push_back(line);
        }
        if (!whole) return missingFrom(i + 1);
    }
    return Section::Read;
}

// "a" or "az" before a number written in digits, as the number is read aloud:
// "az 1.", "az 5.", "az 50.", "a 12.", "az 1000.".
QString ArticleFor(int n) {
    while (n >= 1000) {
        if (n < 2000) return QStringLiteral("az");  // "ezer..."
        n /= 1000;
    }
    if (n == 1) return QStringLiteral("az");  // "egy"
    while (n >= 10) n /= 10;
    return n == 5 ? QStringLiteral("az") : QStringLiteral("a");  // "öt...", otherwise consonants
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
    out.levelCount = std::min(count, kMaxLevel);
    if (!in.GNL() || !in.LineBytes().startsWith(kPrizeSection)) {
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
    out.questions.reserve(
        size_t(std::min<qsizetype>(QuestionListModel::MaxRows, bytes.size() / 11)));
    // The questions are found in the bytes while their text is being decoded: the
    // rows take only where their texts lie, and nobody reads them before Finish.
    FileText file{QString(in.Rest().size(), Qt::Uninitialized), in.Rest().data()};
    SharedDecoding decoding(in.Rest(), reinterpret_cast<char16_t*>(file.text.data()));
    while (in.GNL())
        if (ReadSection(in, file, out, trace) != Section::Read) break;
    decoding.Finish();
    // The rows keep the text they share alive. When they take less than half of it (a
    // file mostly of other things), each gets a string of its own instead.
    qsizetype used = 0;
    for (const QuestionRow& row : out.questions) used += row.TextSize();
    if (used < file.text.size() / 2)
        for (QuestionRow& row : out.questions) row = row.Unshared();
    return out;
}

void ApplyLadder(const QuestionFileContents& contents, std::array<QString, 16>& levels) {
    if (contents.Rejected()) return;
    // A file that ends before its level-0 prize leaves the prize as it was.
    const qsizetype bar = levels[0].indexOf(QLatin1Char('|'));
    const QString zero = !contents.prizes.isEmpty() ? contents.prizes[0]
                         : bar < 0                  ? levels[0]
                                                    : levels[0].mid(bar + 1);
    levels[0] = QString::number(contents.levelCount) + QLatin1Char('|') + zero;
    const qsizetype last = std::min<qsizetype>(contents.prizes.size() - 1, kMaxLevel);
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
                     .arg(QuestionListModel::MaxRows);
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

namespace {

// Why a text cannot go into the file, or nothing when it can.
enum class Unwritable { No, CodePage, LineBreak, Semicolon };

// A CR ends a line and a Ctrl-Z ends the file for both readers (a lone LF is read
// back as part of the text).
qsizetype Breaks(QByteArrayView bytes) {
    return std::count_if(bytes.begin(), bytes.end(), [](char b) { return b == '\r' || b == 0x1A; });
}

// Why a text cannot go into the file as it stands, if it cannot. In an answer a
// ';' ends the field.
Unwritable Check(QStringView text, bool isField) {
    bool lossless = true;
    const QByteArray bytes = cp1250::Encode(text, &lossless);
    if (!lossless) return Unwritable::CodePage;
    if (Breaks(bytes) > 0) return Unwritable::LineBreak;
    if (isField && bytes.contains(';')) return Unwritable::Semicolon;
    return Unwritable::No;
}

// The four answers in display order, each followed by its ';', when they stand so in
// the row's text (a row read from a file and not edited since): then they are
// written as one run. Null otherwise.
QStringView AnswerRun(const QuestionRow& row) {
    const char16_t* const first = row.Answer(1).utf16();
    const char16_t* next = first;
    for (int s = 1; s <= 4; ++s) {
        const QStringView answer = row.Answer(s);
        if (!answer.utf16() || answer.utf16() != next) return {};
        // Inside the row's string: at worst its terminating null.
        if (answer.utf16()[answer.size()] != u';') return {};
        next = answer.utf16() + answer.size() + 1;
    }
    return QStringView(first, next);
}

// What the encoder counts in a text as it writes it: bytes no text may hold (a 0 byte
// stands for a character outside the code page; a CR or a Ctrl-Z would end a line
// or the file), and in an answer also the ';' that ends a field.
constexpr cp1250::CountedBytes kNeverInText{'\0', '\r', 0x1A, '\0'};
constexpr cp1250::CountedBytes kNeverInAnswer{'\0', '\r', 0x1A, ';'};

// Writes the file, or a chunk of it, straight into room sized for it: every character
// is one byte, numbers take at most 11. Texts are not checked one by one: the builder
// only notes whether some text may be one the file cannot hold, and which one it
// is gets looked for only then.
class FileBuilder {
  public:
    // Writes from `at` on, into room the caller has made for what it is asked to write.
    explicit FileBuilder(char* at) : begin_(at), p_(at) {}

    void Char(char c) { *p_++ = c; }
    void LineEnd() {
        *p_++ = '\r';
        *p_++ = '\n';
    }
    void Number(int n) { p_ = std::to_chars(p_, p_ + 11, n).ptr; }
    void Bytes(QByteArrayView bytes) { p_ = std::copy(bytes.begin(), bytes.end(), p_); }
    void Text(QStringView text) { p_ = cp1250::EncodeOrZeroTo(text, p_, kNeverInText, flagged_); }
    // A question entry's two lines: the position and the question text, then the
    // answers in display order, each ended by a ';'.
    void Entry(const QuestionRow& row) {
        Number(row.tag);
        Char(';');
        Text(row.Text(QuestionRow::ColQuestion));
        LineEnd();
        // In the answers only the four ';'s that end them.
        qsizetype stops = 0;
        const QStringView run = AnswerRun(row);
        if (!run.isNull()) {
            p_ = cp1250::EncodeOrZeroTo(run, p_, kNeverInAnswer, stops);
        } else {
            for (int s = 1; s <= 4; ++s) {
                p_ = cp1250::EncodeOrZeroTo(row.Answer(s), p_, kNeverInAnswer, stops);
                Char(';');
                ++stops;
            }
        }
        flagged_ += stops != 4;
        LineEnd();
    }
    // Whether some text written may be one the file cannot hold: a character outside
    // the code page, a ';' in an answer, a CR or a Ctrl-Z.
    bool Suspect() const { return flagged_ != 0; }
    QByteArrayView Written() const { return QByteArrayView(begin_, p_); }

  private:
    char* begin_;
    char* p_;
    qsizetype flagged_ = 0;  // the texts' bytes that no text may hold
};

// A text as a message quotes it: at most one line's worth.
QString Quoted(const QString& text) {
    constexpr int kLongest = 60;
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (shown.size() > kLongest) shown = shown.left(kLongest) + QStringLiteral("…");
    return QStringLiteral("„%1”").arg(shown);
}

QString RefusalMessage(Unwritable why, const QString& text) {
    QString reason;
    switch (why) {
        case Unwritable::CodePage:
            reason = QStringLiteral(
                "Ez a szöveg olyan karaktert tartalmaz, amelyet a kérdésfájl kódlapja "
                "(Windows-1250) nem tud tárolni:");
            break;
        case Unwritable::LineBreak:
            reason = QStringLiteral(
                "Ez a szöveg sortörést vagy vezérlőkaraktert tartalmaz, amely a kérdésfájl "
                "sorait széttörné:");
            break;
        case Unwritable::Semicolon:
            reason = QStringLiteral(
                "Ez a válasz pontosvesszőt tartalmaz, amely a kérdésfájlban a mezők határa:");
            break;
        case Unwritable::No:
            return {};
    }
    return reason + QStringLiteral("\n\n") + Quoted(text) +
           QStringLiteral("\n\nJavítsa ki, mert a kérdéssor így nem menthető.");
}

// What the writer needs to know of the rows, gathered in one pass over them.
struct RowSurvey {
    int malformed = -1;  // the first row the file cannot hold, or -1
    std::array<int, kMaxLevel + 1> perLevel{};
    bool inLevelOrder = true;
    qsizetype textSize = 0;  // the rows' texts, one byte a character
};

RowSurvey Survey(const QuestionListModel& list) {
    RowSurvey survey;
    int previous = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const QuestionRow& row = list.Row(i);
        // A level outside 1..15 or a position outside 1..4: neither the dialog nor
        // the reader makes one.
        if (row.level < 1 || row.level > kMaxLevel || row.tag < 1 || row.tag > 4) {
            survey.malformed = i;
            return survey;
        }
        ++survey.perLevel[size_t(row.level)];
        survey.inLevelOrder = survey.inLevelOrder && row.level >= previous;
        previous = row.level;
        survey.textSize += row.TextSize();
    }
    return survey;
}

// The rows in level order, keeping list order within a level; empty when the list is
// in level order already (as SortList leaves it), so the rows are taken as they stand.
std::vector<int> LevelOrder(const QuestionListModel& list, const RowSurvey& survey) {
    std::vector<int> order;
    if (survey.inLevelOrder) return order;
    order.resize(size_t(list.Count()));
    for (int i = 0; i < list.Count(); ++i) order[size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&list](int a, int b) { return list.Row(a).level < list.Row(b).level; });
    return order;
}

// The first text, in the file's order, that the file cannot hold as it stands.
struct Refusal {
    Unwritable why = Unwritable::No;
    QString text;
};

Refusal FirstRefusal(const QString& zero, const std::array<QString, 16>& levels, int count,
                     const std::vector<OrderingQuestion>& ordering, const QuestionListModel& list,
                     const std::vector<int>& order) {
    const auto refused = [](QStringView text, bool isField) {
        const Unwritable why = Check(text, isField);
        return why == Unwritable::No ? Refusal() : Refusal{why, text.toString()};
    };
    Refusal r = refused(zero, false);
    for (int i = 1; i <= count && r.why == Unwritable::No; ++i)
        r = refused(levels[size_t(i)], false);
    for (size_t i = 0; i < ordering.size() && r.why == Unwritable::No; ++i) {
        r = refused(ordering[i].line1, false);
        if (r.why == Unwritable::No) r = refused(ordering[i].line2, false);
    }
    for (int n = 0; n < list.Count() && r.why == Unwritable::No; ++n) {
        const QuestionRow& row = list.Row(order.empty() ? n : order[size_t(n)]);
        r = refused(row.Text(QuestionRow::ColQuestion), false);
        for (int s = 1; s <= 4 && r.why == Unwritable::No; ++s) r = refused(row.Answer(s), true);
    }
    return r;
}

// At most: a number's bytes; a row's bytes beyond its texts (the position, its ';', the
// answers' ';'s and two line ends); every level section's header and count.
constexpr qsizetype kNumberBytes = 11;
constexpr qsizetype kRowBytes = kNumberBytes + 1 + 4 + 2 + 2;
constexpr qsizetype kHeaderBytes = (kMaxLevel + 1) * (2 + kNumberBytes + 2 + kNumberBytes + 2);

// Long lists are built in chunks of this many rows on both cores, each chunk handed on
// (to the file, say) while later ones are built, its bytes still in the cache. Shorter
// lists are one chunk.
constexpr int kChunkRows = 2048;
constexpr int kChunkedFromRows = 4096;

// What goes into the file: the ladder, the ordering questions and the rows, in the
// file's order.
struct FilePlan {
    const std::array<QString, 16>& levels;
    const std::vector<OrderingQuestion>& ordering;
    const QuestionListModel& list;
    RowSurvey survey;
    int count = 0;  // the levels of the ladder
    QString zero;   // the text of level 0, after its '|'
    std::vector<int> order;

    const QuestionRow& Row(int n) const { return list.Row(order.empty() ? n : order[size_t(n)]); }
};

// At most the bytes before the level sections: the level count, the prize part and the
// ordering questions.
qsizetype HeadSize(const FilePlan& plan) {
    qsizetype size =
        kNumberBytes + 2 + qsizetype(sizeof kPrizeSection) + 2 + OrderingSection().size();
    size += 3 + 2 + kNumberBytes + 2;
    for (const OrderingQuestion& q : plan.ordering) size += q.line1.size() + q.line2.size() + 4;
    for (int i = 0; i <= plan.count; ++i) size += plan.levels[size_t(i)].size() + 2;
    return size;
}

void WriteHead(FileBuilder& file, const FilePlan& plan) {
    file.Number(plan.count);
    file.LineEnd();
    file.Bytes(kPrizeSection);
    file.LineEnd();
    file.Text(plan.zero);
    file.LineEnd();
    for (int i = 1; i <= plan.count; ++i) {
        file.Text(plan.levels[size_t(i)]);
        file.LineEnd();
    }
    if (plan.ordering.empty()) {
        file.Bytes(OrderingSection());
        return;
    }
    file.Bytes("[0]");
    file.LineEnd();
    file.Number(int(std::min<size_t>(plan.ordering.size(), std::numeric_limits<int>::max())));
    file.LineEnd();
    for (const OrderingQuestion& q : plan.ordering) {
        file.Text(q.line1);
        file.LineEnd();
        file.Text(q.line2);
        file.LineEnd();
    }
}

// The level sections of the rows from `from` up to `to`, in the file's order: a
// level's header and count go with the chunk its first row falls in (an empty level's
// with the chunk of the row after it). One section per level from 1 to the highest
// used; a level without questions in between gets its header and 0, so every
// question reads back at its level.
void WriteSections(FileBuilder& file, const FilePlan& plan, int from, int to) {
    int start = 0;
    for (int k = 1; k <= kMaxLevel && start < plan.list.Count(); ++k) {
        const int rows = plan.survey.perLevel[size_t(k)];
        if (start >= from && start < to) {
            file.Char('[');
            file.Number(k);
            file.Char(']');
            file.LineEnd();
            file.Number(rows);
            file.LineEnd();
        }
        for (int n = std::max(start, from); n < std::min(start + rows, to); ++n)
            file.Entry(plan.Row(n));
        start += rows;
    }
}

// Builds the file and hands its bytes to `deliver` in order, a chunk at a time, on
// both cores for a long list. True when some text may be one the file cannot hold
// (FirstRefusal tells which).
bool BuildFile(const FilePlan& plan, const std::function<void(QByteArrayView)>& deliver) {
    const int rows = plan.list.Count();
    const int chunks = rows < kChunkedFromRows ? 1 : (rows + kChunkRows - 1) / kChunkRows;
    const auto first = [&](int chunk) { return chunk * kChunkRows; };
    const auto last = [&](int chunk) { return chunk == chunks - 1 ? rows : first(chunk + 1); };
    // Each thread's own: the room it builds in, the chunk it built last, and whether some
    // text it wrote may be one the file cannot hold.
    struct Worker {
        QByteArray room;
        QByteArrayView built;
        bool suspect = false;
    };
    std::array<Worker, 2> workers;
    BuildInOrder(
        chunks,
        [&](int chunk, int w) {
            Worker& worker = workers[size_t(w)];
            qsizetype size = kHeaderBytes + (chunk == 0 ? HeadSize(plan) : 0);
            for (int n = first(chunk); n < last(chunk); ++n)
                size += plan.Row(n).TextSize() + kRowBytes;
            if (worker.room.size() < size) worker.room = QByteArray(size, Qt::Uninitialized);
            FileBuilder file(worker.room.data());
            if (chunk == 0) WriteHead(file, plan);
            WriteSections(file, plan, first(chunk), last(chunk));
            worker.built = file.Written();
            worker.suspect = worker.suspect || file.Suspect();
        },
        [&](int, int w) { deliver(workers[size_t(w)].built); });
    return workers[0].suspect || workers[1].suspect;
}

// What goes into the file, or (in `error`) why a row cannot.
std::optional<FilePlan> PlanFile(const std::array<QString, 16>& levels,
                                 const QuestionListModel& list,
                                 const std::vector<OrderingQuestion>& ordering, QString* error) {
    std::optional<FilePlan> plan(FilePlan{levels, ordering, list, Survey(list), 0, {}, {}});
    if (plan->survey.malformed >= 0) {
        *error = QStringLiteral(
                     "Ennek a kérdésnek a szintje vagy a helyes válasz sorszáma hibás:"
                     "\n\n%1\n\nJavítsa ki, mert a kérdéssor így nem menthető.")
                     .arg(Quoted(list.Row(plan->survey.malformed).Cell(QuestionRow::ColQuestion)));
        return std::nullopt;
    }
    plan->count = std::clamp(LevelCountOf(levels[0]), 0, kMaxLevel);
    const qsizetype bar = levels[0].indexOf(QLatin1Char('|'));
    plan->zero = bar < 0 ? QString() : levels[0].mid(bar + 1);
    plan->order = LevelOrder(list, plan->survey);
    return plan;
}

// The message refusing the first text the file cannot hold, or nothing when it can
// hold them all.
QString RefusalOf(const FilePlan& plan) {
    const Refusal refusal =
        FirstRefusal(plan.zero, plan.levels, plan.count, plan.ordering, plan.list, plan.order);
    return RefusalMessage(refusal.why, refusal.text);
}

}  // namespace

QuestionFileBytes WriteQuestionFile(const std::array<QString, 16>& levels,
                                    const QuestionListModel& list,
                                    const std::vector<OrderingQuestion>& ordering) {
    QuestionFileBytes result;
    const std::optional<FilePlan> plan = PlanFile(levels, list, ordering, &result.error);
    if (!plan) return result;
    QByteArray bytes;
    bytes.reserve(HeadSize(*plan) + kHeaderBytes + plan->survey.textSize +
                  qsizetype(list.Count()) * kRowBytes);
    if (BuildFile(*plan, [&bytes](QByteArrayView chunk) { bytes.append(chunk); })) {
        result.error = RefusalOf(*plan);
        if (result.Refused()) return result;
    }
    result.bytes = std::move(bytes);
    return result;
}

namespace {

// The reason in the user's words: what stands in the way is looked up on the disk,
// since the platform's error codes do not tell a read-only file from a full disk.
QString SaveReason(const QString& path, const QFileDevice& file) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir()) return QStringLiteral("a mappa nem létezik");
    if (target.exists() && !target.isWritable())
        return QStringLiteral("a fájl írásvédett, vagy nincs jogosultság az írásához");
    if (!folder.isWritable()) return QStringLiteral("nincs jogosultság a mappába írni");
    if (file.error() == QFileDevice::WriteError || file.error() == QFileDevice::ResourceError)
        return QStringLiteral("írási hiba, például megtelt a lemez");
    return QStringLiteral("a fájl nem írható");
}

// The message for a save that failed, the new file given up.
QString SaveFailure(const QString& path, QSaveFile& file) {
    const QString message =
        QStringLiteral("A kérdésfájl nem menthető:\n%1\n\nOka: %2 (%3).\nA fájl nem változott.")
            .arg(path, SaveReason(path, file), file.errorString());
    file.cancelWriting();
    return message;
}

}  // namespace

QString SaveBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    if (written && file.commit()) return {};
    return SaveFailure(path, file);
}

QString SaveQuestionFile(const QString& path, const std::array<QString, 16>& levels,
                         const QuestionListModel& list,
                         const std::vector<OrderingQuestion>& ordering) {
    QString refusal;
    const std::optional<FilePlan> plan = PlanFile(levels, list, ordering, &refusal);
    if (!plan) return refusal;
    QSaveFile file(path);
    // Built in full even when the file cannot be written: a text the file cannot hold
    // is the first thing to tell.
    bool written = file.open(QIODevice::WriteOnly);
    qint64 offset = 0;
    const bool suspect = BuildFile(*plan, [&](QByteArrayView chunk) {
        written = written && file.write(chunk.data(), chunk.size()) == chunk.size() && file.flush();
#ifdef Q_OS_LINUX
        // The disk starts on each chunk while the next ones are built, so that the sync
        // before the new file replaces the old has less left to wait for.
        if (written) ::sync_file_range(file.handle(), offset, chunk.size(), SYNC_FILE_RANGE_WRITE);
#endif
        offset += chunk.size();
    });
    if (suspect) refusal = RefusalOf(*plan);
    if (!refusal.isEmpty()) {
        file.cancelWriting();
        return refusal;
    }
    if (written && file.commit()) return {};
    return SaveFailure(path, file);
}

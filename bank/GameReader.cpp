// The game's reading of a question file, and its dump of the questions not asked yet.
#include "bank/GameReader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "platform/Cp1250.h"
#include "platform/TextLines.h"

namespace {

const QString kTooFewLevels = QStringLiteral("Túl kevés kérdés!");
const QString kInvalidNumber = QStringLiteral("Invalid numeric input");

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A whole integer: an optional sign and digits, nothing else, within an int.
bool ParseWholeInteger(QByteArrayView text, int* value) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    long long n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        n = n * 10 + (text[i] - '0');
        if (n > std::numeric_limits<int>::max() + 1LL) return false;
    }
    if (negative) n = -n;
    if (n > std::numeric_limits<int>::max()) return false;
    *value = int(n);
    return true;
}

// Walks a question file's bytes, and makes places in the text they decode to, whose
// characters stand at the same offsets as the bytes they come from. The places are
// made before the text is decoded: nothing reads them until then.
class GameFileCursor {
  public:
    GameFileCursor(QByteArrayView bytes, const char16_t* chars)
        : begin_(bytes.data()),
          pos_(bytes.data()),
          end_(bytes.data() + bytes.size()),
          chars_(chars) {}

    bool AtEnd() const { return pos_ >= end_; }
    qsizetype Offset() const { return pos_ - begin_; }

    QByteArrayView ReadLine() { return textlines::NextLine(pos_, end_); }

    // Where the characters of bytes the cursor has read will stand.
    QStringView Chars(QByteArrayView bytes) const {
        if (bytes.isEmpty()) return {};
        return QStringView(chars_ + (bytes.data() - begin_), bytes.size());
    }

    enum class Number { Ok, AtEnd, Invalid };

    // A number standing on its own: blanks and line ends are skipped, then the next run
    // of non-blank characters must be a whole integer. The rest of its line is skipped.
    Number ReadNumber(int* value) {
        while (pos_ < end_ && IsBlank(*pos_)) ++pos_;
        if (pos_ >= end_) return Number::AtEnd;
        const char* start = pos_;
        while (pos_ < end_ && !IsBlank(*pos_)) ++pos_;
        if (!ParseWholeInteger(QByteArrayView(start, pos_ - start), value)) return Number::Invalid;
        ReadLine();
        return Number::Ok;
    }

  private:
    const char* begin_;
    const char* pos_;
    const char* end_;
    const char16_t* chars_;
};

// The first `count` fields of a line: each runs up to the next ';', and once no ';'
// is left the rest are empty.
template <size_t count>
std::array<QByteArrayView, count> Fields(QByteArrayView line) {
    std::array<QByteArrayView, count> fields;
    for (QByteArrayView& field : fields) field = textlines::TakeField(line);
    return fields;
}

// A file read again, or another one, replaces the tables it has sections for: the
// texts of earlier files go once no question points into them any more.
void DropUnusedTexts(GameTables& tables) {
    std::vector<QString>& texts = tables.texts;
    std::vector<bool> used(texts.size(), false);
    // Looked for until every text is found in use: with one file, at its first question.
    const auto markUsed = [&] {
        size_t left = texts.size();
        if (left == 0) return;
        for (const auto& table : tables.questions)
            for (const TKerdes& q : table)
                for (const BankText* field : {&q.TextLine1, &q.TextLine2, &q.Answers[1],
                                              &q.Answers[2], &q.Answers[3], &q.Answers[4]})
                    for (size_t t = 0; t < texts.size(); ++t)
                        if (!used[t] && field->LiesIn(texts[t])) {
                            used[t] = true;
                            if (--left == 0) return;
                        }
    };
    markUsed();
    size_t kept = 0;
    for (size_t t = 0; t < texts.size(); ++t)
        if (used[t]) texts[kept++] = std::move(texts[t]);
    texts.resize(kept);
}

// Reads the sections after the level count. True when any question's texts became
// places in `text`.
bool ReadSections(GameFileCursor& in, GameTables& tables, QuestionReadTrace* trace,
                  QStringList& messages) {
    bool placesMade = false;
    int level = 1;
    int badAnswerNumbers = 0;
    const auto place = [&in](QByteArrayView field) { return BankText::PlaceIn(in.Chars(field)); };
    while (!in.AtEnd()) {
        const qsizetype lineAt = in.Offset();
        const QByteArrayView line = in.ReadLine();
        if (line == QByteArrayView(PrizeSectionHeader)) {
            if (trace) trace->prizeSection = lineAt;
            for (int i = 0; i <= tables.levelCount; ++i)
                tables.prizes[size_t(i)] = cp1250::Decode(in.ReadLine());
            continue;
        }
        if (const std::optional<int> header = SectionLevel(line)) {
            level = *header;
            if (level >= 0 && level <= MaxLevel) {
                tables.questions[size_t(level)].clear();
                tables.counts[size_t(level)] = 0;
                if (trace) trace->records[size_t(level)].clear();
            }
        }
        // A line that is no header leaves the level as it was: the count after it
        // replaces that level's questions.
        int n = 0;
        const qsizetype countAt = in.Offset();
        const GameFileCursor::Number number = in.ReadNumber(&n);
        if (number == GameFileCursor::Number::Invalid) {
            if (trace) trace->stoppedAt = countAt;
            messages << kInvalidNumber;
            return placesMade;
        }
        // A count line missing at the very end (say, after a trailing empty line) must
        // not wipe the level read before it.
        if (number == GameFileCursor::Number::AtEnd) break;
        if (n < 0) {
            if (trace) trace->stoppedAt = countAt;
            messages << QStringLiteral("Hibás kérdésszám a kérdésfájlban: %1").arg(n);
            return placesMade;
        }
        // A section outside the levels in play (or outside the tables) is not read; its
        // entries are met as further lines.
        if (level < 0 || level > tables.levelCount) {
            if (trace) trace->skippedSections.push_back({lineAt, level});
            continue;
        }
        std::vector<TKerdes>& table = tables.questions[size_t(level)];
        std::vector<qsizetype>* offsets = trace ? &trace->records[size_t(level)] : nullptr;
        table.clear();
        if (offsets) offsets->clear();
        // Entries beyond the end of the file do not exist: the table only ever holds
        // what was read, however large the count claims to be.
        for (int r = 0; r < n && !in.AtEnd(); ++r) {
            const qsizetype entryAt = in.Offset();
            const auto first = Fields<3>(in.ReadLine());
            if (in.AtEnd()) {  // an entry cut off after its first line is dropped
                if (trace) trace->cutOff.push_back(entryAt);
                break;
            }
            const auto answers = Fields<4>(in.ReadLine());
            int correct = 0;
            size_t next = 0;
            if (level > 0) {
                correct = LeadingInteger(first[next++]);
                if (correct < 1 || correct > 4) {
                    ++badAnswerNumbers;
                    if (trace) trace->badCorrect.push_back(entryAt);
                    continue;
                }
            }
            placesMade = true;
            table.push_back(TKerdes{place(first[next]),
                                    place(first[next + 1]),
                                    {BankText(), place(answers[0]), place(answers[1]),
                                     place(answers[2]), place(answers[3])},
                                    correct,
                                    false});
            if (offsets) offsets->push_back(entryAt);
        }
        tables.counts[size_t(level)] = int(table.size());
    }
    if (badAnswerNumbers > 0)
        messages << QStringLiteral(
                        "%1 kérdés kimaradt, mert a helyes válasz sorszáma nem 1 és 4 közötti.")
                        .arg(badAnswerNumbers);
    return placesMade;
}

}  // namespace

GameFileBytes::GameFileBytes(QByteArrayView bytes) : GameFileBytes(bytes.size()) {
    if (!bytes.isEmpty()) std::memcpy(Data(), bytes.data(), size_t(bytes.size()));
}

QStringList ReadGameFile(QByteArrayView bytes, GameTables& tables, QuestionReadTrace* trace) {
    if (bytes.size() > LargestGameFile)
        return {QStringLiteral("A kérdésfájl túl nagy (%1 bájt).").arg(bytes.size())};
    return ReadGameFile(GameFileBytes(bytes), tables, trace);
}

QStringList ReadGameFile(GameFileBytes file, GameTables& tables, QuestionReadTrace* trace) {
    QStringList messages;
    const QByteArrayView read = textlines::UpToEndOfFile(QByteArrayView(file.Data(), file.Size()));
    auto* const chars = reinterpret_cast<char16_t*>(file.text_.data());
    GameFileCursor in(read, chars);
    int count = 0;
    switch (in.ReadNumber(&count)) {
        case GameFileCursor::Number::Invalid:
            if (trace) trace->stoppedAt = 0;
            messages << kInvalidNumber;
            return messages;
        case GameFileCursor::Number::AtEnd:
            count = 0;
            break;
        case GameFileCursor::Number::Ok:
            break;
    }
    tables.levelCount = std::min(count, MaxLevel);
    if (tables.levelCount < 1) {
        messages << kTooFewLevels;
        return messages;
    }
    if (ReadSections(in, tables, trace, messages)) {
        // Front to back, each byte taken before its character is written: every
        // character lands at or before the byte it comes from.
        cp1250::DecodeTo(read, chars);
        file.text_.truncate(read.size());
        tables.texts.push_back(std::move(file.text_));
    }
    DropUnusedTexts(tables);
    return messages;
}

namespace {

// Writes the dump into room reckoned for it: every character is one byte, a number at
// most 11.
class DumpWriter {
  public:
    explicit DumpWriter(char* p) : p_(p) {}
    char* At() const { return p_; }

    void Put(char c) { *p_++ = c; }
    void LineEnd() {
        *p_++ = '\r';
        *p_++ = '\n';
    }
    void Number(int n) { p_ = std::to_chars(p_, p_ + kNumber, n).ptr; }
    void Bytes(QByteArrayView bytes) { p_ = std::copy(bytes.begin(), bytes.end(), p_); }
    void Text(QStringView s) { p_ = cp1250::EncodeTo(s, p_); }
    void Field(QStringView s) {
        Text(s);
        Put(';');
    }

    // A question's two lines: at levels above 0 the correct answer's number first.
    void Entry(const TKerdes& q, bool numbered) {
        if (numbered) {
            Number(q.Correct);
            Put(';');
        }
        Field(q.TextLine1);
        Field(q.TextLine2);
        LineEnd();
        for (int k = 1; k <= 4; ++k) Field(q.Answers[size_t(k)]);
        LineEnd();
    }

    static constexpr qsizetype kNumber = 11;
    // A level's header "[j]" and its count line; a question's number, ';'s and line
    // ends beyond its texts.
    static constexpr qsizetype kLevelHead = 1 + kNumber + 3 + kNumber + 2;
    static constexpr qsizetype kEntry = kNumber + 7 + 4;

    static qsizetype Room(const TKerdes& q) {
        qsizetype n = kEntry + q.TextLine1.size() + q.TextLine2.size();
        for (int k = 1; k <= 4; ++k) n += q.Answers[size_t(k)].size();
        return n;
    }

  private:
    char* p_;
};

}  // namespace

QByteArray GameDumpBytes(int levelCount, const std::array<QString, MaxLevel + 1>& prizes,
                         const std::array<std::vector<TKerdes>, MaxLevel + 1>& questions) {
    const int lastLevel = std::min(levelCount, MaxLevel);
    qsizetype room = DumpWriter::kNumber + 2 + qsizetype(sizeof PrizeSectionHeader) + 2;
    for (int i = 0; i <= lastLevel; ++i) room += prizes[size_t(i)].size() + 2;
    for (int j = 0; j <= lastLevel; ++j) {
        room += DumpWriter::kLevelHead;
        for (const TKerdes& q : questions[size_t(j)])
            if (!q.Asked) room += DumpWriter::Room(q);
    }
    QByteArray out(room, Qt::Uninitialized);
    DumpWriter dump(out.data());
    dump.Number(levelCount);
    dump.LineEnd();
    dump.Bytes(PrizeSectionHeader);
    dump.LineEnd();
    for (int i = 0; i <= lastLevel; ++i) {
        dump.Text(prizes[size_t(i)]);
        dump.LineEnd();
    }
    // A refused file can leave the level count below 0: then no level is written.
    for (int j = 0; j <= lastLevel; ++j) {
        const std::vector<TKerdes>& table = questions[size_t(j)];
        dump.Put('[');
        dump.Number(j);
        dump.Put(']');
        dump.LineEnd();
        dump.Number(int(
            std::count_if(table.begin(), table.end(), [](const TKerdes& q) { return !q.Asked; })));
        dump.LineEnd();
        for (const TKerdes& q : table)
            if (!q.Asked) dump.Entry(q, j > 0);
    }
    out.truncate(dump.At() - out.data());
    return out;
}

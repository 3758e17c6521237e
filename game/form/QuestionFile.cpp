// The question file: finding it, reading it into the bank, and the dump of the
// questions not yet asked. Files are Windows-1250 text with CR LF line ends.
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QUESTION_FILE_WIDE_MARKS 1
#endif
#include <limits>
#include <optional>

#include "Cp1250.h"
#include "GameHost.h"
#include "HelperThread.h"
#include "QuestionFileMarks.h"
#include "TForm1.h"
#include "TextLines.h"

namespace {

const QString kNoFile = QStringLiteral("Hibás fájl!");
const QString kTooFewLevels = QStringLiteral("Túl kevés kérdés!");
const QString kInvalidNumber = QStringLiteral("Invalid numeric input");
const char kPrizeSection[] = "[Nyeremenyek]";

// The cursor marks the ';'s and CRs of 512 bytes at a time: eight words of 64 bits,
// bit b of word w for the byte at 64 w + b.
constexpr int kMarkWords = 8;
constexpr qsizetype kMarkBytes = 64 * kMarkWords;

#ifdef QUESTION_FILE_WIDE_MARKS
// With AVX-512 each word is one load and two compares into mask registers; the bytes
// past the file's end are left out of the loads.
__attribute__((target("avx512f,avx512bw"))) void WideMarks(const char* at, qsizetype n,
                                                           std::uint64_t* semicolons,
                                                           std::uint64_t* crs) {
    const __m512i semicolon = _mm512_set1_epi8(';');
    const __m512i cr = _mm512_set1_epi8('\r');
    for (int w = 0; w < kMarkWords; ++w) {
        const qsizetype left = n - 64 * w;
        const __mmask64 lanes = left >= 64  ? ~__mmask64(0)
                                : left <= 0 ? __mmask64(0)
                                            : (__mmask64(1) << left) - 1;
        const __m512i block = _mm512_maskz_loadu_epi8(lanes, at + 64 * w);
        semicolons[w] = _mm512_mask_cmpeq_epi8_mask(lanes, block, semicolon);
        crs[w] = _mm512_mask_cmpeq_epi8_mask(lanes, block, cr);
    }
}

bool WideMarksRun() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}
#endif

// The way the reader takes: the wide one where available, unless a test says otherwise.
bool& WideMarksTaken() {
    static bool wide = questionfile::WideMarksAvailable();
    return wide;
}

// Reads a question file line by line, and numbers standing on their own.
class TextCursor {
  public:
    // `text` ends where the file does (at a Ctrl-Z, if any). With `chars`, the cursor
    // decodes the bytes it has passed into the characters at the same places, a
    // little behind it (DecodeBehind), while they are still in the cache, and the
    // rest when it goes; `chars` may share the bytes' buffer as cp1250::DecodeTo
    // allows, since nothing it has passed is read again.
    explicit TextCursor(QByteArrayView text, char16_t* chars = nullptr)
        : begin_(text.data()),
          pos_(text.data()),
          end_(text.data() + text.size()),
          decoded_(text.data()),
          chars_(chars) {
        MarkChunk(pos_);
    }
    ~TextCursor() { Decode(end_); }
    TextCursor(const TextCursor&) = delete;
    TextCursor& operator=(const TextCursor&) = delete;

    void DecodeBehind() {
        constexpr qsizetype kChunk = 2048;
        if (pos_ - decoded_ >= kChunk) Decode(decoded_ + ((pos_ - decoded_) & ~qsizetype(15)));
    }

    bool AtEnd() const { return pos_ >= end_; }
    qsizetype BytesLeft() const { return end_ - pos_; }
    qsizetype Offset() const { return pos_ - begin_; }

    QByteArrayView ReadLine() { return textlines::NextLine(pos_, end_); }

    // The first `count` fields of the next line, as TakeField takes them one after
    // another from the line ReadLine would give (a field runs up to the next ';', and
    // once no ';' is left the remaining fields are empty), and the cursor past that
    // line's end. The fields are given as places in the characters (the cursor must
    // have them), a field not there as no place. The ';'s and CRs come from the marks
    // of the bytes (MarkChunk), each byte marked once however many lines its chunk
    // holds.
    template <size_t count>
    std::array<BankText::Place, count> ReadFields() {
        std::array<BankText::Place, count> fields{};
        size_t found = 0;
        const char* fieldStart = pos_;
        if (pos_ - base_ >= kMarkBytes) MarkChunk(pos_);  // the cursor moved on by lines
        int word = int((pos_ - base_) >> 6);
        const char* block = base_ + 64 * word;
        const std::uint64_t from = ~std::uint64_t(0) << (pos_ - block);
        std::uint64_t semicolons = semicolons_[word] & from;
        std::uint64_t crs = crs_[word] & from;
        const char* lineEnd = end_;
        for (;;) {
            if (crs != 0) semicolons &= (crs & (0 - crs)) - 1;  // those before the line end
            for (; semicolons != 0 && found < count; semicolons &= semicolons - 1) {
                const char* at = block + __builtin_ctzll(semicolons);
                fields[found++] =
                    BankText::Place{chars_ + (fieldStart - begin_), std::uint32_t(at - fieldStart)};
                fieldStart = at + 1;
            }
            if (crs != 0) {
                lineEnd = block + __builtin_ctzll(crs);
                break;
            }
            if (end_ - block <= 64) break;  // the file ends within this line
            block += 64;
            if (++word == kMarkWords) {
                MarkChunk(block);
                word = 0;
            }
            semicolons = semicolons_[word];
            crs = crs_[word];
        }
        pos_ = lineEnd;
        if (pos_ < end_) {
            ++pos_;
            if (pos_ < end_ && *pos_ == '\n') ++pos_;
        }
        return fields;
    }

    enum class Number { Ok, AtEnd, Invalid };

    // A number standing on its own: blanks and line ends are skipped, then the
    // next run of non-blank characters must be a whole integer. The rest of its
    // line is skipped.
    Number ReadNumber(int* value) {
        while (pos_ < end_ && IsBlank(*pos_)) ++pos_;
        if (pos_ >= end_) return Number::AtEnd;
        const char* start = pos_;
        while (pos_ < end_ && !IsBlank(*pos_)) ++pos_;
        const bool ok = ParseWholeInteger(QByteArrayView(start, pos_ - start), value);
        if (ok) ReadLine();
        return ok ? Number::Ok : Number::Invalid;
    }

  private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    static bool ParseWholeInteger(QByteArrayView text, int* value) {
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

    void Decode(const char* upTo) {
        if (!chars_ || upTo <= decoded_) return;
        cp1250::DecodeTo(QByteArrayView(decoded_, upTo), chars_ + (decoded_ - begin_));
        decoded_ = upTo;
    }

    // Marks the ';'s and CRs of the chunk from `at` (no more than the file has left).
    void MarkChunk(const char* at) {
        base_ = at;
        const qsizetype n = std::min<qsizetype>(kMarkBytes, end_ - at);
#ifdef QUESTION_FILE_WIDE_MARKS
        if (WideMarksTaken()) return WideMarks(at, n, semicolons_, crs_);
#endif
        for (int w = 0; w < kMarkWords; ++w) {
            const char* const block = at + 64 * w;
            const qsizetype left = n - 64 * w;
            std::uint64_t semicolons = 0;
            std::uint64_t crs = 0;
#ifdef __SSE2__
            if (left >= 64) {
                const __m128i semicolon = _mm_set1_epi8(';');
                const __m128i cr = _mm_set1_epi8('\r');
                for (int k = 0; k < 4; ++k) {
                    const __m128i bytes =
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
                    semicolons |=
                        std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, semicolon))))
                        << (16 * k);
                    crs |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr))))
                           << (16 * k);
                }
                semicolons_[w] = semicolons;
                crs_[w] = crs;
                continue;
            }
#endif
            for (qsizetype i = 0; i < std::min<qsizetype>(left, 64); ++i) {
                semicolons |= std::uint64_t(block[i] == ';') << i;
                crs |= std::uint64_t(block[i] == '\r') << i;
            }
            semicolons_[w] = semicolons;
            crs_[w] = crs;
        }
    }

    const char* begin_;
    const char* pos_;
    const char* end_;
    const char* decoded_;
    char16_t* chars_;
    // The chunk last marked, with a bit for each of its bytes.
    const char* base_;
    std::uint64_t semicolons_[kMarkWords];
    std::uint64_t crs_[kMarkWords];
};

// The leading integer of a field: spaces skipped, an optional sign, digits up to
// the first other character; 0 without digits. Saturates instead of overflowing.
int LeadingInteger(QByteArrayView text) {
    // Most often a single digit, the answer's number.
    if (text.size() == 1) return text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : 0;
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        n = std::min<long long>(n * 10 + (text[i] - '0'), std::numeric_limits<int>::max());
    return int(negative ? -n : n);
}

QString Text(QByteArrayView bytes) {
    return cp1250::Decode(bytes);
}

// Every place the reader makes in a file's text ends right before the ';' that
// ended its field. So when the next field is a place that starts right after that
// ';' (as the fields of an unchanged question do), both and their ';'s are one run
// of the text, which the dump writes in one go.
bool FollowsOn(const BankText& field, const BankText& next) {
    return field.IsPlace() && next.IsPlace() && next.Data() == field.Data() + field.size() + 1;
}

// From the first place through the ';' after the last.
QStringView Through(const BankText& first, const BankText& last) {
    return QStringView(first.Data(), last.Data() + last.size() + 1);
}

// Larger files are refused rather than half-read: a place in the text is at most
// 2^32 - 1 characters, and the text takes twice the file's size.
constexpr qint64 kLargestFile = qint64(256) << 20;

// Where a file's bytes wait in the buffer of the text they decode to: its second
// half, which decoding front to back overwrites only after reading it.
char* BytesPlace(QString& text) {
    return reinterpret_cast<char*>(text.data()) + text.size();
}

// A file read again, or another one, replaces the tables it has sections for: the
// texts of earlier files go once no question points into them any more.
void DropUnusedBankTexts(const std::array<std::vector<TKerdes>, TForm1::MaxLevel + 1>& tables,
                         std::vector<QString>& texts) {
    if (texts.size() <= 1 && !texts.empty()) {
        // The usual case, a single file: it stays while any question is left.
        const bool anyQuestion = std::any_of(tables.begin(), tables.end(),
                                             [](const auto& table) { return !table.empty(); });
        if (anyQuestion) return;
    }
    std::vector<bool> used(texts.size(), false);
    for (const auto& table : tables)
        for (const TKerdes& q : table)
            for (const BankText* field : {&q.TextLine1, &q.TextLine2, &q.Answers[1], &q.Answers[2],
                                          &q.Answers[3], &q.Answers[4]})
                for (size_t t = 0; t < texts.size(); ++t)
                    if (!used[t] && field->LiesIn(texts[t])) used[t] = true;
    size_t kept = 0;
    for (size_t t = 0; t < texts.size(); ++t)
        if (used[t]) texts[kept++] = std::move(texts[t]);
    texts.resize(kept);
}

}  // namespace

bool questionfile::WideMarksAvailable() {
#ifdef QUESTION_FILE_WIDE_MARKS
    static const bool available = WideMarksRun();
    return available;
#else
    return false;
#endif
}

bool questionfile::UseWideMarks(bool wide) {
    const bool before = WideMarksTaken();
    WideMarksTaken() = wide && WideMarksAvailable();
    return before;
}

void TForm1::LoadQuestions() {
    QString fileName;
    const QStringList args = host_.Arguments();
    if (!args.isEmpty()) {
        fileName = args.join(QString());
    } else {
        fileName = host_.ChooseOpenFile(QStringLiteral("Kérdés fájlok (*.qst)|*.qst"),
                                        QStringLiteral("*.qst"));
    }
    // Opened first: why a file did not open is asked only then, which spares the
    // usual case the file system's questions.
    QFile file(fileName);
    if (fileName.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        const QFileInfo info(fileName);
        if (fileName.isEmpty() || !info.exists() || info.isDir()) {
            host_.ShowMessage(kNoFile);
            host_.Terminate();
            return;
        }
        host_.ShowMessage(
            QStringLiteral("A fájl nem nyitható meg: %1 (%2)").arg(fileName, file.errorString()));
        return;
    }
    const auto readError = [&] {
        host_.ShowMessage(QStringLiteral("Hiba a fájl olvasása közben: %1 (%2)")
                              .arg(fileName, file.errorString()));
    };
    if (file.isSequential()) {  // a pipe, say: its size is known only at its end
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) return readError();
        ReadQuestions(bytes);
        return;
    }
    const qint64 size = file.size();
    if (size > kLargestFile) {
        host_.ShowMessage(
            QStringLiteral("A kérdésfájl túl nagy (%1 bájt): legfeljebb %2 bájtos fájlt tud "
                           "a játék beolvasni.")
                .arg(size)
                .arg(kLargestFile));
        return;
    }
    // The bytes go straight into the second half of the text they decode to, so the
    // file is never held twice.
    QString text(qsizetype(size), Qt::Uninitialized);
    char* const bytes = BytesPlace(text);
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes + got, size - got);
        if (n < 0) return readError();
        if (n == 0) break;  // the file shrank meanwhile
        got += n;
    }
    if (file.error() != QFileDevice::NoError) return readError();
    ReadBank(std::move(text), qsizetype(got), nullptr);
}

void TForm1::ReadQuestions(const QByteArray& bytes, QuestionReadTrace* trace) {
    if (bytes.size() > kLargestFile) {
        host_.ShowMessage(QStringLiteral("A kérdésfájl túl nagy (%1 bájt).").arg(bytes.size()));
        return;
    }
    QString text(bytes.size(), Qt::Uninitialized);
    if (!bytes.isEmpty()) std::memcpy(BytesPlace(text), bytes.constData(), size_t(bytes.size()));
    ReadBank(std::move(text), bytes.size(), trace);
}

void TForm1::ReadBank(QString text, qsizetype byteCount, QuestionReadTrace* trace) {
    // The fields are found in the bytes; each byte becomes the character at the same
    // place of the text, which the bytes are decoded into as the reader passes them.
    const QByteArrayView read =
        textlines::UpToEndOfFile(QByteArrayView(BytesPlace(text), byteCount));
    const bool placesMade = ReadSections(read, reinterpret_cast<char16_t*>(text.data()), trace);
    text.truncate(read.size());
    if (placesMade) bankTexts_.push_back(std::move(text));
    DropUnusedBankTexts(QuestionTables, bankTexts_);
}

bool TForm1::ReadSections(QByteArrayView bytes, char16_t* chars, QuestionReadTrace* trace) {
    bool placesMade = false;
    TextCursor in(bytes, chars);
    int count = 0;
    switch (in.ReadNumber(&count)) {
        case TextCursor::Number::Invalid:
            if (trace) trace->stoppedAt = 0;
            host_.ShowMessage(kInvalidNumber);
            return false;
        case TextCursor::Number::AtEnd:
            count = 0;
            break;
        case TextCursor::Number::Ok:
            break;
    }
    LevelCount = std::min(count, int(MaxLevel));
    if (LevelCount < 1) {
        host_.ShowMessage(kTooFewLevels);
        return false;
    }

    int level = 1;
    int badAnswerNumbers = 0;
    while (!in.AtEnd()) {
        const qsizetype lineAt = in.Offset();
        const QByteArrayView line = in.ReadLine();
        if (line == QByteArrayView(kPrizeSection)) {
            if (trace) trace->prizeSection = lineAt;
            for (int i = 0; i <= LevelCount; ++i) Prizes[i] = Text(in.ReadLine());
            continue;
        }
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            level = close < 0 ? 0 : LeadingInteger(line.sliced(1, close - 1));
            if (level >= 0 && level <= MaxLevel) {
                QuestionTables[level].clear();
                QuestionCounts[level] = 0;
                if (trace) trace->records[size_t(level)].clear();
            }
        }

        int n = 0;
        const qsizetype countAt = in.Offset();
        const TextCursor::Number number = in.ReadNumber(&n);
        if (number == TextCursor::Number::Invalid) {
            if (trace) trace->stoppedAt = countAt;
            host_.ShowMessage(kInvalidNumber);
            return placesMade;
        }
        // A count line missing at the very end (say, after a trailing empty line)
        // must not wipe the level read before it.
        if (number == TextCursor::Number::AtEnd) break;
        if (n < 0) {
            if (trace) trace->stoppedAt = countAt;
            host_.ShowMessage(QStringLiteral("Hibás kérdésszám a kérdésfájlban: %1").arg(n));
            return placesMade;
        }
        // A section outside the levels in play (or outside the tables) is not
        // read; its entries are met as further lines.
        if (level < 0 || level > LevelCount) {
            if (trace) trace->skippedSections.push_back({lineAt, level});
            continue;
        }

        std::vector<TKerdes>& table = QuestionTables[level];
        if (int(table.size()) > n) table.resize(size_t(n));
        // Room for every entry at once (each takes two lines of at least one byte),
        // unless the count claims more than the rest of the file can hold.
        table.reserve(size_t(std::min<qsizetype>(n, in.BytesLeft() / 2 + 1)));
        // Entries beyond the end of the file do not exist; the table only ever
        // holds what was read, however large the count claims to be.
        int stored = 0;
        std::vector<qsizetype>* offsets = trace ? &trace->records[size_t(level)] : nullptr;
        if (offsets && offsets->size() > size_t(n)) offsets->resize(size_t(n));
        for (int r = 0; r < n && !in.AtEnd(); ++r) {
            const qsizetype entryAt = in.Offset();
            const auto fields = in.ReadFields<3>();
            if (in.AtEnd()) {  // an entry cut off after its first line is dropped
                if (trace) trace->cutOff.push_back(entryAt);
                break;
            }
            const auto answers = in.ReadFields<4>();
            int correct = 0;
            size_t next = 0;
            if (level > 0) {
                // The first field starts the line; its bytes give the number.
                const BankText::Place first = fields[next++];
                correct =
                    LeadingInteger(first.data ? QByteArrayView(bytes.data() + entryAt, first.size)
                                              : QByteArrayView());
                if (correct < 1 || correct > 4) {
                    ++badAnswerNumbers;
                    if (trace) trace->badCorrect.push_back(entryAt);
                    continue;
                }
            }
            placesMade = true;
            // Made whole in place: a record first cleared and then filled costs the
            // clearing on every entry.
            if (size_t(stored) < table.size())
                table[size_t(stored)] = TKerdes(fields[next], fields[next + 1], answers[0],
                                                answers[1], answers[2], answers[3], correct);
            else
                table.emplace_back(fields[next], fields[next + 1], answers[0], answers[1],
                                   answers[2], answers[3], correct);
            if (offsets) {
                if (size_t(stored) < offsets->size())
                    (*offsets)[size_t(stored)] = entryAt;
                else
                    offsets->push_back(entryAt);
            }
            ++stored;
            in.DecodeBehind();
        }
        table.resize(size_t(stored));
        if (offsets) offsets->resize(size_t(stored));
        if (table.capacity() > table.size() + table.size() / 8)
            table.shrink_to_fit();  // entries left out
        QuestionCounts[level] = stored;
    }
    if (badAnswerNumbers > 0) {
        host_.ShowMessage(
            QStringLiteral("%1 kérdés kimaradt, mert a helyes válasz sorszáma nem 1 és 4 közötti.")
                .arg(badAnswerNumbers));
    }
    return placesMade;
}

namespace {

// The dump's room: a number takes at most 11 bytes; a level's header "[j]\r\n" and its
// count line; a question's number, ';'s and line ends beyond its texts.
constexpr qsizetype kNumber = 11;
constexpr qsizetype kLevelHead = 1 + kNumber + 3 + kNumber + 2;
constexpr qsizetype kEntry = kNumber + 3 + 2 + 4 + 2;

// Banks of this many questions or more are dumped on both cores.
constexpr qsizetype kDumpHelperFrom = 4096;

qsizetype EntryRoom(const TKerdes& q) {
    return kEntry + q.TextLine1.size() + q.TextLine2.size() + q.Answers[1].size() +
           q.Answers[2].size() + q.Answers[3].size() + q.Answers[4].size();
}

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
    void Bytes(const char* bytes, qsizetype n) { p_ = std::copy_n(bytes, n, p_); }
    void Text(QStringView s) { p_ = cp1250::EncodeTo(s, p_); }

    void LevelHead(int level, int count) {
        Put('[');
        Number(level);
        Put(']');
        LineEnd();
        Number(count);
        LineEnd();
    }
    // A question's two lines: at levels above 0 the correct answer's number first.
    void Entry(const TKerdes& q, bool numbered) {
        if (numbered) {
            Number(q.Correct);
            Put(';');
        }
        if (FollowsOn(q.TextLine1, q.TextLine2)) {
            Text(Through(q.TextLine1, q.TextLine2));
        } else {
            Text(q.TextLine1);
            Put(';');
            Text(q.TextLine2);
            Put(';');
        }
        LineEnd();
        if (FollowsOn(q.Answers[1], q.Answers[2]) && FollowsOn(q.Answers[2], q.Answers[3]) &&
            FollowsOn(q.Answers[3], q.Answers[4])) {
            Text(Through(q.Answers[1], q.Answers[4]));
        } else {
            for (int k = 1; k <= 4; ++k) {
                Text(q.Answers[k]);
                Put(';');
            }
        }
        LineEnd();
    }

  private:
    char* p_;
};

}  // namespace

QByteArray TForm1::DumpBytes() const {
    const int lastLevel = std::min(LevelCount, int(MaxLevel));
    // A refused file can leave the level count negative: then no level is written.
    const int levels = std::max(lastLevel + 1, 0);
    qsizetype head = kNumber + 2 + qsizetype(sizeof kPrizeSection) + 2;
    for (int i = 0; i <= lastLevel; ++i) head += Prizes[i].size() + 2;
    qsizetype questions = 0;
    for (int j = 0; j < levels; ++j) questions += qsizetype(QuestionTables[j].size());

    const auto putLevels = [&](DumpWriter& out, int from, int to) {
        for (int j = from; j < to; ++j) {
            out.LevelHead(j, CountUnasked(j));
            for (const TKerdes& q : QuestionTables[j])
                if (!q.Asked) out.Entry(q, j > 0);
        }
    };
    const auto room = [&](int from, int to) {
        qsizetype n = 0;
        for (int j = from; j < to; ++j) {
            n += kLevelHead;
            for (const TKerdes& q : QuestionTables[j])
                if (!q.Asked) n += EntryRoom(q);
        }
        return n;
    };

    // Large banks: the levels from `split` on, about half the questions, are written by
    // a helper thread at the end of the buffer, then moved down to follow the others.
    // Each part's room is reckoned exactly from its questions, so neither can run into
    // the other.
    int split = levels;
    if (questions >= kDumpHelperFrom) {
        qsizetype before = 0;
        for (split = 0; split < levels && before < questions / 2; ++split)
            before += qsizetype(QuestionTables[split].size());
    }
    const qsizetype firstRoom = room(0, split);
    std::optional<HelperThread> helper;
    qsizetype secondRoom = 0;
    char* secondEnd = nullptr;
    QByteArray out;
    if (split < levels) {
        secondRoom = room(split, levels);
        out = QByteArray(head + firstRoom + secondRoom, Qt::Uninitialized);
        char* const second = out.data() + head + firstRoom;
        helper.emplace([&, second] {
            DumpWriter part(second);
            putLevels(part, split, levels);
            secondEnd = part.At();
        });
    } else {
        out = QByteArray(head + firstRoom, Qt::Uninitialized);
    }

    DumpWriter first(out.data());
    first.Number(LevelCount);
    first.LineEnd();
    first.Bytes(kPrizeSection, sizeof kPrizeSection - 1);
    first.LineEnd();
    for (int i = 0; i <= lastLevel; ++i) {
        first.Text(Prizes[i]);
        first.LineEnd();
    }
    putLevels(first, 0, split);
    char* end = first.At();
    if (helper) {
        helper->Wait();
        const char* const second = out.constData() + head + firstRoom;
        end = std::copy(second, const_cast<const char*>(secondEnd), end);
    }
    Q_ASSERT(end <= out.data() + out.size());
    out.truncate(end - out.data());
    return out;
}

void TForm1::WriteDump() {
    // A new file replaces the old one only when it is complete.
    QSaveFile file(QStringLiteral("A.qst"));
    const QByteArray bytes = DumpBytes();
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return;
    // Reported once: in a folder that cannot be written the game goes on without
    // the dump instead of interrupting every question.
    if (dumpFailureReported_) return;
    dumpFailureReported_ = true;
    host_.ShowMessage(
        QStringLiteral("Az „A.qst” fájl nem írható (%1). A játék a fel nem tett kérdések mentése "
                       "nélkül folytatódik.")
            .arg(file.errorString()));
}

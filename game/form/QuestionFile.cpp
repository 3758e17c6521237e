// The question file: finding it, reading it into the bank, and the dump of the
// questions not yet asked. Files are Windows-1250 text with CR LF line ends.
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <limits>

#include "Cp1250.h"
#include "GameHost.h"
#include "TForm1.h"
#include "TextLines.h"

namespace {

using textlines::TakeField;

const QString kNoFile = QStringLiteral("Hibás fájl!");
const QString kTooFewLevels = QStringLiteral("Túl kevés kérdés!");
const QString kInvalidNumber = QStringLiteral("Invalid numeric input");
const char kPrizeSection[] = "[Nyeremenyek]";

// Reads a question file line by line, and numbers standing on their own.
class TextCursor {
  public:
    explicit TextCursor(const QByteArray& bytes) {
        const QByteArrayView text = textlines::UpToEndOfFile(bytes);
        begin_ = pos_ = text.data();
        end_ = text.data() + text.size();
    }

    bool AtEnd() const { return pos_ >= end_; }
    qsizetype BytesLeft() const { return end_ - pos_; }
    qsizetype Offset() const { return pos_ - begin_; }

    QByteArrayView ReadLine() { return textlines::NextLine(pos_, end_); }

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

    const char* begin_;
    const char* pos_;
    const char* end_;
};

// The leading integer of a field: spaces skipped, an optional sign, digits up to
// the first other character; 0 without digits. Saturates instead of overflowing.
int LeadingInteger(QByteArrayView text) {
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

}  // namespace

void TForm1::LoadQuestions() {
    QString fileName;
    const QStringList args = host_.Arguments();
    if (!args.isEmpty()) {
        fileName = args.join(QString());
    } else {
        fileName = host_.ChooseOpenFile(QStringLiteral("Kérdés fájlok (*.qst)|*.qst"),
                                        QStringLiteral("*.qst"));
    }
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir()) {
        host_.ShowMessage(kNoFile);
        host_.Terminate();
        return;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        host_.ShowMessage(
            QStringLiteral("A fájl nem nyitható meg: %1 (%2)").arg(fileName, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        host_.ShowMessage(QStringLiteral("Hiba a fájl olvasása közben: %1 (%2)")
                              .arg(fileName, file.errorString()));
        return;
    }
    ReadQuestions(bytes);
}

void TForm1::ReadQuestions(const QByteArray& bytes, QuestionReadTrace* trace) {
    TextCursor in(bytes);
    int count = 0;
    switch (in.ReadNumber(&count)) {
        case TextCursor::Number::Invalid:
            if (trace) trace->stoppedAt = 0;
            host_.ShowMessage(kInvalidNumber);
            return;
        case TextCursor::Number::AtEnd:
            count = 0;
            break;
        case TextCursor::Number::Ok:
            break;
    }
    LevelCount = std::min(count, int(MaxLevel));
    if (LevelCount < 1) {
        host_.ShowMessage(kTooFewLevels);
        return;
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
            return;
        }
        // A count line missing at the very end (say, after a trailing empty line)
        // must not wipe the level read before it.
        if (number == TextCursor::Number::AtEnd) break;
        if (n < 0) {
            if (trace) trace->stoppedAt = countAt;
            host_.ShowMessage(QStringLiteral("Hibás kérdésszám a kérdésfájlban: %1").arg(n));
            return;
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
            QByteArrayView a = in.ReadLine();
            if (in.AtEnd()) {  // an entry cut off after its first line is dropped
                if (trace) trace->cutOff.push_back(entryAt);
                break;
            }
            QByteArrayView b = in.ReadLine();
            TKerdes q;
            if (level > 0) {
                q.Correct = LeadingInteger(TakeField(a));
                if (q.Correct < 1 || q.Correct > 4) {
                    ++badAnswerNumbers;
                    if (trace) trace->badCorrect.push_back(entryAt);
                    continue;
                }
            }
            q.TextLine1 = Text(TakeField(a));
            q.TextLine2 = Text(TakeField(a));
            for (int k = 1; k <= 4; ++k) q.Answers[k] = Text(TakeField(b));
            if (size_t(stored) < table.size())
                table[size_t(stored)] = std::move(q);
            else
                table.push_back(std::move(q));
            if (offsets) {
                if (size_t(stored) < offsets->size())
                    (*offsets)[size_t(stored)] = entryAt;
                else
                    offsets->push_back(entryAt);
            }
            ++stored;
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
}

QByteArray TForm1::DumpBytes() const {
    // The dump is written straight into one buffer sized for the worst case:
    // every character is one byte, a number takes at most 11.
    constexpr qsizetype kNumber = 11;
    constexpr qsizetype kHead = kNumber + 2 + sizeof kPrizeSection + 2;
    constexpr qsizetype kLevelHead = 1 + kNumber + 3 + kNumber + 2;  // "[j]\r\n" and the count line
    constexpr qsizetype kEntry = kNumber + 3 + 2 + 4 + 2;            // number, ';'s and line ends
    const int lastLevel = std::min(LevelCount, int(MaxLevel));
    qsizetype size = kHead;
    for (int i = 0; i <= lastLevel; ++i) size += Prizes[i].size() + 2;
    for (int j = 0; j <= lastLevel; ++j) {
        size += kLevelHead;
        for (const TKerdes& q : QuestionTables[j]) {
            if (q.Asked) continue;
            size += kEntry + q.TextLine1.size() + q.TextLine2.size();
            for (int k = 1; k <= 4; ++k) size += q.Answers[k].size();
        }
    }
    QByteArray out(size, Qt::Uninitialized);
    char* p = out.data();

    const auto put = [&p](char c) { *p++ = c; };
    const auto lineEnd = [&p] {
        *p++ = '\r';
        *p++ = '\n';
    };
    const auto number = [&p](int n) { p = std::to_chars(p, p + kNumber, n).ptr; };
    const auto text = [&p](const QString& s) { p = cp1250::EncodeTo(s, p); };

    number(LevelCount);
    lineEnd();
    p = std::copy_n(kPrizeSection, sizeof kPrizeSection - 1, p);
    lineEnd();
    for (int i = 0; i <= lastLevel; ++i) {
        text(Prizes[i]);
        lineEnd();
    }
    for (int j = 0; j <= lastLevel; ++j) {
        put('[');
        number(j);
        put(']');
        lineEnd();
        number(CountUnasked(j));
        lineEnd();
        for (const TKerdes& q : QuestionTables[j]) {
            if (q.Asked) continue;
            if (j > 0) {
                number(q.Correct);
                put(';');
            }
            text(q.TextLine1);
            put(';');
            text(q.TextLine2);
            put(';');
            lineEnd();
            for (int k = 1; k <= 4; ++k) {
                text(q.Answers[k]);
                put(';');
            }
            lineEnd();
        }
    }
    Q_ASSERT(p <= out.data() + size);
    out.truncate(p - out.data());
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

#include "bank/EditorWriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "bank/SaveWhole.h"
#include "platform/Cp1250.h"

namespace {

// The ordering question every file without one gets, as bytes: the editor does not
// edit ordering questions.
const QByteArray& FixedOrderingSection() {
    static const QByteArray lines = cp1250::Encode(
        QStringLiteral("[0]\r\n1\r\n"
                       "Állítsd születésük sorrendjébe az alábbi matematikusokat!;;\r\n"
                       "Thalesz;Pithagorasz;Arisztotelész;Eukleidész;\r\n"));
    return lines;
}

// Why a text cannot go into the file, or nothing when it can.
enum class Unwritable { No, CodePage, LineBreak, Semicolon };

// Why the bytes a text was encoded to cannot stand in the file. A CR ends a line and a
// Ctrl-Z ends the file for both readers (a lone LF is read back as part of the text);
// in an answer a ';' ends the field.
Unwritable Check(QByteArrayView written, bool lossless, bool isField) {
    const auto holds = [written](char c) { return written.contains(c); };
    if (!lossless) return Unwritable::CodePage;
    if (holds('\r') || holds('\x1A')) return Unwritable::LineBreak;
    if (isField && holds(';')) return Unwritable::Semicolon;
    return Unwritable::No;
}

// A text as a message quotes it: at most one line's worth.
QString Quoted(QStringView text) {
    constexpr int kLongest = 60;
    QString shown = text.toString();
    shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (shown.size() > kLongest) shown = shown.left(kLongest) + QStringLiteral("…");
    return QStringLiteral("„%1”").arg(shown);
}

QString RefusalMessage(Unwritable why, QStringView text) {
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

// At most: a number's bytes; a row's bytes beyond its texts (the position, its ';', the
// answers' ';'s and two line ends); every level section's header and count.
constexpr qsizetype kNumberBytes = 11;
constexpr qsizetype kRowBytes = kNumberBytes + 1 + 4 + 2 + 2;
constexpr qsizetype kHeaderBytes = (MaxLevel + 1) * (2 + kNumberBytes + 2 + kNumberBytes + 2);

// Writes the file into room reckoned for it (every character one byte, a number at
// most 11), stopping at the first text, in the file's order, that the file cannot hold.
class FileBuilder {
  public:
    explicit FileBuilder(qsizetype room) : bytes_(room, Qt::Uninitialized), p_(bytes_.data()) {}

    void Char(char c) { *p_++ = c; }
    void LineEnd() {
        *p_++ = '\r';
        *p_++ = '\n';
    }
    void Number(int n) { p_ = std::to_chars(p_, p_ + kNumberBytes, n).ptr; }
    void Bytes(QByteArrayView bytes) { p_ = std::copy(bytes.begin(), bytes.end(), p_); }
    // A text, or an answer ended by its ';' (`isField`).
    void Text(QStringView text, bool isField = false) {
        if (Refused()) return;
        bool lossless = true;
        char* const start = p_;
        p_ = cp1250::EncodeTo(text, p_, &lossless);
        const Unwritable why = Check(QByteArrayView(start, p_), lossless, isField);
        if (why != Unwritable::No) refusal_ = RefusalMessage(why, text);
        if (isField) Char(';');
    }

    bool Refused() const { return !refusal_.isEmpty(); }
    const QString& Refusal() const { return refusal_; }
    QByteArray Take() {
        bytes_.truncate(p_ - bytes_.data());
        return std::move(bytes_);
    }

  private:
    QByteArray bytes_;
    char* p_;
    QString refusal_;
};

}  // namespace

QuestionFileBytes WriteQuestionFile(const LadderTexts& levels, const std::vector<QuestionRow>& rows,
                                    const std::vector<OrderingQuestion>& ordering) {
    QuestionFileBytes result;
    // The rows in level order, keeping list order within a level (the list is kept so
    // already), and how many each level has.
    std::array<int, MaxLevel + 1> perLevel{};
    qsizetype room = kHeaderBytes + FixedOrderingSection().size() + 2 * kNumberBytes + 32;
    for (const QuestionRow& row : rows) {
        // A level outside 1..15 or a position outside 1..4: neither the dialog nor the
        // reader makes one.
        if (row.level < 1 || row.level > MaxLevel || row.tag < 1 || row.tag > 4) {
            result.error = QStringLiteral(
                               "Ennek a kérdésnek a szintje vagy a helyes válasz sorszáma hibás:"
                               "\n\n%1\n\nJavítsa ki, mert a kérdéssor így nem menthető.")
                               .arg(Quoted(row.Text(QuestionRow::ColQuestion)));
            return result;
        }
        ++perLevel[size_t(row.level)];
        room += row.TextSize() + kRowBytes;
    }
    std::vector<const QuestionRow*> inOrder;
    inOrder.reserve(rows.size());
    for (const QuestionRow& row : rows) inOrder.push_back(&row);
    const auto byLevel = [](const QuestionRow* a, const QuestionRow* b) {
        return a->level < b->level;
    };
    if (!std::is_sorted(inOrder.begin(), inOrder.end(), byLevel))
        std::stable_sort(inOrder.begin(), inOrder.end(), byLevel);

    const int count = std::clamp(LevelCountOf(levels[0]), 0, MaxLevel);
    const qsizetype bar = levels[0].indexOf(QLatin1Char('|'));
    const QStringView zero = bar < 0 ? QStringView() : QStringView(levels[0]).sliced(bar + 1);
    room += zero.size() + 2;
    for (int i = 1; i <= count; ++i) room += levels[size_t(i)].size() + 2;
    for (const OrderingQuestion& q : ordering) room += q.line1.size() + q.line2.size() + 4;

    FileBuilder file(room);
    file.Number(count);
    file.LineEnd();
    file.Bytes(PrizeSectionHeader);
    file.LineEnd();
    file.Text(zero);
    file.LineEnd();
    for (int i = 1; i <= count; ++i) {
        file.Text(levels[size_t(i)]);
        file.LineEnd();
    }
    if (ordering.empty()) {
        file.Bytes(FixedOrderingSection());
    } else {
        file.Bytes("[0]");
        file.LineEnd();
        file.Number(int(std::min<size_t>(ordering.size(), std::numeric_limits<int>::max())));
        file.LineEnd();
        for (const OrderingQuestion& q : ordering) {
            file.Text(q.line1);
            file.LineEnd();
            file.Text(q.line2);
            file.LineEnd();
        }
    }
    // One section per level from 1 to the highest used; a level without questions in
    // between gets its header and 0, so every question reads back at its level.
    size_t next = 0;
    for (int k = 1; k <= MaxLevel && next < inOrder.size(); ++k) {
        file.Char('[');
        file.Number(k);
        file.Char(']');
        file.LineEnd();
        file.Number(perLevel[size_t(k)]);
        file.LineEnd();
        for (int n = 0; n < perLevel[size_t(k)]; ++n) {
            const QuestionRow& row = *inOrder[next++];
            file.Number(row.tag);
            file.Char(';');
            file.Text(row.Text(QuestionRow::ColQuestion));
            file.LineEnd();
            for (int s = 1; s <= 4; ++s) file.Text(row.Answer(s), true);
            file.LineEnd();
        }
    }
    if (file.Refused()) {
        result.error = file.Refusal();
        return result;
    }
    result.bytes = file.Take();
    return result;
}

QString SaveBytes(const QString& path, const QByteArray& bytes, const QString& subject) {
    const QString reason = SaveWhole(path, bytes);
    if (reason.isEmpty()) return {};
    return QStringLiteral("%1 nem menthető:\n%2\n\nOka: %3.\nA fájl nem változott.")
        .arg(subject, path, reason);
}

QString SaveQuestionFile(const QString& path, const LadderTexts& levels,
                         const std::vector<QuestionRow>& rows,
                         const std::vector<OrderingQuestion>& ordering) {
    const QuestionFileBytes file = WriteQuestionFile(levels, rows, ordering);
    if (file.Refused()) return file.error;
    return SaveBytes(path, file.bytes);
}

/*
 * Converts question files to and from a CSV table with nine named columns. ExportCsv writes a
 * header, then one row per prize, ordering question and question; it splits "a;b;" texts into
 * columns, or falls back to the "(nyers)" row types when a text cannot be split. ImportCsv works
 * out the encoding and delimiter, then feeds the bytes line by line to the CSV library, whose
 * callbacks fill a Record. An Importer maps columns by header name, checks each row, gathers
 * question texts in a RowBlock and builds the ladder from the prize rows. QuestionFileOf turns an
 * import into file bytes unless it was refused.
 */
#include "bank/csv/BankCsv.h"

#include <csv.h>

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "bank/Wording.h"
#include "platform/Cp1250.h"

namespace {

// The export writes columns in this order; the import finds them by header name, so a table may
// reorder them. `Columns` is their count.
enum Column { Type, Level, Line1, Line2, Correct, Wrong1, Wrong2, Wrong3, Position, Columns };

// The export writes these names, and the import matches them case-insensitively.
const char* const kHeader[Columns] = {"Típus",          "Szint",          "Kérdés 1. sora",
                                      "Kérdés 2. sora", "Helyes válasz",  "Rossz válasz 1",
                                      "Rossz válasz 2", "Rossz válasz 3", "Helyes válasz helye"};

const QString kPrize = QStringLiteral("nyeremény");
const QString kOrdering = QStringLiteral("sorkérdés");
const QString kQuestion = QStringLiteral("kérdés");
const QString kRawOrdering = QStringLiteral("sorkérdés (nyers)");
const QString kRawQuestion = QStringLiteral("kérdés (nyers)");

constexpr int kMaxLevel = 15;

// ---------------------------------------------------------------- export

// Writes rows of fields, each in UTF-8 and quoted by the CSV library.
class CsvWriter {
  public:
    // `start` goes in before any field, so the optional leading bytes come first.
    CsvWriter(char delimiter, qsizetype expected, QByteArrayView start) : delimiter_(delimiter) {
        out_.reserve(expected);
        out_.append(start);
    }

    void Field(QStringView text) { Field(QByteArrayView(text.toUtf8())); }
    void Field(int number) { Field(QByteArrayView(QByteArray::number(number))); }
    // Rows end with CR LF; the next field then gets no delimiter before it.
    void EndRow() {
        out_.append("\r\n");
        first_ = true;
    }
    // Moves the buffer out, leaving the writer empty.
    QByteArray Take() { return std::move(out_); }

  private:
    // The buffer grows to the worst case, csv_write2 writes the quoted field into it, and it
    // shrinks back to what was written. Growth at least doubles capacity, so a run of small fields
    // does not reallocate each time. Example: a 3-byte field reserves 8 bytes.
    void Field(QByteArrayView bytes) {
        if (!first_) out_.append(delimiter_);
        first_ = false;
        // At worst every byte is a quote, doubled, and the field gets two more.
        const qsizetype at = out_.size();
        const size_t room = 2 * size_t(bytes.size()) + 2;
        if (at + qsizetype(room) > out_.capacity())
            out_.reserve(std::max(2 * out_.capacity(), at + qsizetype(room)));
        out_.resize(at + qsizetype(room));
        const size_t written =
            csv_write2(out_.data() + at, room, bytes.data(), size_t(bytes.size()), '"');
        out_.resize(at + qsizetype(written));
    }

    char delimiter_;
    bool first_ = true;
    QByteArray out_;
};

// "a;b;...;" split into its N fields, when it is exactly that: N fields, each ended
// by ";", none holding a line feed.
template <size_t N>
std::optional<std::array<QStringView, N>> Fields(QStringView text) {
    // Example for N = 2: "Mi;az?;" gives {"Mi","az?"}; "a;b" fails for lack of the last ";", and
    // "a;b;c;" has too many.
    if (text.contains(u'\n') || text.count(u';') != qsizetype(N) || !text.endsWith(u';'))
        return std::nullopt;
    std::array<QStringView, N> fields;
    qsizetype from = 0;
    for (size_t k = 0; k < N; ++k) {
        const qsizetype at = text.indexOf(u';', from);
        // The fields are views into `text`, which must outlive them.
        fields[k] = text.sliced(from, at - from);
        from = at + 1;
    }
    return fields;
}

}  // namespace

QByteArray ExportCsv(const QuestionFileContents& contents, const CsvExportOptions& options) {
    // An estimate of the output size to reserve: twice each question's text size plus room per row
    // for the other fields and delimiters.
    qsizetype expected = 256;
    for (const QuestionRow& row : contents.questions) expected += row.TextSize() * 2 + 40;
    CsvWriter csv(options.delimiter, expected,
                  options.byteOrderMark ? QByteArrayView("\xEF\xBB\xBF") : QByteArrayView());

    for (const char* name : kHeader) csv.Field(QString::fromUtf8(name));
    csv.EndRow();
    const auto empties = [&csv](int n) {
        for (int i = 0; i < n; ++i) csv.Field(QStringView());
    };
    // A prize row has type, level and prize text in the first line's column; the remaining 9 - 2 -
    // 1 = 6 columns stay empty.
    for (qsizetype i = 0; i < contents.prizes.size(); ++i) {
        csv.Field(kPrize);
        csv.Field(int(i));
        csv.Field(contents.prizes[i]);
        empties(Columns - Line1 - 1);
        csv.EndRow();
    }
    for (const OrderingQuestion& q : contents.ordering) {
        const auto lines = Fields<2>(q.line1);
        const auto items = Fields<4>(q.line2);
        // Split form only when the first line is exactly two fields and the second exactly four;
        // the items then fill the answer columns. Otherwise both lines go whole into the two line
        // columns, which is the form the import reads back for the raw type.
        if (lines && items) {
            csv.Field(kOrdering);
            csv.Field(QStringView());
            for (QStringView line : *lines) csv.Field(line);
            for (QStringView item : *items) csv.Field(item);
        } else {
            csv.Field(kRawOrdering);
            csv.Field(QStringView());
            csv.Field(q.line1);
            csv.Field(q.line2);
            empties(4);
        }
        // The position column is empty for every ordering row.
        csv.Field(QStringView());
        csv.EndRow();
    }
    for (const QuestionRow& row : contents.questions) {
        const QStringView text = row.Text(QuestionRow::ColQuestion);
        const auto lines = Fields<2>(text);
        // A question is plain only when its text splits into two fields and no answer holds a line
        // feed, because the import refuses line feeds in a plain row's answers and accepts them
        // only in a raw one.
        bool plain = lines.has_value();
        for (int c = QuestionRow::ColCorrect; c <= QuestionRow::ColWrong3; ++c)
            plain = plain && !row.Text(c).contains(u'\n');
        csv.Field(plain ? kQuestion : kRawQuestion);
        csv.Field(row.level);
        if (plain) {
            csv.Field((*lines)[0]);
            csv.Field((*lines)[1]);
        } else {
            // A raw question keeps its whole text in the first line's column; the import requires
            // the second to be empty.
            csv.Field(text);
            csv.Field(QStringView());
        }
        for (int c = QuestionRow::ColCorrect; c <= QuestionRow::ColWrong3; ++c)
            csv.Field(row.Text(c));
        // `tag` goes in the last column, which the import reads as the correct answer's position
        // (1..4).
        csv.Field(row.tag);
        csv.EndRow();
    }
    return csv.Take();
}

// ---------------------------------------------------------------- import

namespace {

// The fields of the record the CSV library is reading, as it hands them over.
struct Record {
    // The views Field returns point into this array and are valid only until the next append or
    // Clear.
    QByteArray bytes;                                    // the fields one after another
    std::vector<std::pair<qsizetype, qsizetype>> spans;  // each field's place in `bytes`
    bool ended = false;  // the library has handed over a whole record

    // Called by the library for each field; it records the field's offset and size, then appends
    // its bytes.
    static void FieldDone(void* data, size_t size, void* self) {
        Record& r = *static_cast<Record*>(self);
        r.spans.emplace_back(r.bytes.size(), qsizetype(size));
        r.bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
    static void RecordDone(int, void* self) { static_cast<Record*>(self)->ended = true; }

    QByteArrayView Field(size_t i) const {
        return QByteArrayView(bytes).sliced(spans[i].first, spans[i].second);
    }
    void Clear() {
        bytes.resize(0);  // keeps its room for the next record
        spans.clear();
        ended = false;
    }
};

// Returning 0 for every byte means the library never trims any byte from a field.
int NoSpace(unsigned char) {
    return 0;  // a cell's spaces are its own
}

// The reason a text cannot stand in the question file, or empty. A table saved in
// Windows-1250 holds no character where the code page defines none; in UTF-8 those
// controls stand for such bytes of a bank (the export writes them so) and come back.
QString Unholdable(QStringView text, bool semicolonAllowed, bool lineFeedAllowed,
                   bool windows1250) {
    // The characters are checked in order, and the first offending one is reported; the code page
    // is checked only after every character has passed these tests.
    for (const QChar c : text) {
        if (windows1250 && cp1250::IsUndefinedByte(c))
            return QStringLiteral("0x%1 bájt, amelyet a Windows-1250 kódlap nem határoz meg")
                .arg(QString::number(c.unicode(), 16).toUpper());
        if (c == u'\r' || (c == u'\n' && !lineFeedAllowed))
            return QStringLiteral("sortörés, amelyet a kérdésfájl sora nem tud tárolni");
        if (c == QChar(0x1A))
            return QStringLiteral("Ctrl-Z karakter, amely a kérdésfájl végét jelentené");
        if (c == QChar(0)) return QStringLiteral("0 kódú vezérlőkarakter, amely nem szöveg");
        if (c == u';' && !semicolonAllowed)
            return QStringLiteral("pontosvessző, amely a kérdésfájlban a mezők határa");
    }
    // A negative result is taken to mean no character falls outside the code page.
    const qsizetype outside = cp1250::FirstOutside(text);
    if (outside < 0) return {};
    // A character beyond the 16-bit range is named whole, not as half of its pair.
    const bool pair = text[outside].isHighSurrogate() && outside + 1 < text.size() &&
                      text[outside + 1].isLowSurrogate();
    return QStringLiteral("„%1” karakter, amely nincs a Windows-1250 kódlapban")
        .arg(text.sliced(outside, pair ? 2 : 1));
}

// The candidate found most often in the first line wins. Only a strictly greater count replaces,
// so ties go to the earlier of ',', ';', tab, and a line with none gives ','. Example: "a;b;c,d"
// gives ';' (2 against 1). Delimiters inside quoted fields are counted too.
char DetectDelimiter(QByteArrayView firstLine) {
    char best = ',';
    qsizetype most = 0;
    for (char d : {',', ';', '\t'}) {
        const qsizetype n = firstLine.count(d);
        if (n > most) {
            most = n;
            best = d;
        }
    }
    return best;
}

// Surrounding spaces are allowed; an empty text or "3.0" gives no number, while " 7 " gives 7.
std::optional<int> WholeNumber(QStringView text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString ColumnName(int column) {
    return QStringLiteral("„%1”").arg(QString::fromUtf8(kHeader[column]));
}

// The questions taken: their texts go one after another into a block of text that the
// rows made from it then share, so that 32 767 questions do not make 160 000 strings.
class RowBlock {
  public:
    // Each text's offset and length within the current block are recorded, and the text is
    // appended. Once the block reaches 65 536 UTF-16 units, the pending rows are made from it.
    // Offsets start at 0 in each new block.
    void Add(int level, int position, const std::array<QStringView, 5>& texts,
             std::vector<QuestionRow>& rows) {
        Pending p{level, position, {}};
        for (size_t k = 0; k < texts.size(); ++k) {
            p.ranges[k] = {text_.size(), texts[k].size()};
            text_.append(texts[k]);
        }
        pending_.push_back(p);
        if (text_.size() >= kBlockUnits) Flush(rows);
    }
    // Makes the rows of the texts added since the last time.
    void Flush(std::vector<QuestionRow>& rows) {
        // Unused capacity is dropped before the rows take the block.
        text_.squeeze();
        for (const Pending& p : pending_) {
            QuestionRow& row = rows.emplace_back(QuestionRow::InText(p.level, p.position, text_));
            for (size_t k = 0; k < p.ranges.size(); ++k)
                row.SetRange(QuestionRow::ColQuestion + int(k), p.ranges[k]);
        }
        pending_.clear();
        text_ = QString();  // the rows hold it now
    }

  private:
    static constexpr qsizetype kBlockUnits = qsizetype(1) << 16;
    struct Pending {
        int level;
        int position;
        std::array<QuestionRow::Range, 5> ranges;
    };
    QString text_;
    std::vector<Pending> pending_;
};

class Importer {
  public:
    // A row's fields by column, decoded.
    using RowFields = std::array<QStringView, Columns>;

    // `utf8` chooses between UTF-8 and Windows-1250 decoding for every field.
    Importer(CsvImport& out, bool utf8) : out_(out), utf8_(utf8) {}

    // The header row: every column found by its name.
    bool Header(const Record& r) {
        // -1 marks a column not yet found. Header names matching no column are ignored.
        columnOf_.fill(-1);
        for (size_t i = 0; i < r.spans.size(); ++i) {
            const QString name = Decode(r.Field(i)).trimmed();
            for (int c = 0; c < Columns; ++c) {
                if (name.compare(QString::fromUtf8(kHeader[c]), Qt::CaseInsensitive) != 0) continue;
                // Which of two columns of one name holds the texts cannot be guessed.
                if (columnOf_[size_t(c)] >= 0) {
                    out_.fatal = QStringLiteral(
                                     "A fejlécben kétszer szerepel a(z) %1 oszlop: %2 %3. és %4 "
                                     "%5. oszlop.")
                                     .arg(ColumnName(c))
                                     .arg(ArticleFor(columnOf_[size_t(c)] + 1))
                                     .arg(columnOf_[size_t(c)] + 1)
                                     .arg(ArticleFor(int(i) + 1))
                                     .arg(i + 1);
                    out_.fatalLine = 1;
                    return false;
                }
                columnOf_[size_t(c)] = int(i);
            }
        }
        // Only the first missing column is reported.
        for (int c = 0; c < Columns; ++c) {
            if (columnOf_[size_t(c)] >= 0) continue;
            out_.fatal = QStringLiteral("A fejlécből hiányzik a(z) %1 oszlop.").arg(ColumnName(c));
            out_.fatalLine = 1;
            return false;
        }
        return true;
    }

    void Row(const Record& r, int line) {
        bool blank = true;
        // A row whose fields are all empty or spaces is skipped and refused for nothing.
        for (size_t i = 0; i < r.spans.size() && blank; ++i) blank = r.Field(i).trimmed().isEmpty();
        if (blank) return;  // an empty row, say at the end of a sheet
        // The row's fields decoded one after another into one buffer, each line of the
        // question followed by a ';' as the file will hold them.
        qsizetype units = 2;
        for (int c = 0; c < Columns; ++c) {
            const size_t i = size_t(columnOf_[size_t(c)]);
            // A record with fewer fields than the header places a column at is refused.
            if (i >= r.spans.size()) {
                Refuse(line, QStringLiteral("hiányzik a(z) %1 mező").arg(ColumnName(c)));
                return;
            }
            units += r.spans[i].second;
        }
        // The buffer only grows and is reused across rows. The views in `f` point into it, which
        // is why Question copies them into the RowBlock before the next row.
        if (rowText_.size() < units) rowText_.resize(units);
        QChar* at = rowText_.data();
        std::array<qsizetype, Columns> starts{};
        std::array<qsizetype, Columns> sizes{};
        for (int c = 0; c < Columns; ++c) {
            QChar* const from = at;
            at = DecodeTo(r.Field(size_t(columnOf_[size_t(c)])), at);
            starts[size_t(c)] = from - rowText_.data();
            sizes[size_t(c)] = at - from;
            if (c == Line1 || c == Line2) *at++ = u';';
        }
        RowFields f;
        for (int c = 0; c < Columns; ++c)
            f[size_t(c)] = QStringView(rowText_).sliced(starts[size_t(c)], sizes[size_t(c)]);
        // The type is matched case-insensitively after trimming; an unknown type is quoted
        // untrimmed.
        const QStringView type = f[Type].trimmed();
        const auto is = [type](const QString& word) {
            return type.compare(word, Qt::CaseInsensitive) == 0;
        };
        QString why;
        if (is(kQuestion) || is(kRawQuestion))
            why = Question(f, is(kRawQuestion));
        else if (is(kPrize))
            why = Prize(f, line);
        else if (is(kOrdering) || is(kRawOrdering))
            why = Ordering(f, is(kRawOrdering));
        else
            why =
                QStringLiteral("ismeretlen sortípus: „%1” (nyeremény, sorkérdés vagy kérdés lehet)")
                    .arg(f[Type]);
        if (!why.isEmpty()) Refuse(line, why);
    }

    // The ladder from the prize rows: levels 0..N each once, or the default ladder.
    void Ladder() {
        // The default ladder stays when there are no prize rows. `count` becomes the last level of
        // the unbroken run from level 0. Example: prizes for 0, 1, 2 and 4 give count 2, and level
        // 4 then fails, with level 3 named as missing. Prizes only for level 3 give count -1 with
        // `anyPrize_` set, so level 0 is named as missing.
        out_.levels = DefaultLadder();
        int count = -1;
        while (count < MaxLevel && prizeLine_[size_t(count + 1)] > 0) ++count;
        if (count < 0 && !anyPrize_) return;
        for (int k = count + 1; k <= MaxLevel; ++k) {
            if (prizeLine_[size_t(k)] == 0) continue;
            out_.fatal = QStringLiteral(
                             "A nyeremények szintjei nem folytonosak: a(z) %1. szint előtt "
                             "hiányzik a(z) %2. szint nyereménye.")
                             .arg(k)
                             .arg(count + 1);
            out_.fatalLine = prizeLine_[size_t(k)];
            return;
        }
        // The first entry joins the level count and level 0's prize with '|'.
        out_.levels[0] = QString::number(count) + QLatin1Char('|') + prizes_[0];
        for (int k = 1; k <= count; ++k) out_.levels[size_t(k)] = prizes_[size_t(k)];
    }

    // Must run after the last row, or the last block's questions never become rows.
    void Finish() { rows_.Flush(out_.questions); }

  private:
    QString Decode(QByteArrayView bytes) const {
        return utf8_ ? QString::fromUtf8(bytes) : cp1250::Decode(bytes);
    }
    // As Decode, into room for bytes.size() characters at `out`; returns the end.
    QChar* DecodeTo(QByteArrayView bytes, QChar* out) {
        if (!utf8_)
            return reinterpret_cast<QChar*>(
                cp1250::DecodeTo(bytes, reinterpret_cast<char16_t*>(out)));
        // The stateless flag decodes each field independently of the one before.
        return utf8Decoder_.appendToBuffer(out, bytes);
    }

    void Refuse(int line, const QString& why) { out_.errors.push_back({line, why}); }

    // The reason one of the fields cannot go into the file, naming the field.
    QString Check(const RowFields& f, std::initializer_list<int> columns, bool semicolonAllowed,
                  bool lineFeedAllowed) const {
        for (int c : columns) {
            const QString why = Unholdable(f[size_t(c)], semicolonAllowed, lineFeedAllowed, !utf8_);
            if (!why.isEmpty()) return QStringLiteral("a(z) %1 mezőben %2").arg(ColumnName(c), why);
        }
        return {};
    }

    // A prize row's level must be 0..MaxLevel and not seen before; its text comes from the first
    // line's column, where semicolons and line feeds are allowed.
    QString Prize(const RowFields& f, int line) {
        const std::optional<int> level = WholeNumber(f[Level]);
        if (!level || *level < 0 || *level > MaxLevel)
            return QStringLiteral("a nyeremény szintje („%1”) nem 0 és 15 közötti egész szám")
                .arg(f[Level]);
        if (prizeLine_[size_t(*level)] > 0)
            return QStringLiteral("a(z) %1. szint nyereménye már szerepelt a(z) %2. sorban")
                .arg(*level)
                .arg(prizeLine_[size_t(*level)]);
        QString why = Check(f, {Line1}, true, true);
        if (!why.isEmpty()) return why;
        // The level is marked taken only after the text passes, so a refused prize row leaves its
        // level free.
        prizeLine_[size_t(*level)] = line;
        prizes_[size_t(*level)] = f[Line1].toString();
        anyPrize_ = true;
        return {};
    }

    QString Ordering(const RowFields& f, bool raw) {
        // A raw ordering question keeps both lines whole, semicolons and line feeds included.
        if (raw) {
            QString why = Check(f, {Line1, Line2}, true, true);
            if (!why.isEmpty()) return why;
            out_.ordering.push_back({f[Line1].toString(), f[Line2].toString()});
            return {};
        }
        // The plain form is rebuilt as "l1;l2;" and "i1;i2;i3;i4;", the shapes the export splits
        // with Fields<2> and Fields<4>, so an export and import of it match.
        QString why = Check(f, {Line1, Line2, Correct, Wrong1, Wrong2, Wrong3}, false, false);
        if (!why.isEmpty()) return why;
        OrderingQuestion q;
        q.line1.append(f[Line1]).append(u';').append(f[Line2]).append(u';');
        for (int c = Correct; c <= Wrong3; ++c) q.line2.append(f[size_t(c)]).append(u';');
        out_.ordering.push_back(std::move(q));
        return {};
    }

    QString Question(const RowFields& f, bool raw) {
        const std::optional<int> level = WholeNumber(f[Level]);
        if (!level || *level < 1 || *level > MaxLevel)
            return QStringLiteral("a kérdés szintje („%1”) nem 1 és 15 közötti egész szám")
                .arg(f[Level]);
        const std::optional<int> position = WholeNumber(f[Position]);
        if (!position || *position < 1 || *position > 4)
            return QStringLiteral("a helyes válasz helye („%1”) nem 1 és 4 közötti egész szám")
                .arg(f[Position]);
        QString why =
            raw ? Check(f, {Line1, Line2}, true, true) : Check(f, {Line1, Line2}, false, false);
        // Answers may hold a line feed only in a raw row, and never a semicolon.
        if (why.isEmpty()) why = Check(f, {Correct, Wrong1, Wrong2, Wrong3}, false, raw);
        if (!why.isEmpty()) return why;
        if (raw && !f[Line2].isEmpty())
            return QStringLiteral("a nyers kérdés teljes szövege a %1 mezőbe való, a %2 üres marad")
                .arg(ColumnName(Line1), ColumnName(Line2));
        // Counted before the check, so once over the limit every further question is refused.
        if (++questions_ > MaxQuestions)
            return QStringLiteral("egy kérdéssor legfeljebb %1 kérdést tárolhat").arg(MaxQuestions);
        // "line 1;line 2;" as decoded (Row), or the raw text whole.
        const QStringView question =
            raw ? f[Line1] : QStringView(f[Line1].data(), f[Line2].data() + f[Line2].size() + 1);
        rows_.Add(*level, *position, {question, f[Correct], f[Wrong1], f[Wrong2], f[Wrong3]},
                  out_.questions);
        return {};
    }

    CsvImport& out_;
    bool utf8_;
    // As QString::fromUtf8 decodes: each field on its own, a byte order mark kept.
    QStringDecoder utf8Decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                          QStringDecoder::Flag::ConvertInitialBom};
    QString rowText_;  // the current row's fields, decoded
    RowBlock rows_;
    int questions_ = 0;
    // The record field index of each column, filled from the header.
    std::array<int, Columns> columnOf_{};
    // The 1-based line of each level's prize row; 0 means no row yet.
    std::array<int, MaxLevel + 1> prizeLine_{};
    std::array<QString, MaxLevel + 1> prizes_;
    bool anyPrize_ = false;
};

// The bytes up to and including the end of the line at `pos`: an LF, a CR LF, or a CR
// of its own; the rest of the bytes when no line end follows.
QByteArrayView LineAt(const char* pos, const char* end) {
    const char* p = pos;
    while (p < end && *p != '\n' && *p != '\r') ++p;
    // The increment consumes the line end, whether '\n' or '\r'; only after a '\r' is a following
    // '\n' taken as well. Example: "a\r\nb" from its start gives "a\r\n".
    if (p < end && *p++ == '\r' && p < end && *p == '\n') ++p;
    return QByteArrayView(pos, p);
}

}  // namespace

CsvImport ImportCsv(const QByteArray& csv, bool skipBad) {
    CsvImport out;
    out.skipBad = skipBad;
    QByteArrayView bytes(csv);
    bool utf8 = true;
    // With the three leading bytes present, they are stripped and UTF-8 is assumed even if later
    // bytes are not valid UTF-8. Without them, only wholly valid UTF-8 is read as UTF-8; anything
    // else is read as Windows-1250.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    } else {
        utf8 = bytes.isValidUtf8();
    }
    out.encoding = utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1250");
    // The first line runs up to its '\n'; with no '\n' the whole input is used.
    const qsizetype firstEnd = bytes.indexOf('\n');
    out.delimiter = DetectDelimiter(firstEnd < 0 ? bytes : bytes.first(firstEnd));

    csv_parser parser;
    // Strict mode makes the library fail on malformed quoting, and strict finish makes csv_fini
    // fail on an unclosed quoted field.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        out.fatal = QStringLiteral("Nincs elég memória a CSV fájl olvasásához.");
        return out;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(out.delimiter));
    csv_set_space_func(&parser, NoSpace);

    Importer importer(out, utf8);
    Record record;
    bool header = true;
    // The first record is the header. Later ones are taken only while no fatal error stands; a
    // header error sets one and ends the loop below.
    const auto take = [&](int line) {
        if (header) {
            header = false;
            importer.Header(record);
        } else if (out.fatal.isEmpty()) {
            importer.Row(record, line);
        }
        record.Clear();
    };

    // Fed a line at a time, so that every record knows the line it starts on: a record
    // ends only at a line end, so the one after it starts on the next line.
    int line = 0;
    int recordLine = 0;  // the line the record under way started on, or 0
    const char* pos = bytes.data();
    const char* const end = pos + bytes.size();
    while (pos < end && out.fatal.isEmpty()) {
        const QByteArrayView chunk = LineAt(pos, end);
        ++line;
        pos = chunk.data() + chunk.size();
        if (recordLine == 0) {
            // A line end alone between records adds to the line count but starts no record; inside
            // a quoted field `recordLine` is already set, so the line is fed to the parser.
            if (chunk == "\n" || chunk == "\r\n" || chunk == "\r") continue;  // between records
            recordLine = line;
        }
        // The parser returns how many bytes it used; fewer than given means a structural error at
        // this line.
        if (csv_parse(&parser, chunk.data(), size_t(chunk.size()), Record::FieldDone,
                      Record::RecordDone, &record) != size_t(chunk.size())) {
            out.fatal = QStringLiteral(
                            "A CSV fájl szerkezete hibás (%1): például egy idézőjel "
                            "nincs lezárva vagy nem a mező elején áll.")
                            .arg(QString::fromUtf8(csv_strerror(csv_error(&parser))));
            out.fatalLine = line;
            break;
        }
        if (record.ended) {
            take(recordLine);
            recordLine = 0;
        }
    }
    if (out.fatal.isEmpty()) {
        // Finishing hands over a last record that has no line end after it. An open quote is
        // reported at the line where its record began.
        if (csv_fini(&parser, Record::FieldDone, Record::RecordDone, &record) != 0) {
            out.fatal =
                QStringLiteral("A CSV fájl véget ér egy lezáratlan idézőjeles mező közepén.");
            out.fatalLine = recordLine;
        } else if (record.ended) {
            take(recordLine);
        }
    }
    csv_free(&parser);
    // No record at all means no header.
    if (out.fatal.isEmpty() && header) {
        out.fatal = QStringLiteral("A CSV fájl üres: nincs benne fejléc.");
        out.fatalLine = 1;
    }
    // Runs even after a fatal error, so with skipBad the questions already taken still become
    // rows; the ladder is built only when nothing was fatal.
    importer.Finish();
    if (out.fatal.isEmpty()) importer.Ladder();
    // Without skipBad, a failed import keeps no questions or ordering questions; the ladder stays.
    if (!out.Ok() && !skipBad) {
        out.ordering.clear();
        out.questions.clear();
    }
    return out;
}

// Row errors and the fatal one, sorted by line; the stable sort keeps the order of errors on the
// same line.
std::vector<CsvRowError> CsvImport::Refusals() const {
    std::vector<CsvRowError> all = errors;
    if (Refused()) all.push_back({fatalLine, fatal});
    std::stable_sort(all.begin(), all.end(),
                     [](const CsvRowError& a, const CsvRowError& b) { return a.line < b.line; });
    return all;
}

// A fatal error is passed on as is. Row errors without skipBad yield only their count. Otherwise
// the ladder, questions and ordering questions are written as a file.
QuestionFileBytes QuestionFileOf(const CsvImport& import) {
    QuestionFileBytes result;
    if (import.Refused()) {
        result.error = import.fatal;
        return result;
    }
    if (!import.errors.empty() && !import.skipBad) {
        result.error = QStringLiteral("%1 hibás sor miatt a kérdésfájl nem készült el.")
                           .arg(import.errors.size());
        return result;
    }
    return WriteQuestionFile(import.levels, import.questions, import.ordering);
}

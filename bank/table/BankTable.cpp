/*
 * Holds the table layout that every format shares. ForEachTableRow turns a QuestionFileContents
 * into prize, ordering and question rows of nine cell views. TableImporter rebuilds the contents
 * from the rows a reader hands it. Row reads cells through the column positions Header found, so
 * Header comes first, and Finish comes last: it flushes the buffered question texts and builds the
 * ladder. Bad rows add to TableImport::errors while reading goes on; Refuse stores a single fatal
 * reason, after which rows are ignored. QuestionFileOf turns an accepted import into the file's
 * bytes.
 */
#include "bank/table/BankTable.h"

#include <algorithm>
#include <optional>

#include "bank/Wording.h"
#include "platform/Cp1250.h"

namespace {

// Column indices in export order; Columns is their count, and it is checked against the header
// constants so the export, the import and the header's layout agree.
enum Column { Type, Level, Line1, Line2, Correct, Wrong1, Wrong2, Wrong3, Position, Columns };
static_assert(Columns == kTableColumns && Level == kLevelColumn && Position == kPositionColumn);

// Row type words; on import the Type cell is trimmed and compared case-insensitively, so " KÉRDÉS
// " is a question row.
const QString kPrize = QStringLiteral("nyeremény");
const QString kOrdering = QStringLiteral("sorkérdés");
const QString kQuestion = QStringLiteral("kérdés");
const QString kRawOrdering = QStringLiteral("sorkérdés (nyers)");
const QString kRawQuestion = QStringLiteral("kérdés (nyers)");

// "a;b;...;" split into its N fields, when it is exactly that: N fields, each ended
// by ";", none holding a line feed.
template <size_t N>
std::optional<std::array<QStringView, N>> Fields(QStringView text) {
    // Refuses, for N=2: "a;b" (one ';'), "a;b;c;" (three) and "a;b;x" (no final ';'). With exactly
    // N semicolons and the last one at the end, each indexOf below finds one, so `at` is never -1.
    if (text.contains(u'\n') || text.count(u';') != qsizetype(N) || !text.endsWith(u';'))
        return std::nullopt;
    std::array<QStringView, N> fields;
    qsizetype from = 0;
    for (size_t k = 0; k < N; ++k) {
        const qsizetype at = text.indexOf(u';', from);
        // Fields may be empty, so ";;" gives two empty views; the views point into `text` and live
        // only as long as it does.
        fields[k] = text.sliced(from, at - from);
        from = at + 1;
    }
    return fields;
}

// The reason a text cannot stand in the question file, or empty. A table saved in
// Windows-1250 holds no character where the code page defines none; in Unicode those
// controls stand for such bytes of a bank (the export writes them so) and come back.
QString Unholdable(QStringView text, bool semicolonAllowed, bool lineFeedAllowed,
                   bool windows1250) {
    // Every character gets the control checks before the code-page scan below runs, so a line feed
    // late in the text is reported ahead of an earlier character that Windows-1250 lacks.
    for (const QChar c : text) {
        if (windows1250 && cp1250::IsUndefinedByte(c))
            return QStringLiteral("0x%1 bájt, amelyet a Windows-1250 kódlap nem határoz meg")
                .arg(QString::number(c.unicode(), 16).toUpper());
        // A carriage return is refused even where line feeds are allowed; only '\n' may stand
        // inside a multi-line field.
        if (c == u'\r' || (c == u'\n' && !lineFeedAllowed))
            return QStringLiteral("sortörés, amelyet a kérdésfájl sora nem tud tárolni");
        if (c == QChar(0x1A))
            return QStringLiteral("Ctrl-Z karakter, amely a kérdésfájl végét jelentené");
        if (c == QChar(0)) return QStringLiteral("0 kódú vezérlőkarakter, amely nem szöveg");
        if (c == u';' && !semicolonAllowed)
            return QStringLiteral("pontosvessző, amely a kérdésfájlban a mezők határa");
    }
    // A negative index means that every character has a Windows-1250 byte, and then the text is
    // accepted.
    const qsizetype outside = cp1250::FirstOutside(text);
    if (outside < 0) return {};
    // A character beyond the 16-bit range is named whole, not as half of its pair.
    const bool pair = text[outside].isHighSurrogate() && outside + 1 < text.size() &&
                      text[outside + 1].isLowSurrogate();
    return QStringLiteral("„%1” karakter, amely nincs a Windows-1250 kódlapban")
        .arg(text.sliced(outside, pair ? 2 : 1));
}

// Surrounding whitespace is allowed (" 3 " gives 3), but "3a", "3.0" or an empty cell fail toInt
// and give nullopt.
std::optional<int> WholeNumber(QStringView text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A column's header name in Hungarian quotation marks, for use inside error texts.
QString ColumnName(int column) {
    return QStringLiteral("„%1”").arg(TableHeader()[size_t(column)]);
}

// The questions taken: their texts go one after another into a block of text that the
// rows made from it then share, so that 32 767 questions do not make 160 000 strings.
class RowBlock {
  public:
    // `question` is the text whole, or with `line2` the question's two lines, each to be
    // followed by the ';' the file puts there.
    void Add(int level, int position, QStringView question, const QStringView* line2,
             const std::array<QStringView, 4>& answers, std::vector<QuestionRow>& rows) {
        // Ranges are (start, length) offsets into text_; they are kept pending until Flush, so
        // that every row of a block is made from the same finished string.
        Pending p{level, position, {}};
        // The first Add of a block reserves the block limit plus some slack, so a block usually
        // fills without reallocating.
        if (text_.isEmpty()) text_.reserve(kBlockUnits + (1 << 12));
        const qsizetype start = text_.size();
        text_.append(question);
        // A two-line question is stored as "line1;line2;", so "Ki?" and "Mi?" become "Ki?;Mi?;"
        // and range 0 covers all eight units; a raw question (line2 null) is stored exactly as
        // given.
        if (line2) text_.append(u';').append(*line2).append(u';');
        p.ranges[0] = {start, text_.size() - start};
        for (size_t k = 0; k < answers.size(); ++k) {
            // The four answers follow one another with no separator, and only their ranges tell
            // them apart.
            p.ranges[k + 1] = {text_.size(), answers[k].size()};
            text_.append(answers[k]);
        }
        pending_.push_back(p);
        // The block is flushed only after it reaches 65 536 UTF-16 units, so it may overrun the
        // limit by the length of the last question added.
        if (text_.size() >= kBlockUnits) Flush(rows);
    }
    // Makes the rows of the texts added since the last time.
    void Flush(std::vector<QuestionRow>& rows) {
        // Drops the unused reserve before rows are made from the string.
        text_.squeeze();
        for (const Pending& p : pending_) {
            // Each row gets the block's text and its own five ranges, applied from ColQuestion
            // onward: the question, the correct answer, then the three wrong ones.
            QuestionRow& row = rows.emplace_back(QuestionRow::InText(p.level, p.position, text_));
            for (size_t k = 0; k < p.ranges.size(); ++k)
                row.SetRange(QuestionRow::ColQuestion + int(k), p.ranges[k]);
        }
        pending_.clear();
        // Because text_ is now empty, the next Add reserves anew and starts a new block.
        text_ = QString();  // the rows hold it now
    }

  private:
    // Block size limit in UTF-16 code units, reached before the rows are made.
    static constexpr qsizetype kBlockUnits = qsizetype(1) << 16;
    struct Pending {
        int level;
        int position;
        // ranges[0] is the question text, ranges[1..4] the correct answer and the three wrong
        // ones.
        std::array<QuestionRow::Range, 5> ranges;
    };
    QString text_;
    std::vector<Pending> pending_;
};

}  // namespace

const std::array<QString, kTableColumns>& TableHeader() {
    // Built once on the first call and returned by reference, so callers can keep views of these
    // names.
    static const std::array<QString, kTableColumns> header = {
        QStringLiteral("Típus"),
        QStringLiteral("Szint"),
        QStringLiteral("Kérdés 1. sora"),
        QStringLiteral("Kérdés 2. sora"),
        QStringLiteral("Helyes válasz"),
        QStringLiteral("Rossz válasz 1"),
        QStringLiteral("Rossz válasz 2"),
        QStringLiteral("Rossz válasz 3"),
        QStringLiteral("Helyes válasz helye")};
    return header;
}

// ---------------------------------------------------------------- export

void ForEachTableRow(const QuestionFileContents& contents,
                     const std::function<void(const TableCells&)>& row,
                     const std::function<void(qsizetype rows, qsizetype units)>& sizeHint) {
    // The estimate is each text's length plus a fixed allowance for each row, so it is
    // approximate.
    if (sizeHint) {
        qsizetype units = 0;
        for (const QString& prize : contents.prizes) units += prize.size() + 12;
        for (const OrderingQuestion& q : contents.ordering)
            units += q.line1.size() + q.line2.size() + 20;
        for (const QuestionRow& r : contents.questions) units += r.TextSize() + 10;
        sizeHint(qsizetype(contents.prizes.size() + contents.ordering.size() +
                           contents.questions.size()),
                 units);
    }
    // The Level and Position cells are views, so for 0..15 they point into these static strings;
    // number() gives a null view for any other value, which the callers test.
    static const QString kNumbers[] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                       "8", "9", "10", "11", "12", "13", "14", "15"};
    const auto number = [](int n) -> QStringView {
        return n >= 0 && n <= 15 ? QStringView(kNumbers[n]) : QStringView();
    };
    TableCells cells;
    // Prize i is level i, so prizes[0] gets Szint "0". fill() clears the views left by the
    // previous row in the columns this row does not set.
    for (qsizetype i = 0; i < contents.prizes.size(); ++i) {
        cells.fill(QStringView());
        cells[Type] = kPrize;
        cells[Level] = number(int(i));
        cells[Line1] = contents.prizes[i];
        row(cells);
    }
    for (const OrderingQuestion& q : contents.ordering) {
        cells.fill(QStringView());
        // An ordering question splits only when line1 is exactly two ';'-ended fields and line2
        // exactly four; otherwise both texts go whole into a raw row, so line1 "a;b;c;" gives
        // "sorkérdés (nyers)".
        const auto lines = Fields<2>(q.line1);
        const auto items = Fields<4>(q.line2);
        if (lines && items) {
            cells[Type] = kOrdering;
            cells[Line1] = (*lines)[0];
            cells[Line2] = (*lines)[1];
            for (int k = 0; k < 4; ++k) cells[size_t(Correct + k)] = (*items)[size_t(k)];
        } else {
            cells[Type] = kRawOrdering;
            cells[Line1] = q.line1;
            cells[Line2] = q.line2;
        }
        row(cells);
    }
    // Holds the decimal text of a level outside 0..15; its view stays valid until the next such
    // row, which is beyond the end of row().
    QString levelText;
    // No fill() is needed here, because every one of the nine cells is set below.
    for (const QuestionRow& r : contents.questions) {
        const QStringView text = r.Text(QuestionRow::ColQuestion);
        const auto lines = Fields<2>(text);
        // A question is plain only when its text splits into two fields and no answer holds a line
        // feed, since the import refuses line feeds in the answers of a plain row. Otherwise the
        // whole text goes into Line1 and Line2 stays empty.
        bool plain = lines.has_value();
        for (int c = QuestionRow::ColCorrect; c <= QuestionRow::ColWrong3; ++c)
            plain = plain && !r.Text(c).contains(u'\n');
        cells[Type] = plain ? kQuestion : kRawQuestion;
        cells[Level] = number(r.level);
        // A level outside 0..15 is written as its decimal number.
        if (cells[Level].isNull()) {
            levelText = QString::number(r.level);
            cells[Level] = levelText;
        }
        cells[Line1] = plain ? (*lines)[0] : text;
        cells[Line2] = plain ? (*lines)[1] : QStringView();
        for (int c = QuestionRow::ColCorrect; c <= QuestionRow::ColWrong3; ++c)
            cells[size_t(Correct + c - QuestionRow::ColCorrect)] = r.Text(c);
        // tag is written as the position; only 0..15 yields text, and any other value leaves the
        // cell empty.
        cells[Position] = number(r.tag);
        row(cells);
    }
}

// ---------------------------------------------------------------- import

struct TableImporter::Impl {
    Impl(TableImport& out, bool windows1250) : out(out), windows1250(windows1250) {}

    TableImport& out;
    bool windows1250;
    // Question texts buffered until Finish or until a block fills.
    RowBlock rows;
    // Questions accepted so far; only rows that passed every check are counted.
    int questions = 0;
    // For each table column, the index of the row cell that holds it, or -1 after Header when it
    // is missing.
    std::array<int, Columns> columnOf{};
    // For each level, the line of the row that gave its prize, or 0 for none.
    std::array<int, MaxLevel + 1> prizeLine{};
    std::array<QString, MaxLevel + 1> prizes;
    // Set by any accepted prize row; Finish uses it to see prizes that lack level 0.
    bool anyPrize = false;

    using RowFields = std::array<QStringView, Columns>;

    // The reason one of the fields cannot go into the file, naming the field.
    QString Check(const RowFields& f, std::initializer_list<int> columns, bool semicolonAllowed,
                  bool lineFeedAllowed) const {
        // Columns are tested in the given order, and the first failing field gives the only reason
        // reported.
        for (int c : columns) {
            const QString why =
                Unholdable(f[size_t(c)], semicolonAllowed, lineFeedAllowed, windows1250);
            if (!why.isEmpty()) return QStringLiteral("a(z) %1 mezőben %2").arg(ColumnName(c), why);
        }
        return {};
    }

    QString Prize(const RowFields& f, int line) {
        const std::optional<int> level = WholeNumber(f[Level]);
        // Prize levels run from 0 to 15, whereas question levels start at 1.
        if (!level || *level < 0 || *level > MaxLevel)
            return QStringLiteral("a nyeremény szintje („%1”) nem 0 és 15 közötti egész szám")
                .arg(f[Level]);
        // A repeated level is refused, naming the earlier row's line; the first row for a level is
        // the one kept.
        if (prizeLine[size_t(*level)] > 0)
            return QStringLiteral("a(z) %1. szint nyereménye már szerepelt a(z) %2. sorban")
                .arg(*level)
                .arg(prizeLine[size_t(*level)]);
        // Prize texts may hold ';' and line feeds.
        QString why = Check(f, {Line1}, true, true);
        if (!why.isEmpty()) return why;
        prizeLine[size_t(*level)] = line;
        prizes[size_t(*level)] = f[Line1].toString();
        anyPrize = true;
        return {};
    }

    // A raw row keeps both texts whole, ';' and line feeds included. A split row rebuilds
    // "Line1;Line2;" and "A;B;C;D;", so an extra ';' would shift the fields and is refused.
    // "Sorold" and "be!" with items A, B, C, D give "Sorold;be!;" and "A;B;C;D;".
    QString Ordering(const RowFields& f, bool raw) {
        if (raw) {
            QString why = Check(f, {Line1, Line2}, true, true);
            if (!why.isEmpty()) return why;
            out.ordering.push_back({f[Line1].toString(), f[Line2].toString()});
            return {};
        }
        QString why = Check(f, {Line1, Line2, Correct, Wrong1, Wrong2, Wrong3}, false, false);
        if (!why.isEmpty()) return why;
        OrderingQuestion q;
        q.line1.append(f[Line1]).append(u';').append(f[Line2]).append(u';');
        for (int c = Correct; c <= Wrong3; ++c) q.line2.append(f[size_t(c)]).append(u';');
        out.ordering.push_back(std::move(q));
        return {};
    }

    // Checks run in order: level, position, texts, an empty Line2 for a raw row, then the count.
    // The first one that fails is the row's reason.
    QString Question(const RowFields& f, bool raw) {
        const std::optional<int> level = WholeNumber(f[Level]);
        if (!level || *level < 1 || *level > MaxLevel)
            return QStringLiteral("a kérdés szintje („%1”) nem 1 és 15 közötti egész szám")
                .arg(f[Level]);
        const std::optional<int> position = WholeNumber(f[Position]);
        if (!position || *position < 1 || *position > 4)
            return QStringLiteral("a helyes válasz helye („%1”) nem 1 és 4 közötti egész szám")
                .arg(f[Position]);
        // A raw question text may hold ';' and line feeds. Answers never hold ';', and hold line
        // feeds only in a raw row.
        QString why =
            raw ? Check(f, {Line1, Line2}, true, true) : Check(f, {Line1, Line2}, false, false);
        if (why.isEmpty()) why = Check(f, {Correct, Wrong1, Wrong2, Wrong3}, false, raw);
        if (!why.isEmpty()) return why;
        // A raw question's Add gets no line2, so any text in Line2 would be lost; it is refused
        // instead.
        if (raw && !f[Line2].isEmpty())
            return QStringLiteral("a nyers kérdés teljes szövege a %1 mezőbe való, a %2 üres marad")
                .arg(ColumnName(Line1), ColumnName(Line2));
        // The counter grows only for rows that passed the checks above, so once MaxQuestions are
        // accepted, every later valid question row gets this error.
        if (++questions > MaxQuestions)
            return QStringLiteral("egy kérdéssor legfeljebb %1 kérdést tárolhat").arg(MaxQuestions);
        rows.Add(*level, *position, f[Line1], raw ? nullptr : &f[Line2],
                 {f[Correct], f[Wrong1], f[Wrong2], f[Wrong3]}, out.questions);
        return {};
    }
};

TableImporter::TableImporter(TableImport& out, bool skipBad, bool windows1250)
    : d_(std::make_unique<Impl>(out, windows1250)) {
    // Stored in the result, so Finish and QuestionFileOf can see whether bad rows are to be
    // skipped.
    out.skipBad = skipBad;
}

TableImporter::~TableImporter() = default;

bool TableImporter::Stopped() const {
    return !d_->out.fatal.isEmpty();
}

void TableImporter::Refuse(int line, const QString& why) {
    // The first fatal reason wins; later refusals are ignored.
    if (Stopped()) return;
    d_->out.fatal = why;
    d_->out.fatalLine = line;
}

bool TableImporter::Header(const QStringView* cells, size_t count) {
    auto& columnOf = d_->columnOf;
    // Reset to -1 so that columns missing from this header are caught below. Each cell is trimmed
    // and compared case-insensitively with all nine names; cells that match none are ignored.
    columnOf.fill(-1);
    for (size_t i = 0; i < count; ++i) {
        const QStringView name = cells[i].trimmed();
        for (int c = 0; c < Columns; ++c) {
            if (name.compare(TableHeader()[size_t(c)], Qt::CaseInsensitive) != 0) continue;
            // Which of two columns of one name holds the texts cannot be guessed.
            if (columnOf[size_t(c)] >= 0) {
                Refuse(1, QStringLiteral("A fejlécben kétszer szerepel a(z) %1 oszlop: %2 %3. és "
                                         "%4 %5. oszlop.")
                              .arg(ColumnName(c))
                              .arg(ArticleFor(columnOf[size_t(c)] + 1))
                              .arg(columnOf[size_t(c)] + 1)
                              .arg(ArticleFor(int(i) + 1))
                              .arg(i + 1));
                return false;
            }
            columnOf[size_t(c)] = int(i);
        }
    }
    // Only the first missing column, in export order, is reported.
    for (int c = 0; c < Columns; ++c) {
        if (columnOf[size_t(c)] >= 0) continue;
        Refuse(1, QStringLiteral("A fejlécből hiányzik a(z) %1 oszlop.").arg(ColumnName(c)));
        return false;
    }
    return true;
}

void TableImporter::Row(const QStringView* cells, size_t count, int line) {
    // After a fatal refusal, including a failed Header, rows are ignored, so columnOf never holds
    // -1 below.
    if (Stopped()) return;
    bool blank = true;
    // A row is blank only when every cell is empty or whitespace; a blank row gives neither data
    // nor an error.
    for (size_t i = 0; i < count && blank; ++i) blank = cells[i].trimmed().isEmpty();
    if (blank) return;  // an empty row, say at the end of a sheet
    Impl::RowFields f;
    for (int c = 0; c < Columns; ++c) {
        // A row shorter than the farthest mapped column is refused whole, naming the first column
        // in export order whose cell it lacks.
        const size_t i = size_t(d_->columnOf[size_t(c)]);
        if (i >= count) {
            d_->out.errors.push_back(
                {line, QStringLiteral("hiányzik a(z) %1 mező").arg(ColumnName(c))});
            return;
        }
        f[size_t(c)] = cells[i];
    }
    // The raw variants are chosen by their whole name: "kérdés (nyers)" does not match "kérdés".
    const QStringView type = f[Type].trimmed();
    const auto is = [type](const QString& word) {
        return type.compare(word, Qt::CaseInsensitive) == 0;
    };
    QString why;
    if (is(kQuestion) || is(kRawQuestion))
        why = d_->Question(f, is(kRawQuestion));
    else if (is(kPrize))
        why = d_->Prize(f, line);
    else if (is(kOrdering) || is(kRawOrdering))
        why = d_->Ordering(f, is(kRawOrdering));
    else
        why = QStringLiteral("ismeretlen sortípus: „%1” (nyeremény, sorkérdés vagy kérdés lehet)")
                  .arg(f[Type]);
    // Row errors are recorded with their line and do not stop reading; later rows are still
    // processed.
    if (!why.isEmpty()) d_->out.errors.push_back({line, why});
}

void TableImporter::Finish() {
    TableImport& out = d_->out;
    // Makes the rows of the last, partly filled block.
    d_->rows.Flush(out.questions);
    // The ladder from the prize rows: levels 0..N each once, or the default ladder.
    out.levels = DefaultLadder();
    if (out.fatal.isEmpty()) {
        const auto& prizeLine = d_->prizeLine;
        int count = -1;
        while (count < MaxLevel && prizeLine[size_t(count + 1)] > 0) ++count;
        if (count >= 0 || d_->anyPrize) {
            // The first prize above count is refused at its own line; with the example, level 5 is
            // refused as lacking level 3.
            for (int k = count + 1; k <= MaxLevel; ++k) {
                if (prizeLine[size_t(k)] == 0) continue;
                Refuse(prizeLine[size_t(k)],
                       QStringLiteral("A nyeremények szintjei nem folytonosak: a(z) %1. szint "
                                      "előtt hiányzik a(z) %2. szint nyereménye.")
                           .arg(k)
                           .arg(count + 1));
                break;
            }
            if (out.fatal.isEmpty()) {
                // Slot 0 holds "N|" followed by the level-0 prize, so count 2 with prize "0 Ft"
                // gives "2|0 Ft"; slots above count keep the default texts.
                out.levels[0] = QString::number(count) + QLatin1Char('|') + d_->prizes[0];
                for (int k = 1; k <= count; ++k) out.levels[size_t(k)] = d_->prizes[size_t(k)];
            }
        }
    }
    // Without skipBad, any row error or refusal empties the questions so that nothing partial is
    // kept; the levels stay as set above.
    if (!out.Ok() && !out.skipBad) {
        out.ordering.clear();
        out.questions.clear();
    }
}

std::vector<TableRowError> TableImport::Refusals() const {
    std::vector<TableRowError> all = errors;
    if (Refused()) all.push_back({fatalLine, fatal});
    // Stable, so row errors on one line keep their order and a fatal refusal on the same line
    // sorts after them.
    std::stable_sort(all.begin(), all.end(), [](const TableRowError& a, const TableRowError& b) {
        return a.line < b.line;
    });
    return all;
}

QuestionFileBytes QuestionFileOf(const TableImport& import) {
    QuestionFileBytes result;
    // A fatal refusal takes precedence over row errors.
    if (import.Refused()) {
        result.error = import.fatal;
        return result;
    }
    // With skipBad, row errors do not block the file; the bad rows are simply absent from it.
    if (!import.errors.empty() && !import.skipBad) {
        result.error = QStringLiteral("%1 hibás sor miatt a kérdésfájl nem készült el.")
                           .arg(import.errors.size());
        return result;
    }
    return WriteQuestionFile(import.levels, import.questions, import.ordering);
}

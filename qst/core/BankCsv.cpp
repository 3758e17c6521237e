#include "BankCsv.h"

#include <csv.h>

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "Cp1250.h"
#include "CsvField.h"
#include "CsvLine.h"
#include "QuestionListModel.h"
#include "SharedRecord.h"

namespace {

enum Column { Type, Level, Line1, Line2, Correct, Wrong1, Wrong2, Wrong3, Position, Columns };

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

// Writes rows of fields, each field quoted by the CSV library straight into the
// output, whose room grows ahead of need and is cut to what was written at the end.
class CsvWriter {
  public:
    CsvWriter(char delimiter, qsizetype expected, QByteArrayView start) : delimiter_(delimiter) {
        out_.resize(std::max(expected, start.size()));
        // An empty start (no byte order mark) may come with a null pointer.
        if (!start.isEmpty()) std::memcpy(out_.data(), start.data(), size_t(start.size()));
        used_ = start.size();
    }

    // Written straight into the output, then given its quotes there. At worst every
    // character takes three bytes, or each byte is a doubled quote.
    void Field(QStringView text) {
        const qsizetype most = std::max(encoder_.requiredSpace(text.size()), 3 * text.size() + 1);
        Room(2 * most + 3);
        char* at = out_.data() + used_;
        if (!first_) *at++ = delimiter_;
        first_ = false;
        bool holdsQuote = false;
        const char* end = Utf8Into(text, at + 1, &holdsQuote);
        if (!end) end = encoder_.appendToBuffer(at + 1, text);
        used_ = QuoteCsvField(at, size_t(end - (at + 1)), holdsQuote) - out_.data();
    }
    void Field(int number) {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        Field(QByteArrayView(digits, end - digits));
    }
    void EndRow() {
        Room(2);
        out_.data()[used_++] = '\r';
        out_.data()[used_++] = '\n';
        first_ = true;
    }
    QByteArray Take() {
        out_.resize(used_);
        return std::move(out_);
    }

  private:
    void Field(QByteArrayView bytes) {
        Room(2 * bytes.size() + 3);
        char* at = out_.data() + used_;
        if (!first_) *at++ = delimiter_;
        first_ = false;
        if (!bytes.isEmpty()) std::memcpy(at + 1, bytes.data(), size_t(bytes.size()));
        used_ = QuoteCsvField(at, size_t(bytes.size()), bytes.contains('"')) - out_.data();
    }
    void Room(qsizetype more) {
        if (used_ + more > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + more));
    }

    char delimiter_;
    bool first_ = true;
    QByteArray out_;
    qsizetype used_ = 0;
    QStringEncoder encoder_{QStringEncoder::Utf8};
};

// "a;b;...;" split into its N fields, when it is exactly that: N fields, each ended
// by ";", none holding a line feed.
template <size_t N>
std::optional<std::array<QStringView, N>> Fields(QStringView text) {
    // Counted first without branches (the compiler looks at many characters at
    // once); most texts are split, so the ';'s are then looked for.
    unsigned semicolons = 0;
    unsigned lineFeeds = 0;
    for (const QChar c : text) {
        semicolons += unsigned(c.unicode() == u';');
        lineFeeds |= unsigned(c.unicode() == u'\n');
    }
    if (lineFeeds != 0 || semicolons != N || !text.endsWith(u';')) return std::nullopt;
    std::array<QStringView, N> fields;
    qsizetype from = 0;
    for (size_t k = 0; k < N; ++k) {
        const qsizetype at = text.indexOf(u';', from);
        fields[k] = text.sliced(from, at - from);
        from = at + 1;
    }
    return fields;
}

// Without branches, so the compiler looks at many characters at once.
bool HasLineFeed(QStringView text) {
    unsigned found = 0;
    for (const QChar c : text) found |= unsigned(c.unicode() == u'\n');
    return found != 0;
}

}  // namespace

QByteArray ExportCsv(const QuestionFileContents& contents, const CsvExportOptions& options) {
    qsizetype expected = 256;
    for (const QuestionRow& row : contents.questions) expected += row.TextSize() * 2 + 40;
    CsvWriter csv(options.delimiter, expected,
                  options.byteOrderMark ? QByteArrayView("\xEF\xBB\xBF") : QByteArrayView());

    for (const char* name : kHeader) csv.Field(QString::fromUtf8(name));
    csv.EndRow();
    const auto empties = [&csv](int n) {
        for (int i = 0; i < n; ++i) csv.Field(QStringView());
    };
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
        csv.Field(QStringView());
        csv.EndRow();
    }
    for (const QuestionRow& row : contents.questions) {
        const QStringView text = row.Text(QuestionRow::ColQuestion);
        const auto lines = Fields<2>(text);
        bool plain = lines.has_value();
        for (int c = QuestionRow::ColCorrect; c <= QuestionRow::ColWrong3; ++c)
            plain = plain && !HasLineFeed(row.Text(c));
        csv.Field(plain ? kQuestion : kRawQuestion);
        csv.Field(row.level);
        if (plain) {
            csv.Field((*lines)[0]);
            csv.Field((*lines)[1]);
        } else {
            csv.Field(text);
            csv.Field(QStringView());
        }
        for (int c = QuestionRow::ColCorrect; c <= QuestionRow::ColWrong3; ++c)
            csv.Field(row.Text(c));
        csv.Field(row.tag);
        csv.EndRow();
    }
    return csv.Take();
}

// ---------------------------------------------------------------- import

namespace {

// The records of the file with the line each starts on: split by SplitPlainCsvLine
// where it can, else as the CSV library hands them over.
struct Parse {
    QByteArray fields;                                   // the library's current record
    std::vector<std::pair<qsizetype, qsizetype>> spans;  // each field's place from `base`
    const char* base = nullptr;  // `fields`, or the line split without the library
    bool open = false;           // a record is under way in the library
    int startLine = 0;
    std::function<void(int line)> onRecord;

    static void FieldDone(void* data, size_t size, void* self) {
        Parse& p = *static_cast<Parse*>(self);
        p.spans.emplace_back(p.fields.size(), qsizetype(size));
        p.fields.append(static_cast<const char*>(data), qsizetype(size));
    }
    static void RecordDone(int, void* self) {
        Parse& p = *static_cast<Parse*>(self);
        p.base = p.fields.constData();
        p.onRecord(p.startLine);
        p.fields.resize(0);  // keeps its room for the next record
        p.spans.clear();
        p.open = false;
    }
    QByteArrayView FieldBytes(size_t i) const {
        return QByteArrayView(base + spans[i].first, spans[i].second);
    }
};

int NoSpace(unsigned char) {
    return 0;  // a cell's spaces are its own
}

// The reason a text cannot stand in the question file, or empty.
// What a UTF-16 unit is to the question file: held as it is, outside the code page
// (asked of its encoder once for all units; it encodes unit by unit, anything it
// lacks as a 0 byte), or one of the few that may end a line or a field.
enum Unit : unsigned char { Held, Outside, Special };

const std::array<unsigned char, 0x10000>& Units() {
    static const std::array<unsigned char, 0x10000> units = [] {
        std::u16string all(0x10000, u'\0');
        for (size_t u = 0; u < all.size(); ++u) all[u] = char16_t(u);
        QByteArray bytes(qsizetype(all.size()), '\0');
        cp1250::EncodeOrZeroTo(QStringView(all), bytes.data());
        std::array<unsigned char, 0x10000> t{};
        for (size_t u = 1; u < t.size(); ++u) t[u] = bytes[qsizetype(u)] != 0 ? Held : Outside;
        for (char16_t u : {u'\r', u'\n', char16_t(0x1A), u';'}) t[u] = Special;
        return t;
    }();
    return units;
}

QString Unholdable(QStringView text, bool semicolonAllowed, bool lineFeedAllowed) {
    const std::array<unsigned char, 0x10000>& units = Units();
    QChar outside;
    bool anyOutside = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const unsigned char kind = units[u];
        if (kind == Held) continue;
        if (kind == Outside) {
            if (!anyOutside) outside = c;
            anyOutside = true;
            continue;
        }
        if (u == u'\r' || (u == u'\n' && !lineFeedAllowed))
            return QStringLiteral("sortörés, amelyet a kérdésfájl sora nem tud tárolni");
        if (u == 0x1A) return QStringLiteral("Ctrl-Z karakter, amely a kérdésfájl végét jelentené");
        if (u == u';' && !semicolonAllowed)
            return QStringLiteral("pontosvessző, amely a kérdésfájlban a mezők határa");
    }
    if (anyOutside)
        return QStringLiteral("„%1” karakter, amely nincs a Windows-1250 kódlapban").arg(outside);
    return {};
}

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

std::optional<int> WholeNumber(QStringView text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString ColumnName(int column) {
    return QStringLiteral("„%1”").arg(QString::fromUtf8(kHeader[column]));
}

class Importer {
  public:
    // A row's fields by column, decoded.
    using RowFields = std::array<QStringView, Columns>;

    Importer(CsvImport& out, bool utf8) : out_(out), utf8_(utf8) {}

    // The header row: every column found by its name.
    bool Header(const Parse& p) {
        columnOf_.fill(-1);
        for (size_t i = 0; i < p.spans.size(); ++i) {
            const QString name = Decode(p.FieldBytes(i)).trimmed();
            for (int c = 0; c < Columns; ++c)
                if (name.compare(QString::fromUtf8(kHeader[c]), Qt::CaseInsensitive) == 0 &&
                    columnOf_[size_t(c)] < 0)
                    columnOf_[size_t(c)] = int(i);
        }
        for (int c = 0; c < Columns; ++c) {
            if (columnOf_[size_t(c)] >= 0) continue;
            out_.fatal = QStringLiteral("A fejlécből hiányzik a(z) %1 oszlop.").arg(ColumnName(c));
            out_.fatalLine = 1;
            return false;
        }
        return true;
    }

    void Row(const Parse& p, int line) {
        bool blank = true;
        for (size_t i = 0; i < p.spans.size() && blank; ++i)
            blank = p.FieldBytes(i).trimmed().isEmpty();
        if (blank) return;  // an empty row, say at the end of a sheet
        // The row's fields decoded into the importer's current block of text, each
        // line of the question followed by a ';' as the file will hold them; a question
        // kept takes its texts as strings sharing the block (Slice), and the next row
        // then goes after it. Other rows leave the room to the next.
        qsizetype units = 2;
        for (int c = 0; c < Columns; ++c) {
            const size_t i = size_t(columnOf_[size_t(c)]);
            if (i >= p.spans.size()) {
                Refuse(line, QStringLiteral("hiányzik a(z) %1 mező").arg(ColumnName(c)));
                return;
            }
            units += p.spans[i].second;
        }
        char16_t* at = Room(units);
        RowFields f;
        for (int c = 0; c < Columns; ++c) {
            char16_t* const from = at;
            at = DecodeTo(p.FieldBytes(size_t(columnOf_[size_t(c)])), at);
            f[size_t(c)] = QStringView(from, at - from);
            if (c == Line1 || c == Line2) *at++ = u';';
        }
        rowEnd_ = at;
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
        const std::array<QString, 16>& defaults = DefaultPrizes();
        out_.levels = defaults;
        int count = -1;
        while (count < kMaxLevel && prizeLine_[size_t(count + 1)] > 0) ++count;
        if (count < 0 && !anyPrize_) {
            out_.levels[0] = QStringLiteral("15|") + defaults[0];
            return;
        }
        for (int k = count + 1; k <= kMaxLevel; ++k) {
            if (prizeLine_[size_t(k)] == 0) continue;
            out_.fatal = QStringLiteral(
                             "A nyeremények szintjei nem folytonosak: a(z) %1. szint előtt "
                             "hiányzik a(z) %2. szint nyereménye.")
                             .arg(k)
                             .arg(count + 1);
            out_.fatalLine = prizeLine_[size_t(k)];
            return;
        }
        out_.levels[0] = QString::number(count) + QLatin1Char('|') + prizes_[0];
        for (int k = 1; k <= count; ++k) out_.levels[size_t(k)] = prizes_[size_t(k)];
    }

  private:
    QString Decode(QByteArrayView bytes) const {
        return utf8_ ? QString::fromUtf8(bytes) : cp1250::Decode(bytes);
    }
    // As Decode, into room for bytes.size() characters at `out`; returns the end.
    char16_t* DecodeTo(QByteArrayView bytes, char16_t* out) {
        if (!utf8_) return cp1250::DecodeTo(bytes, out);
        if (char16_t* end = DecodeUtf8(bytes, out)) return end;
        return reinterpret_cast<char16_t*>(
            utf8Decoder_.appendToBuffer(reinterpret_cast<QChar*>(out), bytes));
    }

    void Refuse(int line, const QString& why) { out_.errors.push_back({line, why}); }

    // Room for `units` characters after what the block holds, in a new block when
    // they do not fit. Written through the pointer: the block's strings (QString's
    // own calls would copy the buffer once it is shared) never reach past its use.
    char16_t* Room(qsizetype units) {
        constexpr qsizetype kBlockUnits = qsizetype(1) << 16;
        if (blockStart_ && block_.size() - blockUsed_ >= units) return blockStart_ + blockUsed_;
        block_ = QString(std::max(kBlockUnits, units), Qt::Uninitialized);
        blockStart_ = reinterpret_cast<char16_t*>(block_.data());
        blockUsed_ = 0;
        return blockStart_;
    }

    // The characters of `text`, in the block, as a string sharing the block's buffer
    // rather than a copy: 32 767 questions make some 160 000 texts, and a memory
    // allocation each (with its freeing) was a quarter of the import. The buffer goes
    // with the last string of it, and a string changed later makes a copy first.
    QString Slice(QStringView text) {
        if (text.isEmpty()) return text.toString();
        QStringPrivate& block = block_.data_ptr();
        block.d_ptr()->ref();
        return QString(
            QStringPrivate(block.d_ptr(), const_cast<char16_t*>(text.utf16()), text.size()));
    }

    // The reason one of the fields cannot go into the file, naming the field.
    static QString Check(const RowFields& f, std::initializer_list<int> columns,
                         bool semicolonAllowed, bool lineFeedAllowed) {
        for (int c : columns) {
            const QString why = Unholdable(f[size_t(c)], semicolonAllowed, lineFeedAllowed);
            if (!why.isEmpty()) return QStringLiteral("a(z) %1 mezőben %2").arg(ColumnName(c), why);
        }
        return {};
    }

    QString Prize(const RowFields& f, int line) {
        const std::optional<int> level = WholeNumber(f[Level]);
        if (!level || *level < 0 || *level > kMaxLevel)
            return QStringLiteral("a nyeremény szintje („%1”) nem 0 és 15 közötti egész szám")
                .arg(f[Level]);
        if (prizeLine_[size_t(*level)] > 0)
            return QStringLiteral("a(z) %1. szint nyereménye már szerepelt a(z) %2. sorban")
                .arg(*level)
                .arg(prizeLine_[size_t(*level)]);
        QString why = Check(f, {Line1}, true, true);
        if (!why.isEmpty()) return why;
        prizeLine_[size_t(*level)] = line;
        prizes_[size_t(*level)] = f[Line1].toString();
        anyPrize_ = true;
        return {};
    }

    QString Ordering(const RowFields& f, bool raw) {
        if (raw) {
            QString why = Check(f, {Line1, Line2}, true, true);
            if (!why.isEmpty()) return why;
            out_.ordering.push_back({f[Line1].toString(), f[Line2].toString()});
            return {};
        }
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
        if (!level || *level < 1 || *level > kMaxLevel)
            return QStringLiteral("a kérdés szintje („%1”) nem 1 és 15 közötti egész szám")
                .arg(f[Level]);
        const std::optional<int> position = WholeNumber(f[Position]);
        if (!position || *position < 1 || *position > 4)
            return QStringLiteral("a helyes válasz helye („%1”) nem 1 és 4 közötti egész szám")
                .arg(f[Position]);
        QString why =
            raw ? Check(f, {Line1, Line2}, true, true) : Check(f, {Line1, Line2}, false, false);
        if (why.isEmpty()) why = Check(f, {Correct, Wrong1, Wrong2, Wrong3}, false, raw);
        if (!why.isEmpty()) return why;
        if (raw && !f[Line2].isEmpty())
            return QStringLiteral("a nyers kérdés teljes szövege a %1 mezőbe való, a %2 üres marad")
                .arg(ColumnName(Line1), ColumnName(Line2));
        if (int(out_.questions.size()) >= QuestionListModel::MaxRows)
            return QStringLiteral("egy kérdéssor legfeljebb %1 kérdést tárolhat")
                .arg(QuestionListModel::MaxRows);
        static const std::array<QString, 5> positions = {QString(), QStringLiteral("1"),
                                                         QStringLiteral("2"), QStringLiteral("3"),
                                                         QStringLiteral("4")};
        QuestionFields q;
        q.level = *level;
        // Decoded as "line 1;line 2;" (Row).
        q.question = Slice(
            raw ? f[Line1] : QStringView(f[Line1].data(), f[Line2].data() + f[Line2].size() + 1));
        q.answers[0] = positions[size_t(*position)];
        int wrong = Wrong1;
        for (int s = 1; s <= 4; ++s)
            q.answers[size_t(s)] = Slice(s == *position ? f[Correct] : f[size_t(wrong++)]);
        out_.questions.push_back(std::move(q));
        blockUsed_ = rowEnd_ - blockStart_;
        return {};
    }

    CsvImport& out_;
    bool utf8_;
    // As QString::fromUtf8 decodes: each field on its own, a byte order mark kept.
    QStringDecoder utf8Decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                          QStringDecoder::Flag::ConvertInitialBom};
    QString block_;
    char16_t* blockStart_ = nullptr;
    qsizetype blockUsed_ = 0;
    const char16_t* rowEnd_ = nullptr;
    std::array<int, Columns> columnOf_{};
    std::array<int, kMaxLevel + 1> prizeLine_{};
    std::array<QString, kMaxLevel + 1> prizes_;
    bool anyPrize_ = false;
};

}  // namespace

CsvImport ImportCsv(const QByteArray& csv, bool skipBad) {
    CsvImport out;
    out.skipBad = skipBad;
    QByteArrayView bytes(csv);
    bool utf8 = true;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    } else {
        utf8 = bytes.isValidUtf8();
    }
    out.encoding = utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1250");
    const qsizetype firstEnd = bytes.indexOf('\n');
    out.delimiter = DetectDelimiter(firstEnd < 0 ? bytes : bytes.first(firstEnd));

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        out.fatal = QStringLiteral("Nincs elég memória a CSV fájl olvasásához.");
        return out;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(out.delimiter));
    csv_set_space_func(&parser, NoSpace);

    Importer importer(out, utf8);
    Parse parse;
    bool header = true;
    parse.onRecord = [&](int line) {
        if (!out.fatal.isEmpty()) return;
        if (header) {
            header = false;
            importer.Header(parse);
            return;
        }
        importer.Row(parse, line);
    };

    // Fed a line at a time, so that every record knows the line it starts on.
    int line = 0;
    const char* pos = bytes.data();
    const char* const end = pos + bytes.size();
    while (pos < end && out.fatal.isEmpty()) {
        const char* nl = static_cast<const char*>(std::memchr(pos, '\n', size_t(end - pos)));
        const char* next = nl ? nl + 1 : end;
        ++line;
        const QByteArrayView chunk(pos, next - pos);
        if (!parse.open) {
            if (chunk == "\n" || chunk == "\r\n") {
                pos = next;
                continue;
            }
            // Most rows stand on one line in the export's plain shape.
            if (nl && SplitPlainCsvLine(QByteArrayView(pos, nl), out.delimiter, parse.spans)) {
                parse.base = pos;
                parse.startLine = line;
                parse.onRecord(line);
                pos = next;
                continue;
            }
            parse.spans.clear();
            parse.open = true;
            parse.startLine = line;
        }
        if (csv_parse(&parser, chunk.data(), size_t(chunk.size()), Parse::FieldDone,
                      Parse::RecordDone, &parse) != size_t(chunk.size())) {
            out.fatal = QStringLiteral(
                            "A CSV fájl szerkezete hibás (%1): például egy idézőjel "
                            "nincs lezárva vagy nem a mező elején áll.")
                            .arg(QString::fromUtf8(csv_strerror(csv_error(&parser))));
            out.fatalLine = line;
        }
        pos = next;
    }
    if (out.fatal.isEmpty() &&
        csv_fini(&parser, Parse::FieldDone, Parse::RecordDone, &parse) != 0) {
        out.fatal = QStringLiteral("A CSV fájl véget ér egy lezáratlan idézőjeles mező közepén.");
        out.fatalLine = parse.startLine;
    }
    csv_free(&parser);
    if (out.fatal.isEmpty() && header) {
        out.fatal = QStringLiteral("A CSV fájl üres: nincs benne fejléc.");
        out.fatalLine = 1;
    }
    if (out.fatal.isEmpty()) importer.Ladder();
    if (!out.Ok() && !skipBad) {
        out.ordering.clear();
        out.questions.clear();
    }
    return out;
}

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
    QuestionListModel list;
    list.AppendQuestions(import.questions);
    return WriteQuestionFile(import.levels, list, import.ordering);
}

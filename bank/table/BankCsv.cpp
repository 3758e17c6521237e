#include "bank/table/BankCsv.h"

#include <csv.h>

#include <QStringDecoder>
#include <algorithm>
#include <vector>

#include "platform/Cp1250.h"

namespace {

// ---------------------------------------------------------------- export

// Writes rows of fields, each in UTF-8 and quoted by the CSV library.
class CsvWriter {
  public:
    CsvWriter(char delimiter, QByteArrayView start) : delimiter_(delimiter) { out_.append(start); }

    void Reserve(qsizetype bytes) { out_.reserve(out_.size() + bytes); }
    void Field(QStringView text, bool guarded = true) {
        utf8_.resize(0);
        if (guarded && (CsvNeedsGuard(text) || text.startsWith(u'\''))) utf8_.append('\'');
        utf8_.append(text.toUtf8());
        Field(QByteArrayView(utf8_));
    }
    void EndRow() {
        out_.append("\r\n");
        first_ = true;
    }
    QByteArray Take() { return std::move(out_); }

  private:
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
    QByteArray utf8_;
    QByteArray out_;
};

}  // namespace

bool CsvNeedsGuard(QStringView text) {
    if (text.isEmpty()) return false;
    switch (text.front().unicode()) {
        case u'=':
        case u'+':
        case u'-':
        case u'@':
        case u'\t':
        case u'\r':
            return true;
        default:
            break;
    }
    // Calc in Hungarian, its import dialog as it comes, turned each of these into a
    // number, a date, a time or a truth value: "93 000", " 12", "0012", "1e5", "7:1",
    // "3.14", "1-2", "(5)", "50%", "5 000 Ft", "Ft 5", "igaz", "március 15.".
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty()) return false;
    const QChar first = trimmed.front();
    if (first.isDigit() || first == u'(' || first == u'.' || first == u',') return true;
    static const QString kTruths[] = {"igaz", "hamis", "true", "false"};
    for (const QString& word : kTruths)
        if (trimmed.compare(word, Qt::CaseInsensitive) == 0) return true;
    // A month's name and a number make a date, a currency's sign and one an amount.
    static const QString kNamesBeforeANumber[] = {
        "január",  "február",   "március",    "április", "május",    "június",
        "július",  "augusztus", "szeptember", "október", "november", "december",
        "january", "february",  "march",      "april",   "may",      "june",
        "july",    "august",    "september",  "october", "ft",       "huf",
        "eur",     "usd",       "$",          "€",       "£",        "¥"};
    const qsizetype space = trimmed.indexOf(u' ');
    const QStringView word = space < 0 ? trimmed : trimmed.first(space);
    bool named = false;
    for (const QString& name : kNamesBeforeANumber)
        named = named || word.compare(name, Qt::CaseInsensitive) == 0;
    return named &&
           std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c.isDigit(); });
}

QByteArray ExportCsv(const QuestionFileContents& contents, const CsvExportOptions& options) {
    CsvWriter csv(options.delimiter,
                  options.byteOrderMark ? QByteArrayView("\xEF\xBB\xBF") : QByteArrayView());
    for (const QString& name : TableHeader()) csv.Field(name);
    csv.EndRow();
    ForEachTableRow(
        contents,
        [&csv](const TableCells& cells) {
            // A spreadsheet reads the numbers back as they were written.
            for (int c = 0; c < kTableColumns; ++c)
                csv.Field(cells[size_t(c)], c != kLevelColumn && c != kPositionColumn);
            csv.EndRow();
        },
        [&csv](qsizetype rows, qsizetype units) { csv.Reserve(2 * units + rows * 30); });
    return csv.Take();
}

// ---------------------------------------------------------------- import

namespace {

// The fields of the record the CSV library is reading, as it hands them over.
struct Record {
    QByteArray bytes;                                    // the fields one after another
    std::vector<std::pair<qsizetype, qsizetype>> spans;  // each field's place in `bytes`
    bool ended = false;  // the library has handed over a whole record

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

int NoSpace(unsigned char) {
    return 0;  // a cell's spaces are its own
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

// A record's fields decoded, each without the one apostrophe the export guards with.
class RecordText {
  public:
    explicit RecordText(bool utf8) : utf8_(utf8) {}

    void Decode(const Record& r) {
        if (text_.size() < r.bytes.size()) text_.resize(r.bytes.size());
        cells_.resize(r.spans.size());
        QChar* at = text_.data();
        for (size_t i = 0; i < r.spans.size(); ++i) {
            QChar* const from = at;
            at = DecodeTo(r.Field(i), at);
            QStringView cell(from, at);
            if (cell.startsWith(u'\'')) cell = cell.sliced(1);
            cells_[i] = cell;
        }
    }
    const QStringView* Cells() const { return cells_.data(); }
    size_t Count() const { return cells_.size(); }

  private:
    // As QString::fromUtf8 or cp1250::Decode, into room for bytes.size() characters.
    QChar* DecodeTo(QByteArrayView bytes, QChar* out) {
        if (!utf8_)
            return reinterpret_cast<QChar*>(
                cp1250::DecodeTo(bytes, reinterpret_cast<char16_t*>(out)));
        return utf8Decoder_.appendToBuffer(out, bytes);
    }

    bool utf8_;
    // As QString::fromUtf8 decodes: each field on its own, a byte order mark kept.
    QStringDecoder utf8Decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                          QStringDecoder::Flag::ConvertInitialBom};
    QString text_;
    std::vector<QStringView> cells_;
};

// The bytes up to and including the end of the line at `pos`: an LF, a CR LF, or a CR
// of its own; the rest of the bytes when no line end follows.
QByteArrayView LineAt(const char* pos, const char* end) {
    const char* p = pos;
    while (p < end && *p != '\n' && *p != '\r') ++p;
    if (p < end && *p++ == '\r' && p < end && *p == '\n') ++p;
    return QByteArrayView(pos, p);
}

}  // namespace

TableImport ImportCsv(const QByteArray& csv, bool skipBad) {
    TableImport out;
    out.format = QStringLiteral("CSV");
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

    TableImporter importer(out, skipBad, !utf8);
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        importer.Refuse(0, QStringLiteral("Nincs elég memória a CSV fájl olvasásához."));
        importer.Finish();
        return out;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(out.delimiter));
    csv_set_space_func(&parser, NoSpace);

    Record record;
    RecordText text(utf8);
    bool header = true;
    const auto take = [&](int line) {
        text.Decode(record);
        if (header) {
            header = false;
            importer.Header(text.Cells(), text.Count());
        } else {
            importer.Row(text.Cells(), text.Count(), line);
        }
        record.Clear();
    };

    // Fed a line at a time, so that every record knows the line it starts on: a record
    // ends only at a line end, so the one after it starts on the next line.
    int line = 0;
    int recordLine = 0;  // the line the record under way started on, or 0
    const char* pos = bytes.data();
    const char* const end = pos + bytes.size();
    while (pos < end && !importer.Stopped()) {
        const QByteArrayView chunk = LineAt(pos, end);
        ++line;
        pos = chunk.data() + chunk.size();
        if (recordLine == 0) {
            if (chunk == "\n" || chunk == "\r\n" || chunk == "\r") continue;  // between records
            recordLine = line;
        }
        if (csv_parse(&parser, chunk.data(), size_t(chunk.size()), Record::FieldDone,
                      Record::RecordDone, &record) != size_t(chunk.size())) {
            importer.Refuse(line, QStringLiteral("A CSV fájl szerkezete hibás (%1): például egy "
                                                 "idézőjel nincs lezárva vagy nem a mező elején "
                                                 "áll.")
                                      .arg(QString::fromUtf8(csv_strerror(csv_error(&parser)))));
            break;
        }
        if (record.ended) {
            take(recordLine);
            recordLine = 0;
        }
    }
    if (!importer.Stopped()) {
        if (csv_fini(&parser, Record::FieldDone, Record::RecordDone, &record) != 0) {
            importer.Refuse(recordLine, QStringLiteral("A CSV fájl véget ér egy lezáratlan "
                                                       "idézőjeles mező közepén."));
        } else if (record.ended) {
            take(recordLine);
        }
    }
    csv_free(&parser);
    if (header) importer.Refuse(1, QStringLiteral("A CSV fájl üres: nincs benne fejléc."));
    importer.Finish();
    return out;
}

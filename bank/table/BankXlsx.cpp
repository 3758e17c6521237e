// The table as an Office Open XML workbook: one worksheet of inline text cells, a style
// sheet that makes its cells text and its header bold, the panes frozen below the header.
#include <QDir>
#include <cstring>
#include <map>
#include <string_view>

#include "bank/table/BankSheets.h"
#include "bank/table/SheetRows.h"
#include "bank/table/SheetXml.h"
#include "bank/table/XmlEvents.h"
#include "bank/table/ZipArchive.h"

namespace {

// ---------------------------------------------------------------- export

const char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
    "</Types>\n";

// Points the package to xl/workbook.xml; ImportXlsx reads this part to find the workbook.
const char kPackageRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>\n";

// The one sheet's r:id "rId1" is resolved through kWorkbookRels, not through the package
// relationships.
const char kWorkbook[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<bookViews><workbookView/></bookViews>"
    "<sheets><sheet name=\"Kérdések\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>\n";

// rId1 is the worksheet the workbook names, and rId2 is the style sheet.
const char kWorkbookRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
    "Target=\"styles.xml\"/></Relationships>\n";

// Style 1: text; style 2: text in bold, for the header.
const char kStyles[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    "</cellStyleXfs>"
    "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
    "applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"49\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
    "applyNumberFormat=\"1\" applyFont=\"1\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>\n";

// Ends inside <cols> so that ExportXlsx can append one <col> per column. The pane is frozen below
// row 1, with A2 selected.
const char kSheetStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
    "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
    "<selection pane=\"bottomLeft\" activeCell=\"A2\" sqref=\"A2\"/></sheetView></sheetViews>"
    "<sheetFormatPr defaultRowHeight=\"15\"/><cols>";

// Only space, tab and line feed make the text need xml:space="preserve".
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

// An empty text writes a styled cell with no value, so the column's positions keep their order.
void AppendCell(QByteArray& out, QStringView text, const char* style) {
    out.append("<c s=\"").append(style);
    if (text.isEmpty()) {
        out.append("\"/>");
        return;
    }
    // Blanks at either end are the text's own.
    out.append(IsBlank(text.front()) || IsBlank(text.back())
                   ? "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                   : "\" t=\"inlineStr\"><is><t>");
    AppendXmlText(out, text);
    out.append("</t></is></c>");
}

}  // namespace

QByteArray ExportXlsx(const QuestionFileContents& contents, QString* why) {
    // Each width starts at the header name's and grows to the widest cell in the column. This
    // first pass also collects the size estimate, and the second pass writes the sheet.
    std::array<int, kTableColumns> widths{};
    for (int c = 0; c < kTableColumns; ++c)
        widths[size_t(c)] = ColumnChars(TableHeader()[size_t(c)]);
    // Only a reservation: an estimate that is too small just costs reallocations.
    qsizetype expected = 4096;
    ForEachTableRow(
        contents,
        [&widths](const TableCells& cells) {
            for (int c = 0; c < kTableColumns; ++c)
                widths[size_t(c)] = std::max(widths[size_t(c)], ColumnChars(cells[size_t(c)]));
        },
        [&expected](qsizetype rows, qsizetype units) { expected += rows * 350 + units * 2; });

    QByteArray sheet;
    sheet.reserve(expected);
    sheet.append(kSheetStart);
    // Each column gets its width plus 2 and style 1, so text typed into it stays text.
    for (int c = 0; c < kTableColumns; ++c)
        sheet.append(QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" style=\"1\" "
                                    "customWidth=\"1\"/>")
                         .arg(c + 1)
                         .arg(widths[size_t(c)] + 2)
                         .toUtf8());
    sheet.append("</cols><sheetData><row r=\"1\">");
    // Header cells use style 2, the bold text style.
    for (const QString& name : TableHeader()) AppendCell(sheet, name, "2");
    sheet.append("</row>");
    // Data rows are numbered from 2, after the header row.
    int row = 1;
    ForEachTableRow(contents, [&sheet, &row](const TableCells& cells) {
        sheet.append("<row r=\"").append(QByteArray::number(++row)).append("\">");
        // Trailing empty cells are dropped, so a prize row writes three cells. Empty cells in the
        // middle are still written, because cells carry no r attribute and the reader takes each
        // one as the next column.
        int last = kTableColumns;
        while (last > 0 && cells[size_t(last - 1)].isEmpty()) --last;
        for (int c = 0; c < last; ++c) AppendCell(sheet, cells[size_t(c)], "1");
        sheet.append("</row>");
    });
    sheet.append("</sheetData></worksheet>\n");

    ZipWriter zip;
    zip.Add(QStringLiteral("[Content_Types].xml"), QByteArray(kContentTypes), 6);
    zip.Add(QStringLiteral("_rels/.rels"), QByteArray(kPackageRels), 6);
    zip.Add(QStringLiteral("xl/workbook.xml"), QByteArray(kWorkbook), 6);
    zip.Add(QStringLiteral("xl/_rels/workbook.xml.rels"), QByteArray(kWorkbookRels), 6);
    zip.Add(QStringLiteral("xl/styles.xml"), QByteArray(kStyles), 6);
    zip.Add(QStringLiteral("xl/worksheets/sheet1.xml"), sheet, 1);
    // Finish gives the archive's bytes, or empty bytes with the reason.
    return zip.Finish(why);
}

// ---------------------------------------------------------------- import

namespace {

// Matches a local name in the SpreadsheetML main namespace.
bool Is(XmlName name, std::string_view local) {
    return name.Is(XmlNs::XlsxMain, local);
}

// The relationships of a part: from an id or a type to the target's path in the archive.
class RelsReader : public XmlEvents {
  public:
    // folder_ is the folder of the part these relationships belong to; relative targets are
    // resolved against it.
    explicit RelsReader(QString folder) : folder_(std::move(folder)) {}
    void Start(XmlName name, const XmlAttributes& attributes) override {
        if (!name.Is(XmlNs::PackageRelationships, "Relationship")) return;
        const char* id = attributes.Value(XmlNs::None, "Id");
        const char* type = attributes.Value(XmlNs::None, "Type");
        const char* target = attributes.Value(XmlNs::None, "Target");
        // A relationship without a Target is ignored.
        if (!target) return;
        // A target starting with '/' is taken from the archive root, and any other target from the
        // folder; cleanPath collapses "..". Folder "xl" with "worksheets/sheet1.xml" gives
        // "xl/worksheets/sheet1.xml", and "/xl/workbook.xml" gives "xl/workbook.xml".
        const QString t = QString::fromUtf8(target);
        const QString path = QDir::cleanPath(t.startsWith(u'/') || folder_.isEmpty()
                                                 ? t.mid(t.startsWith(u'/') ? 1 : 0)
                                                 : folder_ + QLatin1Char('/') + t);
        if (id) byId[QString::fromUtf8(id)] = path;
        // Types are keyed by the last '/' segment of their URI, and the first relationship of each
        // type is kept.
        if (type && byType.find(QString::fromUtf8(type).section(u'/', -1)) == byType.end())
            byType[QString::fromUtf8(type).section(u'/', -1)] = path;
    }
    void End(XmlName) override {}
    void Text(const char*, int) override {}

    std::map<QString, QString> byId;
    std::map<QString, QString> byType;  // by the type's last word: "worksheet", "sharedStrings"

  private:
    QString folder_;
};

// The workbook's first sheet, by its relationship's id.
class WorkbookReader : public XmlEvents {
  public:
    void Start(XmlName name, const XmlAttributes& attributes) override {
        // Only the first <sheet> element is used, by its r:id; later ones are skipped.
        if (!Is(name, "sheet") || !firstSheet.isEmpty()) return;
        const char* id = attributes.Value(XmlNs::XlsxRelationships, "id");
        if (id) firstSheet = QString::fromUtf8(id);
    }
    void End(XmlName) override {}
    void Text(const char*, int) override {}
    QString firstSheet;
};

// The text of a string item (<si>, <is>): its <t>s, plain or in runs, without the
// phonetic hints.
class StringText {
  public:
    void Start(XmlName name) {
        // hint_ counts nested <rPh>, so a <t> inside a phonetic run is not collected.
        if (Is(name, "rPh")) ++hint_;
        if (Is(name, "t") && hint_ == 0) inText_ = true;
    }
    void End(XmlName name) {
        if (Is(name, "rPh")) --hint_;
        if (Is(name, "t")) inText_ = false;
    }
    // False when the text grows beyond any bank's.
    bool Text(const char* utf8, int size) {
        if (!inText_) return true;
        // The limit of 16 777 216 bytes is on the UTF-8 text as written in the file, escapes
        // included.
        if (text_.size() + size > kMaxBytes) return false;
        text_.append(utf8, size);
        return true;
    }
    // The text as it stands in the file, escapes and all; Clear starts the next one.
    QByteArrayView Bytes() const { return text_; }
    void Clear() {
        // resize(0) empties the text for the next string item.
        text_.resize(0);
        inText_ = false;
        hint_ = 0;
    }
    QString Take() {
        QString text = QString::fromUtf8(text_);
        // UnescapeSheetText works in place on the decoded text, and the text is cut to the length
        // it returns.
        text.resize(UnescapeSheetText(text.data(), text.size()));
        Clear();
        return text;
    }

  private:
    static constexpr qsizetype kMaxBytes = 1 << 24;
    QByteArray text_;
    bool inText_ = false;
    int hint_ = 0;
};

class SharedStringsReader : public XmlEvents {
  public:
    void Start(XmlName name, const XmlAttributes&) override {
        // Events outside <si> are ignored. Strings are stored in document order, which is the
        // index a cell with t="s" gives.
        if (Is(name, "si")) inItem_ = true;
        if (inItem_) text_.Start(name);
    }
    void End(XmlName name) override {
        if (!inItem_) return;
        text_.End(name);
        if (Is(name, "si")) {
            strings.push_back(text_.Take());
            inItem_ = false;
        }
    }
    void Text(const char* utf8, int size) override {
        // An overlong item sets stop, and tooLong lets ImportXlsx report the length instead of the
        // reader's reason.
        if (inItem_ && !text_.Text(utf8, size)) stop = tooLong = true;
    }
    std::vector<QString> strings;
    bool tooLong = false;

  private:
    bool inItem_ = false;
    StringText text_;
};

// "BC12" as a 0-based column; -1 when it names none.
qint64 ColumnOf(const char* reference) {
    qint64 column = 0;
    const char* p = reference;
    // Letters count in bijective base 26, so "A" gives 0, "Z" gives 25 and "AA" gives 26; "BC12"
    // gives 2*26+3 = 55, hence 54, and stops at the digit. Returning -1 as soon as kSheetColumns
    // is passed keeps the value from growing; lowercase letters or a leading digit give -1.
    for (; *p >= 'A' && *p <= 'Z'; ++p) {
        column = column * 26 + (*p - 'A' + 1);
        if (column > kSheetColumns) return -1;
    }
    return p == reference ? -1 : column - 1;
}

class SheetReader : public XmlEvents {
  public:
    SheetReader(SheetRows& rows, const std::vector<QString>& strings)
        : rows_(rows), strings_(strings) {}

    void Start(XmlName name, const XmlAttributes& attributes) override {
        // Inside a cell only <v>, <is> and the elements within <is> matter; those within <is> go
        // to inline_.
        if (inCell_) {
            if (Is(name, "v")) inValue_ = true;
            if (Is(name, "is")) inInline_ = true;
            if (inInline_) inline_.Start(name);
            return;
        }
        if (Is(name, "row")) {
            const char* r = attributes.Value(XmlNs::None, "r");
            bool ok = false;
            const qint64 n = r ? QByteArray(r).toLongLong(&ok) : 0;
            // The row number comes from r, or is the previous row plus one when r is absent or
            // unparsable. The column resets, so a first cell without r is column 0.
            line_ = ok ? n : line_ + 1;
            column_ = -1;
        } else if (Is(name, "c")) {
            inCell_ = true;
            const char* r = attributes.Value(XmlNs::None, "r");
            // A cell without r takes the column after the previous cell, which is how the export's
            // cells are placed.
            column_ = r ? ColumnOf(r) : column_ + 1;
            // A reference that names no column refuses the whole sheet and stops reading.
            if (column_ < 0) {
                why = QStringLiteral("A munkalap %1. sorában hibás a cella hivatkozása: „%2”.")
                          .arg(line_)
                          .arg(QString::fromUtf8(r));
                stop = true;
            }
            // A missing t, or any type other than "s" and "inlineStr", is read as the text of <v>.
            const char* t = attributes.Value(XmlNs::None, "t");
            type_ = !t                                 ? Type::Value
                    : std::strcmp(t, "s") == 0         ? Type::Shared
                    : std::strcmp(t, "inlineStr") == 0 ? Type::Inline
                                                       : Type::Value;
            // Per-cell state is cleared so that nothing carries over from the previous cell.
            value_.resize(0);
            inline_.Clear();
        }
    }

    void End(XmlName name) override {
        // Closing tags inside a cell; the cell's own </c> falls through and hands the cell over.
        if (inCell_ && !Is(name, "c")) {
            if (Is(name, "v")) inValue_ = false;
            if (inInline_) inline_.End(name);
            if (Is(name, "is")) inInline_ = false;
            return;
        }
        if (Is(name, "c")) {
            inCell_ = false;
            Take();
        } else if (Is(name, "row")) {
            // Reading stops when SheetRows refuses the row that ended.
            if (!rows_.EndRow(line_)) stop = true;
        }
    }

    void Text(const char* utf8, int size) override {
        if (inValue_) {
            if (value_.size() < (1 << 24)) value_.append(utf8, size);
        } else if (inInline_ && !inline_.Text(utf8, size)) {
            why = QStringLiteral(
                      "A munkalap %1. sorában egy cella szövege túl hosszú: nem "
                      "kérdésbank szövege.")
                      .arg(line_);
            stop = true;
        }
    }

    QString why;

  private:
    enum class Type { Value, Shared, Inline };

    // The cell's text to the row: a shared string by its number, an inline one, or the
    // value as it stands (a formula's result, a number typed into the sheet).
    void Take() {
        // Inline and value texts go over still escaped; a shared string goes over as the text
        // SharedStringsReader already unescaped.
        if (type_ == Type::Inline) return rows_.EscapedCell(column_, inline_.Bytes());
        if (type_ == Type::Value) return rows_.EscapedCell(column_, value_);
        bool ok = false;
        // The index must be an integer inside the list: "3" with two shared strings, or any index
        // when there are no shared strings, refuses the sheet.
        const qint64 index = value_.trimmed().toLongLong(&ok);
        if (ok && index >= 0 && index < qint64(strings_.size()))
            return rows_.Cell(column_, strings_[size_t(index)]);
        why = QStringLiteral("A munkalap %1. sorában egy cella nem létező szövegre hivatkozik.")
                  .arg(line_);
        stop = true;
    }

    SheetRows& rows_;
    const std::vector<QString>& strings_;
    // The current row's number, used in messages and passed to EndRow.
    qint64 line_ = 0;
    qint64 column_ = -1;
    bool inCell_ = false;
    bool inValue_ = false;
    bool inInline_ = false;
    Type type_ = Type::Value;
    QByteArray value_;
    StringText inline_;
};

// Reads a part into `events`; false with the reason when it cannot be read.
bool ReadPart(const ZipReader& zip, const QString& name, const SheetLimits& limits,
              XmlEvents& events, QString* why) {
    // The part is opened with limits.partBytes as its cap; if the part cannot be opened, false is
    // returned with Open's reason.
    const std::unique_ptr<ZipReader::Stream> part = zip.Open(name, limits.partBytes, why);
    // The XML parser pulls the part's bytes through the stream in chunks.
    return part && ReadXml([&part](char* into, qint64 room,
                                   QString* why) { return part->Read(into, room, why); },
                           events, name, why);
}

// "xl/workbook.xml" gives "xl"; a path without a slash gives an empty folder, meaning the archive
// root.
QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.first(slash);
}

}  // namespace

TableImport ImportXlsx(const QByteArray& bytes, bool skipBad, const SheetLimits& limits) {
    TableImport out;
    out.format = QStringLiteral("XLSX");
    TableImporter importer(out, skipBad);
    SheetRows rows(importer);
    const auto refuse = [&](const QString& why) {
        importer.Refuse(0, why);
        importer.Finish();
        return out;
    };
    ZipReader zip;
    QString why;
    if (!zip.Open(bytes, &why)) return refuse(why);

    // The package names its workbook; the workbook its sheets and shared strings.
    QString workbook = QStringLiteral("xl/workbook.xml");
    if (zip.Has(QStringLiteral("_rels/.rels"))) {
        RelsReader package{QString()};
        if (!ReadPart(zip, QStringLiteral("_rels/.rels"), limits, package, &why))
            return refuse(why);
        const auto found = package.byType.find(QStringLiteral("officeDocument"));
        if (found != package.byType.end()) workbook = found->second;
    }
    WorkbookReader book;
    if (!ReadPart(zip, workbook, limits, book, &why)) return refuse(why);
    const QString folder = FolderOf(workbook);
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; "workbook.xml" at the root gives
    // "_rels/workbook.xml.rels".
    const QString relsName = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) +
                             QStringLiteral("_rels/") + workbook.section(u'/', -1) +
                             QStringLiteral(".rels");
    RelsReader rels(folder);
    // Unlike the package's relationships, the workbook's are required: without them the sheet
    // cannot be found.
    if (!ReadPart(zip, relsName, limits, rels, &why)) return refuse(why);
    const auto sheet = rels.byId.find(book.firstSheet);
    // The sheet must be named by the workbook, resolved by the relationships, and present in the
    // archive.
    if (book.firstSheet.isEmpty() || sheet == rels.byId.end() || !zip.Has(sheet->second))
        return refuse(QStringLiteral("A munkafüzetből hiányzik a munkalap."));

    SharedStringsReader shared;
    // Shared strings are optional; without them the list stays empty, and any cell that refers to
    // one is refused.
    const auto strings = rels.byType.find(QStringLiteral("sharedStrings"));
    if (strings != rels.byType.end() && !ReadPart(zip, strings->second, limits, shared, &why))
        return refuse(shared.tooLong ? QStringLiteral("A munkafüzet egyik szövege túl hosszú: nem "
                                                      "kérdésbank szövege.")
                                     : why);

    SheetReader reader(rows, shared.strings);
    // The sheet reader's own reason takes precedence over ReadPart's, and a refusal is recorded
    // only when some reason exists.
    if (!ReadPart(zip, sheet->second, limits, reader, &why)) {
        if (!reader.why.isEmpty()) why = reader.why;
        if (!why.isEmpty()) importer.Refuse(0, why);
    }
    // Reached on every path past the workbook checks, refused or not, so the rows read are ended
    // in one place.
    rows.Finish();
    return out;
}

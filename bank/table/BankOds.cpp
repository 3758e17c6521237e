// The table as an OpenDocument spreadsheet: content.xml holds the sheet, settings.xml
// freezes its header row.
#include <cstring>
#include <string_view>

#include "bank/table/BankSheets.h"
#include "bank/table/SheetRows.h"
#include "bank/table/SheetXml.h"
#include "bank/table/XmlEvents.h"
#include "bank/table/ZipArchive.h"

namespace {

const char kMimeType[] = "application/vnd.oasis.opendocument.spreadsheet";
const QString kSheetName = QStringLiteral("Kérdések");

// ---------------------------------------------------------------- export

// A cell's text as paragraphs: a line feed starts a new one, and only a single space
// between two other characters stands as itself, since a reader folds runs of spaces
// and drops them at a paragraph's start. A tab is escaped like a control character:
// Calc 7.4 drops the format's tab element when it opens a file.
void AppendParagraphs(QByteArray& out, QStringView text) {
    out.append("<text:p>");
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        qsizetype j = i;
        while (j < n && text[j] != u' ' && text[j] != u'\n') ++j;
        // The slice from i to j holds no space and no line feed, but it may hold a tab;
        // AppendXmlText escapes it.
        AppendXmlText(out, text.sliced(i, j - i), false);
        if (j == n) break;
        if (text[j] == u'\n') {
            out.append("</text:p><text:p>");
            i = j + 1;
            continue;
        }
        qsizetype k = j;
        while (k < n && text[k] == u' ') ++k;
        qsizetype run = k - j;
        // Here j > 0 and the previous character is no line feed, so the run follows a character; k
        // < n and text[k] is no line feed, so another character follows it.
        if (j > 0 && text[j - 1] != u'\n' && k < n && text[k] != u'\n') {
            out.append(' ');
            --run;
        }
        if (run == 1) out.append("<text:s/>");
        if (run > 1) out.append("<text:s text:c=\"").append(QByteArray::number(run)).append("\"/>");
        i = k;
    }
    out.append("</text:p>");
}

// An empty cell gets neither a value type nor a paragraph. Only header cells name a style ("ceH",
// bold text format). Body cells take "ceT" from their column's default cell style.
void AppendCell(QByteArray& out, QStringView text, bool header) {
    if (text.isEmpty()) {
        out.append(header ? "<table:table-cell table:style-name=\"ceH\"/>" : "<table:table-cell/>");
        return;
    }
    out.append(header ? "<table:table-cell table:style-name=\"ceH\" office:value-type=\"string\">"
                      : "<table:table-cell office:value-type=\"string\">");
    AppendParagraphs(out, text);
    out.append("</table:table-cell>");
}

// The string stops inside office:automatic-styles, so that ExportOds can append one column style
// per column before closing it.
const char kContentStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content"
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " office:version=\"1.2\">"
    "<office:automatic-styles>"
    // Cells formatted as text: what an author types into them stays text.
    "<number:text-style style:name=\"NText\"><number:text-content/></number:text-style>"
    "<style:style style:name=\"ceT\" style:family=\"table-cell\""
    " style:parent-style-name=\"Default\" style:data-style-name=\"NText\"/>"
    "<style:style style:name=\"ceH\" style:family=\"table-cell\""
    " style:parent-style-name=\"Default\" style:data-style-name=\"NText\">"
    "<style:text-properties fo:font-weight=\"bold\"/></style:style>";

// Both %1 placeholders are replaced with kSheetName when ExportOds builds the settings part. The
// entry must carry the same name as the table in content.xml to apply to it.
const char kSettings[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-settings"
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\" office:version=\"1.2\">"
    "<office:settings><config:config-item-set config:name=\"ooo:view-settings\">"
    "<config:config-item-map-indexed config:name=\"Views\"><config:config-item-map-entry>"
    "<config:config-item config:name=\"ViewId\" config:type=\"string\">view1</config:config-item>"
    "<config:config-item-map-named config:name=\"Tables\">"
    "<config:config-item-map-entry config:name=\"%1\">"
    "<config:config-item config:name=\"VerticalSplitMode\" config:type=\"short\">2"
    "</config:config-item>"
    "<config:config-item config:name=\"VerticalSplitPosition\" config:type=\"int\">1"
    "</config:config-item>"
    "<config:config-item config:name=\"ActiveSplitRange\" config:type=\"short\">2"
    "</config:config-item>"
    "<config:config-item config:name=\"PositionTop\" config:type=\"int\">0</config:config-item>"
    "<config:config-item config:name=\"PositionBottom\" config:type=\"int\">1"
    "</config:config-item>"
    "</config:config-item-map-entry></config:config-item-map-named>"
    "<config:config-item config:name=\"ActiveTable\" config:type=\"string\">%1"
    "</config:config-item>"
    "</config:config-item-map-entry></config:config-item-map-indexed>"
    "</config:config-item-set></office:settings></office:document-settings>\n";

// Lists content.xml and settings.xml, the parts ExportOds adds besides the mimetype entry. Its
// root media type repeats kMimeType.
const char kManifest[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\""
    " manifest:version=\"1.2\">"
    "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\""
    " manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
    "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
    "<manifest:file-entry manifest:full-path=\"settings.xml\" manifest:media-type=\"text/xml\"/>"
    "</manifest:manifest>\n";

}  // namespace

// Walks the rows twice. The first pass sizes each column to its widest text, starting from the
// header names, and estimates the XML size as 4096 bytes plus 500 per row and 2 per unit. The
// second pass writes the sheet.
QByteArray ExportOds(const QuestionFileContents& contents, QString* why) {
    std::array<int, kTableColumns> widths{};
    for (int c = 0; c < kTableColumns; ++c)
        widths[size_t(c)] = ColumnChars(TableHeader()[size_t(c)]);
    qsizetype expected = 4096;
    ForEachTableRow(
        contents,
        [&widths](const TableCells& cells) {
            for (int c = 0; c < kTableColumns; ++c)
                widths[size_t(c)] = std::max(widths[size_t(c)], ColumnChars(cells[size_t(c)]));
        },
        [&expected](qsizetype rows, qsizetype units) { expected += rows * 500 + units * 2; });

    QByteArray xml;
    xml.reserve(expected);
    xml.append(kContentStart);
    // Column styles are numbered from 1, co1, co2 and so on, to match the table-column elements
    // written below. A width is 0.3 cm plus 0.21 cm per character, with two decimals: 20
    // characters give "4.50cm".
    for (int c = 0; c < kTableColumns; ++c)
        xml.append(QStringLiteral("<style:style style:name=\"co%1\" style:family=\"table-column\">"
                                  "<style:table-column-properties style:column-width=\"%2cm\"/>"
                                  "</style:style>")
                       .arg(c + 1)
                       .arg(0.3 + 0.21 * widths[size_t(c)], 0, 'f', 2)
                       .toUtf8());
    xml.append(
        "</office:automatic-styles><office:body><office:spreadsheet><table:table "
        "table:name=\"");
    // The sheet name goes through the same escaping as cell text because it sits inside an
    // attribute value.
    AppendXmlText(xml, kSheetName);
    xml.append("\">");
    for (int c = 0; c < kTableColumns; ++c)
        xml.append(QStringLiteral("<table:table-column table:style-name=\"co%1\" "
                                  "table:default-cell-style-name=\"ceT\"/>")
                       .arg(c + 1)
                       .toUtf8());
    // Keeping the header in table-header-rows marks it as the row a spreadsheet repeats. The bold
    // "ceH" style sets it apart.
    xml.append("<table:table-header-rows><table:table-row>");
    for (const QString& name : TableHeader()) AppendCell(xml, name, true);
    xml.append("</table:table-row></table:table-header-rows>");
    // This pass takes only the row callback, since the sizes were already gathered. A row whose
    // cells are all empty becomes an empty table-row, so later rows keep their places.
    ForEachTableRow(contents, [&xml](const TableCells& cells) {
        xml.append("<table:table-row>");
        // Empty cells at the row's end are left out.
        int last = kTableColumns;
        while (last > 0 && cells[size_t(last - 1)].isEmpty()) --last;
        for (int c = 0; c < last; ++c) AppendCell(xml, cells[size_t(c)], false);
        xml.append("</table:table-row>");
    });
    xml.append("</table:table></office:spreadsheet></office:body></office:document-content>\n");

    // The sheet name may hold non-ASCII characters, so the template is filled in as a QString and
    // encoded back to UTF-8.
    QByteArray settings = QString::fromUtf8(kSettings).arg(kSheetName).toUtf8();
    ZipWriter zip;
    // The type comes first and unpacked, so that a glance at the file's start tells it.
    zip.Add(QStringLiteral("mimetype"), QByteArray(kMimeType), 0);
    zip.Add(QStringLiteral("content.xml"), xml, 1);
    zip.Add(QStringLiteral("settings.xml"), settings, 6);
    zip.Add(QStringLiteral("META-INF/manifest.xml"), QByteArray(kManifest), 6);
    // The archive's bytes are the result. Any failure reason comes from ZipWriter through `why`.
    return zip.Finish(why);
}

// ---------------------------------------------------------------- import

namespace {

// The elements the reader acts on.
enum class Element { Other, Table, Row, Cell, Note, Drawing, Paragraph, Space, Tab, LineBreak };

// Every element in the drawing namespace counts as a drawing. A covered cell counts as a cell, so
// the cells hidden by a merge still take their columns. Headings read as paragraphs.
Element Classify(XmlName name) {
    switch (name.ns) {
        case XmlNs::OdsTable:
            if (name.local == "table-cell" || name.local == "covered-table-cell")
                return Element::Cell;
            if (name.local == "table-row") return Element::Row;
            if (name.local == "table") return Element::Table;
            break;
        case XmlNs::OdsText:
            if (name.local == "p" || name.local == "h") return Element::Paragraph;
            if (name.local == "s") return Element::Space;
            if (name.local == "tab") return Element::Tab;
            if (name.local == "line-break") return Element::LineBreak;
            break;
        case XmlNs::OdsOffice:
            if (name.local == "annotation") return Element::Note;
            break;
        case XmlNs::OdsDraw:
            return Element::Drawing;
        default:
            break;
    }
    return Element::Other;
}

// Reads a repeat count. A missing attribute, a value that does not parse, or one below 1 all give
// 1. Large values are capped at kSheetRows * kSheetColumns. For example, "3" gives 3, " 0" gives 1
// and "x" gives 1.
qint64 Count(const XmlAttributes& attributes, XmlNs ns, std::string_view name) {
    const char* value = attributes.Value(ns, name);
    if (!value) return 1;
    bool ok = false;
    const qint64 n = QByteArray(value).trimmed().toLongLong(&ok);
    return ok && n >= 1 ? std::min(n, kSheetRows * kSheetColumns) : 1;
}

// The first sheet of content.xml, row by row. A cell's text is its paragraphs joined
// by line feeds, spaces folded as the format says; notes in a cell are no text of it.
class ContentReader : public XmlEvents {
  public:
    // Holds `rows` by reference, so the SheetRows must outlive the reader.
    explicit ContentReader(SheetRows& rows) : rows_(rows) {}

    // Counts every table element started, nested ones too.
    bool SheetFound() const { return sheets_ > 0; }

    // Only the first table element opens the sheet. Later sheets never set inSheet_ again, and
    // elements of tables nested inside it are dropped by the depth check below.
    void Start(XmlName name, const XmlAttributes& attributes) override {
        const Element element = Classify(name);
        if (element == Element::Table) {
            if (++sheets_ == 1) inSheet_ = true;
            ++tableDepth_;
            return;
        }
        if (!inSheet_ || tableDepth_ != 1) return;
        // Inside a note or a drawing, each element start only deepens the skip. Nothing in it
        // reaches the cell's text.
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return;
        }
        switch (element) {
            case Element::Row:
                rowTimes_ = Count(attributes, XmlNs::OdsTable, "number-rows-repeated");
                column_ = 0;
                break;
            case Element::Cell:
                cellTimes_ = Count(attributes, XmlNs::OdsTable, "number-columns-repeated");
                inCell_ = true;
                paragraphs_ = 0;
                text_.resize(0);
                break;
            case Element::Note:
            case Element::Drawing:
                // A note or drawing outside a cell is not skipped. Its paragraphs are still
                // ignored, because inCell_ is false.
                if (inCell_) skipDepth_ = 1;
                break;
            case Element::Paragraph:
                if (!inCell_) break;
                // The second and every later paragraph of a cell is preceded by a line feed, so
                // "p, p" reads as "first\nsecond".
                if (paragraphs_++ > 0) text_.append('\n');
                spaceBefore_ = true;  // a paragraph's leading spaces are dropped
                break;
            case Element::Space:
                if (!inCell_) break;
                // A space element gives c literal spaces, or one when c is absent, capped at
                // kMaxSpaces. These spaces are never folded away.
                text_.append(QByteArray(
                    int(std::min<qint64>(Count(attributes, XmlNs::OdsText, "c"), kMaxSpaces)),
                    ' '));
                spaceBefore_ = false;
                break;
            case Element::Tab:
            case Element::LineBreak:
                if (!inCell_) break;
                text_.append(element == Element::Tab ? '\t' : '\n');
                spaceBefore_ = false;
                break;
            default:
                break;
        }
    }

    // Mirrors Start. The end of the outermost table leaves the first sheet. The end of the note or
    // drawing that began a skip takes skipDepth_ from 1 back to 0.
    void End(XmlName name) override {
        const Element element = Classify(name);
        if (element == Element::Table) {
            if (--tableDepth_ == 0) inSheet_ = false;
            return;
        }
        if (!inSheet_ || tableDepth_ != 1) return;
        if (skipDepth_ > 0) {
            --skipDepth_;
            return;
        }
        // line_ is the sheet row the row started on and advances by the repeat count. A row
        // repeated 3 times starting on row 5 makes the next row row 8. When SheetRows declines the
        // row, the parse stops.
        if (element == Element::Row) {
            if (!rows_.EndRow(line_, rowTimes_)) stop = true;
            line_ += rowTimes_;
        } else if (element == Element::Cell && inCell_) {
            inCell_ = false;
            rows_.EscapedCell(column_, text_, cellTimes_);
            column_ += cellTimes_;
        }
    }

    // Text counts only inside a paragraph of a cell in the first sheet's top level, outside notes
    // and drawings. Text lying directly in a cell, before any paragraph, is dropped.
    void Text(const char* utf8, int size) override {
        if (!inCell_ || skipDepth_ > 0 || paragraphs_ == 0 || !inSheet_ || tableDepth_ != 1) return;
        // A cell over 16 MiB stops the whole parse. TooLong lets ImportOds tell this apart from a
        // malformed file.
        if (text_.size() + size > kMaxCellBytes) {
            stop = true;
            tooLong_ = true;
            return;
        }
        // Runs of other characters go in whole; a run of blanks folds into one space.
        const char* p = utf8;
        const char* const end = utf8 + size;
        while (p < end) {
            const char* run = p;
            while (p < end && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') ++p;
            if (p > run) {
                text_.append(run, p - run);
                spaceBefore_ = false;
            }
            if (p == end) break;
            while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
            if (!spaceBefore_) text_.append(' ');
            spaceBefore_ = true;
        }
    }

    bool TooLong() const { return tooLong_; }
    // Gives the sheet row of the row being read when the parse stopped, since line_ advances only
    // at a row's end.
    qint64 Line() const { return line_; }

  private:
    // No text of a bank comes near these; they keep one cell from taking all memory.
    static constexpr qint64 kMaxSpaces = 1 << 16;
    static constexpr qsizetype kMaxCellBytes = 1 << 24;

    SheetRows& rows_;
    // Counts every table started, at any depth; nonzero means the file had a sheet.
    int sheets_ = 0;
    // Counts table elements currently open. Cells and rows count only at depth 1.
    int tableDepth_ = 0;
    bool inSheet_ = false;
    // Counts the open elements of a skipped note or drawing; 0 when not skipping.
    int skipDepth_ = 0;
    qint64 line_ = 1;
    qint64 rowTimes_ = 1;
    // Holds the 0-based column of the next cell in the current row.
    qint64 column_ = 0;
    qint64 cellTimes_ = 1;
    bool inCell_ = false;
    int paragraphs_ = 0;
    // Is true at a paragraph's start and after an emitted space, so further blanks are dropped.
    bool spaceBefore_ = true;
    bool tooLong_ = false;
    QByteArray text_;  // the cell's text so far, UTF-8
};

}  // namespace

TableImport ImportOds(const QByteArray& bytes, bool skipBad, const SheetLimits& limits) {
    TableImport out;
    out.format = QStringLiteral("ODS");
    TableImporter importer(out, skipBad);
    SheetRows rows(importer);
    ZipReader zip;
    QString why;
    std::unique_ptr<ZipReader::Stream> content;
    if (!zip.Open(bytes, &why) ||
        !(content = zip.Open(QStringLiteral("content.xml"), limits.partBytes, &why))) {
        importer.Refuse(0, why);
        importer.Finish();
        return out;
    }
    ContentReader reader(rows);
    // Adapts the content.xml stream to the reader callback that ReadXml pulls from.
    const auto pull = [&content](char* into, qint64 room, QString* why) {
        return content->Read(into, room, why);
    };
    // After a failed read, an overlong cell replaces the reason with one naming its sheet row.
    // When `why` is empty, no refusal is added here.
    if (!ReadXml(pull, reader, QStringLiteral("content.xml"), &why)) {
        if (reader.TooLong())
            why = QStringLiteral(
                      "A munkalap %1. sorában egy cella szövege túl hosszú: nem "
                      "kérdésbank szövege.")
                      .arg(reader.Line());
        if (!why.isEmpty()) importer.Refuse(0, why);
    } else if (!reader.SheetFound()) {
        importer.Refuse(0, QStringLiteral("A fájlban nincs munkalap."));
    }
    // Runs after both a successful and a failed read, so the rows gathered so far are handed on.
    rows.Finish();
    return out;
}

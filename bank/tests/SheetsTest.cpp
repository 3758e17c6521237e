// The spreadsheets' own files (.ods, .xlsx): what the export promises about every cell,
// the readers on files Calc wrote and on files other writers may make, and the refusal
// of files that are broken or built to do harm.
#include <gtest/gtest.h>

#include <QFile>

#include "bank/table/BankCsv.h"
#include "bank/table/BankSheets.h"
#include "bank/table/ZipArchive.h"
#include "bank/tests/TestFiles.h"

namespace {

QByteArray Fixture(const QString& name) {
    QFile file(QStringLiteral(BANK_TEST_FIXTURES "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

QByteArray Zip(const std::vector<std::pair<QString, QByteArray>>& entries) {
    ZipWriter zip;
    for (const auto& [name, bytes] : entries) zip.Add(name, bytes, 6);
    QString why;
    const QByteArray bytes = zip.Finish(&why);
    EXPECT_FALSE(bytes.isEmpty()) << why.toStdString();
    return bytes;
}

QByteArray Part(const QByteArray& archive, const QString& name) {
    ZipReader zip;
    QString why;
    QByteArray bytes;
    EXPECT_TRUE(zip.Open(archive, &why) && zip.Read(name, 1 << 26, &bytes, &why))
        << why.toStdString();
    return bytes;
}

const QByteArray kOdsStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<o:document-content xmlns:o=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:x=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><o:body><o:spreadsheet>"
    "<t:table t:name=\"Lap\">";
const QByteArray kOdsEnd = "</t:table></o:spreadsheet></o:body></o:document-content>";

QByteArray OdsRow(const QStringList& cells) {
    QByteArray row = "<t:table-row>";
    for (const QString& cell : cells)
        row += cell.startsWith(u'<')
                   ? cell.toUtf8()
                   : "<t:table-cell><x:p>" + cell.toUtf8() + "</x:p></t:table-cell>";
    return row + "</t:table-row>";
}

const QStringList kHeaderCells = {"Típus",          "Szint",          "Kérdés 1. sora",
                                  "Kérdés 2. sora", "Helyes válasz",  "Rossz válasz 1",
                                  "Rossz válasz 2", "Rossz válasz 3", "Helyes válasz helye"};

// An ODS of the header and the given rows' XML, written with prefixes of its own.
QByteArray Ods(const QByteArray& rows, const QByteArray& before = {}) {
    return Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                {"content.xml", before + kOdsStart + OdsRow(kHeaderCells) + rows + kOdsEnd}});
}

const QByteArray kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// An XLSX with the sheet's rows and the shared strings given, its workbook in a folder
// of its own, as another writer may place it.
QByteArray Xlsx(const QByteArray& rows, const QByteArray& strings = {}) {
    QByteArray header = "<row r=\"1\">";
    for (int c = 0; c < kHeaderCells.size(); ++c)
        header += "<c r=\"" + QByteArray(1, char('A' + c)) + "1\" t=\"inlineStr\"><is><t>" +
                  kHeaderCells[c].toUtf8() + "</t></is></c>";
    header += "</row>";
    std::vector<std::pair<QString, QByteArray>> entries = {
        {"[Content_Types].xml", "<Types/>"},
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"r\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/officeDocument\" Target=\"/book/wb.xml\"/></Relationships>"},
        {"book/wb.xml",
         "<workbook xmlns=\"" + kMain +
             "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"s1\"/></sheets></workbook>"},
        {"book/_rels/wb.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"s1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/worksheet\" Target=\"lapok/lap.xml\"/>"
         "<Relationship Id=\"s2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships/sharedStrings\" Target=\"../book/sst.xml\"/></Relationships>"},
        {"book/lapok/lap.xml", "<worksheet xmlns=\"" + kMain + "\"><sheetData>" + header + rows +
                                   "</sheetData></worksheet>"}};
    entries.push_back({"book/sst.xml", "<sst xmlns=\"" + kMain + "\">" + strings + "</sst>"});
    return Zip(entries);
}

struct ReadCase {
    const char* name;
    QByteArray file;
    // The question read, as the shared record holds it, or the refusal's words.
    QString question;
    std::array<QString, 5> answers;
    QString refusal;
    int refusalLine = 0;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

ReadCase Reads(const char* name, const QByteArray& file, const QString& question,
               const std::array<QString, 5>& answers) {
    return {name, file, question, answers, {}, 0};
}

ReadCase Refuses(const char* name, const QByteArray& file, const QString& refusal, int line = 0) {
    return {name, file, {}, {}, refusal, line};
}

class SheetReads : public ::testing::TestWithParam<ReadCase> {};

// A huge part of little bytes: a ZIP bomb on a small scale, against a small limit.
QByteArray Bomb() {
    return Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                {"content.xml", kOdsStart + QByteArray(3 << 20, ' ') + kOdsEnd}});
}

// The same bomb claiming to be small: its sizes in the local header and in the central
// directory say 100 bytes.
QByteArray LyingBomb() {
    QByteArray zip = Bomb();
    const auto patch = [&zip](qsizetype at) {
        const char small[4] = {100, 0, 0, 0};
        zip.replace(at, 4, small, 4);
    };
    const qsizetype local = zip.indexOf("PK\x03\x04\x14");
    const qsizetype second = zip.indexOf("PK\x03\x04", local + 4);
    patch(second + 22);
    const qsizetype central = zip.indexOf("PK\x01\x02");
    patch(zip.indexOf("PK\x01\x02", central + 4) + 24);
    return zip;
}

const SheetLimits kSmallLimits{1 << 20};

}  // namespace

// Catches a cell's text read other than a spreadsheet shows it (spaces, runs, notes,
// paragraphs, escapes), a row given the wrong line, and a broken or hostile file read
// at all, or refused without a clear word.
TEST_P(SheetReads, AsExpected) {
    const ReadCase& c = GetParam();
    const TableImport got = ImportTable(c.file, false, kSmallLimits);
    if (!c.refusal.isEmpty()) {
        const std::vector<TableRowError> refusals = got.Refusals();
        ASSERT_FALSE(refusals.empty());
        EXPECT_TRUE(refusals[0].reason.contains(c.refusal)) << refusals[0].reason.toStdString();
        EXPECT_EQ(refusals[0].line, c.refusalLine);
        EXPECT_TRUE(got.questions.empty());
        EXPECT_TRUE(QuestionFileOf(got).Refused());
        return;
    }
    ASSERT_TRUE(got.Ok()) << got.Refusals()[0].line << " "
                          << got.Refusals()[0].reason.toStdString();
    ASSERT_EQ(got.questions.size(), 1u);
    const QuestionFields q = got.questions[0].Fields();
    EXPECT_EQ(q.question, c.question);
    EXPECT_EQ(q.answers, c.answers);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SheetReads,
    ::testing::Values(
        Reads("OdsPlainCells",
              Ods(OdsRow({"kérdés", "1", "Első?", "", "jó", "r1", "r2", "r3", "2"})), "Első?;;",
              {"2", "r1", "jó", "r2", "r3"}),
        // Spaces folded as the format folds them, kept where <text:s> keeps them; spans,
        // links and a line break are text, a note is not; two paragraphs make two lines.
        Reads("OdsMarkupInACell",
              Ods(OdsRow({"kérdés (nyers)", "2",
                          "<t:table-cell><x:p>  a  <x:s x:c=\"2\"/>b<x:span>c</x:span>"
                          "<x:a>d</x:a><o:annotation><x:p>megjegyzés</x:p></o:annotation>"
                          "</x:p></t:table-cell>",
                          "<t:table-cell/>",
                          "<t:table-cell><x:p>x</x:p><x:p>y</x:p></t:table-cell>",
                          "<t:table-cell><x:p>&lt;b&gt;_x0041_</x:p></t:table-cell>",
                          "<t:table-cell><x:p>e<x:line-break/>f<x:tab/>g</x:p></t:table-cell>",
                          "r3", "1"})),
              "a   bcd", {"1", "x\ny", "<b>A", "e\nf\tg", "r3"}),
        // Repeated cells and rows are there as many times; an empty row says nothing;
        // the question's line is its row in the sheet.
        Refuses("OdsRepeatedRows",
                Ods("<t:table-row t:number-rows-repeated=\"3\"/>" +
                    OdsRow({"<t:table-cell t:number-columns-repeated=\"2\"><x:p>7</x:p>"
                            "</t:table-cell>"}) +
                    "<t:table-row t:number-rows-repeated=\"2\"><t:table-cell><x:p>kérdés</x:p>"
                    "</t:table-cell><t:table-cell><x:p>1</x:p></t:table-cell>"
                    "<t:table-cell t:number-columns-repeated=\"6\"><x:p>a</x:p></t:table-cell>"
                    "<t:table-cell><x:p>9</x:p></t:table-cell></t:table-row>"),
                "ismeretlen sortípus: „7”", 5),
        Refuses("OdsRowsBeyondTheSheet",
                Ods("<t:table-row t:number-rows-repeated=\"2000000\"><t:table-cell><x:p>x</x:p>"
                    "</t:table-cell></t:table-row>"),
                "túlnyúlnak", 2),
        Refuses("OdsWithoutASheet",
                Zip({{"content.xml",
                      "<o:document-content xmlns:o=\"urn:oasis:names:tc:opendocument:xmlns:"
                      "office:1.0\"/>"}}),
                "nincs munkalap"),
        Refuses("OdsEmptySheet", Zip({{"content.xml", kOdsStart + kOdsEnd}}), "nincs benne fejléc",
                1),
        Refuses("OdsNotWellFormed", Zip({{"content.xml", kOdsStart + "<t:table-row>"}}),
                "nem jól formált XML"),
        // Entities that would grow into gigabytes are never read: no DTD at all.
        Refuses("OdsWithADtd",
                Zip({{"content.xml",
                      "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\">"
                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><d>&b;</d>"}}),
                "DTD"),
        Refuses("ZipBomb", Bomb(), "nagyobb volna 1 MiB"),
        Refuses("ZipBombWithALyingHeader", LyingBomb(), "A fájl „content.xml” része"),
        Refuses("NotAZip", QByteArray("PK\x03\x04 ez nem ZIP, csak annak indul"), "nem ZIP"),
        Refuses("ATextDocument",
                Zip({{"mimetype", "application/vnd.oasis.opendocument.text"},
                     {"content.xml", "<x/>"}}),
                "opendocument.text"),
        Refuses("AnotherZip", Zip({{"kep.png", "x"}}), "sem OpenDocument-, sem Excel"),
        Reads("XlsxSharedInlineAndRichText",
              Xlsx("<row r=\"4\"><c r=\"A4\" t=\"s\"><v>0</v></c><c r=\"B4\"><v>3</v></c>"
                   "<c r=\"C4\" t=\"inlineStr\"><is><r><t>Mi </t></r><r><rPr><b/></rPr>"
                   "<t>ez?</t></r></is></c><c r=\"E4\" t=\"s\"><v>1</v></c>"
                   "<c r=\"F4\" t=\"str\"><f>A1</f><v>képlet_x0009_értéke</v></c>"
                   "<c r=\"G4\" t=\"s\"><v>2</v></c><c t=\"s\"><v>2</v></c>"
                   "<c r=\"I4\" t=\"inlineStr\"><is><t> 4 </t></is></c></row>",
                   "<si><t>kérdés</t></si><si><r><t>jó</t></r><r><t>_x005F_x0041_</t></r>"
                   "<rPh><t>fonetikus</t></rPh></si><si><t xml:space=\"preserve\"> r </t></si>"),
              "Mi ez?;;", {"4", "képlet\tértéke", " r ", " r ", "jó_x0041_"}),
        Refuses("XlsxRowLineIsItsNumber",
                Xlsx("<row r=\"9\"><c r=\"A9\" t=\"inlineStr\"><is><t>kérdés</t></is></c>"
                     "<c r=\"B9\"><v>99</v></c></row>"),
                "szintje („99”)", 9),
        Refuses("XlsxSharedStringMissing", Xlsx("<row r=\"2\"><c t=\"s\"><v>5</v></c></row>"),
                "nem létező szövegre"),
        Refuses("XlsxBadCellReference", Xlsx("<row r=\"2\"><c r=\"AAAAAAAA2\"><v>1</v></c></row>"),
                "hibás a cella"),
        Refuses("XlsxWithoutItsSheet",
                Zip({{"[Content_Types].xml", "<Types/>"},
                     {"xl/workbook.xml", "<workbook xmlns=\"" + kMain + "\"><sheets/></workbook>"},
                     {"xl/_rels/workbook.xml.rels", "<Relationships/>"}}),
                "hiányzik a munkalap")),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a cell a spreadsheet could take for a number, a date or a formula: every cell
// the export writes is a text cell, its columns are formatted as text, the header is
// bold and frozen, and the columns are as wide as their texts.
TEST(SheetExport, EveryCellIsText) {
    const QuestionFileContents contents = ReadQuestionFile(
        Win(PrizePart(1) + kOrderingSection +
            "[1]\r\n1\r\n1;=A1;93 000;\r\n0012;3.14;7:1;Egy nagyon hosszú válasz, amely széles "
            "oszlopot kér;\r\n"));
    QString why;
    const QByteArray content = Part(ExportOds(contents, &why), "content.xml");
    EXPECT_EQ(content.count("office:value-type=\""), content.count("office:value-type=\"string\""));
    EXPECT_EQ(content.count("office:value-type=\"string\""), 9 + 6 + 6 + 9);
    EXPECT_TRUE(content.contains("<text:p>=A1</text:p>"));
    EXPECT_TRUE(content.contains("style:data-style-name=\"NText\""));
    EXPECT_TRUE(content.contains("fo:font-weight=\"bold\""));
    EXPECT_GT(content.count("style:column-width="), 8);
    const QByteArray odsSettings = Part(ExportOds(contents, &why), "settings.xml");
    EXPECT_TRUE(odsSettings.contains("\"VerticalSplitMode\" config:type=\"short\">2"));

    const QByteArray xlsx = ExportXlsx(contents, &why);
    const QByteArray sheet = Part(xlsx, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(sheet.count("<c "), sheet.count("<c s=\""));
    EXPECT_EQ(sheet.count("t=\"inlineStr\""), 9 + 6 + 6 + 9);
    EXPECT_FALSE(sheet.contains("<v>"));
    EXPECT_FALSE(sheet.contains("<f>"));
    EXPECT_TRUE(sheet.contains("state=\"frozen\""));
    EXPECT_TRUE(sheet.contains("width=\"53\""));
    EXPECT_TRUE(Part(xlsx, "xl/styles.xml").contains("numFmtId=\"49\" fontId=\"1\""));
}

// Catches a file Calc wrote, opened with its defaults in Hungarian and saved, read
// other than the bank it came from (scripts/calc_roundtrip.py makes these files).
TEST(SheetImport, FilesCalcSaved) {
    const QByteArray bank = Fixture("calc-bank.qst");
    ASSERT_FALSE(bank.isEmpty());
    for (const char* name : {"calc-saved.ods", "calc-saved.xlsx", "calc-saved.csv"}) {
        const TableImport got = ImportTable(Fixture(name));
        ASSERT_TRUE(got.Ok()) << name << ": " << got.Refusals()[0].reason.toStdString();
        EXPECT_TRUE(QuestionFileOf(got).bytes == bank) << name;
    }
}

// Catches a text a spreadsheet would turn into a formula or a value written bare into
// a CSV, or a plain text given an apostrophe it does not need.
TEST(CsvExport, GuardsWhatASpreadsheetWouldReinterpret) {
    for (const char* text :
         {"=A1",   "+36",  "-",           "@x",  "\tx", "93 000", " 12",      "0012",
          "1e5",   "7:1",  "3.14",        "1-2", "(5)", "50%",    "5 000 Ft", "igaz",
          "HAMIS", "true", "március 15.", ".5",  ",5",  "Ft 5"})
        EXPECT_TRUE(CsvNeedsGuard(QString::fromUtf8(text))) << text;
    for (const char* text : {"", "alma", "Mi a fővárosa?", "Jan 5", "€5", "#N/A", "márc. 15", "Ft",
                             "március", "x  y", "  elöl", "'idézet"})
        EXPECT_FALSE(CsvNeedsGuard(QString::fromUtf8(text))) << text;
    const QByteArray csv = ExportCsv(ReadQuestionFile(
        Win(PrizePart(1) + kOrderingSection + "[1]\r\n1\r\n1;=A1;'x;\r\n93 000;b;c;d;\r\n")));
    EXPECT_TRUE(
        csv.contains("\"kérdés\",\"1\",\"'=A1\",\"''x\",\"'93 000\",\"b\",\"c\",\"d\",\"1\""))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains("\"nyeremény\",\"1\",\"'1 000 Ft\"")) << csv.toStdString();
}

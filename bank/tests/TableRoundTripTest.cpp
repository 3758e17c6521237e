// A bank moved to a spreadsheet and back is the same file, byte for byte, for every
// file the editor writes and in every format: the bundled bank, generated banks of
// every size the list takes, and files with texts that do not split into fields or
// that XML and spreadsheets treat their own way.
#include <gtest/gtest.h>

#include <functional>

#include "bank/EditorWriter.h"
#include "bank/check/ReadBack.h"
#include "bank/table/BankCsv.h"
#include "bank/table/BankSheets.h"
#include "bank/tests/QuestionGen.h"
#include "bank/tests/TestFiles.h"

namespace {

// What the editor writes for a file it opened: the file as the editor itself
// would save it.
QByteArray AsTheEditorSavesIt(const QByteArray& file) {
    const QuestionFileContents read = ReadQuestionFile(file);
    std::array<QString, 16> levels;
    levels.fill(QString());
    ApplyLadder(read, levels);
    const QuestionFileBytes saved = WriteQuestionFile(levels, read.questions, read.ordering);
    EXPECT_FALSE(saved.Refused()) << saved.error.toStdString();
    return saved.bytes;
}

struct RoundTripCase {
    const char* name;
    // Made when the test runs, not when the tests are listed: a full bank takes a while.
    std::function<QByteArray()> file;
    int questions;  // as the editor reads them
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class TableRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

}  // namespace

void ExpectSameFile(const TableImport& back, const QByteArray& file) {
    ASSERT_TRUE(back.Ok())
        << (back.errors.empty() ? back.fatal : back.errors[0].reason).toStdString();
    const QuestionFileBytes again = QuestionFileOf(back);
    ASSERT_FALSE(again.Refused()) << again.error.toStdString();
    ASSERT_EQ(again.bytes.size(), file.size());
    EXPECT_TRUE(again.bytes == file);
    const ReadBackResult read = ReadBack(back, again.bytes);
    EXPECT_TRUE(read.difference.isEmpty()) << read.difference.toStdString();
}

// Catches any byte lost or changed between export and import, with either delimiter
// and with or without the byte-order mark, and through the spreadsheets' own files.
TEST_P(TableRoundTrip, ExportThenImportGivesTheSameFile) {
    const RoundTripCase& c = GetParam();
    const QByteArray file = AsTheEditorSavesIt(c.file());
    const QuestionFileContents contents = ReadQuestionFile(file);
    ASSERT_EQ(int(contents.questions.size()), c.questions);
    for (const char delimiter : {',', ';', '\t'}) {
        CsvExportOptions options;
        options.delimiter = delimiter;
        options.byteOrderMark = delimiter != '\t';
        const TableImport back = ImportTable(ExportCsv(contents, options));
        EXPECT_EQ(back.delimiter, delimiter);
        ExpectSameFile(back, file);
    }
    QString why;
    const QByteArray ods = ExportOds(contents, &why);
    ASSERT_FALSE(ods.isEmpty()) << why.toStdString();
    const TableImport fromOds = ImportTable(ods);
    EXPECT_EQ(fromOds.format, QStringLiteral("ODS"));
    ExpectSameFile(fromOds, file);
    const QByteArray xlsx = ExportXlsx(contents, &why);
    ASSERT_FALSE(xlsx.isEmpty()) << why.toStdString();
    const TableImport fromXlsx = ImportTable(xlsx);
    EXPECT_EQ(fromXlsx.format, QStringLiteral("XLSX"));
    ExpectSameFile(fromXlsx, file);
}

INSTANTIATE_TEST_SUITE_P(
    Banks, TableRoundTrip,
    ::testing::Values(
        RoundTripCase{"BundledBank", BundledQuestionFile, 455},
        RoundTripCase{"Generated1", [] { return GenerateQuestionFile(1); }, 0},
        RoundTripCase{"Generated2", [] { return GenerateQuestionFile(2); }, 1},
        RoundTripCase{"Generated100", [] { return GenerateQuestionFile(100); }, 99},
        RoundTripCase{"Generated32767", [] { return GenerateQuestionFile(32767); }, 32440},
        // Texts that are not two or four fields, a lone LF, bytes the code page
        // leaves undefined, a gap between levels, a short ladder.
        RoundTripCase{
            "OddTexts",
            [] {
                return Win(PrizePart(3)) +
                       "[0]\r\n2\r\nnincs mez\xF5;\r\na;b;c;\r\nk\xE9t;sor;\xFF;\r\n"
                       "\x81\x83;\x88;\x90;\x98;\r\n[1]\r\n2\r\n3;csak egy\r\na;b;c;d;\r\n"
                       "1;h\xE1rom;sor;van;\r\n;;\"id\xE9z\";x y ;\r\n[2]\r\n0\r\n"
                       "[3]\r\n1\r\n2;sor\nt\xF6r\xE9s;;\r\nA\nB;C;D;E;\r\n";
            },
            3},
        // What XML cannot hold, what it or a spreadsheet folds, what looks like markup, an
        // escape, a formula or a number.
        RoundTripCase{
            "TextsOfTheirOwn",
            [] {
                return Win(
                    PrizePart(2) +
                    "[0]\r\n1\r\n  k\x01"
                    "et;sz\x1F\x7F;\r\n=A1;+36;-;@x;\r\n[1]\r\n2\r\n"
                    "2;  két  szóköz  ;\t\ttab\t;\r\n"
                    "<b>&amp;</b>;_x0041_;_x005F_x0041_;_X00e9_ _x12;\r\n"
                    "4;\n;sor\n\n;\r\n 93 000 ;0012;'idézet;''x;\r\n[2]\r\n1\r\n"
                    "1;\x02\x03\x04;\x05\x06\x07\x08;\r\n\x0B\x0C;\x0E;\x1B;\x1C\x1D\x1E;\r\n");
            },
            3}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches an imported file that the game reads differently from the editor: both
// readers take the same questions from what the import wrote.
TEST(TableRoundTrip, GameAndEditorReadTheImportAlike) {
    const QByteArray file = AsTheEditorSavesIt(BundledQuestionFile());
    const TableImport back = ImportCsv(ExportCsv(ReadQuestionFile(file)));
    const QByteArray imported = QuestionFileOf(back).bytes;
    const ReadBackResult read = ReadBack(back, imported);
    EXPECT_TRUE(read.difference.isEmpty()) << read.difference.toStdString();
    EXPECT_EQ(read.editorQuestions, 455);
    EXPECT_EQ(read.gameQuestions, 455);
}

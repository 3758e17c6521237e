// CSV import and export: the edge cases of spreadsheets' files, and the refusals.
#include <gtest/gtest.h>

#include "bank/table/BankCsv.h"
#include "bank/tests/TestFiles.h"
#include "platform/Cp1250.h"

namespace {

const QString kHeader = QStringLiteral(
    "Típus,Szint,Kérdés 1. sora,Kérdés 2. sora,Helyes válasz,Rossz válasz 1,"
    "Rossz válasz 2,Rossz válasz 3,Helyes válasz helye\r\n");
const QString kRow = QStringLiteral("kérdés,1,Első?,,jó,rossz1,rossz2,rossz3,2\r\n");

struct CsvCase {
    const char* name;
    QByteArray csv;
    bool skipBad;
    // Expected: the refusal of the whole file (empty when none) and its line ...
    QString fatal;
    int fatalLine;
    // ... or the rows refused, by line, with a word of the reason ...
    std::vector<int> errorLines;
    QString reason;
    // ... and the questions taken, with the first one's question text and answers.
    int questions;
    QString question;
    std::array<QString, 5> answers;
};

void PrintTo(const CsvCase& c, std::ostream* os) {
    *os << c.name;
}

QByteArray Utf8(const QString& text) {
    return text.toUtf8();
}

const std::array<QString, 5> kFirstAnswers = {"2", "rossz1", "jó", "rossz2", "rossz3"};

CsvCase Good(const char* name, const QByteArray& csv, const QString& question = "Első?;;",
             const std::array<QString, 5>& answers = kFirstAnswers) {
    return {name, csv, false, {}, 0, {}, {}, 1, question, answers};
}

CsvCase Bad(const char* name, const QByteArray& csv, int line, const QString& reason) {
    return {name, csv, false, {}, 0, {line}, reason, 0, {}, {}};
}

CsvCase Fatal(const char* name, const QByteArray& csv, int line, const QString& reason) {
    return {name, csv, false, reason, line, {}, {}, 0, {}, {}};
}

class CsvImports : public ::testing::TestWithParam<CsvCase> {};

}  // namespace

// Catches a spreadsheet's file read wrongly, a bad row let through, a refusal at the
// wrong line, or good rows kept when a bad one should stop the import.
TEST_P(CsvImports, AsExpected) {
    const CsvCase& c = GetParam();
    const TableImport got = ImportCsv(c.csv, c.skipBad);
    EXPECT_TRUE(got.fatal.contains(c.fatal)) << got.fatal.toStdString();
    EXPECT_EQ(got.Refused(), !c.fatal.isEmpty()) << got.fatal.toStdString();
    if (got.Refused()) {
        EXPECT_EQ(got.fatalLine, c.fatalLine);
    }
    std::vector<int> lines;
    for (const TableRowError& e : got.errors) {
        lines.push_back(e.line);
        EXPECT_TRUE(e.reason.contains(c.reason)) << e.reason.toStdString();
    }
    EXPECT_EQ(lines, c.errorLines);
    ASSERT_EQ(int(got.questions.size()), c.questions);
    if (c.questions > 0) {
        const QuestionFields first = got.questions[0].Fields();
        EXPECT_EQ(first.question, c.question);
        EXPECT_EQ(first.answers, c.answers);
        EXPECT_EQ(first.level, 1);
    }
    // Nothing is written for a refused import unless bad rows may be skipped.
    EXPECT_EQ(QuestionFileOf(got).Refused(), got.Refused() || (!got.Ok() && !c.skipBad));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CsvImports,
    ::testing::Values(
        Good("Plain", Utf8(kHeader + kRow)),
        Good("ByteOrderMark", "\xEF\xBB\xBF" + Utf8(kHeader + kRow)),
        Good("Windows1250", cp1250::Encode(kHeader + kRow)),
        // A file marked UTF-8 that is not: a broken byte reads as Qt reads it.
        Bad("ByteOrderMarkBrokenByte",
            "\xEF\xBB\xBF" + Utf8(kHeader) + "kérdés,1,El\xFFső?,,jó,rossz1,rossz2,rossz3,2\r\n", 2,
            QString::fromUtf16(u"„\uFFFD” karakter")),
        Good("LineFeedsOnly", Utf8(QString(kHeader + kRow).replace("\r\n", "\n"))),
        Good("TrailingEmptyLines", Utf8(kHeader + kRow + "\r\n\r\n,,,,,,,,\r\n\n")),
        Good("NoLineEndAtTheEnd", Utf8(kHeader + kRow.chopped(2))),
        Good("QuotesInsideAText",
             Utf8(kHeader + "kérdés,1,\"Mi az \"\"alma\"\"?\",,jó,rossz1,rossz2,rossz3,2\r\n"),
             "Mi az \"alma\"?;;"),
        Good("DelimiterInsideQuotes",
             Utf8(kHeader + "kérdés,1,\"Egy, kettő\",\"három\",\"jó, rossz\",rossz1,rossz2,"
                            "rossz3,2\r\n"),
             "Egy, kettő;három;", {"2", "rossz1", "jó, rossz", "rossz2", "rossz3"}),
        Good("SemicolonDelimiter", Utf8(QString(kHeader + kRow).replace(',', ';'))),
        Good("TabDelimiter", Utf8(QString(kHeader + kRow).replace(',', '\t'))),
        Good("SpacesKept", Utf8(kHeader + "kérdés,1, Első? ,,jó ,rossz1,rossz2,rossz3, 2 \r\n"),
             " Első? ;;", {"2", "rossz1", "jó ", "rossz2", "rossz3"}),
        Good("ColumnsInAnotherOrder",
             Utf8("Helyes válasz helye,Szint,Típus,Helyes válasz,Rossz válasz 1,Rossz válasz 2,"
                  "Rossz válasz 3,Kérdés 1. sora,Kérdés 2. sora,Megjegyzés\r\n"
                  "2,1,kérdés,jó,rossz1,rossz2,rossz3,Első?,,bármi\r\n")),
        Bad("LineBreakInsideAText", Utf8(kHeader + kRow + "kérdés,1,\"két\nsor\",,a,b,c,d,1\r\n"),
            3, "sortörés"),
        Bad("SemicolonInsideAnAnswer", Utf8(kHeader + kRow + "kérdés,1,K,,a;b,c,d,e,1\r\n"), 3,
            "pontosvessző"),
        Bad("CharacterOutsideTheCodePage", Utf8(kHeader + "kérdés,1,Mi ez: 漢?,,a,b,c,d,1\r\n"), 2,
            "Windows-1250"),
        Bad("MissingField", Utf8(kHeader + "kérdés,1,Első?,,jó\r\n"), 2, "hiányzik"),
        Bad("LevelOutsideTheLadder", Utf8(kHeader + "kérdés,16,K,,a,b,c,d,1\r\n"), 2, "1 és 15"),
        Bad("PositionOutsideOneToFour", Utf8(kHeader + "kérdés,3,K,,a,b,c,d,5\r\n"), 2, "1 és 4"),
        Bad("UnknownRowType", Utf8(kHeader + "kérdések,3,K,,a,b,c,d,1\r\n"), 2, "sortípus"),
        // A record over two lines: the next row's line is counted right.
        Bad("LineOfARowAfterAMultiLineOne",
            Utf8(kHeader + "sorkérdés (nyers),,\"két\nsoros\",\"a;b;c;d;\",,,,,\r\n"
                           "kérdés,0,K,,a,b,c,d,1\r\n"),
            4, "1 és 15"),
        CsvCase{"SkipBadKeepsTheGoodRows",
                Utf8(kHeader + "kérdés,1,K,,a,b,c,d,9\r\n" + kRow),
                true,
                {},
                0,
                {2},
                "1 és 4",
                1,
                "Első?;;",
                kFirstAnswers},
        Fatal("MissingColumn",
              Utf8("Típus,Szint,Kérdés 1. sora,Kérdés 2. sora,Helyes válasz,Rossz válasz 1,"
                   "Rossz válasz 2,Rossz válasz 3\r\n" +
                   kRow),
              1, "Helyes válasz helye"),
        Fatal("UnclosedQuote", Utf8(kHeader + kRow + "kérdés,1,\"nincs vége,,a,b,c,d,1\r\n"), 3,
              "idézőjel"),
        Fatal("Empty", QByteArray(), 1, "üres"),
        // Bytes Windows-1250 leaves undefined, and a NUL, are no text of the bank.
        Bad("UndefinedWindows1250Byte",
            cp1250::Encode(kHeader) + "k\xE9rd\xE9s,1,Mi ez\x81?,,a,b,c,d,1\r\n", 2, "0x81 bájt"),
        Bad("NulByte", Utf8(kHeader) + QByteArray("k\xC3\xA9rd\xC3\xA9s,1,K,,a\0b,c,d,e,1\r\n", 27),
            2, "vezérlőkarakter"),
        // A character beyond the 16-bit range is named whole, not half of it.
        Bad("EmojiNamedWhole", Utf8(kHeader + "kérdés,1,Mi ez: 😀?,,a,b,c,d,1\r\n"), 2, "„😀”"),
        Fatal("DuplicatedColumn",
              Utf8("Típus,Szint,Kérdés 1. sora,Kérdés 2. sora,Helyes válasz,Rossz válasz 1,"
                   "Rossz válasz 2,Rossz válasz 3,Helyes válasz helye,szint\r\n" +
                   kRow),
              1, "a 2. és a 10. oszlop"),
        Fatal("LadderWithAGap",
              Utf8(kHeader + "nyeremény,0,0 Ft,,,,,,\r\nnyeremény,2,2 Ft,,,,,,\r\n" + kRow), 3,
              "folytonosak")),
    [](const auto& info) { return std::string(info.param.name); });

// Catches the ladder and the ordering questions lost between the rows and the
// writer: prize rows make the ladder, ordering rows keep their lines.
TEST(CsvImport, LadderAndOrderingQuestionsReachTheFile) {
    const TableImport got = ImportCsv(Utf8(kHeader +
                                           "nyeremény,1,Egy,,,,,,\r\nnyeremény,0,Semmi,,,,,,\r\n"
                                           "sorkérdés,,Rendezd!,,a,b,c,d,\r\nsorkérdés "
                                           "(nyers),,\"x;y\",\"nincs pontosvessző\",,,,,\r\n" +
                                           kRow));
    ASSERT_TRUE(got.Ok()) << (got.errors.empty() ? got.fatal : got.errors[0].reason).toStdString();
    EXPECT_EQ(got.levels[0], QStringLiteral("1|Semmi"));
    EXPECT_EQ(got.levels[1], QStringLiteral("Egy"));
    const QuestionFileBytes file = QuestionFileOf(got);
    ASSERT_FALSE(file.Refused());
    EXPECT_EQ(file.bytes, Win(QStringLiteral("1\r\n[Nyeremenyek]\r\nSemmi\r\nEgy\r\n[0]\r\n2\r\n"
                                             "Rendezd!;;\r\na;b;c;d;\r\nx;y\r\n"
                                             "nincs pontosvessző\r\n[1]\r\n1\r\n2;Első?;;\r\n"
                                             "rossz1;jó;rossz2;rossz3;\r\n")));
}

// Catches an export that a spreadsheet misreads: the mark, the header, the delimiter,
// quotes doubled inside quoted fields.
TEST(CsvExport, MarkHeaderDelimiterAndQuoting) {
    const QuestionFileContents contents =
        ReadQuestionFile(Win(PrizePart(1) + kOrderingSection +
                             "[1]\r\n1\r\n3;Mi az \"X\";második, sor;\r\n"
                             "a;b;c;d;\r\n"));
    CsvExportOptions options;
    options.delimiter = ';';
    const QByteArray csv = ExportCsv(contents, options);
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF\"Típus\";\"Szint\";"));
    EXPECT_TRUE(
        csv.contains(Utf8("\"kérdés\";\"1\";\"Mi az \"\"X\"\"\";\"második, sor\";\"c\";"
                          "\"a\";\"b\";\"d\";\"3\"\r\n")))
        << csv.toStdString();
    options.byteOrderMark = false;
    EXPECT_TRUE(ExportCsv(contents, options).startsWith("\"Típus\""));
}

// The imported texts share larger buffers: catches a text that dies with the import,
// one that a later row (kept or refused) writes over, and a change to one text that
// shows in another. Enough rows to fill several buffers.
TEST(CsvImport, ImportedTextsStandOnTheirOwn) {
    const auto line1 = [](int i) {
        return QStringLiteral("Kérdés %1 – %2?").arg(i).arg(QString(i % 97, u'é'));
    };
    QString csv = kHeader;
    for (int i = 0; i < 3000; ++i) {
        csv += QStringLiteral("kérdés,%1,%2,sor %3,jó %3,rossz %3,,r3 %3,1\r\n")
                   .arg(1 + i % 15)
                   .arg(line1(i))
                   .arg(i);
        if (i % 500 == 7) csv += QStringLiteral("kérdés,99,Rossz szint,,a,b,c,d,1\r\n");
    }
    std::vector<QuestionRow> rows;
    {
        TableImport got = ImportCsv(Utf8(csv), true);
        ASSERT_EQ(got.errors.size(), 6u);
        rows = got.questions;
    }
    ASSERT_EQ(rows.size(), 3000u);
    QuestionFields edited = rows[10].Fields();
    edited.question.append(QStringLiteral("toldás"));
    rows[10] = QuestionRow::FromFields(edited);
    edited = rows[11].Fields();
    edited.answers[1].replace(0, 2, QStringLiteral("JÓ"));
    rows[11] = QuestionRow::FromFields(edited);
    for (int i = 0; i < 3000; ++i) {
        const QuestionFields q = rows[size_t(i)].Fields();
        const QString number = QString::number(i);
        EXPECT_EQ(q.level, 1 + i % 15);
        EXPECT_EQ(q.question, line1(i) + ";sor " + number + ";" + (i == 10 ? "toldás" : ""));
        EXPECT_EQ(q.answers[0], "1");
        EXPECT_EQ(q.answers[1], (i == 11 ? "JÓ " : "jó ") + number);
        EXPECT_EQ(q.answers[2], "rossz " + number);
        EXPECT_EQ(q.answers[3], "");
        EXPECT_EQ(q.answers[4], "r3 " + number);
        if (HasFailure()) return;
    }
}

// Catches a record started in the same chunk as the one before it (a row ended by a
// lone CR) read from the wrong line on: the row after it, with a cell over two lines,
// refused as short of a field, or with --skip-bad a line inside the cell taken for a
// question of its own.
TEST(CsvImport, ARowEndedByALoneCarriageReturn) {
    const QByteArray csv = Utf8(kHeader) + Utf8("kérdés,1,Egy,Kettő,A,B,C,D,1\r") +
                           Utf8("kérdés (nyers),2,\"Első;\nMásodik;\",,A,B,C,D,1\r\n");
    for (const bool skipBad : {false, true}) {
        const TableImport got = ImportCsv(csv, skipBad);
        ASSERT_TRUE(got.Ok())
            << (got.errors.empty() ? got.fatal : got.errors[0].reason).toStdString();
        ASSERT_EQ(got.questions.size(), 2u);
        EXPECT_EQ(got.questions[0].Fields().question, "Egy;Kettő;");
        EXPECT_EQ(got.questions[1].Fields().question, "Első;\nMásodik;");
        EXPECT_EQ(got.questions[1].level, 2);
    }
    // A refused row after such a line is named by its own line.
    const TableImport bad =
        ImportCsv(Utf8(kHeader) + Utf8("kérdés,1,Egy,,A,B,C,D,1\r\n\"két\nsor\",1,,,,,,,\r"
                                       "kérdés,0,K,,a,b,c,d,1\r\n"));
    std::vector<int> lines;
    for (const TableRowError& e : bad.errors) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{3, 5}));
}

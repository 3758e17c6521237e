// Files going between the editor and the game: what one writes, the other reads.
#include <gtest/gtest.h>

#include "bank/EditorWriter.h"
#include "bank/GameReader.h"
#include "bank/tests/TestFiles.h"

namespace {

struct Bank {
    std::array<QString, 16> levels;
    std::vector<Q> rows;  // in level order
};

void PrintTo(const Bank& b, std::ostream* os) {
    *os << b.rows.size() << " rows, ladder " << b.levels[0].toStdString();
}

Bank FullBank() {
    Bank b{DefaultLadder(), {}};
    for (int level = 1; level <= 15; ++level)
        for (int i = 0; i < 3; ++i)
            b.rows.push_back(
                {level,
                 1 + (level + i) % 4,
                 QStringLiteral("Szint %1, kérdés %2;második sor;").arg(level).arg(i),
                 {QStringLiteral("Ő%1").arg(i), "Ű", "é", QStringLiteral("ÁÉ %1").arg(level)}});
    return b;
}

Bank GapBank() {
    Bank b{DefaultLadder(), {}};
    b.rows = {{1, 4, "Egyes;;", {"a", "b", "c", "d"}},
              {3, 2, "Hármas;alsó sor;", {"e", "f", "g", "h"}},
              {3, 1, "Még egy hármas;;", {"", "", "", ""}},
              {3, 4, "Egy sor\nLF-fel;;", {"a\nb", "", "", ""}},
              {9, 3, "Kilences;;", {"i", "j", "k", "l"}}};
    return b;
}

Bank ShortLadderBank() {
    Bank b{DefaultLadder(), {}};
    b.levels[0] = QStringLiteral("4|Semmi");
    b.levels[4] = QStringLiteral("Fődíj");
    b.rows = {{2, 2, "Kettes;;", {"a", "b", "c", "d"}}, {4, 4, "Négyes;;", {"a", "b", "c", "d"}}};
    return b;
}

// The game keeps a question's first and second line apart; the editor keeps them
// as one text.
QString EditorText(const TKerdes& q) {
    return q.TextLine1 + QLatin1Char(';') + q.TextLine2 + QLatin1Char(';');
}

class RoundTrips : public ::testing::TestWithParam<Bank> {};

}  // namespace

// Catches anything lost or changed between saving and opening again in the editor.
TEST_P(RoundTrips, EditorToFileToEditor) {
    const Bank& bank = GetParam();
    std::vector<QuestionRow> list;
    Fill(list, bank.rows);
    const QuestionFileBytes file = WriteQuestionFile(bank.levels, list);
    ASSERT_FALSE(file.Refused()) << file.error.toStdString();

    const QuestionFileContents read = ReadQuestionFile(file.bytes);
    ASSERT_FALSE(read.Rejected());
    EXPECT_EQ(read.leftOut, 0);
    EXPECT_EQ(read.stoppedAtLine, 0);
    std::array<QString, 16> levels = DefaultLadder();
    levels[5] = QStringLiteral("marad");
    std::array<QString, 16> expectedLevels = bank.levels;
    if (LevelCountOf(bank.levels[0]) < 5) expectedLevels[5] = QStringLiteral("marad");
    ApplyLadder(read, levels);
    EXPECT_EQ(levels, expectedLevels);

    const std::vector<QuestionRow>& again = read.questions;
    EXPECT_EQ(FieldsOf(again), FieldsOf(list));
    // Saving what was opened writes the same file.
    EXPECT_EQ(WriteQuestionFile(levels, again).bytes, file.bytes);
}

// Catches a file the game reads differently from what the editor meant: every
// question at its level with its lines, answers and correct position; the ladder;
// the one ordering question.
TEST_P(RoundTrips, EditorToFileToGame) {
    const Bank& bank = GetParam();
    std::vector<QuestionRow> list;
    Fill(list, bank.rows);
    const QuestionFileBytes file = WriteQuestionFile(bank.levels, list);
    ASSERT_FALSE(file.Refused());

    const GameRead game = ReadAsTheGame(file.bytes);
    EXPECT_TRUE(game.messages.empty());
    const int count = LevelCountOf(bank.levels[0]);
    ASSERT_EQ(game.tables.levelCount, count);
    const auto& prizes = game.tables.prizes;
    const auto& tables = game.tables.questions;
    EXPECT_EQ(prizes[0], bank.levels[0].mid(bank.levels[0].indexOf('|') + 1));
    for (int k = 1; k <= count; ++k) EXPECT_EQ(prizes[size_t(k)], bank.levels[size_t(k)]);

    ASSERT_EQ(tables[0].size(), 1u);
    EXPECT_EQ(tables[0][0].TextLine1,
              QString::fromUtf8("Állítsd születésük sorrendjébe az alábbi matematikusokat!"));
    EXPECT_EQ(tables[0][0].Answers[1], "Thalesz");
    EXPECT_EQ(tables[0][0].Answers[4], QString::fromUtf8("Eukleidész"));

    std::array<size_t, 16> seen{};
    for (const Q& q : bank.rows) {
        const auto& table = tables[size_t(q.level)];
        ASSERT_LT(seen[size_t(q.level)], table.size()) << q.level;
        const TKerdes& got = table[seen[size_t(q.level)]++];
        EXPECT_EQ(EditorText(got), q.question);
        EXPECT_EQ(got.Correct, q.position);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(got.Answers[i + 1], q.answers[i]);
    }
    for (int k = 1; k <= count; ++k) EXPECT_EQ(tables[size_t(k)].size(), seen[size_t(k)]) << k;
}

INSTANTIATE_TEST_SUITE_P(Banks, RoundTrips,
                         ::testing::Values(FullBank(), GapBank(), ShortLadderBank()));

// Catches the editor misreading a file the game wrote ("A.qst"): several ordering
// questions, then every level; each question comes in as the game holds it.
TEST(GameFiles, EditorReadsTheGamesDump) {
    const GameRead game = ReadAsTheGame(BundledQuestionFile());
    ASSERT_TRUE(game.messages.empty());
    const GameTables& t = game.tables;
    ASSERT_GT(t.questions[0].size(), 1u);
    const QByteArray dump = GameDumpBytes(t.levelCount, t.prizes, t.questions);

    const QuestionFileContents read = ReadQuestionFile(dump);
    ASSERT_FALSE(read.Rejected());
    EXPECT_EQ(read.leftOut, 0);
    EXPECT_EQ(read.stoppedAtLine, 0);
    EXPECT_EQ(read.levelCount, t.levelCount);
    for (int k = 0; k <= t.levelCount; ++k) EXPECT_EQ(read.prizes[k], t.prizes[size_t(k)]);
    size_t i = 0;
    for (int k = 1; k <= t.levelCount; ++k) {
        for (const TKerdes& q : t.questions[size_t(k)]) {
            ASSERT_LT(i, read.questions.size());
            const QuestionFields got = read.questions[i++].Fields();
            EXPECT_EQ(got.level, k);
            EXPECT_EQ(got.question, EditorText(q));
            EXPECT_EQ(got.answers[0], QString::number(q.Correct));
            for (size_t a = 1; a <= 4; ++a) EXPECT_EQ(got.answers[a], q.Answers[a]);
        }
    }
    EXPECT_EQ(i, read.questions.size());
}

// Catches a file the game wrote losing questions when the editor saves it again:
// the game reads the editor's file into the same bank, ordering questions apart.
TEST(GameFiles, GamesDumpSavedByTheEditorPlaysTheSame) {
    const GameRead game = ReadAsTheGame(BundledQuestionFile());
    const GameTables& t = game.tables;
    const QuestionFileContents read =
        ReadQuestionFile(GameDumpBytes(t.levelCount, t.prizes, t.questions));
    std::array<QString, 16> levels = DefaultLadder();
    ApplyLadder(read, levels);
    const QuestionFileBytes saved = WriteQuestionFile(levels, read.questions);
    ASSERT_FALSE(saved.Refused()) << saved.error.toStdString();

    const GameRead again = ReadAsTheGame(saved.bytes);
    EXPECT_TRUE(again.messages.empty());
    EXPECT_EQ(again.tables.prizes, t.prizes);
    for (int k = 1; k <= MaxLevel; ++k) {
        const auto& a = t.questions[size_t(k)];
        const auto& b = again.tables.questions[size_t(k)];
        ASSERT_EQ(a.size(), b.size()) << k;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(EditorText(a[i]), EditorText(b[i]));
            EXPECT_EQ(a[i].Answers, b[i].Answers);
            EXPECT_EQ(a[i].Correct, b[i].Correct);
        }
    }
}

namespace {

struct OrderingCase {
    const char* name;
    QByteArray ordering;  // the level-0 section, bytes as they stand in the file
    int count;            // ordering questions in it
};

void PrintTo(const OrderingCase& c, std::ostream* os) {
    *os << c.name;
}

class OrderingKept : public ::testing::TestWithParam<OrderingCase> {};

// The prize part of the default ladder, the given level-0 section, then two levels.
QByteArray FileWithOrdering(const QByteArray& ordering) {
    std::vector<QuestionRow> none;
    const QByteArray empty = WriteQuestionFile(DefaultLadder(), none).bytes;
    const QByteArray prizes = empty.left(empty.indexOf("[0]"));
    return prizes + ordering +
           Win(QStringLiteral("[1]\r\n1\r\n2;Egyes;;\r\na;b;c;d;\r\n"
                              "[2]\r\n1\r\n4;Kettes;alsó;\r\ne;f;g;h;\r\n"));
}

}  // namespace

// Catches ordering questions lost, reordered or changed by a byte when the editor
// opens a file and saves it again.
TEST_P(OrderingKept, ReadAndWrittenByteForByte) {
    const OrderingCase& c = GetParam();
    const QByteArray file = FileWithOrdering(c.ordering);
    const QuestionFileContents read = ReadQuestionFile(file);
    ASSERT_FALSE(read.Rejected());
    ASSERT_EQ(int(read.ordering.size()), c.count);
    EXPECT_EQ(read.questions.size(), 2u);
    std::array<QString, 16> levels = DefaultLadder();
    ApplyLadder(read, levels);
    const QuestionFileBytes again = WriteQuestionFile(levels, read.questions, read.ordering);
    ASSERT_FALSE(again.Refused()) << again.error.toStdString();
    EXPECT_EQ(again.bytes, file);
}

INSTANTIATE_TEST_SUITE_P(
    Sections, OrderingKept,
    ::testing::Values(OrderingCase{"One",
                                   Win("[0]\r\n1\r\nRendezd!;;\r\negy;kettő;három;négy;\r\n"), 1},
                      OrderingCase{"SeveralWithSecondLines",
                                   Win("[0]\r\n3\r\nElső kérdés;alsó sor;\r\nA;B;C;D;\r\n"
                                       "Második;;\r\nő;ű;Ő;Ű;\r\nHarmadik;x;\r\n1;2;3;4;\r\n"),
                                   3},
                      // Bytes the code page leaves undefined, a lone LF, a tab, a NUL, text after
                      // the last ';' and a missing ';' all come back as they were.
                      OrderingCase{"OddBytes",
                                   QByteArray("[0]\r\n2\r\n\x81\x83\x88\x90\x98;\tx\ny;maradek\r\n"
                                              "nincs pontosvessz\xF5\r\n") +
                                       QByteArray("\0;\xFF;;;;;\r\n\x80\x9A\xA0;;\r\n", 17),
                                   2}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a file without ordering questions saved without the fixed one, which
// leaves the game's practice round with nothing to ask.
TEST(OrderingQuestions, FileWithoutAnyGetsTheFixedOne) {
    const QuestionFileContents read = ReadQuestionFile(FileWithOrdering(Win("[0]\r\n0\r\n")));
    ASSERT_FALSE(read.Rejected());
    EXPECT_TRUE(read.ordering.empty());
    const QByteArray saved =
        WriteQuestionFile(DefaultLadder(), read.questions, read.ordering).bytes;
    EXPECT_TRUE(saved.contains(Win(
        QStringLiteral("[0]\r\n1\r\nÁllítsd születésük sorrendjébe az alábbi matematikusokat!;;\r\n"
                       "Thalesz;Pithagorasz;Arisztotelész;Eukleidész;\r\n[1]\r\n"))));
}

// Catches an ordering question written with a text that the file cannot hold: the
// save is refused and names it, instead of writing '?' or a broken line.
TEST(OrderingQuestions, UnwritableOrderingLineIsRefused) {
    std::vector<QuestionRow> list;
    const std::vector<OrderingQuestion> ordering = {{"Rendezd ☺;;", "a;b;c;d;"},
                                                    {"Jó;;", "e;f\rg;h;i;"}};
    for (size_t i = 0; i < ordering.size(); ++i) {
        const QuestionFileBytes file = WriteQuestionFile(DefaultLadder(), list, {ordering[i]});
        EXPECT_TRUE(file.Refused()) << i;
        EXPECT_TRUE(file.bytes.isEmpty());
    }
}

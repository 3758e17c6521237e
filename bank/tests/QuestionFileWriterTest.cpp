// The bytes the editor writes for a ladder and a list.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "bank/EditorWriter.h"
#include "bank/tests/TestFiles.h"

namespace {

const QString kPrizePart = QStringLiteral(
    "15\r\n[Nyeremenyek]\r\n0 Ft\r\n5 000 Ft\r\n10 000 Ft\r\n20 000 Ft\r\n50 000 Ft\r\n"
    "100 000 Ft\r\n200 000 Ft\r\n300 000 Ft\r\n500 000 Ft\r\n800 000 Ft\r\n1 500 000 Ft\r\n"
    "3 000 000 Ft\r\n5 000 000 Ft\r\n10 000 000 Ft\r\n20 000 000 Ft\r\n40 000 000 Ft\r\n");
const QString kOrdering = QStringLiteral(
    "[0]\r\n1\r\nÁllítsd születésük sorrendjébe az alábbi matematikusokat!;;\r\n"
    "Thalesz;Pithagorasz;Arisztotelész;Eukleidész;\r\n");

std::array<QString, 16> LadderOfTen() {
    std::array<QString, 16> levels = DefaultLadder();
    levels[0] = QStringLiteral("10|semmi");
    return levels;
}

struct WriterCase {
    const char* name;
    std::array<QString, 16> levels;
    std::vector<Q> rows;
    QString expected;  // the whole file, before encoding
};

void PrintTo(const WriterCase& c, std::ostream* os) {
    *os << c.name;
}

class WriterBytes : public ::testing::TestWithParam<WriterCase> {};

}  // namespace

// Catches any byte out of place: line ends, section numbering and counts, the
// position digit, the answers' order, the fixed ordering question, the code page.
TEST_P(WriterBytes, WritesExactlyTheseBytes) {
    const WriterCase& c = GetParam();
    std::vector<QuestionRow> list;
    Fill(list, c.rows);
    const QuestionFileBytes file = WriteQuestionFile(c.levels, list);
    ASSERT_FALSE(file.Refused()) << file.error.toStdString();
    EXPECT_EQ(file.bytes, Win(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Files, WriterBytes,
    ::testing::Values(
        // The start-up state: the prize part and the ordering question, 22 lines.
        WriterCase{"EmptyList", DefaultLadder(), {}, kPrizePart + kOrdering},
        WriterCase{"SingleLevelOneQuestion",
                   DefaultLadder(),
                   {{1, 1, "Egy;;", {"a", "b", "c", "d"}}},
                   kPrizePart + kOrdering + "[1]\r\n1\r\n1;Egy;;\r\na;b;c;d;\r\n"},
        // Position 2 of A, B, C, D: the row shows B as correct, A, C, D as wrong.
        WriterCase{"TwoLevelOneRowsAndALevelTwoRow",
                   DefaultLadder(),
                   {{1, 2, "Első;sor;", {"A", "B", "C", "D"}},
                    {1, 4, "Második;;", {"e", "f", "g", "h"}},
                    {2, 3, "Harmadik;;", {"i", "j", "k", "l"}}},
                   kPrizePart + kOrdering +
                       "[1]\r\n2\r\n2;Első;sor;\r\nA;B;C;D;\r\n4;Második;;\r\ne;f;g;h;\r\n"
                       "[2]\r\n1\r\n3;Harmadik;;\r\ni;j;k;l;\r\n"},
        // Each level under its own header: a gap gets its header and 0.
        WriterCase{
            "GapBetweenLevels",
            DefaultLadder(),
            {{1, 1, "Egyes;;", {"a", "b", "c", "d"}}, {3, 1, "Hármas;;", {"e", "f", "g", "h"}}},
            kPrizePart + kOrdering +
                "[1]\r\n1\r\n1;Egyes;;\r\na;b;c;d;\r\n[2]\r\n0\r\n"
                "[3]\r\n1\r\n1;Hármas;;\r\ne;f;g;h;\r\n"},
        WriterCase{"RowsOfOneLevelKeepListOrderEvenUnsorted",
                   DefaultLadder(),
                   {{2, 1, "b1;;", {"1", "2", "3", "4"}},
                    {1, 1, "a;;", {"1", "2", "3", "4"}},
                    {2, 1, "b2;;", {"1", "2", "3", "4"}}},
                   kPrizePart + kOrdering +
                       "[1]\r\n1\r\n1;a;;\r\n1;2;3;4;\r\n[2]\r\n2\r\n1;b1;;\r\n1;2;3;4;\r\n"
                       "1;b2;;\r\n1;2;3;4;\r\n"},
        WriterCase{"LadderOfTen",
                   LadderOfTen(),
                   {},
                   "10\r\n[Nyeremenyek]\r\nsemmi\r\n5 000 Ft\r\n10 000 Ft\r\n20 000 Ft\r\n"
                   "50 000 Ft\r\n100 000 Ft\r\n200 000 Ft\r\n300 000 Ft\r\n500 000 Ft\r\n"
                   "800 000 Ft\r\n1 500 000 Ft\r\n" +
                       kOrdering},
        // A question above the ladder's count is kept, not dropped.
        WriterCase{"LevelAboveTheLadder",
                   LadderOfTen(),
                   {{12, 1, "Magas;;", {"a", "b", "c", "d"}}},
                   "10\r\n[Nyeremenyek]\r\nsemmi\r\n5 000 Ft\r\n10 000 Ft\r\n20 000 Ft\r\n"
                   "50 000 Ft\r\n100 000 Ft\r\n200 000 Ft\r\n300 000 Ft\r\n500 000 Ft\r\n"
                   "800 000 Ft\r\n1 500 000 Ft\r\n" +
                       kOrdering +
                       "[1]\r\n0\r\n[2]\r\n0\r\n[3]\r\n0\r\n[4]\r\n0\r\n[5]\r\n0\r\n[6]\r\n0\r\n"
                       "[7]\r\n0\r\n[8]\r\n0\r\n[9]\r\n0\r\n[10]\r\n0\r\n[11]\r\n0\r\n"
                       "[12]\r\n1\r\n1;Magas;;\r\na;b;c;d;\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches the 22-line figure drifting: the empty save has exactly 22 CR LF lines.
TEST(QuestionFileWriter, EmptySaveHasTwentyTwoLines) {
    std::vector<QuestionRow> list;
    const QByteArray bytes = WriteQuestionFile(DefaultLadder(), list).bytes;
    EXPECT_EQ(bytes.count("\r\n"), 22);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), 22);
}

namespace {

struct RefusalCase {
    const char* name;
    int where;  // 0 a prize, 1 the question text, 2 an answer
    QString text;
    QString expectedInMessage;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class WriterRefuses : public ::testing::TestWithParam<RefusalCase> {};

}  // namespace

// Catches a text silently changed to '?', a line broken in two or an answer split in
// two: the file is refused, its bytes are not given, and the message names the text.
TEST_P(WriterRefuses, TextTheFileCannotHold) {
    const RefusalCase& c = GetParam();
    std::array<QString, 16> levels = DefaultLadder();
    std::vector<QuestionRow> list;
    Q q{1, 1, "Kérdés;;", {"a", "b", "c", "d"}};
    if (c.where == 0) levels[3] = c.text;
    if (c.where == 1) q.question = c.text;
    if (c.where == 2) q.answers[2] = c.text;
    Fill(list, {{1, 1, "Előtte;;", {"e", "f", "g", "h"}}, q});
    const QuestionFileBytes file = WriteQuestionFile(levels, list);
    EXPECT_TRUE(file.Refused());
    EXPECT_TRUE(file.bytes.isEmpty());
    EXPECT_TRUE(file.error.contains(c.expectedInMessage)) << file.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WriterRefuses,
    ::testing::Values(RefusalCase{"PrizeOutsideCodePage", 0, "20 000 ₽", "„20 000 ₽”"},
                      RefusalCase{"QuestionOutsideCodePage", 1, "Mi ez: 漢字?;;",
                                  "„Mi ez: 漢字?;;”"},
                      RefusalCase{"AnswerOutsideCodePage", 2, "Ŵales", "„Ŵales”"},
                      RefusalCase{"PrizeWithLineBreak", 0, "sor\r\nmásik", "sortörést"},
                      RefusalCase{"QuestionWithCarriageReturn", 1, "egy\rkettő;;", "sortörést"},
                      RefusalCase{"AnswerWithCtrlZ", 2, QStringLiteral("vége\x1a"), "sortörést"},
                      RefusalCase{"AnswerWithSemicolon", 2, "b;c", "„b;c”"}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a ';' inside an answer missed, or one of the line's own counted twice or
// not at all, wherever the answers' line puts it among the blocks of sixteen bytes
// the writer counts them in.
TEST(QuestionFileWriter, FindsASemicolonInAnAnswerWhereverItLies) {
    for (int length = 1; length <= 40; ++length) {
        const QString plain(length, QLatin1Char('x'));
        std::vector<QuestionRow> clean;
        Fill(clean, {{1, 1, "Kérdés;;", {"a", "b", "c", plain}}});
        const QuestionFileBytes written = WriteQuestionFile(DefaultLadder(), clean);
        EXPECT_FALSE(written.Refused()) << length << " " << written.error.toStdString();
        for (int at = 0; at < length; ++at) {
            QString answer = plain;
            answer[at] = QLatin1Char(';');
            std::vector<QuestionRow> list;
            Fill(list, {{1, 1, "Kérdés;;", {"a", "b", "c", answer}}});
            const QuestionFileBytes file = WriteQuestionFile(DefaultLadder(), list);
            EXPECT_TRUE(file.Refused()) << length << " " << at;
            EXPECT_TRUE(file.error.contains(answer)) << file.error.toStdString();
        }
    }
}

// Catches the first unwritable text not being the one named when there are several.
TEST(QuestionFileWriter, NamesTheFirstUnwritableText) {
    std::array<QString, 16> levels = DefaultLadder();
    levels[2] = QStringLiteral("első ☺");
    std::vector<QuestionRow> list;
    Fill(list, {{1, 1, "második ☺;;", {"a", "b", "c", "d"}}});
    const QString error = WriteQuestionFile(levels, list).error;
    EXPECT_TRUE(error.contains("első ☺")) << error.toStdString();
    EXPECT_FALSE(error.contains("második")) << error.toStdString();
}

// Catches the Windows-1250 letters that a careless encoder would lose: all of the
// Hungarian accented letters and the euro sign are written, one byte each.
TEST(QuestionFileWriter, WritesHungarianLettersAsSingleBytes) {
    std::vector<QuestionRow> list;
    const QString letters = QStringLiteral("áéíóöőúüű ÁÉÍÓÖŐÚÜŰ €");
    Fill(list, {{1, 1, letters + ";;", {"a", "b", "c", "d"}}});
    const QuestionFileBytes file = WriteQuestionFile(DefaultLadder(), list);
    ASSERT_FALSE(file.Refused()) << file.error.toStdString();
    EXPECT_TRUE(file.bytes.contains(
        "1;\xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB \xC1\xC9\xCD\xD3\xD6\xD5\xDA\xDC\xDB \x80;;\r\n"));
}

// Catches rows no dialog or reader makes (a level or position the file cannot hold)
// being written as a file that reads back differently.
TEST(QuestionFileWriter, RefusesARowItCannotFile) {
    const struct {
        int level;
        QString position;
    } cases[] = {{0, "1"}, {16, "1"}, {3, "0"}, {3, "5"}};
    for (const auto& c : cases) {
        std::vector<QuestionRow> list;
        QuestionFields f = ToFields({c.level, 1, "Rossz sor;;", {"a", "b", "c", "d"}});
        f.answers[0] = c.position;
        list.push_back(QuestionRow::FromFields(f));
        const QuestionFileBytes file = WriteQuestionFile(DefaultLadder(), list);
        EXPECT_TRUE(file.Refused()) << c.level << " " << c.position.toStdString();
        EXPECT_TRUE(file.error.contains("Rossz sor")) << file.error.toStdString();
    }
}

namespace {

// A long list: `rows` questions, the n-th at level `levelOf(n)`, each with texts of its
// own; and the file it must make, written out here line by line.
struct LongList {
    std::vector<Q> rows;
    QString expected;
};

template <typename LevelOf>
LongList MakeLongList(int rows, LevelOf levelOf) {
    LongList list;
    std::array<std::vector<QString>, 16> entries;
    for (int n = 0; n < rows; ++n) {
        const QString i = QString::number(n);
        Q q{levelOf(n),
            n % 4 + 1,
            "Hányadik sor ez: " + i + ";" + i + ";",
            {"első " + i, "második " + i, "ő" + i, "ű" + i}};
        entries[size_t(q.level)].push_back(QString::number(q.position) + ";" + q.question + "\r\n" +
                                           q.answers[0] + ";" + q.answers[1] + ";" + q.answers[2] +
                                           ";" + q.answers[3] + ";\r\n");
        list.rows.push_back(std::move(q));
    }
    list.expected = kPrizePart + kOrdering;
    int highest = 0;
    for (int k = 1; k <= 15; ++k)
        if (!entries[size_t(k)].empty()) highest = k;
    for (int k = 1; k <= highest; ++k) {
        list.expected += "[" + QString::number(k) + "]\r\n" +
                         QString::number(entries[size_t(k)].size()) + "\r\n";
        for (const QString& entry : entries[size_t(k)]) list.expected += entry;
    }
    return list;
}

struct LongCase {
    const char* name;
    LongList list;
};
void PrintTo(const LongCase& c, std::ostream* os) {
    *os << c.name;
}

class WriterLongLists : public ::testing::TestWithParam<LongCase> {};

}  // namespace

// Catches the chunks of a long list, built side by side, overlapping, leaving a gap,
// losing a level's header where two meet or putting the rows out of order.
TEST_P(WriterLongLists, WritesExactlyTheseBytes) {
    const LongCase& c = GetParam();
    std::vector<QuestionRow> list;
    Fill(list, c.list.rows);
    const QuestionFileBytes file = WriteQuestionFile(DefaultLadder(), list);
    ASSERT_FALSE(file.Refused()) << file.error.toStdString();
    ASSERT_EQ(file.bytes.size(), Win(c.list.expected).size());
    EXPECT_TRUE(file.bytes == Win(c.list.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, WriterLongLists,
    ::testing::Values(
        LongCase{"OneChunk", MakeLongList(4095, [](int) { return 7; })},
        LongCase{"LevelsInTurn", MakeLongList(9001, [](int n) { return n % 15 + 1; })},
        // Rows 0..4095 at level 1, the rest at 15: the empty levels' headers fall where
        // two chunks meet.
        LongCase{"EmptyLevelsWhereChunksMeet",
                 MakeLongList(8192, [](int n) { return n < 4096 ? 1 : 15; })},
        LongCase{"LevelsDescending", MakeLongList(5000, [](int n) { return 15 - n / 334; })}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a text the file cannot hold going unnoticed in some chunk, or the message
// naming another one.
TEST(QuestionFileWriter, RefusesATextInAnyChunkOfALongList) {
    for (const int at : {0, 2047, 2048, 5999}) {
        LongList long_ = MakeLongList(6000, [](int) { return 3; });
        long_.rows[size_t(at)].answers[2] = "itt;van";
        std::vector<QuestionRow> list;
        Fill(list, long_.rows);
        const QuestionFileBytes file = WriteQuestionFile(DefaultLadder(), list);
        EXPECT_TRUE(file.Refused()) << at;
        EXPECT_TRUE(file.error.contains("„itt;van”")) << at << " " << file.error.toStdString();
    }
}

// Catches the save writing other bytes than the writer makes (a chunk lost, doubled
// or out of order on its way to the disk), or leaving its new file behind.
TEST(SaveQuestionFile, SavesTheWritersBytes) {
    for (const int rows : {3, 4095, 9001}) {
        const LongList long_ = MakeLongList(rows, [](int n) { return n % 15 + 1; });
        std::vector<QuestionRow> list;
        Fill(list, long_.rows);
        QTemporaryDir dir;
        const QString path = dir.filePath("kérdések.qst");
        ASSERT_EQ(SaveBytes(path, "old questions\r\n"), QString());
        EXPECT_EQ(SaveQuestionFile(path, DefaultLadder(), list), QString()) << rows;
        EXPECT_TRUE(Contents(path) == WriteQuestionFile(DefaultLadder(), list).bytes) << rows;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kérdések.qst"}) << rows;
    }
}

// Catches a text the file cannot hold found only after the chunks before it went to
// the disk, and the old file replaced anyway; and a failed save hiding the refusal,
// which is what the author must fix.
TEST(SaveQuestionFile, ARefusalLeavesTheOldFileAsItWas) {
    LongList long_ = MakeLongList(9001, [](int) { return 3; });
    long_.rows[8000].answers[2] = "itt;van";
    std::vector<QuestionRow> list;
    Fill(list, long_.rows);
    QTemporaryDir dir;
    const QString path = dir.filePath("kérdések.qst");
    ASSERT_EQ(SaveBytes(path, "old questions\r\n"), QString());
    const QString message = SaveQuestionFile(path, DefaultLadder(), list);
    EXPECT_TRUE(message.contains("„itt;van”")) << message.toStdString();
    EXPECT_EQ(Contents(path), "old questions\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kérdések.qst"});

    const QString nowhere = dir.filePath("nincs/ilyen/mappa.qst");
    EXPECT_TRUE(SaveQuestionFile(nowhere, DefaultLadder(), list).contains("„itt;van”"));
}

// Catches a file that cannot be made reported as saved.
TEST(SaveQuestionFile, AMissingFolderIsReported) {
    const LongList long_ = MakeLongList(5000, [](int) { return 2; });
    std::vector<QuestionRow> list;
    Fill(list, long_.rows);
    QTemporaryDir dir;
    const QString path = dir.filePath("nincs/ilyen/mappa.qst");
    const QString message = SaveQuestionFile(path, DefaultLadder(), list);
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8("a mappa nem létezik")))
        << message.toStdString();
}

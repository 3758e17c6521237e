// Reading question files: well-formed, malformed and truncated ones.
#include <gtest/gtest.h>

#include <limits>

#include "bank/EditorWriter.h"
#include "bank/FileRules.h"
#include "bank/tests/TestFiles.h"

namespace {

const QString kHead = QStringLiteral("2\r\n[Nyeremenyek]\r\n0 Ft\r\nEgy\r\nKettő\r\n");
const QString kOrdering = QStringLiteral("[0]\r\n1\r\nRendezd!;;\r\nA;B;C;D;\r\n");

QuestionFields F(int level, int position, const QString& question,
                 std::array<QString, 4> answers = {"a", "b", "c", "d"}) {
    return ToFields({level, position, question, answers});
}

struct ReaderCase {
    const char* name;
    QString file;
    std::vector<QuestionFields> questions;
    int leftOut = 0;
    int stoppedAtLine = 0;
    int levelCount = 2;
    // Entries a section's count promised after the end of the file.
    int missing = 0;
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

class ReaderCases : public ::testing::TestWithParam<ReaderCase> {};

}  // namespace

// Catches questions filed under the wrong level, read from the wrong lines, lost at
// the end of the file, or kept when they cannot be questions.
TEST_P(ReaderCases, ReadsTheseQuestions) {
    const ReaderCase& c = GetParam();
    const QuestionFileContents read = ReadQuestionFile(Win(c.file));
    ASSERT_FALSE(read.Rejected()) << read.error.toStdString();
    EXPECT_EQ(read.levelCount, c.levelCount);
    EXPECT_EQ(FieldsOf(read.questions), c.questions);
    EXPECT_EQ(read.leftOut, c.leftOut);
    EXPECT_EQ(read.stoppedAtLine, c.stoppedAtLine);
    EXPECT_EQ(read.missing, c.missing);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReaderCases,
    ::testing::Values(
        ReaderCase{
            "TwoLevels",
            kHead + kOrdering +
                "[1]\r\n2\r\n3;Első;sor;\r\nv1;v2;v3;v4;\r\n1;Másik;;\r\nw;x;y;z;\r\n"
                "[2]\r\n1\r\n4;Nehéz;;\r\nq;r;s;t;\r\n",
            {F(1, 3, "Első;sor;", {"v1", "v2", "v3", "v4"}),
             F(1, 1, "Másik;;", {"w", "x", "y", "z"}), F(2, 4, "Nehéz;;", {"q", "r", "s", "t"})}},
        // Several ordering questions, as the game writes them: skipped by their count.
        ReaderCase{"SeveralOrderingQuestions",
                   kHead + "[0]\r\n3\r\nA;;\r\n1;2;3;4;\r\nB;x;\r\n1;2;3;4;\r\nC;;\r\n1;2;3;4;\r\n"
                           "[1]\r\n1\r\n2;Kérdés;;\r\na;b;c;d;\r\n",
                   {F(1, 2, "Kérdés;;")}},
        ReaderCase{"NoOrderingSection",
                   kHead + "[1]\r\n1\r\n2;Kérdés;;\r\na;b;c;d;\r\n",
                   {F(1, 2, "Kérdés;;")}},
        // A level without questions: its header and the count 0.
        ReaderCase{"GapWithCountZero",
                   kHead + kOrdering +
                       "[1]\r\n1\r\n1;E;;\r\na;b;c;d;\r\n[2]\r\n0\r\n[3]\r\n1\r\n"
                       "2;H;;\r\na;b;c;d;\r\n",
                   {F(1, 1, "E;;"), F(3, 2, "H;;")}},
        // Levels above the ladder's count are kept, so saving again loses nothing.
        ReaderCase{"LevelAboveTheLadder",
                   kHead + kOrdering + "[7]\r\n1\r\n1;Hetes;;\r\na;b;c;d;\r\n",
                   {F(7, 1, "Hetes;;")}},
        ReaderCase{"SectionsOutOfOrderKeepTheirOwnLevels",
                   kHead + kOrdering +
                       "[3]\r\n1\r\n1;H;;\r\na;b;c;d;\r\n[1]\r\n1\r\n1;E;;\r\n"
                       "a;b;c;d;\r\n",
                   {F(3, 1, "H;;"), F(1, 1, "E;;")}},
        // The file stops before the sections its first line announces: kept quietly.
        ReaderCase{"FewerSectionsThanLevels", "15\r\n[Nyeremenyek]\r\n0\r\n1\r\n", {}, 0, 0, 15},
        ReaderCase{"EndsInsideAnEntry",
                   kHead + kOrdering + "[1]\r\n3\r\n1;E;;\r\na;b;c;d;\r\n2;Félbe;;\r\n",
                   {F(1, 1, "E;;")},
                   1,
                   0,
                   2,
                   1},
        ReaderCase{"CountLargerThanTheEntries",
                   kHead + kOrdering + "[1]\r\n999999999999\r\n1;E;;\r\na;b;c;d;\r\n",
                   {F(1, 1, "E;;")},
                   0,
                   0,
                   2,
                   std::numeric_limits<int>::max() - 1},
        ReaderCase{"CountTwoMoreThanTheEntries",
                   kHead + kOrdering + "[2]\r\n3\r\n1;E;;\r\na;b;c;d;\r\n",
                   {F(2, 1, "E;;")},
                   0,
                   0,
                   2,
                   2},
        // Ordering questions cut short are no questions of the list.
        ReaderCase{"OrderingSectionCutShort", kHead + "[0]\r\n4\r\nA;;\r\n1;2;3;4;\r\n", {}},
        ReaderCase{"PositionsOtherThanOneToFour",
                   kHead + kOrdering +
                       "[1]\r\n6\r\n0;N;;\r\na;b;c;d;\r\n5;Ö;;\r\na;b;c;d;\r\nx;X;;\r\na;b;c;d;\r\n"
                       "12;T;;\r\na;b;c;d;\r\n;Ü;;\r\na;b;c;d;\r\n4;J;;\r\na;b;c;d;\r\n",
                   {F(1, 4, "J;;")},
                   5},
        ReaderCase{"LevelsOutsideOneToFifteen",
                   kHead + kOrdering +
                       "[16]\r\n1\r\n1;A;;\r\na;b;c;d;\r\n[-2]\r\n1\r\n1;B;;\r\n"
                       "a;b;c;d;\r\n[2]\r\n1\r\n1;C;;\r\na;b;c;d;\r\n",
                   {F(2, 1, "C;;")},
                   2},
        // A header without "]" or without a number reads as level 0, as in the game.
        ReaderCase{"HeaderWithoutBracketOrNumber",
                   kHead + kOrdering +
                       "[1\r\n1\r\nx;;\r\ny;\r\n[abc]\r\n1\r\nx;;\r\ny;\r\n[1]\r\n1\r\n"
                       "1;E;;\r\na;b;c;d;\r\n",
                   {F(1, 1, "E;;")}},
        ReaderCase{"AnswerLineWithFewerFields",
                   kHead + kOrdering + "[1]\r\n1\r\n1;E;;\r\na;b;c\r\n",
                   {F(1, 1, "E;;", {"a", "b", "", ""})}},
        ReaderCase{"QuestionTextWithoutSemicolons",
                   kHead + kOrdering + "[1]\r\n1\r\n1;Csak szöveg\r\na;b;c;d;\r\n",
                   {F(1, 1, "Csak szöveg")}},
        ReaderCase{"NotAHeaderStopsReading",
                   kHead + kOrdering +
                       "[1]\r\n1\r\n1;E;;\r\na;b;c;d;\r\nvalami\r\n1\r\n1;X;;\r\n"
                       "a;b;c;d;\r\n",
                   {F(1, 1, "E;;")},
                   0,
                   14},
        ReaderCase{"CountNotANumberStopsReading",
                   kHead + kOrdering + "[1]\r\negy\r\n1;E;;\r\na;b;c;d;\r\n",
                   {},
                   0,
                   11},
        ReaderCase{"NegativeCountStopsReading",
                   kHead + kOrdering + "[1]\r\n-1\r\n1;E;;\r\na;b;c;d;\r\n",
                   {},
                   0,
                   11},
        ReaderCase{"TrailingEmptyLines",
                   kHead + kOrdering + "[1]\r\n1\r\n1;E;;\r\na;b;c;d;\r\n\r\n\r\n",
                   {F(1, 1, "E;;")}},
        // A Ctrl-Z ends the file, as for the game.
        ReaderCase{"CtrlZEndsTheFile",
                   kHead + kOrdering +
                       "[1]\r\n1\r\n1;E;;\r\na;b;c;d;\r\n\x1a[2]\r\n1\r\n1;F;;\r\n"
                       "a;b;c;d;\r\n",
                   {F(1, 1, "E;;")}},
        // A lone LF does not end a line: it stays in the text.
        ReaderCase{"LoneLineFeedStaysInTheText",
                   kHead + kOrdering + "[1]\r\n1\r\n1;E\nx;;\r\na;b;c;d;\r\n",
                   {F(1, 1, "E\nx;;")}},
        ReaderCase{"CountAboveFifteenIsFifteen",
                   "20\r\n[Nyeremenyek]\r\n" + QString("p\r\n").repeated(16) +
                       "[1]\r\n1\r\n1;E;;\r\na;b;c;d;\r\n",
                   {F(1, 1, "E;;")},
                   0,
                   0,
                   15},
        ReaderCase{"PrizeHeaderWithMoreText",
                   "1\r\n[Nyeremenyek] és más\r\n0\r\n1\r\n[1]\r\n1\r\n1;E;;\r\na;b;c;d;\r\n",
                   {F(1, 1, "E;;")},
                   0,
                   0,
                   1},
        ReaderCase{"CountZeroLadder",
                   "0\r\n[Nyeremenyek]\r\nsemmi\r\n[1]\r\n1\r\n1;E;;\r\na;b;c;d;\r\n",
                   {F(1, 1, "E;;")},
                   0,
                   0,
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

class RejectedFiles : public ::testing::TestWithParam<const char*> {};

}  // namespace

// Catches a file that is not a question file being read into the list and ladder.
TEST_P(RejectedFiles, AreRefusedAsABadFile) {
    const QuestionFileContents read = ReadQuestionFile(QByteArray(GetParam()));
    EXPECT_EQ(read.error, QString::fromUtf8("Hibás fájl."));
    EXPECT_TRUE(read.questions.empty());
    EXPECT_TRUE(read.prizes.isEmpty());
    std::array<QString, 16> levels = DefaultLadder();
    ApplyLadder(read, levels);
    EXPECT_EQ(levels, DefaultLadder());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RejectedFiles,
    ::testing::Values("", "\r\n", "abc\r\n[Nyeremenyek]\r\n0\r\n", "-3\r\n[Nyeremenyek]\r\n0\r\n",
                      "1x\r\n[Nyeremenyek]\r\n0\r\n", "15\r\n", "15\r\n[Nyeremenyek\r\n0\r\n",
                      "15\r\n [Nyeremenyek]\r\n0\r\n", "15\n[Nyeremenyek]\n0 Ft\n"));

namespace {

struct LadderCase {
    const char* name;
    QString file;
    std::array<QString, 16> expected;
};

void PrintTo(const LadderCase& c, std::ostream* os) {
    *os << c.name;
}

std::array<QString, 16> Ladder(const QString& zero, std::vector<QString> first) {
    std::array<QString, 16> levels = DefaultLadder();
    levels[0] = zero;
    for (size_t i = 0; i < first.size(); ++i) levels[i + 1] = first[i];
    return levels;
}

class LadderCases : public ::testing::TestWithParam<LadderCase> {};

}  // namespace

// Catches a ladder stored with the wrong count, the level-0 prize lost, entries past
// the file's count overwritten, or prizes the file did not hold made up.
TEST_P(LadderCases, StoresTheLadderRead) {
    std::array<QString, 16> levels = DefaultLadder();
    ApplyLadder(ReadQuestionFile(Win(GetParam().file)), levels);
    EXPECT_EQ(levels, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LadderCases,
    ::testing::Values(
        LadderCase{"TwoLevels", kHead + kOrdering, Ladder("2|0 Ft", {"Egy", "Kettő"})},
        LadderCase{"TwentyIsFifteen", "20\r\n[Nyeremenyek]\r\n" + QString("p\r\n").repeated(17),
                   Ladder("15|p", std::vector<QString>(15, "p"))},
        LadderCase{"EndsInsideThePrizes", "3\r\n[Nyeremenyek]\r\nnulla\r\negy\r\n",
                   Ladder("3|nulla", {"egy"})},
        LadderCase{"EndsBeforeTheLevelZeroPrize", "3\r\n[Nyeremenyek]\r\n", Ladder("3|0 Ft", {})},
        LadderCase{"SpacesAroundTheCount", "  4 \r\n[Nyeremenyek]\r\nz\r\n1\r\n2\r\n3\r\n4\r\n",
                   Ladder("4|z", {"1", "2", "3", "4"})}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a file cut off anywhere making the reader crash, invent questions or
// change the ones before the cut: every cut gives a prefix of the questions, the
// last one possibly with fewer answers.
TEST(QuestionFileReader, TruncatedAnywhereKeepsWhatCameBefore) {
    std::vector<QuestionRow> list;
    Fill(list, {{1, 2, "Első;sor;", {"A", "B", "C", "D"}},
                {1, 4, "Második;;", {"e", "f", "g", "h"}},
                {3, 3, "Harmadik;x;", {"i", "j", "k", "l"}}});
    const QByteArray whole = WriteQuestionFile(DefaultLadder(), list).bytes;
    const std::vector<QuestionFields> all = FieldsOf(list);
    const qsizetype headerEnd = whole.indexOf("]") + 1;
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        const QuestionFileContents read = ReadQuestionFile(whole.left(cut));
        if (cut < headerEnd) {
            EXPECT_TRUE(read.Rejected()) << cut;
            continue;
        }
        ASSERT_FALSE(read.Rejected()) << cut;
        EXPECT_EQ(read.stoppedAtLine, 0) << cut;
        ASSERT_LE(read.questions.size(), all.size()) << cut;
        for (size_t i = 0; i < read.questions.size(); ++i) {
            const QuestionFields got = read.questions[i].Fields();
            const bool last = i + 1 == read.questions.size();
            if (!last) {
                EXPECT_EQ(got, all[i]) << cut;
                continue;
            }
            EXPECT_EQ(got.level, all[i].level) << cut;
            EXPECT_EQ(got.answers[0], all[i].answers[0]) << cut;
            EXPECT_EQ(got.question, all[i].question) << cut;
        }
    }
    EXPECT_EQ(FieldsOf(ReadQuestionFile(whole).questions), all);
}

// Catches the bundled question file read wrongly: its ordering questions are
// skipped, and all fifteen levels come in with their ladder.
TEST(QuestionFileReader, ReadsTheBundledFile) {
    const QByteArray bytes = BundledQuestionFile();
    ASSERT_FALSE(bytes.isEmpty());
    const QuestionFileContents read = ReadQuestionFile(bytes);
    ASSERT_FALSE(read.Rejected());
    EXPECT_EQ(read.levelCount, 15);
    EXPECT_EQ(read.prizes.size(), 16);
    EXPECT_EQ(read.leftOut, 0);
    EXPECT_EQ(read.stoppedAtLine, 0);
    std::array<int, 16> perLevel{};
    for (const QuestionFields& q : FieldsOf(read.questions)) {
        ASSERT_GE(q.level, 1);
        ASSERT_LE(q.level, 15);
        ++perLevel[size_t(q.level)];
        EXPECT_TRUE(q.question.endsWith(';')) << q.question.toStdString();
    }
    for (int k = 1; k <= 15; ++k) EXPECT_GT(perLevel[size_t(k)], 0) << k;
    const QuestionFields first = read.questions.front().Fields();
    EXPECT_EQ(first.question, QString::fromUtf8("Melyik mesehős lakott a hét törpe házában?;;"));
    EXPECT_EQ(first.answers[size_t(first.answers[0].toInt())], QString::fromUtf8("Hófehérke"));
}

// Catches GNL splitting lines other than the game does: CR LF and a lone CR end a
// line, a lone LF does not, the last line needs no line end, Ctrl-Z ends the file.
TEST(QuestionFileReader, GnlSplitsLinesAsTheGameDoes) {
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r\n", {"a", "b"}},
        {"a\nb\r\n", {"a\nb"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\r\n\x1a"
         "b\r\n",
         {"a"}},
        {"\xf5r", {QString::fromUtf8("őr")}},
    };
    for (const auto& c : cases) {
        QuestionFileLines in(c.bytes);
        QStringList lines;
        while (in.GNL()) lines << in.Line();
        EXPECT_EQ(lines, c.lines) << c.bytes.toPercentEncoding().toStdString();
        EXPECT_EQ(in.LineNumber(), c.lines.size());
        EXPECT_TRUE(in.Line().isEmpty());
    }
}

// Catches a notice that stays silent about left-out questions or a stop, or that
// speaks when there is nothing to say; "a"/"az" agrees with the line number.
TEST(QuestionFileReader, NoticeSaysWhatWasLeftOut) {
    const struct {
        int leftOut;
        int overLimit;
        int stoppedAtLine;
        std::vector<const char*> expected;
    } cases[] = {
        {0, 0, 0, {}},
        {3, 0, 0, {"3 kérdés kimaradt"}},
        {0, 5, 0, {"5 kérdés kimaradt", "32767"}},
        {0, 0, 1, {"az 1. sorban"}},
        {0, 0, 5, {"az 5. sorban"}},
        {0, 0, 12, {"a 12. sorban"}},
        {0, 0, 57, {"az 57. sorban"}},
        {0, 0, 100, {"a 100. sorban"}},
        {0, 0, 1234, {"az 1234. sorban"}},
        {0, 0, 2345, {"a 2345. sorban"}},
        {2, 0, 40, {"2 kérdés kimaradt", "a 40. sorban"}},
    };
    for (const auto& c : cases) {
        QuestionFileContents read;
        read.leftOut = c.leftOut;
        read.overLimit = c.overLimit;
        read.stoppedAtLine = c.stoppedAtLine;
        const QString notice = ReadNotice(read);
        EXPECT_EQ(notice.isEmpty(), c.expected.empty()) << notice.toStdString();
        for (const char* part : c.expected)
            EXPECT_TRUE(notice.contains(QString::fromUtf8(part))) << notice.toStdString();
    }
}

// Catches questions promised by a count but missing from the file going unmentioned:
// the one message after reading counts them beside the other reasons.
TEST(QuestionFileReader, NoticeCountsMissingQuestions) {
    const QuestionFileContents read =
        ReadQuestionFile(Win(kHead + kOrdering + "[1]\r\n5\r\n1;E;;\r\na;b;c;d;\r\n9;R;;\r\n"));
    const QString notice = ReadNotice(read);
    EXPECT_TRUE(notice.contains(QStringLiteral("1 kérdés kimaradt"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("3 kérdés hiányzik"))) << notice.toStdString();
    QuestionFileContents whole = ReadQuestionFile(Win(kHead + kOrdering));
    EXPECT_EQ(ReadNotice(whole), QString());
}

// Catches a file of more questions than the list holds growing the result without
// end: the rest are counted, not kept.
TEST(QuestionFileReader, KeepsAtMostWhatTheListHolds) {
    QByteArray file = Win(kHead + kOrdering);
    const int total = MaxQuestions + 10;
    file += "[1]\r\n" + QByteArray::number(total) + "\r\n";
    file += QByteArray("1;K;;\r\na;b;c;d;\r\n").repeated(total);
    const QuestionFileContents read = ReadQuestionFile(file);
    EXPECT_EQ(int(read.questions.size()), MaxQuestions);
    EXPECT_EQ(read.overLimit, 10);
    EXPECT_EQ(read.leftOut, 0);
}

// Catches a large file's text decoded out of place, in part or too late: every row of
// a file of some megabytes, each with texts of its own and accents, must read back.
TEST(QuestionFileReader, ReadsEveryRowOfALargeFile) {
    const int total = MaxQuestions;
    QString entries;
    for (int i = 0; i < total; ++i)
        entries += QStringLiteral("%1;Ötödik kérdés, %2. sor\r\nárvíz %2;b%2;c%2;dűlő %2;\r\n")
                       .arg(i % 4 + 1)
                       .arg(i);
    const QByteArray file =
        Win(kHead + kOrdering + "[3]\r\n" + QString::number(total) + "\r\n" + entries);
    ASSERT_GT(file.size(), 2 << 20);
    const QuestionFileContents read = ReadQuestionFile(file);
    ASSERT_EQ(int(read.questions.size()), total);
    for (int i = 0; i < total; ++i) {
        const QuestionRow& row = read.questions[size_t(i)];
        const QString n = QString::number(i);
        ASSERT_EQ(row.Text(QuestionRow::ColQuestion),
                  QStringLiteral("Ötödik kérdés, %1. sor").arg(n));
        ASSERT_EQ(row.Answer(1), "árvíz " + n);
        ASSERT_EQ(row.Answer(4), "dűlő " + n);
    }
}

namespace {

struct LimitCase {
    const char* name;
    int given;     // level count on line 1, or rows in the file
    int expected;  // what the reader keeps
    int overLimit;
};
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelCountLimit : public ::testing::TestWithParam<LimitCase> {};
class RowLimit : public ::testing::TestWithParam<LimitCase> {};

}  // namespace

// Catches a ladder limit off by one: 15 levels are the most a file holds, and 16 reads
// as 15, whatever happens far above the limit.
TEST_P(LevelCountLimit, KeepsAtMostFifteenLevels) {
    const LimitCase& c = GetParam();
    const QString file = QString::number(c.given) + "\r\n[Nyeremenyek]\r\n" +
                         QString("p\r\n").repeated(std::min(c.given, 15) + 1) + kOrdering +
                         "[1]\r\n1\r\n1;E;;\r\na;b;c;d;\r\n";
    const QuestionFileContents read = ReadQuestionFile(Win(file));
    ASSERT_FALSE(read.Rejected()) << read.error.toStdString();
    EXPECT_EQ(read.levelCount, c.expected);
    EXPECT_EQ(read.prizes.size(), c.expected + 1);
}

INSTANTIATE_TEST_SUITE_P(AtTheLimit, LevelCountLimit,
                         ::testing::Values(LimitCase{"Fourteen", 14, 14, 0},
                                           LimitCase{"Fifteen", 15, 15, 0},
                                           LimitCase{"Sixteen", 16, 15, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches a row limit off by one: the list holds exactly MaxRows rows; one more is
// counted as left over, one fewer leaves nothing over.
TEST_P(RowLimit, KeepsExactlyWhatTheListHolds) {
    const LimitCase& c = GetParam();
    QByteArray file = Win(kHead + kOrdering);
    file += "[1]\r\n" + QByteArray::number(c.given) + "\r\n";
    file += QByteArray("1;K;;\r\na;b;c;d;\r\n").repeated(c.given);
    const QuestionFileContents read = ReadQuestionFile(file);
    EXPECT_EQ(int(read.questions.size()), c.expected);
    EXPECT_EQ(read.overLimit, c.overLimit);
}

INSTANTIATE_TEST_SUITE_P(
    AtTheLimit, RowLimit,
    ::testing::Values(LimitCase{"OneBelow", MaxQuestions - 1, MaxQuestions - 1, 0},
                      LimitCase{"Exactly", MaxQuestions, MaxQuestions, 0},
                      LimitCase{"OneAbove", MaxQuestions + 1, MaxQuestions, 1}),
    [](const auto& info) { return std::string(info.param.name); });

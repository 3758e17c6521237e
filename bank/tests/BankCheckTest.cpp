// The check: each kind of finding on a file that has that one fault, and the bundled
// bank clean.
#include <gtest/gtest.h>

#include <set>

#include "bank/check/BankCheck.h"
#include "bank/tests/TestFiles.h"

namespace {

// One parametrised case: a bank with a single fault in it, the exact set of codes the check must
// give for it, and one finding that must sit at a given line. A fault often brings follow-on
// findings, so `codes` lists them all.
struct CheckCase {
    const char* name;
    QByteArray file;
    std::set<QString> codes;  // every kind of finding expected, and no other
    const char* code;         // the one whose line is checked
    int line;                 // its line (0: the file as a whole)
};

// Lets gtest print a failing case by its name instead of dumping the file's bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// The clean bank with one text swapped, in Win form. QString::replace changes every occurrence, so
// `from` has to pick out the one place the fault is meant for.
QByteArray Replaced(const QString& from, const QString& to) {
    QString text = CleanBank();
    text.replace(from, to);
    return Win(text);
}

// A set, so two findings of one kind count once: the cases check which kinds are found, not how
// many.
std::set<QString> CodesOf(const CheckReport& report) {
    std::set<QString> codes;
    for (const Finding& f : report.findings) codes.insert(f.code);
    return codes;
}

class CheckFinds : public ::testing::TestWithParam<CheckCase> {};

}  // namespace

// Catches a kind of fault the check misses, reports at the wrong line, or reports
// together with findings that are not there.
TEST_P(CheckFinds, ThisFindingAtThisLine) {
    const CheckCase& c = GetParam();
    // Every finding must name the file as given here and carry a message, whatever its kind.
    const CheckReport report = CheckBank(c.file, QStringLiteral("k.qst"));
    std::set<QString> got = CodesOf(report);
    // Compares whole sets, so a missing kind and an extra one both fail.
    EXPECT_EQ(got, c.codes);
    bool found = false;
    for (const Finding& f : report.findings) {
        EXPECT_EQ(f.file, QStringLiteral("k.qst"));
        EXPECT_FALSE(f.message.isEmpty());
        // Code and line must match in the same finding: the right kind at another line, or another
        // kind at this line, leaves `found` false.
        if (f.code == QLatin1String(c.code) && f.line == c.line) found = true;
    }
    EXPECT_TRUE(found) << c.code << " at " << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckFinds,
    ::testing::Values(
        CheckCase{"GameAndEditorLeaveOutABadCorrectNumber",
                  Replaced("1;Első", "5;Első"),
                  {"game-bad-correct", "editor-leaves-out"},
                  "game-bad-correct",
                  12},
        CheckCase{"EditorAloneLeavesOutASpaceBeforeTheNumber",
                  Replaced("1;Első", " 1;Első"),
                  {"editor-leaves-out"},
                  "editor-leaves-out",
                  12},
        CheckCase{"EntryCutOffByTheEnd",
                  Win(PrizePart(2) + kOrderingSection + kLevelOne +
                      "[2]\r\n2\r\n3;Harmadik kérdés?;;\r\nAlfa;Béta;Gamma;Delta;\r\n"
                      "4;Negyedik kérdés?;;\r\n"),
                  {"game-cut-off", "editor-leaves-out"},
                  "game-cut-off",
                  20},
        CheckCase{
            "CountTooLargeSwallowsTheNextHeader",
            Replaced("[1]\r\n2\r\n", "[1]\r\n3\r\n"),
            {"game-bad-correct", "editor-leaves-out", "game-stops", "editor-stops", "empty-level"},
            "game-bad-correct",
            16},
        CheckCase{"UndefinedByte",
                  Replaced("1;Első", QStringLiteral("1;Első") + QChar(0x81)),
                  {"undefined-byte"},
                  "undefined-byte",
                  12},
        CheckCase{"NulByte",
                  Replaced("alma;", QStringLiteral("al") + QChar(0) + "ma;"),
                  {"undefined-byte"},
                  "undefined-byte",
                  13},
        CheckCase{"LevelCountBelowOne",
                  Win(QStringLiteral("0\r\n[Nyeremenyek]\r\n0 Ft\r\n") + kOrderingSection),
                  {"too-few-levels"},
                  "too-few-levels",
                  1},
        CheckCase{"QuestionsAboveTheLadder",
                  Win(PrizePart(1) + kOrderingSection + kLevelOne +
                      "[2]\r\n0\r\n[3]\r\n1\r\n1;Magas;;\r\na;b;c;d;\r\n"),
                  {"above-ladder", "game-stops"},
                  "above-ladder",
                  17},
        CheckCase{"SectionOutsideTheTables",
                  Win(CleanBank() + "[16]\r\n0\r\n"),
                  {"bad-section"},
                  "bad-section",
                  22},
        CheckCase{"LevelWithoutQuestions",
                  Win(PrizePart(3) + kOrderingSection + kLevelOne + kLevelTwo),
                  {"empty-level"},
                  "empty-level",
                  0},
        CheckCase{"TooFewForOneGame",
                  Win(PrizePart(2) + kOrderingSection +
                      "[1]\r\n1\r\n1;Első kérdés?;;\r\nalma;körte;szilva;barack;\r\n"),
                  {"no-whole-game", "empty-level"},
                  "no-whole-game",
                  0},
        CheckCase{"NoOrderingQuestion",
                  Win(PrizePart(2) + "[0]\r\n0\r\n" + kLevelOne + kLevelTwo),
                  {"no-ordering"},
                  "no-ordering",
                  0},
        CheckCase{"SameQuestionFoldedTwice",
                  Replaced("Harmadik kérdés?", "  ELSO   kérdés?"),
                  {"duplicate"},
                  "duplicate",
                  18},
        CheckCase{"CorrectAnswerAmongWrongOnes",
                  Replaced("alma;körte;szilva", "alma;körte;Álma"),
                  {"correct-among-wrong"},
                  "correct-among-wrong",
                  12},
        CheckCase{"TwoWrongAnswersTheSame",
                  Replaced("kék;zöld;piros;sárga", "kék;zöld;piros;píros"),
                  {"same-answers"},
                  "same-answers",
                  14},
        CheckCase{"EmptyAnswer",
                  Replaced("Alfa;Béta;Gamma", "Alfa;  ;Gamma"),
                  {"empty-answer"},
                  "empty-answer",
                  18},
        CheckCase{"EmptyFirstLine",
                  Replaced("3;Harmadik kérdés?;;", "3;;Harmadik kérdés?;"),
                  {"empty-first-line"},
                  "empty-first-line",
                  18},
        CheckCase{"AnswerTooWide",
                  Replaced("Alfa;", QString(60, QLatin1Char('W')) + ";"),
                  {"too-wide"},
                  "too-wide",
                  18},
        CheckCase{"QuestionLineTooWide",
                  Replaced("Negyedik kérdés?",
                           QString(40, QLatin1Char('M')) + QString(90, QLatin1Char('W'))),
                  {"too-wide"},
                  "too-wide",
                  20},
        CheckCase{"OrderingItemTooWideForTheSolution",
                  Replaced("egy;kettő", "Arisztotelész és Eukleidész tanítványai;kettő"),
                  {"too-wide"},
                  "too-wide",
                  8},
        CheckCase{
            "LineFeedInsideAText", Replaced("Gamma;", "Gam\nma;"), {"line-feed"}, "line-feed", 18},
        CheckCase{"ByteOrderMark",
                  "\xEF\xBB\xBF" + Win(CleanBank()),
                  {"utf8-bom", "game-stops", "editor-refuses"},
                  "game-stops",
                  1},
        CheckCase{"SavedAsUtf8", CleanBank().toUtf8(), {"utf8"}, "utf8", 0},
        CheckCase{"LfLineEnds",
                  Win(CleanBank().replace("\r\n", "\n")),
                  {"lf-line-ends", "editor-refuses", "no-prizes", "empty-level", "no-whole-game",
                   "no-ordering"},
                  "lf-line-ends",
                  1},
        CheckCase{"EmptyPrize", Replaced("1 000 Ft", ""), {"empty-prize"}, "empty-prize", 4},
        CheckCase{"CorrectAnswersAllFirst",
                  Win(CleanBank()
                          .replace("2;Második", "1;Második")
                          .replace("3;Harmadik", "1;Harmadik")
                          .replace("4;Negyedik", "1;Negyedik")),
                  {"position-spread"},
                  "position-spread",
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a finding a clean file does not have, or a summary counted wrong.
TEST(Check, CleanBankHasNoFindingsAndItsSummary) {
    const CheckReport report = CheckBank(Win(CleanBank()), QStringLiteral("k.qst"));
    // gtest evaluates the streamed message only when the expectation fails, so front() is reached
    // only when there is at least one finding, and it shows the first.
    EXPECT_TRUE(report.findings.empty()) << report.findings.front().message.toStdString();
    EXPECT_TRUE(report.Clean());
    // The clean bank's shape: two levels, four questions and one ordering question; both game
    // counts are 2, and the editor sees all four questions.
    EXPECT_EQ(report.summary.levelCount, 2);
    EXPECT_EQ(report.summary.questions, 4);
    EXPECT_EQ(report.summary.ordering, 1);
    EXPECT_EQ(report.summary.gamesInAll, 2);
    EXPECT_EQ(report.summary.gamesAtOwnLevels, 2);
    EXPECT_EQ(report.summary.editorQuestions, 4);
}

// Catches the note about positions making a file unclean: the game shuffles the
// answers, so nothing goes wrong in a game.
TEST(Check, NotesLeaveTheFileClean) {
    QString text = CleanBank();
    // Every question's leading number becomes 1, the same swaps as in CorrectAnswersAllFirst,
    // which yield the position-spread note and nothing else.
    text.replace("2;Második", "1;Második").replace("3;Harmadik", "1;Harmadik");
    text.replace("4;Negyedik", "1;Negyedik");
    const CheckReport report = CheckBank(Win(text), QStringLiteral("k.qst"));
    // ASSERT stops the test before findings[0] is read when the count is not one. An Info finding
    // must leave Clean() true.
    ASSERT_EQ(report.findings.size(), 1u);
    EXPECT_EQ(report.findings[0].severity, Finding::Info);
    EXPECT_TRUE(report.Clean());
}

// Catches the bundled bank shipping with something that goes wrong in a game.
TEST(Check, BundledBankIsClean) {
    const QByteArray bank = BundledQuestionFile();
    // A bank that failed to load fails here on its own, rather than as a pile of findings.
    ASSERT_FALSE(bank.isEmpty());
    const CheckReport report = CheckBank(bank, QStringLiteral("Vagyonka.qst"));
    // Each finding becomes its own failure with its line, so one run lists them all.
    for (const Finding& f : report.findings)
        ADD_FAILURE() << f.line << ": " << f.message.toStdString();
    // The bundled ladder has 15 levels; only more than one ordering question and at least one game
    // at its own levels are required, not exact counts.
    EXPECT_EQ(report.summary.levelCount, 15);
    EXPECT_GT(report.summary.ordering, 1);
    EXPECT_GE(report.summary.gamesAtOwnLevels, 1);
}

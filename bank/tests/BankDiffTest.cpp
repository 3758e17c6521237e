// qst diff's differences between two banks, on a table of pairs, and qst show's text.
#include <gtest/gtest.h>

#include <functional>

#include "bank/diff/BankDiff.h"
#include "bank/tests/TestFiles.h"

namespace {

struct DiffCase {
    const char* name;
    // The clean bank changed so; made when the test runs, after the texts it is made of.
    std::function<QString()> after;
    // Expected changes, each as "code line old→new field" of what matters for the kind.
    std::vector<QString> changes;
};

void PrintTo(const DiffCase& c, std::ostream* os) {
    *os << c.name;
}

QString Describe(const BankChange& c) {
    QString text = ChangeCode(c.kind) + QLatin1Char(' ') + QString::number(c.line);
    if (c.inOld) text += QStringLiteral(" old");
    if (c.kind == BankChange::Kind::Moved)
        text += QStringLiteral(" %1→%2").arg(c.oldLevel).arg(c.newLevel);
    if (!c.field.isEmpty()) text += QLatin1Char(' ') + c.field;
    if (!c.oldText.isEmpty() || !c.newText.isEmpty())
        text += QStringLiteral(" „%1”→„%2”").arg(c.oldText, c.newText);
    return text;
}

class BankDiffs : public ::testing::TestWithParam<DiffCase> {};

QString Changed(const QString& from, const QString& to) {
    QString text = CleanBank();
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    return text.replace(from, to);
}

}  // namespace

// Catches a difference missed or made up, told at the wrong line, or a change the game
// cannot see (an order, a position among the answers) reported as one.
TEST_P(BankDiffs, AsTheGameSeesThem) {
    const DiffCase& c = GetParam();
    const BankDiff diff = DiffBanks(Win(CleanBank()), Win(c.after()));
    ASSERT_TRUE(diff.oldError.isEmpty() && diff.newError.isEmpty());
    std::vector<QString> got;
    for (const BankChange& change : diff.changes) {
        got.push_back(Describe(change));
        EXPECT_FALSE(ChangeMessage(change).isEmpty());
    }
    EXPECT_EQ(got, c.changes);
    EXPECT_EQ(diff.Equal(), c.changes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, BankDiffs,
    ::testing::Values(
        DiffCase{"Equal", CleanBank, {}},
        DiffCase{"OneAnswerChanged",
                 [] { return Changed("Alfa;Béta;Gamma;Delta;", "Alfa;Béta;93000;Delta;"); },
                 {"changed 18 Helyes válasz „Gamma”→„93000”"}},
        DiffCase{"AWrongAnswerChanged",
                 [] { return Changed("alma;körte;szilva;barack;", "alma;körte;szilva;0012;"); },
                 {"changed 12 Rossz válasz „barack”→„0012”"}},
        DiffCase{"SecondLineChanged",
                 [] {
                     return QString(
                         Changed("2;Második kérdés?;alsó sor;", "2;Második kérdés?;felső sor;"));
                 },
                 {"changed 14 Kérdés 2. sora „alsó sor”→„felső sor”"}},
        // The question is found by its answers when its text changed.
        DiffCase{"QuestionTextChanged",
                 [] { return Changed("3;Harmadik kérdés?;;", "3;Hányadik kérdés?;;"); },
                 {"changed 18 Kérdés 1. sora „Harmadik kérdés?”→„Hányadik kérdés?”"}},
        DiffCase{"MovedLevel",
                 [] {
                     return QString(
                         PrizePart(2) + kOrderingSection +
                         "[1]\r\n3\r\n1;Első kérdés?;;\r\nalma;körte;szilva;barack;\r\n"
                         "2;Második kérdés?;alsó sor;\r\nkék;zöld;piros;sárga;\r\n"
                         "4;Negyedik kérdés?;;\r\nEgy;Kettő;Három;Négy;\r\n"
                         "[2]\r\n1\r\n3;Harmadik kérdés?;;\r\nAlfa;Béta;Gamma;Delta;\r\n");
                 },
                 {"moved 16 2→1"}},
        DiffCase{"ReorderedWithinALevel",
                 [] {
                     return QString(PrizePart(2) + kOrderingSection + kLevelOne +
                                    "[2]\r\n2\r\n4;Negyedik kérdés?;;\r\nEgy;Kettő;Három;Négy;\r\n"
                                    "3;Harmadik kérdés?;;\r\nAlfa;Béta;Gamma;Delta;\r\n");
                 },
                 {}},
        // The game shuffles the answers: where the file keeps the correct one is no change.
        DiffCase{"CorrectAnswerElsewhereInTheFile",
                 [] {
                     return QString(Changed("3;Harmadik kérdés?;;\r\nAlfa;Béta;Gamma;Delta;",
                                            "1;Harmadik kérdés?;;\r\nGamma;Delta;Alfa;Béta;"));
                 },
                 {}},
        DiffCase{"Added",
                 [] {
                     return QString(
                         Changed("[2]\r\n2\r\n", "[2]\r\n3\r\n1;Új kérdés?;;\r\nA;B;C;D;\r\n"));
                 },
                 {"added 18 „”→„A”"}},
        DiffCase{"Removed",
                 [] {
                     return QString(
                         Changed("[2]\r\n2\r\n3;Harmadik kérdés?;;\r\nAlfa;Béta;Gamma;Delta;\r\n",
                                 "[2]\r\n1\r\n"));
                 },
                 {"removed 18 old"}},
        DiffCase{"PrizeChanged",
                 [] { return Changed("\r\n2 000 Ft\r\n", "\r\n5 000 Ft\r\n"); },
                 {"prize 5 „2 000 Ft”→„5 000 Ft”"}},
        // One level fewer: the ladder's count and its last prize.
        DiffCase{"LadderShorter",
                 [] {
                     return "1\r\n[Nyeremenyek]\r\n0 Ft\r\n1 000 Ft\r\n" + kOrderingSection +
                            kLevelOne + kLevelTwo;
                 },
                 {"level-count 1 „2”→„1”", "prize 5 old „2 000 Ft”→„”"}},
        DiffCase{"OrderingQuestionChanged",
                 [] { return Changed("egy;kettő;három;négy;", "kettő;egy;három;négy;"); },
                 {"ordering-removed 8 old „egy;kettő;három;négy;”→„”",
                  "ordering-added 8 „”→„kettő;egy;három;négy;”"}},
        DiffCase{"OrderingQuestionAddedBeforeTheOld",
                 [] {
                     return QString(
                         Changed("[0]\r\n1\r\nRendezd sorba!;;\r\negy;kettő;három;négy;\r\n",
                                 "[0]\r\n2\r\nMásik;;\r\na;b;c;d;\r\nRendezd sorba!;;\r\n"
                                 "egy;kettő;három;négy;\r\n"));
                 },
                 {"ordering-added 8 „”→„a;b;c;d;”"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a file that is no bank compared as an empty one.
TEST(BankDiff, AFileTheEditorRefusesIsNoBank) {
    const BankDiff diff = DiffBanks(Win(CleanBank()), QByteArray("nem kérdésfájl\r\n"));
    EXPECT_TRUE(diff.oldError.isEmpty());
    EXPECT_FALSE(diff.newError.isEmpty());
    EXPECT_TRUE(diff.changes.empty());
}

// Catches a listing that loses a field's line (a line feed inside a text) or tells two
// different banks the same.
TEST(BankListing, OneFieldALine) {
    QString error;
    const QString text = BankListing(
        Win(PrizePart(1) + kOrderingSection + "[1]\r\n1\r\n2;sor\ntörés\\;;\r\nA;B;C;D;\r\n"),
        &error);
    ASSERT_TRUE(error.isEmpty());
    EXPECT_TRUE(text.contains(QStringLiteral("Kérdés 1. sora: sor\\ntörés\\\\\n")))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("2. válasz (helyes): B\n"))) << qPrintable(text);
    for (const QString& line : text.split(u'\n')) EXPECT_FALSE(line.contains(u'\r'));
    EXPECT_NE(BankListing(Win(CleanBank()), &error),
              BankListing(Win(Changed("Gamma", "Gam")), &error));
    BankListing("x", &error);
    EXPECT_FALSE(error.isEmpty());
}

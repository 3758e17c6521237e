// The search over the list: which rows a text keeps (accents, case, no match, all
// match), that the list's order and the rows behind the shown ones are kept, and
// that the filter follows the list as it changes.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "bank/TextFold.h"
#include "editor/list/QuestionFilterModel.h"
#include "editor/list/QuestionListModel.h"
#include "platform/QtPrinters.h"

namespace {

QuestionFields Fields(int level, const QString& question, std::array<QString, 4> answers) {
    QuestionFields f;
    f.level = level;
    f.question = question;
    f.answers = {"1", answers[0], answers[1], answers[2], answers[3]};
    return f;
}

// Rows of the list, in level order: the question's level and text, its answers.
struct Bank {
    QuestionListModel list;
    QuestionFilterModel filter;
    Bank() {
        list.AppendQuestions({
            Fields(1, "Árvíztűrő tükörfúrógép;;", {"igen", "nem", "talán", "soha"}),
            Fields(2, "Melyik folyó ered a Fekete-erdőben?;;", {"Duna", "Rajna", "Elba", "Odera"}),
            Fields(2, "Hány lába van a póknak?;;", {"8", "6", "10", "4"}),
            Fields(3, "Ki írta az Egri csillagokat?;;",
                   {"GÁRDONYI GÉZA", "Jókai Mór", "Móricz", "Arany"}),
            Fields(4, "Mi a fővárosa Ausztriának?;második sor;",
                   {"Bécs", "Graz", "Linz", "Salzburg"}),
        });
        filter.setSourceModel(&list);
    }
    // The list's rows the filter shows, in the order shown.
    std::vector<int> Shown() const {
        std::vector<int> rows;
        for (int r = 0; r < filter.rowCount(); ++r)
            rows.push_back(filter.mapToSource(filter.index(r, 0)).row());
        return rows;
    }
};

struct SearchCase {
    const char* name;
    QString text;
    std::vector<int> shown;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class Search : public ::testing::TestWithParam<SearchCase> {};

}  // namespace

// Catches a search that minds accents or case, looks at the level instead of the
// texts, misses the answers or the second line, or reorders the rows.
TEST_P(Search, KeepsTheRowsThatHoldTheText) {
    const SearchCase& c = GetParam();
    Bank bank;
    bank.filter.SetSearchText(c.text);
    EXPECT_EQ(bank.Shown(), c.shown);
    for (int row = 0; row < bank.list.Count(); ++row)
        EXPECT_EQ(bank.filter.Matches(row), std::count(c.shown.begin(), c.shown.end(), row) == 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Search,
    ::testing::Values(
        SearchCase{"Empty", "", {0, 1, 2, 3, 4}}, SearchCase{"WithoutAccents", "arvizturo", {0}},
        SearchCase{"UpperCaseWithAccents", "ÁRVÍZTŰRŐ TÜKÖR", {0}},
        SearchCase{"AccentTypedTextPlain", "gárdonyi", {3}}, SearchCase{"MixedCase", "rAjNa", {1}},
        SearchCase{"InAnAnswer", "becs", {4}}, SearchCase{"InTheSecondLine", "MASODIK", {4}},
        SearchCase{"SeveralRowsKeepTheirOrder", "a", {0, 1, 2, 3, 4}},
        SearchCase{"SomeRows", "ik", {1, 4}}, SearchCase{"NoMatch", "xyz", {}},
        SearchCase{"LongerThanAnyText", QString(200, QLatin1Char('a')), {}},
        SearchCase{"DigitsAreTexts", "10", {2}}, SearchCase{"LevelIsNotText", "4", {2}},
        SearchCase{"Spaces", "a póknak", {2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches the filter falling behind the list: rows added, changed and removed under
// an active search are shown or hidden as they match; the proxy stays a valid model.
TEST(Search, FollowsTheList) {
    Bank bank;
    QAbstractItemModelTester tester(&bank.filter,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    bank.filter.SetSearchText(QStringLiteral("duna"));
    EXPECT_EQ(bank.Shown(), (std::vector<int>{1}));
    bank.list.InsertRow(2, QuestionRow::FromFields(Fields(2, "Dunántúl;;", {"a", "b", "c", "d"})));
    EXPECT_EQ(bank.Shown(), (std::vector<int>{1, 2}));
    bank.list.ReplaceRow(0, 0,
                         QuestionRow::FromFields(Fields(1, "DUNA-part;;", {"a", "b", "c", "d"})));
    EXPECT_EQ(bank.Shown(), (std::vector<int>{0, 1, 2}));
    bank.list.TakeRow(1);
    EXPECT_EQ(bank.Shown(), (std::vector<int>{0, 1}));
    bank.list.SetRows({});
    EXPECT_EQ(bank.filter.rowCount(), 0);
}

// Catches a fold that keeps accents or case of the letters the question files hold,
// or changes a text's length (positions would no longer match).
TEST(Search, FoldsTheLettersOfTheCodePage) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {{"ÁÉÍÓÖŐÚÜŰ", "aeiooouuu"},
                 {"áéíóöőúüű", "aeiooouuu"},
                 {"ČĎĚŇŘŠŤŽ", "cdenrstz"},
                 {"ĄĘŁŃŚŹŻ", "aełnszz"},
                 {"ß", "ß"},
                 {"Ab1;-", "ab1;-"}};
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(Folded(text), QString::fromUtf8(c.folded)) << c.text;
        EXPECT_EQ(Folded(text).size(), text.size()) << c.text;
    }
}

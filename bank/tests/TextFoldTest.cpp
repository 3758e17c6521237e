// The folding, and the quick tests built on it: a hash and the folded ends must
// agree with the folding itself, or twins go unreported.
#include <gtest/gtest.h>

#include "bank/FoldedText.h"

namespace {

struct FoldCase {
    const char* name;
    const char16_t* a;
    const char16_t* b;
    bool same;  // whether the two fold to the same text
};

class FoldPairs : public testing::TestWithParam<FoldCase> {};

TEST_P(FoldPairs, HashAndEndsAgreeWithTheFolding) {
    const FoldCase& c = GetParam();
    const QString a = QString::fromUtf16(c.a);
    const QString b = QString::fromUtf16(c.b);
    EXPECT_EQ(FoldText(a) == FoldText(b), c.same)
        << FoldText(a).toStdString() << " | " << FoldText(b).toStdString();
    for (const QString& t : {a, b}) {
        const QString folded = FoldText(t);
        const auto ends = FoldedEnds(t);
        if (folded.isEmpty()) {
            EXPECT_EQ(ends.first, 0);
            EXPECT_EQ(ends.second, 0);
        } else {
            EXPECT_EQ(ends.first, folded.front().unicode());
            EXPECT_EQ(ends.second, folded.back().unicode());
        }
    }
    if (c.same) {
        EXPECT_EQ(FoldedHash({a}), FoldedHash({b}));
        EXPECT_EQ(FoldedEnds(a), FoldedEnds(b));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FoldPairs,
    testing::Values(FoldCase{"CaseAndAccents", u"Petőfi Sándor", u"PETOFI SANDOR", true},
                    FoldCase{"SpacingRuns", u"  Petőfi \t Sándor  ", u"petofi sandor", true},
                    FoldCase{"SpacingInsideCounts", u"petofisandor", u"petofi sandor", false},
                    FoldCase{"OneLetterApart", u"Budapest", u"Bukarest", false},
                    FoldCase{"EmptyAndBlanks", u"", u" \t ", true},
                    FoldCase{"AccentSignsAtTheEnds", u"\u00B4alma\u00A8", u"alma", true},
                    FoldCase{"OutsideTheLatinTable", u"\u0391\u03B2", u"\u03B1\u03B2", true}),
    [](const testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

// A question's two lines hash as one text: twins whose lines break elsewhere
// still meet.
TEST(FoldedHash, LinesHashAsOneText) {
    EXPECT_EQ(FoldedHash({u"Ki írta a", u"Toldit?"}), FoldedHash({u"ki írta", u"a Toldit?"}));
    EXPECT_EQ(FoldedHash({u"Ki írta a Toldit?", u""}), FoldedHash({u"Ki írta a", u"Toldit?"}));
    EXPECT_NE(FoldedHash({u"Ki írta a", u"Toldit?"}), FoldedHash({u"Ki írta a", u"Bánk bánt?"}));
}

}  // namespace

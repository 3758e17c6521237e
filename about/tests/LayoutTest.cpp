// The AdjustLayout rules of both about windows, on plain numbers (twips).
#include <gtest/gtest.h>

#include <cmath>

#include "about/forms/Layouts.h"

namespace {

// A description wrapping like text of `length` twips in lines 195 high.
WrapHeight TextOf(double length) {
    return [length](double width) { return 195 * std::ceil(length / width); };
}

struct RoundCase {
    double value, expected;
};

class HalfEven : public ::testing::TestWithParam<RoundCase> {};

// Catches halves rounded away from zero (or up) instead of to the even neighbour.
TEST_P(HalfEven, Rounds) {
    EXPECT_EQ(RoundHalfEven(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, HalfEven,
                         ::testing::Values(RoundCase{75.5, 76}, RoundCase{76.5, 76},
                                           RoundCase{-0.5, 0}, RoundCase{-1.5, -2},
                                           RoundCase{2.4999, 2}, RoundCase{2.5001, 3},
                                           RoundCase{-1365, -1365}));

// Catches a shift computed from the wrong edge, or controls left behind by it.
TEST(FreeLayoutRule, DesignedDescriptionShiftsBy75) {
    FreeLayout f;
    AdjustLayout(f, TextOf(100));
    EXPECT_EQ(f.lblURL.top, 3075);
    EXPECT_EQ(f.lblMail.top, 3375);
    EXPECT_EQ(f.lblLicenc.top, 3795);
    EXPECT_EQ(f.lblLA.top, 3795);
    EXPECT_EQ(f.Line1[0].y1, 4335);
    EXPECT_EQ(f.Line1[0].y2, 4335);
    EXPECT_EQ(f.Line1[1].y1, 4320);
    EXPECT_EQ(f.lblDisclaimer.top, 4500);
    EXPECT_EQ(f.cmdOK.top, 4515);
    EXPECT_EQ(f.cmdProp.top, 4995);
    EXPECT_EQ(f.outerHeight, 5700);
    EXPECT_EQ(f.outerWidth, 5985);  // not widened
    EXPECT_EQ(f.imgBand.width, 5985);
    EXPECT_EQ(f.Line1[2].x2, 5985);
    EXPECT_EQ(f.Line1[3].x2, 5985);
    EXPECT_EQ(f.Line1[0].x2, 5760);
}

// Catches a gap other than 240 below a long description, or a window that does not grow
// with what moved.
TEST(FreeLayoutRule, ThreeLineDescriptionPushesTheRestDown) {
    FreeLayout f;
    f.lblDescription.height = 585;
    AdjustLayout(f, TextOf(3 * 4455));
    EXPECT_EQ(f.lblURL.top - f.lblDescription.Bottom(), 240);
    EXPECT_EQ(f.outerHeight - 5625, f.lblURL.top - 3000);
    EXPECT_EQ(f.cmdProp.top - 4920, f.lblURL.top - 3000);
}

// Catches a rounding of the shift that is not half-to-even.
TEST(FreeLayoutRule, ShiftRoundsHalvesToEven) {
    FreeLayout f;
    f.lblDescription.height = 195.5;  // 240 - (3000 - 2835.5) = 75.5
    AdjustLayout(f, TextOf(100));
    EXPECT_EQ(f.lblURL.top, 3076);
    FreeLayout g;
    g.lblDescription.height = 196.5;  // 76.5
    AdjustLayout(g, TextOf(100));
    EXPECT_EQ(g.lblURL.top, 3076);
}

struct TitleCase {
    const char* name;
    double titleWidth;
    bool widened;
};
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.name;
}

class FreeTitle : public ::testing::TestWithParam<TitleCase> {};

// Catches an off-by-one in the strict comparison, and controls that stay where a wider
// window leaves them behind.
TEST_P(FreeTitle, WidensOnlyPastTheMargin) {
    FreeLayout f;
    f.lblTitle.width = GetParam().titleWidth;
    f.lblDescription.height = 390;  // two lines at the designed width
    AdjustLayout(f, TextOf(4600));
    if (!GetParam().widened) {
        EXPECT_EQ(f.outerWidth, 5985);
        EXPECT_EQ(f.cmdOK.left, 4560);
        EXPECT_EQ(f.lblDescription.width, 4455);
        EXPECT_EQ(f.lblDisclaimer.width, 3870);
        EXPECT_EQ(f.lblDescription.height, 390);
        return;
    }
    const double outer = 1080 + GetParam().titleWidth + 300;
    EXPECT_EQ(f.outerWidth, outer);
    EXPECT_EQ(f.ClientWidth() - f.lblTitle.Right(), 300);
    EXPECT_EQ(f.Line1[0].x2, outer - 210);
    EXPECT_EQ(f.Line1[1].x2, outer - 210);
    EXPECT_EQ(f.cmdOK.left, outer - 1260 - 120);
    EXPECT_EQ(f.cmdProp.left, f.cmdOK.left);
    EXPECT_EQ(f.lblDescription.width, outer - 1080 - 120);
    EXPECT_EQ(f.lblDisclaimer.width, f.cmdOK.left - 510);
    EXPECT_EQ(f.imgBand.width, outer);
    EXPECT_EQ(f.Line1[2].x2, outer);
    EXPECT_EQ(f.Line1[3].x2, outer);
    // The wider description needs one line instead of two: the links move up.
    EXPECT_EQ(f.lblDescription.height, 195);
    EXPECT_EQ(f.lblURL.top, 3075);
}

INSTANTIATE_TEST_SUITE_P(Titles, FreeTitle,
                         ::testing::Values(TitleCase{"Designed", 2640, false},
                                           TitleCase{"ExactlyAtTheLimit", 4605, false},
                                           TitleCase{"OneTwipPast", 4606, true},
                                           TitleCase{"Long", 6000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches frame sizes mixed into client figures: the outer width is the title's edge
// plus 300 whatever the frame, and controls follow the client width.
TEST(FreeLayoutRule, FrameCountsOnlyInOuterSizes) {
    FreeLayout f;
    f.frameWidth = 90;
    f.frameHeight = 405;
    f.outerWidth += 90;
    f.outerHeight += 405;
    f.lblTitle.width = 6000;
    AdjustLayout(f, TextOf(100));
    EXPECT_EQ(f.outerWidth, 7380);
    EXPECT_EQ(f.ClientWidth(), 7290);
    EXPECT_EQ(f.cmdOK.left, 7290 - 1260 - 120);
    EXPECT_EQ(f.Line1[0].x2, 7380 - 210);
    EXPECT_EQ(f.imgBand.width, 7290);
    EXPECT_EQ(f.ClientHeight(), 5700);
}

// Catches the designed figures of the full layout: licence line at 2835, separator at
// 3315, OK and the warning at 3435, contact at 3915, panel to 3210, client 4515.
TEST(FullLayoutRule, DesignedDescriptionShiftsUp) {
    FullLayout f;
    AdjustLayout(f, TextOf(3000));
    EXPECT_EQ(f.lblLicenc.top, 2835);
    EXPECT_EQ(f.lblLA.top, 2835);
    EXPECT_EQ(f.lineSep.y1, 3315);
    EXPECT_EQ(f.lineShadow.y2, 3315);
    EXPECT_EQ(f.cmdOK.top, 3435);
    EXPECT_EQ(f.lblDisclaimer.top, 3435);
    EXPECT_EQ(f.cmdWeb.top, 3915);
    EXPECT_EQ(f.picBG.Bottom(), 3210);
    EXPECT_EQ(f.ClientHeight(), 4515);
    EXPECT_EQ(f.outerWidth, 5985);
    EXPECT_EQ(f.Line1[2].x2, 6000);  // only a widened window resets the band's lines
}

// Catches a licence line that does not sit 120 below a long description.
TEST(FullLayoutRule, LongDescriptionKeeps120) {
    FullLayout f;
    f.lblDesc.height = 195 * 5;
    AdjustLayout(f, TextOf(3000));
    EXPECT_EQ(f.lblLicenc.top - f.lblDesc.Bottom(), 120);
    EXPECT_EQ(f.picBG.height, 3255 + (f.lblLicenc.top - 4200));
}

struct FullWideCase {
    const char* name;
    double disclaimerLength;  // twips of text, wrapped in lines 195 high
};
void PrintTo(const FullWideCase& c, std::ostream* os) {
    *os << c.name;
}

class FullWidened : public ::testing::TestWithParam<FullWideCase> {};

// Catches a widened window whose height cuts off the warning or the contact button, or
// one whose height counts the warning as it wrapped before the window grew wider.
TEST_P(FullWidened, EndsBelowTheWarningAndTheButtons) {
    FullLayout f;
    f.lblTitle.width = 5000;
    const WrapHeight warning = TextOf(GetParam().disclaimerLength);
    f.lblDisclaimer.height = warning(f.lblDisclaimer.width);
    AdjustLayout(f, warning);
    const double outer = 930 + 5000 + 300;
    EXPECT_EQ(f.outerWidth, outer);
    EXPECT_EQ(f.lineSep.x2, outer - 120);
    EXPECT_EQ(f.lineShadow.x2, outer - 120);
    EXPECT_EQ(f.cmdOK.left, outer - 1140 - 120);
    EXPECT_EQ(f.cmdWeb.left, f.cmdOK.left);
    EXPECT_EQ(f.lblDisclaimer.width, f.cmdOK.left - 480);
    EXPECT_EQ(f.lblDisclaimer.height, warning(f.lblDisclaimer.width));
    EXPECT_EQ(f.imgBand.width, outer);
    EXPECT_EQ(f.Line1[3].x2, outer);
    const double lowest = std::max(f.lblDisclaimer.Bottom(), f.cmdWeb.Bottom());
    EXPECT_EQ(f.ClientHeight(), lowest + 120);
}

// Lengths against the designed width 4215 and the widened 4490: one line in both; five
// lines that become four; seven that become six and reach below the buttons.
INSTANTIATE_TEST_SUITE_P(Warnings, FullWidened,
                         ::testing::Values(FullWideCase{"ShortWarning", 1000},
                                           FullWideCase{"DesignedWarning", 4 * 4215 + 100},
                                           FullWideCase{"LongWarning", 6 * 4215 + 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches a link placed over the sentence or away from its first line.
TEST(LicenceSentence, LinkFollowsTheLeadOnTheFirstLine) {
    TwipRect licenc{1080, 3720, 2415, 390}, la{3540, 3720, 1110, 195};
    FitLicenceSentence(licenc, la, 2600.4, 45);
    EXPECT_EQ(licenc.width, 2601);
    EXPECT_EQ(la.left, 1080 + 2601 + 45);
    EXPECT_EQ(la.top, licenc.top);
}

}  // namespace

// The prize levels dialog: what it shows for a ladder, what "OK", "Mégse", the
// defaults button, Enter, Esc and the close box write, and its layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>

#include "editor/levels/frmLevel.h"
#include "editor/record/SharedRecord.h"
#include "platform/QtPrinters.h"

namespace {

// The box index of a level: levels 1..15 are boxes 0..14, level 0 is box 15.
int Box(int level) {
    // Follows the dialog's box order, in which level 0's box comes last.
    return level == 0 ? 15 : level - 1;
}

// Builds a ladder: entry 0 is the head, "count|level 0 prize", then the given prizes from entry 1,
// and "old i" in every remaining entry. Any entry written or cleared beyond the given ones
// therefore shows up.
std::array<QString, 16> Ladder(const QString& head, std::initializer_list<const char*> prizes) {
    std::array<QString, 16> ladder;
    ladder[0] = head;
    int i = 1;
    for (const char* prize : prizes) ladder[i++] = QString::fromUtf8(prize);
    for (; i < 16; ++i) ladder[i] = QStringLiteral("old %1").arg(i);
    return ladder;
}

// The ways the dialog is left; the last two press the defaults button before closing.
enum class Leave { OK, Cancel, CloseBox, EnterKey, EscKey, DefaultsThenCancel, DefaultsThenOK };

// One dialog run: the ladder before, what is typed per level, how the dialog is left, and the
// ladder and gCancel expected after.
struct LevelCase {
    const char* name;
    std::array<QString, 16> before;
    std::map<int, QString> typed;  // level -> text typed into its box
    Leave leave;
    std::array<QString, 16> after;
    int cancel;  // gCancel afterwards; 99 means untouched
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

// The default ladder, read from gLevels after SetDefaultLevels; calling it overwrites gLevels.
std::array<QString, 16> Defaults15() {
    SetDefaultLevels();
    return gLevels;
}

// Takes the ladder by value and overwrites the given entries by index.
std::array<QString, 16> With(std::array<QString, 16> ladder, std::map<int, QString> entries) {
    for (const auto& [i, text] : entries) ladder[i] = text;
    return ladder;
}

std::vector<LevelCase> Cases() {
    const auto d = Defaults15();
    std::map<int, QString> levels7to15;
    // Distinct texts for levels 7 to 15, so storing any of them past the empty level 6 would
    // differ from d.
    for (int l = 7; l <= 15; ++l) levels7to15[l] = QStringLiteral("új %1").arg(l);
    // Entry 0 is written as the count, then '|', then level 0's box. Emptying level 11 makes the
    // count 10 and emptying level 1 makes it 0. An empty level 0 box still gives "15|", and a bar
    // typed into it is kept after the first one.
    return {
        {"unchanged_ok", d, {}, Leave::OK, d, 0},
        {"level11_emptied", d, {{11, ""}}, Leave::OK, With(d, {{0, "10|0 Ft"}}), 0},
        // Level 6 empty: the texts typed for 7..15 are not stored.
        {"level6_empty_rest_typed", d,
         [&] {
             // Copies levels7to15 and adds an empty level 6, so the count drops to 5 and nothing
             // above it is written.
             auto t = levels7to15;
             t[6] = "";
             return t;
         }(),
         Leave::OK, With(d, {{0, "5|0 Ft"}}), 0},
        {"level1_emptied", d, {{1, ""}}, Leave::OK, With(d, {{0, "0|0 Ft"}}), 0},
        {"level0_empty", d, {{0, ""}}, Leave::OK, With(d, {{0, "15|"}}), 0},
        {"level0_with_bar", d, {{0, "a|b"}}, Leave::OK, With(d, {{0, "15|a|b"}}), 0},
        {"spaces_count_as_filled", d, {{3, "   "}}, Leave::OK, With(d, {{3, "   "}}), 0},
        {"typed_then_cancel", d, {{2, "x"}}, Leave::Cancel, d, -1},
        {"typed_then_close_box", d, {{2, "x"}}, Leave::CloseBox, d, 99},
        {"enter_accepts", d, {{2, "x"}}, Leave::EnterKey, With(d, {{2, "x"}}), 0},
        {"esc_cancels", d, {{2, "x"}}, Leave::EscKey, d, -1},
        {"defaults_then_cancel",
         Ladder("3|nulla", {"a", "b", "c"}),
         {},
         Leave::DefaultsThenCancel,
         Ladder("3|nulla", {"a", "b", "c"}),
         -1},
        {"defaults_then_ok", Ladder("3|nulla", {"a", "b", "c"}), {}, Leave::DefaultsThenOK, d, 0},
        // A short ladder: boxes beyond the count open empty, so "OK" keeps the count and
        // leaves the entries beyond it as they were.
        {"short_ladder_ok",
         Ladder("3|nulla", {"a", "b", "c"}),
         {},
         Leave::OK,
         Ladder("3|nulla", {"a", "b", "c"}),
         0},
    };
}

class LevelDialogCases : public ::testing::TestWithParam<LevelCase> {};

void Key(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Catches a wrong count, entries above the first empty box written or cleared,
// "Mégse" touching gLevels, or the close box writing gCancel.
TEST_P(LevelDialogCases, LeavesTheLadderAsTheDesignSays) {
    const LevelCase& c = GetParam();
    // gCancel starts at 99, a value no case writes, so a case expecting 99 proves the dialog left
    // it alone.
    gLevels = c.before;
    gCancel = 99;
    frmLevel dialog(nullptr);
    // Types by level through Box, so level 0 goes into the last box.
    for (const auto& [level, text] : c.typed) dialog.txtLevel[Box(level)]->setText(text);
    switch (c.leave) {
        case Leave::OK:
            dialog.cmdOK->click();
            break;
        case Leave::Cancel:
            dialog.cmdCancel->click();
            break;
        case Leave::CloseBox: {
            // The dialog is shown first, so the close and the keys act on a visible window.
            dialog.show();
            dialog.close();
            break;
        }
        case Leave::EnterKey:
            dialog.show();
            // Enter and Esc are sent to level 5's box rather than to a button, so the dialog has
            // to accept or cancel while a box has the keys.
            Key(dialog.txtLevel[4], Qt::Key_Return);
            break;
        case Leave::EscKey:
            dialog.show();
            Key(dialog.txtLevel[4], Qt::Key_Escape);
            break;
        case Leave::DefaultsThenCancel:
            dialog.cmdLoadDefault->click();
            // The defaults button only refills the boxes; gLevels changes only on OK, which the
            // DefaultsThenOK case shows by ending at d.
            EXPECT_EQ(gLevels, c.before) << "the defaults button touched the record";
            dialog.cmdCancel->click();
            break;
        case Leave::DefaultsThenOK:
            dialog.cmdLoadDefault->click();
            dialog.cmdOK->click();
            break;
    }
    EXPECT_EQ(gCancel, c.cancel);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(gLevels[i], c.after[i]) << "gLevels(" << i << ")";
    // Every way of leaving must hide the dialog.
    EXPECT_FALSE(dialog.isVisible()) << "the dialog closed";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelDialogCases, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// What the boxes show when the dialog opens on a given ladder.
struct OpenCase {
    const char* name;
    std::array<QString, 16> ladder;
    std::array<QString, 16> boxes;  // indexed by level
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelDialogOpening : public ::testing::TestWithParam<OpenCase> {};

// Catches boxes beyond the count filled, level 0 taken from the wrong side of "|".
TEST_P(LevelDialogOpening, ShowsTheLadder) {
    const OpenCase& c = GetParam();
    gLevels = c.ladder;
    frmLevel dialog(nullptr);
    // An empty QString in boxes stands for a box the dialog opens empty.
    for (int level = 0; level <= 15; ++level)
        EXPECT_EQ(dialog.txtLevel[Box(level)]->text(), c.boxes[level]) << "level " << level;
}

// Expected boxes by level: level 0's text, then prizes from level 1, and every other level empty.
std::array<QString, 16> Boxes(const QString& zero, std::initializer_list<const char*> prizes) {
    std::array<QString, 16> boxes;
    boxes[0] = zero;
    int i = 1;
    for (const char* prize : prizes) boxes[i++] = QString::fromUtf8(prize);
    return boxes;
}

// "3|nulla" with four prizes shows only three. "1|x|y" splits at the first bar, so level 0 shows
// "x|y". "2", which has no bar, shows whole in level 0 yet still fills levels 1 and 2. "99|z"
// fills all 15 prize boxes.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelDialogOpening,
    ::testing::Values(OpenCase{"startup", Defaults15(), DefaultPrizes()},
                      OpenCase{"count3", Ladder("3|nulla", {"a", "b", "c", "d"}),
                               Boxes("nulla", {"a", "b", "c"})},
                      OpenCase{"count0_empty_prize", Ladder("0|", {"a"}), Boxes("", {})},
                      OpenCase{"bar_in_prize", Ladder("1|x|y", {"a"}), Boxes("x|y", {"a"})},
                      OpenCase{"no_bar", Ladder("2", {"a", "b"}), Boxes("2", {"a", "b"})},
                      OpenCase{"count_above_15", Ladder("99|z", {}), Ladder("z", {})}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a control out of its designed place, a label that does not fit its text,
// the wrong tab order or the focus not starting in the first box.
TEST(Levels, LayoutTabOrderAndFocus) {
    SetDefaultLevels();
    frmLevel dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Szintszerkesztő"));
    // Boxes stand 24 px apart in two columns of eight: box 7 is at y 8 + 7 × 24 = 176, and box 8
    // starts the second column at x 264.
    EXPECT_EQ(dialog.size(), QSize(412, 247));
    EXPECT_EQ(dialog.txtLevel[0]->geometry(), QRect(64, 8, 133, 21));
    EXPECT_EQ(dialog.lblLevel[0]->geometry(), QRect(8, 10, 49, 17));
    EXPECT_EQ(dialog.txtLevel[7]->geometry(), QRect(64, 176, 133, 21));
    EXPECT_EQ(dialog.txtLevel[8]->geometry(), QRect(264, 8, 133, 21));
    EXPECT_EQ(dialog.lblLevel[15]->geometry(), QRect(208, 178, 49, 17));
    EXPECT_EQ(dialog.lblLevel[15]->text(), QStringLiteral("Szint 0 :"));
    EXPECT_EQ(dialog.lblLevel[14]->text(), QStringLiteral("Szint 15 :"));
    EXPECT_EQ(dialog.cmdOK->geometry(), QRect(232, 216, 81, 25));
    EXPECT_EQ(dialog.cmdCancel->geometry(), QRect(320, 216, 81, 25));
    EXPECT_EQ(dialog.cmdLoadDefault->geometry(), QRect(8, 216, 145, 25));
    EXPECT_TRUE(dialog.cmdOK->isDefault());
    for (int i = 0; i < 16; ++i) {
        const QLabel* label = dialog.lblLevel[i];
        // A label passes when its text, measured in its own font, fits within its width.
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->width())
            << label->text().toStdString() << " is clipped";
        EXPECT_EQ(label->buddy(), dialog.txtLevel[i]) << "the label names its box";
    }
    for (const QPushButton* button : {dialog.cmdOK, dialog.cmdCancel, dialog.cmdLoadDefault}) {
        // The '&' mnemonic marker is not drawn, so it is removed before measuring; 8 px are kept
        // as margin.
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(text) + 8, button->width())
            << text.toStdString() << " is clipped";
    }

    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), dialog.txtLevel[0]);
    // Expected tab order: the sixteen boxes in box order, then OK, Cancel and the defaults button.
    std::vector<QWidget*> expected(dialog.txtLevel.begin(), dialog.txtLevel.end());
    expected.insert(expected.end(), {dialog.cmdOK, dialog.cmdCancel, dialog.cmdLoadDefault});
    QWidget* at = dialog.txtLevel[0];
    for (std::size_t i = 1; i < expected.size(); ++i) {
        at = at->nextInFocusChain();
        while (at->focusPolicy() == Qt::NoFocus) at = at->nextInFocusChain();
        EXPECT_EQ(at, expected[i]) << "tab stop " << i;
    }
    dialog.close();
}

}  // namespace

// Catches a prize box that cuts a prize read from a file at the line box's default
// limit of 32 767 characters: "OK" must store every prize whole.
TEST(Levels, LongPrizesComeBackWhole) {
    std::array<QString, 16> ladder;
    ladder[0] = QStringLiteral("15|") + QString(40000, QLatin1Char('0'));
    // Each prize is 32 767 characters plus 1000 to 15 000 more of its own letter, so every entry
    // exceeds the box's default limit and no two are equal.
    for (int i = 1; i < 16; ++i) ladder[size_t(i)] = QString(32767 + i * 1000, QChar(u'a' + i));
    gLevels = ladder;
    frmLevel dialog(nullptr);
    // OK with nothing typed must write back exactly what the boxes were loaded with.
    dialog.cmdOK->click();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(gLevels[size_t(i)].size(), ladder[size_t(i)].size()) << "gLevels(" << i << ")";
        EXPECT_EQ(gLevels[size_t(i)], ladder[size_t(i)]) << "gLevels(" << i << ")";
    }
}

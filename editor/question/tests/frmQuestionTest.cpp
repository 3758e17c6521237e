// The question dialog: what it shows when it opens, what "OK" and "Mégse" write,
// and how it looks and is used from the keyboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "editor/question/frmQuestion.h"
#include "editor/record/SharedRecord.h"
#include "platform/QtPrinters.h"

namespace {

constexpr std::int16_t kUntouched = 7;

// A fresh record with the start-up ladder and a gCancel no dialog writes.
void ResetRecord() {
    SetDefaultLevels();
    gQuestion.clear();
    gAnswers = {};
    gLevel = 0;
    gCancel = kUntouched;
}

// A dialog whose messages are kept instead of shown.
struct Dialog {
    frmQuestion form{nullptr};
    QStringList messages;
    Dialog() {
        form.showMessage = [this](const QString& text) { messages << text; };
    }
};

QString PicturePath(const QString& name) {
    const QString dir = QDir::current().filePath(QStringLiteral("pictures"));
    QDir().mkpath(dir);
    return QDir(dir).filePath(name);
}

struct OpenCase {
    const char* name;
    QString levels0;
    QString question;
    int level;
    std::array<QString, 5> answers;
    QString sor1, sor2;
    std::array<QString, 4> boxes;
    int entries;
    int selected;
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

class Opening : public ::testing::TestWithParam<OpenCase> {};

const std::array<QString, 5> kAbcd = {"3", "A", "B", "C", "D"};

}  // namespace

// Catches the question text split in the wrong place, answers shown in the wrong
// boxes, a level list built from the wrong entries, or a crash on values only a
// file can bring.
TEST_P(Opening, FillsTheBoxesFromTheRecord) {
    const OpenCase& c = GetParam();
    ResetRecord();
    gLevels[0] = c.levels0;
    gQuestion = c.question;
    gLevel = std::uint8_t(c.level);
    gAnswers = c.answers;
    Dialog d;
    EXPECT_EQ(d.form.txtSor1->text(), c.sor1);
    EXPECT_EQ(d.form.txtSor2->text(), c.sor2);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(d.form.txtAnswer[i]->text(), c.boxes[i]) << i;
    EXPECT_EQ(d.form.cboLevels->count(), c.entries);
    EXPECT_EQ(d.form.cboLevels->currentIndex(), c.selected);
    EXPECT_EQ(gCancel, kUntouched);
}

INSTANTIATE_TEST_SUITE_P(
    Record, Opening,
    ::testing::Values(
        OpenCase{"EmptyQuestionOpensBlank", "15|0 Ft", "", 5, kAbcd, "", "", {}, 16, -1},
        OpenCase{"ThirdOfFourIsCorrect",
                 "15|0 Ft",
                 "Első;Második;",
                 4,
                 kAbcd,
                 "Első",
                 "Második",
                 {"C", "A", "B", "D"},
                 16,
                 4},
        OpenCase{"SecondOfFourIsCorrect",
                 "15|0 Ft",
                 "x;y;",
                 1,
                 {"2", "A", "B", "C", "D"},
                 "x",
                 "y",
                 {"B", "A", "C", "D"},
                 16,
                 1},
        OpenCase{"SecondLineKeepsItsSemicolon",
                 "15|0 Ft",
                 "a;b;c;",
                 1,
                 kAbcd,
                 "a",
                 "b;c",
                 {"C", "A", "B", "D"},
                 16,
                 1},
        OpenCase{
            "EmptySecondLine", "15|0 Ft", "x;;", 1, kAbcd, "x", "", {"C", "A", "B", "D"}, 16, 1},
        OpenCase{
            "EmptyFirstLine", "15|0 Ft", ";y;", 1, kAbcd, "", "y", {"C", "A", "B", "D"}, 16, 1},
        OpenCase{"TextWithoutSemicolonIsAllFirstLine",
                 "15|0 Ft",
                 "Csak egy sor",
                 2,
                 kAbcd,
                 "Csak egy sor",
                 "",
                 {"C", "A", "B", "D"},
                 16,
                 2},
        OpenCase{"TextEndingAtItsFirstSemicolon",
                 "15|0 Ft",
                 "x;",
                 2,
                 kAbcd,
                 "x",
                 "",
                 {"C", "A", "B", "D"},
                 16,
                 2},
        OpenCase{"SecondLineWithoutClosingSemicolonIsKept",
                 "15|0 Ft",
                 "x;y",
                 2,
                 kAbcd,
                 "x",
                 "y",
                 {"C", "A", "B", "D"},
                 16,
                 2},
        OpenCase{"LevelBeyondTheLadderSelectsNothing",
                 "10|0 Ft",
                 "q;;",
                 12,
                 kAbcd,
                 "q",
                 "",
                 {"C", "A", "B", "D"},
                 11,
                 -1},
        OpenCase{"CountAboveFifteenIsFifteen",
                 "20|0 Ft",
                 "q;;",
                 15,
                 kAbcd,
                 "q",
                 "",
                 {"C", "A", "B", "D"},
                 16,
                 15},
        OpenCase{"EmptyLadder", "0|0 Ft", "q;;", 1, kAbcd, "q", "", {"C", "A", "B", "D"}, 0, -1},
        OpenCase{"PositionOutsideOneToFour",
                 "15|0 Ft",
                 "q;;",
                 1,
                 {"7", "A", "B", "C", "D"},
                 "q",
                 "",
                 {},
                 16,
                 1},
        OpenCase{"PositionZeroShowsEntryZero",
                 "15|0 Ft",
                 "q;;",
                 1,
                 {"0", "A", "B", "C", "D"},
                 "q",
                 "",
                 {"0", "", "", ""},
                 16,
                 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a level list that does not show the ladder's prizes in order.
TEST(frmQuestion, LevelListShowsThePrizes) {
    ResetRecord();
    Dialog d;
    ASSERT_EQ(d.form.cboLevels->count(), 16);
    EXPECT_EQ(d.form.cboLevels->itemText(0), "0 Ft");
    EXPECT_EQ(d.form.cboLevels->itemText(1), "5 000 Ft");
    EXPECT_EQ(d.form.cboLevels->itemText(15), "40 000 000 Ft");
    gLevels[0] = QStringLiteral("3");  // no "|": the whole entry is the level-0 prize
    Dialog noBar;
    EXPECT_EQ(noBar.form.cboLevels->itemText(0), "3");
    EXPECT_FALSE(noBar.form.cboLevels->isEditable());
}

namespace {

struct AcceptCase {
    const char* name;
    QString sor1, sor2;
    std::array<QString, 4> boxes;
    int level;
    // What should come of it.
    QString message;   // empty: accepted
    QString question;  // gQuestion afterwards (kUnset: untouched)
};

void PrintTo(const AcceptCase& c, std::ostream* os) {
    *os << c.name;
}

const QString kUnset = QStringLiteral("<untouched>");
const std::array<QString, 4> kBoxes = {"jó", "rossz1", "rossz2", "rossz3"};
const QString kBadLevel = QString::fromUtf8("Ezt a szintet nem lehet választani.");

class Accepting : public ::testing::TestWithParam<AcceptCase> {};

}  // namespace

// Catches "OK" accepting what it must refuse (no level, the level-0 entry, a ";" that
// would break the file), refusing what it must accept, or closing when it refuses.
TEST_P(Accepting, AcceptsOrRefuses) {
    const AcceptCase& c = GetParam();
    ResetRecord();
    Dialog d;  // opens blank
    gQuestion = kUnset;
    d.form.show();
    d.form.txtSor1->setText(c.sor1);
    d.form.txtSor2->setText(c.sor2);
    for (size_t i = 0; i < 4; ++i) d.form.txtAnswer[i]->setText(c.boxes[i]);
    d.form.cboLevels->setCurrentIndex(c.level);
    d.form.cmdOK->click();

    EXPECT_EQ(gQuestion, c.question);
    if (!c.message.isEmpty()) {
        ASSERT_EQ(d.messages.size(), 1);
        EXPECT_TRUE(d.messages[0].startsWith(c.message)) << d.messages[0].toStdString();
        EXPECT_TRUE(d.form.isVisible());
        EXPECT_NE(gCancel, 1);
        EXPECT_EQ(gLevel, 0);
        EXPECT_EQ(gAnswers[0], QString());
        return;
    }
    EXPECT_TRUE(d.messages.isEmpty()) << d.messages.join("|").toStdString();
    EXPECT_FALSE(d.form.isVisible());
    EXPECT_EQ(d.form.result(), QDialog::Accepted);
    EXPECT_EQ(gCancel, 0);
    EXPECT_EQ(gLevel, c.level);
    const int p = gAnswers[0].toInt();
    ASSERT_TRUE(p >= 1 && p <= 4) << gAnswers[0].toStdString();
    EXPECT_EQ(gAnswers[size_t(p)], c.boxes[0]);
    QStringList wrong;
    for (int s = 1; s <= 4; ++s)
        if (s != p) wrong << gAnswers[size_t(s)];
    QStringList typed = {c.boxes[1], c.boxes[2], c.boxes[3]};
    wrong.sort();
    typed.sort();
    EXPECT_EQ(wrong, typed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Accepting,
    ::testing::Values(
        AcceptCase{"NoLevelChosen", "a", "b", kBoxes, -1, kBadLevel, "a;b;"},
        AcceptCase{"LevelZeroEntry", "a", "b", kBoxes, 0, kBadLevel, "a;b;"},
        AcceptCase{"FirstLevel", "a", "b", kBoxes, 1, "", "a;b;"},
        AcceptCase{"LastLevel", "a", "", kBoxes, 15, "", "a;;"},
        AcceptCase{"SecondLineMayHoldASemicolon", "a", "b;c", kBoxes, 3, "", "a;b;c;"},
        AcceptCase{"EmptyTextsAndRepeatedAnswers", "", "", {"", "x", "x", ""}, 2, "", ";;"},
        AcceptCase{"SemicolonInFirstLine", "a;b", "c", kBoxes, 1,
                   QString::fromUtf8("A kérdés első sora nem tartalmazhat pontosvesszőt"), kUnset},
        AcceptCase{"SemicolonInCorrectAnswer",
                   "a",
                   "",
                   {"j;ó", "r1", "r2", "r3"},
                   1,
                   QString::fromUtf8("A helyes válasz nem tartalmazhat pontosvesszőt"),
                   kUnset},
        AcceptCase{"SemicolonInThirdWrongAnswer",
                   "a",
                   "",
                   {"jó", "r1", "r2", "r;3"},
                   1,
                   QString::fromUtf8("A harmadik rossz válasz nem tartalmazhat pontosvesszőt"),
                   kUnset}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a semicolon refusal that leaves the focus elsewhere than the box to fix.
TEST(frmQuestion, SemicolonRefusalPutsTheFocusInTheBox) {
    ResetRecord();
    Dialog d;
    d.form.show();
    d.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.form));
    d.form.txtAnswer[2]->setText("a;b");
    d.form.cboLevels->setCurrentIndex(1);
    d.form.cmdOK->click();
    EXPECT_EQ(QApplication::focusWidget(), d.form.txtAnswer[2]);
    EXPECT_TRUE(d.messages.value(0).contains(QString::fromUtf8("második rossz válasz")));
}

class LevelRefusal : public ::testing::TestWithParam<int> {};

// Catches a level refusal that leaves the focus on "OK", so the user must find the
// level list by hand before the dialog can be accepted.
TEST_P(LevelRefusal, PutsTheFocusInTheLevelList) {
    ResetRecord();
    Dialog d;
    d.form.show();
    d.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.form));
    d.form.cboLevels->setCurrentIndex(GetParam());
    d.form.cmdOK->setFocus();
    d.form.cmdOK->click();
    ASSERT_EQ(d.messages, QStringList{QString::fromUtf8("Ezt a szintet nem lehet választani.")});
    EXPECT_TRUE(d.form.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), d.form.cboLevels);
}

// -1: no level chosen; 0: the level-0 prize.
INSTANTIATE_TEST_SUITE_P(frmQuestion, LevelRefusal, ::testing::Values(-1, 0), [](const auto& info) {
    return std::string(info.param < 0 ? "none" : "level_zero");
});

// Catches "Mégse" after a refused "OK" not reporting a cancel, or losing the lines typed.
TEST(frmQuestion, RefusedOkThenCancel) {
    ResetRecord();
    Dialog d;
    d.form.show();
    d.form.txtSor1->setText("első");
    d.form.txtSor2->setText("második");
    d.form.cmdOK->click();
    d.form.cmdCancel->click();
    EXPECT_EQ(gCancel, 1);
    EXPECT_EQ(gQuestion, QString::fromUtf8("első;második;"));
    EXPECT_FALSE(d.form.isVisible());
}

namespace {

enum class Leave { CancelButton, Escape, WindowClose };

class Leaving : public ::testing::TestWithParam<Leave> {};

}  // namespace

// Catches a way out of the dialog that leaves an earlier "OK"'s 0 in gCancel (so
// "add" would add a question the user never accepted) or writes the question.
TEST_P(Leaving, EveryOtherWayOutIsCancel) {
    ResetRecord();
    gCancel = 0;
    gQuestion = QStringLiteral("régi;;");
    gLevel = 2;
    gAnswers = kAbcd;
    Dialog d;
    d.form.show();
    d.form.txtSor1->setText("új");
    d.form.cboLevels->setCurrentIndex(5);
    switch (GetParam()) {
        case Leave::CancelButton:
            d.form.cmdCancel->click();
            break;
        case Leave::Escape:
            QTest::keyClick(d.form.txtSor1, Qt::Key_Escape);
            break;
        case Leave::WindowClose:
            d.form.close();
            break;
    }
    EXPECT_FALSE(d.form.isVisible());
    EXPECT_EQ(gCancel, 1);
    EXPECT_EQ(gQuestion, QString::fromUtf8("régi;;"));
    EXPECT_EQ(gLevel, 2);
    EXPECT_EQ(gAnswers, kAbcd);
}

std::string LeaveName(const ::testing::TestParamInfo<Leave>& info) {
    static const char* const names[] = {"CancelButton", "Escape", "WindowClose"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, Leaving,
                         ::testing::Values(Leave::CancelButton, Leave::Escape, Leave::WindowClose),
                         LeaveName);

// Catches Enter in a box doing nothing (a keyboard user must reach "OK" first) or
// cancelling: "OK" is the dialog's default button.
TEST(frmQuestion, EnterInABoxIsOK) {
    for (int box = 0; box < 2; ++box) {
        ResetRecord();
        Dialog d;
        d.form.show();
        d.form.txtSor1->setText(QStringLiteral("Kérdés"));
        for (int i = 0; i < 4; ++i) d.form.txtAnswer[size_t(i)]->setText(QString(QChar(u'a' + i)));
        d.form.cboLevels->setCurrentIndex(1);
        QLineEdit* where = box == 0 ? d.form.txtSor1 : d.form.txtAnswer[3];
        where->setFocus();
        QTest::keyClick(where, Qt::Key_Return);
        EXPECT_FALSE(d.form.isVisible()) << box;
        EXPECT_EQ(gCancel, 0) << box;
        EXPECT_TRUE(d.form.cmdOK->isDefault());
        EXPECT_FALSE(d.form.cmdCancel->isDefault() || d.form.cmdCancel->autoDefault());
    }
}

namespace {

struct EnterCase {
    const char* name;
    bool onOk;
    Qt::Key key;
    std::int16_t cancel;
};

void PrintTo(const EnterCase& c, std::ostream* os) {
    *os << c.name;
}

class EnterOnAButton : public ::testing::TestWithParam<EnterCase> {};

}  // namespace

// Catches Enter doing nothing on a button the user has tabbed to, which leaves a
// keyboard user who does not know to press Space stuck in the dialog.
TEST_P(EnterOnAButton, PressesThatButton) {
    const EnterCase& c = GetParam();
    ResetRecord();
    Dialog d;
    d.form.show();
    d.form.cboLevels->setCurrentIndex(1);
    QPushButton* button = c.onOk ? d.form.cmdOK : d.form.cmdCancel;
    button->setFocus();
    QTest::keyClick(button, c.key);
    EXPECT_FALSE(d.form.isVisible());
    EXPECT_EQ(gCancel, c.cancel);
    EXPECT_TRUE(d.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterOnAButton,
                         ::testing::Values(EnterCase{"ok_return", true, Qt::Key_Return, 0},
                                           EnterCase{"ok_keypad_enter", true, Qt::Key_Enter, 0},
                                           EnterCase{"cancel_return", false, Qt::Key_Return, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Catches a tab order or access keys that do not follow the design: Tab walks the
// boxes, the list and the buttons in order; Alt+H, Alt+R and Alt+S reach their boxes.
TEST(frmQuestion, KeyboardReachesEveryControlInOrder) {
    ResetRecord();
    Dialog d;
    d.form.show();
    d.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.form));
    EXPECT_EQ(QApplication::focusWidget(), d.form.txtSor1);
    const std::vector<QWidget*> order = {
        d.form.txtSor2,      d.form.txtAnswer[0], d.form.txtAnswer[1],
        d.form.txtAnswer[2], d.form.txtAnswer[3], d.form.cboLevels,
        d.form.cmdOK,        d.form.cmdCancel,    d.form.txtSor1};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->accessibleName().toStdString();
    }
    const struct {
        Qt::Key key;
        QWidget* target;
    } keys[] = {{Qt::Key_H, d.form.txtAnswer[0]},
                {Qt::Key_R, d.form.txtAnswer[1]},
                {Qt::Key_S, d.form.cboLevels}};
    for (const auto& k : keys) {
        QTest::keyClick(QApplication::focusWidget(), k.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), k.target) << char(k.key);
    }
}

// Catches boxes a screen reader would announce without a name, labels read with the
// design's " :", and a level box whose level is not heard.
TEST(frmQuestion, EveryBoxHasTheNameOfItsLabel) {
    ResetRecord();
    Dialog d;
    d.form.show();
    const struct {
        QWidget* widget;
        const char* name;
    } named[] = {{d.form.txtSor1, "A kérdés első sora"},
                 {d.form.txtSor2, "A kérdés második sora"},
                 {d.form.txtAnswer[0], "Helyes válasz"},
                 {d.form.txtAnswer[1], "Első rossz válasz"},
                 {d.form.txtAnswer[2], "Második rossz válasz"},
                 {d.form.txtAnswer[3], "Harmadik rossz válasz"},
                 {d.form.cmdOK, "OK"},
                 {d.form.cmdCancel, "Mégse"},
                 {d.form.lblElso, "A kérdés első sora"},
                 {d.form.Label1, "A kérdés második sora"},
                 {d.form.lblGood, "Helyes válasz"},
                 {d.form.lblWrong, "Rossz válaszok"}};
    for (const auto& n : named) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(n.widget);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(n.name));
    }
    // The level box is labelled by "Szint", which says the level it holds.
    QAccessibleInterface* level = QAccessible::queryAccessibleInterface(d.form.cboLevels);
    ASSERT_NE(level, nullptr);
    const auto label = [level] {
        const auto labels = level->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    };
    EXPECT_EQ(label(), QStringLiteral("Szint"));
    d.form.cboLevels->setCurrentIndex(2);
    EXPECT_EQ(label(), QStringLiteral("Szint: ") + d.form.cboLevels->currentText());
}

// Catches a box read without its last character (Qt 6.4's own line), its text selected
// when Tab reaches it (read twice, then "Nincs kijelölve"), or words and characters cut
// in the wrong place.
TEST(frmQuestion, BoxesReadAsTheyAre) {
    ResetRecord();
    Dialog d;
    d.form.show();
    d.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d.form));
    d.form.txtSor2->setText(QStringLiteral("Hány lába van?"));
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(d.form.txtSor2)->textInterface();
    ASSERT_NE(text, nullptr);
    const int n = text->characterCount();
    ASSERT_EQ(n, 14);
    const struct {
        int offset;
        QAccessible::TextBoundaryType boundary;
        const char* piece;
        int start, end;
    } cases[] = {
        {n, QAccessible::LineBoundary, "Hány lába van?", 0, 14},
        {n - 1, QAccessible::LineBoundary, "Hány lába van?", 0, 14},
        {0, QAccessible::LineBoundary, "Hány lába van?", 0, 14},
        {0, QAccessible::CharBoundary, "H", 0, 1},
        {n - 1, QAccessible::CharBoundary, "?", 13, 14},
        {6, QAccessible::WordBoundary, "lába", 5, 9},
        {0, QAccessible::NoBoundary, "Hány lába van?", 0, 14},
    };
    for (const auto& c : cases) {
        int start = -2, end = -2;
        EXPECT_EQ(text->textAtOffset(c.offset, c.boundary, &start, &end),
                  QString::fromUtf8(c.piece))
            << c.offset << " " << int(c.boundary);
        EXPECT_EQ(start, c.start) << c.offset << " " << int(c.boundary);
        EXPECT_EQ(end, c.end) << c.offset << " " << int(c.boundary);
    }
    QTest::keyClick(d.form.txtSor1, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), d.form.txtSor2);
    EXPECT_FALSE(d.form.txtSor2->hasSelectedText()) << "Tab leaves the text unselected";
    EXPECT_EQ(text->selectionCount(), 0);
}

// Catches a size or place not converted from twips: the window and some controls at 96 dpi.
TEST(frmQuestion, LaidOutInTwips) {
    ResetRecord();
    Dialog d;
    ASSERT_EQ(d.form.logicalDpiX(), 96);
    EXPECT_EQ(d.form.size(), QSize(404, 237));
    EXPECT_EQ(d.form.txtSor1->geometry(), QRect(8, 24, 385, 21));
    EXPECT_EQ(d.form.txtAnswer[3]->geometry(), QRect(8, 208, 200, 21));
    EXPECT_EQ(d.form.cboLevels->pos(), QPoint(224, 120));
    EXPECT_EQ(d.form.cboLevels->width(), 169);
    EXPECT_EQ(d.form.cmdOK->geometry(), QRect(224, 208, 81, 25));
    EXPECT_EQ(d.form.cmdCancel->geometry(), QRect(312, 208, 81, 25));
    EXPECT_EQ(d.form.windowTitle(), QString::fromUtf8("Kérdés szerkesztése"));
    EXPECT_FALSE(d.form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d.form.windowFlags() & Qt::WindowMinMaxButtonsHint);
}

// Catches a caption, a label or a box too small for its text in the font used here,
// and keeps a picture of the dialog for a person to look at.
TEST(frmQuestion, NothingIsClipped) {
    ResetRecord();
    gQuestion = QStringLiteral("Melyik magyar király uralkodott a leghosszabb ideig?;Gondolkodj!;");
    gLevel = 15;
    gAnswers = {"1", "Ferenc József", "Szent István", "Mátyás", "IV. Béla"};
    Dialog d;
    d.form.show();
    const QImage picture = d.form.grab().toImage();
    picture.save(PicturePath("frmQuestion.png"));
    for (QLabel* label : d.form.findChildren<QLabel*>()) {
        const QString text = label->text().remove('&');
        const QFontMetrics fm(label->font());
        EXPECT_LE(fm.horizontalAdvance(text), label->contentsRect().width()) << text.toStdString();
        EXPECT_LE(fm.height(), label->contentsRect().height()) << text.toStdString();
        EXPECT_TRUE(d.form.rect().contains(label->geometry())) << text.toStdString();
    }
    for (QPushButton* button : {d.form.cmdOK, d.form.cmdCancel}) {
        const QFontMetrics fm(button->font());
        EXPECT_LE(fm.horizontalAdvance(button->text()) + 8, button->width());
        EXPECT_LE(fm.height() + 4, button->height());
    }
    for (QLineEdit* box : d.form.findChildren<QLineEdit*>()) {
        const QFontMetrics fm(box->font());
        EXPECT_LE(fm.height() + 4, box->height()) << box->accessibleName().toStdString();
        EXPECT_TRUE(d.form.rect().contains(box->geometry()));
    }
    EXPECT_LE(d.form.cboLevels->sizeHint().height(), d.form.cboLevels->height());
    EXPECT_TRUE(d.form.rect().contains(d.form.cboLevels->geometry()));
}

// Catches a refusal message without the application's title or a Hungarian "OK".
TEST(frmQuestion, MessageBoxHasTheTitleAndAnOkButton) {
    ResetRecord();
    frmQuestion form(nullptr);
    form.show();
    QString title, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        box->buttons().first()->click();
    });
    form.cmdOK->click();
    EXPECT_EQ(title, QString::fromUtf8("Zorvik Kérdésszerkesztő"));
    EXPECT_EQ(text, QString::fromUtf8("Ezt a szintet nem lehet választani."));
    EXPECT_EQ(buttons, QStringList{"OK"});
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_TRUE(form.isVisible());
}

// Catches a box that cuts a text read from a file at the line box's default limit
// of 32 767 characters: "OK" must store every text whole.
TEST(frmQuestion, LongTextsComeBackWhole) {
    ResetRecord();
    const auto text = [](char c, int size) { return QString(size, QLatin1Char(c)); };
    const QString first = text('a', 40000), second = text('b', 32768);
    gQuestion = first + ';' + second + ';';
    gLevel = 2;
    gAnswers = {"1", text('c', 50000), text('d', 32767), text('e', 32768), text('f', 70000)};
    Dialog d;
    d.form.cmdOK->click();
    ASSERT_EQ(gCancel, 0);
    EXPECT_EQ(gQuestion.size(), first.size() + second.size() + 2);
    EXPECT_EQ(gQuestion, first + ';' + second + ';');
    QStringList stored(gAnswers.begin() + 1, gAnswers.end());
    stored.sort();
    const QStringList expected = {text('c', 50000), text('d', 32767), text('e', 32768),
                                  text('f', 70000)};
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(gAnswers[size_t(gAnswers[0].toInt())], text('c', 50000)) << "the correct answer";
}

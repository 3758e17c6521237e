// frmMain's window logic on the scripted host: what the load builds, the layout
// rule, the dispatch of every key and of unknown ones, the Delete key and the
// list's item event, and the about command.
#include <gtest/gtest.h>

#include <QColor>

#include "editor/logo/cLogo.h"
#include "editor/record/SharedRecord.h"
#include "editor/tests/FormFixture.h"
#include "platform/QtPrinters.h"

namespace {

// Text shown when "edit" runs with no row selected; the dispatch table and the item-event test
// both compare against it.
const QString kEditMessage = QStringLiteral("A szerkesztéshez jelöljön ki egy kérdést!");
// Text shown when "remove" runs with no row selected, whether it comes from the pane or from the
// Delete key.
const QString kRemoveMessage = QStringLiteral("A törléshez jelöljön ki egy kérdést!");

// One expected pane item: its group number (1 to 3), key, caption, the image-list key of its icon,
// and its tooltip.
struct PaneItem {
    int group;
    const char* key;
    const char* caption;
    const char* icon;
    const char* toolTip;
};

// Expected items in pane order; within each group the array order is the item order, so the test
// walks each group with its own cursor.
const PaneItem kPane[] = {
    {1, "add", "Új kérdés", "add", "Új kérdés felvitele"},
    {1, "edit", "Szerkesztés", "edit", "A kiválasztott kérdés szerkesztése"},
    {1, "remove", "Törlés", "remove", "A kiválasztott kérdés törlése"},
    {2, "new", "Új kérdéssor", "new", "Új kérdéssor összeállítása"},
    {2, "open", "Megnyitás", "open", "Meglévő kérdéssor megnyitása"},
    {2, "quicksave", "Mentés", "savehere",
     "A kérdéssor mentése a legutóbb megnyitott vagy mentett fájlba (Ctrl+S)"},
    {2, "save", "Mentés, mint...", "save", "Az aktuális kérdéssor változtatásainak mentése"},
    {2, "setlevel", "Szintek...", "setlevel", "A szintek beállítása"},
    {2, "check", "Ellenőrzés", "check", "A kérdéssor ellenőrzése mentés nélkül"},
    {2, "import", "Importálás...", "import", "Kérdések beolvasása táblázatból"},
    {2, "export", "Exportálás...", "export", "A kérdéssor kiírása táblázatba"},
    {3, "about", "Névjegy", "about2", "A Névjegy panel megjelenítése"},
    {3, "exit", "Kilépés", "exit", "Kilépés a programból"}};

// Catches a group or item missing, out of order, with the wrong caption, icon or tooltip.
TEST(MainWindowLoad, PaneHoldsThreeGroupsInOrder) {
    FormFixture f;
    const ExplorerBar& bar = f.form->vbTaskPane;
    ASSERT_EQ(bar.GroupCount(), 3);
    EXPECT_EQ(bar.Group(1)->Title(), QStringLiteral("Kérdésműveletek"));
    EXPECT_EQ(bar.Group(2)->Title(), QStringLiteral("Kérdéssorműveletek"));
    EXPECT_EQ(bar.Group(3)->Title(), QStringLiteral("Programműveletek"));
    EXPECT_EQ(bar.Images(), &f.form->ilsIcons);
    // One cursor per group, indexed by group number; slot 0 stays unused because groups count from
    // 1.
    int position[4] = {0, 0, 0, 0};
    for (const PaneItem& expected : kPane) {
        const ExplorerBarGroup& group = *bar.Group(expected.group);
        // Fails before ItemAt can read past the end when a group holds fewer items than the table
        // lists for it.
        ASSERT_LT(position[expected.group], group.ItemCount());
        const ExplorerBarItem& item = group.ItemAt(position[expected.group]++);
        EXPECT_EQ(item.Key(), QString::fromUtf8(expected.key));
        EXPECT_EQ(item.Caption(), QString::fromUtf8(expected.caption));
        EXPECT_EQ(item.ToolTipText(), QString::fromUtf8(expected.toolTip));
        // The icon is compared through GetItemIndex, so the check follows the image list's order
        // rather than a fixed number.
        EXPECT_EQ(item.IconIndex(), f.form->GetItemIndex(QString::fromUtf8(expected.icon)))
            << expected.key;
    }
    // The cursors together must have used every table entry; the next line then checks that no
    // group holds items beyond those listed.
    EXPECT_EQ(position[1] + position[2] + position[3], int(std::size(kPane)));
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(bar.Group(g)->ItemCount(), position[g]);
    // Index 9 is the position of "about2" in the image-list order checked by the next test;
    // "about" itself sits at 10.
    EXPECT_EQ(bar.Group(3)->Item("about")->IconIndex(), 9) << "about shows about2, not about";
}

// Catches the image list out of order or GetItemIndex counting from 1.
TEST(MainWindowLoad, ImageListOrderAndGetItemIndex) {
    FormFixture f;
    // Expected image-list keys in index order; index i of this array must equal GetItemIndex of
    // its key, so lookups count from 0.
    const char* keys[] = {"unknown",  "new",      "add",    "edit",   "open",  "save",
                          "saveas",   "setlevel", "remove", "about2", "about", "exit",
                          "savehere", "check",    "import", "export"};
    ASSERT_EQ(f.form->ilsIcons.Count(), int(std::size(keys)));
    for (int i = 0; i < int(std::size(keys)); ++i) {
        EXPECT_EQ(f.form->ilsIcons.Key(i), QString::fromLatin1(keys[i]));
        EXPECT_EQ(f.form->GetItemIndex(QString::fromLatin1(keys[i])), i);
        const QImage icon = f.form->ilsIcons.Image(i);
        // Every icon is 16 by 16, and its centre pixel is not fully transparent, so an empty image
        // fails.
        EXPECT_EQ(icon.size(), QSize(16, 16));
        EXPECT_GT(qAlpha(icon.pixel(8, 8)), 0) << keys[i] << " has a picture";
    }
    // An unknown key gives -1, and so does "Add", which differs from "add" only by case.
    EXPECT_EQ(f.form->GetItemIndex(QStringLiteral("missing")), -1);
    EXPECT_EQ(f.form->GetItemIndex(QStringLiteral("Add")), -1) << "keys are case-sensitive";
}

// Catches the strip not widened, not painted at load, or painted in other colours.
TEST(MainWindowLoad, LogoStripIsPaintedAtLoad) {
    FormFixture f;
    // The load must widen the strip to 23 and set white as its text colour.
    EXPECT_EQ(f.host.logoWidth, 23);
    EXPECT_EQ(f.host.logo.foreColor, QColor(Qt::white));
    ASSERT_NE(f.form->Logo(), nullptr);
    EXPECT_EQ(f.form->Logo()->Caption(), frmMain::LogoNotice());
    EXPECT_EQ(f.form->Logo()->EndColor(), 0xC80000u);
    // At least one repaint happens during the load itself, before any resize.
    EXPECT_GE(f.host.logo.refreshes, 1);
    // Row 337 is the last row of the 338-pixel-high client that the host starts with, as the first
    // resize test shows; row 0 is the first.
    EXPECT_EQ(QColor(f.host.logo.image.pixel(0, 337)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(f.host.logo.image.pixel(0, 0)), QColor(0, 0, 199));
}

// One ListPlace input and its result: the client size in pixels, the screen dpi, the list's width
// before the call, and the rectangle expected back.
struct PlaceCase {
    QSize client;
    qreal dpi;
    int currentWidth;
    QRect expected;
};

// Names a case in gtest output by its client size and dpi.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.client.width() << "x" << c.client.height() << " at " << c.dpi << " dpi";
}

class ListPlaceRule : public ::testing::TestWithParam<PlaceCase> {};

// Catches the 3500-twip rule applied in pixels, on the wrong side of the boundary,
// or the height not following the window.
TEST_P(ListPlaceRule, FollowsTheWindow) {
    const PlaceCase c = GetParam();
    // Worked case: at 96 dpi a pixel is 15 twips, so the left edge of 208 px is 3120 twips. A 766
    // px client is 11490 twips, over 3500, so the width is 766 - 208 = 558. A client under 3500
    // twips returns currentWidth unchanged, and the height always equals the client height.
    EXPECT_EQ(ListPlace(c.client, c.dpi, c.currentWidth), c.expected);
}

// The 120 and 144 dpi cases keep the left edge at 3120 twips (260 and 312 px). At 120 dpi, 958 px
// gives 958 - 260 = 698, while 291 px is 3492 twips there, so 77 is kept.
INSTANTIATE_TEST_SUITE_P(
    MainWindowLayout, ListPlaceRule,
    ::testing::Values(PlaceCase{{766, 338}, 96, 0, {208, 0, 558, 338}},
                      PlaceCase{{300, 500}, 96, 558, {208, 0, 92, 500}},
                      // 234 px is 3510 twips: the rule applies, even to a width of 26.
                      PlaceCase{{234, 100}, 96, 558, {208, 0, 26, 100}},
                      // 233 px is 3495 twips: below 3500 the list keeps its width.
                      PlaceCase{{233, 100}, 96, 558, {208, 0, 558, 100}},
                      PlaceCase{{100, 50}, 96, 558, {208, 0, 558, 50}},
                      PlaceCase{{958, 423}, 120, 0, {260, 0, 698, 423}},
                      // At 144 dpi a pixel is 10 twips: 350 px is exactly 3500 twips.
                      PlaceCase{{350, 90}, 144, 77, {312, 0, 38, 90}},
                      PlaceCase{{349, 90}, 144, 77, {312, 0, 77, 90}},
                      PlaceCase{{291, 100}, 120, 77, {260, 0, 77, 100}}));

// Catches Form_Resize not keeping the width when narrow, or not restoring the rule.
TEST(MainWindowLayout, NarrowingAndWideningThroughTheHost) {
    FormFixture f;
    // The host starts with a 766 by 338 client, so the first resize gives the full rule result.
    f.form->Form_Resize();
    EXPECT_EQ(f.host.list, QRect(208, 0, 558, 338));
    const int paints = f.host.logo.refreshes;
    // 200 px is 3000 twips at 96 dpi, under the 3500 boundary, so only the height follows and the
    // width stays 558.
    f.host.client = QSize(200, 300);
    f.form->Form_Resize();
    EXPECT_EQ(f.host.list, QRect(208, 0, 558, 300));
    EXPECT_EQ(f.host.logo.refreshes, paints + 1) << "the strip repaints on every resize";
    // Wide again: the rule applies to the current client, 900 - 208 = 692.
    f.host.client = QSize(900, 400);
    f.form->Form_Resize();
    EXPECT_EQ(f.host.list, QRect(208, 0, 692, 400));
}

// What a command did, as far as the host saw it.
struct Effects {
    // Prompts of every message box shown, in order.
    std::vector<QString> messages;
    // Titles of every file dialog opened, in order.
    std::vector<QString> fileDialogs;
    int questionDialogs = 0;
    int levelDialogs = 0;
    // size_t to match calls.size() in EffectsOf; it stays 0 when the host has no about object.
    std::size_t aboutCalls = 0;
    bool closed = false;
    // Row count of the list after the command.
    int rows = 0;

    // Compares every field, so an unexpected message or dialog fails a case as surely as a missing
    // one.
    bool operator==(const Effects& o) const {
        return messages == o.messages && fileDialogs == o.fileDialogs &&
               questionDialogs == o.questionDialogs && levelDialogs == o.levelDialogs &&
               aboutCalls == o.aboutCalls && closed == o.closed && rows == o.rows;
    }
};

// Printer gtest uses when an Effects comparison fails; QString fields are printed through
// toStdString.
std::ostream& operator<<(std::ostream& out, const Effects& e) {
    out << "{messages:";
    for (const QString& m : e.messages) out << " [" << m.toStdString() << "]";
    out << " dialogs:";
    for (const QString& d : e.fileDialogs) out << " [" << d.toStdString() << "]";
    return out << " question " << e.questionDialogs << " level " << e.levelDialogs << " about "
               << e.aboutCalls << " closed " << e.closed << " rows " << e.rows << "}";
}

// Reduces the host's records to the Effects fields, keeping only the prompt of each message and
// the title of each file dialog.
Effects EffectsOf(const FormFixture& f) {
    Effects e;
    for (const ShownMessage& m : f.host.messages) e.messages.push_back(m.prompt);
    for (const FileDialogOptions& d : f.host.fileDialogs) e.fileDialogs.push_back(d.title);
    e.questionDialogs = f.host.questionDialogs;
    e.levelDialogs = f.host.levelDialogs;
    // The about object can be null when the about class failed to load; that counts as no calls.
    e.aboutCalls = f.host.about ? f.host.about->calls.size() : 0;
    e.closed = f.host.closed;
    e.rows = f.form->lvQst.Count();
    return e;
}

// One dispatch case; the key alone goes into the clicked item.
struct DispatchCase {
    const char* key;
    Effects expected;  // with one row in the list, none selected, every box answered No/Cancel
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << "key '" << c.key << "'";
}

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

// Catches a key running the wrong command, or a near-miss key running anything.
TEST_P(Dispatch, KeyRunsItsCommandOnly) {
    const DispatchCase& c = GetParam();
    FormFixture f;
    f.AddRows({Question(1, "Q")});
    // Every box is answered Cancel, so commands that ask about saving stop there. "new" gets No
    // instead, so it clears the list without saving, which its case expects as rows 0.
    f.host.answers = {MsgResult::Cancel};
    if (QString::fromUtf8(c.key) == QLatin1String("new")) f.host.answers = {MsgResult::No};
    // A stand-alone item whose caption and icon are the same in every case, so only the key
    // differs between cases.
    const ExplorerBarItem item(QString::fromUtf8(c.key), QStringLiteral("x"), 0);
    f.form->vbTaskPane_ItemClick(item);
    EXPECT_EQ(EffectsOf(f), c.expected) << "key '" << c.key << "'";
}

// Builds the expected Effects from the starting state, one row and nothing else, with the case's
// changes applied.
Effects Only(std::function<void(Effects&)> change) {
    Effects e;
    e.rows = 1;
    change(e);
    return e;
}

INSTANTIATE_TEST_SUITE_P(
    MainWindowDispatch, Dispatch,
    ::testing::Values(
        DispatchCase{"add", Only([](Effects& e) { e.questionDialogs = 1; })},
        DispatchCase{"edit", Only([](Effects& e) { e.messages = {kEditMessage}; })},
        DispatchCase{"remove", Only([](Effects& e) { e.messages = {kRemoveMessage}; })},
        DispatchCase{"new", Only([](Effects& e) {
                         e.messages = {QStringLiteral(
                             "A jelenlegi kérdéslista most törlődni fog. Kívánja menteni?")};
                         e.rows = 0;
                     })},
        DispatchCase{"open", Only([](Effects& e) {
                         e.messages = {QStringLiteral(
                             "A fájl megnyitásával törli a jelenlegi kérdéseket. Kívánja előtte "
                             "menteni azokat?")};
                     })},
        DispatchCase{"save", Only([](Effects& e) {
                         e.fileDialogs = {QStringLiteral("Kérdésfájl mentése")};
                     })},
        // No file opened or saved yet: "Mentés" asks for one as "Mentés, mint..." does.
        DispatchCase{"quicksave", Only([](Effects& e) {
                         e.fileDialogs = {QStringLiteral("Kérdésfájl mentése")};
                     })},
        DispatchCase{"setlevel", Only([](Effects& e) { e.levelDialogs = 1; })},
        DispatchCase{"about", Only([](Effects& e) { e.aboutCalls = 1; })},
        DispatchCase{"exit", Only([](Effects& e) { e.closed = true; })},
        DispatchCase{"", Only([](Effects&) {})}, DispatchCase{"Add", Only([](Effects&) {})},
        DispatchCase{"EXIT", Only([](Effects&) {})}, DispatchCase{"add ", Only([](Effects&) {})},
        DispatchCase{" exit", Only([](Effects&) {})}, DispatchCase{"saveas", Only([](Effects&) {})},
        DispatchCase{"about2", Only([](Effects&) {})},
        DispatchCase{"unknown", Only([](Effects&) {})}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_'. The index is appended so cases stay distinct: "" becomes key__10 and "add "
        // becomes key_add__13.
        std::string name = info.param.key;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return "key_" + name + "_" + std::to_string(info.index);
    });

// Catches Delete not finding "remove" in group 1, another key acting, or Shift, Ctrl
// and Alt stopping it.
TEST(MainWindowDispatch, DeleteKeyRunsRemoveWhateverTheModifiers) {
    // shift runs through 0 to 7, every combination of three modifier bits. Each run uses a fresh
    // fixture with an empty list, so the message must be the no-selection one.
    for (int shift = 0; shift < 8; ++shift) {
        FormFixture f;
        // 46 is the code this test passes as the Delete key.
        f.form->Form_KeyUp(46, shift);
        ASSERT_EQ(f.host.messages.size(), 1u) << "shift " << shift;
        EXPECT_EQ(f.host.messages[0].prompt, kRemoveMessage);
        EXPECT_EQ(f.host.messages[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(f.host.messages[0].title, EditorTitle());
    }
    // Other key codes must show nothing, including 47, the one just past Delete's 46.
    for (int other : {8, 45, 27, 13, 0x2E + 1}) {
        FormFixture f;
        f.form->Form_KeyUp(other, 0);
        EXPECT_TRUE(f.host.messages.empty()) << "key code " << other;
    }
}

// Catches Delete with a selected row skipping the question or showing another text.
TEST(MainWindowDispatch, DeleteWithASelectedRowAsksAboutThatQuestion) {
    FormFixture f;
    f.AddRows({Question(1, "Első", "sor"), Question(2, "A", "B")});
    // Selects the second row, whose two lines are "A" and "B".
    f.host.Select(f.form->lvQst, 1);
    // No keeps the row, so the count is still 2 after the question.
    f.host.answers = {MsgResult::No};
    f.form->Form_KeyUp(46, 0);
    ASSERT_EQ(f.host.messages.size(), 1u);
    // The prompt ends with the row's question text: each of the two lines followed by ';'.
    EXPECT_EQ(f.host.messages[0].prompt,
              QStringLiteral("Valóban törölni kívánja a következő kérdést?\r\n\r\nA;B;"));
    EXPECT_EQ(f.host.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(f.host.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(f.form->lvQst.Count(), 2);
}

// Catches the item event running something else than "edit", or editing without a row.
TEST(MainWindowDispatch, ItemEventRunsEdit) {
    FormFixture f;
    // First with an empty list: only the edit message appears and no dialog opens.
    f.form->lvQst_ItemDblClick();
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].prompt, kEditMessage);
    EXPECT_EQ(f.host.questionDialogs, 0);

    f.AddRows({Question(3, "Mi?", "", 2, {"a", "b", "c", "d"})});
    f.host.Select(f.form->lvQst, 0);
    QString seen;
    // The scripted dialog records what gQuestion held when it opened, then cancels so the row
    // stays as it was.
    f.host.questionDialog = [&] {
        seen = gQuestion;
        gCancel = 1;
    };
    f.form->lvQst_ItemDblClick();
    EXPECT_EQ(f.host.questionDialogs, 1);
    // The selected question "Mi?" with an empty second line appears in gQuestion as "Mi?;;".
    EXPECT_EQ(seen, QStringLiteral("Mi?;;")) << "the dialog opens with the selected question";
}

// Catches any of the about call's arguments differing from the design's, or the owner
// not set at load.
TEST(MainWindowAbout, ShowAboutGetsTheDesignsArguments) {
    FormFixture f;
    // The host's folder, name and icon are set after load and before ShowAbout, so the arguments
    // checked below must be read at the call, not at load.
    f.host.programFolder = QStringLiteral("/opt/quizwright");
    f.host.programName = QStringLiteral("quizwright");
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    f.host.icon = QIcon(QPixmap::fromImage(picture));
    ASSERT_NE(f.host.about, nullptr);
    // The owner is the host's form, written exactly once, during load.
    EXPECT_EQ(f.host.about->owner, &f.host.form);
    EXPECT_EQ(f.host.about->ownerWrites, 1);
    f.form->ShowAbout();
    ASSERT_EQ(f.host.about->calls.size(), 1u);
    const AboutArguments& a = f.host.about->calls[0];
    EXPECT_EQ(a.lType, 1);
    EXPECT_EQ(a.AppTitle, QStringLiteral("Zorvik Kérdésszerkesztő"));
    EXPECT_EQ(a.AppMajor, 2);
    EXPECT_EQ(a.AppMinor, 0);
    EXPECT_EQ(a.AppRevision, 30);
    EXPECT_EQ(a.AppPath, QStringLiteral("/opt/quizwright"));
    EXPECT_EQ(a.AppEXEName, QStringLiteral("quizwright"));
    // The icon is compared by one pixel of its 16-pixel rendering, which must be the red fill set
    // above.
    EXPECT_EQ(a.AppIcon.pixmap(16).toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(a.AppDescription, QStringLiteral("Kérdésszerkesztő a Vagyonka! játékhoz"));
    EXPECT_TRUE(a.fModal);
    EXPECT_TRUE(a.LicenseFile.isEmpty());
    // A successful about call shows no message box.
    EXPECT_TRUE(f.host.messages.empty());
}

// Catches a missing about class stopping the load, or "Névjegy" failing silently.
TEST(MainWindowAbout, MissingClassIsExplainedAndTheEditorWorks) {
    EditorTestHost host;
    // A host whose about factory fails and fills in the error text, which the message shown for
    // "Névjegy" must repeat.
    host.createAbout = [](QString* error) -> std::unique_ptr<AboutComponent> {
        *error = QStringLiteral("Az About.so nem található.");
        return nullptr;
    };
    // Set up by hand because this test builds the form without FormFixture.
    SetDefaultLevels();
    frmMain form(host);
    form.Form_Load();
    EXPECT_EQ(form.vbTaskPane.GroupCount(), 3) << "the load went on";
    EXPECT_EQ(form.About(), nullptr);
    // Clicks the pane's own item, so the click goes through the same dispatch as in the fixture
    // tests.
    form.vbTaskPane_ItemClick(*form.vbTaskPane.Group(3)->Item("about"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].prompt.contains(QStringLiteral("Az About.so nem található.")));
    EXPECT_TRUE(host.messages[0].prompt.contains(QStringLiteral("Névjegy")));
    EXPECT_EQ(host.messages[0].title, EditorTitle());
    form.vbTaskPane_ItemClick(*form.vbTaskPane.Group(1)->Item("add"));
    // "add" still opens the question dialog although the about object is missing.
    EXPECT_EQ(host.questionDialogs, 1) << "other commands still work";
}

// Catches a failure of the about window itself going unreported.
TEST(MainWindowAbout, FailureOfTheAboutWindowIsShown) {
    FormFixture f;
    // The about object reports a failure of its own; ShowAbout must show that text in one message
    // box.
    f.host.about->failure = QStringLiteral("Az ablak már nyitva van.");
    f.form->ShowAbout();
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_TRUE(f.host.messages[0].prompt.contains(QStringLiteral("Az ablak már nyitva van.")));
}

}  // namespace

// The player's input at its boundaries: the edges of every area a press is
// tested against, and the number of questions a new game needs.
#include <gtest/gtest.h>

#include "game/tests/DesignColours.h"
#include "game/tests/GameScript.h"

namespace {

// The refusal's only allowed text: a refused start must show this message and no other.
const QString kNoMore = QString::fromUtf8("Nincs több kérdés!");

// A bank with the given number of unasked questions on each level 1..N, after
// two used-up questions on each level, so that only unasked ones count.
struct Bank {
    // The vector's size also sets the file's level count, so a 12-entry vector gives a 12-level
    // file.
    std::vector<int> unasked;  // entry i: level i + 1
    // The file gets one more ordering question than this, because UseUp marks the first one as
    // asked. So 0 leaves no unasked ordering question, and 1 leaves exactly one.
    int ordering = 1;
};

// Builds a file whose level count is the size of `unasked`. Each level holds its unasked count
// plus two numbered questions. Correct answers cycle through i % 4 + 1, so an entry of 3 gives
// five questions answered 2, 3, 4, 1, 2.
QByteArray BankFile(const Bank& bank) {
    const int levels = int(bank.unasked.size());
    std::vector<QString> prizes = StandardPrizes();
    // Keeps prize 0 plus one prize per level. For 12 levels that is 13 entries, so a shorter
    // ladder writes no surplus prizes.
    prizes.resize(size_t(levels) + 1);
    QuestionFileBuilder file(levels);
    file.Prizes(prizes).Ordering(bank.ordering + 1);
    for (int level = 1; level <= levels; ++level) {
        std::vector<QuestionSpec> questions;
        // The + 2 supplies the two questions per level that UseUp marks as asked. Those indexes
        // therefore always exist, even when the unasked count is 0.
        for (int i = 1; i <= bank.unasked[size_t(level - 1)] + 2; ++i)
            questions.push_back(QuestionFileBuilder::Numbered(level, i, i % 4 + 1));
        file.Level(level, questions);
    }
    return file.Bytes();
}

// Uses up the first two questions of every level and the first ordering question.
void UseUp(TForm1& form) {
    // Table 0 holds the ordering questions. BankFile always writes at least one, so index 0
    // exists.
    form.QuestionTables[0][0].Asked = true;
    // Loops to LevelCount as read from the loaded file, so this must run only after the file has
    // been read (once the menu is up).
    for (int level = 1; level <= LevelCount; ++level) {
        form.QuestionTables[size_t(level)][0].Asked = true;
        form.QuestionTables[size_t(level)][1].Asked = true;
    }
}

// Deals `total` questions round-robin from level 1. Spread(15, 14) leaves level 15 empty, and
// Spread(15, 16) gives level 1 two and every other level one.
std::vector<int> Spread(int levels, int total) {
    std::vector<int> counts(size_t(levels), 0);
    for (int i = 0; i < total; ++i) ++counts[size_t(i % levels)];
    return counts;
}

// Puts `count` questions on the 1-based `level` and none elsewhere. OnOneLevel(15, 9, 15) sets
// entry 8 to 15.
std::vector<int> OnOneLevel(int levels, int level, int count) {
    std::vector<int> counts(size_t(levels), 0);
    counts[size_t(level - 1)] = count;
    return counts;
}

struct StartCase {
    const char* name;
    Bank bank;
    bool ordering;  // "Sorkérdés" instead of "Új játék"
    // Whether the press must start play (true) or be refused with kNoMore (false).
    bool starts;
};

class StartBoundary : public ::testing::TestWithParam<StartCase> {};

}  // namespace

// Catches an off-by-one in the check before a game or an ordering practice, a
// check that counts used-up questions or only the first level, and a refusal
// that starts anything (a sound, a question) before saying so.
TEST_P(StartBoundary, StartsExactlyWhenEnoughQuestionsAreLeft) {
    const StartCase& c = GetParam();
    GameFixture game;
    GameScript script(game);
    TForm1& form = *game.form;
    game.Start(BankFile(c.bank));
    // Marks questions asked once the menu is reached, since the tables exist only after the file
    // is read.
    script.UntilMenu().Then([&] { UseUp(form); });
    const int levels = int(c.bank.unasked.size());
    int total = 0;
    // The bank's unasked total. After a refusal the game's own count must still equal it, showing
    // that nothing was drawn.
    for (const int n : c.bank.unasked) total += n;

    bool waited = false;
    // -2 matches neither 0, 1 nor 4, so if the callback after the click never runs, both branches
    // fail.
    int screen = -2;
    size_t sounds = 0;
    // Records the number of sounds played before the press, so a refusal can be checked for
    // starting no new sound.
    game.host.Then([&] { sounds = game.host.player.played.size(); });
    game.host.Click(c.ordering ? game.Ordering() : game.NewGame()).Then([&] {
        waited = game.host.Waiting();
        screen = form.ScreenMode;
        game.host.CloseWindow();  // ends the wait for Space
    });
    script.Run();

    // Confirms the file's level count was taken as given, so the 12- and 1-level cases really test
    // those ladders.
    ASSERT_EQ(LevelCount, levels);
    if (c.starts) {
        EXPECT_TRUE(game.host.messages.empty());
        EXPECT_TRUE(waited) << "the first question waits for Space";
        // Screen mode 4 is the ordering question and 1 a game question, matching what Effect
        // reads.
        EXPECT_EQ(screen, c.ordering ? 4 : 1);
    } else {
        EXPECT_EQ(game.host.messages, std::vector<QString>{kNoMore});
        EXPECT_FALSE(waited);
        EXPECT_EQ(screen, 0);
        EXPECT_EQ(form.State, GameState::Ujjatek);
        EXPECT_EQ(form.CountUnaskedInGame(), total) << "nothing asked";
        // UseUp consumed one ordering question, so exactly the bank's ordering count must remain.
        EXPECT_EQ(form.CountUnasked(0), c.bank.ordering);
        EXPECT_EQ(game.host.player.played.size(), sounds) << "the menu music plays on";
        EXPECT_EQ(QColor(game.host.Frame().pixel(5, 480 - 60)), design::kFrame) << "the menu";
    }
}

// A start needs as many unasked questions in total as the game has levels, wherever they sit. The
// OnOneLevel cases catch a check that looks only at level 1, or at each level separately.
INSTANTIATE_TEST_SUITE_P(
    Questions, StartBoundary,
    ::testing::Values(StartCase{"FourteenOfFifteenRefused", {Spread(15, 14)}, false, false},
                      StartCase{"FifteenOfFifteenStart", {Spread(15, 15)}, false, true},
                      StartCase{"SixteenOfFifteenStart", {Spread(15, 16)}, false, true},
                      StartCase{"FifteenOnOneLevelStart", {OnOneLevel(15, 9, 15)}, false, true},
                      StartCase{
                          "FourteenOnTheFirstLevelRefused", {OnOneLevel(15, 1, 14)}, false, false},
                      StartCase{"ElevenOfTwelveRefused", {Spread(12, 11)}, false, false},
                      StartCase{"TwelveOfTwelveStart", {Spread(12, 12)}, false, true},
                      StartCase{"NoneOfOneRefused", {{0}}, false, false},
                      StartCase{"OneOfOneStarts", {{1}}, false, true},
                      StartCase{"NoOrderingQuestionRefused", {Spread(15, 15), 0}, true, false},
                      StartCase{"OneOrderingQuestionStarts", {Spread(15, 15), 1}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches a game that runs out of questions before its last level when exactly
// as many are left as it has levels, wherever they stand.
TEST(ExactlyEnough, QuestionsLeftServeAWholeGame) {
    // Exactly 15 unasked questions, spread evenly or all placed on the middle, last or first
    // level.
    const std::vector<int> banks[] = {Spread(15, 15), OnOneLevel(15, 8, 15), OnOneLevel(15, 15, 15),
                                      OnOneLevel(15, 1, 15)};
    for (const std::vector<int>& unasked : banks) {
        GameFixture game;
        GameScript script(game);
        game.Start(BankFile({unasked}));
        script.UntilMenu().Then([&] { UseUp(*game.form); }).NewGame();
        // One correct answer per level, then the prize screen, then whatever follows: the next
        // question, or the menu after the last level.
        for (int level = 1; level <= 15; ++level)
            script.Answer(true).UntilPrizeScreen().UntilNextQuestionOrMenu();
        script.Run();
        EXPECT_FALSE(game.host.Stuck());
        EXPECT_TRUE(game.host.messages.empty()) << game.host.messages.front().toStdString();
        EXPECT_TRUE(script.OnMenu());
        // Reaching level 15 with the script back on the menu means the game was won, not
        // abandoned.
        EXPECT_EQ(game.form->Level, 15) << "won";
        // All 15 unasked questions were used, one per level, so none was skipped or drawn twice.
        EXPECT_EQ(game.form->CountUnaskedInGame(), 0);
        EXPECT_EQ(game.host.player.played.back(), "Ujjatek.wav");
    }
}

namespace {

// The screen a press is made on; the test reaches it before pressing.
enum class Screen { Menu, Question, Confirmation };

// A press and what it must do, on a 640 x 480 window (W/2 = 320, W/4 = 160)
// unless stated.
struct PressCase {
    const char* name;
    Screen screen;
    QPoint at;
    // Compared with Effect's result, so each string here must match one Effect returns.
    const char* does;  // "" for nothing
    QSize window{640, 480};
};

// What a press did, read from the game after it.
QString Effect(const TForm1& form, const TestHost& host, Screen screen) {
    // Names the effect in the same words as the cases. The final fallback spells out state and
    // screen, so an unexpected outcome fails visibly instead of matching the empty "nothing".
    if (screen == Screen::Menu) {
        // A started game or ordering practice first waits for Space; the screen mode tells the two
        // apart.
        if (host.Waiting() && form.ScreenMode == 4) return QStringLiteral("Sorkérdés");
        if (host.Waiting() && form.ScreenMode == 1) return QStringLiteral("Új játék");
        if (form.State == GameState::Kilep) return QStringLiteral("Kilépés");
        if (form.State == GameState::Ujjatek && form.ScreenMode == 0) return QString();
    }
    if (screen == Screen::Question) {
        if (form.State == GameState::Szamitogep) return QStringLiteral("számítógép");
        if (form.State == GameState::Telefon) return QStringLiteral("telefon");
        if (form.State == GameState::Kozonseg) return QStringLiteral("közönség");
        // Screen mode 3 follows an answer choice, and Chosen 1..4 maps to 'A'..'D', so Chosen 2
        // gives "B".
        if (form.ScreenMode == 3) return QString(QChar(u'A' + form.Chosen - 1));
        // Nothing happened: still in play on screen 1 with no answer chosen.
        if (form.State == GameState::Jatek && form.ScreenMode == 1 && form.Chosen == 0)
            return QString();
    }
    if (screen == Screen::Confirmation) {
        // Confirming moves the game into the Megjelol state.
        if (form.State == GameState::Megjelol) return QStringLiteral("Igen");
        // Declining returns to screen 1 with the choice cleared.
        if (form.ScreenMode == 1 && form.Chosen == 0) return QStringLiteral("Nem");
        // Still on the confirmation screen, so the press did nothing.
        if (form.ScreenMode == 3) return QString();
    }
    return QStringLiteral("state %1, screen %2").arg(StateName(form.State)).arg(form.ScreenMode);
}

class PressAreas : public ::testing::TestWithParam<PressCase> {};

}  // namespace

// Catches an area one pixel too small or too large at any of its edges: both
// ends of every range count as inside.
TEST_P(PressAreas, EdgesCountAsInsideAndTheNextPixelAsOutside) {
    const PressCase& c = GetParam();
    GameFixture game(c.window);
    GameScript script(game);
    // Thirty questions spread over 15 levels give two per level, enough for any press that starts
    // a game.
    game.Start(BankFile({Spread(15, 30)}));
    script.UntilMenu();
    if (c.screen != Screen::Menu) script.NewGame();
    // Choosing answer A opens the confirmation screen the Confirmation cases press on.
    if (c.screen == Screen::Confirmation) game.host.Click(game.Answer(1));
    QString effect;
    game.host.Click(c.at).Then([&] {
        effect = Effect(*game.form, game.host, c.screen);
        // Without this, a press that started a wait would leave the script waiting.
        game.host.CloseWindow();  // ends a wait for Space the press may have started
    });
    script.Run();
    EXPECT_EQ(effect, QString::fromUtf8(c.does)) << "press at " << c.at.x() << ", " << c.at.y();
}

// Inclusive bounds being tested: ordering x 40..280, new game x 360..600, both y 408..432; quit x
// 160..480 (W/4 to 3W/4), y 447..472.
INSTANTIATE_TEST_SUITE_P(
    Menu, PressAreas,
    ::testing::Values(PressCase{"OrderingTopLeft", Screen::Menu, {40, 408}, "Sorkérdés"},
                      PressCase{"OrderingBottomRight", Screen::Menu, {280, 432}, "Sorkérdés"},
                      PressCase{"LeftOfOrdering", Screen::Menu, {39, 420}, ""},
                      PressCase{"AboveOrdering", Screen::Menu, {40, 407}, ""},
                      PressCase{"RightOfOrdering", Screen::Menu, {281, 420}, ""},
                      PressCase{"BelowOrdering", Screen::Menu, {100, 433}, ""},
                      PressCase{"NewGameTopLeft", Screen::Menu, {360, 408}, "Új játék"},
                      PressCase{"NewGameBottomRight", Screen::Menu, {600, 432}, "Új játék"},
                      PressCase{"LeftOfNewGame", Screen::Menu, {359, 420}, ""},
                      PressCase{"RightOfNewGame", Screen::Menu, {601, 420}, ""},
                      PressCase{"QuitTopLeft", Screen::Menu, {160, 447}, "Kilépés"},
                      PressCase{"QuitBottomRight", Screen::Menu, {480, 472}, "Kilépés"},
                      PressCase{"LeftOfQuit", Screen::Menu, {159, 460}, ""},
                      PressCase{"RightOfQuit", Screen::Menu, {481, 460}, ""},
                      PressCase{"AboveQuit", Screen::Menu, {300, 446}, ""},
                      PressCase{"BelowQuit", Screen::Menu, {300, 473}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Lifelines span y 20..60, with computer x 402..450, telephone 477..530 and audience 557..614.
// Answers A and C use x 30..290, B and D x 350..610, with the top row at y 418..442 and the bottom
// row at y 445..470.
INSTANTIATE_TEST_SUITE_P(
    Question, PressAreas,
    ::testing::Values(PressCase{"ComputerTopLeft", Screen::Question, {402, 20}, "számítógép"},
                      PressCase{"ComputerBottomRight", Screen::Question, {450, 60}, "számítógép"},
                      PressCase{"LeftOfComputer", Screen::Question, {401, 40}, ""},
                      PressCase{"RightOfComputer", Screen::Question, {451, 40}, ""},
                      PressCase{"AboveComputer", Screen::Question, {426, 19}, ""},
                      PressCase{"BelowComputer", Screen::Question, {426, 61}, ""},
                      PressCase{"TelephoneTopLeft", Screen::Question, {477, 20}, "telefon"},
                      PressCase{"TelephoneBottomRight", Screen::Question, {530, 60}, "telefon"},
                      PressCase{"LeftOfTelephone", Screen::Question, {476, 40}, ""},
                      PressCase{"RightOfTelephone", Screen::Question, {531, 40}, ""},
                      PressCase{"AudienceTopLeft", Screen::Question, {557, 20}, "közönség"},
                      PressCase{"AudienceBottomRight", Screen::Question, {614, 60}, "közönség"},
                      PressCase{"LeftOfAudience", Screen::Question, {556, 40}, ""},
                      PressCase{"RightOfAudience", Screen::Question, {615, 40}, ""},
                      PressCase{"ATopLeft", Screen::Question, {30, 418}, "A"},
                      PressCase{"ABottomRight", Screen::Question, {290, 442}, "A"},
                      PressCase{"LeftOfA", Screen::Question, {29, 430}, ""},
                      PressCase{"RightOfA", Screen::Question, {291, 430}, ""},
                      PressCase{"AboveA", Screen::Question, {100, 417}, ""},
                      PressCase{"BTopLeft", Screen::Question, {350, 418}, "B"},
                      PressCase{"BBottomRight", Screen::Question, {610, 442}, "B"},
                      PressCase{"LeftOfB", Screen::Question, {349, 430}, ""},
                      PressCase{"RightOfB", Screen::Question, {611, 430}, ""},
                      PressCase{"BetweenAAndC", Screen::Question, {100, 443}, ""},
                      PressCase{"CTopLeft", Screen::Question, {30, 445}, "C"},
                      PressCase{"CBottomRight", Screen::Question, {290, 470}, "C"},
                      PressCase{"BelowC", Screen::Question, {100, 471}, ""},
                      PressCase{"DTopLeft", Screen::Question, {350, 445}, "D"},
                      PressCase{"DBottomRight", Screen::Question, {610, 470}, "D"},
                      PressCase{"BelowD", Screen::Question, {400, 471}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Yes spans x 30..100 and No x 120..190, both at y 298..322. The Yes/No choice follows a picked
// answer.
INSTANTIATE_TEST_SUITE_P(
    Confirmation, PressAreas,
    ::testing::Values(PressCase{"YesTopLeft", Screen::Confirmation, {30, 298}, "Igen"},
                      PressCase{"YesBottomRight", Screen::Confirmation, {100, 322}, "Igen"},
                      PressCase{"LeftOfYes", Screen::Confirmation, {29, 310}, ""},
                      PressCase{"BelowYes", Screen::Confirmation, {60, 323}, ""},
                      PressCase{"RightOfYes", Screen::Confirmation, {101, 310}, ""},
                      PressCase{"NoTopLeft", Screen::Confirmation, {120, 298}, "Nem"},
                      PressCase{"NoBottomRight", Screen::Confirmation, {190, 322}, "Nem"},
                      PressCase{"LeftOfNo", Screen::Confirmation, {119, 310}, ""},
                      PressCase{"RightOfNo", Screen::Confirmation, {191, 310}, ""},
                      PressCase{"AboveNo", Screen::Confirmation, {150, 297}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// On a wider window the lifeline areas follow the stretched picture, rounded to
// the nearest pixel: x 557 and 614 become 1188.85 and 1310.51, so the audience's
// area runs from 1189 to 1311.
INSTANTIATE_TEST_SUITE_P(
    Stretched, PressAreas,
    ::testing::Values(
        PressCase{"AudienceTopLeft", Screen::Question, {1189, 32}, "közönség", {1366, 768}},
        PressCase{"LeftOfAudience", Screen::Question, {1188, 32}, "", {1366, 768}},
        PressCase{"AudienceBottomRight", Screen::Question, {1311, 96}, "közönség", {1366, 768}},
        PressCase{"RightOfAudience", Screen::Question, {1312, 96}, "", {1366, 768}},
        PressCase{"BelowAudience", Screen::Question, {1250, 97}, "", {1366, 768}},
        PressCase{"ComputerTopLeft", Screen::Question, {858, 32}, "számítógép", {1366, 768}},
        PressCase{"LeftOfComputer", Screen::Question, {857, 32}, "", {1366, 768}}),
    [](const auto& info) { return std::string(info.param.name); });

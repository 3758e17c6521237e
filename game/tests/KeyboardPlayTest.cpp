// The game played from the keyboard: every key does what a click on its box does in
// the same state, and nothing where that click does nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/tests/GameScript.h"

namespace {

QByteArray FullFile() {
    return QuestionFileBuilder(15).Prizes(StandardPrizes()).Ordering(2).Questions(3).Bytes();
}

// Everything a press can change, as text, so that a difference reads well.
QString Describe(const TForm1& form, const TestHost& host) {
    QStringList removed;
    if (form.Halved) removed << QString::number(form.Removed1) << QString::number(form.Removed2);
    return QStringLiteral(
               "state %1, screen %2, chosen %3, level %4, revealed %5, answers %6, "
               "lifelines %7%8%9, removed [%10], phone %11, chart %12, waiting %13, "
               "last sound %14, messages [%15], line %16")
        .arg(StateName(form.State))
        .arg(form.ScreenMode)
        .arg(form.Chosen)
        .arg(form.Level)
        .arg(form.Revealed)
        .arg(form.AnswersEnabled)
        .arg(form.ComputerAvailable)
        .arg(form.PhoneAvailable)
        .arg(form.AudienceAvailable)
        .arg(removed.join(QLatin1Char(',')))
        .arg(form.PhoneShown)
        .arg(form.ChartShown)
        .arg(host.Waiting())
        .arg(host.player.played.empty() ? QString() : host.player.played.back())
        .arg(QStringList(host.messages.begin(), host.messages.end()).join(QLatin1Char('|')))
        .arg(form.ShownLine1);
}

struct Outcome {
    QString fields;
    QImage screen;
};

// Brings a fresh game into the state a case starts from.
using Setup = std::function<void(GameFixture&, GameScript&)>;
// Where the click that a key stands for lands; empty where no box lies under the key.
using Place = std::function<QPoint(const GameFixture&)>;

struct KeyCase {
    const char* name;
    Setup setup;
    PlayerKey key;
    Place click;
    bool changes;  // false: the key, like its click, leaves everything as it was
};

void OnMenu(GameFixture&, GameScript& script) {
    script.UntilMenu();
}
void OnTitle(GameFixture&, GameScript&) {}
void OnMenuWithoutQuestions(GameFixture& game, GameScript& script) {
    script.UntilMenu().Then([&game] {
        for (auto& table : game.form->QuestionTables)
            for (TKerdes& question : table) question.Asked = true;
    });
}
void OnQuestion(GameFixture&, GameScript& script) {
    script.UntilMenu().NewGame();
}
// The question is picked but the player has not pressed Space: its answers are not shown.
void BeforeAnswersShown(GameFixture& game, GameScript& script) {
    script.UntilMenu();
    game.host.Click(game.NewGame());
    script.UntilWaitingForSpace();
}
void AfterComputer(GameFixture& game, GameScript& script) {
    script.UntilMenu().NewGame();
    game.host.Click(game.Lifeline(0));
    game.host.AdvanceUntil([&game] { return game.form->State == GameState::Jatek; });
}
void DuringTelephone(GameFixture& game, GameScript& script) {
    script.UntilMenu().NewGame();
    game.host.Click(game.Lifeline(1)).Advance(400);
}
void OnConfirmation(GameFixture& game, GameScript& script) {
    script.UntilMenu().NewGame();
    game.host.Click(game.Answer(2));
}
void WhileMarked(GameFixture& game, GameScript& script) {
    OnConfirmation(game, script);
    game.host.Click(game.Yes()).Advance(400);
}
void OnPrizeScreen(GameFixture&, GameScript& script) {
    script.UntilMenu().NewGame().Answer(true).UntilPrizeScreen();
}
void OnOrderingQuestion(GameFixture& game, GameScript& script) {
    script.UntilMenu();
    game.host.Click(game.Ordering());
    script.UntilWaitingForSpace();
}

// The answer the computer removed first, and one it left.
int RemovedAnswer(const TForm1& form) {
    return form.Removed1;
}
int RemainingAnswer(const TForm1& form) {
    for (int p = 1; p <= 4; ++p)
        if (p != form.Removed1 && p != form.Removed2) return p;
    return 0;
}

Place At(QPoint (GameFixture::*point)() const) {
    return [point](const GameFixture& game) { return (game.*point)(); };
}
Place AnswerBox(int position) {
    return [position](const GameFixture& game) { return game.Answer(position); };
}
Place LifelinePicture(int which) {
    return [which](const GameFixture& game) { return game.Lifeline(which); };
}
const Place kNowhere;

PlayerKey Char(char16_t c) {
    return PlayerKey{QChar(c)};
}
PlayerKey Function(PlayerKey::Function f) {
    return PlayerKey{QChar(), f};
}

// Plays a case's set-up, then the key or the click, and reads what it did.
Outcome Play(const KeyCase& c, bool byKey, bool act = true) {
    GameFixture game;
    GameScript script(game);
    game.Start(FullFile());
    c.setup(game, script);
    game.host.Then([&] {
        if (!act) return;
        if (byKey) {
            game.form->PlayerKeyDown(c.key);
        } else if (c.click) {
            const QPoint p = c.click(game);
            game.form->FormMouseDown(p.x(), p.y());
        }
    });
    Outcome outcome;
    game.host.Then([&] {
        outcome.fields = Describe(*game.form, game.host);
        outcome.screen = game.host.Frame().copy();
        game.host.CloseWindow();  // ends a wait for Space the press may have started
    });
    game.host.Run();
    return outcome;
}

class KeyLikeClick : public ::testing::TestWithParam<KeyCase> {};

}  // namespace

// Catches a key wired to the wrong box, a key that skips a check its click makes (the
// screen, the answers being shown, a used lifeline, a removed answer, the questions left),
// and a key that acts where its click would do nothing.
TEST_P(KeyLikeClick, SameFlowAndScreenAsTheClick) {
    const KeyCase& c = GetParam();
    const Outcome byKey = Play(c, true);
    const Outcome byClick = Play(c, false);
    const Outcome untouched = Play(c, false, false);
    EXPECT_EQ(byKey.fields, byClick.fields);
    EXPECT_TRUE(byKey.screen == byClick.screen) << "the screens after the key and the click differ";
    if (c.changes)
        EXPECT_NE(byKey.fields, untouched.fields) << "the key did nothing";
    else
        EXPECT_EQ(byKey.fields, untouched.fields) << "the key must do nothing here";
}

INSTANTIATE_TEST_SUITE_P(
    Menu, KeyLikeClick,
    ::testing::Values(KeyCase{"s", OnMenu, Char(u's'), At(&GameFixture::Ordering), true},
                      KeyCase{"S", OnMenu, Char(u'S'), At(&GameFixture::Ordering), true},
                      KeyCase{"u", OnMenu, Char(u'u'), At(&GameFixture::NewGame), true},
                      KeyCase{"U", OnMenu, Char(u'U'), At(&GameFixture::NewGame), true},
                      KeyCase{"uAcute", OnMenu, Char(u'ú'), At(&GameFixture::NewGame), true},
                      KeyCase{"UAcute", OnMenu, Char(u'Ú'), At(&GameFixture::NewGame), true},
                      KeyCase{"Enter", OnMenu, Char(u'\r'), At(&GameFixture::NewGame), true},
                      KeyCase{"k", OnMenu, Char(u'k'), At(&GameFixture::Quit), true},
                      KeyCase{"K", OnMenu, Char(u'K'), At(&GameFixture::Quit), true},
                      KeyCase{"AnswerKey", OnMenu, Char(u'A'), kNowhere, false},
                      KeyCase{"F1", OnMenu, Function(PlayerKey::F1), kNowhere, false},
                      KeyCase{"NoQuestionsLeftU", OnMenuWithoutQuestions, Char(u'U'),
                              At(&GameFixture::NewGame), true},
                      KeyCase{"NoQuestionsLeftS", OnMenuWithoutQuestions, Char(u'S'),
                              At(&GameFixture::Ordering), true},
                      KeyCase{"TitleScreenU", OnTitle, Char(u'U'), At(&GameFixture::NewGame),
                              false},
                      KeyCase{"TitleScreenK", OnTitle, Char(u'K'), At(&GameFixture::Quit), false}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Question, KeyLikeClick,
    ::testing::Values(
        KeyCase{"a", OnQuestion, Char(u'a'), AnswerBox(1), true},
        KeyCase{"B", OnQuestion, Char(u'B'), AnswerBox(2), true},
        KeyCase{"c", OnQuestion, Char(u'c'), AnswerBox(3), true},
        KeyCase{"D", OnQuestion, Char(u'D'), AnswerBox(4), true},
        KeyCase{"Digit1", OnQuestion, Char(u'1'), AnswerBox(1), true},
        KeyCase{"Digit2", OnQuestion, Char(u'2'), AnswerBox(2), true},
        KeyCase{"Digit3", OnQuestion, Char(u'3'), AnswerBox(3), true},
        KeyCase{"Digit4", OnQuestion, Char(u'4'), AnswerBox(4), true},
        KeyCase{"F1", OnQuestion, Function(PlayerKey::F1), LifelinePicture(0), true},
        KeyCase{"F2", OnQuestion, Function(PlayerKey::F2), LifelinePicture(1), true},
        KeyCase{"F3", OnQuestion, Function(PlayerKey::F3), LifelinePicture(2), true},
        KeyCase{"MenuKeyS", OnQuestion, Char(u'S'), kNowhere, false},
        KeyCase{"Enter", OnQuestion, Char(u'\r'), kNowhere, false},
        KeyCase{"AnswersNotShownA", BeforeAnswersShown, Char(u'A'), AnswerBox(1), false},
        KeyCase{"AnswersNotShownF2", BeforeAnswersShown, Function(PlayerKey::F2),
                LifelinePicture(1), false},
        KeyCase{"ComputerUsedF1", AfterComputer, Function(PlayerKey::F1), LifelinePicture(0),
                false},
        KeyCase{"ComputerUsedF3", AfterComputer, Function(PlayerKey::F3), LifelinePicture(2), true},
        KeyCase{"DuringTelephoneC", DuringTelephone, Char(u'C'), AnswerBox(3), true},
        KeyCase{"DuringTelephoneF2", DuringTelephone, Function(PlayerKey::F2), LifelinePicture(1),
                false},
        KeyCase{"WhileMarkedA", WhileMarked, Char(u'a'), AnswerBox(1), true}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Confirmation, KeyLikeClick,
    ::testing::Values(KeyCase{"i", OnConfirmation, Char(u'i'), At(&GameFixture::Yes), true},
                      KeyCase{"I", OnConfirmation, Char(u'I'), At(&GameFixture::Yes), true},
                      KeyCase{"Enter", OnConfirmation, Char(u'\r'), At(&GameFixture::Yes), true},
                      KeyCase{"n", OnConfirmation, Char(u'n'), At(&GameFixture::No), true},
                      KeyCase{"N", OnConfirmation, Char(u'N'), At(&GameFixture::No), true},
                      KeyCase{"Backspace", OnConfirmation, Char(u'\b'), At(&GameFixture::No), true},
                      KeyCase{"AnswerKey", OnConfirmation, Char(u'A'), AnswerBox(1), false},
                      KeyCase{"F3", OnConfirmation, Function(PlayerKey::F3), LifelinePicture(2),
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Elsewhere, KeyLikeClick,
    ::testing::Values(
        KeyCase{"PrizeScreenA", OnPrizeScreen, Char(u'A'), AnswerBox(1), false},
        KeyCase{"PrizeScreenEnter", OnPrizeScreen, Char(u'\r'), kNowhere, false},
        KeyCase{"PrizeScreenF1", OnPrizeScreen, Function(PlayerKey::F1), LifelinePicture(0), false},
        KeyCase{"OrderingQuestionS", OnOrderingQuestion, Char(u'S'), At(&GameFixture::Ordering),
                false},
        KeyCase{"OrderingQuestionA", OnOrderingQuestion, Char(u'A'), AnswerBox(1), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The computer's removal is random, so the answer keys after it are named once the
// removal is known: the removed answer's key does nothing, as its click does; a
// remaining answer's key asks for confirmation.
TEST(KeyAfterRemoval, RemovedAnswerIgnoredRemainingOneAsked) {
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed answer" : "remaining answer");
        std::vector<Outcome> outcomes;
        for (const int how : {0, 1, 2}) {  // key, click, nothing
            GameFixture game;
            GameScript script(game);
            game.Start(FullFile());
            AfterComputer(game, script);
            game.host.Then([&] {
                const int p = removed ? RemovedAnswer(*game.form) : RemainingAnswer(*game.form);
                ASSERT_NE(p, 0);
                if (how == 0) game.form->PlayerKeyDown(PlayerKey{QChar(u'A' + p - 1)});
                if (how == 1) {
                    const QPoint at = game.Answer(p);
                    game.form->FormMouseDown(at.x(), at.y());
                }
            });
            game.host.Then([&] {
                outcomes.push_back({Describe(*game.form, game.host), game.host.Frame().copy()});
            });
            game.host.Run();
        }
        ASSERT_EQ(outcomes.size(), 3u);
        EXPECT_EQ(outcomes[0].fields, outcomes[1].fields);
        EXPECT_TRUE(outcomes[0].screen == outcomes[1].screen);
        if (removed)
            EXPECT_EQ(outcomes[0].fields, outcomes[2].fields);
        else
            EXPECT_NE(outcomes[0].fields, outcomes[2].fields);
    }
}

// Catches a new key that stops the old rule: every key that types a character clears a
// pending Space press, whatever box it stands for; Space itself sets it.
TEST(KeysAndSpace, EveryCharacterKeyButSpaceClearsAPendingSpace) {
    const struct {
        PlayerKey key;
        bool pending;
    } cases[] = {{Char(u'A'), false},  {Char(u'1'), false}, {Char(u'\r'), false},
                 {Char(u'\b'), false}, {Char(u'Ú'), false}, {Char(u'x'), false},
                 {Char(u' '), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.key.character).toStdString());
        GameFixture game;
        GameScript script(game);
        game.Start(FullFile());
        script.UntilMenu().NewGame();
        bool pending = !c.pending;
        game.host.Then([&] {
            game.form->SpacePressed = true;
            game.form->PlayerKeyDown(c.key);
            pending = game.form->SpacePressed;
            game.host.CloseWindow();
        });
        game.host.Run();
        EXPECT_EQ(pending, c.pending);
    }
}

// A whole game from the keyboard alone: Enter starts it, Space shows each question, the
// lifelines come from F1-F3, the answers from letters and digits, confirmation from I and
// Enter, a change of mind from N and Backspace; K quits at the end.
TEST(KeyboardOnly, WholeGameWithLifelinesThenQuit) {
    GameFixture game;
    GameScript script(game);
    TForm1& form = *game.form;
    TestHost& host = game.host;
    game.Start(FullFile());
    script.UntilMenu();
    host.KeyDown(u'\r');
    script.UntilWaitingForSpace();
    host.KeyDown(u' ');
    const PlayerKey::Function lifelines[] = {PlayerKey::F1, PlayerKey::F2, PlayerKey::F3};
    for (int level = 1; level <= 15; ++level) {
        host.Then([&, level] {
            EXPECT_EQ(form.Level, level);
            EXPECT_TRUE(form.AnswersEnabled);
        });
        if (level <= 3) {
            host.KeyDown(PlayerKey{QChar(), lifelines[level - 1]});
            host.AdvanceUntil([&] { return form.State == GameState::Jatek; });
        }
        if (level == 4) {
            // A change of mind: a wrong answer, taken back with N, then Backspace.
            host.Then([&] { form.PlayerKeyDown(PlayerKey{QChar(u'a' + form.CorrectPos % 4)}); });
            host.KeyDown(u'n');
            host.Then([&] { EXPECT_EQ(form.ScreenMode, 1); });
            host.Then([&] { form.PlayerKeyDown(PlayerKey{QChar(u'1' + form.CorrectPos % 4)}); });
            host.KeyDown(u'\b');
            host.Then([&] {
                EXPECT_EQ(form.ScreenMode, 1);
                EXPECT_EQ(form.Chosen, 0);
            });
        }
        // Letters on even levels, digits on odd ones.
        host.Then([&, level] {
            const char16_t first = level % 2 == 0 ? u'A' : u'1';
            form.PlayerKeyDown(PlayerKey{QChar(char16_t(first + form.CorrectPos - 1))});
        });
        host.Then([&] { EXPECT_EQ(form.ScreenMode, 3); });
        host.KeyDown(level % 2 == 0 ? u'I' : u'\r');
        script.UntilPrizeScreen().Then([&, level] {
            EXPECT_EQ(form.Level, level);
            EXPECT_FALSE(form.Lost);
        });
        host.AdvanceUntil([&] { return host.Waiting() || script.OnMenu(); });
        host.Then([&] {
            if (host.Waiting()) form.PlayerKeyDown(PlayerKey{QChar(u' ')});
        });
    }
    host.Then([&] {
        EXPECT_TRUE(script.OnMenu());
        EXPECT_FALSE(form.ComputerAvailable || form.PhoneAvailable || form.AudienceAvailable);
    });
    host.KeyDown(u'K');
    host.AdvanceUntil([&] { return host.WindowClosed(); });
    host.Run();
    EXPECT_FALSE(host.Stuck());
    EXPECT_TRUE(host.WindowClosed());
    EXPECT_EQ(std::count(host.player.played.begin(), host.player.played.end(), "Nyer.wav"), 1);
    EXPECT_EQ(std::count(host.player.played.begin(), host.player.played.end(), "Vege.wav"), 1);
}

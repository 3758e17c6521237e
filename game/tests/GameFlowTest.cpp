// Whole games played through the scripted host: the flow, the prize ladder,
// the sounds, the player's input and the lifelines working together.
#include <gtest/gtest.h>

#include "game/tests/DesignColours.h"
#include "game/tests/GameScript.h"

namespace {

// Cutting the standard ladder to levels + 1 entries gives a 12-level file 13 prizes, "0 Ft" up to
// "5 000 000 Ft". Two ordering questions come first.
QByteArray FullFile(int levels = 15, int perLevel = 3) {
    std::vector<QString> prizes = StandardPrizes();
    prizes.resize(size_t(levels) + 1);
    return QuestionFileBuilder(levels).Prizes(prizes).Ordering(2).Questions(perLevel).Bytes();
}

// Counts exact matches of a sound name in the host player's history.
int CountPlayed(const TestHost& host, const char* file) {
    return int(std::count(host.player.played.begin(), host.player.played.end(), QString(file)));
}

// Members are built in declaration order: `form` and `host` bind into `game`, and `script` takes
// `game`, so `game` must stay first.
class GameFlow : public ::testing::Test {
  protected:
    GameFixture game;
    TForm1& form = *game.form;
    TestHost& host = game.host;
    GameScript script{game};
};

}  // namespace

// The Then checks are queued at their host times and run by host.Run. The intro ends between 5.9 s
// and 6.1 s. Eight more seconds hold two starts of the menu music.
TEST_F(GameFlow, IntroLeadsToTheMenuWhenItsSoundEnds) {
    game.Start(FullFile());
    EXPECT_EQ(form.State, GameState::Eleje);
    EXPECT_EQ(form.ScreenMode, -1);
    host.Advance(5900).Then([&] { EXPECT_EQ(form.State, GameState::Eleje); });
    host.Advance(200).Then([&] {
        EXPECT_EQ(form.State, GameState::Ujjatek);
        EXPECT_EQ(form.ScreenMode, 0);
        EXPECT_EQ(host.player.played.back(), "Ujjatek.wav");
    });
    host.Advance(8000).Then(
        [&] { EXPECT_EQ(CountPlayed(host, "Ujjatek.wav"), 2) << "menu music loops"; });
    host.Run();
    EXPECT_FALSE(host.Stuck());
}

// Levels 5, 10 and 15 mark with Szakasz1, the other twelve with Megjelol. Prize screens play Jo
// twelve times, Szakasz2 for levels 5 and 10, and Nyer once for the top. 45 questions minus the 15
// asked leaves 30.
TEST_F(GameFlow, WinningEveryLevelOfAFifteenLevelFile) {
    game.Start(FullFile());
    script.UntilMenu().NewGame();
    for (int level = 1; level <= 15; ++level) {
        script.Then([&, level] {
            EXPECT_EQ(form.Level, level);
            EXPECT_TRUE(form.AnswersEnabled);
            EXPECT_EQ(form.Revealed, 4);
        });
        script.Answer(true).UntilPrizeScreen().Then([&, level] {
            EXPECT_EQ(form.Level, level);
            EXPECT_FALSE(form.Lost);
        });
        script.UntilNextQuestionOrMenu();
    }
    script.Run();
    EXPECT_FALSE(host.Stuck());
    EXPECT_TRUE(script.OnMenu());
    EXPECT_EQ(CountPlayed(host, "Nyer.wav"), 1);
    EXPECT_EQ(CountPlayed(host, "Szakasz2.wav"), 2);
    EXPECT_EQ(CountPlayed(host, "Jo.wav"), 12);
    EXPECT_EQ(CountPlayed(host, "Szakasz1.wav"), 3);
    EXPECT_EQ(CountPlayed(host, "Megjelol.wav"), 12);
    EXPECT_EQ(CountPlayed(host, "Rossz.wav"), 0);
    EXPECT_EQ(form.CountUnaskedInGame(), 15 * 3 - 15);
}

// A wrong answer drops to the safe level below and shows what the player takes home.
TEST_F(GameFlow, WrongAnswersLandOnTheSafeLevels) {
    // Levels 5 and 10 are safe. A miss at level 6 falls to level 5, whose prize Prizes[5] is "100
    // 000 Ft". A miss at 5 or below falls to 0, "0 Ft".
    const struct {
        int wrongAt;
        int safeLevel;
        const char* prize;
    } cases[] = {{1, 0, "0 Ft"},        {5, 0, "0 Ft"},           {6, 5, "100 000 Ft"},
                 {10, 5, "100 000 Ft"}, {11, 10, "1 500 000 Ft"}, {15, 10, "1 500 000 Ft"}};
    for (const auto& c : cases) {
        // A fresh fixture per case, so used lifelines and asked questions do not carry over.
        GameFixture g;
        GameScript s(g);
        g.Start(FullFile());
        s.UntilMenu().NewGame();
        for (int level = 1; level < c.wrongAt; ++level)
            s.Answer(true).UntilPrizeScreen().UntilNextQuestionOrMenu();
        qint64 shownAt = 0;
        s.Answer(false).UntilPrizeScreen().Then([&] {
            EXPECT_TRUE(g.form->Lost) << c.wrongAt;
            EXPECT_EQ(g.form->Level, c.safeLevel) << c.wrongAt;
            EXPECT_EQ(g.form->Prizes[g.form->Level], c.prize) << c.wrongAt;
            shownAt = g.host.Now();
        });
        s.UntilMenu().Then([&] {
            // Nine 200 ms ticks from the prize screen to the menu.
            EXPECT_EQ(g.host.Now() - shownAt, 9 * 200) << "a lost game's prize screen stays 1.8 s";
        });
        s.Run();
        EXPECT_FALSE(g.host.Stuck()) << c.wrongAt;
        EXPECT_EQ(std::count(g.host.player.played.begin(), g.host.player.played.end(), "Rossz.wav"),
                  1);
    }
}

TEST_F(GameFlow, SafeLevelPrizeScreenStaysLongerAndItsSoundsDiffer) {
    game.Start(FullFile());
    script.UntilMenu().NewGame();
    for (int level = 1; level < 5; ++level)
        script.Answer(true).UntilPrizeScreen().UntilNextQuestionOrMenu();
    qint64 confirmedAt = 0;
    script.Then([&] { confirmedAt = host.Now(); }).Answer(true);
    script.Then([&] {
        EXPECT_EQ(form.State, GameState::Megjelol);
        // Twenty-five ticks is a 5 s minimum. Szakasz1 lasts 5.5 s, so the sound ends the marking,
        // as the 5500 check shows.
        EXPECT_EQ(form.TickLimit, 25);
        EXPECT_EQ(host.player.played.back(), "Szakasz1.wav");
    });
    // The marking lasts until its 5.5 s sound has ended (at least 25 ticks).
    host.AdvanceUntil([&] { return form.State != GameState::Megjelol; });
    script.Then([&] { EXPECT_EQ(host.Now() - confirmedAt, 5500); });
    qint64 prizeAt = 0;
    script.UntilPrizeScreen().Then([&] {
        prizeAt = host.Now();
        EXPECT_EQ(host.player.played.back(), "Szakasz2.wav");
    });
    host.AdvanceUntil([&] { return host.Waiting(); });
    // Forty-nine ticks after a safe level, against nine after an ordinary one. Space then leads on
    // to level 6.
    script.Then([&] { EXPECT_EQ(host.Now() - prizeAt, 49 * 200) << "9.8 s after a safe level"; });
    script.Space().Run();
    EXPECT_FALSE(host.Stuck());
    EXPECT_EQ(form.Level, 6);
}

TEST_F(GameFlow, EvaluationBlinksTheCorrectAnswerForTenTicks) {
    // A 3100 ms sound ends between ticks 15 and 16. The evaluation must begin at a tick, not at
    // the sound's exact end.
    host.player.lengths["Megjelol.wav"] = 3100;  // ends between two ticks
    game.Start(FullFile());
    script.UntilMenu().NewGame().Answer(false);
    host.AdvanceUntil([&] { return form.State == GameState::Ertekel; });
    std::vector<bool> blinks;
    // Nine ticks of blinking starting lit, then the tenth tick moves the game on to Reagal.
    for (int i = 0; i < 9; ++i) {
        host.Advance(200).Then([&] {
            blinks.push_back(form.Blink);
            EXPECT_FALSE(form.AnswersEnabled);
        });
    }
    host.Advance(200).Then([&] { EXPECT_EQ(form.State, GameState::Reagal); });
    script.UntilMenu().Run();
    EXPECT_EQ(blinks,
              (std::vector<bool>{true, false, true, false, true, false, true, false, true}));
}

// Twelve levels with twelve-level prizes: the last level plays Jo, not Nyer, and gets the short
// 1.8 s prize screen.
TEST_F(GameFlow, TwelveLevelFileEndsWithJoAndAShortPrizeScreen) {
    game.Start(FullFile(12));
    script.UntilMenu().NewGame();
    for (int level = 1; level < 12; ++level)
        script.Answer(true).UntilPrizeScreen().UntilNextQuestionOrMenu();
    qint64 prizeAt = 0;
    script.Answer(true).UntilPrizeScreen().Then([&] {
        prizeAt = host.Now();
        EXPECT_EQ(form.Level, 12);
        EXPECT_EQ(host.player.played.back(), "Jo.wav");
    });
    script.UntilMenu().Then([&] { EXPECT_EQ(host.Now() - prizeAt, 9 * 200); });
    script.Run();
    EXPECT_FALSE(host.Stuck());
    EXPECT_EQ(CountPlayed(host, "Nyer.wav"), 0);
}

TEST_F(GameFlow, NoAndYesOnTheConfirmation) {
    game.Start(FullFile());
    script.UntilMenu().NewGame();
    host.Click(game.Answer(2)).Then([&] {
        EXPECT_EQ(form.ScreenMode, 3);
        EXPECT_EQ(form.Chosen, 2);
    });
    // No clears the choice and returns to the question screen, still in the playing state.
    host.Click(game.No()).Then([&] {
        EXPECT_EQ(form.ScreenMode, 1);
        EXPECT_EQ(form.Chosen, 0);
        EXPECT_EQ(form.State, GameState::Jatek);
    });
    host.Click(game.Answer(3)).Click(game.Yes()).Then([&] {
        EXPECT_EQ(form.State, GameState::Megjelol);
        EXPECT_EQ(form.Chosen, 3);
        EXPECT_EQ(form.ScreenMode, 1);
        EXPECT_TRUE(host.timer.Enabled());
    });
    // Marking again while the first mark waits: a new confirmation, then a fresh marking phase.
    host.Advance(1000).Click(game.Answer(4)).Then([&] { EXPECT_EQ(form.ScreenMode, 3); });
    host.Click(game.Yes()).Then([&] {
        EXPECT_EQ(form.Chosen, 4);
        EXPECT_EQ(form.Ticks, 0);
        EXPECT_EQ(CountPlayed(host, "Megjelol.wav"), 2);
    });
    script.UntilPrizeScreen().Then([&] { EXPECT_EQ(form.Lost, form.CorrectPos != 4); });
    script.UntilNextQuestionOrMenu().Run();
    EXPECT_FALSE(host.Stuck());
}

// Catches a marked answer lost to a stray press: while it waits for its verdict, a press
// on an answer the computer removed leaves it marked, and the verdict is about it.
TEST_F(GameFlow, APressOnARemovedAnswerLeavesTheMarkedOneMarked) {
    game.Start(FullFile());
    script.UntilMenu().NewGame();
    // The computer lifeline removes two wrong answers. The correct one is marked, and 400 ms later
    // a removed one is pressed.
    host.Click(game.Lifeline(0));
    host.AdvanceUntil([&] { return form.State == GameState::Jatek; });
    host.ClickAt([&] { return game.Answer(form.CorrectPos); }).Click(game.Yes());
    host.Advance(400).ClickAt([&] { return game.Answer(form.Removed1); }).Then([&] {
        EXPECT_EQ(form.State, GameState::Megjelol);
        EXPECT_EQ(form.ScreenMode, 1);
        EXPECT_EQ(form.Chosen, form.CorrectPos);
    });
    script.UntilPrizeScreen().Then([&] { EXPECT_FALSE(form.Lost); });
    script.UntilNextQuestionOrMenu().Run();
    EXPECT_FALSE(host.Stuck());
}

TEST_F(GameFlow, EscAbandonsTheGame) {
    // On the confirmation, during a lifeline's sound, and during the marking.
    const std::function<void(GameFixture&)> before[] = {
        [](GameFixture& g) { g.host.Click(g.Answer(1)); },
        [](GameFixture& g) { g.host.Click(g.Lifeline(1)); },
        [](GameFixture& g) { g.host.Click(g.Answer(1)).Click(g.Yes()).Advance(600); },
    };
    for (const auto& step : before) {
        GameFixture g;
        GameScript s(g);
        g.Start(FullFile());
        s.UntilMenu().NewGame();
        step(g);
        g.host.Esc().Then([&] {
            EXPECT_EQ(g.form->State, GameState::Ujjatek);
            EXPECT_EQ(g.form->ScreenMode, 0);
            EXPECT_FALSE(g.host.timer.Enabled());
        });
        // Esc again on the menu restarts the menu music: answers are still "enabled".
        g.host.Then([&] { EXPECT_TRUE(g.form->AnswersEnabled); });
        // Menu music is counted at least three times: the first menu, after the abandon, and after
        // this second Esc.
        g.host.Esc();
        s.Run();
        EXPECT_FALSE(g.host.Stuck());
        EXPECT_EQ(g.host.player.played.back(), "Ujjatek.wav");
        EXPECT_GE(
            std::count(g.host.player.played.begin(), g.host.player.played.end(), "Ujjatek.wav"), 3);
    }
}

TEST_F(GameFlow, EscOnTheMenuAfterAFinishedGameDoesNothing) {
    game.Start(FullFile());
    // A game lost at level 1 runs to the menu. There, Esc must add no sound to the history.
    script.UntilMenu().NewGame().Answer(false).UntilPrizeScreen().UntilMenu();
    size_t played = 0;
    script.Then([&] { played = host.player.played.size(); });
    host.Esc();
    script.Then([&] { EXPECT_EQ(host.player.played.size(), played); }).Run();
    EXPECT_FALSE(host.Stuck());
}

TEST_F(GameFlow, LifelinesWorkOncePerGameAndTheirCrossesGoWithTheGame) {
    game.Start(FullFile());
    script.UntilMenu().NewGame();
    host.Click(game.Lifeline(0)).Then([&] {
        EXPECT_EQ(form.State, GameState::Szamitogep);
        EXPECT_TRUE(form.Halved);
        EXPECT_FALSE(form.ComputerAvailable);
        EXPECT_NE(form.Removed1, form.CorrectPos);
        EXPECT_NE(form.Removed2, form.CorrectPos);
        EXPECT_NE(form.Removed1, form.Removed2);
        // the cross is in the picture, in its colour
        EXPECT_EQ(QColor(form.GameBitmap.Image().pixel(429, 40)), design::kCross);
    });
    host.AdvanceUntil([&] { return form.State == GameState::Jatek; }).Then([&] {
        EXPECT_FALSE(host.timer.Enabled());
        EXPECT_EQ(host.player.played.back(), "Gondolkodas.wav");
    });
    // A second click on a used lifeline does nothing.
    host.Click(game.Lifeline(0)).Then([&] { EXPECT_EQ(form.State, GameState::Jatek); });
    // Telephone, then the audience before the telephone's sound is over: no telephone result.
    host.Click(game.Lifeline(1)).Advance(1000).Click(game.Lifeline(2)).Then([&] {
        EXPECT_EQ(form.State, GameState::Kozonseg);
        EXPECT_TRUE(form.ChartShown);
        EXPECT_EQ(form.Votes[1] + form.Votes[2] + form.Votes[3] + form.Votes[4], 0);
    });
    host.AdvanceUntil([&] { return form.State == GameState::Jatek; }).Then([&] {
        EXPECT_FALSE(form.PhoneShown);
        EXPECT_FALSE(form.PhoneAvailable);
        EXPECT_EQ(form.Votes[1] + form.Votes[2] + form.Votes[3] + form.Votes[4], 100);
        // Votes is indexed by answer position 1..4; removed answers get no votes while the rest
        // add up to 100.
        EXPECT_EQ(form.Votes[size_t(form.Removed1)], 0);
        EXPECT_EQ(form.Votes[size_t(form.Removed2)], 0);
    });
    // A removed answer cannot be chosen.
    host.ClickAt([&] { return game.Answer(form.Removed1); }).Then([&] {
        EXPECT_EQ(form.ScreenMode, 1);
        EXPECT_EQ(form.Chosen, 0);
    });
    script.Answer(true).UntilPrizeScreen().UntilNextQuestionOrMenu().Then([&] {
        EXPECT_FALSE(form.Halved) << "the removal belongs to one question";
        EXPECT_FALSE(form.ChartShown);
        EXPECT_EQ(form.Level, 2);
    });
    // Abandon and start again: lifelines are back and the crosses gone.
    host.Esc();
    // After Esc a new game gets all three lifelines back, and the cross pixel shows the Jatek
    // picture again.
    script.NewGame().Then([&] {
        EXPECT_TRUE(form.ComputerAvailable && form.PhoneAvailable && form.AudienceAvailable);
        EXPECT_EQ(QColor(form.GameBitmap.Image().pixel(429, 40)), GameFixture::JatekColour);
    });
    script.Run();
    EXPECT_FALSE(host.Stuck());
}

TEST_F(GameFlow, TelephoneResultArrivesWhenItsSoundHasEnded) {
    game.Start(FullFile());
    script.UntilMenu().NewGame();
    host.Click(game.Lifeline(1));
    // The telephone result has not appeared at 3.4 s and has appeared by 3.8 s, with the game back
    // to playing.
    host.Advance(3400).Then([&] { EXPECT_FALSE(form.PhoneShown); });
    host.Advance(400).Then([&] {
        EXPECT_TRUE(form.PhoneShown);
        EXPECT_GE(form.PhoneAnswer, 1);
        EXPECT_LE(form.PhoneAnswer, 4);
        EXPECT_EQ(form.State, GameState::Jatek);
    });
    script.Run();
}

TEST_F(GameFlow, OrderingPracticeFromTheMenuToItsEnd) {
    game.Start(FullFile());
    script.UntilMenu();
    host.Click(game.Ordering());
    // Space twice shows the question, then its four items. The game passes from Sorba1 to Sorba2
    // by itself.
    script.UntilWaitingForSpace().Then([&] {
        EXPECT_EQ(form.ScreenMode, 4);
        EXPECT_FALSE(form.ShownLine1.isEmpty());
        EXPECT_EQ(form.Revealed, 0);
    });
    script.Space().UntilWaitingForSpace().Space().Then([&] {
        EXPECT_EQ(form.State, GameState::Sorba1);
        EXPECT_EQ(form.Revealed, 4);
    });
    host.AdvanceUntil([&] { return form.State == GameState::Sorba2; });
    script.Space().Then([&] {
        EXPECT_EQ(form.ScreenMode, 5);
        EXPECT_EQ(form.State, GameState::Sorba3);
        EXPECT_EQ(form.Revealed, 0);
        // the right part of the picture is blanked for the solution
        EXPECT_EQ(QColor(form.GameBitmap.Image().pixel(500, 300)), QColor(Qt::black));
        EXPECT_EQ(QColor(form.GameBitmap.Image().pixel(300, 300)), GameFixture::JatekColour);
    });
    // Each Space reveals one more item; the fifth returns to the menu. One of the two ordering
    // questions stays unasked.
    for (int k = 1; k <= 4; ++k) script.Space().Then([&, k] { EXPECT_EQ(form.Revealed, k); });
    script.Space().Run();
    EXPECT_FALSE(host.Stuck());
    EXPECT_EQ(form.State, GameState::Ujjatek);
    EXPECT_EQ(form.ScreenMode, 0);
    EXPECT_EQ(form.CountUnasked(0), 1);
    EXPECT_EQ(host.player.played.back(), "Ujjatek.wav");
}

TEST_F(GameFlow, NoMoreQuestionsIsReportedBeforeAnythingStarts) {
    // One ordering question and 14 game questions for 15 levels.
    QuestionFileBuilder file(15);
    // Fourteen levels of questions for a fifteen-level file: New game is refused with a message,
    // and the screen stays on the menu.
    file.Ordering(1).Questions(1, 14);
    game.Start(file.Bytes());
    script.UntilMenu();
    host.Click(game.NewGame()).Then([&] {
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages.back(), QString::fromUtf8("Nincs több kérdés!"));
        EXPECT_EQ(form.ScreenMode, 0);
    });
    host.Click(game.Ordering()).Space().Space().AdvanceUntil([&] {
        return form.State == GameState::Sorba2;
    });
    // Six Spaces: one into the solution screen, four reveals, one back to the menu. The second
    // Ordering click then finds no ordering question left.
    script.Space().Space().Space().Space().Space().Space();
    script.UntilMenu();
    host.Click(game.Ordering()).Then([&] {
        EXPECT_EQ(host.messages.size(), 2u);
        EXPECT_EQ(form.ScreenMode, 0);
    });
    script.Run();
    EXPECT_FALSE(host.Stuck());
}

TEST_F(GameFlow, FarewellClosesTheProgram) {
    game.Start(FullFile());
    script.UntilMenu();
    qint64 quitAt = 0;
    host.Then([&] { quitAt = host.Now(); }).Click(game.Quit()).Then([&] {
        EXPECT_EQ(form.State, GameState::Kilep);
        EXPECT_EQ(form.ScreenMode, -1);
    });
    host.AdvanceUntil([&] { return host.WindowClosed(); });
    script.Run();
    EXPECT_TRUE(host.WindowClosed());
    // Ten and a half seconds is not a whole number of ticks. The window closes at the next tick,
    // 53 ticks after Quit.
    EXPECT_EQ(host.Now() - quitAt, 10600) << "after the 10.5 s farewell, at the next tick";
    EXPECT_EQ(host.player.Mode(), MediaMode::NotReady) << "the player is closed";
}

// Sounds shorter than their phase, or missing: the phase ends at its minimum.
TEST_F(GameFlow, ShortOrMissingSoundsNeverHoldTheGame) {
    // Sounds of 100 ms, then sounds erased from the player: each phase still ends at its minimum.
    for (const bool missing : {false, true}) {
        GameFixture g;
        GameScript s(g);
        for (const char* name : {"Megjelol.wav", "Vege.wav", "Telefon.wav", "Eleje.wav"}) {
            if (missing)
                g.host.player.lengths.erase(name);
            else
                g.host.player.lengths[name] = 100;
        }
        g.Start(FullFile());
        s.UntilMenu().NewGame();
        qint64 t0 = 0;
        g.host.Then([&] { t0 = g.host.Now(); }).Click(g.Lifeline(1));
        g.host.AdvanceUntil([&] { return g.form->PhoneShown; }, 5000).Then([&] {
            // Telephone minimum of 8 ticks, with the result shown one tick later: 1800 ms.
            EXPECT_EQ(g.host.Now() - t0, 8 * 200 + 200) << "telephone: 8 ticks, result at the next";
        });
        s.Then([&] { t0 = g.host.Now(); }).Answer(true);
        g.host.AdvanceUntil([&] { return g.form->State == GameState::Ertekel; }, 5000).Then([&] {
            EXPECT_EQ(g.host.Now() - t0, 10 * 200);
        });
        s.UntilPrizeScreen().UntilNextQuestionOrMenu();
        // Esc abandons the game, and a second Esc on the menu restarts its music.
        g.host.Esc().Esc();
        s.UntilMenu();
        g.host.Then([&] { t0 = g.host.Now(); }).Click(g.Quit());
        g.host.AdvanceUntil([&] { return g.host.WindowClosed(); }, 20000);
        s.Run();
        EXPECT_TRUE(g.host.WindowClosed()) << missing;
        // Farewell minimum of 50 ticks plus the closing tick.
        EXPECT_EQ(g.host.Now() - t0, 51 * 200) << missing;
        if (missing) {
            EXPECT_FALSE(g.host.messages.empty());
            // The first message names Eleje.wav, the intro sound, which is the first sound needed.
            EXPECT_TRUE(g.host.messages[0].contains("Eleje.wav"));
        } else {
            EXPECT_TRUE(g.host.messages.empty());
        }
    }
}

TEST_F(GameFlow, ClosingTheWindowWhileWaitingForSpaceEndsCleanly) {
    game.Start(FullFile());
    script.UntilMenu();
    host.Click(game.NewGame());
    // Closing the window while the game waits for Space must end the wait, leave answers disabled,
    // and strand no host step.
    script.UntilWaitingForSpace().Then([&] { host.CloseWindow(); });
    script.Run();
    EXPECT_TRUE(host.WindowClosed());
    EXPECT_FALSE(host.Stuck());
    EXPECT_FALSE(host.Waiting());
    EXPECT_FALSE(form.AnswersEnabled);
}

namespace {

enum class PhaseStart { Computer, Telephone, Audience, Mark, Quit };

// A timed phase: how it starts, at which level, its sound, its state and the
// least number of 200 ms ticks it lasts.
struct PhaseCase {
    const char* name;
    PhaseStart start;
    int level;
    const char* sound;
    GameState state;
    int minimumTicks;
};

class PhaseLength : public ::testing::TestWithParam<PhaseCase> {};

}  // namespace

// Catches a wrong minimum for a phase, and a phase that ends before its sound
// does: with standard sounds most minimums are never reached.
TEST_P(PhaseLength, EndsAtItsMinimumOrWhenItsSoundEndsWhicheverIsLater) {
    const PhaseCase& c = GetParam();
    const qint64 minimumMs = qint64(c.minimumTicks) * 200;
    // One sound far shorter than the minimum, and one 100 ms longer. For the telephone, a 1 ms
    // sound ends the phase at 1600 ms and a 1700 ms sound at 1700 ms.
    for (const qint64 soundMs : {qint64(1), minimumMs + 100}) {
        GameFixture g;
        GameScript s(g);
        g.host.player.lengths[c.sound] = soundMs;
        g.Start(FullFile());
        s.UntilMenu();
        // The farewell starts from the menu, so no game is begun for it.
        if (c.start != PhaseStart::Quit) s.NewGame();
        for (int level = 1; level < c.level; ++level)
            s.Answer(true).UntilPrizeScreen().UntilNextQuestionOrMenu();
        qint64 started = -1;
        qint64 ended = -1;
        g.host.Then([&] { started = g.host.Now(); });
        switch (c.start) {
            case PhaseStart::Computer:
                g.host.Click(g.Lifeline(0));
                break;
            case PhaseStart::Telephone:
                g.host.Click(g.Lifeline(1));
                break;
            case PhaseStart::Audience:
                g.host.Click(g.Lifeline(2));
                break;
            case PhaseStart::Mark:
                s.Answer(true);
                break;
            case PhaseStart::Quit:
                g.host.Click(g.Quit());
                break;
        }
        g.host.Then([&] { EXPECT_EQ(g.form->State, c.state) << soundMs; });
        g.host.AdvanceUntil([&] { return g.form->State != c.state; }, 30000);
        g.host.Then([&] { ended = g.host.Now(); });
        s.Run();
        EXPECT_FALSE(g.host.Stuck());
        EXPECT_EQ(ended - started, std::max(minimumMs, soundMs)) << "sound of " << soundMs << " ms";
        // The phase's sound is started exactly once, whether the minimum or the sound ends the
        // phase.
        EXPECT_EQ(std::count(g.host.player.played.begin(), g.host.player.played.end(), c.sound), 1);
    }
}

// Level 5 is a safe level, so marking there uses Szakasz1 and lasts at least 25 ticks.
INSTANTIATE_TEST_SUITE_P(
    Phases, PhaseLength,
    ::testing::Values(
        PhaseCase{"Computer", PhaseStart::Computer, 1, "Szamitogep.wav", GameState::Szamitogep, 5},
        PhaseCase{"Telephone", PhaseStart::Telephone, 1, "Telefon.wav", GameState::Telefon, 8},
        PhaseCase{"Audience", PhaseStart::Audience, 1, "Kozonseg.wav", GameState::Kozonseg, 10},
        PhaseCase{"Marking", PhaseStart::Mark, 1, "Megjelol.wav", GameState::Megjelol, 10},
        PhaseCase{"MarkingAtASafeLevel", PhaseStart::Mark, 5, "Szakasz1.wav", GameState::Megjelol,
                  25},
        PhaseCase{"Farewell", PhaseStart::Quit, 1, "Vege.wav", GameState::Kilep, 50}),
    [](const auto& info) { return std::string(info.param.name); });

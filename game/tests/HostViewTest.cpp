// The host's view of the game, without a window: the ladder's safe levels, what each move's
// key is, what the host is told to do next, and the ordering question's answer.
#include <gtest/gtest.h>

#include "game/form/HostView.h"
#include "game/tests/GameScript.h"

namespace {

QByteArray File(int levels) {
    std::vector<QString> prizes = StandardPrizes();
    prizes.resize(size_t(levels) + 1);
    return QuestionFileBuilder(levels).Prizes(prizes).Ordering(2).Questions(3).Bytes();
}

// The view after the script, with what the screen showed at its last paint.
HostView ViewAfter(GameFixture& game, const std::function<void(GameScript&)>& steps) {
    GameScript script(game);
    HostView view;
    steps(script);
    game.host.Then([&] {
        view = DescribeForHost(*game.form, game.host.PaintedElements());
        game.host.CloseWindow();
    });
    game.host.Run();
    return view;
}

PlayerKey KeyOfLabel(const QString& label) {
    if (label == QLatin1String("F1")) return PlayerKey{QChar(), PlayerKey::F1};
    if (label == QLatin1String("F2")) return PlayerKey{QChar(), PlayerKey::F2};
    if (label == QLatin1String("F3")) return PlayerKey{QChar(), PlayerKey::F3};
    return PlayerKey{label.at(0)};
}

}  // namespace

// Catches a ladder that marks safe levels the game does not fall back to: only a level a
// wrong answer above it leaves the player on is safe, whatever the ladder's length.
TEST(HostLadder, SafeLevelsAreWhereAWrongAnswerFallsBack) {
    const struct {
        int levels;
        std::vector<int> safe;
    } cases[] = {{15, {10, 5}}, {7, {5}}, {5, {}}, {3, {}}, {1, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        GameFixture game;
        game.Start(File(c.levels));
        const HostView view = ViewAfter(game, [](GameScript& s) { s.UntilMenu().NewGame(); });
        ASSERT_EQ(view.ladder.size(), size_t(c.levels));
        EXPECT_EQ(view.ladder.front().level, c.levels);
        std::vector<int> safe;
        for (const HostLadderRow& row : view.ladder) {
            if (row.safe) safe.push_back(row.level);
            EXPECT_EQ(row.text.contains(QStringLiteral("biztos szint")), row.safe);
            EXPECT_EQ(row.current, row.level == 1) << row.text.toStdString();
        }
        EXPECT_EQ(safe, c.safe);
    }
}

// Catches a take-home prize that is not the one the prize screen then shows after a wrong
// answer, on a short ladder where the top level falls back to level 5.
TEST(HostTakeHome, IsThePrizeAWrongAnswerLeaves) {
    GameFixture game;
    GameScript script(game);
    game.Start(File(7));
    QString promised;
    QString given;
    script.UntilMenu().NewGame();
    for (int level = 1; level < 7; ++level)
        script.Answer(true).UntilPrizeScreen().UntilNextQuestionOrMenu();
    game.host.Then([&] {
        ASSERT_EQ(game.form->Level, 7);
        promised = DescribeForHost(*game.form, game.host.PaintedElements()).takeHome;
    });
    script.Answer(false).UntilPrizeScreen().Then([&] {
        for (const ScreenElement& e : game.host.PaintedElements())
            if (e.id == ScreenElement::Prize) given = e.name;
        game.host.CloseWindow();
    });
    script.Run();
    EXPECT_FALSE(given.isEmpty());
    EXPECT_EQ(promised, QStringLiteral("Rossz válasz esetén hazaviszi: ") + given);
    EXPECT_EQ(given, StandardPrizes()[5]);
}

// Catches a move whose key, as the console names it, stands for another box in the game.
TEST(HostMoves, EachKeyNamedStandsForItsMove) {
    const struct {
        const char* screen;
        std::function<void(GameFixture&, GameScript&)> reach;
        std::vector<HostMove> moves;
    } screens[] = {
        {"menu",
         [](GameFixture&, GameScript& s) { s.UntilMenu(); },
         {HostMove::Ordering, HostMove::NewGame, HostMove::Quit}},
        {"question",
         [](GameFixture&, GameScript& s) { s.UntilMenu().NewGame(); },
         {HostMove::AnswerA, HostMove::AnswerB, HostMove::AnswerC, HostMove::AnswerD,
          HostMove::Computer, HostMove::Phone, HostMove::Audience}},
        {"confirmation",
         [](GameFixture& g, GameScript& s) {
             s.UntilMenu().NewGame();
             g.host.Click(g.Answer(1));
         },
         {HostMove::Yes, HostMove::No}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.screen);
        GameFixture game;
        game.Start(File(15));
        GameScript script(game);
        screen.reach(game, script);
        game.host.Then([&] {
            const HostView view = DescribeForHost(*game.form, game.host.PaintedElements());
            for (HostMove move : screen.moves) {
                const HostMoveState& m = view.Move(move);
                SCOPED_TRACE(m.key.toStdString());
                EXPECT_TRUE(m.enabled);
                EXPECT_EQ(game.form->KeyTarget(KeyOfLabel(m.key)), TargetOf(move));
            }
            game.host.CloseWindow();
        });
        game.host.Run();
    }
}

// Catches the host told to press what the game does not take now, or not told what it does.
TEST(HostNextMove, SaysWhatTheGameTakesNow) {
    const struct {
        const char* name;
        std::function<void(GameFixture&, GameScript&)> reach;
        const char* next;
    } cases[] = {
        {"intro", [](GameFixture&, GameScript&) {},
         "Következő lépés: várakozás: a főcím után a menü"},
        {"menu", [](GameFixture&, GameScript& s) { s.UntilMenu(); },
         "Következő lépés: S: Sorkérdés · U: Új játék · K: Kilépés"},
        {"picked",
         [](GameFixture& g, GameScript& s) {
             s.UntilMenu();
             g.host.Click(g.NewGame());
             s.UntilWaitingForSpace();
         },
         "Következő lépés: Szóköz: a kérdés és a válaszok megjelenítése"},
        {"question", [](GameFixture&, GameScript& s) { s.UntilMenu().NewGame(); },
         "Következő lépés: A, B, C, D: a játékos válasza · F1: Számítógép · F2: Telefon · "
         "F3: Közönség · Esc: a játék feladása"},
        {"confirmation",
         [](GameFixture& g, GameScript& s) {
             s.UntilMenu().NewGame();
             g.host.Click(g.Answer(3));
         },
         "Következő lépés: I: Igen · N: Nem · Esc: a játék feladása"},
        {"prize",
         [](GameFixture&, GameScript& s) {
             s.UntilMenu().NewGame().Answer(true).UntilPrizeScreen();
         },
         "Következő lépés: várakozás: a következő kérdés"},
        {"ordering picked",
         [](GameFixture& g, GameScript& s) {
             s.UntilMenu();
             g.host.Click(g.Ordering());
             s.UntilWaitingForSpace();
         },
         "Következő lépés: Szóköz: a kérdés megjelenítése"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        game.Start(File(15));
        const HostView view = ViewAfter(game, [&](GameScript& s) { c.reach(game, s); });
        EXPECT_EQ(view.nextMove, QString::fromUtf8(c.next));
    }
}

// Catches the host given an order other than the one the solution screen then reveals.
TEST(HostOrdering, TheOrderGivenBeforeTheRoomSeesItIsTheOneRevealed) {
    GameFixture game;
    GameScript script(game);
    game.Start(File(15));
    QString given;
    QStringList revealed;
    script.UntilMenu();
    game.host.Click(game.Ordering());
    script.UntilWaitingForSpace().Then([&] {
        const HostView view = DescribeForHost(*game.form, game.host.PaintedElements());
        EXPECT_EQ(view.phase, HostPhase::Ordering);
        EXPECT_TRUE(view.title.contains(QStringLiteral("még nem látja")));
        given = view.correct;
    });
    script.Space().Space();  // the question, then its items
    game.host.AdvanceUntil([&] { return game.form->State == GameState::Sorba2; });
    script.Space();  // the solution screen
    for (int k = 0; k < 4; ++k) script.Space();
    game.host.Then([&] {
        for (const ScreenElement& e : game.host.PaintedElements())
            if (e.id >= ScreenElement::Item1 && e.id <= ScreenElement::Item4)
                revealed << e.name.left(1);
        game.host.CloseWindow();
    });
    script.Run();
    ASSERT_EQ(revealed.size(), 4);
    EXPECT_EQ(given, QStringLiteral("Helyes sorrend: ") + revealed.join(QStringLiteral(", ")));
}

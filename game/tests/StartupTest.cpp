// Start-up of the game's window: pictures, default prizes, intro, resizing.
#include <gtest/gtest.h>

#include <QFile>

#include "game/tests/DesignColours.h"
#include "game/tests/GameScript.h"

// After Start with a file of fifteen levels holding one question each, the defaults are checked at
// once: prize 0 is "0 Ft" and prize n is n million, the screen mode is -1, the game is in Eleje at
// level 1, only Eleje.wav has played and the timer is off.
TEST(Startup, DefaultPrizesAndTheIntroOverTheTitle) {
    GameFixture game;
    game.Start(QuestionFileBuilder(15).Questions(1).Bytes());
    const TForm1& form = *game.form;
    EXPECT_EQ(form.Prizes[0], "0 Ft");
    EXPECT_EQ(form.Prizes[1], "1 000 000 Ft");
    EXPECT_EQ(form.Prizes[15], "15 000 000 Ft");
    EXPECT_EQ(form.ScreenMode, -1);
    EXPECT_EQ(form.State, GameState::Eleje);
    EXPECT_EQ(form.Level, 1);
    EXPECT_EQ(game.host.player.played, std::vector<QString>{"Eleje.wav"});
    EXPECT_FALSE(game.host.timer.Enabled());
}

// Without a picture the game says which one and opens anyway, with nothing to play.
TEST(Startup, MissingPictureIsReportedAndTheWindowStillWorks) {
    // Each run uses a fresh fixture, so exactly one of the three pictures is missing at a time.
    for (const char* picture : {"Hatter.bmp", "Jatek.bmp", "Studio.bmp"}) {
        GameFixture game;
        QFile::remove(game.PathOf(picture));
        GameScript script(game);
        game.Start(QuestionFileBuilder(15).Questions(2).Bytes());
        ASSERT_EQ(game.host.messages.size(), 1u) << picture;
        EXPECT_TRUE(game.host.messages[0].contains(picture));
        // The message must name the missing picture. A zero count for level 1 shows the question
        // file was not read.
        EXPECT_EQ(game.form->QuestionCounts[1], 0) << "the question file is not read";
        script.UntilMenu();
        // With no questions read, a new game can only report that none are left. Quit must still
        // close the window, which AdvanceUntil waits for.
        game.host.Click(game.NewGame());
        game.host.Then([&] { game.form->Repaint(); });
        game.host.Click(game.Quit()).AdvanceUntil([&] { return game.host.WindowClosed(); });
        script.Run();
        EXPECT_EQ(game.host.messages.back(), QString::fromUtf8("Nincs több kérdés!")) << picture;
        EXPECT_TRUE(game.host.WindowClosed()) << picture;
    }
}

TEST(Startup, ResizingRepaintsAtTheNewSize) {
    GameFixture game;
    game.Start(QuestionFileBuilder(15).Questions(1).Bytes());
    // The screen mode is set to 0 before resizing. The resize must cause exactly one paint, at the
    // new size, with the frame colour 60 rows above the bottom edge.
    game.form->ScreenMode = 0;
    const int paints = game.host.Paints();
    game.host.Resize(QSize(1024, 768));
    EXPECT_EQ(game.host.Paints(), paints + 1);
    EXPECT_EQ(game.host.Frame().size(), QSize(1024, 768));
    EXPECT_EQ(QColor(game.host.Frame().pixel(5, 768 - 60)), design::kFrame);
}

// A long session in one process: a thousand games and ordering practices with
// right and wrong answers, lifelines and Esc, the bank refilled from a new file
// whenever it runs low. Nothing may pile up: sounds, open files, memory.
#include <gtest/gtest.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QDir>
#include <fstream>
#include <random>

#include "game/tests/GameScript.h"

#if defined(__SANITIZE_ADDRESS__)
#define VAGYONKA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VAGYONKA_ASAN 1
#endif
#endif

namespace {

#ifdef VAGYONKA_ASAN
constexpr int kGames = 300;  // ASan makes every game ten times slower
#else
constexpr int kGames = 1000;
#endif
constexpr int kWarmUp = 100;

// What the process holds live. Free memory is handed back first: whether the
// game's picture, reloaded at every game, sits in heap pages that were resident
// anyway or in a mapping of its own depends on the heap's history (earlier
// tests in this process too), and would make the reading jump by one picture.
long ResidentBytes() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;  // in pages
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

int OpenFiles() {
    return int(QDir("/proc/self/fd")
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                   .size());
}

QByteArray Bank(int edition) {
    // Each refill has texts of its own, so a reload really replaces the bank.
    QuestionFileBuilder file(15);
    file.Prizes(StandardPrizes()).Ordering(10);
    for (int level = 1; level <= 15; ++level) {
        std::vector<QuestionSpec> questions;
        for (int i = 1; i <= 20; ++i) {
            QuestionSpec q = QuestionFileBuilder::Numbered(level, i, (i + level + edition) % 4 + 1);
            q.line2 = QStringLiteral("kiadás %1").arg(edition);
            questions.push_back(q);
        }
        file.Level(level, questions);
    }
    return file.Bytes();
}

class Session {
  public:
    Session() {
        game.Start(Bank(0), 2026);
        script.UntilMenu().Run();
    }

    // Writes a new question file over the old one and has the game read it.
    void Refill() {
        ASSERT_EQ(game.WriteFile("test.qst", Bank(++refills)), host.arguments.join(QString()));
        form.LoadQuestions();
        ASSERT_EQ(form.CountUnaskedInGame(), 15 * 20);
        ASSERT_EQ(form.CountUnasked(0), 10);
    }

    // Queues one ordering practice from the menu back to the menu.
    void Ordering() {
        host.Click(game.Ordering());
        script.UntilWaitingForSpace().Space().UntilWaitingForSpace().Space();
        host.AdvanceUntil([this] { return form.State == GameState::Sorba2; });
        for (int i = 0; i < 6; ++i) script.Space();
        script.UntilMenu();
    }

    // Queues one game; returns how many questions it will have shown.
    int Game(std::mt19937& dice) {
        const auto chance = [&dice](int percent) { return int(dice() % 100) < percent; };
        bool lifelines[3] = {true, true, true};
        script.NewGame();
        for (int level = 1; level <= 15; ++level) {
            for (int which = 0; which < 3; ++which) {
                if (!lifelines[which] || !chance(12)) continue;
                lifelines[which] = false;
                host.Click(game.Lifeline(which));
                host.AdvanceUntil(
                    [this] { return form.State == GameState::Jatek && !host.timer.Enabled(); });
            }
            if (chance(4)) {  // Esc on the question, on the confirmation or during the marking
                const int when = int(dice() % 3);
                if (when >= 1) host.ClickAt([this] { return game.Answer(form.CorrectPos); });
                if (when == 2) host.Click(game.Yes()).Advance(600);
                host.Esc();
                script.UntilMenu();
                return level;
            }
            const bool right = chance(82);
            Answer(right);
            script.UntilPrizeScreen();
            if (!right) {
                script.UntilMenu();
                return level;
            }
            script.UntilNextQuestionOrMenu();
        }
        script.UntilMenu();
        return 15;
    }

    // A box that is shown: the correct one, or any other the computer left.
    void Answer(bool right) {
        host.ClickAt([this, right] {
            int p = form.CorrectPos;
            if (!right) {
                do p = p % 4 + 1;
                while (form.Halved && (p == form.Removed1 || p == form.Removed2));
            }
            return game.Answer(p);
        });
        host.Click(game.Yes());
    }

    TempFolderInMemory tempFolder;  // thousands of dumps are written
    GameFixture game;
    TestHost& host = game.host;
    TForm1& form = *game.form;
    GameScript script{game};
    int refills = 0;
};

TEST(Soak, AThousandGamesLeaveNothingOpenAndDoNotGrow) {
    Session s;
    std::mt19937 dice(1848);
    [[maybe_unused]] long residentAfterWarmUp = 0;
    int filesAfterWarmUp = 0;
    int practices = 0, questionsShown = 0;

    for (int g = 0; g < kGames; ++g) {
        if (g == kWarmUp) {
            residentAfterWarmUp = ResidentBytes();
            filesAfterWarmUp = OpenFiles();
        }
        if (s.form.CountUnaskedInGame() < 15 || s.form.CountUnasked(0) < 1) {
            s.Refill();
            if (::testing::Test::HasFatalFailure()) return;
        }
        s.host.paintEnabled = g % 10 == 0;  // painting costs; every tenth game draws its screens

        const int inGame = s.form.CountUnaskedInGame();
        const int ordering = s.form.CountUnasked(0);
        if (dice() % 6 == 0) {
            s.Ordering();
            s.script.Run();
            ++practices;
            EXPECT_EQ(s.form.CountUnasked(0), ordering - 1) << "game " << g;
            EXPECT_EQ(s.form.CountUnaskedInGame(), inGame) << "game " << g;
        } else {
            const int shown = s.Game(dice);
            s.script.Run();
            questionsShown += shown;
            EXPECT_EQ(s.form.CountUnaskedInGame(), inGame - shown) << "game " << g;
            EXPECT_EQ(s.form.CountUnasked(0), ordering) << "game " << g;
        }
        ASSERT_FALSE(s.host.Stuck()) << "game " << g;
        ASSERT_TRUE(s.script.OnMenu())
            << "game " << g << " ended in state " << StateName(s.form.State).toStdString();
        ASSERT_TRUE(s.host.messages.empty())
            << "game " << g << ": " << s.host.messages.front().toStdString();
        // Only the menu music may be open between games.
        ASSERT_GE(s.host.player.opens - s.host.player.closes, 0) << "game " << g;
        ASSERT_LE(s.host.player.opens - s.host.player.closes, 1) << "game " << g;
        s.host.player.played.clear();  // the host's own log of sounds, not the game's memory
    }

    EXPECT_GE(s.refills, 3) << "the bank should have run low several times";
    EXPECT_GT(practices, kGames / 10);
    EXPECT_GT(questionsShown, kGames * 2);
    EXPECT_EQ(OpenFiles(), filesAfterWarmUp);
#ifndef VAGYONKA_ASAN
    // The bank is refilled and dumps are written all along, yet the resident set
    // stays put after the warm-up; a megabyte leaves room for the allocator while
    // a few hundred bytes lost per question would already show. (Under ASan freed
    // blocks wait in its quarantine, so the resident set grows by design; its
    // leak checker covers that build.)
    const long growth = ResidentBytes() - residentAfterWarmUp;
    EXPECT_LT(growth, 1L << 20) << "resident set grew by " << growth << " bytes";
#endif

    // Leaving the game closes its last sound.
    s.host.Click(s.game.Quit());
    s.host.AdvanceUntil([&] { return s.host.WindowClosed(); });
    s.script.Run();
    EXPECT_TRUE(s.host.WindowClosed());
    EXPECT_GT(s.host.player.opens, kGames);
    EXPECT_EQ(s.host.player.opens, s.host.player.closes);
}

}  // namespace

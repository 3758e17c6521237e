// Which screen the players' window and the host's console take.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "game/console/ScreenChoice.h"

namespace {

struct PlanCase {
    const char* name;
    QStringList screens;
    int primary;
    QString remembered;
    int players;
    int console;
};

class ScreenPlanTest : public ::testing::TestWithParam<PlanCase> {};

}  // namespace

// Catches the players' window put on the host's laptop, the console sharing the projector
// while another screen is free, and a remembered screen ignored or trusted when it is gone.
TEST_P(ScreenPlanTest, PlayersAndConsoleScreens) {
    const PlanCase& c = GetParam();
    const ScreenPlan plan = PlanScreens(c.screens, c.primary, c.remembered);
    EXPECT_EQ(plan.players, c.players);
    EXPECT_EQ(plan.console, c.console);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPlanTest,
    ::testing::Values(PlanCase{"OneScreen", {"eDP-1"}, 0, {}, 0, 0},
                      PlanCase{"OneScreenRememberedGone", {"eDP-1"}, 0, "HDMI-1", 0, 0},
                      PlanCase{"TwoScreensTheOtherForThePlayers", {"eDP-1", "HDMI-1"}, 0, {}, 1, 0},
                      PlanCase{"PrimarySecond", {"HDMI-1", "eDP-1"}, 1, {}, 0, 1},
                      PlanCase{"RememberedTheLaptop", {"eDP-1", "HDMI-1"}, 0, "eDP-1", 0, 1},
                      PlanCase{"RememberedThird", {"eDP-1", "HDMI-1", "DP-2"}, 0, "DP-2", 2, 0},
                      PlanCase{"RememberedGone", {"eDP-1", "DP-2"}, 0, "HDMI-1", 1, 0},
                      PlanCase{"NoScreens", {}, 0, {}, 0, 0},
                      PlanCase{"PrimaryUnknown", {"a", "b"}, -1, {}, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Catches the choice written where the next start does not read it.
TEST(RememberedScreen, SurvivesInTheUsersSettings) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    EXPECT_EQ(RememberedPlayersScreen(), QString());
    RememberPlayersScreen(QStringLiteral("HDMI-1"));
    EXPECT_EQ(RememberedPlayersScreen(), QStringLiteral("HDMI-1"));
    EXPECT_TRUE(QFile::exists(config.filePath(QStringLiteral("Zorvik/Vagyonka.conf"))));
    if (previous.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previous);
}

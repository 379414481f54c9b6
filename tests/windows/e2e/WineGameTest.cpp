#include <gtest/gtest.h>
#include "e2e/GameChecks.h"
#include "support/x11/GameSession.h"

namespace {

// battle.exe and battle-b.exe under Wine, which draws their frames.
const GameSuite windowsBuild{GameSession::Host::wine(BATTLE_WINE), "wine-"};

TEST(WineGame, OpensItsTitledWindowAtTheCornerWithAnExactClientArea)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, windowsBuild.host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    // Wine's frame, drawn around the client area with its title bar.
    expectWindowAtTheCorner(game, window, true, true);

    // Looked at while the opening banner (200 frames) is still up, then pictured.
    expectOpeningScreen(game, window);
    game.screenshot(window, "wine-start");
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
}

TEST(WineGame, CloseRequestEndsItWithStatusZero)
{
    closeRequestEndsItWithStatusZero(windowsBuild);
}

TEST(WineGame, AltF4ClosesItThroughTheSystemMenuWithStatusZero)
{
    altF4ClosesItThroughTheDefaultProcedureWithStatusZero(windowsBuild);
}

TEST(WineGame, KeypadKeysPlayAsArrowsAndReturnAndAltKeysDoNothing)
{
    // F10 and Alt+Space are left out here: on Windows they open the system menu, which
    // then takes the keys that follow.
    keypadKeysPlayAsArrowsAndReturnAndSystemKeysDoNothing(windowsBuild, "alt+Return alt+Right alt+KP_Right");
}

TEST(WineGame, ArrowKeysMoveTheRedSelectionAndEnterPlaysATurn)
{
    arrowKeysMoveTheRedSelectionAndEnterPlaysATurn(windowsBuild);
}

TEST(WineGame, F1BurstsParticlesAroundTheMiddleOfTheScreen)
{
    f1BurstsParticlesAroundTheMiddleOfTheScreen(windowsBuild);
}

class WineFight : public ::testing::TestWithParam<const char *> {};

TEST_P(WineFight, IsPlayedToItsEndWithKeysAndShowsTheEndMessage)
{
    fightIsPlayedToItsEndWithKeysAndShowsTheEndMessage(windowsBuild, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Variants, WineFight, ::testing::Values("A", "B"));
// clang-format on

TEST(WineGame, BrokenDataFileIsReportedInAMessageBoxAndEndsWithStatusOne)
{
    brokenDataFileIsReportedWithFileAndLineAndEndsWithStatusOne(windowsBuild);
}

} // namespace

#include <gtest/gtest.h>
#include "e2e/GameChecks.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"
#include "support/x11/GameSession.h"
#include "support/x11/XWindows.h"

#include <X11/extensions/scrnsaver.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The Linux build runs in a window of its own at the corner of the X server.
// Processes of the group that are not zombies, from /proc.
int liveProcessesInGroup(int group)
{
    int live = 0;
    for (const auto &entry : fs::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        if (!std::getline(in, stat))
            continue;
        // pid (comm) state ppid pgrp ...: the command may hold spaces and parentheses.
        std::istringstream fields(stat.substr(stat.rfind(')') + 1));
        char state = 0;
        int parent = 0, processGroup = 0;
        if (fields >> state >> parent >> processGroup && processGroup == group && state != 'Z')
            ++live;
    }
    return live;
}

const GameSuite linuxBuild{GameSession::Host::native(), ""};

TEST(Game, OpensItsTitledWindowAtTheCornerWithTheWholeScreen)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    // A window manager's frame, with its title bar, or the window itself on a bare server.
    expectWindowAtTheCorner(game, window, false, !game.windowManager().empty());

    // Looked at while the opening banner (200 frames) is still up, then pictured.
    expectOpeningScreen(game, window);
    game.screenshot(window, "start");
}

TEST(Game, CloseRequestEndsItWithStatusZero)
{
    closeRequestEndsItWithStatusZero(linuxBuild);
}

TEST(Game, ArrowKeysMoveTheRedSelectionAndEnterPlaysATurn)
{
    arrowKeysMoveTheRedSelectionAndEnterPlaysATurn(linuxBuild);
}

TEST(Game, KeypadKeysPlayAsArrowsAndReturnAndAltKeysAndF10DoNothing)
{
    keypadKeysPlayAsArrowsAndReturnAndSystemKeysDoNothing(linuxBuild, "alt+Return alt+Right alt+KP_Right alt+space F10");
}

TEST(Game, AltF4ClosesItThroughTheDefaultProcedureWithStatusZero)
{
    altF4ClosesItThroughTheDefaultProcedureWithStatusZero(linuxBuild);
}

TEST(Game, ScreenSaverStartsWhileTheGameIsIdle)
{
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int eventBase = 0, errorBase = 0;
    ASSERT_TRUE(XScreenSaverQueryExtension(display, &eventBase, &errorBase));
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);

    // A one-second saver on this private server, its idle time counted from now.
    XSetScreenSaver(display, 1, 0, DontPreferBlanking, AllowExposures);
    XForceScreenSaver(display, ScreenSaverReset);
    XSync(display, False);
    XScreenSaverInfo *info = XScreenSaverAllocInfo();
    int state = ScreenSaverOff;
    waitFor(
        patienceMs,
        [&] {
            if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
                state = info->state;
            return state == ScreenSaverOn;
        },
        50);
    XFree(info);
    EXPECT_EQ(state, ScreenSaverOn) << "the saver did not start while the game ran";
    EXPECT_TRUE(game.running());

    XSetScreenSaver(display, 0, 0, DefaultBlanking, DefaultExposures);
    XForceScreenSaver(display, ScreenSaverReset);
    XCloseDisplay(display);
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
}

TEST(Game, WindowClassIsOpenGLAndItsInstanceTheProgramsName)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    xwindows::WindowClass hint = xwindows::windowClass(display, window);
    EXPECT_EQ(hint.name, "OpenGL");
    EXPECT_EQ(hint.instance, std::filesystem::path(BATTLE_GAME_A).filename().string());
    XCloseDisplay(display);
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
}

TEST(Game, F1BurstsParticlesAroundTheMiddleOfTheScreen)
{
    f1BurstsParticlesAroundTheMiddleOfTheScreen(linuxBuild);
}

class Fight : public ::testing::TestWithParam<const char *> {};

TEST_P(Fight, IsPlayedToItsEndWithKeysAndShowsTheEndMessage)
{
    fightIsPlayedToItsEndWithKeysAndShowsTheEndMessage(linuxBuild, GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Variants, Fight, ::testing::Values("A", "B"));
// clang-format on

TEST(Game, SessionEndsTheGameAndItsOpenMessageBoxWithIt)
{
    // A check that fails before it answers the error box must leave nothing behind: the
    // game, which shows its box itself, and anything it started, in its process group.
    TempFolder dir("battle-left-open");
    dir.copyIn(BATTLE_ASSETS);
    dir.write("moves/spell.txt", "TrueDart x 1.0 2 0\n");
    int group = 0;
    {
        GameSession game(BATTLE_GAME_A, dir.path().string());
        ASSERT_NE(game.waitForWindow("ERROR"), 0u) << game.errors();
        group = game.processId();
        // The game alone: the box is its own window, on a connection of its own.
        ASSERT_EQ(liveProcessesInGroup(group), 1);
    }
    // Killed with the session: a signal takes a moment to land (longer on a loaded machine),
    // and what may remain after that is a zombie waiting for its reaper.
    int live = 0;
    waitFor(patienceMs, [&] { return (live = liveProcessesInGroup(group)) == 0; }, 10);
    EXPECT_EQ(live, 0) << "a process of the game's group outlived its session";
}

TEST(Game, BrokenDataFileIsReportedWithFileAndLineAndEndsWithStatusOne)
{
    brokenDataFileIsReportedWithFileAndLineAndEndsWithStatusOne(linuxBuild);
}

} // namespace

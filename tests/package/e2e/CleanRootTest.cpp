// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>
#include "support/Waiting.h"
#include "support/x11/GameSession.h"
#include "support/x11/XWindows.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

// The package installed into a clean Debian root (BATTLE_CLEAN_ROOT in this driver's
// environment, made by tests/package/clean-root): its commands started as the root's user
// from that user's home folder, on the X server this driver runs on.
namespace {

constexpr int panelTop = 15, panelBottom = 56; // the status panel's rows in the client area

// The commands as the root's user types them, found in that user's PATH.
GameSession::Host inTheRoot()
{
    GameSession::Host host;
    host.launcher = BATTLE_IN_CLEAN_ROOT;
    return host;
}

// The desktop entry's StartupWMClass, as the package installed it in the root.
std::string startupWMClass(const std::string &root)
{
    std::ifstream entry(root + "/usr/share/applications/org.skarnfold.battle.desktop");
    for (std::string line; std::getline(entry, line);)
        if (line.rfind("StartupWMClass=", 0) == 0)
            return line.substr(line.find('=') + 1);
    return "";
}

// The class of WM_CLASS, by which a taskbar matches the window to the entry.
std::string windowClass(Window window)
{
    std::string name;
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return name;
    name = xwindows::windowClass(display, window).name;
    XCloseDisplay(display);
    return name;
}

void playsATurnAndClosesWithZero(const std::string &command, const std::string &player)
{
    const char *root = std::getenv("BATTLE_CLEAN_ROOT");
    ASSERT_TRUE(root && *root) << "BATTLE_CLEAN_ROOT names no root";
    GameSession game(command, "/", inTheRoot());
    Window window = game.waitForWindow("Skarnfold");
    if (!window) {
        // What the player sees instead: the error box, kept as a picture.
        Window box = game.waitForWindow("ERROR");
        if (box)
            game.screenshot(box, "clean-root-" + command + "-error-box");
        FAIL() << "no game window" << (box ? ", the ERROR box instead" : "") << "; standard error: '" << game.errors()
               << "'";
    }
    // Text drawn: the panel's letters are on the screen.
    int panelPixels = 0;
    EXPECT_TRUE(waitFor(
        patienceMs,
        [&] {
            auto image = game.grab(window);
            panelPixels = image.width > 0 ? image.count(0, panelTop, 800, panelBottom, isWhite) : 0;
            return panelPixels > 100;
        },
        50))
        << "the status panel was never drawn: " << panelPixels << " white pixels in its rows";
    EXPECT_EQ(game.output(), "");
    EXPECT_EQ(windowClass(window), "OpenGL");
    EXPECT_EQ(startupWMClass(root), windowClass(window)) << "the desktop entry does not name the window's class";

    ASSERT_TRUE(game.keyTo(window, "Return"));
    std::vector<std::string> lines;
    EXPECT_TRUE(waitFor(patienceMs, [&] { return (lines = game.outputLines()).size() >= 2; }, 50)) << game.output();
    ASSERT_GE(lines.size(), 2u) << game.output();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(player + " THP: .+"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(player + " hitroll: ([1-9][0-9]?|100)"))) << lines[1];
    game.screenshot(window, "clean-root-" + command);

    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
    EXPECT_EQ(game.errors(), "");
}

TEST(CleanRoot, BattlePlaysRosterAForTheRootsUserAndExitsWithZero)
{
    playsATurnAndClosesWithZero("battle", "Reru Vuvuzod");
}

TEST(CleanRoot, BattleBPlaysRosterBForTheRootsUserAndExitsWithZero)
{
    playsATurnAndClosesWithZero("battle-b", "KingArthur");
}

} // namespace

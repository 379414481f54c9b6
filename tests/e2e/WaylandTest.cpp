// The real game on a Wayland compositor with no X display: weston of the test's own. With
// a seat (the x11 backend, a window on the suite's X server whose keys and pointer are the
// seat's) the window is framed by the client-side decorations the package depends on and
// plays, and ends as a terminate signal ends it. A data error says its line once,
// and where no box can be shown (SDL's box on Wayland needs zenity, kept out of the PATH
// here) one more line says so. With no seat (the headless backend) the game says why and
// ends with status 1, where SDL itself would crash.
#include <gtest/gtest.h>
#include "e2e/PrivateCompositor.h"
#include "e2e/Scratch.h"
#include "support/Waiting.h"
#include "support/x11/GameSession.h"
#include "support/x11/XWindows.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

// Where the game's client area shows in the compositor's output: the first row with 790
// and more pure black pixels in a run (the game clears to black; weston's background and
// the frame's bar are never pure black), its run's left end. {-1, -1} when none.
struct Spot {
    int x = -1, y = -1;
};

Spot clientIn(const GameSession::Image &output)
{
    for (int y = 0; y < output.height; ++y) {
        int run = 0;
        for (int x = 0; x < output.width; ++x) {
            run = output.at(x, y) == std::array<uint8_t, 3>{0, 0, 0} ? run + 1 : 0;
            if (run >= 790)
                return {x - run + 1, y};
        }
    }
    return {};
}

// The frame's bar above the client: rows top .. top+height-1 of columns left .. left+width-1
// all of one colour (the bar's left part holds neither the title nor the buttons).
bool uniform(const GameSession::Image &image, int left, int top, int width, int height)
{
    if (left < 0 || top < 0 || left + width > image.width || top + height > image.height)
        return false;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            if (image.at(x, y) != image.at(left, top))
                return false;
    return true;
}

Window outputWindow(Display *display)
{
    Window found = 0;
    waitFor(patienceMs, [&] {
        found = xwindows::withTitle(display, xwindows::tree(display), PrivateCompositor::outputTitle);
        return found != 0;
    });
    return found;
}

// Launcher lines for a game that loads the window's decorations: SDL unloads libdecor's
// plugin (and the GLib and Pango it brought) before the process ends, and what they keep
// is then reported with stacks that name no library to suppress. The sanitizers' other
// checks stay.
const std::string noLeakCheck = "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\n";

TEST(Wayland, WithASeatTheWindowIsFramedAndPlays)
{
    PrivateCompositor compositor(PrivateCompositor::Backend::x11, 1024, 768);
    ASSERT_FALSE(compositor.runtimeDir.empty()) << "weston did not start";
    Scratch scratch("battle-wayland");
    GameSession::Host host = GameSession::Host::native();
    host.launcher = scratch.launcher(compositor.launchLines() + noLeakCheck + "exec \"$1\"");
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, host);
    Display *display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    xwindows::ignoreErrors(display);
    Window output = outputWindow(display);
    ASSERT_NE(output, 0u) << "no weston output on the X server";

    // The client's surface and its frame's are committed apart, so a loaded machine may show
    // the one before the other: the picture looked at is the first that has both.
    Spot client;
    GameSession::Image shown = game.waitForPicture(output, [&](const GameSession::Image &image) {
        client = clientIn(image);
        return client.y >= 20 && uniform(image, client.x + 10, client.y - 20, 150, 18);
    });
    ASSERT_GT(client.y, 0) << "the game's window never showed; standard error: " << game.errors();
    std::string shot = game.screenshot(output, "wayland-framed");
    std::printf("[ wayland  ] client at %d,%d in the output; screenshot %s\n", client.x, client.y, shot.c_str());
    // A bar of at least 20 rows right above the client, of its own colour.
    ASSERT_GE(client.y, 20) << "nothing above the client: no frame";
    EXPECT_TRUE(uniform(shown, client.x + 10, client.y - 20, 150, 18)) << "no frame's bar above the client";

    // The seat's keyboard plays a turn. Weston hands its keyboard to the game's surface when
    // its X window gains the focus, which a loaded machine may have given it before weston
    // looked: the focus is taken away first, so that it is gained again with the keys; and
    // asked again, a bounded number of times.
    std::vector<std::string> lines;
    for (int attempt = 0; attempt < 10 && lines.size() < 2; ++attempt) {
        XSetInputFocus(display, None, RevertToNone, CurrentTime);
        XSync(display, False);
        ASSERT_TRUE(game.keyTo(output, "Return"));
        lines = game.waitForLines(2, patienceMs / 10);
    }
    ASSERT_GE(lines.size(), 2u) << game.output() << game.errors();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("Reru Vuvuzod THP: .*"))) << lines[0];

    kill(game.processId(), SIGTERM);
    EXPECT_EQ(game.waitForExit(patienceMs), 143) << game.errors();
    EXPECT_EQ(reasonLines(game.errors()), std::vector<std::string>{}) << game.errors();
    XCloseDisplay(display);
}

TEST(Wayland, ADataErrorIsSaidOnceAndOneLineSaysNoBoxCouldShowIt)
{
    PrivateCompositor compositor(PrivateCompositor::Backend::x11, 1024, 768);
    ASSERT_FALSE(compositor.runtimeDir.empty()) << "weston did not start";
    Scratch scratch("battle-wayland");
    GameSession::Host host = GameSession::Host::native();
    // No zenity to be found, wherever the machine has one.
    host.launcher = scratch.launcher(compositor.launchLines() + noLeakCheck + "export PATH=" +
                                     scratch.path("bin").string() + "\nexec \"$1\"");
    GameSession game(BATTLE_GAME_A, scratch.folder().string(), host);
    EXPECT_EQ(game.waitForExit(patienceMs), 1);
    std::string looked = scratch.folder().string();
    EXPECT_EQ(reasonLines(game.errors()),
              (std::vector<std::string>{
                  "battle: moves/attack.txt: cannot open the file: No such file or directory (looked for in " + looked +
                      ")",
                  "battle: the message above could not be shown in a box: SDL's message box on Wayland needs zenity, "
                  "which is not installed"}))
        << game.errors();
    EXPECT_EQ(game.errors().find("ERROR: "), std::string::npos) << game.errors();
}

TEST(Wayland, WithNoSeatTheGameSaysWhyAndEndsWithStatusOne)
{
    PrivateCompositor compositor(PrivateCompositor::Backend::headless, 1024, 768);
    ASSERT_FALSE(compositor.runtimeDir.empty()) << "weston did not start";
    Scratch scratch("battle-wayland");
    GameSession::Host host = GameSession::Host::native();
    host.launcher = scratch.launcher(compositor.launchLines() + "exec \"$1\"");
    auto start = std::chrono::steady_clock::now();
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, host);
    EXPECT_EQ(game.waitForExit(patienceMs), 1) << game.errors();
    EXPECT_LT(secondsSince(start), 30.0);
    EXPECT_EQ(reasonLines(game.errors()),
              std::vector<std::string>{std::string("battle: the Wayland display \"") + PrivateCompositor::socketName +
                                       "\" offers no seat (no keyboard, no pointer): the game cannot be played there"})
        << game.errors();
    // The box's text, where there is no display to show it on.
    EXPECT_NE(game.errors().find("ERROR: Window Creation Error.\n"), std::string::npos) << game.errors();
}

} // namespace

// The real game on a desktop set to a scale, as GNOME, KDE and Xfce set it on X11: the
// Xft.dpi resource on the root window. From 200 % the window is shown at the desktop's whole
// factor, as Windows shows a program that does not declare itself DPI-aware, each of the
// game's pixels a square block; below it nothing changes. These run on a screen large
// enough for a 2400 x 1800 window with its frame (tests/CMakeLists.txt).
#include <gtest/gtest.h>
#include "e2e/ClientRows.h"
#include "e2e/GameChecks.h"
#include "e2e/PrivateServer.h"
#include "e2e/ScopedVariable.h"
#include "support/x11/GameSession.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

// Rows (from the top of the game's 800 x 600 client) of the status panel and the command
// menu, with a margin: no particle reaches them.
constexpr int panelAreaTop = 10, panelAreaBottom = 62;
constexpr int menuAreaTop = 470, menuAreaBottom = 580;

// The root window's resources with Xft.dpi merged in by xrdb, on this test's own X server;
// the resources there before are put back when it goes.
class DesktopDpi {
public:
    explicit DesktopDpi(int dpi)
    {
        saved = std::filesystem::temp_directory_path() / ("battle-resources-" + std::to_string(getpid()));
        std::string save = "xrdb -query >" + quoted(saved);
        std::string merge = "echo 'Xft.dpi: " + std::to_string(dpi) + "' | xrdb -nocpp -merge";
        set = std::system(save.c_str()) == 0 && std::system(merge.c_str()) == 0;
    }
    ~DesktopDpi()
    {
        std::string restore = std::filesystem::file_size(saved) == 0 ? std::string("xrdb -remove")
                                                                     : "xrdb -nocpp -load " + quoted(saved);
        if (std::system(restore.c_str()) != 0)
            std::fprintf(stderr, "DesktopDpi: '%s' failed\n", restore.c_str());
        std::filesystem::remove(saved);
    }
    bool isSet() const { return set; }

private:
    // A path as one word of a shell's command line, whatever letters it holds.
    static std::string quoted(const std::filesystem::path &path)
    {
        std::string word = "'";
        for (char c : path.string())
            word += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return word + "'";
    }

    std::filesystem::path saved;
    bool set = false;
};

// The picture as the game drew it: every factor-th pixel of every factor-th row.
GameSession::Image shrunk(const GameSession::Image &image, int factor)
{
    GameSession::Image small;
    small.width = image.width / factor;
    small.height = image.height / factor;
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (uint8_t channel : image.at(x * factor, y * factor))
                small.rgb.push_back(channel);
    return small;
}

// The factor x factor blocks, from the top left, holding more than one colour.
int unevenBlocks(const GameSession::Image &image, int factor)
{
    int uneven = 0;
    for (int y = 0; y + factor <= image.height; y += factor)
        for (int x = 0; x + factor <= image.width; x += factor) {
            bool even = true;
            for (int dy = 0; dy < factor && even; ++dy)
                for (int dx = 0; dx < factor && even; ++dx)
                    even = image.at(x + dx, y + dy) == image.at(x, y);
            uneven += even ? 0 : 1;
        }
    return uneven;
}

// Pixels of rows top..bottom-1 that differ between two pictures of the same width.
int differingPixels(const GameSession::Image &a, const GameSession::Image &b, int top, int bottom)
{
    int differing = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.width; ++x)
            differing += a.at(x, y) == b.at(x, y) ? 0 : 1;
    return differing;
}

bool showsPanel(const GameSession::Image &game)
{
    return game.width == 800 && game.count(0, panelAreaTop, 800, panelAreaBottom, isWhite) > 100;
}

// The selection on the second command of the first row.
bool showsSecondSelected(const GameSession::Image &game)
{
    return game.width == 800 && game.count(150, menuRowTop, 300, menuRowBottom, isRed) > 20 &&
           game.count(0, menuRowTop, 150, menuRowBottom, isRed) == 0;
}

// Grabs the window until the game's picture (the window's shrunk by the factor) shows what
// is looked for or the time is up; the last grab.
GameSession::Image waitForGamePicture(GameSession &game, Window window, int factor,
                                      const std::function<bool(const GameSession::Image &)> &shows,
                                      int timeoutMs = patienceMs)
{
    return game.waitForPicture(
        window, [&](const GameSession::Image &image) { return image.width > 0 && shows(shrunk(image, factor)); },
        timeoutMs);
}

struct ScaleCase {
    int dpi;
    int factor;
};

void PrintTo(const ScaleCase &scale, std::ostream *out)
{
    *out << scale.dpi << " dpi";
}

class HiDpiScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(HiDpiScale, ShowsTheWindowAtTheWholeFactorEachGamePixelASquareBlock)
{
    auto [dpi, factor] = GetParam();
    DesktopDpi desktop(dpi);
    ASSERT_TRUE(desktop.isSet());
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    GameSession::Geometry client = game.client(window);
    EXPECT_EQ(client.width, 800 * factor);
    EXPECT_EQ(client.height, 600 * factor);
    // Asked for at the screen's corner, and there at any factor.
    EXPECT_EQ(game.frame(window).x, 0);
    EXPECT_EQ(game.frame(window).y, 0);

    auto image = waitForGamePicture(game, window, factor, showsPanel);
    ASSERT_EQ(image.width, 800 * factor);
    EXPECT_EQ(unevenBlocks(image, factor), 0);
    auto picture = shrunk(image, factor);
    EXPECT_GT(picture.count(0, panelAreaTop, 800, panelAreaBottom, isWhite), 100);
    EXPECT_GT(picture.count(0, menuRowTop, 150, menuRowBottom, isRed), 20);
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
    EXPECT_EQ(game.errors(), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Dpi, HiDpiScale, ::testing::Values(
    ScaleCase{96, 1}, ScaleCase{144, 1}, ScaleCase{191, 1}, ScaleCase{192, 2}, ScaleCase{288, 3}),
    [](const ::testing::TestParamInfo<ScaleCase> &each) { return std::to_string(each.param.dpi); });
// clang-format on

// The same keys at 100 % and at 200 %: the 200 % window, taken every second pixel, shows
// exactly the 100 % picture's panel and menu, and the keys play as at 100 %.
TEST(HiDpi, At200PercentThePictureIsThe100PercentOneInTwoByTwoBlocksAndKeysPlay)
{
    GameSession::Image reference;
    {
        GameSession game(BATTLE_GAME_A, BATTLE_ASSETS);
        Window window = game.waitForWindow("Skarnfold");
        ASSERT_NE(window, 0u) << game.errors();
        waitForGamePicture(game, window, 1, showsPanel);
        game.key("Right");
        reference = waitForGamePicture(game, window, 1, showsSecondSelected);
        ASSERT_TRUE(showsSecondSelected(reference));
        game.requestClose(window);
        EXPECT_EQ(game.waitForExit(patienceMs), 0);
    }

    DesktopDpi desktop(192);
    ASSERT_TRUE(desktop.isSet());
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    GameSession::Geometry client = game.client(window);
    EXPECT_EQ(client.width, 1600);
    EXPECT_EQ(client.height, 1200);
    waitForGamePicture(game, window, 2, showsPanel);
    game.key("Right");
    auto image = waitForGamePicture(game, window, 2, showsSecondSelected);
    ASSERT_EQ(image.width, 1600);
    auto picture = shrunk(image, 2);
    EXPECT_TRUE(showsSecondSelected(picture));
    EXPECT_EQ(unevenBlocks(image, 2), 0);
    EXPECT_EQ(differingPixels(picture, reference, panelAreaTop, panelAreaBottom), 0) << "the status panel differs";
    EXPECT_EQ(differingPixels(picture, reference, menuAreaTop, menuAreaBottom), 0) << "the command menu differs";
    std::string shot = game.screenshot(window, "hidpi-200-percent");
    std::printf("200 %% screenshot: %s\n", shot.c_str());

    game.key("Left Return");
    auto lines = game.waitForLines(2);
    ASSERT_GE(lines.size(), 2u) << game.output();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("Reru Vuvuzod THP: .*"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("Reru Vuvuzod hitroll: ([1-9][0-9]?|100)"))) << lines[1];
    auto back = waitForGamePicture(game, window, 2, [](const GameSession::Image &shown) {
        return shown.count(0, menuRowTop, 150, menuRowBottom, isRed) > 20;
    });
    EXPECT_EQ(shrunk(back, 2).count(150, menuRowTop, 300, menuRowBottom, isRed), 0);
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
}

// At 200 % on a 1920 x 1200 screen the 1600 x 1200 window fits only without a frame: on
// a bare server it is shown at 2, under a window manager, whose title bar and borders
// would push its bottom rows off the screen, at 1. Either way the window and its frame lie
// within the screen (the work area, as no panel takes any of it). On a server of the
// test's own with that screen.
TEST(HiDpi, At200PercentOnA1920x1200ScreenTheWindowAndItsFrameFitTheWorkArea)
{
    PrivateServer server("", "1920x1200x24");
    ASSERT_FALSE(server.display.empty()) << "the private X server did not start";
    ScopedVariable display("DISPLAY", server.display);
    DesktopDpi desktop(192);
    ASSERT_TRUE(desktop.isSet());
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    bool managed = !game.windowManager().empty();
    int factor = managed ? 1 : 2;
    waitForGamePicture(game, window, factor, showsPanel);
    GameSession::Geometry frame = game.frame(window), client = game.client(window);
    std::printf("[ fit      ] %s: frame %dx%d at %d,%d, client %dx%d at %d,%d\n",
                managed ? game.windowManager().c_str() : "bare", frame.width, frame.height, frame.x, frame.y,
                client.width, client.height, client.x, client.y);
    EXPECT_EQ(client.width, 800 * factor);
    EXPECT_EQ(client.height, 600 * factor);
    EXPECT_GE(frame.x, 0);
    EXPECT_GE(frame.y, 0);
    EXPECT_LE(frame.x + frame.width, 1920);
    EXPECT_LE(frame.y + frame.height, 1200);
    if (managed) {
        EXPECT_GT(frame.height, client.height) << "no title bar: the manager framed nothing to fit";
    }
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
}

// A window made 1200 x 900 by the player reaches the game as 600 x 450, which it draws in
// two-by-two blocks: the menu's first row, at 100 pixels above the bottom of the overlay's
// 600, is then 75 of the game's pixels above the bottom of its 450.
TEST(HiDpi, At200PercentAResizeByThePlayerReachesTheGameHalved)
{
    DesktopDpi desktop(192);
    ASSERT_TRUE(desktop.isSet());
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForGamePicture(game, window, 2, showsPanel);
    std::string resize = "xdotool windowsize --sync " + std::to_string(window) + " 1200 900";
    ASSERT_EQ(std::system(resize.c_str()), 0);
    GameSession::Geometry client = game.client(window);
    EXPECT_EQ(client.width, 1200);
    EXPECT_EQ(client.height, 900);

    constexpr int shift = (600 - 450) * 500 / 600; // the first row's baseline: 500 of 600, 375 of 450
    auto image = waitForGamePicture(game, window, 2, [](const GameSession::Image &shown) {
        return shown.width == 600 && shown.count(0, menuRowTop - shift, 110, menuRowBottom - shift, isRed) > 20;
    });
    ASSERT_EQ(image.width, 1200);
    auto picture = shrunk(image, 2);
    EXPECT_GT(picture.count(0, menuRowTop - shift, 110, menuRowBottom - shift, isRed), 20);
    EXPECT_EQ(unevenBlocks(image, 2), 0);
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
}

} // namespace

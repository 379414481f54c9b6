#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>
#include <unistd.h>
#include "WineGame.h"

namespace {

namespace fs = std::filesystem;

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Rows of the 800 x 600 client area (from its top) that hold the overlay's text lines.
constexpr int menuRowTop = 482, menuRowBottom = 506;   // first menu row, baseline at overlay y 100
constexpr int panelTop = 15, panelBottom = 56;         // the two status rows, overlay y 565 and 550
constexpr int bannerTop = 184, bannerBottom = 206;     // the banner, baseline at overlay y 400

TEST(WineGame, OpensItsTitledWindowAtTheCornerWithAnExactClientArea)
{
    WineGame game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    // The outer frame at the screen's corner, the client area exactly 800 x 600 inside it,
    // under the title bar.
    auto frame = game.outer(window);
    auto client = game.client(window);
    EXPECT_EQ(frame.x, 0);
    EXPECT_EQ(frame.y, 0);
    EXPECT_EQ(client.width, 800);
    EXPECT_EQ(client.height, 600);
    EXPECT_GT(client.x, frame.x);
    EXPECT_GT(client.y, frame.y + 10);
    EXPECT_LE(client.x + client.width, frame.x + frame.width);
    EXPECT_LE(client.y + client.height, frame.y + frame.height);

    sleepMs(300);
    game.screenshot(window, "wine-start");
    auto image = game.grab(window);
    // The first command is selected (red), the others are white; the panel and the opening
    // banner are on screen.
    EXPECT_GT(image.count(0, menuRowTop, 150, menuRowBottom, isRed), 20);
    EXPECT_GT(image.count(150, menuRowTop, 300, menuRowBottom, isWhite), 20);
    EXPECT_EQ(image.count(150, menuRowTop, 300, menuRowBottom, isRed), 0);
    EXPECT_GT(image.count(0, panelTop, 800, panelBottom, isWhite), 100);
    EXPECT_GT(image.count(0, bannerTop, 800, bannerBottom, isWhite), 100);
    EXPECT_EQ(game.output(), "");
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(5000), 0);
}

TEST(WineGame, CloseRequestEndsItWithStatusZeroWithinASecond)
{
    WineGame game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    sleepMs(200);
    auto start = std::chrono::steady_clock::now();
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(5000), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(game.errors(), "");
}

TEST(WineGame, AltF4ClosesItThroughTheSystemMenuWithStatusZero)
{
    // Alt+F4 is no key of the game: the default window procedure turns it into the close
    // request, as the close button of the title bar does.
    WineGame game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    sleepMs(200);
    game.key("alt+F4");
    EXPECT_EQ(game.waitForExit(5000), 0);
    EXPECT_EQ(game.output(), "");
}

TEST(WineGame, ArrowKeysMoveTheRedSelectionAndEnterPlaysATurn)
{
    WineGame game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    sleepMs(200);

    game.key("Right");
    auto moved = game.grab(window);
    EXPECT_EQ(moved.count(0, menuRowTop, 150, menuRowBottom, isRed), 0);
    EXPECT_GT(moved.count(150, menuRowTop, 300, menuRowBottom, isRed), 20);

    game.key("Left Return");
    auto lines = game.outputLines();
    // The player's Slash and the enemy's answer: two trace lines for each move resolved,
    // there as soon as they are written.
    ASSERT_GE(lines.size(), 2u) << game.output();
    EXPECT_EQ(lines.size() % 2, 0u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("Reru Vuvuzod THP: (-?[0-9.e+-]+|-?inf|-?nan)"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("Reru Vuvuzod hitroll: ([1-9][0-9]?|100)"))) << lines[1];
    game.screenshot(window, "wine-first-turn");
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(5000), 0);
}

TEST(WineGame, F1BurstsParticlesAroundTheMiddleOfTheScreen)
{
    WineGame game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    // The plume at the right has faded out four seconds after start.
    sleepMs(4500);
    auto warm = [](std::array<uint8_t, 3> p) { return p[0] > 120 && p[2] < p[0]; };
    auto before = game.grab(window);
    EXPECT_EQ(before.count(250, 220, 550, 380, warm), 0);

    game.key("F1", 20);
    auto after = game.grab(window);
    game.screenshot(window, "wine-burst");
    EXPECT_GT(after.count(250, 220, 550, 380, warm), 2000);
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(5000), 0);
}

class WineFight : public ::testing::TestWithParam<const char *> {};

TEST_P(WineFight, IsPlayedToItsEndWithKeysAndShowsTheEndMessage)
{
    std::string variant = GetParam();
    WineGame game(variant == "A" ? BATTLE_GAME_A : BATTLE_GAME_B, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    sleepMs(200);

    // The first command, with a charge every third turn; the fight is over once a stretch
    // of turns that includes charges adds no trace line.
    std::size_t seen = 0;
    int quiet = 0, round = 0;
    for (; round < 300 && quiet < 15; ++round) {
        if (round % 3 == 2)
            game.key("Down Down Down Down Right Return Up Up Up Up Left", 5);
        else
            game.key("Return", 5);
        std::size_t now = game.outputLines().size();
        quiet = now == seen ? quiet + 1 : 0;
        seen = now;
    }
    ASSERT_EQ(quiet, 15) << "the fight did not end in " << round << " turns";
    game.screenshot(window, "wine-fight-end-" + variant);

    auto lines = game.outputLines();
    ASSERT_GE(lines.size(), 4u);
    ASSERT_EQ(lines.size() % 2, 0u);
    std::regex thp("(.+) THP: (-?[0-9.e+-]+|-?inf|-?nan)"), roll("(.+) hitroll: ([1-9][0-9]?|100)");
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        std::smatch a, b;
        ASSERT_TRUE(std::regex_match(lines[i], a, thp)) << lines[i];
        ASSERT_TRUE(std::regex_match(lines[i + 1], b, roll)) << lines[i + 1];
        EXPECT_EQ(a[1], b[1]);
    }
    std::string player = variant == "A" ? "Reru Vuvuzod" : "KingArthur";
    EXPECT_EQ(lines[0].substr(0, player.size()), player);

    // Confirming again shows the end message again and plays no turn.
    game.key("Return");
    auto image = game.grab(window);
    EXPECT_GT(image.count(0, bannerTop, 800, bannerBottom, isWhite), 50);
    EXPECT_EQ(game.outputLines().size(), lines.size());
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(5000), 0);
}

INSTANTIATE_TEST_SUITE_P(Variants, WineFight, ::testing::Values("A", "B"));

// A copy of the shipped data with one file replaced.
fs::path brokenData(const std::string &file, const std::string &content)
{
    fs::path dir = fs::temp_directory_path() / ("battle-wine-broken-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(BATTLE_ASSETS, dir, fs::copy_options::recursive);
    std::ofstream(dir / file) << content;
    return dir;
}

TEST(WineGame, BrokenDataFileIsReportedInAMessageBoxAndEndsWithStatusOne)
{
    fs::path dir = brokenData("moves/spell.txt", "Poison 2.0 1.0 2 0\nTrueDart x 1.0 2 0\n");
    WineGame game(BATTLE_GAME_A, dir.string());
    Window box = game.waitForWindow("ERROR");
    ASSERT_NE(box, 0u) << game.errors();
    game.screenshot(box, "wine-data-error");
    EXPECT_NE(game.errors().find("moves/spell.txt:2: "), std::string::npos) << game.errors();
    // The system's box answers the keyboard: Return picks OK.
    game.key("Return");
    EXPECT_EQ(game.waitForExit(5000), 1);
    EXPECT_EQ(game.output(), "");
    fs::remove_all(dir);
}

} // namespace

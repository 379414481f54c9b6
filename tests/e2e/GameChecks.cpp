// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>
#include "e2e/GameChecks.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Screen rows (from the top of the 800 x 600 client) of the overlay's text lines.
constexpr int menuRowTop = 482, menuRowBottom = 506; // first menu row, baseline at overlay y 100
constexpr int panelTop = 15, panelBottom = 56;       // the two status rows, overlay y 565 and 550
constexpr int bannerTop = 184, bannerBottom = 206;   // the banner, baseline at overlay y 400

// A copy of the shipped data with one file replaced.
fs::path brokenData(const std::string &file, const std::string &content)
{
    fs::path dir = fs::temp_directory_path() / ("battle-broken-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(BATTLE_ASSETS, dir, fs::copy_options::recursive);
    std::ofstream(dir / file) << content;
    return dir;
}

} // namespace

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

GameSession::Image waitForPicture(GameSession &game, Window window, bool (*shows)(const GameSession::Image &),
                                  int timeoutMs)
{
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        GameSession::Image image = game.grab(window);
        if (shows(image) || std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs))
            return image;
        sleepMs(20);
    }
}

void expectWindowAtTheCorner(GameSession &game, Window window, bool border, bool titleBar)
{
    auto frame = game.frame(window);
    auto client = game.client(window);
    EXPECT_EQ(frame.x, 0);
    EXPECT_EQ(frame.y, 0);
    EXPECT_EQ(client.width, 800);
    EXPECT_EQ(client.height, 600);
    if (border) {
        EXPECT_GT(client.x, frame.x);
    } else {
        EXPECT_GE(client.x, frame.x);
    }
    EXPECT_GE(client.y, frame.y);
    EXPECT_LE(client.x + client.width, frame.x + frame.width);
    EXPECT_LE(client.y + client.height, frame.y + frame.height);
    if (titleBar) {
        EXPECT_GT(client.y, frame.y + 10) << "no title bar above the client area";
    }
}

GameSession::Image waitForFirstFrames(GameSession &game, Window window)
{
    return waitForPicture(
        game, window, [](const GameSession::Image &image) {
            return image.width > 0 && image.count(0, panelTop, 800, panelBottom, isWhite) > 100;
        },
        20000);
}

// Waits until the game has written at least `count` lines to standard output.
std::vector<std::string> waitForLines(GameSession &game, std::size_t count, int timeoutMs = 10000)
{
    auto start = std::chrono::steady_clock::now();
    std::vector<std::string> lines = game.outputLines();
    while (lines.size() < count && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(timeoutMs)) {
        sleepMs(20);
        lines = game.outputLines();
    }
    return lines;
}

void expectOpeningScreen(GameSession &game, Window window)
{
    auto image = waitForFirstFrames(game, window);
    EXPECT_GT(image.count(0, menuRowTop, 150, menuRowBottom, isRed), 20);
    EXPECT_GT(image.count(150, menuRowTop, 300, menuRowBottom, isWhite), 20);
    EXPECT_EQ(image.count(150, menuRowTop, 300, menuRowBottom, isRed), 0);
    EXPECT_GT(image.count(0, panelTop, 800, panelBottom, isWhite), 100);
    EXPECT_GT(image.count(0, bannerTop, 800, bannerBottom, isWhite), 100);
    EXPECT_EQ(game.output(), "");
}

void closeRequestEndsItWithStatusZeroWithinASecond(const GameSuite &suite)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, suite.host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);
    auto start = std::chrono::steady_clock::now();
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(suite.closeExitMs), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(game.errors(), "");
}

void arrowKeysMoveTheRedSelectionAndEnterPlaysATurn(const GameSuite &suite)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, suite.host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);

    game.key("Right");
    auto moved = waitForPicture(game, window, [](const GameSession::Image &image) {
        return image.count(150, menuRowTop, 300, menuRowBottom, isRed) > 20;
    });
    EXPECT_EQ(moved.count(0, menuRowTop, 150, menuRowBottom, isRed), 0);
    EXPECT_GT(moved.count(150, menuRowTop, 300, menuRowBottom, isRed), 20);

    game.key("Left Return");
    auto lines = waitForLines(game, 2);
    // The player's Slash and the enemy's answer: two trace lines for each move resolved,
    // there as soon as they are written.
    ASSERT_GE(lines.size(), 2u) << game.output();
    EXPECT_EQ(lines.size() % 2, 0u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("Reru Vuvuzod THP: (-?[0-9.e+-]+|-?inf|-?nan)"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("Reru Vuvuzod hitroll: ([1-9][0-9]?|100)"))) << lines[1];
    game.screenshot(window, suite.shotPrefix + "first-turn");
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(suite.exitMs), 0);
}

void keypadKeysPlayAsArrowsAndReturnAndSystemKeysDoNothing(const GameSuite &suite, const std::string &systemKeys)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, suite.host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);

    // The keys are taken in order: once KP_Right's step shows, the system keys before it
    // have been handled. Had Alt+Right moved the selection, it would now be on the second
    // row; had Alt+Return played, its trace lines would be written.
    game.key(systemKeys);
    game.key("KP_Right");
    auto moved = waitForPicture(game, window, [](const GameSession::Image &image) {
        return image.count(150, menuRowTop, 300, menuRowBottom, isRed) > 20;
    });
    EXPECT_GT(moved.count(150, menuRowTop, 300, menuRowBottom, isRed), 20);
    EXPECT_EQ(moved.count(0, menuRowTop, 150, menuRowBottom, isRed), 0);
    EXPECT_EQ(moved.count(0, menuRowBottom, 800, menuRowBottom + 60, isRed), 0);
    EXPECT_EQ(game.output(), "");

    // Back to Slash, and keypad Enter plays it.
    game.key("KP_Left KP_Enter");
    auto lines = waitForLines(game, 2);
    ASSERT_GE(lines.size(), 2u) << game.output();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("Reru Vuvuzod THP: .*"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("Reru Vuvuzod hitroll: ([1-9][0-9]?|100)"))) << lines[1];
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(suite.exitMs), 0);
}

void altF4ClosesItThroughTheDefaultProcedureWithStatusZero(const GameSuite &suite)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, suite.host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);
    game.key("alt+F4");
    EXPECT_EQ(game.waitForExit(suite.exitMs), 0);
    EXPECT_EQ(game.output(), "");
    EXPECT_EQ(game.errors(), "");
}

void f1BurstsParticlesAroundTheMiddleOfTheScreen(const GameSuite &suite)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, suite.host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);
    static const auto warm = [](std::array<uint8_t, 3> p) { return p[0] > 120 && p[2] < p[0]; };
    // The plume at the right rises in the first frames (unless they came late) and fades
    // out within a few seconds of the start; the burst is looked for once it is gone.
    waitForPicture(
        game, window, [](const GameSession::Image &image) {
            return image.width > 0 && image.count(250, 220, 550, 380, warm) > 100;
        },
        3000);
    auto before = waitForPicture(
        game, window, [](const GameSession::Image &image) {
            return image.width > 0 && image.count(250, 220, 550, 380, warm) == 0;
        },
        15000);
    EXPECT_EQ(before.count(250, 220, 550, 380, warm), 0);

    game.key("F1", 20);
    // The burst lives for a second; it is on the screen from the first frame after the key.
    auto after = waitForPicture(
        game, window, [](const GameSession::Image &image) {
            return image.count(250, 220, 550, 380, warm) > 2000;
        },
        1000);
    game.screenshot(window, suite.shotPrefix + "burst");
    EXPECT_GT(after.count(250, 220, 550, 380, warm), 2000);
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(suite.exitMs), 0);
}

void fightIsPlayedToItsEndWithKeysAndShowsTheEndMessage(const GameSuite &suite, const std::string &variant)
{
    GameSession game(variant == "A" ? BATTLE_GAME_A : BATTLE_GAME_B, BATTLE_ASSETS, suite.host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);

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
    game.screenshot(window, suite.shotPrefix + "fight-end-" + variant);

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
    auto image = waitForPicture(game, window, [](const GameSession::Image &picture) {
        return picture.count(0, bannerTop, 800, bannerBottom, isWhite) > 50;
    });
    EXPECT_GT(image.count(0, bannerTop, 800, bannerBottom, isWhite), 50);
    EXPECT_EQ(game.outputLines().size(), lines.size());
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(suite.exitMs), 0);
}

void brokenDataFileIsReportedWithFileAndLineAndEndsWithStatusOne(const GameSuite &suite)
{
    fs::path dir = brokenData("moves/spell.txt", "Poison 2.0 1.0 2 0\nTrueDart x 1.0 2 0\n");
    GameSession game(BATTLE_GAME_A, dir.string(), suite.host);
    Window box = game.waitForWindow("ERROR");
    ASSERT_NE(box, 0u) << game.errors();
    game.screenshot(box, suite.shotPrefix + "data-error");
    EXPECT_NE(game.errors().find("moves/spell.txt:2: "), std::string::npos) << game.errors();
    // The box takes the keyboard as it appears, with no help (Wine moves its focus
    // between windows of its own): Return picks OK.
    if (!suite.host.wineWindows) {
        EXPECT_TRUE(game.waitForFocus(box, 5000)) << "the error box did not take the keyboard";
    }
    if (!game.key("Return"))
        ADD_FAILURE() << "xdotool could not press Return";
    EXPECT_EQ(game.waitForExit(suite.errorExitMs), 1);
    EXPECT_EQ(game.output(), "");
    fs::remove_all(dir);
}

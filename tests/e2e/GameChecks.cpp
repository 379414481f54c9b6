// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>
#include "e2e/GameChecks.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>
#include <unistd.h>
#include "e2e/ClientRows.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr double firstRowMeanY = 494.0; // where a red first-row item's pixels lie on average

// The menu item shown red, as its index in the two-column grid (row by row, 15 pixels a
// row, the second column well right of the first), from where its red pixels lie; -1 when
// none is red.
int selectedItem(const GameSession::Image &image)
{
    if (image.width < 800 || image.height < 600)
        return -1;
    long sumY = 0;
    int red = 0, left = 800;
    for (int y = menuRowTop - 10; y < menuRowTop + 60; ++y)
        for (int x = 0; x < 800; ++x)
            if (isRed(image.at(x, y))) {
                sumY += y;
                ++red;
                left = std::min(left, x);
            }
    if (red <= 20)
        return -1;
    double meanY = static_cast<double>(sumY) / red;
    int row = static_cast<int>(std::lround((meanY - firstRowMeanY) / 15.0));
    return 2 * row + (left < 30 ? 0 : 1);
}
bool showsFirstItem(const GameSession::Image &image) { return selectedItem(image) == 0; }
bool showsSecondItem(const GameSession::Image &image) { return selectedItem(image) == 1; }

// Fills `dir` with a copy of the shipped data with one file replaced.
void brokenData(const TempFolder &dir, const std::string &file, const std::string &content)
{
    dir.copyIn(BATTLE_ASSETS);
    dir.write(file, content);
}

} // namespace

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
    return game.waitForPicture(
        window, [](const GameSession::Image &image) {
            return image.width > 0 && image.count(0, panelTop, 800, panelBottom, isWhite) > 100;
        },
        patienceMs);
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

void closeRequestEndsItWithStatusZero(const GameSuite &suite)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, suite.host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);
    // The request alone ends it: nothing else is sent.
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
    EXPECT_EQ(game.errors(), "");
}

void arrowKeysMoveTheRedSelectionAndEnterPlaysATurn(const GameSuite &suite)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, suite.host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);

    game.key("Right");
    auto moved = game.waitForPicture(window, [](const GameSession::Image &image) {
        return image.count(150, menuRowTop, 300, menuRowBottom, isRed) > 20;
    });
    EXPECT_EQ(moved.count(0, menuRowTop, 150, menuRowBottom, isRed), 0);
    EXPECT_GT(moved.count(150, menuRowTop, 300, menuRowBottom, isRed), 20);

    game.key("Left Return");
    auto lines = game.waitForLines(2);
    // The player's Slash and the enemy's answer: two trace lines for each move resolved,
    // there as soon as they are written.
    ASSERT_GE(lines.size(), 2u) << game.output();
    EXPECT_EQ(lines.size() % 2, 0u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("Reru Vuvuzod THP: (-?[0-9.e+-]+|-?inf|-?nan)"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("Reru Vuvuzod hitroll: ([1-9][0-9]?|100)"))) << lines[1];
    game.screenshot(window, suite.shotPrefix + "first-turn");
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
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
    auto moved = game.waitForPicture(window, [](const GameSession::Image &image) {
        return image.count(150, menuRowTop, 300, menuRowBottom, isRed) > 20;
    });
    EXPECT_GT(moved.count(150, menuRowTop, 300, menuRowBottom, isRed), 20);
    EXPECT_EQ(moved.count(0, menuRowTop, 150, menuRowBottom, isRed), 0);
    EXPECT_EQ(moved.count(0, menuRowBottom, 800, menuRowBottom + 60, isRed), 0);
    EXPECT_EQ(game.output(), "");

    // Back to Slash, and keypad Enter plays it.
    game.key("KP_Left KP_Enter");
    auto lines = game.waitForLines(2);
    ASSERT_GE(lines.size(), 2u) << game.output();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("Reru Vuvuzod THP: .*"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("Reru Vuvuzod hitroll: ([1-9][0-9]?|100)"))) << lines[1];
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
}

void altF4ClosesItThroughTheDefaultProcedureWithStatusZero(const GameSuite &suite)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, suite.host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);
    game.key("alt+F4");
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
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
    game.waitForPicture(
        window, [](const GameSession::Image &image) {
            return image.width > 0 && image.count(250, 220, 550, 380, warm) > 100;
        },
        3000);
    auto before = game.waitForPicture(window, [](const GameSession::Image &image) {
        return image.width > 0 && image.count(250, 220, 550, 380, warm) == 0;
    });
    EXPECT_EQ(before.count(250, 220, 550, 380, warm), 0);

    // The burst is on the screen from the first frame after the key, for one second of the
    // game's clock: a loaded machine may draw few frames in that second, and a picture
    // taken late finds the particles flown. So F1 is pressed again, a new burst each time,
    // until a picture shows one; without bursts no picture would.
    static const auto burstShows = [](const GameSession::Image &image) {
        return image.width > 0 && image.count(250, 220, 550, 380, warm) > 2000;
    };
    GameSession::Image after;
    for (int press = 0; press < 20 && !burstShows(after); ++press) {
        ASSERT_TRUE(game.key("F1", 20, false));
        after = game.waitForPicture(window, burstShows, 1500);
    }
    game.screenshot(window, suite.shotPrefix + "burst");
    EXPECT_TRUE(burstShows(after)) << "no picture showed the burst after F1";
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
}

void fightIsPlayedToItsEndWithKeysAndShowsTheEndMessage(const GameSuite &suite, const std::string &variant)
{
    GameSession game(variant == "A" ? BATTLE_GAME_A : BATTLE_GAME_B, BATTLE_ASSETS, suite.host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    waitForFirstFrames(game, window);

    // The first command, with a charge every third turn; the fight is over once a stretch
    // of turns that includes charges adds no trace line. Each turn's keys end with a step
    // of the red selection to the second item, and a step back, each waited for on the
    // screen: once it shows, the game has taken every key before it and written that
    // turn's trace, however slowly it runs. No turn's own keys pass over the second item
    // (Charge AP, last in the second column in both rosters, is reached down the first
    // column and left down it too), so only that step can show it.
    std::size_t seen = 0;
    int quiet = 0, round = 0;
    for (; round < 300 && quiet < 15; ++round) {
        std::string turn = round % 3 == 2 ? "Down Down Down Down Right Return Left Up Up Up Up" : "Return";
        ASSERT_TRUE(game.key(turn + " Right", 5, false));
        ASSERT_EQ(selectedItem(game.waitForPicture(window, showsSecondItem)), 1)
            << "the selection never reached the second item in turn " << round;
        std::size_t now = game.outputLines().size();
        quiet = now == seen ? quiet + 1 : 0;
        seen = now;
        ASSERT_TRUE(game.key("Left", 5, false));
        ASSERT_EQ(selectedItem(game.waitForPicture(window, showsFirstItem)), 0)
            << "the selection never came back to the first item in turn " << round;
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

    // Confirming again shows the end message again and plays no turn: once the step after
    // it shows, the confirmation has been taken.
    ASSERT_TRUE(game.key("Return Right", 5, false));
    auto image = game.waitForPicture(window, [](const GameSession::Image &picture) {
        return showsSecondItem(picture) && picture.count(0, bannerTop, 800, bannerBottom, isWhite) > 50;
    });
    EXPECT_EQ(selectedItem(image), 1);
    EXPECT_GT(image.count(0, bannerTop, 800, bannerBottom, isWhite), 50);
    EXPECT_EQ(game.outputLines().size(), lines.size());
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
}

void brokenDataFileIsReportedWithFileAndLineAndEndsWithStatusOne(const GameSuite &suite)
{
    TempFolder dir("battle-broken");
    brokenData(dir, "moves/spell.txt", "Poison 2.0 1.0 2 0\nTrueDart x 1.0 2 0\n");
    GameSession game(BATTLE_GAME_A, dir.path().string(), suite.host);
    Window box = game.waitForWindow("ERROR");
    ASSERT_NE(box, 0u) << game.errors();
    game.screenshot(box, suite.shotPrefix + "data-error");
    EXPECT_NE(game.errors().find("moves/spell.txt:2: "), std::string::npos) << game.errors();
    // The box takes the keyboard as it appears, with no help (Wine moves its focus
    // between windows of its own): Return picks OK.
    if (!suite.host.wineWindows) {
        EXPECT_TRUE(game.waitForFocus(box, patienceMs)) << "the error box did not take the keyboard";
    }
    if (!game.key("Return"))
        ADD_FAILURE() << "xdotool could not press Return";
    EXPECT_EQ(game.waitForExit(patienceMs), 1);
    EXPECT_EQ(game.output(), "");
}

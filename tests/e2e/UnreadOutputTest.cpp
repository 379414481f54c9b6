// The real game writing its trace into a standard output nobody reads: a pipe of one page
// (4096 bytes) the test holds open, fills before the game starts and leaves unread while
// the game is played, as a reader that has stopped reading leaves it. The frames,
// the keys and the close go on as ever; the lines wait and reach the reader, whole and in
// order, once it reads.
#include <gtest/gtest.h>
#include "e2e/ClientRows.h"
#include "e2e/Scratch.h"
#include "support/SmallPipe.h"
#include "support/Waiting.h"
#include "support/x11/GameSession.h"

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The first menu row's command in `column` (0 or 1, 150 pixels wide each) shown red, the
// other one not.
bool showsSelected(const GameSession::Image &image, int column)
{
    int other = 1 - column;
    return image.width >= 800 && image.count(150 * column, menuRowTop, 150 * column + 150, menuRowBottom, isRed) > 20 &&
           image.count(150 * other, menuRowTop, 150 * other + 150, menuRowBottom, isRed) == 0;
}

// Return, then a step of the selection to the second command and back, each step waited
// for on the screen: once the second shows, the game has taken the keys and drawn since.
bool playsATurn(GameSession &game, Window window)
{
    auto selected = [&](int column) {
        return showsSelected(
            game.waitForPicture(window, [&](const GameSession::Image &image) { return showsSelected(image, column); }),
            column);
    };
    return game.key("Return Right", 5, false) && selected(1) && game.key("Left", 5, false) && selected(0);
}

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(UnreadOutput, APipeNobodyReadsHoldsUpNoTurnNoFrameAndNoCloseAndItsLinesWait)
{
    SmallPipe out;
    ASSERT_TRUE(out.ok() && out.fill());
    Scratch scratch("battle-unread");
    GameSession::Host host = GameSession::Host::native();
    host.launcher = scratch.launcher("exec \"$1\" >" + out.writingEnd());
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    ASSERT_TRUE(game.waitForFocus(window, patienceMs)) << "the game never took the focus";
    ASSERT_TRUE(game.waitForPicture(window, [](const GameSession::Image &image) { return showsSelected(image, 0); })
                    .width > 0);

    // Forty turns (the fight is over by then; its trace is a kilobyte or two): each turn's
    // Return followed by a step of the selection and back, each waited for on the screen, so
    // every turn has been played and drawn before the next.
    constexpr int turns = 40;
    for (int turn = 0; turn < turns; ++turn) {
        ASSERT_TRUE(playsATurn(game, window)) << "the game stopped answering in turn " << turn;
    }

    // Now read: what waited comes at the frames' pace, until the game has nothing left.
    std::string text;
    waitFor(patienceMs, [&] {
        std::size_t before = text.size();
        text += out.drain();
        sleepMs(300);
        text += out.drain();
        return text.size() == before && !text.empty() && text.back() == '\n';
    });
    auto close = std::chrono::steady_clock::now();
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
    std::printf("[ unread   ] %d turns: %zu bytes of trace read afterwards; closed in %.2f s\n", turns, text.size(),
                secondsSince(close));

    // The test's own page first, then whole lines, two for every move, the player's first;
    // none dropped.
    ASSERT_EQ(text.substr(0, 4096), SmallPipe::filler());
    std::vector<std::string> lines = linesOf(text.substr(4096));
    ASSERT_GE(lines.size(), 2u) << text;
    EXPECT_EQ(lines.size() % 2, 0u);
    std::regex thp("(.+) THP: (-?[0-9.e+-]+|-?inf|-?nan)"), roll("(.+) hitroll: ([1-9][0-9]?|100)");
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        std::smatch a, b;
        ASSERT_TRUE(std::regex_match(lines[i], a, thp)) << "line " << i << ": " << lines[i];
        ASSERT_TRUE(std::regex_match(lines[i + 1], b, roll)) << "line " << i + 1 << ": " << lines[i + 1];
        EXPECT_EQ(a[1], b[1]);
    }
    EXPECT_EQ(lines[0].rfind("Reru Vuvuzod THP: ", 0), 0u) << lines[0];
    EXPECT_EQ(game.errors().find("battle: "), std::string::npos) << game.errors();
}

// The same pipe left unread to the end: closing the window ends the game at once, with
// whatever the pipe could not take given up.
TEST(UnreadOutput, ClosingEndsTheGameAtOnceWhenThePipeIsNeverRead)
{
    SmallPipe out;
    ASSERT_TRUE(out.ok() && out.fill());
    Scratch scratch("battle-unread");
    GameSession::Host host = GameSession::Host::native();
    host.launcher = scratch.launcher("exec \"$1\" >" + out.writingEnd());
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS, host);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    ASSERT_TRUE(game.waitForFocus(window, patienceMs)) << "the game never took the focus";
    for (int turn = 0; turn < 20; ++turn) {
        ASSERT_TRUE(playsATurn(game, window)) << "the game stopped answering in turn " << turn;
    }
    auto close = std::chrono::steady_clock::now();
    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
    double seconds = secondsSince(close);
    std::printf("[ unread   ] closed in %.2f s with the pipe never read\n", seconds);
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(out.drain(), SmallPipe::filler());
}

} // namespace

// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>
#include <chrono>
#include <iostream>
#include <thread>
#include "e2e/ClientRows.h"
#include "e2e/GameChecks.h"
#include "support/x11/GameSession.h"

namespace {

bool showsBanner(const GameSession::Image &image)
{
    return image.count(0, bannerTop, 800, bannerBottom, isWhite) > 100;
}

// The private X server has no vsync: the swaps are paced to 60 Hz by the platform layer,
// so the opening banner's 200 frames last about 3.3 s, as on a vsync'd display, not the
// second or so that an unpaced loop needs for them.
TEST(Pacing, OpeningBannerIsStillOnScreenTwoAndAHalfSecondsAfterTheWindowAppears)
{
    GameSession game(BATTLE_GAME_A, BATTLE_ASSETS);
    Window window = game.waitForWindow("Skarnfold");
    ASSERT_NE(window, 0u) << game.errors();
    auto appeared = std::chrono::steady_clock::now();

    // Watched from the start, so the time it goes is known whenever that is; looked at
    // closely (and pictured) 2.5 s after the window appeared.
    using namespace std::chrono;
    const auto checkAt = appeared + milliseconds(2500);
    bool checked = false, seen = false;
    double goneAfter = -1.0;
    while (steady_clock::now() - appeared < milliseconds(2 * patienceMs)) {
        if (!checked && checkAt - steady_clock::now() < milliseconds(200))
            std::this_thread::sleep_until(checkAt);
        auto grabbed = steady_clock::now();
        bool late = !checked && grabbed >= checkAt;
        GameSession::Image image = game.grab(window);
        bool up = showsBanner(image);
        if (late) {
            checked = true;
            game.screenshot(window, "banner-after-2.5s");
            EXPECT_GT(image.count(0, panelTop, 800, panelBottom, isWhite), 100) << "the game draws";
            EXPECT_TRUE(up) << "the opening banner is gone before 2.5 s";
        }
        if (up) {
            seen = true;
        } else if (seen && goneAfter < 0.0) {
            goneAfter = duration<double>(grabbed - appeared).count();
        }
        if (checked && goneAfter >= 0.0)
            break;
        // Seldom enough that the grabs do not slow the game's drawing down.
        sleepMs(checked ? 50 : 200);
    }
    EXPECT_TRUE(checked);
    EXPECT_TRUE(seen) << "the opening banner never showed";
    // And it does go: the frames keep coming, one a refresh.
    EXPECT_GE(goneAfter, 0.0) << "the opening banner is still up after " << 2 * patienceMs / 1000 << " s";
    std::cout << "opening banner on screen until " << goneAfter << " s after the window appeared\n";
    RecordProperty("bannerSeconds", std::to_string(goneAfter));

    game.requestClose(window);
    EXPECT_EQ(game.waitForExit(patienceMs), 0);
}

} // namespace

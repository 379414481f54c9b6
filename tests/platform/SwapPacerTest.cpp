#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "platform/pacing/SwapPacer.h"

namespace {

constexpr int64_t period = 1000000 / 60; // 16666 us

// A display stand-in on a fake clock: every frame takes `drawUs` before its swap, the swap
// itself takes `swapUs` (a vsync'd swap blocks until the refresh), and the pacer sleeps on
// the same clock. Swap returns are recorded after the pacer had its say.
struct FakeDisplay {
    int64_t now = 5000000;
    std::vector<int64_t> sleeps;  // every sleep asked for
    std::vector<int64_t> returns; // when each swapBuffers returned to the game
    int64_t oversleepUs = 0;      // a real sleep wakes a little late
    bool frozen = false;          // a clock that stands still
    SwapPacer pacer{[this] { return now; }, [this](int64_t us) {
                        sleeps.push_back(us);
                        if (!frozen)
                            now += us + oversleepUs; }};

    void frame(int64_t drawUs, int64_t swapUs = 100)
    {
        if (!frozen)
            now += drawUs + swapUs;
        pacer.afterSwap();
        returns.push_back(now);
    }
    // A vsync'd swap returns at the next refresh after the drawing is done.
    void vsyncFrame(int64_t drawUs)
    {
        now += drawUs;
        now += period - now % period;
        pacer.afterSwap();
        returns.push_back(now);
    }
};

TEST(SwapPacer, HoldsSwapsToOneRefreshPeriodWhenVsyncIsRefused)
{
    FakeDisplay display;
    display.pacer.setRefreshRate(60);
    display.pacer.setVsyncGranted(false);
    for (int i = 0; i < 200; ++i)
        display.frame(2000);
    ASSERT_TRUE(display.pacer.isPacing());
    for (std::size_t i = 1; i < display.returns.size(); ++i)
        ASSERT_EQ(display.returns[i] - display.returns[i - 1], period) << "swap " << i;
}

struct RateCase {
    int hz;
    int64_t expectedPeriod;
};
class RefreshRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(RefreshRate, GivesThePeriodAndSixtyHertzWhenUnknown)
{
    FakeDisplay display;
    display.pacer.setRefreshRate(GetParam().hz);
    display.pacer.setVsyncGranted(false);
    EXPECT_EQ(display.pacer.getPeriod(), GetParam().expectedPeriod);
    for (int i = 0; i < 10; ++i)
        display.frame(1000);
    EXPECT_EQ(display.returns[9] - display.returns[1], 8 * GetParam().expectedPeriod);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rates, RefreshRate, ::testing::Values(
    RateCase{60, 16666}, RateCase{0, 16666}, RateCase{1, 16666}, RateCase{-5, 16666},
    RateCase{75, 13333}, RateCase{144, 6944}, RateCase{50, 20000}));
// clang-format on

TEST(SwapPacer, StartsPacingWhenGrantedVsyncLetsSwapsComeBackFaster)
{
    FakeDisplay display;
    display.pacer.setRefreshRate(60);
    display.pacer.setVsyncGranted(true);
    for (int i = 0; i < 200; ++i)
        display.frame(2500);
    ASSERT_TRUE(display.pacer.isPacing());
    // Judged once 32 swaps at 2.6 ms were watched; the swap that tells waits a period,
    // and from then on every swap is one period after the one before.
    std::size_t judged = SwapPacer::watchedSwaps;
    for (std::size_t i = 1; i < judged; ++i)
        EXPECT_EQ(display.returns[i] - display.returns[i - 1], 2600);
    EXPECT_EQ(display.returns[judged] - display.returns[judged - 1], 2600 + period);
    for (std::size_t i = judged + 1; i < display.returns.size(); ++i)
        ASSERT_EQ(display.returns[i] - display.returns[i - 1], period) << "swap " << i;
}

// Just too fast to be vsync'd (70 frames a second on a 60 Hz display) is too fast too.
TEST(SwapPacer, StartsPacingWhenGrantedVsyncLetsSwapsComeBackALittleFaster)
{
    FakeDisplay display;
    display.pacer.setRefreshRate(60);
    display.pacer.setVsyncGranted(true);
    for (int i = 0; i < 3 * SwapPacer::watchedSwaps; ++i)
        display.frame(14186, 100); // 14.286 ms a frame
    ASSERT_TRUE(display.pacer.isPacing());
    for (std::size_t i = display.returns.size() - 10; i < display.returns.size(); ++i)
        ASSERT_EQ(display.returns[i] - display.returns[i - 1], period) << "swap " << i;
}

TEST(SwapPacer, LeavesAWorkingVsyncAlone)
{
    FakeDisplay display;
    display.pacer.setRefreshRate(60);
    display.pacer.setVsyncGranted(true);
    // A driver that queues frames lets the first three through at once.
    for (int i = 0; i < 3; ++i)
        display.frame(500);
    // Then the refresh holds every swap, however long each frame took to draw; a late
    // frame followed by a quick one still waits for its refresh.
    const int64_t draws[] = {2000, 9000, 15000, 17000, 500, 30000, 100};
    for (int i = 0; i < 600; ++i)
        display.vsyncFrame(draws[i % 7]);
    EXPECT_FALSE(display.pacer.isPacing());
    EXPECT_TRUE(display.sleeps.empty());
}

// Frames that take different times, and sleeps that wake late: the deadlines stay on a
// grid of whole periods from the first one, so the rate is exact over any stretch.
TEST(SwapPacer, SchedulesFromThePreviousDeadlineSoItNeverDrifts)
{
    FakeDisplay display;
    display.oversleepUs = 700;
    display.pacer.setVsyncGranted(false);
    const int64_t draws[] = {1000, 9000, 4000, 12000, 600};
    for (int i = 0; i < 500; ++i)
        display.frame(draws[i % 5]);
    int64_t start = display.returns[0] + period;
    for (std::size_t i = 1; i < display.returns.size(); ++i) {
        int64_t due = start + static_cast<int64_t>(i - 1) * period;
        ASSERT_GE(display.returns[i], due) << "swap " << i;
        ASSERT_LE(display.returns[i], due + 700) << "swap " << i;
    }
}

TEST(SwapPacer, AStallIsFollowedByFramesOnePeriodApartNotABurstOfCatchUps)
{
    FakeDisplay display;
    display.pacer.setVsyncGranted(false);
    for (int i = 0; i < 20; ++i)
        display.frame(1000);
    display.frame(10 * period); // a frame that took ten refreshes (a stall, a page-in)
    for (int i = 0; i < 20; ++i)
        display.frame(1000);
    std::size_t stalled = 20;
    EXPECT_GT(display.returns[stalled] - display.returns[stalled - 1], 9 * period);
    for (std::size_t i = stalled + 1; i < display.returns.size(); ++i)
        ASSERT_EQ(display.returns[i] - display.returns[i - 1], period) << "swap " << i;
}

// A clock that stands still (a suspended machine, a tool that freezes time): every swap
// still ends after sleeping about one period, never waiting on a deadline it cannot reach.
TEST(SwapPacer, AClockThatStandsStillGivesAboutOneFramePerPeriodAndNeverHangs)
{
    FakeDisplay display;
    display.pacer.setVsyncGranted(false);
    display.frame(1000);
    display.frozen = true;
    for (int i = 0; i < 100; ++i) {
        std::size_t before = display.sleeps.size();
        display.frame(1000);
        int64_t slept = 0;
        for (std::size_t s = before; s < display.sleeps.size(); ++s)
            slept += display.sleeps[s];
        ASSERT_GE(slept, period) << "swap " << i;
        ASSERT_LE(slept, period + period / 16) << "swap " << i;
        ASSERT_LE(display.sleeps.size() - before, 2u);
    }
}

TEST(SwapPacer, AClockThatGoesBackWaitsAtMostOnePeriodAndThenPacesFromThere)
{
    FakeDisplay display;
    display.pacer.setVsyncGranted(false);
    for (int i = 0; i < 10; ++i)
        display.frame(1000);
    display.now -= 3600LL * 1000000; // an hour back
    std::size_t before = display.sleeps.size();
    display.frame(1000);
    int64_t slept = 0;
    for (std::size_t s = before; s < display.sleeps.size(); ++s)
        slept += display.sleeps[s];
    EXPECT_LE(slept, period + period / 16);
    for (int i = 0; i < 10; ++i)
        display.frame(1000);
    for (std::size_t i = display.returns.size() - 9; i < display.returns.size(); ++i)
        ASSERT_EQ(display.returns[i] - display.returns[i - 1], period) << "swap " << i;
}

TEST(SwapPacer, SwapIntervalZeroNeverWaits)
{
    FakeDisplay display;
    display.pacer.setVsyncGranted(false);
    display.pacer.setEnabled(false);
    for (int i = 0; i < 50; ++i)
        display.frame(1000);
    EXPECT_TRUE(display.sleeps.empty());
    EXPECT_EQ(display.returns[49] - display.returns[0], 49 * 1100);

    display.pacer.setEnabled(true);
    for (int i = 0; i < 10; ++i)
        display.frame(1000);
    EXPECT_EQ(display.returns[59] - display.returns[51], 8 * period);
}

} // namespace

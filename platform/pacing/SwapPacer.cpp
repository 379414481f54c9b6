#include "platform/pacing/SwapPacer.h"

#include <algorithm>
#include <utility>

SwapPacer::SwapPacer(Clock readClock, Sleeper sleep) : clock(std::move(readClock)), sleeper(std::move(sleep))
{
}

void SwapPacer::setRefreshRate(int hz)
{
    if (hz < 20 || hz > 1000)
        hz = 60;
    period = 1000000 / hz;
}

void SwapPacer::setVsyncGranted(bool granted)
{
    pacing = !granted;
    scheduled = false;
    watching = false;
}

void SwapPacer::setEnabled(bool on)
{
    enabled = on;
    scheduled = false;
    watching = false;
}

void SwapPacer::afterSwap()
{
    if (!enabled)
        return;
    int64_t now = clock();
    if (!pacing)
        watch(now);
    if (pacing)
        wait(now);
}

// A swap held by vsync cannot come back more often than the display refreshes; a run of
// swaps that took clearly less than that many periods was not held.
void SwapPacer::watch(int64_t now)
{
    if (!watching || now < lastSwap) {
        // The first swap watched, or a clock that went back: count from here.
        watching = true;
        watchStart = lastSwap = now;
        watched = 0;
        return;
    }
    lastSwap = now;
    if (++watched < watchedSwaps)
        return;
    if (now - watchStart < watchedPeriods * period) {
        pacing = true;
        scheduled = false;
    }
    watchStart = now;
    watched = 0;
}

// Deadlines follow each other by exactly one period, so oversleeping a little never adds
// up; a swap more than a period off its deadline (a stall, a clock that jumped) starts a
// new schedule from now instead of a run of catch-up frames. The sleeps of one swap add up
// to little more than one period, so a clock that stands still or goes back cannot hang
// the game: it still draws about one frame a period.
void SwapPacer::wait(int64_t now)
{
    if (!scheduled) {
        scheduled = true;
        deadline = now + period;
    }
    const int64_t budget = period + period / 16;
    int64_t slept = 0;
    for (;;) {
        int64_t step = std::min(deadline - now, budget - slept);
        if (step <= 0)
            break;
        sleeper(step);
        slept += step;
        now = clock();
    }
    if (now - deadline > period || deadline - now > period)
        deadline = now + period;
    else
        deadline += period;
}

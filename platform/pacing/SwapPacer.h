#pragma once
#include <cstdint>
#include <functional>

// Holds buffer swaps to the display's refresh where the swap itself does not wait for it
// (no swap interval could be set, or swaps come back faster than the display can show
// them), so a frame-counted banner lasts as long as on a vsync'd display and an idle game
// does not spin. The SDL and Win32 backends each own one and call afterSwap() once a swap
// has returned.
class SwapPacer {
public:
    using Clock = std::function<int64_t()>;       // a steady clock in microseconds
    using Sleeper = std::function<void(int64_t)>; // sleeps about that many microseconds

    // Swaps watched in a row before they are judged, and how many refresh periods they
    // take at least when vsync holds them (a driver may let two or three queued frames
    // through at once; a display of 59.94 Hz reported as 59 is still well above this).
    static constexpr int watchedSwaps = 32;
    static constexpr int watchedPeriods = 28;

    SwapPacer(Clock readClock, Sleeper sleep);

    // The display's refresh rate in Hz; 0 (unknown) or anything implausible means 60.
    void setRefreshRate(int hz);
    // Whether the driver took the request to wait for the refresh. A refusal starts the
    // pacing at once; a grant leaves the swaps alone until they are seen to be too fast.
    void setVsyncGranted(bool granted);
    // Swap interval 0 asks for swaps that never wait (benchmarks): no pacing at all.
    void setEnabled(bool enabled);

    // Called right after the swap returned. While pacing, waits until one refresh period
    // after the previous swap's deadline; never longer than one period in all, whatever
    // the clock does.
    void afterSwap();

    bool isPacing() const { return pacing; }
    int64_t getPeriod() const { return period; }

private:
    void watch(int64_t now);
    void wait(int64_t now);

    Clock clock;
    Sleeper sleeper;
    int64_t period = 1000000 / 60;
    bool enabled = true;
    bool pacing = false;
    bool scheduled = false;
    int64_t deadline = 0; // when the next paced swap is due
    bool watching = false;
    int64_t watchStart = 0; // when the first watched swap returned
    int64_t lastSwap = 0;
    int watched = 0;
};

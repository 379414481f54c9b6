// Checks that the slow-clock library took hold of the clock the effects read: over one
// real pause, the platform's millisecond clock must advance twenty times as far as the
// calendar clock (both read at the same two moments, so a loaded machine changes nothing).
// Exits 0 when it does, 1 with the figures on standard error when it does not.
#include <time.h>
#include <cstdio>
#include "platform/Platform.h"

namespace {
double calendarSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
} // namespace

int main()
{
    uint32_t platformBefore = platform().timeMs();
    double calendarBefore = calendarSeconds();
    timespec pause{0, 200 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    uint32_t platformAfter = platform().timeMs();
    double calendarAfter = calendarSeconds();

    double platformSeconds = static_cast<double>(platformAfter - platformBefore) * 0.001;
    double ratio = platformSeconds / (calendarAfter - calendarBefore);
    std::printf("platform clock %.3f s over %.3f s of calendar time: %.1f times as fast\n", platformSeconds,
                calendarAfter - calendarBefore, ratio);
    if (ratio < 18.0 || ratio > 22.0) {
        std::fprintf(stderr, "clock_probe: the platform clock ran %.1f times as fast, not 20\n", ratio);
        return 1;
    }
    return 0;
}

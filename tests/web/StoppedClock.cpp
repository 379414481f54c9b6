// A test tool, preloaded into the Linux game (LD_PRELOAD) so that it runs as the browser
// build does under a test's fixed clock: the calendar reads BATTLE_STOPPED_CLOCK seconds
// and the steady clock stands at its first reading, while frames keep coming (the pacer
// sleeps its period). The game itself has no such option; only the tests load this.
#include <cstdlib>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

time_t stoppedCalendar()
{
    static const time_t seconds = [] {
        const char *text = std::getenv("BATTLE_STOPPED_CLOCK");
        return text ? static_cast<time_t>(std::strtoll(text, nullptr, 10)) : static_cast<time_t>(0);
    }();
    return seconds;
}

int realClock(clockid_t id, timespec *reading)
{
    return static_cast<int>(syscall(SYS_clock_gettime, id, reading));
}

} // namespace

extern "C" time_t time(time_t *result) noexcept
{
    time_t now = stoppedCalendar();
    if (result)
        *result = now;
    return now;
}

extern "C" int clock_gettime(clockid_t id, timespec *reading) noexcept
{
    if (id == CLOCK_REALTIME) {
        *reading = {stoppedCalendar(), 0};
        return 0;
    }
    if (id == CLOCK_MONOTONIC) {
        static const timespec first = [] {
            timespec now{};
            realClock(CLOCK_MONOTONIC, &now);
            return now;
        }();
        *reading = first;
        return 0;
    }
    return realClock(id, reading);
}

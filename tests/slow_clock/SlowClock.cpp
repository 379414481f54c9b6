// A library for LD_PRELOAD that makes the process's monotonic clocks run twenty times
// fast from their first reading: to a program that reads them, this machine looks twenty
// times slower than it is (every frame, every X round trip takes twenty times as long on
// its clock). The GL suites run under it (label slow_clock) to show that no result of
// theirs depends on how fast the machine is. The calendar clock is left alone.
//
// Absolute waits on a monotonic clock are put back on the real clock, so that a deadline
// computed from a fast reading ends when it should and not twenty times later.
//
// A sanitizer's runtime reads the clock from inside its own allocator (GCC 14's libasan
// does), so nothing on the clock path allocates or initialises lazily: the real functions
// are looked up once when the library is loaded, and a reading taken before that goes to
// the kernel directly.
#include <dlfcn.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdint>

namespace {

constexpr int64_t factor = 20;
constexpr int64_t nanosPerSecond = 1000000000;

bool monotonic(clockid_t clock)
{
    return clock == CLOCK_MONOTONIC || clock == CLOCK_MONOTONIC_RAW || clock == CLOCK_MONOTONIC_COARSE ||
           clock == CLOCK_BOOTTIME;
}

template <typename Function> Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using ClockGettime = int (*)(clockid_t, timespec *);
using ClockNanosleep = int (*)(clockid_t, int, const timespec *, timespec *);
using CondClockwait = int (*)(pthread_cond_t *, pthread_mutex_t *, clockid_t, const timespec *);

// The functions this library stands in front of; null until the library's constructor
// has looked them up (constant-initialised, so reading them never runs any code).
std::atomic<ClockGettime> realClockGettime{nullptr};
std::atomic<ClockNanosleep> realClockNanosleep{nullptr};
std::atomic<CondClockwait> realCondClockwait{nullptr};

__attribute__((constructor)) void lookUpRealFunctions()
{
    realClockGettime.store(next<ClockGettime>("clock_gettime"));
    realClockNanosleep.store(next<ClockNanosleep>("clock_nanosleep"));
    realCondClockwait.store(next<CondClockwait>("pthread_cond_clockwait"));
}

int64_t nanos(const timespec &t)
{
    return static_cast<int64_t>(t.tv_sec) * nanosPerSecond + t.tv_nsec;
}

timespec fromNanos(int64_t n)
{
    timespec t{};
    t.tv_sec = static_cast<time_t>(n / nanosPerSecond);
    t.tv_nsec = static_cast<long>(n % nanosPerSecond);
    return t;
}

// The first real reading of each clock, in nanoseconds; 0 until it is taken.
std::atomic<int64_t> origins[16];

int64_t originOf(clockid_t clock, int64_t reading)
{
    std::atomic<int64_t> &origin = origins[static_cast<unsigned>(clock) % 16];
    int64_t expected = 0;
    if (origin.compare_exchange_strong(expected, reading))
        return reading;
    return expected;
}

int realTime(clockid_t clock, timespec *t)
{
    if (ClockGettime real = realClockGettime.load(std::memory_order_acquire))
        return real(clock, t);
    return static_cast<int>(syscall(SYS_clock_gettime, clock, t));
}

int realSleep(clockid_t clock, int flags, const timespec *request, timespec *remain)
{
    if (ClockNanosleep real = realClockNanosleep.load(std::memory_order_acquire))
        return real(clock, flags, request, remain);
    // The system call reports its error in errno; the function returns it.
    if (syscall(SYS_clock_nanosleep, clock, flags, request, remain) == 0)
        return 0;
    return errno;
}

// A deadline read off the fast clock, as a deadline on the real one.
timespec realDeadline(clockid_t clock, const timespec &fast)
{
    timespec now{};
    realTime(clock, &now);
    int64_t origin = originOf(clock, nanos(now));
    int64_t fastNanos = nanos(fast);
    if (fastNanos <= origin)
        return fast;
    return fromNanos(origin + (fastNanos - origin) / factor);
}

} // namespace

extern "C" {

int clock_gettime(clockid_t clock, timespec *t)
{
    int result = realTime(clock, t);
    if (result != 0 || !monotonic(clock))
        return result;
    int64_t reading = nanos(*t);
    int64_t origin = originOf(clock, reading);
    *t = fromNanos(origin + (reading - origin) * factor);
    return 0;
}

int clock_nanosleep(clockid_t clock, int flags, const timespec *request, timespec *remain)
{
    if ((flags & TIMER_ABSTIME) && monotonic(clock) && request) {
        timespec deadline = realDeadline(clock, *request);
        return realSleep(clock, flags, &deadline, remain);
    }
    return realSleep(clock, flags, request, remain);
}

int pthread_cond_clockwait(pthread_cond_t *condition, pthread_mutex_t *mutex, clockid_t clock,
                           const timespec *deadline)
{
    // No program waits on a condition before the libraries' constructors have run; one
    // that did would look the function up here, off the clock path.
    CondClockwait real = realCondClockwait.load(std::memory_order_acquire);
    if (!real)
        real = next<CondClockwait>("pthread_cond_clockwait");
    if (monotonic(clock)) {
        timespec realOne = realDeadline(clock, *deadline);
        return real(condition, mutex, clock, &realOne);
    }
    return real(condition, mutex, clock, deadline);
}

} // extern "C"

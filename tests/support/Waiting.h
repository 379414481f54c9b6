#pragma once
#include <chrono>
#include <thread>

// How the tests wait for the world outside them (a window, a picture, a process's exit):
// poll until a deadline, never sleep for a guessed time and hope. Header only, so that
// every driver, the cross-built ones included, takes it without a library.

// The bound of every wait for something the game does (its window, a picture, a trace
// line, its exit): a loaded machine is slow, never this slow. No check's result depends on
// how fast the game, the X server or the machine runs: it only guards against a hang (two
// busy cores running the sanitizer build, or Chromium starting, are slow, never this slow).
// The browser tests read this line for theirs (tests/web/waiting.mjs): keep its form.
constexpr int patienceMs = 120000;

inline void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

inline double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Asks `done` every `everyMs` until it holds, or until `timeoutMs` have passed since the
// call; whether it held. `done` is asked once more after the last pause, so a wait that
// runs out has looked at the end of its time too.
template <typename Done>
bool waitFor(int timeoutMs, const Done &done, int everyMs = 20)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        sleepMs(everyMs);
    }
    return true;
}

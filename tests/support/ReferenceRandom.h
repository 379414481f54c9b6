#pragma once
#include <cstdint>
#include <vector>

// The game's random generator written out again from its definition, apart from
// common/Random, so tests can predict draws and count the draws a call made. Each test
// makes its own; it shares nothing with the process-wide generator.
class ReferenceRandom {
public:
    explicit ReferenceRandom(uint32_t seed) : current(seed) {}

    // state = state * 214013 + 2531011 (mod 2^32); the draw is bits 16 to 30: 0..32767.
    int draw()
    {
        current = current * 214013u + 2531011u;
        return static_cast<int>((current >> 16) & 0x7fffu);
    }
    uint32_t state() const { return current; }

    // The state after `draws` draws from `seed`, and the first `count` draws from it.
    static uint32_t stateAfter(uint32_t seed, int draws)
    {
        ReferenceRandom random(seed);
        for (int i = 0; i < draws; ++i)
            random.draw();
        return random.state();
    }
    static std::vector<int> draws(uint32_t seed, int count)
    {
        ReferenceRandom random(seed);
        std::vector<int> result;
        result.reserve(static_cast<size_t>(count > 0 ? count : 0));
        for (int i = 0; i < count; ++i)
            result.push_back(random.draw());
        return result;
    }

private:
    uint32_t current;
};

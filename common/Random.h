#pragma once
#include <cstdint>

// The process-wide pseudo-random generator that every random choice of the game draws
// from: the battle's rolls and tactic and the particles' 27 draws per spawn share one
// sequence. Seeded once by start-up; tests seed it to make outcomes exact.
class Random {
public:
    static constexpr int maxDraw = 32767;

    static void seed(uint32_t value);
    // state = state * 214013 + 2531011 (mod 2^32); the draw is bits 16 to 30: 0..32767.
    // Inline: the particles' spawn loop draws 27 times a particle.
    static int draw()
    {
        current = current * 214013u + 2531011u;
        return static_cast<int>((current >> 16) & 0x7fffu);
    }
    static uint32_t state();

private:
    static inline uint32_t current = 1;
};

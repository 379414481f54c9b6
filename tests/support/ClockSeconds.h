#pragma once
#include <cstdint>

// A millisecond clock's reading in seconds as the effects take it: the count as a
// single-precision float times the single-precision 0.001, so that a test driving the
// clock to 1016 ms can name the time the effects then see.
inline float clockSeconds(uint32_t ms)
{
    return static_cast<float>(ms) * 0.001f;
}

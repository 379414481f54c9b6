#pragma once
#include "platform/Platform.h"

// The effects' clock: the platform's millisecond count as a single-precision float times
// the single-precision 0.001, read afresh by every operation that needs the time.
inline float effectClockSeconds()
{
    return static_cast<float>(platform().timeMs()) * 0.001f;
}

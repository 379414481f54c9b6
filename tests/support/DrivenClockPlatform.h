#pragma once
#include <cstdint>
#include "support/ForwardingPlatform.h"

// The process's own platform with a clock the test drives: timeMs reads `clock`, and every
// other operation is the platform's that was in place when it was made. A frame the game
// draws with it moves the effects by the test's steps, not by however long the frames
// took on this machine. Install it with DrivenClockPlatform::Installed for a test.
class DrivenClockPlatform : public ForwardingPlatform {
public:
    using Installed = ScopedPlatform;

    uint32_t clock = 1000; // what timeMs returns, in milliseconds

    uint32_t timeMs() override { return clock; }
};

#include <cstdio>
#include "app/Game.h"
#include "app/StandardStreams.h"

#ifndef BATTLE_ROSTER_VARIANT
#define BATTLE_ROSTER_VARIANT 'A'
#endif

int main()
{
    // The trace is a by-product: a reader of standard output that quits ends nothing.
    ignoreBrokenPipes();
    // The trace lines reach a pipe or a file as they are written, not when the game ends.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    constexpr RosterVariant variant = BATTLE_ROSTER_VARIANT == 'B' ? RosterVariant::B : RosterVariant::A;
    return runGame(variant);
}

#include "app/Game.h"

#ifndef BATTLE_ROSTER_VARIANT
#define BATTLE_ROSTER_VARIANT 'A'
#endif

int main()
{
    constexpr RosterVariant variant = BATTLE_ROSTER_VARIANT == 'B' ? RosterVariant::B : RosterVariant::A;
    return runGame(variant);
}

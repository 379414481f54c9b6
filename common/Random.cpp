/*
 * Seeding with a value that state() returned earlier replays the draws that followed it.
 */
#include "common/Random.h"

void Random::seed(uint32_t value)
{
    current = value;
}

uint32_t Random::state()
{
    return current;
}

#include "common/Random.h"

uint32_t Random::current = 1;

void Random::seed(uint32_t value)
{
    current = value;
}

int Random::draw()
{
    current = current * 214013u + 2531011u;
    return static_cast<int>((current >> 16) & 0x7fffu);
}

uint32_t Random::state()
{
    return current;
}

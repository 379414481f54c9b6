#pragma once
#include <bit>
#include <cstdint>
#include "fx/Particle.h"

// True when two particles hold the same owner and the same bits in every number (so a
// -0 is not a 0 and a NaN equals itself), field by field: the padding at the end of a
// Particle is not part of what it holds.
inline bool sameParticle(const Particle &a, const Particle &b)
{
    auto same = [](const float *x, const float *y, int count) {
        for (int i = 0; i < count; ++i)
            if (std::bit_cast<uint32_t>(x[i]) != std::bit_cast<uint32_t>(y[i]))
                return false;
        return true;
    };
    return a.owner == b.owner && same(a.position, b.position, 3) && same(a.velocity, b.velocity, 3) &&
           same(a.color, b.color, 4) && same(a.colorRate, b.colorRate, 3) && same(&a.alpha, &b.alpha, 1) &&
           same(&a.alphaRate, &b.alphaRate, 1) && same(&a.size, &b.size, 1) && same(&a.sizeRate, &b.sizeRate, 1) &&
           same(&a.age, &b.age, 1) && same(&a.lifetime, &b.lifetime, 1);
}

#pragma once
#include <cstring>
#include "fx/Particle.h"

// True when two particles hold the same owner and the same bits in every number (so a
// -0 is not a 0 and a NaN equals itself), field by field: the padding at the end of a
// Particle is not part of what it holds.
inline bool sameParticle(const Particle &a, const Particle &b)
{
    auto same = [](const auto &x, const auto &y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return a.owner == b.owner && same(a.position, b.position) && same(a.velocity, b.velocity) &&
           same(a.color, b.color) && same(a.colorRate, b.colorRate) && same(a.alpha, b.alpha) &&
           same(a.alphaRate, b.alphaRate) && same(a.size, b.size) && same(a.sizeRate, b.sizeRate) &&
           same(a.age, b.age) && same(a.lifetime, b.lifetime);
}

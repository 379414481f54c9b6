#include "ParticleTestSupport.h"

namespace ParticleTestSupport {

std::unique_ptr<ParticleEmitter> makeEmitter()
{
    return std::make_unique<ParticleEmitter>();
}

std::unique_ptr<ParticleEmitter> emptiedEmitter(float now)
{
    auto emitter = makeEmitter();
    emitter->update(now, ParticleEmitter::AdvanceOnly, 0.0f);
    return emitter;
}

int slotsInUse(const ParticleEmitter &emitter)
{
    int used = 0;
    for (int i = 0; i < ParticleEmitter::poolSize; ++i)
        if (emitter.getParticle(i).age >= 0.0f)
            ++used;
    return used;
}

int spawnedNow(const ParticleEmitter &emitter)
{
    int spawned = 0;
    for (int i = 0; i < ParticleEmitter::poolSize; ++i)
        if (emitter.getParticle(i).age == 0.0f)
            ++spawned;
    return spawned;
}

// state = state * 214013 + 2531011 (mod 2^32); a draw is bits 16 to 30 of the new state.
uint32_t replayState(uint32_t seed, int draws)
{
    for (int i = 0; i < draws; ++i)
        seed = seed * 214013u + 2531011u;
    return seed;
}

std::vector<int> replayDraws(uint32_t seed, int count)
{
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        seed = seed * 214013u + 2531011u;
        draws.push_back(static_cast<int>((seed >> 16) & 0x7fffu));
    }
    return draws;
}

} // namespace ParticleTestSupport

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

} // namespace ParticleTestSupport

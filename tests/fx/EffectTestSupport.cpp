#include "EffectTestSupport.h"

int EffectTestSupport::slotsInUse(const ParticleEmitter &emitter)
{
    int used = 0;
    for (int i = 0; i < ParticleEmitter::poolSize; ++i)
        if (emitter.getParticle(i).age >= 0.0f)
            ++used;
    return used;
}

int EffectTestSupport::spawnedNow(const ParticleEmitter &emitter)
{
    int spawned = 0;
    for (int i = 0; i < ParticleEmitter::poolSize; ++i)
        if (emitter.getParticle(i).age == 0.0f)
            ++spawned;
    return spawned;
}

#pragma once
#include "fx/ParticleEmitter.h"

// Slot counts of an effect's emitter, shared by the plume and burst tests.
class EffectTestSupport {
public:
    static int slotsInUse(const ParticleEmitter &emitter);
    static int spawnedNow(const ParticleEmitter &emitter);   // slots whose age is still 0
};

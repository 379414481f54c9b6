#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "fx/ParticleEmitter.h"

// Helpers of the fx suite: fresh emitters and slot counts.
namespace ParticleTestSupport {

std::unique_ptr<ParticleEmitter> makeEmitter();
// A new emitter after its first advance at `now`, which frees every zero-filled slot.
std::unique_ptr<ParticleEmitter> emptiedEmitter(float now = 1.0f);

int slotsInUse(const ParticleEmitter &emitter);
int spawnedNow(const ParticleEmitter &emitter); // slots whose age is still 0

} // namespace ParticleTestSupport

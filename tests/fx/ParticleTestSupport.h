#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "fx/ParticleEmitter.h"

// Helpers of the fx suite: fresh emitters, slot counts, and the shared generator's rule
// replayed on its own so that tests can tell what a sequence of draws must have been.
namespace ParticleTestSupport {

std::unique_ptr<ParticleEmitter> makeEmitter();
// A new emitter after its first advance at `now`, which frees every zero-filled slot.
std::unique_ptr<ParticleEmitter> emptiedEmitter(float now = 1.0f);

int slotsInUse(const ParticleEmitter &emitter);
int spawnedNow(const ParticleEmitter &emitter);   // slots whose age is still 0

// The generator's state after `draws` draws from `seed`, and the draws themselves.
uint32_t replayState(uint32_t seed, int draws);
std::vector<int> replayDraws(uint32_t seed, int count);

} // namespace ParticleTestSupport

// The particle engine's update with its pool full, without GL: the advance alone, the
// advance with emission at the plume's rate, and a 1000-particle burst into free slots.
#include <benchmark/benchmark.h>
#include <memory>
#include "common/Random.h"
#include "fx/ParticleEmitter.h"

namespace {

constexpr float frame = 1.0f / 64.0f;   // exact in binary, so the clock never drifts

// Configured like the game's burst, with lives long enough that nothing dies.
std::unique_ptr<ParticleEmitter> fullBurstPool()
{
    auto emitter = std::make_unique<ParticleEmitter>();
    emitter->setAlpha(1.0f, 0.0f);
    emitter->setDirectionScale(1.0f, 1.0f, 1.0f);
    emitter->setSpreadAngle(360.0f);
    emitter->setColors(1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f);
    emitter->setLife(1.0e6f);
    emitter->setSize(3.0f, 2.0f);
    emitter->setSpeed(10.0f);
    emitter->setJitter(-100, 100, 200.0f);
    emitter->update(1.0f, ParticleEmitter::AdvanceOnly, 0.0f);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, static_cast<float>(ParticleEmitter::poolSize));
    return emitter;
}

void AdvanceFullPool(benchmark::State &state)
{
    Random::seed(1);
    auto emitter = fullBurstPool();
    float now = 1.0f;
    for (auto _ : state) {
        now += frame;
        emitter->update(now, ParticleEmitter::AdvanceOnly, 0.0f);
        benchmark::DoNotOptimize(emitter->getLiveCount());
    }
    if (emitter->getLiveCount() != ParticleEmitter::poolSize)
        state.SkipWithError("the pool was not full");
    state.SetItemsProcessed(state.iterations() * ParticleEmitter::poolSize);
    state.counters["live"] = emitter->getLiveCount();
}
BENCHMARK(AdvanceFullPool);

// The plume's settings and rate, with a life of 2000 / 300 seconds: in the steady state
// the pool is full, and every frame frees about as many slots as the rate fills.
void AdvanceAndEmitAtPlumeRate(benchmark::State &state)
{
    Random::seed(1);
    auto emitter = std::make_unique<ParticleEmitter>();
    emitter->setPosition(3.0f, 0.0f, 0.0f);
    emitter->setAlpha(1.0f, 0.0f);
    emitter->setColors(1.0f, 0.0f, 0.0f, 1.0f, 0.55f, 0.1f);
    emitter->setGravity(0.0f, 2.0f, 0.0f);
    emitter->setLife(2000.0f / 300.0f);
    emitter->setRate(300);
    emitter->setSize(1.0f, 0.5f);
    emitter->setSpeed(5.0f);
    emitter->setJitter(-100, 100, 200.0f);
    float now = 1.0f;
    for (int i = 0; i < 64 * 10; ++i) {
        now += frame;
        emitter->update(now, ParticleEmitter::AdvanceAndEmit, 0.0f);
    }
    double live = 0;
    for (auto _ : state) {
        now += frame;
        emitter->update(now, ParticleEmitter::AdvanceAndEmit, 0.0f);
        live += emitter->getLiveCount();
    }
    state.SetItemsProcessed(state.iterations() * ParticleEmitter::poolSize);
    state.counters["live"] = live / static_cast<double>(state.iterations());
}
BENCHMARK(AdvanceAndEmitAtPlumeRate);

// 1000 spawns of 27 draws each into a pool whose slots were all freed beforehand.
void BurstOfAThousand(benchmark::State &state)
{
    Random::seed(1);
    auto emitter = fullBurstPool();
    emitter->setLife(1.0f);
    float now = 1.0f;
    for (auto _ : state) {
        state.PauseTiming();
        now += 2.0e6f * frame;
        emitter->update(now, ParticleEmitter::AdvanceOnly, 0.0f);   // frees every slot
        state.ResumeTiming();
        emitter->update(now, ParticleEmitter::EmitOnly, 1000.0f);
        benchmark::DoNotOptimize(emitter->getPending());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BurstOfAThousand);

} // namespace

// The particle engine's update with its pool full, without GL: the advance alone, the
// advance with emission at the plume's rate, and a 1000-particle burst into free slots.
// The first and the last each have a tight reference loop beside them that does the same
// arithmetic in the same order on a bare array (checked bit for bit before timing), so
// bench/run reports the engine's cost as a ratio to it.
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>
#include "common/Random.h"
#include "fx/ParticleEmitter.h"

namespace {

constexpr float frame = 1.0f / 64.0f; // exact in binary, so the clock never drifts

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
        emitter->update(now, ParticleEmitter::AdvanceOnly, 0.0f); // frees every slot
        state.ResumeTiming();
        emitter->update(now, ParticleEmitter::EmitOnly, 1000.0f);
        benchmark::DoNotOptimize(emitter->getPending());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["live"] = 1000;
}
BENCHMARK(BurstOfAThousand);

// The reference: the advance of every slot written out in one loop over a plain array of
// the particle's layout (its owner pointer too), gravity and dt in registers, no emitter
// around it.
struct Slot {
    const void *owner;
    float position[3], velocity[3], color[4], colorRate[3], alpha, alphaRate, size, sizeRate, age, lifetime;
};
static_assert(sizeof(Slot) == sizeof(Particle));

std::vector<Slot> slotsOf(const ParticleEmitter &emitter)
{
    std::vector<Slot> slots(ParticleEmitter::poolSize);
    for (int i = 0; i < ParticleEmitter::poolSize; ++i) {
        const Particle &p = emitter.getParticle(i);
        Slot &s = slots[static_cast<std::size_t>(i)];
        s.owner = nullptr;
        std::memcpy(s.position, p.position, sizeof s.position);
        std::memcpy(s.velocity, p.velocity, sizeof s.velocity);
        std::memcpy(s.color, p.color, sizeof s.color);
        std::memcpy(s.colorRate, p.colorRate, sizeof s.colorRate);
        s.alpha = p.alpha;
        s.alphaRate = p.alphaRate;
        s.size = p.size;
        s.sizeRate = p.sizeRate;
        s.age = p.age;
        s.lifetime = p.lifetime;
    }
    return slots;
}

int referenceAdvance(Slot *slots, int count, float dt, const float *gravityOf)
{
    const float gravity[3] = {gravityOf[0], gravityOf[1], gravityOf[2]}; // in registers
    int live = 0;
    for (int n = 0; n < count; ++n) {
        Slot &p = slots[n];
        if (p.age < 0.0f)
            continue;
        p.age += dt;
        if (!(p.age < p.lifetime)) {
            p.age = -1.0f;
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            float moved = p.velocity[i] * dt;
            p.position[i] += moved;
            float pulled = gravity[i] * dt;
            p.velocity[i] += pulled;
        }
        for (int i = 0; i < 3; ++i) {
            float change = p.colorRate[i] * dt;
            p.color[i] += change;
        }
        float fade = p.alphaRate * dt;
        p.alpha += fade;
        p.color[3] = p.alpha;
        float growth = p.sizeRate * dt;
        p.size += growth;
        ++live;
    }
    return live;
}

bool sameSlots(const std::vector<Slot> &slots, const ParticleEmitter &emitter)
{
    std::vector<Slot> engine = slotsOf(emitter);
    return std::memcmp(engine.data(), slots.data(), slots.size() * sizeof(Slot)) == 0;
}

void ReferenceAdvance(benchmark::State &state)
{
    Random::seed(1);
    auto emitter = fullBurstPool();
    std::vector<Slot> slots = slotsOf(*emitter);
    // The same ten frames on both sides must give the same bits.
    float now = 1.0f;
    for (int i = 0; i < 10; ++i) {
        now += frame;
        emitter->update(now, ParticleEmitter::AdvanceOnly, 0.0f);
        referenceAdvance(slots.data(), ParticleEmitter::poolSize, frame, emitter->getGravity());
    }
    if (!sameSlots(slots, *emitter)) {
        state.SkipWithError("the reference does not compute what the emitter does");
        return;
    }
    const float gravity[3] = {emitter->getGravity()[0], emitter->getGravity()[1], emitter->getGravity()[2]};
    int live = 0;
    float dt = frame;
    benchmark::DoNotOptimize(dt); // a step the loop reads, as the engine's is
    for (auto _ : state) {
        live = referenceAdvance(slots.data(), ParticleEmitter::poolSize, dt, gravity);
        benchmark::DoNotOptimize(live);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ParticleEmitter::poolSize);
    state.counters["live"] = live;
}
BENCHMARK(ReferenceAdvance);

// The reference spawn: the generator's state in a local, the 27 draws and the burst's
// arithmetic written out in one loop (its spreads are 0, its colours and sizes fixed).
struct Spawned {
    float lifetime, color[3], colorRate[3], alpha, alphaRate, size, sizeRate, position[3], velocity[3];
};

uint32_t referenceBurst(uint32_t state, Spawned *out, int count, const ParticleEmitter &like)
{
    auto draw = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7fffu);
    };
    auto symmetric = [&draw] {
        int a = draw();
        int b = draw();
        return static_cast<float>(a - b) * (1.0f / 32767.0f);
    };
    auto around = [&symmetric](float start, float amount) {
        float s = symmetric();
        float offset = s * amount;
        return offset + start;
    };
    const float colorStart[3] = {1.0f, 0.0f, 0.0f}, colorEnd[3] = {1.0f, 0.55f, 0.1f};
    const float *position = like.getPosition();
    for (int n = 0; n < count; ++n) {
        Spawned &p = out[n];
        p.lifetime = around(1.0f, 0.0f);
        for (int i = 0; i < 3; ++i)
            p.color[i] = around(colorStart[i], 0.0f);
        float perSecond = 1.0f / p.lifetime;
        for (int i = 0; i < 3; ++i) {
            float change = colorEnd[i] - p.color[i];
            p.colorRate[i] = change * perSecond;
        }
        p.alpha = around(1.0f, 0.0f);
        p.alphaRate = (0.0f - p.alpha) / p.lifetime;
        p.size = around(3.0f, 0.0f);
        p.sizeRate = (2.0f - p.size) / p.lifetime;
        for (int i = 0; i < 3; ++i) {
            float s = symmetric();
            float travelled = position[i] - position[i];
            float along = s * travelled;
            p.position[i] = position[i] + along;
        }
        for (int i = 0; i < 3; ++i) {
            int jitter = -100 + static_cast<int>(draw() % 201);
            float offset = static_cast<float>(jitter) / 200.0f;
            p.position[i] += offset;
        }
        float azimuth = static_cast<float>(static_cast<double>(symmetric()) * 6.283185307179586);
        float tilt = symmetric() * 360.0f;
        float polar = static_cast<float>(static_cast<double>(tilt) * 0.017453292519943295);
        float sinPolar = std::sin(polar);
        float sideY = sinPolar * std::cos(azimuth);
        float sideZ = sinPolar * std::sin(azimuth);
        p.velocity[0] = std::cos(polar) * 1.0f;
        p.velocity[1] = sideY * 1.0f;
        p.velocity[2] = sideZ * 1.0f;
        float factor = around(10.0f, 0.0f);
        for (int i = 0; i < 3; ++i)
            p.velocity[i] = factor * p.velocity[i];
    }
    return state;
}

bool sameSpawns(const std::vector<Spawned> &spawned, const ParticleEmitter &emitter)
{
    for (std::size_t n = 0; n < spawned.size(); ++n) {
        const Particle &p = emitter.getParticle(static_cast<int>(n));
        const Spawned &s = spawned[n];
        // Bit for bit (a -0 against a 0 is a difference): the arrays hold floats only, no padding.
        // NOLINTBEGIN(bugprone-suspicious-memory-comparison)
        if (std::memcmp(p.position, s.position, sizeof s.position) != 0 ||
            std::memcmp(p.velocity, s.velocity, sizeof s.velocity) != 0 ||
            std::memcmp(p.colorRate, s.colorRate, sizeof s.colorRate) != 0 || p.lifetime != s.lifetime ||
            p.alphaRate != s.alphaRate || p.sizeRate != s.sizeRate || p.size != s.size)
            return false;
        // NOLINTEND(bugprone-suspicious-memory-comparison)
    }
    return true;
}

void ReferenceBurstOfAThousand(benchmark::State &state)
{
    Random::seed(1);
    auto emitter = fullBurstPool();
    emitter->setLife(1.0f);
    emitter->update(3.0e6f, ParticleEmitter::AdvanceOnly, 0.0f); // frees every slot
    std::vector<Spawned> spawned(1000);
    uint32_t before = Random::state();
    emitter->update(3.0e6f, ParticleEmitter::EmitOnly, 1000.0f);
    uint32_t after = referenceBurst(before, spawned.data(), 1000, *emitter);
    if (after != Random::state() || !sameSpawns(spawned, *emitter)) {
        state.SkipWithError("the reference does not spawn what the emitter does");
        return;
    }
    uint32_t seed = after;
    for (auto _ : state) {
        seed = referenceBurst(seed, spawned.data(), 1000, *emitter);
        benchmark::DoNotOptimize(seed);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["live"] = 1000;
}
BENCHMARK(ReferenceBurstOfAThousand);

} // namespace

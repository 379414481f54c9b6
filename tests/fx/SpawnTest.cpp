/*
 * Checks how ParticleEmitter turns draws of the shared random generator into new particles, and
 * how many draws a spawn takes. The tests emit with update in EmitOnly mode, then compare particle
 * fields or the generator's state with ReferenceRandom or with values worked out by hand. Where
 * the exact draws matter, Random is seeded after the emitter is set up and just before the
 * emission. Floats are compared exactly, so the order and precision of the arithmetic are tested
 * as well.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <vector>
#include "ParticleTestSupport.h"
#include "common/Random.h"
#include "fx/ParticleEmitter.h"
#include "support/ReferenceRandom.h"

namespace {

using ParticleTestSupport::emptiedEmitter;
using ParticleTestSupport::slotsInUse;

// The first draws after seeding with 1 (the well-known sequence of this generator).
constexpr int seedOneDraws[27] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962,
                                  24464, 5705, 28145, 23281, 16827, 9961, 491, 2995, 11942,
                                  4827, 5436, 32391, 14604, 3902, 153, 292, 12382, 17421};

TEST(ParticleEmitter, JitterOffsetsByOneOfTheTwoHundredAndOneStepsFromMinusToPlusAHalf)
{
    std::set<float> allowed;
    // The keys come from a single-precision division, so a coordinate made the same way matches
    // one exactly: k = -100 gives -0.5. The size of 201 proves that no two steps round to the same
    // float.
    for (int k = -100; k <= 100; ++k)
        allowed.insert(static_cast<float>(k) / 200.0f);
    ASSERT_EQ(allowed.size(), 201u);
    EXPECT_EQ(*allowed.begin(), -0.5f);
    EXPECT_EQ(*allowed.rbegin(), 0.5f);

    Random::seed(7);
    auto emitter = emptiedEmitter();
    emitter->setLife(100.0f);
    emitter->setJitter(-100, 100, 200.0f);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 2000.0f);
    // The lookup shows that no coordinate lies off the grid; comparing the two sets shows that
    // every step was also reached, both ends included.
    std::set<float> seen;
    for (int i = 0; i < ParticleEmitter::poolSize; ++i)
        for (float coordinate : emitter->getParticle(i).position) {
            ASSERT_TRUE(allowed.count(coordinate)) << coordinate << " in slot " << i;
            seen.insert(coordinate);
        }
    EXPECT_EQ(seen, allowed);
}

// A one-value range fixes the drawn number whatever the generator gives: 5 over 2 must be 2.5, and
// 5 over 0 stays 5. The range 9 to 8 has a span of 8 - 9 + 1 = 0 and yields its minimum.
struct JitterCase {
    int min, max;
    float divisor;
    float offset; // every coordinate's offset for a one-value range
};
class JitterDivisor : public ::testing::TestWithParam<JitterCase> {};

TEST_P(JitterDivisor, DividesTheDrawnValueAndTakesZeroAsOne)
{
    auto [min, max, divisor, offset] = GetParam();
    auto emitter = emptiedEmitter();
    emitter->setLife(1.0f);
    emitter->setJitter(min, max, divisor);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 1.0f);
    for (float coordinate : emitter->getParticle(0).position)
        EXPECT_EQ(coordinate, offset);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, JitterDivisor, ::testing::Values(
    JitterCase{5, 5, 0.0f, 5.0f}, JitterCase{5, 5, 2.0f, 2.5f}, JitterCase{-3, -3, 4.0f, -0.75f},
    JitterCase{0, 0, 200.0f, 0.0f}, JitterCase{9, 8, 1.0f, 9.0f}));
// clang-format on

class SpawnDraws : public ::testing::TestWithParam<uint32_t> {};

TEST_P(SpawnDraws, TakesTwentySevenDrawsOfTheSharedGenerator)
{
    auto emitter = emptiedEmitter();
    emitter->setLife(1.0f);
    emitter->setJitter(-100, 100, 200.0f);
    // Seeding comes after the set-up, so any draws made while building and emptying the emitter
    // are not counted.
    Random::seed(GetParam());
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 1.0f);
    ASSERT_EQ(slotsInUse(*emitter), 1);
    EXPECT_EQ(Random::state(), ReferenceRandom::stateAfter(GetParam(), 27));
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 3.0f);
    EXPECT_EQ(Random::state(), ReferenceRandom::stateAfter(GetParam(), 4 * 27));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Seeds, SpawnDraws, ::testing::Values(0u, 1u, 12345u, 0xdeadbeefu, 0xffffffffu));
// clang-format on

TEST(SharedGenerator, SeedOneGivesTheDrawsTheSpawnTestsUse)
{
    Random::seed(1);
    // Both generators are held to one fixed list, since comparing them only with each other would
    // miss an error they share.
    for (int expected : seedOneDraws)
        EXPECT_EQ(Random::draw(), expected);
    EXPECT_EQ(ReferenceRandom::draws(1, 27), std::vector<int>(std::begin(seedOneDraws), std::end(seedOneDraws)));
}

struct SpawnCase {
    uint32_t seed;
    float spreadAngle, life;
    float alphaStart, alphaEnd, sizeStart, sizeEnd;
};
class SpawnFields : public ::testing::TestWithParam<SpawnCase> {};

// One spawn worked out here from its 27 draws in their order: lifetime, colour, alpha,
// size, position, jitter, azimuth, polar angle, speed. The emitter moved from (0, 0, 0)
// to (1, 2, 3) before it, so the position takes its draws too.
TEST_P(SpawnFields, AreWorkedOutFromTheDrawsInSinglePrecision)
{
    const SpawnCase &c = GetParam();
    const float colorStart[3] = {0.25f, 0.5f, 0.75f}, colorEnd[3] = {1.0f, 0.0f, 0.1f};
    const float target[3] = {1.0f, 2.0f, 3.0f}, scale[3] = {1.0f, 0.5f, 2.0f};
    auto emitter = emptiedEmitter();
    emitter->setPosition(target[0], target[1], target[2]);
    emitter->setDirectionScale(scale[0], scale[1], scale[2]);
    emitter->setSpreadAngle(c.spreadAngle);
    emitter->setSpeed(4.0f);
    emitter->setLife(c.life);
    emitter->setColors(colorStart[0], colorStart[1], colorStart[2], colorEnd[0], colorEnd[1], colorEnd[2]);
    emitter->setAlpha(c.alphaStart, c.alphaEnd);
    emitter->setSize(c.sizeStart, c.sizeEnd);
    emitter->setJitter(-100, 100, 200.0f);
    Random::seed(c.seed);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 1.0f);
    const Particle &p = emitter->getParticle(0);

    std::vector<int> d = ReferenceRandom::draws(c.seed, 27);
    // Scales the difference of two neighbouring draws to the range -1 to 1. With seed 1, s(0) is
    // (41 - 18467) / 32767, about -0.562.
    auto s = [&](size_t first) { return static_cast<float>(d[first] - d[first + 1]) * 3.0518509e-05f; };
    // The spreads are 0: s times 0 is a zero, whose sign the start absorbs.
    EXPECT_EQ(p.age, 0.0f);
    EXPECT_EQ(p.lifetime, c.life);
    // Colour rates multiply by a rounded reciprocal, while alpha and size rates divide by the
    // lifetime. For lifetimes such as 3 or 7 the two forms can differ in the last bit, so they
    // must stay apart here.
    float perSecond = 1.0f / c.life;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.color[i], colorStart[i]) << i;
        EXPECT_EQ(p.colorRate[i], (colorEnd[i] - colorStart[i]) * perSecond) << i;
    }
    EXPECT_EQ(p.color[3], 1.0f);
    EXPECT_EQ(p.alpha, c.alphaStart);
    EXPECT_EQ(p.alphaRate, (c.alphaEnd - c.alphaStart) / c.life);
    EXPECT_EQ(p.size, c.sizeStart);
    EXPECT_EQ(p.sizeRate, (c.sizeEnd - c.sizeStart) / c.life);

    for (size_t i = 0; i < 3; ++i) {
        // The emitter came from 0, so target[i] is the whole way moved on an axis, and each axis
        // has its own pair of draws. With seed 1 on x, (23281 - 16827) / 32767 gives 0.197 and
        // (-100 + 4827 % 201) / 200 gives -0.485, together about -0.288.
        float along = s(12 + 2 * i) * target[i];
        float jitter = static_cast<float>(-100 + d[18 + i] % 201) / 200.0f;
        EXPECT_EQ(p.position[i], along + jitter) << i;
        EXPECT_EQ(emitter->getPreviousPosition()[i], target[i]) << i;
    }

    // The conversion to radians is done in double and then rounded; doing it in float could change
    // the last bit and break the exact comparison.
    float azimuth = static_cast<float>(static_cast<double>(s(21)) * 6.283185307179586);
    float polar = static_cast<float>(static_cast<double>(s(23) * c.spreadAngle) * 0.017453292519943295);
    // Polar is the angle away from the x axis and azimuth turns around that axis. A spread of 0
    // gives (1, 0, 0), hence a velocity of 4 along x.
    float direction[3] = {std::cos(polar), std::sin(polar), std::sin(polar)};
    direction[1] = direction[1] * std::cos(azimuth);
    direction[2] = direction[2] * std::sin(azimuth);
    for (int i = 0; i < 3; ++i) {
        float scaled = direction[i] * scale[i];
        EXPECT_EQ(p.velocity[i], 4.0f * scaled) << i;
    }
    EXPECT_EQ(p.owner, emitter.get());
    EXPECT_EQ(Random::state(), ReferenceRandom::stateAfter(c.seed, 27));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Seeds, SpawnFields, ::testing::Values(
    SpawnCase{1, 45.0f, 2.0f, 1.0f, 0.0f, 3.0f, 2.0f},
    SpawnCase{94, 90.0f, 3.0f, 1.0f, 0.1f, 1.0f, 0.1f},
    SpawnCase{97, 360.0f, 1.5f, 1.0f, 0.1f, 3.0f, 2.0f},
    SpawnCase{0xdeadbeefu, 0.0f, 7.0f, 0.9f, 0.2f, 1.0f, 0.5f}));
// clang-format on

TEST(SymmetricRandom, IsTheDifferenceOfTwoDrawsOverTheLargestDraw)
{
    EXPECT_EQ(1.0f / 32767.0f, 3.0518509e-05f);
    EXPECT_EQ(1.0f / 32767.0f, static_cast<float>(1.0 / 32767.0));
    Random::seed(1);
    EXPECT_EQ(ParticleEmitter::symmetricRandom(), -18426.0f * 3.0518509e-05f);
    EXPECT_EQ(ParticleEmitter::symmetricRandom(), -20166.0f * 3.0518509e-05f);
    EXPECT_EQ(ParticleEmitter::symmetricRandom(), 3445.0f * 3.0518509e-05f);
}

struct RangeCase {
    int min, max;
    int expected; // for the first draw after seed 1, which is 41
};
class RandomRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RandomRange, AddsOneDrawModuloTheSpanToTheMinimum)
{
    // The span is max - min + 1: for 10 to 50 it is 41, and 10 + 41 % 41 gives 10. For 3 to 2 it
    // is 0, which cannot divide, so 3 is expected, still at the cost of one draw.
    auto [min, max, expected] = GetParam();
    Random::seed(1);
    EXPECT_EQ(ParticleEmitter::randomRange(min, max), expected);
    EXPECT_EQ(Random::state(), ReferenceRandom::stateAfter(1, 1));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RandomRange, ::testing::Values(
    RangeCase{-100, 100, -59}, RangeCase{0, 0, 0}, RangeCase{0, 9, 1}, RangeCase{10, 50, 10},
    RangeCase{-5, -5, -5}, RangeCase{3, 2, 3}, RangeCase{0, 32767, 41}));
// clang-format on

// The spawn position depends on the emitter's two positions only, never on dt.
TEST(Spawn, PlacesParticlesTheSameWhateverTheElapsedTime)
{
    const float laterTimes[] = {1.0f, 1.5f, 3.25f};
    std::vector<std::vector<float>> positions;
    for (float later : laterTimes) {
        auto emitter = emptiedEmitter(1.0f);
        emitter->setLife(10.0f);
        emitter->setJitter(-100, 100, 200.0f);
        emitter->setPosition(2.0f, -1.0f, 0.5f);
        // Seeding again for each run repeats the same draws, so `later` is the only thing left
        // that could move the particles.
        Random::seed(99);
        emitter->update(later, ParticleEmitter::EmitOnly, 5.0f);
        std::vector<float> all;
        for (int i = 0; i < 5; ++i)
            all.insert(all.end(), emitter->getParticle(i).position, emitter->getParticle(i).position + 3);
        positions.push_back(all);
    }
    EXPECT_EQ(positions[0], positions[1]);
    EXPECT_EQ(positions[0], positions[2]);
}

TEST(Spawn, OnlyTheFirstParticleOfAnEmissionLeavesFromThePreviousPosition)
{
    auto emitter = emptiedEmitter();
    emitter->setLife(10.0f);
    emitter->setPosition(8.0f, 8.0f, 8.0f);
    Random::seed(3);
    // The first spawn brings the previous position up to (8, 8, 8), so the next two have no
    // distance left to spread over and land there exactly. Slot 0 gets s times 8, which is 8 only
    // if s is 1.
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 3.0f);
    EXPECT_NE(emitter->getParticle(0).position[0], 8.0f);
    for (int i = 1; i < 3; ++i)
        for (float coordinate : emitter->getParticle(i).position)
            EXPECT_EQ(coordinate, 8.0f) << "slot " << i;
}

} // namespace

#include <gtest/gtest.h>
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
    // Worked out by hand from the case's 27 draws (the spreads are 0, so the lifetime, the
    // colour, alpha and size are the starts, and the rates their ends' differences over the
    // lifetime), in single precision, one rounding per operation.
    float colorRate[3], alphaRate, sizeRate;
    float position[3], velocity[3];
    uint32_t stateAfter;
};
class SpawnFields : public ::testing::TestWithParam<SpawnCase> {};

// One spawn from its 27 draws in their order: lifetime, colour, alpha, size, position,
// jitter, azimuth, polar angle, speed. The emitter moved from (0, 0, 0) to (1, 2, 3)
// before it, so the position takes its draws too.
TEST_P(SpawnFields, AreWorkedOutFromTheDrawsInSinglePrecision)
{
    const SpawnCase &c = GetParam();
    auto emitter = emptiedEmitter();
    emitter->setPosition(1.0f, 2.0f, 3.0f);
    emitter->setDirectionScale(1.0f, 0.5f, 2.0f);
    emitter->setSpreadAngle(c.spreadAngle);
    emitter->setSpeed(4.0f);
    emitter->setLife(c.life);
    emitter->setColors(0.25f, 0.5f, 0.75f, 1.0f, 0.0f, 0.1f);
    emitter->setAlpha(c.alphaStart, c.alphaEnd);
    emitter->setSize(c.sizeStart, c.sizeEnd);
    emitter->setJitter(-100, 100, 200.0f);
    Random::seed(c.seed);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 1.0f);
    const Particle &p = emitter->getParticle(0);

    EXPECT_EQ(p.age, 0.0f);
    EXPECT_EQ(p.lifetime, c.life);
    const float colorStart[3] = {0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.color[i], colorStart[i]) << i;
        EXPECT_EQ(p.colorRate[i], c.colorRate[i]) << i;
    }
    EXPECT_EQ(p.color[3], 1.0f);
    EXPECT_EQ(p.alpha, c.alphaStart);
    EXPECT_EQ(p.alphaRate, c.alphaRate);
    EXPECT_EQ(p.size, c.sizeStart);
    EXPECT_EQ(p.sizeRate, c.sizeRate);
    const float target[3] = {1.0f, 2.0f, 3.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.position[i], c.position[i]) << i;
        EXPECT_EQ(p.velocity[i], c.velocity[i]) << i;
        EXPECT_EQ(emitter->getPreviousPosition()[i], target[i]) << i;
    }
    EXPECT_EQ(p.owner, emitter.get());
    EXPECT_EQ(Random::state(), c.stateAfter);
}

// Seed 1 by hand, from seedOneDraws above: the position's differences 6454, 9470, -8947
// (over 32767) of (1, 2, 3) plus the jitter draws' -100 + draw % 201 = -97, -91, -70
// two-hundredths give (-0.288034, 0.123021, -1.169147); the azimuth's difference 10702
// turns by 2.052145 rad and the polar's, -139, tilts by -0.003332 rad of the 45 degrees, so
// the velocity is 4 x (cos -0.003332, sin x cos 2.052145 x 0.5, sin x sin 2.052145 x 2).
// The other seeds were worked the same way from their own draws.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Seeds, SpawnFields, ::testing::Values(
    SpawnCase{1u, 45.0f, 2.0f, 1.0f, 0.0f, 3.0f, 2.0f, {0.375f, -0.25f, -0.324999988f}, -0.5f, -0.5f,
              {-0.288033545f, 0.12302056f, -1.16914737f}, {3.99997783f, 0.00308499858f, -0.0236250553f}, 0xc40df552u},
    SpawnCase{94u, 90.0f, 3.0f, 1.0f, 0.1f, 1.0f, 0.1f, {0.25f, -0.166666672f, -0.216666669f}, -0.299999982f,
              -0.299999982f, {0.514368534f, 0.591046453f, -1.7297827f}, {3.00498223f, -0.779492915f, -4.26128912f},
              0x810cea63u},
    SpawnCase{97u, 360.0f, 1.5f, 1.0f, 0.1f, 3.0f, 2.0f, {0.5f, -0.333333343f, -0.433333337f}, -0.599999964f,
              -0.666666687f, {-0.653622389f, -0.480193496f, 0.935402393f}, {0.35523361f, 0.707781553f, 7.44848728f},
              0xfac28f32u},
    SpawnCase{0xdeadbeefu, 0.0f, 7.0f, 0.9f, 0.2f, 1.0f, 0.5f, {0.107142866f, -0.0714285746f, -0.0928571448f},
              -0.100000001f, -0.0714285746f, {0.719093442f, 0.22834146f, 0.527327061f}, {4.0f, 0.0f, 0.0f},
              0xb7149378u}));
// clang-format on

// Seed 1's first six draws are 41, 18467, 6334, 26500, 19169, 15724: differences of -18426,
// -20166 and 3445, each times 1/32767 rounded to single precision (3.0518509e-05), worked
// out by hand (over 32768 they would be -0.562316895, -0.61541748, 0.105133057).
TEST(SymmetricRandom, IsTheDifferenceOfTwoDrawsOverTheLargestDraw)
{
    Random::seed(1);
    EXPECT_EQ(ParticleEmitter::symmetricRandom(), -0.562334061f);
    EXPECT_EQ(ParticleEmitter::symmetricRandom(), -0.615436256f);
    EXPECT_EQ(ParticleEmitter::symmetricRandom(), 0.105136268f);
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

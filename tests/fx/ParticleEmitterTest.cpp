#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include "AllocationCounter.h"
#include "ParticleTestSupport.h"
#include "common/Random.h"
#include "fx/ParticleEmitter.h"
#include "support/SameParticle.h"

namespace {

using Mode = ParticleEmitter::Mode;
using ParticleTestSupport::emptiedEmitter;
using ParticleTestSupport::makeEmitter;
using ParticleTestSupport::slotsInUse;

TEST(ParticleEmitter, StartsWithTwoThousandZeroFilledSlotsThatAreNotFree)
{
    auto emitter = makeEmitter();
    EXPECT_EQ(emitter->getLiveCount(), 0);
    EXPECT_EQ(emitter->getLastTime(), 0.0f);
    EXPECT_EQ(emitter->getPending(), 0.0f);
    EXPECT_FALSE(emitter->isHeld());
    EXPECT_FALSE(emitter->isAttracting());
    EXPECT_EQ(emitter->getTexture().data, nullptr);
    Particle zero;
    std::memset(static_cast<void *>(&zero), 0, sizeof zero);
    ASSERT_EQ(slotsInUse(*emitter), 2000);
    for (int i = 0; i < 2000; ++i)
        ASSERT_TRUE(sameParticle(emitter->getParticle(i), zero)) << "slot " << i;
}

class FirstAdvance : public ::testing::TestWithParam<Mode> {};

TEST_P(FirstAdvance, RetiresEveryInitialSlotAndSpawnsNothingFromTheRate)
{
    auto emitter = makeEmitter();
    emitter->setRate(300);
    emitter->update(5.0f, GetParam(), 0.0f);
    for (int i = 0; i < ParticleEmitter::poolSize; ++i)
        ASSERT_EQ(emitter->getParticle(i).age, -1.0f) << "slot " << i;
    EXPECT_EQ(emitter->getLiveCount(), 0);
    EXPECT_EQ(emitter->getLastTime(), 5.0f);
    EXPECT_EQ(emitter->getPending(), 0.0f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, FirstAdvance, ::testing::Values(ParticleEmitter::AdvanceOnly, ParticleEmitter::AdvanceAndEmit));
// clang-format on

TEST(ParticleEmitter, EmissionBeforeTheFirstAdvanceFindsNoFreeSlot)
{
    auto emitter = makeEmitter();
    emitter->update(2.0f, ParticleEmitter::EmitOnly, 1000.0f);
    EXPECT_EQ(emitter->getLastTime(), 2.0f);
    EXPECT_EQ(emitter->getPending(), 0.0f);
    for (int i = 0; i < ParticleEmitter::poolSize; ++i)
        ASSERT_EQ(emitter->getParticle(i).owner, nullptr) << "slot " << i;
}

// Advances 0.0078125 s apart at 300 per second: b = 2.34375, 2.6875, 3.03125.
struct EmissionStep {
    int spawned;
    float pending;
};

TEST(ParticleEmitter, RateEmissionCarriesTheFractionToTheNextAdvance)
{
    const EmissionStep steps[] = {{2, 0.34375f}, {2, 0.6875f}, {3, 0.03125f}};
    auto emitter = emptiedEmitter(1.0f);
    emitter->setRate(300);
    emitter->setLife(100.0f);
    float now = 1.0f;
    int used = 0;
    for (const EmissionStep &step : steps) {
        now += 0.0078125f;
        emitter->update(now, ParticleEmitter::AdvanceAndEmit, 0.0f);
        EXPECT_EQ(slotsInUse(*emitter) - used, step.spawned) << "at " << now;
        EXPECT_EQ(emitter->getPending(), step.pending) << "at " << now;
        used = slotsInUse(*emitter);
    }
}

TEST(ParticleEmitter, ABurstTakesOnlyTheFreeSlotsAndKeepsOnlyTheFraction)
{
    auto emitter = emptiedEmitter();
    emitter->setLife(100.0f);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 1700.0f);
    ASSERT_EQ(slotsInUse(*emitter), 1700);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 1000.5f);
    EXPECT_EQ(slotsInUse(*emitter), 2000);
    EXPECT_EQ(emitter->getPending(), 0.5f);
    emitter->update(1.5f, ParticleEmitter::AdvanceOnly, 0.0f);
    EXPECT_EQ(emitter->getLiveCount(), 2000);
}

TEST(ParticleEmitter, HoldCountsTheEmissionWithoutSpawningUntilReleased)
{
    auto emitter = emptiedEmitter(1.0f);
    emitter->setRate(300);
    emitter->setLife(100.0f);
    emitter->setPosition(4.0f, 5.0f, 6.0f);
    emitter->setHold(true);
    emitter->update(1.0078125f, ParticleEmitter::AdvanceAndEmit, 1.0f);
    EXPECT_EQ(emitter->getPending(), 3.34375f);
    EXPECT_EQ(emitter->getPreviousPosition()[0], 4.0f);
    EXPECT_EQ(emitter->getPreviousPosition()[2], 6.0f);
    emitter->update(1.015625f, ParticleEmitter::AdvanceAndEmit, 1.0f);
    EXPECT_EQ(emitter->getPending(), 6.6875f);
    EXPECT_EQ(slotsInUse(*emitter), 0);
    EXPECT_TRUE(emitter->isHeld());

    emitter->setHold(false);
    emitter->update(1.0234375f, ParticleEmitter::AdvanceAndEmit, 0.0f);
    EXPECT_EQ(slotsInUse(*emitter), 9);
    EXPECT_EQ(emitter->getPending(), 0.03125f);
}

TEST(ParticleEmitter, ALifetimeOfOneIsFreedByTheFourthQuarterSecondAdvance)
{
    const struct {
        float age;
        int live;
    } steps[] = {{0.25f, 1}, {0.5f, 1}, {0.75f, 1}, {-1.0f, 0}};
    auto emitter = emptiedEmitter(1.0f);
    emitter->setLife(1.0f);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 1.0f);
    ASSERT_EQ(emitter->getParticle(0).lifetime, 1.0f);
    float now = 1.0f;
    for (const auto &step : steps) {
        now += 0.25f;
        emitter->update(now, ParticleEmitter::AdvanceOnly, 0.0f);
        EXPECT_EQ(emitter->getParticle(0).age, step.age) << "at " << now;
        EXPECT_EQ(emitter->getLiveCount(), step.live) << "at " << now;
    }
}

TEST(ParticleEmitter, OpacityIsOneUntilTheFirstAdvanceThenFollowsAlpha)
{
    auto emitter = emptiedEmitter(1.0f);
    emitter->setLife(2.0f);
    emitter->setAlpha(0.25f, 0.75f);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 1.0f);
    const Particle &p = emitter->getParticle(0);
    EXPECT_EQ(p.color[3], 1.0f);
    EXPECT_EQ(p.alpha, 0.25f);
    EXPECT_EQ(p.alphaRate, 0.25f);
    emitter->update(1.5f, ParticleEmitter::AdvanceOnly, 0.0f);
    EXPECT_EQ(p.alpha, 0.375f);
    EXPECT_EQ(p.color[3], 0.375f);
}

struct AdvanceCase {
    bool attract;
    float dt;
};
class Advance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(Advance, MovesByVelocityThenAppliesGravityPullAndRates)
{
    auto [attract, step] = GetParam();
    auto emitter = emptiedEmitter(1.0f);
    emitter->setLife(10.0f);
    emitter->setSpreadAngle(360.0f);
    emitter->setDirectionScale(1.0f, 1.0f, 1.0f);
    emitter->setSpeed(3.0f);
    emitter->setColors(0.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.25f);
    emitter->setAlpha(1.0f, 0.0f);
    emitter->setSize(2.0f, 1.0f);
    emitter->setGravity(0.5f, -2.0f, 0.25f);
    emitter->setJitter(-100, 100, 100.0f);
    emitter->setAttract(attract);
    Random::seed(21);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 1.0f);
    Particle before = emitter->getParticle(0);
    float now = 1.0f + step;
    emitter->update(now, ParticleEmitter::AdvanceOnly, 0.0f);
    const Particle &p = emitter->getParticle(0);
    float dt = now - 1.0f;

    const float gravity[3] = {0.5f, -2.0f, 0.25f};
    for (int i = 0; i < 3; ++i) {
        float moved = before.velocity[i] * dt;
        float position = before.position[i] + moved;
        EXPECT_EQ(p.position[i], position) << i;
        float pulled = gravity[i] * dt;
        float velocity = before.velocity[i] + pulled;
        if (attract) {
            float pull = (0.0f - position) * dt;
            pull = pull * 5.0f;
            velocity += pull;
        }
        EXPECT_EQ(p.velocity[i], velocity) << i;
        float change = before.colorRate[i] * dt;
        EXPECT_EQ(p.color[i], before.color[i] + change) << i;
    }
    float fade = before.alphaRate * dt;
    EXPECT_EQ(p.alpha, before.alpha + fade);
    EXPECT_EQ(p.color[3], p.alpha);
    float growth = before.sizeRate * dt;
    EXPECT_EQ(p.size, before.size + growth);
    EXPECT_EQ(p.age, dt);
    EXPECT_EQ(emitter->getLiveCount(), 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Advance, ::testing::Values(
    AdvanceCase{false, 0.25f}, AdvanceCase{true, 0.25f}, AdvanceCase{false, 0.0078125f}, AdvanceCase{true, 0.1f}));
// clang-format on

TEST(ParticleEmitter, EmitOnlyLeavesTheLastAdvanceTimeAlone)
{
    auto emitter = emptiedEmitter(1.0f);
    emitter->setLife(10.0f);
    emitter->update(1.5f, ParticleEmitter::EmitOnly, 1.0f);
    EXPECT_EQ(emitter->getLastTime(), 1.0f);
    emitter->update(1.75f, ParticleEmitter::AdvanceOnly, 0.0f);
    EXPECT_EQ(emitter->getParticle(0).age, 0.75f);
    EXPECT_EQ(emitter->getLastTime(), 1.75f);
}

// A reading below the last advance (the clock wrapped or went back) is no time passed;
// the advance takes up the new reading and the frames after it run on from there.
TEST(ParticleEmitter, AClockThatGoesBackPassesNoTimeAndResyncs)
{
    const struct {
        float now, age, lastTime;
    } steps[] = {{2.0f, 1.0f, 2.0f}, {0.5f, 1.0f, 0.5f}, {0.75f, 1.25f, 0.75f}, {0.625f, 1.25f, 0.625f}};
    auto emitter = emptiedEmitter(1.0f);
    emitter->setLife(10.0f);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, 1.0f);
    for (const auto &step : steps) {
        emitter->update(step.now, ParticleEmitter::AdvanceOnly, 0.0f);
        EXPECT_EQ(emitter->getParticle(0).age, step.age) << "at " << step.now;
        EXPECT_EQ(emitter->getLastTime(), step.lastTime) << "at " << step.now;
    }
}

TEST(ParticleEmitter, ANegativeExtraSpawnsNothing)
{
    auto emitter = emptiedEmitter();
    emitter->setLife(1.0f);
    emitter->update(1.0f, ParticleEmitter::EmitOnly, -3.5f);
    EXPECT_EQ(slotsInUse(*emitter), 0);
    EXPECT_EQ(emitter->getPending(), -0.5f);
}

TEST(ParticleEmitter, NeverAllocatesAfterConstruction)
{
    auto emitter = makeEmitter();
    emitter->setRate(300);
    emitter->setLife(0.5f);
    emitter->setSpreadAngle(360.0f);
    emitter->setDirectionScale(1.0f, 1.0f, 1.0f);
    emitter->setJitter(-100, 100, 200.0f);
    Random::seed(5);
    std::size_t made;
    {
        AllocationCounter allocations;
        float now = 1.0f;
        for (int frame = 0; frame < 200; ++frame) {
            now += 0.015625f;
            emitter->update(now, ParticleEmitter::AdvanceAndEmit, 0.0f);
            if (frame % 20 == 0)
                emitter->update(now, ParticleEmitter::EmitOnly, 1000.0f);
        }
        made = allocations.count();
    }
    EXPECT_GT(emitter->getLiveCount(), 0);
    EXPECT_EQ(made, 0u);
}

} // namespace

#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "ParticleTestSupport.h"
#include "common/Random.h"
#include "fx/BurstEffect.h"
#include "support/ClockSeconds.h"
#include "support/FakePlatform.h"

namespace {

// A burst of the tests' own, away from the origin and with colours of its own, so that what
// the particles take from it is told apart from what every burst does.
std::unique_ptr<BurstEffect> aBurst()
{
    return std::make_unique<BurstEffect>(2.0f, -1.0f, 0.5f, 0.25f, 0.5f, 0.75f, 1.0f, 0.0f, 0.5f);
}

TEST(BurstEffect, SendsAThousandParticlesOutInEveryDirectionAtSpeedTen)
{
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    fake.clock = 1000;
    Random::seed(17);
    auto burst = aBurst();
    burst->advance();
    fake.clock = 1234;
    burst->burst(1000);
    const ParticleEmitter &emitter = burst->getEmitter();
    ASSERT_EQ(ParticleTestSupport::slotsInUse(emitter), 1000);
    EXPECT_EQ(emitter.getPending(), 0.0f);
    EXPECT_EQ(emitter.getLastTime(), 1.0f);

    const float centre[3] = {2.0f, -1.0f, 0.5f};
    int forward[3] = {}, backward[3] = {};
    for (int i = 0; i < 1000; ++i) {
        const Particle &p = emitter.getParticle(i);
        EXPECT_EQ(p.age, 0.0f);
        EXPECT_EQ(p.lifetime, 1.0f);
        EXPECT_EQ(p.color[0], 0.25f);
        EXPECT_EQ(p.color[1], 0.5f);
        EXPECT_EQ(p.color[2], 0.75f);
        EXPECT_EQ(p.color[3], 1.0f);
        EXPECT_EQ(p.colorRate[0], 0.75f); // to the end colour in the one second it lives
        EXPECT_EQ(p.colorRate[1], -0.5f);
        EXPECT_EQ(p.colorRate[2], -0.25f);
        EXPECT_EQ(p.alphaRate, -1.0f);
        EXPECT_EQ(p.size, 3.0f);
        EXPECT_EQ(p.sizeRate, -1.0f);
        float speed = std::sqrt(p.velocity[0] * p.velocity[0] + p.velocity[1] * p.velocity[1] +
                                p.velocity[2] * p.velocity[2]);
        EXPECT_NEAR(speed, 10.0f, 1e-4f) << "slot " << i;
        for (int axis = 0; axis < 3; ++axis) {
            // The first leaves from anywhere on the way from where the emitter was before
            // (the origin): the burst has never emitted, so that is where it was last.
            if (i > 0) {
                EXPECT_LE(std::fabs(p.position[axis] - centre[axis]), 0.5f) << "slot " << i;
            }
            (p.velocity[axis] > 0.0f ? forward : backward)[axis]++;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GT(forward[axis], 300) << axis;
        EXPECT_GT(backward[axis], 300) << axis;
    }
}

TEST(BurstEffect, IsFirstAdvancedByTheNextFrame)
{
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    fake.clock = 1000;
    auto burst = aBurst();
    burst->advance();
    fake.clock = 1100;
    burst->burst(1);
    const Particle &p = burst->getEmitter().getParticle(0);
    EXPECT_EQ(p.age, 0.0f);
    fake.clock = 1116;
    burst->advance();
    EXPECT_EQ(p.age, clockSeconds(1116) - 1.0f);
    EXPECT_EQ(burst->getEmitter().getLiveCount(), 1);
}

TEST(BurstEffect, BurstBeforeTheFirstFrameFindsNoSlot)
{
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    fake.clock = 1000;
    auto burst = aBurst();
    burst->burst(1000);
    fake.clock = 1016;
    burst->advance();
    EXPECT_EQ(burst->getEmitter().getLiveCount(), 0);
    EXPECT_EQ(ParticleTestSupport::slotsInUse(burst->getEmitter()), 0);
}

// Presses 100 ms apart, a frame after each: two fill the pool, the third finds no slot.
TEST(BurstEffect, ThreeQuickBurstsShowTwoThousand)
{
    const struct {
        uint32_t clock;
        int live;
    } presses[] = {{1100, 1000}, {1200, 2000}, {1300, 2000}};
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    fake.clock = 1000;
    auto burst = aBurst();
    burst->advance();
    for (const auto &press : presses) {
        fake.clock = press.clock;
        burst->burst(1000);
        fake.clock = press.clock + 16;
        burst->advance();
        EXPECT_EQ(burst->getEmitter().getLiveCount(), press.live) << "at " << press.clock;
    }
}

// A burst's first advance covers the time since the frame before the press, so these
// particles die one second after that frame (1000 ms), not after the press.
TEST(BurstEffect, IsFinishedWhenNoParticleOutlivedTheLastAdvance)
{
    const struct {
        uint32_t clock;
        bool finished;
    } frames[] = {{1100, false}, {1500, false}, {1990, false}, {2010, true}, {2200, true}};
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    fake.clock = 1000;
    auto burst = aBurst();
    EXPECT_TRUE(burst->finished());
    burst->advance();
    fake.clock = 1100;
    burst->burst(10);
    for (const auto &frame : frames) {
        fake.clock = frame.clock;
        burst->advance();
        EXPECT_EQ(burst->finished(), frame.finished) << "at " << frame.clock;
    }
}

TEST(BurstEffect, AClockThatGoesBackFreezesTheParticlesForOneFrame)
{
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    fake.clock = 1000;
    auto burst = aBurst();
    burst->advance();
    burst->burst(5);
    fake.clock = 1200;
    burst->advance();
    const Particle &p = burst->getEmitter().getParticle(0);
    float age = p.age;
    fake.clock = 50; // wrapped
    burst->advance();
    EXPECT_EQ(p.age, age);
    fake.clock = 150;
    burst->advance();
    EXPECT_EQ(p.age, age + (clockSeconds(150) - clockSeconds(50)));
}

} // namespace

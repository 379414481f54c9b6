#include <gtest/gtest.h>
#include <cmath>
#include "app/Statics.h"
#include "support/FakePlatform.h"

namespace {

// The game's own effects, as the player sees them: the plume rises from (3, 0, 0), and
// F1's burst flies out of the origin, red turning orange over its one second.
TEST(GameEffects, ThePlumeStandsAtThreeOnTheXAxis)
{
    const float *at = plumeEffect.getEmitter().getPosition();
    EXPECT_EQ(at[0], 3.0f);
    EXPECT_EQ(at[1], 0.0f);
    EXPECT_EQ(at[2], 0.0f);
}

TEST(GameEffects, TheBurstLeavesTheOriginRedAndTurnsOrange)
{
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    // Frames far apart first, so that nothing an earlier test set off is still alive.
    for (uint32_t clock : {1000u, 5000u, 9000u}) {
        fake.clock = clock;
        burstEffect.advance();
    }
    burstEffect.burst(1);
    const ParticleEmitter &emitter = burstEffect.getEmitter();
    int spawned = 0;
    for (int i = 0; i < 2000; ++i) {
        const Particle &p = emitter.getParticle(i);
        if (p.age != 0.0f)
            continue;
        ++spawned;
        EXPECT_EQ(p.color[0], 1.0f);
        EXPECT_EQ(p.color[1], 0.0f);
        EXPECT_EQ(p.color[2], 0.0f);
        EXPECT_EQ(p.colorRate[0], 0.0f);
        EXPECT_EQ(p.colorRate[1], 0.55f);
        EXPECT_EQ(p.colorRate[2], 0.1f);
        for (float coordinate : p.position)
            EXPECT_LE(std::fabs(coordinate), 0.5f);
    }
    EXPECT_EQ(spawned, 1);
    const float *at = emitter.getPosition();
    EXPECT_EQ(at[0], 0.0f);
    EXPECT_EQ(at[1], 0.0f);
    EXPECT_EQ(at[2], 0.0f);
}

} // namespace

#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include <memory>
#include "ParticleTestSupport.h"
#include "common/Random.h"
#include "fx/PlumeEffect.h"
#include "support/ClockSeconds.h"
#include "support/FakePlatform.h"

namespace {

// A plume of the tests' own: 300 particles a second for two seconds from (-2, 1, 0.5), with
// colours of its own, so that what the particles take from it is told apart from what
// every plume does.
std::unique_ptr<PlumeEffect> aPlume()
{
    return std::make_unique<PlumeEffect>(-2.0f, 1.0f, 0.5f, 300, 2.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.0f, 0.5f);
}

TEST(PlumeEffect, FirstFrameEmitsNothingAndLaterParticlesStartAtRestAroundItsPosition)
{
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    fake.clock = 1000;
    Random::seed(11);
    auto plume = aPlume();
    const ParticleEmitter &emitter = plume->getEmitter();

    plume->advance();
    EXPECT_EQ(ParticleTestSupport::slotsInUse(emitter), 0);
    EXPECT_EQ(emitter.getLastTime(), 1.0f);
    EXPECT_EQ(emitter.getPreviousPosition()[0], -2.0f);
    EXPECT_EQ(emitter.getPreviousPosition()[1], 1.0f);
    EXPECT_EQ(emitter.getPreviousPosition()[2], 0.5f);

    fake.clock = 1016; // 300 per second for 16 ms: 4.8
    plume->advance();
    ASSERT_EQ(ParticleTestSupport::slotsInUse(emitter), 4);
    EXPECT_EQ(emitter.getLastTime(), clockSeconds(1016));
    for (int i = 0; i < 4; ++i) {
        const Particle &p = emitter.getParticle(i);
        EXPECT_EQ(p.lifetime, 2.0f);
        EXPECT_EQ(p.color[0], 0.25f);
        EXPECT_EQ(p.color[1], 0.5f);
        EXPECT_EQ(p.color[2], 0.75f);
        EXPECT_EQ(p.color[3], 1.0f);
        EXPECT_EQ(p.colorRate[0], 0.375f); // to the end colour in the two seconds it lives
        EXPECT_EQ(p.colorRate[1], -0.25f);
        EXPECT_EQ(p.colorRate[2], -0.125f);
        EXPECT_EQ(p.alpha, 1.0f);
        EXPECT_EQ(p.alphaRate, -0.5f);
        EXPECT_EQ(p.size, 1.0f);
        EXPECT_EQ(p.sizeRate, -0.25f);
        const float centre[3] = {-2.0f, 1.0f, 0.5f};
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(std::fabs(p.velocity[axis]), 0.0f) << "slot " << i;
            float offset = (p.position[axis] - centre[axis]) * 200.0f;
            EXPECT_LE(std::fabs(offset), 100.0f) << "slot " << i;
            EXPECT_NEAR(offset, std::round(offset), 1e-3) << "slot " << i;
        }
    }
    EXPECT_NEAR(emitter.getPending(), 0.8f, 1e-4);
}

TEST(PlumeEffect, RisesUnderItsUpwardAcceleration)
{
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    fake.clock = 1000;
    auto plume = aPlume();
    plume->advance();
    fake.clock = 1016;
    plume->advance();
    fake.clock = 1516;
    plume->advance();
    const Particle &p = plume->getEmitter().getParticle(0);
    float dt = clockSeconds(1516) - clockSeconds(1016);
    EXPECT_EQ(p.velocity[0], 0.0f);
    EXPECT_EQ(p.velocity[1], 2.0f * dt);
    EXPECT_EQ(p.velocity[2], 0.0f);
    EXPECT_EQ(p.size, 1.0f + -0.25f * dt);
}

// Frames every 16 ms from construction: emission stops two seconds in, and four seconds
// in the last particle has faded out.
TEST(PlumeEffect, EmitsForTwoSecondsAndHasFadedOutAfterFour)
{
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    fake.clock = 1000;
    auto plume = aPlume();
    const ParticleEmitter &emitter = plume->getEmitter();
    int spawnedBeforeEnd = 0, spawnedAfterEnd = 0, mostAlive = 0;
    for (uint32_t ms = 1000; ms <= 5016; ms += 16) {
        fake.clock = ms;
        plume->advance();
        (ms < 3000 ? spawnedBeforeEnd : spawnedAfterEnd) += ParticleTestSupport::spawnedNow(emitter);
        mostAlive = std::max(mostAlive, ParticleTestSupport::slotsInUse(emitter));
    }
    EXPECT_GE(spawnedBeforeEnd, 595);
    EXPECT_LE(spawnedBeforeEnd, 600);
    EXPECT_EQ(spawnedAfterEnd, 0);
    EXPECT_LE(mostAlive, 600);
    EXPECT_EQ(emitter.getLiveCount(), 0);
    EXPECT_FALSE(plume->finished());
}

struct WindowCase {
    const char *name;
    uint32_t clocks[4]; // frame readings after construction at 1000 ms
    int spawned[4];     // particles each of these frames spawns
};
class PlumeWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PlumeWindow, EmitsOnlyWhileTheClockRunsOnInsideTheWindow)
{
    const WindowCase &c = GetParam();
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    fake.clock = 1000;
    auto plume = aPlume();
    int used = 0; // nothing dies within these readings
    for (int i = 0; i < 4; ++i) {
        fake.clock = c.clocks[i];
        plume->advance();
        int nowUsed = ParticleTestSupport::slotsInUse(plume->getEmitter());
        EXPECT_EQ(nowUsed - used, c.spawned[i]) << "at " << c.clocks[i];
        used = nowUsed;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, PlumeWindow, ::testing::Values(
    WindowCase{"Running", {1000, 1100, 1200, 2900}, {0, 30, 30, 510}},
    WindowCase{"StartUpLongerThanTheWindow", {3100, 3200, 3300, 3400}, {0, 0, 0, 0}},
    WindowCase{"WindowEndsAtTwoSeconds", {1000, 2990, 3000, 3010}, {0, 597, 0, 0}},
    // The clock went back (it wrapped): the window is over for good.
    WindowCase{"ClockGoesBack", {1000, 1100, 900, 1200}, {0, 30, 0, 0}}),
    [](const auto &tested) { return std::string(tested.param.name); });
// clang-format on

TEST(PlumeEffect, LoadsTheFlareFromTheWorkingDirectory)
{
    FakePlatform fake;
    FakePlatform::Installed use(fake);
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(BATTLE_ASSETS), 0);
    auto plume = aPlume();
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_NE(plume->getEmitter().getTexture().data, nullptr);
    EXPECT_EQ(plume->getEmitter().getTexture().width, 64u);

    auto elsewhere = aPlume();
    EXPECT_EQ(elsewhere->getEmitter().getTexture().data, nullptr);
}

} // namespace

/*
 * Pins the random generator down in three ways: by known sequences for a few seeds, by a
 * step-by-step comparison with the reference generator, and by the range its draws cover.
 */
#include <gtest/gtest.h>
#include <vector>
#include "common/Random.h"
#include "support/ReferenceRandom.h"

struct SeedCase {
    uint32_t seed;
    std::vector<int> draws;
};
class RandomDraws : public ::testing::TestWithParam<SeedCase> {};

TEST_P(RandomDraws, FollowTheGeneratorsSequence)
{
    auto [seed, expected] = GetParam();
    Random::seed(seed);
    std::vector<int> got;
    // The length of the expected list sets how many draws are made.
    for (size_t i = 0; i < expected.size(); ++i)
        got.push_back(Random::draw());
    EXPECT_EQ(got, expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Seeds, RandomDraws, ::testing::Values(
    SeedCase{1, {41, 18467, 6334, 26500, 19169}},
    SeedCase{0, {38, 7719, 21238, 2437, 8855}},
    SeedCase{12345, {7584, 19164, 25795, 22125, 5828}},
    SeedCase{0xffffffffu, {35, 29739, 3374, 11141, 31308}}));
// clang-format on

// The tests of other suites predict draws with the reference generator: it must be the
// game's, state for state, or their expectations would prove nothing.
TEST(Random, MatchesTheReferenceGeneratorStateForState)
{
    for (uint32_t seed : {0u, 1u, 12345u, 0x80000000u, 0xffffffffu}) {
        Random::seed(seed);
        ReferenceRandom reference(seed);
        for (int i = 0; i < 10000; ++i) {
            ASSERT_EQ(Random::draw(), reference.draw()) << "seed " << seed << ", draw " << i;
            // A draw shows fifteen bits at most, so the state is compared too; a difference
            // outside those bits would otherwise pass unnoticed.
            ASSERT_EQ(Random::state(), reference.state()) << "seed " << seed << ", draw " << i;
        }
    }
}

TEST(Random, DrawsStayWithinFifteenBitsAndReachBothEnds)
{
    Random::seed(7);
    int low = Random::maxDraw, high = 0;
    // There are 32768 possible values, so 200000 draws give each about six chances. The fixed seed
    // makes the outcome the same on each run.
    for (int i = 0; i < 200000; ++i) {
        int d = Random::draw();
        ASSERT_GE(d, 0);
        ASSERT_LE(d, Random::maxDraw);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, Random::maxDraw);
}

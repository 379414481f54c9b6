/*
 * Sets up an enemy with known moves and AP, seeds the generator and asks chooseEnemyMove for one
 * choice, without playing a turn. The single parameterized test compares the name returned, the
 * generator's state afterwards and the enemy's AP. The scratch folder has to be entered before the
 * catalogues are first used, and the seed is set last so that the draws counted are those of the
 * choice.
 */
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>
#include "World.h"
#include "battle/Battle.h"
#include "battle/Combatant.h"
#include "common/Random.h"
#include "data/AttackCatalogue.h"
#include "data/SpellCatalogue.h"
#include "support/ReferenceRandom.h"

namespace {
// An enemy's moves and AP, a seed, and the move the tactic picks with the number of draws
// it takes. The test moves cost: TestJab 1, TestHeavy 7, TestBolt 4, TestTwin (spell) 9.
struct TacticCase {
    const char *label;
    std::vector<std::string> attacks, spells;
    // The cases lie on both sides of a quarter of maxAp: 4 of 20 is below the quarter, 5, while 3
    // of 12 is exactly on it.
    int32_t ap, maxAp;
    uint32_t seed;
    std::string move;
    // A choice settled at once takes three draws with a spell known and two without, so 21 is
    // seven rounds. Zero is expected at or above a quarter when no move can be paid for, as with
    // costs 7 and 4 at 3 of 10 AP.
    int draws;
};
void PrintTo(const TacticCase &c, std::ostream *out) { *out << c.label; }

class ChooseEnemyMove : public ::testing::TestWithParam<TacticCase> {};

TEST_P(ChooseEnemyMove, PicksTheCasesMoveUsingExactlyItsDrawsAndSpendsNoAp)
{
    enterTestWorld();
    ASSERT_TRUE(AttackCatalogue::instance().ok()) << AttackCatalogue::instance().problem();
    ASSERT_TRUE(SpellCatalogue::instance().ok()) << SpellCatalogue::instance().problem();
    const TacticCase &c = GetParam();
    Combatant enemy("E", 10, 10, 0, 10, 0, 100, c.maxAp, 0, 0);
    for (const std::string &name : c.attacks)
        enemy.learnAttack(AttackCatalogue::instance().find(name));
    for (const std::string &name : c.spells)
        enemy.learnSpell(SpellCatalogue::instance().find(name));
    enemy.setAp(c.ap);
    Combatant player("P", 0, 0, 0, 0, 0, 100, 10, 0, 0);
    std::ostringstream trace;
    Battle battle(nullptr, &player, &enemy, trace);

    Random::seed(c.seed);
    EXPECT_EQ(battle.chooseEnemyMove(), c.move);
    // Comparing states catches a draw too many or too few even when the right move comes out.
    EXPECT_EQ(Random::state(), ReferenceRandom::stateAfter(c.seed, c.draws));
    EXPECT_EQ(enemy.getAp(), c.ap);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ChooseEnemyMove, ::testing::Values(
    TacticCase{"ZeroApCharges", {"TestJab"}, {"TestBolt"}, 0, 10, 1u, "Charge AP", 3},
    TacticCase{"ZeroApWithoutSpells", {"TestJab"}, {}, 0, 10, 1u, "Charge AP", 2},
    TacticCase{"BelowAQuarterASpellAttemptCharges", {"TestJab"}, {"TestBolt"}, 4, 20, 3u, "Charge AP", 3},
    TacticCase{"BelowAQuarterAnAttackAttemptAttacks", {"TestJab"}, {"TestBolt"}, 4, 20, 1u, "TestJab", 3},
    TacticCase{"ASpellAttemptCasts", {"TestJab"}, {"TestBolt"}, 10, 10, 3u, "TestBolt", 3},
    TacticCase{"AnAttackAttempt", {"TestJab"}, {"TestBolt"}, 10, 10, 1u, "TestJab", 3},
    TacticCase{"AtAQuarterWithoutSpellsEveryAttemptAttacks", {"TestJab"}, {}, 3, 12, 3u, "TestJab", 2},
    TacticCase{"UnaffordableDrawsAreRedrawn", {"TestJab", "TestHeavy"}, {"TestBolt"}, 3, 10, 1u, "TestJab", 21},
    TacticCase{"UnaffordableSpellsAreRedrawn", {"TestJab"}, {"TestTwin", "TestBolt"}, 5, 10, 188u, "TestBolt", 9},
    TacticCase{"BelowAQuarterNothingAffordableStillCharges", {"TestHeavy"}, {"TestBolt"}, 1, 10, 1u, "Charge AP", 6},
    TacticCase{"NothingEverAffordableCharges", {"TestHeavy"}, {"TestBolt"}, 3, 10, 1u, "Charge AP", 0},
    TacticCase{"NothingEverAffordableWithoutSpells", {"TestHeavy"}, {}, 6, 10, 1u, "Charge AP", 0},
    TacticCase{"NothingEverAffordableAtNegativeAp", {"TestHeavy"}, {}, -1, -10, 1u, "Charge AP", 0}),
    [](const ::testing::TestParamInfo<TacticCase> &tested) { return std::string(tested.param.label); });
// clang-format on
}

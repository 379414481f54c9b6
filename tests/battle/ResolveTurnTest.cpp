/*
 * Checks a turn in two separate halves: Battle::resolveTurn, which plays a command and returns a
 * TurnResult, and reportTurn, which turns such a result into words. The first table starts real
 * fighters at chosen HP and AP and compares both the result and what is left of them; the second
 * fills in results by hand, so the wording is checked without rolls or catalogues.
 */
#include <gtest/gtest.h>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include "World.h"
#include "battle/Battle.h"
#include "battle/Combatant.h"
#include "battle/TurnReport.h"
#include "common/Random.h"
#include "data/Armor.h"
#include "data/AttackCatalogue.h"
#include "data/SpellCatalogue.h"
#include "data/Weapon.h"

namespace {
using Standing = TurnResult::Standing;

// The fighters of the turn tables: the Hero's TestJab hits the Goblin for 12 with seed 7,
// the Goblin's TestJab hits back for 11 (10 while the Hero charges) at agility 10 and
// never at agility 0.
struct ResolveCase {
    const char *label;
    // The Goblin still answers after falling to 0, which is how both can fall in one turn: 12 - 12
    // and 11 - 11 give Pyrrhic. Rows that need a clear win set its agility to 0, so that the
    // answer misses.
    int32_t heroHp, heroAp, goblinHp, goblinAgility;
    const char *command;
    bool refused, playerCharged;
    int32_t playerDamage;
    // Filled in even when the move misses, but empty when the command was refused, because the
    // enemy then does not act.
    const char *enemyMove;
    bool enemyCharged;
    int32_t enemyDamage;
    Standing standing;
    // HP is not clamped at zero: 5 - 12 leaves -7, and such a fighter counts as fallen just like
    // one at exactly 0.
    int32_t heroHpAfter, goblinHpAfter;
};
void PrintTo(const ResolveCase &c, std::ostream *out) { *out << c.label; }

class ResolveTurn : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTurn, SaysWhatHappenedAndHowTheFightStands)
{
    enterTestWorld();
    // Stops with the catalogue's own message, rather than letting a loading problem show up as a
    // string of wrong numbers.
    ASSERT_TRUE(AttackCatalogue::instance().ok()) << AttackCatalogue::instance().problem();
    const ResolveCase &c = GetParam();
    Weapon stick("Stick", 1.0f, 1.0f, 0);
    Armor cloth("Cloth", 0.0f, 0.0f, 0);
    Combatant hero("Hero", 10, 10, 0, 10, 0, 100, 10, 0, 0);
    Combatant goblin("Goblin", 10, c.goblinAgility, 0, 0, 0, 100, 10, 0, 0);
    // Both get the same move and gear, so the rows differ only in HP, AP, the Goblin's agility and
    // the command.
    for (Combatant *fighter : {&hero, &goblin}) {
        fighter->learnAttack(AttackCatalogue::instance().find("TestJab"));
        fighter->equipWeapon(&stick);
        fighter->equipArmor(&cloth);
    }
    // Set after construction, which starts both at their maxima of 100 HP and 10 AP.
    hero.setHp(c.heroHp);
    hero.setAp(c.heroAp);
    goblin.setHp(c.goblinHp);
    std::ostringstream trace;
    Battle battle(nullptr, &hero, &goblin, trace);

    // Seeded right before the turn because the expected damage depends on where in the sequence
    // each draw falls. An extra draw anywhere in the turn would change the numbers in the table.
    Random::seed(7);
    TurnResult turn = battle.resolveTurn(c.command);
    EXPECT_EQ(turn.command, c.command);
    EXPECT_EQ(turn.refused, c.refused);
    EXPECT_EQ(turn.playerCharged, c.playerCharged);
    EXPECT_EQ(turn.playerDamage, c.playerDamage);
    EXPECT_EQ(turn.enemyMove, c.enemyMove);
    EXPECT_EQ(turn.enemyCharged, c.enemyCharged);
    EXPECT_EQ(turn.enemyDamage, c.enemyDamage);
    EXPECT_EQ(turn.standing, c.standing);
    EXPECT_EQ(hero.getHp(), c.heroHpAfter);
    EXPECT_EQ(goblin.getHp(), c.goblinHpAfter);
    // The battle must be over exactly when the standing is no longer Ongoing.
    EXPECT_EQ(battle.isOver(), c.standing != Standing::Ongoing);
    // A refused command writes no trace, while each turn that is played leaves some, even if a
    // fighter only charges.
    EXPECT_EQ(trace.str().empty(), c.refused);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ResolveTurn, ::testing::Values(
    ResolveCase{"BothUp", 100, 10, 100, 10, "TestJab", false, false, 12, "TestJab", false, 11, Standing::Ongoing, 89, 88},
    ResolveCase{"BothAtOne", 12, 10, 13, 10, "TestJab", false, false, 12, "TestJab", false, 11, Standing::Ongoing, 1, 1},
    ResolveCase{"EnemyAtExactlyZero", 100, 10, 12, 0, "TestJab", false, false, 12, "TestJab", false, 0, Standing::Won, 100, 0},
    ResolveCase{"EnemyBelowZero", 100, 10, 5, 0, "TestJab", false, false, 12, "TestJab", false, 0, Standing::Won, 100, -7},
    ResolveCase{"PlayerAtExactlyZero", 10, 4, 100, 10, "Charge AP", false, true, 0, "TestJab", false, 10, Standing::Slain, 0, 100},
    ResolveCase{"PlayerBelowZero", 5, 4, 100, 10, "Charge AP", false, true, 0, "TestJab", false, 10, Standing::Slain, -5, 100},
    ResolveCase{"BothAtExactlyZero", 11, 10, 12, 10, "TestJab", false, false, 12, "TestJab", false, 11, Standing::Pyrrhic, 0, 0},
    ResolveCase{"Refused", 100, 10, 100, 10, "Dance", true, false, 0, "", false, 0, Standing::Ongoing, 100, 100}),
    [](const ::testing::TestParamInfo<ResolveCase> &tested) { return std::string(tested.param.label); });
// clang-format on

// The words alone, from results no battle has to produce.
struct ReportCase {
    const char *label;
    TurnResult turn;
    std::string report;
};
void PrintTo(const ReportCase &c, std::ostream *out) { *out << c.label; }

class ReportTurn : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportTurn, WordsTheResult)
{
    // The enemy's name comes in as an argument, since the result itself carries only the names of
    // the moves.
    EXPECT_EQ(reportTurn(GetParam().turn, "Orc"), GetParam().report);
}

TurnResult made(bool refused, bool playerCharged, int32_t playerDamage, bool enemyCharged, int32_t enemyDamage,
                Standing standing)
{
    TurnResult turn;
    // Has to take precedence in the wording: the refused row has no charge and no damage on either
    // side, and would otherwise read as two misses.
    turn.refused = refused;
    turn.command = "Ultima";
    turn.playerCharged = playerCharged;
    // Only 0 is worded as a miss; -5 is still reported as a hit, which fits a critical hit whose
    // doubling wrapped.
    turn.playerDamage = playerDamage;
    turn.enemyMove = "Bite";
    turn.enemyCharged = enemyCharged;
    turn.enemyDamage = enemyDamage;
    // Anything but Ongoing replaces the whole report, so the Won row's damages of 40 and 3 do not
    // appear in its text.
    turn.standing = standing;
    return turn;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ReportTurn, ::testing::Values(
    ReportCase{"Refused", made(true, false, 0, false, 0, Standing::Ongoing), "Can't do that!"},
    ReportCase{"Hits", made(false, false, 40, false, 3, Standing::Ongoing), "Attack: Ultima for 40 damage.  You got hit for 3 damage by Bite."},
    ReportCase{"Charges", made(false, true, 0, true, 0, Standing::Ongoing), "You charged for AP.  The Orc charged for AP."},
    ReportCase{"Misses", made(false, false, 0, false, 0, Standing::Ongoing), "You miss the Orc.  The Orc misses you."},
    ReportCase{"NegativeDamage", made(false, false, -5, false, -2147483647 - 1, Standing::Ongoing),
               "Attack: Ultima for -5 damage.  You got hit for -2147483648 damage by Bite."},
    ReportCase{"Won", made(false, false, 40, false, 3, Standing::Won), "A winner is you!"},
    ReportCase{"Slain", made(false, true, 0, false, 3, Standing::Slain), "Slain..."},
    ReportCase{"Pyrrhic", made(false, false, 40, false, 3, Standing::Pyrrhic), "What a Pyrrhic victory!"}),
    [](const ::testing::TestParamInfo<ReportCase> &tested) { return std::string(tested.param.label); });
// clang-format on
}

/*
 * Plays whole turns between the Hero and a Goblin and checks what they leave behind: the report,
 * the trace, both fighters' HP and AP, the panel, the end of the fight and the number of random
 * draws. The fixture prepares the Hero and the shared equipment, while the tests build their own
 * Goblin and Battle. The parameterized test seeds the generator after all setup and plays one
 * turn; the last test plays two in a row to see which end message is kept.
 */
#include <gtest/gtest.h>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include "World.h"
#include "battle/Battle.h"
#include "battle/Combatant.h"
#include "common/Random.h"
#include "data/Armor.h"
#include "data/AttackCatalogue.h"
#include "data/SpellCatalogue.h"
#include "data/Weapon.h"
#include "support/FakePlatform.h"
#include "support/ReferenceRandom.h"
#include "ui/StatusPanel.h"

namespace {
// A panel value no turn produces, to see whether the panel was touched.
constexpr int untouched = -7777;

// The two fighters of the turn tests. The Hero (strength, agility and magic 10) hits the
// Goblin with every TestJab and TestBolt (to-hit 100) for 10 to 14 and 20; the Goblin's
// TestJab hits the Hero when its agility is 10 and never at agility 0. Nobody wears armor.
class TurnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This has to come before the first instance() call, because the catalogues load once,
        // from the directory that is current then. A failed ASSERT here also keeps the test body
        // from running.
        enterTestWorld();
        ASSERT_TRUE(AttackCatalogue::instance().ok()) << AttackCatalogue::instance().problem();
        ASSERT_TRUE(SpellCatalogue::instance().ok()) << SpellCatalogue::instance().problem();
        const AttackCatalogue &attacks = AttackCatalogue::instance();
        const SpellCatalogue &spells = SpellCatalogue::instance();
        for (const char *name : {"TestJab", "TestTwin", "TestWhiff"})
            hero.learnAttack(attacks.find(name));
        // TestTwin is now known both as an attack for 1 AP and as a spell for 9. At 5 AP the spell
        // is out of reach, so the command falls to the attack and leaves 4 AP.
        for (const char *name : {"TestTwin", "TestBolt"})
            hero.learnSpell(spells.find(name));
        hero.equipWeapon(&stick);
        hero.equipArmor(&cloth);
    }

    // The fighters are given pointers to these two, so they are declared before the hero and
    // outlive it. A Goblin local to a test body is gone before the fixture is.
    Weapon stick{"Stick", 1.0f, 1.0f, 0};
    Armor cloth{"Cloth", 0.0f, 0.0f, 0};
    Combatant hero{"Hero", 10, 10, 0, 10, 0, 100, 10, 0, 0};
    FakePlatform fake;
    // It is built from fake and so must stay declared after it: members are constructed in this
    // order and destroyed in reverse.
    FakePlatform::Installed use{fake};
};

struct TurnCase {
    const char *label;
    // The Goblin's agility switches its attack: at 10 the trace shows a to-hit of 100, at 0 it
    // shows nan and the report tells of a miss.
    int32_t heroHp, heroAp, goblinHp, goblinAp, goblinAgility;
    const char *command;
    uint32_t seed;
    // The Goblin takes two draws to choose, one for the hit roll and one for the damage, and the
    // last is taken even on a miss. The Hero's attack adds two and TestBolt one, giving 6 and 5. A
    // charge adds none, and a refused command leaves the generator where it was.
    int draws;
    std::string report, trace;
    int32_t heroHpAfter, heroApAfter, goblinHpAfter, goblinApAfter;
};
void PrintTo(const TurnCase &c, std::ostream *out) { *out << c.label; }

// TurnTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TakeTurn : public TurnTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TakeTurn, PlaysBothMovesAndReportsThem)
{
    const TurnCase &c = GetParam();
    Combatant enemy("Goblin", 10, c.goblinAgility, 0, 0, 0, 100, 10, 0, 0);
    enemy.learnAttack(AttackCatalogue::instance().find("TestJab"));
    enemy.equipWeapon(&stick);
    enemy.equipArmor(&cloth);
    hero.setHp(c.heroHp);
    hero.setAp(c.heroAp);
    enemy.setHp(c.goblinHp);
    enemy.setAp(c.goblinAp);
    StatusPanel panel("Hero", untouched, untouched, "Goblin", untouched, untouched);
    std::ostringstream out;
    Battle battle(&panel, &hero, &enemy, out);

    Random::seed(c.seed);
    std::string report = battle.takeTurn(c.command);
    std::string trace = out.str();
    EXPECT_EQ(report, c.report);
    EXPECT_EQ(trace, c.trace);
    EXPECT_EQ(Random::state(), ReferenceRandom::stateAfter(c.seed, c.draws));
    EXPECT_EQ(hero.getHp(), c.heroHpAfter);
    EXPECT_EQ(hero.getAp(), c.heroApAfter);
    EXPECT_EQ(enemy.getHp(), c.goblinHpAfter);
    EXPECT_EQ(enemy.getAp(), c.goblinApAfter);
    // A refused command must cost nothing and give the Goblin no move, so the panel is expected to
    // keep the values it was built with.
    bool refused = c.report == "Can't do that!";
    EXPECT_EQ(panel.getPlayerHp(), refused ? untouched : c.heroHpAfter);
    EXPECT_EQ(panel.getPlayerAp(), refused ? untouched : c.heroApAfter);
    EXPECT_EQ(panel.getEnemyHp(), refused ? untouched : c.goblinHpAfter);
    EXPECT_EQ(panel.getEnemyAp(), refused ? untouched : c.goblinApAfter);
    // Zero HP already counts as felled: 12 HP less 12 damage ends the fight. HP is not held at
    // zero either, so 5 less 12 is expected as -7, on the panel too.
    bool ended = c.heroHpAfter <= 0 || c.goblinHpAfter <= 0;
    EXPECT_EQ(battle.isOver(), ended);
    EXPECT_EQ(battle.getEndMessage(), ended ? c.report : "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TakeTurn, ::testing::Values(
    TurnCase{"ChargeBelowHalf", 100, 4, 100, 10, 10, "Charge AP", 7u, 4,
             "You charged for AP.  You got hit for 10 damage by TestJab.",
             "Goblin THP: 100\nGoblin hitroll: 16\n",
             90, 5, 100, 9},
    TurnCase{"ChargeAtHalf", 100, 5, 100, 10, 0, "Charge AP", 7u, 4,
             "You charged for AP.  The Goblin misses you.",
             "Goblin THP: nan\nGoblin hitroll: 16\n",
             100, 5, 100, 9},
    TurnCase{"ChargeAboveHalf", 100, 8, 100, 10, 0, "Charge AP", 7u, 4,
             "You charged for AP.  The Goblin misses you.",
             "Goblin THP: nan\nGoblin hitroll: 16\n",
             100, 8, 100, 9},
    TurnCase{"UnaffordableSpell", 100, 3, 100, 10, 10, "TestBolt", 7u, 0,
             "Can't do that!",
             "",
             100, 3, 100, 10},
    TurnCase{"UnknownCommand", 100, 10, 100, 10, 10, "Dance", 7u, 0,
             "Can't do that!",
             "",
             100, 10, 100, 10},
    TurnCase{"LowerCaseName", 100, 10, 100, 10, 10, "testjab", 7u, 0,
             "Can't do that!",
             "",
             100, 10, 100, 10},
    TurnCase{"SpellNameTriedAsAttack", 100, 5, 100, 10, 0, "TestTwin", 7u, 6,
             "Attack: TestTwin for 12 damage.  The Goblin misses you.",
             "Hero THP: 100\nHero hitroll: 62\nGoblin THP: nan\nGoblin hitroll: 22\n",
             100, 4, 88, 9},
    TurnCase{"SpellHits", 100, 10, 100, 10, 0, "TestBolt", 7u, 5,
             "Attack: TestBolt for 20 damage.  The Goblin misses you.",
             "Hero THP: 100\nHero hitroll: 62\nGoblin THP: nan\nGoblin hitroll: 41\n",
             100, 6, 80, 9},
    TurnCase{"BothHit", 100, 10, 100, 10, 10, "TestJab", 7u, 6,
             "Attack: TestJab for 12 damage.  You got hit for 11 damage by TestJab.",
             "Hero THP: 100\nHero hitroll: 62\nGoblin THP: 100\nGoblin hitroll: 22\n",
             89, 9, 88, 9},
    TurnCase{"MissNamesTheEnemy", 100, 10, 100, 10, 0, "TestWhiff", 7u, 6,
             "You miss the Goblin.  The Goblin misses you.",
             "Hero THP: nan\nHero hitroll: 62\nGoblin THP: nan\nGoblin hitroll: 22\n",
             100, 8, 100, 9},
    TurnCase{"EnemyAtZeroApCharges", 100, 10, 100, 0, 10, "TestJab", 7u, 4,
             "Attack: TestJab for 12 damage.  The Goblin charged for AP.",
             "Hero THP: 100\nHero hitroll: 62\n",
             100, 9, 88, 1},
    TurnCase{"EnemyFelledYetActing", 100, 10, 5, 10, 10, "TestJab", 7u, 6,
             "A winner is you!",
             "Hero THP: 100\nHero hitroll: 62\nGoblin THP: 100\nGoblin hitroll: 22\n",
             89, 9, -7, 9},
    TurnCase{"EnemyAtExactlyZero", 100, 10, 12, 10, 0, "TestJab", 7u, 6,
             "A winner is you!",
             "Hero THP: 100\nHero hitroll: 62\nGoblin THP: nan\nGoblin hitroll: 22\n",
             100, 9, 0, 9},
    TurnCase{"Slain", 5, 10, 100, 10, 10, "Charge AP", 7u, 4,
             "Slain...",
             "Goblin THP: 100\nGoblin hitroll: 16\n",
             -5, 10, 100, 9},
    TurnCase{"Pyrrhic", 5, 10, 5, 10, 10, "TestJab", 7u, 6,
             "What a Pyrrhic victory!",
             "Hero THP: 100\nHero hitroll: 62\nGoblin THP: 100\nGoblin hitroll: 22\n",
             -6, 9, -7, 9}),
    [](const ::testing::TestParamInfo<TurnCase> &tested) { return std::string(tested.param.label); });
// clang-format on
}

namespace {
TEST_F(TurnTest, AFightThatHasEndedKeepsItsFirstEndMessage)
{
    Combatant enemy("Goblin", 10, 10, 0, 0, 0, 5, 10, 0, 0);
    enemy.learnAttack(AttackCatalogue::instance().find("TestJab"));
    enemy.equipWeapon(&stick);
    enemy.equipArmor(&cloth);
    // With seed 7 the first turn takes 11 from the Hero and leaves 4, enough to win. A second hit
    // does at least 10, so the Hero falls in the next turn.
    hero.setHp(15);
    std::ostringstream out;
    Battle battle(nullptr, &hero, &enemy, out);
    Random::seed(7);
    EXPECT_EQ(battle.takeTurn("TestJab"), "A winner is you!");
    // Played on regardless, the next turn fells the Hero too.
    EXPECT_EQ(battle.takeTurn("TestJab"), "What a Pyrrhic victory!");
    EXPECT_TRUE(battle.isOver());
    // The second turn reported a different ending, yet the stored message stays that of the turn
    // that decided the fight.
    EXPECT_EQ(battle.getEndMessage(), "A winner is you!");
}
}

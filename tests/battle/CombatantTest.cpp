#include <gtest/gtest.h>
#include <cstdint>
#include <sstream>
#include <string>
#include "World.h"
#include "battle/Combatant.h"
#include "common/Random.h"
#include "data/Armor.h"
#include "data/Attack.h"
#include "data/Spell.h"
#include "data/Weapon.h"
#include "support/ReferenceRandom.h"

namespace {
std::string traceOf(const std::string &name, const std::string &thp, int roll)
{
    return name + " THP: " + thp + "\n" + name + " hitroll: " + std::to_string(roll) + "\n";
}

TEST(Combatant, StartsAtItsMaximaKnowingNothing)
{
    Combatant c("Reru Vuvuzod", 30, 30, 25, 20, 20, 150, 10, 0, 0);
    EXPECT_EQ(c.getName(), "Reru Vuvuzod");
    EXPECT_EQ(c.getHp(), 150);
    EXPECT_EQ(c.getAp(), 10);
    EXPECT_TRUE(c.getAttacks().empty());
    EXPECT_TRUE(c.getSpells().empty());
    EXPECT_EQ(c.getWeapon(), nullptr);
    EXPECT_EQ(c.getArmor(), nullptr);
}

struct ChargeCase {
    int maxAp, ap, expected;
};
class ChargeAp : public ::testing::TestWithParam<ChargeCase> {};
TEST_P(ChargeAp, RaisesByATenthOnlyBelowHalf)
{
    auto [maxAp, ap, expected] = GetParam();
    Combatant c("c", 0, 0, 0, 0, 0, 1, maxAp, 0, 0);
    c.setAp(ap);
    c.chargeAp();
    EXPECT_EQ(c.getAp(), expected);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ChargeAp, ::testing::Values(
    ChargeCase{10, 4, 5}, ChargeCase{10, 5, 5}, ChargeCase{10, 0, 1}, ChargeCase{9, 0, 0}, ChargeCase{1, 0, 0},
    ChargeCase{15, 3, 4}, ChargeCase{10, 8, 8}, ChargeCase{20, -7, -5},
    ChargeCase{INT32_MIN, INT32_MIN + 1, INT32_MIN}));
// clang-format on

struct CanUseCase {
    int32_t cost, ap;
    bool known, expected;
};
class CanUse : public ::testing::TestWithParam<CanUseCase> {};
TEST_P(CanUse, NeedsTheMoveKnownAndAffordable)
{
    auto [cost, ap, known, expected] = GetParam();
    Attack attack("Jab", 1, 1, cost);
    Spell spell("Jab", 1, 1, cost, 0);
    Combatant c("c", 0, 0, 0, 0, 0, 1, 10, 0, 0);
    c.setAp(ap);
    if (known) {
        c.learnAttack(&attack);
        c.learnSpell(&spell);
    }
    EXPECT_EQ(c.canUse(&attack), expected);
    EXPECT_EQ(c.canUse(&spell), expected);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CanUse, ::testing::Values(
    CanUseCase{3, 3, true, true}, CanUseCase{4, 3, true, false}, CanUseCase{0, 3, false, false},
    CanUseCase{0, 0, true, true}, CanUseCase{-1, -1, true, true}, CanUseCase{1, 0, true, false}));
// clang-format on

TEST(Combatant, KnowsTheLearnedRecordNotItsName)
{
    Attack learned("Slash", 2, 1, 1), twin("Slash", 2, 1, 1);
    Spell spell("Slash", 2, 1, 1, 0);
    Combatant c("c", 0, 0, 0, 0, 0, 1, 10, 0, 0);
    c.learnAttack(&learned);
    EXPECT_TRUE(c.knows(&learned));
    EXPECT_FALSE(c.knows(&twin));
    EXPECT_FALSE(c.knows(&spell));
    EXPECT_FALSE(c.canUse(&twin));
    EXPECT_FALSE(c.canUse(nullptr));
}

TEST(Combatant, ListsAreCopiesInLearningOrder)
{
    Attack a("A", 1, 1, 1), b("B", 1, 1, 1);
    Spell s("S", 1, 1, 1, 0);
    Combatant c("c", 0, 0, 0, 0, 0, 1, 10, 0, 0);
    c.learnAttack(&b);
    c.learnSpell(&s);
    c.learnAttack(&a);
    c.learnAttack(&b);
    std::vector<const Attack *> attacks = c.getAttacks();
    EXPECT_EQ(attacks, (std::vector<const Attack *>{&b, &a, &b}));
    attacks.clear();
    EXPECT_EQ(c.getAttacks().size(), 3u);
    EXPECT_EQ(c.getSpells(), (std::vector<const Spell *>{&s}));
}

TEST(Combatant, EquippingCopiesTheItemsNumbers)
{
    Weapon sword("LongSword", 1.5f, 0.75f, 0), axe("Axe", 2.25f, 0.5f, 0);
    Armor shield("Shield", 1.25f, 2.5f, 0);
    Combatant c("c", 0, 0, 0, 0, 0, 1, 10, 0, 0);
    c.equipWeapon(&sword);
    c.equipArmor(&shield);
    c.equipWeapon(&axe);
    EXPECT_EQ(c.getWeapon(), &axe);
    EXPECT_EQ(c.getWeaponPower(), 2.25f);
    EXPECT_EQ(c.getWeaponAccuracy(), 0.5f);
    EXPECT_EQ(c.getArmor(), &shield);
    EXPECT_EQ(c.getArmorEvasion(), 1.25f);
    EXPECT_EQ(c.getArmorDefense(), 2.5f);
}

// One attack between two fighters: the actor's and the target's numbers, the wanted hit
// roll and spread remainder (half is the base damage / 2 the seed search divides by),
// and the exact result.
struct AttackCase {
    const char *label;
    int32_t strength, agility;
    float weaponPower, weaponAccuracy;
    float accuracy, power;
    int32_t targetAgility, targetDefense;
    float armorEvasion, armorDefense;
    uint32_t seed; // its first draws give the roll and the spread
    int roll;
    int32_t damage;
    const char *thp;
};

void PrintTo(const AttackCase &c, std::ostream *out) { *out << c.label; }

class UseAttack : public ::testing::TestWithParam<AttackCase> {};

TEST_P(UseAttack, RollsThenSpreadsAndWritesTheTrace)
{
    const AttackCase &c = GetParam();
    Weapon weapon("W", c.weaponPower, c.weaponAccuracy, 0);
    Armor none("None", 0, 0, 0), armor("A", c.armorEvasion, c.armorDefense, 0);
    Attack attack("Hit", c.accuracy, c.power, 3);
    Combatant actor("Reru Vuvuzod", c.strength, c.agility, 0, 0, 0, 100, 10, 0, 0);
    Combatant target("T", 0, c.targetAgility, c.targetDefense, 0, 0, 100, 10, 0, 0);
    actor.equipWeapon(&weapon);
    actor.equipArmor(&none);
    target.equipWeapon(&weapon);
    target.equipArmor(&armor);

    Random::seed(c.seed);
    std::ostringstream out;
    EXPECT_EQ(actor.useAttack(&target, &attack, out), c.damage);
    EXPECT_EQ(out.str(), traceOf("Reru Vuvuzod", c.thp, c.roll));
    EXPECT_EQ(Random::state(), ReferenceRandom::stateAfter(c.seed, 2));
    EXPECT_EQ(actor.getAp(), 7);
    EXPECT_EQ(target.getHp(), 100);
}

// The worked example: strength 30, agility 30, weapon power 1.5 and accuracy 1; the move's
// accuracy 2 and power 1; the target's agility 10, defense 20, armor 1 and 1. Its to-hit
// value is 83.3333 and its base damage 25, spread by up to 11. The seeds were found by
// hand from the generator's definition, the roll being draw % 100 + 1 and the spread draw %
// half the base (% 12 for a base of 25): seed 779 draws 2582 and 24888 (roll 83, spread 0),
// 1300 draws 4283, 21479 (84, 11), 432: 1449, 30743 (50, 11), 11310: 4204, 2915 (5, 11),
// 296: 1005, 10751 (6, 11), 830: 2749, 16000 (50, 4), 1351: 4450, 12592 (51, 4), 1325: 4365,
// 28046 (66, 2), 387: 1302, 5816 (3, 5816 % 7 = 6), 112: 404 (5), 31: 139 (40), 5623: 18400,
// 21816 (1, 0), 325: 1099, 27543 (100, 3), 15: 87, 5105 (88, 5), 1014: 3349, 27627 (50,
// 27627 % 20 = 7), 430970: 31149, 100 (50, 100), 2443882: 18104, 10 (5, 10), 2726695: 24149,
// 9 (50, 9).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, UseAttack, ::testing::Values(
    AttackCase{"RollOnTheFraction", 30, 30, 1.5f, 1, 2, 1, 10, 20, 1, 1, 779, 83, 25, "83.3333"},
    AttackCase{"RollAboveTheFraction", 30, 30, 1.5f, 1, 2, 1, 10, 20, 1, 1, 1300, 84, 0, "83.3333"},
    AttackCase{"TopOfTheSpread", 30, 30, 1.5f, 1, 2, 1, 10, 20, 1, 1, 432, 50, 36, "83.3333"},
    AttackCase{"RollFiveDoublesAfterTheSpread", 30, 30, 1.5f, 1, 2, 1, 10, 20, 1, 1, 11310, 5, 72, "83.3333"},
    AttackCase{"RollSixDoesNot", 30, 30, 1.5f, 1, 2, 1, 10, 20, 1, 1, 296, 6, 36, "83.3333"},
    AttackCase{"RollEqualToAWholeThp", 30, 30, 1.5f, 1, 2, 1, 30, 20, 1, 1, 830, 50, 29, "50"},
    AttackCase{"RollJustAboveAWholeThp", 30, 30, 1.5f, 1, 2, 1, 30, 20, 1, 1, 1351, 51, 0, "50"},
    AttackCase{"TwoThirds", 30, 30, 1.5f, 1, 2, 1, 20, 20, 1, 1, 1325, 66, 27, "66.6667"},
    AttackCase{"FloorOfOneIsNotDoubled", 30, 30, 1.5f, 1, 2, 1, 10, 60, 1, 1, 387, 3, 1, "83.3333"},
    AttackCase{"BaseOneGetsNoSpread", 30, 30, 1.5f, 1, 2, 1, 10, 44, 1, 1, 112, 5, 2, "83.3333"},
    AttackCase{"BaseZeroGetsTheFloor", 30, 30, 1.5f, 1, 2, 1, 10, 45, 1, 1, 112, 5, 1, "83.3333"},
    AttackCase{"BaseMinusOneGetsTheFloor", 30, 30, 1.5f, 1, 2, 1, 10, 46, 1, 1, 31, 40, 1, "83.3333"},
    AttackCase{"AccuracyBelowOneMissesAnEvader", 30, 30, 1.5f, 1, 0.9f, 1, 10, 20, 1, 1, 5623, 1, 0, "-inf"},
    AttackCase{"AccuracyBelowOneMissesANonEvader", 30, 30, 1.5f, 1, 0.9f, 1, 10, 20, 0.5f, 1, 5623, 1, 0, "nan"},
    AttackCase{"AccuracyBelowOneHitsANegativeEvader", 30, 30, 1.5f, 1, 0.9f, 1, -5, 20, 1, 1, 325, 100, 28, "inf"},
    AttackCase{"NegativeAgilityWithoutHitTermStillMisses", 30, -5, 1.5f, 1, 0.9f, 1, 10, 20, 1, 1, 5623, 1, 0,
               "-inf"},
    AttackCase{"MoveAndArmorFractionsTruncatedWeaponsNot", 30, 30, 1.5f, 1.5f, 2.9f, 1.9f, 10, 20, 1.9f, 1.9f, 15,
               88, 30, "88.8889"},
    AttackCase{"ProductWrapsAround", 1073741834, 30, 1.5f, 1, 2, 4, 10, 20, 1, 1, 1014, 50, 47, "83.3333"},
    AttackCase{"SpreadSumWrapsToTheFloor", 1073741824, 30, 2.0f, 1, 2, 1, 10, 20, 1, 1, 430970, 50, 1, "83.3333"},
    AttackCase{"CriticalDoublingWraps", 1073741824, 30, 2.0f, 1, 2, 1, 10, 20, 1, 1, 2443882, 5, -20, "83.3333"},
    AttackCase{"BaseSaturatesAtTheInt32Minimum", 1073741824, 30, 1.5f, 1, 2, 2, 10, 20, 1, 1, 2726695, 50, 1,
               "83.3333"}),
    [](const ::testing::TestParamInfo<AttackCase> &tested) { return std::string(tested.param.label); });
// clang-format on

struct SpellCase {
    const char *label;
    int32_t magic;
    float accuracy, power;
    int32_t targetAgility, resistance;
    uint32_t seed; // its first draw gives the roll
    int roll;
    int32_t damage;
    const char *thp;
};

void PrintTo(const SpellCase &c, std::ostream *out) { *out << c.label; }

class CastSpell : public ::testing::TestWithParam<SpellCase> {};

TEST_P(CastSpell, RollsOnceAndWritesTheTrace)
{
    const SpellCase &c = GetParam();
    Spell spell("Bolt", c.accuracy, c.power, 3, 0);
    Combatant actor("Reru Vuvuzod", 0, 0, 0, c.magic, 0, 100, 10, 0, 0);
    Combatant target("T", 0, c.targetAgility, 0, 0, c.resistance, 100, 10, 0, 0);

    Random::seed(c.seed);
    std::ostringstream out;
    EXPECT_EQ(actor.castSpell(&target, &spell, out), c.damage);
    EXPECT_EQ(out.str(), traceOf("Reru Vuvuzod", c.thp, c.roll));
    EXPECT_EQ(Random::state(), ReferenceRandom::stateAfter(c.seed, 1));
    EXPECT_EQ(actor.getAp(), 7);
}

// The worked example: magic 20, the spell's accuracy 3 and power 2, the target's agility 30
// and resistance 20: to-hit 50, damage 20, 40 on a critical roll. Each seed's first draw,
// found by hand, gives its roll as draw % 100 + 1: seed 112 draws 404 (roll 5), 51: 205 (6),
// 34: 149 (50), 65: 250 (51), 71: 270 (71), 10: 71 (72), 50: 201 (2), 19: 100 (1), 138: 489
// (90), 89: 329 (30).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CastSpell, ::testing::Values(
    SpellCase{"RollFiveDoubles", 20, 3, 2, 30, 20, 112, 5, 40, "50"},
    SpellCase{"RollSixDoesNot", 20, 3, 2, 30, 20, 51, 6, 20, "50"},
    SpellCase{"RollEqualToThp", 20, 3, 2, 30, 20, 34, 50, 20, "50"},
    SpellCase{"RollAboveThp", 20, 3, 2, 30, 20, 65, 51, 0, "50"},
    SpellCase{"ThpIsAWholeNumber", 7, 1, 1, 2, 0, 71, 71, 7, "71"},
    SpellCase{"RollAboveTheWholeThp", 7, 1, 1, 2, 0, 10, 72, 0, "71"},
    SpellCase{"FloorOfOneIsNotDoubled", 20, 3, 2, 30, 40, 50, 2, 1, "50"},
    SpellCase{"NegativeThpTruncatesTowardZero", 7, 1, 1, 9, 0, 19, 1, 0, "-28"},
    SpellCase{"NoMagicMissesAnEvader", 0, 3, 2, 10, 0, 19, 1, 0, "-inf"},
    SpellCase{"AccuracyBelowOneMissesAtZeroAgility", 20, 0.5f, 2, 0, 20, 19, 1, 0, "nan"},
    SpellCase{"AccuracyBelowOneHitsNegativeAgility", 20, 0.5f, 2, -3, 20, 138, 90, 20, "inf"},
    SpellCase{"HitTermWrappingToZeroIsNoHitTerm", 65536, 65536, 1, 10, 0, 19, 1, 0, "-inf"},
    SpellCase{"QuotientOfMinusOneWraps", -1, 1, 1, 536870911, 0, 19, 1, 0, "-2.14748e+09"},
    SpellCase{"DamageWrapsToTheFloor", 65536, 1, 32768, 0, 0, 89, 30, 1, "100"}),
    [](const ::testing::TestParamInfo<SpellCase> &tested) { return std::string(tested.param.label); });
// clang-format on

TEST(Combatant, AMissStillCostsTheMovesAp)
{
    Weapon weapon("W", 1, 1, 0);
    Armor armor("A", 0, 0, 0);
    Attack whiff("Whiff", 0.5f, 1, 4);
    Combatant actor("a", 10, 10, 0, 0, 0, 100, 10, 0, 0), target("t", 0, 10, 0, 0, 0, 100, 10, 0, 0);
    actor.equipWeapon(&weapon);
    actor.equipArmor(&armor);
    target.equipWeapon(&weapon);
    target.equipArmor(&armor);
    actor.setAp(2);
    Random::seed(1);
    std::ostringstream out;
    EXPECT_EQ(actor.useAttack(&target, &whiff, out), 0);
    EXPECT_EQ(actor.getAp(), -2);
}
}

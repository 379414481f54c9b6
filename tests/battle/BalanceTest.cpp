/*
 * Plays seeded duels between the two roster fighters and holds the win counts to bounds. Each turn
 * play() gets a command text from the chosen policy and hands it to Battle::takeTurn; the sensible
 * policy ranks moves by expectedDamage, the careless one draws from a fixed menu. The scoring
 * restates the damage rules by hand, so a change to those rules has to be made here too, or the
 * sensible player chooses by stale numbers.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "World.h"
#include "app/Roster.h"
#include "battle/Battle.h"
#include "battle/Combatant.h"
#include "common/Random.h"
#include "data/Attack.h"
#include "data/AttackCatalogue.h"
#include "data/Spell.h"
#include "data/SpellCatalogue.h"

namespace {
// Many duels of the shipped fighters: is the game worth playing? A sensible player picks
// the affordable move that does the most damage on average; a careless one presses any
// command the game accepts.
// clang-format off
enum class Policy { Sensible, Careless };
// clang-format on

double hitChance(double thp)
{
    // A roll from 1 to 100 hits when it does not exceed the to-hit value, so 83.33 leaves 83
    // hitting rolls and a chance of 0.83. The clamp covers values below 0 and above 100.
    return std::clamp(std::floor(thp), 0.0, 100.0) / 100.0;
}

// Average damage of one use, from the rules' own formulas: to-hit chance times the mean
// of the spread, with one roll in twenty doubled.
double expectedDamage(const Combatant &actor, const Combatant &target, const Attack &attack)
{
    double hitTerm = actor.getAgility() * double(actor.getWeaponAccuracy()) * std::trunc(attack.getAccuracy());
    double evasion = std::trunc(target.getArmorEvasion()) * static_cast<float>(target.getAgility());
    double chance = hitTerm > 0 ? hitChance((hitTerm - evasion) * 100 / hitTerm) : 0;
    double base = std::trunc(static_cast<float>(actor.getStrength()) * std::trunc(attack.getPower()) * actor.getWeaponPower() -
                             std::trunc(target.getArmorDefense()) * static_cast<float>(target.getDefense()));
    double half = std::trunc(base / 2);
    // The spread is a remainder by half, so it runs from 0 to half - 1: base 25 gives half 12, a
    // spread of 0 to 11 and a mean of 30.5. A base of 1 or less counts as 1.
    double mean = base > 1 ? base + (half - 1) / 2 : 1;
    return chance * mean * 1.05;
}

double expectedDamage(const Combatant &actor, const Combatant &target, const Spell &spell)
{
    double hitTerm = static_cast<float>(actor.getMagic()) * std::trunc(spell.getAccuracy());
    double chance = hitTerm > 0 ? hitChance(std::trunc((hitTerm - target.getAgility()) * 100 / hitTerm)) : 0;
    double base = static_cast<float>(actor.getMagic()) * std::trunc(spell.getPower()) -
                  static_cast<float>(target.getResistance());
    return chance * (base > 0 ? base * 1.05 : 1);
}

std::string sensibleCommand(const Combatant &player, const Combatant &enemy)
{
    // Stays the answer when no affordable move has an expected damage above 0. The strict
    // comparisons below keep the earlier move on a tie, attacks before spells.
    std::string best = "Charge AP";
    double most = 0;
    for (const Attack *attack : player.getAttacks())
        if (player.canUse(attack) && expectedDamage(player, enemy, *attack) > most) {
            most = expectedDamage(player, enemy, *attack);
            best = attack->getName();
        }
    for (const Spell *spell : player.getSpells())
        if (player.canUse(spell) && expectedDamage(player, enemy, *spell) > most) {
            most = expectedDamage(player, enemy, *spell);
            best = spell->getName();
        }
    return best;
}

std::vector<std::string> commands(const Combatant &player)
{
    // Affordability is not checked here, because play() picks again after a refusal. The closing
    // entry keeps the list from being empty, which the modulo in play() needs.
    std::vector<std::string> texts;
    for (const Attack *attack : player.getAttacks())
        texts.push_back(attack->getName());
    for (const Spell *spell : player.getSpells())
        texts.push_back(spell->getName());
    texts.push_back("Charge AP");
    return texts;
}

struct Outcome {
    int wins = 0, losses = 0, draws = 0, unfinished = 0, turns = 0;
};

// Fights copies of the two fighters, so every duel starts fresh; the moves stay the
// catalogues' own records, as the tactic needs.
Outcome play(RosterVariant variant, Policy policy, int fights)
{
    enterTestWorld();
    Combatant *player = nullptr, *enemy = nullptr;
    std::string problem;
    if (!buildRoster(variant, player, enemy, problem)) {
        ADD_FAILURE() << problem;
        return {};
    }
    Outcome outcome;
    for (int fight = 0; fight < fights; ++fight) {
        Combatant me = *player, foe = *enemy;
        std::ostringstream trace;
        Battle battle(nullptr, &me, &foe, trace);
        Random::seed(static_cast<uint32_t>(1000 + fight));
        // The careless choices come from a generator of their own, so they use up no draws of the
        // game's Random. Both are seeded from the fight number, which makes a run repeatable.
        std::mt19937 hand(static_cast<uint32_t>(fight));
        std::vector<std::string> menu = commands(me);
        int turn = 0;
        // The cap ends a duel that would go on forever; it then counts as unfinished, which both
        // tests reject.
        for (; turn < 1000 && !battle.isOver(); ++turn) {
            if (policy == Policy::Sensible) {
                battle.takeTurn(sensibleCommand(me, foe));
                continue;
            }
            // A refused command is replaced by another pick within the same turn, so refusals do
            // not add to the turn count.
            while (battle.takeTurn(menu[hand() % menu.size()]) == "Can't do that!") {
            }
        }
        outcome.turns += turn;
        // With the battle over, a player still standing means the enemy fell; with the player
        // down, the enemy's HP separates a loss from a draw.
        if (!battle.isOver())
            ++outcome.unfinished;
        else if (me.getHp() > 0)
            ++outcome.wins;
        else if (foe.getHp() > 0)
            ++outcome.losses;
        else
            ++outcome.draws;
    }
    return outcome;
}

constexpr int fights = 500;

void describe(const char *what, const Outcome &o)
{
    std::string text = std::string(what) + ": " + std::to_string(o.wins) + " won, " + std::to_string(o.losses) +
                       " lost, " + std::to_string(o.draws) + " both fell, " + std::to_string(o.unfinished) +
                       " unfinished, " + std::to_string(double(o.turns) / fights) + " turns on average";
    ::testing::Test::RecordProperty(what, text);
    std::cerr << text << "\n";
}

TEST(Balance, TheOrcUsuallyLosesToSensiblePlayAndCanWinAgainstCarelessPlay)
{
    Outcome sensible = play(RosterVariant::A, Policy::Sensible, fights);
    Outcome careless = play(RosterVariant::A, Policy::Careless, fights);
    describe("variant A, sensible", sensible);
    describe("variant A, careless", careless);
    EXPECT_EQ(sensible.unfinished, 0);
    EXPECT_EQ(careless.unfinished, 0);
    // Multiplying before dividing keeps the integer bound exact: 500 * 70 / 100 is 350, so at
    // least 351 wins are needed.
    EXPECT_GT(sensible.wins, fights * 70 / 100);
    EXPECT_GT(careless.losses + careless.draws, fights * 10 / 100);
    EXPECT_LT(careless.wins, sensible.wins);
}

TEST(Balance, KingArthurAgainstTheDragonIsClose)
{
    Outcome sensible = play(RosterVariant::B, Policy::Sensible, fights);
    Outcome careless = play(RosterVariant::B, Policy::Careless, fights);
    describe("variant B, sensible", sensible);
    describe("variant B, careless", careless);
    EXPECT_EQ(sensible.unfinished, 0);
    EXPECT_EQ(careless.unfinished, 0);
    EXPECT_GT(sensible.wins, fights * 35 / 100);
    EXPECT_LT(sensible.wins, fights * 65 / 100);
}
}

#include "battle/Combatant.h"

#include <cmath>
#include <ostream>
#include <limits>
#include <utility>
#include "common/Int32.h"
#include "common/Random.h"
#include "data/Attack.h"
#include "data/Armor.h"
#include "data/Spell.h"
#include "data/Weapon.h"

namespace {
using int32::add;
using int32::mul;
using int32::quotient;
using int32::sub;

// Truncation toward zero of a floating value to an int32. Values beyond the int32 range
// saturate at its ends and a value that is not a number gives 0, where a bare cast would
// be undefined.
int32_t truncate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483649.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// A to-hit value that is not a number is always written as "nan", whatever sign bit the
// arithmetic left on it.
float plainNan(float thp)
{
    return std::isnan(thp) ? std::numeric_limits<float>::quiet_NaN() : thp;
}

// The to-hit value when the hit term is 0: the division gives minus infinity against a
// positive evasion term, no number against 0 and infinity against a negative one.
float thpWithoutHitTerm(int32_t evasion)
{
    if (evasion > 0)
        return -std::numeric_limits<float>::infinity();
    if (evasion < 0)
        return std::numeric_limits<float>::infinity();
    return std::numeric_limits<float>::quiet_NaN();
}

// A hit that would do nothing still does 1; a roll of 1 to 5 doubles any real damage.
int32_t floorAndCritical(int32_t damage, float roll)
{
    if (damage <= 0)
        return 1;
    return roll < 6.0f ? mul(damage, 2) : damage;
}

float hitRoll()
{
    return static_cast<float>(Random::draw() % 100 + 1);
}
}

Combatant::Combatant(std::string name_, int32_t strength_, int32_t agility_, int32_t defense_, int32_t magic_,
                     int32_t resistance_, int32_t maxHp_, int32_t maxAp_, int32_t stat8_, int32_t stat9_)
    : name(std::move(name_)), strength(strength_), agility(agility_), defense(defense_), magic(magic_),
      resistance(resistance_), maxHp(maxHp_), hp(maxHp_), maxAp(maxAp_), ap(maxAp_), stat8(stat8_), stat9(stat9_)
{
}

void Combatant::equipWeapon(const Weapon *item)
{
    weapon = item;
    weaponPower = item ? item->getPower() : 0.0f;
    weaponAccuracy = item ? item->getAccuracy() : 0.0f;
}

void Combatant::equipArmor(const Armor *item)
{
    armor = item;
    armorEvasion = item ? item->getEvasion() : 0.0f;
    armorDefense = item ? item->getDefense() : 0.0f;
}

void Combatant::learnAttack(const Attack *attack)
{
    attacks.push_back(attack);
}

void Combatant::learnSpell(const Spell *spell)
{
    spells.push_back(spell);
}

void Combatant::chargeAp()
{
    if (ap >= maxAp / 2)
        return;
    ap = truncate(ap + maxAp * 0.1);
}

bool Combatant::knows(const Move *move) const
{
    for (const Attack *attack : attacks)
        if (static_cast<const Move *>(attack) == move)
            return true;
    for (const Spell *spell : spells)
        if (static_cast<const Move *>(spell) == move)
            return true;
    return false;
}

bool Combatant::canUse(const Move *move) const
{
    return move && knows(move) && move->apCost() <= ap;
}

int32_t Combatant::useAttack(Combatant *target, const Attack *attack, std::ostream &traceOut)
{
    setAp(sub(ap, attack->apCost()));

    double hitTerm = agility * static_cast<double>(weaponAccuracy) * truncate(attack->getAccuracy());
    if (hitTerm == 0.0)
        hitTerm = 0.0; // a negative zero would turn minus infinity into plus infinity
    int32_t evasion = mul(truncate(target->getArmorEvasion()), target->getAgility());
    float thp = plainNan(static_cast<float>((hitTerm - evasion) * 100.0 / hitTerm));
    float roll = hitRoll();
    trace(traceOut, thp, roll);

    double raw = mul(strength, truncate(attack->getPower())) * static_cast<double>(weaponPower) -
                 static_cast<double>(mul(truncate(target->getArmorDefense()), target->getDefense()));
    int32_t base = truncate(raw);
    // The spread is drawn even when half the base is 0; then it adds nothing.
    int spread = Random::draw();
    int32_t half = base / 2;
    int32_t damage = half == 0 ? base : add(base, spread % half);
    damage = floorAndCritical(damage, roll);
    return roll <= thp ? damage : 0;
}

int32_t Combatant::castSpell(Combatant *target, const Spell *spell, std::ostream &traceOut)
{
    setAp(sub(ap, spell->apCost()));

    int32_t hitTerm = mul(magic, truncate(spell->getAccuracy()));
    int32_t evasion = target->getAgility();
    // Without a hit term there is nothing to divide by: the spell hits only a target whose
    // agility is negative, as an attack would.
    float thp = hitTerm == 0 ? thpWithoutHitTerm(evasion)
                             : static_cast<float>(quotient(mul(sub(hitTerm, evasion), 100), hitTerm));
    float roll = hitRoll();
    trace(traceOut, thp, roll);

    int32_t base = sub(mul(magic, truncate(spell->getPower())), target->getResistance());
    int32_t damage = floorAndCritical(base, roll);
    return roll <= thp ? damage : 0;
}

void Combatant::trace(std::ostream &out, float thp, float roll) const
{
    out << name << " THP: " << thp << '\n';
    out << name << " hitroll: " << roll << '\n';
}

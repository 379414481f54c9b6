#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>
#include "ui/Drawable.h"

class Attack;
class Armor;
class Move;
class Spell;
class Weapon;

// One fighter of the duel, player or enemy: nine numbers, current HP and AP, copies of
// its equipment's numbers and the moves it knows (the catalogues' own records). Created
// with new by start-up or the EnemyCatalogue and never destroyed.
class Combatant final : public Drawable {
public:
    Combatant(std::string name, int32_t strength, int32_t agility, int32_t defense, int32_t magic,
              int32_t resistance, int32_t maxHp, int32_t maxAp, int32_t stat8, int32_t stat9);

    void draw() override {}

    void equipWeapon(const Weapon *item);
    void equipArmor(const Armor *item);
    void learnAttack(const Attack *attack);
    void learnSpell(const Spell *spell);

    std::string getName() const { return name; }
    std::vector<const Attack *> getAttacks() const { return attacks; }
    std::vector<const Spell *> getSpells() const { return spells; }

    int32_t getStrength() const { return strength; }
    int32_t getAgility() const { return agility; }
    int32_t getDefense() const { return defense; }
    int32_t getMagic() const { return magic; }
    int32_t getResistance() const { return resistance; }
    int32_t getMaxHp() const { return maxHp; }
    int32_t getMaxAp() const { return maxAp; }
    int32_t getHp() const { return hp; }
    void setHp(int32_t value) { hp = value; }
    int32_t getAp() const { return ap; }
    void setAp(int32_t value) { ap = value; }
    float getWeaponPower() const { return weaponPower; }
    float getWeaponAccuracy() const { return weaponAccuracy; }
    float getArmorEvasion() const { return armorEvasion; }
    float getArmorDefense() const { return armorDefense; }
    const Weapon *getWeapon() const { return weapon; }
    const Armor *getArmor() const { return armor; }

    // Below half of the maximum, AP rises by a tenth of the maximum.
    void chargeAp();
    bool knows(const Move *move) const;
    bool canUse(const Move *move) const;

    // Resolve one use of a move against target; the damage dealt, 0 for a miss. Both spend
    // the move's AP, draw from the shared generator and write two trace lines to trace
    // (standard output in the game).
    int32_t useAttack(Combatant *target, const Attack *attack, std::ostream &trace);
    int32_t castSpell(Combatant *target, const Spell *spell, std::ostream &trace);

private:
    // The two lines every attack and spell writes: to-hit value and roll.
    void trace(std::ostream &out, float thp, float roll) const;

    std::string name;
    int32_t strength, agility, defense, magic, resistance;
    int32_t maxHp, hp, maxAp, ap;
    [[maybe_unused]] int32_t stat8, stat9; // kept as given; no rule reads them
    [[maybe_unused]] int32_t spareFlag = 1;
    const Weapon *weapon = nullptr;
    const Armor *armor = nullptr;
    float weaponPower = 0.0f, weaponAccuracy = 0.0f;
    float armorEvasion = 0.0f, armorDefense = 0.0f;
    std::vector<const Attack *> attacks;
    std::vector<const Spell *> spells;
};

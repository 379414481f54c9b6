/*
 * Looks up moves, equipment and enemies by name, passing each result through need, and stops at
 * the first failure. Combatant keeps the pointers it is given, so the catalogue records must
 * outlive the fighters. The output pointers are written only after the variant's last lookup has
 * succeeded, which is why a failure leaves them untouched.
 */
#include "app/Roster.h"

#include <memory>
#include "battle/Combatant.h"
#include "data/AttackCatalogue.h"
#include "data/EnemyCatalogue.h"
#include "data/ItemCatalogue.h"
#include "data/SpellCatalogue.h"

namespace {
// Fails with the problem its catalogue kept, or with a needed name that its file lacks.
template <typename Record>
bool need(const Record *record, const std::string &kept, const char *file, const char *kind, const char *name,
          std::string &problem)
{
    // Checked before the record, so a broken file is reported as such and not as a missing name. A
    // kept problem fails the lookup even if this record was found.
    if (!kept.empty()) {
        problem = kept;
        return false;
    }
    if (!record) {
        problem = std::string(file) + ": no " + kind + " named \"" + name + "\"";
        return false;
    }
    return true;
}
}

bool buildRoster(RosterVariant variant, Combatant *&player, Combatant *&enemy, std::string &problem)
{
    // Held by a unique_ptr so that every early return below frees the half-built fighter.
    auto reru = std::make_unique<Combatant>("Reru Vuvuzod", 30, 30, 25, 20, 20, 150, 10, 0, 0);

    for (const char *name : {"Slash", "CrossSlash"}) {
        const Attack *attack = AttackCatalogue::instance().find(name);
        if (!need(attack, AttackCatalogue::instance().problem(), "moves/attack.txt", "attack", name, problem))
            return false;
        reru->learnAttack(attack);
    }
    for (const char *name : {"Poison", "TrueDart", "Ultima"}) {
        const Spell *spell = SpellCatalogue::instance().find(name);
        if (!need(spell, SpellCatalogue::instance().problem(), "moves/spell.txt", "spell", name, problem))
            return false;
        reru->learnSpell(spell);
    }
    const Weapon *weapon = ItemCatalogue::instance().findWeapon("LongSword");
    if (!need(weapon, ItemCatalogue::instance().problem(), "items/weapon.txt", "weapon", "LongSword", problem))
        return false;
    reru->equipWeapon(weapon);
    const Armor *armor = ItemCatalogue::instance().findArmor("Shield");
    if (!need(armor, ItemCatalogue::instance().problem(), "items/armor.txt", "armor", "Shield", problem))
        return false;
    reru->equipArmor(armor);

    // Looked up before the variant is tested, so a missing Orc stops variant B too.
    Combatant *orc = EnemyCatalogue::instance().find("Orc");
    if (!need(orc, EnemyCatalogue::instance().problem(), "enemies/orc/stat.txt", "enemy", "Orc", problem))
        return false;
    if (variant == RosterVariant::A) {
        // release passes ownership to the caller. In variant B it is not called, and the built
        // player is destroyed on return.
        player = reru.release();
        enemy = orc;
        return true;
    }
    // Variant B: both fighters come from the enemy folders; the built player goes unused.
    Combatant *king = EnemyCatalogue::instance().find("KingArthur");
    if (!need(king, EnemyCatalogue::instance().problem(), "enemies/kingarthur/stat.txt", "enemy", "KingArthur", problem))
        return false;
    Combatant *dragon = EnemyCatalogue::instance().find("AncientDragon");
    if (!need(dragon, EnemyCatalogue::instance().problem(), "enemies/ancientdragon/stat.txt", "enemy", "AncientDragon", problem))
        return false;
    player = king;
    enemy = dragon;
    return true;
}

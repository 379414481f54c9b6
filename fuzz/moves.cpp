// Any bytes as the two move files, then every loaded move used between two fighters whose
// numbers come from the moves too: the rules' arithmetic must stay defined for any number
// a data file can hold (infinities, huge values, negatives).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include "battle/Combatant.h"
#include "common/Random.h"
#include "data/Armor.h"
#include "data/AttackCatalogue.h"
#include "data/SpellCatalogue.h"
#include "data/Weapon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    AttackCatalogue attacks;
    SpellCatalogue spells;
    std::istringstream a(text), s(text);
    attacks.load(a, "moves/attack.txt");
    spells.load(s, "moves/spell.txt");

    std::istringstream words(text);
    std::string name;
    Random::seed(static_cast<uint32_t>(size));
    // The trace lines are written, and thrown away here.
    std::ostringstream trace;
    for (int i = 0; i < 16 && words >> name; ++i) {
        const Attack *attack = attacks.find(name);
        const Spell *spell = spells.find(name);
        if (!attack && !spell)
            continue;
        const Move *move = attack ? static_cast<const Move *>(attack) : spell;
        float f = move->getAccuracy(), g = move->getPower();
        int32_t n = move->apCost();
        int32_t minusN = static_cast<int32_t>(0u - static_cast<uint32_t>(n));
        Weapon weapon("W", f, g, 0);
        Armor armor("A", g, f, 0);
        Combatant actor("a", n, n, n, n, n, n, n, 0, 0);
        Combatant target("t", minusN, n ^ 0x55, static_cast<int32_t>(static_cast<uint32_t>(n) * 3u), n, minusN, n, n, 0, 0);
        actor.equipWeapon(&weapon);
        actor.equipArmor(&armor);
        target.equipWeapon(&weapon);
        target.equipArmor(&armor);
        if (attack)
            actor.useAttack(&target, attack, trace);
        if (spell)
            actor.castSpell(&target, spell, trace);
        actor.chargeAp();
        target.chargeAp();
    }
    return 0;
}

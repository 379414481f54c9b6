#include "data/EnemyCatalogue.h"

#include <utility>
#include "battle/Combatant.h"
#include "data/AttackCatalogue.h"
#include "data/DataFile.h"
#include "data/DataProblem.h"
#include "data/DataReader.h"
#include "data/FirstNamed.h"
#include "data/ItemCatalogue.h"
#include "data/SpellCatalogue.h"

namespace {
const char *const folders[] = {"orc", "ancientdragon", "kingarthur"};

// Reads a list of move names, one per line, and resolves each with lookup; false at the
// first malformed line or unknown name.
template <typename Lookup, typename Learn>
bool learnMoves(std::istream &in, const std::string &source, const char *kind, Lookup lookup, Learn learn)
{
    DataReader reader(in, source);
    while (reader.startRecord()) {
        std::string name = reader.word("name");
        int line = reader.tokenLine();
        reader.endRecord();
        if (!reader.ok())
            break;
        auto *move = lookup(name);
        if (!move) {
            reader.fail(line, std::string("no ") + kind + " named \"" + name + "\"");
            break;
        }
        learn(move);
    }
    if (!reader.ok())
        DataProblem::report(reader.problem());
    return reader.ok();
}
}

EnemyCatalogue &EnemyCatalogue::instance()
{
    static EnemyCatalogue *catalogue = [] {
        auto *loaded = new EnemyCatalogue;
        loaded->loadAll();
        return loaded;
    }();
    return *catalogue;
}

EnemyCatalogue::EnemyCatalogue(std::string root_) : root(std::move(root_))
{
}

bool EnemyCatalogue::loadAll()
{
    bool all = true;
    for (const char *folder : folders)
        all = loadEnemy(folder) && all;
    return all;
}

bool EnemyCatalogue::loadEnemy(const std::string &folder)
{
    const std::string dir = "enemies/" + folder + "/";
    DataFile stat(root + dir + "stat.txt", dir + "stat.txt");
    DataFile spells(root + dir + "spell.txt", dir + "spell.txt");
    DataFile attacks(root + dir + "attack.txt", dir + "attack.txt");
    if (!stat.isOpen() || !spells.isOpen() || !attacks.isOpen())
        return false;
    return loadEnemy(folder, stat.stream(), spells.stream(), attacks.stream());
}

bool EnemyCatalogue::loadEnemy(const std::string &folder, std::istream &stat, std::istream &spells,
                               std::istream &attacks)
{
    const std::string dir = "enemies/" + folder + "/";
    DataReader reader(stat, dir + "stat.txt");
    if (!reader.startRecord()) {
        DataProblem::report(reader.ok() ? dir + "stat.txt: no enemy in the file" : reader.problem());
        return false;
    }
    // Only the first record counts; whatever follows it is never read.
    std::string name = reader.word("name");
    int32_t n[9];
    static const char *const fields[9] = {"strength", "agility", "defense", "magic", "resistance",
                                          "maxHp", "maxAp", "stat8", "stat9"};
    for (int i = 0; i < 9; ++i)
        n[i] = reader.number<int32_t>(fields[i]);
    std::string weaponName = reader.word("weapon");
    int weaponLine = reader.tokenLine();
    std::string armorName = reader.word("armor");
    int armorLine = reader.tokenLine();

    const Weapon *weapon = nullptr;
    const Armor *armor = nullptr;
    if (reader.ok()) {
        weapon = ItemCatalogue::instance().findWeapon(weaponName);
        if (!weapon)
            reader.fail(weaponLine, "no weapon named \"" + weaponName + "\"");
    }
    if (reader.ok()) {
        armor = ItemCatalogue::instance().findArmor(armorName);
        if (!armor)
            reader.fail(armorLine, "no armor named \"" + armorName + "\"");
    }
    if (!reader.ok()) {
        DataProblem::report(reader.problem());
        return false;
    }

    auto enemy = std::make_unique<Combatant>(name, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]);
    enemy->equipWeapon(weapon);
    enemy->equipArmor(armor);
    Combatant *fighter = enemy.get();
    if (!learnMoves(
            spells, dir + "spell.txt", "spell", [](const std::string &s) { return SpellCatalogue::instance().find(s); },
            [fighter](const Spell *spell) { fighter->learnSpell(spell); }))
        return false;
    if (!learnMoves(
            attacks, dir + "attack.txt", "attack",
            [](const std::string &s) { return AttackCatalogue::instance().find(s); },
            [fighter](const Attack *attack) { fighter->learnAttack(attack); }))
        return false;
    // The enemy's tactic draws an attack in every attempt, so it must know one.
    if (fighter->getAttacks().empty()) {
        DataProblem::report(dir + "attack.txt: " + name + " knows no attack");
        return false;
    }
    enemies.push_back(std::move(enemy));
    return true;
}

Combatant *EnemyCatalogue::find(const std::string &name) const
{
    return firstNamed(enemies, name);
}

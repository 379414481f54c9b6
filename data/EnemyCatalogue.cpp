/*
 * Builds each enemy from three files in its folder: a stat record, a list of spells and a list of
 * attacks. loadAll() goes through the folders, the first loadEnemy() opens the files, and the
 * second parses them and resolves weapon, armor, spells and attacks by name in the process-wide
 * catalogues. The fighter joins enemies only after every step has succeeded, so a fault leaves no
 * half-built enemy there.
 */
#include "data/EnemyCatalogue.h"

#include <utility>
#include "battle/Combatant.h"
#include "data/AttackCatalogue.h"
#include "data/DataFile.h"
#include "data/DataReader.h"
#include "data/ItemCatalogue.h"
#include "data/SpellCatalogue.h"

namespace {
const char *const folders[] = {"orc", "ancientdragon", "kingarthur"};

// Reads a list of move names, one per line, and resolves each with lookup; the problem at
// the first malformed line or unknown name, or nothing.
template <typename Lookup, typename Learn>
std::string learnMoves(std::istream &in, const std::string &source, const char *kind, Lookup lookup, Learn learn)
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
            reader.fail(line, std::string("no ") + kind + " named " + DataReader::quoted(name));
            break;
        }
        // Moves are learned as they are read, so those before a fault are already taught;
        // loadEnemy() then drops the whole fighter.
        learn(move);
    }
    return reader.problem();
}
}

EnemyCatalogue &EnemyCatalogue::instance()
{
    // A catalogue that failed to load is remembered too, with its problem, and is not loaded
    // again. loadAll() must not call instance(), which would re-enter this initialisation.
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
    // loadEnemy() stands left of && so that it runs for every folder; the other way round, the
    // first failure would skip the rest.
    for (const char *folder : folders)
        all = loadEnemy(folder) && all;
    return all;
}

bool EnemyCatalogue::failed(const std::string &problem)
{
    enemies.keepProblem(problem);
    return false;
}

bool EnemyCatalogue::loadEnemy(const std::string &folder)
{
    const std::string dir = "enemies/" + folder + "/";
    // root is joined on without a separator, so a non-empty one must bring its own trailing slash.
    // Messages show the path without it.
    DataFile stat(root + dir + "stat.txt", dir + "stat.txt");
    DataFile spells(root + dir + "spell.txt", dir + "spell.txt");
    DataFile attacks(root + dir + "attack.txt", dir + "attack.txt");
    for (const DataFile *file : {&stat, &spells, &attacks})
        if (!file->isOpen())
            return failed(file->problem());
    return loadEnemy(folder, stat.stream(), spells.stream(), attacks.stream());
}

bool EnemyCatalogue::loadEnemy(const std::string &folder, std::istream &stat, std::istream &spells,
                               std::istream &attacks)
{
    const std::string dir = "enemies/" + folder + "/";
    DataReader reader(stat, dir + "stat.txt");
    // startRecord() is false both for an empty file and for a read problem; ok() tells the two
    // apart.
    if (!reader.startRecord()) {
        return failed(reader.ok() ? dir + "stat.txt: no enemy in the file" : reader.problem());
    }
    // Only the first record counts; whatever follows it is never read.
    std::string name = reader.word("name");
    int32_t n[9];
    static const char *const fields[9] = {"strength", "agility", "defense", "magic", "resistance",
                                          "maxHp", "maxAp", "stat8", "stat9"};
    for (int i = 0; i < 9; ++i)
        n[i] = reader.number<int32_t>(fields[i]);
    std::string weaponName = reader.word("weapon");
    // Each name's line is noted at once: a record may span lines, and reading the armor moves
    // tokenLine() on before the weapon is looked up.
    int weaponLine = reader.tokenLine();
    std::string armorName = reader.word("armor");
    int armorLine = reader.tokenLine();

    const Weapon *weapon = nullptr;
    const Armor *armor = nullptr;
    if (reader.ok()) {
        weapon = ItemCatalogue::instance().findWeapon(weaponName);
        if (!weapon)
            reader.fail(weaponLine, "no weapon named " + DataReader::quoted(weaponName));
    }
    if (reader.ok()) {
        armor = ItemCatalogue::instance().findArmor(armorName);
        if (!armor)
            reader.fail(armorLine, "no armor named " + DataReader::quoted(armorName));
    }
    if (!reader.ok())
        return failed(reader.problem());

    auto enemy = std::make_unique<Combatant>(name, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]);
    enemy->equipWeapon(weapon);
    enemy->equipArmor(armor);
    // The lambdas borrow the fighter while enemy still owns it, so a return before add() destroys
    // it.
    Combatant *fighter = enemy.get();
    std::string problem = learnMoves(
        spells, dir + "spell.txt", "spell", [](const std::string &s) { return SpellCatalogue::instance().find(s); },
        [fighter](const Spell *spell) { fighter->learnSpell(spell); });
    if (problem.empty())
        problem = learnMoves(
            attacks, dir + "attack.txt", "attack",
            [](const std::string &s) { return AttackCatalogue::instance().find(s); },
            [fighter](const Attack *attack) { fighter->learnAttack(attack); });
    if (!problem.empty())
        return failed(problem);
    // The enemy's tactic draws an attack in every attempt, so it must know one.
    if (fighter->getAttacks().empty())
        return failed(dir + "attack.txt: " + DataReader::shown(name) + " knows no attack");
    enemies.add(std::move(enemy));
    return true;
}

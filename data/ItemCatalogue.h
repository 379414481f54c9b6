#pragma once
#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include "data/Armor.h"
#include "data/Catalogue.h"
#include "data/Weapon.h"

// One line of items/armor.txt: name, evasion, defense, extra ("%s %f %f %d").
std::unique_ptr<const Armor> readArmor(DataReader &reader);
// One line of items/weapon.txt: name, power, accuracy, extra ("%s %f %f %d").
std::unique_ptr<const Weapon> readWeapon(DataReader &reader);

// Every weapon and armor the game knows, each kind in its file's order. One per process
// behind instance(), created and loaded on first use (items/armor.txt, then
// items/weapon.txt); it owns its records for good and hands out pointers to them.
class ItemCatalogue {
public:
    static ItemCatalogue &instance();

    // An empty catalogue; instance() fills the process-wide one from the item files.
    ItemCatalogue() = default;
    // Append the records of a file; false (and the problem kept) when it is missing,
    // unusable or malformed. The records before the fault are kept.
    bool loadArmor(const std::string &path) { return armors.load(path); }
    bool loadArmor(std::istream &in, const std::string &source) { return armors.load(in, source); }
    bool loadWeapons(const std::string &path) { return weapons.load(path); }
    bool loadWeapons(std::istream &in, const std::string &source) { return weapons.load(in, source); }

    // The first item of that exact name and kind, or null.
    const Weapon *findWeapon(const std::string &name) const { return weapons.find(name); }
    const Armor *findArmor(const std::string &name) const { return armors.find(name); }
    std::size_t weaponCount() const { return weapons.size(); }
    std::size_t armorCount() const { return armors.size(); }

    // The first problem of either file, in the order they were loaded; empty when none.
    bool ok() const { return armors.ok() && weapons.ok(); }
    const std::string &problem() const { return armors.ok() ? weapons.problem() : armors.problem(); }

private:
    Catalogue<const Weapon, readWeapon> weapons;
    Catalogue<const Armor, readArmor> armors;
};

#pragma once
#include <istream>
#include <memory>
#include <string>
#include <vector>
#include "data/Armor.h"
#include "data/Weapon.h"

// Every weapon and armor the game knows, each kind in its file's order. One per process
// behind instance(), created and loaded on first use (items/armor.txt, then
// items/weapon.txt); it owns its records for good and hands out pointers to them.
class ItemCatalogue {
public:
    static ItemCatalogue &instance();

    // An empty catalogue; instance() fills the process-wide one from the item files.
    ItemCatalogue() = default;
    // Append the records of a file; false (and the data problem recorded) when it is
    // missing or malformed. The records before the fault are kept.
    bool loadArmor(const std::string &path);
    bool loadArmor(std::istream &in, const std::string &source);
    bool loadWeapons(const std::string &path);
    bool loadWeapons(std::istream &in, const std::string &source);

    // The first item of that exact name and kind, or null.
    const Weapon *findWeapon(const std::string &name) const;
    const Armor *findArmor(const std::string &name) const;
    std::size_t weaponCount() const { return weapons.size(); }
    std::size_t armorCount() const { return armors.size(); }

private:
    std::vector<std::unique_ptr<Weapon>> weapons;
    std::vector<std::unique_ptr<Armor>> armors;
};

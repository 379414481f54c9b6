#pragma once
#include <cstddef>
#include <istream>
#include <string>
#include "battle/Combatant.h"
#include "data/Catalogue.h"

// The ready-made fighters, one per enemy folder ("orc", "ancientdragon", "kingarthur"),
// each equipped and taught from the other catalogues' own records. One per process
// behind instance(), created and loaded on first use; it owns its fighters for good and
// find hands out the stored fighter itself, which the battle then changes in place.
class EnemyCatalogue {
public:
    static EnemyCatalogue &instance();

    // An empty catalogue whose folders lie under root + "enemies/" ("" is the working
    // directory; a non-empty root ends with a slash). Messages always name the file as
    // "enemies/<folder>/<file>".
    explicit EnemyCatalogue(std::string root = "");
    // The three folders in their fixed order; false when any of them is unusable.
    bool loadAll();
    // Adds the enemy of one folder, or nothing and false with the problem kept: a
    // missing or malformed file, a name that matches no record, no attack known.
    bool loadEnemy(const std::string &folder);
    bool loadEnemy(const std::string &folder, std::istream &stat, std::istream &spells, std::istream &attacks);

    // The first enemy of that exact display name, or null.
    Combatant *find(const std::string &name) const { return enemies.find(name); }
    std::size_t size() const { return enemies.size(); }

    // The first problem of any folder, in load order; empty when none.
    bool ok() const { return enemies.ok(); }
    const std::string &problem() const { return enemies.problem(); }

private:
    bool failed(const std::string &problem);

    std::string root;
    // Each fighter is built from a folder of three files rather than read from one, so
    // the catalogue adds them itself.
    Catalogue<Combatant> enemies;
};

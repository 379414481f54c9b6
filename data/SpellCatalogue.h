#pragma once
#include <istream>
#include <memory>
#include <string>
#include <vector>
#include "data/Spell.h"

// Every spell the game knows, in the order of moves/spell.txt. One per process behind
// instance(), created and loaded on first use; it owns its records for good and hands
// out pointers to them, so two lookups of one name give the same record.
class SpellCatalogue {
public:
    static SpellCatalogue &instance();

    // An empty catalogue; instance() fills the process-wide one from moves/spell.txt.
    SpellCatalogue() = default;
    // Appends the records of a file; false (and the data problem recorded) when it is
    // missing or malformed. The records before the fault are kept.
    bool load(const std::string &path);
    bool load(std::istream &in, const std::string &source);

    bool contains(const std::string &name) const { return find(name) != nullptr; }
    // The first spell of that exact name, or null.
    const Spell *find(const std::string &name) const;
    std::size_t size() const { return spells.size(); }

private:
    std::vector<std::unique_ptr<Spell>> spells;
};

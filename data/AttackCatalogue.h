#pragma once
#include <istream>
#include <memory>
#include <string>
#include <vector>
#include "data/Attack.h"

// Every attack the game knows, in the order of moves/attack.txt. One per process behind
// instance(), created and loaded on first use; it owns its records for good and hands
// out pointers to them, so two lookups of one name give the same record.
class AttackCatalogue {
public:
    static AttackCatalogue &instance();

    // An empty catalogue; instance() fills the process-wide one from moves/attack.txt.
    AttackCatalogue() = default;
    // Appends the records of a file; false (and the data problem recorded) when it is
    // missing or malformed. The records before the fault are kept.
    bool load(const std::string &path);
    bool load(std::istream &in, const std::string &source);

    bool contains(const std::string &name) const { return find(name) != nullptr; }
    // The first attack of that exact name, or null.
    const Attack *find(const std::string &name) const;
    std::size_t size() const { return attacks.size(); }

private:
    std::vector<std::unique_ptr<Attack>> attacks;
};

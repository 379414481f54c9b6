#pragma once
#include <string>
#include "data/Move.h"

// A magic move: one line of moves/spell.txt. Owned by the SpellCatalogue; fighters and
// the battle hold it by pointer. The extra number is kept as read and changes nothing.
class Spell final : public Move {
public:
    Spell(std::string name, float accuracy, float power, int32_t apCost, int32_t extra);

    std::string getName() const { return name; }

private:
    [[maybe_unused]] int32_t extra; // the line's last number: kept as read, changes nothing in play
    std::string name;
};

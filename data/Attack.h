#pragma once
#include <string>
#include "data/Move.h"

// A weapon move: one line of moves/attack.txt. Owned by the AttackCatalogue; fighters
// and the battle hold it by pointer, and knowing an attack means holding this record.
class Attack final : public Move {
public:
    Attack(std::string name, float accuracy, float power, int32_t apCost);

    std::string getName() const { return name; }

private:
    std::string name;
};

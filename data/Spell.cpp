#include "data/Spell.h"

#include <utility>

Spell::Spell(std::string name, float accuracy, float power, int32_t apCost, int32_t extra)
    : Move(accuracy, power, apCost), extra(extra), name(std::move(name))
{
}

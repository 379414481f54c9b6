#include "data/Armor.h"

#include <utility>

Armor::Armor(std::string name, float evasion, float defense, int32_t extra)
    : name(std::move(name)), evasion(evasion), defense(defense), extra(extra)
{
}

/*
 * The name arrives by value and is moved into the record, which spares a second copy.
 */
#include "data/Armor.h"

#include <utility>

Armor::Armor(std::string name_, float evasion_, float defense_, int32_t extra_)
    : name(std::move(name_)), evasion(evasion_), defense(defense_), extra(extra_)
{
}

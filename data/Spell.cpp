/*
 * Fills a spell record, passing accuracy, power and cost to Move.
 */
#include "data/Spell.h"

#include <utility>

Spell::Spell(std::string name_, float accuracy_, float power_, int32_t apCost, int32_t extra_)
    : Move(accuracy_, power_, apCost), extra(extra_), name(std::move(name_))
{
}

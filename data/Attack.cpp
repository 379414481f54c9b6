/*
 * Passes accuracy, power and AP cost to Move and keeps only the name here.
 */
#include "data/Attack.h"

#include <utility>

Attack::Attack(std::string name_, float accuracy_, float power_, int32_t apCost)
    : Move(accuracy_, power_, apCost), name(std::move(name_))
{
}

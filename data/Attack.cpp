#include "data/Attack.h"

#include <utility>

Attack::Attack(std::string name, float accuracy, float power, int32_t apCost)
    : Move(accuracy, power, apCost), name(std::move(name))
{
}

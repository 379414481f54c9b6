#include "data/Weapon.h"

#include <utility>

Weapon::Weapon(std::string name, float power, float accuracy, int32_t extra)
    : name(std::move(name)), power(power), accuracy(accuracy), extra(extra)
{
}

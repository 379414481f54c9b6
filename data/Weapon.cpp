/*
 * Builds a weapon record, moving the by-value name into place.
 */
#include "data/Weapon.h"

#include <utility>

Weapon::Weapon(std::string name_, float power_, float accuracy_, int32_t extra_)
    : name(std::move(name_)), power(power_), accuracy(accuracy_), extra(extra_)
{
}

#pragma once
#include <cstdint>
#include <string>
#include "ui/Drawable.h"

// A wieldable item: one line of items/weapon.txt. Owned by the ItemCatalogue; equipping
// copies its power and accuracy into the fighter, which reads only its own copies.
class Weapon final : public Drawable {
public:
    Weapon(std::string name, float power, float accuracy, int32_t extra);

    void draw() override {}

    std::string getName() const { return name; }
    float getPower() const { return power; }
    float getAccuracy() const { return accuracy; }

private:
    std::string name;
    float power;
    float accuracy;
    [[maybe_unused]] int32_t extra; // the line's last number: kept as read, changes nothing in play
};

#pragma once
#include <cstdint>
#include <string>
#include "ui/Drawable.h"

// A wearable item: one line of items/armor.txt. Owned by the ItemCatalogue; equipping
// copies its evasion and defense into the fighter, which reads only its own copies.
class Armor final : public Drawable {
public:
    Armor(std::string name, float evasion, float defense, int32_t extra);

    void draw() override {}

    std::string getName() const { return name; }
    float getEvasion() const { return evasion; }
    float getDefense() const { return defense; }

private:
    std::string name;
    float evasion;
    float defense;
    [[maybe_unused]] int32_t extra; // the line's last number: kept as read, changes nothing in play
};

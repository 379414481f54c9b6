#pragma once
#include <cstdint>
#include "ui/Drawable.h"

// What Attack and Spell share: the to-hit and damage factors the battle rules read and
// the AP one use costs. Built only by the move catalogues, which own every record.
class Move : public Drawable {
public:
    void draw() override {}
    virtual int32_t apCost() const { return cost; }

    float getAccuracy() const { return accuracy; }
    float getPower() const { return power; }

protected:
    Move(float accuracy_, float power_, int32_t apCost) : accuracy(accuracy_), power(power_), cost(apCost) {}
    ~Move() = default;

private:
    float accuracy;
    float power;
    int32_t cost; // the move's AP cost; named apart from the operation that reads it
};

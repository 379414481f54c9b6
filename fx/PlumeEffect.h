#pragma once
#include <cstdint>
#include "fx/ParticleEmitter.h"
#include "ui/Drawable.h"

// The short plume that rises at start: emits at its rate for a fixed number of seconds
// after construction, then only lets its particles fade. One process-wide instance with
// static lifetime; the frame draws it by name after the banner.
class PlumeEffect final : public Drawable {
public:
    PlumeEffect(float x, float y, float z, uint32_t rate, float duration, float startRed, float startGreen,
                float startBlue, float endRed, float endGreen, float endBlue);

    // Moves the particles on by the clock (emitting while the window lasts), then draws.
    void draw() override;
    virtual bool finished();

    // The update half of draw on its own: what the frame does to the particles.
    void advance();
    const ParticleEmitter &getEmitter() const { return emitter; }

private:
    ParticleEmitter emitter;
    float endTime = 0.0f;
};

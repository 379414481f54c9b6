#pragma once
#include "fx/ParticleEmitter.h"
#include "ui/Drawable.h"

// The burst that F1 sets off: emits nothing by itself, and each burst sends particles out
// in every direction from its position. One process-wide instance with static lifetime;
// the frame draws it by name after the plume, the window procedure bursts it.
class BurstEffect final : public Drawable {
public:
    BurstEffect(float x, float y, float z, float startRed, float startGreen, float startBlue, float endRed,
                float endGreen, float endBlue);

    // Moves the particles on by the clock, then draws them.
    void draw() override;
    // True when no particle was alive after the last advance.
    virtual bool finished();
    // Emits `count` particles into free slots now; the next frame first moves and shows them.
    void burst(int count);

    // The update half of draw on its own: what the frame does to the particles.
    void advance();
    const ParticleEmitter &getEmitter() const { return emitter; }
    // For benchmarks that drive the particles on a clock of their own.
    ParticleEmitter &getEmitter() { return emitter; }

private:
    ParticleEmitter emitter;
};

#pragma once

class ParticleEmitter;

// One slot of an emitter's pool: a textured square that moves, changes colour, fades and
// shrinks until its age reaches its lifetime. Owned by the ParticleEmitter whose pool it
// is part of; a negative age marks the slot as free.
struct Particle {
    // Moves the particle on by dt seconds under its emitter's gravity, and its pull towards
    // `attractor` (the emitter's position) when the emitter attracts (null otherwise).
    // False, with the slot freed and nothing else changed, when this makes its age reach
    // its lifetime. Inline: the emitter's update runs it for every living slot.
    bool advance(float dt, const float *gravity, const float *attractor);
    // The square it is drawn as, facing the camera: its edges around the position, and its depth.
    struct Square {
        float left, right, bottom, top, z;
    };
    Square square() const
    {
        float h = size * 0.5f;
        return {position[0] - h, position[0] + h, position[1] - h, position[1] + h, position[2]};
    }

    ParticleEmitter *owner = nullptr; // the emitter that spawned it
    float position[3] = {};
    float velocity[3] = {};  // units per second
    float color[4] = {};     // red, green, blue, opacity as drawn
    float colorRate[3] = {}; // change of red, green, blue per second
    float alpha = 0.0f;
    float alphaRate = 0.0f;
    float size = 0.0f; // edge of the drawn square
    float sizeRate = 0.0f;
    float age = 0.0f; // seconds since spawn; -1 when the slot is free
    float lifetime = 0.0f;
};

// Every product is its own statement, so no compiler fuses a multiply and an add: the
// results are those of separate single-precision operations.
inline bool Particle::advance(float dt, const float *gravity, const float *attractor)
{
    age += dt;
    if (!(age < lifetime)) {
        age = -1.0f;
        return false;
    }

    for (int i = 0; i < 3; ++i) {
        float moved = velocity[i] * dt;
        position[i] += moved;
        float pulled = gravity[i] * dt;
        velocity[i] += pulled;
    }
    if (attractor) {
        for (int i = 0; i < 3; ++i) {
            float toCentre = attractor[i] - position[i];
            float pull = toCentre * dt;
            pull *= 5.0f;
            velocity[i] += pull;
        }
    }
    for (int i = 0; i < 3; ++i) {
        float change = colorRate[i] * dt;
        color[i] += change;
    }
    float fade = alphaRate * dt;
    alpha += fade;
    color[3] = alpha;
    float growth = sizeRate * dt;
    size += growth;
    return true;
}

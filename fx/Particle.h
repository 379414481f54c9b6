#pragma once

class ParticleEmitter;

// One slot of an emitter's pool: a textured square that moves, changes colour, fades and
// shrinks until its age reaches its lifetime. Owned by the ParticleEmitter whose pool it
// is part of; a negative age marks the slot as free.
struct Particle {
    // Moves the particle on by dt seconds under its emitter's gravity (and pull, when the
    // emitter attracts). False, with the slot freed and nothing else changed, when this
    // makes its age reach its lifetime.
    bool advance(float dt);

    ParticleEmitter *owner = nullptr;   // the emitter that spawned it
    float position[3] = {};
    float velocity[3] = {};             // units per second
    float color[4] = {};                // red, green, blue, opacity as drawn
    float colorRate[3] = {};            // change of red, green, blue per second
    float alpha = 0.0f;
    float alphaRate = 0.0f;
    float size = 0.0f;                  // edge of the drawn square
    float sizeRate = 0.0f;
    float age = 0.0f;                   // seconds since spawn; -1 when the slot is free
    float lifetime = 0.0f;
};

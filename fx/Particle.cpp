#include "fx/Particle.h"

#include "fx/ParticleEmitter.h"

// Every product is its own statement, so no compiler fuses a multiply and an add: the
// results are those of separate single-precision operations.
bool Particle::advance(float dt)
{
    age += dt;
    if (!(age < lifetime)) {
        age = -1.0f;
        return false;
    }

    const float *gravity = owner->getGravity();
    for (int i = 0; i < 3; ++i) {
        float moved = velocity[i] * dt;
        position[i] += moved;
        float pulled = gravity[i] * dt;
        velocity[i] += pulled;
    }
    if (owner->isAttracting()) {
        const float *centre = owner->getPosition();
        for (int i = 0; i < 3; ++i) {
            float toCentre = centre[i] - position[i];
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

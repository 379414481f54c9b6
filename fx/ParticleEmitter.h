#pragma once
#include <array>
#include <cstdint>
#include "common/Random.h"
#include "fx/Particle.h"
#include "fx/TextureImage.h"

// A fixed pool of 2000 particles with its emission settings: update advances the living
// ones and emits new ones from the elapsed time, draw renders them as additively blended
// textured squares. Each effect owns one; nothing is allocated after construction.
class ParticleEmitter {
public:
    static constexpr int poolSize = 2000;

    // clang-format off
    enum Mode { EmitOnly = 0, AdvanceOnly = 1, AdvanceAndEmit = 2 };
    // clang-format on

    ParticleEmitter() = default;
    ParticleEmitter(const ParticleEmitter &) = delete;
    ParticleEmitter &operator=(const ParticleEmitter &) = delete;

    // Settings: each stores its arguments and nothing else.
    void setPosition(float x, float y, float z);
    void setAlpha(float start, float end);
    void setDirectionScale(float x, float y, float z);
    bool loadTexture(const char *path);
    void setSpreadAngle(float degrees);
    void setColors(float startRed, float startGreen, float startBlue, float endRed, float endGreen, float endBlue);
    void setGravity(float x, float y, float z);
    void setLife(float seconds);
    void setRate(uint32_t perSecond);
    void setSize(float start, float end);
    void setSpeed(float factor);
    void setJitter(int min, int max, float divisor); // a divisor of 0 is taken as 1
    void setHold(bool held);
    void setAttract(bool attracting);

    // `now` is the clock in seconds; `extra` particles are emitted on top of the rate.
    // A clock reading below the last advance counts as no time passed. Always true.
    bool update(float now, Mode mode, float extra);
    // Needs a current GL context; leaves depth testing as it found it.
    void draw() const;
    // The state draw() puts the particles' quads in (additive blending over the texture,
    // sent afresh, no depth test) and puts back after them: for a bench that draws the
    // same quads its own way.
    void beginDraw() const;
    static void endDraw();
    int getLiveCount() const { return liveCount; }

    // Two draws of the shared generator a, b: (a - b) / 32767, triangular on -1..1.
    static float symmetricRandom()
    {
        int a = Random::draw();
        int b = Random::draw();
        return static_cast<float>(a - b) * (1.0f / 32767.0f); // 3.0518509e-05
    }
    // min + one draw modulo (max - min + 1); an empty range (max = min - 1) gives min.
    static int randomRange(int min, int max)
    {
        int draw = Random::draw();
        int64_t span = static_cast<int64_t>(max) - min + 1;
        if (span == 0)
            return min;
        return static_cast<int>(min + draw % span);
    }

    // Read-only views for the effects, the tests and the benchmarks.
    const Particle &getParticle(int slot) const { return particles[static_cast<size_t>(slot)]; }
    const float *getPosition() const { return position; }
    const float *getPreviousPosition() const { return previousPosition; }
    const float *getGravity() const { return gravity; }
    bool isAttracting() const { return attract; }
    bool isHeld() const { return hold; }
    float getPending() const { return pending; }
    float getLastTime() const { return lastTime; }
    const TextureImage &getTexture() const { return texture; }

private:
    void emit(float dt, float extra);
    void spawn(Particle &p);

    bool attract = false;
    bool hold = false;
    TextureImage texture;
    uint32_t rate = 0;
    int liveCount = 0;
    float lastTime = 0.0f;
    float pending = 0.0f;
    std::array<Particle, poolSize> particles{};
    float previousPosition[3] = {};
    float position[3] = {};
    float directionScale[3] = {};
    float sizeStart = 0.0f, sizeSpread = 0.0f, sizeEnd = 0.0f;
    float alphaStart = 0.0f, alphaSpread = 0.0f, alphaEnd = 0.0f;
    float colorStart[3] = {}, colorSpread[3] = {}, colorEnd[3] = {};
    float speed = 0.0f, speedSpread = 0.0f;
    float life = 0.0f, lifeSpread = 0.0f;
    float spreadAngle = 0.0f;
    int jitterMin = 0, jitterMax = 0;
    float jitterDivisor = 1.0f;
    float gravity[3] = {};
};

#include "fx/PlumeEffect.h"

#include "fx/EffectClock.h"

PlumeEffect::PlumeEffect(float x, float y, float z, uint32_t rate, float duration, float startRed, float startGreen,
                         float startBlue, float endRed, float endGreen, float endBlue)
{
    endTime = effectClockSeconds() + duration;
    emitter.setPosition(x, y, z);
    emitter.setAlpha(1.0f, 0.0f);
    emitter.setDirectionScale(0.0f, 0.0f, 0.0f);
    emitter.loadTexture("flare.tga");
    emitter.setSpreadAngle(0.0f);
    emitter.setColors(startRed, startGreen, startBlue, endRed, endGreen, endBlue);
    emitter.setGravity(0.0f, 2.0f, 0.0f);
    emitter.setLife(2.0f);
    emitter.setRate(rate);
    emitter.setSize(1.0f, 0.5f);
    emitter.setSpeed(5.0f);
    emitter.setJitter(-100, 100, 200.0f);
    emitter.setHold(false);
    emitter.setAttract(false);
}

void PlumeEffect::draw()
{
    advance();
    emitter.draw();
}

bool PlumeEffect::finished()
{
    return emitter.isHeld();
}

void PlumeEffect::advance()
{
    float now = effectClockSeconds();
    // The window closes for good once the clock has reached its end or has gone back
    // (wrapped): a wrapped clock reads small again and must not restart the plume.
    if (now < endTime && now >= emitter.getLastTime()) {
        emitter.update(now, ParticleEmitter::AdvanceAndEmit, 0.0f);
    } else {
        endTime = 0.0f;
        emitter.update(now, ParticleEmitter::AdvanceOnly, 0.0f);
    }
}

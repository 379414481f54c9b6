/*
 * Configures one particle emitter and drives it in two separate halves: burst only emits, while
 * advance only moves what is already alive. Each call reads the effect clock for itself.
 */
#include "fx/BurstEffect.h"

#include "fx/EffectClock.h"

BurstEffect::BurstEffect(float x, float y, float z, float startRed, float startGreen, float startBlue, float endRed,
                         float endGreen, float endBlue)
{
    emitter.setPosition(x, y, z);
    emitter.setAlpha(1.0f, 0.0f);
    emitter.setDirectionScale(1.0f, 1.0f, 1.0f);
    emitter.loadTexture("flare.tga");
    emitter.setSpreadAngle(360.0f);
    emitter.setColors(startRed, startGreen, startBlue, endRed, endGreen, endBlue);
    emitter.setGravity(0.0f, 0.0f, 0.0f);
    emitter.setLife(1.0f);
    // With a zero rate, the particle count comes from burst's argument alone.
    emitter.setRate(0);
    emitter.setSize(3.0f, 2.0f);
    emitter.setSpeed(10.0f);
    emitter.setJitter(-100, 100, 200.0f);
    emitter.setHold(false);
    emitter.setAttract(false);
}

void BurstEffect::draw()
{
    advance();
    emitter.draw();
}

bool BurstEffect::finished()
{
    return emitter.getLiveCount() == 0;
}

void BurstEffect::burst(int count)
{
    // The count travels as the float argument that advance leaves at zero: burst(25) passes 25.0f.
    emitter.update(effectClockSeconds(), ParticleEmitter::EmitOnly, static_cast<float>(count));
}

void BurstEffect::advance()
{
    emitter.update(effectClockSeconds(), ParticleEmitter::AdvanceOnly, 0.0f);
}

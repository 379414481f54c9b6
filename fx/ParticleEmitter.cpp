#include "fx/ParticleEmitter.h"

#include <GL/gl.h>
#include <cmath>
#include "common/Random.h"

// The arithmetic below is single precision throughout, one operation per statement where
// a multiply meets an add, so every result is exactly that of the written order: the same
// seed gives the same particles to the last bit on every build.

namespace {

constexpr double twoPi = 6.283185307179586;
constexpr double radiansPerDegree = 0.017453292519943295;

// s * amount + start with a fresh symmetric random s.
float spreadAround(float start, float amount)
{
    float s = ParticleEmitter::symmetricRandom();
    float offset = s * amount;
    return offset + start;
}

void copy3(float *to, const float *from)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

} // namespace

void ParticleEmitter::setPosition(float x, float y, float z)
{
    position[0] = x;
    position[1] = y;
    position[2] = z;
}

void ParticleEmitter::setAlpha(float start, float end)
{
    alphaStart = start;
    alphaEnd = end;
}

void ParticleEmitter::setDirectionScale(float x, float y, float z)
{
    directionScale[0] = x;
    directionScale[1] = y;
    directionScale[2] = z;
}

bool ParticleEmitter::loadTexture(const char *path)
{
    return loadTga(texture, path);
}

void ParticleEmitter::setSpreadAngle(float degrees)
{
    spreadAngle = degrees;
}

void ParticleEmitter::setColors(float startRed, float startGreen, float startBlue, float endRed, float endGreen,
                                float endBlue)
{
    colorStart[0] = startRed;
    colorStart[1] = startGreen;
    colorStart[2] = startBlue;
    colorEnd[0] = endRed;
    colorEnd[1] = endGreen;
    colorEnd[2] = endBlue;
}

void ParticleEmitter::setGravity(float x, float y, float z)
{
    gravity[0] = x;
    gravity[1] = y;
    gravity[2] = z;
}

void ParticleEmitter::setLife(float seconds)
{
    life = seconds;
}

void ParticleEmitter::setRate(uint32_t perSecond)
{
    rate = perSecond;
}

void ParticleEmitter::setSize(float start, float end)
{
    sizeStart = start;
    sizeEnd = end;
}

void ParticleEmitter::setSpeed(float factor)
{
    speed = factor;
}

void ParticleEmitter::setJitter(int min, int max, float divisor)
{
    jitterMin = min;
    jitterMax = max;
    jitterDivisor = divisor == 0.0f ? 1.0f : divisor;
}

void ParticleEmitter::setHold(bool held)
{
    hold = held;
}

void ParticleEmitter::setAttract(bool attracting)
{
    attract = attracting;
}

bool ParticleEmitter::update(float now, Mode mode, float extra)
{
    if (lastTime == 0.0f)
        lastTime = now;
    float dt = now - lastTime;
    // A clock that went back (or wrapped) has not made time pass; the advance below
    // takes up the new reading, so the following frames run on from there.
    if (!(dt >= 0.0f))
        dt = 0.0f;

    if (mode == AdvanceOnly || mode == AdvanceAndEmit) {
        lastTime = now;
        // Copies, so the compiler knows no particle's update changes them (they live in
        // this emitter, beside the pool) and keeps them in registers.
        const float pull[3] = {gravity[0], gravity[1], gravity[2]};
        const float centre[3] = {position[0], position[1], position[2]};
        // One loop for each case, so neither tests the pull for every particle.
        int live = 0;
        if (attract) {
            for (Particle &p : particles)
                if (!(p.age < 0.0f) && p.advance(dt, pull, centre))
                    ++live;
        } else {
            for (Particle &p : particles)
                if (!(p.age < 0.0f) && p.advance(dt, pull, nullptr))
                    ++live;
        }
        liveCount = live;
    }
    if (mode == EmitOnly || mode == AdvanceAndEmit)
        emit(dt, extra);
    return true;
}

void ParticleEmitter::emit(float dt, float extra)
{
    float fromRate = static_cast<float>(rate) * dt;
    float count = fromRate + pending;
    count += extra;
    float whole = std::trunc(count);
    if (hold) {
        pending = count;
        copy3(previousPosition, position);
        return;
    }
    pending = count - whole;
    // A negative count (a negative extra) spawns nothing, like a zero one.
    if (!(whole > 0.0f)) {
        copy3(previousPosition, position);
        return;
    }
    // More than the pool holds can never find slots; the rest is dropped, not carried.
    int left = whole < static_cast<float>(poolSize) ? static_cast<int>(whole) : poolSize;
    for (Particle &p : particles) {
        if (left == 0)
            break;
        if (p.age < 0.0f) {
            spawn(p);
            --left;
        }
    }
}

// 27 draws of the shared generator, in this order: 2 lifetime, 6 colour, 2 alpha, 2 size,
// 6 position, 3 jitter, 2 azimuth, 2 polar angle, 2 speed.
void ParticleEmitter::spawn(Particle &p)
{
    p.age = 0.0f;
    p.lifetime = spreadAround(life, lifeSpread);

    for (int i = 0; i < 3; ++i)
        p.color[i] = spreadAround(colorStart[i], colorSpread[i]);
    p.color[3] = 1.0f;
    float perSecond = 1.0f / p.lifetime;
    for (int i = 0; i < 3; ++i) {
        float change = colorEnd[i] - p.color[i];
        p.colorRate[i] = change * perSecond;
    }

    p.alpha = spreadAround(alphaStart, alphaSpread);
    p.alphaRate = (alphaEnd - p.alpha) / p.lifetime;
    p.size = spreadAround(sizeStart, sizeSpread);
    p.sizeRate = (sizeEnd - p.size) / p.lifetime;

    for (int i = 0; i < 3; ++i) {
        float s = symmetricRandom();
        float travelled = position[i] - previousPosition[i];
        float along = s * travelled;
        p.position[i] = previousPosition[i] + along;
    }
    for (int i = 0; i < 3; ++i) {
        int jitter = randomRange(jitterMin, jitterMax);
        float offset = static_cast<float>(jitter) / jitterDivisor;
        p.position[i] += offset;
    }
    copy3(previousPosition, position);

    float azimuth = static_cast<float>(static_cast<double>(symmetricRandom()) * twoPi);
    float tilt = symmetricRandom() * spreadAngle;
    float polar = static_cast<float>(static_cast<double>(tilt) * radiansPerDegree);
    float sinPolar = std::sin(polar);
    float sideY = sinPolar * std::cos(azimuth);
    float sideZ = sinPolar * std::sin(azimuth);
    p.velocity[0] = std::cos(polar) * directionScale[0];
    p.velocity[1] = sideY * directionScale[1];
    p.velocity[2] = sideZ * directionScale[2];

    float factor = spreadAround(speed, speedSpread);
    for (int i = 0; i < 3; ++i)
        p.velocity[i] = factor * p.velocity[i];

    p.owner = this;
}

void ParticleEmitter::beginDraw() const
{
    glEnable(GL_TEXTURE_2D);
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_PIXEL_MODE_BIT);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_BLEND);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // The default texture is specified afresh on every draw. A 32-bit image goes up with
    // its alpha, which then scales each texel's opacity; rows are byte-packed, so an odd
    // width never makes GL read past the buffer.
    GLint format = texture.data && texture.bitsPerPixel == 32 ? GL_RGBA : GL_RGB;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, static_cast<GLsizei>(texture.width), static_cast<GLsizei>(texture.height),
                 0, static_cast<GLenum>(format), GL_UNSIGNED_BYTE, texture.data);
    glPopClientAttrib();
}

void ParticleEmitter::endDraw()
{
    glPopAttrib();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void ParticleEmitter::draw() const
{
    beginDraw();
    for (const Particle &p : particles) {
        if (p.age < 0.0f)
            continue;
        const Particle::Square q = p.square();
        // The colour goes inside the strip, so every strip gives the same vertex attributes:
        // set between two strips, it had llvmpipe compile (and keep for good) three more
        // shaders for the same pixels.
        glBegin(GL_TRIANGLE_STRIP);
        glColor4f(p.color[0], p.color[1], p.color[2], p.color[3]);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(q.left, q.top, q.z);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(q.right, q.top, q.z);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(q.left, q.bottom, q.z);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(q.right, q.bottom, q.z);
        glEnd();
    }
    endDraw();
}

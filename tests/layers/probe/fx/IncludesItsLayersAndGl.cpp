// The control: the effects see the widgets, the platform, common code and GL.
#include <GL/gl.h>
#include "common/Random.h"
#include "fx/ParticleEmitter.h"
#include "platform/Platform.h"
#include "ui/Drawable.h"

int probe();
int probe() { return GL_TRUE + Random::maxDraw + static_cast<int>(sizeof(Rect)); }

// The control: widgets see the platform, common code and GL.
#include <GL/gl.h>
#include "platform/Platform.h"
#include "ui/Scene.h"

int probe();
int probe() { return GL_TRUE + static_cast<int>(sizeof(Scene) + sizeof(Rect)); }

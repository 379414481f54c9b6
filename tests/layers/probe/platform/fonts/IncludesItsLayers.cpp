// The control: the glyph source sees FreeType, fontconfig and GL.
#include <GL/gl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include "platform/fonts/FontFile.h"

int probe();
int probe() { return GL_TRUE + FC_MONO + static_cast<int>(sizeof(FontFile)); }

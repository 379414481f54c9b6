// Game rules never draw, in no version of GL.
#include <GL/glcorearb.h>

int probe();
int probe() { return GL_TRUE; }

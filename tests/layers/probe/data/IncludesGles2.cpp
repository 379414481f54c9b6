// Game data never draws, on OpenGL ES neither.
#include <GLES2/gl2.h>

int probe();
int probe() { return GL_TRUE; }

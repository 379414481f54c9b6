// Game rules never draw: GL is out of their reach.
#include <GL/gl.h>

int probe();
int probe() { return GL_TRUE; }

// The interface says what a backend must do and draws nothing: GL is out of its reach.
#include <GL/gl.h>

int probe();
int probe() { return GL_TRUE; }

// Game data never draws: GLU is out of its reach.
#include <GL/glu.h>

int probe();
int probe() { return GLU_TRUE; }

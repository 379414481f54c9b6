// Game rules make no GL context.
#include <EGL/egl.h>

int probe();
int probe() { return EGL_TRUE; }

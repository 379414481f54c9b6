// The GL layer on WebGL never reaches Xlib.
#include <X11/Xlib.h>

int probe();
int probe() { return sizeof(Display *) > 0; }

// The page has no X server: the web backend never reaches Xlib, which emscripten also ships.
#include <X11/Xlib.h>

int probe();
int probe() { return sizeof(Display *) > 0; }

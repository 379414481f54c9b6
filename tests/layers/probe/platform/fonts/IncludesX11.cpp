// The glyph source is built for the web build's glyph tool too: no X11.
#include <X11/Xlib.h>

int probe();
int probe() { return sizeof(Display *) > 0; }

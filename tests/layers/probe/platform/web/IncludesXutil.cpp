// The page has no X server: none of Xlib's headers is the web backend's.
#include <X11/Xutil.h>

int probe();
int probe() { return 0; }

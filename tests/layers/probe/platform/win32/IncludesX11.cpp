// Windows has no X server: the Win32 backend never reaches Xlib.
#include <X11/Xlib.h>

int probe();
int probe() { return sizeof(Display *) > 0; }

// The control: the X11 pieces see Xlib and the font opener.
#include <X11/Xlib.h>
#include "platform/fonts/FontFile.h"
#include "platform/sdl/x11/BoxFace.h"

int probe();
int probe() { return static_cast<int>(sizeof(Display *) + sizeof(FontFile) + sizeof(BoxFace)); }

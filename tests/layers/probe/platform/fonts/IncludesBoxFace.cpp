// The fonts sit below the SDL backend's X11 pieces that use them.
#include "platform/sdl/x11/BoxFace.h"

int probe();
int probe() { return sizeof(BoxFace) > 0; }

// A backend's headers are its own: widgets reach the platform through Platform.h.
#include "platform/sdl/GlyphSource.h"

int probe();
int probe() { return 1; }

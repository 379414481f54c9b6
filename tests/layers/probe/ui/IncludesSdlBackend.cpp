// A backend's headers are its own: widgets reach the platform through Platform.h.
#include "platform/fonts/GlyphSource.h"

int probe();
int probe() { return 1; }

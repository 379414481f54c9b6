// A backend's headers are its own: game data reaches the platform through Platform.h.
#include "platform/sdl/SdlPlatform.h"

int probe();
int probe() { return sizeof(SdlPlatform) > 0; }

// The shared parts sit below the backends that use them.
#include "platform/sdl/SdlPlatform.h"

int probe();
int probe() { return sizeof(SdlPlatform) > 0; }

#include "platform/Platform.h"

// Each backend (platform/sdl, platform/web, platform/win32) defines the platform the game
// runs on.
Platform &builtInPlatform();

namespace {
Platform *replaced = nullptr;
}

Platform &platform()
{
    if (replaced)
        return *replaced;
    return builtInPlatform();
}

void setPlatform(Platform *replacement)
{
    replaced = replacement;
}

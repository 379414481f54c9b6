#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"

namespace {
Platform *replaced = nullptr;
}

Platform &platform()
{
    if (replaced)
        return *replaced;
    return SdlPlatform::instance();
}

void setPlatform(Platform *replacement)
{
    replaced = replacement;
}

// Feeds arbitrary bytes to the desktop's scale as the root window's resources text (what
// any X client may have written there with xrdb). Besides not crashing or leaking, the
// factor must lie between 1 and the largest.
#include <cstddef>
#include <cstdint>
#include <string>
#include "platform/sdl/x11/DesktopScale.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    // The property as Xlib hands it over: its bytes, ended by a NUL.
    std::string resources(reinterpret_cast<const char *>(bytes), size);
    int factor = DesktopScale::fromResources(resources.c_str());
    if (factor < 1 || factor > DesktopScale::maxFactor)
        __builtin_trap();
    return 0;
}

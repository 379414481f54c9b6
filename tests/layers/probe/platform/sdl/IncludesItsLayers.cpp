// The control: the SDL backend sees SDL, X11 and the parts it builds on.
#include <SDL.h>
#include <X11/Xlib.h>
#include "platform/fonts/GlyphSource.h"
#include "platform/pacing/SwapPacer.h"
#include "platform/queued/QueuedPlatform.h"
#include "platform/sdl/x11/XErrorTrap.h"

int probe();
int probe()
{
    return SDL_INIT_VIDEO + static_cast<int>(sizeof(Display *) + sizeof(GlyphSource) + sizeof(SwapPacer) + sizeof(XErrorTrap));
}

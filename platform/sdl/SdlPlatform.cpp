// The one SDL platform of the process and the start of SDL's video, which the first window
// or display mode asks for.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <chrono>
#include <thread>

SdlPlatform &SdlPlatform::instance()
{
    static SdlPlatform *platform = new SdlPlatform;
    return *platform;
}

Platform &builtInPlatform()
{
    return SdlPlatform::instance();
}

SdlPlatform::SdlPlatform()
    : pacer([] {
                  using namespace std::chrono;
                  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count(); },
            [](int64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); })
{
}

bool SdlPlatform::startVideo()
{
    if (videoStarted)
        return true;
    // Ctrl+C in the terminal should end the game as any program; the close request is
    // the window's own event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A Win32 window leaves the screen saver alone (its procedure hands the saver's system
    // command to the default one, which starts it), fullscreen or not; SDL would hold the
    // saver off for as long as the game runs.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Only a windowing system will do: the game needs a desktop window, never a console
    // framebuffer or an invisible stand-in.
    for (const char *driver : {"x11", "wayland"}) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            videoStarted = true;
            break;
        }
    }
    if (!videoStarted)
        return false;
    SDL_StopTextInput();
    return true;
}

ModuleHandle SdlPlatform::getModuleHandle()
{
    static char module;
    return reinterpret_cast<ModuleHandle>(&module);
}

// GL contexts: making, making current and deleting contexts, the
// swap and its pacing to the display's refresh, the swap interval, and the clock.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <poll.h>
#endif
#include <chrono>
#include <cstring>
#include "platform/fonts/FontSetup.h"
#include "platform/fonts/GlyphSource.h"
#include "platform/sdl/ResourceLimits.h"
#include "platform/sdl/x11/XErrorTrap.h"

GlContext SdlPlatform::createContext(DeviceContext dc)
{
    DeviceContextObject *object = dcOf(dc);
    if (!object || !object->state.hasPixelFormat())
        return nullptr;
    SDL_Window *previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    XErrorTrap trap;
    SDL_GLContext sdl = SDL_GL_CreateContext(object->window->sdl);
    std::string xError = trap.failure(object->window->sdl);
    if (!sdl || !xError.empty()) {
        sayWhy("cannot create the GL context: " +
               ResourceLimits::explain(xError.empty() ? std::string(SDL_GetError()) : xError));
        if (sdl)
            SDL_GL_DeleteContext(sdl);
        SDL_GL_MakeCurrent(previousWindow, previous);
        return nullptr;
    }
    // Making a context does not make it current here: that is makeCurrent's job.
    SDL_GL_MakeCurrent(previousWindow, previous);
    auto *context = new ContextObject;
    context->sdl = sdl;
    context->window = object->window;
    return reinterpret_cast<GlContext>(context);
}

bool SdlPlatform::makeCurrent(DeviceContext dc, GlContext handle)
{
    if (!handle) {
        SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
        currentDc = nullptr;
        currentContext = nullptr;
        return true;
    }
    DeviceContextObject *object = dcOf(dc);
    ContextObject *context = contextOf(handle);
    if (!object || !object->window->sdl || object->window->gone)
        return false;
    if (SDL_GL_MakeCurrent(object->window->sdl, context->sdl) != 0) {
        sayWhy("cannot make the GL context current: " + std::string(SDL_GetError()));
        return false;
    }
    currentDc = dc;
    currentContext = context;
    fitFramebuffer(object->window);
    // Wait for the display's refresh: the banner counts frames.
    requestVsync(object->window->sdl, 1);
    return true;
}

void SdlPlatform::fitFramebuffer(WindowObject *window)
{
    ScaledFramebuffer &framebuffer = currentContext->framebuffer;
    if (window->scale == 1) {
        framebuffer.unbind();
        return;
    }
    int width = 0, height = 0;
    gameSize(window, width, height);
    if (framebuffer.bind(width, height))
        return;
    // A context without framebuffer objects draws the window itself, so it is shown at the
    // game's size after all.
    SDL_SetWindowSize(window->sdl, width, height);
    window->x /= window->scale;
    window->y /= window->scale;
    SDL_SetWindowPosition(window->sdl, window->x, window->y);
    window->scale = 1;
}

// Where the driver cannot wait for the refresh (software GL, a virtual machine, a remote
// desktop), the pacer holds the swaps to the display mode's rate instead.
void SdlPlatform::requestVsync(SDL_Window *window, int interval)
{
    if (interval == 0) {
        SDL_GL_SetSwapInterval(0);
        pacer.setEnabled(false);
        return;
    }
    bool granted = SDL_GL_SetSwapInterval(-interval) == 0 || SDL_GL_SetSwapInterval(interval) == 0;
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    pacer.setRefreshRate(display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
    pacer.setEnabled(true);
    pacer.setVsyncGranted(granted);
}

bool SdlPlatform::deleteContext(GlContext handle)
{
    ContextObject *context = contextOf(handle);
    if (!context)
        return false;
    if (SDL_GL_GetCurrentContext() == context->sdl) {
        // Its framebuffer's objects go with it; only a current context can name them.
        context->framebuffer.release();
        SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
        currentDc = nullptr;
        currentContext = nullptr;
    }
    SDL_GL_DeleteContext(context->sdl);
    delete context;
    return true;
}

DeviceContext SdlPlatform::getCurrentDC()
{
    return currentDc;
}

bool SdlPlatform::swapBuffers(DeviceContext dc)
{
    DeviceContextObject *object = dcOf(dc);
    // Nothing is drawn into a window another program has destroyed.
    if (!object || !object->window->sdl || object->window->gone)
        return false;
    if (currentContext && currentDc == dc && currentContext->framebuffer.isBound()) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(object->window->sdl, &width, &height);
        currentContext->framebuffer.present(width, height, object->window->scale);
    }
    SDL_GL_SwapWindow(object->window->sdl);
    pacer.afterSwap();
    // A frame is shown, so the fonts asked for before it have built their lists: their
    // faces and FreeType go, and the heap trimmer below finds what they held free. On X11
    // nothing else of the process uses fontconfig, so its set-up goes too; on Wayland the
    // window's decorations match their title's font with it.
    if (FontSetup::held()) {
        const char *driver = SDL_GetCurrentVideoDriver();
        GlyphSource::releaseFaces(driver && std::strcmp(driver, "x11") == 0);
    }
    heap.afterSwap();
    restWhileUnseen(object->window);
    return true;
}

bool SdlPlatform::unseen(WindowObject *window)
{
    if (!window->shown || window->gone)
        return false;
    return window->iconic || window->obscured ||
           (SDL_GetWindowFlags(window->sdl) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void SdlPlatform::restWhileUnseen(WindowObject *window)
{
    // Each wait is short, so that nothing the X connection does not carry (SDL's own
    // events) waits longer; a minimised game wakes a few times a second and draws nothing.
    constexpr int restMs = 250;
    Message message;
    while (unseen(window) && !peekMessage(message, nullptr, false)) {
#if defined(SDL_VIDEO_DRIVER_X11)
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window->sdl, &info) && info.subsystem == SDL_SYSWM_X11) {
            Display *display = info.info.x11.display;
            pollfd in{ConnectionNumber(display), POLLIN, 0};
            if (XPending(display) == 0)
                poll(&in, 1, restMs);
            continue;
        }
#endif
        SDL_Delay(restMs);
    }
}

bool SdlPlatform::setSwapInterval(int interval)
{
    SDL_Window *window = SDL_GL_GetCurrentWindow();
    if (!window || !SDL_GL_GetCurrentContext() || interval < 0)
        return false;
    requestVsync(window, interval);
    return true;
}

uint32_t SdlPlatform::timeMs()
{
    // Counted from the first reading (static construction, before the game starts) plus
    // one millisecond, so it never reads 0 and a float of seconds keeps millisecond steps
    // for days, however long the machine has been up.
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point origin = Clock::now();
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - origin).count();
    return static_cast<uint32_t>(elapsed) + 1u;
}

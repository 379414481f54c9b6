// The one SDL platform of the process and the start of SDL's video, which the first window
// or display mode asks for.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include "common/ErrorLines.h"
#include "platform/sdl/MesaGlLibraries.h"
#include "platform/sdl/ResourceLimits.h"
#include "platform/sdl/WaylandProbe.h"
#include "platform/sdl/x11/CaughtStandardError.h"
#include "platform/sdl/x11/XErrorTrap.h"
#include "platform/sdl/x11/XServerProbe.h"

namespace {

// Xlib's own words when a full server turns a connection away.
bool isFullServer(const std::string &xlibSaid)
{
    return xlibSaid.find("Maximum number of clients") != std::string::npos;
}

// SDL says only that its X11 driver is not available; the connection itself tells why.
std::string whyX11Fails()
{
    std::string failed = SDL_GetError();
#if defined(SDL_VIDEO_DRIVER_X11)
    errno = 0;
    CaughtStandardError caught;
    Display *display = XOpenDisplay(nullptr);
    int error = errno;
    std::string xlibSaid = caught.release();
    if (!display) {
        std::string reason = isFullServer(xlibSaid) ? "too many clients"
                             : error != 0           ? std::strerror(error)
                             : !xlibSaid.empty()    ? xlibSaid
                                                    : "the server refused the connection";
        return "cannot open X display \"" + std::string(XDisplayName(nullptr)) + "\": " + ResourceLimits::explain(reason);
    }
    XCloseDisplay(display);
#endif
    return "cannot start SDL's X11 video: " + ResourceLimits::explain(failed);
}

using Clock = std::chrono::steady_clock;

int msUntil(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// While many clients connect at once (a desktop starting up, a test sending each key from
// a program of its own), the X server may turn a connection away for a moment: it is
// asked again until two seconds have passed, said once on standard error with the
// server's refusal. The server is asked on a connection of our own first (XServerProbe),
// so that a server that does not answer (a stopped one) is given up after a bounded
// time, and Xlib never writes a refusal of its own; a late answer within the bound still
// starts the game.
bool startX11(const std::string &display, bool &silent, LibraryPreload &glPreload)
{
    const Clock::time_point start = Clock::now();
    const Clock::time_point retryUntil = start + std::chrono::milliseconds(SdlPlatform::xRetryMs);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    bool eventsStarted = false;
    std::string lastRefusal;
    for (;;) {
        XServerProbe::Result probed = XServerProbe::probe(display, SdlPlatform::xAnswerMs);
        if (probed.outcome == XServerProbe::Outcome::silent) {
            silent = true;
            SdlPlatform::sayWhy("the X display \"" + display + "\" does not answer: no reply to the connection in " +
                                std::to_string(SdlPlatform::xAnswerMs / 1000) + " seconds");
            return false;
        }
        if (probed.outcome == XServerProbe::Outcome::answered) {
            // The place the server had may be taken by another client before SDL connects:
            // Xlib's refusal is then the server's, retried and said as the probe's.
            CaughtStandardError caught;
            // The GL driver loads on another core while SDL starts its video on this one,
            // unless a limit on memory or descriptors is near: the two would share it.
            // SDL's events start first. With them SDL opens libdbus and asks for the
            // session bus, and takes the library loader's lock again after that, which
            // would wait for the whole of the driver's load; and libdbus may start a
            // process to look for a bus, which no other thread of ours may run beside (the
            // child would inherit the locks that thread holds).
            if (!eventsStarted)
                eventsStarted = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
            if (ResourceLimits::reached().empty())
                glPreload.start(MesaGlLibraries::forX11());
            bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            std::string xlibSaid = caught.release();
            if (started)
                return true;
            if (isFullServer(xlibSaid))
                probed = {XServerProbe::Outcome::refused, "too many clients", false};
        }
        if (probed.outcome == XServerProbe::Outcome::answered) {
            if (Clock::now() >= retryUntil) {
                SdlPlatform::sayWhy(whyX11Fails());
                return false;
            }
        } else {
            if (probed.lasting || Clock::now() >= retryUntil) {
                SdlPlatform::sayWhy("cannot open X display \"" + display + "\": " + probed.reason);
                return false;
            }
            if (lastRefusal.empty())
                SdlPlatform::sayWhy("the X display \"" + display + "\" refused the connection (" + probed.reason +
                                    "); trying again for " + std::to_string(SdlPlatform::xRetryMs / 1000) +
                                    " seconds");
            lastRefusal = probed.reason;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(50, msUntil(retryUntil) + 1)));
    }
}

bool startWayland(const char *display)
{
    // SDL 2 crashes on a compositor with no seat (a headless one): asked first. A game of
    // keys has nothing to be played with there.
    WaylandProbe::Result probed = WaylandProbe::probe(display, SdlPlatform::xAnswerMs);
    if (probed.connected && !probed.seat) {
        SdlPlatform::sayWhy("the Wayland display \"" + std::string(display) +
                            "\" offers no seat (no keyboard, no pointer): the game cannot be played there");
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    errno = 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        return true;
    // The connection's own error, where SDL left it, says more than SDL's "not available".
    int error = errno;
    SdlPlatform::sayWhy("cannot connect to Wayland display \"" + std::string(display) +
                        "\": " + (error != 0 ? std::strerror(error) : SDL_GetError()));
    return false;
}

} // namespace

SdlPlatform &SdlPlatform::instance()
{
    static SdlPlatform *platform = new SdlPlatform;
    return *platform;
}

Platform &builtInPlatform()
{
    return SdlPlatform::instance();
}

namespace {
int64_t steadyMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

SdlPlatform::SdlPlatform()
    : pacer(steadyMicroseconds, [](int64_t us) { std::this_thread::sleep_for(std::chrono::microseconds(us)); }),
      heap(HeapTrimmer::forThisProcess())
{
}

void SdlPlatform::sayWhy(const std::string &reason)
{
    ErrorLines::say(reason);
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
    // framebuffer or an invisible stand-in. X first, as on a desktop that offers both;
    // Wayland only where a Wayland session runs, so that a failed X connection is never
    // reported as a Wayland one.
    const char *x = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    bool xSession = x && *x, waylandSession = wayland && *wayland;
    if (xSession)
        videoStarted = startX11(x, xSilent, glPreload);
    if (!videoStarted && waylandSession)
        videoStarted = startWayland(wayland);
    if (!xSession && !waylandSession)
        sayWhy("no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set");
    if (!videoStarted) {
        glPreload.finish();
        return false;
    }
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        XErrorTrap::install();
    SDL_StopTextInput();
    return true;
}

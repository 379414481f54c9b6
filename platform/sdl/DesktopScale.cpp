#include "platform/sdl/DesktopScale.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#endif
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

int DesktopScale::fromResources(const char *resources)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!resources)
        return 1;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database)
        return 1;
    char *type = nullptr;
    XrmValue value{};
    std::string dpi;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi.assign(value.addr, strnlen(value.addr, value.size));
    XrmDestroyDatabase(database);
    char *end = nullptr;
    double dots = std::strtod(dpi.c_str(), &end);
    while (end != dpi.c_str() && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == dpi.c_str() || *end != '\0' || !std::isfinite(dots) || dots < 96.0)
        return 1;
    return dots >= 96.0 * maxFactor ? maxFactor : static_cast<int>(std::floor(dots / 96.0));
#else
    (void)resources;
    return 1;
#endif
}

int DesktopScale::ofWindow(SDL_Window *window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 1;
    return ofDisplay(info.info.x11.display);
#else
    (void)window;
    return 1;
#endif
}

int DesktopScale::ofDisplay(_XDisplay *display)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(display, "XWAYLAND", &opcode, &event, &error))
        return 1;
    // Read from the root window now rather than as the connection found it: the desktop's
    // setting when the window is made.
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    int factor = 1;
    if (XGetWindowProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, 0, 1 << 20, False, XA_STRING,
                           &type, &format, &count, &after, &data) == Success &&
        data) {
        if (type == XA_STRING && format == 8)
            factor = fromResources(reinterpret_cast<const char *>(data));
        XFree(data);
    }
    return factor;
#else
    (void)display;
    return 1;
#endif
}

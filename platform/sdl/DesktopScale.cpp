#include "platform/sdl/DesktopScale.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#endif
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
    errno = 0;
    double dots = std::strtod(dpi.c_str(), &end);
    bool tooLarge = errno == ERANGE && dots > 1.0; // HUGE_VAL: a number past a double's range
    while (end != dpi.c_str() && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == dpi.c_str() || *end != '\0')
        return 1;
    if (tooLarge)
        return maxFactor;
    if (!std::isfinite(dots) || dots < 96.0)
        return 1;
    return dots >= 96.0 * maxFactor ? maxFactor : static_cast<int>(std::floor(dots / 96.0));
#else
    (void)resources;
    return 1;
#endif
}

int DesktopScale::fitting(int factor, int width, int height, int areaWidth, int areaHeight)
{
    for (int f = std::min(factor, maxFactor); f > 1; --f)
        if (static_cast<long>(width) * f <= areaWidth && static_cast<long>(height) * f <= areaHeight)
            return f;
    return 1;
}

int DesktopScale::ofWindow(SDL_Window *window, int width, int height)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 1;
    int factor = ofDisplay(info.info.x11.display);
    if (factor <= 1)
        return 1;
    Area area = workArea(info.info.x11.display);
    return fitting(factor, width, height, area.width, area.height);
#else
    (void)window;
    (void)width;
    (void)height;
    return 1;
#endif
}

DesktopScale::Area DesktopScale::workArea(_XDisplay *display)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    int screen = DefaultScreen(display);
    Area area{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    Window root = RootWindow(display, screen);
    auto cardinals = [&](const char *name, std::vector<long> &values) {
        Atom property = XInternAtom(display, name, True);
        if (property == None)
            return false;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        bool read = XGetWindowProperty(display, root, property, 0, 1024, False, XA_CARDINAL, &type, &format, &count,
                                       &after, &data) == Success &&
                    data && type == XA_CARDINAL && format == 32;
        if (read) {
            const long *longs = reinterpret_cast<const long *>(data); // Xlib's 32-bit items are longs
            values.assign(longs, longs + count);
        }
        if (data)
            XFree(data);
        return read;
    };
    std::vector<long> workareas, current;
    if (!cardinals("_NET_WORKAREA", workareas) || workareas.size() < 4)
        return area;
    std::size_t desktop = cardinals("_NET_CURRENT_DESKTOP", current) && !current.empty()
                              ? static_cast<std::size_t>(current[0])
                              : 0;
    if (desktop >= workareas.size() / 4)
        desktop = 0;
    const long *found = &workareas[desktop * 4];
    // Only a part of the screen: a window manager's word cannot make the screen larger.
    if (found[2] > 0 && found[3] > 0 && found[2] <= area.width && found[3] <= area.height)
        area = {static_cast<int>(found[0]), static_cast<int>(found[1]), static_cast<int>(found[2]),
                static_cast<int>(found[3])};
    return area;
#else
    (void)display;
    return {};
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

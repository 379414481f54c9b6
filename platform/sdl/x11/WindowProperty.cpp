#include "platform/sdl/x11/WindowProperty.h"

#include <SDL.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

bool WindowProperty::longs(_XDisplay *display, unsigned long window, unsigned long property, unsigned long type,
                           std::vector<long> &values)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    bool read = XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count,
                                   &after, &data) == Success &&
                data && actualType == type && format == 32;
    if (read) {
        const long *items = reinterpret_cast<const long *>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return read;
#else
    (void)display;
    (void)window;
    (void)property;
    (void)type;
    (void)values;
    return false;
#endif
}

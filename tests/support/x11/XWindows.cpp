#include "support/x11/XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace xwindows {

namespace {

int ignore(Display *, XErrorEvent *)
{
    return 0;
}

// The property's first 32-bit item (a CARDINAL, a WINDOW) on the window; `fallback` when
// it is not there.
unsigned long firstItem(Display *display, Window window, const char *name, Atom type, unsigned long fallback)
{
    Atom property = XInternAtom(display, name, True);
    if (property == None)
        return fallback;
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    unsigned long item = fallback;
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (count == 1)
            item = *reinterpret_cast<unsigned long *>(data);
        XFree(data);
    }
    return item;
}

} // namespace

void ignoreErrors(Display *)
{
    XSetErrorHandler(ignore);
}

std::string title(Display *display, Window window)
{
    std::string title;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    if (XGetWindowProperty(display, window, netName, 0, 256, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
        if (!title.empty())
            return title;
    }
    char *name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

long owner(Display *display, Window window)
{
    constexpr unsigned long none = ~0ul;
    unsigned long pid = firstItem(display, window, "_NET_WM_PID", XA_CARDINAL, none);
    return pid == none ? -1 : static_cast<long>(pid);
}

bool isViewable(Display *display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

WindowClass windowClass(Display *display, Window window)
{
    WindowClass found;
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint)) {
        found.instance = hint.res_name ? hint.res_name : "";
        found.name = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return found;
}

std::vector<Window> children(Display *display, Window window)
{
    std::vector<Window> found;
    Window root, parent, *list = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &list, &count))
        return found;
    found.assign(list, list + count);
    if (list)
        XFree(list);
    return found;
}

std::vector<Window> tree(Display *display)
{
    std::vector<Window> windows;
    std::vector<Window> pending{DefaultRootWindow(display)};
    while (!pending.empty()) {
        Window window = pending.back();
        pending.pop_back();
        for (Window child : children(display, window)) {
            windows.push_back(child);
            pending.push_back(child);
        }
    }
    return windows;
}

std::vector<Window> clients(Display *display)
{
    std::vector<Window> windows;
    Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", True);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    if (clientList != None &&
        XGetWindowProperty(display, DefaultRootWindow(display), clientList, 0, 4096, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        auto *list = reinterpret_cast<unsigned long *>(data);
        windows.assign(list, list + count);
        XFree(data);
    }
    return windows.empty() ? tree(display) : windows;
}

Window topLevel(Display *display, Window window)
{
    for (;;) {
        Window root, parent, *list = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &list, &count))
            return window;
        if (list)
            XFree(list);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

Window withTitle(Display *display, const std::vector<Window> &among, const std::string &wanted,
                 const std::function<bool(Window)> &accept)
{
    for (Window window : among)
        if (title(display, window) == wanted && (!accept || accept(window)))
            return window;
    return 0;
}

void requestClose(Display *display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

std::string windowManager(Display *display)
{
    auto manager = static_cast<Window>(firstItem(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK",
                                                 XA_WINDOW, 0));
    return manager ? title(display, manager) : "";
}

} // namespace xwindows

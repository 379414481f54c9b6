#pragma once
#include <X11/Xlib.h>
#include <functional>
#include <string>
#include <vector>

// The X server's windows as a test looks at them: their titles, their owners, the tree
// they stand in, the window manager managing the screen. Free functions on a connection
// the caller opened and keeps; each asks the server afresh and holds nothing.
namespace xwindows {

// Xlib's handler for X errors ends the process; a test looking at windows that may go
// away under it wants the failed request's answer instead.
void ignoreErrors(Display *display);

// The title as a window manager shows it: _NET_WM_NAME when set, else WM_NAME.
std::string title(Display *display, Window window);
// The process that says it owns the window (_NET_WM_PID); -1 when none does.
long owner(Display *display, Window window);
// Mapped and every ancestor mapped: on the screen.
bool isViewable(Display *display, Window window);
// WM_CLASS, by which desktops and taskbars tell programs apart: the instance (res_name)
// and the class (res_class); both empty when the window has none.
struct WindowClass {
    std::string instance, name;
};
WindowClass windowClass(Display *display, Window window);

// The window's children, lowest first.
std::vector<Window> children(Display *display, Window window);
// Every window below the root, parents before their children.
std::vector<Window> tree(Display *display);
// The windows a window manager manages (_NET_CLIENT_LIST), or with none every window of
// the tree: a manager reparents the windows it frames, so the root's children will not do.
std::vector<Window> clients(Display *display);
// The window itself if it is a child of the root, else its ancestor that is: the frame a
// window manager put around it.
Window topLevel(Display *display, Window window);

// The first of `among` with this title for which `accept` holds (any, without one); 0 when
// none is.
Window withTitle(Display *display, const std::vector<Window> &among, const std::string &wanted,
                 const std::function<bool(Window)> &accept = {});

// Asks the window to close as a window manager's close button does (the WM_DELETE_WINDOW
// client message), and sends the request on its way.
void requestClose(Display *display, Window window);

// The name of the window manager that manages the screen (the title of the window its
// _NET_SUPPORTING_WM_CHECK names), or "" when there is none.
std::string windowManager(Display *display);

} // namespace xwindows

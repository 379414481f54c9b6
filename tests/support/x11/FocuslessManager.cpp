#include "support/x11/FocuslessManager.h"

#include <X11/Xatom.h>
#include "support/x11/XWindows.h"

FocuslessManager::FocuslessManager() : display(XOpenDisplay(nullptr))
{
    if (!display)
        return;
    xwindows::ignoreErrors(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    own = XCreateWindow(display, DefaultRootWindow(display), -100, -100, 1, 1, 0, CopyFromParent, InputOutput,
                        CopyFromParent, CWOverrideRedirect, &attributes);
    XStoreName(display, own, "Focusless");
    XMapWindow(display, own);
    XSync(display, False);
}

FocuslessManager::~FocuslessManager()
{
    if (display)
        XCloseDisplay(display);
}

bool FocuslessManager::askForTheScreen()
{
    if (!display)
        return false;
    Atom selection = XInternAtom(display, "WM_S0", False);
    XSetSelectionOwner(display, selection, own, CurrentTime);
    XEvent manager{};
    manager.xclient.type = ClientMessage;
    manager.xclient.window = DefaultRootWindow(display);
    manager.xclient.message_type = XInternAtom(display, "MANAGER", False);
    manager.xclient.format = 32;
    manager.xclient.data.l[0] = CurrentTime;
    manager.xclient.data.l[1] = static_cast<long>(selection);
    manager.xclient.data.l[2] = static_cast<long>(own);
    XSendEvent(display, DefaultRootWindow(display), False, StructureNotifyMask, &manager);
    XSync(display, False);
    return XGetSelectionOwner(display, selection) == own;
}

bool FocuslessManager::takeOver(Order order)
{
    if (!display)
        return false;
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    // A refused selection (BadAccess) leaves the mask the server keeps for this client as
    // it was.
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, root, &attributes) || !(attributes.your_event_mask & SubstructureRedirectMask))
        return false;
    if (order == Order::announceThenFocus) {
        announce();
        focusNothing();
    } else {
        focusNothing();
        announce();
    }
    return true;
}

void FocuslessManager::announce()
{
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(display, own, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char *>(&own), 1);
    XChangeProperty(display, DefaultRootWindow(display), check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char *>(&own), 1);
    XSync(display, False);
}

void FocuslessManager::focusNothing()
{
    XSetInputFocus(display, own, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

// Windows and messages: creating, showing and destroying windows, what QueuedPlatform
// asks of them, SDL's events into the message queue, the cursor and the fullscreen
// display mode.
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif
#include <algorithm>
#include <vector>
#include <cerrno>
#include "platform/Win.h"
#include "platform/fonts/FontSetup.h"
#include "platform/sdl/ResourceLimits.h"
#include "platform/sdl/x11/DesktopScale.h"
#include "platform/sdl/x11/WindowProperty.h"
#include "platform/sdl/x11/XErrorTrap.h"

namespace {

// The window's class for the desktop's tools: on X the WM_CLASS hint, whose class part is
// the registered window class and whose instance part the program's name, as X programs
// name themselves. SDL 2 can only give both parts one name, so the hint is set here before
// the window is first mapped, when window managers read it.
void setWindowClass(SDL_Window *window, const char *className)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    XClassHint hint;
    std::string instance = program_invocation_short_name;
    std::string windowClass = className;
    hint.res_name = instance.data();
    hint.res_class = windowClass.data();
    XSetClassHint(info.info.x11.display, info.info.x11.window, &hint);
#else
    (void)window;
    (void)className;
#endif
}

unsigned long x11WindowOf(SDL_Window *window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return info.info.x11.window;
#else
    (void)window;
#endif
    return 0;
}

// Whether the X window is still there: false once another program has destroyed it.
bool x11WindowExists(SDL_Window *window, unsigned long xWindow)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!xWindow || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    XErrorTrap trap;
    XWindowAttributes attributes;
    bool exists = XGetWindowAttributes(info.info.x11.display, xWindow, &attributes) != 0;
    return exists && trap.failure(nullptr).empty();
#else
    (void)window;
    (void)xWindow;
    return true;
#endif
}

// Asks the server to say when other windows cover all of the window, or uncover it, on
// top of what SDL asks to hear of it.
void watchVisibility(SDL_Window *window, unsigned long xWindow)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!xWindow || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, xWindow, &attributes))
        XSelectInput(info.info.x11.display, xWindow, attributes.your_event_mask | VisibilityChangeMask);
#else
    (void)window;
    (void)xWindow;
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Whether the window manager says the window is minimised: WM_STATE's state is Iconic.
bool isIconic(Display *display, Window window)
{
    Atom wmState = XInternAtom(display, "WM_STATE", True);
    if (wmState == None)
        return false;
    std::vector<long> state;
    XErrorTrap trap;
    bool iconic = WindowProperty::longs(display, window, wmState, wmState, state) && !state.empty() &&
                  state[0] == IconicState;
    return iconic && trap.failure(nullptr).empty();
}

// Gives the window the keyboard's focus, as Windows gives it to a window that is clicked or
// to the one left when no one holds it; false when the server refused (the window is not
// on the screen yet, or has just gone).
bool takeInputFocus(Display *display, unsigned long xWindow, Time time)
{
    XErrorTrap trap;
    XSetInputFocus(display, xWindow, RevertToPointerRoot, time);
    XSync(display, False);
    return trap.failure(nullptr).empty();
}

// Where the keyboard's focus is: a window, PointerRoot or None.
Window focusWindow(Display *display)
{
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    return focus;
}

// The window a window manager names as its own in _NET_SUPPORTING_WM_CHECK on this window
// (on the root, and on that window itself), None where the property is not. A manager that
// gives the focus to no window keeps it there.
Window checkWindowNamedBy(Display *display, Window window)
{
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return None;
    std::vector<long> named;
    XErrorTrap trap;
    bool read = WindowProperty::longs(display, window, check, XA_WINDOW, named) && named.size() == 1;
    return read && trap.failure(nullptr).empty() ? static_cast<Window>(named[0]) : None;
}

// Whether no program's window holds the keyboard's focus: it has fallen back to the root
// or to none, it is on a window that is gone, or on a window manager's own window, where a
// manager keeps it while it focuses no window (openbox does), be it the manager that runs
// or one that is going (the one replaced, whose window is soon destroyed and leaves the
// focus to the root without a word to the game).
bool isNobodys(Display *display, Window focus)
{
    if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(display))
        return true;
    bool exists = false;
    {
        XErrorTrap trap;
        XWindowAttributes attributes;
        exists = XGetWindowAttributes(display, focus, &attributes) != 0 && trap.failure(nullptr).empty();
    }
    return !exists || focus == checkWindowNamedBy(display, DefaultRootWindow(display)) ||
           focus == checkWindowNamedBy(display, focus);
}

// Asks the server to say when a window manager comes (it names its window on the root),
// on top of what SDL asks to hear of the root.
void watchManagers(SDL_Window *window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    Display *display = info.info.x11.display;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, DefaultRootWindow(display), &attributes))
        XSelectInput(display, DefaultRootWindow(display), attributes.your_event_mask | PropertyChangeMask);
}
#endif

} // namespace

WindowProc SdlPlatform::procOf(WindowHandle handle)
{
    WindowObject *window = windowOf(handle);
    return window ? window->proc : nullptr;
}

DeviceContext SdlPlatform::dcOfWindow(WindowHandle handle)
{
    WindowObject *window = windowOf(handle);
    return window ? reinterpret_cast<DeviceContext>(&window->dc) : nullptr;
}

DeviceContextState *SdlPlatform::stateOf(DeviceContext dc)
{
    DeviceContextObject *object = dcOf(dc);
    return object ? &object->state : nullptr;
}

SdlPlatform::WindowObject *SdlPlatform::windowWithId(uint32_t id)
{
    SDL_Window *sdl = SDL_GetWindowFromID(id);
    return sdl ? static_cast<WindowObject *>(SDL_GetWindowData(sdl, "battle")) : nullptr;
}

void SdlPlatform::gameSize(WindowObject *window, int &width, int &height)
{
    SDL_GL_GetDrawableSize(window->sdl, &width, &height);
    width /= window->scale;
    height /= window->scale;
}

long SdlPlatform::changeDisplaySettings(const DisplayMode *mode, uint32_t flags)
{
    if (!mode) {
        fullscreenModeSet = false;
        return win::DISP_CHANGE_SUCCESSFUL;
    }
    if (!(flags & win::CDS_FULLSCREEN) || !startVideo())
        return win::DISP_CHANGE_FAILED;
    // The mode is taken when the fullscreen window is made; here we only check that the
    // display offers it.
    for (int i = 0, n = SDL_GetNumDisplayModes(0); i < n; ++i) {
        SDL_DisplayMode offered;
        if (SDL_GetDisplayMode(0, i, &offered) != 0)
            continue;
        uint32_t bits = SDL_BITSPERPIXEL(offered.format);
        bool bitsMatch = !(mode->fields & win::DM_BITSPERPEL) || bits == mode->bitsPerPel ||
                         (mode->bitsPerPel == 32 && bits == 24);
        if (static_cast<uint32_t>(offered.w) == mode->pelsWidth &&
            static_cast<uint32_t>(offered.h) == mode->pelsHeight && bitsMatch) {
            fullscreenMode = *mode;
            fullscreenModeSet = true;
            return win::DISP_CHANGE_SUCCESSFUL;
        }
    }
    return win::DISP_CHANGE_FAILED;
}

int SdlPlatform::showCursor(bool show)
{
    cursorCount += show ? 1 : -1;
    if (videoStarted)
        SDL_ShowCursor(cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorCount;
}

bool SdlPlatform::adjustWindowRectEx(Rect &, uint32_t, bool, uint32_t)
{
    // The window manager draws the frame outside the client area, and showWindow places the
    // frame's corner where the window was asked to be: the rectangle is the client area as is.
    return true;
}

WindowHandle SdlPlatform::createWindowEx(uint32_t, const char *className, const char *title, uint32_t style,
                                         int x, int y, int width, int height, WindowHandle, void *,
                                         ModuleHandle, void *)
{
    const WindowClass *windowClass = findClass(className);
    if (!windowClass || width <= 0 || height <= 0 || !startVideo())
        return nullptr;
    // X's own events come through too: a window destroyed by another program, where the
    // keyboard's focus went.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);

    // The visual is fixed when an X window is made, so the one pixel format this backend
    // offers (RGBA, 8 bits a channel, 16-bit depth, double buffered) is asked for here.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (style & win::WS_POPUP) {
        flags |= SDL_WINDOW_BORDERLESS;
        if (fullscreenModeSet)
            flags |= SDL_WINDOW_FULLSCREEN;
    } else if ((style & win::WS_OVERLAPPEDWINDOW) == win::WS_OVERLAPPEDWINDOW) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    // An X error while the window is made (SDL makes a GL context of its own to learn
    // what the driver offers) fails the window with the server's reason.
    XErrorTrap trap;
    // The fonts' libraries set themselves up on another core while the window is made,
    // unless a limit on memory or descriptors is near: the two would share what is left,
    // and the driver could be refused a file the fonts hold for a moment. The first font
    // sets them up then.
    if (ResourceLimits::reached().empty())
        FontSetup::start();
    SDL_Window *sdl = SDL_CreateWindow(title ? title : "", x, y, width, height, flags);
    glPreload.finish();
    std::string xError = trap.failure(sdl);
    if (!sdl || !xError.empty()) {
        sayWhy("cannot create the window: " +
               ResourceLimits::explain(xError.empty() ? std::string(SDL_GetError()) : xError));
        if (sdl)
            SDL_DestroyWindow(sdl);
        return nullptr;
    }
    setWindowClass(sdl, className);
    if ((flags & SDL_WINDOW_FULLSCREEN) && fullscreenModeSet) {
        SDL_DisplayMode wanted{};
        wanted.w = static_cast<int>(fullscreenMode.pelsWidth);
        wanted.h = static_cast<int>(fullscreenMode.pelsHeight);
        SDL_DisplayMode closest;
        if (SDL_GetClosestDisplayMode(0, &wanted, &closest))
            SDL_SetWindowDisplayMode(sdl, &closest);
    }
    auto *window = new WindowObject;
    window->sdl = sdl;
    window->proc = windowClass->proc;
    window->xWindow = x11WindowOf(sdl);
    watchVisibility(sdl, window->xWindow);
#if defined(SDL_VIDEO_DRIVER_X11)
    watchManagers(sdl);
#endif
    // On a desktop at 200 % and more, as Windows shows a program that does not declare
    // itself DPI-aware: the window at the desktop's whole factor, in place and size, while
    // the game keeps its own client area; at a smaller one where that would not fit the
    // screen's work area (Windows would show it clipped). A fullscreen window is the
    // display mode's size.
    if (!(flags & SDL_WINDOW_FULLSCREEN))
        window->scale = DesktopScale::ofWindow(sdl, width, height);
    if (window->scale > 1) {
        SDL_SetWindowSize(sdl, width * window->scale, height * window->scale);
        SDL_SetWindowPosition(sdl, x * window->scale, y * window->scale);
    }
    window->x = x * window->scale;
    window->y = y * window->scale;
    window->dc.window = window;
    SDL_SetWindowData(sdl, "battle", window);
    windows.push_back(window);
    return handleOf(window);
}

bool SdlPlatform::destroyWindow(WindowHandle handle)
{
    WindowObject *window = windowOf(handle);
    if (!window || !window->sdl)
        return false;
    if (currentDc == reinterpret_cast<DeviceContext>(&window->dc)) {
        // SDL leaves no context current on a window it destroys.
        currentDc = nullptr;
        currentContext = nullptr;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window->gone && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_SHOWN) &&
        SDL_GetWindowWMInfo(window->sdl, &info) && info.subsystem == SDL_SYSWM_X11) {
        // SDL hides a window it still takes for shown before destroying it, and waits for
        // the server to say it is unmapped: of a window that is gone the server says
        // nothing more, so the word SDL waits for is put in front of it here.
        XEvent unmapped{};
        unmapped.xunmap.type = UnmapNotify;
        unmapped.xunmap.display = info.info.x11.display;
        unmapped.xunmap.event = window->xWindow;
        unmapped.xunmap.window = window->xWindow;
        XPutBackEvent(info.info.x11.display, &unmapped);
    }
#endif
    if (keyWindow == window)
        keyWindow = nullptr;
    SDL_DestroyWindow(window->sdl);
    window->sdl = nullptr;
    std::erase(windows, window);
    forget(handle);
    delete window;
    return true;
}

bool SdlPlatform::showWindow(WindowHandle handle, int)
{
    WindowObject *window = windowOf(handle);
    if (!window || !window->sdl)
        return false;
    bool wasVisible = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_SHOWN) != 0;
    SDL_ShowWindow(window->sdl);
    window->shown = true;
    // Put the frame's outer corner, not the client area's, where the window was asked to be.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right) == 0 && (top || left))
        SDL_SetWindowPosition(window->sdl, window->x + left, window->y + top);
    if (!wasVisible) {
        // A window's first showing tells its procedure its size at once, before show returns.
        int width = 0, height = 0;
        gameSize(window, width, height);
        sendSize(handle, width, height);
    }
    return wasVisible;
}

bool SdlPlatform::setForegroundWindow(WindowHandle handle)
{
    WindowObject *window = windowOf(handle);
    if (!window || !window->sdl)
        return false;
    SDL_RaiseWindow(window->sdl);
    return true;
}

WindowHandle SdlPlatform::setFocus(WindowHandle handle)
{
    WindowObject *window = windowOf(handle);
    if (!window || !window->sdl)
        return nullptr;
    SDL_SetWindowInputFocus(window->sdl);
    return handle;
}

void SdlPlatform::pumpEvents()
{
    if (!videoStarted)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_WINDOWEVENT: {
            WindowObject *window = windowWithId(event.window.windowID);
            if (!window)
                break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                post({handleOf(window), win::WM_CLOSE, 0, 0});
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The game sees its own pixels: what it draws next is already of the new size.
                int width = event.window.data1 / window->scale, height = event.window.data2 / window->scale;
                if (currentDc == reinterpret_cast<DeviceContext>(&window->dc))
                    fitFramebuffer(window);
                post({handleOf(window), win::WM_SIZE, 0, sizeParam(width, height)});
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // With the focus fallen back to the root (the window manager that gave it has
            // gone) keys still come to the window under the pointer, for no window of
            // SDL's: they are the window's the X event was for.
            WindowObject *window = windowWithId(event.key.windowID);
            if (!window)
                window = keyWindow;
            if (window && !window->gone)
                keyMessage(handleOf(window), event.key);
            break;
        }
        case SDL_SYSWMEVENT:
            if (event.syswm.msg)
                onSystemEvent(*event.syswm.msg);
            break;
        default:
            // SDL's own quit event is not the game's: closing arrives as WM_CLOSE above and
            // the window procedure decides.
            break;
        }
    }
    std::string stray;
    if (windowGone)
        XErrorTrap::dropStray();
    else if (XErrorTrap::takeStray(stray))
        onStrayXError(stray);
}

SdlPlatform::WindowObject *SdlPlatform::windowOfX(const std::vector<WindowObject *> &among, unsigned long xWindow)
{
    for (WindowObject *window : among)
        if (xWindow && window->xWindow == xWindow)
            return window;
    return nullptr;
}

void SdlPlatform::onSystemEvent(const SDL_SysWMmsg &message)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    if (message.subsystem != SDL_SYSWM_X11)
        return;
    const XEvent &event = message.msg.x11.event;
    Display *display = event.xany.display;
    if (event.type == PropertyNotify && event.xproperty.window == DefaultRootWindow(display)) {
        if (event.xproperty.state == PropertyNewValue &&
            event.xproperty.atom == XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True))
            onManagerArrived(display);
        return;
    }
    WindowObject *window = windowOfX(windows, event.type == DestroyNotify ? event.xdestroywindow.window : event.xany.window);
    if (!window || window->gone)
        return;
    switch (event.type) {
    case DestroyNotify:
        onWindowDestroyed(window);
        break;
    case KeyPress:
    case KeyRelease:
        keyWindow = window;
        break;
    case FocusOut: {
        // The window manager that gave the focus ended or is being replaced: the focus
        // falls to no one, and the window takes it back as the one a player was using.
        if (event.xfocus.mode == NotifyGrab)
            break;
        Window focus = focusWindow(display);
        window->focusLeft = true;
        window->focusWentTo = focus;
        if (isNobodys(display, focus))
            window->takeFocus = true;
        break;
    }
    case FocusIn:
        if (event.xfocus.detail != NotifyPointer && event.xfocus.detail != NotifyPointerRoot &&
            event.xfocus.detail != NotifyDetailNone) {
            window->takeFocus = false;
            window->focusLeft = false;
        }
        break;
    case PropertyNotify:
        if (event.xproperty.atom == XInternAtom(display, "WM_STATE", True))
            window->iconic = event.xproperty.state == PropertyNewValue && isIconic(display, window->xWindow);
        break;
    case MapNotify:
        // Mapped again, by its manager or as its manager ended: not minimised, whatever
        // WM_STATE was left saying.
        window->iconic = false;
        break;
    case VisibilityNotify:
        window->obscured = event.xvisibility.state == VisibilityFullyObscured;
        break;
    case ButtonPress: {
        // A window that is clicked takes the focus, whether or not a window manager gives it.
        Window focus = None;
        int revertTo = 0;
        XGetInputFocus(display, &focus, &revertTo);
        if (focus != window->xWindow)
            window->takeFocus = true;
        break;
    }
    default:
        break;
    }
    // A window not yet on the screen again takes it when it can be seen: mapped again as
    // its manager ended, or shown in the frame of a new one (which maps the frame, not the
    // window), unless a window was given the focus meanwhile.
    bool onScreenAgain = event.type == MapNotify ||
                         (event.type == VisibilityNotify && event.xvisibility.state != VisibilityFullyObscured);
    if (window->takeFocus && onScreenAgain) {
        Window focus = focusWindow(display);
        if (focus == window->xWindow || !isNobodys(display, focus))
            window->takeFocus = false;
    }
    if (window->takeFocus && (event.type == FocusOut || event.type == ButtonPress || onScreenAgain))
        window->takeFocus = !takeInputFocus(display, window->xWindow,
                                            event.type == ButtonPress ? event.xbutton.time : CurrentTime);
#else
    (void)message;
#endif
}

void SdlPlatform::onManagerArrived(Display *display)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    // A new manager has taken the screen over (one replaced or restarted). A window the
    // focus left for where it still is, on no one, takes it back, as the foreground window
    // on Windows stays so across a restart of the desktop; one the manager has not put on
    // the screen yet takes it when it is mapped.
    Window focus = focusWindow(display);
    for (WindowObject *window : windows) {
        if (window->gone || !window->focusLeft || focus != window->focusWentTo || !isNobodys(display, focus))
            continue;
        window->takeFocus = !takeInputFocus(display, window->xWindow, CurrentTime);
        if (!window->takeFocus)
            break;
    }
#else
    (void)display;
#endif
}

void SdlPlatform::onWindowDestroyed(WindowObject *window)
{
    if (window->gone)
        return;
    window->gone = true;
    windowGone = true;
    if (currentDc == reinterpret_cast<DeviceContext>(&window->dc)) {
        // The driver would ask the server for the window's size before drawing the next
        // frame, and draw into whatever it was told: nothing is drawn into it any more.
        SDL_GL_MakeCurrent(window->sdl, nullptr);
        currentDc = nullptr;
        currentContext = nullptr;
    }
    const char *title = SDL_GetWindowTitle(window->sdl);
    sayWhy("the window \"" + std::string(title ? title : "") +
           "\" was destroyed by another program: the game ends as when it is closed");
    post({handleOf(window), win::WM_CLOSE, 0, 0});
}

void SdlPlatform::onStrayXError(const std::string &description)
{
    // What the requests for a window that is gone bring after it (its swaps, its
    // destruction) is no news.
    if (windowGone)
        return;
    for (WindowObject *window : windows)
        if (!x11WindowExists(window->sdl, window->xWindow))
            onWindowDestroyed(window);
    if (windowGone)
        return;
    sayWhy("the X server refused a request: " + description);
    postQuitMessage(1);
}

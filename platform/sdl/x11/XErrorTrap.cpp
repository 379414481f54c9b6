#include "platform/sdl/x11/XErrorTrap.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif
#include <dlfcn.h>
#include <cerrno>
#include <cstring>
#include "common/ErrorLines.h"

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The first error since the trap was set; its text is looked up afterwards, as a handler
// may send no request of its own.
struct TrappedError {
    bool caught = false;
    Display *display = nullptr;
    int errorCode = 0, requestCode = 0, minorCode = 0;
};

TrappedError trapped; // inside a trap
TrappedError stray;   // outside one
bool trapping = false;
bool installed = false;
Display *ignored = nullptr;

int keepFirstError(Display *display, XErrorEvent *event)
{
    if (display == ignored)
        return 0;
    TrappedError &kept = trapping ? trapped : stray;
    if (!kept.caught)
        kept = {true, display, event->error_code, event->request_code, event->minor_code};
    return 0;
}

// The extension whose requests carry this major opcode, or "" for a core request.
std::string extensionOf(Display *display, int majorOpcode)
{
    if (majorOpcode < 128)
        return "";
    std::string found;
    int count = 0;
    char **names = XListExtensions(display, &count);
    for (int i = 0; i < count && found.empty(); ++i) {
        int major = 0, firstEvent = 0, firstError = 0;
        if (XQueryExtension(display, names[i], &major, &firstEvent, &firstError) && major == majorOpcode)
            found = names[i];
    }
    if (names)
        XFreeExtensionList(names);
    return found;
}

// "X_GLXCreateContext (GLX 150.3)" or "X_CreateWindow (1)", as Xlib's error database names them.
std::string requestName(Display *display, int majorOpcode, int minorOpcode)
{
    std::string extension = extensionOf(display, majorOpcode);
    std::string key = extension.empty() ? std::to_string(majorOpcode) : extension + "." + std::to_string(minorOpcode);
    std::string codes = extension.empty() ? std::to_string(majorOpcode)
                                          : extension + " " + std::to_string(majorOpcode) + "." + std::to_string(minorOpcode);
    char name[256] = "";
    XGetErrorDatabaseText(display, "XRequest", key.c_str(), "", name, sizeof name);
    return (name[0] ? std::string(name) + " " : std::string("request ")) + "(" + codes + ")";
}

int sayTheConnectionIsLost(Display *display)
{
    int error = errno;
    std::string reason = error != 0 && error != EAGAIN ? std::strerror(error) : "the server closed it";
    ErrorLines::say("lost the connection to X display \"" + std::string(DisplayString(display)) + "\": " + reason);
    return 0;
}

std::string describe(const TrappedError &error)
{
    char text[256] = "";
    XGetErrorText(error.display, error.errorCode, text, sizeof text);
    return requestName(error.display, error.requestCode, error.minorCode) + " failed: " + text;
}

} // namespace

// Xlib's XGetGeometry, with what it answers set to zero first, so that a call that fails
// leaves a window of no size rather than whatever its caller's variables held. Mesa's
// software GL (llvmpipe, as on Debian 12) asks for the window's size before each frame
// without looking whether the call failed: a window another program destroyed between the
// game's look at its events and that frame would give it a size from the stack, which it
// then draws into and frees as if allocated: the heap corrupted. Given a size of nothing it
// draws nothing. Exported by the game, so the driver's calls come here; here it asks
// Xlib's own.
extern "C" __attribute__((visibility("default"))) Status XGetGeometry(Display *display, Drawable drawable,
                                                                      Window *root, int *x, int *y,
                                                                      unsigned *width, unsigned *height,
                                                                      unsigned *border, unsigned *depth)
{
    using Call = Status (*)(Display *, Drawable, Window *, int *, int *, unsigned *, unsigned *, unsigned *,
                            unsigned *);
    static const Call xlib = reinterpret_cast<Call>(dlsym(RTLD_NEXT, "XGetGeometry"));
    *root = None;
    *x = *y = 0;
    *width = *height = *border = *depth = 0;
    return xlib ? xlib(display, drawable, root, x, y, width, height, border, depth) : 0;
}

XErrorTrap::XErrorTrap()
{
    install();
    trapped = TrappedError{};
    trapping = true;
}

XErrorTrap::~XErrorTrap()
{
    trapping = false;
    trapped = TrappedError{};
}

std::string XErrorTrap::failure(SDL_Window *window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        XSync(info.info.x11.display, False);
    if (!trapped.caught)
        return "";
    TrappedError error = trapped;
    std::string said = describe(error);
    // The look-ups are requests too; what they may have caught is not the failure.
    trapped = error;
    return said;
}

void XErrorTrap::install()
{
    if (installed)
        return;
    installed = true;
    XSetErrorHandler(keepFirstError);
    XSetIOErrorHandler(sayTheConnectionIsLost);
}

void XErrorTrap::ignore(Display *display)
{
    ignored = display;
}

void XErrorTrap::forget(Display *display)
{
    if (ignored == display)
        ignored = nullptr;
}

bool XErrorTrap::takeStray(std::string &description)
{
    if (!stray.caught)
        return false;
    TrappedError error = stray;
    // Looked up inside a trap of its own: its requests' errors are not strays.
    {
        XErrorTrap lookUp;
        description = describe(error);
    }
    stray = TrappedError{};
    return true;
}

void XErrorTrap::dropStray()
{
    stray = TrappedError{};
}

#else

XErrorTrap::XErrorTrap() = default;
XErrorTrap::~XErrorTrap() = default;

std::string XErrorTrap::failure(SDL_Window *)
{
    return "";
}

void XErrorTrap::install()
{
}

void XErrorTrap::ignore(_XDisplay *)
{
}

void XErrorTrap::forget(_XDisplay *)
{
}

bool XErrorTrap::takeStray(std::string &)
{
    return false;
}

void XErrorTrap::dropStray()
{
}

#endif

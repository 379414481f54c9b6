#pragma once
#include <string>

struct SDL_Window;
struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own tag of Display

// The one X error handler of the run, so that no error the X server sends ends the process
// in Xlib's default handler. While a trap lives (one on the stack around making a window or
// a GL context; not for nesting) the first error is kept, so that the call can fail with
// the server's reason and the game can show its box; errors of a message box's own
// connection are no reason to end anything; any other error is kept as a stray one for the
// platform's event pump to turn into the game's own end. Installed by SdlPlatform once X
// video runs and by X11MessageBox for a box shown before it.
class XErrorTrap {
public:
    XErrorTrap();
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap &) = delete;
    XErrorTrap &operator=(const XErrorTrap &) = delete;

    // Waits until the server has answered every request sent for the window (none when
    // null), then says what the first error was: the request that failed and the server's
    // text for the error, e.g. "X_GLXCreateContext (GLX 150.3) failed: BadValue (integer
    // parameter out of range for operation)"; "" when there was none.
    std::string failure(SDL_Window *window);

    // From now on the handler above is the process's, and a lost connection to the X
    // server (the server ended, the socket broke) is said on standard error as "battle:
    // lost the connection to X display ...", before Xlib ends the process with status 1
    // as it always does then. Installing it again changes nothing.
    static void install();
    // Errors on this connection (a message box's own) are dropped until it is forgotten.
    static void ignore(_XDisplay *display);
    static void forget(_XDisplay *display);
    // The first error outside a trap since last asked, said as failure() says it; false
    // when there was none.
    static bool takeStray(std::string &description);
    // Forgets the stray error, if any, without looking up what it was.
    static void dropStray();
};

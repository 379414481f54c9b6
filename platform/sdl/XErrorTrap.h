#pragma once
#include <string>

struct SDL_Window;

// While one lives, an error the X server sends about any of the game's requests is kept
// (the first one) instead of ending the process in Xlib's default handler, so that making
// the window or the GL context can fail with the server's reason and the game can show its
// box. SdlPlatform makes one on the stack around each such call; not for nesting.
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

    // From now on a lost connection to the X server (the server ended, the socket broke)
    // is said on standard error as "battle: lost the connection to X display ...", before
    // Xlib ends the process with status 1 as it always does then.
    static void reportLostConnections();
};

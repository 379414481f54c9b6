#pragma once
#include <string>

// What the Wayland compositor behind a display name offers, asked on a connection of our
// own with a bound on the wait, before SDL starts its Wayland video: SDL 2 ends the
// process (a segmentation fault) on a compositor with no seat, such as a headless one.
// SdlPlatform asks before it starts SDL on Wayland.
class WaylandProbe {
public:
    struct Result {
        bool connected = false; // the compositor took the connection and listed its globals
        bool seat = false;      // it offers a seat (wl_seat): a keyboard may come
        std::string reason;     // why it was not connected, the system's words
    };

    // Connects to the display (WAYLAND_DISPLAY's name, or a path), lists the compositor's
    // globals and waits at most timeoutMs for the list. The connection is closed again.
    static Result probe(const std::string &display, int timeoutMs);
};

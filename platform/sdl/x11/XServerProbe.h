#pragma once
#include <string>

// Whether the X server behind a display name answers, asked on a connection of our own
// with a bound on every wait: Xlib's own connect waits without end for a server that does
// not answer (a stopped one), and writes a server's refusal to standard error itself.
// SdlPlatform asks before SDL opens its display, X11MessageBox before it opens its own.
class XServerProbe {
public:
    enum class Outcome {
        answered, // the server took the connection's handshake (or asked for more)
        refused,  // no connection, or the server turned it away: `reason` says why
        silent,   // connected, but no answer to the handshake within the bound
    };
    struct Result {
        Outcome outcome = Outcome::refused;
        // Why it was refused, in a few words: "too many clients", "connection refused",
        // "not a socket", "the server closed the connection", or the system's own text.
        std::string reason;
        // The refusal will not go away by asking again (a display name that is no display,
        // a file that is no socket); else it may (a server starting, a full server).
        bool lasting = false;
    };

    // Connects to the display (as Xlib names it: ":N", ":N.S", "host:N", "unix:N",
    // "tcp/host:N", "/path/to/socket", "/path/to/socket:N") and sends the X handshake,
    // waiting at most timeoutMs in all. The connection is closed again.
    static Result probe(const std::string &display, int timeoutMs);
};

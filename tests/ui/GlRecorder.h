#pragma once
#include <string>
#include <vector>

// The GL calls of the widgets, written down instead of reaching a driver: this suite
// links its own definitions of the entry points the widgets use, so it needs no display.
// One log per process; a test clears it, acts, then reads it.
class GlRecorder {
public:
    struct Print {
        std::string color, position, text; // as recorded: "1,0,0", "15,550,0", the bytes
    };

    static std::vector<std::string> &log();
    static void clear() { log().clear(); }
    // The log from `from` on as one line, calls separated by " | ".
    static std::string line(std::size_t from = 0);
    // Every glCallLists with the colour and raster position set before it.
    static std::vector<Print> prints();
    // The first list name the next glGenLists hands out.
    static unsigned nextList;
};

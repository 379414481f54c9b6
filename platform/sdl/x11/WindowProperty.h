#pragma once
#include <vector>

struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own tag of Display

// Reads a window's property of 32-bit items (WM_STATE, _NET_SUPPORTING_WM_CHECK, the work
// area, the frame extents), which Xlib hands over as longs. Used by the X11 parts of the SDL
// backend and its message box; it owns nothing.
class WindowProperty {
public:
    // The items of `property` on `window` when it has that property as 32-bit items of
    // `type`; false otherwise (no such property, another type or size, or no such window:
    // the caller traps the X errors).
    static bool longs(_XDisplay *display, unsigned long window, unsigned long property, unsigned long type,
                      std::vector<long> &values);
};

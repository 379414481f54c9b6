#pragma once

struct SDL_Window;
struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own tag of Display

// The desktop's scale as a whole factor, the way Windows scales a program that does not
// declare itself DPI-aware: the X desktop's Xft.dpi resource in whole steps of 96 dots
// an inch (192 is 2, 144 still 1). Asked by the platform for each window and message box
// it makes.
class DesktopScale {
public:
    // The factor the resources (the RESOURCE_MANAGER text, as xrdb writes it) ask for: 1
    // without Xft.dpi or when it is no number, at most maxFactor.
    static int fromResources(const char *resources);
    // The factor for a window: its X server's resources read now, or 1 where the desktop
    // scales windows itself (a Wayland compositor, also for X programs under Xwayland).
    static int ofWindow(SDL_Window *window);
    // The same for any window on an X connection: the message boxes have one of their own.
    static int ofDisplay(_XDisplay *display);

    static constexpr int maxFactor = 8;
};

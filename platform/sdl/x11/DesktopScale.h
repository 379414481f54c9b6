#pragma once

struct SDL_Window;
struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own tag of Display

// The desktop's scale as a whole factor, the way Windows scales a program that does not
// declare itself DPI-aware: the X desktop's Xft.dpi resource in whole steps of 96 dots
// an inch (192 is 2, 144 still 1), and never more than lets the window fit the screen's
// work area. Asked by the platform for each window and message box it makes.
class DesktopScale {
public:
    // The factor the resources (the RESOURCE_MANAGER text, as xrdb writes it) ask for: 1
    // without Xft.dpi or when it is no number, at most maxFactor (a number too large to
    // hold, however many digits it is written with, is maxFactor too).
    static int fromResources(const char *resources);
    // The largest factor up to `factor` at which width x height, with a frame of
    // frameWidth x frameHeight around it (that the factor does not scale), fits an area of
    // areaWidth x areaHeight; 1 when none does.
    static int fitting(int factor, int width, int height, int areaWidth, int areaHeight, int frameWidth = 0,
                       int frameHeight = 0);
    // The factor for a window of the game's width x height: its X server's resources read
    // now, fitted with the window manager's frame to the work area; 1 where the desktop
    // scales windows itself (a Wayland compositor, also for X programs under Xwayland).
    static int ofWindow(SDL_Window *window, int width, int height);
    // The desktop's factor on an X connection, not yet fitted to anything: the message
    // boxes have one of their own.
    static int ofDisplay(_XDisplay *display);
    // The part of the screen windows may take: the window manager's _NET_WORKAREA for the
    // current desktop where it gives one, else the whole screen.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static Area workArea(_XDisplay *display);
    // The frame the window manager will put around a window not yet mapped: its
    // _NET_FRAME_EXTENTS, which a manager that offers _NET_REQUEST_FRAME_EXTENTS sets when
    // asked, waited for at most frameWaitMs; none without a manager or an answer.
    struct Frame {
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    static Frame frameOf(_XDisplay *display, unsigned long window);
    static constexpr int frameWaitMs = 500;

    static constexpr int maxFactor = 8;
};

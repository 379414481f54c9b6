#pragma once
#include <array>
#include <cstdint>
#include <vector>

// A real game window with its GL context, opened once per test process through the
// game's own GlWindow on the private X server the suite runs on, plus pixel read-back.
class GlTestWindow {
public:
    // Opens the 800 x 600 window (first call only) and makes sure its context is current.
    // Returns false when no window could be made (no display).
    static bool open();

    // The colour buffer that is being drawn (the back buffer), bottom row first, RGB.
    struct Pixels {
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        std::array<uint8_t, 3> at(int x, int y) const; // x from the left, y from the bottom
        // Pixels in the box whose channels pass `lit` (any channel above threshold).
        int countLit(int x0, int y0, int x1, int y1, int threshold = 64) const;
    };
    static Pixels read(int width = 800, int height = 600);

    // One world unit per pixel of the 800 x 600 window, the origin at its bottom-left
    // corner, depth from -1 to 1: the viewport and both matrices set for it.
    static void pixelView();
};

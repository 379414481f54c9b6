#pragma once
#include <cstdint>
#include <vector>

// The icon at the left of a message box, as the system draws the one its box type asks
// for: stop (a red disc with a white cross), exclamation (a yellow triangle with a black
// mark) or information (a blue disc with a white "i"). Drawn by BoxPicture, 32 x 32
// pixels times the desktop's scale, with blended edges.
class BoxIcon {
public:
    enum class Kind { none,
                      stop,
                      exclamation,
                      information };

    // The icon of a box type's MB_ICON* bits; none for a box without one.
    static Kind ofType(unsigned type);
    static constexpr int size = 32;

    // Blends the icon onto an image of 0xRRGGBB pixels, rows top first, its top-left
    // corner at (x, y), size times scale pixels square.
    static void draw(Kind kind, std::vector<uint32_t> &pixels, int imageWidth, int x, int y, int scale = 1);
};

#include "platform/sdl/x11/BoxIcon.h"

#include <cmath>
#include "platform/Win.h"

namespace {

constexpr uint32_t stopRed = 0xE81123;
constexpr uint32_t warningYellow = 0xFFB900;
constexpr uint32_t informationBlue = 0x0063B1;
constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t black = 0x000000;
constexpr int samples = 4; // a side's subsamples of a pixel, for the blended edges

bool inDisc(double x, double y, double cx, double cy, double r)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool inBox(double x, double y, double left, double top, double right, double bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

// The colour of the icon at a point of its 32 x 32 square, or false where it shows what
// is under it.
bool colourAt(BoxIcon::Kind kind, double x, double y, uint32_t &colour)
{
    switch (kind) {
    case BoxIcon::Kind::stop: {
        if (!inDisc(x, y, 16, 16, 15))
            return false;
        // The cross: two bars through the middle, turned by 45 degrees.
        double u = (x - 16 + y - 16) / std::sqrt(2.0), v = (x - 16 - (y - 16)) / std::sqrt(2.0);
        bool cross = (std::abs(u) <= 7.5 && std::abs(v) <= 1.6) || (std::abs(v) <= 7.5 && std::abs(u) <= 1.6);
        colour = cross ? white : stopRed;
        return true;
    }
    case BoxIcon::Kind::exclamation: {
        // The triangle from its apex at the top to its base along the bottom.
        if (y < 2 || y > 30 || std::abs(x - 16) > (y - 2) * 15.0 / 28.0)
            return false;
        bool mark = inBox(x, y, 14.6, 10, 17.4, 22) || inDisc(x, y, 16, 25.8, 1.7);
        colour = mark ? black : warningYellow;
        return true;
    }
    case BoxIcon::Kind::information: {
        if (!inDisc(x, y, 16, 16, 15))
            return false;
        bool letter = inDisc(x, y, 16, 9, 2.1) || inBox(x, y, 14.4, 13, 17.6, 24);
        colour = letter ? white : informationBlue;
        return true;
    }
    case BoxIcon::Kind::none:
        break;
    }
    return false;
}

} // namespace

BoxIcon::Kind BoxIcon::ofType(unsigned type)
{
    switch (type & 0xf0) {
    case win::MB_ICONSTOP: return Kind::stop;
    case win::MB_ICONEXCLAMATION: return Kind::exclamation;
    case win::MB_ICONINFORMATION: return Kind::information;
    default: return Kind::none;
    }
}

void BoxIcon::draw(Kind kind, std::vector<uint32_t> &pixels, int imageWidth, int x, int y, int scale)
{
    if (kind == Kind::none || imageWidth <= 0 || scale <= 0)
        return;
    int side = size * scale;
    int imageHeight = static_cast<int>(pixels.size() / static_cast<std::size_t>(imageWidth));
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            int px = x + column, py = y + row;
            if (px < 0 || py < 0 || px >= imageWidth || py >= imageHeight)
                continue;
            uint32_t &target = pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(imageWidth) +
                                      static_cast<std::size_t>(px)];
            // Each channel the mean of the pixel's subsamples, the picture's own where the
            // icon leaves it.
            unsigned sums[3] = {0, 0, 0};
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    uint32_t colour = target;
                    colourAt(kind, (column + (sx + 0.5) / samples) / scale, (row + (sy + 0.5) / samples) / scale,
                             colour);
                    for (int c = 0; c < 3; ++c)
                        sums[c] += (colour >> (16 - 8 * c)) & 0xff;
                }
            uint32_t mixed = 0;
            for (int c = 0; c < 3; ++c)
                mixed |= ((sums[c] + samples * samples / 2) / (samples * samples)) << (16 - 8 * c);
            target = mixed;
        }
    }
}

#pragma once
#include <string>
#include <vector>
#include "support/GlTestWindow.h"

class BitmapFont;

// What a widget frame is compared with: the same strings drawn straight from a font's
// glyph lists (not through the widgets or print), each at its overlay point and colour.
class TextPicture {
public:
    struct Text {
        BitmapFont *font;
        std::string text;
        float x, y;
        float red = 1.0f, green = 1.0f, blue = 1.0f;
    };

    // Clears the frame and draws texts in the given order, each from the window pixel of its
    // overlay point (the window is 800 x 600), placed without a projection.
    static void draw(const std::vector<Text> &texts);

    // Pixels that differ between two pictures of the same size, with the first few named.
    static int differences(const GlTestWindow::Pixels &a, const GlTestWindow::Pixels &b, std::string &where);

    // Pixels in the box x0 <= x < x1, y0 <= y < y1 that are exactly the colour given (0-255),
    // and pixels there that are lit in any other colour.
    static int count(const GlTestWindow::Pixels &p, int x0, int y0, int x1, int y1, int r, int g, int b);
    static int countOther(const GlTestWindow::Pixels &p, int x0, int y0, int x1, int y1, int r, int g, int b);
};

#pragma once
#include <GL/gl.h>
#include <string>
#include <vector>

// What the game writes on the canvas, as text the page shows to assistive technology: each
// call of glyph lists is one run of characters at its raster position in its colour, the
// characters told by the lists a font's glyphs were made into. A frame's runs go to the
// page (library_web.js) when the frame is shown and they differ from the last ones sent.
// Owned by the web GL layer (WebBitmapLists, WebFonts, the swap), one per process.
class WebTextLayer {
public:
    static WebTextLayer &instance();

    // List `list` draws the glyph of `character`.
    void nameList(GLuint list, unsigned character);
    // A run of lists (their numbers, the list base added), drawn from window pixel (x, y)
    // upwards from the bottom edge in colour `rgb`.
    void run(int x, int y, unsigned rgb, const std::vector<GLuint> &lists);
    // The frame is shown: its runs go to the page if they changed, and the next frame's begin.
    void frameShown(int height);

private:
    WebTextLayer() = default;

    std::vector<unsigned char> characters; // of list n at n - 1; 0 for a list of no glyph
    std::string frame, sent;
};

#pragma once
#include <string>

// A bold bitmap font turned into 96 GL display lists, one per character code 32..127,
// printed at a raster position in a colour. Each text widget owns one; none is freed.
class BitmapFont {
public:
    BitmapFont(const std::string &faceName, int height);

    // printf-style at position in color; a null format draws nothing and touches no GL
    // state. The text is cut at 255 characters, and bytes outside 32..127 are skipped:
    // this font has no list for them. Call inside the overlay, with the modelview current.
    void print(const char *format, ...) __attribute__((format(printf, 2, 3)));
    // Draws text as it stands, under the same limits: a percent sign is a percent sign.
    void printLiteral(const std::string &text);

    // The character set requested for a face name: symbol for "symbol" in any case.
    static unsigned charSetFor(const std::string &faceName);

    unsigned getListBase() const { return listBase; }

    float color[3] = {1.0f, 1.0f, 1.0f};
    float position[3] = {0.0f, 0.0f, 0.0f};

private:
    void build(const std::string &faceName, int height);
    void drawBytes(const char *text, int length);

    unsigned listBase = 0;
};

// The 800 x 600 overlay every text widget prints in: open before printing, close after.
void beginOverlay();
void endOverlay();

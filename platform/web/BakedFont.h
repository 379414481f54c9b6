#pragma once

// One glyph as glBitmap takes it, its 1-bit rows (bottom row first, each byte-aligned)
// at `offset` in its font's bits; absent glyphs get an empty list.
struct BakedGlyph {
    int width, height;
    float xorig, yorig, xmove;
    unsigned offset;
    bool present;
};

// The glyphs of codes 32 to 127 of one face and height the game asks for, made at build
// time by tools/make_glyphs with the Linux build's own rasteriser, so the browser shows
// the very bitmaps the Linux build shows. The table is generated into the web build.
struct BakedFont {
    const char *faceName;
    int height;
    const BakedGlyph *glyphs;
    const unsigned char *bits;
};

extern const BakedFont bakedFonts[];
extern const unsigned bakedFontCount;

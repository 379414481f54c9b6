#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

// The text of a message box: the sans-serif face fontconfig matches, rendered by FreeType
// with grey edges onto the box's picture, as the system's boxes draw their text. Made and
// dropped by each X11MessageBox, with a FreeType library of its own.
class BoxFace {
public:
    // Null when no face can be matched and opened (no font installed).
    static std::unique_ptr<BoxFace> open(int pixelHeight);
    ~BoxFace();
    BoxFace(const BoxFace &) = delete;
    BoxFace &operator=(const BoxFace &) = delete;

    // The text's characters: UTF-8 where the bytes are, each other byte as itself
    // (Latin-1), so no byte of a message is dropped.
    static std::u32string decode(const std::string &bytes);

    // Each character's advance is loaded from the face once: wrapping a long message
    // measures its words many times over.
    int width(const std::u32string &text);
    int lineHeight() const { return lineHeightPx; }
    int ascent() const { return ascentPx; }

    // Blends the text in `colour` (0xRRGGBB) onto an image of 0xRRGGBB pixels, rows top
    // first; the text's baseline starts at (x, baseline). Clipped to the image.
    void draw(std::vector<uint32_t> &pixels, int imageWidth, int x, int baseline, const std::u32string &text,
              uint32_t colour);

private:
    BoxFace(FT_LibraryRec_ *library, FT_FaceRec_ *face);

    FT_LibraryRec_ *library;
    FT_FaceRec_ *face;
    int lineHeightPx = 0;
    int ascentPx = 0;
    std::unordered_map<char32_t, long> advances; // in 26.6 units, 0 for a missing glyph
};

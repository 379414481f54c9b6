#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <unordered_map>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own tag of Display

// The text of a message box: the sans-serif face fontconfig matches, rendered by FreeType
// with grey edges onto the box's picture, as the system's boxes draw their text; on a
// machine with no font installed, the X server's own "fixed" font, which every server has.
// Made and dropped by each X11MessageBox, with a FreeType library of its own.
class BoxFace {
public:
    // Null when no face can be matched and opened (no font installed).
    static std::unique_ptr<BoxFace> open(int pixelHeight);
    // The server's "fixed" font, each of its pixels `scale` pixels square; characters past
    // Latin-1 show as "?". Null when the server has no such font.
    static std::unique_ptr<BoxFace> openServerFont(_XDisplay *display, int scale);
    ~BoxFace();
    BoxFace(const BoxFace &) = delete;
    BoxFace &operator=(const BoxFace &) = delete;

    // The text's characters: UTF-8 where the bytes are, each other byte as itself
    // (Latin-1), so no byte of a message is dropped.
    static std::u32string decode(const std::string &bytes);

    int width(const std::u32string &text);
    // One character's advance in 64ths of a pixel, looked up once.
    long advance64(char32_t c);
    int lineHeight() const { return lineHeightPx; }
    int ascent() const { return ascentPx; }

    // Blends the text in `colour` (0xRRGGBB) onto an image of 0xRRGGBB pixels, rows top
    // first; the text's baseline starts at (x, baseline). Clipped to the image.
    void draw(std::vector<uint32_t> &pixels, int imageWidth, int x, int baseline, const std::u32string &text,
              uint32_t colour);

private:
    // A glyph of the server's font: its pixels, set or not, rows top first; `top` rows
    // above the baseline, `left` columns right of the pen.
    struct ServerGlyph {
        int left = 0, top = 0, width = 0, height = 0, advance = 0;
        std::vector<unsigned char> ink;
    };

    BoxFace(FT_LibraryRec_ *library, FT_FaceRec_ *face);
    const ServerGlyph &serverGlyph(char32_t c) const;

    FT_LibraryRec_ *library = nullptr;
    FT_FaceRec_ *face = nullptr; // null for the server's font
    std::vector<ServerGlyph> serverGlyphs; // by Latin-1 code
    int serverScale = 1;
    int lineHeightPx = 0;
    int ascentPx = 0;
    std::unordered_map<char32_t, long> advances;
};

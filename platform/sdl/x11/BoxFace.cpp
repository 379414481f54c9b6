#include "platform/sdl/x11/BoxFace.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include "platform/fonts/FontFile.h"

namespace {

uint32_t blend(uint32_t under, uint32_t over, unsigned coverage)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        unsigned a = (under >> shift) & 0xff, b = (over >> shift) & 0xff;
        unsigned mixed = (a * (255 - coverage) + b * coverage + 127) / 255;
        out |= static_cast<uint32_t>(mixed) << shift;
    }
    return out;
}

} // namespace

std::unique_ptr<BoxFace> BoxFace::open(int pixelHeight)
{
    // The face the desktop gives its dialogs' text: the sans-serif alias of the machine's
    // fontconfig configuration.
    FontFile file;
    if (!FontFile::matching("sans-serif", file))
        return nullptr;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return nullptr;
    FT_Face face = file.open(library);
    if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight)) != 0) {
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
        return nullptr;
    }
    std::unique_ptr<BoxFace> made(new BoxFace(library, face));
    made->ascentPx = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    made->lineHeightPx = static_cast<int>((face->size->metrics.height + 63) >> 6);
    if (made->lineHeightPx <= 0)
        made->lineHeightPx = pixelHeight + pixelHeight / 4;
    return made;
}

std::unique_ptr<BoxFace> BoxFace::openServerFont(_XDisplay *display, int scale)
{
    XFontStruct *font = XLoadQueryFont(display, "fixed");
    if (!font)
        return nullptr;
    // Every Latin-1 character drawn once into a strip of cells on a one-bit pixmap, read
    // back in one image.
    int cell = std::max(1, font->max_bounds.rbearing - std::min(0, static_cast<int>(font->min_bounds.lbearing)));
    int origin = -std::min(0, static_cast<int>(font->min_bounds.lbearing));
    int ascent = font->ascent, height = std::max(1, font->ascent + font->descent);
    Window root = DefaultRootWindow(display);
    Pixmap strip = XCreatePixmap(display, root, static_cast<unsigned>(cell * 256), static_cast<unsigned>(height), 1);
    GC gc = XCreateGC(display, strip, 0, nullptr);
    XSetForeground(display, gc, 0);
    XFillRectangle(display, strip, gc, 0, 0, static_cast<unsigned>(cell * 256), static_cast<unsigned>(height));
    XSetForeground(display, gc, 1);
    XSetFont(display, gc, font->fid);
    std::vector<int> advance(256, 0);
    for (int code = 0; code < 256; ++code) {
        XChar2b c{0, static_cast<unsigned char>(code)};
        advance[static_cast<std::size_t>(code)] = XTextWidth16(font, &c, 1);
        XDrawString16(display, strip, gc, code * cell + origin, ascent, &c, 1);
    }
    XImage *image = XGetImage(display, strip, 0, 0, static_cast<unsigned>(cell * 256), static_cast<unsigned>(height),
                              1, XYPixmap);
    XFreeGC(display, gc);
    XFreePixmap(display, strip);
    XFreeFont(display, font);
    if (!image)
        return nullptr;
    std::unique_ptr<BoxFace> made(new BoxFace(nullptr, nullptr));
    made->serverScale = std::max(1, scale);
    made->serverGlyphs.resize(256);
    for (int code = 0; code < 256; ++code) {
        ServerGlyph &glyph = made->serverGlyphs[static_cast<std::size_t>(code)];
        glyph.left = -origin;
        glyph.top = ascent;
        glyph.width = cell;
        glyph.height = height;
        glyph.advance = advance[static_cast<std::size_t>(code)];
        glyph.ink.resize(static_cast<std::size_t>(cell) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < cell; ++x)
                glyph.ink[static_cast<std::size_t>(y * cell + x)] = XGetPixel(image, code * cell + x, y) ? 1 : 0;
    }
    XDestroyImage(image);
    made->ascentPx = ascent * made->serverScale;
    made->lineHeightPx = (height + 2) * made->serverScale;
    return made;
}

BoxFace::BoxFace(FT_LibraryRec_ *library_, FT_FaceRec_ *face_) : library(library_), face(face_) {}

BoxFace::~BoxFace()
{
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);
}

const BoxFace::ServerGlyph &BoxFace::serverGlyph(char32_t c) const
{
    const ServerGlyph &glyph = serverGlyphs[c < 256 ? c : U'?'];
    return glyph.advance > 0 || c == U'?' ? glyph : serverGlyphs[U'?'];
}

long BoxFace::advance64(char32_t c)
{
    auto known = advances.find(c);
    if (known != advances.end())
        return known->second;
    long advance = 0;
    if (!face)
        advance = static_cast<long>(serverGlyph(c).advance) * serverScale * 64;
    else if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
        advance = face->glyph->advance.x;
    advances.emplace(c, advance);
    return advance;
}

std::u32string BoxFace::decode(const std::string &bytes)
{
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size();) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0              ? 3
                                                           : lead >= 0xC2 && lead < 0xE0 ? 2
                                                                                         : 1;
        if (lead >= 0xF5)
            length = 1;
        char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        bool valid = length == 1 || i + length <= bytes.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(bytes[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms and surrogates are no UTF-8: their bytes are shown one by one.
        if (valid && length > 1 &&
            ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
             (code >= 0xD800 && code < 0xE000)))
            valid = false;
        if (!valid) {
            out.push_back(lead);
            ++i;
            continue;
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

int BoxFace::width(const std::u32string &text)
{
    long advance = 0;
    for (char32_t c : text)
        advance += advance64(c);
    return static_cast<int>((advance + 63) >> 6);
}

void BoxFace::draw(std::vector<uint32_t> &pixels, int imageWidth, int x, int baseline, const std::u32string &text,
                   uint32_t colour)
{
    if (imageWidth <= 0)
        return;
    int imageHeight = static_cast<int>(pixels.size() / static_cast<std::size_t>(imageWidth));
    long pen = static_cast<long>(x) * 64;
    if (!face) {
        int s = serverScale;
        for (char32_t c : text) {
            const ServerGlyph &glyph = serverGlyph(c);
            int left = static_cast<int>(pen >> 6) + glyph.left * s, top = baseline - glyph.top * s;
            for (int row = 0; row < glyph.height * s; ++row) {
                int py = top + row;
                if (py < 0 || py >= imageHeight)
                    continue;
                for (int column = 0; column < glyph.width * s; ++column) {
                    int px = left + column;
                    if (px >= 0 && px < imageWidth &&
                        glyph.ink[static_cast<std::size_t>((row / s) * glyph.width + column / s)])
                        pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(imageWidth) +
                               static_cast<std::size_t>(px)] = colour;
                }
            }
            pen += static_cast<long>(glyph.advance) * s * 64;
        }
        return;
    }
    for (char32_t c : text) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            continue;
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap &bitmap = slot->bitmap;
        int left = static_cast<int>((pen + 32) >> 6) + slot->bitmap_left;
        int top = baseline - slot->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            int y = top + static_cast<int>(row);
            if (y < 0 || y >= imageHeight)
                continue;
            const unsigned char *line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                int px = left + static_cast<int>(column);
                if (px < 0 || px >= imageWidth)
                    continue;
                unsigned coverage = 0;
                if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
                    coverage = line[column];
                else if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                    coverage = (line[column / 8] & (0x80u >> (column % 8))) ? 255u : 0u;
                if (coverage == 0)
                    continue;
                uint32_t &target = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(imageWidth) +
                                          static_cast<std::size_t>(px)];
                target = blend(target, colour, coverage);
            }
        }
        pen += slot->advance.x;
    }
}

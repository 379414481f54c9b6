#pragma once
#include <string>
#include <vector>
#include "platform/Platform.h"

struct FT_FaceRec_;
struct FT_SizeRec_;

// A face matched with fontconfig as Win32's font mapper would answer the request, rendered
// by FreeType into 1-bit glyph bitmaps, one GL display list per glyph. Created by the
// platform for each font the game asks for; never destroyed, like the fonts it stands for,
// though their faces may be given back once the lists are built (releaseFaces).
class GlyphSource {
public:
    // Tries the asked face (for "Courier" at TrueType precision, the faces with Courier New's
    // metrics first, as Win32 answers with Courier New), then a bold monospace face, then any
    // face: never fails while some font is installed (null only then). Fonts made from one
    // file share one FreeType face, each at its own size.
    static GlyphSource *create(const FontRequest &request);
    // One display list per glyph first..first+count-1, starting at listBase: glBitmap of the
    // glyph's 1-bit bitmap (0 x 0 for a glyph with no ink), advancing the raster position by
    // its advance. Needs a current context.
    bool buildLists(unsigned first, unsigned count, unsigned listBase);

    // One glyph as glBitmap takes it: 1-bit rows, bottom row first, each byte-aligned; the
    // bitmap's lower-left corner xorig left of and yorig below the raster position; the
    // advance. False for a glyph the face cannot give. Needs no GL (the web build's glyphs
    // are made with it at build time).
    struct Bitmap {
        int width = 0, height = 0;
        float xorig = 0.0f, yorig = 0.0f, xmove = 0.0f;
        std::vector<unsigned char> rows;
    };
    bool render(unsigned code, Bitmap &glyph);
    // The font of one face of a font file, without matching; null when FreeType cannot open it.
    static GlyphSource *fromFile(const char *path, int index, const char *familyName, const FontRequest &request);
    ~GlyphSource();
    GlyphSource(const GlyphSource &) = delete;
    GlyphSource &operator=(const GlyphSource &) = delete;

    // Closes every font's face and gives back FreeType's library, and with withFontconfig
    // fontconfig's set-up (FontSetup::release): what the glyphs took is not needed once
    // their lists are built. A font asked for a glyph afterwards opens its file again, at
    // the same size, and renders what it did.
    static void releaseFaces(bool withFontconfig);

    // The file and family the request was matched to; the cell in pixels, of which
    // ascent lies above the baseline and the rest below it.
    const char *getFile() const { return file.c_str(); }
    const char *getFamily() const { return family.c_str(); }
    int getCellHeight() const { return cellHeight; }
    int getAscent() const { return ascent; }
    // Bold either by the face's own weight or by emboldening a lighter face.
    bool isBold() const { return bold; }
    bool isMonospace() const;

private:
    GlyphSource(FT_FaceRec_ *face, FT_SizeRec_ *size, std::string file, int index, int height, std::string family,
                bool bold, bool embolden, int cellHeight, int ascent);

    void buildList(unsigned code, unsigned list);
    // The face at the font's size, opened again after releaseFaces(); false when it cannot be.
    bool reopen() const;

    mutable FT_FaceRec_ *face;
    mutable FT_SizeRec_ *size;
    std::string file;
    int index;
    int height; // as asked (FontRequest::height)
    std::string family;
    bool bold;
    bool embolden;
    int cellHeight;
    int ascent;
};

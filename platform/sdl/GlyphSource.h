#pragma once
#include <string>
#include "platform/Platform.h"

struct FT_FaceRec_;
struct FT_SizeRec_;

// A face matched with fontconfig as Win32's font mapper would answer the request, rendered
// by FreeType into 1-bit glyph bitmaps, one GL display list per glyph. Created by the
// platform for each font the game asks for; never destroyed, like the fonts it stands for.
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
    GlyphSource(FT_FaceRec_ *face, FT_SizeRec_ *size, std::string file, std::string family, bool bold,
                bool embolden, int cellHeight, int ascent);

    static GlyphSource *fromFile(const char *path, int index, const char *familyName, const FontRequest &request);
    void buildList(unsigned code, unsigned list);

    FT_FaceRec_ *face;
    FT_SizeRec_ *size;
    std::string file;
    std::string family;
    bool bold;
    bool embolden;
    int cellHeight;
    int ascent;
};

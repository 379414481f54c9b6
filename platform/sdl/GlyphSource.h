#pragma once
#include "platform/Platform.h"

struct FT_FaceRec_;

// A bold face matched with fontconfig and rendered by FreeType into 1-bit glyph bitmaps,
// one GL display list per glyph. Created by the platform for each font the game asks for;
// never destroyed, like the fonts it stands for.
class GlyphSource {
public:
    // Matches request.faceName with fontconfig at bold weight (request.weight), falling back to a
    // bold monospace face, then any face: never fails while some font is installed (null only then).
    static GlyphSource *create(const FontRequest &request);
    // One display list per glyph first..first+count-1, starting at listBase: glBitmap of the
    // glyph's 1-bit bitmap, advancing the raster position by its advance. Needs a current context.
    bool buildLists(unsigned first, unsigned count, unsigned listBase);

    // The file and family the request was matched to; the cell in pixels, of which
    // ascent lies above the baseline and the rest below it.
    const char *getFile() const { return file; }
    const char *getFamily() const { return family; }
    int getCellHeight() const { return cellHeight; }
    int getAscent() const { return ascent; }

private:
    GlyphSource(FT_FaceRec_ *face, const char *file, const char *family, bool embolden, int cellHeight, int ascent);

    void buildList(unsigned code, unsigned list);

    FT_FaceRec_ *face;
    const char *file;
    const char *family;
    bool embolden;
    int cellHeight;
    int ascent;
};

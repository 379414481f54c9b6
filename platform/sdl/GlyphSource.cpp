#include "platform/sdl/GlyphSource.h"

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The cell height a request of height 0 gets (the system's default size).
constexpr int defaultCellHeight = 16;

FT_Library library()
{
    static FT_Library shared = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            made = nullptr;
        return made;
    }();
    return shared;
}

// Ascent and descent in font units, as the system the game was made on measures a cell:
// the OS/2 table's Windows metrics where the face has them.
struct CellUnits {
    long ascent = 0, descent = 0;
};

CellUnits cellUnits(FT_Face face)
{
    auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
        return {os2->usWinAscent, os2->usWinDescent};
    if (face->ascender - face->descender > 0)
        return {face->ascender, -face->descender};
    return {face->bbox.yMax, -face->bbox.yMin};
}

struct PixelCell {
    int height = 0, ascent = 0;
};

// Scales face so that its cell (positive height) or its em (negative height) is that many
// pixels; a face of fixed sizes takes the strike nearest the asked height.
bool setHeight(FT_Face face, int height, PixelCell &cell)
{
    int pixels = height == 0 ? defaultCellHeight : std::abs(height);
    if (FT_IS_SCALABLE(face)) {
        CellUnits units = cellUnits(face);
        long unitsHigh = units.ascent + units.descent;
        double em = pixels;
        if (height >= 0 && unitsHigh > 0)
            em = static_cast<double>(pixels) * face->units_per_EM / static_cast<double>(unitsHigh);
        double scale = em / face->units_per_EM;
        cell.height = height >= 0 ? pixels : static_cast<int>(std::lround(static_cast<double>(unitsHigh) * scale));
        cell.ascent = static_cast<int>(std::lround(static_cast<double>(units.ascent) * scale));
        auto size = static_cast<FT_F26Dot6>(std::lround(em * 64.0));
        return FT_Set_Char_Size(face, 0, size, 72, 72) == 0;
    }
    if (face->num_fixed_sizes <= 0)
        return false;
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i)
        if (std::abs(face->available_sizes[i].height - pixels) < std::abs(face->available_sizes[best].height - pixels))
            best = i;
    if (FT_Select_Size(face, best) != 0)
        return false;
    cell.height = static_cast<int>(face->size->metrics.height >> 6);
    cell.ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    return true;
}

// The glyph's rows in GL's order (bottom row first), one bit a pixel, rows byte-aligned.
std::vector<GLubyte> bottomUpRows(const FT_Bitmap &bitmap)
{
    unsigned width = bitmap.width, rows = bitmap.rows;
    unsigned rowBytes = (width + 7) / 8;
    std::vector<GLubyte> out(static_cast<size_t>(rowBytes) * rows, 0);
    int pitch = bitmap.pitch;
    for (unsigned top = 0; top < rows; ++top) {
        const unsigned char *source = pitch >= 0 ? bitmap.buffer + static_cast<size_t>(top) * static_cast<size_t>(pitch)
                                                 : bitmap.buffer + static_cast<size_t>(rows - 1 - top) * static_cast<size_t>(-pitch);
        GLubyte *target = out.data() + static_cast<size_t>(rows - 1 - top) * rowBytes;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            std::memcpy(target, source, rowBytes);
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            // A face that only offers grey bitmaps: half coverage or more is ink.
            for (unsigned x = 0; x < width; ++x)
                if (source[x] >= 128)
                    target[x / 8] |= static_cast<GLubyte>(0x80u >> (x % 8));
        }
    }
    return out;
}

char *copyOf(const FcChar8 *text)
{
    return strdup(text ? reinterpret_cast<const char *>(text) : "");
}

} // namespace

GlyphSource::GlyphSource(FT_FaceRec_ *face_, const char *file_, const char *family_, bool embolden_, int cellHeight_,
                         int ascent_)
    : face(face_), file(file_), family(family_), embolden(embolden_), cellHeight(cellHeight_), ascent(ascent_)
{
}

GlyphSource *GlyphSource::create(const FontRequest &request)
{
    static bool fontconfigReady = FcInit() == FcTrue;
    if (!fontconfigReady || !library())
        return nullptr;

    // The asked face first, a monospace face after it, then every other installed face in
    // fontconfig's order of preference: the first one FreeType opens is taken.
    FcPattern *pattern = FcPatternCreate();
    if (request.faceName && *request.faceName)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(request.faceName));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>("monospace"));
    if (request.weight > 0)
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    GlyphSource *made = nullptr;
    FcResult result = FcResultNoMatch;
    FcFontSet *candidates = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    for (int i = 0; candidates && i < candidates->nfont && !made; ++i) {
        FcPattern *font = FcFontRenderPrepare(nullptr, pattern, candidates->fonts[i]);
        if (!font)
            continue;
        FcChar8 *path = nullptr, *familyName = nullptr;
        int index = 0;
        FcBool embolden = FcFalse;
        FcPatternGetString(font, FC_FAMILY, 0, &familyName);
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden);
        FT_Face face = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch &&
            FT_New_Face(library(), reinterpret_cast<const char *>(path), index, &face) == 0) {
            PixelCell cell;
            if (setHeight(face, request.height, cell)) {
                made = new GlyphSource(face, copyOf(path), copyOf(familyName), embolden == FcTrue, cell.height,
                                       cell.ascent);
            } else {
                FT_Done_Face(face);
            }
        }
        FcPatternDestroy(font);
    }
    if (candidates)
        FcFontSetDestroy(candidates);
    FcPatternDestroy(pattern);
    // Fonts live until the process ends. Listed, they stay reachable, so a leak checker
    // tells them apart from memory that is really lost.
    static auto *everyFont = new std::vector<GlyphSource *>;
    if (made)
        everyFont->push_back(made);
    return made;
}

bool GlyphSource::buildLists(unsigned first, unsigned count, unsigned listBase)
{
    if (listBase == 0 || !glGetString(GL_VERSION))
        return false;
    // Pixel-store state is not compiled into lists: the bitmaps are unpacked as the lists
    // are made, so the unpacking is set up around the building and restored after.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    for (unsigned i = 0; i < count; ++i)
        buildList(first + i, listBase + i);
    glPopClientAttrib();
    return true;
}

void GlyphSource::buildList(unsigned code, unsigned list)
{
    glNewList(list, GL_COMPILE);
    bool rendered = FT_Load_Char(face, code, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) == 0;
    if (rendered && embolden)
        FT_GlyphSlot_Embolden(face->glyph);
    if (rendered && face->glyph->format != FT_GLYPH_FORMAT_BITMAP)
        rendered = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0;
    if (rendered) {
        FT_GlyphSlot slot = face->glyph;
        std::vector<GLubyte> rows = bottomUpRows(slot->bitmap);
        // The bitmap's lower-left corner sits xorig left of and yorig below the raster
        // position, which is the start of the baseline.
        auto height = static_cast<GLsizei>(slot->bitmap.rows);
        glBitmap(static_cast<GLsizei>(slot->bitmap.width), height, static_cast<GLfloat>(-slot->bitmap_left),
                 static_cast<GLfloat>(height - slot->bitmap_top), static_cast<GLfloat>(slot->advance.x) / 64.0f,
                 0.0f, rows.empty() ? nullptr : rows.data());
    }
    // A glyph the face cannot give still gets its list, empty: it draws and moves nothing.
    glEndList();
}

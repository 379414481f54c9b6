#include "platform/fonts/GlyphSource.h"

#include <GL/gl.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <strings.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>
#include "platform/Win.h"
#include "platform/fonts/FontFile.h"
#include "platform/fonts/FontSetup.h"

namespace {

// The cell height a request of height 0 gets (the system's default size).
constexpr int defaultCellHeight = 16;

FT_Library library()
{
    return FontSetup::freeType();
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
std::vector<unsigned char> bottomUpRows(const FT_Bitmap &bitmap)
{
    unsigned width = bitmap.width, rows = bitmap.rows;
    unsigned rowBytes = (width + 7) / 8;
    std::vector<unsigned char> out(static_cast<size_t>(rowBytes) * rows, 0);
    int pitch = bitmap.pitch;
    for (unsigned top = 0; top < rows; ++top) {
        const unsigned char *source = pitch >= 0 ? bitmap.buffer + static_cast<size_t>(top) * static_cast<size_t>(pitch)
                                                 : bitmap.buffer + static_cast<size_t>(rows - 1 - top) * static_cast<size_t>(-pitch);
        unsigned char *target = out.data() + static_cast<size_t>(rows - 1 - top) * rowBytes;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            std::memcpy(target, source, rowBytes);
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            // A face that only offers grey bitmaps: half coverage or more is ink.
            for (unsigned x = 0; x < width; ++x)
                if (source[x] >= 128)
                    target[x / 8] |= static_cast<unsigned char>(0x80u >> (x % 8));
        }
    }
    return out;
}

bool sameName(const char *a, const char *b)
{
    return strcasecmp(a, b) == 0;
}

// Win32's TrueType Courier is Courier New; these faces share its advance and cell.
const char *const courierNewFaces[] = {"Courier New", "Liberation Mono", "Cousine"};
// Outline clones of the PostScript Courier: its advance, a taller cell.
const char *const courierFaces[] = {"Nimbus Mono PS", "Nimbus Mono L", "Nimbus Mono"};

// The families tried for the asked face, most faithful first. At TrueType precision
// (OUT_TT_PRECIS, or OUT_TT_ONLY_PRECIS, 7) Win32 answers "Courier" with Courier New.
std::vector<const char *> familiesFor(const FontRequest &request)
{
    std::vector<const char *> families;
    const char *asked = request.faceName;
    if (!asked || !*asked)
        return families;
    bool trueType = request.outPrecision == win::OUT_TT_PRECIS || request.outPrecision == 7;
    auto add = [&families](const auto &list) { families.insert(families.end(), std::begin(list), std::end(list)); };
    if (sameName(asked, "Courier") && trueType) {
        add(courierNewFaces);
        families.push_back(asked);
        add(courierFaces);
    } else if (sameName(asked, "Courier")) {
        families.push_back(asked);
        add(courierFaces);
        add(courierNewFaces);
    } else if (sameName(asked, "Courier New")) {
        add(courierNewFaces);
        add(courierFaces);
    } else {
        families.push_back(asked);
    }
    return families;
}

// The request's weight and slant, with a family or with the monospace spacing, as
// fontconfig's configuration completes it for matching.
FcPattern *patternFor(const FontRequest &request, const char *family, bool monospace)
{
    FcPattern *pattern = FcPatternCreate();
    if (family)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    if (monospace) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>("monospace"));
        FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
    }
    if (request.weight > 0)
        FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

bool hasFamily(FcPattern *font, const char *family)
{
    FcChar8 *name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (sameName(reinterpret_cast<const char *>(name), family))
            return true;
    return false;
}

// fontconfig's best match for the family (or for a monospace face), or null when the best
// it has is some other face: a match, not a sort of every installed font.
FcPattern *bestMatch(const FontRequest &request, const char *family, bool monospace)
{
    FcPattern *pattern = patternFor(request, family, monospace);
    FcResult result = FcResultNoMatch;
    FcPattern *font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font)
        return nullptr;
    int spacing = FC_PROPORTIONAL;
    bool fits = true;
    if (family)
        fits = hasFamily(font, family);
    if (monospace)
        fits = FcPatternGetInteger(font, FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO;
    if (!fits) {
        FcPatternDestroy(font);
        return nullptr;
    }
    return font;
}

// The faces open now, one per font file (and face index), shared by every font made from it.
struct OpenFace {
    std::string path;
    int index;
    FT_Face face;
};
std::vector<OpenFace> &openFaces()
{
    static auto *opened = new std::vector<OpenFace>;
    return *opened;
}

FT_Face openFace(const char *path, int index)
{
    for (const OpenFace &open : openFaces())
        if (open.index == index && open.path == path)
            return open.face;
    FontFile fontFile;
    fontFile.path = path;
    fontFile.index = index;
    FT_Face face = fontFile.open(library());
    if (!face)
        return nullptr;
    openFaces().push_back({path, index, face});
    return face;
}

// Every font made and not deleted. Fonts live until the process ends; listed, they stay
// reachable, so a leak checker tells them apart from memory that is really lost.
std::vector<GlyphSource *> &everyFont()
{
    static auto *fonts = new std::vector<GlyphSource *>;
    return *fonts;
}

bool faceIsBold(FT_Face face)
{
    auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWeightClass > 0)
        return os2->usWeightClass >= 600;
    return (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

} // namespace

GlyphSource::GlyphSource(FT_FaceRec_ *face_, FT_SizeRec_ *size_, std::string file_, int index_, int height_,
                         std::string family_, bool bold_, bool embolden_, int cellHeight_, int ascent_)
    : face(face_), size(size_), file(std::move(file_)), index(index_), height(height_), family(std::move(family_)),
      bold(bold_), embolden(embolden_), cellHeight(cellHeight_), ascent(ascent_)
{
    everyFont().push_back(this);
}

GlyphSource::~GlyphSource()
{
    // The face stays open for the other fonts of its file; only this font's size goes.
    if (size)
        FT_Done_Size(size);
    auto &fonts = everyFont();
    fonts.erase(std::remove(fonts.begin(), fonts.end(), this), fonts.end());
}

void GlyphSource::releaseFaces(bool withFontconfig)
{
    // Closing the library closes every face and size made in it.
    for (GlyphSource *font : everyFont()) {
        font->face = nullptr;
        font->size = nullptr;
    }
    openFaces().clear();
    FontSetup::release(withFontconfig);
}

bool GlyphSource::reopen() const
{
    if (face)
        return true;
    FT_Face opened = openFace(file.c_str(), index);
    FT_Size made = nullptr;
    if (!opened || FT_New_Size(opened, &made) != 0)
        return false;
    PixelCell cell;
    if (FT_Activate_Size(made) != 0 || !setHeight(opened, height, cell)) {
        FT_Done_Size(made);
        return false;
    }
    face = opened;
    size = made;
    return true;
}

GlyphSource *GlyphSource::fromFile(const char *path, int index, const char *familyName, const FontRequest &request)
{
    FT_Face face = openFace(path, index);
    FT_Size size = nullptr;
    if (!face || FT_New_Size(face, &size) != 0)
        return nullptr;
    PixelCell cell;
    if (FT_Activate_Size(size) != 0 || !setHeight(face, request.height, cell)) {
        FT_Done_Size(size);
        return nullptr;
    }
    // A face lighter than the asked weight is emboldened, as Win32 simulates a bold face it lacks.
    bool faceBold = faceIsBold(face);
    bool embolden = request.weight >= 600 && !faceBold;
    return new GlyphSource(face, size, path, index, request.height, familyName, faceBold || embolden, embolden,
                           cell.height, cell.ascent);
}

GlyphSource *GlyphSource::create(const FontRequest &request)
{
    if (!FontSetup::fontconfigReady() || !library())
        return nullptr;

    // Takes (and frees) a matched font: the font made from it, or null.
    auto take = [&request](FcPattern *font) -> GlyphSource * {
        if (!font)
            return nullptr;
        FontFile found;
        GlyphSource *made = nullptr;
        if (FontFile::of(font, found))
            made = fromFile(found.path.c_str(), found.index, found.family.c_str(), request);
        FcPatternDestroy(font);
        return made;
    };

    // The asked face and the faces standing in for it, then a monospace face, then any.
    GlyphSource *made = nullptr;
    for (const char *family : familiesFor(request))
        if ((made = take(bestMatch(request, family, false))))
            return made;
    if ((made = take(bestMatch(request, nullptr, true))))
        return made;
    if ((made = take(bestMatch(request, nullptr, false))))
        return made;

    // Only when no match could be opened: every installed face in fontconfig's order of
    // preference, the first one FreeType opens.
    FcPattern *pattern = patternFor(request, nullptr, false);
    FcResult result = FcResultNoMatch;
    FcFontSet *candidates = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    for (int i = 0; candidates && i < candidates->nfont && !made; ++i)
        made = take(FcFontRenderPrepare(nullptr, pattern, candidates->fonts[i]));
    if (candidates)
        FcFontSetDestroy(candidates);
    FcPatternDestroy(pattern);
    return made;
}

bool GlyphSource::isMonospace() const
{
    return reopen() && FT_IS_FIXED_WIDTH(face);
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
    Bitmap glyph;
    if (render(code, glyph)) {
        if (std::all_of(glyph.rows.begin(), glyph.rows.end(), [](unsigned char bits) { return bits == 0; })) {
            // No ink (the space, which FreeType gives as one blank pixel, or no bitmap at
            // all): a 0 x 0 bitmap that only advances, as the system's font lists hold it.
            // Its pointer is a real one all the same: a list records nothing for a null one.
            static const GLubyte none = 0;
            glBitmap(0, 0, 0.0f, 0.0f, glyph.xmove, 0.0f, &none);
        } else {
            glBitmap(static_cast<GLsizei>(glyph.width), static_cast<GLsizei>(glyph.height), glyph.xorig, glyph.yorig,
                     glyph.xmove, 0.0f, glyph.rows.data());
        }
    }
    // A glyph the face cannot give still gets its list, empty: it draws and moves nothing.
    glEndList();
}

bool GlyphSource::render(unsigned code, Bitmap &glyph)
{
    // 1-bit glyphs hinted for a 1-bit target. A TrueType face runs its own instructions, as
    // on Win32, which keeps stems even and the counters of a, e, s and o open at 16 and 20
    // pixels; other outlines (CFF, Type 1) go through the autohinter, whose 1-bit glyphs
    // keep those counters open where their own hints fill them in.
    if (!reopen())
        return false;
    FT_Int32 flags = FT_LOAD_TARGET_MONO;
    if (std::strcmp(FT_Get_Font_Format(face), "TrueType") != 0)
        flags |= FT_LOAD_FORCE_AUTOHINT;
    FT_Activate_Size(size);
    bool rendered = FT_Load_Char(face, code, flags) == 0;
    if (rendered && embolden)
        FT_GlyphSlot_Embolden(face->glyph);
    if (rendered && face->glyph->format != FT_GLYPH_FORMAT_BITMAP)
        rendered = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0;
    if (!rendered)
        return false;
    FT_GlyphSlot slot = face->glyph;
    glyph.rows = bottomUpRows(slot->bitmap);
    // The bitmap's lower-left corner sits xorig left of and yorig below the raster
    // position, which is the start of the baseline.
    glyph.width = static_cast<int>(slot->bitmap.width);
    glyph.height = static_cast<int>(slot->bitmap.rows);
    glyph.xorig = static_cast<float>(-slot->bitmap_left);
    glyph.yorig = static_cast<float>(glyph.height - slot->bitmap_top);
    glyph.xmove = static_cast<float>(slot->advance.x) / 64.0f;
    return true;
}

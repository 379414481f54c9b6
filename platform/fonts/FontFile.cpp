#include "platform/fonts/FontFile.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "platform/fonts/FontSetup.h"

bool FontFile::matching(const char *name, FontFile &file)
{
    // fontconfig may be setting itself up on another thread (FontSetup): the match waits
    // for it rather than doing the same work a second time beside it.
    FontSetup::fontconfigReady();
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(name));
    if (!pattern)
        return false;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font)
        return false;
    bool found = of(font, file);
    FcPatternDestroy(font);
    return found;
}

bool FontFile::of(FcPattern *font, FontFile &file)
{
    FcChar8 *path = nullptr, *family = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch || !path)
        return false;
    file.path = reinterpret_cast<const char *>(path);
    file.index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &file.index);
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    file.family = family ? reinterpret_cast<const char *>(family) : "";
    return true;
}

FT_Face FontFile::open(FT_Library library) const
{
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), index, &face) != 0)
        return nullptr;
    return face;
}

// Fonts: the game's fonts are GlyphSources, selected into a window's device context and
// turned into one display list per glyph there.
#include "platform/sdl/SdlPlatform.h"

#include "platform/fonts/GlyphSource.h"

FontHandle SdlPlatform::createFont(const FontRequest &request)
{
    return reinterpret_cast<FontHandle>(GlyphSource::create(request));
}

FontHandle SdlPlatform::selectObject(DeviceContext dc, FontHandle font)
{
    DeviceContextObject *object = dcOf(dc);
    if (!object)
        return nullptr;
    GlyphSource *previous = object->font;
    object->font = reinterpret_cast<GlyphSource *>(font);
    return reinterpret_cast<FontHandle>(previous);
}

bool SdlPlatform::useFontBitmaps(DeviceContext dc, unsigned first, unsigned count, unsigned listBase)
{
    DeviceContextObject *object = dcOf(dc);
    if (!object || !object->font)
        return false;
    return object->font->buildLists(first, count, listBase);
}

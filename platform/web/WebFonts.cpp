#include "platform/web/WebPlatform.h"

#include <strings.h>
#include <cstdlib>
#include "platform/web/BakedFont.h"
#include "platform/web/gl/WebGlCalls.h"
#include "platform/web/gl/WebTextLayer.h"
#include <GL/gl.h>

namespace {
constexpr unsigned firstBaked = 32;
constexpr unsigned bakedCount = 96;
}

FontHandle WebPlatform::createFont(const FontRequest &request)
{
    // The fonts made at build time: the asked face at the asked height, or else the one
    // face there is at that height, as a desktop takes another face for one it lacks.
    const BakedFont *sameHeight = nullptr;
    for (unsigned i = 0; i < bakedFontCount; ++i) {
        const BakedFont &font = bakedFonts[i];
        if (font.height != request.height)
            continue;
        if (request.faceName && strcasecmp(font.faceName, request.faceName) == 0)
            return reinterpret_cast<FontHandle>(const_cast<BakedFont *>(&font));
        if (!sameHeight)
            sameHeight = &font;
    }
    return reinterpret_cast<FontHandle>(const_cast<BakedFont *>(sameHeight));
}

FontHandle WebPlatform::selectObject(DeviceContext dc, FontHandle font)
{
    DeviceContextObject *object = dcOf(dc);
    if (!object)
        return nullptr;
    const BakedFont *previous = object->font;
    object->font = reinterpret_cast<const BakedFont *>(font);
    return reinterpret_cast<FontHandle>(const_cast<BakedFont *>(previous));
}

bool WebPlatform::useFontBitmaps(DeviceContext dc, unsigned first, unsigned count, unsigned listBase)
{
    DeviceContextObject *object = dcOf(dc);
    if (!object || !object->font || listBase == 0 || !contextCurrent)
        return false;
    // As on Linux: one list per glyph, glBitmap of its 1-bit rows, which are byte-aligned.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (unsigned i = 0; i < count; ++i) {
        unsigned code = first + i;
        glNewList(listBase + i, GL_COMPILE);
        WebTextLayer::instance().nameList(listBase + i, 0);
        if (code >= firstBaked && code < firstBaked + bakedCount) {
            const BakedGlyph &glyph = object->font->glyphs[code - firstBaked];
            if (glyph.present) {
                glBitmap(glyph.width, glyph.height, glyph.xorig, glyph.yorig, glyph.xmove, 0.0f,
                         glyph.width > 0 && glyph.height > 0 ? object->font->bits + glyph.offset : nullptr);
                // The page's readers read the list as its character.
                WebTextLayer::instance().nameList(listBase + i, code);
            }
        }
        glEndList();
    }
    glPopClientAttrib();
    return true;
}

// Fonts: the system's (GDI), turned into display lists by WGL.
#include "platform/win32/Win32Platform.h"

#include "platform/win32/Win32System.h"
#include <GL/gl.h>

FontHandle Win32Platform::createFont(const FontRequest &r)
{
    return reinterpret_cast<FontHandle>(CreateFontA(r.height, r.width, r.escapement, r.orientation, r.weight,
                                                    r.italic, r.underline, r.strikeOut, r.charSet, r.outPrecision,
                                                    r.clipPrecision, r.quality, r.pitchAndFamily, r.faceName));
}

FontHandle Win32Platform::selectObject(DeviceContext dc, FontHandle font)
{
    return reinterpret_cast<FontHandle>(SelectObject(Win32System::hdc(dc), reinterpret_cast<HGDIOBJ>(font)));
}

bool Win32Platform::useFontBitmaps(DeviceContext dc, unsigned first, unsigned count, unsigned listBase)
{
    HDC hdc = Win32System::hdc(dc);
    if (!wglUseFontBitmapsA(hdc, first, count, listBase))
        return false;
    // A glyph without pixels (the space) may come back as a bitmap without data, which not
    // every GL driver takes: with Wine on Mesa the space did not advance, so words ran
    // together, and the next text took the colour of the one before. Such glyphs get their
    // list recorded again, as an empty bitmap that advances by the glyph's cell.
    static const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (unsigned i = 0; i < count; ++i) {
        GLYPHMETRICS metrics{};
        if (GetGlyphOutlineA(hdc, first + i, GGO_BITMAP, &metrics, 0, nullptr, &identity) != 0)
            continue; // a glyph with pixels, or none at all
        static const GLubyte noPixels[1] = {0};
        glNewList(listBase + i, GL_COMPILE);
        glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(metrics.gmCellIncX), static_cast<GLfloat>(metrics.gmCellIncY),
                 noPixels);
        glEndList();
    }
    return true;
}

#include "ui/BitmapFont.h"

#include <GL/gl.h>
#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include "platform/Platform.h"
#include "platform/Win.h"

namespace {

constexpr unsigned firstGlyph = 32;
constexpr unsigned glyphCount = 96; // codes 32..127
constexpr int maxLength = 255;      // what fits the 256-byte buffer with its terminator

bool hasGlyph(unsigned char c)
{
    return c >= firstGlyph && c < firstGlyph + glyphCount;
}

} // namespace

BitmapFont::BitmapFont(const std::string &faceName, int height)
{
    build(faceName, height);
}

unsigned BitmapFont::charSetFor(const std::string &faceName)
{
    static const char symbol[] = "symbol";
    bool isSymbol = faceName.size() == sizeof symbol - 1 &&
                    std::equal(faceName.begin(), faceName.end(), symbol, [](char a, char b) {
                        return std::tolower(static_cast<unsigned char>(a)) == b;
                    });
    return isSymbol ? win::SYMBOL_CHARSET : win::ANSI_CHARSET;
}

void BitmapFont::build(const std::string &faceName, int height)
{
    // Without a context or a font, printing simply draws nothing.
    Platform &system = platform();
    DeviceContext dc = system.getCurrentDC();
    listBase = glGenLists(glyphCount);

    FontRequest request;
    request.height = height;
    request.width = 0;
    request.escapement = 0;
    request.orientation = 0;
    request.weight = win::FW_BOLD;
    request.italic = false;
    request.underline = false;
    request.strikeOut = false;
    request.charSet = charSetFor(faceName);
    request.outPrecision = win::OUT_TT_PRECIS;
    request.clipPrecision = win::CLIP_DEFAULT_PRECIS;
    request.quality = win::ANTIALIASED_QUALITY;
    request.pitchAndFamily = 0;
    request.faceName = faceName.c_str();
    FontHandle font = system.createFont(request);
    if (!font) {
        // Said once, however many widgets ask for a font the machine lacks.
        static bool told = false;
        if (!told)
            std::fprintf(stderr, "battle: no font \"%s\" or any other could be found; the game shows no text\n",
                         faceName.c_str());
        told = true;
    }

    // The font stays selected and is never deleted; the previous one is not kept.
    system.selectObject(dc, font);
    system.useFontBitmaps(dc, firstGlyph, glyphCount, listBase);
}

void BitmapFont::print(const char *format, ...)
{
    if (!format)
        return;
    char text[maxLength + 1];
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // A longer text is cut at 255 characters; a formatting error prints an empty text.
    drawBytes(text, std::clamp(written, 0, maxLength));
}

void BitmapFont::printLiteral(const std::string &text)
{
    drawBytes(text.data(), static_cast<int>(std::min<size_t>(text.size(), maxLength)));
}

void BitmapFont::drawBytes(const char *text, int length)
{
    // A byte outside 32..127 would call a list that is not this font's (another font's
    // glyph, or nothing): such bytes are left out instead.
    char glyphs[maxLength + 1];
    GLsizei count = 0;
    for (int i = 0; i < length && i < maxLength; ++i)
        if (hasGlyph(static_cast<unsigned char>(text[i])))
            glyphs[count++] = text[i];

    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -1.0f);
    glPushAttrib(GL_LIST_BIT);
    // The raster position takes the colour current when it is set, so colour comes first.
    glColor3f(color[0], color[1], color[2]);
    glRasterPos3f(position[0], position[1], position[2]);
    glListBase(listBase - firstGlyph);
    glCallLists(count, GL_UNSIGNED_BYTE, glyphs);
    glPopAttrib();
    glPopMatrix();
}

void beginOverlay()
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, 800.0, 0.0, 600.0, -2.0, 2.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void endOverlay()
{
    // Leaves the projection matrix selected; the frame selects the modelview matrix first.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
}

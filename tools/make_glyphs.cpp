// Writes the glyph bitmaps of the fonts the game asks for as a C++ source, for the web
// build, which has no fontconfig or FreeType to make them: the bitmaps come from the very
// code that makes the Linux build's (platform/fonts/GlyphSource), from Liberation Mono Bold.
//   make_glyphs OUTPUT.cpp FACE:HEIGHT...      e.g. make_glyphs baked.cpp Courier:16 Courier:20
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <fontconfig/fontconfig.h>
#include "platform/Win.h"
#include "platform/fonts/GlyphSource.h"

namespace {

constexpr unsigned firstGlyph = 32;
constexpr unsigned glyphCount = 96;
const char *const liberationFamily = "Liberation Mono";

struct Wanted {
    std::string face;
    int height = 0;
};

bool parseWanted(const char *argument, Wanted &wanted)
{
    const char *colon = std::strrchr(argument, ':');
    if (!colon || colon == argument)
        return false;
    char *end = nullptr;
    long height = std::strtol(colon + 1, &end, 10);
    if (*end != '\0' || colon[1] == '\0' || height < -1000 || height > 1000)
        return false;
    wanted.face.assign(argument, colon);
    wanted.height = static_cast<int>(height);
    return true;
}

// The request BitmapFont makes for a face and height.
FontRequest requestFor(const Wanted &wanted)
{
    FontRequest request;
    request.height = wanted.height;
    request.weight = win::FW_BOLD;
    request.charSet = win::ANSI_CHARSET;
    request.outPrecision = win::OUT_TT_PRECIS;
    request.clipPrecision = win::CLIP_DEFAULT_PRECIS;
    request.quality = win::ANTIALIASED_QUALITY;
    request.faceName = wanted.face.c_str();
    return request;
}

// The file of Liberation Mono Bold among the fonts fontconfig lists, wherever the system
// keeps it; empty when it lists none.
std::string liberationMonoBoldFile()
{
    std::string file;
    FcPattern *pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, liberationFamily, FC_WEIGHT, FcTypeInteger,
                                        FC_WEIGHT_BOLD, FC_SLANT, FcTypeInteger, FC_SLANT_ROMAN, nullptr);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    FcChar8 *name = nullptr;
    if (fonts && fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &name) == FcResultMatch)
        file = reinterpret_cast<const char *>(name);
    if (fonts)
        FcFontSetDestroy(fonts);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    return file;
}

// Liberation Mono Bold as fontconfig answers the request, else the face's file as
// fontconfig lists it (for when it prefers another face for the request).
GlyphSource *liberationMonoBold(const FontRequest &request)
{
    GlyphSource *font = GlyphSource::create(request);
    if (font && std::strcmp(font->getFamily(), liberationFamily) == 0 && font->isBold())
        return font;
    std::string file = liberationMonoBoldFile();
    if (file.empty())
        return nullptr;
    font = GlyphSource::fromFile(file.c_str(), 0, liberationFamily, request);
    return font && font->isBold() ? font : nullptr;
}

std::string cString(const std::string &text)
{
    std::string out = "\"";
    for (char c : text)
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127)
            out += c;
    return out + "\"";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_glyphs OUTPUT.cpp FACE:HEIGHT...\n");
        return 2;
    }
    std::ostringstream fonts, tables;
    tables << "// Made by tools/make_glyphs from Liberation Mono Bold; do not edit.\n"
              "#include \"platform/web/BakedFont.h\"\n\nnamespace {\n";
    for (int i = 2; i < argc; ++i) {
        Wanted wanted;
        if (!parseWanted(argv[i], wanted)) {
            std::fprintf(stderr, "make_glyphs: \"%s\" is not FACE:HEIGHT\n", argv[i]);
            return 2;
        }
        FontRequest request = requestFor(wanted);
        GlyphSource *font = liberationMonoBold(request);
        if (!font) {
            std::fprintf(stderr, "make_glyphs: fontconfig finds no Liberation Mono Bold (Debian's fonts-liberation2)\n");
            return 1;
        }
        std::string name = "font" + std::to_string(i - 2);
        std::ostringstream bits, glyphs;
        unsigned offset = 0;
        for (unsigned code = firstGlyph; code < firstGlyph + glyphCount; ++code) {
            GlyphSource::Bitmap glyph;
            bool present = font->render(code, glyph);
            char line[160];
            std::snprintf(line, sizeof line, "    {%d, %d, %#.9gf, %#.9gf, %#.9gf, %u, %s}, // %u\n", glyph.width,
                          glyph.height, static_cast<double>(glyph.xorig), static_cast<double>(glyph.yorig),
                          static_cast<double>(glyph.xmove), offset, present ? "true" : "false", code);
            glyphs << line;
            for (unsigned char byte : glyph.rows)
                bits << static_cast<unsigned>(byte) << (++offset % 24 == 0 ? ",\n" : ",");
        }
        tables << "const unsigned char " << name << "Bits[] = {\n"
               << bits.str() << "0};\n";
        tables << "const BakedGlyph " << name << "Glyphs[] = {\n"
               << glyphs.str() << "};\n";
        fonts << "    {" << cString(wanted.face) << ", " << wanted.height << ", " << name << "Glyphs, " << name
              << "Bits},\n";
        std::fprintf(stderr, "make_glyphs: %s %d from %s\n", wanted.face.c_str(), wanted.height, font->getFile());
    }
    tables << "} // namespace\n\nconst BakedFont bakedFonts[] = {\n"
           << fonts.str() << "};\n";
    tables << "const unsigned bakedFontCount = " << (argc - 2) << ";\n";

    std::string output = argv[1];
    std::string temporary = output + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << tables.str();
        out.close();
        if (!out) {
            std::fprintf(stderr, "make_glyphs: cannot write %s: %s\n", temporary.c_str(), std::strerror(errno));
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "make_glyphs: cannot write %s: %s\n", output.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}

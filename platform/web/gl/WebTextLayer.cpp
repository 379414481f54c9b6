#include "platform/web/gl/WebTextLayer.h"

#include <cstdio>

// The page's half (library_web.js): the frame's text runs, one a line.
extern "C" void battle_show_text(const char *runs, int height);

namespace {

GLuint nameAt(GLenum type, const void *lists, GLsizei i)
{
    switch (type) {
    case GL_BYTE: return static_cast<GLuint>(static_cast<const GLbyte *>(lists)[i]);
    case GL_UNSIGNED_BYTE: return static_cast<const GLubyte *>(lists)[i];
    case GL_SHORT: return static_cast<GLuint>(static_cast<const GLshort *>(lists)[i]);
    case GL_UNSIGNED_SHORT: return static_cast<const GLushort *>(lists)[i];
    case GL_INT: return static_cast<GLuint>(static_cast<const GLint *>(lists)[i]);
    case GL_UNSIGNED_INT: return static_cast<const GLuint *>(lists)[i];
    default: return 0;
    }
}

} // namespace

WebTextLayer &WebTextLayer::instance()
{
    static WebTextLayer *made = new WebTextLayer;
    return *made;
}

void WebTextLayer::nameList(GLuint list, unsigned character)
{
    if (list == 0 || list > 1u << 20)
        return;
    if (list > characters.size())
        characters.resize(list);
    // Printable ASCII only: a run is one line of the page's text.
    characters[list - 1] = character >= 32 && character < 127 ? static_cast<unsigned char>(character) : 0;
}

void WebTextLayer::run(int x, int y, unsigned rgb, GLsizei count, GLenum type, const void *lists, GLuint base)
{
    std::string text;
    for (GLsizei i = 0; i < count; ++i) {
        GLuint list = base + nameAt(type, lists, i);
        if (list > 0 && list <= characters.size() && characters[list - 1] != 0)
            text += static_cast<char>(characters[list - 1]);
    }
    if (text.find_first_not_of(' ') == std::string::npos)
        return;
    // "x y rrggbb text": the page tells the game's panel, banner and menu apart by where
    // their text stands.
    char head[48];
    std::snprintf(head, sizeof head, "%d %d %06x ", x, y, rgb & 0xffffffu);
    frame += head;
    frame += text;
    frame += '\n';
}

void WebTextLayer::frameShown(int height)
{
    if (frame != sent) {
        battle_show_text(frame.c_str(), height);
        sent.swap(frame);
    }
    frame.clear();
}

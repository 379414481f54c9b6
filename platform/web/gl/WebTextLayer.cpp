#include "platform/web/gl/WebTextLayer.h"

#include <cstdio>

// The page's half (library_web.js): the frame's text runs, one a line.
extern "C" void battle_show_text(const char *runs, int height);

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

void WebTextLayer::run(int x, int y, unsigned rgb, const std::vector<GLuint> &lists)
{
    std::string text;
    for (GLuint list : lists) {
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

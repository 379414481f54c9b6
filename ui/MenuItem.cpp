/*
 * Prints a menu entry through the caller's font, setting the font's colour and position first.
 */
#include "ui/MenuItem.h"

#include "ui/BitmapFont.h"

MenuItem::MenuItem(const std::string &text_, bool selected_)
    : selected(selected_), text(text_)
{
}

void MenuItem::draw(float x, float y, BitmapFont *font)
{
    font->color[0] = 1.0f;
    // Selected gives 1, 0, 0, which is red; otherwise white.
    font->color[1] = selected ? 0.0f : 1.0f;
    font->color[2] = selected ? 0.0f : 1.0f;
    font->position[0] = x;
    font->position[1] = y;
    font->position[2] = 0.0f;
    font->printLiteral(text);
}

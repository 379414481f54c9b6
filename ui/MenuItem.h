#pragma once
#include <string>

class BitmapFont;

// One command of the CommandMenu: its text and whether it is the selected one. Owned by
// the menu, which draws it with the menu's font.
class MenuItem {
public:
    MenuItem(const std::string &text, bool selected);

    void select() { selected = true; }
    void deselect() { selected = false; }
    void draw(float x, float y, BitmapFont *font);

    bool isSelected() const { return selected; }
    const std::string &getText() const { return text; }

private:
    bool selected;
    std::string text;
};

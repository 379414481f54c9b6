#pragma once
#include <string>
#include <vector>
#include "ui/Drawable.h"

class BitmapFont;
class MenuItem;

// The grid of commands the player picks from: rows of a fixed number of columns at the
// lower left of the overlay, the selected one in red. Built once by buildCommandMenu.
class CommandMenu : public Drawable {
public:
    CommandMenu(int columns, const std::vector<std::string> &texts);

    void moveUp();
    void moveDown();
    void moveLeft();
    void moveRight();
    std::string selectedText() const;
    void draw() override;

    int getSelectedIndex() const { return selectedIndex; }
    int count() const { return static_cast<int>(items.size()); }
    const MenuItem &item(int index) const { return *items[static_cast<size_t>(index)]; }

private:
    void moveTo(int index);

    std::vector<MenuItem *> items;
    int selectedIndex = 0;
    int columns;
    unsigned longestText = 0;
    BitmapFont *font;
};

extern CommandMenu *theCommandMenu;

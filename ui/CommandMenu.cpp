#include "ui/CommandMenu.h"

#include "ui/BitmapFont.h"
#include "ui/MenuItem.h"

CommandMenu *theCommandMenu = nullptr;

CommandMenu::CommandMenu(int columns_, const std::vector<std::string> &texts)
    : columns(columns_)
{
    unsigned longest = 0;
    for (const std::string &text : texts) {
        if (text.size() > longest)
            longest = static_cast<unsigned>(text.size());
        items.push_back(new MenuItem(text, false));
    }
    longestText = longest;
    if (!items.empty())
        items[0]->select();
    selectedIndex = 0;
    font = new BitmapFont("Courier", 20);
}

void CommandMenu::moveUp()
{
    int index = selectedIndex - columns;
    moveTo(index < 0 ? 0 : index);
}

void CommandMenu::moveDown()
{
    int index = selectedIndex + columns;
    moveTo(index >= count() ? count() - 1 : index);
}

void CommandMenu::moveLeft()
{
    if (columns == 1 || selectedIndex == 0)
        return;
    moveTo(selectedIndex - 1);
}

void CommandMenu::moveRight()
{
    if (columns == 1 || selectedIndex + 1 >= count())
        return;
    moveTo(selectedIndex + 1);
}

std::string CommandMenu::selectedText() const
{
    return items.empty() ? std::string() : items[static_cast<size_t>(selectedIndex)]->getText();
}

void CommandMenu::moveTo(int index)
{
    // Also when index is the current one: deselect, then select again.
    if (items.empty() || index < 0 || index >= count())
        return;
    items[static_cast<size_t>(selectedIndex)]->deselect();
    selectedIndex = index;
    items[static_cast<size_t>(selectedIndex)]->select();
}

void CommandMenu::draw()
{
    beginOverlay();
    float columnWidth = static_cast<float>(longestText) * 15.0f;
    float x = 0.0f, y = 100.0f;
    int column = 0;
    for (MenuItem *item : items) {
        item->draw(x, y, font);
        x += columnWidth;
        if (++column == columns) {
            column = 0;
            x = 0.0f;
            y -= 15.0f;
        }
    }
    endOverlay();
}

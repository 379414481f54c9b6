#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include "GlRecorder.h"
#include "UiTest.h"
#include "ui/BitmapFont.h"
#include "ui/CommandMenu.h"
#include "ui/MenuItem.h"

namespace {

using CommandMenuTest = UiTest;

// Texts named after their index, so a failure shows where the selection went.
std::vector<std::string> numbered(int count)
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        texts.push_back("item" + std::to_string(i));
    return texts;
}

// The indices of the selected items, as a check of the one-selection invariant.
std::vector<int> selectedItems(const CommandMenu &menu)
{
    std::vector<int> selected;
    for (int i = 0; i < menu.count(); ++i)
        if (menu.item(i).isSelected())
            selected.push_back(i);
    return selected;
}

// clang-format off
enum class Arrow { Up, Down, Left, Right };
// clang-format on

void apply(CommandMenu &menu, Arrow move)
{
    switch (move) {
    case Arrow::Up: menu.moveUp(); break;
    case Arrow::Down: menu.moveDown(); break;
    case Arrow::Left: menu.moveLeft(); break;
    case Arrow::Right: menu.moveRight(); break;
    }
}

struct NavigationCase {
    int columns, items, from;
    Arrow move;
    int expected;
};
void PrintTo(const NavigationCase &c, std::ostream *os)
{
    const char *names[] = {"Up", "Down", "Left", "Right"};
    *os << c.items << " items in " << c.columns << " columns, " << names[static_cast<int>(c.move)] << " from "
        << c.from;
}
class Navigation : public CommandMenuTest, public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(Navigation, MovesByTheTableAndKeepsExactlyOneItemSelected)
{
    auto [columns, items, from, move, expected] = GetParam();
    CommandMenu menu(columns, numbered(items));
    // Right walks in reading order; a one-column menu walks with Down.
    while (menu.getSelectedIndex() < from)
        columns == 1 ? menu.moveDown() : menu.moveRight();
    ASSERT_EQ(menu.getSelectedIndex(), from);

    apply(menu, move);

    EXPECT_EQ(menu.getSelectedIndex(), expected);
    EXPECT_EQ(selectedItems(menu), std::vector<int>{expected});
    EXPECT_EQ(menu.selectedText(), "item" + std::to_string(expected));
}

// Five items in two columns: rows 0 1 / 2 3 / 4.
// clang-format off
INSTANTIATE_TEST_SUITE_P(FiveInTwoColumns, Navigation, ::testing::Values(
    NavigationCase{2, 5, 0, Arrow::Up, 0}, NavigationCase{2, 5, 0, Arrow::Down, 2},
    NavigationCase{2, 5, 0, Arrow::Left, 0}, NavigationCase{2, 5, 0, Arrow::Right, 1},
    NavigationCase{2, 5, 1, Arrow::Up, 0}, NavigationCase{2, 5, 1, Arrow::Down, 3},
    NavigationCase{2, 5, 1, Arrow::Left, 0}, NavigationCase{2, 5, 1, Arrow::Right, 2},
    NavigationCase{2, 5, 2, Arrow::Up, 0}, NavigationCase{2, 5, 2, Arrow::Down, 4},
    NavigationCase{2, 5, 2, Arrow::Left, 1}, NavigationCase{2, 5, 2, Arrow::Right, 3},
    NavigationCase{2, 5, 3, Arrow::Up, 1}, NavigationCase{2, 5, 3, Arrow::Down, 4},
    NavigationCase{2, 5, 3, Arrow::Left, 2}, NavigationCase{2, 5, 3, Arrow::Right, 4},
    NavigationCase{2, 5, 4, Arrow::Up, 2}, NavigationCase{2, 5, 4, Arrow::Down, 4},
    NavigationCase{2, 5, 4, Arrow::Left, 3}, NavigationCase{2, 5, 4, Arrow::Right, 4}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(OneColumnOfThree, Navigation, ::testing::Values(
    NavigationCase{1, 3, 0, Arrow::Up, 0}, NavigationCase{1, 3, 0, Arrow::Down, 1},
    NavigationCase{1, 3, 0, Arrow::Left, 0}, NavigationCase{1, 3, 0, Arrow::Right, 0},
    NavigationCase{1, 3, 1, Arrow::Up, 0}, NavigationCase{1, 3, 1, Arrow::Down, 2},
    NavigationCase{1, 3, 1, Arrow::Left, 1}, NavigationCase{1, 3, 1, Arrow::Right, 1},
    NavigationCase{1, 3, 2, Arrow::Up, 1}, NavigationCase{1, 3, 2, Arrow::Down, 2},
    NavigationCase{1, 3, 2, Arrow::Left, 2}, NavigationCase{1, 3, 2, Arrow::Right, 2}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(OneItem, Navigation, ::testing::Values(
    NavigationCase{2, 1, 0, Arrow::Up, 0}, NavigationCase{2, 1, 0, Arrow::Down, 0},
    NavigationCase{2, 1, 0, Arrow::Left, 0}, NavigationCase{2, 1, 0, Arrow::Right, 0},
    NavigationCase{1, 1, 0, Arrow::Up, 0}, NavigationCase{1, 1, 0, Arrow::Down, 0},
    NavigationCase{1, 1, 0, Arrow::Left, 0}, NavigationCase{1, 1, 0, Arrow::Right, 0}));
// clang-format on

// Three items in five columns: one row.
// clang-format off
INSTANTIATE_TEST_SUITE_P(MoreColumnsThanItems, Navigation, ::testing::Values(
    NavigationCase{5, 3, 0, Arrow::Up, 0}, NavigationCase{5, 3, 0, Arrow::Down, 2},
    NavigationCase{5, 3, 0, Arrow::Left, 0}, NavigationCase{5, 3, 0, Arrow::Right, 1},
    NavigationCase{5, 3, 1, Arrow::Up, 0}, NavigationCase{5, 3, 1, Arrow::Down, 2},
    NavigationCase{5, 3, 1, Arrow::Left, 0}, NavigationCase{5, 3, 1, Arrow::Right, 2},
    NavigationCase{5, 3, 2, Arrow::Up, 0}, NavigationCase{5, 3, 2, Arrow::Down, 2},
    NavigationCase{5, 3, 2, Arrow::Left, 1}, NavigationCase{5, 3, 2, Arrow::Right, 2}));
// clang-format on

TEST_F(CommandMenuTest, StartsOnTheFirstItemWithTheTextsInTheirOrder)
{
    std::vector<std::string> texts{"Slash", "CrossSlash", "Fire", "Charge AP"};
    CommandMenu menu(2, texts);
    ASSERT_EQ(menu.count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(menu.item(i).getText(), texts[static_cast<std::size_t>(i)]);
    EXPECT_EQ(menu.getSelectedIndex(), 0);
    EXPECT_EQ(selectedItems(menu), std::vector<int>{0});
    EXPECT_EQ(menu.selectedText(), "Slash");
}

TEST_F(CommandMenuTest, OwnsABoldCourierAtHeight20)
{
    CommandMenu menu(2, {"Charge AP"});
    ASSERT_EQ(fake.faces.size(), 1u);
    EXPECT_EQ(fake.faces[0], "Courier");
    EXPECT_EQ(fake.requests[0].height, 20);
}

struct GridCase {
    int columns;
    std::vector<std::string> texts;
    int selected;
    std::vector<std::string> expected; // "colour position text" of each print, in order
};
void PrintTo(const GridCase &c, std::ostream *os)
{
    *os << c.texts.size() << " items in " << c.columns << " columns";
}
class Grid : public CommandMenuTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(Grid, ItemsSitAt15TimesTheLongestTextAcrossAnd15DownPerRowTheSelectedInRed)
{
    const GridCase &c = GetParam();
    CommandMenu menu(c.columns, c.texts);
    while (menu.getSelectedIndex() < c.selected)
        c.columns == 1 ? menu.moveDown() : menu.moveRight();
    GlRecorder::clear();

    menu.draw();

    std::vector<std::string> seen;
    for (const auto &p : GlRecorder::prints())
        seen.push_back(p.color + " " + p.position + " " + p.text);
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(GlRecorder::log().front(), "glMatrixMode(GL_PROJECTION)");
    EXPECT_EQ(GlRecorder::log().back(), "glPopMatrix()");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Layouts, Grid, ::testing::Values(
    // Six items, the longest of 10 characters, two columns.
    GridCase{2, {"Slash", "CrossSlash", "Fire", "Ice", "Poison", "Charge AP"}, 0,
             {"1,0,0 0,100,0 Slash", "1,1,1 150,100,0 CrossSlash", "1,1,1 0,85,0 Fire",
              "1,1,1 150,85,0 Ice", "1,1,1 0,70,0 Poison", "1,1,1 150,70,0 Charge AP"}},
    GridCase{2, {"Slash", "CrossSlash", "Fire", "Ice", "Poison"}, 3,
             {"1,1,1 0,100,0 Slash", "1,1,1 150,100,0 CrossSlash", "1,1,1 0,85,0 Fire",
              "1,0,0 150,85,0 Ice", "1,1,1 0,70,0 Poison"}},
    GridCase{1, {"ab", "abcd", "a"}, 2,
             {"1,1,1 0,100,0 ab", "1,1,1 0,85,0 abcd", "1,0,0 0,70,0 a"}},
    GridCase{5, {"ab", "abc", "a"}, 1,
             {"1,1,1 0,100,0 ab", "1,0,0 45,100,0 abc", "1,1,1 90,100,0 a"}},
    // An empty text draws nothing but keeps its cell; a percent sign is just a character.
    GridCase{2, {"", "50%", "%d"}, 2,
             {"1,1,1 0,100,0 ", "1,1,1 45,100,0 50%", "1,0,0 0,85,0 %d"}},
    GridCase{2, {"Charge AP"}, 0, {"1,0,0 0,100,0 Charge AP"}}));
// clang-format on

struct ItemCase {
    bool selected;
    float x, y;
    std::string expected;
};
class ItemDraw : public CommandMenuTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemDraw, SetsRedOrWhiteAndThePositionThenPrintsItsText)
{
    auto [selected, x, y, expected] = GetParam();
    BitmapFont font("Courier", 20);
    MenuItem item("Poison%", selected);
    GlRecorder::clear();
    item.draw(x, y, &font);
    auto prints = GlRecorder::prints();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].color + " " + prints[0].position + " " + prints[0].text, expected);
    EXPECT_EQ(font.color[0], 1.0f);
    EXPECT_EQ(font.color[1], selected ? 0.0f : 1.0f);
    EXPECT_EQ(font.position[0], x);
    EXPECT_EQ(font.position[1], y);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Items, ItemDraw, ::testing::Values(
    ItemCase{true, 150.0f, 85.0f, "1,0,0 150,85,0 Poison%"}, ItemCase{false, 0.0f, 100.0f, "1,1,1 0,100,0 Poison%"}));
// clang-format on

TEST(MenuItem, SelectAndDeselectSetTheFlag)
{
    MenuItem item("Slash", false);
    EXPECT_FALSE(item.isSelected());
    item.select();
    EXPECT_TRUE(item.isSelected());
    item.select();
    EXPECT_TRUE(item.isSelected());
    item.deselect();
    EXPECT_FALSE(item.isSelected());
}

} // namespace

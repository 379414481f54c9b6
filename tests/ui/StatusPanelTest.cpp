/*
 * Checks the panel that shows two fighters' names and numbers, without a display. The fixture
 * installs a fake platform, which keeps the font requests, and a GL log, which keeps the draw
 * calls; the tests build a panel, act on it, then compare those records or its getters with
 * expected values. The parameterized tests run once per row of the tables below them. Because the
 * log is shared by the whole process, a test that reads drawing clears it just before calling
 * draw().
 */
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include "GlRecorder.h"
#include "UiTest.h"
#include "battle/Combatant.h"
#include "battle/CommandList.h"
#include "ui/StatusPanel.h"

namespace {

using StatusPanelTest = UiTest;

// Building the panel is enough to request its font, and exactly one is requested; nothing is drawn
// here.
TEST_F(StatusPanelTest, OwnsABoldCourierAtHeight20)
{
    StatusPanel panel("Reru Vuvuzod", 150, 10, "Orc", 80, 20);
    ASSERT_EQ(fake.faces.size(), 1u);
    EXPECT_EQ(fake.faces[0], "Courier");
    EXPECT_EQ(fake.requests[0].height, 20);
}

struct PanelCase {
    std::string playerName;
    int playerHp, playerAp;
    std::string enemyName;
    int enemyHp, enemyAp;
    // 15 times the length of the longer name: "AncientDragon" has 13 characters, so 195; two empty
    // names give 0.
    int column; // x of both lines of numbers
    std::string playerLine, enemyLine;
};
// GoogleTest finds this overload by argument type and uses it to label a row in its output.
void PrintTo(const PanelCase &c, std::ostream *os) { *os << c.playerName << " / " << c.enemyName; }
class PanelRows : public StatusPanelTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelRows, NamesAtTheLeftAndNumbersAt15PerCharacterOfTheLongerName)
{
    const PanelCase &c = GetParam();
    StatusPanel panel(c.playerName, c.playerHp, c.playerAp, c.enemyName, c.enemyHp, c.enemyAp);
    EXPECT_EQ(panel.numberColumn(), c.column);
    // Drops what construction logged, so the first and last entries checked below belong to
    // draw().
    GlRecorder::clear();

    panel.draw();

    auto prints = GlRecorder::prints();
    // Stops here on a wrong count, since the loop below indexes four prints; the message shows the
    // whole log.
    ASSERT_EQ(prints.size(), 4u) << GlRecorder::line();
    // Order matters: each name comes before its own numbers, the player's row at y 550 and the
    // enemy's at 565. The first row's second entry is "1,1,1 180,550,0 150 HP / 10 AP".
    std::vector<std::string> expected{
        "1,1,1 0,550,0 " + c.playerName,
        "1,1,1 " + std::to_string(c.column) + ",550,0 " + c.playerLine,
        "1,1,1 0,565,0 " + c.enemyName,
        "1,1,1 " + std::to_string(c.column) + ",565,0 " + c.enemyLine,
    };
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(prints[i].color + " " + prints[i].position + " " + prints[i].text, expected[i]);
    // Inside one overlay bracket.
    EXPECT_EQ(GlRecorder::log().front(), "glMatrixMode(GL_PROJECTION)");
    EXPECT_EQ(GlRecorder::log().back(), "glPopMatrix()");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, PanelRows, ::testing::Values(
    PanelCase{"Reru Vuvuzod", 150, 10, "Orc", 80, 20, 180, "150 HP / 10 AP", "80 HP / 20 AP"},
    PanelCase{"KingArthur", 300, 40, "AncientDragon", 900, 100, 195, "300 HP / 40 AP", "900 HP / 100 AP"},
    PanelCase{"Abc", 1, 2, "Xyz", 3, 4, 45, "1 HP / 2 AP", "3 HP / 4 AP"},
    PanelCase{"Hero", -7, 3, "Orc", 0, 0, 60, "-7 HP / 3 AP", "0 HP / 0 AP"},
    PanelCase{"50%Hero", 10, 1, "%s%n", -2147483647 - 1, 2147483647, 105, "10 HP / 1 AP",
              "-2147483648 HP / 2147483647 AP"},
    PanelCase{std::string(60, 'L'), 5, 5, "", 6, 6, 900, "5 HP / 5 AP", "6 HP / 6 AP"},
    PanelCase{"", 5, 5, "", 6, 6, 0, "5 HP / 5 AP", "6 HP / 6 AP"}));
// clang-format on

struct SetterCase {
    // Pointer to the setter under test, so one test body serves all four.
    void (StatusPanel::*set)(int);
    int playerHp, playerAp, enemyHp, enemyAp; // after setting -9 on a panel of 1, 2, 3, 4
};
class PanelSetter : public StatusPanelTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(PanelSetter, StoresOneNumberAndLeavesTheOthers)
{
    auto [set, playerHp, playerAp, enemyHp, enemyAp] = GetParam();
    // The four starting numbers differ from each other and from -9, so a setter that writes to the
    // wrong field fails two of the checks.
    StatusPanel panel("a", 1, 2, "b", 3, 4);
    (panel.*set)(-9);
    EXPECT_EQ(panel.getPlayerHp(), playerHp);
    EXPECT_EQ(panel.getPlayerAp(), playerAp);
    EXPECT_EQ(panel.getEnemyHp(), enemyHp);
    EXPECT_EQ(panel.getEnemyAp(), enemyAp);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Setters, PanelSetter, ::testing::Values(
    SetterCase{&StatusPanel::setPlayerHp, -9, 2, 3, 4}, SetterCase{&StatusPanel::setPlayerAp, 1, -9, 3, 4},
    SetterCase{&StatusPanel::setEnemyHp, 1, 2, -9, 4}, SetterCase{&StatusPanel::setEnemyAp, 1, 2, 3, -9}));
// clang-format on

TEST_F(StatusPanelTest, CreatedFromTheFightersItKeepsCopiesOfTheirNamesAndNumbers)
{
    Combatant player("Reru Vuvuzod", 10, 10, 10, 10, 10, 150, 40, 0, 0);
    Combatant enemy("50%Orc", 10, 10, 10, 10, 10, 80, 20, 0, 0);
    player.setHp(-7);
    player.setAp(3);
    enemy.setHp(80);
    enemy.setAp(12);
    // Cleared first, so the non-null check can pass only through createStatusPanel.
    theStatusPanel = nullptr;

    createStatusPanel(&player, &enemy);

    ASSERT_NE(theStatusPanel, nullptr);
    EXPECT_EQ(theStatusPanel->getPlayerHp(), -7);
    EXPECT_EQ(theStatusPanel->getPlayerAp(), 3);
    EXPECT_EQ(theStatusPanel->getEnemyHp(), 80);
    EXPECT_EQ(theStatusPanel->getEnemyAp(), 12);
    // "Reru Vuvuzod" is the longer name: 12 characters times 15.
    EXPECT_EQ(theStatusPanel->numberColumn(), 180);

    // A change to a fighter shows only when the turn pushes it in.
    player.setHp(1);
    GlRecorder::clear();
    theStatusPanel->draw();
    std::vector<std::string> texts;
    for (const auto &p : GlRecorder::prints())
        texts.push_back(p.text);
    // Still -7 HP, although the fighter now has 1.
    EXPECT_EQ(texts, (std::vector<std::string>{"Reru Vuvuzod", "-7 HP / 3 AP", "50%Orc", "80 HP / 12 AP"}));
}

} // namespace

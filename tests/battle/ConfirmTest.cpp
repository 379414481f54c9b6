/*
 * Builds the command menu from a player's moves and drives onConfirm through the globals it works
 * on: theCommandMenu supplies the selected text, theBattle plays it, and the report lands in the
 * MessageBanner. A test that confirms has to build the menu and set theBattle first. The fixture
 * supplies the scene, a fake platform and two evenly matched fighters.
 */
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include "World.h"
#include "battle/Battle.h"
#include "battle/CommandList.h"
#include "battle/Confirm.h"
#include "battle/Combatant.h"
#include "common/Random.h"
#include "data/Armor.h"
#include "data/AttackCatalogue.h"
#include "data/SpellCatalogue.h"
#include "data/Weapon.h"
#include "support/FakePlatform.h"
#include "ui/CommandMenu.h"
#include "ui/MenuItem.h"
#include "ui/MessageBanner.h"
#include "ui/Scene.h"

namespace {
std::vector<std::string> menuTexts()
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(theCommandMenu->count()));
    for (int i = 0; i < theCommandMenu->count(); ++i)
        texts.push_back(theCommandMenu->item(i).getText());
    return texts;
}

class ConfirmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because the catalogue is searched for TestJab further down.
        enterTestWorld();
        theScene = &scene;
        hero.equipWeapon(&stick);
        hero.equipArmor(&cloth);
        goblin.equipWeapon(&stick);
        goblin.equipArmor(&cloth);
        // With a single move to attack with, the enemy's reply in the report is predictable.
        goblin.learnAttack(AttackCatalogue::instance().find("TestJab"));
    }
    void TearDown() override
    {
        theScene = nullptr;
        theCommandMenu = nullptr;
        // The battle is a local of the test body and already destroyed at this point, so the
        // pointer must not survive into the next test.
        theBattle = nullptr;
    }

    FakePlatform fake;
    // Declared after the fake it refers to, so it is constructed later and destroyed earlier.
    FakePlatform::Installed use{fake};
    Scene scene;
    Weapon stick{"Stick", 1.0f, 1.0f, 0};
    // Without evasion or defense every to-hit value is 100, as the traces show, and no damage is
    // absorbed.
    Armor cloth{"Cloth", 0.0f, 0.0f, 0};
    Combatant hero{"Hero", 10, 10, 0, 10, 0, 100, 10, 0, 0};
    Combatant goblin{"Goblin", 10, 10, 0, 0, 0, 100, 10, 0, 0};
};

TEST_F(ConfirmTest, TheMenuListsAttacksThenSpellsThenChargeInTwoColumns)
{
    // Learned in mixed order and with a repeat, to show that the menu groups by kind, keeps the
    // learning order within a kind and does not merge duplicates.
    hero.learnSpell(SpellCatalogue::instance().find("TestBolt"));
    hero.learnAttack(AttackCatalogue::instance().find("TestJab"));
    hero.learnAttack(AttackCatalogue::instance().find("TestWhiff"));
    hero.learnSpell(SpellCatalogue::instance().find("TestTwin"));
    hero.learnAttack(AttackCatalogue::instance().find("TestJab"));
    buildCommandMenu(&hero);
    ASSERT_NE(theCommandMenu, nullptr);
    EXPECT_EQ(menuTexts(),
              (std::vector<std::string>{"TestJab", "TestWhiff", "TestJab", "TestBolt", "TestTwin", "Charge AP"}));
    EXPECT_EQ(scene.entries(), (std::vector<Drawable *>{theCommandMenu}));
    theCommandMenu->moveDown();
    EXPECT_EQ(theCommandMenu->selectedText(), "TestJab");
    // Entries 0 and 2 share the same text, so only the index proves that moving down skipped a
    // whole row of two.
    EXPECT_EQ(theCommandMenu->getSelectedIndex(), 2);
}

TEST_F(ConfirmTest, APlayerWithoutMovesCanOnlyCharge)
{
    buildCommandMenu(&hero);
    EXPECT_EQ(menuTexts(), (std::vector<std::string>{"Charge AP"}));
}

TEST_F(ConfirmTest, ConfirmPlaysTheSelectedCommandAndShowsTheReport)
{
    hero.learnAttack(AttackCatalogue::instance().find("TestJab"));
    buildCommandMenu(&hero);
    std::ostringstream out;
    Battle battle(nullptr, &hero, &goblin, out);
    theBattle = &battle;
    Random::seed(7);
    onConfirm();
    EXPECT_EQ(MessageBanner::instance().getText(),
              "Attack: TestJab for 12 damage.  You got hit for 11 damage by TestJab.");
    EXPECT_EQ(MessageBanner::instance().getFramesLeft(), 500);
    EXPECT_EQ(out.str(), "Hero THP: 100\nHero hitroll: 62\nGoblin THP: 100\nGoblin hitroll: 22\n");
}

TEST_F(ConfirmTest, AfterTheFightConfirmOnlyRepeatsTheEndMessage)
{
    hero.learnAttack(AttackCatalogue::instance().find("TestJab"));
    // The hit of 12 that seed 7 gives is enough to end the fight in the first confirm.
    goblin.setHp(5);
    buildCommandMenu(&hero);
    std::ostringstream out;
    Battle battle(nullptr, &hero, &goblin, out);
    theBattle = &battle;
    Random::seed(7);
    onConfirm();
    ASSERT_EQ(MessageBanner::instance().getText(), "A winner is you!");
    std::string traceOfTheLastTurn = out.str();
    uint32_t state = Random::state();
    int heroAp = hero.getAp(), goblinAp = goblin.getAp(), heroHp = hero.getHp(), goblinHp = goblin.getHp();

    // Overwrites the end message, so that finding it again proves the later confirms showed it
    // anew. The values saved above show that they played no further turn.
    MessageBanner::instance().show("something else", 10, 20, 3);
    onConfirm();
    onConfirm();
    EXPECT_EQ(MessageBanner::instance().getText(), "A winner is you!");
    EXPECT_EQ(MessageBanner::instance().getFramesLeft(), 500);
    EXPECT_EQ(Random::state(), state);
    EXPECT_EQ(out.str(), traceOfTheLastTurn);
    EXPECT_EQ(hero.getAp(), heroAp);
    EXPECT_EQ(goblin.getAp(), goblinAp);
    EXPECT_EQ(hero.getHp(), heroHp);
    EXPECT_EQ(goblin.getHp(), goblinHp);
}
}

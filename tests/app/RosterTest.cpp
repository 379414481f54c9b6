#include <gtest/gtest.h>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>
#include "data/Folders.h"
#include "app/Roster.h"
#include "battle/Combatant.h"
#include "data/AttackCatalogue.h"
#include "data/EnemyCatalogue.h"
#include "data/ItemCatalogue.h"
#include "data/SpellCatalogue.h"
#include "support/TempFolder.h"

namespace {
TEST(Roster, BothVariantsComeFromTheShippedData)
{
    enterGameFolder();
    Combatant *player = nullptr, *enemy = nullptr;
    std::string problem;
    ASSERT_TRUE(buildRoster(RosterVariant::A, player, enemy, problem)) << problem;
    EXPECT_EQ(problem, "");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getName(), "Reru Vuvuzod");
    EXPECT_EQ(player->getStrength(), 30);
    EXPECT_EQ(player->getAgility(), 30);
    EXPECT_EQ(player->getDefense(), 25);
    EXPECT_EQ(player->getMagic(), 20);
    EXPECT_EQ(player->getResistance(), 20);
    EXPECT_EQ(player->getHp(), 150);
    EXPECT_EQ(player->getMaxAp(), 10);
    EXPECT_EQ(player->getAp(), 10);
    const AttackCatalogue &attacks = AttackCatalogue::instance();
    const SpellCatalogue &spells = SpellCatalogue::instance();
    EXPECT_EQ(player->getAttacks(), (std::vector<const Attack *>{attacks.find("Slash"), attacks.find("CrossSlash")}));
    EXPECT_EQ(player->getSpells(), (std::vector<const Spell *>{spells.find("Poison"), spells.find("TrueDart"),
                                                               spells.find("Ultima")}));
    EXPECT_EQ(player->getWeapon(), ItemCatalogue::instance().findWeapon("LongSword"));
    EXPECT_EQ(player->getArmor(), ItemCatalogue::instance().findArmor("Shield"));
    EXPECT_EQ(enemy, EnemyCatalogue::instance().find("Orc"));

    Combatant *king = nullptr, *dragon = nullptr;
    ASSERT_TRUE(buildRoster(RosterVariant::B, king, dragon, problem)) << problem;
    EXPECT_EQ(king, EnemyCatalogue::instance().find("KingArthur"));
    EXPECT_EQ(dragon, EnemyCatalogue::instance().find("AncientDragon"));
    EXPECT_NE(king, nullptr);
    EXPECT_NE(dragon, nullptr);
    EXPECT_TRUE(EnemyCatalogue::instance().ok()) << EnemyCatalogue::instance().problem();
}

// A broken data folder can only be seen by a process whose catalogues are still unread,
// so each case runs in a fresh copy of the test program.
struct RosterProblemCase {
    const char *label;
    RosterVariant variant;
    std::string file, content;
    std::string problem;
};

class RosterProblem : public ::testing::TestWithParam<RosterProblemCase> {};

std::string escapedForRegex(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            out += '\\';
        out += c;
    }
    return out;
}

TEST_P(RosterProblem, StopsWithOneMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const RosterProblemCase &c = GetParam();
    TempFolder folder("battle-roster");
    folder.copyIn(BATTLE_ASSETS);
    if (c.content == "<none>")
        std::filesystem::remove(folder.path(c.file));
    else
        folder.write(c.file, c.content);
    auto attempt = [&] {
        if (chdir(folder.path().c_str()) != 0)
            std::exit(2);
        Combatant *player = nullptr, *enemy = nullptr;
        std::string problem;
        bool built = buildRoster(c.variant, player, enemy, problem);
        std::cerr << "[" << problem << "]";
        std::exit(built ? 0 : 1);
    };
    EXPECT_EXIT(attempt(), ::testing::ExitedWithCode(1), "^\\[" + escapedForRegex(c.problem) + "\\]$");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Data, RosterProblem, ::testing::Values(
    RosterProblemCase{"MissingStartUpAttack", RosterVariant::A, "moves/attack.txt", "Slash 2 1 0\n",
                      "moves/attack.txt: no attack named \"CrossSlash\""},
    RosterProblemCase{"MissingStartUpSpell", RosterVariant::A, "moves/spell.txt", "Poison 4 2 1 0\n",
                      "moves/spell.txt: no spell named \"TrueDart\""},
    RosterProblemCase{"MissingWeapon", RosterVariant::B, "items/weapon.txt", "<none>",
                      "items/weapon.txt: cannot open the file"},
    RosterProblemCase{"MalformedArmor", RosterVariant::A, "items/armor.txt", "Shield 1 1 0\nPlate one 2 0\n",
                      "items/armor.txt:2: expected a number for evasion, found \"one\""},
    RosterProblemCase{"BrokenEnemyFolderStopsEitherVariant", RosterVariant::A, "enemies/kingarthur/attack.txt",
                      "Slash\nSlsh\n", "enemies/kingarthur/attack.txt:2: no attack named \"Slsh\""},
    RosterProblemCase{"RenamedEnemy", RosterVariant::B, "enemies/kingarthur/stat.txt",
                      "Arthur 30 25 25 15 20 300 20 0 0 LongSword Shield\n",
                      "enemies/kingarthur/stat.txt: no enemy named \"KingArthur\""}),
    [](const ::testing::TestParamInfo<RosterProblemCase> &tested) { return std::string(tested.param.label); });
// clang-format on
}

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>
#include "Folders.h"
#include "battle/Combatant.h"
#include "data/AttackCatalogue.h"
#include "data/EnemyCatalogue.h"
#include "data/ItemCatalogue.h"
#include "data/SpellCatalogue.h"

namespace {
// Fixture enemies name the shipped moves and items, which the start-up needs anyway.
const std::string gruntStat = "Grunt 31 12 13 14\n15 160 16 7 8\nLongSword Shield trailing words\nOther 1 2\n";
const std::string gruntSpells = "Poison\n\nTrueDart is ignored after the name\n\n";
const std::string gruntAttacks = "CrossSlash\nSlash";

class Enemies : public ::testing::Test {
protected:
    void SetUp() override
    {
        enterGameFolder();
        AttackCatalogue::instance();
        SpellCatalogue::instance();
        ItemCatalogue::instance();
        ASSERT_TRUE(AttackCatalogue::instance().ok()) << AttackCatalogue::instance().problem();
        ASSERT_TRUE(SpellCatalogue::instance().ok()) << SpellCatalogue::instance().problem();
        ASSERT_TRUE(ItemCatalogue::instance().ok()) << ItemCatalogue::instance().problem();
    }

    void writeEnemy(const std::string &folder, const std::string &stat, const std::string &spells,
                    const std::string &attacks)
    {
        fixtures.write("enemies/" + folder + "/stat.txt", stat);
        fixtures.write("enemies/" + folder + "/spell.txt", spells);
        fixtures.write("enemies/" + folder + "/attack.txt", attacks);
    }

    TempFolder fixtures;
};

TEST_F(Enemies, AnEnemyIsBuiltFromItsFolderWithTheCataloguesOwnRecords)
{
    writeEnemy("orc", gruntStat, gruntSpells, gruntAttacks);
    EnemyCatalogue catalogue(fixtures.prefix());
    ASSERT_TRUE(catalogue.loadEnemy("orc")) << catalogue.problem();
    Combatant *grunt = catalogue.find("Grunt");
    ASSERT_NE(grunt, nullptr);
    EXPECT_EQ(catalogue.find("Grunt"), grunt);
    EXPECT_EQ(catalogue.find("grunt"), nullptr);
    EXPECT_EQ(catalogue.find("orc"), nullptr);
    EXPECT_EQ(catalogue.find("Other"), nullptr);

    EXPECT_EQ(grunt->getStrength(), 31);
    EXPECT_EQ(grunt->getAgility(), 12);
    EXPECT_EQ(grunt->getDefense(), 13);
    EXPECT_EQ(grunt->getMagic(), 14);
    EXPECT_EQ(grunt->getResistance(), 15);
    EXPECT_EQ(grunt->getMaxHp(), 160);
    EXPECT_EQ(grunt->getHp(), 160);
    EXPECT_EQ(grunt->getMaxAp(), 16);
    EXPECT_EQ(grunt->getAp(), 16);

    const Weapon *sword = ItemCatalogue::instance().findWeapon("LongSword");
    const Armor *shield = ItemCatalogue::instance().findArmor("Shield");
    EXPECT_EQ(grunt->getWeapon(), sword);
    EXPECT_EQ(grunt->getArmor(), shield);
    EXPECT_EQ(grunt->getWeaponPower(), sword->getPower());
    EXPECT_EQ(grunt->getWeaponAccuracy(), sword->getAccuracy());
    EXPECT_EQ(grunt->getArmorEvasion(), shield->getEvasion());
    EXPECT_EQ(grunt->getArmorDefense(), shield->getDefense());

    const SpellCatalogue &spells = SpellCatalogue::instance();
    const AttackCatalogue &attacks = AttackCatalogue::instance();
    EXPECT_EQ(grunt->getSpells(), (std::vector<const Spell *>{spells.find("Poison"), spells.find("TrueDart")}));
    EXPECT_EQ(grunt->getAttacks(),
              (std::vector<const Attack *>{attacks.find("CrossSlash"), attacks.find("Slash")}));
    EXPECT_TRUE(grunt->knows(attacks.find("Slash")));
}

TEST_F(Enemies, TheCatalogueHandsOutItsOwnFighterAndKeepsItsChanges)
{
    writeEnemy("orc", gruntStat, gruntSpells, gruntAttacks);
    EnemyCatalogue catalogue(fixtures.prefix());
    ASSERT_TRUE(catalogue.loadEnemy("orc"));
    catalogue.find("Grunt")->setHp(-12);
    EXPECT_EQ(catalogue.find("Grunt")->getHp(), -12);
}

TEST_F(Enemies, AllThreeFoldersLoadInTheirOrder)
{
    writeEnemy("orc", "First 1 1 1 1 1 10 10 0 0 LongSword Shield", "", "Slash\n");
    writeEnemy("ancientdragon", "Second 1 1 1 1 1 20 10 0 0 LongSword Shield", "", "Slash\n");
    writeEnemy("kingarthur", "First 1 1 1 1 1 30 10 0 0 LongSword Shield", "", "Slash\n");
    EnemyCatalogue catalogue(fixtures.prefix());
    ASSERT_TRUE(catalogue.loadAll()) << catalogue.problem();
    EXPECT_EQ(catalogue.size(), 3u);
    EXPECT_EQ(catalogue.find("First")->getMaxHp(), 10);
    EXPECT_EQ(catalogue.find("Second")->getMaxHp(), 20);
}

TEST_F(Enemies, TheStreamEntryReadsTheSameWay)
{
    EnemyCatalogue catalogue;
    std::istringstream stat(gruntStat), spells(gruntSpells), attacks(gruntAttacks);
    ASSERT_TRUE(catalogue.loadEnemy("orc", stat, spells, attacks));
    EXPECT_EQ(catalogue.find("Grunt")->getAttacks().size(), 2u);
}

// Each shipped enemy can always move: an attack it knows costs no more than a quarter of
// its maximum AP, and every move it knows is the record its name finds.
TEST_F(Enemies, TheShippedEnemiesAreThereAndCanAlwaysMove)
{
    for (const char *name : {"Orc", "AncientDragon", "KingArthur"}) {
        Combatant *enemy = EnemyCatalogue::instance().find(name);
        ASSERT_NE(enemy, nullptr) << name;
        EXPECT_EQ(enemy->getHp(), enemy->getMaxHp());
        int32_t cheapest = INT32_MAX;
        for (const Attack *attack : enemy->getAttacks()) {
            cheapest = std::min(cheapest, attack->apCost());
            EXPECT_EQ(AttackCatalogue::instance().find(attack->getName()), attack);
        }
        for (const Spell *spell : enemy->getSpells())
            EXPECT_EQ(SpellCatalogue::instance().find(spell->getName()), spell);
        EXPECT_LE(cheapest, enemy->getMaxAp() / 4) << name;
    }
    EXPECT_TRUE(EnemyCatalogue::instance().ok()) << EnemyCatalogue::instance().problem();
}

struct BrokenCase {
    const char *label;
    std::string stat, spells, attacks;
    std::string problem;
};

class BrokenEnemy : public Enemies, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenEnemy, IsLeftOutAndTheProblemNamesFileAndLine)
{
    const BrokenCase &c = GetParam();
    writeEnemy("orc", c.stat, c.spells, c.attacks);
    EnemyCatalogue catalogue(fixtures.prefix());
    EXPECT_FALSE(catalogue.loadEnemy("orc"));
    EXPECT_EQ(catalogue.size(), 0u);
    EXPECT_EQ(catalogue.problem(), c.problem);
}

const std::string goodStat = "Grunt 1 2 3 4 5 60 12 0 0 LongSword Shield\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, BrokenEnemy, ::testing::Values(
    BrokenCase{"EmptyStat", "\n\n", "", "Slash\n", "enemies/orc/stat.txt: no enemy in the file"},
    BrokenCase{"StatNotANumber", "Grunt 1 x 3 4 5 60 12 0 0 LongSword Shield\n", "", "Slash\n",
               "enemies/orc/stat.txt:1: expected a number for agility, found \"x\""},
    BrokenCase{"StatCutOff", "Grunt 1 2 3 4 5 60 12 0 0\nLongSword\n", "", "Slash\n",
               "enemies/orc/stat.txt:2: expected a word for armor, found the end of the file"},
    BrokenCase{"StatBeyondInt32", "Grunt 1 2 3 4 5 60 4294967296 0 0 LongSword Shield\n", "", "Slash\n",
               "enemies/orc/stat.txt:1: the number for maxAp \"4294967296\" is outside the 32-bit range"},
    BrokenCase{"LongDisplayName", std::string(64, 'G') + " 1 2 3 4 5 60 12 0 0 LongSword Shield\n", "", "Slash\n",
               "enemies/orc/stat.txt:1: name \"" + std::string(63, 'G') + "...\" is longer than 63 characters"},
    BrokenCase{"UnknownWeapon", "Grunt 1 2 3 4 5 60 12 0 0\nSpoon Shield\n", "", "Slash\n",
               "enemies/orc/stat.txt:2: no weapon named \"Spoon\""},
    BrokenCase{"WeaponNameAsArmor", "Grunt 1 2 3 4 5 60 12 0 0 LongSword\n\nLongSword\n", "", "Slash\n",
               "enemies/orc/stat.txt:3: no armor named \"LongSword\""},
    BrokenCase{"UnknownSpell", goodStat, "Poison\n\nFizzle\n", "Slash\n",
               "enemies/orc/spell.txt:3: no spell named \"Fizzle\""},
    BrokenCase{"AttackNameAsSpell", goodStat, "Slash\n", "Slash\n", "enemies/orc/spell.txt:1: no spell named \"Slash\""},
    BrokenCase{"EscapeInAName", goodStat, "Poi\x1b[2Json\n", "Slash\n", "enemies/orc/spell.txt:1: no spell named \"Poi\\x1B[2Json\""},
    BrokenCase{"EscapeInTheWeapon", "Grunt 1 2 3 4 5 60 12 0 0 Long\x1bSword Shield\n", "", "Slash\n",
               "enemies/orc/stat.txt:1: no weapon named \"Long\\x1BSword\""},
    BrokenCase{"EscapeInTheDisplayName", "Gr\x7funt 1 2 3 4 5 60 12 0 0 LongSword Shield\n", "", "\n",
               "enemies/orc/attack.txt: Gr\\x7Funt knows no attack"},
    // Bytes from 128 up are shown the same way: a byte-order mark inside a file is no
    // longer invisible in front of the name it hides.
    BrokenCase{"ByteOrderMarkOnALaterLine", goodStat, "", "Slash\n\xEF\xBB\xBF" "Bash\n",
               "enemies/orc/attack.txt:2: no attack named \"\\xEF\\xBB\\xBF" "Bash\""},
    BrokenCase{"ByteOrderMarkInFrontOfTheWeapon", "Grunt 1 2 3 4 5 60 12 0 0 \xEF\xBB\xBFLongSword Shield\n", "", "Slash\n",
               "enemies/orc/stat.txt:1: no weapon named \"\\xEF\\xBB\\xBFLongSword\""},
    BrokenCase{"Utf8InASpell", goodStat, "Po\xC3\xAFson\n", "Slash\n", "enemies/orc/spell.txt:1: no spell named \"Po\\xC3\\xAFson\""},
    BrokenCase{"BytesNoTextHas", goodStat, "", "Sl\xFF\x80" "ash\n", "enemies/orc/attack.txt:1: no attack named \"Sl\\xFF\\x80" "ash\""},
    BrokenCase{"BackslashDoubled", goodStat, "", "Sl\\xFFash\n", "enemies/orc/attack.txt:1: no attack named \"Sl\\\\xFFash\""},
    BrokenCase{"LowerCaseAttack", goodStat, "", "Slash\nslash\n", "enemies/orc/attack.txt:2: no attack named \"slash\""},
    BrokenCase{"LongAttackName", goodStat, "", std::string(64, 'a') + "\n",
               "enemies/orc/attack.txt:1: name \"" + std::string(63, 'a') + "...\" is longer than 63 characters"},
    BrokenCase{"NoAttack", goodStat, "Poison\n", "\n\n", "enemies/orc/attack.txt: Grunt knows no attack"}),
    [](const ::testing::TestParamInfo<BrokenCase> &tested) { return std::string(tested.param.label); });
// clang-format on

TEST_F(Enemies, AMissingFileOfTheFolderIsAProblem)
{
    fixtures.write("enemies/orc/stat.txt", goodStat);
    fixtures.write("enemies/orc/spell.txt", "");
    EnemyCatalogue catalogue(fixtures.prefix());
    EXPECT_FALSE(catalogue.loadEnemy("orc"));
    EXPECT_EQ(catalogue.problem(), "enemies/orc/attack.txt: cannot open the file: No such file or directory (looked for in " +
                                       fixtures.path().string() + ")");
}

TEST_F(Enemies, ABrokenFolderLeavesTheOthersLoaded)
{
    writeEnemy("orc", goodStat, "", "Slash\n");
    writeEnemy("kingarthur", "King 1 2 3 4 5 60 12 0 0 LongSword Shield\n", "", "Slash\n");
    EnemyCatalogue catalogue(fixtures.prefix());
    EXPECT_FALSE(catalogue.loadAll());
    EXPECT_EQ(catalogue.problem(), "enemies/ancientdragon/stat.txt: cannot open the file: No such file or directory (looked for in " +
                                       fixtures.path().string() + ")");
    EXPECT_NE(catalogue.find("Grunt"), nullptr);
    EXPECT_NE(catalogue.find("King"), nullptr);
}
}

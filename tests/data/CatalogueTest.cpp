#include <gtest/gtest.h>
#include <filesystem>
#include <sstream>
#include <string>
#include "Folders.h"
#include "data/AttackCatalogue.h"
#include "data/DataReader.h"
#include "data/ItemCatalogue.h"
#include "data/SpellCatalogue.h"
#include "support/NamedPipe.h"
#include "support/RepeatedText.h"

namespace {
class Catalogues : public ::testing::Test {};

TEST_F(Catalogues, AttackLookupsAreByteExactAndTheFirstDuplicateWins)
{
    AttackCatalogue catalogue;
    std::istringstream in("Slash 2 1 3\n\nCrossSlash 2.5 2 5 tail\nSlash 9 9 9\n");
    ASSERT_TRUE(catalogue.load(in, "moves/attack.txt"));
    EXPECT_EQ(catalogue.size(), 3u);
    const Attack *slash = catalogue.find("Slash");
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->getAccuracy(), 2.0f);
    EXPECT_EQ(slash->getPower(), 1.0f);
    EXPECT_EQ(slash->apCost(), 3);
    EXPECT_EQ(catalogue.find("Slash"), slash);
    EXPECT_EQ(catalogue.find("CrossSlash")->getAccuracy(), 2.5f);
    for (const char *missing : {"slash", "Slash ", "Cross", ""}) {
        EXPECT_EQ(catalogue.find(missing), nullptr) << missing;
        EXPECT_FALSE(catalogue.contains(missing)) << missing;
    }
    EXPECT_TRUE(catalogue.contains("CrossSlash"));
    EXPECT_TRUE(catalogue.ok());
    EXPECT_EQ(catalogue.problem(), "");
}

TEST_F(Catalogues, ApCostThroughTheMoveBaseIsTheRecordsOwn)
{
    AttackCatalogue attacks;
    SpellCatalogue spells;
    std::istringstream a("Jab 1 1 -4\n"), s("Bolt 1 1 0 77\n");
    ASSERT_TRUE(attacks.load(a, "a"));
    ASSERT_TRUE(spells.load(s, "s"));
    const Move *jab = attacks.find("Jab");
    const Move *bolt = spells.find("Bolt");
    EXPECT_EQ(jab->apCost(), -4);
    EXPECT_EQ(bolt->apCost(), 0);
}

TEST_F(Catalogues, SpellsReadFiveColumns)
{
    SpellCatalogue catalogue;
    std::istringstream in("Poison 3 2.5 4 1\nUltima 9 9 9\n");
    EXPECT_FALSE(catalogue.load(in, "moves/spell.txt"));
    ASSERT_EQ(catalogue.size(), 1u);
    const Spell *poison = catalogue.find("Poison");
    ASSERT_NE(poison, nullptr);
    EXPECT_EQ(poison->getAccuracy(), 3.0f);
    EXPECT_EQ(poison->getPower(), 2.5f);
    EXPECT_EQ(poison->apCost(), 4);
    EXPECT_EQ(catalogue.find("Ultima"), nullptr);
    EXPECT_EQ(catalogue.problem(), "moves/spell.txt:2: expected a number for extra, found the end of the file");
}

TEST_F(Catalogues, ItemsGoToTheirOwnKind)
{
    ItemCatalogue catalogue;
    std::istringstream armor("Shield 1.5 2 0\n"), weapons("LongSword 1.5 0.75 3\nShield 1 1 1\n");
    ASSERT_TRUE(catalogue.loadArmor(armor, "items/armor.txt"));
    ASSERT_TRUE(catalogue.loadWeapons(weapons, "items/weapon.txt"));
    EXPECT_EQ(catalogue.armorCount(), 1u);
    EXPECT_EQ(catalogue.weaponCount(), 2u);
    const Weapon *sword = catalogue.findWeapon("LongSword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->getPower(), 1.5f);
    EXPECT_EQ(sword->getAccuracy(), 0.75f);
    EXPECT_EQ(catalogue.findArmor("LongSword"), nullptr);
    const Armor *shield = catalogue.findArmor("Shield");
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->getEvasion(), 1.5f);
    EXPECT_EQ(shield->getDefense(), 2.0f);
    EXPECT_EQ(catalogue.findWeapon("Shield")->getPower(), 1.0f);
}

TEST_F(Catalogues, GetNameIsACopy)
{
    AttackCatalogue catalogue;
    std::istringstream in("Slash 2 1 3\n");
    ASSERT_TRUE(catalogue.load(in, "a"));
    std::string name = catalogue.find("Slash")->getName();
    name[0] = 'F';
    EXPECT_EQ(catalogue.find("Slash")->getName(), "Slash");
}

TEST_F(Catalogues, AProblemKeepsTheRecordsBeforeItAndOnlyTheFirstIsReported)
{
    AttackCatalogue catalogue;
    std::istringstream bad("Slash 2 1 3\nCross 2 q 5\nJab 1 1 1\n"), worse("Zap x 1 1\n");
    EXPECT_FALSE(catalogue.load(bad, "moves/attack.txt"));
    EXPECT_FALSE(catalogue.load(worse, "moves/other.txt"));
    EXPECT_EQ(catalogue.size(), 1u);
    EXPECT_NE(catalogue.find("Slash"), nullptr);
    EXPECT_EQ(catalogue.find("Jab"), nullptr);
    EXPECT_EQ(catalogue.problem(), "moves/attack.txt:2: expected a number for power, found \"q\"");
}

TEST_F(Catalogues, AMissingOrUnreadableFileIsAProblem)
{
    TempFolder folder;
    ItemCatalogue items;
    EXPECT_FALSE(items.loadWeapons(folder.prefix() + "weapon.txt"));
    EXPECT_EQ(items.problem(), folder.prefix() + "weapon.txt: cannot open the file: No such file or directory");
    std::filesystem::create_directories(folder.path() / "moves" / "attack.txt");
    AttackCatalogue attacks;
    EXPECT_FALSE(attacks.load(folder.prefix() + "moves/attack.txt"));
    EXPECT_EQ(attacks.problem(), folder.prefix() + "moves/attack.txt: not a regular file");
}

// Only regular files are read: a named pipe would block start-up until a writer came, and
// a device never ends.
TEST_F(Catalogues, AnythingButARegularFileIsRefusedUnread)
{
    TempFolder folder;
    std::string pipe = folder.prefix() + "pipe.txt", zero = folder.prefix() + "zero.txt";
    std::filesystem::create_symlink("/dev/zero", zero);
    AttackCatalogue fromPipe, fromZero;
    EXPECT_FALSE(waitedForAWriter(pipe, [&] { EXPECT_FALSE(fromPipe.load(pipe)); }));
    EXPECT_EQ(fromPipe.problem(), pipe + ": not a regular file");
    EXPECT_FALSE(fromZero.load(zero));
    EXPECT_EQ(fromZero.problem(), zero + ": not a regular file");
    EXPECT_EQ(fromPipe.size() + fromZero.size(), 0u);
}

TEST_F(Catalogues, ABigRegularFileEndsAtTheSizeBound)
{
    TempFolder folder;
    folder.write("moves/attack.txt", "Slash 2 1 3\n");
    std::filesystem::resize_file(folder.path() / "moves" / "attack.txt", 3u << 30); // sparse: zeros
    AttackCatalogue attacks;
    EXPECT_FALSE(attacks.load(folder.prefix() + "moves/attack.txt"));
    EXPECT_EQ(attacks.size(), 1u);
    EXPECT_EQ(attacks.problem(), folder.prefix() + "moves/attack.txt:2: name \"" + repeated("\\x00", 63) +
                                     "...\" is longer than 63 characters");
    folder.write("moves/spell.txt", std::string(DataReader::maxFileBytes, '\n') + "Poison 1 1 1 1\n");
    SpellCatalogue spells;
    EXPECT_FALSE(spells.load(folder.prefix() + "moves/spell.txt"));
    EXPECT_EQ(spells.problem(), folder.prefix() + "moves/spell.txt: larger than the 1 MiB a data file may hold");
}

TEST_F(Catalogues, LoadsAFileByPath)
{
    TempFolder folder;
    folder.write("moves/spell.txt", "Poison 3 2 4 1\nUltima 3 6 8 0");
    SpellCatalogue spells;
    EXPECT_TRUE(spells.load(folder.prefix() + "moves/spell.txt"));
    EXPECT_EQ(spells.size(), 2u);
    EXPECT_EQ(spells.find("Ultima")->apCost(), 8);
}

TEST_F(Catalogues, InstancesLoadOnceFromTheWorkingDirectory)
{
    enterGameFolder();
    AttackCatalogue &attacks = AttackCatalogue::instance();
    SpellCatalogue &spells = SpellCatalogue::instance();
    ItemCatalogue &items = ItemCatalogue::instance();
    for (const std::string *problem : {&attacks.problem(), &spells.problem(), &items.problem()})
        EXPECT_EQ(*problem, "");
    const Attack *slash = attacks.find("Slash");
    ASSERT_NE(slash, nullptr);
    // From an empty folder the same catalogues come back, with nothing read again.
    TempFolder empty;
    ASSERT_EQ(chdir(empty.path().c_str()), 0);
    EXPECT_EQ(&AttackCatalogue::instance(), &attacks);
    EXPECT_EQ(&SpellCatalogue::instance(), &spells);
    EXPECT_EQ(&ItemCatalogue::instance(), &items);
    EXPECT_EQ(AttackCatalogue::instance().find("Slash"), slash);
    EXPECT_TRUE(AttackCatalogue::instance().ok()) << AttackCatalogue::instance().problem();
    enterGameFolder();
}
}

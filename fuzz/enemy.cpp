// Any bytes as one enemy folder: the input split at its first two NUL bytes into stat.txt,
// spell.txt and attack.txt. The moves and items it may name are a small fixed set, loaded
// at start from a temporary folder of the target's own (removed once they are read). An
// enemy that loads then fights a few turns, so its tactic must always come back with a move.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include "battle/Battle.h"
#include "battle/Combatant.h"
#include "common/Random.h"
#include "data/AttackCatalogue.h"
#include "data/DataProblem.h"
#include "data/EnemyCatalogue.h"
#include "data/ItemCatalogue.h"
#include "data/SpellCatalogue.h"

namespace {
void writeFile(const std::string &path, const std::string &text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The catalogues read relative to the working directory: the files go into a folder of
    // this process's own, and the fuzzer goes back where it started (its corpus and crash
    // files are relative to it) as soon as the catalogues hold them.
    std::filesystem::path started = std::filesystem::current_path();
    std::string folder = (std::filesystem::temp_directory_path() / "battle-fuzz-enemy-XXXXXX").string();
    if (!mkdtemp(folder.data()) || chdir(folder.c_str()) != 0)
        std::abort();
    writeFile("items/weapon.txt", "LongSword 1.5 1.0 0\nClub 1e30 -2 0\n");
    writeFile("items/armor.txt", "Shield 1.0 1.0 0\nRobe 0.5 -7.5 0\n");
    writeFile("moves/attack.txt", "Slash 2 1 0\nCrossSlash 2 2 3\nHeavy 1e20 1e20 2147483647\nNeg -3 -4 -5\n");
    writeFile("moves/spell.txt", "Poison 5 1 1 0\nUltima 3 6 6 0\nZero 0 0 0 0\nHuge 1e38 1e38 -2147483648 0\n");
    AttackCatalogue::instance();
    SpellCatalogue::instance();
    ItemCatalogue::instance();
    if (chdir(started.c_str()) != 0)
        std::abort();
    std::filesystem::remove_all(folder);
    std::cout.setstate(std::ios::badbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string text(reinterpret_cast<const char *>(data), size);
    std::string parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        size_t end = i < 2 ? text.find('\0', start) : std::string::npos;
        parts[i] = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
    }
    DataProblem::clear();
    EnemyCatalogue catalogue;
    std::istringstream stat(parts[0]), spells(parts[1]), attacks(parts[2]);
    bool loaded = catalogue.loadEnemy("orc", stat, spells, attacks);
    if (loaded != (catalogue.size() == 1) || loaded == DataProblem::any())
        __builtin_trap();
    if (!loaded)
        return 0;

    std::istringstream name(parts[0]);
    std::string display;
    name >> display;
    Combatant *enemy = catalogue.find(display);
    if (!enemy || enemy->getAttacks().empty() || !enemy->getWeapon() || !enemy->getArmor())
        __builtin_trap();
    Combatant player("P", 30, 30, 25, 20, 20, 150, 10, 0, 0);
    player.equipWeapon(ItemCatalogue::instance().findWeapon("LongSword"));
    player.equipArmor(ItemCatalogue::instance().findArmor("Shield"));
    player.learnAttack(AttackCatalogue::instance().find("Slash"));
    Battle battle(nullptr, &player, enemy);
    Random::seed(static_cast<uint32_t>(size));
    for (int turn = 0; turn < 6; ++turn)
        battle.takeTurn(turn % 2 ? "Slash" : "Charge AP");
    return 0;
}

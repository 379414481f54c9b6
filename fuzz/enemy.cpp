// Any bytes as one enemy folder: the input split at its first two NUL bytes into stat.txt,
// spell.txt and attack.txt. The moves and items it may name are a small fixed set, loaded
// at start from a temporary folder of the target's own (removed once they are read). An
// enemy that loads then fights a few turns against a player who charges, attacks, casts
// and tries a move nobody knows: its tactic must always come back with one of its moves,
// and each turn's result must agree with the fighters' numbers afterwards.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "battle/Battle.h"
#include "battle/Combatant.h"
#include "common/Int32.h"
#include "common/Random.h"
#include "data/AttackCatalogue.h"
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
    return 0;
}

namespace {
// How many lines a stream holds.
size_t lines(const std::string &text)
{
    size_t count = 0;
    for (char c : text)
        count += c == '\n';
    return count;
}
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
    EnemyCatalogue catalogue;
    std::istringstream stat(parts[0]), spells(parts[1]), attacks(parts[2]);
    bool loaded = catalogue.loadEnemy("orc", stat, spells, attacks);
    if (loaded != (catalogue.size() == 1) || loaded != catalogue.ok() || catalogue.ok() != catalogue.problem().empty())
        __builtin_trap();
    if (!loaded)
        return 0;

    // The display name is the first word, after a UTF-8 byte-order mark the reader skips.
    std::istringstream name(parts[0].compare(0, 3, "\xEF\xBB\xBF") == 0 ? parts[0].substr(3) : parts[0]);
    std::string display;
    name >> display;
    Combatant *enemy = catalogue.find(display);
    if (!enemy || enemy->getAttacks().empty() || !enemy->getWeapon() || !enemy->getArmor())
        __builtin_trap();
    Combatant player("P", 30, 30, 25, 20, 20, 150, 10, 0, 0);
    player.equipWeapon(ItemCatalogue::instance().findWeapon("LongSword"));
    player.equipArmor(ItemCatalogue::instance().findArmor("Shield"));
    player.learnAttack(AttackCatalogue::instance().find("Slash"));
    player.learnSpell(SpellCatalogue::instance().find("Poison"));
    player.learnSpell(SpellCatalogue::instance().find("Ultima"));
    std::ostringstream trace;
    Battle battle(nullptr, &player, enemy, trace);
    Random::seed(static_cast<uint32_t>(size));
    // Every kind of command: charge, attack, two spells (Ultima is dear), one nobody knows.
    static const char *const commands[] = {"Charge AP", "Slash", "Poison", "Ultima", "Dance"};
    for (int turn = 0; turn < 10; ++turn) {
        const char *command = commands[(static_cast<size_t>(turn) + size) % 5];
        int32_t playerHp = player.getHp(), playerAp = player.getAp();
        int32_t enemyHp = enemy->getHp(), enemyAp = enemy->getAp();
        uint32_t state = Random::state();
        size_t traced = lines(trace.str());
        TurnResult result = battle.resolveTurn(command);
        size_t written = lines(trace.str()) - traced;
        if (result.refused) {
            // A refusal changes nothing at all; only an unknown or unaffordable move is refused.
            bool affordable = std::string(command) == "Slash" || std::string(command) == "Charge AP" ||
                              player.canUse(SpellCatalogue::instance().find(command));
            if (affordable || player.getHp() != playerHp || player.getAp() != playerAp ||
                enemy->getHp() != enemyHp || enemy->getAp() != enemyAp || Random::state() != state || written != 0)
                __builtin_trap();
            if (battle.takeTurn(command) != "Can't do that!")
                __builtin_trap();
            continue;
        }
        if (std::string(command) == "Dance")
            __builtin_trap();
        // The enemy answered with a move of its own, and the damage went where it should.
        bool enemyKnows = result.enemyMove == Battle::chargeCommand ||
                          enemy->knows(SpellCatalogue::instance().find(result.enemyMove)) ||
                          enemy->knows(AttackCatalogue::instance().find(result.enemyMove));
        size_t moves = (result.playerCharged ? 0 : 1) + (result.enemyCharged ? 0 : 1);
        if (!enemyKnows || result.playerCharged != (std::string(command) == "Charge AP") ||
            result.enemyCharged != (result.enemyMove == Battle::chargeCommand) || written != 2 * moves ||
            enemy->getHp() != int32::sub(enemyHp, result.playerDamage) ||
            player.getHp() != int32::sub(playerHp, result.enemyDamage))
            __builtin_trap();
        bool playerUp = player.getHp() > 0, enemyUp = enemy->getHp() > 0;
        TurnResult::Standing expected = playerUp && enemyUp ? TurnResult::Standing::Ongoing
                                        : playerUp          ? TurnResult::Standing::Won
                                        : enemyUp           ? TurnResult::Standing::Slain
                                                            : TurnResult::Standing::Pyrrhic;
        if (result.standing != expected)
            __builtin_trap();
    }
    return 0;
}

#pragma once
#include <cstdint>
#include <string>

// What one turn of the duel did, with no words: the player's and the enemy's moves, their
// damage and charges, and how the fight stands after it. Battle::resolveTurn fills one;
// reportTurn words it. A plain value, owned by whoever asked for the turn.
struct TurnResult {
    // How the fight stands after the turn: both fighters up, or who has fallen (0 HP or below).
    // clang-format off
    enum class Standing { Ongoing, Won, Slain, Pyrrhic };
    // clang-format on

    // The command was neither "Charge AP" nor a move the player can use: nothing happened.
    bool refused = false;
    std::string command;
    bool playerCharged = false;
    int32_t playerDamage = 0; // 0 for a miss or a charge
    std::string enemyMove;    // the enemy's command text
    bool enemyCharged = false;
    int32_t enemyDamage = 0;
    Standing standing = Standing::Ongoing;
};

#pragma once
#include <string>
#include "battle/TurnResult.h"

// The banner's sentence for a resolved turn: the refusal, the two sentences of a turn
// that leaves both fighters up, or the end message that replaces them. enemyName is the
// name the sentences give the enemy.
std::string reportTurn(const TurnResult &turn, const std::string &enemyName);
// The end message of a fight that stands so: "A winner is you!", "Slain...", "What a
// Pyrrhic victory!", or nothing while both fighters are up.
std::string endMessage(TurnResult::Standing standing);

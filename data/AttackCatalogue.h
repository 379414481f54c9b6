#pragma once
#include <memory>
#include "data/Attack.h"
#include "data/Catalogue.h"

// One line of moves/attack.txt: name, accuracy, power, AP cost ("%s %f %f %d").
std::unique_ptr<const Attack> readAttack(DataReader &reader);
inline constexpr char attackFile[] = "moves/attack.txt";

// Every attack the game knows, in the order of moves/attack.txt. One per process behind
// instance(), created and loaded on first use.
using AttackCatalogue = Catalogue<const Attack, readAttack, attackFile>;

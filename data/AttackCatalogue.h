#pragma once
#include <memory>
#include "data/Attack.h"
#include "data/Catalogue.h"

class DataReader;

// One line of moves/attack.txt: name, accuracy, power, AP cost ("%s %f %f %d").
struct AttackFormat {
    using Record = const Attack;
    static constexpr const char *path = "moves/attack.txt";
    static std::unique_ptr<const Attack> read(DataReader &reader);
};

// Every attack the game knows, in the order of moves/attack.txt. One per process behind
// instance(), created and loaded on first use.
using AttackCatalogue = Catalogue<AttackFormat>;

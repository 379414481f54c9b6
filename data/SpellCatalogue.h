#pragma once
#include <memory>
#include "data/Catalogue.h"
#include "data/Spell.h"

class DataReader;

// One line of moves/spell.txt: name, accuracy, power, AP cost, extra ("%s %f %f %d %d").
struct SpellFormat {
    using Record = const Spell;
    static constexpr const char *path = "moves/spell.txt";
    static std::unique_ptr<const Spell> read(DataReader &reader);
};

// Every spell the game knows, in the order of moves/spell.txt. One per process behind
// instance(), created and loaded on first use.
using SpellCatalogue = Catalogue<SpellFormat>;

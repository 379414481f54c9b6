#pragma once
#include <memory>
#include "data/Catalogue.h"
#include "data/Spell.h"

// One line of moves/spell.txt: name, accuracy, power, AP cost, extra ("%s %f %f %d %d").
std::unique_ptr<const Spell> readSpell(DataReader &reader);
inline constexpr char spellFile[] = "moves/spell.txt";

// Every spell the game knows, in the order of moves/spell.txt. One per process behind
// instance(), created and loaded on first use.
using SpellCatalogue = Catalogue<const Spell, readSpell, spellFile>;

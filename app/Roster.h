#pragma once
#include <string>

class Combatant;

// Who fights whom; fixed when the game is built. A: the built-in "Reru Vuvuzod" against
// the "Orc"; B: the "KingArthur" against the "AncientDragon", both from the enemy folders.
// clang-format off
enum class RosterVariant { A, B };
// clang-format on

// Start-up's fighters: builds, teaches and equips "Reru Vuvuzod", takes the enemies from
// the EnemyCatalogue and picks the pair of the variant. The catalogues are first used in
// the order attacks, spells, items, enemies. False, with problem set to one message such
// as `moves/attack.txt: no attack named "Slash"`, when a data file is unusable or a
// needed name is missing; the fighters are then left unset.
bool buildRoster(RosterVariant variant, Combatant *&player, Combatant *&enemy, std::string &problem);
